/*
 * Maps a step's direction onto Place, Take or Assign; Delete runs Add's two actions in reverse.
 */
#include "ItemCommand.h"

void ItemCommand::Apply(bool forward) {
    switch (mKind) {
        case Kind::Add:
            forward ? Place() : Take();
            break;
        case Kind::Edit:
            Assign(forward);
            break;
        case Kind::Delete:
            forward ? Take() : Place();
            break;
    }
}
