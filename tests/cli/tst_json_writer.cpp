// The streamed JSON writer against QJsonDocument::toJson(Indented): the same
// text for the same document, escapes, numbers and empty containers included.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cmath>
#include <limits>

#include "JsonWriter.h"

namespace {

// Gathers every piece that the writer hands to its sink into one text; Finish is called before the
// writer goes out of scope, and the inner block ends the writer's life before the text is
// returned.
QByteArray Written(const std::function<void(JsonWriter&)>& body) {
    QByteArray text;
    {
        JsonWriter json([&](const QByteArray& bytes) { text += bytes; });
        body(json);
        json.Finish();
    }
    return text;
}

// Every UTF-16 unit on its own, then pairs and lone halves of surrogates.
QStringList AllUnits() {
    QStringList texts;
    // 65,536 one-unit strings, including control characters and unpaired surrogate halves; the
    // five strings after them test surrogate pairs and lone halves next to other characters.
    for (int u = 0; u <= 0xffff; ++u) texts << QString(QChar(char16_t(u)));
    texts << QString::fromUtf16(u"\U0001F600") << QString::fromUtf16(u"a\U00010000b");
    texts << QString(QChar(0xd800)) + "x"
          << "x" + QString(QChar(0xdc00)) << QString(QChar(0xdbff)) + QString(QChar(0xdbff));
    return texts;
}

}  // namespace

class TestJsonWriter : public QObject {
    Q_OBJECT

private slots:
    void strings() {
        const QStringList texts = AllUnits();
        QJsonArray expected;
        for (const QString& t : texts) expected.append(t);
        // The whole array is compared with Qt's indented output, so every unit must be escaped
        // exactly as QJsonDocument escapes it.
        const QByteArray written = Written([&](JsonWriter& json) {
            json.BeginArray();
            for (const QString& t : texts) json.String(t);
            json.EndArray();
        });
        QCOMPARE(written, QJsonDocument(expected).toJson(QJsonDocument::Indented));
    }

    void stringInPieces() {
        // A string built from several pieces must come out as one value, with the quotes and the
        // line break escaped across the piece boundaries.
        const QByteArray written = Written([](JsonWriter& json) {
            json.BeginObject();
            json.Key(QLatin1StringView("check"));
            json.BeginString();
            json.StringPiece(u"Errors found:");
            json.StringPiece(u"\n");
            json.StringPiece(u"Hole \"x\"");
            json.EndString();
            json.EndObject();
        });
        const QJsonObject expected{{"check", "Errors found:\nHole \"x\""}};
        QCOMPARE(written, QJsonDocument(expected).toJson(QJsonDocument::Indented));
    }

    void numbers_data() {
        QTest::addColumn<double>("value");
        const double inf = std::numeric_limits<double>::infinity();
        // The rows cover negative zero, both sides of 2^53, large exponents, both infinities and
        // NaN, each of which must print as QJsonDocument prints it.
        const std::initializer_list<std::pair<const char*, double>> rows{
            {"zero", 0.0},
            {"negative zero", -0.0},
            {"whole", 1000000.0},
            {"negative whole", -40.0},
            {"fraction", 0.1},
            {"half", 1000000.5},
            {"small", 1e-7},
            {"2^53", 9007199254740992.0},
            {"past 2^53", 9007199254740994.0},
            {"eighteen digits", 123456789012345678.0},
            {"1e20", 1e20},
            {"1e300", 1e300},
            {"negative large", -3.5e25},
            {"infinity", inf},
            {"minus infinity", -inf},
            {"not a number", std::nan("")},
        };
        for (const auto& [name, value] : rows) QTest::newRow(name) << value;
    }

    void numbers() {
        QFETCH(double, value);
        const QByteArray written = Written([&](JsonWriter& json) {
            json.BeginArray();
            json.Double(value);
            // Casting NaN, an infinity or a value too large for int64 is undefined, so those rows
            // use 7 instead; otherwise the value is truncated, for example 1000000.5 becomes
            // 1000000.
            json.Int(int64_t(value == value && std::fabs(value) < 1e18 ? value : 7));
            json.EndArray();
        });
        const QJsonArray expected{value,
                                  qint64(value == value && std::fabs(value) < 1e18 ? value : 7)};
        QCOMPARE(written, QJsonDocument(expected).toJson(QJsonDocument::Indented));
    }

    // Nesting, empty containers, literals and integers at their limits.
    void structure() {
        // QJsonObject keeps its keys sorted, so the keys are written in the order a to e and x to
        // z for the texts to match.
        const QByteArray written = Written([](JsonWriter& json) {
            json.BeginObject();
            json.Key(QLatin1StringView("a"));
            json.BeginArray();
            json.EndArray();
            json.Key(QLatin1StringView("b"));
            json.BeginObject();
            json.EndObject();
            json.Key(QLatin1StringView("c"));
            json.BeginArray();
            json.BeginArray();
            json.Int(1);
            json.Int(-2);
            json.EndArray();
            json.BeginObject();
            json.Key(QLatin1StringView("x"));
            json.Null();
            json.Key(QLatin1StringView("y"));
            json.Bool(true);
            json.Key(QLatin1StringView("z"));
            json.Bool(false);
            json.EndObject();
            json.BeginArray();
            json.EndArray();
            json.EndArray();
            json.Key(QLatin1StringView("d"));
            json.Int(std::numeric_limits<int32_t>::min());
            json.Key(QLatin1StringView("e"));
            json.Int(std::numeric_limits<int64_t>::max());
            json.EndObject();
        });
        const QJsonObject expected{
            {"a", QJsonArray{}},
            {"b", QJsonObject{}},
            {"c", QJsonArray{QJsonArray{1, -2},
                             QJsonObject{{"x", QJsonValue::Null}, {"y", true}, {"z", false}},
                             QJsonArray{}}},
            {"d", std::numeric_limits<int32_t>::min()},
            {"e", std::numeric_limits<qint64>::max()},
        };
        QCOMPARE(written, QJsonDocument(expected).toJson(QJsonDocument::Indented));
    }

    // Large documents go out in pieces, not as one text.
    void handsOutInPieces() {
        // pieces counts the calls to the sink, and largest holds the size of the biggest piece.
        int pieces = 0;
        qsizetype largest = 0;
        {
            JsonWriter json([&](const QByteArray& bytes) {
                ++pieces;
                largest = std::max(largest, bytes.size());
            });
            json.BeginArray();
            for (int i = 0; i < 200000; ++i) json.Int(i);
            json.EndArray();
            json.Finish();
        }
        // 200,000 numbers must arrive in more than 10 pieces, none of them 128 KiB or larger.
        QVERIFY(pieces > 10);
        QVERIFY(largest < 128 * 1024);
    }
};

QTEST_MAIN(TestJsonWriter)
#include "tst_json_writer.moc"
