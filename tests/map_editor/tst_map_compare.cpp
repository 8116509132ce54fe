// File > Compare With in the map window: the other map asked for in the
// shared file dialog (starting on the map's own file), the changes listed
// beside the map and marked over it where they are, following edits until
// the next compare or until Show Problems is turned off; a click brings a
// change to the middle of the view; nothing reaches the picture or the file.
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

#include "ChangeList.h"
#include "ChangeMarks.h"
#include "EditorFixture.h"
#include "MapCanvas.h"
#include "MapCompare.h"
#include "MapMenus.h"
#include "MapView.h"
#include "MapViewExtras.h"
#include "ProblemPanel.h"
#include "VX_Map.h"

namespace {

// A 32 x 32 map of houses (type 12, start points at column 1, row 2) with
// two start points, passing the check, saved as town.map in the folder.
VX_Map_2d* SavedTown(EditorFixture& f, const QString& folder) {
    VX_Map_2d* w = f.NewMap(32);
    w->Map()->FloodFill(12);
    w->Map()->AddStartPoint(1, 2);
    w->Map()->AddStartPoint(5, 2);
    w->Map()->SaveFile(folder + "/town.map");
    return w;
}

// The saved town with one edit, written as another file.
QString Variant(const QString& folder, const QString& name,
                const std::function<void(QByteArray&)>& edit) {
    QFile in(folder + "/town.map");
    if (!in.open(QIODevice::ReadOnly)) return QString();
    QByteArray text = in.readAll();
    edit(text);
    QFile out(folder + '/' + name);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) return QString();
    return out.fileName();
}

QStringList Lines(QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

bool PageShown(VX_Map_2d* w) {
    QTabWidget* tabs = w->ProblemList()->Tabs();
    return !w->ProblemList()->isHidden() && tabs->isTabVisible(tabs->indexOf(w->Compare()->Page()));
}

QImage Shown(VX_Map_2d* w) {
    return w->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Plain(VX_Map_2d* w) {
    return w->View()->Surface().Image().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class MapCompareTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mDir;

private slots:
    void compareWith_data();
    void compareWith();
    void marksWhereTheChangesAre();
    void followsEditsUntilProblemsOff();
    void nextCompareReplaces();
    void clickCentresChange();
    void nothingReachesPictureOrFile();
    void unreadableMapShowsNothing();
    void menuItemAfterSavePicture();
};

void MapCompareTest::compareWith_data() {
    QTest::addColumn<QByteArray>("line");         // a block line of town.map...
    QTest::addColumn<QByteArray>("replacement");  // ...and what the other map has
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("title");
    QTest::newRow("the saved version")
        << QByteArray() << QByteArray() << QStringList{} << "No differences from town.map";
    QTest::newRow("a block moved")
        << QByteArray("  12   8  12\r\n") << QByteArray("  40   8  12\r\n")
        << QStringList{"moved block 12 from 40,8 to 12,8 (4x4)"} << "1 change from other.map";
    QTest::newRow("a type changed and a block gone")
        << QByteArray("   4   0  12\r\n   8   0  12\r\n") << QByteArray("   4   0   5\r\n")
        << QStringList{"added block 12 at 8,0 (4x4)",
                       "changed block at 4,0 from 5 (4x4) to 12 (4x4)"}
        << "2 changes from other.map";
}

// Compare With asks for the map in the shared dialog, starting on the
// map's own file, and lists the changes from that map to the open one.
void MapCompareTest::compareWith() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, replacement);
    QFETCH(QStringList, lines);
    QFETCH(QString, title);
    EditorFixture f;
    VX_Map_2d* w = SavedTown(f, mDir.path());
    const QString other = line.isEmpty() ? w->Map()->FileName()
                                         : Variant(mDir.path(), "other.map", [&](QByteArray& text) {
                                               text.replace(line, replacement);
                                           });
    QVERIFY(!other.isEmpty());
    f.prompt.ScriptFile(other);
    w->Menus()->CompareWith->trigger();
    QCOMPARE(f.prompt.FileAsks().size(), 1);
    const FileDialogRequest asked = f.prompt.FileAsks().first();
    QCOMPARE(asked.title, QString("Compare With"));
    QCOMPARE(asked.presetName, w->Map()->FileName());
    QCOMPARE(asked.mode, FileDialogRequest::Mode::Open);
    QVERIFY(w->Compare()->Comparing());
    QCOMPARE(Lines(w->Compare()->Page()->List()), lines);
    QCOMPARE(w->Compare()->Page()->TitleLabel()->text(), title);
    QVERIFY(PageShown(w));
    QVERIFY(w->Menus()->ShowProblems->isChecked());
    QCOMPARE(w->Compare()->Page()->List()->accessibleName(), QString("Changes list"));
}

// Over the picture the marks stand on the changed cells and nowhere else.
void MapCompareTest::marksWhereTheChangesAre() {
    EditorFixture f;
    VX_Map_2d* w = SavedTown(f, mDir.path());
    const QString other = Variant(mDir.path(), "marks.map", [](QByteArray& text) {
        text.replace("  20  20  12\r\n", "  20  20   5\r\n");
    });
    w->show();
    QVERIFY(w->Compare()->CompareWithFile(other));
    const QImage shown = Shown(w);
    const QImage plain = Plain(w);
    QCOMPARE(shown.size(), plain.size());
    // Cell (x, y) starts at pixel 4 + 4x; the block covers cells 20..23.
    const QRect cells(4 + 4 * 20, 4 + 4 * 20, 16, 16);
    bool marked = false;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == plain.pixel(x, y)) continue;
            QVERIFY2(cells.contains(x, y),
                     qPrintable(QStringLiteral("a mark at %1,%2").arg(x).arg(y)));
            marked = marked ||
                     shown.pixel(x, y) == ChangeMarks::Colour(ChangeMarks::Look::Changed).rgb();
        }
    }
    QVERIFY(marked);
}

// An edit that takes the change back empties the list; Show Problems off
// ends the comparison: no page, no marks, and it stays ended.
void MapCompareTest::followsEditsUntilProblemsOff() {
    EditorFixture f;
    VX_Map_2d* w = SavedTown(f, mDir.path());
    w->show();
    w->Map()->DeleteBlock(8, 8);
    QVERIFY(w->Compare()->CompareWithFile(w->Map()->FileName()));
    QCOMPARE(Lines(w->Compare()->Page()->List()), QStringList{"removed block 12 at 8,8 (4x4)"});
    w->Map()->AddBlock(8, 8, 12);
    QCOMPARE(w->Compare()->Page()->List()->count(), 0);
    w->Map()->DeleteBlock(16, 16);
    QCOMPARE(w->Compare()->Page()->List()->count(), 1);
    w->Menus()->ShowProblems->setChecked(false);
    QVERIFY(!w->Compare()->Comparing());
    QVERIFY(!PageShown(w));
    QCOMPARE(Shown(w), Plain(w));
    // Problems on again: the check's list only, the comparison is gone.
    w->Menus()->ShowProblems->setChecked(true);
    QVERIFY(!w->Compare()->Comparing());
    QVERIFY(!PageShown(w));
    QCOMPARE(w->Compare()->Changes().size(), 0);
}

void MapCompareTest::nextCompareReplaces() {
    EditorFixture f;
    VX_Map_2d* w = SavedTown(f, mDir.path());
    const QString a = Variant(mDir.path(), "a.map",
                              [](QByteArray& text) { text.replace("   0   0  12\r\n", ""); });
    QVERIFY(w->Compare()->CompareWithFile(a));
    QCOMPARE(Lines(w->Compare()->Page()->List()), QStringList{"added block 12 at 0,0 (4x4)"});
    QVERIFY(w->Compare()->CompareWithFile(w->Map()->FileName()));
    QCOMPARE(w->Compare()->Page()->List()->count(), 0);
    QCOMPARE(w->Compare()->Page()->TitleLabel()->text(), QString("No differences from town.map"));
}

// A click on a change brings it to the middle of the view and draws it
// stronger.
void MapCompareTest::clickCentresChange() {
    EditorFixture f;
    f.frame->resize(900, 700);
    f.frame->show();
    VX_Map_2d* w = f.NewMap(200);
    w->Map()->FloodFill(34);
    w->Map()->AddStartPoint(1, 1);
    w->Map()->AddStartPoint(5, 1);
    const QString path = mDir.filePath("big.map");
    QVERIFY(w->Map()->SaveFile(path));
    w->Map()->DeleteBlock(100, 100);
    w->parentWidget()->resize(500, 400);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    w->Area()->SetZoom(4, QPoint(0, 0));
    QVERIFY(w->Compare()->CompareWithFile(path));
    QCOMPARE(w->Compare()->Changes().size(), 1);
    QListWidget* list = w->Compare()->Page()->List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(w->Compare()->Highlighted(), 0);
    const QRect target = w->Extras()->Overlay().ViewRect(QRect(100, 100, 4, 4));
    const QPoint shownAt = target.translated(w->View()->pos()).center();
    const QPoint middle = w->Area()->Viewport().center();
    QVERIFY2((shownAt - middle).manhattanLength() <= 2,
             qPrintable(QStringLiteral("at %1,%2; middle %3,%4")
                            .arg(shownAt.x())
                            .arg(shownAt.y())
                            .arg(middle.x())
                            .arg(middle.y())));
}

// The marks live over the view only: the map's picture (what the export
// writes) and its file text are what they would be without them.
void MapCompareTest::nothingReachesPictureOrFile() {
    EditorFixture f;
    VX_Map_2d* w = SavedTown(f, mDir.path());
    w->show();
    w->Map()->DeleteBlock(12, 12);
    const QImage picture = Plain(w);
    const QByteArray file = w->Map()->FileText();
    QVERIFY(w->Compare()->CompareWithFile(w->Map()->FileName()));
    QCOMPARE(w->Compare()->Changes().size(), 1);
    QVERIFY(Shown(w) != picture);
    QCOMPARE(Plain(w), picture);
    QCOMPARE(w->Map()->FileText(), file);
    QVERIFY(w->Map()->Changed());
}

// A file that is not a map: the reader's message, and nothing compared.
void MapCompareTest::unreadableMapShowsNothing() {
    EditorFixture f;
    VX_Map_2d* w = SavedTown(f, mDir.path());
    QFile text(mDir.filePath("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("shopping list\n");
    text.close();
    QVERIFY(!w->Compare()->CompareWithFile(text.fileName()));
    QVERIFY(!w->Compare()->Comparing());
    QVERIFY(!PageShown(w));
    QVERIFY(f.prompt.Base().Texts().join('\n').contains("This file is not a map"));
}

// The File menu keeps its items in their order; Compare With follows Save
// map Picture among the commands on the map's file.
void MapCompareTest::menuItemAfterSavePicture() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(32);
    QStringList texts;
    for (QAction* a : w->Menus()->File->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, (QStringList{"&Load", "&Create", "-", "&Save", "Save &as", "Save map &Picture",
                                 "Co&mpare With\u2026", "-", "Undo ", "Redo ", "-", "Recent &files",
                                 "-", "E&xit"}));
    QVERIFY(w->Menus()->CompareWith->shortcut().isEmpty());
}

QTEST_MAIN(MapCompareTest)
#include "tst_map_compare.moc"
