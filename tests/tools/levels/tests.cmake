# The shipped levels must stay valid and solvable, with MaxMoves their optimum.
add_test(NAME levels_check COMMAND brenvik-levels check "${CMAKE_SOURCE_DIR}/data/levels")
set_tests_properties(levels_check PROPERTIES TIMEOUT 300)

# Over the game's limits, refused with the message the game gives.
add_test(NAME levels_refuse_oversized
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/refuses_oversized.sh" "$<TARGET_FILE:brenvik-levels>"
          "${CMAKE_BINARY_DIR}/levels-refuse-oversized")
set_tests_properties(levels_refuse_oversized PROPERTIES TIMEOUT 60)

# Generated levels reach their folder, or the run says why not and fails.
add_test(NAME levels_generate_out
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/generate_out.sh" "$<TARGET_FILE:brenvik-levels>"
          "${CMAKE_BINARY_DIR}/levels-generate-out")
set_tests_properties(levels_generate_out PROPERTIES TIMEOUT 60)

# The solver tests drive the tool's own library.
if(TARGET test_tools_levels)
  target_link_libraries(test_tools_levels PRIVATE brenvik_levels_tool)
endif()

# Puzzle codes from level files and back.
add_test(NAME levels_puzzle_code
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/puzzle_code.sh" "$<TARGET_FILE:brenvik-levels>"
          "${CMAKE_SOURCE_DIR}/data/levels" "${CMAKE_BINARY_DIR}/levels-puzzle-code")
set_tests_properties(levels_puzzle_code PROPERTIES TIMEOUT 60)
