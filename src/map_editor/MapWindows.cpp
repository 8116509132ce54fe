/*
 * Creates map windows for new, generated and loaded maps. Each window is bound to the frame's
 * services and given its form number. The caller takes ownership of the raw pointer returned.
 */
#include "MapWindows.h"

#include "VX_Map_2d.h"

ChildWindow* MapWindows::CreateNewMap(int formNumber, int side) {
    auto* window = new VX_Map_2d(mServices);
    window->SetFormNumber(formNumber);
    window->CreateNewMap(side);
    return window;
}

ChildWindow* MapWindows::CreateGeneratedMap(int formNumber, std::unique_ptr<VX_Map> map) {
    auto* window = new VX_Map_2d(mServices);
    window->SetFormNumber(formNumber);
    window->CreateGeneratedMap(std::move(map));
    return window;
}

ChildWindow* MapWindows::LoadMap(const QString& path, const std::function<int()>& formNumber) {
    // Read first and show after, so no empty window stands behind the
    // reader's messages.
    auto window = std::make_unique<VX_Map_2d>(mServices);
    // Only NotAMap discards the window, which the unique_ptr then deletes; any other read result
    // keeps it.
    if (window->ReadMapFromFile(path) == VX_Map::ReadResult::NotAMap) return nullptr;
    // The number is asked for only after a successful read, so a file that is not a map takes
    // none.
    window->SetFormNumber(formNumber());
    return window.release();
}
