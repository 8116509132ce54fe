/*
 * Turns the File commands into dialogs and window requests. Each command fills a FileDialogRequest
 * and asks the prompt for a name, or shows a modal dialog, then hands the result to the window
 * opener. Settings supply the start folders and remember the folder of each chosen file, while the
 * services supply the dialog owner, the catalogues and the recent-file list. Saves pass
 * OverwriteQuestion and ChangedFileQuestion before any write, and note the written stamp only
 * after a write succeeds.
 */
#include "FileCommands.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include "ChangedFileQuestion.h"
#include "EditorPrompt.h"
#include "OverwriteQuestion.h"
#include "Settings.h"
#include "VX_Map.h"
#include "WindowOpener.h"
#include "WindowServices.h"
#include "frmCreateOpts.h"
#include "frmGenerateCity.h"

FileCommands::FileCommands(WindowServices& services, WindowOpener& windows, EditorPrompt& prompt,
                           Settings& settings)
    : mServices(services), mWindows(windows), mPrompt(prompt), mSettings(settings) {}

void FileCommands::OpenMap() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.startFolder = mSettings.MapPath();
    request.defaultExtension = QStringLiteral("map");
    request.filter = OpenMapFilter();
    const QString path = mPrompt.AskFileName(request);
    // An empty name means the dialog was cancelled, so no window opens and the map folder stays as
    // it was.
    if (path.isEmpty()) return;
    mWindows.OpenMap(path);
    mSettings.RememberMapFolder(path);
}

void FileCommands::OpenScenario() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.startFolder = mSettings.ScenarioPath();
    request.defaultExtension = QStringLiteral("sce");
    request.filter = ScenarioFilter();
    const QString path = mPrompt.AskFileName(request);
    if (path.isEmpty()) return;
    mSettings.RememberScenarioFolder(path);
    mWindows.OpenScenario(path);
}

void FileCommands::NewMap() {
    frmCreateOpts dialog(mServices.DialogOwner());
    if (mPrompt.ShowModal(dialog) != QDialog::Accepted) return;
    const int16_t side = dialog.ChosenSize();
    // An accepted dialog that still gives a negative size creates no map.
    if (side < 0) return;
    mWindows.CreateMap(side);
}

void FileCommands::GenerateCity() {
    // Each run of the command passes a new 64-bit seed drawn from the process-wide generator.
    frmGenerateCity dialog(mServices.NewCatalogue(), mServices.UserPrompt(),
                           QRandomGenerator::global()->generate64(), mServices.DialogOwner());
    if (mPrompt.ShowModal(dialog) != QDialog::Accepted) return;
    std::unique_ptr<VX_Map> map = dialog.TakeMap();
    // The dialog may be accepted without a map to hand over, and then no window is made.
    if (!map) return;
    mWindows.CreateGeneratedMap(std::move(map));
}

void FileCommands::NewScenario() {
    mWindows.CreateScenario();
}

bool FileCommands::SaveMapAs(VX_Map& map) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.startFolder = mSettings.MapPath();
    request.filter = SaveMapFilter();
    request.defaultExtension = QStringLiteral("map");
    const QString path = mPrompt.AskFileName(request);
    if (path.isEmpty()) return false;
    // The checks run in order: the name, then overwriting, then an outside change. A No at either
    // question returns false before anything is written.
    if (!OverwriteQuestion::MayWrite(mPrompt, path, map.FileName())) return false;
    if (!ChangedFileQuestion::MayWrite(mPrompt, map.SavedStamp(), path)) return false;
    // A refused or failed save leaves the map under its old name, so a later
    // Save does not write somewhere the user never saw a file appear.
    const QString oldName = map.FileName();
    if (!map.SaveFile(path)) {
        map.SetFileName(oldName);
        return false;
    }
    // The stamp is noted only after a successful write, since a failed write has already returned
    // above with nothing noted.
    ChangedFileQuestion::NoteWritten(map.SavedStamp());
    mSettings.RememberMapFolder(path);
    mServices.NoteRecentFile(path);
    return true;
}

bool FileCommands::SaveMap(VX_Map& map) {
    const QString name = map.FileName();
    // A map that was never saved has no file to write in place, so Save falls back to Save As and
    // its dialog.
    if (name.isEmpty() || name == Untitled()) return SaveMapAs(map);
    // Another program's changes to the file are not replaced unasked.
    if (!ChangedFileQuestion::MayWrite(mPrompt, map.SavedStamp(), name)) return false;
    // SaveFile without a path writes under the name that was checked just above.
    if (!map.SaveFile()) return false;
    ChangedFileQuestion::NoteWritten(map.SavedStamp());
    mServices.NoteRecentFile(name);
    return true;
}

QString FileCommands::AskMapToCompare(const QString& current) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = CompareTitle();
    request.filter = OpenMapFilter();
    request.defaultExtension = QStringLiteral("map");
    const QFileInfo file(current);
    // Only an existing file of the map seeds the dialog. An untitled or unsaved map starts in the
    // remembered map folder instead, with no preset name.
    if (!current.isEmpty() && current != Untitled() && file.isFile()) {
        request.startFolder = file.absolutePath();
        request.presetName = file.absoluteFilePath();
    } else {
        request.startFolder = mSettings.MapPath();
    }
    return mPrompt.AskFileName(request);
}

QString FileCommands::AskPictureFileName(const QString& proposed) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    // No start folder is set here, so the dialog starts from the proposed name alone.
    request.presetName = proposed;
    request.filter = PictureFilter();
    request.defaultExtension = QStringLiteral("bmp");
    return mPrompt.AskFileName(request);
}
