/*
 * Exercises the master's SlaveMachine from construction to destruction against a scripted slave at
 * address 1313, which sits behind a SlaveLink in this process or, in the last test, in a child
 * process. The usual path is openLink(), which scripts the slave and opens the link, then
 * makeSlave(), which creates the machine and counts its own status fetches, then initialise(),
 * which runs the start to its end. Delays are shortened per test through TimerScale, and the log
 * is captured because several decisions show only there. cleanup() undoes all this in a fixed
 * order.
 */
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "SlavePeerProcess.h"
#include "TestCoreEnvironment.h"

#include "multimachines/DataTransmissionManager.h"
#include "multimachines/EVADTSEventsManager.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/RemoteRqSetupManager.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "multimachines/RemoteVendingManager.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachineInitializer.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "evadts/EvadtsReport.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanZt.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace MultiMachines;

namespace {

constexpr int SlaveAddress = 1313;
// Upper limit in milliseconds for the polling waits. TimerScale does not shorten it, and a wait
// that succeeds ends as soon as its condition holds.
constexpr int Waiting = 30000;
// With statusesBlock(0) this selection has status 0 and with statusesBlock(1) status 1, so it
// shows which block was read last.
constexpr int Selection = 12;
constexpr int Price = 250;

// One byte for each selection from 10 to 79, 70 in all, so byte 0 belongs to selection 10. Seed 0
// gives selection 11 the value 1 and selection 12 the value 0; seed 1 flips every value, which
// makes a new fetch visible on any selection.
QByteArray statusesBlock(int seed)
{
    QByteArray block;
    for (int selection = 10; selection <= 79; ++selection)
        block.append(char((selection + seed) % 2));
    return block;
}

// Carries out pending deleteLater() calls at once; a null receiver stands for all objects.
// Afterwards a QPointer to such an object gives a settled answer.
void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// What keeps the slave machine from fetching statuses at once: nothing, a vend in progress, or a
// product selected by the customer.
enum Busy
{
    BusyNone,
    BusyVend,
    BusySelection
};

} // namespace

// Lets Busy be a test data column. The macro specialises a Qt template and so has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Busy)

// The master's object for one real slave on CAN, against a scripted slave over the link, and with the slave
// in a child process for one whole life.
class TestSlaveMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void construction_data();
    void construction();
    void addressToEveryComponent_data();
    void addressToEveryComponent();
    void oneStartAtATime();
    void success();
    void failureThenNewAttempt();
    void statusUploadWaits_data();
    void statusUploadWaits();
    void statusNoticeAroundAnInitialisation();
    void oneAnswerPerRequest_data();
    void oneAnswerPerRequest();
    void refusedBeforeInitialisation();
    void vendsAndTransfers();
    void relays();
    void directSending();
    void readFromQml();
    void destruction_data();
    void destruction();
    void wholeLifeInAChildProcess();

private:
    // The checks inside these helpers return only from the helper when they fail; the calling test
    // goes on to its next statement.
    void openLink();
    void makeSlave();
    void initialise();
    // Blocks of statuses the slave machine itself fetched (not its initializer's).
    int ownStatusRequests() const { return m_ownRequests; }

    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Not owned: it points at a slave held by m_link, so it must be cleared whenever the link
    // goes. It stays null in the child process test.
    ScriptedSlaveMachine *m_slave = nullptr;
    std::unique_ptr<SlaveMachine> m_machine;
    std::unique_ptr<LogCatcher> m_logs;
    // Counts status blocks arriving through the machine's own DataTransmissionManager; init() sets
    // it back to 0 for each test.
    int m_ownRequests = 0;
};

void TestSlaveMachine::initTestCase()
{
    // Registered by name so that the type can be carried by queued signals and recorded by spies.
    qRegisterMetaType<MultiMachines::DataTransmissionType>("MultiMachines::DataTransmissionType");
    // The types are registered as uncreatable: QML may read their properties through an existing
    // object but not instantiate them. The base classes are registered along with SlaveMachine.
    qmlRegisterUncreatableType<BaseSlaveMachine>("com.zt", 1, 0, "BaseSlaveMachine", QStringLiteral("uncreatable"));
    qmlRegisterUncreatableType<AbstractSlaveMachine>(
        "com.zt", 1, 0, "AbstractSlaveMachine", QStringLiteral("uncreatable"));
    // readFromQml() looks for this exact reason in the component's error text.
    qmlRegisterUncreatableType<SlaveMachine>(
        "com.zt", 1, 0, "SlaveMachine", QStringLiteral("SlaveMachine cannot be created in QML"));
    qmlRegisterUncreatableType<RemoteDisplay>("com.zt", 1, 0, "RemoteDisplay", QStringLiteral("uncreatable"));
    qmlRegisterUncreatableType<RemoteTemperatureManager>(
        "com.zt", 1, 0, "RemoteTemperatureManager", QStringLiteral("uncreatable"));
    // The user-selection manager tells whether a customer has a product selected.
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::UserSelectionManagerModule;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
    // Later code dereferences the manager without a check. If this fails, Qt Test skips the test
    // functions.
    QVERIFY(gCoreEnv->userSelectionManager());
}

void TestSlaveMachine::init()
{
    // Delays run at a twentieth of their normal length. It is set before a machine exists, so its
    // timers start with the short values.
    TimerScale::setFactor(0.05);
    m_logs = std::make_unique<LogCatcher>();
    m_ownRequests = 0;
}

// The order matters. A selection left by a test that stopped early would postpone the next test's
// status fetches, so it goes first. The machine then hands its initializer to deferred deletion,
// which is flushed while the link and its bus are still there. The slave pointer is cleared once
// its owner is gone.
void TestSlaveMachine::cleanup()
{
    gCoreEnv->userSelectionManager()->resetSelectedProduct();
    m_machine.reset();
    flushDeferredDeletes();
    m_link.reset();
    m_slave = nullptr;
    m_logs.reset();
    TimerScale::setFactor(1);
}

void TestSlaveMachine::cleanupTestCase() { m_core.reset(); }

// Scripts the slave before the link opens, so that no traffic can meet a half-prepared slave.
// Tests may still change blocks and scripts afterwards.
void TestSlaveMachine::openLink()
{
    m_link = std::make_unique<SlaveLink>();
    m_slave = &m_link->addSlave(SlaveAddress);
    m_slave->setBlock(SendSelectionsStatusToMaster, statusesBlock(0));
    // success() reads this layout back as SlaveSelectionType4XX.
    m_slave->setSelectionLayout(3);
    QVERIFY(m_link->open());
}

void TestSlaveMachine::makeSlave()
{
    m_machine = std::make_unique<SlaveMachine>(BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine);
    // Has to precede init(), since the initializer created there takes the value over;
    // oneStartAtATime() checks it.
    m_machine->setIsSlaveRQ(true);
    m_machine->setAddress(SlaveAddress);
    // Counts by type, so a setup block fetched for an export is left out. The initializer's fetch
    // does not arrive here either: after one initialisation and one notice the slave has served
    // two blocks while this counter stands at 1.
    connect(m_machine->dataTransmissionManager(), &DataTransmissionManager::requestedDataReceived, this,
        [this](DataTransmissionType type, QByteArray const &) {
            if (type == SendSelectionsStatusToMaster)
                ++m_ownRequests;
        });
}

// Returns with the initializer deleted as well, so tests start from a machine that is initialised
// and has no start pending.
void TestSlaveMachine::initialise()
{
    m_machine->init();
    QTRY_VERIFY_WITH_TIMEOUT(m_machine->isInitialized(), Waiting);
    flushDeferredDeletes();
}

void TestSlaveMachine::construction_data()
{
    QTest::addColumn<BaseSlaveMachine::SlaveMachinesNumber>("number");
    // The channel travels as an int and is cast back in the test, so its enum needs no metatype.
    QTest::addColumn<int>("channelNumber");

    QTest::newRow("first slot") << BaseSlaveMachine::FirstSlaveMachine << int(CanZt::ChannelFirstSlaveMachine);
    QTest::newRow("second slot") << BaseSlaveMachine::SecondSlaveMachine << int(CanZt::ChannelSecondSlaveMachine);
}

void TestSlaveMachine::construction()
{
    QFETCH(BaseSlaveMachine::SlaveMachinesNumber, number);
    QFETCH(int, channelNumber);
    auto const channel = CanZt::Channels(channelNumber);

    openLink();
    // A local object, so it is destroyed at the end of the test, before cleanup() closes the link.
    SlaveMachine machine(number, channel);
    QCOMPARE(machine.machineNumber(), number);
    QCOMPARE(machine.channelId(), channel);
    QCOMPARE(machine.parent(), nullptr);
    // An address of -1 means that none has been set yet.
    QCOMPARE(machine.address(), -1);
    QVERIFY(!machine.initializer());
    QVERIFY(!machine.isInitializationStarted());
    QCOMPARE(machine.remoteDisplay()->canBusNode().channelId(), int(channel));
    QCOMPARE(machine.remoteTemperatureManager()->canBusNode().channelId(), int(channel));
    QCOMPARE(machine.evadtsEventsManager()->canBusNode().channelId(), int(channel));
    QCOMPARE(machine.rqSetupManager()->canBusNode().channelId(), int(channel));
    QCOMPARE(machine.dataTransmissionManager()->canBusNode().channelId(), int(channel));
    // As children of the machine, the components are destroyed with it and need no separate
    // release.
    for (QObject *component : QList<QObject *> { machine.remoteVendingManager(), machine.remoteDisplay(),
             machine.evadtsEventsManager(), machine.remoteTemperatureManager(), machine.rqSetupManager(),
             machine.dataTransmissionManager(), machine.dispatchRule() })
        QCOMPARE(component->parent(), &machine);
    QCOMPARE(machine.dispatchRule()->objectName(), QStringLiteral("SlaveMachine dispatcher"));
    // The machine's own rule takes this one command; the components have their own nodes for the
    // rest.
    QCOMPARE(machine.dispatchRule()->commandsList(), QList<int> { CanZt::BatteryCommand });
    QCOMPARE(machine.property("remoteDisplay").value<RemoteDisplay *>(), machine.remoteDisplay());
    QCOMPARE(machine.property("remoteTemperatureManager").value<RemoteTemperatureManager *>(),
        machine.remoteTemperatureManager());
    QCOMPARE(machine.selectionStatus(), AbstractSlaveMachine::NotDispensing);
    // The vend goes to the vending manager on the slave's own channel.
    m_slave->setFault(ScriptedSlaveMachine::FaultNone);
    // Setting the flag by hand skips the whole initialisation. Without it isSelectionAvailable()
    // would return false and send nothing, as refusedBeforeInitialisation() shows.
    machine.setAddress(SlaveAddress);
    machine.setIsInitialized(true);
    QVERIFY(machine.isSelectionAvailable(Selection, false));
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->payloads(ScriptedSlaveMachine::CommandCheckSelection).size(), 1, Waiting);
}

void TestSlaveMachine::addressToEveryComponent_data()
{
    QTest::addColumn<bool>("unchanged");

    QTest::newRow("new address") << false;
    QTest::newRow("same address again") << true;
}

// Setting the address must reach each component even when the machine already has it. In the
// second row the components are moved to 7 and setAddress(1313) is repeated: no change signal
// comes, yet all of them must be back at 1313. Returning early on an equal address would break
// this.
void TestSlaveMachine::addressToEveryComponent()
{
    QFETCH(bool, unchanged);

    openLink();
    SlaveMachine machine(BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine);
    if (unchanged) {
        machine.setAddress(SlaveAddress);
        // Components moved elsewhere behind the slave's back.
        machine.remoteVendingManager()->setRemoteMachineAddress(7);
        machine.evadtsEventsManager()->setSlaveMachineAddress(7);
        machine.dispatchRule()->setSourceAddressList(7);
        machine.dataTransmissionManager()->setRemoteMachineAddress(7);
        machine.remoteDisplay()->setRemoteMachineAddress(7);
        machine.remoteTemperatureManager()->setRemoteMachineAddress(7);
        machine.rqSetupManager()->setRemoteMachineAddress(7);
    }
    // Created after the preparation above, so the first setAddress() of the "same address again"
    // row is not counted.
    QSignalSpy changes(&machine, &AbstractSlaveMachine::slaveAddressChanged);
    machine.setAddress(SlaveAddress);
    QCOMPARE(changes.count(), unchanged ? 0 : 1);
    QCOMPARE(machine.address(), SlaveAddress);
    QCOMPARE(machine.remoteVendingManager()->remoteMachineAddress(), SlaveAddress);
    // The new address replaces the old filter. Appending it would leave 7 in the list, and the
    // rule would go on accepting messages from that address.
    QCOMPARE(machine.remoteVendingManager()->dispatchRule()->sourceAddressList(), QList<int> { SlaveAddress });
    QCOMPARE(machine.evadtsEventsManager()->slaveMachineAddress(), SlaveAddress);
    QCOMPARE(machine.dispatchRule()->sourceAddressList(), QList<int> { SlaveAddress });
    QCOMPARE(machine.dataTransmissionManager()->remoteMachineAddress(), SlaveAddress);
    QCOMPARE(machine.remoteDisplay()->remoteMachineAddress(), SlaveAddress);
    QCOMPARE(machine.remoteTemperatureManager()->remoteMachineAddress(), SlaveAddress);
    QCOMPARE(machine.rqSetupManager()->remoteMachineAddress(), SlaveAddress);
}

// init() is called three times: to create the initializer, while its start is pending, and after
// it has started. The slave gives no configuration, so the initialisation stays open throughout
// and one initializer has to serve all three calls.
void TestSlaveMachine::oneStartAtATime()
{
    openLink();
    m_slave->setInitScript(ScriptedSlaveMachine::InitNoConfiguration);
    makeSlave();
    QSignalSpy started(m_machine.get(), &AbstractSlaveMachine::initializationStarted);
    QElapsedTimer clock;
    // Stays at -1 if the signal does not come, which also fails the lower bound checked below.
    qint64 startedAfter = -1;
    connect(m_machine.get(), &AbstractSlaveMachine::initializationStarted, this,
        [&clock, &startedAfter]() { startedAfter = clock.elapsed(); });
    clock.start();
    m_machine->init();
    // A QPointer becomes null when its object is deleted, so the later comparisons prove that the
    // same initializer is still alive, not just that there is one.
    QPointer<SlaveMachineInitializer> const first = m_machine->initializer();
    QVERIFY(first);
    // Created, not started: the start comes later.
    QVERIFY(!m_machine->isInitializationStarted());
    QVERIFY(m_machine->isStartPending());
    QCOMPARE(first->isSlaveRQ(), true);
    QCOMPARE(started.count(), 0);
    // Second call, with the start still pending: it must neither replace the initializer nor add
    // another start.
    m_machine->init();
    QCOMPARE(m_machine->initializer(), first.data());
    QTRY_VERIFY_WITH_TIMEOUT(m_machine->isInitializationStarted(), Waiting);
    QVERIFY(!m_machine->isStartPending());
    QCOMPARE(started.count(), 1);
    // Coarse timers may fire a little early.
    QVERIFY2(startedAfter >= TimerScale::scaled(SlaveMachine::InitializationStartDelay) * 95 / 100,
        qPrintable(QString::number(startedAfter)));

    // Cleared so that the debug line below can only come from the third init().
    m_logs->clear();
    m_machine->init();
    QVERIFY(m_logs->contains(QStringLiteral("Init machine address 1313 isSlaveRq: true"), LogLevel::Debug));
    QVERIFY(!m_machine->isStartPending());
    QCOMPARE(m_machine->initializer(), first.data());
    // Four start delays, long enough for a wrongly scheduled second start to show in the counts.
    QTest::qWait(TimerScale::scaled(SlaveMachine::InitializationStartDelay) * 4);
    // One start, one configuration request, no soft assertion.
    QCOMPARE(started.count(), 1);
    QCOMPARE(m_slave->auditPayloads(ScriptedSlaveMachine::EvadtsConfigurationRequest).size(), 1);
    QVERIFY(!m_logs->contains(QStringLiteral("SlaveMachineInitializer already started")));
}

void TestSlaveMachine::success()
{
    openLink();
    m_slave->setRevision("RQ 5.2");
    m_slave->setBlock(SendSetup, ScriptedSlaveMachine::pattern(600, 5));
    makeSlave();
    // Both spies exist before init(), so no signal of the initialisation can be missed.
    QSignalSpy succeeded(m_machine.get(), &AbstractSlaveMachine::initializationSucceeded);
    QSignalSpy statuses(m_machine.get(), &AbstractSlaveMachine::selectionsStatusesChanged);
    m_machine->init();
    // Taken now because initializer() returns null once the initialisation has succeeded. The
    // object itself goes through deferred deletion, which the later flush completes.
    QPointer<SlaveMachineInitializer> const initializer = m_machine->initializer();
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count(), 1, Waiting);
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(m_machine->selectionsType(), BaseSlaveMachine::SlaveSelectionType4XX);
    QCOMPARE(m_machine->slaveSoftwareVersion(), QStringLiteral("RQ 5.2"));
    // Values from statusesBlock(0): 11 is odd and gives 1, 12 is even and gives 0.
    QCOMPARE(int(m_machine->selectionsStatuses().value(11)), 1);
    QCOMPARE(int(m_machine->selectionsStatuses().value(12)), 0);
    QVERIFY(!m_machine->initializer());
    QVERIFY(!m_machine->isInitializationStarted());
    flushDeferredDeletes();
    QVERIFY(!initializer);

    // Its own rule now delivers: a notice is answered by a request.
    m_slave->setBlock(SendSelectionsStatusToMaster, statusesBlock(1));
    m_slave->sendUploadNotice();
    QTRY_COMPARE_WITH_TIMEOUT(statuses.count(), 2, Waiting);
    // The fetch made by the initializer is not in this count; this one is the machine's answer to
    // the notice.
    QCOMPARE(ownStatusRequests(), 1);
    QCOMPARE(int(m_machine->selectionsStatuses().value(12)), 1);
    // The temperature, the audit and the display are on the bus.
    QSignalSpy temperature(m_machine->remoteTemperatureManager(), &RemoteTemperatureManager::fridgeTemperatureChanged);
    m_slave->sendTemperature("4.5 C");
    QTRY_COMPARE_WITH_TIMEOUT(temperature.count(), 1, Waiting);
    QSignalSpy events(m_machine.get(), &AbstractSlaveMachine::evadtsEventsReceived);
    m_slave->sendAuditEvent("DXS*1*VA*V0/6\r\nEA2*EGS_27*1*20260101*1200\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 1, Waiting);
    // The setup export's progress reaches the pages through the slave, once the audit exchange is closed.
    QTRY_VERIFY_WITH_TIMEOUT(CanBus::instance()->isAvailable(int(CanZt::ChannelFirstSlaveMachine)), Waiting);
    QSignalSpy exportStarted(m_machine.get(), &SlaveMachine::rqExportStarted);
    QSignalSpy exportCompleted(m_machine.get(), &SlaveMachine::rqExportCompleted);
    QSignalSpy received(m_machine.get(), &SlaveMachine::updatePercentageDataReceived);
    QTemporaryDir folder;
    QString error;
    QVERIFY(m_machine->exportSetup(folder.path(), QStringLiteral("setup_RQSetup.stp"), error));
    // Checked without a wait: the start signal is emitted before exportSetup() returns.
    QCOMPARE(exportStarted.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(exportCompleted.count(), 1, Waiting);
    QVERIFY(received.count() > 0);
    // The first argument is the outcome: 1 here for a completed export, while relays() pairs 0
    // with the text "failed".
    QCOMPARE(exportCompleted.first().first().toInt(), 1);
}

void TestSlaveMachine::failureThenNewAttempt()
{
    // The failure has to wait for the initializer to give up on the missing configuration, so
    // delays are cut further than in init(). This must happen before the machine starts its
    // timers.
    TimerScale::setFactor(0.02);
    openLink();
    m_slave->setInitScript(ScriptedSlaveMachine::InitNoConfiguration);
    makeSlave();
    QSignalSpy failed(m_machine.get(), &AbstractSlaveMachine::initializationFailed);
    m_machine->init();
    QPointer<SlaveMachineInitializer> const first = m_machine->initializer();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, Waiting);
    QVERIFY(!m_machine->initializer());
    // A failed attempt leaves the machine uninitialised and without an initializer, which is the
    // state a new init() needs to create another one.
    QVERIFY(!m_machine->isInitialized());
    flushDeferredDeletes();
    QVERIFY(!first);
    // The components stay off the bus: a temperature report goes nowhere.
    m_slave->sendTemperature("3.0 C");
    m_slave->sendUploadNotice();
    // A fixed 200 ms, unscaled, because the next checks expect that nothing happens and there is
    // no condition to wait for.
    QTest::qWait(200);
    QCOMPARE(m_machine->remoteTemperatureManager()->fridgeTemperature(), QString());
    QCOMPARE(ownStatusRequests(), 0);

    // The same machine and slave are used again. The failure count must stay at 1, which shows
    // that the first attempt leaves nothing behind that fails later.
    m_slave->setInitScript(ScriptedSlaveMachine::InitNormal);
    m_machine->init();
    QVERIFY(m_machine->initializer());
    QTRY_VERIFY_WITH_TIMEOUT(m_machine->isInitialized(), Waiting);
    QCOMPARE(failed.count(), 1);
}

void TestSlaveMachine::statusUploadWaits_data()
{
    QTest::addColumn<Busy>("busy");
    QTest::addColumn<bool>("secondNotice");

    QTest::newRow("nothing under way") << BusyNone << false;
    QTest::newRow("a vend") << BusyVend << false;
    QTest::newRow("a vend, a second notice") << BusyVend << true;
    QTest::newRow("a customer selection") << BusySelection << false;
    QTest::newRow("a customer selection, a second notice") << BusySelection << true;
}

// A status notice that arrives during a vend or a customer selection is not answered at once. The
// machine checks at intervals and fetches once when the obstacle is gone, however many notices
// came meanwhile. The idle row is the control: the fetch comes without any postponement.
void TestSlaveMachine::statusUploadWaits()
{
    QFETCH(Busy, busy);
    QFETCH(bool, secondNotice);

    openLink();
    makeSlave();
    initialise();
    Snack snack;
    if (busy == BusyVend)
        m_machine->setErogating(true);
    else if (busy == BusySelection)
        gCoreEnv->userSelectionManager()->setSelectedProduct(&snack);
    // Drops what the initialisation logged, so the counts below belong to the notice.
    m_logs->clear();
    m_slave->sendUploadNotice();
    if (busy == BusyNone) {
        QTRY_COMPARE_WITH_TIMEOUT(ownStatusRequests(), 1, Waiting);
        QVERIFY(!m_logs->contains(QStringLiteral("postopend")));
        return;
    }
    // Has to match the logged text letter for letter; the message for a second notice is worded
    // and spelled differently.
    QString const postponed
        = QStringLiteral("Selections status upload postopend because the selected Slave machine is erogating");
    // It checks again and again while the vend or the selection lasts.
    QTRY_VERIFY_WITH_TIMEOUT(m_logs->count(postponed, LogLevel::Info) >= 3, Waiting);
    QVERIFY(m_machine->isStatusCheckPending());
    // A notice that comes while a check is pending must join it. If it started another, the
    // release below would lead to two fetches.
    if (secondNotice) {
        m_slave->sendUploadNotice();
        QTRY_VERIFY_WITH_TIMEOUT(m_logs->contains(QStringLiteral("Selections status upload postponed because proper "
                                                                 "timer is already active"),
                                     LogLevel::Info),
            Waiting);
    }
    // Nothing may be fetched before the vend or the selection has ended, in spite of the repeated
    // checks.
    QCOMPARE(ownStatusRequests(), 0);
    if (busy == BusyVend)
        m_machine->setErogating(false);
    else
        gCoreEnv->userSelectionManager()->resetSelectedProduct();
    QTRY_COMPARE_WITH_TIMEOUT(ownStatusRequests(), 1, Waiting);
    QVERIFY(!m_machine->isStatusCheckPending());
    // Three more intervals give a check that was not stopped the time to fetch again.
    QTest::qWait(TimerScale::scaled(SlaveMachine::StatusCheckInterval) * 3);
    QCOMPARE(ownStatusRequests(), 1);
    // Two blocks in all: one served to the initializer and one to the machine.
    QCOMPARE(m_slave->servedBlocks(), 2);
}

// Who answers a status notice depends on the state. While an initialisation is running, its
// initializer fetches the block and the machine stays out. On an initialised machine whose new
// start is merely pending, the machine fetches by itself, and a vend does not delay it.
void TestSlaveMachine::statusNoticeAroundAnInitialisation()
{
    openLink();
    makeSlave();
    initialise();
    // The block fetched by the first initialisation, the base for the count of 2 expected below.
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->servedBlocks(), 1, Waiting);

    // A new initialisation that stays at its first step: its notice is its own business.
    m_slave->setInitScript(ScriptedSlaveMachine::InitNoConfiguration);
    m_machine->init();
    QTRY_VERIFY_WITH_TIMEOUT(m_machine->isInitializationStarted(), Waiting);
    m_logs->clear();
    m_slave->sendUploadNotice();
    // Proves that the notice reached the machine's own rule, so the 0 own requests below are its
    // decision and not a lost message.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_logs->contains(QStringLiteral("SlaveMachine: Received \"BANK_UPLOAD_SELECTIONS_STATUS\""), LogLevel::Debug),
        Waiting);
    // The running initialisation fetches them, the slave machine does not.
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->servedBlocks(), 2, Waiting);
    QTest::qWait(200);
    QCOMPARE(ownStatusRequests(), 0);
    // Ends the initialisation that is stuck at its first step. The flush then removes its
    // initializer before another machine uses the same channel.
    m_machine.reset();
    flushDeferredDeletes();

    // Initialised, a new init() pending: the notice is fetched at once, even during a vend.
    TimerScale::setFactor(1);
    m_slave->setInitScript(ScriptedSlaveMachine::InitNormal);
    // This machine runs with unscaled delays, so its next start stays pending long enough for the
    // notice to be handled. The request counter goes on from the 0 just checked.
    makeSlave();
    initialise();
    m_machine->setErogating(true);
    m_machine->init();
    QVERIFY(m_machine->isStartPending());
    m_slave->sendUploadNotice();
    QTRY_COMPARE_WITH_TIMEOUT(ownStatusRequests(), 1, Waiting);
    // The log has not been cleared since the first half, so this covers both halves of the test.
    QVERIFY(!m_logs->contains(QStringLiteral("postopend")));
}

void TestSlaveMachine::oneAnswerPerRequest_data()
{
    QTest::addColumn<bool>("error");

    QTest::newRow("a reply of another type") << false;
    QTest::newRow("a block-transfer error") << true;
}

// A request takes the first answer that comes, whatever it is, and then stops listening. In one
// row that is a block of another type, in the other a transfer error; the status block that
// follows must be ignored in both.
void TestSlaveMachine::oneAnswerPerRequest()
{
    QFETCH(bool, error);

    openLink();
    makeSlave();
    initialise();
    QSignalSpy statuses(m_machine.get(), &AbstractSlaveMachine::selectionsStatusesChanged);
    QSignalSpy errors(m_machine.get(), &AbstractSlaveMachine::communicationError);
    // The slave goes quiet: the request waits, and the test answers in its place.
    m_slave->board().setFault(FakeCanBoard::FaultSilent);
    // Opens the request by hand, as a notice would. The signals emitted below then take the place
    // of the slave's answer.
    m_machine->connectDtmToSlaveMachine();
    DataTransmissionManager *transfers = m_machine->dataTransmissionManager();
    if (error)
        emit transfers->communicationError();
    else
        emit transfers->requestedDataReceived(SendSetup, QByteArray(70, '\1'));
    // Seventy bytes of 1, one for each selection from 10 to 79. If this late block were used,
    // selection 12 would change from 0 to 1.
    emit transfers->requestedDataReceived(SendSelectionsStatusToMaster, QByteArray(70, '\1'));
    QCOMPARE(statuses.count(), 0);
    // The error is passed on to the machine's users once; a block of the wrong type is dropped
    // without a signal.
    QCOMPARE(errors.count(), error ? 1 : 0);
    QCOMPARE(int(m_machine->selectionsStatuses().value(12)), 0);
}

void TestSlaveMachine::refusedBeforeInitialisation()
{
    openLink();
    m_slave->setBlock(SendSetup, ScriptedSlaveMachine::pattern(300, 2));
    makeSlave();
    // Records the order of events: the failure signal is emitted inside erogateSelection(), before
    // it returns false. Code that connects to it must expect the call back while its own call is
    // still running.
    QStringList order;
    connect(m_machine.get(), &AbstractSlaveMachine::erogationFailed, this, [&order]() { order << "erogationFailed"; });
    bool const vend = m_machine->erogateSelection(Selection, Price);
    order << "returned";
    QVERIFY(!vend);
    QCOMPARE(order, (QStringList { "erogationFailed", "returned" }));
    QVERIFY(
        m_logs->contains(QStringLiteral("Can't erogate a selection on a non inialialized slave machine. Aborting !"),
            LogLevel::Warning));
    QVERIFY(!m_machine->isErogating());
    QVERIFY(!m_machine->isSelectionAvailable(Selection, false));
    QVERIFY(m_logs->contains(
        QStringLiteral("Can't check if selection in available on a non inialialized slave machine. Aborting !"),
        LogLevel::Debug));
    // Left empty: the refusal depends on the state of the machine and not on the content.
    SlaveSelectionsPrices prices;
    QVERIFY(!m_machine->sendSelectionsPrices(prices));
    QVERIFY(m_logs->contains(
        QStringLiteral("Can't send prices since the slave machine is not initialized yet."), LogLevel::Warning));
    SlaveSelectionsNames names;
    QVERIFY(!m_machine->sendSelectionsNames(names));
    QVERIFY(m_logs->contains(
        QStringLiteral("Can't send names since the slave machine is not initialized yet."), LogLevel::Warning));
    QString error;
    // The path does not exist, yet the error speaks of the initialisation, so the state is checked
    // before the file.
    QVERIFY(!m_machine->importSetup(QStringLiteral("/nowhere/setup_RQSetup.stp"), error));
    QCOMPARE(error, QStringLiteral("Error is slave machine not initialized yet"));
    QVERIFY(m_logs->contains(
        QStringLiteral("Can't send Rq Slave machine Setup since the slave machine is not initialized yet."),
        LogLevel::Warning));
    // Gives a message sent in spite of a refusal the time to reach the slave.
    QTest::qWait(100);
    QVERIFY(m_slave->payloads().isEmpty());

    // Export and save need no initialisation.
    QVERIFY(!m_machine->saveSetup());
    QTemporaryDir folder;
    // Accepted on the same machine that refused the import. The slave then serves its setup block,
    // the first traffic of this test.
    QVERIFY(m_machine->exportSetup(folder.path(), QStringLiteral("setup_RQSetup.stp"), error));
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->servedBlocks(), 1, Waiting);
}

void TestSlaveMachine::vendsAndTransfers()
{
    openLink();
    makeSlave();
    initialise();
    QSignalSpy succeeded(m_machine.get(), &AbstractSlaveMachine::erogationSucceeded);
    // True means that the vend has started. Its result comes later as a signal, and isErogating()
    // holds until then.
    QVERIFY(m_machine->erogateSelection(Selection, Price));
    QVERIFY(m_machine->isErogating());
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count(), 1, Waiting);
    QVERIFY(!m_machine->isErogating());
    // The price given to erogateSelection() must reach the slave unchanged in the approval.
    // value(0) yields an empty payload if none came, so the comparison fails without an
    // out-of-range access.
    QCOMPARE(
        ScriptedSlaveMachine::word(m_slave->payloads(ScriptedSlaveMachine::CommandVendApproved).value(0), 4), Price);

    QSignalSpy sent(m_machine.get(), &AbstractSlaveMachine::dataSent);
    SlaveSelectionsPrices prices;
    prices.insert(10, 120);
    // The largest value that fits into the two bytes of a price.
    prices.insert(11, 65535);
    SlaveSelectionsNames names;
    names.insert(10, QStringLiteral("Chips"));
    QVERIFY(m_machine->sendSelectionsPrices(prices));
    // Called while the prices may still be on their way. Both sends are accepted, and the slave
    // must get them in call order, prices first.
    QVERIFY(m_machine->sendSelectionsNames(names));
    QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, Waiting);
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->receivedBlocks().size(), 2, Waiting);
    QCOMPARE(m_slave->receivedBlocks().at(0).type, int(ReceivePricesZeroBandOnCan));
    // Two bytes a selection, high byte first, every selection from 10 on.
    QCOMPARE(m_slave->receivedBlocks().at(0).data.size(), 140);
    // Selection 10 costs 120, which is 0x0078; selection 11 costs 65535, which is 0xffff;
    // selection 12 is not in the map and goes out as 0.
    QCOMPARE(m_slave->receivedBlocks().at(0).data.left(6), QByteArray::fromHex("0078ffff0000"));
    QCOMPARE(m_slave->receivedBlocks().at(1).type, int(ReceiveSelectionsNamesOnCan));
    QVERIFY(m_slave->receivedBlocks().at(1).data.startsWith("Chips"));

    QSignalSpy checked(m_machine.get(), &AbstractSlaveMachine::selectionStatusReceived);
    // The return value says that the question was sent. The answer arrives with the signal and
    // changes selectionStatus() from the NotDispensing it has at construction.
    QVERIFY(m_machine->isSelectionAvailable(Selection, false));
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, Waiting);
    QCOMPARE(m_machine->selectionStatus(), AbstractSlaveMachine::Dispensing);
}

// Every component's signals come out under the slave's names.
void TestSlaveMachine::relays()
{
    openLink();
    makeSlave();
    // Not waited for: the table below needs the initializer, which exists from this call until the
    // initialisation ends.
    m_machine->init();
    SlaveMachine *machine = m_machine.get();
    QStringList seen;
    // The parameter is generic because the signals have different signatures. The slots take no
    // arguments, so the name alone is recorded.
    auto record = [&seen, machine](char const *name, auto signal) {
        QObject::connect(machine, signal, machine, [&seen, name]() { seen << QLatin1String(name); });
    };
    record("erogationSucceeded", &AbstractSlaveMachine::erogationSucceeded);
    record("erogationFailed", &AbstractSlaveMachine::erogationFailed);
    record("communicationError", &AbstractSlaveMachine::communicationError);
    record("selectionStatusReceived", &AbstractSlaveMachine::selectionStatusReceived);
    record("dataSent", &AbstractSlaveMachine::dataSent);
    record("evadtsEventsReceived", &AbstractSlaveMachine::evadtsEventsReceived);
    record("evadtsReportReceived", &AbstractSlaveMachine::evadtsReportReceived);

    // One row: a component signal to emit and the complete list of machine signals it must cause.
    struct Case
    {
        char const *what;
        std::function<void()> emitter;
        QStringList expected;
    };
    RemoteVendingManager *vending = machine->remoteVendingManager();
    EVADTSEventsManager *audit = machine->evadtsEventsManager();
    DataTransmissionManager *transfers = machine->dataTransmissionManager();
    RemoteRqSetupManager *setup = machine->rqSetupManager();
    SlaveMachineInitializer *initializer = machine->initializer();
    QList<Case> const cases {
        { "vend succeeded", [vending]() { emit vending->vendSucceeded(Selection); }, { "erogationSucceeded" } },
        { "vend failed", [vending]() { emit vending->vendFailed(Selection); }, { "erogationFailed" } },
        { "vending error", [vending]() { emit vending->communicationError(); }, { "communicationError" } },
        { "selection state", [vending]() { emit vending->selectionStatusReceived(); }, { "selectionStatusReceived" } },
        { "audit events", [audit]() { emit audit->evadtsEventsReceived({}); }, { "evadtsEventsReceived" } },
        { "audit report", [audit]() { emit audit->evadtsReportReceived(QSharedPointer<const EvadtsReport>::create()); },
            { "evadtsReportReceived" } },
        { "audit error", [audit]() { emit audit->communicationError(); }, { "communicationError" } },
        { "transfer error", [transfers]() { emit transfers->communicationError(); }, { "communicationError" } },
        { "block sent", [transfers]() { emit transfers->dataSent(); }, { "dataSent" } },
        { "setup error", [setup]() { emit setup->communicationError(); }, { "communicationError" } },
        { "initializer error", [initializer]() { emit initializer->communicationError(); }, { "communicationError" } },
    };
    // The connections are direct, so the result is there when the emitter returns. No event loop
    // runs in this loop, which keeps the pending initialisation from starting and adding signals
    // of its own.
    for (Case const &c : cases) {
        seen.clear();
        c.emitter();
        // The whole list is compared, so a signal relayed twice or an extra one fails just like a
        // missing one.
        QVERIFY2(seen == c.expected, qPrintable(QStringLiteral("%1: %2").arg(c.what, seen.join(','))));
    }

    // The six setup progress signals, once the slave is initialised, each once however often it is.
    QTRY_VERIFY_WITH_TIMEOUT(machine->isInitialized(), Waiting);
    // Forces a second full initialisation on the same machine. If each one connected the setup
    // signals anew, the single emissions below would be counted twice.
    machine->setIsInitialized(false);
    machine->init();
    QTRY_VERIFY_WITH_TIMEOUT(machine->isInitialized(), Waiting);
    QSignalSpy exportStarted(machine, &SlaveMachine::rqExportStarted);
    QSignalSpy exportCompleted(machine, &SlaveMachine::rqExportCompleted);
    QSignalSpy received(machine, &SlaveMachine::updatePercentageDataReceived);
    QSignalSpy importStarted(machine, &SlaveMachine::rqImportStarted);
    QSignalSpy importCompleted(machine, &SlaveMachine::rqImportCompleted);
    QSignalSpy transmitted(machine, &SlaveMachine::updatePercentageDataTransmitted);
    // Emitted on the component directly, without a transfer; the arguments must arrive unchanged
    // and in the same order.
    emit setup->rqExportStarted(0, QStringLiteral("export"));
    emit setup->rqExportCompleted(1, QStringLiteral("exported"));
    emit setup->updatePercentageDataReceived(40);
    emit setup->rqImportStarted(0, QStringLiteral("import"));
    emit setup->rqImportCompleted(0, QStringLiteral("failed"));
    emit setup->updatePercentageDataTransmitted(60);
    QCOMPARE(exportStarted.count(), 1);
    QCOMPARE(exportStarted.first(), (QVariantList { 0, QStringLiteral("export") }));
    QCOMPARE(exportCompleted.first(), (QVariantList { 1, QStringLiteral("exported") }));
    QCOMPARE(received.first(), QVariantList { 40 });
    QCOMPARE(importStarted.first(), (QVariantList { 0, QStringLiteral("import") }));
    QCOMPARE(importCompleted.first(), (QVariantList { 0, QStringLiteral("failed") }));
    QCOMPARE(transmitted.count(), 1);
    QCOMPARE(transmitted.first(), QVariantList { 60 });
}

// A message sent straight to the slave is named by its sub-command, sent and acknowledged.
void TestSlaveMachine::directSending()
{
    openLink();
    makeSlave();
    initialise();
    // The initialisation may still hold the channel for a moment after it reports success, and the
    // message needs it free.
    QTRY_VERIFY_WITH_TIMEOUT(CanBus::instance()->isAvailable(int(CanZt::ChannelFirstSlaveMachine)), Waiting);
    m_logs->clear();
    // The first word, 71, is the sub-command. The machine logs it under the name expected below,
    // and the slave files the payload under the same number.
    auto *message = new CanMessage(SlaveAddress, CanZt::BatteryCommand, ScriptedSlaveMachine::words({ 71 }));
    message->setSourceAddress(CanZt::Address::cpuBoard());
    QVERIFY(m_machine->sendCommandOnCanBus(message));
    // The sending is already logged when the call returns; the acknowledgement needs a reply from
    // the slave and is therefore polled.
    QVERIFY(m_logs->contains(
        QStringLiteral("SlaveMachine: \"BANK_FORCE_EXIT_FROM_ENERGY_SAVING\" command sent"), LogLevel::Debug));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_logs->contains(
            QStringLiteral("SlaveMachine: ACK received for \"BANK_FORCE_EXIT_FROM_ENERGY_SAVING\" command"),
            LogLevel::Debug),
        Waiting);
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->payloads(71).size(), 1, Waiting);
    // A null message is refused with false.
    QVERIFY(!m_machine->sendCommandOnCanBus(nullptr));
}

// The footer and the technician pages read an initialised slave.
void TestSlaveMachine::readFromQml()
{
    openLink();
    m_slave->setRevision("RQ 7.0");
    makeSlave();
    initialise();
    // Created before the engine, so warnings from loading, bindings and teardown are all
    // collected.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    // Must be set before the page is created, since its bindings read slaveMachine during
    // creation.
    engine.rootContext()->setContextProperty(QStringLiteral("slaveMachine"), m_machine.get());
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml 2.15
import com.zt 1.0
QtObject {
    readonly property QtObject temperatures: slaveMachine && slaveMachine.remoteTemperatureManager
                                             ? slaveMachine.remoteTemperatureManager : null
    readonly property string fridge: temperatures ? temperatures.fridgeTemperature : ""
    readonly property bool rq: slaveMachine.isSlaveRQ
    readonly property string version: slaveMachine.slaveSoftwareVersion
    readonly property bool display: slaveMachine.remoteDisplay !== null
    readonly property int rows: slaveMachine.remoteDisplay.rowCount
    readonly property bool initialised: slaveMachine.isInitialized
}
)",
        QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    QCOMPARE(page->property("rq").toBool(), true);
    QCOMPARE(page->property("version").toString(), QStringLiteral("RQ 7.0"));
    QCOMPARE(page->property("display").toBool(), true);
    QCOMPARE(page->property("rows").toInt(), m_machine->remoteDisplay()->rowCount());
    QCOMPARE(page->property("initialised").toBool(), true);
    // No temperature has been reported yet, so the text is empty.
    QCOMPARE(page->property("fridge").toString(), QString());
    // The explicit length keeps the zero bytes that pad the text to five. The check on the start
    // of the string leaves the padding open, and the next line ties the page to the C++ value.
    m_slave->sendTemperature(QByteArray("5.5\0\0", 5));
    QTRY_VERIFY_WITH_TIMEOUT(page->property("fridge").toString().startsWith(QStringLiteral("5.5")), Waiting);
    QCOMPARE(page->property("fridge").toString(), m_machine->remoteTemperatureManager()->fridgeTemperature());
    // A second value shows that the binding follows changes. Here the text has four characters and
    // one zero byte of padding.
    m_slave->sendTemperature(QByteArray("-2.0\0", 5));
    QTRY_VERIFY_WITH_TIMEOUT(page->property("fridge").toString().startsWith(QStringLiteral("-2.0")), Waiting);
    QCOMPARE(page->property("fridge").toString(), m_machine->remoteTemperatureManager()->fridgeTemperature());

    QQmlComponent creator(&engine);
    creator.setData("import com.zt 1.0\nSlaveMachine {}\n", QUrl());
    // Being uncreatable makes this fail when the component is compiled, before any object is made.
    QVERIFY(creator.isError());
    QVERIFY2(creator.errorString().contains(QStringLiteral("SlaveMachine cannot be created in QML")),
        qPrintable(creator.errorString()));
    // The page goes while the machine and the engine still exist, and before the check, so that
    // warnings from its teardown count too.
    page.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestSlaveMachine::destruction_data()
{
    QTest::addColumn<bool>("busFirst");

    QTest::newRow("bus alive, initializer alive") << false;
    QTest::newRow("bus gone first, initializer alive") << true;
}

// Destroys a machine in the middle of an initialisation, with the bus present or already gone. Its
// rule must go at once, as its child, while the initializer goes through deferred deletion. The
// slave gives no configuration, so the initializer is certain to be alive at that point.
void TestSlaveMachine::destruction()
{
    QFETCH(bool, busFirst);

    openLink();
    m_slave->setInitScript(ScriptedSlaveMachine::InitNoConfiguration);
    makeSlave();
    m_machine->init();
    QTRY_VERIFY_WITH_TIMEOUT(m_machine->isInitializationStarted(), Waiting);
    QPointer<SlaveMachineInitializer> const initializer = m_machine->initializer();
    QPointer<CanDispatchRule> const rule = m_machine->dispatchRule();
    if (busFirst) {
        // Cleared first, because the slave belongs to the link closed on the next line. Closing
        // the link also removes the bus instance.
        m_slave = nullptr;
        m_link.reset();
        QVERIFY(!CanBus::hasInstance());
    }
    m_machine.reset();
    QVERIFY(!rule);
    // The initializer goes on the next turn, never under its own feet.
    QVERIFY(initializer);
    flushDeferredDeletes();
    QVERIFY(!initializer);
    // Destruction must leave the bus as it found it: still there in the first row, not created
    // again in the second.
    QCOMPARE(CanBus::hasInstance(), !busFirst);
    if (!busFirst) {
        // The bus delivers on without the slave's rules.
        m_slave->sendUploadNotice();
        m_slave->sendConfiguration();
        QTest::qWait(100);
        // The one payload was sent by the initialisation before the machine was destroyed. An
        // answer to the notice or to the configuration would add another.
        QCOMPARE(m_slave->payloads().size(), 1);
    }
}

// One whole life with the slave in a child process: initialisation, a vend with a status notice during it,
// prices and names, an audit event and a setup export.
void TestSlaveMachine::wholeLifeInAChildProcess()
{
    // One byte for each selection from 10 to 79, so the block served as statuses has just the
    // length that the machine reads.
    constexpr int BlockSize = 70;
    SlavePeerProcess peer(QStringLiteral(ZT_TEST_BINARY_DIR "/tests/ZtCore1_slavepeer"));
    auto waitForLine = [&peer](QString const &line) { return peer.waitForLine(line, Waiting); };
    // The last option makes the slave send its status notice while a vend is running, which the
    // middle part of this test depends on.
    QVERIFY(peer.start({ QStringLiteral("--slave"), QString::number(SlaveAddress), QStringLiteral("--block-size"),
                           QString::number(BlockSize), QStringLiteral("--notice-during-vend") },
        Waiting));
    QMap<Dodivevav::Interface, quint16> const ports = peer.ports();
    m_link = std::make_unique<SlaveLink>(ports);
    QVERIFY(m_link->open());
    // openLink() is not used here, so m_slave stays null and the child's behaviour is seen through
    // its printed lines.
    makeSlave();
    QSignalSpy statuses(m_machine.get(), &AbstractSlaveMachine::selectionsStatusesChanged);
    initialise();
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(m_machine->slaveSoftwareVersion(), QStringLiteral("RQ 2.14"));
    QCOMPARE(m_machine->selectionsType(), BaseSlaveMachine::SlaveSelectionTypeXX);
    // The child derives its seed from address and type, here 1313 + 7 = 1320, so the test can
    // rebuild the block without transferring it.
    QByteArray const served = ScriptedSlaveMachine::pattern(BlockSize, SlaveAddress + SendSelectionsStatusToMaster);
    // Read as unsigned: where char is signed, a byte of 128 or more would otherwise compare as a
    // negative number.
    QCOMPARE(int(m_machine->selectionsStatuses().value(10)), int(static_cast<unsigned char>(served.at(0))));
    QVERIFY(waitForLine(QStringLiteral("served %1 7").arg(SlaveAddress)));

    // The vend: the slave's notice comes during it and is fetched once the vend is over.
    QSignalSpy succeeded(m_machine.get(), &AbstractSlaveMachine::erogationSucceeded);
    QVERIFY(m_machine->erogateSelection(Selection, Price));
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count(), 1, Waiting);
    QVERIFY(waitForLine(QStringLiteral("vended %1 %2").arg(SlaveAddress).arg(Selection)));
    QTRY_COMPARE_WITH_TIMEOUT(ownStatusRequests(), 1, Waiting);
    QVERIFY(m_logs->contains(
        QStringLiteral("Selections status upload postopend because the selected Slave machine is erogating")));
    // One change from the initialisation and one from the fetch postponed by the vend.
    QCOMPARE(statuses.count(), 2);

    SlaveSelectionsPrices prices;
    prices.insert(10, 150);
    SlaveSelectionsNames names;
    names.insert(10, QStringLiteral("Water"));
    QVERIFY(m_machine->sendSelectionsPrices(prices));
    QVERIFY(m_machine->sendSelectionsNames(names));
    // Builds the line that the child prints for a block: address, type, size and SHA-1 in hex.
    // Matching the digest proves the content without printing it.
    auto received = [](int type, QByteArray const &data) {
        return QStringLiteral("received %1 %2 %3 %4")
            .arg(SlaveAddress)
            .arg(type)
            .arg(data.size())
            .arg(QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex()));
    };
    QByteArray pricesBytes;
    QByteArray namesBytes;
    // The expected bytes come from the protocol's own encoder, so they alone would not reveal a
    // wrong encoding. The check on 0096, the price 150 with its high byte first, pins the format.
    QVERIFY(MultiMachinesProtocol::encodeSlaveSelectionMap(prices, pricesBytes));
    QVERIFY(MultiMachinesProtocol::encodeSlaveSelectionMap(names, namesBytes));
    QVERIFY(pricesBytes.startsWith(QByteArray::fromHex("0096")));
    QVERIFY(waitForLine(received(ReceivePricesZeroBandOnCan, pricesBytes)));
    QVERIFY(waitForLine(received(ReceiveSelectionsNamesOnCan, namesBytes)));

    QSignalSpy events(m_machine.get(), &AbstractSlaveMachine::evadtsEventsReceived);
    // The child takes commands as lines on its standard input, so the newline is needed to
    // complete this one.
    peer.process().write("audit 1313 DXS*1*VA*V0/6\n");
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 1, Waiting);

    // The audit exchange closes before the channel takes the export's first frame.
    QTRY_VERIFY_WITH_TIMEOUT(CanBus::instance()->isAvailable(int(CanZt::ChannelFirstSlaveMachine)), Waiting);
    QSignalSpy exportCompleted(m_machine.get(), &SlaveMachine::rqExportCompleted);
    QTemporaryDir folder;
    QString error;
    QVERIFY2(m_machine->exportSetup(folder.path(), QStringLiteral("setup_RQSetup.stp"), error), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(exportCompleted.count(), 1, Waiting);
    QCOMPARE(exportCompleted.first().first().toInt(), 1);
    // Type 1 is the setup block, requested by the export.
    QVERIFY(waitForLine(QStringLiteral("served %1 1").arg(SlaveAddress)));
    // Returns true now that an export has brought in a setup; in refusedBeforeInitialisation() it
    // returns false before any export.
    QVERIFY(m_machine->saveSetup());

    // Same order as in cleanup(), done here because the link must be closed before the child is
    // asked to finish, and the child is local to this test.
    m_machine.reset();
    flushDeferredDeletes();
    m_link.reset();
    QVERIFY(peer.finish(Waiting));
}

QTEST_GUILESS_MAIN(TestSlaveMachine)
#include "tst_slavemachine.moc"
