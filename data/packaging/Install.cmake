# What `cmake --install` puts where, and how CPack makes the Debian package of
# it. Included from the top-level CMakeLists.txt once every target exists.
#
#   P/bin/RU_Ridudo, P/bin/ridudo-cli
#   P/share/ru-ridudo/{DATA,Help,Maps}       found by AppInfo::ProgramFolder()
#   P/share/applications, metainfo, mime/packages, icons/hicolor
#   P/share/man/man1/ridudo-cli.1.gz
#   P/share/thumbnailers                     previews in file managers
include(GNUInstallDirs)

set(RIDUDO_APP_ID io.github.ridudo.RU_Ridudo)
set(RIDUDO_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/ru-ridudo)
set(_packaging ${CMAKE_SOURCE_DIR}/data/packaging)

# The programs look for their data in ../share/ru-ridudo beside bin/; other
# folder choices would install data the programs never find.
file(RELATIVE_PATH _data_from_bin /${CMAKE_INSTALL_BINDIR} /${RIDUDO_DATA_INSTALL_DIR})
if(NOT _data_from_bin STREQUAL "../share/ru-ridudo")
  message(WARNING "The installed programs look for their data in ../share/ru-ridudo, "
                  "not in ${_data_from_bin}: keep CMAKE_INSTALL_BINDIR and "
                  "CMAKE_INSTALL_DATAROOTDIR at bin and share.")
endif()

install(TARGETS ridudo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# File managers draw previews of maps and scenarios with ridudo-cli thumbnail.
install(FILES ${_packaging}/${RIDUDO_APP_ID}.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/thumbnailers)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/DATA ${CMAKE_SOURCE_DIR}/data/Help
                  ${CMAKE_SOURCE_DIR}/data/Maps
        DESTINATION ${RIDUDO_DATA_INSTALL_DIR})

# Manual pages are installed compressed, as Debian wants them.
find_program(RIDUDO_GZIP gzip REQUIRED)
set(_man_gz ${CMAKE_BINARY_DIR}/man/ridudo-cli.1.gz)
add_custom_command(OUTPUT ${_man_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${RIDUDO_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/data/man/ridudo-cli.1 > ${_man_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/man/ridudo-cli.1
  COMMENT "Compressing the manual page of ridudo-cli")
add_custom_target(ridudo_man ALL DEPENDS ${_man_gz})
install(FILES ${_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(RIDUDO_BUILD_GUI)
  install(TARGETS RU_Ridudo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${_packaging}/${RIDUDO_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${_packaging}/${RIDUDO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  install(FILES ${_packaging}/${RIDUDO_APP_ID}.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
  # Drawn by ridudo-datagen into data/icons.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/icons/hicolor
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
endif()

set(CPACK_PACKAGE_NAME ru-ridudo)
set(CPACK_PACKAGE_VENDOR "RU_Ridudo")
set(CPACK_PACKAGE_CONTACT "RU_Ridudo developers <ru-ridudo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map and scenario editor for the game Corvasso")
set(CPACK_PACKAGE_DESCRIPTION
    "RU_Ridudo edits the maps (.map) and scenarios (.sce) of Corvasso, the\n"
    "city-based business-and-crime strategy game. The package holds the editor\n"
    "RU_Ridudo and the command-line tool ridudo-cli, which checks, renders and\n"
    "rewrites maps and scenarios in batches.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps finds the Qt and C++ libraries; the map pictures' numbers
# need a font, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
