#include "VX_Scenario.h"

#include <utility>

#include "Prompt.h"

namespace {

struct TextInfo {
    const char* keyword;
    const char* defaultText;
};

// By plot text index.
const std::array<TextInfo, VX_Scenario::kTextCount> kTexts = {{
    {"STORYTEXT", "<insert story text here>"},
    {"OBJECTIVETEXT", "<insert objective here>"},
    {"SUCCESSTEXT", "<insert success text here>"},
    {"FAILURETEXT", "<insert failure text here>"},
    {"TIPTEXT", "<insert tip text here>"},
    {"COMMENTTEXT", "<insert scenario development comments here>"},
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
}

VX_Scenario::~VX_Scenario() = default;

void VX_Scenario::SetSaved(bool saved) {
    const bool flipped = saved != mSaved;
    mSaved = saved;
    if (!saved) emit Edited();
    if (flipped) emit SavedChanged(saved);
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
    mTexts[static_cast<std::size_t>(nIndex)] = TextVal;
    SetSaved(false);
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
