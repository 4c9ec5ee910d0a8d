# The Windows console program, cross-built with cmake/mingw-w64.cmake (`make windows`), and
# its tests, run under wine by ctest (`make windows-test`). Included from CMakeLists.txt in
# place of the POSIX build below it, which stays as it is.

# The sources of every platform and the Windows ones (cmake/Sources.cmake), less the
# composition root, which is the program's.
include(cmake/Sources.cmake)
list(FILTER TOVA_SOURCES EXCLUDE REGEX ".*/src/windows/main\\.cpp$")

add_library(tovacore STATIC ${TOVA_SOURCES})
target_include_directories(tovacore PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(tovacore PRIVATE TOVA_VERSION="${PROJECT_VERSION}")
# Windows 7 and later: the console calls and the file calls used are all there.
target_compile_definitions(tovacore PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=0x0601)
target_link_libraries(tovacore PUBLIC winspool)
tova_warnings(tovacore)

add_executable(tovacfg ${CMAKE_SOURCE_DIR}/src/windows/main.cpp)
target_link_libraries(tovacfg PRIVATE tovacore)
# wmain: the arguments arrive in UTF-16.
# No time stamp in the header: the same sources link to the same bytes.
target_link_options(tovacfg PRIVATE -municode -Wl,--gc-sections -Wl,--no-insert-timestamp)
tova_warnings(tovacfg)

# Every program below runs under wine through ctest; scripts/wine-run makes the build's own
# prefix on first use.
set(TOVA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run ${TOVA_WINE_PREFIX})

set(TOVA_TESTKIT_SOURCES ${CMAKE_SOURCE_DIR}/testkit/test_console.cpp
  ${CMAKE_SOURCE_DIR}/testkit/disk.cpp
  ${CMAKE_SOURCE_DIR}/testkit/temp_dir.cpp
  ${CMAKE_SOURCE_DIR}/testkit/terminal_model.cpp)
add_library(tova_testkit STATIC ${TOVA_TESTKIT_SOURCES})
target_include_directories(tova_testkit PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tova_testkit PUBLIC tovacore)
tova_warnings(tova_testkit)

option(BUILD_TESTING "Build the tests" ON)
set(TOVA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for Windows")
if(BUILD_TESTING AND EXISTS ${TOVA_GTEST_SOURCE}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${TOVA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  enable_testing()
  include(GoogleTest)
  # The tests of the code the two systems share that need no POSIX call, and the tests of the
  # Windows platform (tests/windows/).
  set(TOVA_WINDOWS_TEST_SOURCES)
  foreach(stem screen/cp437_test screen/field_editor_test screen/keys_test
      screen/letter_menu_test screen/primitives_test screen/utf8_test
      platform/key_decoder_test platform/keys_of platform/mouse_report_test
      platform/terminal_model_test platform/console_keys_test
      platform/console_frame_test platform/listing_format_test platform/command_line_quote_test
      settings/settings_test support/screen_matchers support/moments
      # The screens and the settings' rules, on the Windows file system (testkit/disk).
      support/test_session support/fake_file_system editors/layout_check app/default_listing
      editors/categories_screen_test editors/character_set_test editors/field_walk_test
      editors/line_block_editor_test editors/numbers_screen_test editors/numeric_value_test
      editors/paper_envelope_test editors/printing_menu_test editors/sales_tax_screen_test
      editors/setting_rules_test app/menu_clicks_test app/settings_list_test app/json_text_test
      app/command_line_test settings/settings_merge_test)
    if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${stem}.cpp)
      list(APPEND TOVA_WINDOWS_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/${stem}.cpp)
    endif()
  endforeach()
  file(GLOB TOVA_WINDOWS_ONLY_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*.cpp)
  add_executable(tova_windows_tests ${TOVA_WINDOWS_TEST_SOURCES} ${TOVA_WINDOWS_ONLY_TESTS})
  target_include_directories(tova_windows_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(tova_windows_tests PRIVATE tova_testkit gtest gmock gtest_main)
  target_link_options(tova_windows_tests PRIVATE -static)
  target_compile_definitions(tova_windows_tests PRIVATE
    TOVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOVA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  tova_warnings(tova_windows_tests)
  # A child that writes the arguments it was given, one a line, to the file its first names:
  # the tests of how a program is started.
  add_executable(tova_print_args ${CMAKE_SOURCE_DIR}/tests/windows/print_args/print_args.cpp)
  target_link_options(tova_print_args PRIVATE -static -municode)
  # A second process that holds the lock on a file: the tests of the lock between writers.
  add_executable(tova_lock_holder ${CMAKE_SOURCE_DIR}/tests/windows/lock_holder/lock_holder.cpp)
  target_link_libraries(tova_lock_holder PRIVATE tovacore)
  target_link_options(tova_lock_holder PRIVATE -static -municode)
  # A save interrupted by a console event, for the smoke test (tests/e2e) to press Ctrl-C in.
  add_executable(tova_interrupted_save
    ${CMAKE_SOURCE_DIR}/tests/windows/interrupted_save/interrupted_save.cpp)
  target_link_libraries(tova_interrupted_save PRIVATE tovacore)
  target_link_options(tova_interrupted_save PRIVATE -static -municode)
  add_dependencies(tova_windows_tests tova_print_args tova_lock_holder tova_interrupted_save)
  target_compile_definitions(tova_windows_tests PRIVATE
    TOVA_PRINT_ARGS="$<TARGET_FILE:tova_print_args>"
    TOVA_LOCK_HOLDER="$<TARGET_FILE:tova_lock_holder>")
  # Listed when ctest starts, so that building needs no wine.
  gtest_discover_tests(tova_windows_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300 LABELS windows)
endif()
