# The Debian package: `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package does both and installs the result).
set(CPACK_PACKAGE_NAME ombrice)
set(CPACK_PACKAGE_VENDOR "Ombrice")
set(CPACK_PACKAGE_CONTACT "Ombrice developers <ombrice@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure player for a small 68000-like machine, with pictures and hints")
set(CPACK_PACKAGE_DESCRIPTION
    "Ombrice plays text adventure games compiled for a small virtual machine, in\n"
    "the terminal or on standard input and output, with their pictures and hints.\n"
    "It comes with a demo game, Midnight at Wendle Cross, and ombtool, the kit for\n"
    "writing games of your own.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link (ncursesw, libpng, zlib, the C++ run-time)
# are found by dpkg-shlibdeps from the programs themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the kit's find_package(Ombrice) and ombrice_game() build games with.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake, binutils-m68k-linux-gnu")
set(CPACK_STRIP_FILES ON)
include(CPack)
