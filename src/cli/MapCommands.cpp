#include "MapCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <optional>

#include "AppInfo.h"
#include "ExitStatus.h"
#include "FairnessReport.h"
#include "JsonWriter.h"
#include "MapCheckPass.h"
#include "MapPicture.h"
#include "ProblemMarks.h"
#include "ScenarioCommands.h"
#include "StderrPrompt.h"
#include "VX_Map.h"

namespace MapCommands {
namespace {

using ExitStatus::kDone;
using ExitStatus::kUnreadable;
using ExitStatus::kWanting;
using ExitStatus::kWrongArguments;

QString DataDir(const CliArgs& args) {
    return args.dataDir.isEmpty() ? AppInfo::DataFolder() : args.dataDir;
}

// Why a file cannot be read, in the file system's words. Only a plain file
// is opened to find out: a pipe would hold the program for ever.
QString ReadFailure(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("No such file or directory");
    if (info.isDir()) return QStringLiteral("is a directory");
    if (!info.isFile()) return QStringLiteral("not a plain file (a pipe, device or socket)");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    return QStringLiteral("cannot be read");
}

}  // namespace

std::unique_ptr<VX_Map> LoadMap(const CliArgs& args, const QString& path, Prompt& prompt,
                                QTextStream& err, bool* wholeFile) {
    if (wholeFile) *wholeFile = false;
    std::unique_ptr<VX_Map> map;
    try {
        map = std::make_unique<VX_Map>(BlockInfo::Load(DataDir(args)), prompt);
    } catch (const CatalogueError& e) {
        err << "ridudo-cli: " << e.Message() << '\n';
        return nullptr;
    }
    // The reader's messages are given here, where the file's name is known:
    // with several maps a bare warning would not say which one ended early.
    SilentPrompt quiet;
    map->SetPrompt(quiet);
    const VX_Map::ReadResult result = map->ReadFile(path);
    map->SetPrompt(prompt);
    switch (result) {
        case VX_Map::ReadResult::Unreadable:
            prompt.Message(VX_Map::UnreadableMessage(), AppInfo::kTitle);
            err << "ridudo-cli: cannot read " << path << ": " << ReadFailure(path) << '\n';
            return nullptr;
        case VX_Map::ReadResult::NotAMap:
            prompt.Message(VX_Map::NotAMapMessage(path), AppInfo::kTitle, Prompt::Icon::Warning);
            return nullptr;
        case VX_Map::ReadResult::Truncated:
            err << "ridudo-cli: " << path << ": " << VX_Map::TruncatedMessage() << '\n';
            err.flush();
            break;
        default:
            if (wholeFile) *wholeFile = true;
            break;
    }
    return map;
}

namespace {

bool NeedOperands(const CliArgs& args, int count, QTextStream& err) {
    if (args.operands.size() == count) return true;
    err << "ridudo-cli: " << args.command << " takes " << count << (count == 1 ? " file" : " files")
        << "; see ridudo-cli --help\n";
    return false;
}

// The check report of a map line by line, with plain newlines: the lines
// go out as they are found, so that a map of a million invalid blocks is never
// held as one text. pieces receives the text piece by piece; the result tells
// whether the map had no errors.
bool StreamReport(const VX_Map& map, const std::function<void(const QString&)>& pieces) {
    bool any = false;
    MapCheckPass(
        map,
        [&](const QString& line) {
            if (!any) pieces(MapCheckPass::Heading());
            any = true;
            pieces(QStringLiteral("\n"));
            pieces(line);
        },
        nullptr)
        .Run();
    if (!any) pieces(MapCheckPass::NoErrors());
    return !any;
}

// A problem as a JSON object: cells [x, y, width, height] or null, the file,
// the kind's name and the report line.
void WriteProblem(JsonWriter& json, const QString& path, const MapProblem& p) {
    json.BeginObject();
    json.Key(QLatin1StringView("cells"));
    json.RectOrNull(p.cells);
    json.Key(QLatin1StringView("file"));
    json.String(path);
    json.Key(QLatin1StringView("kind"));
    json.String(MapProblem::KindName(p.kind));
    json.Key(QLatin1StringView("text"));
    json.String(p.text);
    json.EndObject();
}

// check --json: one array of the problems of all the maps.
int CheckJson(const CliArgs& args, QTextStream& out, QTextStream& err) {
    StderrPrompt prompt(err);
    int status = kDone;
    JsonWriter json(out);
    json.BeginArray();
    for (const QString& path : args.operands) {
        if (ScenarioCommands::LooksLikeScenario(path)) {
            status = ExitStatus::Worst(
                status,
                ScenarioCommands::Check(path, args.mapDir, args.dataDir, &json, false, out, err));
            continue;
        }
        bool wholeFile = false;
        auto map = LoadMap(args, path, prompt, err, &wholeFile);
        if (!map) {
            status = kUnreadable;
            continue;
        }
        bool clean = wholeFile;
        map->ForEachProblem([&](const MapProblem& p) {
            clean = false;
            WriteProblem(json, path, p);
        });
        if (!clean) status = ExitStatus::Worst(status, kWanting);
    }
    json.EndArray();
    json.Finish();
    return status;
}

// Paints the check's problems over the picture, at the picture's scale.
void MarkProblems(QImage& picture, const VX_Map& map, int divisor) {
    QPainter painter(&picture);
    // One problem at a time, as the check finds them: a damaged map can have
    // a million. Holes in a pass of their own, first, so that their tint
    // does not cover the other marks.
    const double scale = 1.0 / divisor;
    for (const bool holes : {true, false}) {
        map.ForEachProblem([&](const MapProblem& p) {
            if ((p.kind == MapProblem::Kind::Hole) == holes) {
                ProblemMarks::PaintProblem(painter, map, p, scale, false);
            }
        });
    }
}

}  // namespace

int Check(const CliArgs& args, QTextStream& out, QTextStream& err) {
    if (args.operands.isEmpty()) {
        err << "ridudo-cli: check needs at least one map or scenario; see ridudo-cli --help\n";
        return kWrongArguments;
    }
    if (args.json) return CheckJson(args, out, err);
    StderrPrompt prompt(err);
    int status = kDone;
    const bool several = args.operands.size() > 1;
    for (const QString& path : args.operands) {
        if (ScenarioCommands::LooksLikeScenario(path)) {
            status =
                ExitStatus::Worst(status, ScenarioCommands::Check(path, args.mapDir, args.dataDir,
                                                                  nullptr, several, out, err));
            continue;
        }
        bool wholeFile = false;
        auto map = LoadMap(args, path, prompt, err, &wholeFile);
        if (!map) {
            status = kUnreadable;
            continue;
        }
        if (several) out << "==> " << path << " <==\n";
        const bool noErrors = StreamReport(*map, [&](const QString& piece) { out << piece; });
        out << '\n';
        out.flush();
        // A clean report of part of a map is no clean map.
        const bool clean = wholeFile && noErrors;
        if (!clean) status = ExitStatus::Worst(status, kWanting);
    }
    return status;
}

int Render(const CliArgs& args, QTextStream&, QTextStream& err) {
    if (!NeedOperands(args, 2, err)) return kWrongArguments;
    int divisor = 1;
    const QString scale = args.scale.isEmpty() ? QStringLiteral("full") : args.scale;
    if (scale == QLatin1String("half")) {
        divisor = 2;
    } else if (scale == QLatin1String("quarter")) {
        divisor = 4;
    } else if (scale != QLatin1String("full")) {
        err << "ridudo-cli: --scale takes full, half or quarter\n";
        return kWrongArguments;
    }
    const QString target = args.operands[1];
    const QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("png")) {
        err << "ridudo-cli: the picture must be a .bmp or a .png file\n";
        return kWrongArguments;
    }
    StderrPrompt prompt(err);
    auto map = LoadMap(args, args.operands[0], prompt, err);
    if (!map) return kUnreadable;
    QImage picture = MapPicture::Scaled(MapPicture::Full(*map), divisor);
    if (args.marked) MarkProblems(picture, *map, divisor);
    QString errorText;
    if (!MapPicture::Save(picture, target, errorText)) {
        err << "ridudo-cli: cannot write " << target << ": " << errorText << '\n';
        return kWanting;
    }
    return kDone;
}

int Resave(const CliArgs& args, QTextStream&, QTextStream& err) {
    if (!NeedOperands(args, 2, err)) return kWrongArguments;
    StderrPrompt prompt(err);
    bool wholeFile = false;
    auto map = LoadMap(args, args.operands[0], prompt, err, &wholeFile);
    if (!map) return kUnreadable;
    // Written out, the part that was read would pass for the whole map.
    if (!wholeFile) return kWanting;
    return map->SaveFile(args.operands[1]) ? kDone : kWanting;
}

int Info(const CliArgs& args, QTextStream& out, QTextStream& err) {
    if (!NeedOperands(args, 1, err)) return kWrongArguments;
    if (!args.json) {
        err << "ridudo-cli: info writes JSON only; add --json\n";
        return kWrongArguments;
    }
    StderrPrompt prompt(err);
    auto map = LoadMap(args, args.operands[0], prompt, err);
    if (!map) return kUnreadable;
    // Keys in the order QJsonObject keeps them (sorted), as earlier versions
    // wrote them.
    JsonWriter json(out);
    json.BeginObject();
    json.Key(QLatin1StringView("blocks"));
    json.BeginArray();
    map->BlockList().ForEach([&](const Block& b) {
        json.BeginArray();
        json.Int(b.X);
        json.Int(b.Y);
        json.Int(b.Block_Type);
        json.EndArray();
    });
    json.EndArray();
    json.Key(QLatin1StringView("check"));
    json.BeginString();
    StreamReport(*map, [&](const QString& piece) { json.StringPiece(piece); });
    json.EndString();
    json.Key(QLatin1StringView("startPoints"));
    json.BeginArray();
    map->StartPointList().ForEach([&](const Start_Point& s) {
        json.BeginArray();
        json.Int(s.X);
        json.Int(s.Y);
        json.EndArray();
    });
    json.EndArray();
    json.Key(QLatin1StringView("version"));
    json.Int(map->Version());
    json.Key(QLatin1StringView("xSize"));
    json.Int(map->X_Size());
    json.Key(QLatin1StringView("ySize"));
    json.Int(map->Y_Size());
    json.EndObject();
    json.Finish();
    return kDone;
}

namespace {

// The one transform the options ask for; "" with the reason when they ask
// for none, several or an unknown one.
struct TransformChoice {
    std::optional<CellTransform> transform;
    std::optional<MapSymmetry> symmetry;
    QString error;
};

TransformChoice ChooseTransform(const CliArgs& args) {
    TransformChoice choice;
    const int given = !args.mirror.isEmpty() + !args.turn.isEmpty() + !args.symmetrize.isEmpty();
    if (given != 1) {
        choice.error = QStringLiteral("transform takes one of --mirror, --turn and --symmetrize");
        return choice;
    }
    using K = CellTransform::Kind;
    if (args.mirror == QLatin1String("x")) {
        choice.transform = K::MirrorLeftRight;
    } else if (args.mirror == QLatin1String("y")) {
        choice.transform = K::MirrorTopBottom;
    } else if (args.turn == QLatin1String("90")) {
        choice.transform = K::Turn90;
    } else if (args.turn == QLatin1String("180")) {
        choice.transform = K::Turn180;
    } else if (args.turn == QLatin1String("270")) {
        choice.transform = K::Turn270;
    } else if (!args.symmetrize.isEmpty()) {
        choice.symmetry = MapSymmetry::FromName(args.symmetrize);
        if (!choice.symmetry) {
            choice.error = QStringLiteral("--symmetrize takes %1")
                               .arg(MapSymmetry::Names().join(QLatin1String(", ")));
        }
    } else if (!args.mirror.isEmpty()) {
        choice.error = QStringLiteral("--mirror takes x or y");
    } else {
        choice.error = QStringLiteral("--turn takes 90, 180 or 270");
    }
    return choice;
}

// Written as it goes: a file may hold tens of thousands of start points, and
// a whole document of their rows would take many times the file's size.
void Tenths(JsonWriter& json, int value) {
    if (value < 0) {
        json.Null();
    } else {
        json.Double(value / 10.0);
    }
}

// The keys a start point's row and the spreads share, in their sorted places.
void Distances(JsonWriter& json, int centreTenths, const std::array<int, 3>& cells,
               int nearestTenths) {
    json.Key(QLatin1StringView("centreDistance"));
    Tenths(json, centreTenths);
    // By class number: slums (S) 1, middle class (M) 2, center (C) 3.
    json.Key(QLatin1StringView("districtCells"));
    json.BeginObject();
    json.Key(QLatin1StringView("C"));
    json.Int(cells[2]);
    json.Key(QLatin1StringView("M"));
    json.Int(cells[1]);
    json.Key(QLatin1StringView("S"));
    json.Int(cells[0]);
    json.EndObject();
    json.Key(QLatin1StringView("nearestDistance"));
    Tenths(json, nearestTenths);
}

void WriteFairnessJson(const FairnessReport& report, QTextStream& out) {
    // Keys in the order QJsonObject keeps them (sorted), as earlier versions
    // wrote them.
    JsonWriter json(out);
    json.BeginObject();
    json.Key(QLatin1StringView("blocks"));
    json.Int(report.Blocks());
    json.Key(QLatin1StringView("matchedBlocks"));
    json.Int(report.MatchedBlocks());
    json.Key(QLatin1StringView("radius"));
    json.Int(report.Radius());
    const FairnessReport::Spread& spreads = report.Spreads();
    json.Key(QLatin1StringView("spread"));
    json.BeginObject();
    Distances(json, spreads.centreTenths, spreads.districtCells, spreads.nearestTenths);
    json.Key(QLatin1StringView("sites"));
    json.Int(spreads.sites);
    json.EndObject();
    json.Key(QLatin1StringView("startPoints"));
    json.BeginArray();
    for (const FairnessReport::Row& r : report.Rows()) {
        json.BeginObject();
        Distances(json, r.centreTenths, r.districtCells, r.nearestTenths);
        json.Key(QLatin1StringView("number"));
        json.Int(r.number);
        json.Key(QLatin1StringView("sites"));
        json.Int(r.sites);
        json.Key(QLatin1StringView("x"));
        json.Int(r.x);
        json.Key(QLatin1StringView("y"));
        json.Int(r.y);
        json.EndObject();
    }
    json.EndArray();
    json.Key(QLatin1StringView("symmetry"));
    json.String(report.Symmetry().Name());
    json.EndObject();
    json.Finish();
}

}  // namespace

int Transform(const CliArgs& args, QTextStream& out, QTextStream& err) {
    if (!NeedOperands(args, 2, err)) return kWrongArguments;
    const TransformChoice choice = ChooseTransform(args);
    if (!choice.error.isEmpty()) {
        err << "ridudo-cli: " << choice.error << "; see ridudo-cli --help\n";
        return kWrongArguments;
    }
    StderrPrompt prompt(err);
    bool wholeFile = false;
    auto map = LoadMap(args, args.operands[0], prompt, err, &wholeFile);
    if (!map) return kUnreadable;
    if (!wholeFile) return kWanting;
    const int before = map->NumStartPoints();
    const MapEditResult result =
        choice.symmetry ? map->Symmetrize(*choice.symmetry) : map->TransformMap(*choice.transform);
    if (result.refused()) {
        err << "ridudo-cli: " << result.reason << '\n';
        return kWanting;
    }
    if (choice.symmetry) {
        out << "Start points: " << map->NumStartPoints() << " (before: " << before << ")\n";
    }
    // The report alone: a list of every problem of a hostile file (blocks
    // piled by the hundred thousand) would take many times its size.
    const QString report = map->CheckMap();
    if (report != MapCheckPass::Report(QString())) {
        err << "ridudo-cli: the result does not pass the map check; nothing written:\n"
            << PlainLines(report) << '\n';
        return kWanting;
    }
    return map->SaveFile(args.operands[1]) ? kDone : kWanting;
}

int Fairness(const CliArgs& args, QTextStream& out, QTextStream& err) {
    if (!NeedOperands(args, 1, err)) return kWrongArguments;
    int radius = FairnessReport::kDefaultRadius;
    if (!args.radius.isEmpty()) {
        bool ok = false;
        radius = args.radius.toInt(&ok);
        if (!ok || radius < 0 || radius > VX_Map::kMaxSide) {
            err << "ridudo-cli: --radius takes a number of cells from 0 to " << VX_Map::kMaxSide
                << '\n';
            return kWrongArguments;
        }
    }
    std::optional<MapSymmetry> symmetry;
    if (!args.symmetry.isEmpty()) {
        symmetry = MapSymmetry::FromName(args.symmetry);
        if (!symmetry) {
            err << "ridudo-cli: --symmetry takes " << MapSymmetry::Names().join(QLatin1String(", "))
                << '\n';
            return kWrongArguments;
        }
    }
    StderrPrompt prompt(err);
    auto map = LoadMap(args, args.operands[0], prompt, err);
    if (!map) return kUnreadable;
    const FairnessReport report(*map, radius, symmetry);
    if (args.json) {
        WriteFairnessJson(report, out);
    } else {
        report.ForEachLine([&](const QString& line) { out << line; });
    }
    return kDone;
}

}  // namespace MapCommands
