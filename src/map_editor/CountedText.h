#pragma once

#include <QString>

// A count with its noun: "1 start point", "2 start points", "0 blocks".
inline QString CountedText(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}
