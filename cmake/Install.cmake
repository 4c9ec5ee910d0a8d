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

# The directories this install makes that were not there before, added to the file that
# TOVA_INSTALL_DIRS_RECORD names when it is set (`make install` sets it): `make uninstall`
# removes those left empty. What lies under the documents' own directory is removed anyway.
set(TOVA_INSTALL_DIRS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
    ${CMAKE_INSTALL_MANDIR}/man5 ${CMAKE_INSTALL_DOCDIR}
    ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(CODE "
  if(DEFINED ENV{TOVA_INSTALL_DIRS_RECORD})
    set(top \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    foreach(dir ${TOVA_INSTALL_DIRS})
      while(dir AND NOT IS_DIRECTORY \"\${top}/\${dir}\")
        file(APPEND \"\$ENV{TOVA_INSTALL_DIRS_RECORD}\" \"\${top}/\${dir}\\n\")
        get_filename_component(dir \"\${dir}\" DIRECTORY)
      endwhile()
    endforeach()
  endif()")

# The program is stripped on every install, as a package has it, and loses the compilers'
# version strings (.comment) as dh_strip takes them; the build's own copy keeps its
# debugging information. `cmake --install --strip` is then the same. The source package
# turns this off: dh_strip strips there and keeps the debugging information apart.
option(TOVA_INSTALL_STRIP "Strip the program as it is installed" ON)
if(TOVA_INSTALL_STRIP)
  install(CODE "set(CMAKE_INSTALL_DO_STRIP 1)")
endif()
install(TARGETS tovacfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tovacfg\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
install(FILES ${TOVA_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/tovacfg.cnf.5.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
# The README with what its links lead to: the pictures of the screens and the architecture.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/screens DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        OPTIONAL)
# The demo's TOVA.EXE stand-in is executable, so the copied directory runs as it is; the other
# files are plain, whatever the umask the sources were checked out or unpacked with. examples/
# is where Debian keeps what is meant to be copied and run.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        PATTERN TOVA.EXE PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# bash-completion loads a command's completion from here the first time it is completed.
install(FILES ${CMAKE_SOURCE_DIR}/completion/tovacfg.bash RENAME tovacfg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# `make uninstall`: what the last `make install` put, as it recorded it.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/installed-files.txt
          -DOWNED=${CMAKE_INSTALL_DOCDIR} -DMADE=${CMAKE_BINARY_DIR}/installed-dirs.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)
