# The scenario window with its pages, and the factory the frame makes
# scenario windows with.
add_library(ridudo_sce_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PageLayout.h
  ${CMAKE_CURRENT_LIST_DIR}/PlotInfoPage.cpp ${CMAKE_CURRENT_LIST_DIR}/PlotInfoPage.h
  ${CMAKE_CURRENT_LIST_DIR}/GameSettingsPage.cpp ${CMAKE_CURRENT_LIST_DIR}/GameSettingsPage.h
  ${CMAKE_CURRENT_LIST_DIR}/PlayerSettingsPage.cpp ${CMAKE_CURRENT_LIST_DIR}/PlayerSettingsPage.h
  ${CMAKE_CURRENT_LIST_DIR}/VictoryConditionsPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VictoryConditionsPage.h
  ${CMAKE_CURRENT_LIST_DIR}/frmScenarios.cpp ${CMAKE_CURRENT_LIST_DIR}/frmScenarios.h
  ${CMAKE_CURRENT_LIST_DIR}/ScenarioWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/ScenarioWindows.h
)
target_include_directories(ridudo_sce_window PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ridudo_sce_window PUBLIC ridudo_sce_unit_page ridudo_sce_victory
  ridudo_sce_point_select ridudo_sce_player_unit ridudo_window_common ridudo_scenario_document
  Qt6::Widgets)
list(APPEND RIDUDO_SCENARIO_EDITOR_LIBS ridudo_sce_window)
