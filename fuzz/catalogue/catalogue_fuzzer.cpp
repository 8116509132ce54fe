// Fuzzes the block catalogue reader: the input is the catalogue text, read
// against a data folder holding a few tiny pictures; then every lookup of
// every type around the table's range.
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "BlockInfo.h"
#include "FuzzSetup.h"

namespace {

// State made once in LLVMFuzzerInitialize and kept for the whole run; the QTemporaryDir must live
// on, because destroying it removes the folder and the pictures every input is read against.
struct Context {
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
};

Context* gContext = nullptr;

// Saves a w x h picture of one flat colour in the named file format; the save result is not
// checked.
void WritePicture(const QString& path, int w, int h, QImage::Format format, const char* kind) {
    QImage image(w, h, format);
    image.fill(Qt::darkGreen);
    image.save(path, kind);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    gContext = new Context;
    gContext->app = MakeFuzzApplication<QGuiApplication>(argv);
    gContext->dir = std::make_unique<QTemporaryDir>();
    const QString folder = gContext->dir->path();
    // The pictures differ in size, pixel format, name case, extension and, with "a,b.bmp", a comma
    // in the name, so the text can name files in several ways.
    WritePicture(folder + QStringLiteral("/A.BMP"), 16, 16, QImage::Format_RGB32, "BMP");
    WritePicture(folder + QStringLiteral("/b.bmp"), 4, 8, QImage::Format_RGB888, "BMP");
    WritePicture(folder + QStringLiteral("/C.PNG"), 1, 1, QImage::Format_ARGB32, "PNG");
    WritePicture(folder + QStringLiteral("/a,b.bmp"), 2, 2, QImage::Format_Indexed8, "BMP");
    // A file named like a bitmap that holds no picture.
    QFile bad(folder + QStringLiteral("/BAD.BMP"));
    if (bad.open(QIODevice::WriteOnly)) bad.write("BM not a picture");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        BlockInfo info = BlockInfo::FromText(text, gContext->dir->path());
        const int count = info.Count();
        // Whatever the text holds, the catalogue never has fewer than its initial types.
        if (count < BlockInfo::kInitialCount) __builtin_trap();
        // Types from -2 to count + 2 take in negative types and types just past the table's end.
        for (int type = -2; type <= count + 2; ++type) {
            const int16_t w = info.X_Size(type);
            const int16_t h = info.Y_Size(type);
            const bool valid = info.IsValidType(type);
            // Any type that is not valid must report -1 for both sizes.
            if (!valid && (w != -1 || h != -1)) __builtin_trap();
            (void)info.Class(type);
            (void)info.Start_Points(type);
            (void)info.StartOffsets(type);
            const QImage& picture = info.Picture(type);
            // Any picture that loads must come out as RGB32, whether its file was RGB888, Indexed8
            // or ARGB32.
            if (!picture.isNull() && picture.format() != QImage::Format_RGB32) __builtin_trap();
        }
        (void)info.Version();
    } catch (const CatalogueError&) {
        // A picture that cannot be read: reported to the caller, as intended.
    }
    return 0;
}
