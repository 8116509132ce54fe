/*
 * Translates CityStyle values to and from their command-line names through one table, kNames,
 * whose order is also the order Names returns.
 */
#include "CityStyle.h"

#include <array>

namespace {

struct NamedStyle {
    CityStyle style;
    const char* name;
};

constexpr std::array<NamedStyle, 5> kNames{{{CityStyle::Auto, "auto"},
                                            {CityStyle::Ring, "ring"},
                                            {CityStyle::Cross, "cross"},
                                            {CityStyle::Twin, "twin"},
                                            {CityStyle::Satellites, "satellites"}}};

}  // namespace

namespace CityStyleNames {

QString Name(CityStyle style) {
    for (const NamedStyle& n : kNames)
        if (n.style == style) return QLatin1String(n.name);
    // A value missing from the table gets an empty string.
    return QString();
}

std::optional<CityStyle> Parse(const QString& name) {
    for (const NamedStyle& n : kNames)
        if (name == QLatin1String(n.name)) return n.style;
    // Matching is exact and case-sensitive; any text not in the table gives no style.
    return std::nullopt;
}

QStringList Names() {
    QStringList names;
    for (const NamedStyle& n : kNames) names << QLatin1String(n.name);
    return names;
}

}  // namespace CityStyleNames
