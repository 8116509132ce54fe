# The map editor's dialogs: new map and change size, picture export, generated city.
set(RIDUDO_DIALOG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ChangeMapSize.cpp ${CMAKE_CURRENT_LIST_DIR}/ChangeMapSize.h
  ${CMAKE_CURRENT_LIST_DIR}/frmCreateOpts.cpp ${CMAKE_CURRENT_LIST_DIR}/frmCreateOpts.h
  ${CMAKE_CURRENT_LIST_DIR}/frmGenerateCity.cpp ${CMAKE_CURRENT_LIST_DIR}/frmGenerateCity.h
  ${CMAKE_CURRENT_LIST_DIR}/frmPicSave.cpp ${CMAKE_CURRENT_LIST_DIR}/frmPicSave.h
  ${CMAKE_CURRENT_LIST_DIR}/MapSizeRule.cpp ${CMAKE_CURRENT_LIST_DIR}/MapSizeRule.h
)
