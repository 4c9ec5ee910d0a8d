# `make package`: a Debian package built by CPack from the install rules (cmake/Install.cmake).
# Its dependencies are computed from the binary by dpkg-shlibdeps (package dpkg-dev). What it
# shares with the source package in debian/ is read from there, so that the two cannot
# disagree: the name, section, priority, maintainer, recommends and description from
# debian/control, the changelog from debian/changelog, whose version must be this project's.

# CPack must not build: `make package` has built already, and the tests run several CPacks side by
# side over one build tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

file(READ ${CMAKE_SOURCE_DIR}/debian/control TOVA_CONTROL)
# A field of debian/control, its continuation lines included as they stand.
function(tova_control_field field out)
  if(NOT TOVA_CONTROL MATCHES "\n${field}: ([^\n]*)((\n [^\n]*)*)")
    message(FATAL_ERROR "debian/control has no ${field} field")
  endif()
  set(${out} "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog TOVA_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TOVA_CHANGELOG_TOP MATCHES "^tovacfg \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog begins '${TOVA_CHANGELOG_TOP}': its first entry must "
                      "be of version ${PROJECT_VERSION}, the one project() gives")
endif()

tova_control_field(Maintainer TOVA_CONTROL_MAINTAINER)
set(TOVA_PACKAGE_MAINTAINER "${TOVA_CONTROL_MAINTAINER}"
    CACHE STRING "The Maintainer field of the Debian package: a name and an address")

# Debian wants a copyright file and the changelog, compressed, beside the documents.
set(TOVA_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${TOVA_CHANGELOG_GZ}
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/debian/changelog > ${TOVA_CHANGELOG_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog
  VERBATIM)
add_custom_target(tova_changelog ALL DEPENDS ${TOVA_CHANGELOG_GZ})
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${TOVA_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Where lintian looks for the package's own overrides, with the reason for each: in the
# package only, not in what `make install` puts (the source package's dh_lintian puts them).
install(FILES ${CMAKE_SOURCE_DIR}/debian/tovacfg.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME tovacfg
        COMPONENT deb EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/" "${CMAKE_BINARY_DIR};${PROJECT_NAME};deb;/")

# The program's bytes do not depend on where the sources are: its debugging information, and
# so its Build ID, names them by paths relative to the top of the sources, as dpkg-buildflags
# has it for the source package.
foreach(target tovacore tovacfg)
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
endforeach()

set(CPACK_GENERATOR DEB)
tova_control_field(Package CPACK_PACKAGE_NAME)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TOVA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
tova_control_field(Recommends CPACK_DEBIAN_PACKAGE_RECOMMENDS)
tova_control_field(Section CPACK_DEBIAN_PACKAGE_SECTION)
tova_control_field(Priority CPACK_DEBIAN_PACKAGE_PRIORITY)
# CPack indents the extended description itself and writes " ." for an empty line.
tova_control_field(Description description)
string(REPLACE "\n ." "\n" description "${description}")
string(REPLACE "\n " "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")
# The package's time stamps: see packaging/CPackProjectConfig.cmake.in.
configure_file(${CMAKE_SOURCE_DIR}/packaging/CPackProjectConfig.cmake.in
               ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)

# `make dist`: the source tarball of the last commit, the same bytes on every run (git archive
# stamps every file with the commit's time; gzip -n adds no name or time of its own), its files
# writable by their owner only, as tar as root unpacks them.
find_program(GIT_PROGRAM git)
set(TOVA_DIST ${CMAKE_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz)
add_custom_target(dist
  COMMAND ${GIT_PROGRAM} -C ${CMAKE_SOURCE_DIR} -c tar.umask=022 archive --format=tar
          --prefix=${PROJECT_NAME}-${PROJECT_VERSION}/ -o ${TOVA_DIST}.tar HEAD
  COMMAND ${GZIP_PROGRAM} -9nf ${TOVA_DIST}.tar
  COMMAND ${CMAKE_COMMAND} -E rename ${TOVA_DIST}.tar.gz ${TOVA_DIST}
  COMMAND ${CMAKE_COMMAND} -E echo "${TOVA_DIST}"
  VERBATIM)
