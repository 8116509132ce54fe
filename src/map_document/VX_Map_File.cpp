// The map file: the game's plain-text .map format.
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "AppInfo.h"
#include "NumberText.h"
#include "SafeFile.h"
#include "TextLines.h"
#include "VX_Map.h"

namespace {

const char kCrLf[] = "\r\n";

// A number right-aligned in four characters; a longer one keeps its last four.
// Written by hand rather than with printf: a map file has three a block.
void AppendField4(QByteArray& out, int value) {
    char buf[16];
    char* end = buf + sizeof buf;
    char* p = end;
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = '-';
    while (end - p < 4) *--p = ' ';
    out.append(end - 4, 4);
}

// Whether a number fits its 4-character field with room to spare: a wider
// one would lose its leading blank, which the reader splits the line at, or
// its first digit, and the line would read back as something else or not at
// all.
bool FitsField(int value) {
    return value >= -999 && value <= 999;
}

// Why the map cannot be written as it stands: the first block or start point
// with a number that does not fit its field; empty when all fit.
QString FirstUnwritable(const Blocks& blocks, const Start_Points& startPoints) {
    const QString why =
        QStringLiteral(" cannot be written: map files hold numbers from -999 to 999.");
    QString first;
    blocks.ForEach([&](const Block& b) {
        if (first.isEmpty() && !(FitsField(b.X) && FitsField(b.Y) && FitsField(b.Block_Type))) {
            first =
                QStringLiteral("the block at %1,%2 (type %3)").arg(b.X).arg(b.Y).arg(b.Block_Type);
        }
    });
    int number = 0;
    startPoints.ForEach([&](const Start_Point& sp) {
        ++number;
        if (first.isEmpty() && !(FitsField(sp.X) && FitsField(sp.Y))) {
            first = QStringLiteral("start point %1 at %2,%3").arg(number).arg(sp.X).arg(sp.Y);
        }
    });
    return first.isEmpty() ? QString() : first + why;
}

// Case-insensitive "does the line begin with this keyword".
bool StartsWithKeyword(QByteArrayView line, const char* keyword) {
    const qsizetype n = qsizetype(std::strlen(keyword));
    if (line.size() < n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        char a = line[i];
        if (a >= 'a' && a <= 'z') a = char(a - 'a' + 'A');
        if (a != keyword[i]) return false;
    }
    return true;
}

// Splits a data line into the text before its first blank and the rest, the
// line trimmed of blanks first (the reader's rule for block and start point
// lines); false when the trimmed line has no blank. A single pass over the
// bytes: a map file has one such line per block.
bool SplitAtBlank(const char*& begin, const char*& end, const char*& blank) {
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    blank = begin;
    while (blank < end && *blank != ' ') ++blank;
    return blank < end;
}

int16_t Value(const char* begin, const char* end) {
    return NumberText::LeadingInt16(QByteArrayView(begin, end - begin));
}

// A 4-character field as this editor writes it: blanks, an optional minus
// sign and at least one digit, nothing else. False for anything else.
bool WrittenField(const char* f, int& value) {
    int i = 0;
    while (i < 4 && f[i] == ' ') ++i;
    const bool negative = i < 4 && f[i] == '-';
    if (negative) ++i;
    if (i == 4) return false;
    int v = 0;
    for (; i < 4; ++i) {
        const unsigned digit = static_cast<unsigned char>(f[i]) - unsigned('0');
        if (digit > 9) return false;
        v = v * 10 + int(digit);
    }
    value = negative ? -v : v;
    return true;
}

// A block line exactly as this editor writes it (three such fields, the second
// and third beginning with a blank): the general rule below reads the same
// three numbers from it, so they are taken straight from the fields.
bool WrittenBlockLine(QByteArrayView line, int16_t& x, int16_t& y, int16_t& type) {
    if (line.size() != 12 || line[4] != ' ' || line[8] != ' ') return false;
    int a = 0;
    int b = 0;
    int c = 0;
    if (!WrittenField(line.data(), a) || !WrittenField(line.data() + 4, b) ||
        !WrittenField(line.data() + 8, c)) {
        return false;
    }
    x = int16_t(a);
    y = int16_t(b);
    type = int16_t(c);
    return true;
}

}  // namespace

QByteArray VX_Map::FileText() const {
    QByteArray out;
    out.reserve(128 + mBlocks.Count() * 14 + mStartPoints.Count() * 10);
    QByteArray version = QByteArray::number(std::abs(mVersion)).rightJustified(2, '0');
    out += "VER";
    if (mVersion < 0) out += '-';
    out += version;
    out += kCrLf;
    out += kCrLf;
    out += "XDIM " + QByteArray::number(mX_Size) + kCrLf;
    out += "YDIM " + QByteArray::number(mY_Size) + kCrLf;
    out += kCrLf;
    out += "BLOCKS";
    out += kCrLf;
    mBlocks.ForEach([&](const Block& b) {
        AppendField4(out, b.X);
        AppendField4(out, b.Y);
        AppendField4(out, b.Block_Type);
        out += kCrLf;
    });
    out += "  -1  -1  -1";
    out += kCrLf;
    out += kCrLf;
    out += "STARTPOINTS";
    out += kCrLf;
    mStartPoints.ForEach([&](const Start_Point& s) {
        AppendField4(out, s.X);
        AppendField4(out, s.Y);
        out += kCrLf;
    });
    out += "  -1  -1";
    out += kCrLf;
    out += kCrLf;
    out += "' Written by RU_Ridudo " + AppInfo::kVersion.toLatin1() + " - Corvasso map editor";
    out += kCrLf;
    return out;
}

bool VX_Map::SaveFile(const QString& sFile) {
    QString path = sFile;
    if (!path.isEmpty()) {
        mFileName = path;
    } else {
        path = mFileName;
    }
    long number = 0;
    QString description;
    if (path.isEmpty()) {
        number = AppInfo::ObjectError(1);
        description = QStringLiteral("Must supply a file name.");
    } else if (mX_Size != mY_Size) {
        number = AppInfo::ObjectError(2);
        description = QStringLiteral("Invalid map dimensions specified.");
    } else if (mBlocks.Count() == 0) {
        number = AppInfo::ObjectError(3);
        description = QStringLiteral("There are no blocks to save.");
    } else if (mStartPoints.Count() < 2) {
        number = AppInfo::ObjectError(4);
        description = QStringLiteral("There are too few starting points.");
    }
    // Written as it stands, such a map would read back with lines missing.
    const QString unwritable = number == 0 ? FirstUnwritable(mBlocks, mStartPoints) : QString();
    if (!unwritable.isEmpty()) {
        mPrompt->Beep();
        mPrompt->Message(QStringLiteral("Error saving file: ") + unwritable, AppInfo::kTitle);
        return false;
    }
    if (number == 0) {
        int16_t catalogueVersion =
            NumberText::LeadingInt16(QStringView(mCatalogue.Version()).mid(3));
        if (catalogueVersion > mVersion) mVersion = catalogueVersion;
        // Keep the oldest version this editor overwrote; a failed backup does
        // not stop the save, which says so once it went through.
        SafeFile::Failure backup;
        const SafeFile::Failure written = SafeFile::WriteWithBackup(path, FileText(), &backup);
        if (!written.failed()) {
            // What is on disk now is this map, even when no backup was made.
            mSavedStamp = FileStamp::Of(path);
            if (backup.failed()) {
                mPrompt->Message(SafeFile::BackupNote(path, backup), AppInfo::kTitle,
                                 Prompt::Icon::Warning);
            }
        }
        number = written.number;
        description = written.reason;
        // Only a written map starts a new journal: after a refused or failed
        // save the edits can still be undone.
        if (number == 0) {
            mUndoJournal.clear();
            mRedoJournal.clear();
            mGroups.Clear();
            mJournalCut = false;
            mChanged = false;
        }
    }
    if (number != 0) {
        mPrompt->Beep();
        mPrompt->Message(QStringLiteral("Error saving file: %1 = %2").arg(number).arg(description),
                         AppInfo::kTitle);
        return false;
    }
    return true;
}

VX_Map::ReadResult VX_Map::ReadFile(const QString& FilePath) {
    QString path = FilePath.isEmpty() ? mFileName : FilePath;
    if (path.isEmpty()) return ReadResult::NoName;
    MapChangeScope scope(*this);
    mBlocks.Clear();
    mStartPoints.Clear();
    mFileName = path;
    NotifyChanged();
    // Taken before reading: a change while the file is read shows up later as
    // a change made by another program.
    mSavedStamp = FileStamp::Of(path);
    TextLines lines;
    if (!lines.Load(path)) {
        mPrompt->Message(UnreadableMessage(), AppInfo::kTitle);
        return ReadResult::Unreadable;
    }
    // A written block line takes 14 bytes: room for that many blocks saves
    // growing the list step by step on large maps.
    mBlocks.Reserve(static_cast<int>(std::min<qsizetype>(lines.Size() / 14, 1 << 20)));
    using NumberText::LeadingInt16;
    using NumberText::TrimBlanks;
    QByteArrayView line;
    auto seek = [&](const char* keyword) {
        while (lines.Next(line)) {
            line = TrimBlanks(line);
            if (StartsWithKeyword(line, keyword)) return true;
        }
        return false;
    };
    bool complete = false;
    bool isMap = false;
    do {
        if (!seek("VER")) break;
        isMap = true;
        mVersion = LeadingInt16(NumberText::Mid(line, 3));
        if (!seek("XDIM ")) break;
        mX_Size = LeadingInt16(NumberText::Mid(line, 5));
        if (!seek("YDIM ")) break;
        mY_Size = LeadingInt16(NumberText::Mid(line, 5));
        if (!seek("BLOCKS")) break;
        bool ended = false;
        while (!ended) {
            int16_t x = 0;
            int16_t y = 0;
            int16_t type = 0;
            // A written block line and its CR LF need no search for the line
            // end: the fields hold neither CR nor LF.
            const QByteArrayView rest = lines.Rest();
            if (rest.size() >= 14 && rest[12] == '\r' && rest[13] == '\n' &&
                WrittenBlockLine(rest.first(12), x, y, type)) {
                lines.Skip(14);
            } else if (!lines.Next(line)) {
                break;
            } else if (!WrittenBlockLine(line, x, y, type)) {
                // X before the first blank; Y before the first blank of the
                // trimmed rest; the type from all the text after that blank.
                const char* begin = line.data();
                const char* end = begin + line.size();
                const char* blank = nullptr;
                if (!SplitAtBlank(begin, end, blank)) continue;
                x = Value(begin, blank);
                begin = blank + 1;
                if (!SplitAtBlank(begin, end, blank)) continue;
                y = Value(begin, blank);
                type = Value(blank + 1, end);
            }
            if (x < 0 || y < 0 || type < 0) {
                ended = true;
            } else {
                mBlocks.Add(x, y, type);
            }
        }
        if (!ended || !seek("STARTPOINTS")) break;
        while (lines.Next(line)) {
            QByteArrayView text = TrimBlanks(line);
            qsizetype blank = text.indexOf(' ');
            if (blank <= 0) continue;
            int16_t x = LeadingInt16(NumberText::Left(text, blank));
            int16_t y = LeadingInt16(NumberText::Mid(text, blank + 1));
            if (x < 0 || y < 0) {
                complete = true;
                break;
            }
            mStartPoints.Add(x, y);
        }
    } while (false);
    mUndoJournal.clear();
    mRedoJournal.clear();
    mGroups.Clear();
    mJournalCut = false;
    mChanged = false;
    if (!isMap) {
        mPrompt->Message(NotAMapMessage(path), AppInfo::kTitle, Prompt::Icon::Warning);
        return ReadResult::NotAMap;
    }
    if (!complete) {
        mPrompt->Message(TruncatedMessage(), AppInfo::kTitle, Prompt::Icon::Warning);
        return ReadResult::Truncated;
    }
    return ReadResult::Read;
}
