# Precompiled headers. Parsing Qt's headers is most of the build's time: the
# libraries and programs of a kind (QtCore only, with QtGui, with QtWidgets)
# share one precompiled copy of the Qt headers they use, and every test
# program of a kind (with or without QtWidgets) shares one copy of Qt Test's
# and the modules' headers. -DRIDUDO_PCH=OFF builds without them.
option(RIDUDO_PCH "Precompile Qt's headers" ON)

set(RIDUDO_PCH_STD <algorithm> <array> <cstdint> <cmath> <functional> <memory> <optional>
  <utility> <vector>)
set(RIDUDO_PCH_CORE <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QString> <QStringList> <QTextStream>)
set(RIDUDO_PCH_GUI <QColor> <QImage> <QPainter> <QPixmap>)

set(RIDUDO_PCH_HOST_SOURCE ${CMAKE_BINARY_DIR}/pch_host.cpp)
file(WRITE ${RIDUDO_PCH_HOST_SOURCE} "// Only builds the precompiled headers.\n")

# ridudo_pch_host(NAME header... LIBS lib...): a target that only builds the
# precompiled headers given, with the flags its users have (the Qt modules'
# definitions come with the libraries linked). Its users take the copy with
# target_precompile_headers(... REUSE_FROM NAME).
function(ridudo_pch_host name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} OBJECT ${RIDUDO_PCH_HOST_SOURCE})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# ridudo_precompile(TARGET [WIDGETS | CORE_ONLY]): the target takes the
# precompiled copy of its kind, which the first target of the kind creates.
function(ridudo_precompile target)
  if(NOT RIDUDO_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "WIDGETS;CORE_ONLY" "" "" ${ARGN})
  set(headers ${RIDUDO_PCH_STD} ${RIDUDO_PCH_CORE})
  set(libs Qt6::Core)
  set(kind core)
  if(NOT ARG_CORE_ONLY)
    list(APPEND headers ${RIDUDO_PCH_GUI})
    list(APPEND libs Qt6::Gui)
    set(kind gui)
  endif()
  if(ARG_WIDGETS)
    list(APPEND headers <QtWidgets>)
    list(APPEND libs Qt6::Widgets)
    set(kind widgets)
  endif()
  set(host ridudo_pch_${kind})
  if(NOT TARGET ${host})
    ridudo_pch_host(${host} ${headers} LIBS ${libs})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
