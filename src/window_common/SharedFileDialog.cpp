#include "SharedFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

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

static QFileDialog* MakeDialog(QWidget* owner) {
    auto* dialog = new QFileDialog(owner);
    // The toolkit's own dialog looks the same everywhere and can be driven by
    // keyboard automation; a native one may not.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // Saving never asks before overwriting and opening never insists that the
    // file exist: the commands decide what to do with the name.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setFileMode(QFileDialog::AnyFile);
    AddSamplesPlace(*dialog);
    return dialog;
}

QString SharedFileDialog::SamplesFolder() {
    return AppInfo::ProgramFolder() + QStringLiteral("/Maps");
}

SharedFileDialog::~SharedFileDialog() {
    delete mDialog.data();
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
    if (mDialog == nullptr) mDialog = MakeDialog(owner);
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    mDialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    mDialog->setWindowTitle(save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    const QStringList filters = NameFilters(request.filter);
    mDialog->setNameFilters(filters);
    if (!filters.isEmpty()) mDialog->selectNameFilter(filters.first());
    mDialog->setDefaultSuffix(request.defaultExtension);
    if (!request.startFolder.isEmpty()) mDialog->setDirectory(request.startFolder);
    if (!request.presetName.isEmpty()) mDialog->selectFile(request.presetName);
    if (mDialog->exec() != QDialog::Accepted) return QString();
    const QStringList files = mDialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
