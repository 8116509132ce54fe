#pragma once

#include <QTextStream>

#include "CliArgs.h"

// ridudo-cli thumbnail: a small picture of a map, or of a scenario's map with
// its units marked, for file managers. A scenario whose map cannot be read is
// found wanting: nothing is written. Exit status by ExitStatus.h.
namespace ThumbnailCommand {

int Run(const CliArgs& args, QTextStream& out, QTextStream& err);

}  // namespace ThumbnailCommand
