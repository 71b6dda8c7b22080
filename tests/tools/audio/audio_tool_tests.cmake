# The audio tool's tests drive its library directly and read the rendered files back with
# libvorbisfile, a decoder independent of the one the game uses.
if(TARGET test_tools_audio)
  pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
  target_link_libraries(test_tools_audio PRIVATE brenvik_audio_core PkgConfig::VORBISFILE)
  if(BRENVIK_RENDER_AUDIO OR BRENVIK_AUDIO_FROM)
    target_compile_definitions(test_tools_audio PRIVATE BRENVIK_AUDIO_RENDERED=1)
    add_dependencies(test_tools_audio brenvik_audio)
  else()
    target_compile_definitions(test_tools_audio PRIVATE BRENVIK_AUDIO_RENDERED=0)
  endif()
endif()
