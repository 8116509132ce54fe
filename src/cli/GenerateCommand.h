#pragma once

#include <QTextStream>

#include "CliArgs.h"

// ridudo-cli generate: writes a generated city. Exit status 0 when the map was
// written, 1 when the city cannot be made or the file not written, 2 for
// wrong arguments or an unreadable catalogue.
namespace GenerateCommand {

int Run(const CliArgs& args, QTextStream& out, QTextStream& err);

}  // namespace GenerateCommand
