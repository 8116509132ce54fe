/*
 * A page with a word-wrapped title label above a list; SetChanges rewrites both from a list of
 * changes, and activating or clicking a line emits ChangeChosen with its row. ListLines fills the
 * list, so it holds at most kListLimit change lines and may end with a summary line.
 */
#include "ChangeList.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ListLines.h"

ChangeList::ChangeList(QWidget* parent)
    : QWidget(parent), lblChanges(new QLabel(this)), lstChanges(new QListWidget(this)) {
    setObjectName(QStringLiteral("pagChanges"));
    lblChanges->setObjectName(QStringLiteral("lblChanges"));
    lblChanges->setWordWrap(true);
    lstChanges->setObjectName(QStringLiteral("lstChanges"));
    lstChanges->setAccessibleName(tr("Changes list"));
    lstChanges->setUniformItemSizes(true);
    lblChanges->setBuddy(lstChanges);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    column->addWidget(lblChanges);
    column->addWidget(lstChanges, 1);
    // Rows from kListLimit up are the "... and N more" line, which stands for no single change:
    // with 1500 changes, rows 0 to 999 are changes and row 1000 emits nothing.
    const auto choose = [this](QListWidgetItem* item) {
        const int row = lstChanges->row(item);
        if (row >= 0 && row < kListLimit) emit ChangeChosen(row);
    };
    connect(lstChanges, &QListWidget::itemActivated, this, choose);
    connect(lstChanges, &QListWidget::itemClicked, this, choose);
}

QString ChangeList::Title(int count, const QString& against) {
    // Three wordings so the count reads correctly for zero, one and many.
    if (count == 0) return tr("No differences from %1").arg(against);
    if (count == 1) return tr("1 change from %1").arg(against);
    return tr("%1 changes from %2").arg(count).arg(against);
}

void ChangeList::SetChanges(const QList<MapChange>& changes, const QString& against) {
    lblChanges->setText(Title(int(changes.size()), against));
    // The description repeats the title so assistive tools announce the count along with the list.
    lstChanges->setAccessibleDescription(lblChanges->text());
    ListLines::Show(*lstChanges, int(changes.size()), kListLimit,
                    [&changes](int i) { return changes.at(i).Text(); });
    // The page is narrow: a long line shows whole when the pointer rests on it.
    for (int i = 0; i < lstChanges->count(); ++i)
        lstChanges->item(i)->setToolTip(lstChanges->item(i)->text());
}
