#pragma once

#include <QString>

class EditorPrompt;
class Settings;
class VX_Main;
class VX_Map;

// The program's file commands: open and create maps and scenarios, save maps,
// and ask for a picture file name. Every dialog is the frame's one shared file
// dialog; a cancelled dialog creates, writes and remembers nothing.
class FileCommands {
public:
    FileCommands(VX_Main& frame, EditorPrompt& prompt, Settings& settings);

    static QString OpenMapFilter() {
        return QStringLiteral("Map Files (*.map)|*.map|All Files (*.*)|*.*");
    }
    static QString SaveMapFilter() {
        return QStringLiteral("Map files (*.map)|*.map|All Files (*.*)|*.*");
    }
    static QString ScenarioFilter() {
        return QStringLiteral("Scenario Files (*.sce)|*.sce|All Files (*.*)|*.*");
    }
    static QString PictureFilter() {
        return QStringLiteral("Bitmap files (*.bmp)|*.bmp|All Files (*.*)|*.*");
    }
    // The name of a map that was never saved.
    static QString Untitled() { return QStringLiteral("(untitled)"); }

    void OpenMap();
    void OpenScenario();
    void NewMap();
    // File > Create > Generate City: a generated city in a new, unsaved map
    // window.
    void GenerateCity();
    void NewScenario();
    // True when the map was written. Both ask first before they write over
    // the map's own file when another program changed or deleted it since
    // the map read or saved it; No writes nothing.
    bool SaveMapAs(VX_Map& map);
    bool SaveMap(VX_Map& map);
    // The chosen path, or empty text when the dialog was cancelled.
    QString AskPictureFileName(const QString& proposed);

private:
    VX_Main& mFrame;
    EditorPrompt& mPrompt;
    Settings& mSettings;
};
