/*
 * Runs two slaves at addresses 1313 and 1314 on one link while the master talks to each through
 * its own DataTransmissionManager and channel. The shared exchange() starts a request and a send
 * for both slaves before it waits for either, and its callers supply the predicates that say what
 * was served and received. One test keeps the slaves in this process and another in a child
 * process. A last test deletes the CanBus instance while its users still exist. The link is
 * rebuilt per test; the core environment lasts for the whole run.
 */
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "SlavePeerProcess.h"
#include "TestCoreEnvironment.h"
#include "TransferRecorder.h"

#include "multimachines/DataTransmissionManager.h"
#include "multimachines/EVADTSEventsManager.h"
#include "multimachines/RemoteRqSetupManager.h"
#include "multimachines/RemoteTemperatureManager.h"

#include "canbus/CanBus.h"
#include "canbus/CanZt.h"

#include <QCryptographicHash>
#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int FirstSlave = 1313;
constexpr int SecondSlave = 1314;
// Bytes in each served block and in the prices sent. The names block is 300 bytes longer, so the
// two sends differ in length as well as content.
constexpr int BlockSize = 1000;

// Lower-case hex digest, in the form the child process prints for a block it has received.
QString sha1(QByteArray const &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

} // namespace

// Slaves sharing one CAN link, as slaves share the machine's bus: in this process, and in a child process of
// their own.
class TestSlaveLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void twoSlavesOnOneLink();
    void twoSlavesInAChildProcess();
    void componentsDestroyedAfterTheBus();

private:
    // Both slaves at once: a request from each and a send to each, on the master's two channels.
    void exchange(std::function<QByteArray(int address, int type)> served,
        std::function<bool(int address, int type, QByteArray const &data)> received);

    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Not released by cleanup(), unlike the link: it lasts until cleanupTestCase().
    std::unique_ptr<SlavePeerProcess> m_peer;
};

void TestSlaveLink::initTestCase()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestSlaveLink::cleanup() { m_link.reset(); }

void TestSlaveLink::cleanupTestCase()
{
    m_link.reset();
    m_peer.reset();
    m_core.reset();
}

// A failed check in here returns from this function only, so callers must test currentTestFailed()
// before going on. The received predicate is polled until it holds and must bear repeated calls;
// served is asked once per slave.
void TestSlaveLink::exchange(std::function<QByteArray(int address, int type)> served,
    std::function<bool(int address, int type, QByteArray const &data)> received)
{
    DataTransmissionManager first(CanZt::ChannelFirstSlaveMachine);
    first.setRemoteMachineAddress(FirstSlave);
    DataTransmissionManager second(CanZt::ChannelSecondSlaveMachine);
    second.setRemoteMachineAddress(SecondSlave);
    TransferRecorder firstEvents(&first);
    TransferRecorder secondEvents(&second);
    QByteArray const firstPrices = ScriptedSlaveMachine::pattern(BlockSize, 11);
    QByteArray const secondNames = ScriptedSlaveMachine::pattern(BlockSize + 300, 12);

    QVERIFY(first.requestData(SendSelectionsStatusToMaster));
    QVERIFY(second.requestData(SendSetup));
    // Accepted while the request above is still unanswered. The manager finishes the request
    // first, hence the expected order below: "received 7 1000", then "sent".
    QVERIFY(first.sendData(ReceivePricesZeroBandOnCan, firstPrices));
    QVERIFY(second.sendData(ReceiveSelectionsNamesOnCan, secondNames));
    QTRY_COMPARE_WITH_TIMEOUT(firstEvents.events.size(), 2, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(secondEvents.events.size(), 2, 60000);
    QCOMPARE(
        firstEvents.events, (QStringList { QStringLiteral("received 7 %1").arg(BlockSize), QStringLiteral("sent") }));
    QCOMPARE(
        secondEvents.events, (QStringList { QStringLiteral("received 1 %1").arg(BlockSize), QStringLiteral("sent") }));
    QCOMPARE(firstEvents.blocks.first(), served(FirstSlave, SendSelectionsStatusToMaster));
    QCOMPARE(secondEvents.blocks.first(), served(SecondSlave, SendSetup));
    // The master's "sent" does not prove that the slave's record can be read yet, above all when
    // it arrives as a line from a child process, so this is polled.
    QTRY_VERIFY_WITH_TIMEOUT(received(FirstSlave, ReceivePricesZeroBandOnCan, firstPrices), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(received(SecondSlave, ReceiveSelectionsNamesOnCan, secondNames), 30000);
}

void TestSlaveLink::twoSlavesOnOneLink()
{
    m_link = std::make_unique<SlaveLink>();
    ScriptedSlaveMachine &first = m_link->addSlave(FirstSlave);
    // The first reference is still used after this call, so the link must not move its slaves when
    // another is added.
    ScriptedSlaveMachine &second = m_link->addSlave(SecondSlave);
    QVERIFY(m_link->open());
    // Different seeds, 1 and 2, make a block delivered to the wrong channel show up as wrong
    // content.
    first.setBlock(SendSelectionsStatusToMaster, ScriptedSlaveMachine::pattern(BlockSize, 1));
    second.setBlock(SendSetup, ScriptedSlaveMachine::pattern(BlockSize, 2));
    // Each slave sees the other's traffic on the link and keeps only its own.
    exchange([](int address, int) { return ScriptedSlaveMachine::pattern(BlockSize, address == FirstSlave ? 1 : 2); },
        [&first, &second](int address, int type, QByteArray const &data) {
            // Exactly one block is accepted. A slave that also took the other's block would hold
            // two, and the poll would run into its timeout.
            ScriptedSlaveMachine const &slave = address == FirstSlave ? first : second;
            return slave.receivedBlocks().size() == 1 && slave.receivedBlocks().first().type == type
                && slave.receivedBlocks().first().data == data;
        });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(first.servedBlocks(), 1);
    QCOMPARE(second.servedBlocks(), 1);
    // The relay carried the frames of both.
    QVERIFY(m_link->relay()->framesIn() > 0);
}

void TestSlaveLink::twoSlavesInAChildProcess()
{
    m_peer = std::make_unique<SlavePeerProcess>(QStringLiteral(ZT_TEST_BINARY_DIR "/tests/ZtCore1_slavepeer"));
    QVERIFY(m_peer->start({ QStringLiteral("--slave"), QString::number(FirstSlave), QStringLiteral("--slave"),
        QString::number(SecondSlave), QStringLiteral("--block-size"), QString::number(BlockSize) }));
    QMap<Dodivevav::Interface, quint16> const ports = m_peer->ports();
    // The ports are known only after start() has succeeded. The map is keyed by interface, so five
    // different interfaces must be present.
    QCOMPARE(ports.size(), 5);
    m_link = std::make_unique<SlaveLink>(ports);
    QVERIFY(m_link->open());
    // The child builds its blocks from address plus type: slave 1313 serves type 7 with seed 1320,
    // slave 1314 serves type 1 with seed 1315.
    exchange([](int address, int type) { return ScriptedSlaveMachine::pattern(BlockSize, address + type); },
        [this](int address, int type, QByteArray const &data) {
            return m_peer->waitForLine(
                QStringLiteral("received %1 %2 %3 %4").arg(address).arg(type).arg(data.size()).arg(sha1(data)));
        });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(m_peer->waitForLine(QStringLiteral("served %1 7").arg(FirstSlave)));
    QVERIFY(m_peer->waitForLine(QStringLiteral("served %1 1").arg(SecondSlave)));

    // Its standard input closed, the child ends by itself.
    m_link.reset();
    QVERIFY(m_peer->finish());
}

void TestSlaveLink::componentsDestroyedAfterTheBus()
{
    m_link = std::make_unique<SlaveLink>();
    ScriptedSlaveMachine &slave = m_link->addSlave(FirstSlave);
    QVERIFY(m_link->open());
    auto transfers = std::make_unique<DataTransmissionManager>(CanZt::ChannelFirstSlaveMachine);
    auto audit = std::make_unique<EVADTSEventsManager>(CanZt::ChannelFirstSlaveMachine);
    auto temperature = std::make_unique<RemoteTemperatureManager>(CanZt::ChannelFirstSlaveMachine);
    auto setup = std::make_unique<RemoteRqSetupManager>(CanZt::ChannelFirstSlaveMachine);
    transfers->setRemoteMachineAddress(FirstSlave);
    audit->setSlaveMachineAddress(FirstSlave);
    temperature->setRemoteMachineAddress(FirstSlave);
    setup->setRemoteMachineAddress(FirstSlave);
    audit->connectToCanBus();
    temperature->connectToCanBus();
    setup->connectToCanBus();
    slave.setFault(ScriptedSlaveMachine::FaultSilent);
    // Waiting for the first payload at the slave makes sure the transfer has really begun before
    // the bus is taken away.
    QVERIFY(transfers->sendData(ReceiveSetup, QByteArray(100, 'x')));
    QTRY_COMPARE(slave.payloads().size(), 1);

    // The link is still open here and is closed later by cleanup(), so it too has to cope with a
    // bus that is already gone.
    CanBus::deleteInstance();
    QVERIFY(!CanBus::hasInstance());
    transfers.reset();
    audit.reset();
    temperature.reset();
    setup.reset();
    // None of them made a bus anew to leave it.
    QVERIFY(!CanBus::hasInstance());
}

// Runs on a QCoreApplication, without a GUI. The moc include is needed because the Q_OBJECT class
// is defined in a source file.
QTEST_GUILESS_MAIN(TestSlaveLink)
#include "tst_slavelink.moc"
