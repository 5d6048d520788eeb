# The worksheet grid of the viewer control and its tests (included by control/CMakeLists.txt).
tarvel_win_library(tarvel_worksheet_grid
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/worksheet_grid_module.cpp ${CMAKE_CURRENT_LIST_DIR}/worksheet_grid.cpp
          ${CMAKE_CURRENT_LIST_DIR}/worksheet_grid_view.cpp
  DEPS tarvel_worksheet tarvel_module_common tarvel_runtime)
if(TARVEL_WIN)
  target_link_libraries(tarvel_worksheet_grid PUBLIC gdi32 user32)
  # The control hands worksheets to the grid (worksheet_seam.cpp).
  target_link_libraries(ZtView32 PRIVATE tarvel_worksheet_grid)
  tarvel_wine_test(worksheet_grid_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/worksheet_grid_tests.cpp
    DEPS tarvel_worksheet_grid tarvel_recording_host)
  add_dependencies(worksheet_grid_tests ZtWk32 ZtWk332)
  tarvel_wine_test(worksheet_grid_control_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/worksheet_grid_view_tests.cpp
    DEPS tarvel_ztview_client)
  add_dependencies(worksheet_grid_control_tests ZtView32 ZtWk32 ZtWk332)
endif()
if(TARVEL_WIN)
  # They copy to the one clipboard of the display: not beside other tests that do.
  set_tests_properties(worksheet_grid_tests worksheet_grid_control_tests PROPERTIES RESOURCE_LOCK clipboard)
endif()
