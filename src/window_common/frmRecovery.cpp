/*
 * Shows the recovery copies as a list of ticked rows and records which of three buttons closed the
 * dialog. SetCopies keeps the copies and builds one checkable row per copy at the same index, so
 * IsChecked, SetChecked and CheckedCopies go by row number. The list's itemChanged signal calls
 * UpdateButtons, which enables Restore and Delete only while a row is ticked. Restore and Delete
 * accept and Later rejects; the caller then reads Chosen and CheckedCopies.
 */
#include "frmRecovery.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AppInfo.h"

frmRecovery::frmRecovery(QWidget* parent)
    : QDialog(parent),
      mText(new QLabel(Explanation(), this)),
      mList(new QTreeWidget(this)),
      mRestore(new QPushButton(QStringLiteral("&Restore"), this)),
      mDelete(new QPushButton(QStringLiteral("&Delete"), this)),
      mLater(new QPushButton(QStringLiteral("&Later"), this)) {
    setObjectName(QStringLiteral("frmRecovery"));
    setWindowTitle(Caption());
    mText->setObjectName(QStringLiteral("lblRecovery"));
    mText->setWordWrap(true);
    mList->setObjectName(QStringLiteral("lstRecovery"));
    mList->setAccessibleName(QStringLiteral("Recovery copies"));
    mList->setRootIsDecorated(false);
    mList->setHeaderLabels(
        {QStringLiteral("File"), QStringLiteral("Kind"), QStringLiteral("Last copy")});
    mList->header()->setStretchLastSection(true);
    mRestore->setObjectName(QStringLiteral("cmdRestore"));
    mRestore->setToolTip(QStringLiteral("Open the ticked documents as changed windows"));
    mDelete->setObjectName(QStringLiteral("cmdDelete"));
    mDelete->setToolTip(QStringLiteral("Throw the ticked copies away"));
    mLater->setObjectName(QStringLiteral("cmdLater"));
    mLater->setToolTip(QStringLiteral("Keep every copy and ask again at the next start"));
    // Enter restores the ticked copies.
    mRestore->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mRestore);
    buttons->addWidget(mDelete);
    buttons->addWidget(mLater);
    auto* column = new QVBoxLayout(this);
    column->addWidget(mText);
    column->addWidget(mList, 1);
    column->addLayout(buttons);
    resize(520, 300);

    connect(mRestore, &QPushButton::clicked, this, &frmRecovery::ChooseRestore);
    connect(mDelete, &QPushButton::clicked, this, &frmRecovery::ChooseDelete);
    connect(mLater, &QPushButton::clicked, this, &frmRecovery::ChooseLater);
    // Every tick or untick emits itemChanged, so the buttons follow the ticks.
    connect(mList, &QTreeWidget::itemChanged, this, &frmRecovery::UpdateButtons);
}

QString frmRecovery::Explanation() {
    return AppInfo::kTitle +
           QStringLiteral(
               " did not end properly last time. These documents had changes that were not "
               "saved; a copy of each was kept. Tick the ones you want, then restore them "
               "(they open as changed windows under their own names) or delete the copies.");
}

QString frmRecovery::KindText(const QString& kind) {
    if (kind == RecoveryCopy::MapKind()) return QStringLiteral("Map");
    if (kind == RecoveryCopy::ScenarioKind()) return QStringLiteral("Scenario");
    // Any other kind is shown as it stands.
    return kind;
}

QString frmRecovery::ShownName(const RecoveryCopy& copy) {
    if (!copy.originalPath.isEmpty()) return QFileInfo(copy.originalPath).fileName();
    // The original file's name wins over the window's name; with neither, the untitled name is
    // shown.
    return copy.name.isEmpty() ? RecoveryCopy::Untitled() : copy.name;
}

void frmRecovery::SetCopies(const QList<RecoveryCopy>& copies) {
    mCopies = copies;
    // Without the blocker, each row's setCheckState would emit itemChanged and run UpdateButtons
    // while the list is half built; the one call at the end does that work once.
    const QSignalBlocker quiet(mList);
    mList->clear();
    for (int i = 0; i < Count(); ++i) {
        auto* item = new QTreeWidgetItem(mList, RowTexts(i));
        // No ItemIsEditable flag, so the texts cannot be changed in place.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        const RecoveryCopy& copy = mCopies.at(i);
        // The full path, in the platform's separators, shows when the pointer rests on the name.
        item->setToolTip(0, copy.originalPath.isEmpty()
                                ? QStringLiteral("Never saved")
                                : QDir::toNativeSeparators(copy.originalPath));
    }
    for (int column = 0; column < mList->columnCount(); ++column)
        mList->resizeColumnToContents(column);
    // An empty list leaves Restore and Delete disabled, so Later is the only button that can close
    // the dialog.
    UpdateButtons();
}

QStringList frmRecovery::RowTexts(int index) const {
    const RecoveryCopy& copy = mCopies.at(index);
    // The copy's time is shown in local time, to the second.
    return {ShownName(copy), KindText(copy.kind),
            copy.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
}

bool frmRecovery::IsChecked(int index) const {
    const QTreeWidgetItem* item = mList->topLevelItem(index);
    // An index past the rows counts as unticked.
    return item != nullptr && item->checkState(0) == Qt::Checked;
}

void frmRecovery::SetChecked(int index, bool checked) {
    // An index past the rows is ignored. A real change emits itemChanged, which updates the
    // buttons.
    if (QTreeWidgetItem* item = mList->topLevelItem(index))
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QList<RecoveryCopy> frmRecovery::CheckedCopies() const {
    QList<RecoveryCopy> checked;
    for (int i = 0; i < Count(); ++i) {
        // Row i shows mCopies[i], since SetCopies builds them in the same order.
        if (IsChecked(i)) checked << mCopies.at(i);
    }
    return checked;
}

void frmRecovery::UpdateButtons() {
    const bool any = !CheckedCopies().isEmpty();
    mRestore->setEnabled(any);
    mDelete->setEnabled(any);
}

void frmRecovery::ChooseRestore() {
    mChoice = Choice::Restore;
    accept();
}

void frmRecovery::ChooseDelete() {
    mChoice = Choice::Delete;
    accept();
}

void frmRecovery::ChooseLater() {
    // A dialog closed without any button keeps the choice it started with, which is Later.
    mChoice = Choice::Later;
    reject();
}
