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

# Every level played to victory by its optimal solution, the first levels of a difficulty through
# their story screens. The sanitizer build plays one level of every difficulty: the whole set
# there would take most of CI's time for no more coverage of the game's code.
if(TARGET brenvik AND TARGET brenvik-levels)
  # Seconds each in one run of the whole suite (see the costs in tests/CMakeLists.txt).
  if(BRENVIK_SANITIZE)
    set(played_levels 0 17 24 41 53)
    set(level_cost 35)
  else()
    set(level_cost 8)
    set(played_levels)
    foreach(level RANGE 0 59)
      list(APPEND played_levels ${level})
    endforeach()
  endif()
  foreach(level IN LISTS played_levels)
    add_test(NAME e2e_play_level_${level}
      COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/play_level.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
              "${CMAKE_SOURCE_DIR}/data/levels" ${level} "${CMAKE_BINARY_DIR}/e2e-level-${level}")
    set_tests_properties(e2e_play_level_${level} PROPERTIES TIMEOUT 300 COST ${level_cost})
  endforeach()
endif()

# What a player meets in a real window: the same pictures as headless at several window shapes
# and across a fullscreen toggle, and a level won with the real X pointer.
if(TARGET brenvik AND TARGET test_e2e)
  add_test(NAME e2e_window_match
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/window_match.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:test_e2e>"
            "${CMAKE_BINARY_DIR}/e2e-window-match")
  set_tests_properties(e2e_window_match PROPERTIES TIMEOUT 600)
endif()
if(TARGET brenvik AND TARGET brenvik-levels)
  add_test(NAME e2e_real_pointer
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/real_pointer.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
            "${CMAKE_SOURCE_DIR}/data/levels" 1 "${CMAKE_BINARY_DIR}/e2e-real-pointer")
  set_tests_properties(e2e_real_pointer PROPERTIES TIMEOUT 600)
endif()

if(TARGET brenvik AND TARGET brenvik-levels)
  add_test(NAME e2e_first_win
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/first_win.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
            "${CMAKE_SOURCE_DIR}/data/levels" "${CMAKE_BINARY_DIR}/e2e-first-win")
  set_tests_properties(e2e_first_win PROPERTIES TIMEOUT 180)
endif()

if(TARGET brenvik AND TARGET brenvik-levels)
  add_test(NAME e2e_progress_kept
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/progress_kept.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
            "${CMAKE_SOURCE_DIR}/data/levels" "${CMAKE_BINARY_DIR}/e2e-progress-kept")
  set_tests_properties(e2e_progress_kept PROPERTIES TIMEOUT 180)
endif()

if(TARGET brenvik)
  add_test(NAME e2e_quit_on_signal
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/quit_on_signal.sh" "$<TARGET_FILE:brenvik>" "${CMAKE_BINARY_DIR}/e2e-quit-on-signal")
  set_tests_properties(e2e_quit_on_signal PROPERTIES TIMEOUT 600)
endif()

if(TARGET brenvik)
  add_test(NAME e2e_script_refusals
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/script_refusals.sh" "$<TARGET_FILE:brenvik>" "${CMAKE_BINARY_DIR}/e2e-script-refusals")
  set_tests_properties(e2e_script_refusals PROPERTIES TIMEOUT 180)
endif()

# Play without a pointer: the keyboard alone, and a game controller alone.
if(TARGET brenvik)
  foreach(mode IN ITEMS keys pad)
    # The won level and the trip through the menus are tests of their own, so they run side by
    # side: the boot one goes through the whole flow, slow under the sanitizers.
    foreach(part IN ITEMS win boot)
      add_test(NAME e2e_play_with_${mode}_${part}
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/keys_and_pad.sh" ${mode} ${part} "$<TARGET_FILE:brenvik>"
                "${CMAKE_BINARY_DIR}/e2e-play-with-${mode}-${part}")
      set_tests_properties(e2e_play_with_${mode}_${part} PROPERTIES TIMEOUT 420)
    endforeach()
  endforeach()
endif()

# Two levels played by keys, every change of the game checked by what it announced.
if(TARGET brenvik)
  add_test(NAME e2e_play_by_ear
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/play_by_ear.sh" "$<TARGET_FILE:brenvik>" "${CMAKE_BINARY_DIR}/e2e-play-by-ear")
  set_tests_properties(e2e_play_by_ear PROPERTIES TIMEOUT 180)
endif()

# A level of each difficulty won by keys alone, the turns the solver's, every change heard.
if(TARGET brenvik AND TARGET brenvik-levels)
  add_test(NAME e2e_win_by_ear
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/win_by_ear.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
            "${CMAKE_SOURCE_DIR}/data/levels" "${CMAKE_BINARY_DIR}/e2e-win-by-ear")
  set_tests_properties(e2e_win_by_ear PROPERTIES TIMEOUT 180)
endif()

# Undo by its button on Starter level 2, and a Wizard level won by hints alone.
if(TARGET brenvik AND TARGET brenvik-levels)
  add_test(NAME e2e_undo_and_hint
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/undo_and_hint.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
            "${CMAKE_SOURCE_DIR}/data/levels" 49 "${CMAKE_BINARY_DIR}/e2e-undo-and-hint")
  set_tests_properties(e2e_undo_and_hint PROPERTIES TIMEOUT 180)
endif()

# Every screen and pop-up in the five languages, one run a window size: the phone upright and on
# its side and the tablet both ways are checked as touch screens.
if(TARGET brenvik AND TARGET brenvik-levels)
  # Seconds each in one run of the whole suite.
  set(layout_cost 8)
  if(BRENVIK_SANITIZE)
    set(layout_cost 30)
  endif()
  foreach(shape IN ITEMS 390x844:touch 844x390:touch 768x1024:touch 1024x768:touch
                         1280x720:desk 1366x768:desk 1920x1080:desk 2560x1440:desk)
    string(REPLACE ":" ";" parts "${shape}")
    list(GET parts 0 size)
    list(GET parts 1 input)
    add_test(NAME e2e_layout_${size}
      COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/layout_check.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
              "${CMAKE_SOURCE_DIR}/data/levels" ${size} ${input} "${CMAKE_BINARY_DIR}/e2e-layout-${size}")
    set_tests_properties(e2e_layout_${size} PROPERTIES TIMEOUT 300 COST ${layout_cost})
  endforeach()
endif()

# The day's pond won in a window shows its line to share; its code pasted on the title opens it;
# the endless ponds open after a difficulty's twelve levels.
if(TARGET brenvik AND TARGET brenvik-levels)
  foreach(part IN ITEMS share paste)
    add_test(NAME e2e_ponds_${part}
      COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/ponds.sh" ${part} "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
              "${CMAKE_BINARY_DIR}/e2e-ponds-${part}")
    set_tests_properties(e2e_ponds_${part} PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77)
  endforeach()
  add_test(NAME e2e_ponds_endless
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/ponds.sh" endless "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
            "${CMAKE_BINARY_DIR}/e2e-ponds-endless" "${CMAKE_SOURCE_DIR}/data/levels")
  set_tests_properties(e2e_ponds_endless PROPERTIES TIMEOUT 180)
endif()

# A sample of the daily ponds of a year and of each difficulty's endless ponds, each won by the
# game from brenvik-levels' solution of the same level.
if(TARGET brenvik AND TARGET brenvik-levels)
  add_test(NAME e2e_ponds_sampled
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/ponds_sampled.sh" "$<TARGET_FILE:brenvik>" "$<TARGET_FILE:brenvik-levels>"
            "${CMAKE_BINARY_DIR}/e2e-ponds-sampled")
  set_tests_properties(e2e_ponds_sampled PROPERTIES TIMEOUT 300)
endif()
