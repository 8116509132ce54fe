// The marks of the map check's problems over a map's picture, checked pixel
// by pixel at 15 twips per pixel (a cell is 4 pixels, cell (x, y) starts at
// pixel (4 + 4x, 4 + 4y)) and at three times that size.
#include <QPainter>
#include <QTest>

#include "MapFixture.h"
#include "MapPicture.h"
#include "ProblemMarks.h"

Q_DECLARE_METATYPE(MapProblem::Kind)

namespace {

using Kind = MapProblem::Kind;

// The first pixel of a cell's column or row at a scale.
int Edge(int cell, int scale) {
    return (4 + 4 * cell) * scale;
}

// The colour the hole tint gives over a colour.
QRgb Tinted(QRgb under, bool strong) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(under);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 1, 1), ProblemMarks::HoleTint(strong));
    painter.end();
    return image.pixel(0, 0);
}

struct Probe {
    QPoint at;
    QString expect;  // "mark": the kind's colour; "tint": the hole's tint; "same": unchanged
};

}  // namespace

Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(QList<Probe>)

class TestProblemMarks : public QObject {
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void otherProblemsAreLeftAlone();
    void marksStayOverTints();
    void noProblemsPaintsNothing();
};

void TestProblemMarks::marks_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("strong");
    QTest::addColumn<QList<Probe>>("probes");
    for (int s : {1, 3}) {
        const QByteArray at = " at scale " + QByteArray::number(s);
        const int cell = 4 * s;  // a cell's side in pixels
        // Hole at (3, 4): the whole cell tinted, its neighbours not.
        for (bool strong : {false, true}) {
            QList<Probe> probes{{{Edge(3, s), Edge(4, s)}, "tint"},
                                {{Edge(3, s) + cell - 1, Edge(4, s) + cell - 1}, "tint"},
                                {{Edge(3, s) - 1, Edge(4, s) + 1}, "same"},
                                {{Edge(4, s), Edge(4, s) + 1}, "same"},
                                {{Edge(3, s) + 1, Edge(5, s)}, "same"}};
            if (strong) {
                // The highlighted hole is outlined as well (2 pixels: the whole
                // cell at scale 1); its middle is only tinted.
                probes[0].expect = "mark";
                probes[1].expect = "mark";
                if (s > 1) probes << Probe{{Edge(3, s) + cell / 2, Edge(4, s) + cell / 2}, "tint"};
            }
            QTest::newRow(("hole" + at + (strong ? " highlighted" : "")).constData())
                << Kind::Hole << QRect(3, 4, 1, 1) << s << strong << probes;
        }
        // Blocks of 4 x 4 cells at (8, 8): outlined on their own border pixels.
        for (Kind kind : {Kind::InvalidBlock, Kind::Overlap}) {
            const char* name = kind == Kind::Overlap ? "overlap" : "invalid block";
            const int l = Edge(8, s);
            const int r = Edge(12, s) - 1;
            for (bool strong : {false, true}) {
                QList<Probe> probes{{{l, l + 5}, "mark"},
                                    {{r, l + 5}, "mark"},
                                    {{l + 5, l}, "mark"},
                                    {{l + 5, r}, "mark"},
                                    {{l - 1, l + 5}, "same"},
                                    {{r + 1, l + 5}, "same"},
                                    {{l + 2, l + 5}, "same"},
                                    // 1 pixel, or 2 highlighted, whatever the scale.
                                    {{l + 1, l + 5}, strong ? "mark" : "same"},
                                    {{r - 1, l + 5}, strong ? "mark" : "same"}};
                QTest::newRow((QByteArray(name) + at + (strong ? " highlighted" : "")).constData())
                    << kind << QRect(8, 8, 4, 4) << s << strong << probes;
            }
        }
        // A block reaching past the right and bottom edges (30, 30): its outline
        // stands where its cells would be drawn, as far as the picture reaches.
        QTest::newRow(("invalid block past the edge" + at).constData())
            << Kind::InvalidBlock << QRect(30, 30, 4, 4) << s << false
            << QList<Probe>{{{Edge(30, s), Edge(31, s)}, "mark"},
                            {{Edge(31, s), Edge(30, s)}, "mark"},
                            {{Edge(31, s), Edge(31, s)}, "same"}};
        // A start point at (5, 6): a ring around the cell, the cell itself untouched.
        {
            const int cx = Edge(5, s) + cell / 2;
            const int cy = Edge(6, s) + cell / 2;
            const int l = Edge(5, s) - 3;
            const int r = Edge(6, s) + 3;
            QTest::newRow(("invalid start point" + at).constData())
                << Kind::InvalidStartPoint << QRect(5, 6, 1, 1) << s << false
                << QList<Probe>{{{l, cy}, "mark"},
                                {{r, cy}, "mark"},
                                {{cx, Edge(6, s) - 3}, "mark"},
                                {{cx, Edge(7, s) + 3}, "mark"},
                                {{cx, cy}, "same"},
                                {{l - 1, cy}, "same"},
                                {{Edge(5, s), Edge(6, s)}, "same"}};
        }
        // The start point count and the map size: a frame 2 pixels outside the map.
        for (Kind kind : {Kind::StartPointCount, Kind::InvalidSize}) {
            const char* name = kind == Kind::InvalidSize ? "invalid size" : "start point count";
            const int l = Edge(0, s) - 2;
            const int r = Edge(32, s) + 1;
            QTest::newRow((QByteArray(name) + at).constData())
                << kind << QRect() << s << false
                << QList<Probe>{{{l, 50}, "mark"},     {{r, 50}, "mark"},
                                {{50, l}, "mark"},     {{50, r}, "mark"},
                                {{l + 1, 50}, "same"}, {{50, Edge(0, s) + 3}, "same"}};
        }
    }
}

void TestProblemMarks::marks() {
    QFETCH(Kind, kind);
    QFETCH(QRect, cells);
    QFETCH(int, scale);
    QFETCH(bool, strong);
    QFETCH(QList<Probe>, probes);
    MapFixture f;
    const QImage full = MapPicture::Full(f.map);
    const QImage before = full.scaled(full.size() * scale).convertToFormat(QImage::Format_RGB32);
    QImage after = before;
    QPainter painter(&after);
    const QList<MapProblem> problems{MapProblem{kind, cells, QStringLiteral("x")}};
    ProblemMarks::Paint(painter, f.map, problems, scale, strong ? 0 : -1);
    painter.end();
    for (const Probe& p : probes) {
        const QRgb was = before.pixel(p.at);
        const QRgb is = after.pixel(p.at);
        QRgb expected = was;
        if (p.expect == "mark") expected = ProblemMarks::Colour(kind).rgb();
        if (p.expect == "tint") expected = Tinted(was, strong);
        QVERIFY2(is == expected, qPrintable(QStringLiteral("pixel %1,%2: %3, expected %4 (%5)")
                                                .arg(p.at.x())
                                                .arg(p.at.y())
                                                .arg(is, 8, 16)
                                                .arg(expected, 8, 16)
                                                .arg(p.expect)));
    }
}

// Highlighting one problem leaves the marks of the others as they were.
void TestProblemMarks::otherProblemsAreLeftAlone() {
    MapFixture f;
    const QImage full = MapPicture::Full(f.map).convertToFormat(QImage::Format_RGB32);
    const QList<MapProblem> problems{{Kind::Hole, QRect(0, 0, 1, 1), "a"},
                                     {Kind::Hole, QRect(10, 0, 1, 1), "b"}};
    QImage plain = full;
    QImage highlighted = full;
    {
        QPainter painter(&plain);
        ProblemMarks::Paint(painter, f.map, problems, 1);
    }
    {
        QPainter painter(&highlighted);
        ProblemMarks::Paint(painter, f.map, problems, 1, 1);
    }
    QCOMPARE(highlighted.copy(0, 0, 20, 20), plain.copy(0, 0, 20, 20));
    QVERIFY(highlighted.copy(40, 0, 20, 20) != plain.copy(40, 0, 20, 20));
}

// A ring reaching into a hole keeps its colour, whichever comes first.
void TestProblemMarks::marksStayOverTints() {
    MapFixture f;
    const QImage full = MapPicture::Full(f.map).convertToFormat(QImage::Format_RGB32);
    const QList<MapProblem> problems{{Kind::InvalidStartPoint, QRect(5, 6, 1, 1), "a"},
                                     {Kind::Hole, QRect(5, 5, 1, 1), "b"}};
    QImage painted = full;
    QPainter painter(&painted);
    ProblemMarks::Paint(painter, f.map, problems, 1);
    painter.end();
    // The ring's top passes through the hole's cell (pixels 24..27).
    const QPoint top(Edge(5, 1) + 2, Edge(6, 1) - 3);
    QCOMPARE(painted.pixel(top), ProblemMarks::Colour(Kind::InvalidStartPoint).rgb());
    QCOMPARE(painted.pixel(Edge(5, 1), Edge(5, 1)),
             Tinted(full.pixel(Edge(5, 1), Edge(5, 1)), false));
}

void TestProblemMarks::noProblemsPaintsNothing() {
    MapFixture f;
    const QImage full = MapPicture::Full(f.map).convertToFormat(QImage::Format_RGB32);
    QImage painted = full;
    QPainter painter(&painted);
    ProblemMarks::Paint(painter, f.map, {}, 1, 0);
    painter.end();
    QCOMPARE(painted, full);
}

QTEST_MAIN(TestProblemMarks)
#include "tst_problem_marks.moc"
