#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include "AppInfo.h"
#include "CommandRegistry.h"
#include "CoordinatePicker.h"
#include "ProgramCommands.h"
#include "ScreenTwips.h"
#include "ScriptedEditorPrompt.h"
#include "Settings.h"
#include "TestCatalogue.h"
#include "WindowServices.h"

// What a scenario window gets from the program, for tests: scripted
// prompts, the small test catalogue, settings emptied first (in a scratch
// folder), a map folder of its own for "Map Path" and a folder to save into.
class TestServices : public WindowServices {
public:
    TestServices() {
        // 96 dots per inch: the figures of the tests are 15 twips a pixel.
        ScreenTwips::ReadScreen(96, 96);
        static QTemporaryDir scratch;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
        QSettings(AppInfo::kTitle).clear();
        settings.RememberMapFolder(MapFolder() + QStringLiteral("/any.map"));
    }

    EditorPrompt& UserPrompt() const override { return prompt; }
    CommandRegistry& Commands() override { return registry; }
    ::Settings& AppSettings() override { return settings; }
    BlockInfo NewCatalogue() const override { return TestCatalogue::Standard(); }
    QWidget* DialogOwner() override { return &owner; }
    int nActiveForm() const override { return active; }
    void SetActiveForm(int number) override {
        active = number;
        ++activations;
    }

    QString MapFolder() const { return maps.path(); }
    QString SaveFolder() const { return saves.path(); }
    QString SavePath(const QString& name) const { return saves.filePath(name); }

    // A 32 x 32 map file in the map folder with the given number of start
    // points on the diagonal.
    QString WriteMap(const QString& name, int startPoints) const {
        QByteArray text =
            "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n   0   0  12\r\n"
            "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n";
        for (int i = 0; i < startPoints; ++i)
            text += QByteArray::number(4 + 3 * i) + " " + QByteArray::number(4 + 3 * i) + "\r\n";
        text += "  -1  -1\r\n\r\n' test\r\n";
        const QString path = maps.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text);
        return path;
    }

    // The standard map folder: the default map with four start points, one
    // with two and one without any.
    void StandardMaps() const {
        WriteMap(QStringLiteral("NewEqualFour.map"), 4);
        WriteMap(QStringLiteral("NoStarts.map"), 0);
        WriteMap(QStringLiteral("TwoStarts.map"), 2);
    }

    mutable ScriptedEditorPrompt prompt;
    ::Settings settings;
    CommandRegistry registry{ProgramCommands()};
    QWidget owner;
    int active = 0;
    int activations = 0;

private:
    QTemporaryDir maps;
    QTemporaryDir saves;
};

// A picker that is never needed by these tests: it refuses every pick.
class RefusingPicker : public CoordinatePicker {
public:
    bool SelectPoint(VX_Map*, int32_t&, int32_t&, int32_t&) override { return false; }
    bool SelectRectangle(VX_Map*, int32_t&, int32_t&, int32_t&, int32_t&) override { return false; }
};
