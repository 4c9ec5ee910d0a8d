# Removes the files an install put, as MANIFEST names them (whole paths, DESTDIR included),
# then each directory of the program's own that is left empty: OWNED and those below it, and
# those the install made because they were not there (MADE, a file of whole paths, when
# given), such as share/man/man1/ on a fresh /usr/local. Directories that were there before
# stay, as dpkg leaves shared ones. The records go last, so that a second run says there is
# nothing to remove.
#   cmake -DMANIFEST=build/installed-files.txt -DOWNED=share/doc/tovacfg \
#         -DMADE=build/installed-dirs.txt -P cmake/Uninstall.cmake
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "no record of an install (${MANIFEST}): `make install` makes it")
endif()

file(STRINGS "${MANIFEST}" installed)
set(dirs "")
foreach(path IN LISTS installed)
  if(IS_SYMLINK "${path}" OR EXISTS "${path}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
      message(WARNING "not removed, a directory now: ${path}")
      continue()
    endif()
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  endif()
  get_filename_component(dir "${path}" DIRECTORY)
  list(APPEND dirs "${dir}")
endforeach()

# The directories from OWNED (the documents' own, share/doc/tovacfg) down, deepest first, so
# that a parent is empty by the time it is reached.
list(REMOVE_DUPLICATES dirs)
set(owned "")
string(LENGTH "/${OWNED}" owned_length)
foreach(dir IN LISTS dirs)
  string(FIND "${dir}/" "/${OWNED}/" at)
  if(NOT OWNED OR at EQUAL -1)
    continue()
  endif()
  math(EXPR end "${at} + ${owned_length}")
  string(SUBSTRING "${dir}" 0 ${end} top)
  while(NOT dir STRLESS top)
    list(APPEND owned "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
if(MADE AND EXISTS "${MADE}")
  file(STRINGS "${MADE}" made)
  list(APPEND owned ${made})
endif()
list(REMOVE_DUPLICATES owned)
list(SORT owned ORDER DESCENDING)
foreach(dir IN LISTS owned)
  file(GLOB left LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
  if(IS_DIRECTORY "${dir}" AND NOT left)
    message(STATUS "Removing: ${dir}/")
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
if(MADE)
  file(REMOVE "${MADE}")
endif()
