#include "VX_Map_2d.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include "AppInfo.h"
#include "ChangeMapSize.h"
#include "CommandActions.h"
#include "DragLauncher.h"
#include "EditorPrompt.h"
#include "MapCanvas.h"
#include "MapCompare.h"
#include "MapFileCommands.h"
#include "MapFootBar.h"
#include "MapHistoryView.h"
#include "MapMenus.h"
#include "MapMouseTool.h"
#include "MapPopupMenu.h"
#include "MapStatusText.h"
#include "MapView.h"
#include "MapViewExtras.h"
#include "MapWindowServices.h"
#include "ProblemPanel.h"
#include "RegionCommands.h"
#include "ScreenTwips.h"
#include "SymmetryCommands.h"
#include "VX_Map.h"
#include "WorkspaceRoom.h"
#include "frmPicSave.h"

namespace {

constexpr int16_t kFillType = 34;
// The least width the map keeps beside the problems and fairness pages.
constexpr int kLeastMapWidth = 256;

// A read-only box at least as wide as designed, and wide enough for the
// longest text it shows in the font this system gives it.
QLineEdit* StatusBox(QWidget* parent, const char* name, const char* spoken, int width,
                     const QString& longest) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(spoken));
    box->setReadOnly(true);
    const int needed = box->fontMetrics().horizontalAdvance(longest) + 16;
    box->setFixedWidth(qMax(width, needed));
    // The boxes never hold the focus, so every key goes to the window.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

VX_Map_2d::VX_Map_2d(MapWindowServices& services, QWidget* parent)
    : ChildWindow(parent),
      mServices(services),
      mArea(new MapCanvas(this)),
      mActions(new CommandActions(services.Commands(), this)),
      mMenus(new MapMenus(*mActions)),
      mPopup(new MapPopupMenu(this)),
      mProblemPanel(new ProblemPanel(this)),
      mExtras(new MapViewExtras(*mArea, *mMenus, *mProblemPanel, this)),
      mRegions(new RegionCommands(*this, *mMenus, *mArea, mExtras->Overlay(), services)),
      mCompare(new MapCompare(*mMenus, *mArea, mExtras->Overlay(), *mProblemPanel, services)),
      mSymmetry(new SymmetryCommands(*this, *mMenus, *mProblemPanel, services)) {
    setObjectName(QStringLiteral("VX_Map_2d"));
    setFocusPolicy(Qt::StrongFocus);
    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("picToolBar"));
    toolBar->setFixedHeight(29);
    auto* row = new QHBoxLayout(toolBar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    txtFileName = StatusBox(toolBar, "txtFileName", "File name", 233, QString());
    txtSize = StatusBox(toolBar, "txtSize", "Map size", 89, QStringLiteral("Size: 200,200"));
    txtPos = StatusBox(toolBar, "txtPos", "Pointer position", 89, QStringLiteral("Pos: 200,200"));
    txtType =
        StatusBox(toolBar, "txtType", "Block type", 105, QStringLiteral("Type: 37   Class: M"));
    for (QLineEdit* box : {txtFileName, txtSize, txtPos, txtType}) row->addWidget(box);
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolBar);
    // The problems list sits beside the map, hidden until a check fills it.
    auto* mapRow = new QHBoxLayout;
    mapRow->setContentsMargins(0, 0, 0, 0);
    mapRow->setSpacing(0);
    mapRow->addWidget(mArea, 1);
    mapRow->addWidget(mProblemPanel);
    column->addLayout(mapRow, 1);
    // Below the map, shown only while selection mode or a zoom has
    // something to say, so neither box covers a cell of the map.
    auto* footBar = new MapFootBar(this);
    footBar->AddBox(mRegions->StatusBox(), 1);
    footBar->AddBox(mExtras->ZoomBox(), 0, Qt::AlignRight);
    column->addWidget(footBar);
    connect(mProblemPanel, &ProblemPanel::WantedWidthChanged, this, &VX_Map_2d::MakeRoomBeside);
    txtPos->setText(QStringLiteral("Pos: "));
    txtType->setText(QStringLiteral("Type: "));
    ConnectMenus();
    BuildKeys();
    View()->AcceptDropsOf(BlockDrag::MimeType());
    connect(mArea, &MapCanvas::PointerMoved, this, &VX_Map_2d::PointerAt);
    connect(mArea, &MapCanvas::Pressed, this, &VX_Map_2d::PressAt);
    connect(mArea, &MapCanvas::Dropped, this, &VX_Map_2d::TakeDrop);
    connect(mArea, &MapCanvas::Released, mRegions, &RegionCommands::Release);
    connect(mSymmetry, &SymmetryCommands::Finished, mRegions, &RegionCommands::Report);
    // The picture moves under a pointer that stays put: the keys act on the
    // cell that is under the pointer now.
    connect(mArea, &MapCanvas::ZoomChanged, this, &VX_Map_2d::RetakePointerCell);
    connect(mArea->VerticalBar(), &QScrollBar::valueChanged, this, &VX_Map_2d::RetakePointerCell);
    connect(mArea->HorizontalBar(), &QScrollBar::valueChanged, this, &VX_Map_2d::RetakePointerCell);
}

void VX_Map_2d::BuildKeys() {
    // Insert or A, Delete or D, whatever Shift, Ctrl and Alt say, whatever
    // the popup menu's states; Ctrl+A stays File > Save as. While the window
    // or any of its parts has the focus the keys are the window's, before
    // any list or box sees them.
    mInsertKey = mActions->Make(QStringLiteral("map.insertBlockKey"), [this] { InsertBlock(); });
    // With a region selected the keys delete the region.
    mDeleteKey = mActions->Make(QStringLiteral("map.deleteBlockKey"), [this] {
        if (!mRegions->DeleteSelection()) DeleteBlock();
    });
    for (QAction* key : {mInsertKey, mDeleteKey}) key->setAutoRepeat(true);
}

QList<QMenu*> VX_Map_2d::WindowMenus() const {
    return mMenus->Menus();
}

int VX_Map_2d::PictureZoom() const {
    return mArea->Zoom();
}

ChildWindow::Commands VX_Map_2d::EnabledCommands() const {
    return mMap ? Commands(Command::Save) | Command::SaveAs : Commands();
}

QWidget* VX_Map_2d::CreateHistoryView(QWidget* parent) {
    auto* view = new MapHistoryView([this] { return mMap.get(); }, [this] { UndoEdit(); },
                                    [this] { RedoEdit(); }, parent);
    connect(this, &VX_Map_2d::UndoHistoryChanged, view, &MapHistoryView::Refresh);
    return view;
}

void VX_Map_2d::TakeDrop(const QMimeData* data, QPoint pos) {
    if (const auto drag = BlockDrag::FromMime(data)) DropAt(*drag, pos);
}

VX_Map_2d::~VX_Map_2d() = default;

MapView* VX_Map_2d::View() const {
    return mArea->View();
}

QSize VX_Map_2d::sizeHint() const {
    // Room for the status boxes and a good part of a large map.
    return QSize(qMax(560, txtFileName->width() + txtSize->width() + txtPos->width() +
                               txtType->width() + 16),
                 29 + 480);
}

void VX_Map_2d::resizeEvent(QResizeEvent* event) {
    ChildWindow::resizeEvent(event);
    mProblemPanel->LimitWidth(width() - kLeastMapWidth);
}

// The pages beside the map take their room from the workspace, as far as it
// has room, rather than from the map; hidden, they give back what they took.
void VX_Map_2d::MakeRoomBeside(int before, int after) {
    const QSize room = WorkspaceRoom::For(*this);
    if (!room.isValid()) return;
    int grow = after - before;
    if (grow > 0)
        grow = qMax(0, qMin(grow, room.width() - width()));
    else
        grow = -qMin(-grow, mGrownForPages);
    if (grow == 0) return;
    mGrownForPages += grow;
    WorkspaceRoom::Resize(*this, size() + QSize(grow, 0));
}

QString VX_Map_2d::CheckMapTitle() {
    return AppInfo::kTitle + QStringLiteral(" Map Validation");
}

QString VX_Map_2d::SaveChangesQuestion(const QString& fileName) {
    return QStringLiteral("Save changes to: ") + fileName + QStringLiteral("?");
}

void VX_Map_2d::ConnectMenus() {
    // The frame's History panel shows this window's journal: its item
    // follows the view's own, above the zoom read-out at the menu's foot.
    if (QAction* history = mServices.HistoryAction()) {
        const QList<QAction*> items = mMenus->View->actions();
        QAction* after = items.value(items.indexOf(mMenus->ShowProblems) + 1);
        mMenus->View->insertSeparator(after);
        mMenus->View->insertAction(after, history);
    }
    MapMenus* m = mMenus;
    connect(m->SavePicture, &QAction::triggered, this, &VX_Map_2d::SaveMapPicture);
    connect(m->Undo, &QAction::triggered, this, &VX_Map_2d::UndoEdit);
    connect(m->Redo, &QAction::triggered, this, &VX_Map_2d::RedoEdit);
    for (QAction* item : {m->SavePicture, m->CompareWith})
        mActions->EnableWhen(item->objectName(), [this] { return mMap != nullptr; });

    MapPopupMenu* p = mPopup;
    connect(p->InsertBlock, &QAction::triggered, this, &VX_Map_2d::InsertBlock);
    connect(p->DeleteBlock, &QAction::triggered, this, &VX_Map_2d::DeleteBlock);
    connect(p->InsertStartPoint, &QAction::triggered, this, &VX_Map_2d::InsertStartPoint);
    connect(p->DeleteStartPoint, &QAction::triggered, this, &VX_Map_2d::DeleteStartPoint);
    connect(p->FloodFill, &QAction::triggered, this, &VX_Map_2d::FloodFill);
    connect(p->RemoveBlocks, &QAction::triggered, this, &VX_Map_2d::RemoveBlocks);
    connect(p->ChangeMapSize, &QAction::triggered, this, &VX_Map_2d::ChangeMapSize);
    connect(p->CheckMap, &QAction::triggered, this, &VX_Map_2d::CheckMap);
    connect(p->SaveFile, &QAction::triggered, this, &VX_Map_2d::SaveMap);
    connect(p->SaveFileAs, &QAction::triggered, this, &VX_Map_2d::SaveMapAs);
    connect(p->SaveMapPicture, &QAction::triggered, this, &VX_Map_2d::SaveMapPicture);
    connect(p->Undo, &QAction::triggered, this, &VX_Map_2d::UndoEdit);
    connect(p->Redo, &QAction::triggered, this, &VX_Map_2d::RedoEdit);
}

// ---- Document ---------------------------------------------------------------

void VX_Map_2d::EnsureDocument() {
    if (mMap) return;
    AttachDocument(std::make_unique<VX_Map>(mServices.NewCatalogue(), mServices.UserPrompt()));
}

void VX_Map_2d::AttachDocument(std::unique_ptr<VX_Map> map) {
    mMap = std::move(map);
    mTool = std::make_unique<MapMouseTool>(*mMap, mServices.UserPrompt());
    mArea->SetMap(mMap.get());
    mExtras->SetMap(mMap.get());
    mRegions->SetMap(mMap.get());
    mCompare->SetMap(mMap.get());
    mSymmetry->SetMap(mMap.get());
    connect(mMap.get(), &VX_Map::MapChanged, this, &VX_Map_2d::Redraw);
    // The keeper of recovery copies writes only what announced a change.
    connect(mMap.get(), &VX_Map::MapChanged, this, &ChildWindow::StateChanged);
    mActions->Refresh();
    emit CommandsChanged();
}

VX_Map::ReadResult VX_Map_2d::ReadMapFromFile(const QString& FileName) {
    EnsureDocument();
    const VX_Map::ReadResult result = mMap->ReadFile(FileName);
    Redraw();
    return result;
}

QByteArray VX_Map_2d::RecoveryText() const {
    return mMap ? mMap->FileText() : QByteArray();
}

QString VX_Map_2d::DocumentPath() const {
    if (!mMap || mMap->FileName() == MapFileCommands::Untitled()) return QString();
    return mMap->FileName();
}

FileStamp VX_Map_2d::DocumentStamp() const {
    return mMap ? mMap->SavedStamp() : FileStamp();
}

void VX_Map_2d::AdoptRecoveredDocument(const QString& path, const QString& name,
                                       const FileStamp& stamp) {
    if (!mMap) return;
    Q_UNUSED(name);
    // Read from the recovery copy, saved to the file it came from; that file
    // is compared with what the document knew of it before the crash.
    mMap->SetFileName(path.isEmpty() ? MapFileCommands::Untitled() : path);
    mMap->SetSavedStamp(stamp);
    mMap->SetChanged(true);
    UpdateStatus();
}

void VX_Map_2d::CreateNewMap(int nSize) {
    EnsureDocument();
    mMap->SetFileName(MapFileCommands::Untitled());
    mMap->ChangeSize(nSize, nSize);
    Redraw();
}

void VX_Map_2d::CreateGeneratedMap(std::unique_ptr<VX_Map> map) {
    if (mMap || !map) return;
    map->SetPrompt(mServices.UserPrompt());
    AttachDocument(std::move(map));
    mMap->SetFileName(MapFileCommands::Untitled());
    Redraw();
}

void VX_Map_2d::Redraw() {
    if (!mMap) return;
    const QSize before = View()->size();
    mMap->Draw2d(View()->Surface(), true);
    View()->Refresh();
    if (View()->size() != before) mArea->Relayout();
    UpdateStatus();
}

void VX_Map_2d::UpdateStatus() {
    if (!mMap) return;
    setWindowTitle(MapStatusText::Caption(mMap->FileName()));
    txtFileName->setText(mMap->FileName());
    // The start of a long path says more than its end.
    txtFileName->setCursorPosition(0);
    txtSize->setText(MapStatusText::SizeText(*mMap));
    txtPos->setText(QStringLiteral("Pos: "));
    UpdateUndoMenus();
}

void VX_Map_2d::UpdateUndoMenus() {
    if (!mMap) return;
    const QString undo = mMap->UndoText();
    const QString redo = mMap->RedoText();
    for (QAction* a : {mMenus->Undo, mPopup->Undo}) {
        a->setText(QStringLiteral("Undo ") + undo);
        a->setEnabled(undo.size() > 1);
    }
    for (QAction* a : {mMenus->Redo, mPopup->Redo}) {
        a->setText(QStringLiteral("Redo ") + redo);
        a->setEnabled(redo.size() > 1);
    }
    emit UndoHistoryChanged();
}

// ---- Mouse ------------------------------------------------------------------

void VX_Map_2d::PointerAt(QPoint pos) {
    if (!mMap) return;
    ShowPointerCell(mArea->CellAt(pos));
    mRegions->PointerAt(pos);
}

void VX_Map_2d::ShowPointerCell(QPoint cell) {
    mCurX = int16_t(cell.x());
    mCurY = int16_t(cell.y());
    mExtras->SetCursorCell(cell);
    txtPos->setText(MapStatusText::PosText(mCurX, mCurY));
    if (mCurX < 0 || mCurY < 0) return;
    txtType->setText(MapStatusText::TypeText(*mMap, mCurX, mCurY));
}

void VX_Map_2d::RetakePointerCell() {
    if (!mMap) return;
    const QPoint global = QCursor::pos();
    if (QApplication::widgetAt(global) == View()) {
        PointerAt(View()->ToPicture(View()->mapFromGlobal(global)));
        return;
    }
    // The pointer is over something else: no cell is under it.
    ShowPointerCell(QPoint(-1, -1));
}

void VX_Map_2d::PressAt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos,
                        QPoint globalPos) {
    if (!mMap) return;
    // A press on a window that is not the active one activates it first, so
    // the press is not lost.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub != nullptr && sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() != sub)
        sub->mdiArea()->setActiveSubWindow(sub);
    if (mnFormNumber != mServices.nActiveForm()) return;
    if (mRegions->Press(buttons, pos)) return;
    const MapMouseTool::PressResult press =
        mTool->Press(buttons, modifiers, mCurX, mCurY, mServices.SelectedBlockType());
    if (press.kind == MapMouseTool::PressResult::Kind::Popup) {
        mPopup->Apply(press.popup);
        ShowPopup(globalPos);
        return;
    }
    if (press.kind != MapMouseTool::PressResult::Kind::Drag) return;
    BlockDrag drag;
    drag.mode = press.mode;
    drag.block = press.block;
    drag.sourceWindow = DragId();
    const QImage& picture = mMap->Catalogue().Picture(press.block.Block_Type);
    drag.pictureSize = picture.size();
    if (mServices.Launcher().Launch(View(), drag, mExtras->DragPicture(picture)) ==
        DragLauncher::Outcome::Clicked)
        DropAt(drag, pos);
}

void VX_Map_2d::ShowPopup(QPoint globalPos) {
    mPopup->popup(globalPos);
}

bool VX_Map_2d::DropAt(const BlockDrag& drag, QPoint pos) {
    if (!mMap) return false;
    const int tx = ScreenTwips::PerPixelX();
    const int ty = ScreenTwips::PerPixelY();
    return mTool->Drop(drag.mode, drag.block, double(pos.x()) * tx, double(pos.y()) * ty,
                       drag.pictureSize.width() * tx, drag.pictureSize.height() * ty,
                       drag.sourceWindow == DragId());
}

// ---- Commands ---------------------------------------------------------------

void VX_Map_2d::InsertBlock() {
    if (mMap) mTool->InsertBlock(mCurX, mCurY, mServices.SelectedBlockType());
}

void VX_Map_2d::DeleteBlock() {
    if (mMap) mTool->DeleteBlockAt(mCurX, mCurY);
}

void VX_Map_2d::InsertStartPoint() {
    if (mMap) mMap->AddStartPoint(mCurX, mCurY);
}

void VX_Map_2d::DeleteStartPoint() {
    if (mMap) mMap->DeleteStartPoint(mCurX, mCurY);
}

void VX_Map_2d::FloodFill() {
    if (!mMap) return;
    BusyGuard busy(mServices.UserPrompt());
    mMap->FloodFill(kFillType);
}

void VX_Map_2d::RemoveBlocks() {
    if (!mMap) return;
    const Block* covering = mMap->GetBlock(mCurX, mCurY);
    mMap->ZapBlocks(covering != nullptr ? covering->Block_Type : kFillType);
}

void VX_Map_2d::ChangeMapSize() {
    if (!mMap) return;
    EditorPrompt& prompt = mServices.UserPrompt();
    const auto outcome = ChangeMapSize::Run(
        *mMap, prompt,
        [&prompt](const QString& text, const QString& title, const QString& proposed) {
            return prompt.InputText(text, title, proposed);
        });
    if (ChangeMapSize::NeedsRedraw(outcome)) Redraw();
}

void VX_Map_2d::CheckMap() {
    if (!mMap) return;
    mServices.UserPrompt().Message(mMap->CheckMap(), CheckMapTitle(), Prompt::Icon::Information);
    mExtras->ShowCheckedProblems();
}

void VX_Map_2d::SaveMap() {
    if (!mMap) return;
    mServices.Files().SaveMap(*mMap);
    UpdateStatus();
    ReportWorkState();
}

void VX_Map_2d::SaveMapAs() {
    if (!mMap) return;
    mServices.Files().SaveMapAs(*mMap);
    UpdateStatus();
    ReportWorkState();
}

void VX_Map_2d::SaveMapPicture() {
    if (!mMap) return;
    MapFileCommands& files = mServices.Files();
    frmPicSave dialog(
        mServices.UserPrompt(),
        [&files](const QString& current) { return files.AskPictureFileName(current); },
        mServices.DialogOwner());
    dialog.Prepare(mMap->FileName(), View()->Surface().Image());
    mServices.UserPrompt().ShowModal(dialog);
}

void VX_Map_2d::UndoEdit() {
    if (mMap) mMap->Undo();
}

void VX_Map_2d::RedoEdit() {
    if (mMap) mMap->Redo();
}

// ---- Closing ----------------------------------------------------------------

bool VX_Map_2d::QueryClose() {
    if (!mMap || !mMap->Changed()) return true;
    const Prompt::Answer answer = mServices.UserPrompt().YesNoCancel(
        SaveChangesQuestion(mMap->FileName()), AppInfo::kTitle, Prompt::Icon::Question);
    if (answer == Prompt::Answer::No) return true;
    if (answer == Prompt::Answer::Cancel) return false;
    // The work is only given up once it is safely written: a cancelled or
    // failed Save As keeps the window open.
    const bool saved = mServices.Files().SaveMapAs(*mMap);
    UpdateStatus();
    return saved;
}

void VX_Map_2d::closeEvent(QCloseEvent* event) {
    if (TakeCloseAnswer() || QueryClose())
        event->accept();
    else
        event->ignore();
}
