# The desktop voice's test loads a stand-in of the speech library instead of libspeechd.
add_library(fake_speechd SHARED ${CMAKE_CURRENT_LIST_DIR}/platform/fake_speechd.cpp)
target_link_libraries(fake_speechd PRIVATE morvil_options)
add_dependencies(engine_tests fake_speechd)
target_compile_definitions(engine_tests PRIVATE FAKE_SPEECHD="$<TARGET_FILE:fake_speechd>")
target_link_libraries(engine_tests PRIVATE ${CMAKE_DL_LIBS})
