/*
 * Replaces a list's lines with at most limit lines from the callback plus a summary line, keeping
 * the current row and the scroll position across the rebuild.
 */
#include "ListLines.h"

#include <QListWidget>
#include <QScrollBar>

namespace ListLines {

void Show(QListWidget& list, int count, int limit, const std::function<QString(int)>& line) {
    // Both are read before clear, which resets them.
    const int row = list.currentRow();
    const int scroll = list.verticalScrollBar()->value();
    list.setUpdatesEnabled(false);
    list.clear();
    const int shown = qMin(count, limit);
    QStringList lines;
    lines.reserve(shown + 1);
    for (int i = 0; i < shown; ++i) lines << line(i);
    // With count 1200 and limit 1000, the last line is "... and 200 more".
    if (count > shown) lines << QStringLiteral("... and %1 more").arg(count - shown);
    list.addItems(lines);
    if (row >= 0 && row < shown) {
        // Signals are blocked so restoring the row does not look like a fresh choice by the user;
        // only a row still among the change lines is restored.
        const QSignalBlocker quiet(&list);
        list.setCurrentRow(row);
    }
    list.verticalScrollBar()->setValue(scroll);
    list.setUpdatesEnabled(true);
}

}  // namespace ListLines
