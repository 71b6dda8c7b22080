# The web build (configured with emcmake): the libraries the native build finds through
# pkg-config come from a prefix that scripts/web builds from Debian's sources, and the
# header-only ones from the host's include folder. They get the same target names as in the
# native build, so the rest of the tree links them the same way.

set(BRENVIK_WEB_PREFIX "" CACHE PATH "Prefix holding SDL2 and zlib built for the web")
if(NOT BRENVIK_WEB_PREFIX OR NOT EXISTS "${BRENVIK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build needs BRENVIK_WEB_PREFIX, the prefix scripts/web builds SDL2 and zlib into")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BRENVIK_WEB_PREFIX}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${BRENVIK_WEB_PREFIX}/lib/libSDL2.a")

add_library(ZLIB::ZLIB INTERFACE IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BRENVIK_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${BRENVIK_WEB_PREFIX}/lib/libz.a")

# The game decodes Ogg with stb; libvorbis is only the native audio tool's.
add_library(PkgConfig::VORBIS INTERFACE IMPORTED)
# One thread on the web: the asset worker runs its jobs inline.
add_library(Threads::Threads INTERFACE IMPORTED)

# Header-only libraries: only their own folders are exposed, never the host's whole include
# folder, whose C library headers would shadow Emscripten's.
find_path(BRENVIK_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(BRENVIK_HOST_STB_DIR stb_truetype.h PATHS /usr/include/stb /usr/local/include/stb
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT BRENVIK_HOST_JSON_DIR OR NOT BRENVIK_HOST_STB_DIR)
  message(FATAL_ERROR "The web build needs the Debian packages nlohmann-json3-dev and libstb-dev")
endif()
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
file(CREATE_LINK "${BRENVIK_HOST_JSON_DIR}/nlohmann" "${web_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
set(STB_INCLUDE_DIR "${BRENVIK_HOST_STB_DIR}")

# Exceptions are caught on the web as natively: the save, level and translation readers
# recover from bad files through them.
# Its libc++ has coroutines only in the experimental namespace, which clang 14 warns about.
# WebAssembly's own exceptions rather than Emscripten's JavaScript ones: every call that may
# throw otherwise goes out through a JavaScript trampoline, which cost 43 KB of the program with
# brotli and a detour on each such call. Every browser the site's other needs rule in has them.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Tests run in node; its own fetch would try to load the wasm file as a URL.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch;--stack-size=4096")

# brenvik_web_site(TARGET SITE_DIR): links the game as the site's program and packs what it
# reads. What the title needs arrives with the program (levels, texts, pages, the buttons'
# sounds, fonts); every other sound, music track and pond background is a file of its own that
# the game fetches when it first asks for it (or the level select asks ahead), since a clip
# that is not there yet only waits.
function(brenvik_web_site target site)
  file(MAKE_DIRECTORY "${site}")
  # The program is built beside the site; the site gets it under names that carry its hash.
  set(program "${CMAKE_BINARY_DIR}/program")
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${program}"
    OUTPUT_NAME brenvik
    SUFFIX ".js")

  # Names with a $ would not survive ninja's command line, so they travel in a file.
  set(library_funcs "${CMAKE_BINARY_DIR}/web-library-funcs.rsp")
  file(WRITE "${library_funcs}" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")

  # The fonts are cut down to the letters of the game's five languages, their punctuation and
  # the few arrows and stars the game draws: most of a face's size is scripts and symbols the
  # game never shows, and every byte here comes before the title. Of Latin Extended-A only
  # French's ligatures and capital Y with diaeresis are kept; only kerning is kept of the layout
  # tables, as the text layout reads nothing else. A new symbol in a text or a label needs its
  # code point here, or the web build draws the missing-glyph box: web/check-letters.py fails
  # the build when a text of the game holds a letter outside these.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_program(BRENVIK_FONT_SUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
  if(NOT BRENVIK_FONT_SUBSET)
    message(FATAL_ERROR "The web build cuts its fonts down with pyftsubset: install the Debian package fonttools")
  endif()
  set(letters "U+0020-007E,U+00A0-00FF,U+0152-0153,U+0178,U+2010-2027,U+2030-205E,U+20AC,U+2190-2199,U+2605-2606,U+FFFD")
  set(fonts)
  set(font_files)
  foreach(font Comfortaa-Bold.ttf Comfortaa-Regular.ttf DejaVuSans.ttf DejaVuSans-Bold.ttf)
    string(MAKE_C_IDENTIFIER "BRENVIK_FONT_${font}" var)
    find_file(${var} ${font} PATHS /usr/share/fonts PATH_SUFFIXES truetype/comfortaa truetype/dejavu
      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${var})
      message(FATAL_ERROR "The web build packs the font ${font}: install fonts-comfortaa and fonts-dejavu-core")
    endif()
    set(cut "${CMAKE_BINARY_DIR}/web-fonts/${font}")
    add_custom_command(OUTPUT "${cut}"
      COMMAND "${BRENVIK_FONT_SUBSET}" "${${var}}" "--unicodes=${letters}" "--layout-features=kern" --no-hinting
              "--output-file=${cut}"
      DEPENDS "${${var}}"
      COMMENT "Cutting the font ${font} down to the game's letters" VERBATIM)
    list(APPEND font_files "${cut}")
    # Packed at the path the game looks for it natively.
    list(APPEND fonts "--preload-file=${cut}@${${var}}")
  endforeach()
  # Runs on every build: it is quick, and a text may change without any file of the build's.
  add_custom_target(brenvik_web_letters
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/web/check-letters.py" "${letters}" "${CMAKE_SOURCE_DIR}"
    COMMENT "Checking the game's texts against the web fonts' letters" VERBATIM)
  add_custom_target(brenvik_web_fonts DEPENDS ${font_files})
  add_dependencies(brenvik_web_fonts brenvik_web_letters)
  add_dependencies(${target} brenvik_web_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${font_files})

  # Every byte of the program comes before the title. The layers that build scenes, read files
  # and run the menus do their work once per change, not per frame, so they are compiled for
  # size; the engine, which draws every frame, the board and its presentation, and the puzzle
  # rules and pond generator, which search, keep the full optimisation.
  foreach(layer brenvik_levelio brenvik_puzzle brenvik_game brenvik_content brenvik_app)
    target_compile_options(${layer} PRIVATE -Oz)
  endforeach()

  target_link_options(${target} PRIVATE
    "@${library_funcs}"
    -lidbfs.js
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=['FS','FS_createPath','FS_createDataFile','addRunDependency','removeRunDependency']
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "--js-library=${CMAKE_SOURCE_DIR}/web/library.js"
    "--preload-file=${BRENVIK_DATA_DIR}@/data"
    "--exclude-file=*.score"
    # The buttons' sounds are the only ones the title plays; the rest come with the level.
    "--preload-file=${BRENVIK_BUILD_DATA_DIR}/audio/sounds/button.ogg@/data/audio/sounds/button.ogg"
    "--preload-file=${BRENVIK_BUILD_DATA_DIR}/audio/sounds/back.ogg@/data/audio/sounds/back.ogg"
    ${fonts})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/library.js")

  find_program(BRENVIK_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  find_program(BRENVIK_FILE_PACKAGER file_packager.py PATHS "${EMSCRIPTEN_ROOT_PATH}/tools" /usr/share/emscripten/tools
    REQUIRED NO_CMAKE_FIND_ROOT_PATH)

  set(icons "${site}/icon-192.png" "${site}/icon-512.png" "${site}/icon-maskable-512.png")
  add_custom_command(OUTPUT ${icons}
    COMMAND "${BRENVIK_NODE}" "${CMAKE_SOURCE_DIR}/web/make-icons.js" "${site}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/make-icons.js"
    COMMENT "Drawing the site's icons" VERBATIM)

  set(audio "${BRENVIK_BUILD_DATA_DIR}/audio")
  set(late)
  set(late_files)
  foreach(file IN LISTS BRENVIK_AUDIO_FILES)
    if(NOT file MATCHES "^sounds/(button|back)\\.ogg$")
      list(APPEND late "${file}")
      list(APPEND late_files "${audio}/${file}")
    endif()
  endforeach()

  configure_file("${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" "${site}/manifest.webmanifest" COPYONLY)
  # Last, once every other file of the site is there: the page learns the late files' names
  # and the service worker lists the rest.
  find_program(BRENVIK_GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  find_program(BRENVIK_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH)
  if(NOT BRENVIK_BROTLI)
    message(FATAL_ERROR "The web build stores its files compressed with brotli too: install the Debian package brotli")
  endif()
  set(late_list "${CMAKE_BINARY_DIR}/web-late-files.txt")
  file(WRITE "${late_list}" "${late}")
  add_custom_target(brenvik_site ALL
    COMMAND "${CMAKE_COMMAND}" -DSITE=${site} -DPROGRAM=${program} -DWEB=${CMAKE_SOURCE_DIR}/web -DAUDIO=${audio}
            -DLATE_LIST=${late_list} -DGZIP=${BRENVIK_GZIP} -DBROTLI=${BRENVIK_BROTLI}
            -P "${CMAKE_SOURCE_DIR}/web/finish-site.cmake"
    DEPENDS ${icons} ${late_files} brenvik_audio
            "${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_SOURCE_DIR}/web/service-worker.js"
            "${CMAKE_SOURCE_DIR}/web/finish-site.cmake"
    COMMENT "Finishing the site: late files, page and service worker" VERBATIM)
  add_dependencies(brenvik_site ${target})
endfunction()
