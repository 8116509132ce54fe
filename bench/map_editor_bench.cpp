// The map window on the largest map there is: 200 x 200 cells, each covered by
// its own one-cell block (40,000 blocks). A drop, the redraw that follows and
// pointer movement must stay well inside one screen frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include "EditorFixture.h"
#include "MapCanvas.h"
#include "MapMenus.h"
#include "MapView.h"
#include "MapViewExtras.h"
#include "VX_Map.h"

namespace {

constexpr int kSide = 200;

// Pixel at the centre of a cell of the map picture (4 pixels a cell after a
// 4-pixel margin); with a 4 x 4 picture its outline's corner is the cell.
QPoint CellCentre(int x, int y) {
    return QPoint(4 + 4 * x + 2, 4 + 4 * y + 2);
}

// A frame with one map window holding the full map less one cell.
struct FullMap {
    EditorFixture fixture;
    VX_Map_2d* window;
    QPoint hole{kSide - 1, kSide - 1};

    FullMap() {
        Fill();
        Settle();
    }

    void Fill() {
        fixture.frame->resize(1200, 900);
        fixture.frame->show();
        window = fixture.NewMap(kSide);
        VX_Map& map = *window->Map();
        // One redraw for the whole setup.
        MapChangeScope scope(map);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (QPoint(x, y) != hole) map.AddBlock(int16_t(x), int16_t(y), 0);
            }
        }
    }

    void Settle() {
        window->parentWidget()->resize(800, 700);
        QCoreApplication::processEvents();
    }

    // A move of the block beside the hole into the hole; the hole moves.
    BlockDrag NextMove() {
        const QPoint from = hole.x() > 0 ? hole - QPoint(1, 0) : hole + QPoint(1, 0);
        BlockDrag drag;
        drag.mode = BlockDrag::Move();
        drag.block.Block_Type = 0;
        drag.block.X = int16_t(from.x());
        drag.block.Y = int16_t(from.y());
        drag.sourceWindow = window->DragId();
        drag.pictureSize = QSize(4, 4);
        return drag;
    }
};

// From the drop to the picture painted on the window: the move (delete and
// place), the redraw of the whole map and the repaint of the visible part.
void BM_DropToFinishedRedraw(benchmark::State& state) {
    FullMap m;
    for (auto _ : state) {
        const BlockDrag drag = m.NextMove();
        const QPoint target = m.hole;
        const bool changed = m.window->DropAt(drag, CellCentre(target.x(), target.y()));
        m.window->View()->repaint();
        benchmark::DoNotOptimize(changed);
        m.hole = QPoint(drag.block.X, drag.block.Y);
    }
    state.counters["blocks"] = double(m.window->Map()->BlockList().Count());
}
BENCHMARK(BM_DropToFinishedRedraw)->Unit(benchmark::kMillisecond);

// A drop where the block cannot go: the move is undone and the map redrawn.
void BM_FailedMoveToFinishedRedraw(benchmark::State& state) {
    FullMap m;
    for (auto _ : state) {
        BlockDrag drag = m.NextMove();
        // Far from the hole: every candidate is covered.
        drag.block.X = 0;
        drag.block.Y = 0;
        benchmark::DoNotOptimize(m.window->DropAt(drag, CellCentre(100, 100)));
        m.window->View()->repaint();
    }
}
BENCHMARK(BM_FailedMoveToFinishedRedraw)->Unit(benchmark::kMillisecond);

// The pointer crossing the map: position and type boxes follow it.
void BM_PointerMove(benchmark::State& state) {
    FullMap m;
    int i = 0;
    for (auto _ : state) {
        const int x = (i * 37) % kSide;
        const int y = (i * 53) % kSide;
        m.window->PointerAt(CellCentre(x, y));
        ++i;
    }
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

// A left press on a block: the drag starts (recorded, not run).
void BM_PressStartsDrag(benchmark::State& state) {
    FullMap m;
    m.fixture.Activate(m.window);
    int i = 0;
    for (auto _ : state) {
        const QPoint cell((i * 37) % kSide, (i * 53) % kSide);
        m.window->PointerAt(CellCentre(cell.x(), cell.y()));
        m.window->PressAt(Qt::LeftButton, {}, CellCentre(cell.x(), cell.y()), QPoint());
        ++i;
        if (m.fixture.launcher.Drags().size() > 1000) m.fixture.launcher.Clear();
    }
}
BENCHMARK(BM_PressStartsDrag)->Unit(benchmark::kMicrosecond);

// A typical map area on screen.
const QSize kViewport(1000, 700);

// The worst map for the marks: a new 200 x 200 map is one hole per cell.
struct ZoomedMap {
    EditorFixture fixture;
    VX_Map_2d* window;
    QImage target{kViewport, QImage::Format_RGB32};

    explicit ZoomedMap(bool holes) {
        fixture.frame->resize(1200, 900);
        fixture.frame->show();
        window = fixture.NewMap(kSide);
        if (!holes) {
            VX_Map& map = *window->Map();
            MapChangeScope scope(map);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) map.AddBlock(int16_t(x), int16_t(y), 0);
        }
        window->parentWidget()->resize(kViewport + QSize(40, 80));
        QCoreApplication::processEvents();
    }

    // Paints the part of the view around the middle of the map that a
    // 1000 x 700 map area shows, as a repaint of the window would.
    void RenderVisible() {
        MapView* view = window->View();
        const QPoint middle(view->width() / 2, view->height() / 2);
        const QRect part =
            QRect(QPoint(0, 0), kViewport)
                .translated(middle - QPoint(kViewport.width(), kViewport.height()) / 2)
                .intersected(view->rect());
        view->render(&target, QPoint(), QRegion(part));
    }
};

// Repainting the visible part of the full map at a zoom, grid and key cell
// outline on.
void BM_RepaintVisible(benchmark::State& state) {
    ZoomedMap m(false);
    m.window->Area()->SetZoom(int(state.range(0)));
    m.window->Menus()->ShowGrid->setChecked(true);
    m.window->PointerAt(CellCentre(100, 100));
    for (auto _ : state) m.RenderVisible();
}
BENCHMARK(BM_RepaintVisible)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The same with the problem marks of a new map: 40,000 holes.
void BM_RepaintVisibleWithMarks(benchmark::State& state) {
    ZoomedMap m(true);
    m.window->Area()->SetZoom(int(state.range(0)));
    m.window->Menus()->ShowGrid->setChecked(true);
    m.window->Menus()->ShowProblems->setChecked(true);
    state.counters["problems"] = double(m.window->Extras()->Overlay().Problems().size());
    for (auto _ : state) m.RenderVisible();
}
BENCHMARK(BM_RepaintVisibleWithMarks)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// One zoom step (4x to 6x and back) with its relayout and the repaint of
// what then shows.
void BM_ZoomStep(benchmark::State& state) {
    ZoomedMap m(false);
    m.window->Area()->SetZoom(4);
    m.window->Menus()->ShowGrid->setChecked(true);
    bool in = true;
    for (auto _ : state) {
        if (in)
            m.window->Area()->ZoomIn();
        else
            m.window->Area()->ZoomOut();
        in = !in;
        m.RenderVisible();
    }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// An edit with the marks on: the map check runs again and the list refills.
void BM_EditWithMarks(benchmark::State& state) {
    ZoomedMap m(true);
    m.window->Menus()->ShowProblems->setChecked(true);
    VX_Map& map = *m.window->Map();
    for (auto _ : state) {
        map.AddBlock(100, 100, 0);
        map.DeleteBlock(100, 100);
    }
}
BENCHMARK(BM_EditWithMarks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a scratch folder, never the user's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
