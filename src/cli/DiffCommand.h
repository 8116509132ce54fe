#pragma once

#include <QTextStream>

#include "CliArgs.h"

// "diff OLD NEW [--json] [--png OUT.png [--scale S]]": what changed between
// two versions of a map or a scenario, one change a line. Exit status 0 when
// they are equal, 1 when they differ, 2 when either cannot be read, the
// arguments are wrong or the picture cannot be written. With --git, git's
// external diff arguments; then the status is 0 whenever both were read.
namespace DiffCommand {

int Run(const CliArgs& args, QTextStream& out, QTextStream& err);

}  // namespace DiffCommand
