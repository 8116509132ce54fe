#include "MapSizeRule.h"

#include <cmath>

#include "NumberText.h"

namespace MapSizeRule {

bool IsValidSide(int n) {
    return n >= kMinSide && n <= kMaxSide && n % 4 == 0;
}

int16_t ReadSide(QStringView text) {
    const double value = NumberText::LeadingValue(text);
    if (!std::isfinite(value)) return -1;
    // The default rounding mode takes an exact half to the even neighbour.
    const double rounded = std::nearbyint(value);
    if (rounded < INT16_MIN || rounded > INT16_MAX) return -1;
    return static_cast<int16_t>(rounded);
}

}  // namespace MapSizeRule
