# How every screen looks: one test per screen compares a 540 x 960 screenshot with its reference
# under tests/looks/reference/ and checks the sounds played on the way. scripts/refresh-looks
# rewrites the references after an intended change; a failure keeps the screenshot and a
# difference image under the build folder's tests/looks/.
find_package(Python3 COMPONENTS Interpreter)
add_executable(image_diff ${CMAKE_CURRENT_LIST_DIR}/image_diff.cpp)
target_link_libraries(image_diff PRIVATE morvil_options PkgConfig::SDL2)
if(TARGET morvil AND Python3_Interpreter_FOUND)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/looks.py list
    OUTPUT_VARIABLE look_cases OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/looks.py)
  string(REPLACE "\n" ";" look_cases "${look_cases}")
  foreach(case ${look_cases})
    add_test(NAME looks.${case}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/looks.py check $<TARGET_FILE:morvil>
        $<TARGET_FILE:image_diff> ${CMAKE_CURRENT_BINARY_DIR}/looks ${case})
  endforeach()
endif()
