# The game's announcements, read from the events of headless runs.
foreach(scenario keys state store_wheel speak)
  add_test(NAME a11y.announce.${scenario}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/announce_e2e.py $<TARGET_FILE:morvil> ${CMAKE_SOURCE_DIR}
                   ${scenario})
  set_tests_properties(a11y.announce.${scenario} PROPERTIES TIMEOUT 120
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
