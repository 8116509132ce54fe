#pragma once

#include <QString>
#include <cstdint>

// One unit placed on a cell of the scenario's map before play begins.
class cUnit {
public:
    int16_t UnitType = 0;
    // PID of the owner; 0 neutral; -1 a transient mark of the unit dialog.
    int16_t Owner = 0;
    int16_t X = 0;
    int16_t Y = 0;
    bool Salary = false;
    bool Stationary = false;
    QString UnitName;
    // The line of the scenario file this was read from (1-based); 0 when it
    // was made in the editor.
    int FileLine = 0;

    // The unit's file line, ended by CR LF.
    QString Entry() const;

    bool operator==(const cUnit& other) const = default;
};
