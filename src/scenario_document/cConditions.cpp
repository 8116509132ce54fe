/*
 * Keeps victory conditions in a vector for list order and in a map from sequence identifier for
 * lookup, and Add, Insert, Remove and Clear change both together. TakeNextID hands out identifiers
 * from a counter that skips ones in use.
 */
#include "cConditions.h"

#include <algorithm>

void cConditions::Add(Ptr NewCondition) {
    if (!NewCondition) return;
    // Any identifier the condition already had is overwritten.
    NewCondition->SequenceID = TakeNextID();
    mByID[NewCondition->SequenceID] = NewCondition;
    mConditions.push_back(std::move(NewCondition));
}

int32_t cConditions::TakeNextID() {
    // Returns the counter's current value and moves the counter past used identifiers: with the
    // counter at 3 and identifiers 4 and 5 in use, it returns 3 and leaves the counter at 6.
    const int32_t id = mNextID;
    // A counter that has run through the whole 32-bit range starts again at 1
    // rather than overflowing; identifiers still in use are skipped.
    do {
        mNextID = mNextID == INT32_MAX ? 1 : mNextID + 1;
    } while (mByID.count(mNextID) != 0 && static_cast<int64_t>(mByID.size()) < INT32_MAX);
    return id;
}

int cConditions::IndexOf(const cCondition* condition) const {
    auto it = std::find_if(mConditions.begin(), mConditions.end(),
                           [condition](const Ptr& c) { return c.get() == condition; });
    return it == mConditions.end() ? -1 : static_cast<int>(it - mConditions.begin());
}

void cConditions::Insert(int index, Ptr condition) {
    if (!condition) return;
    if (mByID.count(condition->SequenceID) != 0) condition->SequenceID = TakeNextID();
    mByID[condition->SequenceID] = condition;
    // The counter never names an identifier in use.
    if (mNextID == condition->SequenceID) TakeNextID();
    const int at = std::clamp(index, 0, Count());
    mConditions.insert(mConditions.begin() + at, std::move(condition));
}

cConditions::Ptr cConditions::Item(int32_t SequenceID) const {
    auto it = mByID.find(SequenceID);
    return it == mByID.end() ? nullptr : it->second;
}

void cConditions::Remove(int32_t SequenceID) {
    auto it = mByID.find(SequenceID);
    if (it == mByID.end()) return;
    Ptr condition = it->second;
    mByID.erase(it);
    mConditions.erase(std::find(mConditions.begin(), mConditions.end(), condition));
}

void cConditions::Clear() {
    mConditions.clear();
    mByID.clear();
}
