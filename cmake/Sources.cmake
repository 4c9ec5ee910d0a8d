# The library's sources. The program's rules and screens are the same on every platform; what
# reaches the system is the platform's, and a second platform adds its own list beside the
# POSIX one without touching it.

# The folders that never call the system (a test holds them to it: tests/tools/os_calls_test).
set(TOVA_PORTABLE_DIRS app datafiles editors files screen session settings status)
set(TOVA_SOURCES)
foreach(dir ${TOVA_PORTABLE_DIRS})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND TOVA_SOURCES ${found})
endforeach()
list(FILTER TOVA_SOURCES EXCLUDE REGEX ".*/src/app/main\\.cpp$")

# Of src/platform, what speaks the terminal's bytes and not the system's, which any console
# that is a terminal uses, with the pure mappings of the Windows console (its key records, its
# blocks of cells, its listing and command lines); and what calls POSIX. Every file there is in
# one of the two lists.
set(TOVA_TERMINAL_NAMES key_decoder mouse_report mouse_mode notice_lines order_search paint_order repaint_choice term_moves
    term_style term_writer terminfo_keys drive_env pc_keys console_keys console_frame
    listing_format command_line_quote)
set(TOVA_POSIX_NAMES child_process command_line_io directory_lister fatal_signals main_command
    copy_check data_transfer posix_errors posix_file_system posix_open_file printer temporary_files
    term_caps terminal_console terminal_sound tty)
file(GLOB platform_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
foreach(source ${platform_sources})
  get_filename_component(name ${source} NAME_WE)
  if(NOT name IN_LIST TOVA_TERMINAL_NAMES AND NOT name IN_LIST TOVA_POSIX_NAMES)
    message(FATAL_ERROR "src/platform/${name}.cpp is in neither list of cmake/Sources.cmake")
  endif()
endforeach()
foreach(name ${TOVA_TERMINAL_NAMES})
  list(APPEND TOVA_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/${name}.cpp)
endforeach()

if(WIN32)
  # The Windows console and file system, in a folder of their own.
  set(TOVA_PLATFORM windows)
  file(GLOB TOVA_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/windows/*.cpp)
else()
  set(TOVA_PLATFORM posix)
  file(GLOB TOVA_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/posix/*.cpp)
  foreach(name ${TOVA_POSIX_NAMES})
    list(APPEND TOVA_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/${name}.cpp)
  endforeach()
endif()
list(APPEND TOVA_SOURCES ${TOVA_PLATFORM_SOURCES})
