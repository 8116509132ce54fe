#pragma once

#include <QString>
#include <QTextStream>
#include <memory>

class Prompt;
class VX_Scenario;

class JsonWriter;

// The scenario commands of ridudo-cli. Each returns the exit status (ExitStatus.h).
namespace ScenarioCommands {

// Reads the scenario as the editor would, its map from mapDir (default: the
// scenario file's folder). Null, with the reason on err, when it cannot be read.
std::unique_ptr<VX_Scenario> Load(const QString& file, const QString& mapDir,
                                  const QString& dataDir, Prompt& prompt, QTextStream& err);

// "scenario SCE --json [--map-dir DIR]": the scenario as JSON on out.
// mapDir empty: the folder of the scenario file. dataDir: the catalogue folder.
int Json(const QString& scenarioFile, const QString& mapDir, const QString& dataDir,
         QTextStream& out, QTextStream& err);

// "resave IN.sce OUT.sce [--map-dir DIR]": read and write back through the writer.
int Resave(const QString& inFile, const QString& outFile, const QString& mapDir,
           const QString& dataDir, QTextStream& out, QTextStream& err);

// True when the file's text is a scenario's rather than a map's: its version
// line is a scenario's (VOD_VER...), or, without one, a line starts with a
// keyword only scenarios have. Decided by the content, whatever the name.
bool LooksLikeScenario(const QString& path);

// One scenario of "check": its map read from mapDir (default: the scenario's
// own folder), then the report on out (under "==> file <==" when several), or
// with json every problem as an object of the array json is writing.
// Returns done (clean), wanting (problems) or unreadable.
int Check(const QString& file, const QString& mapDir, const QString& dataDir, JsonWriter* json,
          bool several, QTextStream& out, QTextStream& err);

}  // namespace ScenarioCommands
