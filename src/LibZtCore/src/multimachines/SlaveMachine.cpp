/*
 * Drives one remote slave from the master. The constructor builds the components and wires their
 * signals to the slave's own, setAddress() hands them the CAN address, and init() schedules a
 * temporary initializer that talks the slave through its start-up sequence. When that succeeds its
 * results are copied, it is dropped, and the bus connections for normal work are made. From then
 * on a status announcement from the slave leads to a data request, postponed while a vend or a
 * selection is under way, whose decoded answer takes the same path as the statuses of the
 * initialisation. Vends, prices, names and the setup import are refused until isInitialized()
 * holds.
 */
#include "multimachines/SlaveMachine.h"

#include "multimachines/DataTransmissionManager.h"
#include "multimachines/EVADTSEventsManager.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/RemoteRqSetupManager.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "multimachines/RemoteVendingManager.h"
#include "multimachines/SlaveMachineInitializer.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "coreenvironment/CoreEnvironment.h"
#include "evadts/EvadtsReport.h"
#include "userselection/UserSelectionManager.h"

#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"

#include <memory>
#include <tuple>

namespace MultiMachines {

// The dispatch rule lets through every BatteryCommand message of this slave, so this list picks
// out the sub-commands handled here; the others are dropped without a log entry.
QList<int> const SlaveMachine::s_acceptedCommands { CanZt::BANK_UPLOAD_SELECTIONS_STATUS };

// The components are created with this object as parent, so Qt deletes them with it. The
// initializer is not among them: init() creates it on demand, without a parent.
SlaveMachine::SlaveMachine(SlaveMachinesNumber number, CanZt::Channels channel, QObject *parent)
    : AbstractSlaveMachine(parent)
    , m_pRemoteVendingManager(new RemoteVendingManager(channel, this))
    , m_pRemoteDisplay(new RemoteDisplay(channel, this))
    , m_pEvadtsEventsManager(new EVADTSEventsManager(channel, this))
    , m_pRemoteTemperatureManager(new RemoteTemperatureManager(channel, this))
    , m_pRqSetupManager(new RemoteRqSetupManager(channel, this))
    , m_pDispatchRule(new CanDispatchRule(this))
    , m_pCanBus(CanBus::instance())
    , m_canBusNode(channel)
    , m_pProtocol(new MultiMachinesProtocol(this))
    , m_pDataTransmissionManager(new DataTransmissionManager(channel, this))
{
    setMachineNumber(number);
    setChannelId(channel);
    // Gives the base class the same object under its abstract type; ownership stays with this
    // object as its parent.
    m_abstractVendingManager = m_pRemoteVendingManager;

    connect(m_pRemoteVendingManager, &AbstractRemoteVendingManager::vendSucceeded, this,
        &SlaveMachine::onErogationSucceeded);
    connect(m_pRemoteVendingManager, &AbstractRemoteVendingManager::vendFailed, this, &SlaveMachine::onErogationFailed);
    connect(m_pRemoteVendingManager, &AbstractRemoteVendingManager::communicationError, this,
        &AbstractSlaveMachine::communicationError);
    connect(m_pRemoteVendingManager, &RemoteVendingManager::selectionStatusReceived, this,
        &AbstractSlaveMachine::selectionStatusReceived);
    connect(m_pEvadtsEventsManager, &EVADTSEventsManager::evadtsEventsReceived, this,
        &AbstractSlaveMachine::evadtsEventsReceived);
    // The report travels shared from the events manager; listeners of the slave take it by reference.
    connect(m_pEvadtsEventsManager, &EVADTSEventsManager::evadtsReportReceived, this,
        [this](QSharedPointer<const EvadtsReport> report) {
            // The report is dereferenced for the signal, so a null one must stop here.
            if (report)
                emit evadtsReportReceived(*report);
        });
    connect(m_pEvadtsEventsManager, &EVADTSEventsManager::communicationError, this,
        &AbstractSlaveMachine::communicationError);
    connect(m_pDataTransmissionManager, &DataTransmissionManager::communicationError, this,
        &AbstractSlaveMachine::communicationError);
    // A second connection on the same signal: the one above tells the outside, this one ends the
    // wait for requested data.
    connect(m_pDataTransmissionManager, &DataTransmissionManager::communicationError, this,
        &SlaveMachine::onDtmCommunicationError);
    connect(m_pDataTransmissionManager, &DataTransmissionManager::dataSent, this, &AbstractSlaveMachine::dataSent);
    connect(m_pDataTransmissionManager, &DataTransmissionManager::sendingFailed, this,
        &AbstractSlaveMachine::sendingFailed);
    connect(
        m_pRqSetupManager, &RemoteRqSetupManager::communicationError, this, &AbstractSlaveMachine::communicationError);

    // The rule matches on two conditions, the slave's address as source and BatteryCommand as
    // command. Adding it to the bus here delivers nothing to this object yet, since messageMatched
    // is connected in onInitSucceeded().
    m_pDispatchRule->setObjectName(QStringLiteral("SlaveMachine dispatcher"));
    m_pDispatchRule->setSourceAddressList(address());
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(CanZt::BatteryCommand);
    if (m_pCanBus)
        m_pCanBus->addDispatchRule(m_pDispatchRule);
}

SlaveMachine::~SlaveMachine()
{
    // Deferred: the slave may go from within the handling of one of the initializer's signals.
    if (m_pSlaveMachineInitializer) {
        // Cuts the signals first, so that nothing the initializer emits before its deferred
        // deletion reaches a half-destroyed slave.
        m_pSlaveMachineInitializer->disconnect(this);
        m_pSlaveMachineInitializer->deleteLater();
    }
    // The rule is a child of this object and is deleted right after this body, so the bus must let
    // go of it first. The instance check covers a shutdown in which the bus went before the slave.
    if (CanBus::hasInstance() && m_pCanBus)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBus->removeDispatchRule(m_pDispatchRule);
}

// Must reach each component that talks to the slave, or that one would go on using the former
// address. The rule's source list changes too, otherwise messages from the new address would not
// match. An initializer already running keeps the address it was started with.
void SlaveMachine::setAddress(int address)
{
    AbstractSlaveMachine::setAddress(address);
    m_pRemoteVendingManager->setRemoteMachineAddress(address);
    // Runs on each call of setAddress(), even when the address is the same as before.
    m_pRemoteVendingManager->init();
    m_pEvadtsEventsManager->setSlaveMachineAddress(address);
    m_pDispatchRule->setSourceAddressList(address);
    m_pDataTransmissionManager->setRemoteMachineAddress(address);
    m_pRemoteDisplay->setRemoteMachineAddress(address);
    m_pRemoteTemperatureManager->setRemoteMachineAddress(address);
    m_pRqSetupManager->setRemoteMachineAddress(address);
}

// False during the delay between init() and the real start; isStartPending() covers that interval.
bool SlaveMachine::isInitializationStarted() const
{
    return m_pSlaveMachineInitializer && m_pSlaveMachineInitializer->isStarted();
}

bool SlaveMachine::exportSetup(QString const &folder, QString const &fileName, QString &errorMessage)
{
    return m_pRqSetupManager->exportSetup(folder, fileName, errorMessage);
}

bool SlaveMachine::saveSetup() { return m_pRqSetupManager->saveSetup(); }

// Before the initialisation has succeeded nothing is sent and errorText is filled here; afterwards
// the setup manager receives errorText along with the path.
bool SlaveMachine::importSetup(QString const &filePath, QString &errorText)
{
    if (!isInitialized()) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't send Rq Slave machine Setup since the slave machine is not initialized yet.";
        errorText = QStringLiteral("Error is slave machine not initialized yet");
        return false;
    }
    return m_pRqSetupManager->importSetup(filePath, errorText);
}

// Repeated calls are harmless to the sequence. With the delay of 500 ms unscaled, a second call
// 200 ms after the first finds m_startPending set and returns, so one start follows at 500 ms.
// After a finished or failed run the pointer is null and a new initializer is built.
void SlaveMachine::init()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Init machine address" << address() << "isSlaveRq:" << (isSlaveRQ() ? "true" : "false");
    if (!m_pSlaveMachineInitializer) {
        // No parent is given, so dropInitializer() or the destructor has to delete it.
        m_pSlaveMachineInitializer = new SlaveMachineInitializer(channelId(), nullptr);
        // Read at creation: a later change of isSlaveRQ() does not reach an initializer that
        // already exists.
        m_pSlaveMachineInitializer->setIsSlaveRQ(isSlaveRQ());
        connect(m_pSlaveMachineInitializer, &SlaveMachineInitializer::selectionsStatusesReceived, this,
            &SlaveMachine::onSelectionsStatusesReceived);
        connect(m_pSlaveMachineInitializer, &SlaveMachineInitializer::initializationDone, this,
            &SlaveMachine::onInitSucceeded);
        connect(m_pSlaveMachineInitializer, &SlaveMachineInitializer::initializationFailed, this,
            &SlaveMachine::onInitFailed);
        connect(m_pSlaveMachineInitializer, &SlaveMachineInitializer::initializationStarted, this,
            &SlaveMachine::onInitStart);
        connect(m_pSlaveMachineInitializer, &SlaveMachineInitializer::communicationError, this,
            &AbstractSlaveMachine::communicationError);
    }
    // One start at a time: a second one would connect the initializer twice and double every exchange.
    if (m_startPending || m_pSlaveMachineInitializer->isStarted())
        return;
    m_startPending = true;
    // With this object as context the call is cancelled if the slave is destroyed during the
    // delay.
    QTimer::singleShot(TimerScale::scaled(InitializationStartDelay), this, &SlaveMachine::startSlaveMachineInitializer);
}

void SlaveMachine::startSlaveMachineInitializer()
{
    // Cleared before the start, since from here on isStarted() takes over as the guard in init().
    // The address is read now and not in init(), so a change made during the delay still counts.
    m_startPending = false;
    if (m_pSlaveMachineInitializer)
        m_pSlaveMachineInitializer->start(address());
}

// Called from slots that run on the initializer's own signals, hence the deferred deletion.
// Disconnecting keeps late signals away from the slave, and clearing the pointer at once lets
// init() build a new initializer and sends status announcements down the normal path before the
// old one is gone.
void SlaveMachine::dropInitializer()
{
    if (!m_pSlaveMachineInitializer)
        return;
    m_pSlaveMachineInitializer->disconnect(this);
    m_pSlaveMachineInitializer->deleteLater();
    m_pSlaveMachineInitializer = nullptr;
}

// Turns a finished start-up sequence into a working slave. The order matters: results are read
// while the initializer still exists, it is dropped, and then the base class is told, so code
// reacting to the success already finds no initializer.
void SlaveMachine::onInitSucceeded()
{
    if (m_pSlaveMachineInitializer) {
        setSelectionsType(m_pSlaveMachineInitializer->selectionsType());
        setSlaveSoftwareVersion(m_pSlaveMachineInitializer->softwareVersion());
        dropInitializer();
    }
    AbstractSlaveMachine::onInitSucceeded();

    // Unique: a later initialisation must not double the deliveries.
    connect(m_pDispatchRule, &CanDispatchRule::messageMatched, this, &SlaveMachine::onMessageReceived,
        Qt::UniqueConnection);
    connect(&m_canBusNode, &CanBusNode::answerError, this, &SlaveMachine::onAnswerReceived, Qt::UniqueConnection);
    connect(
        &m_canBusNode, &CanBusNode::answerAcknowledged, this, &SlaveMachine::onAnswerReceived, Qt::UniqueConnection);

    // Done after success and not in the constructor, so these components join the bus traffic once
    // the start-up exchange is over.
    m_pEvadtsEventsManager->connectToCanBus();
    m_pRemoteDisplay->connectToCanBus();
    m_pRemoteTemperatureManager->connectToCanBus();
    m_pRqSetupManager->connectToCanBus();
    connect(m_pRqSetupManager, &RemoteRqSetupManager::rqExportStarted, this, &SlaveMachine::rqExportStarted,
        Qt::UniqueConnection);
    connect(m_pRqSetupManager, &RemoteRqSetupManager::rqExportCompleted, this, &SlaveMachine::rqExportCompleted,
        Qt::UniqueConnection);
    connect(m_pRqSetupManager, &RemoteRqSetupManager::updatePercentageDataReceived, this,
        &SlaveMachine::updatePercentageDataReceived, Qt::UniqueConnection);
    connect(m_pRqSetupManager, &RemoteRqSetupManager::rqImportStarted, this, &SlaveMachine::rqImportStarted,
        Qt::UniqueConnection);
    connect(m_pRqSetupManager, &RemoteRqSetupManager::rqImportCompleted, this, &SlaveMachine::rqImportCompleted,
        Qt::UniqueConnection);
    connect(m_pRqSetupManager, &RemoteRqSetupManager::updatePercentageDataTransmitted, this,
        &SlaveMachine::updatePercentageDataTransmitted, Qt::UniqueConnection);
}

// The initializer goes even though it failed, so the next init() starts from a fresh one. None of
// the connections of onInitSucceeded() are made here.
void SlaveMachine::onInitFailed()
{
    AbstractSlaveMachine::onInitFailed();
    dropInitializer();
}

void SlaveMachine::onInitStart() { AbstractSlaveMachine::onInitStart(); }

// Handles the slave's announcement that its selection statuses have changed. The announcement
// carries no statuses to use here: it triggers a separate data request whose answer arrives in
// onRequestedDataReceived().
void SlaveMachine::onMessageReceived(QSharedPointer<const CanMessage> message)
{
    if (!message)
        return;
    if (message->command() != CanZt::BatteryCommand) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Received a message which should be by-passed (command"
            << CanZt::commandCanToString(message->command());
        return;
    }
    // The decoder returns a raw pointer; holding it here frees the record on each of the returns
    // below.
    std::unique_ptr<Commands::MultiMachineCommand const> record(
        MultiMachinesProtocol::decodeMultiMachineCommand(message));
    if (!record) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Failed to decode received message !" << message->dataToString();
        return;
    }
    if (!s_acceptedCommands.contains(record->command()))
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachine: Received" << MultiMachinesProtocol::commmandToString(record->command());
    // Three cases. Without an initializer the slave is in normal work and the fetch may have to
    // wait for a vend. With one that has not started, the statuses are requested at once. With one
    // that runs, nothing is done.
    if (!m_pSlaveMachineInitializer)
        onCheckErogationStatus();
    else if (!m_pSlaveMachineInitializer->isStarted())
        connectDtmToSlaveMachine();
    // A running initialisation fetches the statuses itself.
}

// Runs both on an announcement and on the timer's expiry. Several announcements during a vend
// collapse into one fetch: the first starts the timer and the later ones return while it is
// active.
void SlaveMachine::onCheckErogationStatus()
{
    if (m_statusCheckTimer.isActive()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Selections status upload postponed because proper timer is already active";
        return;
    }
    UserSelectionManager const *pSelection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    // A product selected by the customer counts like a running vend, so the statuses are not
    // fetched between the choice and the vend. Without a core environment the vend state alone
    // decides.
    if (isErogating() || (pSelection && pSelection->isProductSelected())) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Selections status upload postopend because the selected Slave machine is erogating";
        // Single shot, so the timer is already inactive when its slot runs and the check at the
        // top lets that call through. If the slave is still busy, the timer is armed again: a vend
        // of 7 s that began just before the announcement gives checks at 3, 6 and 9 s, the last of
        // which fetches.
        m_statusCheckTimer.setSingleShot(true);
        m_statusCheckTimer.setInterval(TimerScale::scaled(StatusCheckInterval));
        connect(
            &m_statusCheckTimer, &QTimer::timeout, this, &SlaveMachine::onCheckErogationStatus, Qt::UniqueConnection);
        m_statusCheckTimer.start();
        return;
    }
    disconnect(&m_statusCheckTimer, &QTimer::timeout, this, &SlaveMachine::onCheckErogationStatus);
    connectDtmToSlaveMachine();
}

// Listens for the data just for the length of one request. The unique flag keeps a repeated call
// from delivering the same answer twice.
void SlaveMachine::connectDtmToSlaveMachine()
{
    connect(m_pDataTransmissionManager, &DataTransmissionManager::requestedDataReceived, this,
        &SlaveMachine::onRequestedDataReceived, Qt::UniqueConnection);
    m_pDataTransmissionManager->requestData(SendSelectionsStatusToMaster);
}

void SlaveMachine::onRequestedDataReceived(MultiMachines::DataTransmissionType dataType, QByteArray data)
{
    // Ends the listening that connectDtmToSlaveMachine() began, before anything else can return
    // early.
    disconnect(m_pDataTransmissionManager, &DataTransmissionManager::requestedDataReceived, this,
        &SlaveMachine::onRequestedDataReceived);
    if (dataType != SendSelectionsStatusToMaster)
        return;
    SlaveSelectionsStatuses statuses;
    if (!MultiMachinesProtocol::decodeSelectionsStatuses(data, statuses)) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Failed to decode selections statuses";
        return;
    }
    // Same path as the statuses fetched by the initializer, so both sources update the slave
    // alike.
    onSelectionsStatusesReceived(statuses);
}

// A failed transfer brings no data, so the wait is ended here; the next announcement connects
// again.
void SlaveMachine::onDtmCommunicationError()
{
    disconnect(m_pDataTransmissionManager, &DataTransmissionManager::requestedDataReceived, this,
        &SlaveMachine::onRequestedDataReceived);
}

bool SlaveMachine::isSelectionAvailable(int selectionNumber, bool isPromotion)
{
    if (!isInitialized()) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "Can't check if selection in available on a non inialialized slave machine. Aborting !";
        return false;
    }
    return m_pRemoteVendingManager->isSelectionAvailable(selectionNumber, isPromotion);
}

// A refusal for lack of initialisation is also signalled as erogationFailed, so callers waiting
// for a signal get one besides the false result.
bool SlaveMachine::erogateSelection(int selectionNumber, int price)
{
    if (!isInitialized()) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << "Can't erogate a selection on a non inialialized slave machine. Aborting !";
        emit erogationFailed();
        return false;
    }
    bool const started = m_pRemoteVendingManager->startVendSequence(selectionNumber, price);
    // Follows the manager's answer: a refused start leaves the slave idle, and a started one holds
    // back status fetches in onCheckErogationStatus().
    setErogating(started);
    return started;
}

// The prices are packed into one byte block and given to the transmission manager under a type
// that tells prices from names. If the encoding fails, nothing is sent.
bool SlaveMachine::sendSelectionsPrices(MultiMachines::SlaveSelectionsPrices prices)
{
    if (!isInitialized()) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't send prices since the slave machine is not initialized yet.";
        return false;
    }
    QByteArray bytes;
    if (!MultiMachinesProtocol::encodeSlaveSelectionMap(prices, bytes)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Failed to encode SlaveSelectionsMap";
        return false;
    }
    return m_pDataTransmissionManager->sendData(ReceivePricesZeroBandOnCan, bytes);
}

bool SlaveMachine::sendSelectionsNames(MultiMachines::SlaveSelectionsNames names)
{
    if (!isInitialized()) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't send names since the slave machine is not initialized yet.";
        return false;
    }
    QByteArray bytes;
    if (!MultiMachinesProtocol::encodeSlaveSelectionMap(names, bytes)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Failed to encode SlaveSelectionsMap";
        return false;
    }
    return m_pDataTransmissionManager->sendData(ReceiveSelectionsNamesOnCan, bytes);
}

// Takes over the message. With no bus it is deleted here; once handed to the bus it is not touched
// again, which is why the sub-command and its name are read beforehand.
bool SlaveMachine::sendCommandOnCanBus(CanMessage *pMessage)
{
    if (!pMessage) {
        printAssertMsg("pMessage", "Invalid parameter: NULL message", __FILE__, __LINE__);
        return false;
    }
    // The sub-command sits in the first two data bytes, so a message with 0 or 1 data bytes, or
    // with another command, is noted as NO_BANK_COMMAND and its acknowledgement is not logged.
    m_pendingSubCommand = pMessage->command() == CanZt::BatteryCommand && pMessage->dataSize() >= 2
        ? pMessage->dataUnsignedShortAt(0)
        : int(CanZt::NO_BANK_COMMAND);
    QString const name = MultiMachinesProtocol::commmandToString(m_pendingSubCommand);
    bool const sent = m_pCanBus && m_pCanBus->send(pMessage, &m_canBusNode);
    if (!m_pCanBus)
        delete pMessage;
    if (!sent) {
        LogFormatter(LogLevel::Error).log(Log::CanBus | Log::MultiMachines)
            << "SlaveMachine: Failed to send" << name << "command";
        // Nothing went out, so an acknowledgement arriving later must not be credited to this
        // command.
        m_pendingSubCommand = CanZt::NO_BANK_COMMAND;
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::CanBus | Log::MultiMachines) << "SlaveMachine:" << name << "command sent";
    return true;
}

// Logs the acknowledgement of the last command sent by sendCommandOnCanBus(). Both the error and
// the acknowledge signal of the node lead here, so the type is checked first.
void SlaveMachine::onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage>)
{
    if (answer.type() != CanAnswer::Acknowledged || m_pendingSubCommand == CanZt::NO_BANK_COMMAND)
        return;
    LogFormatter(LogLevel::Debug).log(Log::CanBus | Log::MultiMachines)
        << "SlaveMachine: ACK received for" << MultiMachinesProtocol::commmandToString(m_pendingSubCommand)
        << "command";
    m_pendingSubCommand = CanZt::NO_BANK_COMMAND;
}

} // namespace MultiMachines
