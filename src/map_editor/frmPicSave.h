#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <functional>

class Prompt;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VX_Map;

// The Save Map Picture dialog: a file name and a scale (full, half, quarter)
// for a Windows bitmap of the whole map as the map window draws it. Every
// user action is a public method, so tests drive the dialog without showing
// it; exec() only shows it. Questions and messages go through the prompt, the
// "..." button asks for a name through the callback the caller passes.
class frmPicSave : public QDialog {
    Q_OBJECT

public:
    // Given the current text of the name box; returns the chosen path, or
    // empty text when the user cancelled.
    using AskFileName = std::function<QString(const QString& current)>;

    static constexpr int kScaleCount = 3;
    static constexpr int kFullScale = 0;
    static constexpr int kHalfScale = 1;
    static constexpr int kQuarterScale = 2;

    frmPicSave(Prompt& prompt, AskFileName askFileName, QWidget* parent = nullptr);

    static QString ScaleCaption(int index);
    // Divisor of a scale option: 1, 2 or 4; 0 for any other index.
    static int ScaleDivisor(int index);
    // The picture name proposed for a map file name: the name less its last
    // three characters, followed by "bmp".
    static QString ProposedPath(const QString& mapFileName);

    // What the map window does before showing the dialog: proposes a name,
    // takes the full-size picture of the map and selects "Half".
    void Prepare(const VX_Map& map);
    // The same with a picture the caller already holds.
    void Prepare(const QString& mapFileName, const QImage& fullPicture);

    // The name box.
    void SetFilePath(const QString& path);
    QString FilePath() const;

    // A scale option clicked (0 to 2); other indexes do nothing.
    void SelectScale(int index);
    int SelectedScale() const { return mSelected; }
    // The full-size copy of the map picture and the picture that "OK" writes.
    const QImage& FullPicture() const { return mPicMap; }
    const QImage& ScaledPicture() const { return mPicBMP; }

    // "...": asks for a name; a cancelled ask keeps the text.
    void PressGetFileName();
    // "OK": asks before overwriting, writes the bitmap and closes. Returns
    // true when the picture was written; otherwise the dialog stays open.
    bool PressOk();
    // "Cancel": closes; nothing is written.
    void PressCancel();

    // The path written by the last successful "OK"; empty otherwise.
    QString SavedPath() const { return mSavedPath; }

    static QString OverwriteQuestion(const QString& path);
    static QString NoNameMessage();
    static QString WriteFailedMessage(const QString& path, const QString& reason);

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    // Why the path cannot take the picture, checked before anything is
    // asked; empty when it looks writable.
    QString Obstacle(const QString& path) const;
    void Refuse(const QString& message);

    Prompt& mPrompt;
    AskFileName mAskFileName;
    QLineEdit* txtFilePath = nullptr;
    QPushButton* cmdGetFileName = nullptr;
    std::array<QRadioButton*, kScaleCount> optScale{};
    QButtonGroup* mGroup = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Never shown: the full-size copy of the map picture and the scaled one.
    QImage mPicMap;
    QImage mPicBMP;
    int mSelected = -1;
    QString mSavedPath;
};
