# Screens around play, end to end: the splash, the language pane, the level complete screen and the
# wheel of fortune through the real touch path and across restarts; and the level bot, which plays
# the first 30 levels of each language to completion.
find_package(Python3 COMPONENTS Interpreter)
if(TARGET morvil AND Python3_Interpreter_FOUND)
  foreach(lang en tr)
    add_test(NAME screens.bot_${lang}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/bot/play.py run --game $<TARGET_FILE:morvil>
        --lang ${lang} --levels 30 --chunk 15)
  endforeach()
endif()
