/*
 * Runs one exchange at a time on the CAN bus: an event announcement from the slave starts a
 * collection, which sends the data request and then appends data frames to a buffer. When the
 * announced count is reached, the buffer is parsed, the results go out as signals, the two closing
 * frames are sent and the state is cleared. The collecting flag, the two counters and the buffer
 * are the shared state; reset() puts all four back together. Failed sends and bad answers are
 * reported through communicationError.
 */
#include "multimachines/EVADTSEventsManager.h"

#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/commands/EVADTSCommands.h"

#include "evadts/EvadtsReport.h"

#include "Log.h"
#include "LogFormatter.h"
#include "LogManager.h"

#include "canbus/CanDispatchRule.h"

#include <memory>

namespace MultiMachines {

// Type 9 is the slave's announcement and type 4 a data frame; other types decode correctly but are
// dropped without a log line.
QList<int> const EVADTSEventsManager::s_acceptedEVADTSCommands { 9, 4 };

EVADTSEventsManager::EVADTSEventsManager(CanZt::Channels channel, QObject *parent)
    : CanSenderReceiver(channel, parent)
{
    // The codec is stateless; the object is owned for its lifetime all the same.
    new MultiMachinesProtocol(this);
    // Registered by name so that the two signals can also cross a queued connection, which has to
    // copy their arguments.
    qRegisterMetaType<QList<Statistics::TelemetryEvent>>("QList<Statistics::TelemetryEvent>");
    qRegisterMetaType<QSharedPointer<const EvadtsReport>>("QSharedPointer<const EvadtsReport>");
    // Inside a constructor the virtual call resolves to this class's own version. The slave
    // address is still -1 here, so setSlaveMachineAddress has to configure the rule again.
    configureDispatchRule();
}

void EVADTSEventsManager::setSlaveMachineAddress(int address)
{
    m_slaveAddress = address;
    configureDispatchRule();
}

void EVADTSEventsManager::configureDispatchRule()
{
    m_pDispatchRule->setObjectName(QStringLiteral("EVADTSEventsManager CAN dispatcher"));
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setSourceAddressList(m_slaveAddress);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(CanZt::BatteryCommand);
}

CanMessage *EVADTSEventsManager::addressed(CanMessage *pMessage) const
{
    pMessage->setSourceAddress(CanZt::Address::cpuBoard());
    pMessage->setDestinationAddress(m_slaveAddress);
    return pMessage;
}

void EVADTSEventsManager::onMessageReceived(QSharedPointer<const CanMessage> pMessage)
{
    std::unique_ptr<Commands::MultiMachineCommand const> record(MultiMachinesProtocol::decodeReceivedFrame(
        pMessage, MultiMachinesProtocol::ForeignFrame::ErrorLine, Q_FUNC_INFO, __FILE__, __LINE__));
    if (!record)
        return;
    if (record->command() != CanZt::BANK_EVADTS_COMMAND)
        return;
    // The cast holds because the sub-command was tested just before, and the decoder returns
    // records of this family for that id.
    auto const &command = static_cast<Commands::AbstractEVADTSCommand const &>(*record);
    if (!s_acceptedEVADTSCommands.contains(command.type()))
        return;

    // An announcement restarts the collection even in the middle of another one; the partial
    // buffer is dropped.
    if (command.type() == 9) {
        reset();
        m_announcedLength = static_cast<Commands::EVADTSSlaveEvent const &>(command).dataLength;
        m_collecting = true;
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "EVADTSEventsManager: Slave event received," << m_announcedLength << "bytes to be received.";
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "EVADTSEventsManager: sendEvadtsDataRequest";
        sendEvadtsDataRequest();
        return;
    }

    // A data frame outside an announced event would be mailed as a report of its own.
    if (!m_collecting) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "EVA-DTS data frame received while no slave event is announced. Ignoring.";
        return;
    }
    QByteArray const data = static_cast<Commands::EVADTSDataFrame const &>(command).data;
    m_receivedCount += data.size();
    m_buffer.append(data);
    // Completion is tested only when a data frame arrives. With 300 bytes announced, frames of
    // 127, 127 and 46 give 127, 254 and 300, and the third one goes on to the parser.
    if (unsigned(m_receivedCount) < unsigned(m_announcedLength))
        return;

    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "EVADTSEventsManager: Slave event transmission finished.";
    // Tested first so that the whole buffer is not converted to text for a line nobody logs.
    if (!LogManager::isSwitchedOff(LogLevel::Debug, Log::MultiMachines)) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "EVADTSEventsManager: EVA-DTS report:" << QString::fromLatin1(m_buffer);
    }
    auto report = QSharedPointer<EvadtsReport>::create();
    report->parseReport(m_buffer);
    QList<Statistics::TelemetryEvent> const events = Statistics::TelemetryEvent::fromReport(*report);
    // Directly connected receivers run here, before the closing frames are sent and before the
    // buffer is cleared.
    emit evadtsEventsReceived(events);
    emit evadtsReportReceived(report);
    sendEndOfTransmission();
    reset();
}

void EVADTSEventsManager::onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage>)
{
    // Relies on the order of the answer types: those up to Acknowledged are no failure.
    if (answer.type() <= CanAnswer::Acknowledged)
        return;
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines | Log::CanBus)
        << Q_FUNC_INFO << "Communication error or timeout !";
    emit communicationError();
}

void EVADTSEventsManager::sendEvadtsDataRequest()
{
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(Commands::EVADTSDataRequest());
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Failed to encode EVADTS DataRequest";
        return;
    }
    if (!send(addressed(pMessage))) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send EVADTS DataRequest";
        emit communicationError();
    }
}

void EVADTSEventsManager::sendEndOfTransmission()
{
    Commands::EVADTSSlaveEventEnd end;
    end.status = 0;
    std::unique_ptr<CanMessage> pEventEnd(MultiMachinesProtocol::encodeMultiMachineCommand(end));
    if (!pEventEnd) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Failed to encode EVADTS SlaveEventEnd";
        return;
    }
    // Both frames are encoded before either is released, so a failure here frees the first one and
    // sends nothing.
    std::unique_ptr<CanMessage> pEnd(MultiMachinesProtocol::encodeMultiMachineCommand(Commands::EVADTSEnd()));
    if (!pEnd) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Failed to encode EVADTS End";
        return;
    }
    if (!send(QList<CanMessage *> { addressed(pEventEnd.release()), addressed(pEnd.release()) })) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send EVADTS End";
        emit communicationError();
    }
}

void EVADTSEventsManager::reset()
{
    m_announcedLength = 0;
    m_receivedCount = 0;
    m_collecting = false;
    m_buffer.clear();
}

} // namespace MultiMachines
