# The game as it is installed: cmake --install into a moved prefix run with the source and
# build trees hidden, the validators of the desktop entry, metadata and manual page, and the
# Debian package with its dependencies. The instrumented build installs the same files, so
# only the plain build runs these.
if(TARGET brenvik AND TARGET test_e2e AND NOT BRENVIK_SANITIZE)
  add_test(NAME packaging_install
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/install.sh" "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}" "$<TARGET_FILE:test_e2e>")
  set_tests_properties(packaging_install PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
  add_test(NAME packaging_deb COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/package.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(packaging_deb PROPERTIES TIMEOUT 600)
endif()
