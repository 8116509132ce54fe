#pragma once

#include <QImage>
#include <QString>

class VX_Map;

// The picture of a whole map as the map window shows it and the picture export
// writes it: the drawing with start point numbers, optionally shrunk.
namespace MapPicture {

// The full-size drawing (4 pixels a cell, with the margins and the frame).
QImage Full(const VX_Map& map);
// The picture shrunk by a divisor of 1, 2 or 4 as a plain pixel copy (each
// target pixel takes one source pixel, no smoothing). Other divisors give a
// null image.
QImage Scaled(const QImage& full, int divisor);
// Writes the picture whole or not at all; false with a reason in errorText
// when the file cannot be written. The format is "BMP" or "PNG"; without one,
// a name ending in ".png" gives a PNG and any other a Windows bitmap.
bool Save(const QImage& picture, const QString& path, QString& errorText,
          const char* format = nullptr);

}  // namespace MapPicture
