#include "multimachines/BaseSlaveMachine.h"

#include "Log.h"
#include "LogFormatter.h"

namespace MultiMachines {

QString BaseSlaveMachine::slaveSelectionTypeToString(SlaveSelectionType type)
{
    switch (type) {
    case SlaveSelectionTypeXX:
        return QStringLiteral("XX");
    case SlaveSelectionType6XX:
        return QStringLiteral("6XX");
    case SlaveSelectionType4XX:
        return QStringLiteral("4XX");
    case SlaveSelectionTypeUndefined:
        break;
    }
    return QString();
}

void BaseSlaveMachine::setSelectionsType(SlaveSelectionType type)
{
    if (type == m_selectionsType)
        return;
    m_selectionsType = type;
    emit slaveSelectionsTypeChanged();
}

void BaseSlaveMachine::setMachineNumber(SlaveMachinesNumber number)
{
    // The slot indexes the manager's two-entry tables: anything but the two slots is refused.
    if (number != FirstSlaveMachine && number != SecondSlaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Wrong number of Slave machine to be applied" << int(number);
        return;
    }
    if (number == m_machineNumber)
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Set Slave machine number to"
        << (number == FirstSlaveMachine ? "First Slave Machine" : "Second Slave Machine");
    m_machineNumber = number;
    emit slaveNumberChanged();
}

void BaseSlaveMachine::setChannelId(CanZt::Channels channel)
{
    if (channel == m_channel)
        return;
    m_channel = channel;
    emit channelIdChanged();
}

} // namespace MultiMachines
