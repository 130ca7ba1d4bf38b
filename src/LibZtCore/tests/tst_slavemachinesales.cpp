/*
 * Runs Qt Test cases against a SlaveMachinesManager with up to two slaves behind it. Before each
 * test function, and before each row of a data-driven one, a loopback link with two scripted
 * slaves is opened and an enabled manager is built; both are torn down afterwards. Tests that need
 * no frames put simulated slaves into the manager, while the others configure positions by channel
 * and address and read what reached the scripted slaves. Results are taken from return values,
 * signals and captured log lines, with waits that keep the event loop running. The last test swaps
 * the in-process link for one whose ports belong to a child process.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SimulatedSlave.h"
#include "SlaveLink.h"
#include "SlavePeerProcess.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "canbus/CanZt.h"
#include "multimachines/SimulationSlaveMachine.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/Snack.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

// Used for the scripted slaves, for configureSlaveMachine() and for the peer's command line, which
// must agree for frames to find their slave. testVend() expects 1313 as a literal in a log line,
// so a change here does not reach that check.
constexpr int FirstAddress = 1313;
constexpr int SecondAddress = 1314;

// Takes the word at offset 0 of each payload, keeping duplicates and the order in which payloads()
// lists them. A slave that received nothing gives an empty list, so contains() is then false.
QList<int> subCommands(ScriptedSlaveMachine const &slave)
{
    QList<int> commands;
    for (QByteArray const &payload : slave.payloads())
        commands << ScriptedSlaveMachine::word(payload, 0);
    return commands;
}

// A simulated slave that refuses every vend, as a slave busy with another one does.
class RefusingSlave : public SimulationSlaveMachine
{
public:
    using SimulationSlaveMachine::SimulationSlaveMachine;
    // Returns without emitting a signal, so the manager sees nothing but the false.
    bool erogateSelection(int, int) override { return false; }
};

} // namespace

// The manager's operations on configured slaves, alone and on a loopback link with scripted slaves: a vend
// routed to its slave and its outcome as a dispenser, availability and denial, the wake-up and the setups; and the
// vends end to end with the slaves of the peer program in a child process.
class TestSlaveMachineSales : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() and cleanupTestCase() once for the whole run, but init() and
    // cleanup() around every data row too, so no row sees slaves or logs of the row before.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void vendRouting_data();
    void vendRouting();
    void testVend();
    void failureSimulation_data();
    void failureSimulation();
    void availability_data();
    void availability();
    void denial();
    void wakeUp();
    void setups_data();
    void setups();
    void setupRoundTrip();
    void nothingArmedWhileDisabled();
    void relays();
    void roadInAChildProcess();

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Borrowed from m_link, whose addSlave() returned the references. They are cleared whenever
    // the link is reset.
    ScriptedSlaveMachine *m_first = nullptr;
    ScriptedSlaveMachine *m_second = nullptr;
    // Declared after the link, so that it is also destroyed before it if the object goes away
    // without cleanup().
    std::unique_ptr<SlaveMachinesManager> m_manager;
};

void TestSlaveMachineSales::initTestCase()
{
    // Set before anything else is built, so that no timer starts on the old factor. At 0.05 a
    // delay of 2000 ms becomes 100 ms; the tests therefore compare against TimerScale::scaled()
    // and not against the plain constants.
    TimerScale::setFactor(0.05);
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestSlaveMachineSales::init()
{
    // The order matters: the slaves are added before the link opens, and the manager is built when
    // the link is already up. If open() fails, QVERIFY leaves here with m_manager still null,
    // which cleanup() copes with because reset() on an empty pointer does nothing.
    m_link = std::make_unique<SlaveLink>();
    m_first = &m_link->addSlave(FirstAddress);
    m_second = &m_link->addSlave(SecondAddress);
    QVERIFY(m_link->open());
    m_manager = std::make_unique<SlaveMachinesManager>();
    m_manager->setEnabled(true);
}

void TestSlaveMachineSales::cleanup()
{
    // The reverse of init(): the manager goes while the link still exists, then the borrowed
    // pointers are dropped before their slaves disappear.
    m_manager.reset();
    m_first = m_second = nullptr;
    m_link.reset();
}

void TestSlaveMachineSales::cleanupTestCase()
{
    // The factor returns to 1 only after the core environment is gone, so the environment lives
    // under one factor from start to end.
    m_core.reset();
    TimerScale::setFactor(1);
}

// "started" is expected twice, as the return value of erogateSelection() and as isErogating()
// right after it. The rows around the price limit use 65535, the highest value 16 bits can hold,
// 65536, the first that does not fit, and -1.
void TestSlaveMachineSales::vendRouting_data()
{
    QTest::addColumn<QString>("slave");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("price");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("outcome"); // the signals in their order, "failed" followed by the late end
    QTest::addColumn<QString>("line");
    QTest::newRow("no slave") << "none" << true << 150 << false << "failed"
                              << "Can't erogate the given selection as no slave machine as been discovered";
    // The same line as with an enabled manager: a missing slave is reported ahead of the disabled
    // state. The row "disabled" therefore needs a slave in place to reach its own message.
    QTest::newRow("no slave, disabled") << "none" << false << 150 << false << "failed"
                                        << "Can't erogate the given selection as no slave machine as been discovered";
    QTest::newRow("disabled") << "simulated" << false << 150 << false << "failed"
                              << "Unable to erogate as SlaveMachinesManager is not enabled.";
    QTest::newRow("price above 16 bits") << "simulated" << true << 65536 << false << "failed"
                                         << "Unable to erogate as the price does not fit";
    QTest::newRow("negative price") << "simulated" << true << -1 << false << "failed"
                                    << "Unable to erogate as the price does not fit";
    QTest::newRow("slave refuses") << "refusing" << true << 150 << false << "" << QString();
    QTest::newRow("delivered") << "simulated" << true << 150 << true << "started,done" << QString();
    QTest::newRow("highest price") << "simulated" << true << 65535 << true << "started,done" << QString();
    // "failing" installs the same simulated slave as "simulated"; the test makes the difference by
    // calling simulateErogationFailure() once the vend has started.
    QTest::newRow("fails") << "failing" << true << 150 << true << "started,failed" << QString();
}

// Whatever stops a vend before the slave ends like a failed vend: erogationFailed, then erogationDone 2000 ms
// later; a slave's own refusal says nothing.
void TestSlaveMachineSales::vendRouting()
{
    QFETCH(QString, slave);
    QFETCH(bool, enabled);
    QFETCH(int, price);
    QFETCH(bool, started);
    QFETCH(QString, outcome);
    QFETCH(QString, line);
    // Stays null for "none". It must not be used after the manager is disabled below, because that
    // drops the slave it points to.
    AbstractSlaveMachine *installed = nullptr;
    if (slave == "refusing")
        installed = m_manager->setSlaveMachine(
            new RefusingSlave(m_manager.get()), BaseSlaveMachine::SecondSlaveMachine, SecondAddress, QString());
    else if (slave != "none")
        installed = installSimulatedSlave(m_manager.get(), BaseSlaveMachine::SecondSlaveMachine, { { 12, 1 } });
    if (installed)
        installed->setIsInitialized(true);
    if (!enabled) {
        // Disabling drops the slaves; the table's slave is put back on the disabled manager.
        m_manager->setEnabled(false);
        // Without this the disabled rows would end at the message about the missing slave and
        // never reach the check for the disabled manager.
        if (slave != "none")
            installSimulatedSlave(m_manager.get(), BaseSlaveMachine::SecondSlaveMachine, { { 12, 1 } });
    }
    QStringList events;
    QElapsedTimer clock;
    qint64 failedAt = -1;
    qint64 doneAt = -1;
    connect(m_manager.get(), &DispensingInterface::erogationStarted, this, [&] { events << "started"; });
    connect(m_manager.get(), &DispensingInterface::erogationFailed, this, [&] {
        events << "failed";
        failedAt = clock.elapsed();
    });
    connect(m_manager.get(), &DispensingInterface::erogationDone, this, [&] {
        events << "done";
        doneAt = clock.elapsed();
    });
    LogCatcher log;
    // Must run before the vend, since the slots read elapsed(), which is undefined on a timer that
    // was never started.
    clock.start();
    QCOMPARE(m_manager->erogateSelection(12, BaseSlaveMachine::SecondSlaveMachine, price), started);
    if (!line.isEmpty())
        QVERIFY2(log.contains(line, LogLevel::Warning), qPrintable(log.messages().join('\n')));
    QCOMPARE(m_manager->isErogating(), started);
    // Comes after the vend was accepted, so "started" is already in the list when "failed"
    // arrives.
    if (slave == "failing")
        m_manager->simulateErogationFailure();
    if (outcome.isEmpty()) {
        // Proves an absence: twice the scaled delay, 200 ms for the 2000 ms constant, leaves time
        // for a late signal. qWait() processes events, so such a signal would be delivered and
        // recorded.
        QTest::qWait(TimerScale::scaled(SlaveMachinesManager::ErogationDoneAfterFailureDelay) * 2);
        QVERIFY(events.isEmpty());
        return;
    }
    QStringList expected = outcome.split(',');
    // Completes the table's shorthand: "started,failed" becomes started, failed, done, and
    // "failed" becomes failed, done. "started,done" ends in "done" and stays as it is.
    if (expected.last() == "failed")
        expected << "done";
    QTRY_COMPARE_WITH_TIMEOUT(events, expected, 20000);
    // The tenth of slack allows for Qt's coarse timers, which may fire a little early: of a scaled
    // 100 ms at least 90 must pass. failedAt is still -1 in the rows without a failure, which
    // skips the check.
    if (failedAt >= 0)
        QVERIFY(doneAt - failedAt >= TimerScale::scaled(SlaveMachinesManager::ErogationDoneAfterFailureDelay) * 9 / 10);
    QVERIFY(!m_manager->isErogating());
}

// The technician's test vend goes at price 0 and keeps its snack only while the snack lives.
void TestSlaveMachineSales::testVend()
{
    LogCatcher log;
    // A null snack is refused with false and an Error line, before any slave is installed.
    QVERIFY(!m_manager->erogateTestSnackProduct(nullptr));
    QVERIFY(log.contains(QStringLiteral("SlaveMachinesManager: pSnack is NULL"), LogLevel::Error));
    installSimulatedSlave(m_manager.get(), BaseSlaveMachine::FirstSlaveMachine, { { 15, 1 } });
    auto snack = std::make_unique<Snack>();
    // The snack alone steers the vend: its planogram id becomes the selection and its slave number
    // picks the position. No price is handed over, and the log line below shows 0.
    snack->setPlanogramId(15);
    snack->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
    QVERIFY(m_manager->erogateTestSnackProduct(snack.get()));
    QVERIFY(log.contains(QStringLiteral("Launch erogation of selection 15 at price 0 on machine 1313")));
    QCOMPARE(m_manager->currentColdProduct(), snack.get());
    // The manager does not own the snack. Deleting it must turn currentColdProduct() into null and
    // not leave a dangling pointer, while the vend itself still runs to its end.
    snack.reset();
    QVERIFY(!m_manager->currentColdProduct());
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isErogating(), 20000);
}

void TestSlaveMachineSales::failureSimulation_data()
{
    QTest::addColumn<int>("vending"); // -1: none
    QTest::newRow("first vends") << 0;
    QTest::newRow("second vends") << 1;
    QTest::newRow("none vends") << -1;
}

// The simulated failure ends the vend of the slave that vends, the first before the second.
void TestSlaveMachineSales::failureSimulation()
{
    QFETCH(int, vending);
    // Both slaves offer selection 12, so the vend's position alone decides which of them is busy
    // when the failure is simulated.
    installSimulatedSlave(m_manager.get(), BaseSlaveMachine::FirstSlaveMachine, { { 12, 1 } });
    installSimulatedSlave(m_manager.get(), BaseSlaveMachine::SecondSlaveMachine, { { 12, 1 } });
    QSignalSpy failed(m_manager.get(), &DispensingInterface::erogationFailed);
    // -1 is the marker for "no vend" and is kept out of the cast; only 0 and 1 become positions.
    if (vending >= 0)
        QVERIFY(m_manager->erogateSelection(12, BaseSlaveMachine::SlaveMachinesNumber(vending), 100));
    // Created after the vend, so that the warning looked up below can only come from
    // simulateErogationFailure().
    LogCatcher log;
    m_manager->simulateErogationFailure();
    // Checked without a wait, so the failure has to be signalled, and both isErogating() states
    // cleared, before simulateErogationFailure() returns. Code that defers the signal to the event
    // loop would break this test.
    QCOMPARE(failed.count(), vending >= 0 ? 1 : 0);
    QCOMPARE(log.contains(QStringLiteral("m_slaves is NULL, aborting"), LogLevel::Warning), vending < 0);
    if (vending >= 0) {
        QVERIFY(!m_manager->instance(BaseSlaveMachine::SlaveMachinesNumber(vending))->isErogating());
        QVERIFY(!m_manager->isErogating());
    }
}

void TestSlaveMachineSales::availability_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("available");
    QTest::newRow("missing selection") << 33 << true << false;
    QTest::newRow("not available") << 11 << true << false;
    QTest::newRow("available") << 12 << true << true;
    // Availability is read from the slave's selections and does not depend on the manager being
    // enabled, unlike a vend.
    QTest::newRow("available, manager disabled") << 12 << false << true;
}

void TestSlaveMachineSales::availability()
{
    QFETCH(int, selection);
    QFETCH(bool, enabled);
    QFETCH(bool, available);
    // Disabling comes first because it drops the slaves; the other way round the selection would
    // be missing in this row.
    if (!enabled)
        m_manager->setEnabled(false);
    // Each pair is a selection and its availability: 11 is known but not available, 12 is
    // available, and 33 is not in the list at all.
    installSimulatedSlave(m_manager.get(), BaseSlaveMachine::FirstSlaveMachine, { { 11, 0 }, { 12, 1 } });
    QCOMPARE(m_manager->isSelectionAvailable(BaseSlaveMachine::FirstSlaveMachine, selection), available);
    // Selection 12 is available on the first position only, so an empty second position must
    // answer false and not fall back to the other slave.
    QVERIFY(!m_manager->isSelectionAvailable(BaseSlaveMachine::SecondSlaveMachine, 12));
}

// A closed product page releases its selection on the position's slave; without a slave there is only the Error.
void TestSlaveMachineSales::denial()
{
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QStringLiteral("two")));
    m_manager->sendVendDeniedToSelectedSlaveMachine(BaseSlaveMachine::SecondSlaveMachine, 27);
    // The command crosses the link, so it arrives only while the event loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(subCommands(*m_second).contains(ScriptedSlaveMachine::CommandVendDenied), 10000);
    QByteArray const denied = m_second->payloads(ScriptedSlaveMachine::CommandVendDenied).first();
    // The selection follows the command: the word at offset 0 is the command, the one at offset 2
    // is 27.
    QCOMPARE(ScriptedSlaveMachine::word(denied, 2), 27);
    // The first slave is on the link although no position is configured for it, so a denial sent
    // to the wrong address would show up here.
    QVERIFY(!subCommands(*m_first).contains(ScriptedSlaveMachine::CommandVendDenied));

    LogCatcher log;
    m_manager->sendVendDeniedToSelectedSlaveMachine(BaseSlaveMachine::FirstSlaveMachine, 27);
    QVERIFY(log.contains(QStringLiteral("m_slaves for Slave machine \"Slave machine 1\" is NULL!"), LogLevel::Error));
    // Addresses a slave directly instead of by position. 1400 belongs to no configured slave,
    // which is why the expected line gives the position as -1 along with the address.
    m_manager->sendVendDenied(27, 1400);
    QVERIFY(log.contains(
        QStringLiteral(
            "SlaveMachinesManager: BANK_VEND_DENIED could not be delivered to Slave machine -1 (address 1400 )"),
        LogLevel::Error));
}

// One wake-up per guard period, to the active slaves only, the temperatures switched off and on around it.
void TestSlaveMachineSales::wakeUp()
{
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("one")));
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QStringLiteral("two")));
    // Nothing active: nothing goes and no guard runs.
    m_manager->wakeUpSlaveMachines();
    QVERIFY(!m_manager->isWakeUpGuardActive());
    // Marks the slave active without the exchange of a real initialisation. The first slave stays
    // configured but inactive, and must get no wake-up below.
    m_manager->secondInstance()->setIsInitialized(true);
    QVERIFY(m_manager->isSecondSlaveMachineActive());
    LogCatcher log;
    m_manager->wakeUpSlaveMachines();
    QVERIFY(m_manager->isWakeUpGuardActive());
    // Falls into the running guard and must send nothing. The wait after the first arrival gives a
    // second frame time to appear before the count is checked again.
    m_manager->wakeUpSlaveMachines();
    QTRY_COMPARE_WITH_TIMEOUT(m_second->payloads(CanZt::BANK_FORCE_EXIT_FROM_ENERGY_SAVING).size(), 1, 10000);
    QTest::qWait(200);
    QCOMPARE(m_second->payloads(CanZt::BANK_FORCE_EXIT_FROM_ENERGY_SAVING).size(), 1);
    QVERIFY(m_first->payloads(CanZt::BANK_FORCE_EXIT_FROM_ENERGY_SAVING).isEmpty());
    // After the guard the next wake-up goes.
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_manager->isWakeUpGuardActive(), TimerScale::scaled(SlaveMachinesManager::WakeUpGuardInterval) + 10000);
    // The payloads are not cleared in between, so 2 means one more frame since the check for 1.
    m_manager->wakeUpSlaveMachines();
    QTRY_COMPARE_WITH_TIMEOUT(m_second->payloads(CanZt::BANK_FORCE_EXIT_FROM_ENERGY_SAVING).size(), 2, 10000);
}

void TestSlaveMachineSales::setups_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("slave"); // none, plain, rq
    // The text expected in the caller's string and, if position and slave are fine, also the
    // expected log line. Left empty, it means that the caller's string must stay unchanged.
    QTest::addColumn<QString>("error");
    for (QString const operation : { "export", "import", "save" }) {
        QByteArray const name = operation.toLatin1();
        // The two positions are 0 and 1, so 2 is the first number outside. The slave is a good one
        // here, which leaves the number as the only reason to refuse.
        QTest::newRow(name + ", wrong number") << operation << 2 << "rq" << QString();
        // saveSetup() has no text parameter, so its row expects no text, though the log line is
        // still required.
        QTest::newRow(name + ", no slave")
            << operation << 0 << "none" << (operation == "save" ? QString() : "Slave machine is not available");
    }
    QTest::newRow("export, not of the RQ series") << "export" << 0 << "plain"
                                                  << "Exporting of Setup is not available on a not Rq Slave machine";
    QTest::newRow("import, not of the RQ series") << "import" << 0 << "plain"
                                                  << "Importing of Setup is not available on a not Rq Slave machine";
}

// Every refusal says why and sends nothing to the slave.
void TestSlaveMachineSales::setups()
{
    QFETCH(QString, operation);
    QFETCH(int, number);
    QFETCH(QString, slave);
    QFETCH(QString, error);
    if (slave != "none") {
        QVERIFY(m_manager->configureSlaveMachine(
            BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("one")));
        m_manager->firstInstance()->setIsSlaveRQ(slave == "rq");
        m_manager->firstInstance()->setIsInitialized(true);
    }
    auto const position = BaseSlaveMachine::SlaveMachinesNumber(number);
    QTemporaryDir folder;
    // A marker that shows whether the call wrote to the string; an empty start value could not
    // tell "not written" from "cleared".
    QString text = QStringLiteral("untouched");
    LogCatcher log;
    bool result = true;
    if (operation == "export")
        result = m_manager->exportSetup(position, folder.path(), QStringLiteral("one_RQSetup.stp"), text);
    else if (operation == "import")
        result = m_manager->importSetup(position, folder.filePath(QStringLiteral("one_RQSetup.stp")), text);
    else
        result = m_manager->saveSetup(position);
    QVERIFY(!result);
    // Follows the order in which the refusals apply: the number first, then the missing slave,
    // then the row's own text. For example "save, no slave" has no text but still expects "Slave
    // machine is not available".
    QString const line = number == 2 ? QStringLiteral("Wrong number of Slave machine to be applied 2")
        : slave == "none"            ? QStringLiteral("Slave machine is not available")
                                     : error;
    QVERIFY2(log.contains(line, LogLevel::Error), qPrintable(log.messages().join('\n')));
    QCOMPARE(text, error.isEmpty() ? QStringLiteral("untouched") : error);
    // Leaves time for a stray frame to arrive, so that the empty list means nothing was sent and
    // not that it was read too early.
    QTest::qWait(100);
    QVERIFY(m_first->payloads().isEmpty());
}

// An RQ slave's setup through the manager: exported to a folder standing for the USB stick, saved there as the
// slave sent it, and imported back to the slave byte for byte.
void TestSlaveMachineSales::setupRoundTrip()
{
    QByteArray const setup = ScriptedSlaveMachine::pattern(700, 21);
    // Revision and setup are scripted before init() below, so that the slave already has its
    // answers when it is asked.
    m_first->setRevision("RQ 5.2");
    m_first->setBlock(SendSetup, setup);
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("one")));
    auto *slave = qobject_cast<SlaveMachine *>(m_manager->firstInstance());
    QVERIFY(slave);
    // Of the RQ series, as the discovery found it, and initialised.
    slave->setIsSlaveRQ(true);
    QSignalSpy initialised(slave, &AbstractSlaveMachine::initializationSucceeded);
    slave->init();
    QTRY_COMPARE_WITH_TIMEOUT(initialised.count(), 1, 30000);

    QTemporaryDir stick;
    QVERIFY(stick.isValid());
    QString const name = QStringLiteral("one_RQSetup.stp");
    QSignalSpy exported(slave, &SlaveMachine::rqExportCompleted);
    // Starts with an old text to show that a successful exportSetup() clears it.
    QString error = QStringLiteral("earlier");
    QVERIFY(m_manager->exportSetup(BaseSlaveMachine::FirstSlaveMachine, stick.path(), name, error));
    QCOMPARE(error, QString());
    // exportSetup() returning true only means that the export began. The data is there once
    // rqExportCompleted has come with 1, so saveSetup() has to wait for it.
    QTRY_COMPARE_WITH_TIMEOUT(exported.count(), 1, 30000);
    QCOMPARE(exported.first().first().toInt(), 1);
    QVERIFY(m_manager->saveSetup(BaseSlaveMachine::FirstSlaveMachine));
    QFile file(stick.filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), setup);
    file.close();

    QSignalSpy imported(slave, &SlaveMachine::rqImportCompleted);
    // Takes the whole file path, where exportSetup() takes folder and name apart; both lead to the
    // same file here.
    QVERIFY(m_manager->importSetup(BaseSlaveMachine::FirstSlaveMachine, stick.filePath(name), error));
    QTRY_COMPARE_WITH_TIMEOUT(imported.count(), 1, 30000);
    QCOMPARE(imported.first().first().toInt(), 1);
    QList<ScriptedSlaveMachine::Block> received;
    // Other blocks may have reached the slave too, so only those of type ReceiveSetup are kept.
    // Exactly one must remain, equal to the bytes the slave first sent.
    for (ScriptedSlaveMachine::Block const &block : m_first->receivedBlocks()) {
        if (block.type == int(ReceiveSetup))
            received << block;
    }
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().data, setup);
    QVERIFY(m_second->payloads().isEmpty());
}

// Disabled, the manager arms nothing: no temperatures, no wake-up guard, no queue.
void TestSlaveMachineSales::nothingArmedWhileDisabled()
{
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("one")));
    m_manager->firstInstance()->setIsInitialized(true);
    SlaveMachineRequests *requests = m_manager->slaveMachineRequests();
    // Arms things first, so that disabling has something to stop. The check that the hold-back is
    // active makes its later absence meaningful.
    requests->enqueuePricesAndNamesTransmission(BaseSlaveMachine::FirstSlaveMachine);
    requests->checkAndManagePendingTransmissions();
    QVERIFY(requests->isHoldBackActive());
    m_manager->startRemoteTemperaturesTimer();
    m_manager->setEnabled(false);
    // Called after disabling on purpose: these would arm the guard or fill the queue again if they
    // did not look at the enabled state.
    m_manager->wakeUpSlaveMachines();
    m_manager->onPriceChanged();
    m_manager->onPriceNameChanged();
    // QueueEmpty covers two things: the transmission queued before disabling is gone, and the two
    // price changes added none.
    QCOMPARE(requests->checkAndManagePendingTransmissions(), SlaveMachineRequests::QueueEmpty);
    QVERIFY(!m_manager->isRemoteTemperaturesTimerActive());
    QVERIFY(!m_manager->isWakeUpGuardActive());
    QVERIFY(!requests->isHoldBackActive());
    QVERIFY(!requests->isRetryActive());
    QVERIFY(!requests->isDowloadingPricesOrNamesOnSlaveMachines());
}

// What a slave on CAN reports reaches the machine's side through the manager: its audit events renamed after
// their slave and marked, in their order, the report unchanged, the statuses with their position.
void TestSlaveMachineSales::relays()
{
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QStringLiteral("two")));
    AbstractSlaveMachine *slave = m_manager->secondInstance();
    // Makes sure that a SlaveMachine was created for the position, and not another kind of
    // AbstractSlaveMachine.
    QVERIFY(qobject_cast<SlaveMachine *>(slave));
    QList<Statistics::TelemetryEvent> original;
    for (char const *name : { "EGS_27", "EA1", "EGS_28" }) {
        Statistics::TelemetryEvent event;
        event.name = QString::fromLatin1(name);
        // Only EA1 is inactive, so the result also shows that the flag passes through unchanged
        // and stays with its own event.
        event.active = event.name != QLatin1String("EA1");
        event.userDefined1 = QStringLiteral("kept");
        original << event;
    }
    QList<QStringList> relayed;
    connect(m_manager.get(), &SlaveMachinesManager::evadtsEventsReceived, this,
        [&](QList<Statistics::TelemetryEvent> const &events) {
            // Packs each event into one string for a single comparison. "EGS_27" from the second
            // slave becomes "EGS_27_SF2 slave kept"; the inactive EA1 gains " off" and gives
            // "EA1_SF2 slave off kept".
            QStringList names;
            for (Statistics::TelemetryEvent const &event : events)
                names << event.name + (event.isSlaveEvent ? QStringLiteral(" slave") : QString())
                        + (event.active ? QString() : QStringLiteral(" off")) + QLatin1Char(' ') + event.userDefined1;
            relayed << names;
        });
    // The report goes on as it is, the very object the slave handed over.
    QList<EvadtsReport const *> reports;
    connect(m_manager.get(), &SlaveMachinesManager::evadtsReportReceived, this,
        [&](EvadtsReport const &report) { reports << &report; });
    // All objects live in one thread, so the connections are direct and the results can be
    // compared at once, without a wait. The outer list with a single entry shows that one emission
    // is relayed once, as a whole.
    emit slave->evadtsEventsReceived(original);
    QCOMPARE(relayed,
        (QList<QStringList> { { "EGS_27_SF2 slave kept", "EA1_SF2 slave off kept", "EGS_28_SF2 slave kept" } }));
    EvadtsReport report;
    emit slave->evadtsReportReceived(report);
    QCOMPARE(reports, (QList<EvadtsReport const *> { &report }));

    QSignalSpy statuses(m_manager.get(), &SlaveMachinesManager::selectionsStatusesUpdated);
    emit slave->selectionsStatusesChanged();
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(
        statuses.first().first().value<BaseSlaveMachine::SlaveMachinesNumber>(), BaseSlaveMachine::SecondSlaveMachine);

    // From anything but a slave nothing goes on.
    QMetaObject::invokeMethod(
        m_manager.get(), "onEVADTSEventsReceived", Q_ARG(QList<Statistics::TelemetryEvent>, original));
    // Invoked by name and not through a signal, the slots find no sender() and cannot tell which
    // slave reported. The counts must stay at 1.
    QMetaObject::invokeMethod(m_manager.get(), "onSlaveMachineSelectionsStatusesChanged");
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(statuses.count(), 1);
}

// The road with two slaves of the peer program in a child process, both initialised as they announce themselves:
// a vend approved at its price and reported delivered, a vend reported failed (its end 2000 ms after the failure),
// and a slave's vend request while the master vends nothing, denied to that slave alone.
void TestSlaveMachineSales::roadInAChildProcess()
{
    // In real milliseconds and not scaled, since it has to cover the start and the answers of
    // another process.
    constexpr int Waiting = 30000;
    // The link of the peer's board instead of the in-process one.
    m_manager.reset();
    // Same order as in cleanup(), which runs again after this test on the new link and manager and
    // finds the two slave pointers already null.
    m_link.reset();
    m_first = m_second = nullptr;
    SlavePeerProcess peer(QStringLiteral(ZT_TEST_BINARY_DIR "/tests/ZtCore1_slavepeer"));
    QVERIFY(peer.start({ QStringLiteral("--slave"), QString::number(FirstAddress), QStringLiteral("--slave"),
                           QString::number(SecondAddress) },
        Waiting));
    m_link = std::make_unique<SlaveLink>(peer.ports());
    QVERIFY(m_link->open());
    m_manager = std::make_unique<SlaveMachinesManager>();
    m_manager->setEnabled(true);
    // The slaves become active here through a real initialisation and not through
    // setIsInitialized(), so the block on it is lifted before they announce themselves.
    m_manager->setSlaveMachineInitialisationBlockedforABInit(false);
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstAddress, QStringLiteral("one")));
    QVERIFY(m_manager->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondAddress, QStringLiteral("two")));
    // A template for both slaves: arg() fills %1 with the address, as in "send 1313 ...". The hex
    // text contains only digits and letters, so it cannot add a placeholder of its own.
    QByteArray const notice = "send %1 " + ScriptedSlaveMachine::payTypeNotice().toHex() + '\n';
    peer.process().write(QString::fromLatin1(notice).arg(FirstAddress).toLatin1());
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isFirstSlaveMachineActive(), Waiting);
    peer.process().write(QString::fromLatin1(notice).arg(SecondAddress).toLatin1());
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isSecondSlaveMachineActive(), Waiting);
    // The second slave announces itself only when the first is active, and the vends start only
    // when no slave is selected for initialisation any more, so the two phases do not mix.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_manager->selectedSlaveMachineForInitialization(), int(BaseSlaveMachine::NoSlaveMachine), Waiting);

    QStringList events;
    QElapsedTimer clock;
    qint64 failedAt = -1;
    qint64 doneAt = -1;
    connect(m_manager.get(), &DispensingInterface::erogationStarted, this, [&] { events << "started"; });
    connect(m_manager.get(), &DispensingInterface::erogationFailed, this, [&] {
        events << "failed";
        failedAt = clock.elapsed();
    });
    connect(m_manager.get(), &DispensingInterface::erogationDone, this, [&] {
        events << "done";
        doneAt = clock.elapsed();
    });

    QVERIFY(m_manager->erogateSelection(12, BaseSlaveMachine::FirstSlaveMachine, 150));
    // The peer prints address, selection and price as it received them, which proves the values on
    // the far side of the link and not only the manager's signals.
    QVERIFY(peer.waitForLine(QStringLiteral("approved %1 12 150").arg(FirstAddress), Waiting));
    QTRY_COMPARE_WITH_TIMEOUT(events, (QStringList { "started", "done" }), Waiting);
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isErogating(), Waiting);

    events.clear();
    // Has to be written before the vend, because it sets how the peer will end the next one on
    // this slave.
    peer.process().write(QStringLiteral("outcome %1 %2 128\n")
                             .arg(SecondAddress)
                             .arg(ScriptedSlaveMachine::CommandVendFailure)
                             .toLatin1());
    clock.start();
    // The highest price that fits must arrive whole, as 65535 in the peer's line.
    QVERIFY(m_manager->erogateSelection(20, BaseSlaveMachine::SecondSlaveMachine, 65535));
    QVERIFY(peer.waitForLine(QStringLiteral("approved %1 20 65535").arg(SecondAddress), Waiting));
    QTRY_COMPARE_WITH_TIMEOUT(events, (QStringList { "started", "failed", "done" }), Waiting);
    QVERIFY(doneAt - failedAt >= TimerScale::scaled(SlaveMachinesManager::ErogationDoneAfterFailureDelay) * 9 / 10);
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isErogating(), Waiting);

    // The list is shared by the three parts of the test. Emptied here, it shows that the slave's
    // own request raises no vend signal.
    events.clear();
    LogCatcher log;
    peer.process().write(QStringLiteral("request %1 27\n").arg(SecondAddress).toLatin1());
    QVERIFY(peer.waitForLine(QStringLiteral("denied %1 27 0").arg(SecondAddress), Waiting));
    QTRY_VERIFY(
        log.contains(QStringLiteral("Received a vend request while no vend runs, selection 27"), LogLevel::Warning));
    QVERIFY(events.isEmpty());
    QVERIFY(!m_manager->isErogating());
    // Goes through the peer's whole output, so a denial to the first slave at any time during the
    // test fails here.
    for (QString const &line : peer.lines())
        QVERIFY2(!line.startsWith(QStringLiteral("denied %1").arg(FirstAddress)), qPrintable(line));
    // One approval for each of the two vends above; a third would mean that the slave's request
    // had been approved.
    QCOMPARE(peer.lines().filter(QStringLiteral("approved")).size(), 2);
    QVERIFY(peer.finish(Waiting));
}

// A QCoreApplication is enough, as the tests need an event loop but no GUI. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSlaveMachineSales)
#include "tst_slavemachinesales.moc"
