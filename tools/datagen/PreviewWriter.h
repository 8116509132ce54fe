#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "BlockDesign.h"

class VX_Map;

// Pictures for looking at the generated data, not shipped: maps as the
// editor draws them, and the block pictures enlarged side by side.
class PreviewWriter {
public:
    // The map as the editor draws it, with start numbers, 4 pixels per cell.
    static QImage MapPicture(const VX_Map& map);
    // Every block picture at the given scale with its type number and class.
    static QImage ContactSheet(const std::vector<BlockDesign>& designs, int scale);
    // A picture enlarged without smoothing.
    static QImage Enlarged(const QImage& image, int scale);
};
