# The coordinate selection dialog and the picker through which the victory
# condition dialog opens it.
add_library(ridudo_sce_point_select STATIC
  ${CMAKE_CURRENT_LIST_DIR}/frmPointSelect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmPointSelect.h
  ${CMAKE_CURRENT_LIST_DIR}/PointSelectPicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointSelectPicker.h
)
target_include_directories(ridudo_sce_point_select PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ridudo_sce_point_select PUBLIC ridudo_window_common ridudo_scenario_document
  Qt6::Widgets)
list(APPEND RIDUDO_SCENARIO_EDITOR_LIBS ridudo_sce_point_select)
