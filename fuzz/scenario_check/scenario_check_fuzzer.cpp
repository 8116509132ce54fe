// Fuzzes the scenario check: any input is read as a scenario file (with its
// map from a folder holding a small map), checked, and every problem's cells
// used as the windows and the command line use them. The sanitizers stop on
// any overflow in the arithmetic of targets and cells.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "ScenarioCheck.h"
#include "TestCatalogue.h"
#include "VX_Scenario.h"

namespace {

struct Context {
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
    BlockInfo catalogue;
    QString mapFolder;
};

Context* gContext = nullptr;

const char kMap[] =
    "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n   0   0  12\r\n  -1  -1  -1\r\n\r\n"
    "STARTPOINTS\r\n   1   2\r\n   5   1\r\n  -1  -1\r\n\r\n' fuzz\r\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    gContext = new Context;
    gContext->app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    gContext->dir = std::make_unique<QTemporaryDir>();
    gContext->catalogue = TestCatalogue::Standard();
    gContext->mapFolder = gContext->dir->filePath(QStringLiteral("maps"));
    QDir().mkpath(gContext->mapFolder);
    QFile map(gContext->mapFolder + QStringLiteral("/NewEqualFour.map"));
    if (!map.open(QIODevice::WriteOnly)) std::abort();
    map.write(kMap);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SilentPrompt prompt;
    VX_Scenario doc(gContext->catalogue, prompt);
    try {
        doc.ReadText(input, gContext->mapFolder);
    } catch (const ScenarioError&) {
        // A reading error stops the reader; what was read is checked all the same.
    }
    const QList<ScenarioProblem> problems = ScenarioCheck(doc).Run();
    (void)ScenarioCheck::Report(problems);
    const QRect map(0, 0, 32, 32);
    for (const ScenarioProblem& p : problems) {
        if (p.cells.isNull()) continue;
        // As the map window rings them and the command line writes them.
        if (p.cells.width() < 1 || p.cells.height() < 1) std::abort();
        (void)p.cells.intersects(map);
        (void)p.cells.center();
        (void)ScenarioProblem::KindName(p.kind);
    }
    return 0;
}
