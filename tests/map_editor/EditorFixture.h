#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "AppInfo.h"
#include "RecordingScenarioWindows.h"
#include "ScreenTwips.h"
#include "ScriptedDragLauncher.h"
#include "ScriptedEditorPrompt.h"
#include "TestCatalogue.h"
#include "VX_Main.h"
#include "VX_Map_2d.h"

// A frame with the test catalogue, scripted answers and recorded drags, and
// settings emptied first (the test runner points them at a scratch folder).
struct EditorFixture {
    ScriptedEditorPrompt prompt;
    ScriptedDragLauncher launcher;
    std::unique_ptr<VX_Main> frame;
    // The frame's scenario windows; owned by the frame.
    RecordingScenarioWindows* scenarios = nullptr;

    // The frame reads its catalogues from catalogues (default: the small test
    // catalogue).
    explicit EditorFixture(std::function<BlockInfo()> catalogues = [] {
        return TestCatalogue::Standard();
    }) {
        // 96 dots per inch: the figures of the tests are 15 twips a pixel.
        ScreenTwips::ReadScreen(96, 96);
        // Settings live in a scratch folder even when the test runs by hand.
        static QTemporaryDir scratch;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
        QSettings(AppInfo::kTitle).clear();
        frame = std::make_unique<VX_Main>(prompt, launcher, std::move(catalogues));
        auto windows = std::make_unique<RecordingScenarioWindows>();
        scenarios = windows.get();
        frame->SetScenarioWindows(std::move(windows));
    }

    // A new, numbered map window with an empty square map.
    VX_Map_2d* NewMap(int side = 128) {
        VX_Map_2d* window = frame->CreateMapWindow();
        window->CreateNewMap(side);
        return window;
    }

    void Activate(VX_Map_2d* window) {
        frame->Workspace()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    }
};
