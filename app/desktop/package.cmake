# The Debian package (scripts/package builds it): what install.cmake installs, under /usr. The
# libraries the programs link are found by dpkg-shlibdeps; what they only load at run time is
# named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvil developers")
set(CPACK_PACKAGE_CONTACT "${MORVIL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-connect puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
  "Trace letters on a wheel to spell the words of a crossword grid, collect extra\n\
words, spend coins on hints, and play an endless run of levels in English and\n\
Turkish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens EGL itself, and Mesa's drivers draw through it (the software one when there is no
# GPU); labels in the system font use DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1-mesa-dri, fonts-dejavu-core")
# The announcements are spoken through speech-dispatcher when its library is there (loaded at run
# time, so shlibdeps cannot see it); the game runs without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libspeechd2, speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
