// Fuzzes the scenario reader and writer: any input is read as a scenario file
// (with its map from a folder holding a small map); a document that reads
// without error is written, read back and written again, and the two written
// texts must be the same.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzSetup.h"
#include "TestCatalogue.h"
#include "VX_Scenario.h"

namespace {

struct Context {
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
    BlockInfo catalogue;
    QString mapFolder;
    QString saved;
};

Context* gContext = nullptr;

// Reads the text; false when the reader raised an error.
bool Read(VX_Scenario& doc, const QByteArray& text) {
    try {
        doc.ReadText(text, gContext->mapFolder);
    } catch (const ScenarioError&) {
        return false;
    }
    return true;
}

// Touches everything a window shows of a document.
void Show(const VX_Scenario& doc) {
    for (const auto& p : doc.Players) (void)p->Title();
    for (const auto& c : doc.Conditions) (void)c->VictoryText();
    for (const auto& u : doc.Units) (void)doc.Units.Item(u->X, u->Y);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    gContext = new Context;
    gContext->app = MakeFuzzApplication<QCoreApplication>(argv);
    gContext->dir = std::make_unique<QTemporaryDir>();
    gContext->catalogue = TestCatalogue::Standard();
    gContext->mapFolder = MakeScenarioMapFolder(gContext->dir->path());
    gContext->saved = gContext->dir->filePath(QStringLiteral("saved.sce"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Context& c = *gContext;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SilentPrompt prompt;
    VX_Scenario doc(c.catalogue, prompt);
    const bool read = Read(doc, input);
    Show(doc);
    const QByteArray first = doc.FileText();
    if (!read) return 0;

    VX_Scenario again(c.catalogue, prompt);
    if (!Read(again, first)) {
        std::fprintf(stderr, "the writer's own text could not be read back\n");
        std::abort();
    }
    Show(again);
    if (again.FileText() != first) {
        std::fprintf(stderr, "written, read and written again, the text changed\n");
        std::abort();
    }
    if (doc.Players.Count() > 0 && (size & 7) == 0) {
        QFile::remove(c.saved);
        doc.SaveScenario(c.saved);
        QFile file(c.saved);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != first) std::abort();
    }
    return 0;
}
