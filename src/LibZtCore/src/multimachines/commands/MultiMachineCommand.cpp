/*
 * Sets the sub-command id at construction; no setter changes it later, but assigning another
 * record copies that record's id.
 */
#include "multimachines/commands/MultiMachineCommand.h"

#include "canbus/CanZt.h"

namespace MultiMachines {
namespace Commands {

MultiMachineCommand::MultiMachineCommand()
    : m_command(CanZt::NO_BANK_COMMAND)
{
}

MultiMachineCommand::MultiMachineCommand(int command)
    : m_command(command)
{
}

MultiMachineCommand::~MultiMachineCommand() = default;

} // namespace Commands
} // namespace MultiMachines
