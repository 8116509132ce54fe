// Fuzzes the region text of the clipboard and the commands on many blocks at
// once: the input is read as the text another program may have put on the
// clipboard, what is written of it must read back the same, and it is pasted
// onto a map (the shipped NewEqualFour with two blocks at one corner and two
// start points on one cell). Then the input's last bytes choose region and
// whole-map commands, undo and redo. After every command that changed the
// map, undo must give back its file text exactly and redo the text the
// command left.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "FuzzSetup.h"
#include "VX_Map.h"

namespace {

struct Context {
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
    BlockInfo catalogue;
    QString base;
};

Context* gContext = nullptr;

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The input's last bytes, taken one at a time from the end.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : mData(data), mLeft(size) {}
    uint8_t Next() { return mLeft > 0 ? mData[--mLeft] : 0; }
    bool Empty() const { return mLeft == 0; }

private:
    const uint8_t* mData;
    size_t mLeft;
};

QRect Box(Choices& c) {
    const uint8_t a = c.Next();
    const uint8_t b = c.Next();
    return QRect((a & 7) * 8 - 4, (a >> 3 & 7) * 8, ((b & 7) + 1) * 8, ((b >> 3 & 7) + 1) * 8);
}

CellTransform::Kind Transform(uint8_t byte) {
    using K = CellTransform::Kind;
    static const K kinds[] = {K::MirrorLeftRight, K::MirrorTopBottom, K::Turn90, K::Turn180,
                              K::Turn270};
    return kinds[byte % 5];
}

// Runs a command; when it changed the map, undo and redo must give back the
// texts before and after it exactly.
void Command(VX_Map& map, const std::function<MapEditResult()>& command) {
    const QByteArray before = map.FileText();
    const MapEditResult result = command();
    if (!result.done()) {
        if (map.FileText() != before) Fail("a command that changed nothing changed the map");
        return;
    }
    const QByteArray after = map.FileText();
    map.Undo();
    if (map.FileText() != before) Fail("undo did not give the map back");
    map.Redo();
    if (map.FileText() != after) Fail("redo did not give the command's map back");
}

// Every start point a paste added stands on a block on the map.
void CheckPastedStartPoints(const VX_Map& map, int before) {
    for (int n = before + 1; n <= map.NumStartPoints(); ++n) {
        const Start_Point& s = map.StartPointList().Item(n);
        if (s.X < 0 || s.Y < 0 || s.X >= map.X_Size() || s.Y >= map.Y_Size() ||
            map.GetBlock(s.X, s.Y) == nullptr)
            Fail("a pasted start point stands on no block of the map");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    gContext = new Context;
    gContext->app = MakeFuzzApplication<QGuiApplication>(argv);
    gContext->dir = std::make_unique<QTemporaryDir>();
    gContext->catalogue = BlockInfo::Load(QStringLiteral(RIDUDO_DATA_DIR));
    QFile shipped(QStringLiteral(RIDUDO_MAPS_DIR "/NewEqualFour.map"));
    if (!shipped.open(QIODevice::ReadOnly)) Fail("cannot read NewEqualFour.map");
    QByteArray text = shipped.readAll();
    text.replace("  -1  -1  -1\r\n", "   0  36  99\r\n  -1  -1  -1\r\n");
    text.replace("  -1  -1\r\n\r\n'", "  15  15\r\n  -1  -1\r\n\r\n'");
    gContext->base = gContext->dir->filePath(QStringLiteral("base.map"));
    QFile base(gContext->base);
    if (!base.open(QIODevice::WriteOnly) || base.write(text) != text.size()) Fail("cannot write");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Context& c = *gContext;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    SilentPrompt prompt;
    VX_Map map(c.catalogue, prompt);
    if (map.ReadFile(c.base) != VX_Map::ReadResult::Read) Fail("the base map did not read");
    Choices choices(data, size);

    const auto region = MapRegion::FromText(text);
    if (region) {
        // What is written of a region reads back as the same region.
        const QString written = region->ToText();
        const auto again = MapRegion::FromText(written);
        if (!again || again->ToText() != written) Fail("a region's text did not read back");
        const int x = choices.Next() % 80 - 8;
        const int y = choices.Next() % 80 - 8;
        const int startPoints = map.NumStartPoints();
        Command(map, [&] { return map.PasteRegion(*region, x, y); });
        CheckPastedStartPoints(map, startPoints);
    }
    for (int step = 0; step < 6 && !choices.Empty(); ++step) {
        const uint8_t op = choices.Next();
        switch (op % 8) {
            case 0: {
                const QRect box = Box(choices);
                Command(map, [&] { return map.TransformRegion(box, Transform(op >> 3)); });
                break;
            }
            case 1: {
                const QRect box = Box(choices);
                Command(map, [&] { return map.DeleteRegion(box); });
                break;
            }
            case 2: {
                const QRect box = Box(choices);
                MapRegion taken;
                Command(map, [&] { return map.CutRegion(box, &taken); });
                const int to = choices.Next();
                Command(map, [&] { return map.PasteRegion(taken, to % 64, (to >> 2) % 64); });
                break;
            }
            case 3: {
                const QRect box = Box(choices);
                Command(map, [&] { return map.FillRegion(box, (op & 8) ? 34 : 2); });
                break;
            }
            case 4:
                Command(map, [&] { return map.TransformMap(Transform(op >> 3)); });
                break;
            case 5: {
                const auto all = MapSymmetry::All();
                const MapSymmetry symmetry = all[(op >> 3) % all.size()];
                (void)map.PlanSymmetrize(symmetry);
                Command(map, [&] { return map.Symmetrize(symmetry); });
                break;
            }
            case 6:
                map.Undo();
                break;
            default:
                map.Redo();
                break;
        }
    }
    (void)map.CheckMap();
    return 0;
}
