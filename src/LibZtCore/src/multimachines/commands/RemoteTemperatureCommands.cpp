/*
 * Ties the request and the reply to separate sub-command ids; neither record adds fields, so the
 * id alone distinguishes them.
 */
#include "multimachines/commands/RemoteTemperatureCommands.h"

#include "canbus/CanZt.h"

namespace MultiMachines {
namespace Commands {

RemoteTemperatureRequest::RemoteTemperatureRequest()
    : MultiMachineCommand(CanZt::BANK_REMOTE_TEMPERATURE_REQ)
{
}

RemoteTemperature::RemoteTemperature()
    : MultiMachineCommand(CanZt::BANK_REMOTE_TEMPERATURE)
{
}

} // namespace Commands
} // namespace MultiMachines
