#include "multimachines/AbstractSlaveMachine.h"

#include "multimachines/AbstractRemoteVendingManager.h"

#include "Log.h"
#include "LogFormatter.h"

namespace MultiMachines {

AbstractSlaveMachine::AbstractSlaveMachine(QObject *parent)
    : BaseSlaveMachine(parent)
{
}

void AbstractSlaveMachine::setAddress(int address)
{
    if (address == m_address)
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << address;
    m_address = address;
    emit slaveAddressChanged();
}

void AbstractSlaveMachine::setName(QString const &name)
{
    if (name == m_name)
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << name;
    m_name = name;
    emit slaveNameChanged();
}

void AbstractSlaveMachine::setType(MultiMachines::MachineType type)
{
    if (int(type) == m_type)
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << machineTypeToString(type);
    m_type = type;
    emit slaveTypeChanged();
}

void AbstractSlaveMachine::setSlaveSoftwareVersion(QString const &version)
{
    if (version == m_slaveSoftwareVersion)
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "Software version" << version;
    m_slaveSoftwareVersion = version;
    emit slaveSoftwareVersionChanged();
}

void AbstractSlaveMachine::setIsSlaveRQ(bool isSlaveRQ)
{
    if (isSlaveRQ == m_isSlaveRQ)
        return;
    m_isSlaveRQ = isSlaveRQ;
    emit isSlaveRqChanged();
}

void AbstractSlaveMachine::setIsInitialized(bool isInitialized)
{
    if (isInitialized == m_isInitialized)
        return;
    m_isInitialized = isInitialized;
    emit isInitializedChanged();
}

void AbstractSlaveMachine::setErogating(bool isErogating)
{
    if (isErogating == m_isErogating)
        return;
    m_isErogating = isErogating;
    emit isErogatingChanged();
}

AbstractSlaveMachine::SelectionDispensingState AbstractSlaveMachine::selectionStatus() const
{
    if (!m_abstractVendingManager) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "m_abstractVendingManager is NULL !";
        return NotDispensing;
    }
    return SelectionDispensingState(m_abstractVendingManager->selectionState());
}

void AbstractSlaveMachine::simulateErogationFailure()
{
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "is not implemented !";
}

void AbstractSlaveMachine::onSelectionsStatusesReceived(MultiMachines::SlaveSelectionsStatuses statuses)
{
    m_selectionsStatuses = statuses;
    emit selectionsStatusesChanged();
}

void AbstractSlaveMachine::onErogationFailed()
{
    // Listeners of the result still see the vend running.
    emit erogationFailed();
    setErogating(false);
}

void AbstractSlaveMachine::onErogationSucceeded()
{
    emit erogationSucceeded();
    setErogating(false);
}

void AbstractSlaveMachine::onInitFailed()
{
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << "Slave machine" << m_address << "initialization failed";
    setIsInitialized(false);
    emit initializationFailed();
}

void AbstractSlaveMachine::onInitStart()
{
    setIsInitialized(false);
    emit initializationStarted();
}

void AbstractSlaveMachine::onInitSucceeded()
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << "Slave machine" << m_address << "initialized";
    setIsInitialized(true);
    emit initializationSucceeded();
}

} // namespace MultiMachines
