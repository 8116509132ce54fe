#pragma once

#include <QList>
#include <QRect>
#include <QString>

// One thing the map check finds wrong with a map. The check's report text
// stops after a handful of counted messages; the list of problems does not.
struct MapProblem {
    enum class Kind {
        InvalidSize,
        InvalidBlock,
        Overlap,
        InvalidStartPoint,
        StartPointCount,
        Hole
    };
    Kind kind;
    // The cells concerned, in map columns and rows; may lie partly or wholly
    // outside the map. Empty for InvalidSize and StartPointCount. For
    // InvalidBlock and Overlap: the block's whole footprint, not clipped to
    // the map. For InvalidStartPoint and Hole: the one cell.
    QRect cells;
    QString text;  // the report line, e.g. "Hole in map @3,4"

    // "invalid-size", "invalid-block", "overlap", "invalid-start-point",
    // "start-point-count", "hole": the names the command line writes.
    static QString KindName(Kind kind) {
        switch (kind) {
            case Kind::InvalidSize:
                return QStringLiteral("invalid-size");
            case Kind::InvalidBlock:
                return QStringLiteral("invalid-block");
            case Kind::Overlap:
                return QStringLiteral("overlap");
            case Kind::InvalidStartPoint:
                return QStringLiteral("invalid-start-point");
            case Kind::StartPointCount:
                return QStringLiteral("start-point-count");
            case Kind::Hole:
                return QStringLiteral("hole");
        }
        return QString();
    }
};
