#pragma once

#include <QRect>
#include <QSize>

// Where the frame and its child windows go when nothing else says so.
class WindowPlacement {
public:
    // The frame at a first start, with no stored position: its designed
    // place, grown to a size that holds the palette and a map window (four
    // fifths of the screen's free area, never less than designed and never
    // beyond the free area). Rectangles in pixels, on the screen.
    static QRect FirstStart(const QRect& designed, const QRect& available);

    // A child window moved (and, when larger than the workspace, shrunk) so
    // that it lies wholly inside a workspace of the given size; a window
    // already inside stays where it is.
    static QRect Inside(const QRect& window, const QSize& room);
};
