/*
 * Locates a system information viewer and launches it through a replaceable starter. On Windows
 * the default tool reads the registry only. Elsewhere, and for tools built with their own folders,
 * Find tries each name from Candidates in order through QStandardPaths. Start runs Find and passes
 * the result to the starter, so a caller can supply folders and a starter of its own.
 */
#include "SystemInfoTool.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

bool StartDetached(const QString& program) {
    return QProcess::startDetached(program, {});
}

#ifdef Q_OS_WIN
// A text value of a key under HKEY_LOCAL_MACHINE; empty when there is none.
QString MachineValue(const QString& key, const QString& valueName) {
    QSettings settings(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key, QSettings::NativeFormat);
    const QVariant value = settings.value(valueName);
    // A value of any other type, or a missing key, counts as none.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QString RegisteredTool() {
    const QString path = MachineValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                      QStringLiteral("PATH"));
    if (!path.isEmpty()) return path;
    const QString folder = MachineValue(
        QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"));
    // Without the direct PATH value, the tool is looked for as MSINFO32.EXE in the shared tools
    // folder, and is used only if that file exists.
    if (folder.isEmpty()) return QString();
    const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
    return QFileInfo::exists(program) ? program : QString();
}
#endif

}  // namespace

// mUseSystemPath is set only here, and the other constructor leaves it false.
SystemInfoTool::SystemInfoTool() : mStarter(StartDetached), mUseSystemPath(true) {}

SystemInfoTool::SystemInfoTool(QStringList searchFolders, Starter starter)
    : mSearchFolders(std::move(searchFolders)), mStarter(std::move(starter)) {}

QStringList SystemInfoTool::Candidates() {
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor")};
}

QString SystemInfoTool::Find() const {
#ifdef Q_OS_WIN
    if (mUseSystemPath) return RegisteredTool();
#endif
    // An empty folder list means the PATH to QStandardPaths, so a tool given
    // no folders of its own must find nothing.
    if (!mUseSystemPath && mSearchFolders.isEmpty()) return QString();
    for (const QString& name : Candidates()) {
        const QString found = QStandardPaths::findExecutable(name, mSearchFolders);
        if (!found.isEmpty()) return found;
    }
    return QString();
}

bool SystemInfoTool::Start() const {
    const QString program = Find();
    // A tool made with an empty starter can still find a viewer but never starts one.
    if (program.isEmpty() || !mStarter) return false;
    return mStarter(program);
}
