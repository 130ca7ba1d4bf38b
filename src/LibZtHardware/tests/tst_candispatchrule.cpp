/*
 * Checks how CanDispatchRule selects messages by source address and command, and how CanBusNode
 * and CanSenderReceiver pass on answers and messages. The rule tests call a rule directly and need
 * no bus. The matching, logging and notification tests are table-driven, each fed by the _data
 * function of the same name. The last test joins the parts through the CanBus singleton, which
 * cleanup() deletes after each test function.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanSenderReceiver.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Makes the two protected-side callbacks observable by storing command numbers and answer types in
// order of arrival.
class RecordingSenderReceiver : public CanSenderReceiver
{
public:
    using CanSenderReceiver::CanSenderReceiver;
    // Sets the commands only. The source side is left as it was, so a test must open it before a
    // message can pass.
    void configureDispatchRule() override { m_pDispatchRule->setCommandsList({ 5, 6 }); }
    QList<int> received;
    QList<int> answers;

private:
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage) override { received.append(pMessage->command()); }
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage>) override
    {
        answers.append(answer.type());
    }
};

} // namespace

class TestCanDispatchRule : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void matching_data();
    void matching();
    void listSetters();
    void processEmitsOrLogs_data();
    void processEmitsOrLogs();

    void nodeSendRefusals();
    void nodeNotification_data();
    void nodeNotification();

    void senderReceiver();
};

// Deleting the singleton keeps rules registered by one test from reaching the next.
void TestCanDispatchRule::cleanup() { CanBus::deleteInstance(); }

// Each row gives a rule kind and list for the source, the same for the command, then the message's
// source and command. Both sides have to accept for a match. The rule kinds are stored as int and
// cast back in matching().
void TestCanDispatchRule::matching_data()
{
    QTest::addColumn<int>("sourceRule");
    QTest::addColumn<QList<int>>("sources");
    QTest::addColumn<int>("commandRule");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("matches");

    using R = CanDispatchRule;
    QList<int> const none;
    // RuleInList with an empty list accepts nothing, so a rule without lists stays closed instead
    // of letting everything through.
    QTest::newRow("fresh rule matches nothing")
        << int(R::RuleInList) << none << int(R::RuleInList) << none << 1051 << 3 << false;
    QTest::newRow("both in lists") << int(R::RuleInList) << QList<int> { 1051 } << int(R::RuleInList)
                                   << QList<int> { 3 } << 1051 << 3 << true;
    QTest::newRow("source not in list") << int(R::RuleInList) << QList<int> { 1052 } << int(R::RuleInList)
                                        << QList<int> { 3 } << 1051 << 3 << false;
    QTest::newRow("command not in list") << int(R::RuleInList) << QList<int> { 1051 } << int(R::RuleInList)
                                         << QList<int> { 4 } << 1051 << 3 << false;
    // Source 1825 is not in the list, yet it passes because the list holds 769, which opens the
    // source side to every address.
    QTest::newRow("broadcast in source list passes all")
        << int(R::RuleInList) << QList<int> { 769 } << int(R::RuleInList) << QList<int> { 3 } << 1825 << 3 << true;
    QTest::newRow("not in empty list, any command")
        << int(R::RuleNotInList) << none << int(R::RuleAny) << none << 1051 << 77 << true;
    QTest::newRow("not in list excludes")
        << int(R::RuleNotInList) << QList<int> { 1051 } << int(R::RuleAny) << none << 1051 << 3 << false;
    // Here 769 is an ordinary entry. If it stood for every address as above, source 1051 would be
    // excluded; instead it passes because it is not 769.
    QTest::newRow("broadcast means nothing for not in list")
        << int(R::RuleNotInList) << QList<int> { 769 } << int(R::RuleAny) << none << 1051 << 3 << true;
    QTest::newRow("command not in list passes others")
        << int(R::RuleAny) << none << int(R::RuleNotInList) << QList<int> { 4 } << 1051 << 3 << true;
    // Source 1051 is in the list, but RuleNone refuses without regard to it. The next row shows
    // the same for the command side.
    QTest::newRow("source rule none") << int(R::RuleNone) << QList<int> { 1051 } << int(R::RuleAny) << none << 1051 << 3
                                      << false;
    QTest::newRow("command rule none") << int(R::RuleAny) << none << int(R::RuleNone) << QList<int> { 3 } << 1051 << 3
                                       << false;
}

void TestCanDispatchRule::matching()
{
    QFETCH(int, sourceRule);
    QFETCH(QList<int>, sources);
    QFETCH(int, commandRule);
    QFETCH(QList<int>, commands);
    QFETCH(int, source);
    QFETCH(int, command);
    QFETCH(bool, matches);

    CanDispatchRule rule;
    rule.setSourceAddressesRule(CanDispatchRule::Rule(sourceRule));
    rule.setSourceAddressList(sources);
    rule.setCommandsRule(CanDispatchRule::Rule(commandRule));
    rule.setCommandsList(commands);
    // The destination 1198 is the same in every row and decides nothing. The source is not a
    // constructor argument, so it is set separately.
    CanMessage message(1198, command);
    message.setSourceAddress(source);
    QCOMPARE(rule.isRuleMatching(message), matches);
}

void TestCanDispatchRule::listSetters()
{
    CanDispatchRule rule({ 1, 2, 3 });
    QCOMPARE(rule.commandsList(), (QList<int> { 1, 2, 3 }));
    // The single-value overload replaces the whole list rather than appending: { 1, 2, 3 } becomes
    // { 7 }.
    rule.setCommandsList(7);
    QCOMPARE(rule.commandsList(), (QList<int> { 7 }));
    rule.setSourceAddressList({ 1051, 1052 });
    rule.setSourceAddressList(1825);
    QCOMPARE(rule.sourceAddressList(), (QList<int> { 1825 }));
    rule.setCommandsRule(CanDispatchRule::RuleAny);
    rule.setSourceAddressesRule(CanDispatchRule::RuleNone);
    // initialize() puts both rule kinds back to RuleInList but leaves the lists alone, so { 7 }
    // survives.
    rule.initialize();
    QCOMPARE(rule.commandsRule(), CanDispatchRule::RuleInList);
    QCOMPARE(rule.sourceAddressesRule(), CanDispatchRule::RuleInList);
    QCOMPARE(rule.commandsList(), (QList<int> { 7 }));
}

// The expected lines start at the colon because only the end of the log line is compared; whatever
// precedes it is free to vary. A rule with an object name shows it in parentheses, and one without
// leaves the parentheses out.
void TestCanDispatchRule::processEmitsOrLogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::newRow("named") << "door"
                           << ": Message doesn't matches rule (door) - command: 3 - data: 0x0a 0xff";
    QTest::newRow("unnamed") << ""
                             << ": Message doesn't matches rule - command: 3 - data: 0x0a 0xff";
}

void TestCanDispatchRule::processEmitsOrLogs()
{
    QFETCH(QString, name);
    QFETCH(QString, line);

    CanDispatchRule rule({ 4 });
    rule.setObjectName(name);
    // With the source side open, the command alone decides: 3 is refused by the list { 4 }, and 4
    // is accepted further down.
    rule.setSourceAddressesRule(CanDispatchRule::RuleAny);
    QSignalSpy matched(&rule, &CanDispatchRule::messageMatched);
    // Held as non-const so that the same message can be given another command and processed a
    // second time.
    auto message = QSharedPointer<CanMessage>::create(1198, 3, QList<unsigned char> { 0x0a, 0xff });
    LogLineCatcher catcher;
    QVERIFY(!rule.process(message));
    QCOMPARE(matched.count(), 0);
    QStringList const debug = caughtMessages(catcher, LogLevel::Debug);
    // A refusal writes exactly one debug line and emits no signal.
    QCOMPARE(debug.size(), 1);
    QVERIFY2(debug.first().trimmed().endsWith(line), qPrintable(debug.first()));

    message->setCommand(4);
    QVERIFY(rule.process(message));
    QCOMPARE(matched.count(), 1);
    // Compares addresses: the signal must hand on the very message that was processed, not a copy.
    QCOMPARE(matched.at(0).at(0).value<QSharedPointer<const CanMessage>>(), QSharedPointer<const CanMessage>(message));
}

void TestCanDispatchRule::nodeSendRefusals()
{
    CanBusNode node(1);
    QList<CanMessage *> empty;
    QVERIFY(!node.send(CanBus::instance(), empty));
    // This message lives on the stack, so a send refused for lack of a bus must not delete it. The
    // list keeping its one entry shows that the caller still holds its messages.
    CanMessage kept(1051, 3);
    QList<CanMessage *> messages { &kept };
    QVERIFY(!node.send(nullptr, messages));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(node.type(), 0);
    QCOMPARE(node.channelId(), 1);
}

// Acknowledged is the one type reported through answerAcknowledged; the other four types listed
// here go to answerError.
void TestCanDispatchRule::nodeNotification_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("acknowledged");
    QTest::newRow("acknowledged") << int(CanAnswer::Acknowledged) << true;
    QTest::newRow("sending error") << int(CanAnswer::SendingError) << false;
    QTest::newRow("refused") << int(CanAnswer::NotAcknowledged) << false;
    QTest::newRow("timeout") << int(CanAnswer::Timeout) << false;
    QTest::newRow("no answer") << int(CanAnswer::NoAnswer) << false;
}

void TestCanDispatchRule::nodeNotification()
{
    QFETCH(int, type);
    QFETCH(bool, acknowledged);

    CanBusNode node(2);
    QSignalSpy acks(&node, &CanBusNode::answerAcknowledged);
    QSignalSpy errors(&node, &CanBusNode::answerError);
    auto message = QSharedPointer<const CanMessage>::create(1051, 3);
    // Called directly, so the choice of signal is tested without a bus or an interface.
    node.notifyAnswerReception(CanAnswer(CanAnswer::AnswerType(type)), message);
    QSignalSpy &spy = acknowledged ? acks : errors;
    // The sum rules out both signals firing for one answer; the next check then confirms that the
    // right one fired.
    QCOMPARE(acks.count() + errors.count(), 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(spy.at(0).at(0).value<CanAnswer>().type()), type);
    QCOMPARE(spy.at(0).at(1).value<QSharedPointer<const CanMessage>>(), message);
}

void TestCanDispatchRule::senderReceiver()
{
    // Held by pointer so that the destructor can be run in the middle of the test.
    auto first = std::make_unique<RecordingSenderReceiver>(5);
    RecordingSenderReceiver second(4);
    QCOMPARE(first->dispatchRule()->objectName(), QStringLiteral("CanSenderReceiver dispatcher"));
    QCOMPARE(second.dispatchRule()->objectName(), QStringLiteral("CanSenderReceiver dispatcher"));
    QCOMPARE(first->canBusNode().channelId(), 5);
    first->configureDispatchRule();
    // Needed because configureDispatchRule() fills in commands only; with an empty source list the
    // message below would be refused.
    first->dispatchRule()->setSourceAddressesRule(CanDispatchRule::RuleAny);

    // The rule and the node reach the subclass.
    auto message = QSharedPointer<const CanMessage>::create(1198, 6);
    first->dispatchRule()->process(message);
    first->canBusNode().notifyAnswerReception(CanAnswer(CanAnswer::Timeout), message);
    first->canBusNode().notifyAnswerReception(CanAnswer(CanAnswer::Acknowledged), message);
    // Both callbacks have run by now without an event loop, so delivery is direct. Command 6
    // passes because it is in { 5, 6 }.
    QCOMPARE(first->received, (QList<int> { 6 }));
    QCOMPARE(first->answers, (QList<int> { CanAnswer::Timeout, CanAnswer::Acknowledged }));

    // A send without interface is refused; the bus frees the messages.
    QVERIFY(!first->send(new CanMessage(1825, 3)));

    // Registers the rule, which is why adding it again is refused as a duplicate. After the
    // disconnect the same call succeeds, proving the rule was gone, and leaves it registered for
    // the destructor check.
    first->connectToCanBus();
    QVERIFY(!CanBus::instance()->addDispatchRule(first->dispatchRule())); // already registered
    first->disconnectFromCanBus();
    QVERIFY(CanBus::instance()->addDispatchRule(first->dispatchRule()));
    // The destructor unregisters the rule.
    CanDispatchRule *rule = first->dispatchRule();
    first.reset();
    LogLineCatcher catcher;
    QVERIFY(!CanBus::instance()->removeDispatchRule(rule));
    QVERIFY(caughtMessages(catcher, LogLevel::Warning).join('\n').contains("Rule not found"));
}

QTEST_GUILESS_MAIN(TestCanDispatchRule)
#include "tst_candispatchrule.moc"
