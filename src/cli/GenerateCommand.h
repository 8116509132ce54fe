#pragma once

#include <QTextStream>

#include "CliArgs.h"

// ridudo-cli generate: writes a generated city. A city that cannot be made
// from valid arguments is refused (1); exit status by ExitStatus.h.
namespace GenerateCommand {

int Run(const CliArgs& args, QTextStream& out, QTextStream& err);

}  // namespace GenerateCommand
