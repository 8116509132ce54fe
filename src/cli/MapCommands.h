#pragma once

#include <QTextStream>
#include <memory>

#include "CliArgs.h"

class Prompt;
class VX_Map;

// The map commands of ridudo-cli. Each returns the exit status (ExitStatus.h).
namespace MapCommands {

// Loads a map with the catalogue of --data-dir; null (with the reason on
// err) when the catalogue or the file cannot be read. wholeFile tells
// whether the file held the whole map: one that ended early has been read up
// to there and warned about, with its name.
std::unique_ptr<VX_Map> LoadMap(const CliArgs& args, const QString& path, Prompt& prompt,
                                QTextStream& err, bool* wholeFile = nullptr);

int Check(const CliArgs& args, QTextStream& out, QTextStream& err);
int Render(const CliArgs& args, QTextStream& out, QTextStream& err);
int Resave(const CliArgs& args, QTextStream& out, QTextStream& err);
int Info(const CliArgs& args, QTextStream& out, QTextStream& err);
// Refused (1) also when the transformed map does not pass the check (nothing
// written).
int Transform(const CliArgs& args, QTextStream& out, QTextStream& err);
int Fairness(const CliArgs& args, QTextStream& out, QTextStream& err);

}  // namespace MapCommands
