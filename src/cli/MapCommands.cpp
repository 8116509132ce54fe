#include "MapCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "AppInfo.h"
#include "MapPicture.h"
#include "StderrPrompt.h"
#include "VX_Map.h"

namespace MapCommands {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

QString DataDir(const CliArgs& args) {
    return args.dataDir.isEmpty() ? AppInfo::DataFolder() : args.dataDir;
}

// Why a file cannot be read, in the file system's words.
QString ReadFailure(const QString& path) {
    if (QFileInfo(path).isDir()) return QStringLiteral("is a directory");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    return QStringLiteral("cannot be read");
}

// Loads a map; null (with the reason on err) when the catalogue or the file
// cannot be read. wholeFile tells whether the file held the whole map: one
// that ended early has been read up to there and warned about, with its name.
std::unique_ptr<VX_Map> LoadMap(const CliArgs& args, const QString& path, Prompt& prompt,
                                QTextStream& err, bool* wholeFile = nullptr) {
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

bool NeedOperands(const CliArgs& args, int count, QTextStream& err) {
    if (args.operands.size() == count) return true;
    err << "ridudo-cli: " << args.command << " takes " << count << (count == 1 ? " file" : " files")
        << "; see ridudo-cli --help\n";
    return false;
}

}  // namespace

int Check(const CliArgs& args, QTextStream& out, QTextStream& err) {
    if (args.operands.isEmpty()) {
        err << "ridudo-cli: check needs at least one map; see ridudo-cli --help\n";
        return kUsage;
    }
    StderrPrompt prompt(err);
    int status = kOk;
    const bool several = args.operands.size() > 1;
    for (const QString& path : args.operands) {
        bool wholeFile = false;
        auto map = LoadMap(args, path, prompt, err, &wholeFile);
        if (!map) {
            status = kUsage;
            continue;
        }
        const QString report = map->CheckMap();
        if (several) out << "==> " << path << " <==\n";
        out << PlainLines(report) << '\n';
        out.flush();
        // A clean report of part of a map is no clean map.
        const bool clean = wholeFile && report == QLatin1String("No errors found.");
        if (!clean && status == kOk) status = kFailed;
    }
    return status;
}

int Render(const CliArgs& args, QTextStream&, QTextStream& err) {
    if (!NeedOperands(args, 2, err)) return kUsage;
    int divisor = 1;
    const QString scale = args.scale.isEmpty() ? QStringLiteral("full") : args.scale;
    if (scale == QLatin1String("half")) {
        divisor = 2;
    } else if (scale == QLatin1String("quarter")) {
        divisor = 4;
    } else if (scale != QLatin1String("full")) {
        err << "ridudo-cli: --scale takes full, half or quarter\n";
        return kUsage;
    }
    const QString target = args.operands[1];
    const QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("png")) {
        err << "ridudo-cli: the picture must be a .bmp or a .png file\n";
        return kUsage;
    }
    StderrPrompt prompt(err);
    auto map = LoadMap(args, args.operands[0], prompt, err);
    if (!map) return kUsage;
    const QImage picture = MapPicture::Scaled(MapPicture::Full(*map), divisor);
    QString errorText;
    if (!MapPicture::Save(picture, target, errorText)) {
        err << "ridudo-cli: cannot write " << target << ": " << errorText << '\n';
        return kFailed;
    }
    return kOk;
}

int Resave(const CliArgs& args, QTextStream&, QTextStream& err) {
    if (!NeedOperands(args, 2, err)) return kUsage;
    StderrPrompt prompt(err);
    bool wholeFile = false;
    auto map = LoadMap(args, args.operands[0], prompt, err, &wholeFile);
    if (!map) return kUsage;
    // Written out, the part that was read would pass for the whole map.
    if (!wholeFile) return kFailed;
    return map->SaveFile(args.operands[1]) ? kOk : kFailed;
}

int Info(const CliArgs& args, QTextStream& out, QTextStream& err) {
    if (!NeedOperands(args, 1, err)) return kUsage;
    if (!args.json) {
        err << "ridudo-cli: info writes JSON only; add --json\n";
        return kUsage;
    }
    StderrPrompt prompt(err);
    auto map = LoadMap(args, args.operands[0], prompt, err);
    if (!map) return kUsage;
    QJsonArray blocks;
    map->BlockList().ForEach([&](const Block& b) {
        blocks.append(QJsonArray{b.X, b.Y, b.Block_Type});
    });
    QJsonArray startPoints;
    map->StartPointList().ForEach([&](const Start_Point& s) {
        startPoints.append(QJsonArray{s.X, s.Y});
    });
    QJsonObject info{
        {QStringLiteral("version"), map->Version()},
        {QStringLiteral("xSize"), map->X_Size()},
        {QStringLiteral("ySize"), map->Y_Size()},
        {QStringLiteral("blocks"), blocks},
        {QStringLiteral("startPoints"), startPoints},
        {QStringLiteral("check"), PlainLines(map->CheckMap())},
    };
    out << QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Indented));
    return kOk;
}

}  // namespace MapCommands
