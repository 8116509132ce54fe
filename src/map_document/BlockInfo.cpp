/*
 * Reads the block catalogue line by line, from a file or from given text, into a table indexed by
 * type number. Each data line is parsed into class, size, offsets text and picture name, and the
 * picture is loaded from the data folder. AddEntry then stores the entry, growing the table when
 * the type number is past its end. Every accessor checks the type against the table first and
 * gives a fixed fallback for types out of range: -1 for sizes, 0 for class, and empty values
 * otherwise.
 */
#include "BlockInfo.h"

#include <QFile>

#include "NumberText.h"
#include "TextLines.h"

namespace {

// Shared empty values, so the accessors can return references for types out of range.
const QImage kNoPicture;
const std::vector<BlockInfo::Offset> kNoOffsets;

std::vector<BlockInfo::Offset> ParseOffsets(const QString& text) {
    std::vector<BlockInfo::Offset> result;
    // Each offset takes four characters, two for the column and two for the row. Example: "0102"
    // gives column 1, row 2, and "01020300" gives two offsets.
    for (qsizetype i = 0; i < text.size(); i += 4) {
        result.push_back({NumberText::LeadingValue(QStringView(text).mid(i, 2)),
                          NumberText::LeadingValue(QStringView(text).mid(i + 2, 2))});
    }
    return result;
}

// A field that must fit the catalogue's 16-bit tables.
bool Fits16(double value) { return value > -32768.5 && value < 32767.5; }

}  // namespace

// Count is the vector size minus one, so the 38 initial slots hold types 0 to 37.
BlockInfo::BlockInfo() : mEntries(kInitialCount + 1) {}

BlockInfo BlockInfo::Load(const QString& dataFolder) {
    QString path = dataFolder + QLatin1Char('/') + DataFileName();
    TextLines lines;
    // A missing or unreadable data file throws here; FromText has no such case.
    if (!lines.Load(path)) {
        throw CatalogueError(QStringLiteral("Unable to read the block catalogue %1: %2")
                                 .arg(path, lines.Error()));
    }
    BlockInfo info;
    QByteArrayView line;
    while (lines.Next(line)) info.ReadLine(line, dataFolder);
    return info;
}

BlockInfo BlockInfo::FromText(const QByteArray& text, const QString& dataFolder) {
    TextLines lines;
    lines.SetText(text);
    BlockInfo info;
    QByteArrayView line;
    while (lines.Next(line)) info.ReadLine(line, dataFolder);
    return info;
}

void BlockInfo::ReadLine(QByteArrayView line, const QString& dataFolder) {
    using NumberText::LeadingValue;
    using NumberText::TrimBlanks;
    // Lines starting with an apostrophe or "//" are comments. A line starting with VER is kept
    // whole and trimmed as the version, and a later VER line replaces an earlier one.
    if (line.startsWith("'") || line.startsWith("//")) return;
    if (line.startsWith("VER")) {
        mVersion = QString::fromLatin1(TrimBlanks(line));
        return;
    }
    // Field 1: type number and class letter.
    qsizetype p = line.indexOf(',');
    if (p <= 0) return;  // no comma, or an empty first field with no class letter
    double type = LeadingValue(NumberText::Left(line, p));
    // The class letter is the last character of the first field, just before the comma. Example:
    // "12S,4,8,..." gives type 12, read by its leading number, and class 1; any other letter gives
    // class 0.
    char letter = line[p - 1];
    int16_t cls = 0;
    if (letter == 'S' || letter == 's') cls = 1;
    if (letter == 'M' || letter == 'm') cls = 2;
    if (letter == 'C' || letter == 'c') cls = 3;
    QByteArrayView rest = NumberText::Mid(line, p + 1);
    // Field 2: width.
    p = rest.indexOf(',');
    // Each missing comma ends the line without an entry, so a malformed line is skipped without a
    // report.
    if (p < 0) return;
    double width = LeadingValue(NumberText::Left(rest, p));
    rest = NumberText::Mid(rest, p + 1);
    // Field 3: height.
    p = rest.indexOf(',');
    if (p < 0) return;
    double height = LeadingValue(NumberText::Left(rest, p));
    rest = TrimBlanks(NumberText::Mid(rest, p + 1));
    // Fields 4 and 5: offsets and the picture name (which may hold commas).
    p = rest.indexOf(',');
    if (p < 0) return;
    QString offsets = QString::fromLatin1(TrimBlanks(NumberText::Left(rest, p)));
    QString pictureName = QString::fromLatin1(TrimBlanks(NumberText::Mid(rest, p + 1)));
    // Lines whose type, width or height falls outside -32768.5..32767.5, and lines with a negative
    // type number, are dropped before any picture is read.
    if (!Fits16(type) || !Fits16(width) || !Fits16(height)) return;
    int16_t number = NumberText::ToInt16(type);
    if (number < 0) return;
    // Backslashes become forward slashes, which Qt accepts as a separator on every platform.
    pictureName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString picturePath = dataFolder + QLatin1Char('/') + pictureName;
    QImage picture(picturePath);
    // An unreadable picture aborts the whole load by throwing, unlike a malformed line, which is
    // just skipped.
    if (picture.isNull()) {
        throw CatalogueError(
            QStringLiteral("Unable to read the block picture %1").arg(picturePath));
    }
    AddEntry(number, cls, NumberText::ToInt16(width), NumberText::ToInt16(height), offsets,
             picture);
}

void BlockInfo::AddEntry(int16_t type, int16_t cls, int16_t width, int16_t height,
                         const QString& offsets, const QImage& picture) {
    if (type < 0) return;
    // Example: in the initial table (Count 37), type 40 grows the table to 41 slots, and slots 38
    // and 39 stay empty with size 0. A type already in range just overwrites its slot.
    if (type > Count()) mEntries.resize(static_cast<size_t>(type) + 1);
    Entry& e = mEntries[static_cast<size_t>(type)];
    e.cls = cls;
    e.width = width;
    e.height = height;
    e.offsets = offsets;
    // The offsets text is kept as given for Start_Points and parsed once here for StartOffsets.
    e.parsed = ParseOffsets(offsets);
    // Drawing copies rows straight into the surface, which is 32-bit RGB.
    e.picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

int16_t BlockInfo::X_Size(int type) const {
    return IsValidType(type) ? mEntries[static_cast<size_t>(type)].width : int16_t(-1);
}

int16_t BlockInfo::Y_Size(int type) const {
    return IsValidType(type) ? mEntries[static_cast<size_t>(type)].height : int16_t(-1);
}

int16_t BlockInfo::Class(int type) const {
    return IsValidType(type) ? mEntries[static_cast<size_t>(type)].cls : int16_t(0);
}

QString BlockInfo::Start_Points(int type) const {
    return IsValidType(type) ? mEntries[static_cast<size_t>(type)].offsets : QString();
}

const QImage& BlockInfo::Picture(int type) const {
    // The reference points into the table, so an AddEntry that grows the table can invalidate it.
    return IsValidType(type) ? mEntries[static_cast<size_t>(type)].picture : kNoPicture;
}

const std::vector<BlockInfo::Offset>& BlockInfo::StartOffsets(int type) const {
    return IsValidType(type) ? mEntries[static_cast<size_t>(type)].parsed : kNoOffsets;
}
