/*
 * Draws a whole map into an image, shrinks it by plain pixel copying and writes it to a file. Save
 * encodes the image into memory first, then passes the bytes to SafeFile::Write in one call.
 */
#include "MapPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include "AppInfo.h"
#include "PictureSurface.h"
#include "SafeFile.h"
#include "ScreenTwips.h"
#include "VX_Map.h"

namespace MapPicture {

QImage Full(const VX_Map& map) {
    PictureSurface surface(ScreenTwips::PerPixelX(), ScreenTwips::PerPixelY());
    map.Draw2d(surface, true);
    return surface.Image();
}

QImage Scaled(const QImage& full, int divisor) {
    if (divisor != 1 && divisor != 2 && divisor != 4) return QImage();
    if (divisor == 1) return full;
    // qMax keeps each side at least one pixel: a width of 3 divided by 4 gives 0, which becomes 1.
    int w = qMax(1, full.width() / divisor);
    int h = qMax(1, full.height() / divisor);
    return full.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool Save(const QImage& picture, const QString& path, QString& errorText, const char* format) {
    if (format == nullptr) {
        // The suffix is lowercased, so "MAP.PNG" also gives PNG; no suffix at all gives BMP.
        const QString suffix = QFileInfo(path).suffix().toLower();
        format = suffix == QLatin1String("png") ? "PNG" : "BMP";
    }
    // Made in memory, then written whole or not at all: an old picture is
    // never left half replaced, not even by a full disk.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // An encoding failure returns here, before the file on disk is touched.
    if (!writer.write(picture)) {
        errorText = writer.errorString();
        return false;
    }
    const SafeFile::Failure failure = SafeFile::Write(path, buffer.data());
    if (failure.failed()) {
        errorText = failure.reason;
        return false;
    }
    return true;
}

}  // namespace MapPicture
