#pragma once

#include "BlockInfo.h"

class CommandRegistry;
class EditorPrompt;
class QWidget;
class Settings;

// What a child window needs of the program around it: the prompts and file
// dialog, the settings, fresh catalogues for its documents, the owner of
// its dialogs and the window numbering. The frame provides it; tests can
// provide their own.
class WindowServices {
public:
    virtual ~WindowServices() = default;

    virtual EditorPrompt& UserPrompt() const = 0;
    // Every command of the program with the keys in force; windows make
    // their actions from it.
    virtual CommandRegistry& Commands() = 0;
    virtual ::Settings& AppSettings() = 0;
    // A catalogue of its own for each new document.
    virtual BlockInfo NewCatalogue() const = 0;
    // The window that owns dialogs opened by child windows.
    virtual QWidget* DialogOwner() = 0;
    // The number of the child window activated last; a child window sets it
    // whenever it is activated or gets the focus.
    virtual int nActiveForm() const = 0;
    virtual void SetActiveForm(int number) = 0;
    // A map or scenario file was opened or saved: it goes to the front of
    // File > Recent files. Services without that list ignore it.
    virtual void NoteRecentFile(const QString& /*path*/) {}
};
