#include "DiffInputs.h"

#include <QFileInfo>

#include "MapCommands.h"
#include "ScenarioCommands.h"
#include "VX_Map.h"
#include "VX_Scenario.h"

namespace DiffInputs {

bool IsEmptyVersion(const QString& path) {
    if (path == QLatin1String("/dev/null")) return true;
    const QFileInfo info(path);
    return info.isFile() && info.size() == 0;
}

std::optional<Kind> KindOf(const QStringList& paths, QString& error) {
    std::optional<Kind> kind;
    for (const QString& path : paths) {
        if (IsEmptyVersion(path)) continue;
        const Kind k = ScenarioCommands::LooksLikeScenario(path) ? Kind::Scenario : Kind::Map;
        if (kind && *kind != k) {
            error = QStringLiteral("cannot compare a map with a scenario");
            return std::nullopt;
        }
        kind = k;
    }
    return kind.value_or(Kind::Map);
}

std::unique_ptr<VX_Map> ReadMap(const CliArgs& args, const QString& path, Prompt& prompt,
                                QTextStream& err) {
    return MapCommands::LoadMap(args, path, prompt, err);
}

std::unique_ptr<VX_Scenario> ReadScenario(const CliArgs& args, const QString& path, Prompt& prompt,
                                          QTextStream& err) {
    return ScenarioCommands::Load(path, args.mapDir, args.dataDir, prompt, err);
}

bool OnlyOptions(const CliArgs& args, const QStringList& allowed, QTextStream& err) {
    const std::pair<const char*, bool> given[] = {
        {"map-dir", !args.mapDir.isEmpty()},
        {"scale", !args.scale.isEmpty()},
        {"mirror", !args.mirror.isEmpty()},
        {"turn", !args.turn.isEmpty()},
        {"symmetrize", !args.symmetrize.isEmpty()},
        {"symmetry", !args.symmetry.isEmpty()},
        {"radius", !args.radius.isEmpty()},
        {"size", !args.size.isEmpty()},
        {"height", !args.height.isEmpty()},
        {"players", !args.players.isEmpty()},
        {"seed", !args.seed.isEmpty()},
        {"print-seed", args.printSeed},
        {"json", args.json},
        {"marked", args.marked},
        {"png", !args.png.isEmpty()},
        {"output", !args.output.isEmpty()},
        {"ours", args.ours},
        {"theirs", args.theirs},
        {"git", args.git},
    };
    for (const auto& [name, set] : given) {
        if (set && !allowed.contains(QLatin1String(name))) {
            err << "ridudo-cli: " << args.command << " does not take --" << name
                << "; see ridudo-cli --help\n";
            return false;
        }
    }
    return true;
}

}  // namespace DiffInputs
