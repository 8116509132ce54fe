#pragma once

#include <QImage>

// The pictures of the scenario editor's player panel: a strip of seven faces,
// one per player type, and the headquarters picture.
class PortraitPainter {
public:
    // The strip is 596 x 97 pixels; face t is the slice of 84 x 95 pixels that
    // starts at x = 85 t.
    static constexpr int kFaceStep = 85;
    static constexpr int kFaceWidth = 84;
    static constexpr int kFaceHeight = 95;
    static constexpr int kStripWidth = 596;
    static constexpr int kStripHeight = 97;
    static constexpr int kHeadquartersSide = 64;

    static QImage FaceStrip();
    static QImage Headquarters();
};
