/*
 * Each constructor hands its record's fixed sub-command id to the base class, leaving only the
 * payload, if there is one, to be set.
 */
#include "multimachines/commands/DataTransmissionCommands.h"

#include "canbus/CanZt.h"

namespace MultiMachines {
namespace Commands {

OpenDataTransmission::OpenDataTransmission()
    : MultiMachineCommand(CanZt::BANK_OPEN_DATA_TRANSMISSION)
{
}

DataTransmission::DataTransmission()
    : MultiMachineCommand(CanZt::BANK_DATA_TRANSMISSION)
{
}

CloseDataTransmission::CloseDataTransmission()
    : MultiMachineCommand(CanZt::BANK_CLOSE_DATA_TRANSMISSION)
{
}

} // namespace Commands
} // namespace MultiMachines
