# cmake -DSITE=dir -DWEB=dir -DAUDIO=dir -DLATE_LIST=file -P finish-site.cmake: the last step
# of a site build.
#
# The files that come after the start (listed in LATE_LIST, below AUDIO) are copied under
# names that carry their content's hash, so a browser or the service worker may keep them for
# ever and a new build that changed one fetches only that one. The page learns those names,
# and the service worker lists every other file of the site, its version the hash of them
# all, so a changed file makes a new version and an unchanged build keeps the one players have.

cmake_minimum_required(VERSION 3.21)

function(hashed_name relative hash out)
  get_filename_component(folder "${relative}" DIRECTORY)
  get_filename_component(stem "${relative}" NAME_WE)
  get_filename_component(extension "${relative}" LAST_EXT)
  string(SUBSTRING "${hash}" 0 16 short)
  set(${out} "audio/${folder}/${stem}-${short}${extension}" PARENT_SCOPE)
endfunction()

file(READ "${LATE_LIST}" LATE)
set(late_map "")
set(late_listed "")
set(late_kept)
foreach(relative IN LISTS LATE)
  file(SHA256 "${AUDIO}/${relative}" hash)
  hashed_name("${relative}" "${hash}" name)
  if(NOT EXISTS "${SITE}/${name}")
    get_filename_component(folder "${SITE}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${AUDIO}/${relative}" "${SITE}/${name}")
  endif()
  list(APPEND late_kept "${name}")
  if(late_map)
    string(APPEND late_map ", ")
    string(APPEND late_listed ", ")
  endif()
  string(APPEND late_map "\"audio/${relative}\": \"${name}\"")
  string(APPEND late_listed "\"${name}\"")
endforeach()
# Copies of older builds' files would only grow the site (the one music package came before).
file(REMOVE "${SITE}/music.data" "${SITE}/music.js")
file(GLOB_RECURSE old_late RELATIVE "${SITE}" "${SITE}/audio/*")
foreach(name IN LISTS old_late)
  if(NOT name IN_LIST late_kept)
    file(REMOVE "${SITE}/${name}")
  endif()
endforeach()

set(BRENVIK_LATE_FILES "{${late_map}}")
configure_file("${WEB}/index.html" "${SITE}/index.html" @ONLY)

file(GLOB_RECURSE site_files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(listed "\"./\"")
set(digest_input "")
foreach(name IN LISTS site_files)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND digest_input "${name} ${hash}\n")
  if(NOT name IN_LIST late_kept)
    string(APPEND listed ", \"${name}\"")
  endif()
endforeach()
string(SHA256 version "${digest_input}")
string(SUBSTRING "${version}" 0 16 BRENVIK_SITE_VERSION)
set(BRENVIK_SITE_FILES "${listed}")
set(BRENVIK_SITE_LATE "${late_listed}")
configure_file("${WEB}/service-worker.js" "${SITE}/service-worker.js" @ONLY)
