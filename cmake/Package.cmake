# `make package`: a Debian package built by CPack from the install rules (cmake/Install.cmake).
# Its dependencies are computed from the binary by dpkg-shlibdeps (package dpkg-dev).

# CPack must not build: `make package` has built already, and the tests run several CPacks side by
# side over one build tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TOVA_PACKAGE_MAINTAINER "tovacfg developers <tovacfg@example.org>"
    CACHE STRING "The Maintainer field of the Debian package: a name and an address")

# Debian wants a copyright file and the changelog, compressed, beside the documents.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(tova_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Where lintian looks for the package's own overrides, with the reason for each: in the
# package only, not in what `make install` puts.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME tovacfg
        COMPONENT deb EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/" "${CMAKE_BINARY_DIR};${PROJECT_NAME};deb;/")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovacfg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TOVA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The settings list goes through lp when no printer device is named.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The first line is the synopsis; the rest, already wrapped, the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "configuration utility of the TOVA invoicing application
A full-screen, keyboard-driven program for an 80 x 25 colour text terminal.
With it the user edits the 46 settings the TOVA invoicing application reads
from TOVA.CNF (sales categories, sales tax, starting numbers, the layout of
printed forms), prints a list of them, backs up, restores and erases the data
files CUSTOMER.RAN and INVOICE.RAN, and finally starts the main application
in its place.")
# The package's time stamps: see packaging/CPackProjectConfig.cmake.in.
configure_file(${CMAKE_SOURCE_DIR}/packaging/CPackProjectConfig.cmake.in
               ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
