#pragma once

#include <QString>

class VX_Map;

// The texts of a map window's caption and status boxes.
namespace MapStatusText {

// "Corvasso Map: " and the file's name without folder and ".map".
QString Caption(const QString& fileName);
QString SizeText(const VX_Map& map);
// "Pos: x,y", or just "Pos: " for a cell off the map.
QString PosText(int curX, int curY);
// "Type: " and the type of the block covering the cell, with its class
// letter when it has one; just "Type: " over an empty cell.
QString TypeText(const VX_Map& map, int curX, int curY);
// "S", "M" or "C" for classes 1 to 3; empty otherwise.
QString ClassLetter(int cls);

}  // namespace MapStatusText
