#pragma once

#include "MapWindowFactory.h"

class MapWindowServices;

// Makes the frame's map windows, each numbered, with the frame's services.
class MapWindows : public MapWindowFactory {
public:
    explicit MapWindows(MapWindowServices& services) : mServices(services) {}

    ChildWindow* CreateNewMap(int formNumber, int side) override;
    ChildWindow* CreateGeneratedMap(int formNumber, std::unique_ptr<VX_Map> map) override;
    ChildWindow* LoadMap(const QString& path, const std::function<int()>& formNumber) override;

private:
    MapWindowServices& mServices;
};
