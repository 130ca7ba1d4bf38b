#include "multimachines/SlaveMachineRequests.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/Snack.h"

#include "Log.h"
#include "LogFormatter.h"

namespace MultiMachines {

QString SlaveMachineRequests::pendingTransmissionTypeToString(int type)
{
    switch (type) {
    case PendingTransmissionPrices:
        return QStringLiteral("Prices");
    case PendingTransmissionNames:
        return QStringLiteral("Names");
    default:
        return QString();
    }
}

void SlaveMachineRequests::enqueuePendingTransmission(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, PendingTransmissionType type)
{
    m_queue.append(PendingTransmission { type, slaveMachineNumber });
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << " of type " << pendingTransmissionTypeToString(type) << " for"
        << SlaveMachinesManager::slaveMachinesNumberToString(slaveMachineNumber);
}

void SlaveMachineRequests::enqueuePricesTransmission(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    enqueuePendingTransmission(slaveMachineNumber, PendingTransmissionPrices);
}

void SlaveMachineRequests::enqueuePricesAndNamesTransmission(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    enqueuePendingTransmission(slaveMachineNumber, PendingTransmissionPrices);
    enqueuePendingTransmission(slaveMachineNumber, PendingTransmissionNames);
}

void SlaveMachineRequests::setCurrentlyProcessedSlaveMachineForPricesDownload(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    m_pricesSlave = slaveMachineNumber;
    updateDownloading();
}

void SlaveMachineRequests::setCurrentlyProcessedSlaveMachineForNamesDownload(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    m_namesSlave = slaveMachineNumber;
    updateDownloading();
}

bool SlaveMachineRequests::isPricesOrNamesDownloadingActiveOnSelectedSlaveMachine(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber) const
{
    return slaveMachineNumber != BaseSlaveMachine::NoSlaveMachine
        && (m_pricesSlave == slaveMachineNumber || m_namesSlave == slaveMachineNumber);
}

void SlaveMachineRequests::setIsDowloadingPricesOrNamesOnSlaveMachines(bool downloading)
{
    if (m_downloading == downloading)
        return;
    m_downloading = downloading;
    emit isDowloadingPricesOrNamesOnSlaveMachinesChanged();
}

void SlaveMachineRequests::updateDownloading()
{
    setIsDowloadingPricesOrNamesOnSlaveMachines(
        m_pricesSlave != BaseSlaveMachine::NoSlaveMachine || m_namesSlave != BaseSlaveMachine::NoSlaveMachine);
}

void SlaveMachineRequests::resetMirrorPricesForSelectedSlaveMachine(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    if (!gCoreEnv || !gCoreEnv->payment() || !gCoreEnv->machine() || !gCoreEnv->hasConfiguration())
        return;
    Configuration *configuration = gCoreEnv->configuration();
    if (!configuration)
        return;
    for (Snack *snack : configuration->snacks()) {
        if (snack && snack->slaveMachineNumber() == slaveMachineNumber)
            snack->setMirrorPrice(-1);
    }
}

SlaveMachineRequests::PendingTransmissionStatus SlaveMachineRequests::checkAndManagePendingTransmissions()
{
    if (m_queue.isEmpty()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "Queue is empty";
        return QueueEmpty;
    }
    // The transfers themselves are not run yet: the queue waits for them.
    return TransmissionPending;
}

} // namespace MultiMachines
