#pragma once

#include <QString>
#include <stdexcept>

#include "AppInfo.h"

// An error the scenario document raises to its caller: the object errors of
// the document (1, 5 to 9), the conversion errors of the reader and the file
// system's failures. Number and Description are what the user is shown.
class ScenarioError : public std::runtime_error {
public:
    // Numbers of the errors that are not object errors.
    static constexpr long kOverflow = 6;
    static constexpr long kTypeMismatch = 13;
    static constexpr long kFileNotFound = 53;
    static constexpr long kInputPastEnd = 62;
    static constexpr long kFileAccess = 75;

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

private:
    long mNumber;
    QString mDescription;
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
