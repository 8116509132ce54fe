#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "cCondition.h"

// The victory conditions of a scenario in insertion order (the file's order),
// each filed under the sequence identifier it was given when added.
class cConditions {
public:
    using Ptr = std::shared_ptr<cCondition>;

    ~cConditions() { Clear(); }

    // Gives the condition the next sequence identifier and appends it.
    void Add(Ptr NewCondition);
    // The condition with that sequence identifier; null when there is none.
    Ptr Item(int32_t SequenceID) const;
    // Removes that condition; nothing when there is none.
    void Remove(int32_t SequenceID);
    // The list position of the condition (0-based); -1 when it is not listed.
    int IndexOf(const cCondition* condition) const;
    // Puts a condition back at a list position (clamped to the list) under
    // the sequence identifier it holds, as undoing puts back one it took
    // away; one that another condition holds meanwhile gets the next free
    // identifier instead.
    void Insert(int index, Ptr condition);
    int Count() const { return static_cast<int>(mConditions.size()); }
    // Removes all conditions; the numbering carries on where it was.
    void Clear();
    int32_t NextSequenceID() const { return mNextID; }

    std::vector<Ptr>::const_iterator begin() const { return mConditions.begin(); }
    std::vector<Ptr>::const_iterator end() const { return mConditions.end(); }

private:
    // The counter's identifier, moving the counter on.
    int32_t TakeNextID();

    std::vector<Ptr> mConditions;
    std::unordered_map<int32_t, Ptr> mByID;
    int32_t mNextID = 1;
};
