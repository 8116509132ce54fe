#pragma once

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "AppInfo.h"
#include "CommandActions.h"
#include "MapWindows.h"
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

    // Settings as they are, for a second run of the program in one test.
    enum class Keep { Settings };

    // The frame reads its catalogues from catalogues (default: the small test
    // catalogue).
    explicit EditorFixture(std::function<BlockInfo()> catalogues =
                               [] { return TestCatalogue::Standard(); })
        : EditorFixture(std::move(catalogues), false) {}
    explicit EditorFixture(Keep) : EditorFixture([] { return TestCatalogue::Standard(); }, true) {}

private:
    EditorFixture(std::function<BlockInfo()> catalogues, bool keepSettings) {
        // 96 dots per inch: the figures of the tests are 15 twips a pixel.
        ScreenTwips::ReadScreen(96, 96);
        // Settings live in a scratch folder even when the test runs by hand.
        static QTemporaryDir scratch;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
        if (!keepSettings) QSettings(AppInfo::kTitle).clear();
        frame = std::make_unique<VX_Main>(prompt, launcher, std::move(catalogues));
        frame->SetMapWindows(std::make_unique<::MapWindows>(*frame));
        auto windows = std::make_unique<RecordingScenarioWindows>();
        scenarios = windows.get();
        frame->SetScenarioWindows(std::move(windows));
    }

public:
    // A new, numbered map window with an empty square map.
    VX_Map_2d* NewMap(int side = 128) {
        return qobject_cast<VX_Map_2d*>(frame->CreateMapWindow(side));
    }
    // Reads a map file into a new window of the frame; null when it is no map.
    VX_Map_2d* OpenMap(const QString& path) {
        return qobject_cast<VX_Map_2d*>(frame->OpenMapWindow(path));
    }
    // The frame's map windows, in the order they were made.
    QList<VX_Map_2d*> MapWindows() const {
        QList<VX_Map_2d*> windows;
        for (QMdiSubWindow* sub : frame->Workspace()->subWindowList(QMdiArea::CreationOrder))
            if (auto* map = qobject_cast<VX_Map_2d*>(sub->widget())) windows << map;
        return windows;
    }

    // The action the menu bar holds now for a command: the active window's
    // own where it lends one, else the frame's.
    QAction* Command(const QString& id) const {
        for (QMenu* menu : frame->ShownMenus())
            for (QAction* item : AllItems(menu))
                if (item->objectName() == id && item->isVisible()) return item;
        return frame->FrameActions().Action(id);
    }
    // The items of a menu and its submenus.
    static QList<QAction*> AllItems(QMenu* menu) {
        QList<QAction*> items;
        for (QAction* item : menu->actions()) {
            items << item;
            if (item->menu() != nullptr) items += AllItems(item->menu());
        }
        return items;
    }
    // The captions of the items a menu shows ("-" for a line).
    static QStringList ShownTexts(const QMenu* menu) {
        QStringList texts;
        for (QAction* item : menu->actions())
            if (item->isVisible())
                texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    }
    void Activate(VX_Map_2d* window) {
        frame->Workspace()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    }
};
