#pragma once

#include <QString>

// Whether two paths name the same file. A file is known by its canonical
// path (symbolic links and "." or ".." followed) while it exists, and by its
// absolute, cleaned path when it does not, so a deleted or not yet written
// file is recognised by its spelling only. Letter case counts wherever the
// file system makes it count.
namespace FileIdentity {

// The form in which a path is kept and compared; empty for an empty path.
QString Key(const QString& path);
// True when both paths name one file; two empty paths name none.
bool Same(const QString& a, const QString& b);

}  // namespace FileIdentity
