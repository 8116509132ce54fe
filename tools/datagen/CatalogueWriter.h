#pragma once

#include <QString>
#include <vector>

#include "BlockDesign.h"

// Writes the block catalogue: RU_RIDUDO.DAT with its comments and version
// line, and one Windows bitmap per block type beside it.
class CatalogueWriter {
public:
    static constexpr const char* kVersionLine = "VER 3";

    explicit CatalogueWriter(std::vector<BlockDesign> designs);

    // Writes into dataFolder; false with a reason in Error() when something
    // could not be written.
    bool Write(const QString& dataFolder);
    QString Error() const { return mError; }

    // The data file's text, lines ended by CR LF.
    QByteArray DataFileText() const;

private:
    bool WritePictures(const QString& dataFolder);

    std::vector<BlockDesign> mDesigns;
    QString mError;
};
