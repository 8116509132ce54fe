#pragma once

#include <QStringView>
#include <cstdint>

// The side lengths a map may have: 32 to 200 cells, a multiple of 4. The
// new-map dialog and the Change Map Size command read typed text the same way.
namespace MapSizeRule {

constexpr int kMinSide = 32;
constexpr int kMaxSide = 200;

// True when n is a side a map may have.
bool IsValidSide(int n);

// The side typed in a text: its leading number, rounded half to even. A text
// without a number reads as 0; a number outside the 16-bit range gives -1,
// which no rule accepts.
int16_t ReadSide(QStringView text);

}  // namespace MapSizeRule
