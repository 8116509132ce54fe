/*
 * Runs a three-way merge of maps or scenarios. Run checks the operands and the flags, asks
 * DiffInputs which kind the three versions are, then hands over to MergeMaps or MergeScenarios.
 * Each of these reads the versions that are not empty and merges their snapshots. Report then
 * prints the conflicts on out, and the merge stops unless --ours or --theirs settles them. A
 * merged map must also pass PassesCheck before Write puts its file text at OUT; a merged scenario
 * is written without that check.
 */
#include "MergeCommand.h"

#include <QSet>

#include "DiffInputs.h"
#include "ExitStatus.h"
#include "MapMerge.h"
#include "SafeFile.h"
#include "ScenarioMerge.h"
#include "StderrPrompt.h"
#include "VX_Map.h"
#include "VX_Scenario.h"

namespace MergeCommand {
namespace {

// Local names for the three exit statuses this command gives.
constexpr int kMerged = ExitStatus::kDone;
constexpr int kRefused = ExitStatus::kWanting;
constexpr int kTrouble = ExitStatus::kUnreadable;

// The three operands in order, then the -o target.
struct Paths {
    QString base;
    QString ours;
    QString theirs;
    QString out;
};

// Writes the merged file whole or not at all, with no backup beside it: as
// git's merge driver the target is git's own temporary copy.
int Write(const QString& path, const QByteArray& bytes, QTextStream& err) {
    const SafeFile::Failure failure = SafeFile::Write(path, bytes);
    if (failure.failed()) {
        err << "ridudo-cli: cannot write " << path << ": " << failure.reason << '\n';
        return kRefused;
    }
    return kMerged;
}

// Lists the conflicts; true when the merge may go on (none, or settled).
template <class Conflicts>
bool Report(const Conflicts& conflicts, bool settled, const Paths& p, QTextStream& out,
            QTextStream& err) {
    for (const auto& c : conflicts) out << c.text << '\n';
    // Flushed so the list is out before any refusal printed on err.
    out.flush();
    // With a side chosen, the conflicts are still listed but no longer stop the merge.
    if (conflicts.isEmpty() || settled) return true;
    err << "ridudo-cli: " << conflicts.size()
        << (conflicts.size() == 1 ? " conflict" : " conflicts") << "; " << p.out
        << " not written (--ours or --theirs settles them)\n";
    return false;
}

// A null map (an empty version) gives an empty set, so a side that is absent excuses nothing.
QSet<QString> ProblemTexts(const VX_Map* map) {
    QSet<QString> texts;
    if (map) map->ForEachProblem([&](const MapProblem& p) { texts.insert(p.text); });
    return texts;
}

// The merged map must pass the map check; problems that either side had
// already (a map still being built) do not stop it.
bool PassesCheck(const VX_Map& merged, const VX_Map* ours, const VX_Map* theirs, const Paths& p,
                 QTextStream& err) {
    // Problems are matched by their text alone, and only those of ours and theirs count; one that
    // only the base had is fresh. Example: ours had two problems and the merge has those two plus
    // one new one, so only the new one is printed and nothing is written.
    const QSet<QString> known = ProblemTexts(ours) + ProblemTexts(theirs);
    QStringList fresh;
    int inherited = 0;
    merged.ForEachProblem([&](const MapProblem& problem) {
        if (known.contains(problem.text)) {
            ++inherited;
        } else {
            fresh << problem.text;
        }
    });
    if (!fresh.isEmpty()) {
        err << "ridudo-cli: the merged map does not pass the map check; " << p.out
            << " not written:\n"
            << fresh.join(QLatin1Char('\n')) << '\n';
        return false;
    }
    if (inherited > 0) {
        err << "ridudo-cli: note: the merged map keeps " << inherited
            << (inherited == 1 ? " problem" : " problems")
            << " of the map check that the maps merged had already\n";
    }
    return true;
}

int MergeMaps(const CliArgs& args, const Paths& p, MapMerge::Settle settle, QTextStream& out,
              QTextStream& err) {
    StderrPrompt prompt(err);
    // Index 0 is base, 1 ours, 2 theirs; an empty version stays null.
    std::unique_ptr<VX_Map> maps[3];
    const QString* paths[3] = {&p.base, &p.ours, &p.theirs};
    const VX_Map* any = nullptr;
    for (int i = 0; i < 3; ++i) {
        if (DiffInputs::IsEmptyVersion(*paths[i])) continue;
        maps[i] = DiffInputs::ReadMap(args, *paths[i], prompt, err);
        if (!maps[i]) return kTrouble;
        // Ends as the last version read, theirs when it is not empty; its catalogue serves the
        // merge and the new map.
        any = maps[i].get();
    }
    if (any == nullptr) {
        err << "ridudo-cli: all three versions are empty; nothing to merge\n";
        return kTrouble;
    }
    // An absent version reaches the merge as an empty snapshot.
    auto content = [&](int i) { return maps[i] ? maps[i]->Snapshot() : MapSnapshot(); };
    const MapMerge::Result result =
        MapMerge::Merge(content(0), content(1), content(2), any->Catalogue(), settle);
    if (!Report(result.conflicts, settle != MapMerge::Settle::None, p, out, err)) return kRefused;
    // A fresh map holding only the merged contents, so its file text comes from the merge alone.
    VX_Map merged(any->Catalogue(), prompt);
    merged.ReplaceContents(result.merged);
    if (!PassesCheck(merged, maps[1].get(), maps[2].get(), p, err)) return kRefused;
    return Write(p.out, merged.FileText(), err);
}

int MergeScenarios(const CliArgs& args, const Paths& p, MapMerge::Settle settle, QTextStream& out,
                   QTextStream& err) {
    // Reading scenarios shows no messages, unlike reading maps, which prints them on err.
    SilentPrompt quiet;
    std::unique_ptr<VX_Scenario> docs[3];
    ScenarioSnapshot contents[3];
    const QString* paths[3] = {&p.base, &p.ours, &p.theirs};
    VX_Scenario* target = nullptr;
    for (int i = 0; i < 3; ++i) {
        if (DiffInputs::IsEmptyVersion(*paths[i])) continue;
        docs[i] = DiffInputs::ReadScenario(args, *paths[i], quiet, err);
        if (!docs[i]) return kTrouble;
        // A slot left empty keeps a default snapshot, which the merge sees as an absent version.
        contents[i] = ScenarioSnapshot::Of(*docs[i]);
        // Ours is written over, or theirs where ours is empty.
        if (i > 0 && target == nullptr) target = docs[i].get();
    }
    // Only the base had content, so there is no document to write over.
    if (target == nullptr) {
        err << "ridudo-cli: ours and theirs are both empty; nothing to merge\n";
        return kTrouble;
    }
    const ScenarioMerge::Result result =
        ScenarioMerge::Merge(contents[0], contents[1], contents[2], settle);
    if (!Report(result.conflicts, settle != MapMerge::Settle::None, p, out, err)) return kRefused;
    // The merge is applied to the ours document (or theirs), whose file text is then written.
    result.merged.ApplyTo(*target);
    return Write(p.out, target->FileText(), err);
}

}  // namespace

int Run(const CliArgs& args, QTextStream& out, QTextStream& err) {
    // Exactly three versions and an -o target are needed.
    if (args.operands.size() != 3 || args.output.isEmpty()) {
        err << "ridudo-cli: usage: merge BASE OURS THEIRS -o OUT [--ours|--theirs]\n";
        return kTrouble;
    }
    if (args.ours && args.theirs) {
        err << "ridudo-cli: --ours and --theirs settle conflicts two ways; give one\n";
        return kTrouble;
    }
    const Paths p{args.operands[0], args.operands[1], args.operands[2], args.output};
    QString error;
    const std::optional<DiffInputs::Kind> kind =
        DiffInputs::KindOf({p.base, p.ours, p.theirs}, error);
    if (!kind) {
        err << "ridudo-cli: " << error << '\n';
        return kTrouble;
    }
    const MapMerge::Settle settle = args.ours     ? MapMerge::Settle::Ours
                                    : args.theirs ? MapMerge::Settle::Theirs
                                                  : MapMerge::Settle::None;
    return *kind == DiffInputs::Kind::Map ? MergeMaps(args, p, settle, out, err)
                                          : MergeScenarios(args, p, settle, out, err);
}

}  // namespace MergeCommand
