/*
 * Maps cell rectangles and box sizes through one of six fixed transforms of a box, and names each
 * transform for menus and messages. BoxAfter swaps width and height when SwapsSides says so. Apply
 * moves a rectangle inside the box, measuring from the far edge on each flipped axis.
 */
#include "CellTransform.h"

QSize CellTransform::BoxAfter(int boxWidth, int boxHeight) const {
    return SwapsSides() ? QSize(boxHeight, boxWidth) : QSize(boxWidth, boxHeight);
}

QRect CellTransform::Apply(const QRect& cells, int boxWidth, int boxHeight) const {
    const int x = cells.x();
    const int y = cells.y();
    const int w = cells.width();
    const int h = cells.height();
    switch (mKind) {
        case Kind::MirrorLeftRight:
            // Example: in a box 10 wide, a 2-wide rect at x 1 mirrors to x 7, keeping its distance
            // from the opposite edge.
            return {boxWidth - x - w, y, w, h};
        case Kind::MirrorTopBottom:
            return {x, boxHeight - y - h, w, h};
        case Kind::Turn90:
            // Example: in a 4 x 8 box, the 1 x 1 cell at (0, 0) moves to (7, 0), which agrees with
            // the start-point mapping in the twin tables.
            return {boxHeight - y - h, x, h, w};
        case Kind::Turn180:
            return {boxWidth - x - w, boxHeight - y - h, w, h};
        case Kind::Turn270:
            return {y, boxWidth - x - w, h, w};
        case Kind::Identity:
            break;
    }
    // Identity, and any kind not handled above, returns the rect unchanged.
    return cells;
}

QString CellTransform::Caption() const {
    return IsMirror() ? QStringLiteral("Mirror") : QStringLiteral("Turn");
}

QString CellTransform::Description() const {
    switch (mKind) {
        case Kind::MirrorLeftRight:
            return QStringLiteral("mirror left-right");
        case Kind::MirrorTopBottom:
            return QStringLiteral("mirror top-bottom");
        case Kind::Turn90:
            return QStringLiteral("turn by 90 degrees");
        case Kind::Turn180:
            return QStringLiteral("turn by 180 degrees");
        case Kind::Turn270:
            return QStringLiteral("turn by 270 degrees");
        case Kind::Identity:
            break;
    }
    // Identity falls through to this caption.
    return QStringLiteral("leave as it is");
}
