#pragma once

#include <QRect>
#include <cmath>

#include "AppInfo.h"

// The dialogs keep their geometry in twips, as they were designed, and
// convert each figure to the nearest whole pixel with the screen factors
// (negative figures too: panels waiting out of sight stand left of 0).
namespace DialogLayout {

inline int PxX(int twips) {
    return static_cast<int>(std::lround(double(twips) / AppInfo::Twips::PerPixelX));
}
inline int PxY(int twips) {
    return static_cast<int>(std::lround(double(twips) / AppInfo::Twips::PerPixelY));
}
inline QRect Twips(int x, int y, int w, int h) {
    return QRect(PxX(x), PxY(y), PxX(w), PxY(h));
}

}  // namespace DialogLayout
