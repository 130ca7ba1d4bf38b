#include "BoardBench.h"
#include "FakeCoffeeToGoBoard.h"
#include "LogCatcher.h"
#include "LoopbackCanInterface.h"
#include "QmlWarningCollector.h"
#include "SelectionFixture.h"
#include "TestCoreEnvironment.h"
#include "TimerScale.h"
#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "coffeetogo/CoffeeToGoInitializer.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoModule.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"
#include "coffeetogo/CoffeeToGoVendingManager.h"
#include "coffeetogo/SimulationCoffeeToGo.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "product/CoffeeToGoProduct.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace CoffeeToGoMachine;
using FC = FailureCommonList;
using Words = QList<int>;
using L = AbstractCoffeeToGo;

namespace {

int const ActuatorBoard = 0x3F5;
// Long enough for a loaded machine; the silent cases wait for it.
int const ChannelTimeout = 3000;
int const LongWait = 30000;
// For the cases that wait for a guard or a named time-out to run out.
double const FastScale = 0.01;

// The machine's manager, enabled, on the loopback bus with the coffee-to-go board and the actuator board.
struct Bench
{
    Bench()
        : fixture(CoreEnvironment::CoffeeToGoModule)
        , bench(ActuatorBoard, ChannelTimeout)
        , board(bench.canInterface())
    {
        TimerScale::setFactor(0.05);
        manager = fixture.machine()->coffeeToGoManager();
        manager->setEnabled(true);
        // No actuator board runs here: its start-up states would hold the unit back.
        QObject::disconnect(
            fixture.machine()->erogationManager(), &ErogationManager::stateChanged, fixture.machine(), nullptr);
        manager->setCoffeeToGoInitialisationBlockedforABInit(false);
    }
    ~Bench()
    {
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
        zttools::envvar::EnvVars::CoffeeToGoProductsSimulation.set(false);
        TimerScale::setFactor(1);
    }

    CoffeeToGoModule *module() const { return qobject_cast<CoffeeToGoModule *>(manager->coffeeToGo()); }
    // The power-on, the board's announcement and the whole initialisation.
    CoffeeToGoModule *bringUp()
    {
        manager->setCoffeeToGoInitialisationBlockedforABInit(false);
        manager->delayedCoffeeToGoInit();
        if (!QTest::qWaitFor([this] { return module() && module()->isInitialized(); }, LongWait))
            return nullptr;
        board.clear();
        return module();
    }

    SelectionFixture fixture;
    BoardBench bench;
    FakeCoffeeToGoBoard board;
    CoffeeToGoManager *manager = nullptr;
};

// Calls the request until the bus takes it (once).
bool eventually(std::function<bool()> const &request) { return QTest::qWaitFor(request, LongWait); }

bool raised(QSignalSpy const &failures, int id, bool active)
{
    for (auto const &args : failures) {
        if (args.at(0).toInt() == id && args.at(1).toBool() == active)
            return true;
    }
    return false;
}

} // namespace

class TestCoffeeToGoUnit : public QObject
{
    Q_OBJECT

private slots:
    void handshake();
    void announcementWhileBlocked();
    void powerOnNotSent_data();
    void powerOnNotSent();
    void powerOnTimeout();
    void powerOnAcknowledged_data();
    void powerOnAcknowledged();
    void initializerExchange();
    void moduleListensAfterSuccess();
    void noTimeoutAfterSuccess();
    void initializerFailures_data();
    void initializerFailures();
    void initializerRefusedSend_data();
    void initializerRefusedSend();
    void spiralResults_data();
    void spiralResults();
    void lidVends();
    void testVends_data();
    void testVends();
    void secondRequestRefused();
    void refusedSends();
    void errorAnswers();
    void vendGuard();
    void busSimulation_data();
    void busSimulation();
    void managementFrames();
    void rotation();
    void resetCycle();
    void withoutModule();
    void simulatedUnit();
    void simulatedRotation();
    void qmlProperties();
};

// The actuator board's end of start-up leads to the power-on, the board's announcement and an initialised unit;
// a restarting board gets a fresh module and a fresh initialisation.
void TestCoffeeToGoUnit::handshake()
{
    Bench b;
    LogCatcher log;
    b.board.version = 23;
    b.board.trays = { 7, 15 };
    b.board.lids = { 0, 1, 1, 0 };
    QSignalSpy failures(b.manager, &CoffeeToGoManager::failure);
    QPointer<CoffeeToGoModule> first = b.bringUp();
    QVERIFY(first);
    QVERIFY(log.contains(QStringLiteral("CoffeeToGoManager: Redo of CoffeeToGoInitializer"), LogLevel::Info));
    QVERIFY(raised(failures, FC::FailureCoffeeToGoInit, false));
    QVERIFY(b.manager->isCoffeeToGoInitialized());
    QCOMPARE(first->coffeeToGoMainBoardVersion(), QStringLiteral("2.3"));
    QCOMPARE(first->stateSpiral(13), SpiralAvailable);
    QCOMPARE(first->stateSpiral(3), SpiralNotPresent);
    QVERIFY(!first->isSeletectedLidAvailable(L::LidOne));
    QVERIFY(first->isSecondLidAvailable());
    QTRY_VERIFY(!first->coffeeToGoMachineInitializer());
    QVERIFY(b.manager->isSelectionAvailable(13));
    QVERIFY(!b.manager->isSelectionAvailable(3));

    // The board restarts.
    b.board.sendPowerOn();
    QTRY_VERIFY(b.module() && b.module() != first.data() && b.module()->isInitialized());
    QVERIFY(log.contains(QStringLiteral("Dropping previous CoffeeToGo machine"), LogLevel::Info));
    QCOMPARE(b.board.commands(), (QList<int> { 92, 65 }));
    QTRY_VERIFY(first.isNull());
}

// An announcement while the actuator board starts leaves an uninitialised unit; the next one initialises it.
void TestCoffeeToGoUnit::announcementWhileBlocked()
{
    Bench b;
    LogCatcher log;
    b.manager->setCoffeeToGoInitialisationBlockedforABInit(true);
    b.board.sendPowerOn();
    QTRY_VERIFY(
        log.contains(QStringLiteral("CoffeeToGoManager: Initialization of CoffeeToGo delayed for AB initialization"),
            LogLevel::Info));
    QVERIFY(b.module());
    QVERIFY(!b.module()->isInitialized());
    QVERIFY(!b.module()->isInitializationStarted());
    b.manager->setCoffeeToGoInitialisationBlockedforABInit(false);
    b.board.sendPowerOn();
    QTRY_VERIFY(b.module()->isInitialized());
    // Only the second announcement started an exchange.
    QCOMPARE(b.board.commands(), (QList<int> { 92, 65 }));

    // Disabled: an announcement creates nothing.
    b.manager->setEnabled(false);
    QTRY_VERIFY(!b.manager->coffeeToGo());
    b.board.sendPowerOn();
    b.manager->setEnabled(true);
    b.board.sendPowerOn();
    QTRY_VERIFY(b.module());
    QTRY_VERIFY(b.module()->isInitialized());
    QCOMPARE(b.board.commands(), (QList<int> { 92, 65, 92, 65 }));
}

void TestCoffeeToGoUnit::powerOnNotSent_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("disabled") << "disabled";
    QTest::newRow("simulating the products") << "simulating";
}

// Disabled or simulating, the delayed power-on sends nothing; the later one that does goes alone.
void TestCoffeeToGoUnit::powerOnNotSent()
{
    QFETCH(QString, why);
    Bench b;
    b.board.answerPowerOn = false;
    if (why == "disabled") {
        b.manager->setEnabled(false);
        b.manager->delayedCoffeeToGoInit();
        b.manager->setEnabled(true);
    } else {
        zttools::envvar::EnvVars::CoffeeToGoProductsSimulation.set(true);
        b.manager->delayedCoffeeToGoInit();
        zttools::envvar::EnvVars::CoffeeToGoProductsSimulation.set(false);
    }
    b.manager->delayedCoffeeToGoInit();
    QTRY_COMPARE(b.board.board().writesOf(93), 1);
    // The same delay: the refused request would have gone first.
    QCOMPARE(b.board.commands(), QList<int> { 93 });
}

// A silent board times the power-on out: with a unit attached it is dropped and the failure raised; without,
// nothing happens.
void TestCoffeeToGoUnit::powerOnTimeout()
{
    Bench b;
    // Only the bus's own time-out answers here.
    CanBusChannel::setGlobalTimeoutValue(300);
    LogCatcher log;
    b.board.setFault(FakeCanBoard::FaultSilent);
    QSignalSpy failures(b.manager, &CoffeeToGoManager::failure);
    QVERIFY(b.manager->configureCoffeeToGoMachine());
    QPointer<AbstractCoffeeToGo> unit = b.manager->coffeeToGo();
    QVERIFY(unit);
    b.manager->reinitializeCoffeeToGoMachine();
    QTRY_VERIFY_WITH_TIMEOUT(raised(failures, FC::FailureCoffeeToGoCommunicationFailed, true), LongWait);
    QVERIFY(log.contains(QStringLiteral("Timeout received for configured CoffeeToGo machine"), LogLevel::Debug));
    QVERIFY(!b.manager->coffeeToGo());
    QTRY_VERIFY(unit.isNull());
}

void TestCoffeeToGoUnit::powerOnAcknowledged_data()
{
    QTest::addColumn<bool>("withModule");
    QTest::newRow("module attached") << true;
    QTest::newRow("no module") << false;
}

// The board's acknowledgement of the power-on clears the communication failure only while a unit is attached.
void TestCoffeeToGoUnit::powerOnAcknowledged()
{
    QFETCH(bool, withModule);
    Bench b;
    LogCatcher log;
    // Acknowledges without announcing itself: no module comes from the board.
    b.board.answerPowerOn = false;
    if (withModule)
        QVERIFY(b.manager->configureCoffeeToGoMachine());
    QSignalSpy failures(b.manager, &CoffeeToGoManager::failure);
    b.manager->reinitializeCoffeeToGoMachine();
    QTRY_COMPARE(b.board.board().writesOf(93), 1);
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    QCOMPARE(raised(failures, FC::FailureCoffeeToGoCommunicationFailed, false), withModule);
    QCOMPARE(log.contains(QStringLiteral("CoffeeToGoManager: CoffeeToGo machine"), LogLevel::Debug), withModule);
    QCOMPARE(bool(b.manager->coffeeToGo()), withModule);
    QVERIFY(!raised(failures, FC::FailureCoffeeToGoCommunicationFailed, true));
}

// The initialiser's exchange in order; an unrequested configuration response ends it too; other boards'
// messages are ignored; a second start is reported and starts again.
void TestCoffeeToGoUnit::initializerExchange()
{
    Bench b;
    LogCatcher log;
    QVERIFY(b.manager->configureCoffeeToGoMachine());
    b.board.trays = { 1 };
    {
        CoffeeToGoInitializer initializer;
        QSignalSpy done(&initializer, &CoffeeToGoInitializer::initializationDone);
        QSignalSpy started(&initializer, &CoffeeToGoInitializer::initializationStarted);
        initializer.start();
        QCOMPARE(started.count(), 1);
        QVERIFY(initializer.isStarted());
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(b.board.commands(), (QList<int> { 92, 65 }));
        QCOMPARE(b.board.words(92), QList<Words> { Words() });
        QCOMPARE(b.board.words(65), QList<Words> { (Words { 0, 0 }) });
        QCOMPARE(b.manager->coffeeToGo()->stateSpiral(0), SpiralAvailable);
        QCOMPARE(b.manager->coffeeToGo()->stateSpiral(1), SpiralNotPresent);
        QVERIFY(log.contains(QStringLiteral("CoffeeToGoInitializer: CoffeeToGo machine initialization done")));
    }
    b.board.clear();
    {
        b.board.setFault(FakeCanBoard::FaultSilent);
        CoffeeToGoInitializer initializer;
        QSignalSpy done(&initializer, &CoffeeToGoInitializer::initializationDone);
        QSignalSpy failed(&initializer, &CoffeeToGoInitializer::initializationFailed);
        initializer.start();
        // Another board's layout first: not taken.
        b.bench.board().sendMessage(CanBus::instance()->canProtocol()->address(), 66,
            BoardBench::wordsToBytes({ 3, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1 }));
        b.board.trays = { 5 };
        b.board.sendConfiguration();
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(b.manager->coffeeToGo()->stateSpiral(2), SpiralAvailable);
        QCOMPARE(b.manager->coffeeToGo()->stateSpiral(0), SpiralAvailable);
        QCOMPARE(b.manager->coffeeToGo()->stateSpiral(1), SpiralNotPresent);
        QCOMPARE(failed.count(), 0);

        QSignalSpy started(&initializer, &CoffeeToGoInitializer::initializationStarted);
        initializer.start();
        QVERIFY(log.contains(QStringLiteral("CoffeeToGoInitializer already started")));
        QCOMPARE(started.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(b.board.board().writesOf(92), 2, LongWait);
    }
}

void TestCoffeeToGoUnit::initializerFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("answerConfiguration");
    QTest::addColumn<bool>("byGuard");

    QTest::newRow("set-machine refused") << int(FakeCanBoard::FaultNack) << true << false;
    // The bus's own retries outlast the guard.
    QTest::newRow("set-machine unanswered") << int(FakeCanBoard::FaultSilent) << true << true;
    QTest::newRow("no configuration response") << int(FakeCanBoard::FaultNone) << false << true;
}

// The module starts its initialiser after its start delay, and decodes the board's failure reports only once
// initialised.
void TestCoffeeToGoUnit::moduleListensAfterSuccess()
{
    Bench b;
    QVERIFY(b.manager->configureCoffeeToGoMachine());
    CoffeeToGoModule *module = b.module();
    QSignalSpy failures(b.manager, &CoffeeToGoManager::failure);
    b.board.sendFailure(2);
    QTRY_COMPARE(b.bench.canInterface()->answersWritten(1), 1);
    QVERIFY(!raised(failures, FC::FailureCoffeeToGoDoor, true));

    // The start comes from the event loop, after the delay.
    module->init();
    QVERIFY(!module->isInitializationStarted());
    QVERIFY(b.board.commands().isEmpty());
    QTRY_VERIFY(module->isInitialized());
    QCOMPARE(b.board.commands(), (QList<int> { 92, 65 }));
    b.board.sendFailure(2);
    QTRY_VERIFY(raised(failures, FC::FailureCoffeeToGoDoor, true));
    QCOMPARE(module->hatchAvailabilityStatus(), AbstractCoffeeToGo::HatchIsAvailable);
}

// Once the exchange succeeded the guard is stopped: it never fails the initialiser afterwards.
void TestCoffeeToGoUnit::noTimeoutAfterSuccess()
{
    Bench b;
    // The guard short enough to outlive here, long enough for the exchange on a loaded machine.
    TimerScale::setFactor(0.02);
    int const guard = TimerScale::scaled(CoffeeToGoInitializer::SequenceTimeoutCTG);
    LogCatcher log;
    QVERIFY(b.manager->configureCoffeeToGoMachine());
    CoffeeToGoInitializer initializer;
    QSignalSpy done(&initializer, &CoffeeToGoInitializer::initializationDone);
    QSignalSpy failed(&initializer, &CoffeeToGoInitializer::initializationFailed);
    initializer.start();
    QTRY_COMPARE(done.count(), 1);
    // And the module's own initialisation.
    QPointer<CoffeeToGoModule> module = b.bringUp();
    QVERIFY(module);
    QSignalSpy moduleFailed(module.data(), &AbstractCoffeeToGo::initializationFailed);
    QTest::qWait(guard + guard / 2);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(moduleFailed.count(), 0);
    QVERIFY(!log.contains(QStringLiteral("Cofe To go machine init/sync sequence timed out")));
    QVERIFY(initializer.isStarted());
    QVERIFY(module && module->isInitialized());
}

// An error answer fails at once; a board that never sends its layout fails by the guard. The module keeps its
// place, uninitialised, and loses its initialiser.
void TestCoffeeToGoUnit::initializerFailures()
{
    QFETCH(int, fault);
    QFETCH(bool, answerConfiguration);
    QFETCH(bool, byGuard);

    Bench b;
    TimerScale::setFactor(FastScale);
    LogCatcher log;
    b.board.setFault(FakeCanBoard::Fault(fault));
    b.board.answerConfiguration = answerConfiguration;
    QVERIFY(b.manager->configureCoffeeToGoMachine());
    auto *module = b.module();
    QSignalSpy failed(module, &AbstractCoffeeToGo::initializationFailed);
    QSignalSpy failures(b.manager, &CoffeeToGoManager::failure);
    module->init();
    module->init();
    QCOMPARE(log.messages().filter(QStringLiteral("Start initialization of CoffeeToGo module")).size(), 1);
    QPointer<QObject> initializer = module->coffeeToGoMachineInitializer();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, LongWait);
    QCOMPARE(log.contains(QStringLiteral(
                              "CoffeeToGoInitializer: Cofe To go machine init/sync sequence timed out. Init failed !"),
                 LogLevel::Error),
        byGuard);
    QVERIFY(raised(failures, FC::FailureCoffeeToGoCommunicationFailed, true));
    QCOMPARE(b.module(), module);
    QVERIFY(!module->isInitialized());
    QVERIFY(!module->coffeeToGoMachineInitializer());
    QTRY_VERIFY(initializer.isNull());
    QVERIFY(!b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 0, 2, 5));
    QVERIFY(
        log.contains(QStringLiteral("Can't erogate a selection since the CoffeeToGo module is not initialized yet."),
            LogLevel::Warning));
}

void TestCoffeeToGoUnit::initializerRefusedSend_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QString>("line");

    // The fan commands only: the set-machine request never went out.
    QTest::newRow("set-machine") << true << QList<int> { 97, 97 } << "the set-machine request was not sent";
    QTest::newRow("configuration request")
        << false << QList<int> { 92, 97 } << "the configuration request was not sent";
}

// A request of the exchange the bus refuses fails the initialiser at once, without waiting for its guard.
void TestCoffeeToGoUnit::initializerRefusedSend()
{
    QFETCH(bool, atStart);
    QFETCH(QList<int>, commands);
    QFETCH(QString, line);

    Bench b;
    LogCatcher log;
    QVERIFY(b.manager->configureCoffeeToGoMachine());
    b.board.clear();
    CoffeeToGoInitializer initializer;
    QSignalSpy done(&initializer, &CoffeeToGoInitializer::initializationDone);
    QSignalSpy failed(&initializer, &CoffeeToGoInitializer::initializationFailed);
    if (atStart) {
        // A command of the channel written and one queued behind it: the bus takes no more.
        b.board.board().setAnswerDelay(500);
        QVERIFY(b.manager->switchFanOnCoffeeToGo());
        QVERIFY(b.manager->switchFanOffCoffeeToGo());
        initializer.start();
        QCOMPARE(failed.count(), 1);
    } else {
        // The set-machine request written, a command queued behind it when its acknowledgement comes.
        initializer.start();
        QVERIFY(b.manager->switchFanOnCoffeeToGo());
        QTRY_COMPARE(failed.count(), 1);
    }
    QVERIFY(log.contains(line, LogLevel::Error));
    QVERIFY(!log.contains(
        QStringLiteral("CoffeeToGoInitializer: Cofe To go machine init/sync sequence timed out. Init failed !")));
    b.board.board().setAnswerDelay(0);
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    QCOMPARE(b.board.commands(), commands);
    QCOMPARE(done.count(), 0);
    QCOMPARE(failed.count(), 1);
}

void TestCoffeeToGoUnit::spiralResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("photocell");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<int>("spiralState");

    QTest::newRow("dispensed, product seen") << 1 << 192 << true << int(SpiralAvailable);
    QTest::newRow("dispensed, no photocell word") << 1 << 0 << true << int(SpiralAvailable);
    QTest::newRow("dispensed, spiral found empty") << 1 << 2 << false << int(SpiralEmpty);
    QTest::newRow("second success code") << 11 << 2 << true << int(SpiralEmpty);
    QTest::newRow("failure, product seen") << 5 << 192 << true << int(SpiralError);
    QTest::newRow("failure, nothing seen") << 5 << 0 << false << int(SpiralError);
    QTest::newRow("failure, spiral empty") << 2 << 2 << false << int(SpiralEmpty);
}

// A spiral vend asks the board as words; its result decides the outcome and reports the spiral's state.
void TestCoffeeToGoUnit::spiralResults()
{
    QFETCH(int, result);
    QFETCH(int, photocell);
    QFETCH(bool, succeeded);
    QFETCH(int, spiralState);

    Bench b;
    CoffeeToGoModule *module = b.bringUp();
    QVERIFY(module);
    b.board.result = result;
    b.board.photocell = photocell;
    QSignalSpy started(b.manager, &CoffeeToGoManager::erogationStarted);
    QSignalSpy done(b.manager, &CoffeeToGoManager::erogationDone);
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 12, 2, 5));
    QCOMPARE(started.count(), 1);
    QVERIFY(b.manager->isErogating());
    QTRY_VERIFY(!done.isEmpty() || !failed.isEmpty());
    QCOMPARE(failed.count(), succeeded ? 0 : 1);
    if (succeeded)
        QCOMPARE(done.count(), 1);
    QVERIFY(!b.manager->isErogating());
    QVERIFY(!module->canVendingManager()->isRunning());
    QCOMPARE(b.board.words(67), (QList<Words> { { 0, 12, 0, 2, 1, 0, 0, 0, 0, 30, 2, 5, 0, 0, 0, 0, 0, 2, 5 } }));
    QCOMPARE(int(module->stateSpiral(12)), spiralState);
}

// Lid vends: decided by the lid result alone; a spiral result during one is ignored; a lid result during a spiral
// vend only updates the lid states. The lid test does not announce a start.
void TestCoffeeToGoUnit::lidVends()
{
    Bench b;
    CoffeeToGoModule *module = b.bringUp();
    QVERIFY(module);
    b.board.reply = FakeCoffeeToGoBoard::ReplyNone;
    QSignalSpy started(b.manager, &CoffeeToGoManager::erogationStarted);
    QSignalSpy done(b.manager, &CoffeeToGoManager::erogationDone);
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);

    QVERIFY(b.manager->erogateSelection(true, LidErogationProduct, L::LidUndefined, 21, 4, 6));
    QTRY_COMPARE(b.board.words(67).size(), 1);
    QCOMPARE(b.board.words(67).last().mid(16), (Words { 1, 1, 6 }));
    b.board.sendSpiralResult(1, 21, 192);
    b.board.sendLidResult(1, { 1, 0, 1, 0 });
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!module->isSecondLidAvailable());
    QVERIFY(module->isThirdLidAvailable());

    QVERIFY(b.manager->startLidTestErogation(L::LidThree));
    QCOMPARE(started.count(), 1);
    QTRY_COMPARE(b.board.words(67).size(), 2);
    QCOMPARE(b.board.words(67).last().mid(16), (Words { 3, 2, 5 }));
    b.board.sendLidResult(0, { 1, 1, 1, 0 });
    QTRY_COMPARE(failed.count(), 1);

    // A spiral vend: the lid result changes the lid states, the spiral result decides.
    QTRY_VERIFY(!b.manager->isErogating());
    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 1, 2, 5));
    b.board.sendLidResult(0, { 0, 0, 0, 1 });
    QTRY_VERIFY(module->isFourthLidAvailable());
    QVERIFY(b.manager->isErogating());
    b.board.sendSpiralResult(1, 1, 192);
    QTRY_COMPARE(done.count(), 3);
    QCOMPARE(failed.count(), 1);
}

void TestCoffeeToGoUnit::testVends_data()
{
    QTest::addColumn<bool>("lid");
    // The request's tail: lid number, lid mode or constant, fan time.
    QTest::addColumn<Words>("tail");
    QTest::newRow("spiral product") << false << Words { 0, 2, 7 };
    QTest::newRow("lid product") << true << Words { 1, 1, 7 };
}

// A test vend of a product goes as the product's own vend with the manager's fan time, announces its start and
// holds the product as the one being vended.
void TestCoffeeToGoUnit::testVends()
{
    QFETCH(bool, lid);
    QFETCH(Words, tail);
    Bench b;
    CoffeeToGoModule *module = b.bringUp();
    QVERIFY(module);
    b.manager->setFanTime(7);
    CoffeeToGoProduct product;
    product.setPlanogramId(11);
    product.setIsLid(lid);
    product.setSettlingTime(4);
    b.board.reply = lid ? FakeCoffeeToGoBoard::ReplyLid : FakeCoffeeToGoBoard::ReplySpiral;
    QSignalSpy started(b.manager, &CoffeeToGoManager::erogationStarted);
    QSignalSpy done(b.manager, &CoffeeToGoManager::erogationDone);
    QVERIFY(b.manager->erogateTestCoffeeToGoProduct(&product));
    QCOMPARE(started.count(), 1);
    QCOMPARE(b.manager->currentProduct(), &product);
    QTRY_COMPARE(done.count(), 1);
    QList<Words> const asked = b.board.words(67);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().at(0), lid ? 3 : 0);
    QCOMPARE(asked.first().at(1), lid ? 1 : 11);
    QCOMPARE(asked.first().at(3), 4);
    QCOMPARE(asked.first().mid(16), tail);
}

// A request while a vend runs is refused without harm: the running vend keeps its guard and ends normally.
void TestCoffeeToGoUnit::secondRequestRefused()
{
    Bench b;
    LogCatcher log;
    CoffeeToGoModule *module = b.bringUp();
    QVERIFY(module);
    b.board.reply = FakeCoffeeToGoBoard::ReplyNone;
    QSignalSpy done(b.manager, &CoffeeToGoManager::erogationDone);
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 2, 2, 5));
    QTRY_COMPARE(b.board.words(67).size(), 1);
    QVERIFY(!b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 3, 2, 5));
    // The vending manager refuses too when asked directly.
    QVERIFY(!module->canVendingManager()->startVendSequence(
        false, LidErogationNone, L::LidUndefined, 3, 2, 5, nullptr, {}));
    QVERIFY(log.contains(QStringLiteral("A vend is already running, request refused"), LogLevel::Warning));
    QVERIFY(b.manager->isErogating());
    QVERIFY(module->canVendingManager()->isRunning());
    QCOMPARE(failed.count(), 0);
    b.board.sendSpiralResult(1, 2, 192);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(b.board.words(67).size(), 1);
}

// With a message of the channel written and one queued behind it the bus refuses more: a refused vend request ends
// the vend at once
// (false, failed, not vending) and leaves the unit ready for the next one; a refused power-on is logged.
void TestCoffeeToGoUnit::refusedSends()
{
    Bench b;
    LogCatcher log;
    CoffeeToGoModule *module = b.bringUp();
    QVERIFY(module);
    QSignalSpy started(b.manager, &CoffeeToGoManager::erogationStarted);
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    // The board takes its time to acknowledge the fan: the second command waits in the channel meanwhile.
    b.board.board().setAnswerDelay(500);
    QVERIFY(b.manager->switchFanOnCoffeeToGo());
    QVERIFY(b.manager->switchFanOffCoffeeToGo());
    QVERIFY(!b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 2, 2, 5));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(started.count(), 0);
    QVERIFY(
        log.contains(QStringLiteral("CoffeeToGoVendingManager: Failed to send the selection request. Vend failed !"),
            LogLevel::Error));
    QVERIFY(!b.manager->isErogating());
    QVERIFY(!module->canVendingManager()->isRunning());
    b.manager->reinitializeCoffeeToGoMachine();
    QVERIFY(log.contains(QStringLiteral("Failed to send CoffeeToGoPowerOnMachine command"), LogLevel::Error));

    b.board.board().setAnswerDelay(0);
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    QCOMPARE(b.board.words(97), (QList<Words> { { 6 }, { 7 } }));
    QCOMPARE(b.module(), module);
    QSignalSpy succeeded(module, &AbstractCoffeeToGo::erogationSucceeded);
    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 2, 2, 5));
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(failed.count(), 1);
    // The refused request never reached the board.
    QCOMPARE(b.board.words(67).size(), 1);
}

// A failed exchange during a vend fails it and reports the communication error; outside a vend only the error.
void TestCoffeeToGoUnit::errorAnswers()
{
    for (bool vending : { true, false }) {
        Bench b;
        LogCatcher log;
        QPointer<CoffeeToGoModule> module = b.bringUp();
        QVERIFY(module);
        b.board.setFault(FakeCanBoard::FaultNack);
        QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
        QSignalSpy failures(b.manager, &CoffeeToGoManager::failure);
        if (vending)
            QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 2, 2, 5));
        else
            QVERIFY(b.manager->switchFanOnCoffeeToGo());
        QTRY_VERIFY_WITH_TIMEOUT(raised(failures, FC::FailureCoffeeToGoCommunicationFailed, true), LongWait);
        QVERIFY(log.contains(QStringLiteral("Communication error or timeout. Vend failed !"), LogLevel::Error));
        QCOMPARE(failed.count(), vending ? 1 : 0);
        QVERIFY(!b.manager->coffeeToGo());
        QTRY_VERIFY(module.isNull());
    }
}

// A board that never answers the request: the guard ends the vend.
void TestCoffeeToGoUnit::vendGuard()
{
    Bench b;
    TimerScale::setFactor(FastScale);
    LogCatcher log;
    QVERIFY(b.bringUp());
    b.board.reply = FakeCoffeeToGoBoard::ReplyNone;
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 2, 2, 5));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, LongWait);
    QVERIFY(log.contains(QStringLiteral("Vending sequence timed out ! Vend failed."), LogLevel::Error));
    QVERIFY(b.manager->coffeeToGo());
    QVERIFY(!b.manager->isErogating());
}

void TestCoffeeToGoUnit::busSimulation_data()
{
    QTest::addColumn<int>("platform");
    QTest::newRow("desktop") << int(HardwareEnvironment::PlatformDesktop);
    QTest::newRow("board") << int(HardwareEnvironment::PlatformBoard);
}

// With CANBUS_SIMULATION no request leaves: the desktop reports the delayed success, the board refuses.
void TestCoffeeToGoUnit::busSimulation()
{
    QFETCH(int, platform);
    Bench b;
    LogCatcher log;
    CoffeeToGoModule *module = b.bringUp();
    QVERIFY(module);
    auto *environment = static_cast<TestCoreEnvironment *>(gCoreEnv);
    int const before = environment->platform();
    auto const restore = qScopeGuard([&] { environment->setPlatform(before); });
    environment->setPlatform(platform);
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    QSignalSpy done(b.manager, &CoffeeToGoManager::erogationDone);
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    bool const desktop = platform == HardwareEnvironment::PlatformDesktop;
    QCOMPARE(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 2, 2, 5), desktop);
    if (desktop) {
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(failed.count(), 0);
    } else {
        QCOMPARE(failed.count(), 1);
        QVERIFY(log.contains(QStringLiteral("CAN bus simulation is refused on the board"), LogLevel::Error));
    }
    QVERIFY(!b.manager->isErogating());
    // A frame sent afterwards overtakes nothing: no request was sent before it.
    QVERIFY(b.manager->switchFanOffCoffeeToGo());
    QTRY_COMPARE(b.board.commands(), QList<int> { 97 });
}

// Door, hatch and fan reach the board as words.
void TestCoffeeToGoUnit::managementFrames()
{
    Bench b;
    QVERIFY(b.bringUp());
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    QVERIFY(b.fixture.machine()->openDoorCoffeeToGoModule());
    QTRY_COMPARE(b.board.words(97).size(), 1);
    // The bus takes the next frame of the channel once the last is answered.
    QVERIFY(eventually([&] { return b.manager->openCoffeeToGoModuleHatchWithDelay(3); }));
    QTRY_COMPARE(b.board.words(97).size(), 2);
    QVERIFY(eventually([&] { return b.manager->switchFanOnCoffeeToGo(); }));
    QTRY_COMPARE(b.board.words(97).size(), 3);
    QVERIFY(eventually([&] { return b.manager->switchFanOffCoffeeToGo(); }));
    QTRY_COMPARE(b.board.words(97).size(), 4);
    QCOMPARE(b.board.words(97), (QList<Words> { { 4, b.manager->openDoorTime() }, { 5, 3 }, { 6 }, { 7 } }));
    // The board's own management frames carry no outcome.
    b.board.sendFailure(0);
    b.board.sendWords(97, { 4 });
    b.board.sendWords(80, { 1 });
    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 1, 2, 5));
    QTRY_VERIFY(!b.manager->isErogating());
    QCOMPARE(failed.count(), 0);
}

// A rotation vend tries the group's spirals in order and fails once they are exhausted; the delivering spiral is
// recorded.
void TestCoffeeToGoUnit::rotation()
{
    Bench b;
    QObject owner;
    auto *group = new CoffeeToGoSpiralsGroup(&owner);
    for (int id : { 0, 10, 11 })
        group->addSpiral(id);
    b.manager->setRotationSelectionEnabled(true);
    b.manager->setSpiralsGroups({ group });
    b.board.trays = { 1, 3 };
    CoffeeToGoModule *module = b.bringUp();
    QVERIFY(module);
    QSignalSpy done(b.manager, &CoffeeToGoManager::erogationDone);
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    QSignalSpy retried(module, &AbstractCoffeeToGo::erogationRetried);

    b.board.result = 5;
    b.board.photocell = 0;
    int requests = 0;
    connect(&b.board, &FakeCoffeeToGoBoard::selectionRequested, &owner, [&](int) {
        // The last spiral delivers.
        if (++requests == 3)
            b.board.result = 1;
    });
    b.board.result = 5;
    QVERIFY(b.manager->erogateSelection(false, LidErogationProduct, L::LidTwo, 0, 2, 5));
    QTRY_VERIFY(!done.isEmpty() || !failed.isEmpty());
    QCOMPARE(failed.count(), 0);
    QCOMPARE(retried.count(), 2);
    QList<Words> const asked = b.board.words(67);
    QCOMPARE(asked.size(), 3);
    QCOMPARE((Words { asked.at(0).at(1), asked.at(1).at(1), asked.at(2).at(1) }), (Words { 0, 10, 11 }));
    QCOMPARE(group->lastSpiralExecuted(), 11);

    // All fail: the vend fails once the list is exhausted; the spirals that failed are out of the rotation.
    disconnect(&b.board, nullptr, &owner, nullptr);
    b.board.result = 5;
    done.clear();
    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 0, 2, 5));
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(b.board.words(67).size(), 4);
    QCOMPARE(b.board.words(67).last().at(1), 11);
    QCOMPARE(done.count(), 0);
}

// A reset waits for the board's failure report; an error answer or the named time-out end the wait too.
void TestCoffeeToGoUnit::resetCycle()
{
    Bench b;
    TimerScale::setFactor(FastScale);
    CoffeeToGoModule *module = b.bringUp();
    QVERIFY(module);
    QSignalSpy failures(b.manager, &CoffeeToGoManager::failure);
    QVERIFY(b.manager->resetCoffeeToGoError());
    QVERIFY(!b.manager->resetCoffeeToGoError());
    QTRY_COMPARE(b.board.words(97), QList<Words> { Words { 2 } });
    b.board.sendFailure(0);
    QTRY_VERIFY(raised(failures, FC::FailureCoffeeToGoDoor, false));
    QVERIFY(b.manager->coffeeToGo());
    QVERIFY(eventually([&] { return b.manager->resetCoffeeToGoError(); }));
    QTRY_COMPARE(b.board.words(97).size(), 2);
    // No report: the named time-out ends the wait.
    QVERIFY(eventually([&] { return b.manager->resetCoffeeToGoError(); }));
    QTRY_COMPARE(b.board.words(97).size(), 3);
    // A refused reset frame ends it too.
    b.board.setFault(FakeCanBoard::FaultNack);
    QVERIFY(eventually([&] { return b.manager->resetCoffeeToGoError(); }));
    QVERIFY(b.manager->coffeeToGo());
}

// Without a module the commands answer false with their lines; the reset stays silent.
void TestCoffeeToGoUnit::withoutModule()
{
    Bench b;
    LogCatcher log;
    QVERIFY(!b.manager->coffeeToGo());
    QVERIFY(!b.manager->openDoorCoffeeToGoModule(20));
    QVERIFY(!b.manager->openCoffeeToGoModuleHatchWithDelay(2));
    QVERIFY(!b.manager->switchFanOnCoffeeToGo());
    QVERIFY(!b.manager->switchFanOffCoffeeToGo());
    QVERIFY(!b.manager->startLidTestErogation(L::LidTwo));
    QVERIFY(!b.manager->isSeletectedLidAvailable(L::LidTwo));
    QVERIFY(!b.manager->erogateTestCoffeeToGoProduct(nullptr));
    QVERIFY(!b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 0, 2, 5));
    b.manager->simulateErogationFailure();
    int const lines = log.messages().size();
    QVERIFY(!b.manager->resetCoffeeToGoError());
    QCOMPARE(log.messages().size(), lines);
    for (char const *text : { "Failed in requesting the opening of door of CoffeeToGo module",
             "Failed in requesting the opening of the Hatch of CoffeeToGo module",
             "Failed in requesting the switching on of the fan of CoffeeToGo module",
             "Failed in requesting the switching off of the fan of CoffeeToGo module",
             "Failed in start test erogation of Lid", "Failed in checking availability of Lid",
             "CoffeeToGoManager: pCoffeeToGoProduct is NULL" })
        QVERIFY2(log.contains(QString::fromLatin1(text), LogLevel::Error), text);
    QVERIFY(log.contains(QStringLiteral("m_coffeeToGo is NULL, aborting"), LogLevel::Warning));
    QVERIFY(!b.manager->isInitializationStarted());
    QVERIFY(!b.manager->isErogating());
    QVERIFY(!b.manager->isLidAvailable());
    b.manager->setEnabled(false);
    QVERIFY(!b.manager->configureCoffeeToGoMachine());
    QVERIFY(log.contains(
        QStringLiteral("Can't configure a CoffeeToGo if the CoffeeToGoManager is not enabled !"), LogLevel::Error));
    b.manager->reinitializeCoffeeToGoMachine();
    QVERIFY(log.contains(
        QStringLiteral("Can't re-initialize CoffeeToGo machine because is not enabled !"), LogLevel::Error));
}

// The simulated unit: a start-up window, the fixed layout after it, vends without any frame.
void TestCoffeeToGoUnit::simulatedUnit()
{
    Bench b;
    LogCatcher log;
    zttools::envvar::EnvVars::CoffeeToGoProductsSimulation.set(true);
    QVERIFY(b.manager->configureCoffeeToGoMachine());
    auto *unit = qobject_cast<SimulationCoffeeToGo *>(b.manager->coffeeToGo());
    QVERIFY(unit);
    QVERIFY(unit->isInitializationStarted());
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    QSignalSpy done(b.manager, &CoffeeToGoManager::erogationDone);
    QVERIFY(!b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 11, 2, 5));
    QCOMPARE(failed.count(), 1);
    QTRY_VERIFY(unit->isInitialized());
    QVERIFY(!unit->isInitializationStarted());
    QCOMPARE(unit->stateSpiral(22), SpiralAvailable);
    QCOMPARE(unit->stateSpiral(3), SpiralNotPresent);
    QCOMPARE(unit->stateSpiral(30), SpiralNotPresent);
    QVERIFY(!unit->isSeletectedLidAvailable(L::LidOne));
    QVERIFY(unit->isSecondLidAvailable() && unit->isThirdLidAvailable() && unit->isFourthLidAvailable());
    QCOMPARE(unit->lidSwVersion(L::LidOne), QStringLiteral("0.0"));
    QCOMPARE(unit->lidSwVersion(L::LidFour), QStringLiteral("0.1"));
    // Every selection is available until one is set otherwise, for products and lids alike.
    QVERIFY(unit->isSelectionAvailable(12, false) && unit->isSelectionAvailable(12, true));
    unit->setSelectionAvailable(12, false);
    QVERIFY(!unit->isSelectionAvailable(12, false) && !unit->isSelectionAvailable(12, true));
    QVERIFY(unit->isSelectionAvailable(13, false));
    unit->setSelectionAvailable(12, true);
    QVERIFY(unit->isSelectionAvailable(12, false));
    QTRY_COMPARE(done.count(), 1);

    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 11, 2, 5));
    QTRY_COMPARE(done.count(), 2);
    QVERIFY(b.manager->erogateSelection(true, LidErogationProduct, L::LidUndefined, 0, 2, 5));
    b.manager->simulateErogationFailure();
    QCOMPARE(failed.count(), 2);
    QVERIFY(b.manager->openDoorCoffeeToGoModule(20) && b.manager->switchFanOnCoffeeToGo());
    QVERIFY(b.manager->resetCoffeeToGoError());
    QTRY_COMPARE(done.count(), 3);
    QCOMPARE(done.count(), 3);
    QVERIFY(b.board.commands().isEmpty());
    QVERIFY(b.bench.canInterface()->written().isEmpty());
}

// Injected failures move a simulated rotation vend along its group until it is exhausted.
void TestCoffeeToGoUnit::simulatedRotation()
{
    Bench b;
    LogCatcher log;
    QObject owner;
    auto *group = new CoffeeToGoSpiralsGroup(&owner);
    for (int id : { 0, 10, 20 })
        group->addSpiral(id);
    b.manager->setRotationSelectionEnabled(true);
    b.manager->setSpiralsGroups({ group });
    zttools::envvar::EnvVars::CoffeeToGoProductsSimulation.set(true);
    QVERIFY(b.manager->configureCoffeeToGoMachine());
    AbstractCoffeeToGo *unit = b.manager->coffeeToGo();
    QTRY_VERIFY(unit->isInitialized());
    QSignalSpy failed(b.manager, &CoffeeToGoManager::erogationFailed);
    QSignalSpy retried(unit, &AbstractCoffeeToGo::erogationRetried);
    QVERIFY(b.manager->erogateSelection(false, LidErogationNone, L::LidUndefined, 0, 2, 5));
    QCOMPARE(unit->vendingManager()->idSelection(), 0);
    b.manager->simulateErogationFailure();
    QCOMPARE(unit->vendingManager()->idSelection(), 10);
    b.manager->simulateErogationFailure();
    QCOMPARE(unit->vendingManager()->idSelection(), 20);
    QCOMPARE(retried.count(), 2);
    QCOMPARE(failed.count(), 0);
    b.manager->simulateErogationFailure();
    QCOMPARE(failed.count(), 1);
    QVERIFY(log.contains(QStringLiteral("No more spirals available for erogating")));
}

// What the technician menu reads through the manager's unit: the board's version (the module's own property, read
// again when a new module announces another version) and the lid-test dialog's lid and hatch properties, as the
// board reports them; no QML warning.
void TestCoffeeToGoUnit::qmlProperties()
{
    char const uri[] = "Zt.CoffeeToGo.Unit";
    qmlRegisterUncreatableType<CoffeeToGoManager>(
        uri, 1, 0, "CoffeeToGoManager", QStringLiteral("CoffeeToGoManager cannot be created in QML"));
    qmlRegisterUncreatableType<CoffeeToGoModule>(
        uri, 1, 0, "CoffeeToGoModule", QStringLiteral("CoffeeToGoModule cannot be created in QML"));
    qmlRegisterUncreatableType<AbstractCoffeeToGo>(
        uri, 1, 0, "AbstractCoffeeToGo", QStringLiteral("AbstractCoffeeToGo cannot be created in QML"));
    Bench b;
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("manager"), b.manager);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "import Zt.CoffeeToGo.Unit 1.0\n"
                      "QtObject {\n"
                      "    property var unit: manager.coffeeToGo\n"
                      "    property string version: unit ? unit.coffeeToGoMainBoardVersion : \"none\"\n"
                      "    property bool initialised: unit ? unit.isInitialized : false\n"
                      "    property bool second: unit ? unit.isSecondLidAvailable : false\n"
                      "    property bool third: unit ? unit.isThirdLidAvailable : false\n"
                      "    property bool fourth: unit ? unit.isFourthLidAvailable : false\n"
                      "    property bool hatchClosed: unit ? unit.hatchAvailabilityStatus\n"
                      "        === AbstractCoffeeToGo.HatchIsNotAvailable : false\n"
                      "}\n",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("version").toString(), QStringLiteral("none"));

    b.board.version = 23;
    b.board.lids = { 0, 1, 1, 0 };
    QVERIFY(b.bringUp());
    QTRY_VERIFY(root->property("initialised").toBool());
    QCOMPARE(root->property("version").toString(), QStringLiteral("2.3"));
    QCOMPARE(root->property("second").toBool(), true);
    QCOMPARE(root->property("third").toBool(), true);
    QCOMPARE(root->property("fourth").toBool(), false);
    QCOMPARE(root->property("hatchClosed").toBool(), false);

    // The board's lid states and its trap-door report.
    b.board.sendLidResult(1, { 0, 0, 0, 1 });
    QTRY_VERIFY(root->property("fourth").toBool());
    QCOMPARE(root->property("second").toBool(), false);
    b.board.sendFailure(1);
    QTRY_VERIFY(root->property("hatchClosed").toBool());

    // A restarted board with another version: the new module is announced before it learns the version.
    QPointer<CoffeeToGoModule> first = b.module();
    b.board.version = 31;
    b.board.sendPowerOn();
    QTRY_VERIFY(b.module() && b.module() != first.data() && b.module()->isInitialized());
    QTRY_COMPARE(root->property("version").toString(), QStringLiteral("3.1"));
    QVERIFY(root->property("initialised").toBool());
    QCOMPARE(root->property("second").toBool(), true);
    QCOMPARE(root->property("hatchClosed").toBool(), false);
    b.manager->setEnabled(false);
    QCOMPARE(root->property("version").toString(), QStringLiteral("none"));
    QTRY_VERIFY(first.isNull());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

QTEST_GUILESS_MAIN(TestCoffeeToGoUnit)

#include "tst_coffeetogounit.moc"
