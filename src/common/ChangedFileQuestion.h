#pragma once

#include <QString>

class FileStamp;
class Prompt;

// The windows' question before they write a document's own file when
// something changed it (or deleted it) since the document read or last
// saved it. No is the default answer: Enter must not throw away what the
// other writer wrote. The question says what happened: deleted, saved from
// another window of this editor, or changed by another program. The
// documents only remember their stamps; the command-line tool never asks.
namespace ChangedFileQuestion {

// Changed by another program.
QString Text(const QString& path);
QString DeletedText(const QString& path);
QString SavedHereText(const QString& path);
// A window of this program wrote the file: its stamp after the write is
// kept (for the life of the program), so that another window about to
// write the same file can tell who changed it.
void NoteWritten(const FileStamp& written);
// True when the document may be written to path: path is not the file the
// stamp was taken of, the stamp was never taken, the file is as the stamp
// recorded, something that is not a file (a folder) stands in its place, or
// the user said Yes.
bool MayWrite(Prompt& prompt, const FileStamp& remembered, const QString& path);

}  // namespace ChangedFileQuestion
