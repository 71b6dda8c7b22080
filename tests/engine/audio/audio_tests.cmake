# The Ogg test encodes its fixture with libvorbisenc, which needs libogg's page writer.
pkg_check_modules(BRENVIK_TEST_OGG REQUIRED IMPORTED_TARGET ogg)
target_link_libraries(test_engine_audio PRIVATE PkgConfig::BRENVIK_TEST_OGG)
