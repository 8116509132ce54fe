/*
 * Builds the menus and items a map window shows, each kept in a public field for the window to
 * connect. The constructor fills File, Window and Help itself and leaves View, Region and Symmetry
 * to three helpers, so every field is set once it returns. Only a few items are checkable or carry
 * keys.
 */
#include "MapMenus.h"

#include <QMenu>

#include "MapSymmetry.h"

MapMenus::MapMenus(QWidget* owner) : QObject(owner) {
    // The menus take the owner widget as their parent, so they live as long as the window; each
    // action added to a menu belongs to that menu.
    File = new QMenu(QStringLiteral("&File"), owner);
    QMenu* load = File->addMenu(QStringLiteral("&Load"));
    LoadMap = load->addAction(QStringLiteral("&Map"));
    LoadScenario = load->addAction(QStringLiteral("&Scenario"));
    QMenu* create = File->addMenu(QStringLiteral("&Create"));
    CreateMap = create->addAction(QStringLiteral("&Map"));
    GenerateCity = create->addAction(QStringLiteral("&Generate City\u2026"));
    CreateScenario = create->addAction(QStringLiteral("&Scenario"));
    File->addSeparator();
    Save = File->addAction(QStringLiteral("&Save"));
    Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs = File->addAction(QStringLiteral("Save &as"));
    SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    SavePicture = File->addAction(QStringLiteral("Save map &Picture"));
    SavePicture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    CompareWith = File->addAction(tr("Co&mpare With\u2026"));
    File->addSeparator();
    Undo = File->addAction(QStringLiteral("Undo "));
    Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo = File->addAction(QStringLiteral("Redo"));
    File->addSeparator();
    // Filled by the frame each time it opens.
    RecentFilesMenu = File->addMenu(QStringLiteral("Recent &files"));
    File->addSeparator();
    Exit = File->addAction(QStringLiteral("E&xit"));

    // The helpers must run before Menus() or any of their fields is read: until then those
    // pointers are unset.
    BuildViewMenu(owner);
    BuildRegionMenu(owner);
    BuildSymmetryMenu(owner);

    Window = new QMenu(QStringLiteral("&Window"), owner);
    // Not made through addAction: this item is parented to the owner, not to the Window menu.
    ViewToolBar = new QAction(QStringLiteral("View &Tool Bar"), owner);
    ViewToolBar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    ViewToolBar->setCheckable(true);
    // The Tool Bar item is the only entry of Window.
    Window->addAction(ViewToolBar);

    Help = new QMenu(QStringLiteral("&Help"), owner);
    HowToUse = Help->addAction(QStringLiteral("&How to use RU_Ridudo"));
    HowToUse->setShortcut(QKeySequence(Qt::Key_F1));
    About = Help->addAction(QStringLiteral("&About RU_Ridudo"));
}

void MapMenus::BuildViewMenu(QWidget* owner) {
    View = new QMenu(QStringLiteral("&View"), owner);
    ZoomIn = View->addAction(QStringLiteral("Zoom &In"));
    // Two keys: Ctrl+Plus, and Ctrl+Equal, the key that carries plus on common layouts, so zooming
    // in needs no Shift.
    ZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOut = View->addAction(QStringLiteral("Zoom &Out"));
    ZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ActualSize = View->addAction(QStringLiteral("&Actual Size"));
    ActualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    View->addSeparator();
    ShowGrid = View->addAction(QStringLiteral("Show &Grid"));
    ShowGrid->setCheckable(true);
    // Checkable like Show Grid: each press flips its check mark.
    ShowProblems = View->addAction(QStringLiteral("Show &Problems"));
    ShowProblems->setCheckable(true);
}

void MapMenus::BuildRegionMenu(QWidget* owner) {
    Region = new QMenu(QStringLiteral("&Region"), owner);
    SelectRegion = Region->addAction(QStringLiteral("&Select Region"));
    SelectRegion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    SelectRegion->setCheckable(true);
    Region->addSeparator();
    Cut = Region->addAction(QStringLiteral("Cu&t"));
    Cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy = Region->addAction(QStringLiteral("&Copy"));
    Copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste = Region->addAction(QStringLiteral("&Paste"));
    Paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Delete and D are the window's Delete Block keys; with a selection they
    // delete it. Named here, not held twice.
    DeleteRegion = Region->addAction(QStringLiteral("&Delete\tDel"));
    Region->addSeparator();
    MirrorLeftRight = Region->addAction(QStringLiteral("&Mirror Left-Right"));
    MirrorLeftRight->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    MirrorTopBottom = Region->addAction(QStringLiteral("Mirror T&op-Bottom"));
    Turn90 = Region->addAction(QStringLiteral("Turn &90\u00B0"));
    // Ctrl+] turns by 90° and Ctrl+[ by 270°; Turn 180° and Mirror Top-Bottom have no key.
    Turn90->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
    Turn180 = Region->addAction(QStringLiteral("Turn &180\u00B0"));
    Turn270 = Region->addAction(QStringLiteral("Turn &270\u00B0"));
    Turn270->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    Region->addSeparator();
    Fill = Region->addAction(QStringLiteral("&Fill with Palette Type"));
    Fill->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
}

void MapMenus::BuildSymmetryMenu(QWidget* owner) {
    Symmetry = new QMenu(QStringLiteral("S&ymmetry"), owner);
    QMenu* mirror = Symmetry->addMenu(QStringLiteral("&Mirror Map"));
    MirrorMapLeftRight = mirror->addAction(QStringLiteral("&Left-Right"));
    MirrorMapTopBottom = mirror->addAction(QStringLiteral("&Top-Bottom"));
    QMenu* turn = Symmetry->addMenu(QStringLiteral("&Turn Map"));
    TurnMap90 = turn->addAction(QStringLiteral("&90\u00B0"));
    TurnMap180 = turn->addAction(QStringLiteral("&180\u00B0"));
    TurnMap270 = turn->addAction(QStringLiteral("&270\u00B0"));
    QMenu* symmetrize = Symmetry->addMenu(QStringLiteral("&Symmetrize"));
    const QStringList captions{
        QStringLiteral("&Left Half onto the Right (mirror)"),
        QStringLiteral("&Top Half onto the Bottom (mirror)"),
        QStringLiteral("Top-Left &Quarter onto the Rest (mirror both ways)"),
        QStringLiteral("Left &Half Turned by 180\u00B0"),
        QStringLiteral("Top-Left Quarter Turned by &90\u00B0, 180\u00B0, 270\u00B0")};
    // Items follow All() in order, so index i of Symmetrize, the item's data and All()[i] all name
    // one symmetry.
    const std::vector<MapSymmetry> all = MapSymmetry::All();
    for (size_t i = 0; i < all.size(); ++i) {
        // captions.value falls back to the symmetry's own Name() for any index past the five
        // captions, so a longer All() still gets one item per entry.
        QAction* item = symmetrize->addAction(captions.value(int(i), all[i].Name()));
        // The index travels as the item's data, so the triggered action alone tells which entry of
        // All() it stands for.
        item->setData(int(i));
        Symmetrize << item;
    }
    Symmetry->addSeparator();
    ShowFairness = Symmetry->addAction(QStringLiteral("Show &Fairness"));
    ShowFairness->setCheckable(true);
}
