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
add_custom_command(
  OUTPUT ${TOVA_MAN_PAGE_GZ}
  COMMAND ${GZIP_PROGRAM} -9n -c ${TOVA_MAN_PAGE} > ${TOVA_MAN_PAGE_GZ}
  DEPENDS ${TOVA_MAN_PAGE}
  VERBATIM)
add_custom_target(tova_man_page ALL DEPENDS ${TOVA_MAN_PAGE_GZ})

install(TARGETS tovacfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TOVA_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, where its links look for them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/screens DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        OPTIONAL)
# The demo's TOVA.EXE stand-in keeps its execute bit, so the copied directory runs as it is.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo DESTINATION ${CMAKE_INSTALL_DOCDIR}
        USE_SOURCE_PERMISSIONS)
# bash-completion loads a command's completion from here the first time it is completed.
install(FILES ${CMAKE_SOURCE_DIR}/completion/tovacfg.bash RENAME tovacfg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
