#pragma once

#include <QDateTime>
#include <QString>

#include "FileStamp.h"

// One recovery copy an earlier run left behind: the document's text in a file
// of its own and what its sidecar says about it.
struct RecoveryCopy {
    // The copy of the document's file text, and the sidecar describing it.
    QString copyPath;
    QString sidecarPath;
    // The folder of the run that wrote it.
    QString runFolder;
    // The file the document belongs to; empty when it was never saved.
    QString originalPath;
    // The name its window showed, e.g. "(untitled)" or "Untitled.sce".
    QString name;
    // "map" or "scenario".
    QString kind;
    // The original file as the document last read or wrote it; a default
    // stamp when the document never did (or an older sidecar holds none).
    FileStamp stamp;
    QDateTime time;
    qint64 pid = 0;

    static QString MapKind() { return QStringLiteral("map"); }
    static QString ScenarioKind() { return QStringLiteral("scenario"); }
    // What a sidecar says for a document never saved.
    static QString Untitled() { return QStringLiteral("(untitled)"); }
};
