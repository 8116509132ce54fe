#pragma once

#include <QString>
#include <functional>
#include <memory>

class ChildWindow;
class VX_Map;

// Makes the map windows for the frame's map commands, as the scenario
// factory makes scenario windows. The frame numbers and shows the window
// it gets; a file that is not a map gives no window (null).
class MapWindowFactory {
public:
    virtual ~MapWindowFactory() = default;
    // A window with an empty square map named "(untitled)".
    virtual ChildWindow* CreateNewMap(int formNumber, int side) = 0;
    // A window with a map built elsewhere (a generated city), unsaved.
    virtual ChildWindow* CreateGeneratedMap(int formNumber, std::unique_ptr<VX_Map> map) = 0;
    // Reads the file first; only a map gets a window, numbered by
    // `formNumber` then, so no number goes to a file that was no map.
    virtual ChildWindow* LoadMap(const QString& path, const std::function<int()>& formNumber) = 0;
};
