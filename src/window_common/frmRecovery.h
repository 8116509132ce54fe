#pragma once

#include <QDialog>
#include <QList>

#include "RecoveryCopy.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// Offers, at start, the recovery copies a run that did not end cleanly left:
// one line each with the file name, the kind and the time of the copy, all
// ticked at first. "Restore" opens the ticked ones, "Delete" throws them
// away, "Later" keeps every copy for the next start.
class frmRecovery : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Later, Restore, Delete };

    explicit frmRecovery(QWidget* parent = nullptr);

    static QString Caption() { return QStringLiteral("Recover Unsaved Work"); }
    static QString Explanation();
    // "Map" or "Scenario" for a copy's kind.
    static QString KindText(const QString& kind);
    // The file name shown for a copy: the original's, or the window's name
    // for a document never saved.
    static QString ShownName(const RecoveryCopy& copy);

    void SetCopies(const QList<RecoveryCopy>& copies);
    int Count() const { return int(mCopies.size()); }
    const RecoveryCopy& Copy(int index) const { return mCopies.at(index); }
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);
    QList<RecoveryCopy> CheckedCopies() const;
    // The texts of a line: name, kind, time.
    QStringList RowTexts(int index) const;

    // The buttons.
    void ChooseRestore();
    void ChooseDelete();
    void ChooseLater();
    Choice Chosen() const { return mChoice; }

    QTreeWidget* lstRecovery() const { return mList; }
    QPushButton* cmdRestore() const { return mRestore; }
    QPushButton* cmdDelete() const { return mDelete; }
    QPushButton* cmdLater() const { return mLater; }

private:
    void UpdateButtons();

    QList<RecoveryCopy> mCopies;
    Choice mChoice = Choice::Later;
    QLabel* mText;
    QTreeWidget* mList;
    QPushButton* mRestore;
    QPushButton* mDelete;
    QPushButton* mLater;
};
