#pragma once

#include <QList>

#include "CommandRegistry.h"

// Every command of the program, in menu order: the one place where a
// command gets its id, caption, menu, default keys and context. A new
// command is one entry here and its handler where its owner makes it.
QList<CommandInfo> ProgramCommands();

// The map window's editing keys: Insert or A, Delete or D, whatever Shift,
// Ctrl and Alt say, but Ctrl+A (Save as).
QList<QKeySequence> EditingKeys(Qt::Key first, Qt::Key second);
