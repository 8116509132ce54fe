#pragma once

#include <cstdint>

#include "WindowServices.h"

class DragLauncher;
class QAction;
class MapFileCommands;
class RegionClipboard;

// What a map window needs of the program around it beyond every child
// window's services: the file commands, block drags and the palette's
// selection, and the region clipboard. The frame provides it; the window knows
// nothing else of the frame.
class MapWindowServices : public WindowServices {
public:
    virtual MapFileCommands& Files() = 0;
    virtual DragLauncher& Launcher() const = 0;
    virtual int16_t SelectedBlockType() const = 0;
    // The region clipboard the map windows share; null: each window keeps
    // its own (the system clipboard still carries copies between them).
    virtual RegionClipboard* Regions() { return nullptr; }
    // View > History: the frame's item that shows or hides its History
    // panel, for the window's View menu; null: no such item.
    virtual QAction* HistoryAction() { return nullptr; }
};
