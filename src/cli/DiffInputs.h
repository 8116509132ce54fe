#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

#include "CliArgs.h"

class Prompt;
class VX_Map;
class VX_Scenario;

// What diff and merge read: two or three versions of one map or one
// scenario. A version that does not exist there (git's /dev/null for a file
// added or deleted, an empty file for a merge without a common base) reads
// as an empty map or scenario.
namespace DiffInputs {

enum class Kind { Map, Scenario };

// Maps and scenarios told apart by content; empty versions take the kind of
// the others. Null, with the reason, when they mix kinds.
std::optional<Kind> KindOf(const QStringList& paths, QString& error);

// True for git's /dev/null and for an empty plain file.
bool IsEmptyVersion(const QString& path);

// A map with the catalogue of --data-dir; null with the reason on err.
std::unique_ptr<VX_Map> ReadMap(const CliArgs& args, const QString& path, Prompt& prompt,
                                QTextStream& err);
// A scenario as the editor reads it, its map from --map-dir or its own
// folder; the prompt (which must outlive it) hears the reader's messages.
// Null with the reason on err.
std::unique_ptr<VX_Scenario> ReadScenario(const CliArgs& args, const QString& path, Prompt& prompt,
                                          QTextStream& err);

}  // namespace DiffInputs
