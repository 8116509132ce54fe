// ridudo-cli: checks, previews and rewrites maps and scenarios without a window.
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "AppInfo.h"
#include "CliArgs.h"
#include "DiffCommand.h"
#include "ExitStatus.h"
#include "GenerateCommand.h"
#include "MapCommands.h"
#include "MergeCommand.h"
#include "ScenarioCommands.h"
#include "ThumbnailCommand.h"

namespace {

// Printed to standard output for --help, and to standard error when no command is given. It is a
// raw string, so quotes and backslashes stand as typed. An option added to a command's usage here
// must also go into that command's entry in kCommands, or Run refuses it as one the command does
// not take.
const char kHelp[] = R"(Usage: ridudo-cli [--data-dir DIR] COMMAND ...

Commands:
  check [--json] [--map-dir DIR] FILE...
      Prints the check report of each map and scenario, as the editor shows
      it. Maps and scenarios are told apart by their content, not their name.
      A scenario's map is read from DIR (default: the scenario's own folder).
      With several files, each report stands under a line naming its file.
      With --json: every problem of every file instead, with no cap, as one
      JSON array of objects with the keys
        cells    [x, y, width, height] in map columns and rows: the block's
                 whole footprint (which may reach outside the map), the start
                 point's, the hole's or the unit's cell, the condition's point
                 or square; null where a problem concerns no cells
        element  scenarios only: what the problem concerns, "player 2",
                 "unit at 3,4", "condition 1" (its place in the list), "the
                 map" or "the scenario"
        file     the FILE as given
        kind     maps: invalid-size, invalid-block, overlap,
                 invalid-start-point, start-point-count or hole; scenarios:
                 map-missing, map-errors, player-number, ally, unit-cell,
                 unit-owner, unit-type, condition-player, condition-type,
                 condition-code, condition-target, condition-value or
                 no-players
        line     scenarios only: the line of the file the element was read
                 from; null when it concerns the file as a whole
        text     the line of the report, e.g. "Hole in map @3,4"
  render MAP OUT [--scale full|half|quarter] [--marked]
      Writes the map's picture, as the editor's picture export does: the whole
      drawing with start point numbers, at full (default), half or quarter
      scale. OUT ending in .bmp gives a Windows bitmap, .png a PNG. With
      --marked, the check's problems are drawn over it: holes tinted red,
      invalid blocks outlined orange, overlapping blocks magenta, forbidden
      start points ringed blue, and a frame round the map for a wrong number
      of start points (light blue) or an invalid size (dark red).
  resave IN.map OUT.map
      Reads the map and writes it back through the map writer, with its checks
      and backup rule. A refused save prints the reason; a map whose file
      ended early is not written.
  resave IN.sce OUT.sce [--map-dir DIR]
      Reads the scenario and writes it back through the scenario writer.
  generate OUT.map --size N [--height M] --players P [--seed S] [--symmetry auto|none|x|y|xy|turn2|turn4] [--style auto|ring|cross|twin|satellites] [--print-seed]
      Writes a generated city that passes the map check, built on a plan at
      the scale of the map (--style): ring, a round downtown in a square of
      boulevards whose sides run on to the edges; cross, two avenues crossing
      through downtown from edge to edge; twin, two downtowns on a diagonal;
      satellites, a main downtown with smaller centres round it; auto
      (default) lets the seed choose. Each part of the city takes its
      district from the nearest downtown; avenues are lined with long blocks
      (boulevards downtown, strip malls in the middle class, row houses in
      the slums); every player has one headquarters and up to two more sites
      at matching places, parks and empty lots come in measured amounts. The
      same arguments give the same file on every machine. Without --seed a
      seed is chosen and printed ("seed S"), so the city can be made again;
      --print-seed prints a given one too. --symmetry: auto (default) mirrors
      or turns the city so that every player's part is the same where the
      player count allows (2; 4 and 8 on a square map), none builds no
      symmetry, x mirrors left and right, y top and bottom, xy both, turn2
      turns by half a turn, turn4 by quarter turns. Other player counts stand
      on a ring round the centre, at nearly equal distances from it, each on
      ground of one district nearby. Maps are square: --height may only
      repeat --size. A city that cannot be made (16 players on 32 x 32) is
      refused with a sentence that says what would work.
  thumbnail IN OUT.png --size N [--map-dir DIR]
      Writes a PNG of at most N x N pixels of a map, or of a scenario's map
      (IN ending in .sce) with its units marked by their owners' colours: the
      file managers' previews. A scenario whose map cannot be read gives no
      picture.
  info MAP --json
      Prints the map as JSON: version, xSize, ySize, blocks ([x, y, type] in
      list order), startPoints ([x, y] in list order) and check (the report).
  transform IN.map OUT.map --mirror x|y | --turn 90|180|270 | --symmetrize x|y|xy|turn2|turn4
      Mirrors the whole map left-right (x) or top-bottom (y), turns it
      clockwise (90 and 270 need a square map), or makes it symmetric:
      --symmetrize copies the part the map maker built onto the rest, x the
      left half across the vertical axis, y the top half across the
      horizontal axis, xy the top-left quarter across both, turn2 the left
      half turned by 180 degrees, turn4 the top-left quarter turned by 90,
      180 and 270 degrees. Blocks become their catalogue twins. A block
      centred on an axis stays one block, and a start point on it stays
      single; a block crossing an axis off-centre is refused. Symmetrize
      prints the number of start points the result has. The result is
      written only when it passes the map check; otherwise the reason goes to
      standard error and nothing is written.
  fairness MAP [--radius R] [--symmetry S] [--json]
      Prints for every start point its distance to the map's centre and to
      the nearest other start point (in cells, to a tenth), the cells of each
      district (S, M, C) and the headquarters sites within R cells (default
      16), and under them the spread of each column (largest less smallest).
      The first line gives the share of blocks whose counterpart stands where
      symmetry S (x, y, xy, turn2 or turn4; default the one most blocks
      follow) puts it. With --json: an object with the keys blocks,
      matchedBlocks, radius, spread, startPoints (number, x, y,
      centreDistance, nearestDistance, districtCells {C, M, S}, sites) and
      symmetry.
  scenario SCE --json [--map-dir DIR]
      Prints the scenario as JSON, with its map read from DIR (default: the
      scenario file's folder).
  diff OLD NEW [--json] [--png OUT.png [--scale full|half|quarter]]
      Prints what changed from OLD to NEW, two maps or two scenarios, one
      change a line, in a fixed order whatever the order of the files' lines.
      Maps: the size, the version, blocks removed, added, moved (same type,
      another cell) and changed (another type on the same cell), each with
      its cells, then start points removed, added, moved (same number,
      another cell) and renumbered (same cell). Scenarios: name, map, funds
      and random start, the plot texts line by line, players by number,
      units by kind, owner and name (moved) or cell (changed), and victory
      conditions by type and player. With --json: an object with the keys
      changes (cells [x, y, width, height] where the change is, from where it
      was, kind, and for maps new and old: types, numbers, versions or
      [width, height]; for scenarios element; and text), new and old (the
      files). With --png: the newer map drawn with the changes marked, added
      green, removed red (outlined where they stood), moved blue (dashed
      where they came from), changed orange, and a legend under it.
      Exit status, as diff(1) has it: 0 equal, 1 different, 2 when a file
      cannot be read or the arguments are wrong.
  diff --git PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE
      The same, called by git as an external diff (diff.ridudo.command); a
      file added or deleted is compared with an empty one (/dev/null). Exit
      status 0 whenever both versions were read. The manual page's GIT
      section gives the git config lines (--global for every repository);
      git log -p and git show need --ext-diff.
  merge BASE OURS THEIRS -o OUT [--ours|--theirs]
      Merges two maps (or scenarios) edited from BASE into OUT: changes on
      different cells are taken together, a change made alike on both sides
      once. Two different changes whose cells overlap, two sizes, two
      changes of one start point (or of one setting, text, player, unit
      cell or condition) are conflicts, listed one a line. Then OUT is not
      written and the status is 1, unless --ours or --theirs takes that
      side's change. A merged map must pass the map check (problems that OURS
      or THEIRS had already aside), or the reasons are given and the status
      is 1. An empty BASE stands for a file both sides added. As git's merge
      driver: merge.ridudo.driver "ridudo-cli merge %O %A %B -o %A".

Options:
  --data-dir DIR   read the block catalogue RU_RIDUDO.DAT and its pictures from
                   DIR instead of the program's own DATA folder
  --help           this text
  --version        the program's name and version
  Every command takes these; any other option a command does not take is
  refused, naming the option and the command.

Exit status, for every command:
  0  done; for check, every file reports "No errors found."
  1  what was read was found wanting, or the work was refused: check found
     problems or a map file ended early; a save, a transform's result or a
     city was refused; a scenario's map is missing (thumbnail); an output
     could not be written
  2  what cannot be read (a missing or unreadable file, a file that is not a
     map or a scenario, the block catalogue) and wrong arguments (an unknown
     command or option, an option the command does not take, a missing or
     out-of-range value)
  With several files, the worst status among them.

Messages that the editor would show in a box go to standard error.
)";

// Qt's own notes about the session (a missing runtime folder and the like)
// mean nothing to a map maker's script; errors still come through.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Only critical and fatal messages get through; debug, info and warning notes are dropped. The
    // handler is a free function with no access to the err stream in main, so it writes to stderr
    // itself, one message a line, converted by qPrintable.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// Goes by the name alone, in any letter case, so "A.SCE" counts as a scenario. This differs from
// check, which tells maps and scenarios apart by their content; resave relies on this test to
// choose its writer.
bool IsScenario(const QString& path) {
    return path.endsWith(QLatin1String(".sce"), Qt::CaseInsensitive);
}

using CommandFunction = int (*)(const CliArgs&, QTextStream&, QTextStream&);

// resave: a map or a scenario, told by IN's name; only a scenario's takes
// --map-dir.
int Resave(const CliArgs& args, QTextStream& out, QTextStream& err) {
    // Only exactly two operands with a scenario name first go to the scenario writer. Every other
    // case, including a wrong number of operands with a .sce file first, is handled as a map
    // below.
    if (args.operands.size() == 2 && IsScenario(args.operands[0])) {
        return ScenarioCommands::Resave(args.operands[0], args.operands[1], args.mapDir,
                                        args.dataDir, out, err);
    }
    // given holds the long names of the options on the command line, without their dashes.
    // kCommands lets resave take map-dir because the scenario form needs it, so the map form has
    // to refuse it here itself.
    if (args.given.contains(QLatin1String("map-dir"))) {
        err << "ridudo-cli: resave of a map does not take --map-dir; see ridudo-cli --help\n";
        return ExitStatus::kWrongArguments;
    }
    return MapCommands::Resave(args, out, err);
}

int Scenario(const CliArgs& args, QTextStream& out, QTextStream& err) {
    // Exactly one operand and --json are required. The command has no other output form, so a
    // missing --json is refused with the usage line rather than ignored.
    if (args.operands.size() != 1 || !args.json) {
        err << "ridudo-cli: usage: scenario SCE --json [--map-dir DIR]\n";
        return ExitStatus::kWrongArguments;
    }
    return ScenarioCommands::Json(args.operands[0], args.mapDir, args.dataDir, out, err);
}

// A command: its name, the options it takes besides those every command
// takes (kEveryCommand), by their long names, and what runs it.
struct Command {
    // Compared with the parsed command word as Latin-1 text.
    const char* name;
    // Long names without "--"; an option missing from this list and from kEveryCommand makes Run
    // refuse the command before it runs.
    QStringList options;
    // Receives the same parsed arguments and streams as Run, and its return value becomes the exit
    // status.
    CommandFunction run;
};

// --help and --version need no entry: Run answers them before it looks up any command.
const QStringList kEveryCommand{QStringLiteral("data-dir")};

// Searched in order and the first matching name wins; the 11 names are distinct, so the order has
// no other effect. A new command needs an entry here and a paragraph in kHelp.
const Command kCommands[] = {
    {"check", {"json", "map-dir"}, MapCommands::Check},
    {"render", {"scale", "marked"}, MapCommands::Render},
    {"resave", {"map-dir"}, Resave},
    {"info", {"json"}, MapCommands::Info},
    {"scenario", {"json", "map-dir"}, Scenario},
    {"generate",
     {"size", "height", "players", "seed", "symmetry", "style", "print-seed"},
     GenerateCommand::Run},
    {"thumbnail", {"size", "map-dir"}, ThumbnailCommand::Run},
    {"transform", {"mirror", "turn", "symmetrize"}, MapCommands::Transform},
    {"fairness", {"radius", "symmetry", "json"}, MapCommands::Fairness},
    {"diff", {"json", "png", "scale", "git", "map-dir"}, DiffCommand::Run},
    {"merge", {"output", "ours", "theirs", "map-dir"}, MergeCommand::Run},
};

// Checks in a fixed order: a parse error first, so a bad argument is reported even next to --help;
// then --help, then --version; only after these is the command looked up.
int Run(const CliArgs& args, QTextStream& out, QTextStream& err) {
    // Any parse error, whatever the command, gives status 2.
    if (!args.error.isEmpty()) {
        err << "ridudo-cli: " << args.error << "; see ridudo-cli --help\n";
        return ExitStatus::kWrongArguments;
    }
    if (args.help) {
        out << kHelp;
        return ExitStatus::kDone;
    }
    if (args.version) {
        out << "ridudo-cli " << AppInfo::kVersion << "\n";
        return ExitStatus::kDone;
    }
    // A linear search over the table; the loop returns as soon as the name matches, so reaching
    // the code after it means the command is unknown or empty.
    for (const Command& command : kCommands) {
        if (args.command != QLatin1String(command.name)) continue;
        // An option the command does not take would be ignored: a script
        // that gives one expects it to count.
        for (const QString& option : args.given) {
            // Stops at the first refused option in the order given holds them, so only one is
            // named even when several are wrong.
            if (!command.options.contains(option) && !kEveryCommand.contains(option)) {
                err << "ridudo-cli: " << command.name << " does not take --" << option
                    << "; see ridudo-cli --help\n";
                return ExitStatus::kWrongArguments;
            }
        }
        // Runs only once every given option has passed the check above.
        return command.run(args, out, err);
    }
    // With no command at all, the whole help text goes to standard error with status 2. Only an
    // explicit --help prints it to standard output with status 0.
    if (args.command.isEmpty()) {
        err << kHelp;
    } else {
        err << "ridudo-cli: unknown command " << args.command << "; see ridudo-cli --help\n";
    }
    return ExitStatus::kWrongArguments;
}

}  // namespace

int main(int argc, char** argv) {
    // No window and no display: the drawing only needs fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object is built below, so that notes Qt writes while it
    // starts up are filtered too. The platform variable above must likewise be set before that
    // point to take effect.
    qInstallMessageHandler(QuietQtNotes);
    // The command line as it was given: Qt takes some options for itself
    // (--style names a widget style) out of what it passes on.
    QStringList arguments;
    // This copy has to be made before QGuiApplication is built on the next line, because building
    // it can take its own options out of argc and argv. argv[0], the program's name, is kept as
    // the first element.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // A GUI application object is needed for fonts and drawing. It also makes
    // QCoreApplication::instance() non-null, so AppInfo::ProgramFolder goes by the executable's
    // folder instead of the working folder.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Parse errors are not reported here; they travel inside the parsed arguments, and Run turns
    // them into status 2.
    const int status = Run(CliArgs::Parse(arguments), out, err);
    // Both streams buffer what the commands write; flushing here sends all of it out before main
    // returns the status.
    out.flush();
    err.flush();
    return status;
}
