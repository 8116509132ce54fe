#include "DiffCommand.h"

#include <QFileInfo>

#include "ChangeMarks.h"
#include "DiffInputs.h"
#include "ExitStatus.h"
#include "JsonWriter.h"
#include "MapDiff.h"
#include "MapPicture.h"
#include "ScenarioDiff.h"
#include "StderrPrompt.h"
#include "VX_Map.h"
#include "VX_Scenario.h"

namespace DiffCommand {
namespace {

// As diff(1) has it, which git's external diff expects; 2 follows the rule
// of every command (ExitStatus.h).
constexpr int kEqual = ExitStatus::kDone;
constexpr int kDifferent = 1;
constexpr int kTrouble = ExitStatus::kUnreadable;

using Key = QLatin1StringView;

// The two versions and how to name them. With --git, git's external diff
// arguments: PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE, and
// two more (the new name and a note) for a renamed file.
struct Versions {
    QString before;
    QString after;
    QString gitPath;  // empty without --git
};

std::optional<Versions> TakeVersions(const CliArgs& args, QTextStream& err) {
    const QStringList& ops = args.operands;
    if (args.git) {
        if (ops.size() != 7 && ops.size() != 9) {
            err << "ridudo-cli: diff --git takes the seven or nine arguments git gives an "
                   "external diff; see ridudo-cli --help\n";
            return std::nullopt;
        }
        if (args.json || !args.png.isEmpty()) {
            err << "ridudo-cli: diff --git writes text only\n";
            return std::nullopt;
        }
        return Versions{ops[1], ops[4], ops.size() == 9 ? ops[7] : ops[0]};
    }
    if (ops.size() != 2) {
        err << "ridudo-cli: diff takes two files, the older and the newer; see ridudo-cli "
               "--help\n";
        return std::nullopt;
    }
    return Versions{ops[0], ops[1], QString()};
}

// The picture's divisor from --scale; 0 when the scale is unknown.
int Divisor(const QString& scale) {
    if (scale.isEmpty() || scale == QLatin1String("full")) return 1;
    if (scale == QLatin1String("half")) return 2;
    if (scale == QLatin1String("quarter")) return 4;
    return 0;
}

void Rect(JsonWriter& json, const char* key, const QRect& r) {
    json.Key(Key(key));
    json.RectOrNull(r);
}

// A change's value before or after: a block type, a start point number or a
// version; the sides [width, height] of a size; null where there is none.
void Value(JsonWriter& json, const char* key, const MapChange& c, int value, const QSize& size) {
    json.Key(Key(key));
    if (c.kind == MapChange::Kind::Size) {
        json.BeginArray();
        json.Int(size.width());
        json.Int(size.height());
        json.EndArray();
    } else if (value < 0) {
        json.Null();
    } else {
        json.Int(value);
    }
}

// {"changes": [...], "new": NEW, "old": OLD}, each change an object written
// by change.
template <class Change, class WriteChange>
void WriteJson(QTextStream& out, const Versions& v, const QList<Change>& changes,
               WriteChange change) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key(Key("changes"));
    json.BeginArray();
    for (const Change& c : changes) {
        json.BeginObject();
        change(json, c);
        json.EndObject();
    }
    json.EndArray();
    json.Key(Key("new"));
    json.String(v.after);
    json.Key(Key("old"));
    json.String(v.before);
    json.EndObject();
    json.Finish();
}

// cells, from, kind, new, old, text.
void WriteMapChange(JsonWriter& json, const MapChange& c) {
    Rect(json, "cells", c.cells);
    Rect(json, "from", c.from);
    json.Key(Key("kind"));
    json.String(MapChange::KindName(c.kind));
    Value(json, "new", c, c.newValue, c.newSize);
    Value(json, "old", c, c.oldValue, c.oldSize);
    json.Key(Key("text"));
    json.String(c.Text());
}

// cells, element, from, kind, text.
void WriteScenarioChange(JsonWriter& json, const ScenarioChange& c) {
    Rect(json, "cells", c.cells);
    json.Key(Key("element"));
    json.String(c.element);
    Rect(json, "from", c.from);
    json.Key(Key("kind"));
    json.String(ScenarioChange::KindName(c.kind));
    json.Key(Key("text"));
    json.String(c.text);
}

// The lines as they are (ASCII), without a detour through the stream's
// text: a rebuilt map has 40,000 of them.
void WriteLines(QTextStream& out, const QList<MapChange>& changes) {
    out.flush();
    QIODevice* device = out.device();
    MapDiff::WriteLines(changes, [device](const QByteArray& piece) { device->write(piece); });
}

// The header git's own diff would give the file, so that several files'
// changes stay apart.
void WriteGitHeader(QTextStream& out, const Versions& v) {
    out << "ridudo-cli diff a/" << v.gitPath << " b/" << v.gitPath << '\n';
}

bool DrawPicture(const CliArgs& args, const VX_Map* after, const QList<MapChange>& changes,
                 QTextStream& err) {
    if (after == nullptr) {
        err << "ridudo-cli: there is no newer map to draw\n";
        return false;
    }
    const QImage picture = ChangeMarks::Picture(*after, changes, Divisor(args.scale));
    QString why;
    if (!MapPicture::Save(picture, args.png, why, "PNG")) {
        err << "ridudo-cli: cannot write " << args.png << ": " << why << '\n';
        return false;
    }
    return true;
}

int DiffMaps(const CliArgs& args, const Versions& v, QTextStream& out, QTextStream& err) {
    StderrPrompt prompt(err);
    std::unique_ptr<VX_Map> before;
    std::unique_ptr<VX_Map> after;
    for (auto [path, map] : {std::pair(&v.before, &before), std::pair(&v.after, &after)}) {
        if (DiffInputs::IsEmptyVersion(*path)) continue;
        *map = DiffInputs::ReadMap(args, *path, prompt, err);
        if (!*map) return kTrouble;
    }
    // An empty version has no catalogue of its own: the other's serves.
    const BlockInfo none;
    const BlockInfo& beforeCatalogue = before  ? before->Catalogue()
                                       : after ? after->Catalogue()
                                               : none;
    const BlockInfo& afterCatalogue = after ? after->Catalogue() : beforeCatalogue;
    const QList<MapChange> changes = MapDiff::Compare(
        before ? before->Snapshot() : MapSnapshot(),
        after ? after->Snapshot() : MapSnapshot(), beforeCatalogue, afterCatalogue);
    if (!v.gitPath.isEmpty()) {
        WriteGitHeader(out, v);
        WriteLines(out, changes);
        return kEqual;
    }
    if (args.json) {
        WriteJson(out, v, changes, WriteMapChange);
    } else {
        WriteLines(out, changes);
    }
    out.flush();
    if (!args.png.isEmpty() && !DrawPicture(args, after.get(), changes, err)) return kTrouble;
    return changes.isEmpty() ? kEqual : kDifferent;
}

int DiffScenarios(const CliArgs& args, const Versions& v, QTextStream& out, QTextStream& err) {
    if (!args.png.isEmpty()) {
        err << "ridudo-cli: --png draws maps only\n";
        return kTrouble;
    }
    // The scenarios' maps play no part: their reader's messages would only
    // get in the way.
    SilentPrompt quiet;
    ScenarioSnapshot before;
    ScenarioSnapshot after;
    for (auto [path, content] : {std::pair(&v.before, &before), std::pair(&v.after, &after)}) {
        if (DiffInputs::IsEmptyVersion(*path)) continue;
        const auto doc = DiffInputs::ReadScenario(args, *path, quiet, err);
        if (!doc) return kTrouble;
        *content = ScenarioSnapshot::Of(*doc);
    }
    const QList<ScenarioChange> changes = ScenarioDiff::Compare(before, after);
    if (!v.gitPath.isEmpty()) {
        WriteGitHeader(out, v);
        out << ScenarioDiff::Text(changes);
        return kEqual;
    }
    if (args.json) {
        WriteJson(out, v, changes, WriteScenarioChange);
    } else {
        out << ScenarioDiff::Text(changes);
    }
    return changes.isEmpty() ? kEqual : kDifferent;
}

}  // namespace

int Run(const CliArgs& args, QTextStream& out, QTextStream& err) {
    const std::optional<Versions> versions = TakeVersions(args, err);
    if (!versions) return kTrouble;
    if (!args.scale.isEmpty() && args.png.isEmpty()) {
        err << "ridudo-cli: --scale goes with --png\n";
        return kTrouble;
    }
    if (Divisor(args.scale) == 0) {
        err << "ridudo-cli: --scale takes full, half or quarter\n";
        return kTrouble;
    }
    if (!args.png.isEmpty() && QFileInfo(args.png).suffix().toLower() != QLatin1String("png")) {
        err << "ridudo-cli: the picture of --png must be a .png file\n";
        return kTrouble;
    }
    QString error;
    const std::optional<DiffInputs::Kind> kind =
        DiffInputs::KindOf({versions->before, versions->after}, error);
    if (!kind) {
        err << "ridudo-cli: " << error << '\n';
        return kTrouble;
    }
    return *kind == DiffInputs::Kind::Map ? DiffMaps(args, *versions, out, err)
                                          : DiffScenarios(args, *versions, out, err);
}

}  // namespace DiffCommand
