#pragma once

#include <QRect>

#include "ScreenTwips.h"

// The dialogs keep their geometry in twips, as they were designed, and
// convert each figure with the screen factors, as the pages do.
namespace DialogLayout {

using ScreenTwips::PxX;
using ScreenTwips::PxY;

inline QRect Twips(int x, int y, int w, int h) {
    return ScreenTwips::Rect(x, y, w, h);
}

}  // namespace DialogLayout
