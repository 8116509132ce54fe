# Benchmark of the recovery copies: the window thread's share of one copy of
# the 200 x 200 map of 40,000 one-cell blocks.
if(RIDUDO_BUILD_GUI)
  add_executable(ridudo_bench_recovery ${CMAKE_CURRENT_LIST_DIR}/recovery_bench.cpp)
  set_target_properties(ridudo_bench_recovery PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(ridudo_bench_recovery PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(ridudo_bench_recovery PRIVATE
    ridudo_window_common Qt6::Widgets benchmark::benchmark)
endif()
