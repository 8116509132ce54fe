#pragma once

#include <QString>

class EditorPrompt;

// Save As onto a file that exists and is not the document's own asks first,
// with No as the default answer: the shared file dialog proposes the last
// name used by any document, and Enter must not replace another file.
namespace OverwriteQuestion {

QString Text(const QString& path);
// True when the document may be written to path: the file does not exist,
// is the document's own file (ownPath), or the user said Yes.
bool MayWrite(EditorPrompt& prompt, const QString& path, const QString& ownPath);

}  // namespace OverwriteQuestion
