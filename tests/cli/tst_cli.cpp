// Runs the real ridudo-cli on maps made in a temporary folder, with a small
// catalogue of its own, and checks exit status, output and written files.
#include <sys/stat.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "AppInfo.h"
#include "BlockInfo.h"
#include "MapPicture.h"
#include "Prompt.h"
#include "SmallDisk.h"
#include "VX_Map.h"

namespace {

// The outcome of one run. status is the exit code, -1 when the program did not exit normally, and
// -2 when Run gave up waiting.
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// Lines joined by CR LF, with one more after the last; toLatin1 keeps each character as a single
// byte.
QByteArray Crlf(const QStringList& lines) {
    return (lines.join(QLatin1String("\r\n")) + "\r\n").toLatin1();
}

// A 32 x 32 map tiled by 4 x 4 blocks of type 12 (start point cell at +1,+2),
// with start points on the first two blocks.
QByteArray TiledMap(int startPoints = 2, bool hole = false) {
    // A version 3 header, the size, then the BLOCKS list.
    QStringList lines{"VER03", "", "XDIM 32", "YDIM 32", "", "BLOCKS"};
    // Eight by eight blocks, 64 in all, at x and y 0, 4, ..., 28.
    for (int y = 0; y < 32; y += 4) {
        for (int x = 0; x < 32; x += 4) {
            // With hole set, the block at 0,0 is left out. Cells 0..3 of rows 0..3 then have no
            // block: these are the 16 holes that Holes("bad.map", 4, 4) expects.
            if (hole && x == 0 && y == 0) continue;
            // Each number is right-aligned in four characters: 4, 0, 12 gives "   4   0  12".
            lines << QString::asprintf("%4d%4d%4d", x, y, 12);
        }
    }
    // The block list's terminator, a blank line, then the start point list.
    lines << "  -1  -1  -1"
          << ""
          << "STARTPOINTS";
    // Start point i lies on cell 4i+1, 2, the permitted cell of block 4i, 0, so the first two are
    // 1,2 and 5,2. Without the block at 0,0, the point 1,2 has no block under it.
    for (int i = 0; i < startPoints; ++i) lines << QString::asprintf("%4d%4d", 4 * i + 1, 2);
    lines << "  -1  -1"
          << ""
          << "' test map";
    return Crlf(lines);
}

// A 200 x 200 map whose blocks all lie past its right edge, each with two
// start points, one on the cell its type permits and one on its corner: a
// lookup of the blocks outside for every start point would take minutes here.
// Fields of the file hold 0 to 999 here: past 46,500 blocks the places repeat.
QPoint OutsidePlace(int i) {
    // x runs 256, 260, ... up to 256 + 185*4 = 996, all past the 200-cell width. y steps by 4 once
    // every 186 blocks and wraps after 250 rows, so block 187 lands at 260, 4.
    return QPoint(256 + i % 186 * 4, i / 186 % 250 * 4);
}

QByteArray OutsideMap(int count) {
    // The same layout as TiledMap, written straight into bytes.
    QByteArray text = "VER03\r\n\r\nXDIM 200\r\nYDIM 200\r\n\r\nBLOCKS\r\n";
    for (int i = 0; i < count; ++i) {
        const QPoint p = OutsidePlace(i);
        text += QString::asprintf("%4d%4d%4d\r\n", p.x(), p.y(), 12).toLatin1();
    }
    // Ends the block list; the start points then follow in block order.
    text += "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n";
    for (int i = 0; i < count; ++i) {
        const QPoint p = OutsidePlace(i);
        // Two per block: x+1, y+2, the type's permitted cell, and x, y, its corner. For block 0
        // these are 257,2 and 256,0; infoOfBlocksOutside expects only the second to be reported.
        text += QString::asprintf("%4d%4d\r\n%4d%4d\r\n", p.x() + 1, p.y() + 2, p.x(), p.y())
                    .toLatin1();
    }
    return text + "  -1  -1\r\n\r\n' test map\r\n";
}

// The hole problems of the cells (0..w-1, 0..h-1) of a map, row by row.
QStringList Holes(const QString& file, int w, int h) {
    QStringList holes;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // %1 is the file, and %2 and %3 the cell, each used twice. File "bad.map" and cell 1,0
            // give "bad.map hole 1,0,1,1 Hole in map @1,0".
            holes << QStringLiteral("%1 hole %2,%3,1,1 Hole in map @%2,%3").arg(file).arg(x).arg(y);
        }
    }
    return holes;
}

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

private:
    // Holds every file the runs read and write; it is removed together with the object.
    QTemporaryDir mDir;
    // The catalogue folder that Run passes as --data-dir.
    QString mData;

    QString Path(const QString& name) const { return mDir.filePath(name); }

    // On failure QVERIFY returns from this function, which fails the current test function before
    // anything is written.
    void Write(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    Result Run(QStringList args, bool withData = true) {
        // --data-dir goes last, after the command's own arguments; withData false leaves the
        // argument list exactly as given.
        if (withData) args << "--data-dir" << mData;
        QProcess p;
        p.start(QStringLiteral(RIDUDO_BIN_DIR "/ridudo-cli"), args);
        // A hang must not read as a clean exit.
        if (!p.waitForFinished(60000)) {
            p.kill();
            // Waits for the killed process, so it does not outlive the run.
            p.waitForFinished();
            return {-2, QString(), QStringLiteral("ridudo-cli did not finish")};
        }
        // A crash reports -1 whatever exit code the process object holds. Both outputs are decoded
        // in the local 8-bit encoding.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

private slots:
    void initTestCase() {
        QVERIFY(mDir.isValid());
        mData = Path("DATA");
        QVERIFY(QDir().mkpath(mData));
        // Two 16 x 16 block pictures in different colours, so a drawing that used the wrong block
        // would differ.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(qRgb(200, 40, 40));
        QVERIFY(picture.save(mData + "/B12.BMP", "BMP"));
        picture.fill(qRgb(40, 40, 200));
        QVERIFY(picture.save(mData + "/B34.BMP", "BMP"));
        // Types 12 and 34 with their pictures; the tiled maps use type 12 only.
        Write("DATA/RU_RIDUDO.DAT",
              Crlf({"' test catalogue", "VER 3", "12S,4,4,0102,B12.BMP", "34,4,4,,B34.BMP"}));
        Write("good.map", TiledMap());
        // One start point, and no block at 0,0.
        Write("bad.map", TiledMap(1, true));
        // No blocks and no start points, so every one of its 1,024 cells is a hole.
        Write("empty.map", Crlf({"VER03", "XDIM 32", "YDIM 32", "BLOCKS", "  -1  -1  -1",
                                 "STARTPOINTS", "  -1  -1"}));
        // The bottom-right block of a tiled map, and one reaching past both edges.
        QByteArray edge = TiledMap();
        // The extra block at 30,30 covers cells 30..33 on both axes, past the 32-cell map. It also
        // overlaps the block at 28,28, which covers 28..31.
        edge.replace("  28  28  12\r\n", "  28  28  12\r\n  30  30  12\r\n");
        Write("edge.map", edge);
        // Quotes, backslashes, tabs, a control character and Latin-1 letters in
        // the texts; numbers that JSON writes in several forms.
        Write("odd.sce",
              "VOD_VER10\r\n\r\nFUNDS 250000\r\nMAP good.map\r\nRANDOM 1\r\n\r\n"
              "PLAYER 1 0 1 Vinnie \"The\" \\ b\xe9\x01\r\nPLAYER 2 4 0\r\nALLIANCE 2 1\r\n"
              "VCOND 1 1 1000000.5\r\nVCOND 2 1 1e20 3.25\r\n"
              "UNIT 12 1 17 15 0 1 N\xe4me\r\n\r\nSCENARIONAME {Odd \\ \"name\" \xa9}\r\n"
              "STORYTEXT {line1\r\nline2\t}\r\n");
        // Whole but for the start point terminator and the comment line.
        const QByteArray tiled = TiledMap();
        // lastIndexOf matters here: the block terminator ends with the same bytes, and only the
        // last match is the start point terminator. The file keeps every block and start point but
        // loses that terminator, the blank line and the comment.
        Write("short.map", tiled.left(tiled.lastIndexOf("  -1  -1\r\n")));
        // A pipe nobody writes to: opening it would wait for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(Path("pipe.map")).constData(), 0600), 0);
        // 150,000 blocks and 300,000 start points, all outside the map; the places repeat after
        // 46,500 blocks.
        Write("outside.map", OutsideMap(150000));
    }

    void check_data() {
        // out is the expected start of standard output and err a part of standard error; %1 in
        // either stands for the temporary folder.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("clean map") << QStringList{"good.map"} << 0 << "No errors found.\n"
                                   << "";
        // Only the start of the report is compared, so the later holes of the 4 x 4 gap need not
        // be listed.
        QTest::newRow("map with errors") << QStringList{"bad.map"} << 1
                                         << "Errors found:\nInvalid start point @1,2\nInvalid "
                                            "number of start points (1)\nHole in "
                                            "map @0,0\nHole in map @1,0\n"
                                         << "";
        QTest::newRow("missing file") << QStringList{"none.map"} << 2 << ""
                                      << "cannot read";
        // The message names the path. Status 2 shows the pipe was refused rather than opened and
        // waited on.
        QTest::newRow("pipe") << QStringList{"pipe.map"} << 2 << ""
                              << "cannot read %1/pipe.map: not a plain file";
        // Within the run's time limit only when the work grows linearly.
        QTest::newRow("blocks and start points outside the map")
            << QStringList{"outside.map"} << 1
            << "Errors found:\nInvalid block @256,0\nInvalid block @260,0\n"
            << "";
        QTest::newRow("no map") << QStringList{} << 2 << ""
                                << "at least one map";
        // Each file gets a header line with its path, and the status is the worst of the files.
        QTest::newRow("several maps")
            << QStringList{"good.map", "bad.map"} << 1
            << "==> %1/good.map <==\nNo errors found.\n==> %1/bad.map <==\nErrors found:"
            << "";
        // The unreadable file's 2 outranks bad.map's 1, and bad.map's report is still printed
        // first.
        QTest::newRow("one unreadable among several wins")
            << QStringList{"bad.map", "none.map"} << 2 << "==> %1/bad.map <==\nErrors found:"
            << "cannot read";
        // What was read checks clean, but the file is not the whole map.
        QTest::newRow("map that ended early")
            << QStringList{"short.map"} << 1 << "No errors found.\n"
            << "%1/short.map: " + VX_Map::TruncatedMessage();
        // One early end among clean maps is enough for status 1.
        QTest::newRow("ended early among clean maps")
            << QStringList{"short.map", "good.map"} << 1
            << "==> %1/short.map <==\nNo errors found.\n==> %1/good.map <==\nNo errors found.\n"
            << "%1/short.map: " + VX_Map::TruncatedMessage();
    }

    void check() {
        QFETCH(QStringList, files);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QStringList args{"check"};
        for (const QString& f : files) args << Path(f);
        Result r = Run(args);
        QCOMPARE(r.status, status);
        const QString expected = QString(out).replace("%1", mDir.path());
        // A prefix comparison, because the reports may continue past the expected text.
        QVERIFY2(r.out.left(expected.size()) == expected, qPrintable(r.out));
        // An empty err is contained in any text, so those rows leave standard error unchecked.
        QVERIFY2(r.err.contains(QString(err).replace("%1", mDir.path())), qPrintable(r.err));
    }

    void checkJson_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("problems");  // "file kind x,y,w,h text" ("-": no cells)
        QTest::newRow("clean map") << QStringList{"good.map"} << 0 << QStringList{};
        QTest::newRow("map with errors")
            << QStringList{"bad.map"} << 1
            << QStringList{"bad.map invalid-start-point 1,2,1,1 Invalid start point @1,2",
                           "bad.map start-point-count - Invalid number of start points (1)"} +
                   Holes("bad.map", 4, 4);
        // good.map twice adds nothing. bad.map's problems appear once, in the one array that
        // covers every file.
        QTest::newRow("several maps")
            << QStringList{"good.map", "bad.map", "good.map"} << 1
            << QStringList{"bad.map invalid-start-point 1,2,1,1 Invalid start point @1,2",
                           "bad.map start-point-count - Invalid number of start points (1)"} +
                   Holes("bad.map", 4, 4);
        // No cap: all 1,024 holes of an empty map.
        QTest::newRow("empty map")
            << QStringList{"empty.map"} << 1
            << QStringList{"empty.map start-point-count - Invalid number of start points (0)"} +
                   Holes("empty.map", 32, 32);
        // The block past the edge gives two problems, each covering the block's 4 x 4 cells; the
        // rest of the tiled map is clean.
        QTest::newRow("block past the edge")
            << QStringList{"edge.map"} << 1
            << QStringList{"edge.map invalid-block 30,30,4,4 Invalid block @30,30",
                           "edge.map overlap 30,30,4,4 Block @30,30 overlaps block @28,28"};
        // Status 2 for the missing file, with an empty array.
        QTest::newRow("missing file among others")
            << QStringList{"none.map", "good.map"} << 2 << QStringList{};
        // The early end raises the status to 1 without adding an entry to the array.
        QTest::newRow("map that ended early") << QStringList{"short.map"} << 1 << QStringList{};
    }

    // check --json: one array of every problem, as a document Qt would write.
    void checkJson() {
        QFETCH(QStringList, files);
        QFETCH(int, status);
        QFETCH(QStringList, problems);
        QStringList args{"check", "--json"};
        for (const QString& f : files) args << Path(f);
        Result r = Run(args);
        QCOMPARE(r.status, status);
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8());
        QVERIFY2(doc.isArray(), qPrintable(r.out));
        // The output must equal Qt's indented writing of the same document byte for byte,
        // including key order, spacing and number forms.
        QCOMPARE(doc.toJson(QJsonDocument::Indented), r.out.toUtf8());
        QStringList words;
        for (const QJsonValue& v : doc.array()) {
            const QJsonObject o = v.toObject();
            QStringList cells;
            // cells is either null or an array of four numbers x, y, w, h, joined here with
            // commas.
            for (const QJsonValue& c : o["cells"].toArray()) cells << QString::number(c.toInt());
            // QJsonObject gives its keys sorted, so this requires exactly these four keys in each
            // problem.
            QCOMPARE(o.keys(), (QStringList{"cells", "file", "kind", "text"}));
            words << QStringLiteral("%1 %2 %3 %4")
                         .arg(QFileInfo(o["file"].toString()).fileName(), o["kind"].toString(),
                              o["cells"].isNull() ? QStringLiteral("-") : cells.join(','),
                              o["text"].toString());
        }
        QCOMPARE(words, problems);
    }

    // Each JSON command writes what QJsonDocument would write for its content.
    void jsonIsCanonical_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("info") << QStringList{"info", "bad.map", "--json"};
        QTest::newRow("info of an empty map") << QStringList{"info", "empty.map", "--json"};
        QTest::newRow("scenario") << QStringList{"scenario", "odd.sce", "--json"};
    }

    void jsonIsCanonical() {
        QFETCH(QStringList, args);
        // The file operand becomes a path in the temporary folder.
        args[1] = Path(args[1]);
        Result r = Run(args);
        QCOMPARE(r.status, 0);
        const QByteArray out = r.out.toUtf8();
        const QJsonDocument doc = QJsonDocument::fromJson(out);
        // Each of these commands writes one object, not an array.
        QVERIFY2(doc.isObject(), qPrintable(r.out));
        QCOMPARE(doc.toJson(QJsonDocument::Indented), out);
    }

    void scenarioJson() {
        Result r = Run({"scenario", Path("odd.sce"), "--json"});
        QCOMPARE(r.status, 0);
        const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // The braces are gone, and the quotes, the backslash and the last letter survive the JSON
        // escaping.
        QCOMPARE(doc["scenarioName"].toString(), QString::fromUtf8("Odd \\ \"name\" \u00a9"));
        const QJsonArray players = doc["players"].toArray();
        QCOMPARE(players.size(), 2);
        // The name keeps everything after the player's numbers, the control character too.
        QCOMPARE(players[0].toObject()["name"].toString(),
                 QString::fromUtf8("Vinnie \"The\" \\ b\u00e9\u0001"));
        // The ALLIANCE line for player 2 gives it ally 1.
        QCOMPARE(players[1].toObject()["ally"].toInt(), 1);
        const QJsonArray conditions = doc["conditions"].toArray();
        QCOMPARE(conditions.size(), 2);
        // 1000000.5 and 1e20 come back as the same numbers, whatever form the JSON writes them in.
        QCOMPARE(conditions[0].toObject()["parms"].toArray(), (QJsonArray{1000000.5}));
        QCOMPARE(conditions[1].toObject()["parms"].toArray(), (QJsonArray{1e20, 3.25}));
        QCOMPARE(doc["units"].toArray()[0].toObject()["name"].toString(),
                 QString::fromUtf8("N\u00e4me"));
        // The MAP line names good.map in the scenario's folder, and that map's size comes back
        // with the scenario.
        QCOMPARE(doc["map"].toObject()["xSize"].toInt(), 32);
        // Text inside braces keeps its CR LF and its trailing tab.
        QCOMPARE(doc["texts"].toArray()[0].toString(), QString("line1\r\nline2\t"));
    }

    void infoJson() {
        Result r = Run({"info", Path("good.map"), "--json"});
        QCOMPARE(r.status, 0);
        QJsonObject info = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // VER03 reads as 3.
        QCOMPARE(info["version"].toInt(), 3);
        QCOMPARE(info["xSize"].toInt(), 32);
        QCOMPARE(info["ySize"].toInt(), 32);
        QJsonArray blocks = info["blocks"].toArray();
        QCOMPARE(blocks.size(), 64);
        // The second block is 4, 0, because blocks run along x first, as TiledMap writes them.
        QCOMPARE(blocks[1].toArray(), (QJsonArray{4, 0, 12}));
        // The two start points TiledMap places, as x, y pairs.
        QCOMPARE(info["startPoints"].toArray(), (QJsonArray{QJsonArray{1, 2}, QJsonArray{5, 2}}));
        // info carries the same report that check prints.
        QCOMPARE(info["check"].toString(), QString("No errors found."));
    }

    // The pipe is refused without being opened, on the way to the reason too.
    void infoOfPipe() {
        Result r = Run({"info", Path("pipe.map"), "--json"});
        QCOMPARE(r.status, 2);
        // The reason follows the path, as check prints it for the same file.
        QVERIFY2(r.err.contains(Path("pipe.map") + ": not a plain file"), qPrintable(r.err));
    }

    // Within the run's time limit only when the work grows linearly.
    void infoOfBlocksOutside() {
        Result r = Run({"info", Path("outside.map"), "--json"});
        QCOMPARE(r.status, 0);
        const QJsonObject info = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // Every block and both start points of each are listed, though all lie outside the map.
        QCOMPARE(info["blocks"].toArray().size(), 150000);
        QCOMPARE(info["startPoints"].toArray().size(), 300000);
        const QString report = info["check"].toString();
        QVERIFY(report.startsWith("Errors found:\nInvalid block @256,0\n"));
        // The corner start point of block 0 is reported and its permitted-cell one is not, so
        // start points outside the map are still judged against the block they stand on.
        QVERIFY(report.contains("Invalid start point @256,0\n"));
        QVERIFY(!report.contains("Invalid start point @257,2\n"));
    }

    // Without --json, info refuses with status 2.
    void infoNeedsJson() { QCOMPARE(Run({"info", Path("good.map")}).status, 2); }

    void render_data() {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QString>("suffix");
        // An absent --scale draws at full size.
        QTest::newRow("default is full") << "" << 1 << "bmp";
        QTest::newRow("full") << "full" << 1 << "bmp";
        QTest::newRow("half") << "half" << 2 << "bmp";
        QTest::newRow("quarter") << "quarter" << 4 << "bmp";
        QTest::newRow("png") << "half" << 2 << "png";
    }

    // The written picture equals the drawing the editor's export writes.
    void render() {
        QFETCH(QString, scale);
        QFETCH(int, divisor);
        QFETCH(QString, suffix);
        // One file per divisor and suffix; the default row and the full row write the same file.
        const QString out = Path(QStringLiteral("picture-%1.%2").arg(divisor).arg(suffix));
        QStringList args{"render", Path("good.map"), out};
        if (!scale.isEmpty()) args << "--scale" << scale;
        Result r = Run(args);
        QCOMPARE(r.status, 0);
        QImage written(out, suffix == "bmp" ? "BMP" : "PNG");
        QVERIFY(!written.isNull());
        // The editor's own code reads the same map with the same catalogue, without prompts, to
        // draw the expected picture.
        SilentPrompt prompt;
        VX_Map map(BlockInfo::Load(mData), prompt);
        map.ReadFile(Path("good.map"));
        QImage expected = MapPicture::Scaled(MapPicture::Full(map), divisor);
        QCOMPARE(written.size(), expected.size());
        // Both are converted to RGB32, so only the pixels are compared and not the file's pixel
        // format.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
        // 32 cells of 4 pixels, 4 pixels of margin left and top, 6 right and bottom.
        QCOMPARE(written.width(), 138 / divisor);
    }

    void renderMarked_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QRect>("changed");  // null: nothing
        // The start point count's frame stands 2 pixels outside the map's
        // cells (pixels 4..131 at full scale, 2..65 at half) and holds the
        // other marks.
        QTest::newRow("errors") << "bad.map"
                                << "" << 1 << QRect(2, 2, 132, 132);
        QTest::newRow("errors at half scale") << "bad.map"
                                              << "half" << 2 << QRect(0, 0, 68, 68);
        // good.map has no problems, so --marked must leave every pixel as it was.
        QTest::newRow("clean map") << "good.map"
                                   << "" << 1 << QRect();
    }

    // --marked paints the check's problems over the picture, and only then.
    void renderMarked() {
        QFETCH(QString, file);
        QFETCH(QString, scale);
        QFETCH(int, divisor);
        QFETCH(QRect, changed);
        // The file and the scale are in the name, so no two rows share an output.
        const QString plain = Path("plain-" + file + scale + ".png");
        const QString marked = Path("marked-" + file + scale + ".png");
        QStringList extra;
        if (!scale.isEmpty()) extra << "--scale" << scale;
        QCOMPARE(Run(QStringList{"render", Path(file), plain} + extra).status, 0);
        QCOMPARE(Run(QStringList{"render", Path(file), marked, "--marked"} + extra).status, 0);
        const QImage a = QImage(plain).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage(marked).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(a.size(), b.size());
        QRect box;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                // The bounding box of every pixel that differs. |= with a null box yields the
                // other box, so the first differing pixel starts it.
                if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
            }
        }
        if (changed.isNull()) {
            QVERIFY(box.isNull());
            return;
        }
        QCOMPARE(box, changed);
        // The hole at cell (3, 0) is tinted red over its block-less background.
        const QRgb hole = b.pixel(17 / divisor, 5 / divisor);
        // Red at full strength and green kept below 200, so the tint shows.
        QVERIFY2(qRed(hole) == 255 && qGreen(hole) < 200, qPrintable(QString::number(hole, 16)));
    }

    void renderRefusesBadArguments_data() {
        QTest::addColumn<QStringList>("args");
        // Only the map operand becomes a full path; each row must end with status 2.
        QTest::newRow("unknown scale")
            << QStringList{"render", "good.map", "x.bmp", "--scale", "tiny"};
        QTest::newRow("unknown format") << QStringList{"render", "good.map", "x.gif"};
        QTest::newRow("missing output") << QStringList{"render", "good.map"};
    }

    void renderRefusesBadArguments() {
        QFETCH(QStringList, args);
        args[1] = Path(args[1]);
        QCOMPARE(Run(args).status, 2);
    }

    void resaveRoundTrip() {
        Result r = Run({"resave", Path("good.map"), Path("copy.map")});
        QCOMPARE(r.status, 0);
        QFile copy(Path("copy.map"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QByteArray bytes = copy.readAll();
        QByteArray original = TiledMap();
        // Everything but the closing comment line is the same.
        QCOMPARE(bytes.left(bytes.lastIndexOf("'")), original.left(original.lastIndexOf("'")));
    }

    void resaveRefusedPrintsTheMessage() {
        // A single start point is read without complaint but refused on saving.
        Write("one-start.map", TiledMap(1));
        Result r = Run({"resave", Path("one-start.map"), Path("never.map")});
        QCOMPARE(r.status, 1);
        // The message carries the number and the text of the save error.
        QVERIFY2(
            r.err.contains("Error saving file: -2147221500 = There are too few starting points."),
            qPrintable(r.err));
        // A refused save creates no file.
        QVERIFY(!QFile::exists(Path("never.map")));
    }

    // A map that ended early is not copied as if it were whole.
    void resaveOfMapThatEndedEarly() {
        // Status 1, with the truncation message naming the source file.
        Result r = Run({"resave", Path("short.map"), Path("short-copy.map")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(Path("short.map") + ": " + VX_Map::TruncatedMessage()),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(Path("short-copy.map")));
    }

    // A full disk: the last saved map stays whole, the failure names the file
    // and the reason, and the exit status says it failed.
    void resaveOntoFullDisk() {
        SmallDisk disk;
        // Skipped, with the reason, where no small disk can be mounted.
        if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
        const QString target = disk.FilePath(QStringLiteral("doc.map"));
        QCOMPARE(Run({"resave", Path("good.map"), target}).status, 0);
        QCOMPARE(Run({"resave", Path("good.map"), target}).status, 0);  // makes doc.bak
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The bytes of the last good save, compared again after the failure.
        const QByteArray before = saved.readAll();
        saved.close();
        // Fill leaves no room, so the next save cannot complete.
        QVERIFY(disk.Fill());
        // A map large enough that writing it needs room the disk no longer has.
        Write("many.map", OutsideMap(2000));
        Result r = Run({"resave", Path("many.map"), target});
        QCOMPARE(r.status, 1);
        // The message names the target and the reason.
        QVERIFY2(
            r.err.contains(QStringLiteral("Error saving file: 61 = %1: Disk full").arg(target)),
            qPrintable(r.err));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The failed save leaves the earlier file byte for byte as it was.
        QCOMPARE(saved.readAll(), before);
    }

    // A pipe or a device as the target is refused by name, without a wait.
    void resaveOntoSpecialFile_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("what");
        QTest::newRow("pipe") << "pipe.map"
                              << "is a pipe (FIFO)";
        QTest::newRow("device") << "/dev/null"
                                << "is a device";
    }

    void resaveOntoSpecialFile() {
        QFETCH(QString, target);
        QFETCH(QString, what);
        // /dev/null stays as given; the pipe's name becomes its path in the temporary folder.
        const QString path = target.startsWith('/') ? target : Path(target);
        Result r = Run({"resave", Path("good.map"), path});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(path + " " + what), qPrintable(r.err));
        // Afterwards the target is still not a regular file.
        QVERIFY(!QFileInfo(path).isFile());
    }

    void missingCatalogue() {
        // withData false, so the missing folder is the only --data-dir given.
        Result r = Run({"check", Path("good.map"), "--data-dir", Path("nowhere")}, false);
        QCOMPARE(r.status, 2);
        // The error names the catalogue file it looked for.
        QVERIFY2(r.err.contains("RU_RIDUDO.DAT"), qPrintable(r.err));
    }

    // One rule for every command: 0 done, 1 what was read was found wanting
    // or refused, 2 what cannot be read and wrong arguments (an option the
    // command does not take among them, named with the command).
    void exitStatusRule_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");  // a part of standard error; empty: not checked
        const QString none = Path("none.map");
        const QString noScenario = Path("none.sce");
        // Every output written by these rows starts with this name, so exitStatusRule can check
        // that no failing run left one behind.
        const QString out = Path("status-out");
        QTest::newRow("check, clean") << QStringList{"check", Path("good.map")} << 0 << "";
        QTest::newRow("check, problems") << QStringList{"check", Path("bad.map")} << 1 << "";
        QTest::newRow("check, ended early") << QStringList{"check", Path("short.map")} << 1 << "";
        QTest::newRow("check, unreadable among clean")
            << QStringList{"check", Path("good.map"), none} << 2 << "";
        QTest::newRow("render, unreadable") << QStringList{"render", none, out + ".png"} << 2 << "";
        // The missing folder makes the write fail after the map was read, so the status is 1.
        QTest::newRow("render, output not written")
            << QStringList{"render", Path("good.map"), Path("missing/out.png")} << 1
            << "cannot write";
        QTest::newRow("resave map, unreadable")
            << QStringList{"resave", none, out + ".map"} << 2 << "";
        // bad.map is read, but its save is refused.
        QTest::newRow("resave map, refused")
            << QStringList{"resave", Path("bad.map"), out + ".map"} << 1 << "Error saving file";
        QTest::newRow("resave scenario, unreadable")
            << QStringList{"resave", noScenario, out + ".sce"} << 2 << "File not found";
        QTest::newRow("info, unreadable") << QStringList{"info", none, "--json"} << 2 << "";
        QTest::newRow("scenario, unreadable")
            << QStringList{"scenario", noScenario, "--json"} << 2 << "File not found";
        QTest::newRow("scenario, a map")
            << QStringList{"scenario", Path("good.map"), "--json"} << 2 << "not a scenario";
        QTest::newRow("thumbnail, unreadable map")
            << QStringList{"thumbnail", none, out + ".png", "--size", "8"} << 2 << "";
        QTest::newRow("thumbnail, unreadable scenario")
            << QStringList{"thumbnail", noScenario, out + ".png", "--size", "8"} << 2 << "";
        QTest::newRow("transform, unreadable")
            << QStringList{"transform", none, out + ".map", "--mirror", "x"} << 2 << "";
        QTest::newRow("transform, result refused")
            << QStringList{"transform", Path("bad.map"), out + ".map", "--mirror", "x"} << 1
            << "Cannot mirror";
        QTest::newRow("fairness, unreadable") << QStringList{"fairness", none} << 2 << "";
        // The test catalogue has no headquarters blocks: read, and found wanting.
        QTest::newRow("generate, refused") << QStringList{"generate",  out + ".map", "--size", "64",
                                                          "--players", "2",          "--seed", "1"}
                                           << 1 << "lacks what a city is made of";
        // A value outside the range is a wrong argument, so the status is 2.
        QTest::newRow("generate, players out of range")
            << QStringList{"generate", out + ".map", "--size", "64", "--players", "17"} << 2
            << "--players takes 2 to 16";
        // Each command with one option it does not take; the message names only that option.
        const QList<QStringList> refused = {
            {"generate", out + ".map", "--size", "64", "--players", "2", "--mirror", "x"},
            {"check", Path("good.map"), "--scale", "half"},
            {"render", Path("good.map"), out + ".png", "--json"},
            {"resave", noScenario, out + ".sce", "--marked"},
            {"info", Path("good.map"), "--json", "--print-seed"},
            {"scenario", noScenario, "--json", "--players", "2"},
            {"thumbnail", Path("good.map"), out + ".png", "--size", "8", "--json"},
            {"transform", Path("good.map"), out + ".map", "--mirror", "x", "--radius", "3"},
            {"fairness", Path("good.map"), "--map-dir", Path("maps")},
        };
        for (const QStringList& args : refused) {
            // The option is the last argument, or the one before it when the last is its value:
            // "--scale", "half" gives --scale, and a closing "--json" gives --json.
            const QString option = args.at(args.size() - (args.last().startsWith("--") ? 1 : 2));
            // Row names read like "check with --scale".
            QTest::newRow(qPrintable(args.first() + QStringLiteral(" with ") + option))
                << args << 2
                << QStringLiteral("ridudo-cli: %1 does not take %2; see ridudo-cli --help")
                       .arg(args.first(), option);
        }
        // For resave the refusal names the kind of file read: a map does not take --map-dir.
        QTest::newRow("resave of a map with --map-dir")
            << QStringList{"resave", Path("good.map"), out + ".map", "--map-dir", Path("maps")} << 2
            << "resave of a map does not take --map-dir";
    }

    void exitStatusRule() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Result r = Run(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Refused arguments are refused before anything is read or written.
        if (message.contains(QLatin1String("does not take"))) {
            QCOMPARE(r.out, QString());
            QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        }
        // No failing row leaves a status-out file, whichever suffix it would have had.
        for (const char* suffix : {".map", ".png", ".sce"}) {
            if (status != 0) QVERIFY(!QFile::exists(Path("status-out") + suffix));
        }
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // What standard error says, in part; empty: not checked.
        QTest::addColumn<QString>("message");
        // These rows run without --data-dir, so each run sees only the arguments listed.
        QTest::newRow("help") << QStringList{"--help"} << 0 << "";
        QTest::newRow("short help") << QStringList{"-h"} << 0 << "";
        // --help wins even after a command and an operand.
        QTest::newRow("help among operands") << QStringList{"check", "x.map", "--help"} << 0 << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "";
        QTest::newRow("short version") << QStringList{"-v"} << 0 << "";
        QTest::newRow("no command") << QStringList{} << 2 << "Usage: ridudo-cli";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2
                                         << "unknown command frobnicate; see ridudo-cli --help";
        // Options before the command do not hide the unknown command.
        QTest::newRow("options before the command")
            << QStringList{"--json", "--map-dir", "maps", "frobnicate"} << 2
            << "unknown command frobnicate";
        QTest::newRow("unknown option") << QStringList{"check", "--fast"} << 2
                                        << "unknown option --fast; see ridudo-cli --help";
        QTest::newRow("unknown short option")
            << QStringList{"check", "-x", "x.map"} << 2 << "unknown option -x";
        // A value option with nothing after it is named in the error.
        QTest::newRow("option without value")
            << QStringList{"check", "x.map", "--data-dir"} << 2 << "--data-dir";
        QTest::newRow("value option last")
            << QStringList{"render", "x.map", "x.png", "--scale"} << 2 << "--scale";
        // After "--" an option's name is a file name.
        QTest::newRow("double dash ends the options")
            << QStringList{"check", "--", "--json"} << 2 << "--json";
    }

    void usage() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        Result r = Run(args, false);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A successful run prints nothing to standard error.
        if (status == 0) QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        if (args.contains(QLatin1String("--version")) || args.contains(QLatin1String("-v"))) {
            // The version output is exactly one line: the program name, the version and a newline.
            QCOMPARE(r.out,
                     QStringLiteral("ridudo-cli ") + AppInfo::kVersion + QStringLiteral("\n"));
        } else if (status == 0) {
            // The help names each main command and these options.
            for (const char* command : {"check", "render", "resave", "info", "scenario",
                                        "--data-dir", "--json", "--marked"}) {
                QVERIFY(r.out.contains(QLatin1String(command)));
            }
        }
    }
};

// Runs every private slot in order, initTestCase first.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
