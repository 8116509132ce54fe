#include "ScenarioCommands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "AppInfo.h"
#include "StderrPrompt.h"
#include "VX_Scenario.h"

namespace ScenarioCommands {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// A file line without its CR LF; null when the line cannot be formed.
QJsonValue EntryValue(const QString& entry) {
    if (entry.isEmpty()) return QJsonValue::Null;
    QString line = entry;
    if (line.endsWith(QLatin1String("\r\n"))) line.chop(2);
    return line;
}

QJsonArray Players(const VX_Scenario& doc) {
    QJsonArray players;
    for (const auto& p : doc.Players) {
        QJsonArray bribes;
        for (int i = 0; i < cPlayer::kBribeCount; ++i) bribes.append(p->BribeInfo(i));
        players.append(QJsonObject{{"pid", p->PID},
                                   {"name", p->PlayerName},
                                   {"type", p->PlayerType},
                                   {"title", p->Title()},
                                   {"hq", p->HQ},
                                   {"ally", p->Ally},
                                   {"bribes", bribes}});
    }
    return players;
}

QJsonArray Conditions(const VX_Scenario& doc) {
    QJsonArray conditions;
    for (const auto& c : doc.Conditions) {
        QJsonArray parms;
        for (int i = 0; i < cCondition::ParmCount(c->VictoryType); ++i) {
            std::optional<double> value = c->Parms(i);
            parms.append(value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
        }
        conditions.append(QJsonObject{{"sequenceId", c->SequenceID},
                                      {"type", c->VictoryType},
                                      {"pid", c->PID},
                                      {"playerName", c->PlayerName},
                                      {"parms", parms},
                                      {"victoryText", c->VictoryText()},
                                      {"entry", EntryValue(c->Entry())}});
    }
    return conditions;
}

QJsonArray Units(const VX_Scenario& doc) {
    QJsonArray units;
    for (const auto& u : doc.Units) {
        units.append(QJsonObject{{"type", u->UnitType},
                                 {"owner", u->Owner},
                                 {"x", u->X},
                                 {"y", u->Y},
                                 {"salary", u->Salary},
                                 {"stationary", u->Stationary},
                                 {"name", u->UnitName},
                                 {"entry", EntryValue(u->Entry())}});
    }
    return units;
}

QJsonObject MapObject(const VX_Scenario& doc) {
    const VX_Map* map = doc.Map();
    const bool loaded = doc.MapLoadResult() == VX_Scenario::MapLoad::Read ||
                        doc.MapLoadResult() == VX_Scenario::MapLoad::Truncated;
    return QJsonObject{{"loaded", loaded && map != nullptr},
                       {"xSize", map ? map->X_Size() : 0},
                       {"ySize", map ? map->Y_Size() : 0},
                       {"startPoints", map ? map->NumStartPoints() : 0}};
}

QJsonObject Document(const VX_Scenario& doc) {
    QJsonArray texts;
    for (int i = 0; i < VX_Scenario::kTextCount; ++i) texts.append(doc.MapText(i));
    return QJsonObject{{"fileName", doc.FileName},
                       {"scenarioName", doc.ScenarioName},
                       {"mapName", doc.MapName},
                       {"startFunds", doc.StartFunds()},
                       {"randomStart", doc.RandomStart},
                       {"texts", texts},
                       {"players", Players(doc)},
                       {"conditions", Conditions(doc)},
                       {"units", Units(doc)},
                       {"map", MapObject(doc)}};
}

// Reads the scenario as the editor would, its map from mapDir (default: the
// scenario file's folder). Null, with the reason on err, when it cannot be read.
std::unique_ptr<VX_Scenario> Load(const QString& file, const QString& mapDir,
                                  const QString& dataDir, Prompt& prompt, QTextStream& err) {
    std::unique_ptr<VX_Scenario> doc;
    try {
        BlockInfo catalogue = BlockInfo::Load(dataDir.isEmpty() ? AppInfo::DataFolder() : dataDir);
        doc = std::make_unique<VX_Scenario>(std::move(catalogue), prompt);
    } catch (const CatalogueError& e) {
        err << "ridudo-cli: " << e.Message() << '\n';
        return nullptr;
    }
    const QString folder = mapDir.isEmpty() ? QFileInfo(file).absolutePath() : mapDir;
    try {
        doc->ReadFile(file, folder);
    } catch (const ScenarioError& e) {
        // file: line 12 (UNIT): error ..., the way compilers name a place.
        err << "ridudo-cli: " << file << ": ";
        if (!e.Where().isEmpty()) err << e.Where() << ": ";
        err << "error " << e.Text() << '\n';
        return nullptr;
    }
    return doc;
}

}  // namespace

int Json(const QString& scenarioFile, const QString& mapDir, const QString& dataDir,
         QTextStream& out, QTextStream& err) {
    StderrPrompt prompt(err);
    auto doc = Load(scenarioFile, mapDir, dataDir, prompt, err);
    if (!doc) return kFailed;
    out << QJsonDocument(Document(*doc)).toJson(QJsonDocument::Indented);
    return kOk;
}

int Resave(const QString& inFile, const QString& outFile, const QString& mapDir,
           const QString& dataDir, QTextStream& out, QTextStream& err) {
    StderrPrompt prompt(err);
    auto doc = Load(inFile, mapDir, dataDir, prompt, err);
    if (!doc) return kFailed;
    try {
        doc->SaveScenario(outFile);
    } catch (const ScenarioError& e) {
        err << "ridudo-cli: " << outFile << ": error " << e.Text() << '\n';
        return kFailed;
    }
    out << "Saved " << outFile << '\n';
    return kOk;
}

}  // namespace ScenarioCommands
