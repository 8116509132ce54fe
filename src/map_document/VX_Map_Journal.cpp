// The undo and redo journals: fixed-width 10-character records, newest first.
#include "AppInfo.h"
#include "MapEditSteps.h"
#include "NumberText.h"
#include "VX_Map.h"

namespace {

constexpr int kRecord = 10;
constexpr int kKeep = 500;  // older characters kept behind a new record

// A number in a fixed-width field with leading zeros; empty when it does not fit.
QString Field(int value, int width) {
    QString digits = QString::number(std::abs(value))
                         .rightJustified(value < 0 ? width - 1 : width, QLatin1Char('0'));
    if (value < 0) digits.prepend(QLatin1Char('-'));
    return digits.size() == width ? digits : QString();
}

struct Record {
    QString code;
    int x = 0;
    int y = 0;
    int type = 0;
};

Record ReadRecord(const QString& journal) {
    Record r;
    QStringView text(journal);
    r.code = text.left(2).toString();
    r.x = NumberText::LeadingInt16(text.mid(2, 3));
    r.y = NumberText::LeadingInt16(text.mid(5, 3));
    r.type = NumberText::LeadingInt16(text.mid(8, 2));
    return r;
}

// A group's number, from its record's X and Y fields.
int GroupId(const Record& r) {
    return r.x * 1000 + r.y;
}

}  // namespace

void VX_Map::PushUndo(const char* code, int X, int Y, int type) {
    QString x = Field(X, 3);
    QString y = Field(Y, 3);
    QString t = Field(type, 2);
    // An edit whose numbers do not fit the record (only possible on maps read
    // from odd files) is not journaled: a clipped record would undo the wrong thing.
    if (x.isEmpty() || y.isEmpty() || t.isEmpty()) {
        mJournalCut = true;
        return;
    }
    // Records pushed off the end can no longer be undone: from then on,
    // undoing everything left does not bring back the map as it was read.
    const bool cut = mUndoJournal.size() > kKeep;
    if (cut) mJournalCut = true;
    mUndoJournal = QLatin1String(code) + x + y + t + mUndoJournal.left(kKeep);
    if (cut) mGroups.KeepOnly(mUndoJournal, mRedoJournal);
}

// Carries out one record on the lists directly: no checks, no journal records.
void VX_Map::ApplyRecord(QString& record, bool undo) {
    Record r = ReadRecord(record);
    const bool add = (r.code == QLatin1String("DB") || r.code == QLatin1String("DS")) == undo;
    if (r.code == QLatin1String("AB") || r.code == QLatin1String("DB")) {
        if (add) {
            mBlocks.Add(static_cast<int16_t>(r.x), static_cast<int16_t>(r.y),
                        static_cast<int16_t>(r.type));
        } else {
            mBlocks.Remove(r.x, r.y);
        }
    } else if (r.code == QLatin1String("AS") || r.code == QLatin1String("DS")) {
        if (add) {
            mStartPoints.Add(static_cast<int16_t>(r.x), static_cast<int16_t>(r.y));
        } else {
            mStartPoints.Remove(r.x, r.y);
        }
    } else if (r.code == JournalGroups::Code()) {
        const JournalGroups::Group* group = mGroups.Find(GroupId(r));
        if (group != nullptr) {
            ApplySteps(group->steps, !undo);
        } else {
            mPrompt->Beep();
        }
    } else if (r.code == QLatin1String("CS")) {
        // The record always holds the size the map does not have: swap them.
        QString x = Field(mX_Size, 3);
        QString y = Field(mY_Size, 3);
        if (!x.isEmpty() && !y.isEmpty()) record.replace(2, 6, x + y);
        mX_Size = static_cast<int16_t>(r.x);
        mY_Size = static_cast<int16_t>(r.y);
    } else {
        mPrompt->Beep();
    }
    NotifyChanged();
}

void VX_Map::Undo() {
    MapChangeScope scope(*this);
    QString record = mUndoJournal.left(kRecord);
    ApplyRecord(record, true);
    const bool cut = mRedoJournal.size() > kKeep;
    mRedoJournal = record + mRedoJournal.left(kKeep);
    mUndoJournal.remove(0, kRecord);
    if (cut) mGroups.KeepOnly(mUndoJournal, mRedoJournal);
    // Unchanged only when back where the map was read or saved.
    mChanged = !mUndoJournal.isEmpty() || mJournalCut || (record.isEmpty() && mChanged);
}

void VX_Map::Redo() {
    MapChangeScope scope(*this);
    QString record = mRedoJournal.left(kRecord);
    ApplyRecord(record, false);
    mUndoJournal = record + mUndoJournal;
    mRedoJournal.remove(0, kRecord);
    mChanged = true;
}

QString VX_Map::RecordText(const QString& journal) const {
    Record r = ReadRecord(journal);
    if (r.code == JournalGroups::Code()) {
        const JournalGroups::Group* group = mGroups.Find(GroupId(r));
        return group != nullptr ? group->caption : QString();
    }
    const QString at = QString::number(r.x) + QLatin1Char(',') + QString::number(r.y);
    if (r.code == QLatin1String("AB")) return QStringLiteral("Block Add @") + at;
    if (r.code == QLatin1String("DB")) return QStringLiteral("Block Delete @") + at;
    if (r.code == QLatin1String("AS") || r.code == QLatin1String("DS")) {
        return QStringLiteral("Start Point @") + at;
    }
    if (r.code == QLatin1String("CS")) {
        return QStringLiteral("Change Size (%1x%2)").arg(r.x).arg(r.y);
    }
    return QString();
}

QStringList VX_Map::RecordTexts(const QString& journal) const {
    QStringList texts;
    for (qsizetype at = 0; at + kRecord <= journal.size(); at += kRecord)
        texts << RecordText(journal.mid(at, kRecord));
    return texts;
}

void VX_Map::ClearJournals() {
    mUndoJournal.clear();
    mRedoJournal.clear();
    // What the map holds is in no file: undoing later edits must not make it
    // count as unchanged.
    mJournalCut = true;
    mChanged = true;
}

// ---- Groups -------------------------------------------------------------------

void VX_Map::ApplySteps(const std::vector<JournalGroups::Step>& steps, bool forward) {
    using Step = JournalGroups::Step;
    const size_t n = steps.size();
    auto step = [&](size_t i) { return forward ? steps[i] : steps[n - 1 - i].Opposite(); };
    for (size_t i = 0; i < n;) {
        const Step first = step(i++);
        if (!first.Adds()) {
            RemoveStep(first);
            continue;
        }
        // Additions to one list at rising positions go in together: one pass
        // over the list, however many of them land in its middle.
        std::vector<Step> run{first};
        for (; i < n; ++i) {
            const Step next = step(i);
            if (next.op != first.op || next.position <= run.back().position) break;
            run.push_back(next);
        }
        InsertSteps(run);
    }
    NotifyChanged();
}

void VX_Map::RemoveStep(const JournalGroups::Step& s) {
    // The item is where the step says; should other edits have moved it (a
    // redo after new edits), the first equal item goes instead, never merely
    // another one at the same corner.
    if (s.OnBlocks()) {
        const Block& there = mBlocks.Item(s.position);
        int at = s.position;
        if (at < 1 || at > mBlocks.Count() || there.X != s.x || there.Y != s.y ||
            there.Block_Type != s.type) {
            at = mBlocks.PositionOf(MapEditSteps::MakeBlock(s.x, s.y, s.type));
        }
        mBlocks.RemoveAt(at);
        return;
    }
    const Start_Point& there = mStartPoints.Item(s.position);
    int at = s.position;
    if (at < 1 || at > mStartPoints.Count() || there.X != s.x || there.Y != s.y) {
        at = mStartPoints.NumberAt(s.x, s.y);
    }
    mStartPoints.RemoveAt(at);
}

void VX_Map::InsertSteps(const std::vector<JournalGroups::Step>& run) {
    const bool blocks = run.front().OnBlocks();
    const int count = blocks ? mBlocks.Count() : mStartPoints.Count();
    if (run.front().position > count) {
        // At the end: plain appends.
        for (const auto& s : run) {
            if (blocks) {
                mBlocks.Add(s.x, s.y, s.type);
            } else {
                mStartPoints.Add(s.x, s.y);
            }
        }
        return;
    }
    if (blocks) {
        std::vector<std::pair<int, Block>> items;
        items.reserve(run.size());
        for (const auto& s : run) {
            items.emplace_back(s.position, MapEditSteps::MakeBlock(s.x, s.y, s.type));
        }
        mBlocks.InsertAt(items);
    } else {
        std::vector<std::pair<int, Start_Point>> items;
        items.reserve(run.size());
        for (const auto& s : run) {
            items.emplace_back(s.position, MapEditSteps::MakeStartPoint(s.x, s.y));
        }
        mStartPoints.InsertAt(items);
    }
}

MapEditResult VX_Map::CommitGroup(const QString& caption, std::vector<JournalGroups::Step> steps) {
    if (steps.empty()) return MapEditResult::Unchanged();
    MapChangeScope scope(*this);
    ApplySteps(steps, true);
    const int id = mGroups.Store({caption, std::move(steps)});
    PushUndo(JournalGroups::Code().data(), id / 1000, id % 1000, 0);
    mChanged = true;
    return MapEditResult::Done();
}
