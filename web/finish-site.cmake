# cmake -DSITE=dir -DPROGRAM=dir -DWEB=dir -DAUDIO=dir -DLATE_LIST=file [-DGZIP=exe -DBROTLI=exe]
#       -P finish-site.cmake: the last step of a site build.
#
# The program's files (from PROGRAM) and the files that come after the start (listed in
# LATE_LIST, below AUDIO) are copied under names that carry their content's hash, so a browser
# or the service worker may keep them for ever and a new build that changed one fetches only
# that one. The page learns those names, and the service worker lists every file of the site
# but the late ones, its version the hash of them all, so a changed file makes a new version
# and an unchanged build keeps the one players have. Text and the program are stored
# compressed beside themselves too (.gz, .br), for a server that sends what a browser accepts.
cmake_minimum_required(VERSION 3.21)

# folder/stem-HASH.ext for a file, kept under the site's folder.
function(hashed_name relative hash out)
  get_filename_component(folder "${relative}" DIRECTORY)
  get_filename_component(stem "${relative}" NAME_WE)
  get_filename_component(extension "${relative}" LAST_EXT)
  string(SUBSTRING "${hash}" 0 16 short)
  if(folder)
    set(folder "${folder}/")
  endif()
  set(${out} "${folder}${stem}-${short}${extension}" PARENT_SCOPE)
endfunction()

string(REPEAT "[0-9a-f]" 16 hex)
set(hashed_pattern "-${hex}\\.[a-z]+$")
set(kept)
# Copies source to the site under its hashed name; the name goes to out.
function(place source relative out)
  file(SHA256 "${source}" hash)
  hashed_name("${relative}" "${hash}" name)
  if(NOT EXISTS "${SITE}/${name}")
    get_filename_component(folder "${SITE}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${source}" "${SITE}/${name}")
  endif()
  set(kept ${kept} "${name}" PARENT_SCOPE)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

file(READ "${LATE_LIST}" LATE)
set(late_map "")
set(late_listed "")
set(late_names)
foreach(relative IN LISTS LATE)
  place("${AUDIO}/${relative}" "audio/${relative}" name)
  list(APPEND late_names "${name}")
  if(late_map)
    string(APPEND late_map ", ")
    string(APPEND late_listed ", ")
  endif()
  string(APPEND late_map "\"audio/${relative}\": \"${name}\"")
  string(APPEND late_listed "\"${name}\"")
endforeach()

place("${PROGRAM}/brenvik.js" "brenvik.js" BRENVIK_PROGRAM)
place("${PROGRAM}/brenvik.wasm" "brenvik.wasm" wasm)
place("${PROGRAM}/brenvik.data" "brenvik.data" data)
set(BRENVIK_PROGRAM_FILES "{\"brenvik.wasm\": \"${wasm}\", \"brenvik.data\": \"${data}\"}")

# Older builds' hashed copies, and the one music package that came before, only grow the site.
file(REMOVE "${SITE}/music.data" "${SITE}/music.js" "${SITE}/brenvik.js" "${SITE}/brenvik.wasm" "${SITE}/brenvik.data")
file(GLOB_RECURSE hashed RELATIVE "${SITE}" "${SITE}/*")
foreach(name IN LISTS hashed)
  string(REGEX REPLACE "\\.(gz|br)$" "" original "${name}")
  if(original MATCHES "${hashed_pattern}" AND NOT original IN_LIST kept)
    file(REMOVE "${SITE}/${name}")
  endif()
endforeach()

set(BRENVIK_LATE_FILES "{${late_map}}")
configure_file("${WEB}/index.html" "${SITE}/index.html" @ONLY)

file(GLOB_RECURSE site_files RELATIVE "${SITE}" "${SITE}/*")
list(FILTER site_files EXCLUDE REGEX "\\.(gz|br)$")
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(listed "\"./\"")
set(digest_input "")
foreach(name IN LISTS site_files)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND digest_input "${name} ${hash}\n")
  if(NOT name IN_LIST late_names)
    string(APPEND listed ", \"${name}\"")
  endif()
endforeach()
string(SHA256 version "${digest_input}")
string(SUBSTRING "${version}" 0 16 BRENVIK_SITE_VERSION)
set(BRENVIK_SITE_FILES "${listed}")
set(BRENVIK_SITE_LATE "${late_listed}")
configure_file("${WEB}/service-worker.js" "${SITE}/service-worker.js" @ONLY)

# Compressed once per content: a hashed name's copies stay valid, the rest are redone.
list(APPEND site_files service-worker.js)
foreach(name IN LISTS site_files)
  if(NOT name MATCHES "\\.(html|js|wasm|data|webmanifest|json|txt)$")
    continue()
  endif()
  set(file "${SITE}/${name}")
  set(fresh FALSE)
  if(NOT name MATCHES "${hashed_pattern}")
    set(fresh TRUE)
  endif()
  if(GZIP AND (fresh OR NOT EXISTS "${file}.gz"))
    execute_process(COMMAND "${GZIP}" -9 -n -k -f "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(BROTLI AND (fresh OR NOT EXISTS "${file}.br"))
    execute_process(COMMAND "${BROTLI}" -q 11 -k -f "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
