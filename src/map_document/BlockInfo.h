#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

// The catalogue could not be read: its data file or one of its pictures.
class CatalogueError : public std::runtime_error {
public:
    explicit CatalogueError(const QString& message)
        : std::runtime_error(message.toStdString()), mMessage(message) {}
    QString Message() const { return mMessage; }

private:
    QString mMessage;
};

// The catalogue of block types, read once from RU_RIDUDO.DAT and its pictures
// and read-only afterwards. Copies share their pictures.
class BlockInfo {
public:
    // One permitted start-point cell, as offsets from the block's top-left cell.
    struct Offset {
        double column;
        double row;
    };

    static constexpr int16_t kInitialCount = 37;
    static QString DataFileName() { return QStringLiteral("RU_RIDUDO.DAT"); }

    // An empty catalogue: slots 0..37, all empty.
    BlockInfo();

    // Reads dataFolder/RU_RIDUDO.DAT and the pictures beside it.
    // Throws CatalogueError when the file or a picture cannot be read.
    static BlockInfo Load(const QString& dataFolder);
    // Reads the catalogue from the given text; pictures come from dataFolder.
    static BlockInfo FromText(const QByteArray& text, const QString& dataFolder);

    int16_t X_Size(int type) const;
    int16_t Y_Size(int type) const;
    int16_t Class(int type) const;
    QString Start_Points(int type) const;
    // The picture of a type; a null image when it has none.
    const QImage& Picture(int type) const;
    QString Version() const { return mVersion; }
    int16_t Count() const { return static_cast<int16_t>(mEntries.size() - 1); }

    // The permitted start-point cells of a type, parsed from its offsets text.
    const std::vector<Offset>& StartOffsets(int type) const;
    bool IsValidType(int type) const { return type >= 0 && type <= Count(); }

    // Puts an entry in place, extending the tables as needed (tests and tools
    // build catalogues this way).
    void AddEntry(int16_t type, int16_t cls, int16_t width, int16_t height, const QString& offsets,
                  const QImage& picture);

private:
    struct Entry {
        int16_t width = 0;
        int16_t height = 0;
        int16_t cls = 0;
        QString offsets;
        std::vector<Offset> parsed;
        QImage picture;
    };

    void ReadLine(QByteArrayView line, const QString& dataFolder);

    std::vector<Entry> mEntries;
    QString mVersion;
};
