/*
 * Reads a scenario for the command line, then prints it as JSON, checks it or saves it again. Load
 * builds the catalogue and a VX_Scenario, then reads the file with its map folder; Check, Json and
 * Resave all go through Load and turn a null result into kUnreadable. The JSON is written piece by
 * piece through JsonWriter, with each object's keys written by hand in sorted order, and
 * WriteDocument nests the player, condition, unit and map writers. LooksLikeScenario reads the
 * head of a file to choose between the scenario reader and the map reader.
 */
#include "ScenarioCommands.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "AppInfo.h"
#include "ExitStatus.h"
#include "JsonWriter.h"
#include "ScenarioCheck.h"
#include "StderrPrompt.h"
#include "TextLines.h"
#include "VX_Scenario.h"

namespace ScenarioCommands {
namespace {

// Keys are written in the order QJsonObject keeps them (sorted), so the text
// is the one earlier versions built as a whole document.
using Key = QLatin1StringView;

// A file line without its CR LF; null when the line cannot be formed.
void WriteEntry(JsonWriter& json, const QString& entry) {
    // An empty entry becomes null. Only a final CR LF is removed: "UNIT 1 2\r\n" gives "UNIT 1 2",
    // and a line ending in LF alone keeps it.
    if (entry.isEmpty()) {
        json.Null();
        return;
    }
    // A view, so the chop copies nothing.
    QStringView line(entry);
    if (line.endsWith(QLatin1String("\r\n"))) line.chop(2);
    json.String(line);
}

void WritePlayers(JsonWriter& json, const VX_Scenario& doc) {
    json.BeginArray();
    for (const auto& p : doc.Players) {
        json.BeginObject();
        json.Key(Key("ally"));
        json.Int(p->Ally);
        json.Key(Key("bribes"));
        json.BeginArray();
        // Always kBribeCount numbers, whatever the player.
        for (int i = 0; i < cPlayer::kBribeCount; ++i) json.Int(p->BribeInfo(i));
        json.EndArray();
        json.Key(Key("hq"));
        json.Bool(p->HQ);
        json.Key(Key("name"));
        json.String(p->PlayerName);
        json.Key(Key("pid"));
        json.Int(p->PID);
        json.Key(Key("title"));
        json.String(p->Title());
        json.Key(Key("type"));
        json.Int(p->PlayerType);
        json.EndObject();
    }
    json.EndArray();
}

void WriteConditions(JsonWriter& json, const VX_Scenario& doc) {
    json.BeginArray();
    for (const auto& c : doc.Conditions) {
        json.BeginObject();
        json.Key(Key("entry"));
        WriteEntry(json, c->Entry());
        json.Key(Key("parms"));
        json.BeginArray();
        // The count comes from the victory type, not from what was stored: with two parameters and
        // the second unset, the output is [value, null].
        for (int i = 0; i < cCondition::ParmCount(c->VictoryType); ++i) {
            const std::optional<double> value = c->Parms(i);
            if (value) {
                json.Double(*value);
            } else {
                json.Null();
            }
        }
        json.EndArray();
        json.Key(Key("pid"));
        json.Int(c->PID);
        json.Key(Key("playerName"));
        json.String(c->PlayerName);
        json.Key(Key("sequenceId"));
        json.Int(c->SequenceID);
        json.Key(Key("type"));
        json.Int(c->VictoryType);
        json.Key(Key("victoryText"));
        json.String(c->VictoryText());
        json.EndObject();
    }
    json.EndArray();
}

void WriteUnits(JsonWriter& json, const VX_Scenario& doc) {
    json.BeginArray();
    for (const auto& u : doc.Units) {
        json.BeginObject();
        json.Key(Key("entry"));
        WriteEntry(json, u->Entry());
        json.Key(Key("name"));
        json.String(u->UnitName);
        json.Key(Key("owner"));
        json.Int(u->Owner);
        json.Key(Key("salary"));
        json.Bool(u->Salary);
        json.Key(Key("stationary"));
        json.Bool(u->Stationary);
        json.Key(Key("type"));
        json.Int(u->UnitType);
        json.Key(Key("x"));
        json.Int(u->X);
        json.Key(Key("y"));
        json.Int(u->Y);
        json.EndObject();
    }
    json.EndArray();
}

void WriteMap(JsonWriter& json, const VX_Scenario& doc) {
    const VX_Map* map = doc.Map();
    // Only Read and Truncated count as loaded, and "loaded" also needs a map object. Sizes and
    // start points come from the map whenever one exists, even when it did not load; without one
    // they are 0.
    const bool loaded = doc.MapLoadResult() == VX_Scenario::MapLoad::Read ||
                        doc.MapLoadResult() == VX_Scenario::MapLoad::Truncated;
    json.BeginObject();
    json.Key(Key("loaded"));
    json.Bool(loaded && map != nullptr);
    json.Key(Key("startPoints"));
    json.Int(map ? map->NumStartPoints() : 0);
    json.Key(Key("xSize"));
    json.Int(map ? map->X_Size() : 0);
    json.Key(Key("ySize"));
    json.Int(map ? map->Y_Size() : 0);
    json.EndObject();
}

void WriteDocument(JsonWriter& json, const VX_Scenario& doc) {
    json.BeginObject();
    json.Key(Key("conditions"));
    WriteConditions(json, doc);
    json.Key(Key("fileName"));
    json.String(doc.FileName);
    json.Key(Key("map"));
    WriteMap(json, doc);
    json.Key(Key("mapName"));
    json.String(doc.MapName);
    json.Key(Key("players"));
    WritePlayers(json, doc);
    json.Key(Key("randomStart"));
    json.Bool(doc.RandomStart);
    json.Key(Key("scenarioName"));
    json.String(doc.ScenarioName);
    json.Key(Key("startFunds"));
    json.Int(doc.StartFunds());
    json.Key(Key("texts"));
    json.BeginArray();
    // Always kTextCount strings, one for each text slot.
    for (int i = 0; i < VX_Scenario::kTextCount; ++i) json.String(doc.MapText(i));
    json.EndArray();
    json.Key(Key("units"));
    WriteUnits(json, doc);
    json.EndObject();
    // Ends the document after the root object.
    json.Finish();
}

}  // namespace

std::unique_ptr<VX_Scenario> Load(const QString& file, const QString& mapDir,
                                  const QString& dataDir, Prompt& prompt, QTextStream& err) {
    std::unique_ptr<VX_Scenario> doc;
    try {
        // An empty dataDir means the application's data folder. A catalogue that cannot be loaded
        // ends here, before the file is touched.
        BlockInfo catalogue = BlockInfo::Load(dataDir.isEmpty() ? AppInfo::DataFolder() : dataDir);
        doc = std::make_unique<VX_Scenario>(std::move(catalogue), prompt);
    } catch (const CatalogueError& e) {
        err << "ridudo-cli: " << e.Message() << '\n';
        return nullptr;
    }
    // By default maps are looked for beside the scenario, by absolute path.
    const QString folder = mapDir.isEmpty() ? QFileInfo(file).absolutePath() : mapDir;
    try {
        doc->ReadFile(file, folder);
    } catch (const ScenarioError& e) {
        // file: line 12 (UNIT): error ..., the way compilers name a place.
        err << "ridudo-cli: " << file << ": ";
        // Without a place the message is just "file: error text".
        if (!e.Where().isEmpty()) err << e.Where() << ": ";
        err << "error " << e.Text() << '\n';
        return nullptr;
    }
    return doc;
}

namespace {

// cells [x, y, width, height] or null, element, file, kind, line or null, text.
void WriteProblem(JsonWriter& json, const QString& file, const ScenarioProblem& p) {
    json.BeginObject();
    json.Key(Key("cells"));
    json.RectOrNull(p.cells);
    json.Key(Key("element"));
    json.String(p.elementName);
    json.Key(Key("file"));
    json.String(file);
    json.Key(Key("kind"));
    json.String(ScenarioProblem::KindName(p.kind));
    json.Key(Key("line"));
    // A line of 0 or below means no line is known and is written as null.
    if (p.line > 0) {
        json.Int(p.line);
    } else {
        json.Null();
    }
    json.Key(Key("text"));
    json.String(p.text);
    json.EndObject();
}

// A case-insensitive byte prefix. A word with a trailing space needs that space, so "UNIT 3"
// matches "UNIT " and "UNITS" does not.
bool StartsWithWord(QByteArrayView line, const char* word) {
    const qsizetype n = qstrlen(word);
    return line.size() >= n && qstrnicmp(line.data(), n, word, n) == 0;
}

}  // namespace

bool LooksLikeScenario(const QString& path) {
    // Only a plain file is looked into: a pipe would never end. What is not
    // one goes to the map reader, which refuses it by name.
    if (!QFileInfo(path).isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The head of the file decides: a version line comes first in both kinds.
    // Its lines may end in CR LF, LF or CR, after a byte-order mark.
    TextLines lines;
    // Only the first 64 KiB are looked at; a file whose telltale lines come later is taken for a
    // map.
    lines.SetText(file.read(64 * 1024));
    bool scenarioWords = false;
    QByteArrayView line;
    while (lines.Next(line)) {
        line = line.trimmed();
        // The first version line ends the scan either way; keyword lines before it do not count.
        if (StartsWithWord(line, "VOD_VER")) return true;
        if (StartsWithWord(line, "VER")) return false;
        // A keyword only marks the file as a likely scenario; the scan goes on, since a version
        // line further down still decides.
        for (const char* word : {"PLAYER ", "VCOND ", "UNIT ", "SCENARIONAME ", "FUNDS "}) {
            if (StartsWithWord(line, word)) scenarioWords = true;
        }
    }
    return scenarioWords;
}

int Check(const QString& file, const QString& mapDir, const QString& dataDir, JsonWriter* json,
          bool several, QTextStream& out, QTextStream& err) {
    StderrPrompt prompt(err);
    auto doc = Load(file, mapDir, dataDir, prompt, err);
    if (!doc) return ExitStatus::kUnreadable;
    const QList<ScenarioProblem> problems = ScenarioCheck(*doc).Run();
    if (json) {
        // With JSON there is no header and no report; each problem is appended to the array the
        // caller has open.
        for (const ScenarioProblem& p : problems) WriteProblem(*json, file, p);
    } else {
        if (several) out << "==> " << file << " <==\n";
        // Plain newlines on a terminal, as the map reports are printed.
        out << ScenarioCheck::Report(problems).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            << '\n';
        out.flush();
    }
    // Done when there are no problems and wanting otherwise, in both output modes.
    return problems.isEmpty() ? ExitStatus::kDone : ExitStatus::kWanting;
}

int Json(const QString& scenarioFile, const QString& mapDir, const QString& dataDir,
         QTextStream& out, QTextStream& err) {
    StderrPrompt prompt(err);
    auto doc = Load(scenarioFile, mapDir, dataDir, prompt, err);
    if (!doc) return ExitStatus::kUnreadable;
    JsonWriter json(out);
    WriteDocument(json, *doc);
    return ExitStatus::kDone;
}

int Resave(const QString& inFile, const QString& outFile, const QString& mapDir,
           const QString& dataDir, QTextStream& out, QTextStream& err) {
    StderrPrompt prompt(err);
    auto doc = Load(inFile, mapDir, dataDir, prompt, err);
    if (!doc) return ExitStatus::kUnreadable;
    // A save that fails is wanting, not unreadable: the input was read.
    try {
        doc->SaveScenario(outFile);
    } catch (const ScenarioError& e) {
        err << "ridudo-cli: " << outFile << ": error " << e.Text() << '\n';
        return ExitStatus::kWanting;
    }
    out << "Saved " << outFile << '\n';
    return ExitStatus::kDone;
}

}  // namespace ScenarioCommands
