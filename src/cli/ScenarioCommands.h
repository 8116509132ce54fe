#pragma once

#include <QString>
#include <QTextStream>
#include <memory>

class Prompt;
class VX_Scenario;

// The scenario commands of ridudo-cli. Each returns the exit status.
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

}  // namespace ScenarioCommands
