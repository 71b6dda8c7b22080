# The real program end to end, with the showcase and a script: in a window on a virtual X
# display (Xvfb, started and stopped by the script), and headless with no display at all.
# test_e2e is the screenshot checker the script calls.
if(TARGET brenvik AND TARGET test_e2e)
  foreach(mode IN ITEMS xvfb headless)
    add_test(NAME e2e_smoke_${mode}
      COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/smoke.sh" ${mode} "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:test_e2e>"
              "${CMAKE_BINARY_DIR}/e2e-${mode}")
    set_tests_properties(e2e_smoke_${mode} PROPERTIES TIMEOUT 180)
  endforeach()
endif()

# A level of every difficulty played to victory by its optimal solution, the first levels of a
# difficulty through their story screens.
if(TARGET brenvik AND TARGET brenvik-levels)
  foreach(level IN ITEMS 0 17 24 41 53)
    add_test(NAME e2e_play_level_${level}
      COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/play_level.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
              "${CMAKE_SOURCE_DIR}/data/levels" ${level} "${CMAKE_BINARY_DIR}/e2e-level-${level}")
    set_tests_properties(e2e_play_level_${level} PROPERTIES TIMEOUT 180)
  endforeach()
endif()

if(TARGET brenvik AND TARGET brenvik-levels)
  add_test(NAME e2e_first_win
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/first_win.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
            "${CMAKE_SOURCE_DIR}/data/levels" "${CMAKE_BINARY_DIR}/e2e-first-win")
  set_tests_properties(e2e_first_win PROPERTIES TIMEOUT 180)
endif()

# Play without a pointer: the keyboard alone, and a game controller alone.
if(TARGET brenvik)
  foreach(mode IN ITEMS keys pad)
    add_test(NAME e2e_play_with_${mode}
      COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/keys_and_pad.sh" ${mode} "$<TARGET_FILE:brenvik>"
              "${CMAKE_BINARY_DIR}/e2e-play-with-${mode}")
    set_tests_properties(e2e_play_with_${mode} PROPERTIES TIMEOUT 180)
  endforeach()
endif()
