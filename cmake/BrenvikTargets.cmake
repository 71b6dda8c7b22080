# Shared target settings: warnings, sanitizers, and libraries made from folders of sources.

# Most of a compile goes on reading the same headers (the standard library, GoogleTest, the
# engine's own), so each target compiles its sources in batches: a batch reads them once. A
# batch is small enough that a build still keeps every core busy.
if(BRENVIK_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

function(brenvik_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BRENVIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC takes a batch's sources for headers and warns that types of their anonymous namespaces
  # (coroutine frames among them) are used by types outside them: true of every batch.
  if(BRENVIK_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

if(BRENVIK_SANITIZE)
  # The sanitizers' instrumentation misleads GCC's uninitialised-use analysis into false alarms
  # inside the standard library (std::regex, std::function); the plain build keeps the warning.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()

# brenvik_folder_library(NAME DIRS dir... [EXCLUDE dir...] [LINK target...]): a static library
# of every .cpp below the folders. Folders are the unit of ownership here, so adding a file never
# means editing a list. While the folders hold no source yet, the target is an interface library.
function(brenvik_folder_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK;SEES" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(skip IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${skip}/")
  endforeach()
  # With SEES, the library and whoever links it find headers only in the listed folders of src
  # (and in what it links), through a folder of links of its own: an include of a layer it does
  # not link then fails to compile.
  set(root "${CMAKE_SOURCE_DIR}/src")
  if(ARG_SEES)
    set(root "${CMAKE_BINARY_DIR}/include/${name}")
    foreach(seen IN LISTS ARG_SEES)
      # A folder an earlier configuration saw whole is a link; seeing only a part of it now
      # takes that link away, or the whole would stay in sight through it.
      string(REPLACE "/" ";" parts "${seen}")
      list(REMOVE_AT parts -1)
      set(at "${root}")
      foreach(part IN LISTS parts)
        set(at "${at}/${part}")
        if(IS_SYMLINK "${at}")
          file(REMOVE "${at}")
        endif()
      endforeach()
      get_filename_component(parent "${root}/${seen}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      if(NOT EXISTS "${root}/${seen}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${seen}" "${root}/${seen}" SYMBOLIC)
      endif()
    endforeach()
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    brenvik_settings(${name})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()
