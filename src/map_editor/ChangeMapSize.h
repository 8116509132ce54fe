#pragma once

#include <QString>
#include <functional>

class Prompt;
class VX_Map;

// The map window's "Change Map Size" command: asks for a new side in an input
// box, checks it against the size rule and resizes the map, or says why not.
namespace ChangeMapSize {

// Asks for a line of text: the prompt, the title and the proposed answer;
// returns the answer, or empty text when the box was cancelled.
using AskText =
    std::function<QString(const QString& prompt, const QString& title, const QString& proposed)>;

enum class Outcome {
    NoAnswer,         // empty answer or Cancel: nothing happened
    Invalid,          // the answer broke the size rule; the message was shown
    Resized,          // the map has its new size
    Unchanged,        // the map already had that size
    ShrinkCancelled,  // the user cancelled the warning about deleted blocks
};

QString InputPrompt();
QString InvalidMessage();

// Runs the command on a map. Messages go through the prompt; the shrink
// warning goes through the map's own prompt.
Outcome Run(VX_Map& map, Prompt& prompt, const AskText& ask);

// Whether the window must redraw the map afterwards: after every resize
// attempt, since a cancelled shrink may already have removed blocks.
bool NeedsRedraw(Outcome outcome);

}  // namespace ChangeMapSize
