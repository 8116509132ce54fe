#pragma once

#include <QTextStream>

#include "CliArgs.h"

// The map commands of ridudo-cli. Each returns the exit status (ExitStatus.h).
namespace MapCommands {

int Check(const CliArgs& args, QTextStream& out, QTextStream& err);
int Render(const CliArgs& args, QTextStream& out, QTextStream& err);
int Resave(const CliArgs& args, QTextStream& out, QTextStream& err);
int Info(const CliArgs& args, QTextStream& out, QTextStream& err);
// Refused (1) also when the transformed map does not pass the check (nothing
// written).
int Transform(const CliArgs& args, QTextStream& out, QTextStream& err);
int Fairness(const CliArgs& args, QTextStream& out, QTextStream& err);

}  // namespace MapCommands
