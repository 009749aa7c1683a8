# The game binary's command line and harness contract.
add_test(NAME app.cli COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_test.sh $<TARGET_FILE:morvil>)

# FIFOs, device links and foreign links in place of the files the game reads and replaces.
add_test(NAME app.hostile_folders
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hostile_folders_test.sh $<TARGET_FILE:morvil> ${CMAKE_SOURCE_DIR})
set_tests_properties(app.hostile_folders PROPERTIES TIMEOUT 120)
