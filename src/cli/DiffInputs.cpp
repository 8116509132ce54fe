/*
 * Works out what diff and merge are comparing, then hands each version to the map or scenario
 * loader. KindOf sorts the paths by their content and skips empty versions, so an added or deleted
 * file takes the kind of the other version. ReadMap and ReadScenario only forward to the command
 * loaders.
 */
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
    // A missing path or a directory is not an empty version, since isFile is false for both.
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
    // When every version is empty (both /dev/null, say), the kind falls back to Map.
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

}  // namespace DiffInputs
