/*
 * Merges two scenarios edited from one base in four passes: settings and texts, players, units,
 * then conditions, each writing into one result snapshot and one shared conflict list. Settings,
 * texts and players go through Merge3, where an empty optional stands for a thing one side lacks.
 * For units and conditions, each side's changes against the base come from ScenarioDiff's pairing.
 * Changes made alike on both sides are marked common, and clashing ones are marked conflicting.
 * The merged list then starts from ours and replays theirs' changes on top of it. Unsettled
 * conflicts leave the result empty and flagged invalid.
 */
#include "ScenarioMerge.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "ScenarioDiff.h"

namespace {

using Settle = ScenarioMerge::Settle;
using Conflict = ScenarioMerge::Conflict;

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// One thing merged three ways: taken from the side that changed it, or
// once when both changed it alike; two different changes are a conflict,
// settled by the side asked for.
template <class T, class Same, class Describe>
std::optional<T> Merge3(const std::optional<T>& b, const std::optional<T>& o,
                        const std::optional<T>& t, Same same, Describe describe,
                        const QString& element, const QRect& cells, Settle settle,
                        QList<Conflict>& conflicts) {
    // Two absent values are equal, an absent and a present value are not, and two present values
    // are compared with `same`.
    auto equal = [&](const std::optional<T>& x, const std::optional<T>& y) {
        return x.has_value() == y.has_value() && (!x || same(*x, *y));
    };
    // Ours unchanged, or both sides changed alike, gives theirs; e.g. base 5, ours 5, theirs 7
    // gives 7, and base 5, ours 7, theirs 7 gives 7.
    if (equal(o, b) || equal(o, t)) return t;
    // Only ours changed: base 5, ours 7, theirs 5 gives 7.
    if (equal(t, b)) return o;
    // Both changed it differently. Each side is described against the base. Theirs wins only under
    // Settle::Theirs; otherwise ours is kept, and Merge discards the result if the settle is None.
    conflicts << Conflict{element, cells,
                          QStringLiteral("conflict at %1: ours %2; theirs %3")
                              .arg(element, describe(b, o), describe(b, t))};
    return settle == Settle::Theirs ? t : o;
}

template <class T>
QString DescribeValue(const std::optional<T>& b, const std::optional<T>& s,
                      std::function<QString(const T&)> text) {
    // No value on a side means that side removed the thing; no value in the base means the side
    // added it.
    if (!s) return QStringLiteral("removed it");
    if (!b) return QStringLiteral("added %1").arg(text(*s));
    return QStringLiteral("changed it to %1").arg(text(*s));
}

template <class T>
T MergeSetting(const T& b, const T& o, const T& t, const char* name,
               std::function<QString(const T&)> text, Settle settle, QList<Conflict>& conflicts) {
    // A setting always exists on all three sides, and Merge3 returns one of them, so the optional
    // always holds a value here.
    return *Merge3<T>(
        b, o, t, std::equal_to<T>(),
        [&](const std::optional<T>& x, const std::optional<T>& y) {
            return DescribeValue<T>(x, y, text);
        },
        QString::fromLatin1(name), QRect(), settle, conflicts);
}

void MergeSettings(const ScenarioSnapshot& b, const ScenarioSnapshot& o, const ScenarioSnapshot& t,
                   Settle settle, ScenarioSnapshot& m, QList<Conflict>& conflicts) {
    // These are held as std::function so that T is deduced the same way from every argument of
    // MergeSetting; the calls below that pass lambdas name T explicitly instead.
    const std::function<QString(const QString&)> quoted = Quoted;
    const std::function<QString(const QString&)> plain = [](const QString& s) { return s; };
    m.scenarioName = MergeSetting(b.scenarioName, o.scenarioName, t.scenarioName, "name", quoted,
                                  settle, conflicts);
    m.mapName = MergeSetting(b.mapName, o.mapName, t.mapName, "map", plain, settle, conflicts);
    m.startFunds = MergeSetting<int32_t>(
        b.startFunds, o.startFunds, t.startFunds, "funds",
        [](const int32_t& v) { return QString::number(v); }, settle, conflicts);
    m.randomStart = MergeSetting<bool>(
        b.randomStart, o.randomStart, t.randomStart, "random start",
        [](const bool& v) { return v ? QStringLiteral("on") : QStringLiteral("off"); }, settle,
        conflicts);
    for (int i = 0; i < ScenarioSnapshot::kTextCount; ++i) {
        const size_t k = size_t(i);
        // A text is merged whole: its lines say too little on their own.
        m.texts[k] = MergeSetting<QString>(
            b.texts[k], o.texts[k], t.texts[k], qPrintable(ScenarioDiff::TextName(i)),
            [](const QString&) { return QStringLiteral("a new text"); }, settle, conflicts);
    }
}

// Gives a copy of the first player with this number, or nothing when the side has none.
std::optional<cPlayer> PlayerOf(const ScenarioSnapshot& s, int32_t pid) {
    for (const cPlayer& p : s.players)
        if (p.PID == pid) return p;
    return std::nullopt;
}

QString PlayerText(const cPlayer& p) {
    return QStringLiteral("%1 (type %2, headquarters %3, ally %4)")
        .arg(Quoted(p.PlayerName))
        .arg(p.PlayerType)
        .arg(p.HQ ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(p.Ally);
}

// Players by number, in ours's order, then those only theirs has.
void MergePlayers(const ScenarioSnapshot& b, const ScenarioSnapshot& o, const ScenarioSnapshot& t,
                  Settle settle, ScenarioSnapshot& m, QList<Conflict>& conflicts) {
    // The numbers are gathered from ours, theirs and then the base, with no duplicates. A player
    // that only the base still has is visited too; Merge3 then gives nothing, and the player stays
    // out.
    std::vector<int32_t> pids;
    for (const auto* side : {&o, &t, &b})
        for (const cPlayer& p : side->players)
            if (std::find(pids.begin(), pids.end(), p.PID) == pids.end()) pids.push_back(p.PID);
    const std::function<QString(const cPlayer&)> text = PlayerText;
    for (int32_t pid : pids) {
        // One side removing a player the other left alone drops the player; a removal against a
        // change is a conflict.
        const std::optional<cPlayer> merged = Merge3<cPlayer>(
            PlayerOf(b, pid), PlayerOf(o, pid), PlayerOf(t, pid), ScenarioSnapshot::SamePlayer,
            [&](const std::optional<cPlayer>& x, const std::optional<cPlayer>& y) {
                return DescribeValue<cPlayer>(x, y, text);
            },
            QStringLiteral("player %1").arg(pid), QRect(), settle, conflicts);
        if (merged) m.players.push_back(*merged);
    }
}

// A change of one side to a list: the base item it took away and the
// side's item it put in, by index; -1 for none.
struct RecordChange {
    int before = -1;
    int after = -1;
};

// The flags run parallel to `changes`: common marks a change both sides made alike, and
// conflicting marks one that clashes with the other side.
struct SideChanges {
    std::vector<RecordChange> changes;
    std::vector<bool> common;
    std::vector<bool> conflicting;
};

// The changes are listed as removals, additions, moves, then changes, and Merged replays them in
// that order.
SideChanges FromPairs(const ScenarioDiff::Pairs& pairs) {
    SideChanges s;
    for (int i : pairs.removed) s.changes.push_back({i, -1});
    for (int j : pairs.added) s.changes.push_back({-1, j});
    for (const auto& [i, j] : pairs.moved) s.changes.push_back({i, j});
    for (const auto& [i, j] : pairs.changed) s.changes.push_back({i, j});
    s.common.assign(s.changes.size(), false);
    s.conflicting.assign(s.changes.size(), false);
    return s;
}

// The two sides' changes as the items they take away and put in.
template <class T>
struct Lists {
    // The lists are references, so the snapshots must outlive this object.
    const std::vector<T>& base;
    const std::vector<T>& ours;
    const std::vector<T>& theirs;
    const T* Before(const RecordChange& c) const {
        return c.before < 0 ? nullptr : &base[size_t(c.before)];
    }
    // `mine` picks ours, otherwise theirs; the base is only ever the source of `before`.
    const T* After(const RecordChange& c, bool mine) const {
        return c.after < 0 ? nullptr : &(mine ? ours : theirs)[size_t(c.after)];
    }
};

// An ours change and a theirs change are common when they take the same base item, or both add
// (-1), and put in equal items or both put nothing in. Each theirs change is matched at most once,
// and the first match wins.
template <class T, class Same>
void MarkCommon(const Lists<T>& lists, SideChanges& o, SideChanges& t, Same same) {
    for (size_t i = 0; i < o.changes.size(); ++i) {
        for (size_t j = 0; j < t.changes.size(); ++j) {
            if (t.common[j] || o.changes[i].before != t.changes[j].before) continue;
            const T* a = lists.After(o.changes[i], true);
            const T* b = lists.After(t.changes[j], false);
            if ((a == nullptr) != (b == nullptr) || (a && !same(*a, *b))) continue;
            o.common[i] = t.common[j] = true;
            break;
        }
    }
}

// Takes `before` out of the list and puts `after` in its place (or at the end).
template <class T, class Same>
void Replace(std::vector<T>& list, const T* before, const T* after, Same same) {
    // The first item equal to `before` is replaced, or erased when there is no `after`. If
    // `before` is not in the list, `after` is appended; e.g. restoring a removed base unit pushes
    // it at the end.
    if (before) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const T& item) { return same(item, *before); });
        if (found != list.end()) {
            if (after) {
                *found = *after;
            } else {
                list.erase(found);
            }
            return;
        }
    }
    if (after) list.push_back(*after);
}

template <class T, class Same>
std::vector<T> Merged(const Lists<T>& lists, const SideChanges& o, const SideChanges& t,
                      Settle settle, Same same) {
    // Ours already carries every change ours made, common ones included.
    std::vector<T> list = lists.ours;
    // To let theirs win, each conflicting ours change is undone first, by replacing its result
    // with its base item. An addition is erased, and a removal puts the base item back at the end.
    if (settle == Settle::Theirs) {
        for (size_t i = 0; i < o.changes.size(); ++i)
            if (o.conflicting[i])
                Replace(list, lists.After(o.changes[i], true), lists.Before(o.changes[i]), same);
    }
    for (size_t j = 0; j < t.changes.size(); ++j) {
        // Common changes are already in ours; conflicting ones are applied only when theirs wins.
        if (t.common[j] || (t.conflicting[j] && settle != Settle::Theirs)) continue;
        Replace(list, lists.Before(t.changes[j]), lists.After(t.changes[j], false), same);
    }
    return list;
}

// Describes one side's change to one unit as a removal, an addition, a move (cell changed) or a
// change in place.
QString UnitChangeText(const Lists<cUnit>& lists, const RecordChange& c, bool mine) {
    const cUnit* was = lists.Before(c);
    const cUnit* is = lists.After(c, mine);
    auto cell = [](const cUnit& u) { return QStringLiteral("%1,%2").arg(u.X).arg(u.Y); };
    if (!is) return QStringLiteral("removed %1").arg(ScenarioDiff::UnitText(*was));
    if (!was) return QStringLiteral("added %1").arg(ScenarioDiff::UnitText(*is));
    if (was->X != is->X || was->Y != is->Y)
        return QStringLiteral("moved %1 from %2 to %3")
            .arg(ScenarioDiff::UnitText(*is), cell(*was), cell(*is));
    return QStringLiteral("changed it to %1").arg(ScenarioDiff::UnitText(*is));
}

void MergeUnits(const ScenarioSnapshot& b, const ScenarioSnapshot& o, const ScenarioSnapshot& t,
                Settle settle, ScenarioSnapshot& m, QList<Conflict>& conflicts) {
    const Lists<cUnit> lists{b.units, o.units, t.units};
    SideChanges oc = FromPairs(ScenarioDiff::PairUnits(b.units, o.units));
    SideChanges tc = FromPairs(ScenarioDiff::PairUnits(b.units, t.units));
    MarkCommon(lists, oc, tc, ScenarioSnapshot::SameUnit);
    // Two changes meet where a unit stood or stands: one unit a cell.
    auto cells = [&](const RecordChange& c, bool mine) {
        QList<QPoint> at;
        if (const cUnit* u = lists.Before(c)) at << QPoint(u->X, u->Y);
        if (const cUnit* u = lists.After(c, mine)) at << QPoint(u->X, u->Y);
        return at;
    };
    // Every pair of non-common changes sharing a cell conflicts, one Conflict per pair, named by
    // the first shared cell of ours. For example, if ours moves a unit from 3,4 to 5,6 and theirs
    // adds one at 5,6, the pair conflicts at 5,6. Two changes of the same base unit always share
    // its old cell.
    for (size_t i = 0; i < oc.changes.size(); ++i) {
        if (oc.common[i]) continue;
        for (size_t j = 0; j < tc.changes.size(); ++j) {
            if (tc.common[j]) continue;
            const QList<QPoint> mine = cells(oc.changes[i], true);
            const QList<QPoint> other = cells(tc.changes[j], false);
            const auto meet = std::find_if(mine.begin(), mine.end(),
                                           [&](const QPoint& p) { return other.contains(p); });
            if (meet == mine.end()) continue;
            oc.conflicting[i] = tc.conflicting[j] = true;
            const QString element = QStringLiteral("unit at %1,%2").arg(meet->x()).arg(meet->y());
            conflicts << Conflict{element, QRect(*meet, QSize(1, 1)),
                                  QStringLiteral("conflict at %1: ours %2; theirs %3")
                                      .arg(element, UnitChangeText(lists, oc.changes[i], true),
                                           UnitChangeText(lists, tc.changes[j], false))};
        }
    }
    m.units = Merged(lists, oc, tc, settle, ScenarioSnapshot::SameUnit);
}

QString ConditionText(const cCondition* c) {
    if (!c) return QStringLiteral("removed it");
    QString line = c->Entry();
    // The entry line is shown without its last two characters.
    line.chop(2);
    return QStringLiteral("changed it to %1").arg(line);
}

void MergeConditions(const ScenarioSnapshot& b, const ScenarioSnapshot& o, const ScenarioSnapshot& t,
                     Settle settle, ScenarioSnapshot& m, QList<Conflict>& conflicts) {
    const Lists<cCondition> lists{b.conditions, o.conditions, t.conditions};
    SideChanges oc = FromPairs(ScenarioDiff::PairConditions(b.conditions, o.conditions));
    SideChanges tc = FromPairs(ScenarioDiff::PairConditions(b.conditions, t.conditions));
    MarkCommon(lists, oc, tc, ScenarioSnapshot::SameCondition);
    // Only changes of the same base condition conflict, so additions (before -1) never do. The
    // element is numbered from 1 by its base index: index 2 gives "condition 3".
    for (size_t i = 0; i < oc.changes.size(); ++i) {
        for (size_t j = 0; j < tc.changes.size(); ++j) {
            const int base = oc.changes[i].before;
            if (oc.common[i] || tc.common[j] || base < 0 || base != tc.changes[j].before) continue;
            oc.conflicting[i] = tc.conflicting[j] = true;
            const QString element = QStringLiteral("condition %1").arg(base + 1);
            conflicts << Conflict{element, QRect(),
                                  QStringLiteral("conflict at %1: ours %2; theirs %3")
                                      .arg(element, ConditionText(lists.After(oc.changes[i], true)),
                                           ConditionText(lists.After(tc.changes[j], false)))};
        }
    }
    m.conditions = Merged(lists, oc, tc, settle, ScenarioSnapshot::SameCondition);
}

}  // namespace

ScenarioMerge::Result ScenarioMerge::Merge(const ScenarioSnapshot& base, const ScenarioSnapshot& ours,
                                           const ScenarioSnapshot& theirs, Settle settle) {
    // The passes run in a fixed order, which also sets the order of the conflict list.
    Result result;
    MergeSettings(base, ours, theirs, settle, result.merged, result.conflicts);
    MergePlayers(base, ours, theirs, settle, result.merged, result.conflicts);
    MergeUnits(base, ours, theirs, settle, result.merged, result.conflicts);
    MergeConditions(base, ours, theirs, settle, result.merged, result.conflicts);
    // With Settle::None and any conflict, the merged snapshot is cleared and marked invalid. With
    // any other settle, the conflicts are still listed but the merged snapshot is kept.
    result.mergedValid = result.conflicts.isEmpty() || settle != Settle::None;
    if (!result.mergedValid) result.merged = ScenarioSnapshot();
    return result;
}
