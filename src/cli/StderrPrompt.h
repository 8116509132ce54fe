#pragma once

#include <QTextStream>

#include "Prompt.h"

// A text with CR LF line ends, as the documents give them, with plain newlines.
QString PlainLines(const QString& text);

// The documents' messages go to standard error; questions are printed and
// answered with the safe choice (Cancel, No), since nobody is there to answer.
class StderrPrompt : public Prompt {
public:
    explicit StderrPrompt(QTextStream& err) : mErr(err) {}

    void Message(const QString& text, const QString& title, Icon icon) override;
    bool OkCancel(const QString& text, const QString& title, Icon icon) override;
    bool YesNo(const QString& text, const QString& title, Icon icon) override;
    Answer YesNoCancel(const QString& text, const QString& title, Icon icon) override;
    void Beep() override {}
    void SetBusy(bool) override {}

private:
    QTextStream& mErr;
};
