#include "ChangedFileQuestion.h"

#include <QDir>
#include <QFileInfo>

#include "AppInfo.h"
#include "FileStamp.h"
#include "Prompt.h"

namespace ChangedFileQuestion {

namespace {

// The same file under either spelling of its path; a deleted file can only
// be recognised by its spelling.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath()))
        return true;
    return first.exists() && second.exists() &&
           first.canonicalFilePath() == second.canonicalFilePath();
}

}  // namespace

QString Text(const QString& path) {
    return QStringLiteral("The file ") + path +
           QStringLiteral(
               " was changed by another program since it was opened or saved. "
               "Overwrite it?");
}

bool MayWrite(Prompt& prompt, const FileStamp& remembered, const QString& path) {
    if (!remembered.IsTaken() || !SameFile(remembered.Path(), path)) return true;
    if (!remembered.ChangedOnDisk()) return true;
    // A folder or the like in the file's place cannot be overwritten: the
    // write itself reports that, and there is nothing to ask about.
    const QFileInfo now(path);
    if (now.exists() && !now.isFile()) return true;
    return prompt.YesNoDefaultNo(Text(path), AppInfo::kTitle, Prompt::Icon::Warning);
}

}  // namespace ChangedFileQuestion
