// The block catalogue: reading RU_RIDUDO.DAT and its pictures.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "BlockInfo.h"

namespace {

// The picture's fill colour; pixel (0, 0) is red instead, so tests can tell the picture is read
// unturned.
const QRgb kColour = qRgb(30, 140, 90);

// A data folder holding the given catalogue text and the pictures its lines name.
class DataFolder {
public:
    // Writes every picture the catalogue rows name: BMP files, one in a subfolder, one whose name
    // contains a comma, and one PNG.
    DataFolder() {
        QDir(mDir.path()).mkpath(QStringLiteral("sub"));
        for (const char* name : {"B.BMP", "X.BMP", "Z.BMP", "a,b.bmp", "sub/q.bmp"}) {
            WritePicture(QString::fromLatin1(name), "BMP");
        }
        WritePicture(QStringLiteral("P.png"), "PNG");
    }
    QString Path() const { return mDir.path(); }
    // Writes the catalogue text under BlockInfo's own data file name, so Load finds it in Path.
    void WriteData(const QByteArray& text) const {
        QFile file(mDir.filePath(BlockInfo::DataFileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void WritePicture(const QString& name, const char* format) const {
        // Every picture is 8 x 12 with a red top-left pixel, so size and orientation both show
        // after loading.
        QImage image(8, 12, QImage::Format_RGB32);
        image.fill(kColour);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        QVERIFY(image.save(mDir.filePath(name), format));
    }
    // Writes bytes as given, for files that are not valid pictures.
    void WriteRaw(const QString& name, const QByteArray& bytes) const {
        QFile file(mDir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    // The folder and all its files are removed when the DataFolder is destroyed.
    QTemporaryDir mDir;
};

}  // namespace

class TestBlockInfo : public QObject {
    Q_OBJECT

private slots:
    void typeLines_data();
    void typeLines();
    void versionLine_data();
    void versionLine();
    void fileWithoutTypeLines();
    void invalidTypesGiveFixedAnswers();
    void extendingKeepsEarlierEntries();
    void pictureIsLoadedAsDrawn();
    void startOffsetsAreParsedInGroups();
    void missingDataFileFails();
    void missingPictureFails();
    void unreadablePictureFails();
    void emptyPictureNameFails();
    void addEntryExtendsTables();
};

// Each row gives catalogue text, the type to inspect, and the expected width, height, class,
// offsets text, whether a picture loaded, and Count. Count is the highest type number, 37 unless a
// line names a higher type.
void TestBlockInfo::typeLines_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cls");
    QTest::addColumn<QString>("offsets");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("count");
    // A type line is number, class letter, width, height, offsets and picture file, split at
    // commas. S, M and C give classes 1, 2 and 3 in either case; any other letter or none gives 0.
    QTest::newRow("complete line")
        << QByteArray("12S,4,4,0102,B.BMP\r\n") << 12 << 4 << 4 << 1 << "0102" << true << 37;
    QTest::newRow("lower-case class")
        << QByteArray("12s,4,4,,B.BMP") << 12 << 4 << 4 << 1 << "" << true << 37;
    QTest::newRow("class M") << QByteArray("3M,2,2,,B.BMP") << 3 << 2 << 2 << 2 << "" << true << 37;
    QTest::newRow("class c") << QByteArray("4c,2,6,,B.BMP") << 4 << 2 << 6 << 3 << "" << true << 37;
    QTest::newRow("other letter is no class")
        << QByteArray("4X,2,2,,B.BMP") << 4 << 2 << 2 << 0 << "" << true << 37;
    QTest::newRow("digit before comma")
        << QByteArray("12,4,4,,B.BMP") << 12 << 4 << 4 << 0 << "" << true << 37;
    // A type above 37 raises Count to that type. Slots in between stay empty with zeros, and a
    // type past the new Count reports -1.
    QTest::newRow("type 40 extends")
        << QByteArray("40M,2,2,0000,X.BMP") << 40 << 2 << 2 << 2 << "0000" << true << 40;
    QTest::newRow("slot 38 after extension")
        << QByteArray("40M,2,2,0000,X.BMP") << 38 << 0 << 0 << 0 << "" << false << 40;
    QTest::newRow("slot 39 after extension")
        << QByteArray("40M,2,2,0000,X.BMP") << 39 << 0 << 0 << 0 << "" << false << 40;
    QTest::newRow("type 41 past extension")
        << QByteArray("40M,2,2,0000,X.BMP") << 41 << -1 << -1 << 0 << "" << false << 40;
    QTest::newRow("slot 0") << QByteArray("0S,4,4,,Z.BMP") << 0 << 4 << 4 << 1 << "" << true << 37;
    // Only the first four commas split fields, so the picture name keeps its own comma.
    QTest::newRow("comma in picture name")
        << QByteArray("7C,4,4,0000,a,b.bmp") << 7 << 4 << 4 << 3 << "0000" << true << 37;
    // A line beginning with an apostrophe or "//" is a comment, even after blanks. A line with
    // fewer than four commas is skipped.
    QTest::newRow("comment apostrophe")
        << QByteArray("'12S,4,4,0102,B.BMP") << 12 << 0 << 0 << 0 << "" << false << 37;
    QTest::newRow("comment slashes")
        << QByteArray("//12S,4,4,0102,B.BMP") << 12 << 0 << 0 << 0 << "" << false << 37;
    QTest::newRow("blank then apostrophe")
        << QByteArray(" '12S,4,4") << 12 << 0 << 0 << 0 << "" << false << 37;
    QTest::newRow("three commas") << QByteArray("12S,4,4,0102") << 12 << 0 << 0 << 0 << "" << false
                                  << 37;
    QTest::newRow("no comma") << QByteArray("12S 4 4") << 12 << 0 << 0 << 0 << "" << false << 37;
    // "-3S" defines nothing, so type 3 stays empty. Neither an empty first field nor a number past
    // 16 bits creates a type or changes Count.
    QTest::newRow("negative type")
        << QByteArray("-3S,4,4,,B.BMP") << 3 << 0 << 0 << 0 << "" << false << 37;
    QTest::newRow("empty first field")
        << QByteArray(",4,4,,B.BMP") << 0 << 0 << 0 << 0 << "" << false << 37;
    QTest::newRow("type beyond 16 bits")
        << QByteArray("40000S,4,4,,B.BMP") << 37 << 0 << 0 << 0 << "" << false << 37;
    QTest::newRow("width beyond 16 bits")
        << QByteArray("12S,40000,4,,B.BMP") << 12 << 0 << 0 << 0 << "" << false << 37;
    QTest::newRow("height beyond 16 bits")
        << QByteArray("12S,4,-40000,,B.BMP") << 12 << 0 << 0 << 0 << "" << false << 37;
    // Fields are trimmed, read by their leading number, and fractions round half to even: 2.5
    // gives type 2. "&H" reads hex: 0A is 10.
    QTest::newRow("blanks around fields") << QByteArray("12S, 4 , 4 ,  0102  ,  B.BMP  ") << 12 << 4
                                          << 4 << 1 << "0102" << true << 37;
    QTest::newRow("leading-number fields")
        << QByteArray("12S,4x,2%,0102,B.BMP") << 12 << 4 << 2 << 1 << "0102" << true << 37;
    QTest::newRow("fraction type rounds half to even")
        << QByteArray("2.5S,4,4,,B.BMP") << 2 << 4 << 4 << 1 << "" << true << 37;
    QTest::newRow("hex type") << QByteArray("&H0AS,4,4,,B.BMP") << 10 << 4 << 4 << 1 << "" << true
                              << 37;
    // A later line for the same type replaces all of the earlier entry, including clearing its
    // offsets.
    QTest::newRow("later line overwrites") << QByteArray("12S,4,4,0102,B.BMP\r\n12C,8,8,,B.BMP")
                                           << 12 << 8 << 8 << 3 << "" << true << 37;
    // A backslash in the picture name is taken as a path separator on this platform.
    QTest::newRow("backslash in picture name")
        << QByteArray("9S,4,4,,sub\\q.bmp") << 9 << 4 << 4 << 1 << "" << true << 37;
    QTest::newRow("PNG picture") << QByteArray("13M,4,4,,P.png") << 13 << 4 << 4 << 2 << "" << true
                                 << 37;
    // Lines may end in CR LF, a lone LF or a lone CR.
    QTest::newRow("lone LF line ends")
        << QByteArray("'c\n5S,4,4,,B.BMP\n") << 5 << 4 << 4 << 1 << "" << true << 37;
    QTest::newRow("lone CR line ends")
        << QByteArray("'c\r5S,4,4,,B.BMP\r") << 5 << 4 << 4 << 1 << "" << true << 37;
}

void TestBlockInfo::typeLines() {
    QFETCH(QByteArray, text);
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, cls);
    QFETCH(QString, offsets);
    QFETCH(bool, picture);
    QFETCH(int, count);
    DataFolder folder;
    folder.WriteData(text);
    const BlockInfo info = BlockInfo::Load(folder.Path());
    QCOMPARE(int(info.X_Size(type)), width);
    QCOMPARE(int(info.Y_Size(type)), height);
    QCOMPARE(int(info.Class(type)), cls);
    QCOMPARE(info.Start_Points(type), offsets);
    QCOMPARE(!info.Picture(type).isNull(), picture);
    QCOMPARE(int(info.Count()), count);
    // Invalid types report width -1, so validity matches width >= 0 in every row.
    QCOMPARE(info.IsValidType(type), width >= 0);
    // Reading the same text from memory gives the same catalogue.
    const BlockInfo same = BlockInfo::FromText(text, folder.Path());
    QCOMPARE(int(same.X_Size(type)), width);
    QCOMPARE(int(same.Count()), count);
}

void TestBlockInfo::versionLine_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("version");
    // Version is a line starting with upper-case VER in the first column, with trailing blanks
    // trimmed. The last such line wins, and a VER line is never read as a type even when it has
    // enough commas.
    QTest::newRow("version line") << QByteArray("VER 3\r\n") << "VER 3";
    QTest::newRow("trailing blanks trimmed") << QByteArray("VER 3   \r\n") << "VER 3";
    QTest::newRow("no blank") << QByteArray("VER12") << "VER12";
    QTest::newRow("lower case is not") << QByteArray("ver 3") << "";
    QTest::newRow("leading blank is not") << QByteArray(" VER 3") << "";
    QTest::newRow("later replaces earlier") << QByteArray("VER 3\r\nVER 4") << "VER 4";
    QTest::newRow("none") << QByteArray("'comment") << "";
    QTest::newRow("version with commas is still version")
        << QByteArray("VER,1,2,3,B.BMP") << "VER,1,2,3,B.BMP";
}

void TestBlockInfo::versionLine() {
    QFETCH(QByteArray, text);
    QFETCH(QString, version);
    DataFolder folder;
    folder.WriteData(text);
    const BlockInfo info = BlockInfo::Load(folder.Path());
    QCOMPARE(info.Version(), version);
}

void TestBlockInfo::fileWithoutTypeLines() {
    DataFolder folder;
    folder.WriteData("' only a comment\r\nVER 3\r\n\r\n");
    const BlockInfo info = BlockInfo::Load(folder.Path());
    // Count 37 is a type number, so slots 0 to 37, all 38 of them, exist and read as zero; 38 is
    // past the end and reports -1.
    QCOMPARE(int(info.Count()), 37);
    for (int t = 0; t <= 37; ++t) {
        QCOMPARE(int(info.X_Size(t)), 0);
        QCOMPARE(int(info.Y_Size(t)), 0);
        QCOMPARE(int(info.Class(t)), 0);
        QVERIFY(info.Start_Points(t).isEmpty());
        QVERIFY(info.Picture(t).isNull());
    }
    QCOMPARE(int(info.X_Size(38)), -1);
}

void TestBlockInfo::invalidTypesGiveFixedAnswers() {
    DataFolder folder;
    folder.WriteData("12S,4,4,0102,B.BMP");
    const BlockInfo info = BlockInfo::Load(folder.Path());
    // Types below 0 or above Count always give width and height -1, class 0, no offsets text, no
    // picture and no parsed offsets.
    for (int t : {-1, -32768, 38, 32767}) {
        QCOMPARE(int(info.X_Size(t)), -1);
        QCOMPARE(int(info.Y_Size(t)), -1);
        QCOMPARE(int(info.Class(t)), 0);
        QVERIFY(info.Start_Points(t).isEmpty());
        QVERIFY(info.Picture(t).isNull());
        QVERIFY(info.StartOffsets(t).empty());
        QVERIFY(!info.IsValidType(t));
    }
}

void TestBlockInfo::extendingKeepsEarlierEntries() {
    DataFolder folder;
    folder.WriteData("12S,4,4,0102,B.BMP\r\n100C,8,4,,X.BMP\r\n");
    const BlockInfo info = BlockInfo::Load(folder.Path());
    // Extending to 100 keeps type 12's entry. Unnamed slots up to 99 are empty, not invalid.
    QCOMPARE(int(info.Count()), 100);
    QCOMPARE(int(info.X_Size(12)), 4);
    QCOMPARE(info.Start_Points(12), QStringLiteral("0102"));
    QCOMPARE(int(info.X_Size(100)), 8);
    QCOMPARE(int(info.Y_Size(100)), 4);
    QCOMPARE(int(info.X_Size(99)), 0);
}

void TestBlockInfo::pictureIsLoadedAsDrawn() {
    DataFolder folder;
    folder.WriteData("12S,4,4,0102,B.BMP");
    const BlockInfo info = BlockInfo::Load(folder.Path());
    const QImage& picture = info.Picture(12);
    QCOMPARE(picture.size(), QSize(8, 12));
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(picture.pixel(7, 11), kColour);
    // Copies of the catalogue share the picture.
    const BlockInfo copy = info;
    // Equal cache keys show the copy shares the loaded image rather than reloading or duplicating
    // it.
    QCOMPARE(copy.Picture(12).cacheKey(), picture.cacheKey());
}

void TestBlockInfo::startOffsetsAreParsedInGroups() {
    DataFolder folder;
    // Offsets are read in four-character groups, two for the column and two for the row:
    // "00000307" gives (0, 0) and (3, 7).
    folder.WriteData("20C,4,8,00000307,B.BMP\r\n21C,4,4, 1 2,B.BMP\r\n22C,4,4,010,B.BMP\r\n");
    const BlockInfo info = BlockInfo::Load(folder.Path());
    const auto& two = info.StartOffsets(20);
    QCOMPARE(int(two.size()), 2);
    QCOMPARE(two[0].column, 0.0);
    QCOMPARE(two[0].row, 0.0);
    QCOMPARE(two[1].column, 3.0);
    QCOMPARE(two[1].row, 7.0);
    // The offsets field is trimmed: " 1 2" is stored as "1 2", still column 1, row 2.
    QCOMPARE(info.Start_Points(21), QStringLiteral("1 2"));
    QCOMPARE(int(info.StartOffsets(21).size()), 1);
    QCOMPARE(info.StartOffsets(21)[0].column, 1.0);
    QCOMPARE(info.StartOffsets(21)[0].row, 2.0);
    // A short last group still counts, its missing characters read as 0.
    QCOMPARE(int(info.StartOffsets(22).size()), 1);
    QCOMPARE(info.StartOffsets(22)[0].column, 1.0);
    QCOMPARE(info.StartOffsets(22)[0].row, 0.0);
}

void TestBlockInfo::missingDataFileFails() {
    QTemporaryDir dir;
    // A folder without the data file throws CatalogueError, and its message names the missing
    // file.
    QVERIFY_THROWS_EXCEPTION(CatalogueError, BlockInfo::Load(dir.path()));
    try {
        BlockInfo::Load(dir.path());
    } catch (const CatalogueError& e) {
        QVERIFY(e.Message().contains(BlockInfo::DataFileName()));
    }
}

void TestBlockInfo::missingPictureFails() {
    DataFolder folder;
    folder.WriteData("12S,4,4,0102,B.BMP\r\n13S,4,4,,NOPE.BMP\r\n");
    // One missing picture fails the whole load, even after a good line.
    QVERIFY_THROWS_EXCEPTION(CatalogueError, BlockInfo::Load(folder.Path()));
}

void TestBlockInfo::unreadablePictureFails() {
    DataFolder folder;
    // A file that exists but cannot be decoded as a picture also fails the load.
    folder.WriteRaw(QStringLiteral("JUNK.BMP"), QByteArray("this is not a picture"));
    folder.WriteData("13S,4,4,,JUNK.BMP\r\n");
    QVERIFY_THROWS_EXCEPTION(CatalogueError, BlockInfo::Load(folder.Path()));
}

void TestBlockInfo::emptyPictureNameFails() {
    DataFolder folder;
    // Four commas with nothing after them leave an empty picture name, which fails rather than
    // leaving the type without a picture.
    folder.WriteData("13S,4,4,0000,\r\n");
    QVERIFY_THROWS_EXCEPTION(CatalogueError, BlockInfo::Load(folder.Path()));
}

void TestBlockInfo::addEntryExtendsTables() {
    // A default catalogue already has Count 37 with no data file read.
    BlockInfo info;
    QCOMPARE(int(info.Count()), 37);
    // AddEntry raises Count to a higher type just as a data line does, leaving 49 empty. A
    // negative type changes nothing.
    info.AddEntry(50, 2, 4, 8, QStringLiteral("0102"), QImage());
    QCOMPARE(int(info.Count()), 50);
    QCOMPARE(int(info.X_Size(50)), 4);
    QCOMPARE(int(info.Y_Size(50)), 8);
    QCOMPARE(int(info.X_Size(49)), 0);
    info.AddEntry(-1, 2, 4, 8, QString(), QImage());
    QCOMPARE(int(info.Count()), 50);
}

// QTEST_MAIN supplies main and runs every private slot in turn.
QTEST_MAIN(TestBlockInfo)
#include "tst_block_info.moc"
