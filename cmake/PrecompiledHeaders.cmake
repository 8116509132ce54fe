# Precompiled headers. Parsing Qt's headers is most of the build's time: each
# library precompiles the ones its files use, and every test program of a kind
# (with or without QtWidgets) shares one precompiled copy of Qt Test's and the
# modules' headers. -DRIDUDO_PCH=OFF builds without them.
option(RIDUDO_PCH "Precompile Qt's headers" ON)

set(RIDUDO_PCH_STD <algorithm> <array> <cstdint> <cmath> <functional> <memory> <optional>
  <utility> <vector>)
set(RIDUDO_PCH_CORE <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QString> <QStringList> <QTextStream>)
set(RIDUDO_PCH_GUI <QColor> <QImage> <QPainter> <QPixmap>)

# ridudo_precompile(TARGET [WIDGETS]): the target's own precompiled headers.
function(ridudo_precompile target)
  if(NOT RIDUDO_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "WIDGETS;CORE_ONLY" "" "" ${ARGN})
  set(headers ${RIDUDO_PCH_STD} ${RIDUDO_PCH_CORE})
  if(NOT ARG_CORE_ONLY)
    list(APPEND headers ${RIDUDO_PCH_GUI})
  endif()
  if(ARG_WIDGETS)
    list(APPEND headers <QtWidgets>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
