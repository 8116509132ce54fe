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
    // Each names the 1-based list position it acts at: an addition puts its
    // item in at that position, a removal takes out the item standing there.
    // So the undo of a step is the opposite step at the same position, and
    // undoing a group's steps in reverse order gives back both lists exactly,
    // order included (a start point's number is its position), however many
    // blocks share a corner.
    struct Step {
        enum class Op : uint8_t { AddBlock, RemoveBlock, AddStartPoint, RemoveStartPoint };
        Op op;
        int32_t position;
        int16_t x;
        int16_t y;
        int16_t type;  // blocks only

        bool Adds() const { return op == Op::AddBlock || op == Op::AddStartPoint; }
        bool OnBlocks() const { return op == Op::AddBlock || op == Op::RemoveBlock; }
        // The step that undoes this one.
        Step Opposite() const;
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
