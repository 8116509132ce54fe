#pragma once

#include <QTextStream>

#include "CliArgs.h"

// "merge BASE OURS THEIRS -o OUT [--ours|--theirs]": three-way merge of two
// maps (or scenarios) edited from one base; the conflicts are listed on
// standard output. Exit status 0 when OUT was written; 1 when there are
// conflicts and neither --ours nor --theirs settles them, or the merged map
// would fail the map check where neither side did (OUT is then not
// written); 2 when a version cannot be read, the arguments are wrong or OUT
// cannot be written.
namespace MergeCommand {

int Run(const CliArgs& args, QTextStream& out, QTextStream& err);

}  // namespace MergeCommand
