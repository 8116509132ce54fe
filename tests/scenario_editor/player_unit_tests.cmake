ridudo_add_test(tst_frm_player ${CMAKE_CURRENT_LIST_DIR}/tst_frm_player.cpp
  LIBS ridudo_sce_player_unit)
ridudo_add_test(tst_frm_unit ${CMAKE_CURRENT_LIST_DIR}/tst_frm_unit.cpp
  LIBS ridudo_sce_player_unit)
