# cmake -DSITE=dir -DTEMPLATE=file -P make-service-worker.cmake: writes the site's service
# worker listing every file of the site, its version the hash of them all, so a changed file
# makes a new version and an unchanged build keeps the one players have.
file(GLOB_RECURSE site_files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(listed "\"./\"")
set(digest_input "")
foreach(name IN LISTS site_files)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND digest_input "${name} ${hash}\n")
  string(APPEND listed ", \"${name}\"")
endforeach()
string(SHA256 version "${digest_input}")
string(SUBSTRING "${version}" 0 16 BRENVIK_SITE_VERSION)
set(BRENVIK_SITE_FILES "${listed}")
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
