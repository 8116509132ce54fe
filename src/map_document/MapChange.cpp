/*
 * Turns one MapChange into a line of text, such as "moved block 7 from 3,4 to 5,6 (2x2)". Write
 * picks the wording and fields for each kind of change. It builds the line in a fixed buffer that
 * Line owns, and AppendLine copies that buffer onto the caller's bytes. Text wraps one such line
 * as a QString. KindName gives a fixed hyphenated name for each kind.
 */
#include "MapChange.h"

#include <charconv>

namespace {

using Kind = MapChange::Kind;

// A line is made in a buffer of its own and appended at once: a rebuilt map
// has 40,000 of them. No line comes near its size.
class Line {
public:
    void Put(const char* text) {
        while (*text != '\0' && mEnd < mBuffer + sizeof mBuffer) *mEnd++ = *text++;
    }
    void Put(char c) {
        if (mEnd < mBuffer + sizeof mBuffer) *mEnd++ = c;
    }
    // to_chars returns where the digits end, and the next Put continues from there.
    void Put(int value) { mEnd = std::to_chars(mEnd, mBuffer + sizeof mBuffer, value).ptr; }
    // "x,y": a cell.
    void PutCell(const QRect& r) {
        Put(r.x());
        Put(',');
        Put(r.y());
    }
    // "4x4": sides.
    void PutSides(const QSize& size) {
        Put(size.width());
        Put('x');
        Put(size.height());
    }
    // " (4x4)": a block's size; nothing for a type without one.
    void PutSize(const QSize& size) {
        // A size that is not valid, such as the default (-1, -1), writes nothing.
        if (!size.isValid()) return;
        Put(" (");
        PutSides(size);
        Put(')');
    }
    void AppendTo(QByteArray& out) const { out.append(mBuffer, mEnd - mBuffer); }

private:
    char mBuffer[160];
    char* mEnd = mBuffer;
};

void Write(const MapChange& c, Line& out) {
    switch (c.kind) {
        case Kind::Size:
            out.Put("changed size from ");
            out.PutSides(c.oldSize);
            out.Put(" to ");
            out.PutSides(c.newSize);
            return;
        case Kind::Version:
            out.Put("changed version from ");
            out.Put(c.oldValue);
            out.Put(" to ");
            out.Put(c.newValue);
            return;
        // A removal names the old type at its old corner. An addition names the new type at its
        // new corner.
        case Kind::BlockRemoved:
            out.Put("removed block ");
            out.Put(c.oldValue);
            out.Put(" at ");
            out.PutCell(c.from);
            out.PutSize(c.oldSize);
            return;
        case Kind::BlockAdded:
            out.Put("added block ");
            out.Put(c.newValue);
            out.Put(" at ");
            out.PutCell(c.cells);
            out.PutSize(c.newSize);
            return;
        case Kind::BlockMoved:
            out.Put("moved block ");
            out.Put(c.newValue);
            out.Put(" from ");
            out.PutCell(c.from);
            out.Put(" to ");
            out.PutCell(c.cells);
            out.PutSize(c.newSize);
            return;
        // A change of type keeps the corner and shows both types, each followed by its size.
        case Kind::BlockChanged:
            out.Put("changed block at ");
            out.PutCell(c.cells);
            out.Put(" from ");
            out.Put(c.oldValue);
            out.PutSize(c.oldSize);
            out.Put(" to ");
            out.Put(c.newValue);
            out.PutSize(c.newSize);
            return;
        case Kind::StartPointRemoved:
            out.Put("removed start point ");
            out.Put(c.oldValue);
            out.Put(" at ");
            out.PutCell(c.from);
            return;
        case Kind::StartPointAdded:
            out.Put("added start point ");
            out.Put(c.newValue);
            out.Put(" at ");
            out.PutCell(c.cells);
            return;
        case Kind::StartPointMoved:
            out.Put("moved start point ");
            out.Put(c.newValue);
            out.Put(" from ");
            out.PutCell(c.from);
            out.Put(" to ");
            out.PutCell(c.cells);
            return;
        // The old and new values hold the numbers before and after the renumbering.
        case Kind::StartPointRenumbered:
            out.Put("renumbered start point at ");
            out.PutCell(c.cells);
            out.Put(" from ");
            out.Put(c.oldValue);
            out.Put(" to ");
            out.Put(c.newValue);
            return;
    }
}

}  // namespace

QString MapChange::KindName(Kind kind) {
    switch (kind) {
        case Kind::Size:
            return QStringLiteral("size");
        case Kind::Version:
            return QStringLiteral("version");
        case Kind::BlockRemoved:
            return QStringLiteral("block-removed");
        case Kind::BlockAdded:
            return QStringLiteral("block-added");
        case Kind::BlockMoved:
            return QStringLiteral("block-moved");
        case Kind::BlockChanged:
            return QStringLiteral("block-changed");
        case Kind::StartPointRemoved:
            return QStringLiteral("start-point-removed");
        case Kind::StartPointAdded:
            return QStringLiteral("start-point-added");
        case Kind::StartPointMoved:
            return QStringLiteral("start-point-moved");
        case Kind::StartPointRenumbered:
            return QStringLiteral("start-point-renumbered");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

QString MapChange::Text() const {
    QByteArray line;
    AppendLine(line);
    // The line is built from ASCII text and digits, so Latin-1 reads it unchanged.
    return QString::fromLatin1(line);
}

// Appends the line with no line end of its own, so several changes can be written into one buffer
// one after another.
void MapChange::AppendLine(QByteArray& out) const {
    Line line;
    Write(*this, line);
    line.AppendTo(out);
}
