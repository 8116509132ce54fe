#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "Prompt.h"

// A Prompt for tests: records every message and question with its text, title
// and icon, and answers questions from a script given in advance. A question
// with no scripted answer left is recorded as unexpected and answered "Cancel"
// (or "No"), so a test never waits on a dialog.
class ScriptedPrompt : public Prompt {
public:
    enum class Kind { Message, OkCancel, YesNo, YesNoDefaultNo, YesNoCancel };

    struct Call {
        Kind kind;
        QString text;
        QString title;
        Icon icon;
    };

    // Queues answers; for OkCancel and YesNo use Answer::Yes (OK/Yes) or Answer::No/Cancel.
    void Script(std::initializer_list<Answer> answers) {
        for (Answer a : answers) mAnswers.append(a);
    }

    // Called with every message and question as it is asked, to look at
    // the program's state at that moment.
    void SetOnAsk(std::function<void(const Call&)> onAsk) { mOnAsk = std::move(onAsk); }

    void Message(const QString& text, const QString& title, Icon icon) override {
        Record({Kind::Message, text, title, icon});
    }
    bool OkCancel(const QString& text, const QString& title, Icon icon) override {
        Record({Kind::OkCancel, text, title, icon});
        return Next(Answer::Cancel) == Answer::Yes;
    }
    bool YesNo(const QString& text, const QString& title, Icon icon) override {
        Record({Kind::YesNo, text, title, icon});
        return Next(Answer::No) == Answer::Yes;
    }
    // Recorded as its own kind, so tests see that No is the default.
    bool YesNoDefaultNo(const QString& text, const QString& title, Icon icon) override {
        Record({Kind::YesNoDefaultNo, text, title, icon});
        return Next(Answer::No) == Answer::Yes;
    }
    Answer YesNoCancel(const QString& text, const QString& title, Icon icon) override {
        Record({Kind::YesNoCancel, text, title, icon});
        return Next(Answer::Cancel);
    }
    void Beep() override { ++mBeeps; }
    void SetBusy(bool busy) override {
        mBusyDepth += busy ? 1 : -1;
        if (busy) ++mBusyTimes;
    }

    const QList<Call>& Calls() const { return mCalls; }
    QStringList Texts() const {
        QStringList texts;
        for (const Call& c : mCalls) texts << c.text;
        return texts;
    }
    int Beeps() const { return mBeeps; }
    int BusyDepth() const { return mBusyDepth; }
    int BusyTimes() const { return mBusyTimes; }
    int Unexpected() const { return mUnexpected; }
    int AnswersLeft() const { return static_cast<int>(mAnswers.size()); }
    void Reset() {
        mCalls.clear();
        mAnswers.clear();
        mBeeps = mBusyDepth = mBusyTimes = mUnexpected = 0;
    }

private:
    void Record(const Call& call) {
        mCalls.append(call);
        if (mOnAsk) mOnAsk(call);
    }
    Answer Next(Answer fallback) {
        if (mAnswers.isEmpty()) {
            ++mUnexpected;
            return fallback;
        }
        return mAnswers.takeFirst();
    }

    QList<Call> mCalls;
    QList<Answer> mAnswers;
    int mBeeps = 0;
    int mBusyDepth = 0;
    int mBusyTimes = 0;
    int mUnexpected = 0;
    std::function<void(const Call&)> mOnAsk;
};
