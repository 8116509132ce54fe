#pragma once

#include <QString>
#include <memory>

class VX_Map;

// What the file commands ask of the frame once the user has chosen: a new
// window in the workspace for a map or scenario read from a file or newly
// made. The frame provides it; the file commands know nothing else of it.
class WindowOpener {
public:
    virtual ~WindowOpener() = default;

    // Reads the map file into a new window; nothing when it is not a map.
    virtual void OpenMap(const QString& path) = 0;
    // A new window with an empty square map of side cells, never saved.
    virtual void CreateMap(int side) = 0;
    // A new window with a map built elsewhere (a generated city), unsaved.
    virtual void CreateGeneratedMap(std::unique_ptr<VX_Map> map) = 0;
    virtual void OpenScenario(const QString& path) = 0;
    virtual void CreateScenario() = 0;
};
