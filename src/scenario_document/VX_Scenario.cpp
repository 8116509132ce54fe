#include "VX_Scenario.h"

#include <utility>

#include "Prompt.h"

namespace {

struct TextInfo {
    const char* keyword;
    const char* defaultText;
    const char* item;
};

// By plot text index.
const std::array<TextInfo, VX_Scenario::kTextCount> kTexts = {{
    {"STORYTEXT", "<insert story text here>", "Story Text"},
    {"OBJECTIVETEXT", "<insert objective here>", "Objective Text"},
    {"SUCCESSTEXT", "<insert success text here>", "Success Text"},
    {"FAILURETEXT", "<insert failure text here>", "Failure Text"},
    {"TIPTEXT", "<insert tip text here>", "Tip Text"},
    {"COMMENTTEXT", "<insert scenario development comments here>", "Comments"},
}};

bool ValidIndex(int nIndex) {
    return nIndex >= 0 && nIndex < VX_Scenario::kTextCount;
}

}  // namespace

VX_Scenario::VX_Scenario(BlockInfo catalogue, Prompt& prompt, QObject* parent)
    : QObject(parent),
      Units(prompt),
      mPrompt(&prompt),
      mCatalogue(std::move(catalogue)),
      mMap(std::make_unique<VX_Map>(mCatalogue, prompt)) {
    for (int i = 0; i < kTextCount; ++i) mTexts[i] = DefaultText(i);
    // The default player is made as the reader makes players: "1 0 1 User".
    auto user = std::make_shared<cPlayer>();
    user->InitPlayer(1);
    user->PlayerType = 0;
    user->HQ = true;
    user->PlayerName = QStringLiteral("User");
    Players.Add(user);
    // Every step done, undone or redone changes the document; going back to
    // the saved step or away from it turns Saved.
    connect(&mUndoStack, &QUndoStack::indexChanged, this, [this] { emit Edited(); });
    connect(&mUndoStack, &QUndoStack::cleanChanged, this, &VX_Scenario::AnnounceSaved);
}

VX_Scenario::~VX_Scenario() {
    // The stack announces its emptying as it goes; nobody may ask this
    // document anything by then.
    mUndoStack.disconnect(this);
}

void VX_Scenario::SetSaved(bool saved) {
    mSaved = saved;
    if (saved) mUndoStack.setClean();
    if (!saved) emit Edited();
    AnnounceSaved();
}

void VX_Scenario::AnnounceSaved() {
    const bool saved = Saved();
    if (saved == mAnnouncedSaved) return;
    mAnnouncedSaved = saved;
    emit SavedChanged(saved);
}

void VX_Scenario::SetStartFunds(int32_t NewStartingFund) {
    mStartFunds = NewStartingFund;
    SetSaved(false);
}

QString VX_Scenario::MapText(int nIndex) const {
    return ValidIndex(nIndex) ? mTexts[static_cast<std::size_t>(nIndex)] : QString();
}

void VX_Scenario::SetMapText(int nIndex, const QString& TextVal) {
    if (!ValidIndex(nIndex)) return;
    PutMapText(nIndex, TextVal);
    SetSaved(false);
}

void VX_Scenario::PutMapText(int nIndex, const QString& text) {
    if (ValidIndex(nIndex)) mTexts[static_cast<std::size_t>(nIndex)] = text;
}

QString VX_Scenario::PlotItemName(int nIndex) {
    return ValidIndex(nIndex) ? QString::fromLatin1(kTexts[static_cast<std::size_t>(nIndex)].item)
                              : QString();
}

QString VX_Scenario::TextKeyword(int nIndex) {
    return ValidIndex(nIndex)
               ? QString::fromLatin1(kTexts[static_cast<std::size_t>(nIndex)].keyword)
               : QString();
}

QString VX_Scenario::DefaultText(int nIndex) {
    return ValidIndex(nIndex)
               ? QString::fromLatin1(kTexts[static_cast<std::size_t>(nIndex)].defaultText)
               : QString();
}

void VX_Scenario::SetMap(std::unique_ptr<VX_Map> map) {
    mMap = std::move(map);
}

VX_Scenario::MapState VX_Scenario::CurrentMapState() const {
    return MapState{mMap, MapName, mMapLoad, mMapFilePath};
}

void VX_Scenario::PutMapState(const MapState& state) {
    mMap = state.map;
    MapName = state.name;
    mMapLoad = state.load;
    mMapFilePath = state.filePath;
}

std::shared_ptr<VX_Map> VX_Scenario::ReadMap(const QString& path, MapLoad& load) {
    std::erase_if(mMapsRead, [](const std::weak_ptr<VX_Map>& held) { return held.expired(); });
    for (const std::weak_ptr<VX_Map>& held : mMapsRead) {
        std::shared_ptr<VX_Map> map = held.lock();
        // The scenario never edits its map: one read whole from a file that
        // has not changed since is the map the file holds.
        if (map && map->FileName() == path && !map->SavedStamp().ChangedOnDisk()) {
            load = MapLoad::Read;
            return map;
        }
    }
    auto map = std::make_shared<VX_Map>(mCatalogue, *mPrompt);
    load = LoadOf(map->ReadFile(path));
    if (load == MapLoad::Read) mMapsRead.push_back(map);
    return map;
}

VX_Scenario::MapLoad VX_Scenario::LoadOf(VX_Map::ReadResult result) {
    switch (result) {
        case VX_Map::ReadResult::Read:
            return MapLoad::Read;
        case VX_Map::ReadResult::Truncated:
            return MapLoad::Truncated;
        default:
            return MapLoad::Unreadable;
    }
}

bool VX_Scenario::IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        // Separators of any system, a drive's colon, and control characters
        // (a NUL would cut the name short when the file is opened).
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20) {
            return false;
        }
    }
    return true;
}
