# `make screenshots`: pictures of the screens, drawn from the cell model by a tool of our own.
file(GLOB TOVA_SCREENSHOT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
add_executable(tova_screenshot ${TOVA_SCREENSHOT_SOURCES})
target_link_libraries(tova_screenshot PRIVATE tova_testkit)
if(TARGET tova_unit_tests)
  # The tests compare the committed pictures with what the tool draws now.
  add_dependencies(tova_unit_tests tova_screenshot)
endif()
