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

#include "FuzzSetup.h"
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    gContext = new Context;
    gContext->app = MakeFuzzApplication<QCoreApplication>(argv);
    gContext->dir = std::make_unique<QTemporaryDir>();
    gContext->catalogue = TestCatalogue::Standard();
    gContext->mapFolder = MakeScenarioMapFolder(gContext->dir->path());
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
