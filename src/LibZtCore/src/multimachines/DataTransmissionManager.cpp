#include "multimachines/DataTransmissionManager.h"

#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/commands/DataTransmissionCommands.h"

#include "Log.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "TimerScale.h"

#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"

#include <memory>

namespace MultiMachines {

QList<int> const DataTransmissionManager::s_acceptedCommands { CanZt::BANK_OPEN_DATA_TRANSMISSION,
    CanZt::BANK_DATA_TRANSMISSION, CanZt::BANK_CLOSE_DATA_TRANSMISSION };

DataTransmissionManager::DataTransmissionManager(CanZt::Channels channel, QObject *parent)
    : CanSenderReceiver(channel, parent)
    , m_sourceAddress(CanZt::Address::cpuBoard())

{
    // The codec is stateless; the object is owned for its lifetime all the same.
    new MultiMachinesProtocol(this);
    qRegisterMetaType<MultiMachines::DataTransmissionType>("MultiMachines::DataTransmissionType");
    connect(&m_sequenceTimer, &QTimer::timeout, this, &DataTransmissionManager::onTransmissionSequenceTimedOut,
        Qt::UniqueConnection);
    m_sequenceTimer.setSingleShot(true);
    m_sequenceTimer.setInterval(SequenceTimeout);
}

// Sends nothing: the queue, the timer and the buffer go with the object.
DataTransmissionManager::~DataTransmissionManager() = default;

void DataTransmissionManager::setRemoteMachineAddress(int address)
{
    m_remoteMachineAddress = address;
    configureDispatchRule();
}

void DataTransmissionManager::configureDispatchRule()
{
    m_pDispatchRule->setSourceAddressList(m_remoteMachineAddress);
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(CanZt::BatteryCommand);
}

void DataTransmissionManager::setAddress(int address)
{
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
        << "DataTransmissionManager : You are overriding the CAN message source address";
    m_sourceAddress = address;
}

QString DataTransmissionManager::modeToString(Mode mode)
{
    switch (mode) {
    case Standby:
        return QStringLiteral("Standby");
    case Sender:
        return QStringLiteral("Sender");
    case Receiver:
        return QStringLiteral("Receiver");
    }
    return QStringLiteral("Unknown");
}

void DataTransmissionManager::setMode(Mode mode)
{
    m_mode = mode;
    m_data.clear();
    m_sequenceTimer.stop();
    m_closeScheduled = false;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "DataTransmissionManager: Goes in" << modeToString(mode) << "mode";
}

bool DataTransmissionManager::sendCommandOnCanBus(const MultiMachines::Commands::MultiMachineCommand &command)
{
    QString const name = MultiMachinesProtocol::commmandToString(command.command());
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(command);
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Failed to encode command" << name;
        return false;
    }
    pMessage->setDestinationAddress(m_remoteMachineAddress);
    pMessage->setSourceAddress(m_sourceAddress);
    bool const sent = send(pMessage);
    if (sent) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus | Log::MultiMachines)
            << "DataTransmissionManager:" << name << "command sent";
    } else {
        LogFormatter(LogLevel::Error).log(Log::CanBus | Log::MultiMachines)
            << "DataTransmissionManager: Failed to send" << name << "command";
    }
    m_lastSentCommand = command.command();
    return sent;
}

bool DataTransmissionManager::requestData(MultiMachines::DataTransmissionType dataType)
{
    if (m_remoteMachineAddress < 0) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "No slave machine address defined.";
        return false;
    }
    if (m_mode != Standby) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << Q_FUNC_INFO << "A transmission is already in progress."
            << "The transmission will be initiated at the end of the current one.";
        m_pendingTransmissions.append(PendingTransmission { 1, int(dataType), QByteArray() });
        return true;
    }
    setMode(Receiver);
    ++m_transfer;
    m_dataType = dataType;
    m_totalLength = -1;
    m_percentage = -1;
    connectToCanBus();
    Commands::OpenDataTransmission open;
    open.setDataDescription(dataType);
    open.setDataToSendLenght(0);
    if (!sendCommandOnCanBus(open)) {
        setMode(Standby);
        disconnectFromCanBus();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Sending" << dataTransmissionTypeToString(dataType);
    m_sequenceTimer.start(TimerScale::scaled(SequenceTimeout));
    return true;
}

bool DataTransmissionManager::sendData(MultiMachines::DataTransmissionType dataType, const QByteArray &data)
{
    if (m_remoteMachineAddress < 0) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "No slave machine address defined.";
        return false;
    }
    // The open frame announces the length in 16 bits: a longer block would reach the slave cut short.
    if (data.size() > MaximumBlockSize) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Data block too large:" << data.size() << "bytes, at most" << MaximumBlockSize;
        return false;
    }
    if (m_mode == Sender && data == m_data && int(dataType) == m_dataType) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << Q_FUNC_INFO << "A transmission is already in progress with the same data."
            << "Data transmission aborted to avoid to send twice the same data.";
        return true;
    }
    if (m_mode != Standby) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << Q_FUNC_INFO << "A transmission is already in progress."
            << "The transmission will be initiated at the end of the current one.";
        m_pendingTransmissions.append(PendingTransmission { 0, int(dataType), data });
        return true;
    }
    setMode(Sender);
    ++m_transfer;
    m_dataType = dataType;
    m_data = data;
    m_totalLength = -1;
    m_percentage = -1;
    connectToCanBus();
    Commands::OpenDataTransmission open;
    open.setDataDescription(dataType);
    open.setDataToSendLenght(data.size());
    if (!sendCommandOnCanBus(open)) {
        setMode(Standby);
        disconnectFromCanBus();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Sending" << dataTransmissionTypeToString(dataType);
    m_sequenceTimer.start(TimerScale::scaled(SequenceTimeout));
    return true;
}

int DataTransmissionManager::percentageOf(int bytes) const
{
    // Without a positive announced length there is nothing to measure against.
    if (m_totalLength <= 0)
        return 0;
    return int(qint64(bytes) * 100 / m_totalLength);
}

void DataTransmissionManager::sendNextChunk(bool first)
{
    Commands::DataTransmission frame;
    frame.setData(m_data.left(ChunkSize));
    m_data.remove(0, frame.dataLenght());
    if (!first) {
        m_percentage = percentageOf(m_totalLength - m_data.size());
        emit updatePercentageDataTransmitted(m_percentage);
    }
    m_lastSentCommand = -1;
    if (!sendCommandOnCanBus(frame))
        failTransfer();
}

void DataTransmissionManager::scheduleClose()
{
    m_lastSentCommand = -1;
    if (m_closeScheduled)
        return;
    m_closeScheduled = true;
    quint64 const transfer = m_transfer;
    Commands::CloseDataTransmission const close;
    QTimer::singleShot(TimerScale::scaled(CloseDelay), this, [this, transfer, close]() {
        // The transfer may have ended meanwhile (time-out, error answer, early close of the slave).
        if (transfer != m_transfer || m_mode != Sender)
            return;
        if (!sendCommandOnCanBus(close))
            failTransfer();
    });
}

void DataTransmissionManager::onMessageReceived(QSharedPointer<const CanMessage> pMessage)
{
    if (m_mode == Standby)
        return;
    std::unique_ptr<Commands::MultiMachineCommand const> record(MultiMachinesProtocol::decodeReceivedFrame(
        pMessage, MultiMachinesProtocol::ForeignFrame::ErrorLine, Q_FUNC_INFO, __FILE__, __LINE__));
    if (!record)
        return;
    if (!s_acceptedCommands.contains(record->command()))
        return;

    switch (record->command()) {
    case CanZt::BANK_OPEN_DATA_TRANSMISSION: {
        auto const &open = static_cast<Commands::OpenDataTransmission const &>(*record);
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "DataTransmissionManager:" << open.dataToSendLenght() << "bytes to be received, of"
            << dataTransmissionTypeToString(open.dataDescription()) << "type";
        m_totalLength = open.dataToSendLenght();
        m_percentage = 0;
        if (m_mode == Receiver) {
            if (!sendCommandOnCanBus(open))
                failTransfer();
        } else if (m_lastSentCommand != CanZt::BANK_DATA_TRANSMISSION)
            sendNextChunk(true);
        // else a repeated open while a data frame waits for its acknowledgement: that acknowledgement sends
        // the next chunk. A second one now would find the channel busy and be lost.
        break;
    }
    case CanZt::BANK_DATA_TRANSMISSION: {
        auto const &frame = static_cast<Commands::DataTransmission const &>(*record);
        if (m_mode != Receiver) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << "DataTransmissionManager: Received a" << QStringLiteral("BANK_DATA_TRANSMISSION") << "command"
                << "but we are in" << modeToString(m_mode) << "rather than" << modeToString(Receiver) << ". Ignoring.";
            break;
        }
        QByteArray const bytes = frame.data();
        if (m_data.size() + bytes.size() > MaximumBlockSize) {
            // No open frame can announce such a block: whatever it is, it is not whole.
            LogFormatter(LogLevel::Error).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Received block exceeds" << MaximumBlockSize << "bytes. Data transmission failed";
            failRequest();
            break;
        }
        m_data.append(bytes);
        if (!LogManager::isSwitchedOff(LogLevel::Debug, Log::MultiMachines)) {
            LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "DataTransmissionManager: Received" << bytes.size()
                                                                  << "bytes :" << QString::fromLatin1(bytes.toHex(' '));
        }
        m_percentage = percentageOf(m_data.size());
        emit updatePercentageDataReceived(m_percentage);
        break;
    }
    case CanZt::BANK_CLOSE_DATA_TRANSMISSION:
        if (m_mode == Receiver) {
            // Without the closing answer the sender does not take the block as delivered: neither does this side.
            if (!sendCommandOnCanBus(Commands::CloseDataTransmission())) {
                failTransfer();
                break;
            }
            emit requestedDataReceived(DataTransmissionType(m_dataType), m_data);
        } else if (m_lastSentCommand != CanZt::BANK_CLOSE_DATA_TRANSMISSION) {
            // The slave closed before our close: it may hold only part of the block, so it was not sent.
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << "DataTransmissionManager: data transmission closed by remote machine" << m_remoteMachineAddress
                << "before the end of the block," << m_data.size() << "bytes unsent";
            // Reported once the manager is idle, so that a listener can tell it from a time-out's and send again.
            handleEndOfTransmission();
            emit sendingFailed();
            break;
        } else {
            LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
                << "DataTransmissionManager: data transmission closure acknowledge by remote machine"
                << m_remoteMachineAddress;
            emit dataSent();
        }
        handleEndOfTransmission();
        break;
    default:
        break;
    }
}

void DataTransmissionManager::onAnswerReceived(CanAnswer answser, QSharedPointer<const CanMessage>)
{
    if (answser.type() > CanAnswer::Acknowledged) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines | Log::CanBus | Log::Product)
            << Q_FUNC_INFO << "Communication error or timeout. Data transmission failed";
        emit communicationError();
        setMode(Standby);
        // The queue would otherwise wait for some later transfer to end.
        scheduleResume();
        return;
    }
    if (answser.type() != CanAnswer::Acknowledged)
        return;
    if (m_mode != Sender || m_lastSentCommand != CanZt::BANK_DATA_TRANSMISSION)
        return;
    if (m_data.isEmpty())
        scheduleClose();
    else
        sendNextChunk(false);
}

void DataTransmissionManager::scheduleResume()
{
    if (m_pendingTransmissions.isEmpty())
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "DataTransmissionManager: resuming pending transmission";
    QTimer::singleShot(TimerScale::scaled(ResumeDelay), this, &DataTransmissionManager::checkPendingTransmission);
}

void DataTransmissionManager::handleEndOfTransmission()
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << "DataTransmissionManager: transmission finished";
    m_sequenceTimer.stop();
    disconnectFromCanBus();
    setMode(Standby);
    scheduleResume();
}

void DataTransmissionManager::checkPendingTransmission()
{
    if (m_pendingTransmissions.isEmpty())
        return;
    PendingTransmission const next = m_pendingTransmissions.takeFirst();
    bool const started = next.kind == 0 ? sendData(DataTransmissionType(next.dataType), next.data)
                                        : requestData(DataTransmissionType(next.dataType));
    // A transfer that could not start fails as a refused one does; the queue goes on.
    if (!started) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "The pending transmission of"
            << dataTransmissionTypeToString(DataTransmissionType(next.dataType)) << "did not start";
        emit next.kind == 0 ? sendingFailed() : requestFailed();
        scheduleResume();
    }
}

void DataTransmissionManager::failRequest()
{
    emit requestFailed();
    emit communicationError();
    handleEndOfTransmission();
}

void DataTransmissionManager::onTransmissionSequenceTimedOut()
{
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
        << "DataTransmissionManager: transmission sequence timed out !";
    failTransfer();
}

void DataTransmissionManager::failTransfer()
{
    if (m_mode == Sender)
        emit sendingFailed();
    else if (m_mode == Receiver)
        emit requestFailed();
    emit communicationError();
    handleEndOfTransmission();
}

} // namespace MultiMachines
