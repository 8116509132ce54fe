/*
 * Holds one victory condition's type, player and up to eight optional numeric parameters, and
 * turns them into text in two ways: VictoryText builds an editor sentence for each type and Entry
 * builds the VCOND file line. Both read parameters through Value, Code and Num, which treat an
 * absent parameter as 0 or as empty text, and print numbers with PlainNumber or WholePattern so
 * that no exponent appears.
 */
#include "cCondition.h"

#include <charconv>
#include <cmath>

#include "NumberText.h"
#include "Scenarios.h"

std::optional<double> cCondition::Parms(int Item) const {
    if (Item < 0 || Item >= kParmCount) return std::nullopt;
    return mParms[static_cast<std::size_t>(Item)];
}

void cCondition::SetParms(int Item, std::optional<double> sInfoText) {
    if (Item < 0 || Item >= kParmCount) return;
    mParms[static_cast<std::size_t>(Item)] = sInfoText;
}

int cCondition::ParmCount(int32_t type) {
    // kParmCounts holds one digit character per type, so subtracting '0' gives the count: type 7
    // reads '4' and uses 4 parameters, type 8 reads '6'.
    if (type < 1 || type > 9) return 0;
    return kParmCounts[type - 1] - '0';
}

QString cCondition::PlainNumber(double value) {
    // NaN and both zeros print as "0", so negative zero never shows a sign.
    if (std::isnan(value)) return QStringLiteral("0");
    if (value == 0.0) return QStringLiteral("0");  // also -0
    // Fixed notation, shortest digits that read back as the same double.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // A result that does not fit the buffer falls back to 17 significant digits in general format,
    // which may use an exponent.
    if (result.ec != std::errc()) return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString cCondition::WholePattern(double value) {
    // nearbyint rounds in the current rounding mode, which is to nearest even by default: 2.5
    // gives 2, 3.5 gives 4, and 0.4 gives 0, which prints nothing, as do NaN and infinities.
    double whole = std::isfinite(value) ? std::nearbyint(value) : 0.0;
    if (whole == 0.0) return QString();
    return PlainNumber(whole);
}

int32_t cCondition::Code(int Item) const {
    return NumberText::ToInt32(Value(Item));
}

QString cCondition::Num(int Item) const {
    std::optional<double> value = Parms(Item);
    // An absent parameter prints as empty text rather than 0.
    return value ? PlainNumber(*value) : QString();
}

QString cCondition::VictoryText() const {
    using namespace Scenarios;
    const QString& P = PlayerName;
    switch (VictoryType) {
        case 1:
            return P + QStringLiteral("'s income exceeds ") + NumberText::Money(Value(0));
        case 2:
            return P + QStringLiteral(" obtains ") + Num(0) +
                   (Code(1) == kAnyIndustry
                        ? QStringLiteral(" businesses in any industry.")
                        : QStringLiteral(" businesses in the ") + IndustryName(Code(1)) +
                              QStringLiteral(" industry."));
        case 3:
            // The godfather reads as a single unit ("loses their"); every other unit type reads as
            // a plural group.
            if (Code(0) == kGodfather) {
                return P + QStringLiteral(" loses their ") + UnitTypeName(Code(0), false) +
                       QStringLiteral(".");
            }
            return P + QStringLiteral(" loses all of their ") + UnitTypeName(Code(0), true) +
                   QStringLiteral(".");
        case 4:
            return P + QStringLiteral(" obtains a ") + UnitTypeName(Code(0), false) +
                   QStringLiteral(".");
        case 5:
            return P + QStringLiteral(" obtains a market share of ") + WholePattern(Value(0)) +
                   QStringLiteral("%") +
                   (Code(1) == kAnyIndustry ? QStringLiteral(" in any industry.")
                                            : QStringLiteral(" in the ") + IndustryName(Code(1)) +
                                                  QStringLiteral(" industry."));
        case 6:
            return P + QStringLiteral(" places a business in ") + DistrictPhrase(Code(0)) +
                   QStringLiteral(".");
        case 7:
            return P + QStringLiteral(" places a ") + UnitTypeName(Code(3), false) +
                   QStringLiteral(" within ") + Num(2) + QStringLiteral(" squares of ") + Num(0) +
                   QStringLiteral(":") + Num(1) + QStringLiteral(".");
        case 8:
            return P + QStringLiteral(" places ") + Num(5) + QStringLiteral(" ") +
                   (Code(4) == kAnyIndustry ? QString() : IndustryName(Code(4))) +
                   (Value(5) == 1.0 ? QStringLiteral(" business in: ")
                                    : QStringLiteral(" businesses in: ")) +
                   Num(0) + QStringLiteral(":") + Num(1) + QStringLiteral(" - ") + Num(2) +
                   QStringLiteral(":") + Num(3);
        case 9:
            return P + QStringLiteral(" is down to ") + Num(1) + QStringLiteral(" ") +
                   UnitTypeName(Code(0), Value(1) != 1.0);
        default:
            return QStringLiteral("{Error - invalid victory condition}");
    }
}

QString cCondition::Entry() const {
    if (VictoryType <= 0) return QString();
    QString line = QStringLiteral("VCOND %1 %2").arg(VictoryType).arg(PID);
    const int n = ParmCount(VictoryType);
    // Only the type's own parameter count is written, from index 0: type 2 with PID 1 and
    // parameters 5 and 3 gives "VCOND 2 1 5 3" plus CR LF, and a type above 9 writes no
    // parameters.
    for (int i = 0; i < n; ++i) line += QLatin1Char(' ') + Num(i);
    return line + QStringLiteral("\r\n");
}
