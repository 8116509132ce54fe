#pragma once

#include <QString>
#include <functional>

#include "EditorPrompt.h"
#include "FileStamp.h"

// Save and Save As of every document window, map or scenario: the one
// order of the questions before a file is written. Save writes the
// document's own file, asking first when another program changed or deleted
// it since the document read or wrote it; a document never saved goes to
// Save As. Save As asks for a name, asks before it replaces another file,
// and asks as Save does when the name is the document's own file. A
// cancelled dialog or a No writes nothing.
class SaveFlow {
public:
    struct Document {
        // The document's file; empty when it was never saved.
        QString path;
        // The file as the document last read or wrote it.
        FileStamp stamp;
        // The Save As dialog (mode Save).
        FileDialogRequest request;
        // Writes the document to a path; true when written. It reports its
        // own failures.
        std::function<bool(const QString& path)> write;
    };

    // The path written; empty when nothing was.
    static QString Save(EditorPrompt& prompt, const Document& document);
    static QString SaveAs(EditorPrompt& prompt, const Document& document);
};
