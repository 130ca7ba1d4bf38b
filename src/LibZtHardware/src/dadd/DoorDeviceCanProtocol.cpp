#include "dadd/DoorDeviceCanProtocol.h"

#include "Log.h"
#include "LogFormatter.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanZt.h"

#include <tuple>

namespace hardware {
namespace dadd {

namespace {

enum SubCommand : ushort
{
    SubCommandMicroswitchesStatus = 0x31,
    SubCommandMotorStatusRequest = 0x35,
    SubCommandMotorStop = 0x36,
    SubCommandLastCommandStatus = 0x40,
    SubCommandMicroswitchStates = 0x41,
    SubCommandMotorStatus = 0x43,
    SubCommandEvent = 0x44,
    SubCommandFirmwareRequest = 0x45,
    SubCommandFirmwareVersion = 0x46,
    SubCommandMotorStart = 0x4A,
    SubCommandSetParameter = 0x4B
};

constexpr unsigned char Motor = 1;
// Payload offset of a received message: two length bytes, then the sub-command word.
constexpr int PayloadOffset = 4;

void appendWord(QByteArray &bytes, int value)
{
    bytes.append(char((value >> 8) & 0xFF));
    bytes.append(char(value & 0xFF));
}

} // namespace

DoorDeviceCanProtocol::DoorDeviceCanProtocol()
    : m_pCanBusNode(new CanBusNode(Channel, nullptr))
    , m_pDispatchRule(new CanDispatchRule(this))
{
    m_pDispatchRule->setObjectName(QStringLiteral("Dadd dispatcher"));
    m_pDispatchRule->setSourceAddressList(CanZt::Address::daddBoard());
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleAny);
    CanBus::instance()->addDispatchRule(m_pDispatchRule);
    connect(m_pDispatchRule, &CanDispatchRule::messageMatched, this, &DoorDeviceCanProtocol::processReceivedMessage);
    connect(m_pCanBusNode, &CanBusNode::answerAcknowledged, this, &DoorDeviceCanProtocol::processReceivedAnwser);
    connect(m_pCanBusNode, &CanBusNode::answerError, this, &DoorDeviceCanProtocol::processReceivedAnwser);
}

DoorDeviceCanProtocol::~DoorDeviceCanProtocol()
{
    // At shutdown the bus may already be gone: it is not brought back only to unregister the rule. A rule the
    // bus no longer holds is logged by the bus; it is deleted here either way.
    if (CanBus::hasInstance())
        std::ignore = CanBus::instance()->removeDispatchRule(m_pDispatchRule);
    delete m_pDispatchRule;
    delete m_pCanBusNode;
}

bool DoorDeviceCanProtocol::sendRequest(ushort subCommand, const QByteArray &payload)
{
    auto *message = new CanMessage(CanZt::Address::daddBoard(), RequestCommand);
    message->appendDataUnsignedShort(subCommand);
    for (char const byte : payload)
        message->appendDataUnsignedChar(static_cast<unsigned char>(byte));
    return CanBus::instance()->send(message, m_pCanBusNode);
}

void DoorDeviceCanProtocol::request(ushort subCommand, QByteArray const &payload, char const *signature)
{
    // A request the bus refuses never reaches the board: no answer will come, the caller's time-out stands.
    if (!sendRequest(subCommand, payload))
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << signature << ": Dadd request refused by the CAN bus, sub-command" << subCommand;
}

void DoorDeviceCanProtocol::microswitchesStatus() { request(SubCommandMicroswitchesStatus, QByteArray(), Q_FUNC_INFO); }

void DoorDeviceCanProtocol::startMotor(MotorRotationDirection direction, const MovementProfile &profile)
{
    QByteArray payload;
    payload.append(char(Motor));
    payload.append(char(direction == DIRECTION_OPEN ? 0 : 1));
    appendWord(payload, profile.speed1);
    appendWord(payload, profile.duration1);
    appendWord(payload, profile.speed2);
    appendWord(payload, profile.duration2);
    request(SubCommandMotorStart, payload, Q_FUNC_INFO);
}

void DoorDeviceCanProtocol::stopMotor() { request(SubCommandMotorStop, QByteArray(1, char(Motor)), Q_FUNC_INFO); }

void DoorDeviceCanProtocol::motorStatus()
{
    request(SubCommandMotorStatusRequest, QByteArray(1, char(Motor)), Q_FUNC_INFO);
}

void DoorDeviceCanProtocol::fetchFirmwareVersion() { request(SubCommandFirmwareRequest, QByteArray(), Q_FUNC_INFO); }

QList<DeviceParameterType> DoorDeviceCanProtocol::supportedParameters() const
{
    return { DeviceParameterType(1), DeviceParameterType(0), DeviceParameterType(4), DeviceParameterType(6),
        DeviceParameterType(11) };
}

void DoorDeviceCanProtocol::setParameter(DeviceParameterType, ushort number, ushort value)
{
    QByteArray payload;
    appendWord(payload, number);
    appendWord(payload, value);
    request(SubCommandSetParameter, payload, Q_FUNC_INFO);
}

int DoorDeviceCanProtocol::subCommandFromMessage(QSharedPointer<const CanMessage> message)
{
    if (!message || message->dataSize() < PayloadOffset)
        return -1;
    return message->dataUnsignedShortAt(2);
}

void DoorDeviceCanProtocol::processReceivedMessage(QSharedPointer<const CanMessage> message)
{
    if (!message || message->sourceAddress() != CanZt::Address::daddBoard() || message->command() != AnswerCommand)
        return;
    processDaddAnwserCommand(message);
}

void DoorDeviceCanProtocol::processDaddAnwserCommand(QSharedPointer<const CanMessage> message)
{
    auto const byte = [&message](int index) { return message->dataUnsignedCharAt(PayloadOffset + index); };
    auto const word = [&message](int index) { return message->dataUnsignedShortAt(PayloadOffset + index); };
    switch (subCommandFromMessage(message)) {
    case SubCommandLastCommandStatus: {
        int const command = byte(0);
        int const status = byte(1);
        if (command == SubCommandMotorStop || command == SubCommandMotorStart) {
            if (status == COMMAND_ACCEPTED)
                emit motorRequestAccepted();
            else if (status == COMMAND_REJECTED)
                emit motorRequestRejected();
        } else if (command == SubCommandSetParameter) {
            emit parameterStatus(CommandStatus(status));
        }
        break;
    }
    case SubCommandMicroswitchStates: {
        // Active low: a clear bit is a pressed switch.
        int const states = word(2);
        emit upperMicroswitchStatusChanged((states & 0x02) == 0 ? MICROSWITCH_PRESSED : MICROSWITCH_RELEASED);
        emit lowerMicroswitchStatusChanged((states & 0x01) == 0 ? MICROSWITCH_PRESSED : MICROSWITCH_RELEASED);
        break;
    }
    case SubCommandMotorStatus:
        if (byte(0) == Motor)
            emit motorStatusChanged(MotorStatus(byte(1)));
        break;
    case SubCommandEvent: {
        int const value = byte(2);
        switch (word(0)) {
        case 7:
            emit upperMicroswitchStatusChanged(MicroswitchStatus(value));
            break;
        case 8:
            emit lowerMicroswitchStatusChanged(MicroswitchStatus(value));
            break;
        case 9:
            emit safetyReport(Activity(value));
            break;
        case 10:
            emit warningReport(Activity(value));
            break;
        default:
            break;
        }
        break;
    }
    case SubCommandFirmwareVersion:
        emit firmwareVersion(QStringLiteral("%1.%2").arg(byte(0)).arg(byte(1)));
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << "void hardware::dadd::DoorDeviceCanProtocol::processDaddAnwserCommand(QSharedPointer<const CanMessage>)"
            << "Wrong can subcommand for DADD!";
        break;
    }
}

void DoorDeviceCanProtocol::processReceivedAnwser(CanAnswer answer, QSharedPointer<const CanMessage> message)
{
    // Answers the bus generates itself carry no message. A refusal carries the board's answer, a time-out
    // the request that went unanswered: both concern the door board.
    int const board = CanZt::Address::daddBoard();
    if (!message || answer.type() <= CanAnswer::Acknowledged
        || (message->sourceAddress() != board && message->destinationAddress() != board))
        return;
    LogFormatter(LogLevel::Error).log(Log::CanBus)
        << "void hardware::dadd::DoorDeviceCanProtocol::processReceivedAnwser(CanAnswer, QSharedPointer<const "
           "CanMessage>)"
        << "Dadd can message send failure!";
}

} // namespace dadd
} // namespace hardware
