/*
 * Builds the texts for a map window's caption and its status boxes. It works from a file name, the
 * map's size and the block covering a cell. Each function stands alone and keeps no state between
 * calls.
 */
#include "MapStatusText.h"

#include "AppInfo.h"
#include "VX_Map.h"

namespace MapStatusText {

QString Caption(const QString& fileName) {
    QString name = fileName;
    // The last character is never taken as the separator.
    for (qsizetype p = fileName.size() - 2; p >= 0; --p) {
        if (AppInfo::IsPathSeparator(fileName.at(p))) {
            name = fileName.mid(p + 1);
            break;
        }
    }
    // The match ignores case, so "ARENA.MAP" and "arena.map" both lose the suffix and show as
    // "ARENA" and "arena".
    if (name.endsWith(QStringLiteral(".map"), Qt::CaseInsensitive)) name.chop(4);
    return QStringLiteral("Corvasso Map: ") + name;
}

QString SizeText(const VX_Map& map) {
    return QStringLiteral("Size: %1,%2").arg(map.X_Size()).arg(map.Y_Size());
}

QString PosText(int curX, int curY) {
    if (curX < 0 || curY < 0) return QStringLiteral("Pos: ");
    return QStringLiteral("Pos: %1,%2").arg(curX).arg(curY);
}

QString ClassLetter(int cls) {
    const QString letters = QStringLiteral("SMC");
    // For example, class 2 gives "M"; 0, a negative class or 4 gives an empty string.
    if (cls < 1 || cls > letters.size()) return QString();
    return letters.at(cls - 1);
}

QString TypeText(const VX_Map& map, int curX, int curY) {
    const Block* block = map.GetBlock(curX, curY);
    // A null block from GetBlock gives the bare label with no type number.
    if (block == nullptr) return QStringLiteral("Type: ");
    QString text = QStringLiteral("Type: %1").arg(block->Block_Type);
    const int cls = map.Catalogue().Class(block->Block_Type);
    // Any class from 1 up adds the label, so a class above 3 shows "Class: " with an empty letter.
    if (cls >= 1) text += QStringLiteral("   Class: ") + ClassLetter(cls);
    return text;
}

}  // namespace MapStatusText
