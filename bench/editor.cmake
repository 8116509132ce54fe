# Benchmarks of the map editor window: drop to finished redraw, pointer
# movement and drag start on the 200 x 200 map of 40,000 one-cell blocks.
if(RIDUDO_BUILD_GUI)
  add_executable(ridudo_bench_editor ${CMAKE_CURRENT_LIST_DIR}/map_editor_bench.cpp)
  set_target_properties(ridudo_bench_editor PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(ridudo_bench_editor PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_SOURCE_DIR}/tests/frame
    ${PROJECT_SOURCE_DIR}/tests/map_editor)
  target_link_libraries(ridudo_bench_editor PRIVATE
    ridudo_frame Qt6::Widgets benchmark::benchmark)
endif()
