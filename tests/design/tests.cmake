# The level design screen's saved file, round-tripped through `morvil-levels unscramble` and
# `check`: the game tests export it, the level tool reads it back.
if(TARGET game_tests AND TARGET morvil-levels)
  add_test(NAME design_level_roundtrip
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/level_roundtrip.sh
      $<TARGET_FILE:game_tests> $<TARGET_FILE:morvil-levels> ${CMAKE_SOURCE_DIR})
  set_tests_properties(design_level_roundtrip PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    PASS_REGULAR_EXPRESSION "round trip: playable level accepted")
endif()
