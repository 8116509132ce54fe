/*
 * Builds and writes the block catalogue from designs kept in the order given. DataFileText puts
 * the header comments first, then the version line, then a comment line and a type line for each
 * design. Write creates the folder, writes the data file and then one bitmap per design, stopping
 * at the first failure and keeping its reason for Error.
 */
#include "CatalogueWriter.h"

#include <QDir>
#include <QSaveFile>

#include "BlockCanvas.h"
#include "BlockDesigns.h"

namespace {

const char* const kHeader[] = {
    "' RU_RIDUDO.DAT: the block types of RU_Ridudo maps.",
    "' Made by ridudo-datagen (tools/datagen); change the generator, not this file.",
    "'",
    "' Lines that begin with an apostrophe or with // are comments. The version",
    "' line begins with VER in the first column.",
    "' Every other line describes one block type in five comma-separated fields:",
    "'   <type number><class letter>,<width>,<height>,<start points>,<picture file>",
    "' Class letters: S slum, M middle class, C center; none for the empty lot.",
    "' Width and height are counted in map cells; a picture has 4 pixels per cell.",
    "' Start points are groups of four characters, the column (two characters) and",
    "' the row (two characters) of a cell on which a headquarters may stand, counted",
    "' from the block's top-left cell; empty when no headquarters may stand on it.",
    "' Picture file names are written exactly as the files are named on disk.",
    "' Type 34 (the empty lot) is what Flood Fill and Remove Blocks use.",
    "'",
};

QString Describe(const BlockDesign& d) {
    // Example for type 28: "' 28 C 8x8 Office tower: big glass tower with roof plant (headquarters
    // site)"; the type is padded with spaces to two characters and a missing class letter shows as
    // "-".
    const QString cls = d.classLetter ? QString(QLatin1Char(d.classLetter)) : QStringLiteral("-");
    return QStringLiteral("' %1 %2 %3x%4 %5: %6%7")
        .arg(d.type, 2)
        .arg(cls)
        .arg(d.width)
        .arg(d.height)
        .arg(d.name, d.depicts)
        .arg(d.sites.empty() ? QString() : QStringLiteral(" (headquarters site)"));
}

QString TypeLine(const BlockDesign& d) {
    QString field1 = QString::number(d.type);
    if (d.classLetter) field1 += QLatin1Char(d.classLetter);
    // The office tower gives "28C,8,8,0303040303040404,BLOCK28.BMP"; the empty lot gives
    // "34,4,4,,BLOCK34.BMP", with its start-point field empty.
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(field1)
        .arg(d.width)
        .arg(d.height)
        .arg(BlockDesigns::OffsetsText(d), BlockDesigns::PictureFileName(d.type));
}

}  // namespace

CatalogueWriter::CatalogueWriter(std::vector<BlockDesign> designs) : mDesigns(std::move(designs)) {}

QByteArray CatalogueWriter::DataFileText() const {
    QByteArray out;
    // Characters outside Latin-1 become question marks in the output.
    auto line = [&out](const QString& text) { out += text.toLatin1() + "\r\n"; };
    for (const char* h : kHeader) line(QString::fromLatin1(h));
    line(QString::fromLatin1(kVersionLine));
    for (const BlockDesign& d : mDesigns) {
        line(Describe(d));
        line(TypeLine(d));
    }
    return out;
}

bool CatalogueWriter::Write(const QString& dataFolder) {
    if (!QDir().mkpath(dataFolder)) {
        mError = QStringLiteral("cannot create %1").arg(dataFolder);
        return false;
    }
    QSaveFile file(dataFolder + QStringLiteral("/RU_RIDUDO.DAT"));
    // The checks run in order and stop at the first failure; QSaveFile replaces the target only on
    // a successful commit, so a failed write leaves any earlier file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(DataFileText()) < 0 || !file.commit()) {
        mError = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    // Pictures come after the commit, so a picture failure leaves the new data file in place.
    return WritePictures(dataFolder);
}

bool CatalogueWriter::WritePictures(const QString& dataFolder) {
    for (const BlockDesign& d : mDesigns) {
        const QString path = dataFolder + QLatin1Char('/') + BlockDesigns::PictureFileName(d.type);
        if (!BlockDesigns::Paint(d).save(path, "BMP")) {
            mError = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}
