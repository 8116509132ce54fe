/*
 * Compares two scenario snapshots and lists each difference as a ScenarioChange with a short
 * sentence. Compare walks the settings, the plot texts, players, units and conditions in that
 * order, so the list is grouped the same way. Texts are compared line by line through a longest
 * common sequence, and players are matched by number. Units and conditions are matched by
 * PairByKey in passes from strict to loose keys, each pass seeing only what earlier ones left;
 * whatever stays unmatched is reported as removed or added. PairUnits and PairConditions also
 * return the index pairs directly.
 */
#include "ScenarioDiff.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

using Kind = ScenarioChange::Kind;

// Indexed by text number, with kTextCount entries; TextName checks the index before reading.
const char* const kTextNames[ScenarioSnapshot::kTextCount] = {
    "story text", "objective text", "success text", "failure text", "tip text", "comments"};

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Cell(int x, int y) {
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

QString OnOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

ScenarioChange Change(Kind kind, const QString& element, const QString& text) {
    ScenarioChange c;
    c.kind = kind;
    c.element = element;
    c.text = text;
    return c;
}

void CompareSettings(const ScenarioSnapshot& a, const ScenarioSnapshot& b,
                     QList<ScenarioChange>& out) {
    // Settings are compared as shown, and each one that differs gives one change named after it.
    auto setting = [&](const char* name, const QString& was, const QString& is) {
        if (was == is) return;
        const QString element = QString::fromLatin1(name);
        out << Change(Kind::Setting, element,
                      QStringLiteral("changed %1 from %2 to %3").arg(element, was, is));
    };
    setting("name", Quoted(a.scenarioName), Quoted(b.scenarioName));
    setting("map", a.mapName, b.mapName);
    setting("funds", QString::number(a.startFunds), QString::number(b.startFunds));
    setting("random start", OnOff(a.randomStart), OnOff(b.randomStart));
}

// A plot text's lines, whatever their line ends.
QStringList Lines(const QString& text) {
    QString plain = text;
    // CR LF is replaced before a lone CR, so "a\r\nb" gives two lines, not three. An empty text
    // gives no lines rather than one empty line.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain.isEmpty() ? QStringList() : plain.split(QLatin1Char('\n'));
}

// Above this many line pairs a text is shown as wholly replaced: the longest
// common run of lines takes time and memory in their product.
constexpr qsizetype kLineTableLimit = 1 << 22;

// The lines that went and came, in the order of the text: the longest
// common sequence of lines stays.
void CompareText(int index, const QString& was, const QString& is, QList<ScenarioChange>& out) {
    if (was == is) return;
    const QStringList a = Lines(was);
    const QStringList b = Lines(is);
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    const QString name = ScenarioDiff::TextName(index);
    auto removed = [&](qsizetype i) {
        out << Change(Kind::TextLineRemoved, name,
                      QStringLiteral("removed %1 line %2: %3").arg(name).arg(i + 1).arg(a[i]));
    };
    auto added = [&](qsizetype j) {
        out << Change(Kind::TextLineAdded, name,
                      QStringLiteral("added %1 line %2: %3").arg(name).arg(j + 1).arg(b[j]));
    };
    // With the limit at 1 << 22 (4194304), two texts of 2047 lines each still fit in 2048 × 2048
    // entries, while 2048 lines each do not.
    if ((n + 1) * (m + 1) > kLineTableLimit) {
        for (qsizetype i = 0; i < n; ++i) removed(i);
        for (qsizetype j = 0; j < m; ++j) added(j);
        return;
    }
    // common[i][j]: the longest common run of a[i..] and b[j..].
    std::vector<int> common(size_t((n + 1) * (m + 1)), 0);
    // A row-major table of (n + 1) × (m + 1); the extra last row and column stay 0 and end the
    // recurrence.
    auto at = [&](qsizetype i, qsizetype j) -> int& { return common[size_t(i * (m + 1) + j)]; };
    // Filled from the ends backwards, so each entry's neighbours below and to the right are
    // already known.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
            removed(i++);
        } else {
            added(j++);
        }
    }
}

QString PlayerText(const cPlayer& p) {
    return QStringLiteral("player %1 %2").arg(p.PID).arg(Quoted(p.PlayerName));
}

void ComparePlayer(const cPlayer& a, const cPlayer& b, QList<ScenarioChange>& out) {
    const QString element = QStringLiteral("player %1").arg(a.PID);
    auto field = [&](const QString& name, const QString& was, const QString& is) {
        if (was == is) return;
        out << Change(Kind::PlayerChanged, element,
                      QStringLiteral("changed %1 %2 from %3 to %4").arg(element, name, was, is));
    };
    field(QStringLiteral("name"), Quoted(a.PlayerName), Quoted(b.PlayerName));
    field(QStringLiteral("type"), QStringLiteral("%1 (%2)").arg(a.PlayerType).arg(a.Title()),
          QStringLiteral("%1 (%2)").arg(b.PlayerType).arg(b.Title()));
    field(QStringLiteral("headquarters"), OnOff(a.HQ), OnOff(b.HQ));
    field(QStringLiteral("ally"), QString::number(a.Ally), QString::number(b.Ally));
    for (int i = 0; i < cPlayer::kBribeCount; ++i) {
        // Index 2k-2 holds the IOU points of bribe target k, 2k-1 its dollars.
        field(QStringLiteral("bribe %1 %2")
                  .arg(i / 2 + 1)
                  .arg(i % 2 == 0 ? QStringLiteral("IOU points") : QStringLiteral("dollars")),
              QString::number(a.BribeInfo(i)), QString::number(b.BribeInfo(i)));
    }
}

void ComparePlayers(const ScenarioSnapshot& a, const ScenarioSnapshot& b,
                    QList<ScenarioChange>& out) {
    // By number; a number twice (a damaged file) counts its first player.
    std::map<int32_t, std::pair<const cPlayer*, const cPlayer*>> byPid;
    // std::map keeps the numbers sorted, so player changes come out by ascending number.
    for (const cPlayer& p : a.players)
        if (!byPid[p.PID].first) byPid[p.PID].first = &p;
    for (const cPlayer& p : b.players)
        if (!byPid[p.PID].second) byPid[p.PID].second = &p;
    for (const auto& [pid, pair] : byPid) {
        const auto& [was, is] = pair;
        const QString element = QStringLiteral("player %1").arg(pid);
        // A number found only before is removed, one found only after is added, and one found in
        // both is compared field by field.
        if (!is) {
            out << Change(Kind::PlayerRemoved, element,
                          QStringLiteral("removed %1").arg(PlayerText(*was)));
        } else if (!was) {
            out << Change(Kind::PlayerAdded, element,
                          QStringLiteral("added %1").arg(PlayerText(*is)));
        } else {
            ComparePlayer(*was, *is, out);
        }
    }
}

QString UnitKey(const cUnit& u, bool withCell) {
    // Joins type, owner, salary, stationary flag and name; withCell appends the cell, so without
    // it two units at different places can have equal keys.
    QString key = QStringLiteral("%1 %2 %3 %4 ")
                      .arg(u.UnitType)
                      .arg(u.Owner)
                      .arg(int(u.Salary))
                      .arg(int(u.Stationary)) +
                  u.UnitName;
    if (withCell) key += QLatin1Char('@') + Cell(u.X, u.Y);
    return key;
}

// Pairs the items of two index lists whose keys are equal, each in its
// list's order; the unpaired stay behind in the lists.
template <class KeyA, class KeyB>
void PairByKey(std::vector<int>& a, std::vector<int>& b, KeyA keyA, KeyB keyB,
               std::vector<std::pair<int, int>>& pairs) {
    QHash<QString, std::vector<int>> waiting;
    // Filled from the back so that back() is each key's earliest item of b, and each item of a
    // takes the earliest unpaired match. With a = 1, 2 and b = 5, 6 all under one key, the pairs
    // are (1, 5) and (2, 6).
    for (auto it = b.rbegin(); it != b.rend(); ++it) waiting[keyB(*it)].push_back(*it);
    std::vector<int> restA;
    std::vector<bool> pairedB;
    for (int i : a) {
        auto found = waiting.find(keyA(i));
        if (found == waiting.end() || found->empty()) {
            restA.push_back(i);
            continue;
        }
        pairs.emplace_back(i, found->back());
        found->pop_back();
    }
    std::vector<int> restB;
    // The items of b still waiting are the unpaired ones; walking b keeps them in its order.
    for (int j : b) {
        const auto found = waiting.find(keyB(j));
        if (found != waiting.end() && std::find(found->begin(), found->end(), j) != found->end())
            restB.push_back(j);
    }
    a = std::move(restA);
    b = std::move(restB);
}

std::vector<int> Indexes(size_t n) {
    std::vector<int> all(n);
    for (size_t i = 0; i < n; ++i) all[i] = int(i);
    return all;
}

QString UnitElement(const cUnit& u) {
    return QStringLiteral("unit at %1").arg(Cell(u.X, u.Y));
}

ScenarioChange UnitChange(Kind kind, const cUnit* was, const cUnit* is) {
    ScenarioChange c;
    c.kind = kind;
    // from is set only when there was a unit before. cells is the new cell, or the old one for a
    // removal, so every change has a cell to sort by.
    if (was) c.from = QRect(was->X, was->Y, 1, 1);
    c.cells = is ? QRect(is->X, is->Y, 1, 1) : c.from;
    // Named after the new position when there is one, so a move is listed under where the unit now
    // stands.
    c.element = UnitElement(is ? *is : *was);
    switch (kind) {
        case Kind::UnitRemoved:
            c.text = QStringLiteral("removed unit %1 at %2")
                         .arg(ScenarioDiff::UnitText(*was), Cell(was->X, was->Y));
            break;
        case Kind::UnitAdded:
            c.text = QStringLiteral("added unit %1 at %2")
                         .arg(ScenarioDiff::UnitText(*is), Cell(is->X, is->Y));
            break;
        case Kind::UnitMoved:
            c.text =
                QStringLiteral("moved unit %1 from %2 to %3")
                    .arg(ScenarioDiff::UnitText(*is), Cell(was->X, was->Y), Cell(is->X, is->Y));
            break;
        // Reached for UnitChanged, which has both units.
        default:
            c.text = QStringLiteral("changed unit at %1 from %2 to %3")
                         .arg(Cell(is->X, is->Y), ScenarioDiff::UnitText(*was),
                              ScenarioDiff::UnitText(*is));
            break;
    }
    return c;
}

void CompareUnits(const ScenarioSnapshot& a, const ScenarioSnapshot& b, QList<ScenarioChange>& out) {
    const ScenarioDiff::Pairs pairs = ScenarioDiff::PairUnits(a.units, b.units);
    QList<ScenarioChange> changes;
    for (int i : pairs.removed)
        changes << UnitChange(Kind::UnitRemoved, &a.units[size_t(i)], nullptr);
    for (int j : pairs.added) changes << UnitChange(Kind::UnitAdded, nullptr, &b.units[size_t(j)]);
    for (const auto& [i, j] : pairs.moved)
        changes << UnitChange(Kind::UnitMoved, &a.units[size_t(i)], &b.units[size_t(j)]);
    for (const auto& [i, j] : pairs.changed)
        changes << UnitChange(Kind::UnitChanged, &a.units[size_t(i)], &b.units[size_t(j)]);
    // Sorted by kind, then row, column and sentence, so within each kind the units read in map
    // order; stable_sort keeps the pairing order for equal keys.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const ScenarioChange& x, const ScenarioChange& y) {
                         return std::tuple(int(x.kind), x.cells.y(), x.cells.x(), x.text) <
                                std::tuple(int(y.kind), y.cells.y(), y.cells.x(), y.text);
                     });
    out << changes;
}

void CompareConditions(const ScenarioSnapshot& a, const ScenarioSnapshot& b,
                       QList<ScenarioChange>& out) {
    const ScenarioDiff::Pairs pairs = ScenarioDiff::PairConditions(a.conditions, b.conditions);
    // Shows a condition by its file entry, or by its key when it has no entry.
    auto entry = [](const cCondition& c) {
        QString line = c.Entry();
        if (line.isEmpty()) return ScenarioSnapshot::ConditionKey(c);
        line.chop(2);  // its CR LF
        return line;
    };
    // Numbers count from 1 in list order.
    auto element = [](int index) { return QStringLiteral("condition %1").arg(index + 1); };
    for (int i : pairs.removed)
        out << Change(Kind::ConditionRemoved, element(i),
                      QStringLiteral("removed condition %1: %2")
                          .arg(i + 1)
                          .arg(entry(a.conditions[size_t(i)])));
    for (int j : pairs.added)
        out << Change(Kind::ConditionAdded, element(j),
                      QStringLiteral("added condition %1: %2")
                          .arg(j + 1)
                          .arg(entry(b.conditions[size_t(j)])));
    // A changed condition is numbered by its place in the new list.
    for (const auto& [i, j] : pairs.changed)
        out << Change(Kind::ConditionChanged, element(j),
                      QStringLiteral("changed condition %1 from %2 to %3")
                          .arg(j + 1)
                          .arg(entry(a.conditions[size_t(i)]), entry(b.conditions[size_t(j)])));
}

}  // namespace

// Gives each kind a fixed lower-case name; a value outside the enum yields an empty string.
QString ScenarioChange::KindName(Kind kind) {
    switch (kind) {
        case Kind::Setting:
            return QStringLiteral("setting");
        case Kind::TextLineRemoved:
            return QStringLiteral("text-line-removed");
        case Kind::TextLineAdded:
            return QStringLiteral("text-line-added");
        case Kind::PlayerRemoved:
            return QStringLiteral("player-removed");
        case Kind::PlayerAdded:
            return QStringLiteral("player-added");
        case Kind::PlayerChanged:
            return QStringLiteral("player-changed");
        case Kind::UnitRemoved:
            return QStringLiteral("unit-removed");
        case Kind::UnitAdded:
            return QStringLiteral("unit-added");
        case Kind::UnitMoved:
            return QStringLiteral("unit-moved");
        case Kind::UnitChanged:
            return QStringLiteral("unit-changed");
        case Kind::ConditionRemoved:
            return QStringLiteral("condition-removed");
        case Kind::ConditionAdded:
            return QStringLiteral("condition-added");
        case Kind::ConditionChanged:
            return QStringLiteral("condition-changed");
    }
    return QString();
}

QString ScenarioDiff::TextName(int index) {
    // Any index outside 0 to kTextCount - 1 gives an empty name.
    if (index < 0 || index >= ScenarioSnapshot::kTextCount) return QString();
    return QString::fromLatin1(kTextNames[index]);
}

QString ScenarioDiff::UnitText(const cUnit& u) {
    QString text = QString::number(u.UnitType);
    if (!u.UnitName.isEmpty()) text += QLatin1Char(' ') + Quoted(u.UnitName);
    // An owner of 0 or below is shown as neutral.
    text += u.Owner > 0 ? QStringLiteral(" of player %1").arg(u.Owner) : QStringLiteral(" neutral");
    QStringList flags;
    if (u.Salary) flags << QStringLiteral("salary");
    if (u.Stationary) flags << QStringLiteral("stationary");
    // Flags appear in brackets only when set; a unit with both ends in "(salary, stationary)".
    if (!flags.isEmpty()) text += QStringLiteral(" (%1)").arg(flags.join(QStringLiteral(", ")));
    return text;
}

ScenarioDiff::Pairs ScenarioDiff::PairUnits(const std::vector<cUnit>& before,
                                            const std::vector<cUnit>& after) {
    Pairs pairs;
    // By row and column, so that the pairing does not hang on the files'
    // line order.
    auto byCell = [](const std::vector<cUnit>& units) {
        std::vector<int> order = Indexes(units.size());
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            return std::pair(units[size_t(x)].Y, units[size_t(x)].X) <
                   std::pair(units[size_t(y)].Y, units[size_t(y)].X);
        });
        return order;
    };
    std::vector<int> a = byCell(before);
    std::vector<int> b = byCell(after);
    auto whole = [](const std::vector<cUnit>& units) {
        return [&units](int i) { return UnitKey(units[size_t(i)], true); };
    };
    auto what = [](const std::vector<cUnit>& units) {
        return [&units](int i) { return UnitKey(units[size_t(i)], false); };
    };
    auto where = [](const std::vector<cUnit>& units) {
        return [&units](int i) { return Cell(units[size_t(i)].X, units[size_t(i)].Y); };
    };
    // The passes run from strict to loose on what is left: identical units, then the same unit on
    // another cell (moved), then different units on the same cell (changed). A unit that is
    // altered and moved at once matches none and shows as one removal and one addition.
    PairByKey(a, b, whole(before), whole(after), pairs.same);
    PairByKey(a, b, what(before), what(after), pairs.moved);
    PairByKey(a, b, where(before), where(after), pairs.changed);
    pairs.removed = a;
    pairs.added = b;
    return pairs;
}

ScenarioDiff::Pairs ScenarioDiff::PairConditions(const std::vector<cCondition>& before,
                                                 const std::vector<cCondition>& after) {
    Pairs pairs;
    // Conditions are paired in list order, without sorting.
    std::vector<int> a = Indexes(before.size());
    std::vector<int> b = Indexes(after.size());
    auto whole = [](const std::vector<cCondition>& list) {
        return [&list](int i) { return ScenarioSnapshot::ConditionKey(list[size_t(i)]); };
    };
    auto whose = [](const std::vector<cCondition>& list) {
        return [&list](int i) {
            return QStringLiteral("%1 %2")
                .arg(list[size_t(i)].VictoryType)
                .arg(list[size_t(i)].PID);
        };
    };
    PairByKey(a, b, whole(before), whole(after), pairs.same);
    // Leftovers with the same type and player count as changed; anything else is removed or added.
    PairByKey(a, b, whose(before), whose(after), pairs.changed);
    pairs.removed = a;
    pairs.added = b;
    return pairs;
}

QList<ScenarioChange> ScenarioDiff::Compare(const ScenarioSnapshot& before,
                                            const ScenarioSnapshot& after) {
    QList<ScenarioChange> changes;
    CompareSettings(before, after, changes);
    for (int i = 0; i < ScenarioSnapshot::kTextCount; ++i)
        CompareText(i, before.texts[size_t(i)], after.texts[size_t(i)], changes);
    ComparePlayers(before, after, changes);
    CompareUnits(before, after, changes);
    CompareConditions(before, after, changes);
    return changes;
}

QString ScenarioDiff::Text(const QList<ScenarioChange>& changes) {
    QString text;
    for (const ScenarioChange& c : changes) {
        text += c.text;
        // Each change ends with its own newline; an empty list gives an empty string.
        text += QLatin1Char('\n');
    }
    return text;
}
