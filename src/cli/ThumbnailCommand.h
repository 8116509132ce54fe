#pragma once

#include <QTextStream>

#include "CliArgs.h"

// ridudo-cli thumbnail: a small picture of a map, or of a scenario's map with
// its units marked, for file managers. Exit status 0 when the picture was
// written, 1 when the file could not be read or the picture not written, 2
// for wrong arguments.
namespace ThumbnailCommand {

int Run(const CliArgs& args, QTextStream& out, QTextStream& err);

}  // namespace ThumbnailCommand
