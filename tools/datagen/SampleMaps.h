#pragma once

#include <QPoint>
#include <QString>
#include <vector>

#include "BlockDesign.h"
#include "CityPlanner.h"

class VX_Map;

// A sample map as planned: its file name, side, blocks and start points.
struct SampleMap {
    QString fileName;
    int side = 0;
    std::vector<Placement> blocks;
    std::vector<QPoint> starts;
    QString summary;
};

// The sample maps that ship with the program, planned from the catalogue's
// designs, and their passage into real map documents.
class SampleMaps {
public:
    explicit SampleMaps(std::vector<BlockDesign> designs);

    std::vector<SampleMap> All() const;
    SampleMap NewEqualFour() const;  // 64 x 64, four players, mirror-symmetric
    SampleMap TwinCities() const;    // 128 x 128, two players, symmetric by a half turn
    SampleMap Crossroads() const;    // 96 x 96, six players
    SampleMap BigCity() const;       // 200 x 200, sixteen players

    // Puts the plan into an empty map through the document's own placement
    // rules, and runs the map check. False with the reason when a block or a
    // start point is refused or the check finds anything.
    static bool Realise(const SampleMap& plan, VX_Map& map, QString& error);
    // Saves through the map's own writer into path (no backup is left).
    static bool Save(VX_Map& map, const QString& path, QString& error);

private:
    QPoint Site(const Placement& p, int index = 0) const;
    std::vector<BlockDesign> mDesigns;
};
