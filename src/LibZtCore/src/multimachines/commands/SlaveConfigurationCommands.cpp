/*
 * Binds each discovery, configuration and bank-mode record to its sub-command id; the remaining
 * fields keep their header defaults until a setter is called.
 */
#include "multimachines/commands/SlaveConfigurationCommands.h"

#include "canbus/CanZt.h"

namespace MultiMachines {
namespace Commands {

// Both addresses are -1 until set.
ConfigurationSlave::ConfigurationSlave()
    : MultiMachineCommand(CanZt::BANK_CONFIGURATION_SLAVE)
{
}

EnableStringsOnCan::EnableStringsOnCan()
    : MultiMachineCommand(CanZt::BANK_AB_STRINGS_ON_CAN)
{
}

SlavePayType::SlavePayType()
    : MultiMachineCommand(CanZt::BANK_SLAVE_PAY_TYPE)
{
}

CommParameter::CommParameter()
    : MultiMachineCommand(CanZt::BANK_COMM_PARAMETER)
{
}

// Mode and type begin as -1 cast to their enumerations, so they hold a usable value only after
// their setters ran.
GetMachineOnCanReply::GetMachineOnCanReply()
    : MultiMachineCommand(CanZt::BANK_GET_MACHINES_ON_CAN)
{
}

GetMachineOnCanRequest::GetMachineOnCanRequest()
    : MultiMachineCommand(CanZt::BANK_GET_MACHINES_ON_CAN_REQ)
{
}

SlaveStartUp::SlaveStartUp()
    : MultiMachineCommand(CanZt::BANK_SLAVE_STARTUP)
{
}

SlaveSoftwareRevisionRequest::SlaveSoftwareRevisionRequest()
    : MultiMachineCommand(CanZt::BANK_SLAVE_SW_REV_REQ)
{
}

SlaveSoftwareRevisionReply::SlaveSoftwareRevisionReply()
    : MultiMachineCommand(CanZt::BANK_SLAVE_SW_REV_RES)
{
}

// The touch pattern flags start empty, not as TouchPatternAll, so a sender that wants every bit
// must set them.
BankMode::BankMode()
    : MultiMachineCommand(CanZt::BANK_MODE)
{
}

Master4xx6xxSlavesTypesRequest::Master4xx6xxSlavesTypesRequest()
    : MultiMachineCommand(CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES_REQ)
{
}

// Reports SlaveSelectionTypeUndefined until a layout is set.
Master4xx6xxSlavesTypesReply::Master4xx6xxSlavesTypesReply()
    : MultiMachineCommand(CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES)
{
}

ForceExitFromEnergySaving::ForceExitFromEnergySaving()
    : MultiMachineCommand(CanZt::BANK_FORCE_EXIT_FROM_ENERGY_SAVING)
{
}

} // namespace Commands
} // namespace MultiMachines
