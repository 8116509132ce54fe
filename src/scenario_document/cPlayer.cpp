/*
 * Sets up a player's defaults and writes its PLAYER, BRIBEADVANCE and ALLIANCE file lines, each
 * ended by CR LF.
 */
#include "cPlayer.h"

#include "Scenarios.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

void cPlayer::InitPlayer(int32_t NewPID) {
    PID = NewPID;
    PlayerName = QStringLiteral("<Player %1>").arg(NewPID);
    PlayerType = 3;
    HQ = true;
    Ally = 0;
    // The defaults are player type 3, a headquarters, no ally and every bribe value 0.
    mBribeInfo.fill(0);
}

int32_t cPlayer::BribeInfo(int Item) const {
    if (Item < 0 || Item >= kBribeCount) return 0;
    return mBribeInfo[static_cast<std::size_t>(Item)];
}

void cPlayer::SetBribeInfo(int Item, int32_t nBribeInfo) {
    if (Item < 0 || Item >= kBribeCount) return;
    mBribeInfo[static_cast<std::size_t>(Item)] = nBribeInfo;
}

QString cPlayer::Title() const {
    QString name = Scenarios::PlayerTypeName(PlayerType);
    if (name.isEmpty()) return QStringLiteral("Unknown type %1").arg(PlayerType);
    return name;
}

QString cPlayer::PlayerEntry() const {
    return QStringLiteral("PLAYER %1 %2 %3 ").arg(PID).arg(PlayerType).arg(HQ ? 1 : 0) +
           PlayerName + kCrLf;
}

QString cPlayer::BribeEntries() const {
    QString lines;
    // Bribe values come in pairs for each target k counted from 1: index 2k-2 holds the IOU and
    // index 2k-1 the dollars, so target 3 reads indexes 4 and 5, and a target whose sum is not
    // positive writes no line.
    for (int k = 1; k <= Scenarios::kBribeTargets; ++k) {
        int64_t iou = BribeInfo(2 * k - 2);
        int64_t dollars = BribeInfo(2 * k - 1);
        // Summed in 64 bits so that two large values cannot wrap to a negative sum.
        if (iou + dollars > 0) {
            lines +=
                QStringLiteral("BRIBEADVANCE %1 %2 %3 %4").arg(PID).arg(k).arg(iou).arg(dollars) +
                kCrLf;
        }
    }
    return lines;
}

QString cPlayer::AllyEntry() const {
    // An ally of 0 or below means none and yields no line.
    if (Ally <= 0) return QString();
    return QStringLiteral("ALLIANCE %1 %2").arg(PID).arg(Ally) + kCrLf;
}
