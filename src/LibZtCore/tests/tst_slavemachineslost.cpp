/*
 * Checks how the slave machines manager copes when a slave goes silent, comes back or changes its
 * address. One test talks to a child process, writing text commands to its standard input while
 * CAN traffic runs over the link's ports; the other uses a scripted slave that the link itself
 * holds. Both open the link first, then build, enable and configure a manager, send a pay-type
 * notice from the slave and wait for the state or signals that follow. The manager is taken down
 * before the link after each test, while the core fixture and the shortened timers last for the
 * whole run.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "SlavePeerProcess.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "canbus/AbstractCanInterface.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "dodivevav/DodivevavInterface.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int FirstAddress = 1313;
constexpr int SecondAddress = 1314;
// The node address from which the RQ slave answers until the master moves it to FirstAddress.
constexpr int RqBaseAddress = 1400;
// An upper limit in milliseconds, not a pause: the QTRY macros return as soon as their condition
// holds.
constexpr int Waiting = 30000;

// Takes ownership of the message and deletes it on return, so the raw pointer from an encoder can
// be passed straight in but must not be used afterwards.
QByteArray payloadOf(CanMessage *message)
{
    std::unique_ptr<CanMessage> owned(message);
    QByteArray bytes;
    for (unsigned char byte : owned->data())
        bytes.append(char(byte));
    return bytes;
}

// The address goes into the payload and is independent of the node that sends the frame. The RQ
// test needs this, as it sends address 1313 from node 1400.
QByteArray discoveryReply(int address, QString const &name, MachineMode mode)
{
    Commands::GetMachineOnCanReply reply;
    reply.setAddress(quint32(address));
    reply.setName(name);
    reply.setMode(mode);
    reply.setType(MachineTypeSnackAndFood);
    return payloadOf(MultiMachinesProtocol::encodeGetMachineOnCanReply(reply));
}

// Reads the word at offset 0 of each recorded payload and keeps their order, so a whole exchange
// can be compared with one list.
QList<int> subCommands(ScriptedSlaveMachine const &slave)
{
    QList<int> commands;
    for (QByteArray const &payload : slave.payloads())
        commands << ScriptedSlaveMachine::word(payload, 0);
    return commands;
}

// The failures the manager raised or cleared, as (id, active) pairs.
QList<QPair<int, bool>> failuresOf(QSignalSpy const &spy)
{
    QList<QPair<int, bool>> failures;
    for (QList<QVariant> const &arguments : spy)
        failures << qMakePair(int(arguments.at(0).value<FailureCommonList::FailureID>()), arguments.at(1).toBool());
    return failures;
}

} // namespace

// Slaves that go away and come back: a slave of a peer in a child process leaving the bus, the peer started again
// on the same ports,
// and an RQ-series slave that moves to the address the master gives it.
class TestSlaveMachinesLost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void slaveLostAndBack();
    void rqSlaveAnswersFromItsNewAddress();

private:
    // cleanup() drops the manager before the link. Left to the destructor the link would go first,
    // since members are destroyed in reverse order of declaration.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveMachinesManager> m_manager;
    std::unique_ptr<SlaveLink> m_link;
};

void TestSlaveMachinesLost::initTestCase()
{
    // The factor is global and is set before the fixture starts: a scaled delay of 3000 ms then
    // takes 60 ms.
    TimerScale::setFactor(0.02);
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

// Qt Test calls this after each test function, also after one that a failed check left early, so
// the next test finds neither manager nor link.
void TestSlaveMachinesLost::cleanup()
{
    m_manager.reset();
    m_link.reset();
}

void TestSlaveMachinesLost::cleanupTestCase()
{
    m_core.reset();
    TimerScale::setFactor(1);
}

void TestSlaveMachinesLost::slaveLostAndBack()
{
    // The reconnect delay is static, shared by the whole process. The guard puts the old value
    // back on every way out, including the early return of a failed QVERIFY.
    int const reconnectDelay = DodivevavInterface::reconnectDelay();
    DodivevavInterface::setReconnectDelay(100);
    auto restore = qScopeGuard([reconnectDelay]() { DodivevavInterface::setReconnectDelay(reconnectDelay); });
    QStringList const slaves { QStringLiteral("--slave"), QString::number(FirstAddress), QStringLiteral("--slave"),
        QString::number(SecondAddress) };
    auto peer = std::make_unique<SlavePeerProcess>(QStringLiteral(ZT_TEST_BINARY_DIR "/tests/ZtCore1_slavepeer"));
    QVERIFY(peer->start(slaves, Waiting));
    // Kept apart from the peer object, which is destroyed halfway through, because the second
    // process must be started on these same ports.
    QMap<Dodivevav::Interface, quint16> const ports = peer->ports();
    m_link = std::make_unique<SlaveLink>(ports);
    QVERIFY(m_link->open());

    m_manager = std::make_unique<SlaveMachinesManager>();
    m_manager->setEnabled(true);
    // The block is on in a new manager; while it is on, a notice marks the slave as detected but
    // does not get it chosen for initialisation.
    m_manager->setSlaveMachineInitialisationBlockedforABInit(false);
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("one")));
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QStringLiteral("two")));
    // One command line for the peer with the address left open. The hex digits cannot contain a
    // percent sign, so arg() fills only the one place, giving "send 1313 ..." or "send 1314 ...".
    QByteArray const notice = "send %1 " + ScriptedSlaveMachine::payTypeNotice().toHex() + '\n';
    // Each slave announces itself and is initialised, one at a time.
    peer->process().write(QString::fromLatin1(notice).arg(FirstAddress).toLatin1());
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isFirstSlaveMachineActive(), Waiting);
    peer->process().write(QString::fromLatin1(notice).arg(SecondAddress).toLatin1());
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isSecondSlaveMachineActive(), Waiting);
    // Being active is not the end of it: the test waits until no slave is chosen any more, so that
    // the departure below meets an idle manager.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_manager->selectedSlaveMachineForInitialization(), int(BaseSlaveMachine::NoSlaveMachine), Waiting);

    // The second slave leaves the bus: its silence to a bank mode, which leaves through the first slave's node,
    // raises its failure and no other.
    QSignalSpy failures(m_manager.get(), &SlaveMachinesManager::failure);
    peer->process().write(QStringLiteral("leave %1\n").arg(SecondAddress).toLatin1());
    QVERIFY(peer->waitForLine(QStringLiteral("left %1").arg(SecondAddress), Waiting));
    // Shortens the wait for an answer that will not come. The setting is global, so it is put back
    // as soon as the second slave has been declared inactive.
    CanBusChannel::setGlobalTimeoutValue(500);
    m_manager->sendBankMode(SecondAddress);
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isSecondSlaveMachineActive(), Waiting);
    CanBusChannel::setGlobalTimeoutValue(SlaveLink::AnswerTimeout);
    int const second = FailureCommonList::FailureSecondSlaveMachineCommunicationFailed;
    QCOMPARE(failuresOf(failures), (QList<QPair<int, bool>> { { second, true } }));
    QVERIFY(!m_manager->secondInstance()->isInitialized());
    QVERIFY(m_manager->isFirstSlaveMachineActive());
    QVERIFY(m_manager->firstInstance()->isInitialized());
    // The first process has to end before another one can listen on the same ports.
    QVERIFY(peer->finish(Waiting));
    peer.reset();

    // Started again on the same ports, the client reconnects; the slave's notice brings a new initialisation
    // that clears its failure.
    QStringList arguments = slaves;
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        arguments << QStringLiteral("--port") << QString::number(int(it.key())) << QString::number(it.value());
    peer = std::make_unique<SlavePeerProcess>(QStringLiteral(ZT_TEST_BINARY_DIR "/tests/ZtCore1_slavepeer"));
    QVERIFY(peer->start(arguments, Waiting));
    // Had the new peer taken other ports, the client would be trying to reconnect where nobody
    // listens.
    QCOMPARE(peer->ports(), ports);
    QTRY_VERIFY_WITH_TIMEOUT(CanBus::instance()->canInterface()->isOpen(), Waiting);
    // Forgets the failure raised by the departure, so the checks below see only what follows the
    // restart.
    failures.clear();
    QSignalSpy selected(m_manager.get(), &SlaveMachinesManager::selectedSlaveMachineForInitializationChanged);
    // The notice may be sent before the client's connections are back: it is repeated until the slave is chosen.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&]() {
            // The condition is evaluated anew at each poll, so one notice goes out per
            // unsuccessful poll and none once the choice has been signalled.
            if (selected.isEmpty())
                peer->process().write(QString::fromLatin1(notice).arg(SecondAddress).toLatin1());
            return !selected.isEmpty();
        }(),
        Waiting);
    QCOMPARE(m_manager->selectedSlaveMachineForInitialization(), int(BaseSlaveMachine::SecondSlaveMachine));
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isSecondSlaveMachineActive(), Waiting);
    // The number of clearing signals is left open: at least one must come, the last one must be a
    // clearing, none may raise the failure and none may name the first slave.
    QVERIFY(failuresOf(failures).contains(qMakePair(second, false)));
    QVERIFY(!failuresOf(failures).contains(qMakePair(second, true)));
    QCOMPARE(failuresOf(failures).last(), qMakePair(second, false));
    for (auto const &raised : failuresOf(failures))
        QCOMPARE(raised.first, second);
    QVERIFY(m_manager->isFirstSlaveMachineActive());
    QVERIFY(peer->finish(Waiting));
}

void TestSlaveMachinesLost::rqSlaveAnswersFromItsNewAddress()
{
    m_link = std::make_unique<SlaveLink>();
    ScriptedSlaveMachine &rq = m_link->addSlave(RqBaseAddress);
    QVERIFY(m_link->open());
    m_manager = std::make_unique<SlaveMachinesManager>();
    m_manager->setEnabled(true);
    m_manager->setSlaveMachineInitialisationBlockedforABInit(false);

    // Discovered at its base address, it names the address it will take.
    QVERIFY(m_manager->sendGetMachineOnCanRequest());
    // Sent from node 1400 with address 1313 inside: the manager files the slave under 1313 and
    // keeps 1400 as its base address.
    rq.sendPayload(discoveryReply(FirstAddress, QStringLiteral("PIRREL RQ 6XX"), MachineModeSlaveRQ6XX));
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isSlaveRQ(FirstAddress), Waiting);
    QCOMPARE(m_manager->baseRQSlaveAdress(FirstAddress), RqBaseAddress);
    // Drops the discovery request recorded so far, so the later comparison proves that the
    // assignment was the only command sent.
    rq.clear();
    m_manager->configureRqSlaveMachine(FirstAddress);
    QTRY_COMPARE_WITH_TIMEOUT(rq.address(), FirstAddress, Waiting);
    QCOMPARE(subCommands(rq), QList<int> { CanZt::BANK_CONFIGURATION_SLAVE });

    // Configured there, the manager reaches it: its notice from the new address brings the whole initialisation.
    QSignalSpy failures(m_manager.get(), &SlaveMachinesManager::failure);
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("rq")));
    // The scripted slave now sends from 1313, the address the first position has just been
    // configured for.
    rq.sendPayload(ScriptedSlaveMachine::payTypeNotice());
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isFirstSlaveMachineActive(), Waiting);
    QVERIFY(subCommands(rq).contains(ScriptedSlaveMachine::CommandUploadRequest));
    m_manager->sendKeyCode(FirstAddress, RemoteDisplay::KeyEnter);
    QTRY_COMPARE_WITH_TIMEOUT(rq.keys(), QList<int> { RemoteDisplay::KeyEnter }, Waiting);
    // Signals that clear a failure are allowed here, signals that raise one are not.
    for (auto const &raised : failuresOf(failures))
        QVERIFY(!raised.second);
}

QTEST_GUILESS_MAIN(TestSlaveMachinesLost)
#include "tst_slavemachineslost.moc"
