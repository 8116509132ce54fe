#pragma once

#include <QString>

#include "MapFileCommands.h"

class EditorPrompt;
class Settings;
class VX_Map;
class WindowOpener;
class WindowServices;

// The program's file commands: open and create maps and scenarios, save maps,
// and ask for a picture file name. Every dialog is the frame's one shared file
// dialog; a cancelled dialog creates, writes and remembers nothing. The new
// windows come from the opener; the dialogs' owner, the catalogues and the
// recent files from the services.
class FileCommands : public MapFileCommands {
public:
    FileCommands(WindowServices& services, WindowOpener& windows, EditorPrompt& prompt,
                 Settings& settings);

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

    void OpenMap() override;
    void OpenScenario() override;
    void NewMap() override;
    // File > Create > Generate City: a generated city in a new, unsaved map
    // window.
    void GenerateCity() override;
    void NewScenario() override;
    // True when the map was written. Both ask first before they write over
    // the map's own file when another program changed or deleted it since
    // the map read or saved it; No writes nothing.
    bool SaveMapAs(VX_Map& map) override;
    bool SaveMap(VX_Map& map) override;
    // The chosen path, or empty text when the dialog was cancelled.
    QString AskPictureFileName(const QString& proposed) override;
    QString AskMapToCompare(const QString& current) override;
    static QString CompareTitle() { return QStringLiteral("Compare With"); }

private:
    WindowServices& mServices;
    WindowOpener& mWindows;
    EditorPrompt& mPrompt;
    Settings& mSettings;
};
