ridudo_add_test(tst_frm_point_select ${CMAKE_CURRENT_LIST_DIR}/tst_frm_point_select.cpp
  LIBS ridudo_sce_point_select)
