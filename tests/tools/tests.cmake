# Tool checks: the tools_tests program calls the level tool's library, and `morvil-levels check`
# runs on the shipped data and on the broken fixtures.
if(TARGET tools_tests AND TARGET morvil_levels_core)
  target_link_libraries(tools_tests PRIVATE morvil_levels_core)
  # The command-line tests run the program itself.
  add_dependencies(tools_tests morvil-levels)
  target_compile_definitions(tools_tests PRIVATE MORVIL_LEVELS_EXE="$<TARGET_FILE:morvil-levels>")
endif()

if(TARGET morvil-levels)
  set(levels_fixtures ${CMAKE_CURRENT_LIST_DIR}/fixtures/levels)

  add_test(NAME levels_check_shipped
    COMMAND $<TARGET_FILE:morvil-levels> check --res ${CMAKE_SOURCE_DIR}/res)
  set_tests_properties(levels_check_shipped PROPERTIES PASS_REGULAR_EXPRESSION "check: no problems")

  add_test(NAME levels_check_good_fixtures
    COMMAND $<TARGET_FILE:morvil-levels> check --res ${CMAKE_SOURCE_DIR}/res
      ${levels_fixtures}/en/good.json ${levels_fixtures}/tr/good.json)

  # A broken fixture makes check exit with 1 and name the rule it breaks.
  foreach(fixture en/grid_overflow en/overlap_five en/not_in_list en/not_spellable en/member_order
      tr/lower_case)
    string(REPLACE "/" "_" name ${fixture})
    add_test(NAME levels_check_fails_${name}
      COMMAND $<TARGET_FILE:morvil-levels> check --res ${CMAKE_SOURCE_DIR}/res
        ${levels_fixtures}/${fixture}.json)
    set_tests_properties(levels_check_fails_${name} PROPERTIES WILL_FAIL TRUE)
  endforeach()

  add_test(NAME levels_check_usage COMMAND $<TARGET_FILE:morvil-levels> check --bogus)
  set_tests_properties(levels_check_usage PROPERTIES WILL_FAIL TRUE)
endif()

if(TARGET morvil-levels)
  # A level file that was never scrambled does not unscramble to JSON: unscramble refuses it.
  add_test(NAME levels_unscramble_refuses_plain
    COMMAND $<TARGET_FILE:morvil-levels> unscramble ${levels_fixtures}/en/good.json)
  set_tests_properties(levels_unscramble_refuses_plain PROPERTIES WILL_FAIL TRUE)
endif()

# The review of the word lists: reviewed removals, bare suffixes and fragments, profanity, the
# second sources, coverage of the shipped levels and meanings of their target words
# (tools/words/review.py, which reads only committed files).
if(Python3_EXECUTABLE)
  add_test(NAME words_review COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/words/review.py)
  set_tests_properties(words_review PROPERTIES PASS_REGULAR_EXPRESSION "review: no problems")
  add_test(NAME words_review_reports_faults
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/review_test.py ${CMAKE_SOURCE_DIR})
endif()

# The contrast report's measures.
if(TARGET tools_tests AND TARGET morvil_contrast_core)
  target_link_libraries(tools_tests PRIVATE morvil_contrast_core)
endif()
