# The map window: its menus, popup menu, view extras, problem list, block
# drags and mouse editing.
set(RIDUDO_MAP_WINDOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BlockDrag.cpp ${CMAKE_CURRENT_LIST_DIR}/BlockDrag.h
  ${CMAKE_CURRENT_LIST_DIR}/ChangeList.cpp ${CMAKE_CURRENT_LIST_DIR}/ChangeList.h
  ${CMAKE_CURRENT_LIST_DIR}/CountedText.h
  ${CMAKE_CURRENT_LIST_DIR}/DragLauncher.cpp ${CMAKE_CURRENT_LIST_DIR}/DragLauncher.h
  ${CMAKE_CURRENT_LIST_DIR}/ListLines.cpp ${CMAKE_CURRENT_LIST_DIR}/ListLines.h
  ${CMAKE_CURRENT_LIST_DIR}/MapCompare.cpp ${CMAKE_CURRENT_LIST_DIR}/MapCompare.h
  ${CMAKE_CURRENT_LIST_DIR}/MapFootBar.cpp ${CMAKE_CURRENT_LIST_DIR}/MapFootBar.h
  ${CMAKE_CURRENT_LIST_DIR}/MapHistoryView.cpp ${CMAKE_CURRENT_LIST_DIR}/MapHistoryView.h
  ${CMAKE_CURRENT_LIST_DIR}/MapMenus.cpp ${CMAKE_CURRENT_LIST_DIR}/MapMenus.h
  ${CMAKE_CURRENT_LIST_DIR}/MapMouseTool.cpp ${CMAKE_CURRENT_LIST_DIR}/MapMouseTool.h
  ${CMAKE_CURRENT_LIST_DIR}/MapOverlay.cpp ${CMAKE_CURRENT_LIST_DIR}/MapOverlay.h
  ${CMAKE_CURRENT_LIST_DIR}/MapViewExtras.cpp ${CMAKE_CURRENT_LIST_DIR}/MapViewExtras.h
  ${CMAKE_CURRENT_LIST_DIR}/FairnessPage.cpp ${CMAKE_CURRENT_LIST_DIR}/FairnessPage.h
  ${CMAKE_CURRENT_LIST_DIR}/RegionClipboard.cpp ${CMAKE_CURRENT_LIST_DIR}/RegionClipboard.h
  ${CMAKE_CURRENT_LIST_DIR}/RegionCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/RegionCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/RegionTool.cpp ${CMAKE_CURRENT_LIST_DIR}/RegionTool.h
  ${CMAKE_CURRENT_LIST_DIR}/SymmetryCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/SymmetryCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/TransformCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/ProblemPanel.cpp ${CMAKE_CURRENT_LIST_DIR}/ProblemPanel.h
  ${CMAKE_CURRENT_LIST_DIR}/MapPopupMenu.cpp ${CMAKE_CURRENT_LIST_DIR}/MapPopupMenu.h
  ${CMAKE_CURRENT_LIST_DIR}/MapFileCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/MapWindowServices.h
  ${CMAKE_CURRENT_LIST_DIR}/MapWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/MapWindows.h
  ${CMAKE_CURRENT_LIST_DIR}/MapStatusText.cpp ${CMAKE_CURRENT_LIST_DIR}/MapStatusText.h
  ${CMAKE_CURRENT_LIST_DIR}/VX_Map_2d.cpp ${CMAKE_CURRENT_LIST_DIR}/VX_Map_2d.h
)
