#include "cUnits.h"

#include <algorithm>
#include <cstdint>

#include "AppInfo.h"
#include "Prompt.h"

namespace {
// Coordinates are 16-bit: without a map, columns and rows end there.
constexpr int kCoordinateLimit = INT16_MAX + 1;
}  // namespace

QString cUnits::Key(int X, int Y) {
    return QStringLiteral("U%1-%2").arg(X).arg(Y);
}

int cUnits::FreeColumn(int X, int Y, int limit) {
    std::vector<int> path;
    int x = X;
    while (x < limit && Taken(x, Y)) {
        path.push_back(x);
        auto skip = mSkip.find(CellKey(x, Y));
        x = skip != mSkip.end() ? std::max(skip->second, x + 1) : x + 1;
    }
    for (int visited : path) mSkip[CellKey(visited, Y)] = x;
    return x;
}

bool cUnits::FindFreeCell(int& X, int& Y, int nColumns, int nRows) {
    const int columns = nColumns > 0 ? std::min(nColumns, kCoordinateLimit) : kCoordinateLimit;
    const int rows = nRows > 0 ? std::min(nRows, kCoordinateLimit) : kCoordinateLimit;
    int x = X;
    int y = Y;
    // Each row is visited at most once, plus the starting row a second time
    // from column 0 after the wrap at the bottom.
    for (int visited = 0; visited <= rows + 1; ++visited) {
        x = FreeColumn(x, y, columns);
        if (x < columns) {
            X = x;
            Y = y;
            return true;
        }
        x = 0;
        y = y + 1 >= rows ? 0 : y + 1;
    }
    return false;
}

bool cUnits::Add(Ptr NewUnit, int nColumns, int nRows) {
    if (!NewUnit) return false;
    int x = NewUnit->X;
    int y = NewUnit->Y;
    if (Taken(x, y)) {
        mPrompt->Message(ConstraintMessage(), AppInfo::kTitle);
        if (!FindFreeCell(x, y, nColumns, nRows)) return false;
        NewUnit->X = static_cast<int16_t>(x);
        NewUnit->Y = static_cast<int16_t>(y);
    }
    mByCell.emplace(CellKey(x, y), NewUnit);
    mUnits.push_back(std::move(NewUnit));
    return true;
}

cUnits::Ptr cUnits::Item(int X, int Y) const {
    auto it = mByCell.find(CellKey(X, Y));
    return it == mByCell.end() ? nullptr : it->second;
}

void cUnits::Remove(int X, int Y) {
    auto it = mByCell.find(CellKey(X, Y));
    if (it == mByCell.end()) return;
    Ptr unit = it->second;
    mByCell.erase(it);
    mUnits.erase(std::find(mUnits.begin(), mUnits.end(), unit));
    // The freed cell breaks the runs the skip pointers stand for.
    mSkip.clear();
}

int cUnits::IndexOf(const cUnit* unit) const {
    auto it = std::find_if(mUnits.begin(), mUnits.end(),
                           [unit](const Ptr& u) { return u.get() == unit; });
    return it == mUnits.end() ? -1 : static_cast<int>(it - mUnits.begin());
}

bool cUnits::Insert(int index, Ptr unit) {
    if (!unit || Taken(unit->X, unit->Y)) return false;
    // A cell taken now only lengthens the runs of taken cells: the skip
    // pointers stay true.
    mByCell.emplace(CellKey(unit->X, unit->Y), unit);
    const int at = std::clamp(index, 0, Count());
    mUnits.insert(mUnits.begin() + at, std::move(unit));
    return true;
}

void cUnits::Clear() {
    mUnits.clear();
    mByCell.clear();
    mSkip.clear();
}
