/*
 * Turns ridudo-cli's arguments into a CliArgs by registering the flag options, -o/--output and
 * every option of the value table on one QCommandLineParser, then parsing. A failed parse fills
 * only error. Otherwise each field is read from the parser, and each option given (apart from help
 * and version) is added to given by its long name. The first positional word becomes the command
 * and the rest the operands.
 */
#include "CliArgs.h"

#include <QCommandLineParser>

namespace {

// The options that take a value, and where each value goes.
struct ValueOption {
    const char* name;
    // A pointer to a CliArgs member, so that one loop in Parse both registers each option and
    // stores its value in the right field.
    QString CliArgs::*target;
};

const ValueOption kValueOptions[] = {
    {"data-dir", &CliArgs::dataDir},  {"map-dir", &CliArgs::mapDir},
    {"scale", &CliArgs::scale},       {"mirror", &CliArgs::mirror},
    {"turn", &CliArgs::turn},         {"symmetrize", &CliArgs::symmetrize},
    {"symmetry", &CliArgs::symmetry}, {"radius", &CliArgs::radius},
    {"size", &CliArgs::size},         {"height", &CliArgs::height},
    {"players", &CliArgs::players},   {"seed", &CliArgs::seed},
    {"style", &CliArgs::style},
    {"png", &CliArgs::png},
};

// The reason the parser gives, as a clause of this tool's one-line message:
// "unknown option --fast", "missing value after '--data-dir'".
QString ParseError(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    // An unknown name gets one dash when it is a single letter and two otherwise: "x" gives "-x"
    // and "fast" gives "--fast".
    if (!unknown.isEmpty()) {
        const QString& name = unknown.first();
        return QStringLiteral("unknown option %1%2")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // Without an unknown option, the parser's own sentence is made into a clause: its closing
    // period is dropped and its first letter lowered.
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

}  // namespace

CliArgs CliArgs::Parse(const QStringList& arguments) {
    CliArgs args;
    QCommandLineParser parser;
    // Options may stand anywhere after the program name, also among the
    // operands; "--" ends them.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption marked(QStringLiteral("marked"));
    const QCommandLineOption printSeed(QStringLiteral("print-seed"));
    parser.addOptions({help, version, json, marked, printSeed});
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("file"));
    const QCommandLineOption ours(QStringLiteral("ours"));
    const QCommandLineOption theirs(QStringLiteral("theirs"));
    const QCommandLineOption git(QStringLiteral("git"));
    parser.addOptions({output, ours, theirs, git});
    for (const ValueOption& option : kValueOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString(),
                                            QStringLiteral("value")));
    }
    // On failure the other fields keep their defaults, so callers must look at error first.
    if (!parser.parse(arguments)) {
        args.error = ParseError(parser);
        return args;
    }
    args.help = parser.isSet(help);
    args.version = parser.isSet(version);
    args.json = parser.isSet(json);
    args.marked = parser.isSet(marked);
    args.printSeed = parser.isSet(printSeed);
    args.output = parser.value(output);
    args.ours = parser.isSet(ours);
    args.theirs = parser.isSet(theirs);
    args.git = parser.isSet(git);
    for (const QCommandLineOption* flag : {&json, &marked, &printSeed, &ours, &theirs, &git}) {
        // names() lists the short name before the long one, so constLast() yields "output" for
        // -o/--output and the only name for the others.
        if (parser.isSet(*flag)) args.given << flag->names().constLast();
    }
    if (parser.isSet(output)) args.given << output.names().constLast();
    for (const ValueOption& option : kValueOptions) {
        const QString name = QString::fromLatin1(option.name);
        // The last of a repeated option counts.
        args.*option.target = parser.value(name);
        if (parser.isSet(name)) args.given << name;
    }
    QStringList words = parser.positionalArguments();
    // With no words, command and operands both stay empty.
    if (!words.isEmpty()) args.command = words.takeFirst();
    args.operands = words;
    return args;
}
