/*
 * Runs the resize command: it asks for a side with the current width proposed, reads it through
 * MapSizeRule and lets the map resize both sides to it, turning the map's result into an Outcome.
 * An answer that breaks the rule, or an InvalidSize result from the map, ends at the single
 * invalid message.
 */
#include "ChangeMapSize.h"

#include "AppInfo.h"
#include "MapSizeRule.h"
#include "Prompt.h"
#include "VX_Map.h"

namespace ChangeMapSize {

QString InputPrompt() {
    return QStringLiteral("Enter new size (between 32 and 200, in multiples of 4):");
}

QString InvalidMessage() {
    return QStringLiteral("Invalid input, size change NOT successful");
}

Outcome Run(VX_Map& map, Prompt& prompt, const AskText& ask) {
    const QString answer = ask(InputPrompt(), AppInfo::kTitle, QString::number(map.X_Size()));
    if (answer.isEmpty()) return Outcome::NoAnswer;
    // The one side is used for both width and height, so the map stays square.
    const int16_t side = MapSizeRule::ReadSide(answer);
    if (MapSizeRule::IsValidSide(side)) {
        switch (map.ChangeSize(side, side)) {
            case VX_Map::ResizeResult::Resized:
                return Outcome::Resized;
            case VX_Map::ResizeResult::Unchanged:
                return Outcome::Unchanged;
            case VX_Map::ResizeResult::Cancelled:
                return Outcome::ShrinkCancelled;
            case VX_Map::ResizeResult::InvalidSize:
                // The map's own refusal falls through to the same message as a bad answer.
                break;
        }
    }
    prompt.Message(InvalidMessage(), AppInfo::kTitle, Prompt::Icon::None);
    return Outcome::Invalid;
}

bool NeedsRedraw(Outcome outcome) {
    // Unchanged and ShrinkCancelled also ask for a redraw.
    return outcome != Outcome::NoAnswer && outcome != Outcome::Invalid;
}

}  // namespace ChangeMapSize
