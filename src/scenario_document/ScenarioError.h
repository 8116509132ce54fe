#pragma once

#include <QString>
#include <stdexcept>

#include "AppInfo.h"

// An error the scenario document raises to its caller: the object errors of
// the document (1, 5 to 9), the conversion errors of the reader and the file
// system's failures. Number and Description are what the user is shown; an
// error the reader raises for one line of the file also says which (Where).
class ScenarioError : public std::runtime_error {
public:
    // Numbers of the errors that are not object errors.
    static constexpr long kOverflow = 6;
    static constexpr long kTypeMismatch = 13;
    static constexpr long kFileNotFound = 53;
    static constexpr long kInputPastEnd = 62;
    static constexpr long kFileAccess = 75;
    static constexpr long kNotAScenario = 321;

    ScenarioError(long number, const QString& description)
        : std::runtime_error(description.toStdString()),
          mNumber(number),
          mDescription(description) {}

    // Object error 1, 5, 6, 7, 8 or 9 with its message.
    static ScenarioError Object(int code);

    long Number() const { return mNumber; }
    QString Description() const { return mDescription; }
    // "number = description", as the editor shows it.
    QString Text() const { return QStringLiteral("%1 = %2").arg(mNumber).arg(mDescription); }

    // The 1-based line of the file and its keyword (upper case) where the
    // reader stopped; 0 and empty for an error of the file as a whole.
    int Line() const { return mLine; }
    QString Keyword() const { return mKeyword; }
    void SetPlace(int line, const QString& keyword) {
        mLine = line;
        mKeyword = keyword;
    }
    // "line 12 (UNIT)"; empty when no line is at fault.
    QString Where() const {
        if (mLine <= 0) return QString();
        if (mKeyword.isEmpty()) return QStringLiteral("line %1").arg(mLine);
        return QStringLiteral("line %1 (%2)").arg(mLine).arg(mKeyword);
    }

private:
    long mNumber;
    QString mDescription;
    int mLine = 0;
    QString mKeyword;
};

inline ScenarioError ScenarioError::Object(int code) {
    QString message;
    switch (code) {
        case 1:
            message = QStringLiteral("Must supply a file name.");
            break;
        case 5:
            message = QStringLiteral("Invalid/no map specified.");
            break;
        case 6:
            message = QStringLiteral("There are no players specified.");
            break;
        case 7:
            message = QStringLiteral("Missing player entry for Alliance data.");
            break;
        case 8:
            message = QStringLiteral("Missing player entry for Bribe data.");
            break;
        case 9:
            message = QStringLiteral("Duplicate player entry in scenario file.");
            break;
        default:
            message = QStringLiteral("Object error %1").arg(code);
            break;
    }
    return ScenarioError(AppInfo::ObjectError(code), message);
}
