/*
 * Computes default rectangles for the frame and for child windows. Both functions cap the size
 * first and then shift the rectangle back into the allowed area, so the result never extends past
 * it.
 */
#include "WindowPlacement.h"

#include <algorithm>

QRect WindowPlacement::FirstStart(const QRect& designed, const QRect& available) {
    if (available.isEmpty()) return designed;
    // Four fifths of the free area, e.g. 1920x1080 gives 1536x864, unless the designed size is
    // larger; boundedTo then caps it at the free area.
    const QSize wanted = (available.size() * 4 / 5).expandedTo(designed.size());
    QRect frame(designed.topLeft(), wanted.boundedTo(available.size()));
    // From the designed place while the frame fits there, else pushed back
    // onto the screen.
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    // Left and top come after right and bottom, so the top-left corner wins when the frame is
    // wider or taller than the free area.
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

QRect WindowPlacement::Inside(const QRect& window, const QSize& room) {
    if (room.isEmpty()) return window;
    // Shrinking first keeps room minus size at zero or more, which std::clamp needs as its upper
    // bound.
    QRect placed(window.topLeft(), window.size().boundedTo(room));
    placed.moveLeft(std::clamp(placed.left(), 0, room.width() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), 0, room.height() - placed.height()));
    return placed;
}
