/*
 * Checks the arguments of generate in a fixed order: operand count, numbers, ranges, squareness,
 * symmetry and style names, then seed. Any wrong argument ends with status 2 before the block
 * catalogue is loaded. Once all pass, it loads the catalogue and fills CitySettings. GenerateCity
 * then makes the map or gives a refusal. The seed is printed when asked for or drawn, and the map
 * is saved to the one operand.
 */
#include "GenerateCommand.h"

#include <QRandomGenerator>

#include "AppInfo.h"
#include "BlockInfo.h"
#include "CityGenerator.h"
#include "ExitStatus.h"
#include "StderrPrompt.h"
#include "VX_Map.h"

namespace GenerateCommand {
namespace {

using ExitStatus::kDone;
using ExitStatus::kUnreadable;
using ExitStatus::kWanting;
using ExitStatus::kWrongArguments;

// What the help promises for --size and --players: values outside these are
// wrong arguments; a city that cannot be made from values inside them is
// refused (the generator says why and what would work).
constexpr int kSmallestSide = 32;
constexpr int kLargestSide = 200;
// Sides are multiples of kSideStep within the range: 32, 36, …, 200.
constexpr int kSideStep = 4;
constexpr int kFewestPlayers = 2;
constexpr int kMostPlayers = 16;

// A whole number from an option's text; false when the text is not one.
bool ReadNumber(const QString& text, int& value) {
    // toInt gives 0 on bad text, so only ok tells "0" apart from a failure; value is overwritten
    // either way.
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

}  // namespace

int Run(const CliArgs& args, QTextStream& out, QTextStream& err) {
    // --size and --players are required; --height may be left out.
    if (args.operands.size() != 1 || args.size.isEmpty() || args.players.isEmpty()) {
        err << "ridudo-cli: usage: generate OUT.map --size N [--height M] --players P "
               "[--seed S] [--symmetry auto|none|x|y|xy|turn2|turn4] "
               "[--style auto|ring|cross|twin|satellites] [--print-seed]\n";
        return kWrongArguments;
    }
    int width = 0;
    int height = 0;
    int players = 0;
    // Without --height, the height is read from the --size text, so the square check below passes:
    // --size 64 gives 64 by 64.
    if (!ReadNumber(args.size, width) ||
        !ReadNumber(args.height.isEmpty() ? args.size : args.height, height) ||
        !ReadNumber(args.players, players)) {
        err << "ridudo-cli: --size, --height and --players take whole numbers\n";
        return kWrongArguments;
    }
    // For example, 64 passes, 66 fails the step (66 % 4 = 2) and 204 fails the range.
    if (width < kSmallestSide || width > kLargestSide || width % kSideStep != 0) {
        err << "ridudo-cli: --size takes " << kSmallestSide << " to " << kLargestSide
            << " cells in steps of " << kSideStep << "; " << width << " is not among them\n";
        return kWrongArguments;
    }
    if (players < kFewestPlayers || players > kMostPlayers) {
        err << "ridudo-cli: --players takes " << kFewestPlayers << " to " << kMostPlayers << "; "
            << players << " is not among them\n";
        return kWrongArguments;
    }
    // The height needs no range check of its own: it must equal the width, which was just checked.
    if (height != width) {
        // The map writer keeps the game's rule that maps are square.
        err << "ridudo-cli: a map file holds square maps only; leave out --height or give it "
            << width << ", the value of --size\n";
        return kWrongArguments;
    }
    CitySymmetry symmetry = CitySymmetry::Auto;
    if (!args.symmetry.isEmpty()) {
        const auto parsed = CitySymmetryNames::Parse(args.symmetry);
        if (!parsed) {
            err << "ridudo-cli: --symmetry takes auto, none, x, y, xy, turn2 or turn4\n";
            return kWrongArguments;
        }
        symmetry = *parsed;
    }
    CityStyle style = CityStyle::Auto;
    if (!args.style.isEmpty()) {
        const auto parsed = CityStyleNames::Parse(args.style);
        if (!parsed) {
            err << "ridudo-cli: --style takes auto, ring, cross, twin or satellites\n";
            return kWrongArguments;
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
        // Text that is not a number, or that falls outside the 64-bit unsigned range, leaves ok
        // false.
        seed = args.seed.toULongLong(&ok);
        if (!ok) {
            err << "ridudo-cli: --seed takes a whole number from 0 to 18446744073709551615\n";
            return kWrongArguments;
        }
    }
    // The generator's messages go through this prompt to err.
    StderrPrompt prompt(err);
    std::unique_ptr<BlockInfo> catalogue;
    try {
        // The catalogue is loaded only after every argument has passed. A CatalogueError means the
        // data folder could not supply it, which gives status 2.
        catalogue = std::make_unique<BlockInfo>(
            BlockInfo::Load(args.dataDir.isEmpty() ? AppInfo::DataFolder() : args.dataDir));
    } catch (const CatalogueError& e) {
        err << "ridudo-cli: " << e.Message() << '\n';
        return kUnreadable;
    }
    QString refusal;
    CitySettings settings;
    settings.width = width;
    settings.height = height;
    settings.players = players;
    settings.seed = seed;
    settings.symmetry = symmetry;
    settings.style = style;
    // GenerateCity fills refusal when it returns null. That gives status 1, since the arguments
    // themselves were valid.
    auto map = GenerateCity(settings, *catalogue, prompt, refusal);
    if (!map) {
        err << "ridudo-cli: " << refusal << '\n';
        return kWanting;
    }
    // The seed is printed only for a city that was made. It is flushed before the save, so it
    // shows even when saving fails.
    if (printSeed) {
        out << "seed " << seed << '\n';
        out.flush();
    }
    return map->SaveFile(args.operands[0]) ? kDone : kWanting;
}

}  // namespace GenerateCommand
