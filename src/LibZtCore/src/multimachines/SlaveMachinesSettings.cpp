#include "multimachines/SlaveMachinesSettings.h"

namespace MultiMachines {

bool SlaveMachinesSettings::isSlave(BaseSlaveMachine::SlaveMachinesNumber number)
{
    return number >= BaseSlaveMachine::FirstSlaveMachine && number < BaseSlaveMachine::NumberOfSlaveMachines;
}

int SlaveMachinesSettings::slaveMachineType(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isSlave(number) ? m_types.at(std::size_t(number)) : int(Undefined);
}

void SlaveMachinesSettings::setSlaveMachineType(BaseSlaveMachine::SlaveMachinesNumber number, int type)
{
    if (isSlave(number))
        m_types.at(std::size_t(number)) = type;
}

QString SlaveMachinesSettings::slaveMachineName(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isSlave(number) ? m_names.at(std::size_t(number)) : QString();
}

void SlaveMachinesSettings::setSlaveMachineName(BaseSlaveMachine::SlaveMachinesNumber number, QString name)
{
    if (isSlave(number))
        m_names.at(std::size_t(number)) = std::move(name);
}

} // namespace MultiMachines
