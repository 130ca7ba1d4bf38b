/*
 * Guards and change notification for the settings object. The type and name accessors first pass
 * the machine number through isSlave, which logs a rejected number, and then index the arrays with
 * it. The setters drop a value equal to the stored one, and otherwise store first and emit
 * afterwards, so a directly connected slot that reads the getter already sees the new value.
 */
#include "multimachines/SlaveMachinesSettings.h"

#include "Log.h"
#include "LogFormatter.h"

namespace MultiMachines {

bool SlaveMachinesSettings::isSlave(BaseSlaveMachine::SlaveMachinesNumber number, char const *caller)
{
    // The upper bound is also the size of m_types and m_names, so a number that passes can serve
    // as their index.
    if (number >= BaseSlaveMachine::FirstSlaveMachine && number < BaseSlaveMachine::NumberOfSlaveMachines)
        return true;
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << caller << "No slave machine numbered" << int(number);
    return false;
}

void SlaveMachinesSettings::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void SlaveMachinesSettings::setSkipProductCustomization(bool skip)
{
    if (m_skipProductCustomization == skip)
        return;
    m_skipProductCustomization = skip;
    emit skipProductCustomizationChanged();
}

int SlaveMachinesSettings::slaveMachineType(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isSlave(number, Q_FUNC_INFO) ? m_types.at(std::size_t(number)) : int(Undefined);
}

void SlaveMachinesSettings::setSlaveMachineType(BaseSlaveMachine::SlaveMachinesNumber number, int type)
{
    // The order matters: isSlave must come first, because at() throws std::out_of_range for an
    // index beyond the array.
    if (!isSlave(number, Q_FUNC_INFO) || m_types.at(std::size_t(number)) == type)
        return;
    m_types.at(std::size_t(number)) = type;
    emit slaveMachineTypeChanged(number, type);
}

QString SlaveMachinesSettings::slaveMachineName(int number) const
{
    // The int is cast only for the check; a number from QML that is out of range ends in a Warning
    // and a null string.
    return isSlave(BaseSlaveMachine::SlaveMachinesNumber(number), Q_FUNC_INFO) ? m_names.at(std::size_t(number))
                                                                               : QString();
}

void SlaveMachinesSettings::setSlaveMachineName(BaseSlaveMachine::SlaveMachinesNumber number, QString const &name)
{
    if (!isSlave(number, Q_FUNC_INFO) || m_names.at(std::size_t(number)) == name)
        return;
    m_names.at(std::size_t(number)) = name;
    emit slaveMachineNameChanged(number, name);
}

} // namespace MultiMachines
