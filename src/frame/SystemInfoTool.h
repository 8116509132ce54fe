#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Finds and starts the operating system's system information viewer for the
// About box. On Windows it is the tool the registry names; elsewhere the
// first viewer from a short list that is found on the search path.
class SystemInfoTool {
public:
    // Starts a program detached from this one; false when it cannot start.
    using Starter = std::function<bool(const QString& program)>;

    // Searches the PATH of the environment and starts programs detached.
    SystemInfoTool();
    // Searches the given folders and starts programs with the given starter.
    SystemInfoTool(QStringList searchFolders, Starter starter);

    // The viewers looked for, in order of preference.
    static QStringList Candidates();

    // Full path of the viewer to start; empty when there is none.
    QString Find() const;
    // Finds and starts the viewer; false when none was found or it did not
    // start.
    bool Start() const;

private:
    QStringList mSearchFolders;
    Starter mStarter;
    bool mUseSystemPath = false;
};
