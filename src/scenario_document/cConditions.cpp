#include "cConditions.h"

#include <algorithm>

void cConditions::Add(Ptr NewCondition) {
    if (!NewCondition) return;
    NewCondition->SequenceID = mNextID;
    // A counter that has run through the whole 32-bit range starts again at 1
    // rather than overflowing; identifiers still in use are skipped.
    do {
        mNextID = mNextID == INT32_MAX ? 1 : mNextID + 1;
    } while (mByID.count(mNextID) != 0 && static_cast<int64_t>(mByID.size()) < INT32_MAX);
    mByID[NewCondition->SequenceID] = NewCondition;
    mConditions.push_back(std::move(NewCondition));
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
