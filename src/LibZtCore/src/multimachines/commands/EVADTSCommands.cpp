/*
 * Gives the EVA-DTS records their common sub-command id and turns their numeric types, modes and
 * statuses into text. Since the id is the same for the whole family, only type() tells one record
 * from another.
 */
#include "multimachines/commands/EVADTSCommands.h"

#include "canbus/CanZt.h"

namespace MultiMachines {
namespace Commands {

AbstractEVADTSCommand::AbstractEVADTSCommand()
    : MultiMachineCommand(CanZt::BANK_EVADTS_COMMAND)
{
}

// The cases repeat the numbers returned by the type() overrides, so both must change together:
// EVADTSDataFrame returns 4, which reads "data frame" here.
QString AbstractEVADTSCommand::typeToString(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("configuration");
    case 1:
        return QStringLiteral("frames count");
    case 2:
        return QStringLiteral("data ready");
    case 3:
        return QStringLiteral("data request");
    case 4:
        return QStringLiteral("data frame");
    case 5:
        return QStringLiteral("data reset");
    case 6:
        return QStringLiteral("end");
    case 7:
        return QStringLiteral("sequence error");
    case 8:
        return QStringLiteral("configuration's request");
    case 9:
        return QStringLiteral("slave event");
    case 10:
        return QStringLiteral("master configuration");
    case 11:
        return QStringLiteral("slave event end");
    case 12:
        return QStringLiteral("EVADTS commands");
    default:
        return QStringLiteral("undefined");
    }
}

QString EVADTSMasterConfig::modeToString(Mode mode)
{
    switch (mode) {
    case Always:
        return QStringLiteral("Always");
    case IRDA:
        return QStringLiteral("IRDA");
    case RS232:
        return QStringLiteral("RS232");
    }
    // Reached only by a number cast to Mode, such as 7; the enumerators all return above.
    return QString();
}

// Takes a plain int, so any number can be passed. A new EVADTSSlaveEventEnd holds status 1 and
// therefore reads "error" until it is set.
QString EVADTSSlaveEventEnd::statusToString(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("success");
    case 1:
        return QStringLiteral("error");
    case 2:
        return QStringLiteral("in progress");
    case 3:
        return QStringLiteral("stop");
    case 4:
        return QStringLiteral("wait timeout");
    case 5:
        return QStringLiteral("states");
    default:
        return QStringLiteral("unknown/invalid");
    }
}

} // namespace Commands
} // namespace MultiMachines
