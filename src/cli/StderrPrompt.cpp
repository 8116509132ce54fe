/*
 * Stands in for the editor's dialogs on the command line: each message or question is printed on
 * err with CR LF turned into newlines and flushed, and every question gets the refusing answer,
 * which is printed beside it.
 */
#include "StderrPrompt.h"

QString PlainLines(const QString& text) {
    // One pass, piece by piece: a report of millions of lines must not be
    // copied again for every line end.
    const QLatin1String crLf("\r\n");
    QString plain;
    plain.reserve(text.size());
    qsizetype from = 0;
    // Example: "a\r\nb\r\n" gives "a\nb\n". A lone CR or LF is left as it is.
    for (qsizetype at = text.indexOf(crLf); at >= 0; at = text.indexOf(crLf, from)) {
        plain.append(QStringView(text).sliced(from, at - from));
        plain.append(QLatin1Char('\n'));
        from = at + 2;
    }
    // The rest after the last CR LF, or the whole text when there is none.
    plain.append(QStringView(text).sliced(from));
    return plain;
}

void StderrPrompt::Message(const QString& text, const QString&, Icon) {
    mErr << PlainLines(text) << '\n';
    mErr.flush();
}

bool StderrPrompt::OkCancel(const QString& text, const QString&, Icon) {
    mErr << PlainLines(text) << " [Cancel]\n";
    mErr.flush();
    return false;
}

bool StderrPrompt::YesNo(const QString& text, const QString&, Icon) {
    mErr << PlainLines(text) << " [No]\n";
    mErr.flush();
    return false;
}

Prompt::Answer StderrPrompt::YesNoCancel(const QString& text, const QString&, Icon) {
    mErr << PlainLines(text) << " [Cancel]\n";
    mErr.flush();
    return Answer::Cancel;
}
