#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// A picture area that keeps its image: the caller's drawing surface. All
// positions and sizes are in twips and converted with the screen factors; the
// image itself is 32-bit RGB. Rectangles follow the classic picture-box rules:
// an outline covers both corner pixels, a filled box stops one pixel short of
// its far corner.
class PictureSurface {
public:
    explicit PictureSurface(int twipsPerPixelX = 15, int twipsPerPixelY = 15);
    // A large image goes back to the store of pictures for reuse.
    ~PictureSurface();
    PictureSurface(const PictureSurface&) = default;
    PictureSurface& operator=(const PictureSurface&) = default;
    PictureSurface(PictureSurface&&) = default;
    PictureSurface& operator=(PictureSurface&&) = default;

    int TwipsPerPixelX() const { return mTppX; }
    int TwipsPerPixelY() const { return mTppY; }

    // Resizes to the given size in twips (rounded to whole pixels).
    void SetSizeTwips(double width, double height);
    double WidthTwips() const { return mImage.width() * double(mTppX); }
    double HeightTwips() const { return mImage.height() * double(mTppY); }

    void SetBackColor(const QColor& color) { mBack = color.rgb(); }
    QColor BackColor() const { return QColor(mBack); }
    void SetForeColor(const QColor& color) { mFore = color.rgb(); }
    QColor ForeColor() const { return QColor(mFore); }
    void SetFont(const QFont& font) { mFont = font; }
    const QFont& Font() const { return mFont; }

    // Fills the whole image with the background colour.
    void Clear();
    // Outline rectangle from (x1, y1) to (x2, y2), both corners included.
    void DrawBox(double x1, double y1, double x2, double y2, const QColor& color);
    // Filled rectangle from (x1, y1) up to, not including, (x2, y2).
    void FillBox(double x1, double y1, double x2, double y2, const QColor& color);
    // Outline rectangle drawn by inverting the pixels it crosses; drawing it
    // twice restores the picture.
    void InvertBox(double x1, double y1, double x2, double y2);
    // Circle of the given radius around (cx, cy), drawn with a pen two pixels
    // wide by inverting the pixels it covers, each pixel once; drawing it
    // twice restores the picture. The radius counts in horizontal twips.
    void InvertCircle(double cx, double cy, double radius);
    // Paints a picture unscaled with its top-left corner at (x, y).
    void DrawPicture(const QImage& picture, double x, double y);
    // The same at a position given in whole pixels.
    void DrawPictureAt(const QImage& picture, int px, int py);
    // Colour of one point; black outside the image.
    QColor Point(double x, double y) const;

    void SetCurrent(double x, double y) {
        mCurrentX = x;
        mCurrentY = y;
    }
    // Draws text in the foreground colour with its top-left corner at the
    // current position.
    void Print(const QString& text);

    const QImage& Image() const { return mImage; }
    QImage& Image() { return mImage; }

    int ToPixelX(double twips) const;
    int ToPixelY(double twips) const;
    // The same for whole twips, without floating point (equal results).
    int ToPixelX(int twips) const { return FloorDiv(twips, mTppX); }
    int ToPixelY(int twips) const { return FloorDiv(twips, mTppY); }

    // Pictures of a map window are megabytes each, and memory the system
    // hands out afresh costs a page fault for every few kilobytes; a window
    // that opens after another has closed takes that window's pictures
    // instead. The store keeps a few large images no one else holds.
    //
    // An image of that size and 32-bit RGB format, its pixels undefined.
    static QImage TakeImage(int width, int height);
    // Gives a large image nobody else holds to the store; image is null after.
    static void GiveBack(QImage& image);
    // Makes `to` a copy of `from` with pixels of its own, in the buffer it
    // has when the size fits, else in one from the store.
    static void CopyImage(QImage& to, const QImage& from);
    // The same for this surface's image.
    void CopyImage(const QImage& from) { CopyImage(mImage, from); }

    // The font the map windows give their surfaces: small, bold, sans-serif.
    static QFont DefaultFont();

private:
    static int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
    void HLine(int x1, int x2, int y, QRgb color);
    void VLine(int x, int y1, int y2, QRgb color);
    void InvertPixel(int x, int y);

    int mTppX;
    int mTppY;
    QImage mImage;
    QRgb mBack = qRgb(255, 255, 255);
    QRgb mFore = qRgb(0, 0, 0);
    QFont mFont;
    double mCurrentX = 0;
    double mCurrentY = 0;
};
