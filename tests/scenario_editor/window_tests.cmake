ridudo_add_test(tst_frm_scenarios ${CMAKE_CURRENT_LIST_DIR}/tst_frm_scenarios.cpp LIBS ridudo_sce_window)
