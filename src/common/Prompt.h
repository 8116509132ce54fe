#pragma once

#include <QString>

// How the documents talk to the user. The editor answers with message boxes,
// the command-line tool with standard error, tests with scripted answers.
class Prompt {
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompt() = default;

    // A message with an OK button.
    virtual void Message(const QString& text, const QString& title, Icon icon = Icon::None) = 0;
    // OK and Cancel; true for OK.
    virtual bool OkCancel(const QString& text, const QString& title, Icon icon) = 0;
    // Yes and No; true for Yes.
    virtual bool YesNo(const QString& text, const QString& title, Icon icon) = 0;
    // Yes and No with No as the default button, for questions where a hasty
    // Enter must not destroy anything (overwriting a file); true for Yes.
    virtual bool YesNoDefaultNo(const QString& text, const QString& title, Icon icon) {
        return YesNo(text, title, icon);
    }
    // Yes, No and Cancel.
    virtual Answer YesNoCancel(const QString& text, const QString& title, Icon icon) = 0;
    virtual void Beep() = 0;
    // The busy (hourglass) pointer on or off.
    virtual void SetBusy(bool busy) = 0;
};

// Shows the busy pointer for the life of the guard, so every way out restores it.
class BusyGuard {
public:
    explicit BusyGuard(Prompt& prompt) : mPrompt(prompt) { mPrompt.SetBusy(true); }
    ~BusyGuard() { mPrompt.SetBusy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    Prompt& mPrompt;
};

// Answers nothing and shows nothing: for documents that nobody watches.
class SilentPrompt : public Prompt {
public:
    void Message(const QString&, const QString&, Icon) override {}
    bool OkCancel(const QString&, const QString&, Icon) override { return false; }
    bool YesNo(const QString&, const QString&, Icon) override { return false; }
    Answer YesNoCancel(const QString&, const QString&, Icon) override { return Answer::Cancel; }
    void Beep() override {}
    void SetBusy(bool) override {}
};
