#pragma once

#include <QString>
#include <array>
#include <cstdint>

// One player of a scenario: its number (also its start point), name, type,
// headquarters, ally and bribe information.
class cPlayer {
public:
    static constexpr int kBribeCount = 8;

    int32_t PID = 0;
    QString PlayerName;
    int32_t PlayerType = 0;
    bool HQ = false;
    int32_t Ally = 0;
    // The line of the scenario file this was read from (1-based); 0 when it
    // was made in the editor.
    int FileLine = 0;

    // The defaults every player starts from.
    void InitPlayer(int32_t NewPID);

    // Element 0..7 of the bribe information: index 2k-2 the IOU points and
    // 2k-1 the cumulative dollars of bribe target k. Other indexes read 0 and
    // ignore writes.
    int32_t BribeInfo(int Item) const;
    void SetBribeInfo(int Item, int32_t nBribeInfo);

    // The player type's name; "Unknown type n" for a type the game does not know.
    QString Title() const;

    // The file lines of this player, each ended by CR LF.
    QString PlayerEntry() const;
    QString BribeEntries() const;
    QString AllyEntry() const;

    // Every field alike, the bribe information included.
    bool operator==(const cPlayer& other) const = default;

private:
    std::array<int32_t, kBribeCount> mBribeInfo{};
};
