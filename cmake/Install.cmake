# Installs the utility like any other terminal tool: the program, its manual page, and its
# documentation with the demo working directory as an example. DESTDIR and --prefix are
# honoured as CMake honours them.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(GZIP_PROGRAM gzip REQUIRED)

# Manual pages are installed compressed, as man(1) everywhere reads them; -n keeps the
# archive free of the build's time stamp, so two builds give the same bytes.
set(TOVA_MAN_PAGE ${CMAKE_SOURCE_DIR}/docs/tovacfg.1)
set(TOVA_MAN_PAGE_GZ ${CMAKE_BINARY_DIR}/tovacfg.1.gz)
set(TOVA_FILE_PAGE ${CMAKE_SOURCE_DIR}/docs/tovacfg.cnf.5)  # the page of TOVA.CNF
add_custom_command(
  OUTPUT ${TOVA_MAN_PAGE_GZ} ${CMAKE_BINARY_DIR}/tovacfg.cnf.5.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${TOVA_MAN_PAGE} > ${TOVA_MAN_PAGE_GZ}
  COMMAND ${GZIP_PROGRAM} -9n -c ${TOVA_FILE_PAGE} > ${CMAKE_BINARY_DIR}/tovacfg.cnf.5.gz
  DEPENDS ${TOVA_MAN_PAGE} ${TOVA_FILE_PAGE}
  VERBATIM)
add_custom_target(tova_man_page ALL DEPENDS ${TOVA_MAN_PAGE_GZ})

# The program is stripped on every install, as a package has it; the build's own copy keeps
# its debugging information. `cmake --install --strip` is then the same.
install(CODE "set(CMAKE_INSTALL_DO_STRIP 1)")
install(TARGETS tovacfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TOVA_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/tovacfg.cnf.5.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
# The README with what its links lead to: the pictures of the screens and the architecture.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/screens DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        OPTIONAL)
# The demo's TOVA.EXE stand-in keeps its execute bit, so the copied directory runs as it is;
# examples/ is where Debian keeps what is meant to be copied and run.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        USE_SOURCE_PERMISSIONS)
# bash-completion loads a command's completion from here the first time it is completed.
install(FILES ${CMAKE_SOURCE_DIR}/completion/tovacfg.bash RENAME tovacfg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# `make uninstall`: what the last `make install` put, as it recorded it.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/installed-files.txt
          -DOWNED=${CMAKE_INSTALL_DOCDIR} -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)
