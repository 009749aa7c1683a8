# Only the engine may include SDL, GL, SQLite, pugixml and zlib: probes compiled with the flags of
# the game's and the services' own sources must fail.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME layering.engine_only_headers
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/engine_only_probe.py ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
endif()
if(Python3_Interpreter_FOUND)
  add_test(NAME layering.round_is_plain
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/round_plain_check.py ${CMAKE_SOURCE_DIR})
endif()
