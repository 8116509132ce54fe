ridudo_add_test(tst_frm_victory_edit ${CMAKE_CURRENT_LIST_DIR}/tst_frm_victory_edit.cpp
  LIBS ridudo_sce_victory)
