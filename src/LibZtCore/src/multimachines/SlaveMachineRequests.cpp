#include "multimachines/SlaveMachineRequests.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveSelectionsNames.h"
#include "multimachines/SlaveSelectionsPrices.h"
#include "payment/Payment.h"
#include "product/Snack.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <algorithm>

namespace MultiMachines {

namespace {

// One running block fewer: delivered, or refused before it left.
void releaseOne(int &running) { running = qMax(0, running - 1); }

QString slaveName(int number) { return SlaveMachinesManager::slaveMachinesNumberToString(number); }

QList<Snack *> sortedSnacks(Configuration const *configuration)
{
    QList<Snack *> snacks = configuration->snacks();
    snacks.removeAll(nullptr);
    std::stable_sort(snacks.begin(), snacks.end(), &Snack::planogramIdFromLeftToRight);
    return snacks;
}

} // namespace

SlaveMachineRequests::SlaveMachineRequests(QObject *parent)
    : QObject(parent)
{
    m_delayTimer.setSingleShot(true);
    m_retryTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &SlaveMachineRequests::checkAndManagePendingTransmissions);
    connect(&m_retryTimer, &QTimer::timeout, this, &SlaveMachineRequests::checkAndManagePendingTransmissions);
}

SlaveMachineRequests::~SlaveMachineRequests() = default;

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

bool SlaveMachineRequests::isPosition(int number)
{
    return number == BaseSlaveMachine::FirstSlaveMachine || number == BaseSlaveMachine::SecondSlaveMachine;
}

SlaveMachinesManager *SlaveMachineRequests::manager()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->slaveMachinesManager() : nullptr;
}

void SlaveMachineRequests::enqueuePendingTransmission(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, PendingTransmissionType type)
{
    m_queue.append(PendingTransmission { type, slaveMachineNumber });
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << " of type " << pendingTransmissionTypeToString(type) << " for"
        << slaveName(slaveMachineNumber);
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

BaseSlaveMachine::SlaveMachinesNumber SlaveMachineRequests::currentlyProcessedSlaveMachineForPricesDownload() const
{
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        if (m_pricesRunning[std::size_t(number)] > 0)
            return BaseSlaveMachine::SlaveMachinesNumber(number);
    }
    return BaseSlaveMachine::NoSlaveMachine;
}

BaseSlaveMachine::SlaveMachinesNumber SlaveMachineRequests::currentlyProcessedSlaveMachineForNamesDownload() const
{
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        if (m_namesRunning[std::size_t(number)] > 0)
            return BaseSlaveMachine::SlaveMachinesNumber(number);
    }
    return BaseSlaveMachine::NoSlaveMachine;
}

void SlaveMachineRequests::setCurrentlyProcessedSlaveMachineForPricesDownload(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    if (isPosition(slaveMachineNumber))
        ++m_pricesRunning[std::size_t(slaveMachineNumber)];
    else
        m_pricesRunning.fill(0);
    updateDownloading();
}

void SlaveMachineRequests::setCurrentlyProcessedSlaveMachineForNamesDownload(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    if (isPosition(slaveMachineNumber))
        ++m_namesRunning[std::size_t(slaveMachineNumber)];
    else
        m_namesRunning.fill(0);
    updateDownloading();
}

bool SlaveMachineRequests::isPricesOrNamesDownloadingActiveOnSelectedSlaveMachine(
    BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber) const
{
    return isPosition(slaveMachineNumber)
        && (m_pricesRunning[std::size_t(slaveMachineNumber)] > 0
            || m_namesRunning[std::size_t(slaveMachineNumber)] > 0);
}

void SlaveMachineRequests::setIsDowloadingPricesOrNamesOnSlaveMachines(bool downloading)
{
    if (m_downloading == downloading)
        return;
    m_downloading = downloading;
    emit isDowloadingPricesOrNamesOnSlaveMachinesChanged();
}

bool SlaveMachineRequests::isAnyTransferRunning() const
{
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        if (m_pricesRunning[std::size_t(number)] > 0 || m_namesRunning[std::size_t(number)] > 0)
            return true;
    }
    return false;
}

void SlaveMachineRequests::updateDownloading() { setIsDowloadingPricesOrNamesOnSlaveMachines(isAnyTransferRunning()); }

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

void SlaveMachineRequests::onBlockDelivered(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, int dataType)
{
    if (!isPosition(slaveMachineNumber))
        return;
    std::size_t const index = std::size_t(slaveMachineNumber);
    if (dataType == ReceivePricesZeroBandOnCan) {
        if (!m_pendingPrices[index].isEmpty()) {
            for (auto const &price : m_pendingPrices[index].takeFirst()) {
                if (price.first)
                    price.first->setMirrorPrice(price.second);
            }
        }
        releaseOne(m_pricesRunning[index]);
    } else if (dataType == ReceiveSelectionsNamesOnCan) {
        releaseOne(m_namesRunning[index]);
    }
}

void SlaveMachineRequests::onTransferFailed(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    if (!isPosition(slaveMachineNumber))
        return;
    std::size_t const index = std::size_t(slaveMachineNumber);
    m_pendingPrices[index].clear();
    m_pricesRunning[index] = 0;
    m_namesRunning[index] = 0;
}

void SlaveMachineRequests::clear()
{
    m_queue.clear();
    m_delayTimer.stop();
    m_retryTimer.stop();
    for (QList<PendingPrices> &pending : m_pendingPrices)
        pending.clear();
    m_pricesRunning.fill(0);
    m_namesRunning.fill(0);
    updateDownloading();
}

void SlaveMachineRequests::startHoldBack()
{
    m_retryTimer.stop();
    m_delayTimer.start(TimerScale::scaled(HoldBackDelay));
}

void SlaveMachineRequests::holdBack(PendingTransmission const &entry, char const *caller, char const *reason)
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << caller << reason << ", type" << pendingTransmissionTypeToString(entry.type) << " for"
        << slaveName(entry.slaveMachineNumber) << "kept at the head of the queue";
    m_queue.prepend(entry);
    startHoldBack();
}

void SlaveMachineRequests::runOn()
{
    if (checkAndManagePendingTransmissions() != QueueEmpty || isAnyTransferRunning())
        return;
    if (SlaveMachinesManager *slaves = manager())
        slaves->setColdMachineRemoteTemperatureStatus(Machine::EnableColdMachinesRemoteTemperature);
}

SlaveMachineRequests::PendingTransmissionStatus SlaveMachineRequests::checkAndManagePendingTransmissions()
{
    if (m_queue.isEmpty()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "Queue is empty";
        return QueueEmpty;
    }
    if (m_delayTimer.isActive()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Pending transmission of prices/names posponed because proper timer is already active";
        return TransmissionPending;
    }
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    SlaveMachinesManager const *slaves = manager();
    Payment const *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    if (!machine || !slaves || !payment) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << Q_FUNC_INFO << "No machine, slave machines manager or payment: prices and names update is delayed";
        startHoldBack();
        return TransmissionPending;
    }
    if (!slaves->isEnabled()) {
        // Nothing is armed while the feature is off.
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << Q_FUNC_INFO << "Slave machine manager is not enabled";
        return TransmissionPending;
    }
    if (machine->isErogating() || machine->isTechicalMenuOpened() || payment->deliveryInProgress()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << Q_FUNC_INFO
            << "Machine is erogating, techical menu' is opened or a vend is in progress, prices and names update is "
               "delayed";
        startHoldBack();
        return TransmissionPending;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Queue is not empty, size " << m_queue.size();
    PendingTransmission const entry = m_queue.takeFirst();
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Taked type" << pendingTransmissionTypeToString(entry.type) << " for"
        << slaveName(entry.slaveMachineNumber);
    if (slaves->isSelectedSlaveMachineActive(entry.slaveMachineNumber)) {
        if (entry.type == PendingTransmissionPrices)
            sendSelectionsPrices(entry.slaveMachineNumber);
        else if (entry.type == PendingTransmissionNames)
            sendSelectionsNames(entry.slaveMachineNumber);
        return TransmissionPending;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << slaveName(entry.slaveMachineNumber) << "is not active";
    if (m_queue.isEmpty()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "Queue is empty";
        return QueueEmpty;
    }
    m_retryTimer.start(TimerScale::scaled(InactiveSlaveRetryDelay));
    return TransmissionPending;
}

// Whether a block may go to the slave now: the manager enabled and the slave active; an inactive slave lets the
// queue run on. The lines begin with the caller's signature.
bool SlaveMachineRequests::slaveCanReceive(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, char const *caller)
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    SlaveMachinesManager *slaves = manager();
    if (!machine || !slaves)
        return false;
    if (!slaves->isEnabled()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines) << caller << "Slave machine manager is not enabled";
        return false;
    }
    if (!machine->isSelectedSlaveMachineActive(slaveMachineNumber)) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << caller << slaveName(slaveMachineNumber) << "is not active";
        runOn();
        return false;
    }
    return true;
}

void SlaveMachineRequests::sendSelectionsPrices(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    Payment const *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    Configuration *configuration = gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
    SlaveMachinesManager *slaves = manager();
    if (!payment || !configuration || !slaveCanReceive(slaveMachineNumber, Q_FUNC_INFO))
        return;
    if (payment->executiveAlignmentInProgress() || machine->isErogating()) {
        holdBack({ PendingTransmissionPrices, slaveMachineNumber }, Q_FUNC_INFO,
            "Executive alignment or erogation in progress");
        return;
    }
    QList<Snack *> const snacks = sortedSnacks(configuration);
    if (snacks.isEmpty()) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << Q_FUNC_INFO << "No snack product";
        runOn();
        return;
    }
    PhysicalMachine const &physicalMachine = *configuration->physicalMachine();
    SlaveSelectionsPrices prices;
    PendingPrices changed;
    bool fits = true;
    for (Snack *snack : snacks) {
        if (snack->slaveMachineNumber() != slaveMachineNumber)
            continue;
        bool fitting = true;
        int const price = SlaveSelectionsPrices::snackPrice(*snack, physicalMachine, &fitting);
        fits = fits && fitting;
        if (snack->planogramId() >= 0)
            prices.setValue(static_cast<unsigned int>(snack->planogramId()), static_cast<unsigned short>(price));
        if (price != snack->mirrorPrice())
            changed.append({ QPointer<Snack>(snack), price });
    }
    if (!fits) {
        // The slave never gets a wrapped price: the block waits for the price to be corrected.
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Selections prices are not transmitted to Slave machine" << slaveName(slaveMachineNumber)
            << "because a price does not fit";
        runOn();
        return;
    }
    if (changed.isEmpty()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Selections prices are not transmitted to Slave machine" << slaveName(slaveMachineNumber)
            << "because not changed";
        runOn();
        return;
    }
    setCurrentlyProcessedSlaveMachineForPricesDownload(slaveMachineNumber);
    m_pendingPrices[std::size_t(slaveMachineNumber)].append(changed);
    slaves->setColdMachineRemoteTemperatureStatus(Machine::DisableColdMachinesRemoteTemperature);
    if (slaves->sendSelectionsPrices(slaveMachineNumber, prices)) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Send selections prices to Slave machine" << slaveName(slaveMachineNumber);
        return;
    }
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Failed to send selections prices to Slave machine" << slaveName(slaveMachineNumber);
    m_pendingPrices[std::size_t(slaveMachineNumber)].removeLast();
    releaseOne(m_pricesRunning[std::size_t(slaveMachineNumber)]);
    updateDownloading();
    runOn();
}

void SlaveMachineRequests::sendSelectionsNames(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber)
{
    Payment const *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    Configuration *configuration = gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
    SlaveMachinesManager *slaves = manager();
    if (!payment || !configuration || !slaveCanReceive(slaveMachineNumber, Q_FUNC_INFO))
        return;
    QList<Snack *> const snacks = sortedSnacks(configuration);
    if (snacks.isEmpty()) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << Q_FUNC_INFO << "No snack product";
        runOn();
        return;
    }
    SlaveSelectionsNames names;
    for (Snack *snack : snacks) {
        if (snack->slaveMachineNumber() == slaveMachineNumber)
            names.setSnackName(*snack);
    }
    setCurrentlyProcessedSlaveMachineForNamesDownload(slaveMachineNumber);
    slaves->setColdMachineRemoteTemperatureStatus(Machine::DisableColdMachinesRemoteTemperature);
    if (slaves->sendSelectionsNames(slaveMachineNumber, names)) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Send selections names to Slave machine" << slaveName(slaveMachineNumber);
        return;
    }
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Failed to send selections names to Slave machine" << slaveName(slaveMachineNumber);
    releaseOne(m_namesRunning[std::size_t(slaveMachineNumber)]);
    updateDownloading();
    runOn();
}

} // namespace MultiMachines
