#pragma once

#include <cstdint>

#include "WindowServices.h"

class DragLauncher;
class QAction;
class MapFileCommands;
class RegionClipboard;

// What a map window needs of the program around it beyond every child
// window's services: the file commands of its menus, block drags and the
// palette's selection, the palette's visibility, the About box and the help
// page, and the end of the program. The frame provides it; the window knows
// nothing else of the frame.
class MapWindowServices : public WindowServices {
public:
    virtual MapFileCommands& Files() = 0;
    virtual DragLauncher& Launcher() const = 0;
    virtual int16_t SelectedBlockType() const = 0;
    virtual bool ToolBarVisible() const = 0;
    // Shows or hides the palette; true when it is now shown.
    virtual bool ToggleToolBar() = 0;
    virtual void ShowAbout() = 0;
    // Help > How to use RU_Ridudo: the help page. Services without one do
    // nothing.
    virtual void ShowHelp() {}
    // File > Exit: closes the program, asking every window first.
    virtual void CloseProgram() = 0;
    // The region clipboard the map windows share; null: each window keeps
    // its own (the system clipboard still carries copies between them).
    virtual RegionClipboard* Regions() { return nullptr; }
    // View > History: the frame's item that shows or hides its History
    // panel, for the window's View menu; null: no such item.
    virtual QAction* HistoryAction() { return nullptr; }
};
