#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// One difference between two versions of a map, as MapDiff finds it: the
// size, the version, a block or a start point added, removed, moved, or (a
// block) given another type on the same cell, or (a start point) given
// another number on the same cell.
struct MapChange {
    enum class Kind {
        Size,
        Version,
        BlockRemoved,
        BlockAdded,
        BlockMoved,
        BlockChanged,
        StartPointRemoved,
        StartPointAdded,
        StartPointMoved,
        StartPointRenumbered
    };
    Kind kind = Kind::Size;
    // Where the change shows on the newer map: the block's footprint or the
    // start point's cell; for something removed, where it stood. Null for
    // the size and the version.
    QRect cells;
    // Where it stood before: set for removed, moved and changed blocks and for
    // removed, moved and renumbered start points; null otherwise.
    QRect from;
    // Block types (block kinds), start point numbers (start point kinds) or
    // versions before and after; -1 where there is none (nothing before an
    // addition, nothing after a removal). For Size: unused.
    int oldValue = -1;
    int newValue = -1;
    // For Size: the map's sides before and after. For blocks: each type's
    // size in the catalogue, invalid for a type without one (its cells are
    // then its top-left cell alone).
    QSize oldSize;
    QSize newSize;

    // The line the diff prints, e.g. "moved block 12 from 0,0 to 4,8 (4x4)".
    QString Text() const;
    // The same line, appended without its line end: a diff of a wholly
    // rebuilt map has a line for each of 40,000 blocks.
    void AppendLine(QByteArray& out) const;

    friend bool operator==(const MapChange&, const MapChange&) = default;

    bool IsBlock() const { return kind >= Kind::BlockRemoved && kind <= Kind::BlockChanged; }
    bool IsStartPoint() const { return kind >= Kind::StartPointRemoved; }

    // "size", "version", "block-removed", "block-added", "block-moved",
    // "block-changed", "start-point-removed", "start-point-added",
    // "start-point-moved", "start-point-renumbered": the names the command
    // line writes.
    static QString KindName(Kind kind);
};
