/*
 * Writes one unit as its scenario file line.
 */
#include "cUnit.h"

#include "NumberText.h"

QString cUnit::Entry() const {
    // Type 3, owner 2 at (10, 4), salaried and not stationary, named Tank, gives "UNIT 3 2 10 4 1
    // 0 Tank".
    QString line = QStringLiteral("UNIT %1 %2 %3 %4 %5 %6 ")
                       .arg(UnitType)
                       .arg(Owner)
                       .arg(X)
                       .arg(Y)
                       .arg(Salary ? 1 : 0)
                       .arg(Stationary ? 1 : 0) +
                   UnitName;
    return NumberText::TrimBlanks(line).toString() + QStringLiteral("\r\n");
}
