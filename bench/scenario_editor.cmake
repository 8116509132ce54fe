# Benchmarks of the unit placement page on the 200 x 200 sample map with
# thousands of units: adding a unit, moving the magnified area, the read-out;
# and a scenario window opened on such a scenario.
if(RIDUDO_BUILD_GUI)
  add_executable(ridudo_bench_scenario_editor ${CMAKE_CURRENT_LIST_DIR}/scenario_editor_bench.cpp)
  set_target_properties(ridudo_bench_scenario_editor PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(ridudo_bench_scenario_editor PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(ridudo_bench_scenario_editor PRIVATE
    RIDUDO_SAMPLE_DATA="${PROJECT_SOURCE_DIR}/data")
  target_link_libraries(ridudo_bench_scenario_editor PRIVATE
    ridudo_scenario_editor Qt6::Widgets benchmark::benchmark)
endif()
