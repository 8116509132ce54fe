#include "ScenarioCommands.h"

namespace ScenarioCommands {

int Json(const QString&, const QString&, const QString&, QTextStream&, QTextStream& err) {
    err << "ridudo-cli: scenarios are not supported yet\n";
    return 2;
}

int Resave(const QString&, const QString&, const QString&, const QString&, QTextStream&,
           QTextStream& err) {
    err << "ridudo-cli: scenarios are not supported yet\n";
    return 2;
}

}  // namespace ScenarioCommands
