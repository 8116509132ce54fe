#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "MapContents.h"
#include "MapProblem.h"

struct Block;

// One run of the map check over a map: the report's lines as far as its cap
// of counted messages lets them go, and every problem, capped or not. Each
// goes to its sink as it is found, so that neither needs to be held whole;
// what has no sink is not built.
class MapCheckPass {
public:
    // Takes the problem over (a list keeps it without copying).
    using Sink = std::function<void(MapProblem&&)>;
    using LineSink = std::function<void(const QString&)>;

    MapCheckPass(const MapContents& map, LineSink reportLine, Sink problem);
    void Run();

    // The report from its lines, each after CR LF: "Errors found:" with
    // them, or "No errors found." when there are none.
    static QString Report(const QString& lines);
    static QString NoErrors() { return QStringLiteral("No errors found."); }
    static QString Heading() { return QStringLiteral("Errors found:"); }

private:
    void CheckSize();
    void CheckBlocks();
    void CheckBlock(const Block& b, int position, bool reporting);
    void CheckStartPoints();
    void FindBlocksOutside();
    bool StartPointAllowed(int x, int y) const;
    bool Outside(int x, int y) const { return x < 0 || y < 0 || x >= mXs || y >= mYs; }
    static uint32_t CellKey(int x, int y) { return (uint32_t(uint16_t(x)) << 16) | uint16_t(y); }
    void CheckCount();
    void CheckHoles();
    // A problem found; reported: its line goes into the report as well.
    void Found(MapProblem::Kind kind, const QRect& cells, QString text, bool reported);
    bool Reporting() const { return mReportLine && mCounted <= kCap; }
    bool Wanted(bool reporting) const { return reporting || mSink; }

    // Counted messages after which the report's scans stop.
    static constexpr int kCap = 16;

    const MapContents mMap;
    LineSink mReportLine;
    Sink mSink;
    int mXs;
    int mYs;
    int mCounted = 0;
    // Each cell holds the 1-based list position of the first block covering it.
    std::vector<int32_t> mGrid;
    // The blocks by list position less one.
    std::vector<const Block*> mBlocks;
    // For each cell outside the map that holds a start point, the first block
    // in list order covering it (null: none).
    std::unordered_map<uint32_t, const Block*> mOutside;
};
