# A short run of every fuzz target on its seeds: a crash or a broken property in a reader fails
# the test. run.sh builds the targets with clang in a project of their own and exits 77 (skip)
# when clang or libFuzzer is missing. The sanitizer build leaves it out: the fuzz targets carry
# the sanitizers themselves, and one run per check is enough.
if(NOT BRENVIK_SANITIZE)
  add_test(NAME fuzz_smoke
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run.sh" "${CMAKE_BINARY_DIR}/fuzz" --seconds 10)
  set_tests_properties(fuzz_smoke PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
