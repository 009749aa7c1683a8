# The game binary's command line and harness contract.
add_test(NAME app.cli COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_test.sh $<TARGET_FILE:morvil>)
