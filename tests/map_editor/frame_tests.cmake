# Tests of the frame, the palette, the file commands and the map window.
ridudo_add_test(tst_frame_geometry ${CMAKE_CURRENT_LIST_DIR}/tst_frame_geometry.cpp
  LIBS ridudo_frame)
ridudo_add_test(tst_vx_main ${CMAKE_CURRENT_LIST_DIR}/tst_vx_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorFixture.h ${CMAKE_CURRENT_LIST_DIR}/RecordingScenarioWindows.h
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedDragLauncher.h
  LIBS ridudo_frame)
target_include_directories(tst_vx_main PRIVATE ${CMAKE_CURRENT_LIST_DIR})
ridudo_add_test(tst_vx_map_2d ${CMAKE_CURRENT_LIST_DIR}/tst_vx_map_2d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorFixture.h ${CMAKE_CURRENT_LIST_DIR}/RecordingScenarioWindows.h
  LIBS ridudo_frame)
target_include_directories(tst_vx_map_2d PRIVATE ${CMAKE_CURRENT_LIST_DIR})
ridudo_add_test(tst_frame_commands ${CMAKE_CURRENT_LIST_DIR}/tst_frame_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorFixture.h ${CMAKE_CURRENT_LIST_DIR}/RecordingScenarioWindows.h
  LIBS ridudo_frame ridudo_scenario_editor)
target_include_directories(tst_frame_commands PRIVATE ${CMAKE_CURRENT_LIST_DIR})
ridudo_add_test(tst_app_command_line ${CMAKE_CURRENT_LIST_DIR}/tst_app_command_line.cpp
  LIBS ridudo_common)
add_dependencies(tst_app_command_line RU_Ridudo)
ridudo_add_test(tst_generate_city_dialog ${CMAKE_CURRENT_LIST_DIR}/tst_generate_city_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorFixture.h ${CMAKE_CURRENT_LIST_DIR}/RecordingScenarioWindows.h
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
  ${CMAKE_CURRENT_LIST_DIR}/EditorFixture.h ${CMAKE_CURRENT_LIST_DIR}/RecordingScenarioWindows.h
  LIBS ridudo_frame)
target_include_directories(tst_regions_in_window PRIVATE ${CMAKE_CURRENT_LIST_DIR})
