#include "SharedFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include <memory>

#include "AppInfo.h"

// The sample maps and scenarios that come with the program join the side
// bar's usual places, so a new user finds them from the first Open.
static void AddSamplesPlace(QFileDialog& dialog) {
    const QString samples = SharedFileDialog::SamplesFolder();
    if (!QFileInfo(samples).isDir()) return;
    QList<QUrl> places = dialog.sidebarUrls();
    const QUrl place = QUrl::fromLocalFile(samples);
    if (places.contains(place)) return;
    places << place;
    dialog.setSidebarUrls(places);
}

// Qt keeps the side bar in the settings that every Qt program's file dialog
// shares: the samples place must not end up in other programs' dialogs.
static void RemoveSamplesPlace(QFileDialog& dialog) {
    QList<QUrl> places = dialog.sidebarUrls();
    if (places.removeAll(QUrl::fromLocalFile(SharedFileDialog::SamplesFolder())) > 0)
        dialog.setSidebarUrls(places);
}

static std::unique_ptr<QFileDialog> MakeDialog(QWidget* owner, const QByteArray& state) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    // The toolkit's own dialog looks the same everywhere and can be driven by
    // keyboard automation; a native one may not.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // Saving never asks before overwriting and opening never insists that the
    // file exist: the commands decide what to do with the name.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!state.isEmpty()) dialog->restoreState(state);
    AddSamplesPlace(*dialog);
    return dialog;
}

QString SharedFileDialog::SamplesFolder() {
    return AppInfo::ProgramFolder() + QStringLiteral("/Maps");
}

QStringList SharedFileDialog::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts.at(i);
        const QString& pattern = parts.at(i + 1);
        // A display text that already names its pattern in brackets is kept
        // as it is; otherwise the pattern is added so the dialog can use it.
        if (text.endsWith(QStringLiteral("(") + pattern + QStringLiteral(")")))
            result << text;
        else
            result << text + QStringLiteral(" (") + pattern + QStringLiteral(")");
    }
    return result;
}

QString SharedFileDialog::Ask(const FileDialogRequest& request, QWidget* owner) {
    // A fresh dialog for every use: the file name box's completion list of a
    // dialog kept hidden for the next use opens on its own once the folder
    // has been read, over the program, and takes every key and click. The
    // folder, the view and the name of one use still carry over to the next.
    const std::unique_ptr<QFileDialog> dialog = MakeDialog(owner, mState);
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);
    else
        dialog->setWindowTitle(save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    const QStringList filters = NameFilters(request.filter);
    dialog->setNameFilters(filters);
    if (!filters.isEmpty()) dialog->selectNameFilter(filters.first());
    dialog->setDefaultSuffix(request.defaultExtension);
    if (!request.startFolder.isEmpty()) dialog->setDirectory(request.startFolder);
    const QString name = request.presetName.isEmpty() ? mName : request.presetName;
    if (!name.isEmpty()) dialog->selectFile(name);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QStringList files = dialog->selectedFiles();
    mState = dialog->saveState();
    RemoveSamplesPlace(*dialog);
    if (!accepted || files.isEmpty()) return QString();
    mName = QFileInfo(files.first()).fileName();
    return files.first();
}
