/*
 * Keeps the steps of many-block commands under numbered groups, so a single journal record can
 * stand for them. Store hands out a free number below kIdLimit. Find looks a group up by number.
 * KeepOnly drops the groups that no "GR" record in either journal names any more.
 */
#include "JournalGroups.h"

#include <QSet>

#include "NumberText.h"

JournalGroups::Step JournalGroups::Step::Opposite() const {
    // Keeps the position and fields and swaps only the operation, so the undo acts at the same
    // list position.
    Step undo = *this;
    switch (op) {
        case Op::AddBlock:
            undo.op = Op::RemoveBlock;
            break;
        case Op::RemoveBlock:
            undo.op = Op::AddBlock;
            break;
        case Op::AddStartPoint:
            undo.op = Op::RemoveStartPoint;
            break;
        case Op::RemoveStartPoint:
            undo.op = Op::AddStartPoint;
            break;
    }
    return undo;
}

int JournalGroups::Store(Group group) {
    while (mGroups.contains(mNext)) mNext = (mNext + 1) % kIdLimit;
    const int id = mNext;
    mNext = (mNext + 1) % kIdLimit;
    mGroups.insert(id, std::move(group));
    return id;
}

const JournalGroups::Group* JournalGroups::Find(int id) const {
    auto it = mGroups.constFind(id);
    return it == mGroups.constEnd() ? nullptr : &*it;
}

void JournalGroups::KeepOnly(const QString& undoJournal, const QString& redoJournal) {
    if (mGroups.isEmpty()) return;
    QSet<int> named;
    for (const QString* journal : {&undoJournal, &redoJournal}) {
        // The journals are read in 10-character records. A shorter tail at the end is skipped.
        for (qsizetype at = 0; at + 10 <= journal->size(); at += 10) {
            const QStringView record = QStringView(*journal).mid(at, 10);
            if (record.left(2) != Code()) continue;
            // Rebuilds the number from two 3-character fields. "012" and "345" give 12 * 1000 +
            // 345 = 12345.
            named.insert(NumberText::LeadingInt16(record.mid(2, 3)) * 1000 +
                         NumberText::LeadingInt16(record.mid(5, 3)));
        }
    }
    // Keeps a group only if some record of either journal still names it.
    mGroups.removeIf([&](const auto& entry) { return !named.contains(entry.key()); });
}
