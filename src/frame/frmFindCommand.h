#pragma once

#include <QDialog>
#include <QList>

class QAction;
class QLineEdit;
class QListWidget;

// Help > Find Command (Ctrl+Shift+P): a box that finds a command among the
// enabled ones by words of its caption, showing its keys beside it; Enter
// or a double click chooses it. The caller runs the chosen command once the
// box has closed, so it acts on the window that was active.
class frmFindCommand : public QDialog {
    Q_OBJECT

public:
    frmFindCommand(QList<QAction*> commands, QWidget* parent = nullptr);

    QLineEdit* txtFind() const { return mFind; }
    QListWidget* lstCommands() const { return mList; }
    // The command chosen; null when the box was cancelled.
    QAction* Chosen() const { return mChosen; }
    // Whether a caption holds every word of the search, in any order.
    static bool Matches(const QString& caption, const QString& search);
    // The caption as the list shows it: without "&", with the keys.
    static QString Line(const QAction& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Filter();
    void Choose();

    QList<QAction*> mCommands;
    QList<QAction*> mShown;
    QLineEdit* mFind;
    QListWidget* mList;
    QAction* mChosen = nullptr;
};
