#include "StderrPrompt.h"

QString PlainLines(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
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
