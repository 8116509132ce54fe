# Benchmarks of regions, symmetry and the fairness report on a 200 x 200 city
# of the shipped catalogue; bench/run_region_ratios.sh gives the ratios.
add_executable(ridudo_bench_regions ${CMAKE_CURRENT_LIST_DIR}/regions_bench.cpp)
set_target_properties(ridudo_bench_regions PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_libraries(ridudo_bench_regions PRIVATE ridudo_map_document Qt6::Gui benchmark::benchmark)
add_dependencies(ridudo_bench_regions ridudo_data)
