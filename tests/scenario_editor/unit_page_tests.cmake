ridudo_add_test(tst_unit_placement_page ${CMAKE_CURRENT_LIST_DIR}/tst_unit_placement_page.cpp
  LIBS ridudo_sce_unit_page)
target_include_directories(tst_unit_placement_page PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/scenario_document)
