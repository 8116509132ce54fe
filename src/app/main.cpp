// The Corvasso map editor: opens the frame with its block palette.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "AppInfo.h"
#include "BlockInfo.h"
#include "DragLauncher.h"
#include "MessageBoxPrompt.h"
#include "ScenarioWindows.h"
#include "VX_Main.h"

namespace {

// Screen twips per pixel, read once: 1440 over the primary screen's dots per
// inch, rounded.
void ReadScreenFactors() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    if (dpiX > 0) AppInfo::Twips::PerPixelX = qMax(1, int(std::lround(1440.0 / dpiX)));
    if (dpiY > 0) AppInfo::Twips::PerPixelY = qMax(1, int(std::lround(1440.0 / dpiY)));
}

// The program's icon: the largest square block picture of the catalogue.
QIcon AppIcon(const BlockInfo& catalogue) {
    QImage best;
    for (int type = 0; type <= catalogue.Count(); ++type) {
        const QImage& picture = catalogue.Picture(type);
        if (!picture.isNull() && picture.width() == picture.height() &&
            picture.width() > best.width())
            best = picture;
    }
    return best.isNull() ? QIcon() : QIcon(QPixmap::fromImage(best));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppInfo::kTitle);
    QApplication::setApplicationVersion(AppInfo::kVersion);

    BlockInfo startCatalogue;
    try {
        startCatalogue = BlockInfo::Load(AppInfo::DataFolder());
    } catch (const CatalogueError& error) {
        QMessageBox::critical(nullptr, AppInfo::kTitle, error.Message());
        return 1;
    }
    ReadScreenFactors();
    QApplication::setWindowIcon(AppIcon(startCatalogue));

    // The palette and every map document read the catalogue afresh; should
    // the files go missing while the program runs, a new map falls back to
    // the catalogue read at start-up rather than failing.
    const VX_Main::CatalogueSource catalogues = [startCatalogue] {
        try {
            return BlockInfo::Load(AppInfo::DataFolder());
        } catch (const CatalogueError&) {
            return startCatalogue;
        }
    };
    QtDragLauncher launcher;
    MessageBoxPrompt prompt;
    VX_Main frame(prompt, launcher, catalogues);
    frame.SetScenarioWindows(std::make_unique<ScenarioWindows>(frame));
    prompt.SetOwner(&frame);
    frame.RestorePosition(frame.AppSettings().WindowPosition());
    frame.show();
    return app.exec();
}
