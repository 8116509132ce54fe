#include "ChangedFileQuestion.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "AppInfo.h"
#include "FileIdentity.h"
#include "FileStamp.h"
#include "Prompt.h"

namespace ChangedFileQuestion {

namespace {

// What this program last wrote to each file, by the file's key.
struct Written {
    QMutex lock;
    QHash<QString, FileStamp> stamps;
};

Written& WrittenHere() {
    static Written written;
    return written;
}

// True when the file at path is as a window of this program last wrote it.
bool LastWrittenHere(const QString& path) {
    Written& written = WrittenHere();
    QMutexLocker hold(&written.lock);
    const auto it = written.stamps.constFind(FileIdentity::Key(path));
    return it != written.stamps.cend() && it->Exists() && !it->ChangedOnDisk();
}

}  // namespace

QString Text(const QString& path) {
    return QStringLiteral("The file ") + path +
           QStringLiteral(
               " was changed by another program since it was opened or saved. "
               "Overwrite it?");
}

QString DeletedText(const QString& path) {
    return QStringLiteral("The file ") + path +
           QStringLiteral(
               " was deleted or moved away since it was opened or saved. "
               "Save it there again?");
}

QString SavedHereText(const QString& path) {
    return QStringLiteral("The file ") + path +
           QStringLiteral(
               " was saved from another window of this editor since this window opened or "
               "saved it. Overwrite it with this window's version?");
}

void NoteWritten(const FileStamp& written) {
    if (!written.IsTaken() || !written.Exists()) return;
    Written& here = WrittenHere();
    QMutexLocker hold(&here.lock);
    here.stamps.insert(FileIdentity::Key(written.Path()), written);
}

bool MayWrite(Prompt& prompt, const FileStamp& remembered, const QString& path) {
    if (!remembered.IsTaken() || !FileIdentity::Same(remembered.Path(), path)) return true;
    if (!remembered.ChangedOnDisk()) return true;
    // A folder or the like in the file's place cannot be overwritten: the
    // write itself reports that, and there is nothing to ask about.
    const QFileInfo now(path);
    if (now.exists() && !now.isFile()) return true;
    QString question = Text(path);
    if (!now.exists())
        question = DeletedText(path);
    else if (LastWrittenHere(path))
        question = SavedHereText(path);
    return prompt.YesNoDefaultNo(question, AppInfo::kTitle, Prompt::Icon::Warning);
}

}  // namespace ChangedFileQuestion
