#pragma once

#include <QList>
#include <QWidget>

#include "MapChange.h"

class QLabel;
class QListWidget;

// The page beside the map that lists what changed against the map it was
// compared with: a title with the count and the other map's name, and one
// line per change. Choosing a line asks the window to bring that change
// into view.
class ChangeList : public QWidget {
    Q_OBJECT

public:
    // More lines than this would only slow every edit; the marks on the map
    // still show all of them.
    static constexpr int kListLimit = 1000;
    static constexpr int kWidth = 260;

    explicit ChangeList(QWidget* parent = nullptr);

    // against: the name of the map compared with.
    void SetChanges(const QList<MapChange>& changes, const QString& against);
    // "No differences from town.map", "1 change from town.map", "3 changes ...".
    static QString Title(int count, const QString& against);

    QLabel* TitleLabel() const { return lblChanges; }
    QListWidget* List() const { return lstChanges; }

signals:
    // The index of the chosen change in the list last set.
    void ChangeChosen(int index);

private:
    QLabel* lblChanges;
    QListWidget* lstChanges;
};
