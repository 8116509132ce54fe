#pragma once

#include <QString>
#include <QTextStream>

// The scenario commands of ridudo-cli. Each returns the exit status.
namespace ScenarioCommands {

// "scenario SCE --json [--map-dir DIR]": the scenario as JSON on out.
// mapDir empty: the folder of the scenario file. dataDir: the catalogue folder.
int Json(const QString& scenarioFile, const QString& mapDir, const QString& dataDir,
         QTextStream& out, QTextStream& err);

// "resave IN.sce OUT.sce [--map-dir DIR]": read and write back through the writer.
int Resave(const QString& inFile, const QString& outFile, const QString& mapDir,
           const QString& dataDir, QTextStream& out, QTextStream& err);

}  // namespace ScenarioCommands
