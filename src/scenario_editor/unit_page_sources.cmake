# The unit placement page of the scenario window.
add_library(ridudo_sce_unit_page STATIC
  ${CMAKE_CURRENT_LIST_DIR}/UnitPlacementPage.cpp ${CMAKE_CURRENT_LIST_DIR}/UnitPlacementPage.h
)
target_include_directories(ridudo_sce_unit_page PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ridudo_sce_unit_page PUBLIC ridudo_sce_player_unit ridudo_window_common
  ridudo_scenario_document Qt6::Widgets)
list(APPEND RIDUDO_SCENARIO_EDITOR_LIBS ridudo_sce_unit_page)
