/*
 * Runs the Region menu's selection, clipboard and transform commands for one map window over a
 * RegionTool, which holds the selection, the rubber band and any waiting paste. The window
 * forwards mouse events in view pixels, and CellOf turns them into cells before they reach the
 * tool. Commands report a MapEditResult through Report, which sets the status message. Refresh
 * enables the items, sets the cursor, fills the status box and repaints. Paint is an overlay layer
 * that draws the outlines. Nothing acts until SetMap creates the tool.
 */
#include "RegionCommands.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <cmath>

#include "AppInfo.h"
#include "CountedText.h"
#include "EditorPrompt.h"
#include "MapCanvas.h"
#include "MapMenus.h"
#include "MapOverlay.h"
#include "MapView.h"
#include "MapWindowServices.h"
#include "VX_Map.h"

namespace {

const QColor kBandColour(0, 0, 0);
const QColor kSelectionColour(0, 90, 255);
const QColor kBlockColour(0, 200, 255);
const QColor kPasteColour(220, 0, 160);

// The map starts this many twips from the picture's top-left corner.
constexpr double kOriginTwips = 60.0;

void Outline(QPainter& painter, const QRect& rect, const QColor& colour, int width,
             Qt::PenStyle style = Qt::SolidLine) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width, style, Qt::SquareCap, Qt::MiterJoin));
    // Insetting by half the pen width keeps a wide pen inside the rectangle; the extra -1 keeps
    // drawRect's outer edge inside too.
    const int in = width / 2;
    painter.drawRect(rect.adjusted(in, in, -in - 1, -in - 1));
}

QString BlocksAndStartPoints(const MapRegion& region) {
    return CountedText(region.Blocks().size(), "block", "blocks") + QStringLiteral(", ") +
           CountedText(region.StartPoints().size(), "start point", "start points");
}

}  // namespace

RegionCommands::RegionCommands(QWidget& window, MapMenus& menus, MapCanvas& canvas,
                               MapOverlay& overlay, MapWindowServices& services)
    : QObject(&window),
      mWindow(window),
      mMenus(menus),
      mCanvas(canvas),
      mOverlay(overlay),
      mServices(services),
      txtRegion(new QLabel(&window)),
      mEscapeKey(new QAction(QStringLiteral("Clear Selection"), &window)) {
    txtRegion->setObjectName(QStringLiteral("txtRegion"));
    txtRegion->setAccessibleName(QStringLiteral("Selection"));
    txtRegion->setWordWrap(true);
    txtRegion->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    txtRegion->hide();
    mEscapeKey->setObjectName(QStringLiteral("actClearSelectionKey"));
    mEscapeKey->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape fires only while focus is in this window or its children, so other windows keep their
    // own Escape.
    mEscapeKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window.addAction(mEscapeKey);
    // The layer ignores the rectangle and draws selection state over the map.
    mOverlay.AddLayer([this](QPainter& painter, const QRect&) { Paint(painter); });
    Connect();
    Refresh();
}

RegionCommands::~RegionCommands() = default;

void RegionCommands::Connect() {
    MapMenus& m = mMenus;
    connect(m.SelectRegion, &QAction::toggled, this, &RegionCommands::SetSelectionMode);
    connect(mEscapeKey, &QAction::triggered, this, [this] {
        // The message is cleared only when the tool consumed the Escape; Refresh runs either way.
        if (mTool && mTool->Escape()) mMessage.clear();
        Refresh();
    });
    connect(m.Copy, &QAction::triggered, this, &RegionCommands::Copy);
    connect(m.Cut, &QAction::triggered, this, &RegionCommands::Cut);
    connect(m.Paste, &QAction::triggered, this, &RegionCommands::Paste);
    connect(m.DeleteRegion, &QAction::triggered, this, &RegionCommands::Delete);
    const auto transform = [this](QAction* item, CellTransform::Kind kind) {
        // kind is captured by value, so each item keeps its own transform.
        connect(item, &QAction::triggered, this, [this, kind] { Transform(kind); });
    };
    transform(m.MirrorLeftRight, CellTransform::Kind::MirrorLeftRight);
    transform(m.MirrorTopBottom, CellTransform::Kind::MirrorTopBottom);
    transform(m.Turn90, CellTransform::Kind::Turn90);
    transform(m.Turn180, CellTransform::Kind::Turn180);
    transform(m.Turn270, CellTransform::Kind::Turn270);
    connect(m.Fill, &QAction::triggered, this, &RegionCommands::Fill);
}

void RegionCommands::SetMap(VX_Map* map) {
    mMap = map;
    // A fresh tool per map drops any old selection, band and waiting paste.
    mTool = map != nullptr ? std::make_unique<RegionTool>(*map) : nullptr;
    // The new tool starts in the menu item's current mode.
    if (mTool) mTool->SetActive(mMenus.SelectRegion->isChecked());
    if (mMap != nullptr) connect(mMap, &VX_Map::MapChanged, this, &RegionCommands::Refresh);
    Refresh();
}

QPoint RegionCommands::CellOf(QPoint pos) const {
    const QPointF twips = MapCanvas::ToTwips(pos);
    // Without a map a cell is taken as 60 twips. floor, unlike truncation, makes points left of or
    // above the map negative. For example, 150 twips gives floor(90 / 60) = 1, while 30 twips
    // gives floor(-0.5) = -1.
    const double cell = mMap != nullptr ? mMap->CellTwips() : 60.0;
    return QPoint(int(std::floor((twips.x() - kOriginTwips) / cell)),
                  int(std::floor((twips.y() - kOriginTwips) / cell)));
}

// ---- Mouse ------------------------------------------------------------------

bool RegionCommands::Press(Qt::MouseButtons buttons, QPoint pos) {
    // Returning false leaves the press to the caller's other handling.
    if (!mTool || !mTool->Active() || buttons != Qt::LeftButton) return false;
    const QPoint cell = CellOf(pos);
    // Remembered so a later Paste appears at the last cell pressed or hovered.
    mPointer = cell;
    // While a paste waits, a click moves it to the cell and places it; otherwise the click starts
    // a band.
    if (mTool->Pasting()) {
        mTool->MovePaste(cell);
        Report(mTool->PlacePaste());
    } else {
        mMessage.clear();
        mTool->BeginBand(cell);
    }
    Refresh();
    return true;
}

void RegionCommands::PointerAt(QPoint pos) {
    if (!mTool) return;
    // The pointer cell is tracked even when idle, for Paste's starting spot.
    mPointer = CellOf(pos);
    if (mTool->Banding()) {
        mTool->DragBand(mPointer);
        Refresh();
    } else if (mTool->Pasting()) {
        mTool->MovePaste(mPointer);
        Refresh();
    }
}

void RegionCommands::Release(Qt::MouseButton button, QPoint pos) {
    // Only a left release ends a band, and only one already under way.
    if (!mTool || button != Qt::LeftButton || !mTool->Banding()) return;
    mTool->EndBand(CellOf(pos));
    Refresh();
}

// ---- Commands ---------------------------------------------------------------

void RegionCommands::SetSelectionMode(bool on) {
    if (mMenus.SelectRegion->isChecked() != on) {
        // The menu item calls back here.
        mMenus.SelectRegion->setChecked(on);
        return;
    }
    mMessage.clear();
    if (mTool) mTool->SetActive(on);
    Refresh();
}

void RegionCommands::Copy() {
    if (!mTool) return;
    if (!mTool->HasSelection())
        return Report(MapEditResult::Refused(RegionTool::NothingSelected()));
    RegionClipboard* clipboard = mServices.Regions();
    (clipboard != nullptr ? clipboard : &mOwnClipboard)->Put(mTool->Selected());
    const MapRegion copied = mTool->Selected();
    mMessage = QStringLiteral("Copied ") + BlocksAndStartPoints(copied);
    Refresh();
}

void RegionCommands::Cut() {
    if (!mTool) return;
    MapRegion taken;
    const MapEditResult result = mTool->Cut(&taken);
    // Only a completed cut reaches the clipboard; a refused or unchanged cut leaves it as it was.
    if (result.done()) {
        RegionClipboard* clipboard = mServices.Regions();
        (clipboard != nullptr ? clipboard : &mOwnClipboard)->Put(taken);
    }
    Report(result);
}

void RegionCommands::Paste() {
    if (!mTool) return;
    RegionClipboard* clipboard = mServices.Regions();
    const auto region = (clipboard != nullptr ? clipboard : &mOwnClipboard)->Take();
    if (!region) {
        return Report(MapEditResult::Refused(
            QStringLiteral("Nothing to paste: copy a region first (Region > Copy).")));
    }
    // The waiting region is selection mode's: a click places it.
    SetSelectionMode(true);
    mMessage.clear();
    // The region starts at the pointer's last known cell.
    mTool->BeginPaste(*region, mPointer);
    Refresh();
}

void RegionCommands::Delete() {
    if (mTool) Report(mTool->Delete());
}

bool RegionCommands::DeleteSelection() {
    // Returning false when there is no active selection lets the caller treat the key another way.
    if (!mTool || !mTool->Active() || !mTool->HasSelection()) return false;
    Delete();
    return true;
}

void RegionCommands::Transform(CellTransform transform) {
    if (mTool) Report(mTool->Transform(transform));
}

void RegionCommands::Fill() {
    if (!mTool) return;
    BusyGuard busy(mServices.UserPrompt());
    Report(mTool->Fill(mServices.SelectedBlockType()));
}

void RegionCommands::Report(const MapEditResult& result) {
    // A refusal shows its reason in the box, beeps and opens a warning message.
    if (result.refused()) {
        mMessage = result.reason;
        Refresh();
        Prompt& prompt = mServices.UserPrompt();
        prompt.Beep();
        prompt.Message(result.reason, AppInfo::kTitle, Prompt::Icon::Warning);
        return;
    }
    // A change clears the message, so the box falls back to describing the selection; no change
    // and no refusal gives "Nothing changed".
    mMessage = result.done() ? QString() : QStringLiteral("Nothing changed");
    Refresh();
}

// ---- What the window shows ----------------------------------------------------

void RegionCommands::ShowStatus(const QString& text) {
    txtRegion->setText(text);
    // A screen reader reads the box by its name and what it says.
    txtRegion->setAccessibleDescription(text);
}

void RegionCommands::Refresh() {
    const bool active = mTool && mTool->Active();
    const bool selected = active && mTool->HasSelection();
    // These items need an active tool with a selection.
    for (QAction* a :
         {mMenus.Copy, mMenus.Cut, mMenus.DeleteRegion, mMenus.MirrorLeftRight,
          mMenus.MirrorTopBottom, mMenus.Turn90, mMenus.Turn180, mMenus.Turn270, mMenus.Fill})
        a->setEnabled(selected);
    // Outside the mode Escape passes on as it always did.
    mEscapeKey->setEnabled(active);
    MapView* view = mCanvas.View();
    if (active)
        view->setCursor(Qt::CrossCursor);
    else
        view->unsetCursor();
    txtRegion->setVisible(active);
    view->update();
    // When inactive, the box is hidden and nothing more is shown.
    if (!active) return;
    // Priority: a message first, then the waiting paste, then the band, then the selection, then
    // the hint.
    if (!mMessage.isEmpty()) return ShowStatus(mMessage);
    if (mTool->Pasting()) {
        const QRect box = mTool->PasteBox();
        // For example, "Paste 4 x 3 at 10,2: click to place, Esc cancels".
        return ShowStatus(QStringLiteral("Paste %1 x %2 at %3,%4: click to place, Esc cancels")
                              .arg(box.width())
                              .arg(box.height())
                              .arg(box.x())
                              .arg(box.y()));
    }
    if (mTool->Banding()) {
        const QRect band = mTool->Band();
        // right() and bottom() are inclusive, so a band from 2,3 to 5,6 covers 4 by 4 cells.
        return ShowStatus(QStringLiteral("Select %1,%2 - %3,%4")
                              .arg(band.left())
                              .arg(band.top())
                              .arg(band.right())
                              .arg(band.bottom()));
    }
    if (selected) {
        const MapRegion region = mTool->Selected();
        return ShowStatus(QStringLiteral("Selected %1 x %2: ")
                              .arg(mTool->Selection().width())
                              .arg(mTool->Selection().height()) +
                          BlocksAndStartPoints(region));
    }
    ShowStatus(QStringLiteral("Select: drag a box over the map"));
}

void RegionCommands::Paint(QPainter& painter) const {
    if (!mTool || !mTool->Active() || mMap == nullptr) return;
    // save() and restore() keep this layer's pens and brushes from reaching other layers.
    painter.save();
    if (mTool->HasSelection()) {
        // Each block's footprint is outlined solid; the dashed selection box is drawn on top.
        for (const QRect& cells : mTool->SelectedFootprints())
            Outline(painter, mOverlay.ViewRect(cells), kBlockColour, 2);
        Outline(painter, mOverlay.ViewRect(mTool->Selection()), kSelectionColour, 2, Qt::DashLine);
    }
    if (mTool->Banding()) {
        const QRect band = mOverlay.ViewRect(mTool->Band());
        // A white line under the dashed black one keeps the band visible on dark and light cells
        // alike.
        Outline(painter, band, Qt::white, 1);
        Outline(painter, band, kBandColour, 1, Qt::DashLine);
    }
    if (const MapRegion* paste = mTool->PasteRegion()) {
        const QRect box = mTool->PasteBox();
        const BlockInfo& catalogue = mMap->Catalogue();
        QColor fill = kPasteColour;
        // Alpha 40 of 255 gives a faint wash, so the map shows through.
        fill.setAlpha(40);
        painter.fillRect(mOverlay.ViewRect(box), fill);
        for (const Block& b : paste->Blocks()) {
            // Block positions are relative to the paste box. For example, a box at 10,5 with a 2
            // by 2 block at 2,1 outlines cells 12,6 to 13,7.
            const QRect cells(box.x() + b.X, box.y() + b.Y, catalogue.X_Size(b.Block_Type),
                              catalogue.Y_Size(b.Block_Type));
            Outline(painter, mOverlay.ViewRect(cells), kPasteColour, 1);
        }
        Outline(painter, mOverlay.ViewRect(box), kPasteColour, 2, Qt::DashLine);
    }
    painter.restore();
}
