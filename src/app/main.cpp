// The Corvasso map editor: opens the frame with its block palette.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "AppInfo.h"
#include "BlockInfo.h"
#include "DragLauncher.h"
#include "MapWindows.h"
#include "MessageBoxPrompt.h"
#include "RecoveryKeeper.h"
#include "ScenarioWindows.h"
#include "ScreenTwips.h"
#include "VX_Main.h"
#include "WindowPlacement.h"

namespace {

// Screen twips per pixel, read once from the primary screen.
void ReadScreenFactors() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    ScreenTwips::ReadScreen(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

// The program's icon, the desktop entry's own, in every size drawn for it.
QIcon AppIcon() {
    QIcon icon;
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1/apps/io.github.ridudo.RU_Ridudo.png")
                         .arg(QLatin1String(size)));
    return icon;
}

// The options and arguments the editor takes, and the name and version that
// --help and --version show.
void DescribeCommandLine(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(AppInfo::kTitle);
    QCoreApplication::setApplicationVersion(AppInfo::kVersion);
    parser.setApplicationDescription(QStringLiteral("Editor for Corvasso maps and scenarios."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Maps (.map) and scenarios (.sce) to open."),
                                 QStringLiteral("[FILE...]"));
}

// --help and --version answer without a window system, so they work where
// no display is, as in a terminal on another machine. Anything else waits
// for the full application (which also knows its own options).
void AnswerWithoutDisplay(int argc, char* argv[]) {
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        asked |= arg == "--help" || arg == "-h" || arg == "-?" || arg == "--version" || arg == "-v";
    }
    if (!asked) return;
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(core);
}

}  // namespace

int main(int argc, char* argv[]) {
    AnswerWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    // --version and --help answer and exit before the catalogue is read or
    // any window opens; file names are opened once the frame stands.
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app);

    BlockInfo startCatalogue;
    try {
        startCatalogue = BlockInfo::Load(AppInfo::DataFolder());
    } catch (const CatalogueError& error) {
        QMessageBox::critical(nullptr, AppInfo::kTitle, error.Message());
        return 1;
    }
    ReadScreenFactors();
    QApplication::setWindowIcon(AppIcon());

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
    const QScreen* screen = QGuiApplication::primaryScreen();
    QtDragLauncher launcher;
    MessageBoxPrompt prompt;
    VX_Main frame(prompt, launcher, catalogues);
    frame.SetMapWindows(std::make_unique<MapWindows>(frame));
    frame.SetScenarioWindows(std::make_unique<ScenarioWindows>(frame));
    prompt.SetOwner(&frame);
    // Without a stored place the frame opens at its designed place, large
    // enough to work in.
    if (!frame.RestorePosition(frame.AppSettings().WindowPosition()) && screen != nullptr)
        frame.setGeometry(
            WindowPlacement::FirstStart(frame.geometry(), screen->availableGeometry()));
    frame.show();
    // The files named on the command line (as the desktop entry passes them).
    frame.OpenFiles(parser.positionalArguments());
    // Copies of unsaved work a crashed run left are offered once the frame
    // stands. RIDUDO_RECOVERY_INTERVAL_MS shortens the minute between copies
    // for tests of the whole program.
    frame.Recovery().SetInterval(RecoveryKeeper::IntervalFromEnvironment());
    QTimer::singleShot(0, &frame, [&frame] { frame.OfferRecovery(); });
    return app.exec();
}
