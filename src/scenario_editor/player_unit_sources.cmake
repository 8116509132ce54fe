# The player and unit dialogs of the scenario editor.
add_library(ridudo_sce_player_unit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/frmPlayer.cpp ${CMAKE_CURRENT_LIST_DIR}/frmPlayer.h
  ${CMAKE_CURRENT_LIST_DIR}/frmUnit.cpp ${CMAKE_CURRENT_LIST_DIR}/frmUnit.h
)
target_include_directories(ridudo_sce_player_unit PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ridudo_sce_player_unit PUBLIC ridudo_window_common
  ridudo_scenario_document Qt6::Widgets)
list(APPEND RIDUDO_SCENARIO_EDITOR_LIBS ridudo_sce_player_unit)
