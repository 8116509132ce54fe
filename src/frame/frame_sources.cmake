# The application's shell: the frame with its menus and workspace, the block
# palette, the file commands, the recent files, the frame's place on the
# screen and the About box.
set(RIDUDO_FRAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BlockPalette.cpp ${CMAKE_CURRENT_LIST_DIR}/BlockPalette.h
  ${CMAKE_CURRENT_LIST_DIR}/FileCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/FileCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/frmFindCommand.cpp ${CMAKE_CURRENT_LIST_DIR}/frmFindCommand.h
  ${CMAKE_CURRENT_LIST_DIR}/frmKeyboardShortcuts.cpp ${CMAKE_CURRENT_LIST_DIR}/frmKeyboardShortcuts.h
  ${CMAKE_CURRENT_LIST_DIR}/frmAbout.cpp ${CMAKE_CURRENT_LIST_DIR}/frmAbout.h
  ${CMAKE_CURRENT_LIST_DIR}/HistoryPanel.cpp ${CMAKE_CURRENT_LIST_DIR}/HistoryPanel.h
  ${CMAKE_CURRENT_LIST_DIR}/PaletteGeometry.cpp ${CMAKE_CURRENT_LIST_DIR}/PaletteGeometry.h
  ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.cpp ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.h
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfoTool.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemInfoTool.h
  ${CMAKE_CURRENT_LIST_DIR}/VX_Main.cpp ${CMAKE_CURRENT_LIST_DIR}/VX_Main.h
  ${CMAKE_CURRENT_LIST_DIR}/WindowOpener.h
  ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.h
)
