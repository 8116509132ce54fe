/*
 * Draws into a 32-bit RGB image in twip coordinates, flooring twips divided by twips-per-pixel to
 * find pixels. Large images are recycled through one process-wide store behind a mutex. Resizing,
 * copying and destruction give the old image to the store and take one of matching size from it. A
 * taken image's pixels are undefined until SetSizeTwips fills it or CopyImage writes every row.
 * Outlines and inverted shapes clip pixel by pixel, while filled boxes and pictures clip their
 * ranges first.
 */
#include "PictureSurface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Large images nobody holds any more, the newest last.
class ImageStore {
public:
    // Searches newest first, so the image given most recently at this size is reused. The lock is
    // released before a fresh image is allocated.
    QImage Take(int width, int height) {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            for (auto it = mImages.rbegin(); it != mImages.rend(); ++it) {
                if (it->width() != width || it->height() != height) continue;
                QImage image = std::move(*it);
                // std::next(it).base() is the forward iterator to the element the reverse iterator
                // points at.
                mImages.erase(std::next(it).base());
                return image;
            }
        }
        return QImage(width, height, QImage::Format_RGB32);
    }

    void Give(QImage& image) {
        // The caller's image is emptied whether or not the store keeps it.
        QImage kept = std::move(image);
        image = QImage();
        // Small images cost little to make; one shared with another holder
        // is not this surface's to give.
        if (kept.isNull() || kept.format() != QImage::Format_RGB32 ||
            kept.sizeInBytes() < kMinBytes || !kept.isDetached())
            return;
        const std::lock_guard<std::mutex> lock(mMutex);
        // A full store drops its oldest image, which is the first in the vector.
        if (mImages.size() >= kMaxImages) mImages.erase(mImages.begin());
        mImages.push_back(std::move(kept));
    }

private:
    // A 200 x 200 map is drawn at 800 pixels a side and more; a window holds
    // three such pictures.
    static constexpr qsizetype kMinBytes = qsizetype(1) << 20;
    static constexpr size_t kMaxImages = 6;
    std::mutex mMutex;
    std::vector<QImage> mImages;
};

ImageStore& Store() {
    static ImageStore store;
    return store;
}

}  // namespace

// Factors below 1 are raised to 1, so the pixel conversions never divide by zero.
PictureSurface::PictureSurface(int twipsPerPixelX, int twipsPerPixelY)
    : mTppX(std::max(1, twipsPerPixelX)),
      mTppY(std::max(1, twipsPerPixelY)),
      mImage(1, 1, QImage::Format_RGB32),
      mFont(DefaultFont()) {
    mImage.fill(mBack);
}

// A copied surface shares its image with the original. Give refuses any image that is not
// detached, so a shared buffer never enters the store.
PictureSurface::~PictureSurface() {
    GiveBack(mImage);
}

QImage PictureSurface::TakeImage(int width, int height) {
    return Store().Take(width, height);
}

void PictureSurface::GiveBack(QImage& image) {
    Store().Give(image);
}

void PictureSurface::CopyImage(QImage& to, const QImage& from) {
    if (from.isNull() || from.format() != QImage::Format_RGB32) {
        to = from;
        return;
    }
    // `to` keeps its buffer only when the size and format match and it holds the data alone.
    // Otherwise it is exchanged for a store image of the source's size.
    if (to.size() != from.size() || to.format() != from.format() || !to.isDetached()) {
        GiveBack(to);
        to = TakeImage(from.width(), from.height());
    }
    // Copying row by row moves only each row's pixel bytes, whatever each image's line stride.
    const size_t bytes = size_t(from.width()) * sizeof(QRgb);
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(to.scanLine(y), from.constScanLine(y), bytes);
}

QFont PictureSurface::DefaultFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(8);
    font.setBold(true);
    return font;
}

int PictureSurface::ToPixelX(double twips) const {
    // The 1e-9 lifts values a hair short of a whole pixel onto it. For example, 44.99999999999
    // twips at 15 per pixel gives pixel 3, not 2.
    return static_cast<int>(std::floor(twips / mTppX + 1e-9));
}

int PictureSurface::ToPixelY(double twips) const {
    return static_cast<int>(std::floor(twips / mTppY + 1e-9));
}

void PictureSurface::SetSizeTwips(double width, double height) {
    // Sizes round to the nearest pixel and never fall below 1: 22 twips at 15 per pixel gives 1
    // pixel, 23 gives 2, and 0 gives 1.
    int w = std::max(1, static_cast<int>(std::lround(width / mTppX)));
    int h = std::max(1, static_cast<int>(std::lround(height / mTppY)));
    // Only a change of size swaps the image and clears it; the same size keeps the current pixels.
    if (mImage.width() != w || mImage.height() != h) {
        GiveBack(mImage);
        mImage = TakeImage(w, h);
        mImage.fill(mBack);
    }
}

void PictureSurface::Clear() {
    mImage.fill(mBack);
}

void PictureSurface::HLine(int x1, int x2, int y, QRgb color) {
    if (y < 0 || y >= mImage.height()) return;
    x1 = std::max(x1, 0);
    // With x1 past the clamped x2, as for a line wholly off the image, the loop does nothing.
    x2 = std::min(x2, mImage.width() - 1);
    QRgb* row = reinterpret_cast<QRgb*>(mImage.scanLine(y));
    for (int x = x1; x <= x2; ++x) row[x] = color;
}

void PictureSurface::VLine(int x, int y1, int y2, QRgb color) {
    if (x < 0 || x >= mImage.width()) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, mImage.height() - 1);
    for (int y = y1; y <= y2; ++y) reinterpret_cast<QRgb*>(mImage.scanLine(y))[x] = color;
}

void PictureSurface::DrawBox(double x1, double y1, double x2, double y2, const QColor& color) {
    int l = ToPixelX(std::min(x1, x2));
    int r = ToPixelX(std::max(x1, x2));
    int t = ToPixelY(std::min(y1, y2));
    int b = ToPixelY(std::max(y1, y2));
    QRgb c = color.rgb();
    // Each edge includes both of its corner pixels, so a box with equal corners still draws one
    // pixel.
    HLine(l, r, t, c);
    HLine(l, r, b, c);
    VLine(l, t, b, c);
    VLine(r, t, b, c);
}

void PictureSurface::FillBox(double x1, double y1, double x2, double y2, const QColor& color) {
    int l = std::max(0, ToPixelX(std::min(x1, x2)));
    // r and b are exclusive. A box from 0 to 30 twips at 15 per pixel fills pixels 0 and 1, and
    // std::max(l, r) below keeps a row empty when l lies past r.
    int r = std::min(mImage.width(), ToPixelX(std::max(x1, x2)));
    int t = std::max(0, ToPixelY(std::min(y1, y2)));
    int b = std::min(mImage.height(), ToPixelY(std::max(y1, y2)));
    QRgb c = color.rgb();
    for (int y = t; y < b; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(mImage.scanLine(y));
        std::fill(row + l, row + std::max(l, r), c);
    }
}

void PictureSurface::InvertBox(double x1, double y1, double x2, double y2) {
    int l = ToPixelX(std::min(x1, x2));
    int r = ToPixelX(std::max(x1, x2));
    int t = ToPixelY(std::min(y1, y2));
    int b = ToPixelY(std::max(y1, y2));
    for (int x = l; x <= r; ++x) {
        InvertPixel(x, t);
        // Each pixel is inverted exactly once, so a second call restores the picture. The bottom
        // edge is skipped when it equals the top, and the side loops run strictly between t and b
        // so corners are not flipped twice.
        if (b != t) InvertPixel(x, b);
    }
    for (int y = t + 1; y < b; ++y) {
        InvertPixel(l, y);
        if (r != l) InvertPixel(r, y);
    }
}

void PictureSurface::InvertPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= mImage.width() || y >= mImage.height()) return;
    // XOR flips the three colour channels and the OR sets alpha to 255, so white becomes black and
    // black becomes white again.
    QRgb* p = reinterpret_cast<QRgb*>(mImage.scanLine(y)) + x;
    *p = (*p ^ 0x00FFFFFFu) | 0xFF000000u;
}

void PictureSurface::InvertCircle(double cx, double cy, double radius) {
    // The ring is the set of pixels whose distance d from the centre pixel
    // has r - 1 <= d < r + 1: two pixels wide, and every pixel in it is
    // inverted exactly once, so a second drawing undoes the first. Only the
    // part of the ring's bounding box inside the image is visited, so a
    // far-off or huge circle costs no more than the image.
    const double r = std::abs(radius) / mTppX;
    const double px = std::floor(cx / mTppX + 1e-9);
    const double py = std::floor(cy / mTppY + 1e-9);
    const double reach = r + 1.0;
    const double left = std::max(0.0, std::ceil(px - reach));
    const double right = std::min(double(mImage.width() - 1), std::floor(px + reach));
    const double top = std::max(0.0, std::ceil(py - reach));
    const double bottom = std::min(double(mImage.height() - 1), std::floor(py + reach));
    // Nothing is drawn when the ring's box lies wholly outside the image.
    if (!(left <= right && top <= bottom)) return;
    for (int y = int(top); y <= int(bottom); ++y) {
        for (int x = int(left); x <= int(right); ++x) {
            const double d = std::hypot(x - px, y - py);
            if (d >= r - 1.0 && d < r + 1.0) InvertPixel(x, y);
        }
    }
}

void PictureSurface::DrawPicture(const QImage& picture, double x, double y) {
    DrawPictureAt(picture, ToPixelX(x), ToPixelY(y));
}

void PictureSurface::DrawPictureAt(const QImage& picture, int px, int py) {
    if (picture.isNull()) return;
    const QImage* src = &picture;
    QImage converted;
    // Other formats go through a temporary first, so the byte copy below can count 4 bytes a
    // pixel.
    if (picture.format() != QImage::Format_RGB32) {
        converted = picture.convertToFormat(QImage::Format_RGB32);
        src = &converted;
    }
    // sx and sy skip what lies left of or above the image, and w and h stop at the far edges. A
    // 16-pixel picture at px = -5 in a 100-pixel image gives sx = 5 and w = 11.
    int sx = std::max(0, -px);
    int sy = std::max(0, -py);
    int w = std::min(src->width(), mImage.width() - px) - sx;
    int h = std::min(src->height(), mImage.height() - py) - sy;
    if (w <= 0 || h <= 0) return;
    // Plain row copies: the catalogue keeps its pictures in the surface format.
    // The row addresses are stepped by hand: asking the images for every row
    // costs more than copying a row of a small block picture.
    const qsizetype fromStride = src->bytesPerLine();
    const qsizetype toStride = mImage.bytesPerLine();
    const uchar* from = src->constBits() + sy * fromStride + sx * 4;
    uchar* to = mImage.bits() + (py + sy) * toStride + (px + sx) * 4;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int row = 0; row < h; ++row) {
        std::memcpy(to, from, rowBytes);
        from += fromStride;
        to += toStride;
    }
}

QColor PictureSurface::Point(double x, double y) const {
    int px = ToPixelX(x);
    int py = ToPixelY(y);
    if (px < 0 || py < 0 || px >= mImage.width() || py >= mImage.height()) return QColor(0, 0, 0);
    return QColor(mImage.pixel(px, py));
}

void PictureSurface::Print(const QString& text) {
    QPainter painter(&mImage);
    painter.setFont(mFont);
    painter.setPen(QColor(mFore));
    QFontMetrics metrics(mFont);
    // The baseline sits ascent pixels below the current position, so the text's top lands on it.
    painter.drawText(QPointF(ToPixelX(mCurrentX), ToPixelY(mCurrentY) + metrics.ascent()), text);
}
