# Tests of the map editor's dialogs.
ridudo_add_test(tst_frm_create_opts ${CMAKE_CURRENT_LIST_DIR}/tst_frm_create_opts.cpp
  LIBS ridudo_map_editor)
ridudo_add_test(tst_frm_pic_save ${CMAKE_CURRENT_LIST_DIR}/tst_frm_pic_save.cpp
  LIBS ridudo_map_editor)
