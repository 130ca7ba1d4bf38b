/*
 * Runs the start-up dialogue with one slave as a chain of commands over CAN. start() sends the
 * EVADTS configuration request; the slave's reply brings the master configuration, and from there
 * acknowledgements lead on through bank mode, selection types and, for an RQ slave, the software
 * revision to the status upload request. The slave's answer to that starts a data transfer, whose
 * decoded statuses end the run with initializationDone. The last sent command is kept, since it
 * tells which step an acknowledgement belongs to. One timer spans the whole sequence and ends it
 * when a step stays unanswered.
 */
#include "multimachines/SlaveMachineInitializer.h"

#include "multimachines/DataTransmissionManager.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/commands/EVADTSCommands.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"
#include "multimachines/commands/VendCommands.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "coreenvironment/CoreEnvironment.h"
#include "payment/Payment.h"

#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"

#include <tuple>

namespace MultiMachines {

namespace slaveinit {

// Values of type() on which the sequence turns: this one is looked for in the slave's message, the
// next one in the master's own command once it is acknowledged.
constexpr int EvadtsConfiguration = 0;
constexpr int EvadtsMasterConfiguration = 10;

} // namespace slaveinit

// Messages of the slave that matter during start-up. Two of them move the sequence on, the EVADTS
// reply and the status upload; the other two just deliver values to store.
QList<int> const SlaveMachineInitializer::s_acceptedCommands { CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES,
    CanZt::BANK_UPLOAD_SELECTIONS_STATUS, CanZt::BANK_EVADTS_COMMAND, CanZt::BANK_SLAVE_SW_REV_RES };

SlaveMachineInitializer::SlaveMachineInitializer(CanZt::Channels channel, QObject *parent)
    : QObject(parent)
    , m_pDispatchRule(new CanDispatchRule(this))
    , m_pCanBus(CanBus::instance())
    , m_canBusNode(channel)
    , m_pProtocol(new MultiMachinesProtocol(this))
    , m_pDataTransmissionManager(new DataTransmissionManager(channel, this))
{
    m_pDispatchRule->setObjectName(QStringLiteral("SlaveMachineInitializer dispatcher"));
    init();
}

// The rule is a child of this object, so it has to leave the bus before Qt deletes the children.
SlaveMachineInitializer::~SlaveMachineInitializer()
{
    // At shutdown the bus may already be gone.
    if (CanBus::hasInstance() && m_pCanBus)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBus->removeDispatchRule(m_pDispatchRule);
    deletePreviouslySentCommand();
}

// Makes the connections that last for the object's whole life. Those to the bus node and the
// dispatch rule are made in start() and undone when a run ends.
void SlaveMachineInitializer::init()
{
    // Connected in the constructor and so ahead of outside listeners: with direct connections the
    // bus signals are already cut when the owner hears of the end.
    connect(this, &SlaveMachineInitializer::initializationDone, this, &SlaveMachineInitializer::disconnectSignals);
    connect(this, &SlaveMachineInitializer::initializationFailed, this, &SlaveMachineInitializer::disconnectSignals);
    m_sequenceTimer.setInterval(TimerScale::scaled(SequenceTimeout));
    m_sequenceTimer.setSingleShot(true);
    connect(&m_sequenceTimer, &QTimer::timeout, this, &SlaveMachineInitializer::onSequenceTimeoutExpired);
    // Both ends of a run stop the timer, otherwise it would later report a failure for a sequence
    // that is over.
    connect(this, &SlaveMachineInitializer::initializationDone, &m_sequenceTimer, &QTimer::stop);
    connect(this, &SlaveMachineInitializer::initializationFailed, &m_sequenceTimer, &QTimer::stop);
    connect(m_pDataTransmissionManager, &DataTransmissionManager::requestedDataReceived, this,
        &SlaveMachineInitializer::onDataReceived);
    connect(m_pDataTransmissionManager, &DataTransmissionManager::requestFailed, this,
        &SlaveMachineInitializer::onDataRequestFailed);
}

void SlaveMachineInitializer::deletePreviouslySentCommand() { m_pPreviouslySentCommand.reset(); }

// Meant for one call per run, as the connections below carry no unique flag and a repeated start
// would have each message and answer handled twice. The address is copied, so later changes in the
// owner do not affect this run.
void SlaveMachineInitializer::start(int remoteMachineAddress)
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachineInitializer: Start";
    if (m_started)
        printAssertMsg("m_started == false", "SlaveMachineInitializer already started", __FILE__, __LINE__);
    m_remoteMachineAddress = remoteMachineAddress;

    bool ok = bool(
        connect(m_pDispatchRule, &CanDispatchRule::messageMatched, this, &SlaveMachineInitializer::onMessageReceived));
    if (!ok)
        printAssertMsg("ok", "Failed to connect CanDispatchRule to SlaveMachineInitializer", __FILE__, __LINE__);
    ok = bool(
        connect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &SlaveMachineInitializer::onAnswerReceived));
    if (!ok)
        printAssertMsg("ok", "Failed to connect CanBusNode to SlaveMachineInitializer", __FILE__, __LINE__);
    ok = bool(connect(&m_canBusNode, &CanBusNode::answerError, this, &SlaveMachineInitializer::onAnswerReceived));
    if (!ok)
        printAssertMsg("ok", "Failed to connect CanBusNode to SlaveMachineInitializer", __FILE__, __LINE__);

    // Limits the matches to BatteryCommand messages coming from the slave being initialised, so
    // the traffic of other slaves does not disturb the sequence.
    m_pDispatchRule->setObjectName(QStringLiteral("SlaveMachineInitializer dispatcher"));
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setSourceAddressList(m_remoteMachineAddress);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(CanZt::BatteryCommand);
    if (m_pCanBus)
        m_pCanBus->addDispatchRule(m_pDispatchRule);

    // Set before the first command goes out, because onAnswerReceived() discards acknowledgements
    // while this is false.
    m_started = true;
    emit initializationStarted();
    // Started once for the whole sequence and not renewed at each step, so all exchanges together,
    // including the data transfer, must fit into SequenceTimeout.
    m_sequenceTimer.start(TimerScale::scaled(SequenceTimeout));
    // A refused request is answered by nothing: the sequence time-out ends the initialisation, as for a silent
    // slave.
    if (!sendEVADTSConfigurationRequest())
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << "SlaveMachineInitializer: Failed to send the EVADTS configuration request";
}

// First step. Its acknowledgement does not advance the sequence; the slave's own configuration
// message does, in onMessageReceived().
bool SlaveMachineInitializer::sendEVADTSConfigurationRequest()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachineInitializer: Sending EVADTSConfigurationRequest";
    return sendCommandOnCanBus(new Commands::EVADTSConfigurationRequest());
}

// Second step, sent in reply to the slave's configuration. Its acknowledgement leads to
// sendBankMode().
bool SlaveMachineInitializer::sendEVADTSMasterConfig()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachineInitializer: Sending EVADTSMasterConfig";
    auto *pCommand = new Commands::EVADTSMasterConfig();
    pCommand->setMode(Commands::EVADTSMasterConfig::Always);
    return sendCommandOnCanBus(pCommand);
}

bool SlaveMachineInitializer::sendBankMode()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachineInitializer: Sending BankMode";
    auto *pCommand = new Commands::BankMode();
    pCommand->setTouchPatternMode(Commands::BankMode::TouchPatternAll);
    // Without a core environment or a payment object the command still goes out, with immediate
    // change set to false, so the sequence does not stall on a missing setting.
    Payment const *pPayment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    if (pPayment) {
        pCommand->setMasterImediateChange(pPayment->immediateChange());
    } else {
        pCommand->setMasterImediateChange(false);
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << "SlaveMachineInitializer: No possibility to update Immediate change value to send Bank Mode command";
    }
    return sendCommandOnCanBus(pCommand);
}

bool SlaveMachineInitializer::sendMaster4xx6xxSlavesTypesRequest()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachineInitializer: Sending BankMaster4xx6xxSlavesTypesRequest";
    return sendCommandOnCanBus(new Commands::Master4xx6xxSlavesTypesRequest());
}

bool SlaveMachineInitializer::sendSlaveSoftwareRevisionRequest()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachineInitializer: Sending BankSlaveSwRevRequest";
    return sendCommandOnCanBus(new Commands::SlaveSoftwareRevisionRequest());
}

// Last command of the sequence. What follows depends on the slave's BANK_UPLOAD_SELECTIONS_STATUS
// message, which starts the data transfer.
bool SlaveMachineInitializer::sendUploadSlectionStatusRequest()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachineInitializer: Sending BankUploadSelectionStatusRequest";
    return sendCommandOnCanBus(new Commands::UploadSelectionsStatusRequest());
}

// Takes ownership of the command whatever the result. Once the bus has accepted the message, the
// command is kept for onAnswerReceived(); on failure it is freed on return.
bool SlaveMachineInitializer::sendCommandOnCanBus(MultiMachines::Commands::MultiMachineCommand *pCommand)
{
    std::unique_ptr<Commands::MultiMachineCommand> command(pCommand);
    if (!command) {
        printAssertMsg("", "Invalid parameter: NULL command", __FILE__, __LINE__);
        return false;
    }
    // Copied now, since the command itself is moved away before this function ends.
    QString const name = MultiMachinesProtocol::commmandToString(command->command());
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(*command);
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Failed to encode" << name << "command";
        return false;
    }
    // The kind of command travels inside the encoded data, while on the bus each of them goes out
    // as BatteryCommand from the CPU board to the slave.
    pMessage->setCommand(CanZt::BatteryCommand);
    pMessage->setDestinationAddress(m_remoteMachineAddress);
    pMessage->setSourceAddress(CanZt::Address::cpuBoard());
    bool const sent = m_pCanBus && m_pCanBus->send(pMessage, &m_canBusNode);
    // With no bus nobody has taken the message, so it is deleted here; otherwise it is left to the
    // bus.
    if (!m_pCanBus)
        delete pMessage;
    if (!sent) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << "SlaveMachineInitializer: Failed to send" << name << "command";
        // Forgets the earlier command too, so a late acknowledgement of it cannot push the
        // sequence on after a failed step.
        deletePreviouslySentCommand();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachineInitializer:" << name << "command sent";
    m_pPreviouslySentCommand = std::move(command);
    return true;
}

// Advances the sequence on acknowledgements. The answer does not say which command it belongs to,
// so the kept command decides the next step.
void SlaveMachineInitializer::onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage>)
{
    // Nothing is awaited, for instance because the acknowledgement was already handled and the
    // next command has not been sent yet.
    if (!m_pPreviouslySentCommand)
        return;
    if (!m_started) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines | Log::CanBus)
            << "A initialization response detected but initialization was not started";
        return;
    }
    // An error answer ends the run at once instead of waiting for the sequence timer.
    if (answer.type() != CanAnswer::Acknowledged) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines | Log::CanBus)
            << "SlaveMachineInitializer: Receive an anwser which is not an ACK";
        emit initializationFailed();
        return;
    }
    int const command = m_pPreviouslySentCommand->command();
    QString const name = MultiMachinesProtocol::commmandToString(command);
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines | Log::CanBus)
        << "SlaveMachineInitializer: ACK received for" << name << "command";
    switch (command) {
    case CanZt::BANK_EVADTS_COMMAND: {
        auto const *pEvadts = dynamic_cast<Commands::AbstractEVADTSCommand const *>(m_pPreviouslySentCommand.get());
        int const type = pEvadts ? pEvadts->type() : -1;
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines | Log::CanBus)
            << "\tACKED" << name << "type :" << Commands::AbstractEVADTSCommand::typeToString(type);
        // Of the two EVADTS steps only the master configuration goes on from its acknowledgement.
        // For the configuration request the kept command stays until the next send replaces it.
        if (type == slaveinit::EvadtsMasterConfiguration) {
            deletePreviouslySentCommand();
            // A zero delay sends the next command from the event loop, after the handling of this
            // answer has returned, and not from inside the node's signal. The kept command is
            // deleted first, so a repeated acknowledgement in between is ignored.
            QTimer::singleShot(0, this, &SlaveMachineInitializer::sendBankMode);
        }
        break;
    }
    case CanZt::BANK_MODE:
        deletePreviouslySentCommand();
        QTimer::singleShot(0, this, &SlaveMachineInitializer::sendMaster4xx6xxSlavesTypesRequest);
        break;
    case CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES_REQ:
        deletePreviouslySentCommand();
        // An RQ slave is asked for its software revision before the statuses; for the other slaves
        // that step is skipped.
        if (m_isSlaveRQ)
            QTimer::singleShot(0, this, &SlaveMachineInitializer::sendSlaveSoftwareRevisionRequest);
        else
            QTimer::singleShot(0, this, &SlaveMachineInitializer::sendUploadSlectionStatusRequest);
        break;
    case CanZt::BANK_SLAVE_SW_REV_REQ:
        if (m_isSlaveRQ) {
            deletePreviouslySentCommand();
            // Here the upload request waits for RevisionToUploadDelay, scaled, where the other
            // steps follow without delay.
            QTimer::singleShot(TimerScale::scaled(RevisionToUploadDelay), this,
                &SlaveMachineInitializer::sendUploadSlectionStatusRequest);
        }
        break;
    default:
        break;
    }
}

// Handles what the slave sends by itself, as opposed to the acknowledgements in
// onAnswerReceived(). Messages that cannot be decoded or are not in the accepted list leave the
// sequence where it is.
void SlaveMachineInitializer::onMessageReceived(QSharedPointer<const CanMessage> pMessage)
{
    if (!pMessage)
        return;
    if (pMessage->command() != CanZt::BatteryCommand) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Received a message which should be by-passed (command"
            << CanZt::commandCanToString(pMessage->command());
        return;
    }
    std::unique_ptr<Commands::MultiMachineCommand const> record(
        MultiMachinesProtocol::decodeMultiMachineCommand(pMessage));
    if (!record) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Failed to decode received message !" << pMessage->dataToString();
        return;
    }
    int const command = record->command();
    if (!s_acceptedCommands.contains(command))
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachineInitializer: Received" << MultiMachinesProtocol::commmandToString(command);
    switch (command) {
    case CanZt::BANK_EVADTS_COMMAND: {
        // The type is checked because several EVADTS commands share this command number, and just
        // the configuration reply may trigger the second step.
        auto const *pEvadts = dynamic_cast<Commands::AbstractEVADTSCommand const *>(record.get());
        // As above: the sequence time-out ends an initialisation whose answer was refused.
        if (pEvadts && pEvadts->type() == slaveinit::EvadtsConfiguration && !sendEVADTSMasterConfig())
            LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
                << "SlaveMachineInitializer: Failed to send the EVADTS master configuration";
        break;
    }
    case CanZt::BANK_SLAVE_SW_REV_RES: {
        auto const *pRevision = dynamic_cast<Commands::SlaveSoftwareRevisionReply const *>(record.get());
        if (!pRevision)
            break;
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "SlaveMachineInitializer: Slave machine software version =" << pRevision->revision();
        // Stored for the owner to read at the end. The sequence does not wait for this value,
        // since the acknowledgement of the request has already scheduled the next step.
        m_softwareVersion = pRevision->revision();
        break;
    }
    case CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES: {
        auto const *pTypes = dynamic_cast<Commands::Master4xx6xxSlavesTypesReply const *>(record.get());
        if (!pTypes)
            break;
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "SlaveMachineInitializer: Slave machine selection's type ="
            << BaseSlaveMachine::slaveSelectionTypeToString(pTypes->selectionType());
        // Kept in the same way, for the owner to copy through selectionsType() when the
        // initialisation is done.
        m_selectionsType = pTypes->selectionType();
        break;
    }
    case CanZt::BANK_UPLOAD_SELECTIONS_STATUS:
        // The manager gets its address here, just before its first use in a run; the request must
        // not go out ahead of it.
        m_pDataTransmissionManager->setRemoteMachineAddress(m_remoteMachineAddress);
        m_pDataTransmissionManager->requestData(SendSelectionsStatusToMaster);
        break;
    default:
        break;
    }
}

// Final step. Data of another type or data that cannot be decoded does not end the run; it stays
// open until usable statuses arrive or the timer expires.
void SlaveMachineInitializer::onDataReceived(MultiMachines::DataTransmissionType dataType, const QByteArray &data)
{
    if (dataType != SendSelectionsStatusToMaster)
        return;
    SlaveSelectionsStatuses statuses;
    if (!MultiMachinesProtocol::decodeSelectionsStatuses(data, statuses)) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Failed to decode selections statuses from the received DataTransmission command";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachineInitializer: Selections' statuses received";
    // The statuses go out before the end is announced, because the owner disconnects from this
    // object on initializationDone and would miss them afterwards.
    emit selectionsStatusesReceived(statuses);
    emit initializationDone();
}

void SlaveMachineInitializer::onDataRequestFailed()
{
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << "SlaveMachineInitializer: Data transmission error. Init/Sync failed";
    // Cleared before the signal, so that slots running on it no longer find a run in progress.
    m_started = false;
    emit initializationFailed();
}

// Reached when the chain stopped anywhere: a silent slave, a command the bus refused, or data that
// could not be decoded.
void SlaveMachineInitializer::onSequenceTimeoutExpired()
{
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << "SlaveMachineInitializer: Slave machine init/sync sequence timed out. Init failed !";
    m_started = false;
    emit initializationFailed();
}

// Undoes the connections made by start(), so traffic arriving after the end no longer drives the
// sequence. The rule itself stays on the bus until the destructor removes it.
void SlaveMachineInitializer::disconnectSignals()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << Q_FUNC_INFO;
    disconnect(m_pDispatchRule, &CanDispatchRule::messageMatched, this, &SlaveMachineInitializer::onMessageReceived);
    disconnect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &SlaveMachineInitializer::onAnswerReceived);
    disconnect(&m_canBusNode, &CanBusNode::answerError, this, &SlaveMachineInitializer::onAnswerReceived);
}

} // namespace MultiMachines
