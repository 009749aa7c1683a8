# Read by ctest after the discovered unit tests: the few that run for seconds (they fork and kill
# processes) start with the script tests, not after them at the end of a parallel run.
set_tests_properties(PlayerCrashTest.KilledWriterLeavesOldOrNewBalance PROPERTIES COST 150)
