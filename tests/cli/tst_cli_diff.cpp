// ridudo-cli diff and merge on pairs and triples of maps and scenarios made
// in a temporary folder with a small catalogue: the exact lines printed, the
// exit status, the JSON, the picture's marks and the merged files.
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "BlockInfo.h"
#include "ChangeMarks.h"
#include "MapPicture.h"
#include "Prompt.h"
#include "VX_Map.h"

namespace {

// Outcome of one ridudo-cli run: status holds the exit code, -1 when the process did not exit
// normally and -2 when it did not finish in time (see Run).
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// A map as lists: what a test edits before it is written out.
struct MapSpec {
    // Both XDIM and YDIM take this value, so every spec is square.
    int side = 32;
    // Order only affects the text Text writes; two blocks at one place are both kept, since Add
    // does not look for one already there.
    QList<std::array<int, 3>> blocks;  // x, y, type
    // Index i holds start point i + 1.
    QList<QPoint> startPoints;

    // 32 x 32 tiled by 4 x 4 blocks of type 12, whose start point cell is
    // (+1, +2); start points on the first two blocks.
    static MapSpec Tiled() {
        // 8 rows of 8 blocks at multiples of 4, 64 blocks in all; the points (1,2) and (5,2) fall
        // in the blocks at 0,0 and 4,0.
        MapSpec m;
        for (int y = 0; y < 32; y += 4)
            for (int x = 0; x < 32; x += 4) m.blocks.append({x, y, 12});
        m.startPoints = {QPoint(1, 2), QPoint(5, 2)};
        return m;
    }
    // Retypes every block at exactly x,y; a place with no block leaves the spec as it was, so
    // Retype never adds a block.
    MapSpec& Retype(int x, int y, int type) {
        for (auto& b : blocks)
            if (b[0] == x && b[1] == y) b[2] = type;
        return *this;
    }
    // Removes every block at x,y; the rows copy the shared tiled spec first
    // (MapSpec(tiled).Remove...) so it stays whole for the next row.
    MapSpec& Remove(int x, int y) {
        blocks.removeIf([&](const std::array<int, 3>& b) { return b[0] == x && b[1] == y; });
        return *this;
    }
    // Appends at the end of the list, so the block is written last.
    MapSpec& Add(int x, int y, int type) {
        blocks.append({x, y, type});
        return *this;
    }
    // Numbers are 1-based and any number past the current count appends: on the two tiled points
    // Start(3, ...) adds a third, Start(2, ...) replaces (5,2).
    MapSpec& Start(int number, QPoint cell) {
        if (number > startPoints.size())
            startPoints.append(cell);
        else
            startPoints[number - 1] = cell;
        return *this;
    }
    // Changes both dimensions only; blocks and start points are neither moved nor clipped.
    MapSpec& Side(int n) {
        side = n;
        return *this;
    }
    // The file text; backwards: the block lines in the opposite order, LF ends.
    QByteArray Text(bool backwards = false) const {
        // The empty strings become blank lines once joined.
        QStringList lines{"VER03",
                          "",
                          QStringLiteral("XDIM %1").arg(side),
                          QStringLiteral("YDIM %1").arg(side),
                          "",
                          "BLOCKS"};
        // A copy, so the backwards variant leaves the spec's own order alone.
        QList<std::array<int, 3>> list = blocks;
        if (backwards) std::reverse(list.begin(), list.end());
        // Right-aligned columns four wide: block 8,4 of type 12 becomes "   8   4  12".
        for (const auto& b : list) lines << QString::asprintf("%4d%4d%4d", b[0], b[1], b[2]);
        // The -1 row ends the block list and has the same width as a block row.
        lines << "  -1  -1  -1"
              << ""
              << "STARTPOINTS";
        for (const QPoint& p : startPoints) lines << QString::asprintf("%4d%4d", p.x(), p.y());
        lines << "  -1  -1"
              << ""
              << "' test map";
        // CRLF by default and LF for the reversed variant, so the diff rows show that neither line
        // order nor line ends counts as a change.
        const QString end = backwards ? QStringLiteral("\n") : QStringLiteral("\r\n");
        // The end is also added after the last line, so the file finishes with a line end.
        return (lines.join(end) + end).toLatin1();
    }
};

// A scenario whose player 2 and unit "Sal" the tests change.
QByteArray Scenario(const QByteArray& rocco = "Rocco", const QByteArray& salAt = "10 12",
                    bool backwards = false) {
    // Index 7 holds the player 2 line and index 11 the Sal unit line; salAt is two coordinates
    // separated by a space. The STORYTEXT value has an inner CRLF, so its second line is "fight
    // over the harbor.".
    QList<QByteArray> lines{"VOD_VER10",
                            "",
                            "FUNDS 200000",
                            "MAP good.map",
                            "RANDOM 0",
                            "",
                            "PLAYER 1 0 1 User",
                            "PLAYER 2 3 1 " + rocco,
                            "",
                            "VCOND 2 1 15 3",
                            "",
                            "UNIT 0 1 " + salAt + " 1 0 Sal",
                            "UNIT 5 0 20 20 0 1",
                            "",
                            "SCENARIONAME {Harbor Town}",
                            "",
                            "STORYTEXT {Two gangs\r\nfight over the harbor.}",
                            ""};
    // Swaps the two PLAYER lines (indices 6, 7) and the two UNIT lines (11, 12); the line ends
    // stay CRLF.
    if (backwards) std::swap(lines[6], lines[7]), std::swap(lines[11], lines[12]);
    return lines.join("\r\n") + "\r\n";
}

// The output expected from the tool: each line ending in LF, and nothing at all for no lines, so
// equal files must print nothing.
QString Expected(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join('\n') + '\n';
}

}  // namespace

class TestCliDiff : public QObject {
    Q_OBJECT

private:
    // Holds the catalogue, its pictures and every file the tests write.
    QTemporaryDir mDir;
    // The catalogue folder, passed to every run and to BlockInfo::Load.
    QString mData;

    // Names are relative to the temporary folder; "DATA/..." reaches into the catalogue.
    QString Path(const QString& name) const { return mDir.filePath(name); }

    // QVERIFY and QCOMPARE inside a void helper only return from the helper; the failure is still
    // recorded against the running test.
    void Write(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // Appends --data-dir so every run reads the test catalogue in the temporary folder.
    Result Run(QStringList args) {
        args << "--data-dir" << mData;
        QProcess p;
        p.start(QStringLiteral(RIDUDO_BIN_DIR "/ridudo-cli"), args);
        // Waits up to 60 seconds; a hung process is killed and waited for before returning -2.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {-2, QString(), QStringLiteral("ridudo-cli did not finish")};
        }
        // A crash gives -1 instead of an exit code; both streams are decoded as UTF-8.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Loads a map in this process with the same catalogue, so the plain picture matches what
    // ridudo-cli draws; one SilentPrompt serves every call.
    std::unique_ptr<VX_Map> Read(const QString& name) {
        static SilentPrompt prompt;
        auto map = std::make_unique<VX_Map>(BlockInfo::Load(mData), prompt);
        map->ReadFile(Path(name));
        return map;
    }

private slots:
    void initTestCase() {
        // Everything below writes into the folder, so an invalid one stops the test case at once.
        QVERIFY(mDir.isValid());
        mData = Path("DATA");
        QVERIFY(QDir().mkpath(mData));
        // One 16 x 16 picture per catalogue type, each a different flat colour, so a changed type
        // changes the plain picture's pixels.
        QImage picture(16, 16, QImage::Format_RGB32);
        for (const auto& [name, colour] :
             {std::pair("B12.BMP", qRgb(200, 200, 200)), std::pair("B13.BMP", qRgb(180, 220, 180)),
              std::pair("B34.BMP", qRgb(220, 200, 160))}) {
            picture.fill(colour);
            QVERIFY(picture.save(mData + '/' + name, "BMP"));
        }
        // Three types, each 4 x 4; only the entry for 12 fills its fourth field, the one Tiled's
        // start points rely on.
        Write("DATA/RU_RIDUDO.DAT",
              "' test catalogue\r\nVER 3\r\n12M,4,4,0102,B12.BMP\r\n"
              "13M,4,4,,B13.BMP\r\n34,4,4,,B34.BMP\r\n");
        // good.map and good.sce serve diffRefuses; the scenario's MAP line names good.map.
        Write("good.map", MapSpec::Tiled().Text());
        Write("good.sce", Scenario());
    }

    // Two versions and the exact lines diff prints for them.
    void diff_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        const MapSpec tiled = MapSpec::Tiled();
        QTest::newRow("equal") << tiled.Text() << tiled.Text() << 0 << QStringList{};
        QTest::newRow("identical but for the order of lines and their ends")
            << tiled.Text() << tiled.Text(true) << 0 << QStringList{};
        // Before lacks 8,4, so that block is new in after; status 1 means differences were found.
        QTest::newRow("added") << MapSpec(tiled).Remove(8, 4).Text() << tiled.Text() << 1
                               << QStringList{"added block 12 at 8,4 (4x4)"};
        QTest::newRow("removed") << tiled.Text() << MapSpec(tiled).Remove(28, 28).Text() << 1
                                 << QStringList{"removed block 12 at 28,28 (4x4)"};
        // Both sides hold 63 blocks; a type 12 block gone from 16,16 and one new at 28,28 pair
        // into a single move, not a removal and an addition.
        QTest::newRow("moved") << MapSpec(tiled).Remove(28, 28).Text()
                               << MapSpec(tiled).Remove(16, 16).Text() << 1
                               << QStringList{"moved block 12 from 16,16 to 28,28 (4x4)"};
        QTest::newRow("type changed")
            << tiled.Text() << MapSpec(tiled).Retype(4, 8, 13).Text() << 1
            << QStringList{"changed block at 4,8 from 12 (4x4) to 13 (4x4)"};
        // 99 has no catalogue entry, so no size is printed after it.
        QTest::newRow("a type unknown to the catalogue")
            << tiled.Text() << MapSpec(tiled).Retype(4, 8, 99).Text() << 1
            << QStringList{"changed block at 4,8 from 12 (4x4) to 99"};
        // Before lacks 0,28 and after has it as 13, an addition not a change; removals come first,
        // then additions, then changes, and 4,0 precedes 24,0.
        QTest::newRow("kinds in their order, each by row and column")
            << MapSpec(tiled).Remove(0, 28).Text()
            << MapSpec(tiled).Retype(8, 0, 34).Remove(24, 0).Remove(4, 0).Retype(0, 28, 13).Text()
            << 1
            << QStringList{"removed block 12 at 4,0 (4x4)", "removed block 12 at 24,0 (4x4)",
                           "added block 13 at 0,28 (4x4)",
                           "changed block at 8,0 from 12 (4x4) to 34 (4x4)"};
        // Start(2) moves point 2 and Start(3) appends a third; the addition is printed before the
        // move.
        QTest::newRow("start points added and moved")
            << tiled.Text() << MapSpec(tiled).Start(2, QPoint(13, 2)).Start(3, QPoint(9, 2)).Text()
            << 1
            << QStringList{"added start point 3 at 9,2", "moved start point 2 from 5,2 to 13,2"};
        // Before has three points and after two; the point at 9,2 is matched by its place, so it
        // reads as renumbered, not moved.
        QTest::newRow("start point removed, the next renumbered")
            << MapSpec(tiled).Start(3, QPoint(9, 2)).Text()
            << MapSpec(tiled).Start(2, QPoint(9, 2)).Text() << 1
            << QStringList{"removed start point 2 at 5,2",
                           "renumbered start point at 9,2 from 3 to 2"};
        // Only the two dimension lines differ; the blocks are the same.
        QTest::newRow("size") << tiled.Text() << MapSpec(tiled).Side(48).Text() << 1
                              << QStringList{"changed size from 32x32 to 48x48"};
        // Vito replaces Rocco, and Sal's x goes from 10 to 11.
        QTest::newRow("scenario: player renamed and unit moved")
            << Scenario() << Scenario("Vito", "11 12") << 1
            << QStringList{"changed player 2 name from \"Rocco\" to \"Vito\"",
                           "moved unit 0 \"Sal\" of player 1 (salary) from 10,12 to 11,12"};
        // Only the PLAYER pair and the UNIT pair are swapped.
        QTest::newRow("scenario: identical but for the order of lines")
            << Scenario() << Scenario("Rocco", "10 12", true) << 0 << QStringList{};
        QTest::newRow("scenario: a plot text line changed")
            << Scenario()
            << QByteArray(Scenario()).replace("fight over the harbor.", "fight for the harbor.")
            << 1
            << QStringList{"removed story text line 2: fight over the harbor.",
                           "added story text line 2: fight for the harbor."};
    }

    void diff() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        // Scenarios are told apart by their first bytes, and each file gets the suffix that
        // matches its kind.
        const bool scenario = before.startsWith("VOD");
        const QString suffix = scenario ? ".sce" : ".map";
        Write("before" + suffix, before);
        Write("after" + suffix, after);
        const Result r = Run({"diff", Path("before" + suffix), Path("after" + suffix)});
        // Nothing may reach stderr whatever the outcome; its text becomes the failure message.
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QCOMPARE(r.out, Expected(lines));
        QCOMPARE(r.status, status);
        // The other way round every change turns about, and as many.
        const Result back = Run({"diff", Path("after" + suffix), Path("before" + suffix)});
        QCOMPARE(back.status, status);
        // Each printed line ends in LF, so the count equals the number of changes.
        QCOMPARE(back.out.count('\n'), lines.size());
    }

    void diffRefuses_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Messages are matched as substrings of stderr, so each row gives only the key words.
        QTest::newRow("missing file")
            << QStringList{"diff", "good.map", "none.map"} << "cannot read";
        QTest::newRow("a map and a scenario") << QStringList{"diff", "good.map", "good.sce"}
                                              << "cannot compare a map with a scenario";
        QTest::newRow("one file") << QStringList{"diff", "good.map"} << "two files";
        QTest::newRow("an option it does not use")
            << QStringList{"diff", "good.map", "good.map", "--marked"}
            << "diff does not take --marked";
        QTest::newRow("scale without a picture")
            << QStringList{"diff", "good.map", "good.map", "--scale", "half"}
            << "--scale goes with --png";
        QTest::newRow("picture of scenarios")
            << QStringList{"diff", "good.sce", "good.sce", "--png", "x.png"} << "maps only";
        QTest::newRow("merge without -o")
            << QStringList{"merge", "good.map", "good.map", "good.map"} << "usage: merge";
        QTest::newRow("merge both ways") << QStringList{"merge", "good.map", "good.map", "good.map",
                                                        "-o",    "x.map",    "--ours",   "--theirs"}
                                         << "give one";
    }

    // Exit status 2 with the reason, and nothing on standard output.
    void diffRefuses() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // Only arguments ending in .map, .sce or .png become paths in the temporary folder,
        // none.map and x.png included though never written; options and the subcommand stay as
        // they are.
        for (QString& a : args)
            if (a.endsWith(".map") || a.endsWith(".sce") || a.endsWith(".png")) a = Path(a);
        const Result r = Run(args);
        // 2 marks a refusal, apart from 0 for equal files and 1 for differences.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // The JSON is what QJsonDocument would write, with the values of each change.
    void diffJson() {
        Write("json-old.map", MapSpec::Tiled().Text());
        // A new side of 36 and a removed block: two changes of different kinds.
        Write("json-new.map", MapSpec::Tiled().Side(36).Remove(16, 16).Text());
        const Result r = Run({"diff", "--json", Path("json-old.map"), Path("json-new.map")});
        QCOMPARE(r.status, 1);
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8());
        // Re-serialising the parsed document must give back the same bytes, so the output has
        // exactly Qt's indented layout.
        QCOMPARE(doc.toJson(QJsonDocument::Indented), r.out.toUtf8());
        const QJsonObject o = doc.object();
        // QJsonObject keeps its keys sorted, so this checks the exact set of keys.
        QCOMPARE(o.keys(), (QStringList{"changes", "new", "old"}));
        QCOMPARE(o["old"].toString(), Path("json-old.map"));
        const QJsonArray changes = o["changes"].toArray();
        // The size change is listed before the block removal.
        QCOMPARE(changes.size(), 2);
        const QJsonObject size = changes[0].toObject();
        // A key that does not apply to a kind is still present, as null, as cells is here.
        QCOMPARE(size.keys(), (QStringList{"cells", "from", "kind", "new", "old", "text"}));
        QCOMPARE(size["kind"].toString(), QString("size"));
        QCOMPARE(size["old"].toArray(), (QJsonArray{32, 32}));
        QCOMPARE(size["new"].toArray(), (QJsonArray{36, 36}));
        QVERIFY(size["cells"].isNull());
        const QJsonObject removed = changes[1].toObject();
        QCOMPARE(removed["kind"].toString(), QString("block-removed"));
        // Rectangles are x, y, width, height in cells.
        QCOMPARE(removed["cells"].toArray(), (QJsonArray{16, 16, 4, 4}));
        QCOMPARE(removed["from"].toArray(), (QJsonArray{16, 16, 4, 4}));
        QCOMPARE(removed["old"].toInt(), 12);
        QVERIFY(removed["new"].isNull());
        QCOMPARE(removed["text"].toString(), QString("removed block 12 at 16,16 (4x4)"));
    }

    // The marks of each change lie on its cells: every pixel that differs
    // from the plain picture of the newer map is near a change, and every
    // change has pixels of its colour. Equal maps: no marks at all.
    void diffPicture_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QList<QRect>>("cells");
        QTest::addColumn<QList<int>>("looks");
        const MapSpec tiled = MapSpec::Tiled();
        // The block at 4,4 goes to 28,28; the one at 16,0 takes type 34.
        const QByteArray before = MapSpec(tiled).Remove(28, 28).Text();
        const QByteArray after = MapSpec(tiled).Remove(4, 4).Retype(16, 0, 34).Text();
        QTest::newRow("moved and changed")
            << before << after << ""
            << QList<QRect>{QRect(4, 4, 4, 4), QRect(28, 28, 4, 4), QRect(16, 0, 4, 4)}
            << QList<int>{int(ChangeMarks::Look::Moved), int(ChangeMarks::Look::Moved),
                          int(ChangeMarks::Look::Changed)};
        // After has 0,0 as type 13 where before had no block, and drops 24,8.
        QTest::newRow("removed and added at half scale")
            << MapSpec(tiled).Remove(0, 0).Text()
            << MapSpec(tiled).Retype(0, 0, 13).Remove(24, 8).Text() << "half"
            << QList<QRect>{QRect(24, 8, 4, 4), QRect(0, 0, 4, 4)}
            << QList<int>{int(ChangeMarks::Look::Removed), int(ChangeMarks::Look::Added)};
        // Empty lists mean status 0 and no pixel may differ at all.
        QTest::newRow("equal maps")
            << tiled.Text() << tiled.Text() << "" << QList<QRect>{} << QList<int>{};
    }

    void diffPicture() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, scale);
        QFETCH(QList<QRect>, cells);
        QFETCH(QList<int>, looks);
        Write("pic-old.map", before);
        Write("pic-new.map", after);
        QStringList args{"diff", Path("pic-old.map"), Path("pic-new.map"), "--png",
                         Path("diff.png")};
        if (!scale.isEmpty()) args << "--scale" << scale;
        const Result r = Run(args);
        // Any change at all must give status 1.
        QCOMPARE(r.status, cells.isEmpty() ? 0 : 1);
        // Half scale halves every pixel coordinate and size.
        const int divisor = scale == "half" ? 2 : 1;
        const QImage marked = QImage(Path("diff.png")).convertToFormat(QImage::Format_RGB32);
        // The plain picture of the newer map drawn here at the same scale; marks are found by
        // comparing against it.
        const QImage plain = MapPicture::Scaled(MapPicture::Full(*Read("pic-new.map")), divisor)
                                 .convertToFormat(QImage::Format_RGB32);
        // Extra width is allowed; the legend makes the marked picture taller.
        QVERIFY(marked.width() >= plain.width());
        QVERIFY(marked.height() > plain.height());  // the legend under the map
        // Cell (x, y) starts at pixel 4 + 4x at full scale.
        auto area = [&](const QRect& c) {
            // For example the cells (28,28,4,4) at full scale cover pixels 116 to 131 on each
            // axis; at half scale (24,8,4,4) gives (50,18,8,8).
            return QRect((4 + 4 * c.x()) / divisor, (4 + 4 * c.y()) / divisor,
                         4 * c.width() / divisor, 4 * c.height() / divisor);
        };
        QRegion near;
        // Each mark may spread up to 3 pixels past its cells.
        for (const QRect& c : cells) near += area(c).adjusted(-3, -3, 3, 3);
        // A moved block's line runs between its two places.
        if (looks.contains(int(ChangeMarks::Look::Moved)) && cells.size() >= 2)
            near += area(cells[0]).united(area(cells[1]));
        // Only the area shared with the plain picture is compared; the legend below it is skipped.
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (marked.pixel(x, y) != plain.pixel(x, y))
                    QVERIFY2(near.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("a mark at %1,%2").arg(x).arg(y)));
        // Each change's own cells hold at least one pixel of exactly its look's colour.
        for (int i = 0; i < cells.size(); ++i) {
            const QColor colour = ChangeMarks::Colour(ChangeMarks::Look(looks[i]));
            const QRect a = area(cells[i]);
            bool found = false;
            // The found flag ends both loops at the first matching pixel.
            for (int y = a.top(); y <= a.bottom() && !found; ++y)
                for (int x = a.left(); x <= a.right() && !found; ++x)
                    found = marked.pixel(x, y) == colour.rgb();
            QVERIFY2(found, qPrintable(QStringLiteral("no mark on the cells of change %1").arg(i)));
        }
    }

    // Three versions: the exit status, the conflicts printed, and what the
    // merged file holds.
    void merge_data() {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("ours");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<QString>("settle");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("conflicts");
        QTest::addColumn<QByteArray>("merged");  // empty: not written
        const MapSpec tiled = MapSpec::Tiled();
        // Ours and theirs touch different blocks and start points, so the result holds all three
        // changes and nothing is printed.
        QTest::newRow("different cells combine")
            << tiled.Text() << MapSpec(tiled).Retype(0, 0, 13).Text()
            << MapSpec(tiled).Retype(28, 28, 34).Start(2, QPoint(9, 2)).Text() << "" << 0
            << QStringList{}
            << MapSpec(tiled).Retype(0, 0, 13).Retype(28, 28, 34).Start(2, QPoint(9, 2)).Text();
        // Both sides retype 8,8 to 13 alike; it is taken once and is no conflict.
        QTest::newRow("the same change taken once")
            << tiled.Text() << MapSpec(tiled).Retype(8, 8, 13).Text()
            << MapSpec(tiled).Retype(8, 8, 13).Retype(0, 4, 34).Text() << "" << 0 << QStringList{}
            << MapSpec(tiled).Retype(8, 8, 13).Retype(0, 4, 34).Text();
        // One block from 12 to two different types: the conflict of the next three rows.
        const QByteArray ours = MapSpec(tiled).Retype(8, 8, 13).Text();
        const QByteArray theirs = MapSpec(tiled).Retype(8, 8, 34).Text();
        const QString conflict =
            "conflict at 8,8: ours changed block at 8,8 from 12 (4x4) to 13 (4x4); theirs "
            "changed block at 8,8 from 12 (4x4) to 34 (4x4)";
        // Unsettled: status 1 and no file written.
        QTest::newRow("one block changed both ways")
            << tiled.Text() << ours << theirs << "" << 1 << QStringList{conflict} << QByteArray();
        // The conflict is still printed when settled, but the status is 0 and the file equals the
        // chosen side.
        QTest::newRow("settled with ours")
            << tiled.Text() << ours << theirs << "--ours" << 0 << QStringList{conflict} << ours;
        QTest::newRow("settled with theirs")
            << tiled.Text() << ours << theirs << "--theirs" << 0 << QStringList{conflict} << theirs;
        // Both sides move point 2, to different places.
        QTest::newRow("start point moved both ways")
            << tiled.Text() << MapSpec(tiled).Start(2, QPoint(9, 2)).Text()
            << MapSpec(tiled).Start(2, QPoint(13, 2)).Text() << "" << 1
            << QStringList{"conflict at start point 2: ours moved it from 5,2 to 9,2; theirs "
                           "moved it from 5,2 to 13,2"}
            << QByteArray();
        // The size conflict names the base size once and then each side's new size.
        QTest::newRow("two sizes")
            << tiled.Text() << MapSpec(tiled).Side(48).Text() << MapSpec(tiled).Side(64).Text()
            << "" << 1
            << QStringList{"conflict at the size: ours changed it from 32x32 to 48x48; theirs "
                           "to 64x64"}
            << QByteArray();
        // Each side passes the check; together a start point stands on a
        // block that permits none.
        QTest::newRow("the merged map fails the check")
            << tiled.Text() << MapSpec(tiled).Start(2, QPoint(9, 2)).Text()
            << MapSpec(tiled).Retype(8, 0, 13).Text() << "" << 1 << QStringList{} << QByteArray();
        // Ours renames player 2 and theirs moves Sal; the merged scenario holds both.
        QTest::newRow("scenario: player renamed, unit moved")
            << Scenario() << Scenario("Vito") << Scenario("Rocco", "11 12") << "" << 0
            << QStringList{} << Scenario("Vito", "11 12");
        // The conflict quotes each side's whole player line, type, headquarters and ally included.
        QTest::newRow("scenario: player renamed both ways")
            << Scenario() << Scenario("Vito") << Scenario("Nico") << "" << 1
            << QStringList{"conflict at player 2: ours changed it to \"Vito\" (type 3, "
                           "headquarters on, ally 0); theirs changed it to \"Nico\" (type 3, "
                           "headquarters on, ally 0)"}
            << QByteArray();
    }

    void merge() {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        QFETCH(QString, settle);
        QFETCH(int, status);
        QFETCH(QStringList, conflicts);
        QFETCH(QByteArray, merged);
        // The suffix comes from the base alone; in every row all three sides are the same kind.
        const QString suffix = base.startsWith("VOD") ? ".sce" : ".map";
        Write("base" + suffix, base);
        Write("ours" + suffix, ours);
        Write("theirs" + suffix, theirs);
        // Written even when the row expects no file; then it is never read.
        Write("expected" + suffix, merged);
        const QString out = Path("merged" + suffix);
        // Deletes the previous row's output so the existence check below reflects only this run.
        QFile::remove(out);
        QStringList args{
            "merge", Path("base" + suffix), Path("ours" + suffix), Path("theirs" + suffix), "-o",
            out};
        if (!settle.isEmpty()) args << settle;
        const Result r = Run(args);
        // Conflicts go to stdout, one per line; stderr is shown only when the status is wrong.
        QCOMPARE(r.out, Expected(conflicts));
        QVERIFY2(r.status == status, qPrintable(r.err));
        if (merged.isEmpty()) {
            QVERIFY(!QFile::exists(out));
            return;
        }
        // The merged file holds what was expected: no differences.
        const Result check = Run({"diff", Path("expected" + suffix), out});
        QCOMPARE(check.out, QString());
        QCOMPARE(check.status, 0);
        // No merged.bak may be left next to the output.
        QVERIFY(!QFile::exists(Path("merged.bak")));
    }

    // A refused merge says why: the check's problem that neither side had.
    void mergeNamesTheCheckProblem() {
        // The same three versions as the failing merge row, run alone to read its message.
        const MapSpec tiled = MapSpec::Tiled();
        Write("base.map", tiled.Text());
        Write("ours.map", MapSpec(tiled).Start(2, QPoint(9, 2)).Text());
        Write("theirs.map", MapSpec(tiled).Retype(8, 0, 13).Text());
        // never.map is not expected to appear; only status and stderr are checked.
        const Result r = Run({"merge", Path("base.map"), Path("ours.map"), Path("theirs.map"), "-o",
                              Path("never.map")});
        QCOMPARE(r.status, 1);
        // The message must name the failing check and the start point that breaks it.
        QVERIFY2(r.err.contains("does not pass the map check") &&
                     r.err.contains("Invalid start point @9,2"),
                 qPrintable(r.err));
    }
};

// QTEST_MAIN supplies main, which runs initTestCase and then each private slot, once per row of
// its _data slot.
QTEST_MAIN(TestCliDiff)
#include "tst_cli_diff.moc"
