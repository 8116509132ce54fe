// ridudo-datagen: makes the program's own data. Usage:
//   ridudo-datagen <data folder> [--preview <folder>]
// writes <data folder>/DATA (block catalogue, block pictures, player faces,
// headquarters picture), <data folder>/Maps (sample maps), checking every
// map with the map document's own check before it is written, and
// <data folder>/icons (the editor's icon in the hicolor theme's sizes). With
// --preview it also draws every map and the block pictures as PNG files for
// viewing.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <set>

#include "BlockCanvas.h"
#include "BlockDesigns.h"
#include "BlockInfo.h"
#include "CatalogueWriter.h"
#include "IconPainter.h"
#include "PortraitPainter.h"
#include "PreviewWriter.h"
#include "SampleMaps.h"
#include "VX_Map.h"

namespace {

// One stdout stream, built on first use, so that every progress line goes through the same buffer
// in order.
QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

// Returns false so that bool steps can end with return Fail(...); the reason goes to stderr with
// the tool's name in front.
bool Fail(const QString& why) {
    QTextStream(stderr) << "ridudo-datagen: " << why << Qt::endl;
    return false;
}

// The road colour moves start-point labels, so it may stand on the road ring
// of a picture and nowhere else.
bool RoadOnlyOnRing(const QImage& image) {
    // Exact RGB comparison: a pixel fails if it is road-coloured but off the one-pixel border, or
    // on the border but not road-coloured. For a 16 x 16 picture the border is x or y equal to 0
    // or 15.
    const QRgb road = BlockCanvas::RoadColour().rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ring = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            if ((image.pixel(x, y) == road) != ring) return false;
        }
    return true;
}

// Stops at the first bad design with its type in the message; the type numbers are gathered for
// the whole-catalogue check at the end.
bool CheckDesigns(const std::vector<BlockDesign>& designs) {
    std::set<int> types;
    for (const BlockDesign& d : designs) {
        types.insert(d.type);
        const QImage picture = BlockDesigns::Paint(d);
        // Only 4, 8 or 12 pass on each side.
        const bool sized = d.width % 4 == 0 && d.height % 4 == 0 && d.width >= 4 && d.height >= 4 &&
                           d.width <= 12 && d.height <= 12;
        if (!sized) return Fail(QStringLiteral("type %1 has a bad size").arg(d.type));
        // Four pixels per cell: an 8 x 4 design must paint 32 x 16.
        if (picture.width() != d.width * 4 || picture.height() != d.height * 4)
            return Fail(QStringLiteral("type %1: picture size is wrong").arg(d.type));
        if (!RoadOnlyOnRing(picture))
            return Fail(QStringLiteral("type %1: road colour off the road ring").arg(d.type));
        for (const QPoint& s : d.sites) {
            // Sites must lie at least one cell inside each side: for width 4, x may be only 1 or
            // 2.
            if (s.x() < 1 || s.y() < 1 || s.x() >= d.width - 1 || s.y() >= d.height - 1)
                return Fail(QStringLiteral("type %1: a site on the block's edge").arg(d.type));
        }
    }
    // The set keeps distinct types, so 38 of them with ends 0 and 37 means every type from 0 to 37
    // is present.
    if (types.size() != 38 || *types.begin() != 0 || *types.rbegin() != 37)
        return Fail(QStringLiteral("the catalogue must hold types 0 to 37 once each"));
    return true;
}

bool CheckCatalogue(const BlockInfo& info, const std::vector<BlockDesign>& designs) {
    if (info.Count() != 37) return Fail(QStringLiteral("the catalogue reads back wrong"));
    for (const BlockDesign& d : designs) {
        // No letter gives 0; 'S', 'M' and 'C' give 1, 2 and 3; any other letter gets -1 from
        // indexOf, so also 0.
        const int cls = d.classLetter ? int(QByteArray("SMC").indexOf(d.classLetter)) + 1 : 0;
        // Converted to RGB32 so that it is compared with the read-back picture in one pixel
        // format.
        const QImage expected = BlockDesigns::Paint(d).convertToFormat(QImage::Format_RGB32);
        if (info.X_Size(d.type) != d.width || info.Y_Size(d.type) != d.height ||
            info.Class(d.type) != cls ||
            info.Start_Points(d.type) != BlockDesigns::OffsetsText(d) ||
            info.Picture(d.type) != expected)
            return Fail(QStringLiteral("type %1 reads back wrong").arg(d.type));
    }
    return true;
}

// The catalogue is written first; the face strip and HQ picture are saved as BMP, and because of
// the short-circuit HQ.BMP is not tried if the faces fail.
bool WriteData(const QString& dataFolder, const std::vector<BlockDesign>& designs) {
    CatalogueWriter writer(designs);
    if (!writer.Write(dataFolder)) return Fail(writer.Error());
    if (!PortraitPainter::FaceStrip().save(dataFolder + QStringLiteral("/FACES.BMP"), "BMP") ||
        !PortraitPainter::Headquarters().save(dataFolder + QStringLiteral("/HQ.BMP"), "BMP"))
        return Fail(QStringLiteral("cannot write the player panel pictures"));
    Out() << "wrote " << dataFolder << "/RU_RIDUDO.DAT, 38 block pictures, FACES.BMP, HQ.BMP"
          << Qt::endl;
    return true;
}

bool WriteMaps(const QString& mapFolder, const QString& previewFolder, const BlockInfo& info,
               const std::vector<BlockDesign>& designs) {
    QDir().mkpath(mapFolder);
    SilentPrompt prompt;
    // Each plan gets a new map, since Realise expects an empty one; one SilentPrompt serves them
    // all. The first failure stops the loop, leaving earlier maps on disk.
    for (const SampleMap& plan : SampleMaps(designs).All()) {
        VX_Map map(info, prompt);
        QString error;
        if (!SampleMaps::Realise(plan, map, error)) return Fail(error);
        if (!SampleMaps::Save(map, mapFolder + QLatin1Char('/') + plan.fileName, error))
            return Fail(error);
        Out() << "wrote " << plan.fileName << ": " << plan.side << " x " << plan.side << ", "
              << map.BlockList().Count() << " blocks, " << map.NumStartPoints() << " start points ("
              << plan.summary << "); check: " << map.CheckMap() << Qt::endl;
        for (const QPoint& s : plan.starts)
            Out() << "  start " << s.x() << "," << s.y() << Qt::endl;
        if (!previewFolder.isEmpty()) {
            const QString name = QFileInfo(plan.fileName).completeBaseName();
            const QImage picture = PreviewWriter::MapPicture(map);
            picture.save(previewFolder + QLatin1Char('/') + name + ".png");
            // A 64-side map is enlarged threefold, the larger ones twofold.
            const int scale = plan.side <= 64 ? 3 : 2;
            PreviewWriter::Enlarged(picture, scale)
                .save(previewFolder + QLatin1Char('/') + name + "-zoom.png");
        }
    }
    return true;
}

// The name the desktop entry, the icon theme and the package know the editor by.
const QString kAppId = QStringLiteral("io.github.ridudo.RU_Ridudo");

// The application id names the icons; the message counts the PNG sizes from IconPainter.
bool WriteIcons(const QString& folder) {
    if (!IconPainter::WriteTheme(folder, kAppId))
        return Fail(QStringLiteral("cannot write the icons under ") + folder);
    Out() << "wrote " << folder << "/hicolor: " << kAppId << " at "
          << IconPainter::PngSizes().size() << " sizes and as SVG" << Qt::endl;
    return true;
}

void WritePreviews(const QString& folder, const std::vector<BlockDesign>& designs) {
    PreviewWriter::ContactSheet(designs, 4).save(folder + QStringLiteral("/blocks.png"));
    PreviewWriter::ContactSheet(designs, 1).save(folder + QStringLiteral("/blocks-1x.png"));
    PreviewWriter::Enlarged(PortraitPainter::FaceStrip(), 2)
        .save(folder + QStringLiteral("/faces.png"));
    PreviewWriter::Enlarged(PortraitPainter::Headquarters(), 4)
        .save(folder + QStringLiteral("/hq.png"));
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when the caller set none, so the tool runs without
    // a display; it must happen before the QGuiApplication exists.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption preview(QStringLiteral("preview"), QString(),
                                     QStringLiteral("folder"));
    parser.addOption(preview);
    // One data folder, and an option's value must not be empty.
    if (!parser.parse(app.arguments()) || parser.positionalArguments().size() != 1 ||
        parser.positionalArguments().first().isEmpty() ||
        (parser.isSet(preview) && parser.value(preview).isEmpty())) {
        // Parse errors carry a text; a wrong argument count or an empty value leaves it empty, and
        // only the usage line is printed.
        if (!parser.errorText().isEmpty())
            QTextStream(stderr) << "ridudo-datagen: " << parser.errorText() << "\n";
        QTextStream(stderr) << "usage: ridudo-datagen <data folder> [--preview <folder>]\n";
        // Exit 2 means bad usage; 1 means a failed check or write.
        return 2;
    }
    const QString root = parser.positionalArguments().first();
    const QString previews = parser.value(preview);
    if (!previews.isEmpty()) QDir().mkpath(previews);

    const std::vector<BlockDesign> designs = BlockDesigns::All();
    const QString dataFolder = root + QStringLiteral("/DATA");
    // Designs are checked before anything is written, and the catalogue must be on disk before
    // BlockInfo::Load reads it back.
    if (!CheckDesigns(designs) || !WriteData(dataFolder, designs)) return 1;
    // CatalogueError from loading or from map work ends the run with its message rather than
    // escaping main.
    try {
        const BlockInfo info = BlockInfo::Load(dataFolder);
        if (!CheckCatalogue(info, designs)) return 1;
        if (!WriteMaps(root + QStringLiteral("/Maps"), previews, info, designs)) return 1;
    } catch (const CatalogueError& e) {
        Fail(e.Message());
        return 1;
    }
    // Icons and previews come last, only once the data and maps have passed.
    if (!WriteIcons(root + QStringLiteral("/icons"))) return 1;
    if (!previews.isEmpty()) WritePreviews(previews, designs);
    return 0;
}
