# The installed game: cmake --install of this build into a temporary prefix, checked away from the
# source tree. The Debian package gets the same checks in CI (scripts/package --check).
add_test(NAME install.tree COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_install.sh tree ${CMAKE_BINARY_DIR})
set_tests_properties(install.tree PROPERTIES TIMEOUT 240)
