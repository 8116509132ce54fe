#include "ThumbnailCommand.h"

#include <QFileInfo>
#include <QPainter>
#include <array>

#include "AppInfo.h"
#include "ExitStatus.h"
#include "MapPicture.h"
#include "ScenarioCommands.h"
#include "StderrPrompt.h"
#include "VX_Map.h"
#include "VX_Scenario.h"

namespace ThumbnailCommand {
namespace {

using ExitStatus::kDone;
using ExitStatus::kUnreadable;
using ExitStatus::kWanting;
using ExitStatus::kWrongArguments;

// The owners' colours of the unit marks: neutral grey, then one a player.
QColor OwnerColour(int owner) {
    static const std::array<QRgb, 8> colours{
        qRgb(230, 40, 40),  qRgb(40, 90, 230),  qRgb(250, 200, 20), qRgb(20, 170, 60),
        qRgb(200, 60, 220), qRgb(250, 130, 20), qRgb(20, 200, 210), qRgb(250, 250, 250)};
    if (owner <= 0) return QColor(128, 128, 128);
    return QColor(colours[size_t(owner - 1) % colours.size()]);
}

// Marks every unit on the full-size drawing as a dot with a dark rim, large
// enough to stay visible once the picture is shrunk to the thumbnail.
void MarkUnits(QImage& picture, const VX_Scenario& doc, int size) {
    const VX_Map& map = *doc.Map();
    const int side = std::max<int>(std::max(map.X_Size(), map.Y_Size()), 1);
    const double cell = 4.0;  // pixels a cell in the full drawing
    const double radius = std::max(1.5 * cell, 2.5 * (side * cell + 10) / std::max(size, 1));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 20, 20), radius / 3));
    for (const auto& unit : doc.Units) {
        const QPointF centre(4 + unit->X * cell + cell / 2, 4 + unit->Y * cell + cell / 2);
        painter.setBrush(OwnerColour(unit->Owner));
        painter.drawEllipse(centre, radius, radius);
    }
}

}  // namespace

int Run(const CliArgs& args, QTextStream&, QTextStream& err) {
    bool sizeOk = false;
    const int size = args.size.toInt(&sizeOk);
    if (args.operands.size() != 2 || !sizeOk || size < 1 || size > 4096) {
        err << "ridudo-cli: usage: thumbnail IN OUT.png --size N (N from 1 to 4096)\n";
        return kWrongArguments;
    }
    const QString in = args.operands[0];
    StderrPrompt prompt(err);
    QImage picture;
    if (in.endsWith(QLatin1String(".sce"), Qt::CaseInsensitive)) {
        auto doc = ScenarioCommands::Load(in, args.mapDir, args.dataDir, prompt, err);
        if (!doc || !doc->Map()) return kUnreadable;
        // Without its map a scenario has nothing to show: reading it has said
        // why, and no picture of an empty map stands in for it.
        const VX_Scenario::MapLoad load = doc->MapLoadResult();
        if (load != VX_Scenario::MapLoad::Read && load != VX_Scenario::MapLoad::Truncated) {
            return kWanting;
        }
        picture = MapPicture::Full(*doc->Map());
        MarkUnits(picture, *doc, size);
    } else {
        std::unique_ptr<VX_Map> map;
        try {
            map = std::make_unique<VX_Map>(
                BlockInfo::Load(args.dataDir.isEmpty() ? AppInfo::DataFolder() : args.dataDir),
                prompt);
        } catch (const CatalogueError& e) {
            err << "ridudo-cli: " << e.Message() << '\n';
            return kUnreadable;
        }
        SilentPrompt quiet;
        map->SetPrompt(quiet);
        const VX_Map::ReadResult read = map->ReadFile(in);
        if (read == VX_Map::ReadResult::Unreadable || read == VX_Map::ReadResult::NotAMap) {
            err << "ridudo-cli: cannot read " << in << " as a map\n";
            return kUnreadable;
        }
        picture = MapPicture::Full(*map);
    }
    // Never larger than asked, never enlarged past the drawing's own size.
    if (picture.width() > size || picture.height() > size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QString errorText;
    if (!MapPicture::Save(picture, args.operands[1], errorText, "PNG")) {
        err << "ridudo-cli: cannot write " << args.operands[1] << ": " << errorText << '\n';
        return kWanting;
    }
    return kDone;
}

}  // namespace ThumbnailCommand
