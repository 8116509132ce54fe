# Tests of the map window in the real frame (the frame's fixture is in
# tests/frame).
ridudo_add_test(tst_vx_map_2d ${CMAKE_CURRENT_LIST_DIR}/tst_vx_map_2d.cpp
  LIBS ridudo_frame)
target_include_directories(tst_vx_map_2d PRIVATE ${CMAKE_CURRENT_LIST_DIR})
ridudo_add_test(tst_generate_city_dialog ${CMAKE_CURRENT_LIST_DIR}/tst_generate_city_dialog.cpp
  LIBS ridudo_frame)
target_include_directories(tst_generate_city_dialog PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(tst_generate_city_dialog PRIVATE
  RIDUDO_DATA_DIR="${PROJECT_SOURCE_DIR}/data/DATA")
# Once more at twice the scale, where the preview must be drawn with twice the
# pixels.
add_test(NAME tst_generate_city_dialog_2x COMMAND tst_generate_city_dialog)
set_tests_properties(tst_generate_city_dialog_2x PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/config;HOME=${CMAKE_BINARY_DIR}/tests/home"
  TIMEOUT 600)
# Selection mode, regions, whole-map commands and the fairness page in the
# real frame.
ridudo_add_test(tst_regions_in_window ${CMAKE_CURRENT_LIST_DIR}/tst_regions_in_window.cpp
  LIBS ridudo_frame)
target_include_directories(tst_regions_in_window PRIVATE ${CMAKE_CURRENT_LIST_DIR})
