# What `cmake --install` puts where: the two programs, the assets under share/morvil (laid out as in
# the source tree, so the programs find them beside their own folder), the menu entry, the icons and
# the manual pages. Test programs, benchmarks and test-only fixtures are not installed.
include(GNUInstallDirs)

set(MORVIL_MAINTAINER "Morvil developers <developers@morvil.invalid>")
set(morvil_desktop ${CMAKE_CURRENT_LIST_DIR})
set(morvil_data ${CMAKE_INSTALL_DATADIR}/morvil)
set(MORVIL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/morvil)
set(MORVIL_VERSION ${PROJECT_VERSION})

install(TARGETS morvil morvil-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# res/test holds the tests' fixtures, broken files among them; the sandbox's engine scenes draw from
# a few intact ones, which are installed so that --sandbox works from an installed game.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/res DESTINATION ${morvil_data} PATTERN test EXCLUDE)
install(FILES
  ${CMAKE_SOURCE_DIR}/res/test/test_atlas.plist ${CMAKE_SOURCE_DIR}/res/test/test_atlas.png
  ${CMAKE_SOURCE_DIR}/res/test/test_particles.plist ${CMAKE_SOURCE_DIR}/res/test/particle.png
  ${CMAKE_SOURCE_DIR}/res/test/tiny.fnt ${CMAKE_SOURCE_DIR}/res/test/tiny_0.png
  DESTINATION ${morvil_data}/res/test)
# The art sandbox lists the manifest's images; morvil-levels check reads the keyword pools and
# the retired words.
install(FILES ${CMAKE_SOURCE_DIR}/tools/art/manifest.txt DESTINATION ${morvil_data}/tools/art)
file(GLOB morvil_pools ${CMAKE_SOURCE_DIR}/tools/levels/data/pool_*.txt
  ${CMAKE_SOURCE_DIR}/tools/levels/data/retired_*.txt)
install(FILES ${morvil_pools} DESTINATION ${morvil_data}/tools/levels/data)

install(FILES ${morvil_desktop}/morvil.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${morvil_desktop}/icons/${size}x${size}/morvil.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${morvil_desktop}/icons/scalable/morvil.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the package's changelog are compressed without a timestamp, so reruns give the
# same bytes.
string(TIMESTAMP MORVIL_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
set(morvil_gz)
foreach(page morvil.6 morvil-levels.6 changelog)
  if(EXISTS ${morvil_desktop}/${page}.in)
    configure_file(${morvil_desktop}/${page}.in ${CMAKE_BINARY_DIR}/desktop/${page} @ONLY)
  else()
    configure_file(${morvil_desktop}/${page} ${CMAKE_BINARY_DIR}/desktop/${page} @ONLY)
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/desktop/${page}.gz
    COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/desktop/${page} > ${CMAKE_BINARY_DIR}/desktop/${page}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/desktop/${page} VERBATIM)
  list(APPEND morvil_gz ${CMAKE_BINARY_DIR}/desktop/${page}.gz)
endforeach()
add_custom_target(morvil_desktop_docs ALL DEPENDS ${morvil_gz})
install(FILES ${CMAKE_BINARY_DIR}/desktop/morvil.6.gz ${CMAKE_BINARY_DIR}/desktop/morvil-levels.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The copyright notice is ours followed by the assets' licences, kept in one place under res/.
file(READ ${morvil_desktop}/copyright.in morvil_notice)
string(CONFIGURE "${morvil_notice}" morvil_notice @ONLY)
file(READ ${CMAKE_SOURCE_DIR}/res/LICENSES.md morvil_licences)
file(WRITE ${CMAKE_BINARY_DIR}/desktop/copyright.new "${morvil_notice}${morvil_licences}")
file(COPY_FILE ${CMAKE_BINARY_DIR}/desktop/copyright.new ${CMAKE_BINARY_DIR}/desktop/copyright ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${morvil_desktop}/copyright.in ${CMAKE_SOURCE_DIR}/res/LICENSES.md)
install(FILES ${CMAKE_BINARY_DIR}/desktop/copyright ${CMAKE_BINARY_DIR}/desktop/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
