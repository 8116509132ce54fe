#include "CliArgs.h"

CliArgs CliArgs::Parse(const QStringList& arguments) {
    CliArgs args;
    auto takeValue = [&](int& i, QString& target) {
        const QString option = arguments[i];
        if (i + 1 >= arguments.size()) {
            args.error = QStringLiteral("%1 needs a value").arg(option);
            return;
        }
        target = arguments[++i];
    };
    bool onlyOperands = false;
    for (int i = 1; i < arguments.size() && args.error.isEmpty(); ++i) {
        const QString& a = arguments[i];
        if (!onlyOperands && a == QLatin1String("--")) {
            onlyOperands = true;
        } else if (!onlyOperands && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
            args.help = true;
        } else if (!onlyOperands && (a == QLatin1String("--version") || a == QLatin1String("-v"))) {
            args.version = true;
        } else if (!onlyOperands && a == QLatin1String("--json")) {
            args.json = true;
        } else if (!onlyOperands && a == QLatin1String("--marked")) {
            args.marked = true;
        } else if (!onlyOperands && a == QLatin1String("--data-dir")) {
            takeValue(i, args.dataDir);
        } else if (!onlyOperands && a == QLatin1String("--map-dir")) {
            takeValue(i, args.mapDir);
        } else if (!onlyOperands && a == QLatin1String("--scale")) {
            takeValue(i, args.scale);
        } else if (!onlyOperands && a == QLatin1String("--mirror")) {
            takeValue(i, args.mirror);
        } else if (!onlyOperands && a == QLatin1String("--turn")) {
            takeValue(i, args.turn);
        } else if (!onlyOperands && a == QLatin1String("--symmetrize")) {
            takeValue(i, args.symmetrize);
        } else if (!onlyOperands && a == QLatin1String("--symmetry")) {
            takeValue(i, args.symmetry);
        } else if (!onlyOperands && a == QLatin1String("--radius")) {
            takeValue(i, args.radius);
        } else if (!onlyOperands && a == QLatin1String("--size")) {
            takeValue(i, args.size);
        } else if (!onlyOperands && a == QLatin1String("--height")) {
            takeValue(i, args.height);
        } else if (!onlyOperands && a == QLatin1String("--players")) {
            takeValue(i, args.players);
        } else if (!onlyOperands && a == QLatin1String("--seed")) {
            takeValue(i, args.seed);
        } else if (!onlyOperands && a == QLatin1String("--print-seed")) {
            args.printSeed = true;
        } else if (!onlyOperands && a.startsWith(QLatin1String("--"))) {
            args.error = QStringLiteral("unknown option %1").arg(a);
        } else if (args.command.isEmpty()) {
            args.command = a;
        } else {
            args.operands << a;
        }
    }
    return args;
}
