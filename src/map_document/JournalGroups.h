#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

// The steps of the commands that change many blocks at once (paste, mirror,
// turn, symmetrize...). Such a command stands in the undo journal as one
// ordinary 10-character record with the code "GR" whose number fields name
// its group here, so one undo reverses all of it, the journal's cut counts it
// as one record and the records of single edits stay exactly as they are.
class JournalGroups {
public:
    // One change of a list, carried out without checks, as undo and redo do.
    struct Step {
        enum class Op : uint8_t { AddBlock, RemoveBlock, AddStartPoint, RemoveStartPoint };
        Op op;
        int16_t x;
        int16_t y;
        int16_t type;  // blocks only
    };
    struct Group {
        QString caption;  // "Paste", "Mirror"...: the undo text
        std::vector<Step> steps;
    };

    static constexpr int kIdLimit = 1000000;  // six digits: the record's X and Y

    // Stores a group under a number that no stored group has.
    int Store(Group group);
    const Group* Find(int id) const;
    // Forgets every group that no record of the journals names any more.
    void KeepOnly(const QString& undoJournal, const QString& redoJournal);
    void Clear() { mGroups.clear(); }

    // The record's code.
    static QLatin1String Code() { return QLatin1String("GR"); }

private:
    QHash<int, Group> mGroups;
    int mNext = 0;
};
