/*
 * Writes JSON by appending text to mBuffer and handing it to mOutput once at least kChunk bytes
 * have built up. Layout state is a stack of value counts, one per open container, plus the
 * mAfterKey flag. BeforeValue reads them to place commas, newlines and indents. Strings are
 * escaped and converted from UTF-16 to UTF-8 by hand. Finish hands out the rest with a final
 * newline. The destructor hands out only what is still buffered.
 */
#include "JsonWriter.h"

#include <QIODevice>
#include <QLocale>
#include <cmath>

namespace {

// Handed to the output in pieces of about this size.
constexpr qsizetype kChunk = 64 * 1024;

// Maps 0..15 to '0'..'9' and 'a'..'f'; 11 gives 'b'.
char HexDigit(unsigned value) {
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

void AppendUnicodeEscape(QByteArray& out, char16_t u) {
    out += "\\u";
    out += HexDigit((u >> 12) & 0xf);
    out += HexDigit((u >> 8) & 0xf);
    out += HexDigit((u >> 4) & 0xf);
    out += HexDigit(u & 0xf);
}

void AppendAscii(QByteArray& out, char16_t u) {
    switch (u) {
        case 0x22:
            out += "\\\"";
            return;
        case 0x5c:
            out += "\\\\";
            return;
        case 0x08:
            out += "\\b";
            return;
        case 0x0c:
            out += "\\f";
            return;
        case 0x0a:
            out += "\\n";
            return;
        case 0x0d:
            out += "\\r";
            return;
        case 0x09:
            out += "\\t";
            return;
        default:
            break;
    }
    if (u < 0x20) {
        out += "\\u00";
        out += HexDigit(u >> 4);
        out += HexDigit(u & 0xf);
    } else {
        out += static_cast<char>(u);
    }
}

// Never called below 0x80, so the shortest form is two bytes. U+00E9 gives 0xc3, 0xa9. The last
// continuation byte is shared by all three branches.
void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    }
    out += static_cast<char>(0x80 | (c & 0x3f));
}

}  // namespace

JsonWriter::JsonWriter(Output output) : mOutput(std::move(output)) {
    // Flushing happens only after an append, so the buffer can pass kChunk; the extra space covers
    // that overshoot.
    mBuffer.reserve(kChunk + 1024);
}

JsonWriter::JsonWriter(QTextStream& out)
    : JsonWriter([&out](const QByteArray& bytes) {
          // The stream is flushed first so that its queued text comes before bytes written
          // straight to its device. A stream with no device gets the bytes decoded back to text.
          out.flush();
          if (QIODevice* device = out.device()) {
              device->write(bytes);
          } else {
              out << QString::fromUtf8(bytes);
          }
      }) {}

JsonWriter::~JsonWriter() {
    // After Finish the buffer is empty, so nothing is handed out twice.
    if (!mBuffer.isEmpty()) mOutput(mBuffer);
}

void JsonWriter::AppendEscaped(QByteArray& out, QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            AppendAscii(out, u);
        } else if (!QChar::isSurrogate(u)) {
            AppendUtf8(out, u);
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            // A valid pair becomes one four-byte sequence: D83D DE00 gives U+1F600, written as f0
            // 9f 98 80.
            AppendUtf8(out, QChar::surrogateToUcs4(u, *p++));
        } else {
            // A lone surrogate has no UTF-8 form: Qt writes it escaped.
            AppendUnicodeEscape(out, u);
        }
    }
}

void JsonWriter::Indent(int depth) {
    // Four blanks per open container.
    mBuffer.append(4 * depth, ' ');
}

void JsonWriter::BeforeValue() {
    // A value right after its key stays on the key's line. The key already took the comma and
    // indent.
    if (mAfterKey) {
        mAfterKey = false;
        return;
    }
    if (mCounts.empty()) return;
    // The post-increment leaves the first value with no comma. Top-level values get no separator
    // at all.
    if (mCounts.back()++ > 0) mBuffer += ",\n";
    Indent(static_cast<int>(mCounts.size()));
}

void JsonWriter::FlushIfFull() {
    // Pieces handed out are therefore at least kChunk bytes, except the one from Finish.
    if (mBuffer.size() < kChunk) return;
    mOutput(mBuffer);
    mBuffer.clear();
}

void JsonWriter::Key(QLatin1StringView key) {
    // A key takes the value's slot in the object's count. mAfterKey then stops its value from
    // counting again.
    BeforeValue();
    mBuffer += '"';
    AppendEscaped(mBuffer, QString(key));
    mBuffer += "\": ";
    mAfterKey = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    mBuffer += "{\n";
    // The count is pushed after BeforeValue, so the opening bracket counts as a value of the
    // parent.
    mCounts.push_back(0);
}

void JsonWriter::BeginArray() {
    BeforeValue();
    mBuffer += "[\n";
    mCounts.push_back(0);
}

void JsonWriter::Close(char bracket) {
    // An empty container comes out as its opening bracket, a newline, the indent and the closing
    // bracket. Close must match an earlier Begin.
    if (mCounts.back() > 0) mBuffer += '\n';
    mCounts.pop_back();
    Indent(static_cast<int>(mCounts.size()));
    mBuffer += bracket;
    // Begin calls and Key never flush; only closes and values do.
    FlushIfFull();
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    mBuffer += QByteArray::number(static_cast<qlonglong>(value));
    FlushIfFull();
}

void JsonWriter::Double(double value) {
    // A whole number that a double holds exactly is written as an integer,
    // as QJsonValue stores it.
    constexpr double kExact = 9007199254740992.0;  // 2^53
    // 3.0 goes to Int as "3", and -0.0 becomes "0". NaN fails the trunc test. Infinity passes it
    // but is larger than 2^53, so both fall through and are written as null.
    if (std::trunc(value) == value && std::fabs(value) <= kExact) {
        Int(static_cast<int64_t>(value));
        return;
    }
    BeforeValue();
    // JSON has no infinity and no NaN; Qt writes null for them.
    if (std::isfinite(value)) {
        // Values that are not whole, or whole but beyond 2^53, use the shortest 'g' form: 2.5
        // gives "2.5".
        mBuffer += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    } else {
        mBuffer += "null";
    }
    FlushIfFull();
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    mBuffer += value ? "true" : "false";
    FlushIfFull();
}

void JsonWriter::Null() {
    BeforeValue();
    mBuffer += "null";
    FlushIfFull();
}

void JsonWriter::RectOrNull(const QRect& rect) {
    // QRect::isNull needs zero width and zero height, so a rectangle with only a zero width is
    // still written as an array.
    if (rect.isNull()) {
        Null();
        return;
    }
    BeginArray();
    for (const int v : {rect.x(), rect.y(), rect.width(), rect.height()}) Int(v);
    EndArray();
}

void JsonWriter::String(QStringView text) {
    // The same path as a string sent in pieces, with a single piece.
    BeginString();
    StringPiece(text);
    EndString();
}

void JsonWriter::BeginString() {
    BeforeValue();
    mBuffer += '"';
}

void JsonWriter::StringPiece(QStringView text) {
    // Pieces are cut between UTF-16 units by the caller; a surrogate pair
    // split across two pieces would be escaped as two lone halves, so callers
    // cut at line ends.
    AppendEscaped(mBuffer, text);
    FlushIfFull();
}

void JsonWriter::EndString() {
    // The closing quote takes no BeforeValue: the string's slot was taken by BeginString.
    mBuffer += '"';
    FlushIfFull();
}

void JsonWriter::Finish() {
    // Hands out whatever is left regardless of its size.
    mBuffer += '\n';
    mOutput(mBuffer);
    mBuffer.clear();
}
