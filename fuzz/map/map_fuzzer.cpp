// Fuzzes the map reader and everything a window does with a map it has read:
// the check, the drawing, saving, and a few edits chosen by the input's last
// bytes (undo, redo, flood fill, removing a type, changing the size).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzSetup.h"
#include "PictureSurface.h"
#include "ProblemMarks.h"
#include "TestCatalogue.h"
#include "VX_Map.h"

namespace {

// Answers every question with the answer the input picked.
class FuzzPrompt : public Prompt {
public:
    bool yes = true;
    void Message(const QString&, const QString&, Icon) override {}
    bool OkCancel(const QString&, const QString&, Icon) override { return yes; }
    bool YesNo(const QString&, const QString&, Icon) override { return yes; }
    Answer YesNoCancel(const QString&, const QString&, Icon) override {
        return yes ? Answer::Yes : Answer::Cancel;
    }
    void Beep() override {}
    void SetBusy(bool) override {}
};

struct Context {
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
    BlockInfo catalogue;
    QString input;
    QString saved;
};

Context* gContext = nullptr;

const int kTypes[] = {0, 5, 12, 20, 34, 37, 3, -1};
const int kSides[] = {32, 36, 64, 100, 128, 200, 30, 0};

}  // namespace

// The system font library keeps caches it never frees; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    gContext = new Context;
    gContext->app = MakeFuzzApplication<QGuiApplication>(argv);
    gContext->dir = std::make_unique<QTemporaryDir>();
    gContext->catalogue = TestCatalogue::Standard();
    gContext->input = gContext->dir->filePath(QStringLiteral("input.map"));
    gContext->saved = gContext->dir->filePath(QStringLiteral("saved.map"));
    // Warm up the font machinery once, so its caches are not taken for leaks.
    FuzzPrompt prompt;
    VX_Map map(gContext->catalogue, prompt);
    map.ChangeSize(32, 32);
    map.AddStartPoint(1, 1);
    PictureSurface surface;
    map.Draw2d(surface, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Context& c = *gContext;
    {
        QFile file(c.input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // The edits are steered by the last bytes, which are also part of the file.
    uint8_t ops[8] = {};
    for (size_t i = 0; i < 8 && i < size; ++i) ops[i] = data[size - 1 - i];

    FuzzPrompt prompt;
    VX_Map map(c.catalogue, prompt);
    map.ReadFile(c.input);
    (void)map.CheckMap();
    PictureSurface surface;
    map.Draw2d(surface, (ops[0] & 1) != 0);
    {
        // The problem list and its marks, as the map window and render --marked use them.
        QImage marked = surface.Image();
        QPainter painter(&marked);
        ProblemMarks::Paint(painter, map, map.Problems(), 1 + (ops[0] >> 5), int(ops[0] & 7) - 1);
    }
    for (int step = 1; step < 8; ++step) {
        const uint8_t op = ops[step];
        prompt.yes = (op & 0x80) == 0;
        switch (op & 7) {
            case 0:
                map.Undo();
                break;
            case 1:
                map.Redo();
                break;
            case 2:
                map.FloodFill(kTypes[(op >> 3) & 7]);
                break;
            case 3:
                map.ZapBlocks(kTypes[(op >> 3) & 7]);
                break;
            case 4:
                map.ChangeSize(kSides[(op >> 3) & 7], kSides[(op >> 4) & 7]);
                break;
            case 5: {
                const Block* b = map.GetBlock((op >> 3) & 15, op >> 4);
                if (b != nullptr) map.DeleteBlock(b->X, b->Y);
                break;
            }
            case 6: {
                const int x = (op >> 3) & 15;
                const int y = op >> 4;
                if (map.CheckStartPoint(x, y)) map.AddStartPoint(int16_t(x), int16_t(y));
                break;
            }
            default:
                (void)map.UndoText();
                (void)map.RedoText();
                break;
        }
    }
    (void)map.CheckMap();
    map.Draw2d(surface, true);
    QFile::remove(c.saved);
    QFile::remove(c.saved.left(c.saved.size() - 3) + QStringLiteral("bak"));
    map.SaveFile(c.saved);
    return 0;
}
