#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "CodeList.h"

// The game's vocabulary: the codes of industries, unit types, player types,
// districts and bribe targets, their names, and the procedures that fill and
// select the editor's lists with them. Nothing here keeps state.
namespace Scenarios {

// Industry codes 0..5 are the business lines; 6 stands for any industry.
constexpr int32_t kAnyIndustry = 6;
// Unit type 13 stands for any unit; 6 and 10 name no unit type.
constexpr int32_t kAnyUnit = 13;
constexpr int32_t kGodfather = 12;
// How many codes below each unit type code name no unit type ("-": none).
inline constexpr char kListPositions[] = "000000-111-22";

QString IndustryName(int32_t code);
// Empties the list and adds the seven industries in code order; selects the
// position of the given code when one is given (nothing when it is not 0..6).
void FillIndustryList(CodeList& list, std::optional<int32_t> selectCode = std::nullopt);

// Singular or plural name of a unit type, "Unit"/"Units" for 13; empty for a
// code that names no unit type.
QString UnitTypeName(int32_t code, bool plural);
// The list position of a unit type code 0..12 in a unit-type list; -1 for a
// code that names no unit type (6, 10 and anything outside 0..12).
int UnitTypePosition(int32_t code);
// Empties the list and adds the eleven unit types in code order, then
// "<any unit>" (code 13) when includeAny is set. A select code selects its
// unit type's entry; 13 selects "<any unit>" when it is there; a code with no
// entry leaves nothing selected.
void FillUnitTypeList(CodeList& list, std::optional<int32_t> selectCode = std::nullopt,
                      bool includeAny = false);

// Name of a player type 0..6; empty for any other code.
QString PlayerTypeName(int32_t code);
constexpr int32_t kPlayerTypeCount = 7;

// District of the business placement condition: list caption and the phrase
// of the condition's sentence; empty for codes outside 1..4.
QString DistrictCaption(int32_t code);
QString DistrictPhrase(int32_t code);
constexpr int32_t kAnyDistrict = 4;

// Bribe targets 1..4 and the row labels the player dialog shows for them.
constexpr int32_t kBribeTargets = 4;
QString BribeTargetLabel(int32_t target);

// Code of the selected entry; 0 when nothing is selected.
int32_t SelectedCode(const CodeList& list);
// Selects the first entry carrying the code; false (selection unchanged) if none.
bool SelectByCode(CodeList& list, int32_t code);
// Selects the first entry whose text equals the text ignoring case; false
// (selection unchanged) if none.
bool SelectByText(CodeList& list, const QString& text);

template <class T>
void SwapValues(T& a, T& b) {
    using std::swap;
    swap(a, b);
}

}  // namespace Scenarios
