#include "multimachines/SlaveMachinesManager.h"

#include "multimachines/TableSlaveMachine.h"
#include "product/Snack.h"

#include "LogFormatter.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace MultiMachines {

void SlaveMachinesManager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    emit multiMachinesActiveChanged();
}

bool SlaveMachinesManager::hasSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return m_statuses.contains(number);
}

bool SlaveMachinesManager::isSelectionAvailable(BaseSlaveMachine::SlaveMachinesNumber number, int planogramId) const
{
    auto const machine = m_statuses.constFind(number);
    return machine != m_statuses.cend() && machine->value(planogramId, SelectionUnavailable) == SelectionAvailable;
}

void SlaveMachinesManager::setSelectionsStatuses(
    BaseSlaveMachine::SlaveMachinesNumber number, QHash<int, int> const &statuses)
{
    if (number != BaseSlaveMachine::FirstSlaveMachine && number != BaseSlaveMachine::SecondSlaveMachine)
        return;
    m_statuses.insert(number, statuses);
    bool const created = !m_pMachines[number];
    if (created) {
        m_pMachines[number] = new TableSlaveMachine(number, this);
        m_pMachines[number]->setSelectionsType(BaseSlaveMachine::SlaveSelectionTypeXX);
    }
    emit selectionsStatusesUpdated(number);
    if (created)
        emit slaveMachinesChanged();
    emit multiMachinesActiveChanged();
}

AbstractSlaveMachine *SlaveMachinesManager::firstInstance() const
{
    return instance(BaseSlaveMachine::FirstSlaveMachine);
}

AbstractSlaveMachine *SlaveMachinesManager::secondInstance() const
{
    return instance(BaseSlaveMachine::SecondSlaveMachine);
}

AbstractSlaveMachine *SlaveMachinesManager::instance(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    if (number != BaseSlaveMachine::FirstSlaveMachine && number != BaseSlaveMachine::SecondSlaveMachine)
        return nullptr;
    return m_pMachines[number];
}

bool SlaveMachinesManager::sendCheckSelection(
    BaseSlaveMachine::SlaveMachinesNumber number, int selectionNumber, bool isPromotion)
{
    AbstractSlaveMachine *machine = instance(number);
    if (!machine || !isSelectedSlaveMachineActive(number)) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Slave machine" << number << "not active: check of selection" << selectionNumber
            << "not sent";
        return false;
    }
    record(QStringLiteral("sendCheckSelection %1 %2 %3").arg(number).arg(selectionNumber).arg(isPromotion));
    auto const table = m_statuses.constFind(number);
    auto const status = table->constFind(selectionNumber);
    if (status == table->cend())
        return true;
    QPointer<TableSlaveMachine> const target(m_pMachines[number]);
    int const answer = *status;
    QTimer::singleShot(0, this, [this, target, answer]() {
        if (!target)
            return;
        target->answerSelectionCheck(AbstractSlaveMachine::SelectionDispensingState(answer));
        emit selectionStatusReceived();
    });
    return true;
}

void SlaveMachinesManager::sendVendDeniedToSelectedSlaveMachine(int slaveMachineNumber, int selectionNumber)
{
    record(QStringLiteral("sendVendDeniedToSelectedSlaveMachine %1 %2").arg(slaveMachineNumber).arg(selectionNumber));
}

void SlaveMachinesManager::setPlanogramLimits(int minimum, int maximum)
{
    if (minimum == m_minPlanogramId && maximum == m_maxPlanogramId)
        return;
    m_minPlanogramId = minimum;
    m_maxPlanogramId = maximum;
    emit planogramLimitsChanged();
}

QString SlaveMachinesManager::slaveMachinesNumberToString(BaseSlaveMachine::SlaveMachinesNumber number)
{
    switch (number) {
    case BaseSlaveMachine::FirstSlaveMachine:
        return QCoreApplication::translate("SlaveMachinesManager", "Slave machine 1", "First Slave machine");
    case BaseSlaveMachine::SecondSlaveMachine:
        return QCoreApplication::translate("SlaveMachinesManager", "Slave machine 2", "Second Slave machine");
    default:
        return QString();
    }
}

bool SlaveMachinesManager::erogateSelection(int planogramId, BaseSlaveMachine::SlaveMachinesNumber number, int)
{
    if (m_erogating || !isSelectionAvailable(number, planogramId))
        return false;
    setErogating(true);
    emit erogationStarted();
    return true;
}

bool SlaveMachinesManager::erogateTestSnackProduct(::Snack *snack)
{
    if (!snack || !erogateSelection(snack->planogramId(), snack->slaveMachineNumber(), 0))
        return false;
    m_pCurrentColdProduct = snack;
    return true;
}

::Snack *SlaveMachinesManager::currentColdProduct() const { return m_pCurrentColdProduct.data(); }

void SlaveMachinesManager::simulateErogationFailure()
{
    if (!m_erogating)
        return;
    setErogating(false);
    emit erogationFailed();
    emit erogationDone();
}

void SlaveMachinesManager::reinitializeSlaveMachine(int number)
{
    if (!m_enabled) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't re-initialize the requested slave machine" << number
            << "because the SlaveMachinesManager is not enabled !";
        return;
    }
    if (!hasSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber(number))) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't re-initialize the selected slave machine because was not been configured";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "Selected Slave machine" << number;
    emit reinitializationRequested(BaseSlaveMachine::SlaveMachinesNumber(number));
}

void SlaveMachinesManager::setErogating(bool erogating)
{
    if (m_erogating == erogating)
        return;
    m_erogating = erogating;
    emit isErogatingChanged();
}

} // namespace MultiMachines

namespace MultiMachines {

void SlaveMachinesManager::disableSlavesMachine()
{
    record(QStringLiteral("disableSlavesMachine"));
    m_initializationStarted = false;
}

void SlaveMachinesManager::clearConfiguredSlavesList()
{
    record(QStringLiteral("clearConfiguredSlavesList"));
    m_configured.clear();
}

void SlaveMachinesManager::configureSlaveMachine(
    BaseSlaveMachine::SlaveMachinesNumber number, int channel, int type, QString const &name)
{
    record(QStringLiteral("configureSlaveMachine %1 %2 %3 %4").arg(number).arg(channel).arg(type).arg(name));
    m_configured.insert(number, type);
}

void SlaveMachinesManager::onCheckStartMultiMachinesInitialization()
{
    record(QStringLiteral("onCheckStartMultiMachinesInitialization"));
    m_initializationStarted = m_enabled && !m_configured.isEmpty() && !m_initialisationBlocked;
}

void SlaveMachinesManager::onImmediateChangeEnabledChanged(bool enabled)
{
    record(QStringLiteral("onImmediateChangeEnabledChanged %1").arg(enabled));
    m_immediateChange = enabled;
}

void SlaveMachinesManager::setColdMachineRemoteTemperatureStatus(int status)
{
    record(QStringLiteral("setColdMachineRemoteTemperatureStatus %1").arg(status));
}

bool SlaveMachinesManager::saveSetup(BaseSlaveMachine::SlaveMachinesNumber number)
{
    record(QStringLiteral("saveSetup %1").arg(number));
    return hasSlaveMachine(number);
}

bool SlaveMachinesManager::importSetup(
    BaseSlaveMachine::SlaveMachinesNumber number, QString const &fileName, QString &errorText)
{
    record(QStringLiteral("importSetup %1 %2").arg(number).arg(fileName));
    if (hasSlaveMachine(number))
        return true;
    errorText = QCoreApplication::translate("SlaveMachinesManager", "Slave machine not connected");
    return false;
}

bool SlaveMachinesManager::exportSetup(
    BaseSlaveMachine::SlaveMachinesNumber number, QString const &folder, QString const &fileName, QString &errorText)
{
    record(QStringLiteral("exportSetup %1 %2 %3").arg(number).arg(folder, fileName));
    if (hasSlaveMachine(number))
        return true;
    errorText = QCoreApplication::translate("SlaveMachinesManager", "Slave machine not connected");
    return false;
}

bool SlaveMachinesManager::isSelectedSlaveMachineActive(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return m_enabled && hasSlaveMachine(number);
}

} // namespace MultiMachines
