#pragma once

#include <QString>
#include <QStringList>

// The command line of ridudo-cli: a command, its operands and the options
// that may stand anywhere after the program name. Which options a command
// takes is the command's business (main.cpp).
struct CliArgs {
    QString command;
    QStringList operands;
    QString dataDir;     // --data-dir DIR; empty: the program's own DATA folder
    QString mapDir;      // --map-dir DIR
    QString scale;       // --scale full|half|quarter
    QString mirror;      // --mirror x|y
    QString turn;        // --turn 90|180|270
    QString symmetrize;  // --symmetrize x|y|xy|turn2|turn4
    QString symmetry;    // --symmetry (fairness)
    QString radius;      // --radius R (fairness)
    QString size;      // --size N (generate: the map's side; thumbnail: the picture's)
    QString height;    // --height M
    QString players;   // --players P
    QString seed;      // --seed S
    QString style;     // --style NAME (generate)
    QString png;       // --png OUT.png (diff: the newer map with the changes marked)
    QString output;    // -o / --output OUT (merge)
    bool ours = false;    // --ours: merge settles conflicts with OURS's changes
    bool theirs = false;  // --theirs: ... with THEIRS's
    bool git = false;     // --git: diff takes git's external diff arguments
    bool printSeed = false;  // --print-seed
    bool json = false;
    bool marked = false;  // --marked: render draws the check's problems
    bool help = false;
    bool version = false;  // --version
    QString error;         // set when the arguments cannot be understood
    // The options given, by their long names without "--" (help and version
    // left out): a command refuses those it does not take.
    QStringList given;

    static CliArgs Parse(const QStringList& arguments);
};
