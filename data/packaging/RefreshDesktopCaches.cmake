# Run at the end of `cmake --install`: a desktop finds new file types and
# desktop entries through its caches, so an installation into a prefix (such
# as ~/.local) brings them up to date for that prefix. A package leaves this
# to the package manager, whose triggers update the system's caches: staged
# installations (DESTDIR, or CPack's own staging folder) skip it, so that no
# cache goes into a package.
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
  return()
endif()

set(_share "${CMAKE_INSTALL_PREFIX}/share")
find_program(_ridudo_update_mime update-mime-database)
find_program(_ridudo_update_desktop update-desktop-database)

if(_ridudo_update_mime)
  message(STATUS "Updating the file types: ${_share}/mime")
  execute_process(COMMAND "${_ridudo_update_mime}" "${_share}/mime" RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(WARNING "update-mime-database ${_share}/mime failed: ${_status}")
  endif()
else()
  message(STATUS "update-mime-database not found: run it on ${_share}/mime "
                 "for the .map and .sce file types")
endif()

if(_ridudo_update_desktop)
  message(STATUS "Updating the desktop entries: ${_share}/applications")
  execute_process(COMMAND "${_ridudo_update_desktop}" -q "${_share}/applications"
                  RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(WARNING "update-desktop-database ${_share}/applications failed: ${_status}")
  endif()
else()
  message(STATUS "update-desktop-database not found: run it on ${_share}/applications "
                 "to open maps and scenarios with the editor")
endif()
