#include "OverwriteQuestion.h"

#include <QFileInfo>

#include "AppInfo.h"
#include "EditorPrompt.h"
#include "FileIdentity.h"

namespace OverwriteQuestion {

QString Text(const QString& path) {
    return QStringLiteral("Are you sure you want to overwrite: ") + path + QStringLiteral("?");
}

bool MayWrite(EditorPrompt& prompt, const QString& path, const QString& ownPath) {
    const QFileInfo target(path);
    if (!target.exists()) return true;
    // The same file under another spelling of its path is still its own.
    if (FileIdentity::Same(ownPath, path)) return true;
    return prompt.YesNoDefaultNo(Text(path), AppInfo::kTitle, Prompt::Icon::Question);
}

}  // namespace OverwriteQuestion
