/*
 * Turns the numeric codes a scenario file stores for industries, unit types, player types,
 * districts and bribe targets into names, and fills and selects CodeList entries by those codes.
 * Every name table is read through a bounds check, so any 32-bit code from a file gives a name or
 * an empty string. The fill procedures empty the list and add entries in code order, and
 * positional selection relies on that order.
 */
#include "Scenarios.h"

#include <array>

namespace Scenarios {
namespace {

// Indexed by industry code: 0..5 are the business lines, 6 is "{any}".
const std::array<const char*, 7> kIndustries = {
    "Extortion", "Bootlegging", "Entertainment", "Gambling", "Troubleshooting", "Support", "{any}"};

struct UnitNames {
    const char* singular;
    const char* plural;
};
// Indexed by code 0..13; empty names for the codes that name no unit type.
const std::array<UnitNames, 14> kUnits = {{{"Thug", "Thugs"},
                                           {"Pistol man", "Pistol men"},
                                           {"Thompson man", "Thompson men"},
                                           {"Terrorist", "Terrorists"},
                                           {"Sniper", "Snipers"},
                                           {"Cadillac", "Cadillacs"},
                                           {"", ""},
                                           {"Collector", "Collectors"},
                                           {"Shotgun man", "Shotgun men"},
                                           {"Hit man", "Hit men"},
                                           {"", ""},
                                           {"Thief", "Thieves"},
                                           {"Godfather", "Godfathers"},
                                           {"Unit", "Units"}}};

const std::array<const char*, kPlayerTypeCount> kPlayerTypes = {"Human",
                                                                "Computer Recruit",
                                                                "Computer Rookie",
                                                                "Computer Amatuer",
                                                                "Computer Veteran",
                                                                "Computer Broke",
                                                                "Computer Berserker"};

// Both district tables are read through LookupFromOne, so code 1 is the slums and 4 is any
// district.
const std::array<const char*, 4> kDistrictCaptions = {"Slum", "Middle", "Center", "{any}"};
const std::array<const char*, 4> kDistrictPhrases = {"the slums", "the middle class district",
                                                     "the center district", "any district"};
const std::array<const char*, 4> kBribeLabels = {"Army:", "FBI:", "Polititions:", "Police:"};

template <std::size_t N>
QString Lookup(const std::array<const char*, N>& table, int32_t index) {
    // The negative test comes first, so the cast to size_t never turns a negative code into a huge
    // index.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return QString();
    return QString::fromLatin1(table[static_cast<std::size_t>(index)]);
}

// The same for a table whose first entry has code 1; no arithmetic on a
// code outside the table, which may be any 32-bit number from a file.
template <std::size_t N>
QString LookupFromOne(const std::array<const char*, N>& table, int32_t code) {
    // Example: code 4 in a four-entry table reads entry 3, while code 0 or 5 gives an empty
    // string.
    if (code < 1 || static_cast<std::size_t>(code) > N) return QString();
    return QString::fromLatin1(table[static_cast<std::size_t>(code) - 1]);
}

}  // namespace

QString IndustryName(int32_t code) {
    return Lookup(kIndustries, code);
}

void FillIndustryList(CodeList& list, std::optional<int32_t> selectCode) {
    list.Clear();
    for (int32_t code = 0; code < static_cast<int32_t>(kIndustries.size()); ++code) {
        AddListItem(list, IndustryName(code), code);
    }
    // Positions equal codes in this list.
    if (selectCode) list.SetCurrentIndex(*selectCode);
}

QString UnitTypeName(int32_t code, bool plural) {
    // Codes 6 and 10 pass this check but return empty strings from their blank table entries.
    if (code < 0 || code > kAnyUnit) return QString();
    const UnitNames& names = kUnits[static_cast<std::size_t>(code)];
    return QString::fromLatin1(plural ? names.plural : names.singular);
}

int UnitTypePosition(int32_t code) {
    if (code < 0 || code > kGodfather) return -1;
    // Subtracts the number of gap codes below this one. For example, 9 has digit '1' and lands at
    // position 8, and 12 has '2' and lands at position 10, the last of the eleven.
    char digit = kListPositions[code];
    if (digit == '-') return -1;
    return code - (digit - '0');
}

void FillUnitTypeList(CodeList& list, std::optional<int32_t> selectCode, bool includeAny) {
    list.Clear();
    for (int32_t code = 0; code <= kGodfather; ++code) {
        // Skipping the gap codes 6 and 10 keeps positions 0..10 free of holes, matching
        // UnitTypePosition.
        if (UnitTypePosition(code) < 0) continue;
        AddListItem(list, UnitTypeName(code, false), code);
    }
    if (includeAny) AddListItem(list, QStringLiteral("<any unit>"), kAnyUnit);
    if (!selectCode) return;
    // UnitTypePosition gives 13 no position, so its entry is found by code instead.
    if (*selectCode == kAnyUnit) {
        // "<any unit>" is the last entry when present; otherwise nothing.
        SelectByCode(list, kAnyUnit);
        return;
    }
    // A gap code, or a code outside 0..12, passes -1 here.
    list.SetCurrentIndex(UnitTypePosition(*selectCode));
}

QString PlayerTypeName(int32_t code) {
    return Lookup(kPlayerTypes, code);
}

QString DistrictCaption(int32_t code) {
    return LookupFromOne(kDistrictCaptions, code);
}
QString DistrictPhrase(int32_t code) {
    return LookupFromOne(kDistrictPhrases, code);
}
QString BribeTargetLabel(int32_t target) {
    return LookupFromOne(kBribeLabels, target);
}

int32_t SelectedCode(const CodeList& list) {
    int current = list.CurrentIndex();
    // The result 0 is also the code of a real entry, so it alone does not show that nothing is
    // selected.
    if (current < 0 || current >= list.Count()) return 0;
    return list.Code(current);
}

bool SelectByCode(CodeList& list, int32_t code) {
    // With duplicate codes, the earliest entry wins.
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Code(i) == code) {
            list.SetCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool SelectByText(CodeList& list, const QString& text) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Text(i).compare(text, Qt::CaseInsensitive) == 0) {
            list.SetCurrentIndex(i);
            return true;
        }
    }
    return false;
}

}  // namespace Scenarios
