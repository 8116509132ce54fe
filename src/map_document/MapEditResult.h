#pragma once

#include <QString>

// How a command that changes many blocks at once ended. A refused command has
// changed nothing; its reason is a sentence for the map maker.
struct MapEditResult {
    enum class Outcome { Done, Unchanged, Refused };
    Outcome outcome = Outcome::Unchanged;
    QString reason;

    static MapEditResult Done() { return {Outcome::Done, QString()}; }
    static MapEditResult Unchanged() { return {Outcome::Unchanged, QString()}; }
    static MapEditResult Refused(const QString& why) { return {Outcome::Refused, why}; }
    bool done() const { return outcome == Outcome::Done; }
    bool refused() const { return outcome == Outcome::Refused; }
};
