/*
 * Turns the fridge temperature frames of one remote machine into display text.
 * configureDispatchRule() narrows the inherited rule to that machine's address and the battery
 * command. onMessageReceived() then decodes each frame, drops other sub-commands, rebuilds the
 * text and announces it with fridgeTemperatureChanged().
 */
#include "multimachines/RemoteTemperatureManager.h"

#include "multimachines/MultiMachinesProtocol.h"

#include "Log.h"
#include "LogFormatter.h"

#include "canbus/CanDispatchRule.h"

#include <memory>

namespace MultiMachines {

QList<int> const RemoteTemperatureManager::s_acceptedCommands { CanZt::BANK_REMOTE_TEMPERATURE };

RemoteTemperatureManager::RemoteTemperatureManager(CanZt::Channels channel, QObject *parent)
    : CanSenderReceiver(channel, parent)

{
    // The codec is stateless; the object is owned for its lifetime all the same.
    new MultiMachinesProtocol(this);
    // The address is still -1 here, so setRemoteMachineAddress() has to follow before the rule
    // names a real sender.
    configureDispatchRule();
}

void RemoteTemperatureManager::setRemoteMachineAddress(int address)
{
    m_remoteMachineAddress = address;
    // Without this second pass the rule would keep the previous source address.
    configureDispatchRule();
}

void RemoteTemperatureManager::configureDispatchRule()
{
    m_pDispatchRule->setObjectName(QStringLiteral("RemoteTemperatureManager dispatcher"));
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setSourceAddressList(m_remoteMachineAddress);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(CanZt::BatteryCommand);
}

void RemoteTemperatureManager::onMessageReceived(QSharedPointer<const CanMessage> pMessage)
{
    std::unique_ptr<Commands::MultiMachineCommand const> record(MultiMachinesProtocol::decodeReceivedFrame(
        pMessage, MultiMachinesProtocol::ForeignFrame::Assertion, Q_FUNC_INFO, __FILE__, __LINE__));
    if (!record)
        return;
    if (!s_acceptedCommands.contains(record->command()))
        return;
    // The text follows the length and sub-command words, up to a zero byte or the end.
    QString text;
    // Two 16-bit words fill bytes 0 to 3. Bytes '4', '.', '5', 0 from index 4 on give "4.5".
    for (int index = 4; index < pMessage->dataSize(); ++index) {
        int const byte = pMessage->dataUnsignedCharAt(index);
        if (byte == 0)
            break;
        text.append(QChar::fromLatin1(char(byte)));
    }
    // A frame without text still replaces the last report, leaving the unit alone.
    m_fridgeTemperature = text + QStringLiteral(" \u00B0C");
    emit fridgeTemperatureChanged();
}

void RemoteTemperatureManager::onAnswerReceived(CanAnswer, QSharedPointer<const CanMessage>) { }

} // namespace MultiMachines
