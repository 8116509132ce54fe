// Puts a file's text on the clipboard and pastes it into a new 200 x 200
// map the way the map window's Paste takes it (RegionClipboard), for the
// memory test of pasting: ridudo-paste-probe FILE. Exit 0 when the text
// read as a region (pasted or refused), 1 when it did not.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "RegionClipboard.h"
#include "TestCatalogue.h"
#include "VX_Map.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) return 2;
    {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly)) return 2;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
    }
    const std::optional<MapRegion> region = RegionClipboard().Take();
    if (!region) return 1;
    SilentPrompt prompt;
    VX_Map map(TestCatalogue::Standard(), prompt);
    map.ChangeSize(VX_Map::kMaxSide, VX_Map::kMaxSide);
    map.PasteRegion(*region, 0, 0);
    return 0;
}
