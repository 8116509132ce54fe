#pragma once

#include <QRect>
#include <QString>

// One way of mirroring or turning a box of cells onto itself (a turn by 90 or
// 270 degrees swaps the box's width and height). Turns are clockwise as the
// map is drawn, with rows counted downwards. Rectangles are in cells, relative
// to the box's top-left cell.
class CellTransform {
public:
    enum class Kind { Identity, MirrorLeftRight, MirrorTopBottom, Turn90, Turn180, Turn270 };

    constexpr CellTransform(Kind kind = Kind::Identity) : mKind(kind) {}
    constexpr Kind kind() const { return mKind; }
    constexpr bool operator==(const CellTransform&) const = default;

    // True for the turns by 90 and 270 degrees, which swap width and height.
    bool SwapsSides() const { return mKind == Kind::Turn90 || mKind == Kind::Turn270; }
    bool IsMirror() const {
        return mKind == Kind::MirrorLeftRight || mKind == Kind::MirrorTopBottom;
    }
    // The box's size after the transform.
    QSize BoxAfter(int boxWidth, int boxHeight) const;
    // Where a rectangle of a box of that size lands in the transformed box.
    QRect Apply(const QRect& cells, int boxWidth, int boxHeight) const;

    // The journal caption of the command: "Mirror" or "Turn".
    QString Caption() const;
    // How a message names it: "mirror left-right", "turn by 90 degrees"...
    QString Description() const;

private:
    Kind mKind;
};
