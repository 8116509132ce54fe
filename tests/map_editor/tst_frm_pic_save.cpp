/*
 * Checks the Save Map Picture dialog against the picture functions and the command-line renderer.
 * Each test gets a fresh 128 x 128 map with three blocks and two start points, and a fresh
 * temporary folder. Tests call Prepare with the map, then choose a scale and a path, then press
 * OK, Cancel or the browse button. The prompt object stands in for message boxes and questions: it
 * scripts the answers and records every call, beep and text so the tests can inspect them. The
 * dialog's browse step is a callback passed to its constructor, with nullptr where a test never
 * browses.
 */
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "BlockInfo.h"
#include "MapPicture.h"
#include "ScriptedPrompt.h"
#include "TestCatalogue.h"
#include "VX_Map.h"
#include "frmPicSave.h"

namespace {

// Counts the questions that ask for No as the default button.
class DefaultNoPrompt : public ScriptedPrompt {
public:
    // Counts each question that defaults to No, then passes it on to YesNo. The call is therefore
    // recorded and answered like any other yes/no question.
    bool YesNoDefaultNo(const QString& text, const QString& title, Icon icon) override {
        ++mDefaultNoQuestions;
        return YesNo(text, title, icon);
    }
    int DefaultNoQuestions() const { return mDefaultNoQuestions; }

private:
    int mDefaultNoQuestions = 0;
};

// Returns an empty array when the file cannot be opened, so a missing file compares equal to any
// other missing or empty file.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

// Succeeds only if the file opens and every byte is written.
bool WriteText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// The picture export dialog: scales, proposed names, the overwrite question,
// the file name ask and what ends up in the file.
class TestFrmPicSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionsAndWindow();
    void opensWithHalfSelected();
    void sizesAtEachScale_data();
    void sizesAtEachScale();
    void proposedPath_data();
    void proposedPath();
    void prepareProposesNameFromMap();
    void writesTheSameBitmapAsThePictureFunctions_data();
    void writesTheSameBitmapAsThePictureFunctions();
    void writesTheSameBitmapAsTheCommandLineTool_data();
    void writesTheSameBitmapAsTheCommandLineTool();
    void newFileIsWrittenWithoutQuestion();
    void overwriteAnsweredNoKeepsDialogOpen();
    void overwriteAnsweredYesReplacesFile();
    void getFileNameCancelledKeepsText();
    void getFileNameChosenReplacesText();
    void unwritablePath_data();
    void unwritablePath();
    void readOnlyFileIsNotReplaced();
    void cancelWritesNothing();
    void outOfRangeScaleDoesNothing();

private:
    // Builds a path inside this test's temporary folder.
    QString Path(const QString& name) const { return mDir->filePath(name); }

    // The map is built with this prompt in init. Being declared first, the prompt is destroyed
    // after the map.
    ScriptedPrompt mMapPrompt;
    std::unique_ptr<VX_Map> mMap;
    std::unique_ptr<QTemporaryDir> mDir;
};

// The file name "/maps/town.map" is what leads Prepare to propose "/maps/town.bmp". The new
// temporary folder must be valid before any test writes to it.
void TestFrmPicSave::init() {
    mMap = std::make_unique<VX_Map>(TestCatalogue::Standard(), mMapPrompt);
    mMap->ChangeSize(128, 128);
    mMap->AddBlock(0, 0, 37);
    mMap->AddBlock(8, 0, 12);
    mMap->AddBlock(0, 8, 20);
    mMap->AddStartPoint(2, 2);
    mMap->AddStartPoint(9, 2);
    mMap->SetFileName(QStringLiteral("/maps/town.map"));
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
}

// Dropping the temporary folder deletes it together with the files the test wrote.
void TestFrmPicSave::cleanup() {
    mMap.reset();
    mDir.reset();
}

// The group titles keep their surrounding blanks, and OK is the default button.
void TestFrmPicSave::captionsAndWindow() {
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Save Map Picture"));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(frmPicSave::ScaleCaption(0), QStringLiteral("&Full (1:1)"));
    QCOMPARE(frmPicSave::ScaleCaption(1), QStringLiteral("&Half (1:2)"));
    QCOMPARE(frmPicSave::ScaleCaption(2), QStringLiteral("&Quarter (1:4)"));
    QStringList groups;
    for (auto* box : dlg.findChildren<QGroupBox*>()) groups << box->title();
    QCOMPARE(groups, QStringList({QStringLiteral(" File Name: "), QStringLiteral(" Scale: ")}));
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(ok != nullptr);
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("cmdGetFileName"))->text(),
             QStringLiteral("..."));
}

// The scale chosen before Prepare is reset, because Prepare always returns to half scale. It also
// builds the full picture and the picture scaled by 2 from the map.
void TestFrmPicSave::opensWithHalfSelected() {
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    QCOMPARE(dlg.SelectedScale(), int(frmPicSave::kHalfScale));
    dlg.SelectScale(frmPicSave::kFullScale);
    dlg.Prepare(*mMap);
    QCOMPARE(dlg.SelectedScale(), int(frmPicSave::kHalfScale));
    QVERIFY(dlg.findChild<QAbstractButton*>(QStringLiteral("optScale1"))->isChecked());
    const QImage full = MapPicture::Full(*mMap);
    QCOMPARE(dlg.FullPicture(), full);
    QCOMPARE(dlg.ScaledPicture(), MapPicture::Scaled(full, 2));
}

void TestFrmPicSave::sizesAtEachScale_data() {
    // A 128-cell side is 512 pixels of cells; with the 4-pixel margin left and
    // top, the frame and the wider margin right and bottom, the full picture
    // of a 128 x 128 map is 522 pixels square.
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("side");
    QTest::newRow("full") << 0 << 522;
    QTest::newRow("half") << 1 << 261;
    QTest::newRow("quarter") << 2 << 130;
}

// Scaled sides come from integer division of the 522-pixel full side: 522 / 2 = 261, and 522 / 4 =
// 130.5 truncated to 130. The saved file must keep the scaled size.
void TestFrmPicSave::sizesAtEachScale() {
    QFETCH(int, scale);
    QFETCH(int, side);
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    QCOMPARE(dlg.FullPicture().size(), QSize(522, 522));
    dlg.SelectScale(scale);
    QCOMPARE(dlg.ScaledPicture().size(), QSize(side, side));
    dlg.SetFilePath(Path(QStringLiteral("sized.bmp")));
    QVERIFY(dlg.PressOk());
    QCOMPARE(QImage(Path(QStringLiteral("sized.bmp"))).size(), QSize(side, side));
}

// The proposed path replaces the last three characters with "bmp" and does not look for an
// extension. "(untitled)" loses "ed)" and becomes "(untitlbmp", and names of three characters or
// fewer become just "bmp".
void TestFrmPicSave::proposedPath_data() {
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("windows path") << "C:\\maps\\town.map"
                                  << "C:\\maps\\town.bmp";
    QTest::newRow("unix path") << "/home/ann/maps/town.map"
                               << "/home/ann/maps/town.bmp";
    QTest::newRow("upper case") << "/maps/TOWN.MAP"
                                << "/maps/TOWN.bmp";
    QTest::newRow("untitled") << "(untitled)"
                              << "(untitlbmp";
    QTest::newRow("short") << "ab"
                           << "bmp";
    QTest::newRow("empty") << ""
                           << "bmp";
}

void TestFrmPicSave::proposedPath() {
    QFETCH(QString, mapName);
    QFETCH(QString, proposed);
    QCOMPARE(frmPicSave::ProposedPath(mapName), proposed);
}

void TestFrmPicSave::prepareProposesNameFromMap() {
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    mMap->SetFileName(QStringLiteral("(untitled)"));
    dlg.Prepare(*mMap);
    QCOMPARE(dlg.FilePath(), QStringLiteral("(untitlbmp"));
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("txtFilePath"))->text(),
             QStringLiteral("(untitlbmp"));
}

void TestFrmPicSave::writesTheSameBitmapAsThePictureFunctions_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("divisor");
    QTest::newRow("full") << 0 << 1;
    QTest::newRow("half") << 1 << 2;
    QTest::newRow("quarter") << 2 << 4;
}

// The file the dialog writes must match, byte for byte, what MapPicture::Save writes for the same
// scaled image. The pixels are then compared in RGB32 so that the in-memory format does not
// matter.
void TestFrmPicSave::writesTheSameBitmapAsThePictureFunctions() {
    QFETCH(int, scale);
    QFETCH(int, divisor);
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    dlg.SelectScale(scale);
    dlg.SetFilePath(Path(QStringLiteral("dialog.bmp")));
    QVERIFY(dlg.PressOk());

    QString error;
    const QImage expected = MapPicture::Scaled(MapPicture::Full(*mMap), divisor);
    QVERIFY(MapPicture::Save(expected, Path(QStringLiteral("tool.bmp")), error));
    const QByteArray written = ReadAll(Path(QStringLiteral("dialog.bmp")));
    QVERIFY(written.startsWith("BM"));
    QCOMPARE(written, ReadAll(Path(QStringLiteral("tool.bmp"))));
    QImage back(Path(QStringLiteral("dialog.bmp")));
    QCOMPARE(back.size(), expected.size());
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
}

void TestFrmPicSave::writesTheSameBitmapAsTheCommandLineTool_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("option");
    QTest::newRow("full") << 0 << "full";
    QTest::newRow("half") << 1 << "half";
    QTest::newRow("quarter") << 2 << "quarter";
}

// The shipped catalogue and sample map, drawn by the dialog and by
// "ridudo-cli render": the two files must be the same to the byte.
void TestFrmPicSave::writesTheSameBitmapAsTheCommandLineTool() {
    QFETCH(int, scale);
    QFETCH(QString, option);
    const QString bin = QStringLiteral(RIDUDO_BIN_DIR);
    const QString cli = bin + QStringLiteral("/ridudo-cli");
    const QString sample = bin + QStringLiteral("/Maps/NewEqualFour.map");
    if (!QFileInfo::exists(cli) || !QFileInfo::exists(sample)) {
        QSKIP("the command-line tool or the sample maps are not built");
    }
    QProcess tool;
    tool.start(cli, {QStringLiteral("render"), sample, Path(QStringLiteral("tool.bmp")),
                     QStringLiteral("--scale"), option});
    // Waits at most 60 seconds for the render and requires a zero exit code before the tool's file
    // is trusted.
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);

    ScriptedPrompt prompt;
    // The map uses the catalogue loaded from the DATA folder beside the tool, so both sides draw
    // from the same block data.
    VX_Map map(BlockInfo::Load(bin + QStringLiteral("/DATA")), prompt);
    map.ReadFile(sample);
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(map);
    dlg.SelectScale(scale);
    dlg.SetFilePath(Path(QStringLiteral("dialog.bmp")));
    QVERIFY(dlg.PressOk());
    const QByteArray written = ReadAll(Path(QStringLiteral("dialog.bmp")));
    // Requiring more than 1000 bytes stops two unreadable files, which both read as empty, from
    // passing the byte comparison.
    QVERIFY(written.size() > 1000);
    QCOMPARE(written, ReadAll(Path(QStringLiteral("tool.bmp"))));
}

// A file that does not yet exist is written without any question, and SavedPath reports where it
// went.
void TestFrmPicSave::newFileIsWrittenWithoutQuestion() {
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    // A name that does not end in .bmp still gets a Windows bitmap.
    const QString path = Path(QStringLiteral("town.png"));
    dlg.SetFilePath(path);
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    QVERIFY(dlg.PressOk());
    QCOMPARE(accepted.count(), 1);
    QVERIFY(prompt.Calls().isEmpty());
    QCOMPARE(dlg.SavedPath(), path);
    QVERIFY(ReadAll(path).startsWith("BM"));
}

// An existing file raises one Question-icon overwrite question that defaults to No. Answering No
// makes PressOk return false and keeps the dialog open with the path, leaves the file untouched
// and leaves SavedPath empty.
void TestFrmPicSave::overwriteAnsweredNoKeepsDialogOpen() {
    DefaultNoPrompt prompt;
    prompt.Script({Prompt::Answer::No});
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    const QString path = Path(QStringLiteral("old.bmp"));
    QVERIFY(WriteText(path, "old picture"));
    dlg.SetFilePath(path);
    QSignalSpy finished(&dlg, &QDialog::finished);

    QVERIFY(!dlg.PressOk());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(dlg.FilePath(), path);
    QCOMPARE(ReadAll(path), QByteArray("old picture"));
    QCOMPARE(dlg.SavedPath(), QString());
    QCOMPARE(prompt.Calls().size(), 1);
    QCOMPARE(prompt.Calls()[0].kind, ScriptedPrompt::Kind::YesNo);
    QCOMPARE(prompt.Calls()[0].text,
             QStringLiteral("Are you sure you want to overwrite: ") + path + "?");
    QCOMPARE(prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(prompt.Calls()[0].icon, Prompt::Icon::Question);
    QCOMPARE(prompt.DefaultNoQuestions(), 1);
}

// Answering Yes replaces the old text file with the half-scale 261 x 261 bitmap.
void TestFrmPicSave::overwriteAnsweredYesReplacesFile() {
    ScriptedPrompt prompt;
    prompt.Script({Prompt::Answer::Yes});
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    const QString path = Path(QStringLiteral("old.bmp"));
    QVERIFY(WriteText(path, "old picture"));
    dlg.SetFilePath(path);
    QSignalSpy accepted(&dlg, &QDialog::accepted);

    QVERIFY(dlg.PressOk());
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(prompt.Calls().size(), 1);
    QCOMPARE(QImage(path).size(), QSize(261, 261));
}

// The browse callback is given the current path text. An empty return counts as cancelled and
// leaves the text as it was.
void TestFrmPicSave::getFileNameCancelledKeepsText() {
    ScriptedPrompt prompt;
    QString offered;
    frmPicSave dlg(prompt, [&](const QString& current) {
        offered = current;
        return QString();
    });
    dlg.Prepare(*mMap);
    dlg.PressGetFileName();
    QCOMPARE(offered, QStringLiteral("/maps/town.bmp"));
    QCOMPARE(dlg.FilePath(), QStringLiteral("/maps/town.bmp"));
}

void TestFrmPicSave::getFileNameChosenReplacesText() {
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, [](const QString&) { return QStringLiteral("/pictures/other.bmp"); });
    dlg.Prepare(*mMap);
    dlg.PressGetFileName();
    QCOMPARE(dlg.FilePath(), QStringLiteral("/pictures/other.bmp"));
}

// "@" stands for the temporary folder and is replaced in both the name and the expected message.
// Empty text and text of blanks get the same request for a name.
void TestFrmPicSave::unwritablePath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Please enter a file name for the map picture.";
    QTest::newRow("blanks") << "   "
                            << "Please enter a file name for the map picture.";
    QTest::newRow("missing folder")
        << "@/no such folder/town.bmp"
        << "Unable to save the map picture to: @/no such folder/town.bmp\n"
           "The folder does not exist.";
    QTest::newRow("a folder") << "@/sub"
                              << "Unable to save the map picture to: @/sub\n"
                                 "That name belongs to a folder.";
}

// The "sub" folder is made for every row, and only the "a folder" row uses it. Each failure beeps
// once, shows one Warning message, keeps the dialog and its path, and creates no file, since the
// entry list counts files only.
void TestFrmPicSave::unwritablePath() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(QDir(mDir->path()).mkdir(QStringLiteral("sub")));
    name.replace(QLatin1Char('@'), mDir->path());
    message.replace(QLatin1Char('@'), mDir->path());
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    dlg.SetFilePath(name);
    QSignalSpy finished(&dlg, &QDialog::finished);

    QVERIFY(!dlg.PressOk());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(dlg.FilePath(), name);
    QCOMPARE(prompt.Beeps(), 1);
    QCOMPARE(prompt.Calls().size(), 1);
    QCOMPARE(prompt.Calls()[0].kind, ScriptedPrompt::Kind::Message);
    QCOMPARE(prompt.Calls()[0].text, message);
    QCOMPARE(prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(prompt.Calls()[0].icon, Prompt::Icon::Warning);
    QCOMPARE(QDir(mDir->path()).entryList(QDir::Files), QStringList());
}

// Skipped as the superuser, who can write to a file even without write permission. The file is
// left readable by its owner only.
void TestFrmPicSave::readOnlyFileIsNotReplaced() {
    if (geteuid() == 0) QSKIP("write protection does not hold for the superuser");
    const QString path = Path(QStringLiteral("locked.bmp"));
    QVERIFY(WriteText(path, "keep me"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    dlg.SetFilePath(path);
    QVERIFY(!dlg.PressOk());
    QCOMPARE(prompt.Texts(), QStringList({QStringLiteral("Unable to save the map picture to: ") +
                                          path + QStringLiteral("\nThe file is read-only.")}));
    QCOMPARE(ReadAll(path), QByteArray("keep me"));
}

// Cancel and then Escape each reject once; nothing is written and no prompt appears.
void TestFrmPicSave::cancelWritesNothing() {
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    dlg.SetFilePath(Path(QStringLiteral("never.bmp")));
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    dlg.PressCancel();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 2);
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("never.bmp"))));
    QVERIFY(prompt.Calls().isEmpty());
}

// Scales 3 and -1 are ignored, so both the selection and the scaled picture stay at half scale.
void TestFrmPicSave::outOfRangeScaleDoesNothing() {
    ScriptedPrompt prompt;
    frmPicSave dlg(prompt, nullptr);
    dlg.Prepare(*mMap);
    const QImage before = dlg.ScaledPicture();
    dlg.SelectScale(3);
    dlg.SelectScale(-1);
    QCOMPARE(dlg.SelectedScale(), int(frmPicSave::kHalfScale));
    QCOMPARE(dlg.ScaledPicture(), before);
}

QTEST_MAIN(TestFrmPicSave)
#include "tst_frm_pic_save.moc"
