#pragma once

#include <QString>
#include <optional>

#include "MapRegion.h"

class QClipboard;

// The region last copied or cut in any map window of this program. Copy also
// puts the region on the system clipboard as map-file text, so another
// program (or another copy of this one) can take it; Paste takes what is
// newest: the region itself while the system clipboard still holds its text,
// else a region read from whatever map-file text the system clipboard holds.
// The frame owns one and lends it to its map windows.
class RegionClipboard {
public:
    // Null: the application's clipboard.
    explicit RegionClipboard(QClipboard* system = nullptr) : mSystem(system) {}

    void Put(const MapRegion& region);
    // Nothing when neither this program nor the system clipboard holds a region.
    std::optional<MapRegion> Take() const;

private:
    QClipboard* System() const;

    QClipboard* mSystem;
    std::optional<MapRegion> mRegion;
    QString mText;
};
