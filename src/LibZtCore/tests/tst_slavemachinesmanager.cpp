/*
 * Exercises the slave machines manager against three scripted slaves on a CAN link, two at
 * addresses it can be configured for and one foreign. init() builds a fresh, opened link before
 * each test; the test then creates the manager itself, because some settings must be in place
 * before its constructor runs. Frames sent by the slaves, direct calls to the manager's handlers
 * and signals emitted on the slave objects are the inputs, while signal spies, the caught log and
 * the payloads recorded by the slaves show the outcome. Frames and delayed actions need the event
 * loop, so their effects are awaited, whereas effects of a direct call are checked at once. Timers
 * run at a fiftieth of their length unless a test changes the factor.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"
#include "multimachines/DataTransmissionManager.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace MultiMachines;
using namespace zttools::envvar;

namespace {

constexpr int FirstAddress = 1313;
constexpr int SecondAddress = 1314;
// A node that is on the bus but is never configured as a slave; it stands for a stranger, and in
// one test for an RQ slave at its base address.
constexpr int ForeignAddress = 1400;

// Takes over the message and deletes it on return; the caller passes the encoder's raw pointer and
// must not keep it.
QByteArray payloadOf(CanMessage *message)
{
    std::unique_ptr<CanMessage> owned(message);
    QByteArray bytes;
    for (unsigned char byte : owned->data())
        bytes.append(char(byte));
    return bytes;
}

// Only the payload is built here. The node that sends it may have another address than the one
// written inside, which the tests for duplicates and for RQ slaves depend on.
QByteArray discoveryReply(int address, QString const &name, MachineMode mode)
{
    Commands::GetMachineOnCanReply reply;
    reply.setAddress(quint32(address));
    reply.setName(name);
    reply.setMode(mode);
    reply.setType(MachineTypeSnackAndFood);
    return payloadOf(MultiMachinesProtocol::encodeGetMachineOnCanReply(reply));
}

// The reply with the name field's 16 bytes as given, whatever they hold.
QByteArray rawDiscoveryReply(int address, QByteArray const &nameBytes, MachineMode mode)
{
    // Starts from a valid reply with an empty name and overwrites bytes 8 to 23. Padding with
    // blanks and cutting at 16 keeps the length, so the following fields stay in place: 10 given
    // bytes are followed by 6 blanks.
    QByteArray payload = discoveryReply(address, QString(), mode);
    payload.replace(8, 16, nameBytes.leftJustified(16, ' ', true));
    return payload;
}

QByteArray discoveryRequest() { return payloadOf(MultiMachinesProtocol::encodeGetMachineOnCanRequest({})); }

QByteArray startUpNotice() { return payloadOf(MultiMachinesProtocol::encodeSlaveStartUp({})); }

// The word at offset 0 of each payload the slave recorded, in order, so that tests can check the
// sequence as well as the presence of commands.
QList<int> subCommands(ScriptedSlaveMachine const &slave)
{
    QList<int> commands;
    for (QByteArray const &payload : slave.payloads())
        commands << ScriptedSlaveMachine::word(payload, 0);
    return commands;
}

} // namespace

// The master's manager of its attached machines on a loopback CAN link with scripted slaves: construction,
// enabling, the positions, reception of the slaves' notices, discovery and the answers of the nodes.
class TestSlaveMachinesManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void construction_data();
    void construction();
    void enablingBothWays();
    void configuration();
    void payTypeNotices_data();
    void payTypeNotices();
    void discoveryReplies();
    void discoveryRequestsAnswered_data();
    void discoveryRequestsAnswered();
    void timeoutsBlameTheDestination_data();
    void timeoutsBlameTheDestination();
    void answerWithNothingRemembered();
    void rqAddressAssignment();
    void undecodableFrame();
    void debugKillSwitchDoesNotEndTheProcess();
    void startUpSequence_data();
    void startUpSequence();
    void startUpRefusedWithoutMachine();
    void activation_data();
    void activation();
    void remoteTemperatureRequests();
    void operationsToOneSlave();
    void replyAddressGuards_data();
    void replyAddressGuards();
    void simulatedColdProducts();
    void reinitialisation();
    void dataSentMovesTheQueue_data();
    void dataSentMovesTheQueue();

private:
    // Not part of init(), since the node type and the simulated machines depend on environment
    // settings that must be set before construction.
    void makeManager();
    void configureBoth();

    // The tests tear down in a fixed order, manager, then link, then core; cleanup() and
    // cleanupTestCase() do it explicitly.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // These three point at slaves held by m_link and do not own them; they are valid from init()
    // until cleanup() clears them.
    ScriptedSlaveMachine *m_first = nullptr;
    ScriptedSlaveMachine *m_second = nullptr;
    ScriptedSlaveMachine *m_foreign = nullptr;
    std::unique_ptr<SlaveMachinesManager> m_manager;
};

// The factor is set before the core fixture is created and put back to 1 only after it is gone. At
// 0.02 a scaled delay of 6000 ms lasts 120 ms.
void TestSlaveMachinesManager::initTestCase()
{
    TimerScale::setFactor(0.02);
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

// All slaves are added before the link is opened. If opening fails, Qt Test skips the test
// function, so no test runs on a dead link.
void TestSlaveMachinesManager::init()
{
    m_link = std::make_unique<SlaveLink>();
    m_first = &m_link->addSlave(FirstAddress);
    m_second = &m_link->addSlave(SecondAddress);
    m_foreign = &m_link->addSlave(ForeignAddress);
    QVERIFY(m_link->open());
}

void TestSlaveMachinesManager::makeManager() { m_manager = std::make_unique<SlaveMachinesManager>(); }

// Enabling comes first because a disabled manager refuses every configuration. The start-up block
// stays at its default, on, so a test that wants a slave chosen for initialisation has to lift it.
void TestSlaveMachinesManager::configureBoth()
{
    makeManager();
    m_manager->setEnabled(true);
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("one")));
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QStringLiteral("two")));
}

void TestSlaveMachinesManager::cleanup()
{
    m_manager.reset();
    // The pointers are cleared before the link that holds the slaves goes away, so none is left
    // dangling between two tests.
    m_first = m_second = m_foreign = nullptr;
    m_link.reset();
    // Environment settings outlive the manager; without this the standard nodes chosen in
    // construction() would carry over into the following tests.
    EnvVars::CanBusDisableNewSnackAndFoodManagement.set(false);
}

void TestSlaveMachinesManager::cleanupTestCase()
{
    m_core.reset();
    TimerScale::setFactor(1);
}

// Each row couples the setting with the type number both nodes must report and with the log text
// of that choice.
void TestSlaveMachinesManager::construction_data()
{
    QTest::addColumn<bool>("standardNodes");
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<QString>("line");
    QTest::newRow("retrying nodes") << false << 1 << "CanBusNode Fix instantiated";
    QTest::newRow("standard nodes") << true << 0 << "CanBusNode Standard instantiated";
}

void TestSlaveMachinesManager::construction()
{
    QFETCH(bool, standardNodes);
    QFETCH(int, nodeType);
    QFETCH(QString, line);
    // The manager picks its node type while it is constructed, so the setting and the log catcher
    // both have to come before makeManager().
    EnvVars::CanBusDisableNewSnackAndFoodManagement.set(standardNodes);
    LogCatcher log;
    makeManager();
    // One log line is expected for the choice, although two nodes are created.
    QCOMPARE(log.count(line, LogLevel::Info), 1);
    QCOMPARE(m_manager->firstNode()->type(), nodeType);
    QCOMPARE(m_manager->secondNode()->type(), nodeType);
    QCOMPARE(m_manager->firstNode()->channelId(), int(CanZt::ChannelFirstSlaveMachine));
    QCOMPARE(m_manager->secondNode()->channelId(), int(CanZt::ChannelSecondSlaveMachine));
    // The two lists read differently: the first rule lists only the broadcast address and still
    // matches other sources, as the last loop shows, while the second has an empty list and
    // matches nothing.
    QCOMPARE(m_manager->firstDispatchRule()->sourceAddressList(), QList<int> { CanZt::BroadcastAddress });
    QCOMPARE(m_manager->secondDispatchRule()->sourceAddressList(), QList<int>());
    QCOMPARE(m_manager->machineName(), QStringLiteral("NO NAME"));
    // A new manager starts with the block on, which is why tests that run an initialisation switch
    // it off first.
    QVERIFY(m_manager->isSlaveMachineInitialisationBlockedforABInit());

    // Before a second slave is installed its rule takes no frame at all, whatever the source.
    CanMessage frame(CanZt::Address::cpuBoard(), CanZt::BatteryCommand, ScriptedSlaveMachine::payTypeNotice());
    for (int source : { SecondAddress, CanZt::BroadcastAddress, FirstAddress }) {
        frame.setSourceAddress(source);
        QVERIFY(!m_manager->secondDispatchRule()->isRuleMatching(frame));
    }
    // The first rule hears every source.
    for (int source : { SecondAddress, CanZt::BroadcastAddress, ForeignAddress }) {
        frame.setSourceAddress(source);
        QVERIFY(m_manager->firstDispatchRule()->isRuleMatching(frame));
    }
}

// Disabling must undo all that an active slave switched on, yet keep the slave objects. The test
// first makes the first slave active, then counts the signals of one disable, a repeated disable
// and an enable.
void TestSlaveMachinesManager::enablingBothWays()
{
    configureBoth();
    // A QPointer turns null when its object is deleted, which lets the test tell a kept slave from
    // a destroyed one.
    QPointer<AbstractSlaveMachine> first = m_manager->firstInstance();
    QPointer<AbstractSlaveMachine> second = m_manager->secondInstance();
    // Setting the flag on an enabled manager is enough to make the slave active; no frame has to
    // be exchanged.
    first->setIsInitialized(true);
    QVERIFY(m_manager->isFirstSlaveMachineActive());
    QVERIFY(m_manager->isMultiMachinesActive());
    m_manager->startRemoteTemperaturesTimer();

    // The spies are created after the preparation, so every count starts from zero at the disable.
    QSignalSpy enabled(m_manager.get(), &SlaveMachinesManager::enabledChanged);
    QSignalSpy erogating(m_manager.get(), &SlaveMachinesManager::isErogatingChanged);
    QSignalSpy failures(m_manager.get(), &SlaveMachinesManager::failure);
    QSignalSpy active(m_manager.get(), &SlaveMachinesManager::slaveMachineActiveChanged);
    QSignalSpy multi(m_manager.get(), &SlaveMachinesManager::multiMachinesActiveChanged);
    m_manager->setEnabled(false);
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(erogating.count(), 1);
    // Disabling clears the failure of both positions, even that of the second slave, which was
    // never active: two signals, both with false.
    QCOMPARE(failures.count(), 2);
    QCOMPARE(failures.at(0).at(0).value<FailureCommonList::FailureID>(),
        FailureCommonList::FailureSlaveMachineCommunicationFailed);
    QCOMPARE(failures.at(1).at(0).value<FailureCommonList::FailureID>(),
        FailureCommonList::FailureSecondSlaveMachineCommunicationFailed);
    QVERIFY(!failures.at(0).at(1).toBool() && !failures.at(1).at(1).toBool());
    QCOMPARE(active.count(), 1);
    QCOMPARE(multi.count(), 1);
    QVERIFY(!m_manager->isRemoteTemperaturesTimerActive());
    // The slave objects stay, uninitialised and inactive, until a configuration replaces them.
    QVERIFY(first && second);
    QCOMPARE(m_manager->firstInstance(), first.data());
    QVERIFY(!first->isInitialized());
    QVERIFY(!m_manager->isFirstSlaveMachineActive());

    // Disabling a disabled manager is no change: the count stays at 1 and goes to 2 only with the
    // enable that follows.
    m_manager->setEnabled(false);
    QCOMPARE(enabled.count(), 1);
    m_manager->setEnabled(true);
    QCOMPARE(enabled.count(), 2);
    QCOMPARE(erogating.count(), 2);
    QVERIFY(m_manager->isEnabled());
}

// Goes from refused configurations to accepted ones, then replaces a slave and finally checks that
// signals of a configured slave come out of the manager. Refusals must leave both positions empty.
void TestSlaveMachinesManager::configuration()
{
    makeManager();
    LogCatcher log;
    // Being enabled is a precondition: otherwise the call returns false, logs an error and creates
    // no slave.
    QVERIFY(!m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QString()));
    QVERIFY(log.contains(QStringLiteral("if the SlaveMachinesManager is not enabled !"), LogLevel::Error));
    QVERIFY(!m_manager->firstInstance());

    m_manager->setEnabled(true);
    QVERIFY(!m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, -5, QString()));
    QVERIFY(log.contains(QStringLiteral("Invalid address"), LogLevel::Error));
    // The address is valid here, so the refusal is due to the position alone, which is beyond the
    // two that exist.
    QVERIFY(!m_manager->configureSlaveMachine(
        BaseSlaveMachine::SlaveMachinesNumber(2), CanZt::ChannelSecondSlaveMachine, SecondAddress, QString()));
    QVERIFY(!m_manager->firstInstance() && !m_manager->secondInstance());

    // Created after the refused calls; it counts the two accepted configurations of the second
    // position checked below.
    QSignalSpy updated(m_manager.get(), &SlaveMachinesManager::slaveMachineUpdated);
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QStringLiteral("two")));
    // Held by QPointer in order to see, after the next configuration, whether the replaced slave
    // was really deleted.
    QPointer<AbstractSlaveMachine> old = m_manager->secondInstance();
    QVERIFY(old);
    // Without a QObject parent nothing else deletes the slave, so its end depends on the manager
    // dropping it.
    QVERIFY(!old->parent());
    QCOMPARE(old->address(), SecondAddress);
    QCOMPARE(old->name(), QStringLiteral("two"));
    QCOMPARE(old->machineNumber(), BaseSlaveMachine::SecondSlaveMachine);
    QCOMPARE(m_manager->secondDispatchRule()->sourceAddressList(), QList<int> { SecondAddress });
    QVERIFY(m_manager->isSlaveMachineConfigured(BaseSlaveMachine::SecondSlaveMachine));
    QVERIFY(!m_manager->isSlaveMachineConfigured(BaseSlaveMachine::FirstSlaveMachine));

    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, 1315, QStringLiteral("three")));
    // The old slave is gone by the time the call returns; no wait for the event loop is needed.
    QVERIFY(!old);
    QVERIFY(log.contains(QStringLiteral("Dropping previous slave machine with address"), LogLevel::Info));
    // The rule follows the new slave: 1315 replaces 1314, so frames from the old address are no
    // longer listed for this position.
    QCOMPARE(m_manager->secondDispatchRule()->sourceAddressList(), QList<int> { 1315 });
    QCOMPARE(updated.count(), 2);

    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("one")));
    // Unlike the second rule, which lists its slave's address alone, the first keeps the broadcast
    // address behind that of its slave.
    QCOMPARE(
        m_manager->firstDispatchRule()->sourceAddressList(), (QList<int> { FirstAddress, CanZt::BroadcastAddress }));
    QCOMPARE(m_manager->getSlavemachineNumber(FirstAddress), int(BaseSlaveMachine::FirstSlaveMachine));
    QCOMPARE(m_manager->getSlavemachineNumber(1315), int(BaseSlaveMachine::SecondSlaveMachine));
    // The dropped address 1314 no longer leads to a position, although a slave with that address
    // is still on the bus.
    QCOMPARE(m_manager->getSlavemachineNumber(SecondAddress), int(BaseSlaveMachine::NoSlaveMachine));

    // The wiring: the slave's signals reach the manager.
    QSignalSpy statuses(m_manager.get(), &SlaveMachinesManager::selectionsStatusesUpdated);
    QSignalSpy done(m_manager.get(), &SlaveMachinesManager::erogationDone);
    QSignalSpy failed(m_manager.get(), &SlaveMachinesManager::erogationFailed);
    QSignalSpy selection(m_manager.get(), &SlaveMachinesManager::selectionStatusReceived);
    QSignalSpy failures(m_manager.get(), &SlaveMachinesManager::failure);
    // Qt signals are public, so the test can emit them on the slave object and check the
    // connections without any CAN traffic.
    AbstractSlaveMachine *first = m_manager->firstInstance();
    emit first->selectionsStatusesChanged();
    emit first->erogationSucceeded();
    emit first->erogationFailed();
    emit first->selectionStatusReceived();
    emit first->communicationError();
    QCOMPARE(statuses.count(), 1);
    // The manager adds the position as an argument, so a receiver can tell which slave the new
    // statuses belong to.
    QCOMPARE(statuses.at(0).at(0).value<BaseSlaveMachine::SlaveMachinesNumber>(), BaseSlaveMachine::FirstSlaveMachine);
    // At least one rather than exactly one: the success gives the first signal, and the failed
    // vend adds its own, perhaps only later, which the last check waits for.
    QVERIFY(done.count() >= 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.at(0).at(0).value<FailureCommonList::FailureID>(),
        FailureCommonList::FailureSlaveMachineCommunicationFailed);
    QVERIFY(failures.at(0).at(1).toBool());
    // A failed vend is followed by its end.
    QTRY_VERIFY_WITH_TIMEOUT(done.count() >= 2, 10000);
}

void TestSlaveMachinesManager::payTypeNotices_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<int>("notices");
    QTest::addColumn<int>("detected"); // position, or -1
    // Whether the slave gets chosen for initialisation, not whether that initialisation is
    // completed.
    QTest::addColumn<bool>("initialised");

    QTest::newRow("first slave") << FirstAddress << true << false << 1 << 0 << true;
    QTest::newRow("second slave") << SecondAddress << true << false << 1 << 1 << true;
    QTest::newRow("twice") << FirstAddress << true << false << 2 << 0 << true;
    QTest::newRow("another address") << ForeignAddress << true << false << 1 << -1 << false;
    QTest::newRow("while disabled") << FirstAddress << false << false << 1 << -1 << false;
    // With the block on, the slave is still detected and loses its initialised state; only the
    // choice for initialisation is held back.
    QTest::newRow("start-up blocking on") << SecondAddress << true << true << 1 << 1 << false;
}

// A pay-type notice means that a slave has restarted. For a configured sender the manager must
// mark it as detected once, take back its initialised state, stop the temperature timer and,
// unless blocked, choose it for initialisation; other senders change nothing.
void TestSlaveMachinesManager::payTypeNotices()
{
    QFETCH(int, from);
    QFETCH(bool, enabled);
    QFETCH(bool, blocked);
    QFETCH(int, notices);
    QFETCH(int, detected);
    QFETCH(bool, initialised);

    configureBoth();
    m_manager->setSlaveMachineInitialisationBlockedforABInit(blocked);
    // Both slaves start as initialised, so that the loss of this state after a notice can be seen.
    for (AbstractSlaveMachine *slave : { m_manager->firstInstance(), m_manager->secondInstance() })
        slave->setIsInitialized(true);
    // Comes after configureBoth(), which needs an enabled manager. In the rows with true this call
    // changes nothing.
    m_manager->setEnabled(enabled);
    // Started on purpose, so that the later check can show the notice stopped it.
    m_manager->startRemoteTemperaturesTimer();
    QSignalSpy detections(m_manager.get(), &SlaveMachinesManager::slaveMachineDetected);
    QSignalSpy selected(m_manager.get(), &SlaveMachinesManager::selectedSlaveMachineForInitializationChanged);
    LogCatcher log;
    ScriptedSlaveMachine *sender = from == FirstAddress ? m_first : from == SecondAddress ? m_second : m_foreign;
    for (int notice = 0; notice < notices; ++notice)
        sender->sendPayload(ScriptedSlaveMachine::payTypeNotice());
    QTRY_VERIFY_WITH_TIMEOUT(
        log.count(QStringLiteral("SlaveMachinesManager: BANK_SLAVE_PAY_TYPE received")) >= notices, 10000);
    // The first rule hears every source, so a notice of the second slave is logged by both rules.
    if (detected < 0) {
        // That nothing happens can be shown only by waiting past the moment it would have
        // happened: three times the scaled restart delay.
        QTest::qWait(TimerScale::scaled(SlaveMachinesManager::RestartInitializationDelay) * 3);
        QCOMPARE(detections.count(), 0);
        QCOMPARE(selected.count(), 0);
        QVERIFY(!m_manager->isSlaveMachineDetected(BaseSlaveMachine::FirstSlaveMachine));
        return;
    }
    auto const position = BaseSlaveMachine::SlaveMachinesNumber(detected);
    // Also 1 in the row with two notices: the second one finds the slave already detected and is
    // only logged.
    QCOMPARE(detections.count(), 1);
    QVERIFY(m_manager->isSlaveMachineDetected(position));
    QVERIFY(!m_manager->instance(position)->isInitialized());
    QVERIFY(!m_manager->isRemoteTemperaturesTimerActive());
    if (notices > 1)
        QVERIFY(log.contains(QStringLiteral("BankSlavePayType already detected for "), LogLevel::Info));
    if (initialised) {
        // The choice follows after a delay, hence the wait; the expected number is the position
        // itself, 0 or 1.
        QTRY_COMPARE_WITH_TIMEOUT(m_manager->selectedSlaveMachineForInitialization(), detected, 10000);
    } else {
        // The same wait as for undetected senders, here to show that the block holds back the
        // choice.
        QTest::qWait(TimerScale::scaled(SlaveMachinesManager::RestartInitializationDelay) * 3);
        QCOMPARE(selected.count(), 0);
    }
}

// Follows the list of discovered machines through one request: it starts with one entry, grows by
// each new address, ignores a repeated address and is rebuilt by the next request.
void TestSlaveMachinesManager::discoveryReplies()
{
    makeManager();
    // Created before the request, because the request itself already changes the list.
    QSignalSpy changed(m_manager.get(), &SlaveMachinesManager::slaveMachinesInfoListChanged);
    LogCatcher log;
    QVERIFY(m_manager->sendGetMachineOnCanRequest());
    // Present before any reply can arrive: an entry with address 0xFFFF that stands at index 0.
    // The discovered machines therefore begin at index 1, and the sizes below are one higher than
    // their number.
    QCOMPARE(m_manager->slaveMachinesInfo().size(), 1);
    QCOMPARE(m_manager->slaveMachinesInfo().at(0)->address(), 0xFFFF);

    m_first->sendPayload(discoveryReply(FirstAddress, QStringLiteral("PIRREL RQ 6XX"), MachineModeSlaveRQ6XX));
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->slaveMachinesInfo().size(), 2, 10000);
    // The same address from another node is discarded: the first entry and its base address stay.
    m_second->sendPayload(discoveryReply(FirstAddress, QStringLiteral("Other"), MachineModeSlaveRQ4XX));
    QTRY_VERIFY_WITH_TIMEOUT(
        log.contains(QStringLiteral("Slave Machines Info collected discarded: addess"), LogLevel::Warning), 10000);
    // Any node may answer: what cannot be printed is not kept.
    m_foreign->sendPayload(rawDiscoveryReply(ForeignAddress, QByteArray("Ev\x01l\x1b[2J\x7f\n"), MachineModeMaster));
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->slaveMachinesInfo().size(), 3, 10000);

    SlaveMachineInfo const *rq = m_manager->slaveMachinesInfo().at(1);
    // The name field is 16 bytes wide and padded with blanks, hence the trimming before the
    // comparison.
    QCOMPARE(rq->name().trimmed(), QStringLiteral("PIRREL RQ 6XX"));
    QCOMPARE(rq->address(), FirstAddress);
    // The base address is that of the sending node. Here the slave sent its own address from that
    // same node, so both are 1313; rqAddressAssignment() has them differ.
    QCOMPARE(rq->baseAddress(), FirstAddress);
    QCOMPARE(rq->mode(), MachineModeSlaveRQ6XX);
    QVERIFY(rq->isSlaveRq());
    SlaveMachineInfo const *foreign = m_manager->slaveMachinesInfo().at(2);
    // The bytes 0x01, 0x1b, 0x7f and the line feed each become a question mark, while the
    // printable characters between them stay, so the length is kept.
    QCOMPARE(foreign->name().trimmed(), QStringLiteral("Ev?l?[2J??"));
    QVERIFY(!foreign->isSlaveRq());
    QVERIFY(m_manager->isSlaveRQ(FirstAddress));
    QVERIFY(!m_manager->isSlaveRQ(ForeignAddress));
    QCOMPARE(m_manager->baseRQSlaveAdress(FirstAddress), FirstAddress);
    // 0xFFFF means that there is no RQ base address; it is given for a machine that is known but
    // is not an RQ slave.
    QCOMPARE(m_manager->baseRQSlaveAdress(ForeignAddress), 0xFFFF);
    // One signal each for the request, the first slave and the foreign one; the discarded
    // duplicate adds none.
    QCOMPARE(changed.count(), 3);

    // A new request starts the list again.
    QPointer<SlaveMachineInfo> gone = m_manager->slaveMachinesInfo().at(1);
    QVERIFY(m_manager->sendGetMachineOnCanRequest());
    QCOMPARE(m_manager->slaveMachinesInfo().size(), 1);
    // The list is short again at once, but the old entry may be deleted a little later, so this is
    // awaited.
    QTRY_VERIFY_WITH_TIMEOUT(!gone, 10000);
}

// The two messages differ, yet a slave that asks and a slave that reports its start must get the
// same answers.
void TestSlaveMachinesManager::discoveryRequestsAnswered_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("discovery request") << discoveryRequest();
    QTest::newRow("start-up notice") << startUpNotice();
}

void TestSlaveMachinesManager::discoveryRequestsAnswered()
{
    QFETCH(QByteArray, request);
    makeManager();
    // -1 means that no node has asked yet; the address is taken from the source of the incoming
    // frame.
    QCOMPARE(m_manager->addressForReply(), -1);
    LogCatcher log;
    m_second->sendPayload(request);
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->addressForReply(), SecondAddress, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("sendGetMachineOnCanRequest on all Slaves machines")), 10000);
    // The master's own discovery answer and the bank mode to the address that asked, then its own request to
    // every node.
    QList<int> const answered { CanZt::BANK_GET_MACHINES_ON_CAN, CanZt::BANK_MODE,
        CanZt::BANK_GET_MACHINES_ON_CAN_REQ };
    // The whole list is compared, so order and number count. Only the last of the three goes to
    // every node, which is why the first slave records nothing but that one.
    QTRY_COMPARE_WITH_TIMEOUT(subCommands(*m_second), answered, 10000);
    QCOMPARE(subCommands(*m_first), QList<int> { CanZt::BANK_GET_MACHINES_ON_CAN_REQ });
}

// The reporting node and the destination vary separately. A bank mode for 1314 may leave through
// the first node; when it times out there, the second slave must be blamed, not the first.
void TestSlaveMachinesManager::timeoutsBlameTheDestination_data()
{
    QTest::addColumn<int>("node"); // the node that reports
    QTest::addColumn<int>("destination");
    QTest::addColumn<int>("blamed"); // failure id raised, or 0

    int const first = FailureCommonList::FailureSlaveMachineCommunicationFailed;
    int const second = FailureCommonList::FailureSecondSlaveMachineCommunicationFailed;
    QTest::newRow("first slave on the first node") << 0 << FirstAddress << first;
    QTest::newRow("second slave on the first node") << 0 << SecondAddress << second;
    QTest::newRow("second slave on its node") << 1 << SecondAddress << second;
    QTest::newRow("broadcast") << 0 << CanZt::BroadcastAddress << 0;
    QTest::newRow("unknown address") << 0 << ForeignAddress << 0;
}

// Leaves a command outstanding on one node, then hands the manager a timeout for it and looks at
// which failure is raised.
void TestSlaveMachinesManager::timeoutsBlameTheDestination()
{
    QFETCH(int, node);
    QFETCH(int, destination);
    QFETCH(int, blamed);
    configureBoth();
    // A frame is outstanding on the reporting node.
    if (node == 0)
        m_manager->sendBankMode(destination);
    else
        m_manager->sendKeyCode(SecondAddress, RemoteDisplay::Key1);
    // Created after the sending, so only signals caused by the handler call are counted.
    QSignalSpy failures(m_manager.get(), &SlaveMachinesManager::failure);
    LogCatcher log;
    // The handler is called directly with a made-up timeout. No event loop is run by the test
    // between sending and this call, so a real answer of the slave cannot get in first.
    auto message = QSharedPointer<CanMessage>::create(destination, CanZt::BatteryCommand);
    if (node == 0)
        m_manager->handleAnswerFirstSlaveMachine(CanAnswer(CanAnswer::Timeout), message);
    else
        m_manager->handleAnswerSecondSlaveMachine(CanAnswer(CanAnswer::Timeout), message);
    // A broadcast or a foreign address belongs to no position: the manager warns and raises no
    // failure.
    if (!blamed) {
        QCOMPARE(failures.count(), 0);
        QVERIFY(log.contains(QStringLiteral("which is no configured slave machine"), LogLevel::Warning));
        return;
    }
    QCOMPARE(failures.count(), 1);
    QCOMPARE(int(failures.at(0).at(0).value<FailureCommonList::FailureID>()), blamed);
    QVERIFY(failures.at(0).at(1).toBool());
    QVERIFY(log.contains(QStringLiteral("down."), LogLevel::Warning));
}

// An answer can arrive when no command was noted as sent. Each handler then logs one error, shown
// with a timeout on the first node and an acknowledgement on the second.
void TestSlaveMachinesManager::answerWithNothingRemembered()
{
    makeManager();
    LogCatcher log;
    auto message = QSharedPointer<CanMessage>::create(FirstAddress, CanZt::BatteryCommand);
    m_manager->handleAnswerFirstSlaveMachine(CanAnswer(CanAnswer::Timeout), message);
    m_manager->handleAnswerSecondSlaveMachine(CanAnswer(CanAnswer::Acknowledged), message);
    // The expected text contains the handler's full signature, so a change to its name, namespace
    // or parameters has to be repeated here.
    QCOMPARE(log.count(QStringLiteral("void MultiMachines::SlaveMachinesManager::handleAnswerFirstSlaveMachine("
                                      "CanAnswer, QSharedPointer<const CanMessage>) "
                                      "m_previouslySentCommandFirstSlavemachine is -1"),
                 LogLevel::Error),
        1);
    QCOMPARE(log.count(QStringLiteral("m_previouslySentCommandSecondSlavemachine is"), LogLevel::Error), 1);
}

// The address assignment has to reach the RQ slave where it still listens, at its base address,
// and carry the address it is to take. The reset at the end is the opposite case, sent to all
// nodes.
void TestSlaveMachinesManager::rqAddressAssignment()
{
    makeManager();
    LogCatcher log;
    // Before any discovery the manager does not know 1313 as an RQ slave and refuses with an
    // error.
    m_manager->configureRqSlaveMachine(FirstAddress);
    QVERIFY(log.contains(QStringLiteral("does not refers to a RQ Slave machine"), LogLevel::Error));
    QVERIFY(m_manager->sendGetMachineOnCanRequest());
    // The RQ slave answers from its base address with the address it will take.
    m_foreign->sendPayload(discoveryReply(FirstAddress, QStringLiteral("PIRREL RQ XX"), MachineModeSlaveRQXX));
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isSlaveRQ(FirstAddress), 10000);
    // Both slaves have recorded the discovery request; it is removed so that later payloads belong
    // to the assignment.
    m_foreign->clear();
    m_first->clear();
    m_manager->configureRqSlaveMachine(FirstAddress);
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_foreign).contains(CanZt::BANK_CONFIGURATION_SLAVE), 10000);
    QByteArray const assignment = m_foreign->payloads(CanZt::BANK_CONFIGURATION_SLAVE).first();
    // The new address stands at offset 2 and the master's own at offset 4, behind the sub-command
    // at offset 0.
    QCOMPARE(ScriptedSlaveMachine::word(assignment, 2), FirstAddress);
    QCOMPARE(ScriptedSlaveMachine::word(assignment, 4), CanZt::Address::cpuBoard());
    // Nothing may go to 1313 itself: the slave is not there yet, and here another node has that
    // address.
    QVERIFY(subCommands(*m_first).isEmpty());

    // The reset goes to every node, with both addresses 0.
    m_first->clear();
    QVERIFY(m_manager->resetSlavesConfiguration());
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_first).contains(CanZt::BANK_CONFIGURATION_SLAVE), 10000);
    QByteArray const reset = m_first->payloads(CanZt::BANK_CONFIGURATION_SLAVE).first();
    QCOMPARE(ScriptedSlaveMachine::word(reset, 2), 0);
    QCOMPARE(ScriptedSlaveMachine::word(reset, 4), 0);
}

void TestSlaveMachinesManager::undecodableFrame()
{
    makeManager();
    LogCatcher log;
    // A discovery reply reduced to its sub-command word. The manager recognises the kind of
    // message but finds none of its fields, so it logs a warning and adds no entry.
    m_first->sendPayload(ScriptedSlaveMachine::words({ CanZt::BANK_GET_MACHINES_ON_CAN }));
    QTRY_VERIFY_WITH_TIMEOUT(
        log.contains(QStringLiteral("Failed to decode received message:"), LogLevel::Warning), 10000);
    QCOMPARE(m_manager->slaveMachinesInfo().size(), 0);
}

void TestSlaveMachinesManager::debugKillSwitchDoesNotEndTheProcess()
{
    makeManager();
    LogCatcher log;
    // The slot is called by name through the meta-object system; invokeMethod() returns false if
    // no such invokable method exists, so renaming it makes this check fail rather than the build.
    // Reaching the next line shows that the process still runs.
    QVERIFY(QMetaObject::invokeMethod(m_manager.get(), "debug_sendErogationRequest"));
    QVERIFY(log.contains(QStringLiteral("RESERVED FOR DEBUGGING PURPOSES"), LogLevel::Error));
}

void TestSlaveMachinesManager::startUpSequence_data()
{
    QTest::addColumn<bool>("withFirst");
    // Read only when the first slave takes part; in the row with the second slave alone the value
    // has no effect.
    QTest::addColumn<bool>("firstSucceeds");
    QTest::newRow("second slave only") << false << true;
    QTest::newRow("both, the first initialised") << true << true;
    QTest::newRow("both, the first failing") << true << false;
}

// Plays the master's start-up: each configured slave gets the communication parameter, answers
// with its notice, is queued, and the queue is then served one slave at a time, the first position
// before the second. After a success the next slave waits a little, after a failure it follows at
// once.
void TestSlaveMachinesManager::startUpSequence()
{
    QFETCH(bool, withFirst);
    QFETCH(bool, firstSucceeds);
    // The notices must come back within the sequence's 4000 ms, on a loaded machine too.
    TimerScale::setFactor(0.25);
    // At 0.25 the 4000 ms of the sequence last 1000 ms instead of 80. The guard returns to the
    // factor of initTestCase() even when a check fails.
    auto restore = qScopeGuard([]() { TimerScale::setFactor(0.02); });
    makeManager();
    m_manager->setEnabled(true);
    m_manager->setSlaveMachineInitialisationBlockedforABInit(false);
    if (withFirst)
        QVERIFY(m_manager->configureSlaveMachine(
            BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QString()));
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QString()));
    // Each slave answers the communication parameter with its pay-type notice.
    for (ScriptedSlaveMachine *slave : { m_first, m_second }) {
        // The notice is sent as a reaction to the master's command, so it cannot come before the
        // sequence has started. The first slave gets the handler in every row, but is not asked
        // when it is not configured.
        slave->setHandler(CanZt::BANK_COMM_PARAMETER, [slave](QByteArray const &) {
            slave->sendPayload(ScriptedSlaveMachine::payTypeNotice());
            return true;
        });
    }
    QSignalSpy failures(m_manager.get(), &SlaveMachinesManager::failure);
    // Collects every change of the choice, including the return to no slave, because the tests
    // below depend on the order of these values.
    QList<int> selected;
    connect(m_manager.get(), &SlaveMachinesManager::selectedSlaveMachineForInitializationChanged, this,
        [this, &selected]() { selected << m_manager->selectedSlaveMachineForInitialization(); });

    m_manager->startSlaveMachinesInitialization();
    QVERIFY(m_manager->isSlaveMachineInitialisationAtMasterStartup());
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_second).contains(CanZt::BANK_COMM_PARAMETER), 10000);
    // Only configured slaves are asked, even though the first one is on the bus in every row.
    QCOMPARE(subCommands(*m_first).contains(CanZt::BANK_COMM_PARAMETER), withFirst);
    // The notices only queue the slaves: nothing is initialised before the queue is served.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_manager->requestedSlavesForInitialization().size() + (selected.isEmpty() ? 0 : 1), withFirst ? 2 : 1, 10000);
    // In the count above a slave that has been chosen is taken as having left the queue, so two
    // slaves give 2 either as 2 + 0 or as 1 + 1.
    QTRY_VERIFY_WITH_TIMEOUT(!selected.isEmpty(), 10000);
    if (withFirst) {
        // The second slave must still be waiting: only one initialisation runs at a time.
        QCOMPARE(selected, QList<int> { BaseSlaveMachine::FirstSlaveMachine });
        AbstractSlaveMachine *first = m_manager->firstInstance();
        if (firstSucceeds) {
            // The scripted slave plays its side of the whole initialisation.
            QTRY_VERIFY_WITH_TIMEOUT(m_manager->isFirstSlaveMachineActive(), 10000);
            // Success is reported through the same signal as a failure, with false to clear it.
            QCOMPARE(failures.count(), 1);
            QVERIFY(!failures.at(0).at(1).toBool());
            QCOMPARE(m_manager->slaveMachineRequests()->queue().size(), 2);
            // The next slave waits a little after a success.
            QCOMPARE(selected.mid(0, 2),
                (QList<int> { BaseSlaveMachine::FirstSlaveMachine, BaseSlaveMachine::NoSlaveMachine }));
        } else {
            // Emitted by hand in place of a real failure. The checks that follow do not wait, so
            // the manager has to raise the failure and choose the second slave within this call.
            emit first->initializationFailed();
            QCOMPARE(failures.count(), 1);
            QCOMPARE(failures.at(0).at(0).value<FailureCommonList::FailureID>(),
                FailureCommonList::FailureSlaveMachineCommunicationFailed);
            QVERIFY(failures.at(0).at(1).toBool());
            // ... and not after a failure.
            QCOMPARE(selected.last(), int(BaseSlaveMachine::SecondSlaveMachine));
        }
    }
    // Alone, the second slave's notice (4000 ms) queues it 4000 ms later, when the queue is being served: it
    // may be initialised after the sequence, as a restarted slave is.
    QTRY_VERIFY_WITH_TIMEOUT(selected.contains(int(BaseSlaveMachine::SecondSlaveMachine)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isSecondSlaveMachineActive(), 10000);
    // The start-up state ends only after the last slave has been dealt with, so it is awaited
    // after the second slave has become active.
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isSlaveMachineInitialisationAtMasterStartup(), 10000);
    QVERIFY(m_manager->isMultiMachinesActive());
    // A completed initialisation also removes the detected mark, so that a later notice counts as
    // a new detection.
    QVERIFY(!m_manager->isSlaveMachineDetected(BaseSlaveMachine::SecondSlaveMachine));
    for (ScriptedSlaveMachine *slave : { m_first, m_second })
        slave->setHandler(CanZt::BANK_COMM_PARAMETER, {});
}

// The core fixture was created without modules, so there is no machine object. The sequence then
// refuses to start with a warning, even with both slaves configured.
void TestSlaveMachinesManager::startUpRefusedWithoutMachine()
{
    configureBoth();
    LogCatcher log;
    m_manager->onCheckStartMultiMachinesInitialization();
    QVERIFY(log.contains(QStringLiteral("machine is NULL"), LogLevel::Warning));
    QVERIFY(!m_manager->isSlaveMachineInitialisationAtMasterStartup());
}

// A slave is active only when the manager is enabled, the slave is initialised and no
// communication error has occurred; each of the last three rows breaks one of these conditions.
void TestSlaveMachinesManager::activation_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("initialised");
    QTest::addColumn<bool>("communicationError");
    QTest::addColumn<bool>("active");
    QTest::newRow("enabled and initialised") << true << true << false << true;
    QTest::newRow("not initialised") << true << false << false << false;
    QTest::newRow("disabled") << false << true << false << false;
    QTest::newRow("communication error") << true << true << true << false;
}

void TestSlaveMachinesManager::activation()
{
    QFETCH(bool, enabled);
    QFETCH(bool, initialised);
    QFETCH(bool, communicationError);
    QFETCH(bool, active);
    configureBoth();
    QSignalSpy firstChanged(m_manager.get(), &SlaveMachinesManager::firstSlaveMachineActiveChanged);
    QSignalSpy secondChanged(m_manager.get(), &SlaveMachinesManager::secondSlaveMachineActiveChanged);
    QSignalSpy multi(m_manager.get(), &SlaveMachinesManager::multiMachinesActiveChanged);
    AbstractSlaveMachine *first = m_manager->firstInstance();
    // Set before the slave becomes initialised, so in the disabled row it never turns active and
    // no change is signalled.
    m_manager->setEnabled(enabled);
    first->setIsInitialized(initialised);
    if (communicationError)
        emit first->communicationError();
    QCOMPARE(m_manager->isFirstSlaveMachineActive(), active);
    QCOMPARE(m_manager->isMultiMachinesActive(), active);
    // With an error the slave first becomes active and then inactive again, which makes two
    // signals. Otherwise there is one if it ends up active and none if it does not.
    QCOMPARE(firstChanged.count(), communicationError ? 2 : int(active));
    QCOMPARE(secondChanged.count(), 0);
    QCOMPARE(multi.count(), communicationError ? 2 : int(active));
    // Asked again, an unchanged state emits nothing.
    int const before = firstChanged.count();
    // Here the state is worked out again without a cause; the count must not move.
    m_manager->checkSlaveMachinesActivation();
    QCOMPARE(firstChanged.count(), before);
}

void TestSlaveMachinesManager::remoteTemperatureRequests()
{
    configureBoth();
    // Only the second slave is made active, so the request may reach that one alone, although both
    // are configured.
    m_manager->secondInstance()->setIsInitialized(true);
    QVERIFY(m_manager->isSecondSlaveMachineActive());
    m_manager->sendRemoteTemperaturesRequest();
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_second).contains(CanZt::BANK_REMOTE_TEMPERATURE_REQ), 10000);
    QVERIFY(!subCommands(*m_first).contains(CanZt::BANK_REMOTE_TEMPERATURE_REQ));

    // Without a machine the timer is not switched on; the disable value stops it.
    m_manager->setColdMachineRemoteTemperatureStatus(Machine::EnableColdMachinesRemoteTemperature);
    QVERIFY(!m_manager->isRemoteTemperaturesTimerActive());
    // Started directly, since the setting above did not start it; otherwise the stop could not be
    // observed.
    m_manager->startRemoteTemperaturesTimer();
    QVERIFY(m_manager->isRemoteTemperaturesTimerActive());
    m_manager->setColdMachineRemoteTemperatureStatus(Machine::DisableColdMachinesRemoteTemperature);
    QVERIFY(!m_manager->isRemoteTemperaturesTimerActive());
}

// Covers commands meant for a single slave, found by its address or by its position, and the bank
// mode that goes to each configured slave.
void TestSlaveMachinesManager::operationsToOneSlave()
{
    configureBoth();
    LogCatcher log;
    // An address that belongs to no configured slave leads to an error in the log, even though a
    // node with that address is on the bus.
    m_manager->sendKeyCode(ForeignAddress, RemoteDisplay::KeyEnter);
    QVERIFY(log.contains(QStringLiteral("BANK_INVIO_TASTO could not be delivered"), LogLevel::Error));
    m_manager->sendKeyCode(SecondAddress, RemoteDisplay::KeyEnter);
    QTRY_COMPARE_WITH_TIMEOUT(m_second->keys(), QList<int> { RemoteDisplay::KeyEnter }, 10000);

    // The communication parameter to a position waits 6000 ms for the first and 3000 ms for the second.
    m_manager->sendDelayedCommParameterToSelectedMachine(BaseSlaveMachine::FirstSlaveMachine);
    m_manager->sendDelayedCommParameterToSelectedMachine(BaseSlaveMachine::SecondSlaveMachine);
    // Scaled, the delays are 120 ms for the first slave and 60 ms for the second. Once the first
    // has its command the second has long had its own, so the next check does not wait.
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_first).contains(CanZt::BANK_COMM_PARAMETER), 10000);
    QVERIFY(subCommands(*m_second).contains(CanZt::BANK_COMM_PARAMETER));

    // The bank mode after the immediate-change option changes: one to each configured slave.
    m_first->clear();
    m_second->clear();
    m_manager->onImmediateChangeEnabledChanged(true);
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_second).contains(CanZt::BANK_MODE), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_first).contains(CanZt::BANK_MODE), 10000);
    m_manager->setEnabled(false);
    // Emptied so that the text found afterwards comes from the call on the disabled manager.
    log.clear();
    m_manager->onImmediateChangeEnabledChanged(false);
    QVERIFY(log.contains(QStringLiteral("because SlaveMachinesManager is not enabled"), LogLevel::Debug));
}

// Both values mean that there is nobody to answer: -1 is the state of a new manager, 0xFFFF the
// address used for an entry without a real one.
void TestSlaveMachinesManager::replyAddressGuards_data()
{
    QTest::addColumn<int>("address");
    QTest::newRow("never asked") << -1;
    QTest::newRow("no address") << 0xFFFF;
}

void TestSlaveMachinesManager::replyAddressGuards()
{
    QFETCH(int, address);
    makeManager();
    m_manager->setAddressForReply(address);
    LogCatcher log;
    m_manager->sendBankMode();
    m_manager->sendGetMachineOnCanAnswer();
    // Real time, not scaled: frames sent by mistake get 100 ms to arrive before the slaves'
    // records are checked for being empty.
    QTest::qWait(100);
    QVERIFY(!log.contains(QStringLiteral("Sending BANK_GET_MACHINES_ON_CAN_REQ command to address")));
    for (ScriptedSlaveMachine *slave : { m_first, m_second, m_foreign })
        QVERIFY(subCommands(*slave).isEmpty());
}

void TestSlaveMachinesManager::simulatedColdProducts()
{
    // Must be set before makeManager(): the simulated entries are already in the list right after
    // construction.
    EnvVars::ColdProductsSimulation.set(true);
    makeManager();
    QCOMPARE(m_manager->slaveMachinesInfo().size(), 4);
    // The simulated name keeps its full width of 16 characters, here with three blanks at the end,
    // so it is compared untrimmed.
    QCOMPARE(m_manager->slaveMachinesInfo().at(2)->name(), QStringLiteral("PIRREL RQ 6XX   "));
    QCOMPARE(m_manager->slaveMachinesInfo().at(3)->address(), 1315);
    QVERIFY(m_manager->isSlaveRQ(1313));
    QVERIFY(m_manager->sendGetMachineOnCanRequest());
    // In simulation a request reports success but leaves the four entries alone, whereas on a real
    // bus it would start the list again.
    QCOMPARE(m_manager->slaveMachinesInfo().size(), 4);

    m_manager->setEnabled(true);
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, 1313, QStringLiteral("one")));
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, 1314, QStringLiteral("two")));
    // The slaves become active without any pay-type notice having been sent by the test.
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isFirstSlaveMachineActive() && m_manager->isSecondSlaveMachineActive(), 10000);
    // A simulated slave is active and yet does not count as configured, so the start-up sequence
    // below finds nothing to do and does not begin.
    QVERIFY(!m_manager->isSlaveMachineConfigured(BaseSlaveMachine::FirstSlaveMachine));
    m_manager->startSlaveMachinesInitialization();
    QVERIFY(!m_manager->isSlaveMachineInitialisationAtMasterStartup());
    // The manager is destroyed while the simulation is still on, and the setting is cleared only
    // then for the tests that follow.
    m_manager.reset();
    EnvVars::ColdProductsSimulation.set(false);
}

void TestSlaveMachinesManager::reinitialisation()
{
    makeManager();
    LogCatcher log;
    // Three refusals with no frame sent: manager disabled, position without a slave, and a
    // position that does not exist.
    m_manager->reinitializeSlaveMachine(BaseSlaveMachine::FirstSlaveMachine);
    QVERIFY(log.contains(QStringLiteral("because the SlaveMachinesManager is not enabled !"), LogLevel::Error));
    m_manager->setEnabled(true);
    m_manager->reinitializeSlaveMachine(BaseSlaveMachine::SecondSlaveMachine);
    QVERIFY(log.contains(QStringLiteral("because was not been configured"), LogLevel::Error));
    m_manager->reinitializeSlaveMachine(5);
    // The position 5 is answered like an empty one, so the same message now appears twice.
    QCOMPARE(log.count(QStringLiteral("because was not been configured"), LogLevel::Error), 2);
    // A refused request sends nothing.
    QTest::qWait(TimerScale::scaled(SlaveMachinesManager::SecondDelayedCommParameter) + 100);
    for (ScriptedSlaveMachine *slave : { m_first, m_second, m_foreign })
        QVERIFY(subCommands(*slave).isEmpty());

    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QString()));
    // Removes what the slave may have recorded so far, so that the first command found below is
    // the one the reinitialisation sent first.
    m_second->clear();
    m_manager->reinitializeSlaveMachine(BaseSlaveMachine::SecondSlaveMachine);
    // A discovery request at once, the communication parameter 3000 ms later, to that slave only.
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_second).contains(CanZt::BANK_COMM_PARAMETER), 10000);
    // By now the communication parameter has arrived, so the first entry shows that the discovery
    // request came before it.
    QCOMPARE(subCommands(*m_second).first(), int(CanZt::BANK_GET_MACHINES_ON_CAN_REQ));
    QVERIFY(!subCommands(*m_first).contains(CanZt::BANK_COMM_PARAMETER));
}

// Only the first row is a price block, so it alone releases the second slave's prices mark; the
// other two must leave that mark as it was.
void TestSlaveMachinesManager::dataSentMovesTheQueue_data()
{
    QTest::addColumn<int>("dataType");
    QTest::newRow("prices") << int(ReceivePricesZeroBandOnCan);
    QTest::newRow("names") << int(ReceiveSelectionsNamesOnCan);
    QTest::newRow("another block") << int(ReceiveSlavePhPrices);
}

// Marks transfers as running for both slaves, lets the second one finish a real transfer and
// checks which marks are released. Releasing too much would let the manager forget a transfer that
// is still under way.
void TestSlaveMachinesManager::dataSentMovesTheQueue()
{
    QFETCH(int, dataType);
    configureBoth();
    // The transmission manager is reached through SlaveMachine, not through the abstract base, so
    // the cast must succeed before it can be used.
    auto *second = qobject_cast<SlaveMachine *>(m_manager->secondInstance());
    QVERIFY(second);
    SlaveMachineRequests *requests = m_manager->slaveMachineRequests();
    // The delivery of one slave releases that slave's block alone: the other slave's transfer still runs.
    requests->setCurrentlyProcessedSlaveMachineForPricesDownload(BaseSlaveMachine::SecondSlaveMachine);
    requests->setCurrentlyProcessedSlaveMachineForNamesDownload(BaseSlaveMachine::SecondSlaveMachine);
    requests->setCurrentlyProcessedSlaveMachineForNamesDownload(BaseSlaveMachine::FirstSlaveMachine);
    QVERIFY(requests->isDowloadingPricesOrNamesOnSlaveMachines());
    QSignalSpy blocks(m_second, &ScriptedSlaveMachine::blockReceived);
    QSignalSpy sent(second, &AbstractSlaveMachine::dataSent);
    // 300 bytes made from the type number; the slave has to receive them as one block before the
    // sender reports the data as sent.
    QVERIFY(second->dataTransmissionManager()->sendData(
        DataTransmissionType(dataType), ScriptedSlaveMachine::pattern(300, dataType)));
    QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, 10000);
    QCOMPARE(blocks.count(), 1);
    bool const prices = dataType == ReceivePricesZeroBandOnCan;
    QCOMPARE(requests->currentlyProcessedSlaveMachineForPricesDownload(),
        prices ? BaseSlaveMachine::NoSlaveMachine : BaseSlaveMachine::SecondSlaveMachine);
    // The first slave's names block is untouched by the second slave's delivery.
    QCOMPARE(requests->currentlyProcessedSlaveMachineForNamesDownload(), BaseSlaveMachine::FirstSlaveMachine);
    // Asked for each slave, the answer is not limited to the current one. In the prices row the
    // second slave's prices mark is gone and the current names slave is the first, yet the second
    // still counts as busy.
    QVERIFY(requests->isPricesOrNamesDownloadingActiveOnSelectedSlaveMachine(BaseSlaveMachine::SecondSlaveMachine));
    QVERIFY(requests->isPricesOrNamesDownloadingActiveOnSelectedSlaveMachine(BaseSlaveMachine::FirstSlaveMachine));
    QVERIFY(requests->isDowloadingPricesOrNamesOnSlaveMachines());

    // From anything but a slave on CAN the signal is refused.
    LogCatcher log;
    // Called by name and not by a signal, so sender() gives no object and the slot has to refuse.
    QMetaObject::invokeMethod(m_manager.get(), "onDataSent");
    QVERIFY(log.contains(QStringLiteral("Unable to retrieve the sender !"), LogLevel::Warning));
}

// Runs the tests with a QCoreApplication, which gives an event loop without a GUI. The moc file is
// included after it because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestSlaveMachinesManager)
#include "tst_slavemachinesmanager.moc"
