# The game in a real window under a virtual X server (skipped where scripts/bootstrap --window did
# not install one).
add_test(NAME window.xvfb COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/window_xvfb.py $<TARGET_FILE:morvil>)
# The suite's longest test (a real window waits for real time): it starts first.
set_tests_properties(window.xvfb PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77 ENVIRONMENT "SDL_AUDIODRIVER=dummy"
                     COST 300)
