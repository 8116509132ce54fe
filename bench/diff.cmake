# Benchmarks of the map diff on two 200 x 200 maps of 40,000 blocks against
# reading both; bench/run_diff_ratios.sh gives the ratios.
add_executable(ridudo_bench_diff ${CMAKE_CURRENT_LIST_DIR}/map_diff_bench.cpp)
set_target_properties(ridudo_bench_diff PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_include_directories(ridudo_bench_diff PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(ridudo_bench_diff PRIVATE ridudo_map_document Qt6::Gui benchmark::benchmark)
