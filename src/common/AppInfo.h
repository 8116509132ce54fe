#pragma once

#include <QString>

// Names and numbers every part of the program shares.
namespace AppInfo {

// Title of every message box unless a window names another.
inline const QString kTitle = QStringLiteral("RU_Ridudo");
// The program's version, the project's version in the build files.
extern const QString kVersion;

// The object error numbering shared by the map writer and the scenario
// document: as a 32-bit number an object error is this base plus its code.
constexpr long kObjectErrorBase = -2147221504L;
constexpr long ObjectError(int code) {
    return kObjectErrorBase + code;
}

// The folder that holds the program's data (DATA/, Help/ and Maps/) for an
// executable in executableFolder: the executable's own folder when DATA/ is
// there (the build folder), else ../share/ru-ridudo when DATA/ is there (an
// installation), else the executable's own folder, so that a missing
// catalogue is reported where a build folder would hold it.
QString DataRootFor(const QString& executableFolder);

// The data folder of the running program (DataRootFor its executable's
// folder), and the DATA folder within it.
QString ProgramFolder();
QString DataFolder();

// Whether a character separates folders in a path on this system.
bool IsPathSeparator(QChar c);

}  // namespace AppInfo
