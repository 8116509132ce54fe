#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "VX_Scenario.h"
#include "cPlayer.h"

class EditorPrompt;
class PictureWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The "Player Settings" page of a scenario window: the random-start switch,
// the players listed by number, the info panel of the selected player (face,
// headquarters, title, ally and bribe values), and adding, editing and
// deleting players through the player dialog, each one undo step. The list
// and the switch follow every undo and redo.
class PlayerSettingsPage : public QWidget {
    Q_OBJECT

public:
    PlayerSettingsPage(VX_Scenario& scenario, EditorPrompt& prompt, QWidget* dialogOwner,
                       QWidget* parent = nullptr);

    // The switch from the document and the bribe values emptied.
    void Load();
    // Lists the players numbered 1 up to the map's start-point count, each
    // as its number padded to four characters and its name; nothing selected.
    void FillPlayerList();
    // The info panel for the player with that number; nothing changes when
    // there is no such player.
    void ShowPlayerInfo(int32_t number);
    // The entry text of a player: "1   User", "12  Boss".
    static QString EntryText(int32_t number, const QString& name);

    // The buttons and the switch.
    void AddPlayer();
    void EditPlayer();
    void DeletePlayer();
    void RandomClicked();

    static QString MaximumMessage() {
        return QStringLiteral("Error: Maximum number of players for this map has been reached.");
    }

    QCheckBox* chkRandom() const { return mRandom; }
    QListWidget* lstPlayers() const { return mList; }
    QPushButton* cmdAddPlayer() const { return mAdd; }
    QPushButton* cmdEdit() const { return mEdit; }
    QPushButton* cmdDelete() const { return mDelete; }
    PictureWidget* picFace() const { return mFace; }
    QGroupBox* fraPlayerInfo() const { return mInfoFrame; }
    QLabel* imgHQ() const { return mHQ; }
    QLabel* lblTitle() const { return mTitle; }
    QLabel* lblAlly() const { return mAlly; }
    // Bribe value 0..7; null for any other index.
    QLabel* lblInfo(int i) const;

signals:
    // The player of this number was deleted by the Delete Player button.
    void PlayerDeleted(int32_t number);

private:
    void BuildList();
    void BuildInfoFrame();
    void BuildBribeTable();
    void ShowFace(int32_t playerType);
    void SelectionChanged(int row);
    int NumStartPoints() const;
    void DocumentChanged(VX_Scenario::Parts parts);

    VX_Scenario& mScenario;
    EditorPrompt& mPrompt;
    QWidget* mDialogOwner;
    QImage mFaces;
    QCheckBox* mRandom = nullptr;
    QListWidget* mList = nullptr;
    QPushButton* mAdd = nullptr;
    QPushButton* mEdit = nullptr;
    QPushButton* mDelete = nullptr;
    PictureWidget* mFace = nullptr;
    QGroupBox* mInfoFrame = nullptr;
    QLabel* mHQ = nullptr;
    QLabel* mTitle = nullptr;
    QLabel* mAlly = nullptr;
    std::array<QLabel*, cPlayer::kBribeCount> mInfo{};
};
