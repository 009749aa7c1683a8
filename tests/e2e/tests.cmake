# End-to-end checks of the game screen: headless runs of the real game, scripted through the
# touch path, with the store and player file carried across restarts.
foreach(scenario words hint complete resume language layout repeat)
  add_test(NAME e2e.game.${scenario}
           COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/game_e2e.py $<TARGET_FILE:morvil> ${CMAKE_SOURCE_DIR}
                   ${MORVIL_SCRAMBLE_KEY} ${scenario})
  set_tests_properties(e2e.game.${scenario} PROPERTIES TIMEOUT 120
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()

# Keyboard play and a frame that changes size while a level is in play.
foreach(scenario keys_en keys_tr relayout)
  add_test(NAME e2e.keys.${scenario}
           COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/keyboard_e2e.py $<TARGET_FILE:morvil> ${CMAKE_SOURCE_DIR}
                   ${MORVIL_SCRAMBLE_KEY} ${scenario})
  set_tests_properties(e2e.keys.${scenario} PROPERTIES TIMEOUT 120
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
