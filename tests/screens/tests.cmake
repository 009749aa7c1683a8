# Screens around play, end to end: the splash, the language pane, the level complete screen, the
# wheel of fortune and the interstitial, through the real touch path and across restarts; every
# screen laid out on every frame shape and again through frame changes; which frames each screen
# draws; and the level bot, which
# plays the first 30 levels of each language to completion.
find_package(Python3 COMPONENTS Interpreter)
if(TARGET morvil AND Python3_Interpreter_FOUND)
  foreach(case first_start closed_pane_keeps_asking level_complete switch_language wheel interstitial)
    add_test(NAME screens.${case}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/screens_e2e.py $<TARGET_FILE:morvil> ${case})
  endforeach()
  # Which frames are drawn: still screens draw none, what moves draws every frame (one process each).
  foreach(case game_screen store settings extra_words language_pane level_design tutorial_hand negative_reaction
               found_word level_complete wheel_spin interstitial_countdown rewarded_countdown tap key text)
    add_test(NAME screens.redraw_${case}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/redraw_e2e.py $<TARGET_FILE:morvil> ${case})
  endforeach()
  # Every screen on every frame shape, checked from the dump: one process per frame.
  foreach(frame 480x800 540x960 720x1440 1080x1920 1536x2048 2048x1536 1920x1080 2400x1080)
    add_test(NAME screens.frames_${frame}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/frames_e2e.py $<TARGET_FILE:morvil> ${PROJECT_VERSION}
        ${frame})
  endforeach()
  # Every screen and overlay through frame changes, each set beside the same run without them: one
  # test per row of the table in relayout_e2e.py.
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/relayout_e2e.py list
    OUTPUT_VARIABLE relayout_rows OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/relayout_e2e.py)
  string(REPLACE "\n" ";" relayout_rows "${relayout_rows}")
  foreach(row ${relayout_rows})
    string(REPLACE " " ";" row ${row})
    list(GET row 0 name)
    list(GET row 1 length)
    add_test(NAME screens.relayout_${name}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/relayout_e2e.py $<TARGET_FILE:morvil> ${PROJECT_VERSION}
        ${name})
    # The rows that run 1,000 frame changes are among the longest tests: they start early, after the
    # window tests, whose start-up waits suffer most on a loaded machine.
    if(length STREQUAL "long")
      set_tests_properties(screens.relayout_${name} PROPERTIES COST 200 TIMEOUT 600)
    endif()
  endforeach()
  # Two game processes per language, so progress also crosses a restart.
  foreach(lang en tr)
    add_test(NAME screens.bot_${lang}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/bot/play.py run --game $<TARGET_FILE:morvil>
        --lang ${lang} --levels 30 --chunk 15 --check-redraw)
  endforeach()
  # Three processes of three levels: the third launch brings the rating prompt, which the bot
  # declines and plays on.
  add_test(NAME screens.bot_rating_prompt
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/bot/play.py run --game $<TARGET_FILE:morvil>
      --lang en --levels 9 --chunk 3 --check-redraw)
  set_tests_properties(screens.bot_rating_prompt PROPERTIES PASS_REGULAR_EXPRESSION "\"prompts\": 1, \"failures\": \\[\\]")
endif()
