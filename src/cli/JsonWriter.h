#pragma once

#include <QByteArray>
#include <QRect>
#include <QStringView>
#include <QTextStream>
#include <cstdint>
#include <functional>
#include <vector>

// Writes JSON text as it goes, in the layout QJsonDocument::toJson(Indented)
// gives (four blanks an indent level, one value a line, the same escapes and
// number forms), without holding the document: a map of a million blocks is
// written in the memory of a few lines. Object keys are written in the order
// given; callers give them sorted, as QJsonObject keeps them.
// For output that grows with the file read, where a whole document would
// take many times the file's size: a map's blocks and start points (info),
// the problems of check --json, the rows of fairness --json, and a
// scenario's players, units and conditions (scenario --json).
class JsonWriter {
public:
    using Output = std::function<void(const QByteArray&)>;

    explicit JsonWriter(Output output);
    // Writes to the stream's device (UTF-8 bytes, after what the stream holds).
    explicit JsonWriter(QTextStream& out);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value in the current object.
    void Key(QLatin1StringView key);

    void Int(int64_t value);
    void Double(double value);
    void Bool(bool value);
    void Null();
    // A rectangle as [x, y, width, height], or null for a null rectangle.
    void RectOrNull(const QRect& rect);
    void String(QStringView text);
    // A string value given in pieces: BeginString, any number of
    // StringPiece, EndString.
    void BeginString();
    void StringPiece(QStringView text);
    void EndString();

    // Ends the document with its line end and hands out what is left.
    void Finish();

    // The escaped form of a text inside its quotes, as Qt's writer gives it.
    static void AppendEscaped(QByteArray& out, QStringView text);

private:
    void BeforeValue();
    void Indent(int depth);
    void Close(char bracket);
    void FlushIfFull();

    Output mOutput;
    QByteArray mBuffer;
    // Per open container: how many values it holds so far.
    std::vector<int64_t> mCounts;
    bool mAfterKey = false;
};
