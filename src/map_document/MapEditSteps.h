#pragma once

#include <QRect>
#include <QString>

#include "Block.h"
#include "BlockInfo.h"
#include "JournalGroups.h"
#include "Start_Point.h"

// What the commands on many blocks at once share: a block's cells, how a
// message names a cell, and the steps they record.
namespace MapEditSteps {

using Step = JournalGroups::Step;
using Op = Step::Op;

// A block's footprint in cells.
inline QRect Footprint(const BlockInfo& catalogue, const Block& b) {
    return QRect(b.X, b.Y, catalogue.X_Size(b.Block_Type), catalogue.Y_Size(b.Block_Type));
}

// "x,y", as messages name a cell.
inline QString Cell(int x, int y) {
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

inline Step BlockStep(Op op, int position, const Block& b) {
    return {op, position, b.X, b.Y, b.Block_Type};
}

inline Step StartPointStep(Op op, int position, const Start_Point& s) {
    return {op, position, s.X, s.Y, 0};
}

inline Block MakeBlock(int x, int y, int type) {
    Block b;
    b.X = static_cast<int16_t>(x);
    b.Y = static_cast<int16_t>(y);
    b.Block_Type = static_cast<int16_t>(type);
    return b;
}

inline Start_Point MakeStartPoint(int x, int y) {
    Start_Point s;
    s.X = static_cast<int16_t>(x);
    s.Y = static_cast<int16_t>(y);
    return s;
}

}  // namespace MapEditSteps
