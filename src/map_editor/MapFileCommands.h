#pragma once

#include <QString>

class VX_Map;

// The file commands a map window's menus and its closing question run:
// open and create maps and scenarios, save its map, and ask for a picture
// file name. The frame provides them; tests can provide their own.
class MapFileCommands {
public:
    virtual ~MapFileCommands() = default;

    // The name of a map that was never saved.
    static QString Untitled() { return QStringLiteral("(untitled)"); }

    virtual void OpenMap() = 0;
    virtual void OpenScenario() = 0;
    virtual void NewMap() = 0;
    // A generated city in a new, unsaved map window.
    virtual void GenerateCity() = 0;
    virtual void NewScenario() = 0;
    // True when the map was written.
    virtual bool SaveMapAs(VX_Map& map) = 0;
    virtual bool SaveMap(VX_Map& map) = 0;
    // The chosen path, or empty text when the dialog was cancelled.
    virtual QString AskPictureFileName(const QString& proposed) = 0;
    // File > Compare With: the map to compare the window's map with. The
    // dialog starts on the map's own file (current; empty for a map never
    // saved), so that choosing it compares with the saved version. The chosen
    // path, or empty text when the dialog was cancelled.
    virtual QString AskMapToCompare(const QString& current) = 0;
};
