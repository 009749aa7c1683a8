# The stand-in services end to end: the game started headless, driven by the service commands.
add_test(NAME services.e2e COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/services_e2e.sh $<TARGET_FILE:morvil>)
