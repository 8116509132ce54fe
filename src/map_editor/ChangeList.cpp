#include "ChangeList.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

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
    const auto choose = [this](QListWidgetItem* item) {
        const int row = lstChanges->row(item);
        if (row >= 0 && row < kListLimit) emit ChangeChosen(row);
    };
    connect(lstChanges, &QListWidget::itemActivated, this, choose);
    connect(lstChanges, &QListWidget::itemClicked, this, choose);
}

QString ChangeList::Title(int count, const QString& against) {
    if (count == 0) return tr("No differences from %1").arg(against);
    if (count == 1) return tr("1 change from %1").arg(against);
    return tr("%1 changes from %2").arg(count).arg(against);
}

void ChangeList::SetChanges(const QList<MapChange>& changes, const QString& against) {
    lblChanges->setText(Title(int(changes.size()), against));
    lstChanges->setAccessibleDescription(lblChanges->text());
    // Keep the reader's place when an edit leaves the list much as it was.
    const int row = lstChanges->currentRow();
    const int scroll = lstChanges->verticalScrollBar()->value();
    lstChanges->setUpdatesEnabled(false);
    lstChanges->clear();
    const int shown = qMin(int(changes.size()), kListLimit);
    QStringList lines;
    lines.reserve(shown + 1);
    for (int i = 0; i < shown; ++i) lines << changes.at(i).Text();
    if (changes.size() > shown) lines << tr("... and %1 more").arg(changes.size() - shown);
    lstChanges->addItems(lines);
    // The page is narrow: a long line shows whole when the pointer rests on it.
    for (int i = 0; i < lstChanges->count(); ++i)
        lstChanges->item(i)->setToolTip(lstChanges->item(i)->text());
    if (row >= 0 && row < shown) {
        const QSignalBlocker quiet(lstChanges);
        lstChanges->setCurrentRow(row);
    }
    lstChanges->verticalScrollBar()->setValue(scroll);
    lstChanges->setUpdatesEnabled(true);
}
