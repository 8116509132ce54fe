#pragma once

#include <QString>
#include <QStringList>

// The command line of ridudo-cli: a command, its operands and the options
// that may stand anywhere after the program name.
struct CliArgs {
    QString command;
    QStringList operands;
    QString dataDir;  // --data-dir DIR; empty: the program's own DATA folder
    QString mapDir;   // --map-dir DIR
    QString scale;    // --scale full|half|quarter
    QString size;      // --size N (generate: the map's side; thumbnail: the picture's)
    QString height;    // --height M
    QString players;   // --players P
    QString seed;      // --seed S
    QString symmetry;  // --symmetry NAME
    bool printSeed = false;  // --print-seed
    bool json = false;
    bool marked = false;  // --marked: render draws the check's problems
    bool help = false;
    bool version = false;  // --version
    QString error;         // set when the arguments cannot be understood

    static CliArgs Parse(const QStringList& arguments);
};
