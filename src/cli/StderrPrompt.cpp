#include "StderrPrompt.h"

namespace {

// Message texts use CR LF between lines, as the editor's boxes do.
QString Plain(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return plain;
}

}  // namespace

void StderrPrompt::Message(const QString& text, const QString&, Icon) {
    mErr << Plain(text) << '\n';
    mErr.flush();
}

bool StderrPrompt::OkCancel(const QString& text, const QString&, Icon) {
    mErr << Plain(text) << " [Cancel]\n";
    mErr.flush();
    return false;
}

bool StderrPrompt::YesNo(const QString& text, const QString&, Icon) {
    mErr << Plain(text) << " [No]\n";
    mErr.flush();
    return false;
}

Prompt::Answer StderrPrompt::YesNoCancel(const QString& text, const QString&, Icon) {
    mErr << Plain(text) << " [Cancel]\n";
    mErr.flush();
    return Answer::Cancel;
}
