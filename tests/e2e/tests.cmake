# End-to-end checks of the game screen: headless runs of the real game, scripted through the
# touch path, with the store and player file carried across restarts.
foreach(scenario words hint complete resume language layout)
  add_test(NAME e2e.game.${scenario}
           COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/game_e2e.py $<TARGET_FILE:morvil> ${CMAKE_SOURCE_DIR}
                   ${MORVIL_SCRAMBLE_KEY} ${scenario})
  set_tests_properties(e2e.game.${scenario} PROPERTIES TIMEOUT 120
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()

# The game stopped at every durable write of a level's life, then restarted: no level skipped, no
# coin lost or paid twice.
add_test(NAME e2e.game.kill
         COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/kill_e2e.py $<TARGET_FILE:morvil> ${CMAKE_SOURCE_DIR}
                 ${MORVIL_SCRAMBLE_KEY})
set_tests_properties(e2e.game.kill PROPERTIES TIMEOUT 300
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
