# The worksheet grid of the viewer control and its tests (included by control/CMakeLists.txt).
tarvel_win_library(tarvel_worksheet_grid
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/worksheet_grid_module.cpp ${CMAKE_CURRENT_LIST_DIR}/worksheet_grid.cpp
  DEPS tarvel_worksheet tarvel_module_common tarvel_runtime)
if(TARVEL_WIN)
  target_link_libraries(tarvel_worksheet_grid PUBLIC gdi32 user32)
  tarvel_wine_test(worksheet_grid_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/worksheet_grid_tests.cpp
    DEPS tarvel_worksheet_grid tarvel_recording_host)
  add_dependencies(worksheet_grid_tests ZtWk32 ZtWk332)
endif()
