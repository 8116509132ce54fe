# What `cmake --install` puts where, and how CPack makes the Debian package of
# it. Included from the top-level CMakeLists.txt once every target exists.
#
#   P/bin/RU_Ridudo, P/bin/ridudo-cli
#   P/share/ru-ridudo/{DATA,Help,Maps}       found by AppInfo::ProgramFolder()
#   P/share/applications, metainfo, mime/packages, icons/hicolor
#   P/share/man/man1/ridudo-cli.1.gz, RU_Ridudo.1.gz
#   P/share/doc/ru-ridudo/{copyright,changelog.gz}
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

# Who answers for the Debian package: its Maintainer field and the signature
# of its changelog. Whoever builds a package for others sets their own:
#   cmake -DRIDUDO_PACKAGE_MAINTAINER="Name <address>" build
set(RIDUDO_PACKAGE_MAINTAINER "RU_Ridudo developers <ridudo@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package, as: Name <address>")

# Manual pages and the changelog are installed compressed, as Debian wants
# them; gzip -n keeps the same bytes from build to build.
find_program(RIDUDO_GZIP gzip REQUIRED)
set(_man_pages ridudo-cli.1)
if(RIDUDO_BUILD_GUI)
  list(APPEND _man_pages RU_Ridudo.1)
endif()
set(_man_gzs)
foreach(_page IN LISTS _man_pages)
  set(_gz ${CMAKE_BINARY_DIR}/man/${_page}.gz)
  add_custom_command(OUTPUT ${_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${RIDUDO_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/data/man/${_page} > ${_gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/man/${_page}
    COMMENT "Compressing the manual page ${_page}")
  list(APPEND _man_gzs ${_gz})
endforeach()
configure_file(${_packaging}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${_changelog_gz}
  COMMAND ${RIDUDO_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${_changelog_gz}
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(ridudo_man ALL DEPENDS ${_man_gzs} ${_changelog_gz})
install(FILES ${_man_gzs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian's place for a package's licence and history, named after the package,
# and what lintian is told about it.
set(_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/ru-ridudo)
install(FILES ${_packaging}/copyright ${_changelog_gz} DESTINATION ${_doc_dir})
install(FILES ${_packaging}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ru-ridudo)

# Linked as Debian links its packages' programs: relocations resolved at
# start and then read-only.
foreach(_program ridudo-cli RU_Ridudo)
  if(TARGET ${_program})
    target_link_options(${_program} PRIVATE -Wl,-z,relro -Wl,-z,now)
  endif()
endforeach()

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
  # Last: the desktop's caches learn of the file types and the entry.
  install(SCRIPT ${_packaging}/RefreshDesktopCaches.cmake)
endif()

set(CPACK_PACKAGE_NAME ru-ridudo)
set(CPACK_PACKAGE_VENDOR "RU_Ridudo")
set(CPACK_PACKAGE_CONTACT "${RIDUDO_PACKAGE_MAINTAINER}")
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
# An editor of game files rather than a game.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# dpkg-shlibdeps finds the Qt and C++ libraries; the map pictures' numbers
# need a font, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
