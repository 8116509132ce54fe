#include "GenerateCommand.h"

#include <QRandomGenerator>

#include "AppInfo.h"
#include "BlockInfo.h"
#include "CityGenerator.h"
#include "StderrPrompt.h"
#include "VX_Map.h"

namespace GenerateCommand {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// A whole number from an option's text; false when the text is not one.
bool ReadNumber(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

}  // namespace

int Run(const CliArgs& args, QTextStream& out, QTextStream& err) {
    if (args.operands.size() != 1 || args.size.isEmpty() || args.players.isEmpty()) {
        err << "ridudo-cli: usage: generate OUT.map --size N [--height M] --players P "
               "[--seed S] [--symmetry auto|none|x|y|xy|turn2|turn4] "
               "[--style auto|ring|cross|twin|satellites] [--print-seed]\n";
        return kUsage;
    }
    int width = 0;
    int height = 0;
    int players = 0;
    if (!ReadNumber(args.size, width) ||
        !ReadNumber(args.height.isEmpty() ? args.size : args.height, height) ||
        !ReadNumber(args.players, players)) {
        err << "ridudo-cli: --size, --height and --players take whole numbers\n";
        return kUsage;
    }
    if (height != width) {
        // The map writer keeps the game's rule that maps are square.
        err << "ridudo-cli: a map file holds square maps only; leave out --height or give it "
            << width << ", the value of --size\n";
        return kUsage;
    }
    CitySymmetry symmetry = CitySymmetry::Auto;
    if (!args.symmetry.isEmpty()) {
        const auto parsed = CitySymmetryNames::Parse(args.symmetry);
        if (!parsed) {
            err << "ridudo-cli: --symmetry takes auto, none, x, y, xy, turn2 or turn4\n";
            return kUsage;
        }
        symmetry = *parsed;
    }
    CityStyle style = CityStyle::Auto;
    if (!args.style.isEmpty()) {
        const auto parsed = CityStyleNames::Parse(args.style);
        if (!parsed) {
            err << "ridudo-cli: --style takes auto, ring, cross, twin or satellites\n";
            return kUsage;
        }
        style = *parsed;
    }
    uint64_t seed = 0;
    bool printSeed = args.printSeed;
    if (args.seed.isEmpty()) {
        // A fresh city; its seed is printed so that it can be made again.
        seed = QRandomGenerator::system()->bounded(1u, 2000000000u);
        printSeed = true;
    } else {
        bool ok = false;
        seed = args.seed.toULongLong(&ok);
        if (!ok) {
            err << "ridudo-cli: --seed takes a whole number from 0 to 18446744073709551615\n";
            return kUsage;
        }
    }
    StderrPrompt prompt(err);
    std::unique_ptr<BlockInfo> catalogue;
    try {
        catalogue = std::make_unique<BlockInfo>(
            BlockInfo::Load(args.dataDir.isEmpty() ? AppInfo::DataFolder() : args.dataDir));
    } catch (const CatalogueError& e) {
        err << "ridudo-cli: " << e.Message() << '\n';
        return kUsage;
    }
    QString refusal;
    CitySettings settings;
    settings.width = width;
    settings.height = height;
    settings.players = players;
    settings.seed = seed;
    settings.symmetry = symmetry;
    settings.style = style;
    auto map = GenerateCity(settings, *catalogue, prompt, refusal);
    if (!map) {
        err << "ridudo-cli: " << refusal << '\n';
        return kFailed;
    }
    if (printSeed) {
        out << "seed " << seed << '\n';
        out.flush();
    }
    return map->SaveFile(args.operands[0]) ? kOk : kFailed;
}

}  // namespace GenerateCommand
