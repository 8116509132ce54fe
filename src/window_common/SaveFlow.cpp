/*
 * Both commands end in the document's write function and return the path it wrote, or empty text
 * when the dialog, a No or the write stops them. SaveAs asks for the name first, then whether to
 * replace another file, then whether to replace changes made outside.
 */
#include "SaveFlow.h"

#include "ChangedFileQuestion.h"
#include "OverwriteQuestion.h"

QString SaveFlow::Save(EditorPrompt& prompt, const Document& document) {
    if (document.path.isEmpty()) return SaveAs(prompt, document);
    // Another program's changes to the file are not replaced unasked.
    if (!ChangedFileQuestion::MayWrite(prompt, document.stamp, document.path)) return {};
    return document.write(document.path) ? document.path : QString();
}

QString SaveFlow::SaveAs(EditorPrompt& prompt, const Document& document) {
    FileDialogRequest request = document.request;
    // A copy, so the document's own request keeps whatever mode it holds.
    request.mode = FileDialogRequest::Mode::Save;
    const QString path = prompt.AskFileName(request);
    if (path.isEmpty()) return {};
    if (!OverwriteQuestion::MayWrite(prompt, path, document.path)) return {};
    if (!ChangedFileQuestion::MayWrite(prompt, document.stamp, path)) return {};
    return document.write(path) ? path : QString();
}
