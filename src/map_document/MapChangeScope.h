#pragma once

#include "VX_Map.h"

// Groups the changes of one map operation so that MapChanged is emitted once,
// when the outermost operation ends.
class MapChangeScope {
public:
    explicit MapChangeScope(VX_Map& map) : mMap(map) { ++mMap.mChangeDepth; }
    ~MapChangeScope() {
        if (--mMap.mChangeDepth == 0 && mMap.mChangePending) {
            mMap.mChangePending = false;
            emit mMap.MapChanged();
        }
    }
    MapChangeScope(const MapChangeScope&) = delete;
    MapChangeScope& operator=(const MapChangeScope&) = delete;

private:
    VX_Map& mMap;
};
