/*
 * Keeps one rule and one list for source addresses and another pair for commands, and signals the
 * messages that satisfy both. Both rules start as RuleInList with empty lists, so a new object
 * matches nothing until each side has a suitable list or rule.
 */
#pragma once

#include "canbus/CanMessage.h"
#include "zthardware_export.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

// A filter on received messages: a message matches when its source address and its command pass their tests.
class ZTHARDWARE_EXPORT CanDispatchRule : public QObject
{
    Q_OBJECT

public:
    enum Rule
    {
        RuleNone = 0, // nothing passes
        RuleInList = 1,
        RuleNotInList = 2,
        RuleAny = 3 // everything passes
    };
    Q_ENUM(Rule)

    explicit CanDispatchRule(QObject *parent = nullptr);
    // Fills the command list alone; the source side still needs a list or another rule before
    // anything can match.
    CanDispatchRule(QList<int> const &commands, QObject *parent = nullptr);

    void initialize();
    void setCommandsRule(Rule rule) { m_commandsRule = rule; }
    void setSourceAddressesRule(Rule rule) { m_sourceAddressesRule = rule; }
    void setCommandsList(QList<int> const &commands) { m_commandsList = commands; }
    // Replaces the whole list by this one command; earlier entries are lost.
    void setCommandsList(int command) { m_commandsList = { command }; }
    void setSourceAddressList(QList<int> const &addresses) { m_sourceAddressList = addresses; }
    void setSourceAddressList(int address) { m_sourceAddressList = { address }; }

    Rule commandsRule() const { return m_commandsRule; }
    Rule sourceAddressesRule() const { return m_sourceAddressesRule; }
    QList<int> commandsList() const { return m_commandsList; }
    QList<int> sourceAddressList() const { return m_sourceAddressList; }

    bool isRuleMatching(CanMessage const &message) const;
    // Emits messageMatched on a match.
    bool process(QSharedPointer<const CanMessage> pMessage) const;

signals:
    // Declared const so that the const process() can emit it.
    void messageMatched(QSharedPointer<const CanMessage> pMessage) const;

private:
    Rule m_commandsRule = RuleInList;
    Rule m_sourceAddressesRule = RuleInList;
    QList<int> m_commandsList;
    QList<int> m_sourceAddressList;
};
