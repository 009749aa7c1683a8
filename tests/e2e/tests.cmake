# End-to-end checks of the game screen: headless runs of the real game, scripted through the
# touch path and the keyboard, with the store and player file carried across restarts.
function(morvil_e2e script prefix)
  foreach(scenario ${ARGN})
    add_test(NAME e2e.${prefix}.${scenario}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script} $<TARGET_FILE:morvil> ${CMAKE_SOURCE_DIR}
                     ${MORVIL_SCRAMBLE_KEY} ${scenario})
    set_tests_properties(e2e.${prefix}.${scenario} PROPERTIES TIMEOUT 120
                         ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endforeach()
endfunction()

morvil_e2e(game_e2e.py game words hint complete resume language layout repeat)
# Keyboard play, the screens around play by keyboard and the mouse wheel, and a frame that changes
# size while a level is in play.
morvil_e2e(keyboard_e2e.py keys keys_en keys_tr screens scroll relayout)

# The game stopped at every durable write of a level's life, then restarted: no level skipped, no
# coin lost or paid twice.
add_test(NAME e2e.game.kill
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/kill_e2e.py $<TARGET_FILE:morvil> ${CMAKE_SOURCE_DIR}
                 ${MORVIL_SCRAMBLE_KEY})
set_tests_properties(e2e.game.kill PROPERTIES TIMEOUT 300
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
