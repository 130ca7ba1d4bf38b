/*
 * Decides whether a received message passes a source address test and a command test, and signals
 * the ones that pass both. isRuleMatching() makes the decision without side effects; process()
 * wraps it, emits messageMatched or writes a debug line, and returns the outcome.
 */
#include "canbus/CanDispatchRule.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {
constexpr int BroadcastAddress = 769;
}

CanDispatchRule::CanDispatchRule(QObject *parent)
    : QObject(parent)
{
}

CanDispatchRule::CanDispatchRule(QList<int> const &commands, QObject *parent)
    : QObject(parent)
    , m_commandsList(commands)
{
}

// Puts both rules back to RuleInList but keeps the two lists, so entries set earlier go on
// filtering.
void CanDispatchRule::initialize()
{
    m_commandsRule = RuleInList;
    m_sourceAddressesRule = RuleInList;
}

bool CanDispatchRule::isRuleMatching(CanMessage const &message) const
{
    if (m_commandsRule == RuleNone || m_sourceAddressesRule == RuleNone)
        return false;
    bool sourcePasses = false;
    switch (m_sourceAddressesRule) {
    case RuleAny:
        sourcePasses = true;
        break;
    case RuleInList:
        // An own list holding BroadcastAddress lets every source pass: with { 769 }, a message
        // from address 5 matches. RuleNotInList gives that entry no such meaning.
        sourcePasses
            = m_sourceAddressList.contains(message.sourceAddress()) || m_sourceAddressList.contains(BroadcastAddress);
        break;
    case RuleNotInList:
        sourcePasses = !m_sourceAddressList.contains(message.sourceAddress());
        break;
    default:
        break;
    }
    bool commandPasses = false;
    switch (m_commandsRule) {
    case RuleAny:
        commandPasses = true;
        break;
    case RuleInList:
        commandPasses = m_commandsList.contains(message.command());
        break;
    case RuleNotInList:
        commandPasses = !m_commandsList.contains(message.command());
        break;
    default:
        break;
    }
    return sourcePasses && commandPasses;
}

bool CanDispatchRule::process(QSharedPointer<const CanMessage> pMessage) const
{
    // A null message counts as no match and is not logged.
    if (!pMessage)
        return false;
    if (isRuleMatching(*pMessage)) {
        emit messageMatched(pMessage);
        return true;
    }
    QString text = QStringLiteral(": Message doesn't matches rule");
    if (!objectName().isEmpty())
        text += QStringLiteral(" (") + objectName() + QStringLiteral(")");
    text += QStringLiteral(" - command: ") + QString::number(pMessage->command()) + QStringLiteral(" - data: ")
        + pMessage->dataToString();
    LogFormatter(LogLevel::Debug).log(Log::CanBus).noquote() << Q_FUNC_INFO << text;
    return false;
}
