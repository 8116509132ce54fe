#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

#include "Block.h"

class QMimeData;
class QPixmap;

// What a drag of a block carries: the mode ("Add", "Move" or "Copy"), the
// block (a new one with only its type for "Add", the map's own block
// otherwise), the map window it started in (0 for the palette) and the size
// of the dragged picture in pixels, whose top-left corner decides the cell.
struct BlockDrag {
    QString mode;
    Block block;
    quint64 sourceWindow = 0;
    QSize pictureSize;

    static QString MimeType() { return QStringLiteral("application/x-ridudo-block-drag"); }
    static QString Add() { return QStringLiteral("Add"); }
    static QString Move() { return QStringLiteral("Move"); }
    static QString Copy() { return QStringLiteral("Copy"); }

    QMimeData* ToMime() const;
    // Empty when the data is not ours: only our own drags are dropped.
    static std::optional<BlockDrag> FromMime(const QMimeData* mime);
    // What the user sees following the pointer: the block's picture, faded,
    // inside a black and white outline of the picture's size.
    static QPixmap Outline(const QImage& picture);
    // A block picture as a map at that zoom shows it: every pixel a square.
    static QImage AtZoom(const QImage& picture, int zoom);
};
