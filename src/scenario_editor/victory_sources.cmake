# The victory condition dialog and the interface through which it picks
# points and rectangles on the map.
add_library(ridudo_sce_victory STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CoordinatePicker.h
  ${CMAKE_CURRENT_LIST_DIR}/frmVictoryEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmVictoryEdit.h
)
target_include_directories(ridudo_sce_victory PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ridudo_sce_victory PUBLIC ridudo_window_common ridudo_scenario_document
  Qt6::Widgets)
list(APPEND RIDUDO_SCENARIO_EDITOR_LIBS ridudo_sce_victory)
