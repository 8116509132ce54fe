#pragma once

#include <QString>

class FileStamp;
class Prompt;

// The windows' question before they write a document's own file when
// another program changed it (or deleted it) since the document read or
// last saved it. No is the default answer: Enter must not throw away what
// the other program wrote. The documents only remember their stamps; the
// command-line tool never asks.
namespace ChangedFileQuestion {

QString Text(const QString& path);
// True when the document may be written to path: path is not the file the
// stamp was taken of, the stamp was never taken, the file is as the stamp
// recorded, something that is not a file (a folder) stands in its place, or
// the user said Yes.
bool MayWrite(Prompt& prompt, const FileStamp& remembered, const QString& path);

}  // namespace ChangedFileQuestion
