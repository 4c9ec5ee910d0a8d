# `make screenshots`: pictures of the screens, drawn from the cell model by a tool of our own.
file(GLOB TOVA_SCREENSHOT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
add_executable(tova_screenshot ${TOVA_SCREENSHOT_SOURCES})
target_link_libraries(tova_screenshot PRIVATE tovacore)
if(TARGET tova_tests)
  # The tests compare the committed pictures with what the tool draws now.
  add_dependencies(tova_tests tova_screenshot)
endif()
if(TARGET tova_tests)
  # The drawing itself is tested too.
  target_sources(tova_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/screen_svg.cpp)
  target_include_directories(tova_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)
endif()
