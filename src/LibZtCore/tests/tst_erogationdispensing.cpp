#include "BeverageFixture.h"
#include "BoardBench.h"
#include "LogCatcher.h"
#include "LoopbackCanInterface.h"
#include "SimulatedSlave.h"
#include "TestErogationProtocol.h"
#include "VeltaMiravelFixture.h"

#include "erogation/CanBusNodeFix.h"
#include "erogation/CanProtocolMessage.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/Recipe.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanBus.h"
#include "canbus/CanZt.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Manager = ErogationManager;
using F = FailureCommonList;

namespace {

constexpr int Start = 10;
constexpr int StopCommand = 18;
constexpr int SelectionPhaseReset = 66;
// The end delays run at a quarter (25 and 500 ms) in the endings table; its windows lie below the long one
// and far above the short one.
constexpr double EndingsScale = 0.25;
constexpr int BeforeLongDelay = 150;
constexpr int ShortDelayBound = 375;

// Every manager delay at a scale while it lives.
struct ScaledTimers
{
    explicit ScaledTimers(double factor) { TimerScale::setFactor(factor); }
    ~ScaledTimers() { TimerScale::setFactor(1); }
};

// The order of the manager's outcome signals.
class Trace : public QObject
{
public:
    explicit Trace(Manager *manager)
    {
        connect(manager, &Manager::erogationStarted, this, [this] { text += 'S'; });
        connect(manager, &Manager::erogationTakeCup, this, [this] { text += 'T'; });
        connect(manager, &Manager::erogationStopped, this, [this] { text += 'P'; });
        connect(manager, &Manager::erogationFailed, this, [this] { text += 'F'; });
        connect(manager, &Manager::erogationDone, this, [this] { text += 'D'; });
    }
    QString text;
};

// The dispensing manager of a machine on the fake board, with the test protocol: a beverage (its recipe not yet
// stored, so valid) is encoded into one start message.
struct Dispensing
{
    explicit Dispensing(int modules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule)
        : bench(CanZt::Address::actuatorBoardNewFenzo(0))
        , fixture(settingsWithProtocol(), modules)
    {
        recipe.setName(QStringLiteral("Ristretto"));
        beverage.setName(QStringLiteral("Latte"));
        beverage.setRecipe(&recipe);
        QTest::qWait(50);
        bench.board().clear();
    }
    ~Dispensing() { beverage.deleteRecipe(); }

    static std::unique_ptr<TestCoreSettings> settingsWithProtocol()
    {
        auto settings = std::make_unique<TestCoreSettings>();
        settings->erogationProtocolFactory = []() {
            auto *protocol = new TestErogationProtocol;
            protocol->recipeMessages = { { Start, { 0 } } };
            protocol->preDispensingMessages = { { Start, { 7 } } };
            return protocol;
        };
        return settings;
    }

    Machine *machine() const { return fixture.machine(); }
    Manager *manager() const { return machine()->erogationManager(); }
    TestErogationProtocol *protocol() const
    {
        return qobject_cast<TestErogationProtocol *>(manager()->erogationProtocol());
    }

    BoardBench bench;
    BeverageFixture fixture;
    Recipe recipe;
    Beverage beverage;
};

// The machine family's protocol on the fake board, which runs every recipe it is told to start and reports
// its end-of-dispensing results; the beverage's recipe is not yet stored (valid as it is).
struct RealBoard
{
    static constexpr int ResultStep = 50;

    RealBoard()
        : bench(CanZt::Address::actuatorBoardNewFenzo(HardwareSettings::SubtypeNewFenzoStd))
        , fixture(HardwareEnvironment::NewFenzo, HardwareSettings::SubtypeNewFenzoStd, true)
    {
        recipe.setName(QStringLiteral("Espresso"));
        beverage.setName(QStringLiteral("Mocha"));
        beverage.setRecipe(&recipe);
        QTest::qWait(50);
        bench.board().clear();
        bench.runRecipes(ResultStep);
    }
    ~RealBoard() { beverage.deleteRecipe(); }

    Machine *machine() const { return fixture.machine(); }
    Manager *manager() const { return machine()->erogationManager(); }

    BoardBench bench;
    VeltaMiravelFixture fixture;
    Recipe recipe;
    Beverage beverage;
};

} // namespace

// A product handed to the dispensing manager: encoded, sent, followed through the board's reports (here the
// protocol's signals) to its end, with the event line, the protocol's bookkeeping and the delayed end signal.
class TestErogationDispensing : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void endings_data();
    void endings();
    void reportsCountedOnce();
    void preDispensingStep_data();
    void preDispensingStep();
    void specialProducts_data();
    void specialProducts();
    void sendingOperations();
    void blockingFailures_data();
    void blockingFailures();
    void realBoard_data();
    void realBoard();
};

void TestErogationDispensing::refusals_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("line");

    QTest::newRow("null product") << "null"
                                  << ""
                                  << ": Null product";
    QTest::newRow("other product type") << "snack"
                                        << ""
                                        << "";
    QTest::newRow("invalid recipe") << "invalid"
                                    << "F"
                                    << ": Invalid recipe, aborting";
    QTest::newRow("empty encoding") << "empty"
                                    << "F"
                                    << ": Recipe encoding failed, aborting";
    QTest::newRow("empty heating step") << "empty heating"
                                        << "F"
                                        << ": Recipe encoding failed, aborting";
    QTest::newRow("refused send") << "refused"
                                  << "SF"
                                  << ": Failed to send messages for erogation, aborting";
    QTest::newRow("refused heating step") << "refused heating"
                                          << "SF"
                                          << ": Failed to send messages for erogation, aborting";
    QTest::newRow("dropped group") << "dropped"
                                   << "SF"
                                   << "Group dropped";
}

void TestErogationDispensing::refusals()
{
    QFETCH(QString, cause);
    QFETCH(QString, trace);
    QFETCH(QString, line);

    Dispensing d;
    Manager *manager = d.manager();
    Product *product = &d.beverage;
    Snack snack;
    Recipe stored;
    Recipe const *recipe = &d.recipe;
    if (cause == "null")
        product = nullptr;
    else if (cause == "snack")
        product = &snack;
    else if (cause == "invalid") {
        // A stored recipe without steps.
        stored.setDbId(5);
        recipe = &stored;
    } else if (cause == "empty") {
        d.protocol()->recipeMessages.clear();
    } else if (cause == "empty heating") {
        d.protocol()->needHeating = true;
        d.protocol()->preDispensingMessages.clear();
    } else if (cause.startsWith(QLatin1String("refused"))) {
        d.protocol()->needHeating = cause == "refused heating";
        auto *node = qobject_cast<CanBusNodeFix *>(manager->canBusNode());
        QVERIFY(node);
        for (int i = 0; i < CanBusNodeFix::MaxQueuedGroups; ++i)
            QVERIFY(manager->sendMessagesList({ TestErogationProtocol::toBoard({ 60, { i } }) }));
    }
    Trace signals_(manager);
    LogCatcher catcher;
    bool const started = manager->erogate(product, recipe);
    if (cause == "dropped") {
        QVERIFY(started);
        emit qobject_cast<CanBusNodeFix *>(manager->canBusNode())->groupDropped({ Start });
    } else {
        QVERIFY(!started);
    }
    QCOMPARE(signals_.text, trace);
    if (!line.isEmpty())
        QCOMPARE(catcher.count(line, LogLevel::Error), 1);
    // Nothing is left dispensing: the next beverage goes through.
    QVERIFY(!manager->isErogating());
    QVERIFY(!manager->isDoingPreDispensing());
    QVERIFY(!d.protocol()->isHeatingOrCoolingPending());
    d.protocol()->needHeating = false;
    d.protocol()->recipeMessages = { { Start, { 0 } } };
    qobject_cast<CanBusNodeFix *>(manager->canBusNode())->removeQueued([](CanProtocolMessage const &) { return true; });
    QVERIFY(manager->erogate(&d.beverage, &d.recipe));
    QVERIFY(manager->isErogating());
    QTRY_VERIFY_WITH_TIMEOUT(d.bench.wordsSent(Start).contains(QList<int> { 0 }), 10000);
}

void TestErogationDispensing::endings_data()
{
    QTest::addColumn<bool>("takeCup");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("espressoLast");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("longDelay");
    QTest::addColumn<QString>("trace");

    QTest::newRow("end without take cup") << false << false << false << false << "success" << false << "SD";
    QTest::newRow("take cup, last step not espresso") << true << false << false << false << "success" << true << "STD";
    QTest::newRow("take cup, last step espresso") << true << false << false << true << "success" << false << "STD";
    QTest::newRow("end without take cup, last step espresso")
        << false << false << false << true << "success" << false << "SD";
    QTest::newRow("failure then end") << false << true << false << false << "failed" << true << "SFD";
    QTest::newRow("take cup, failure, end") << true << true << false << false << "failed" << true << "STFD";
    QTest::newRow("take cup, failure, end, last step espresso")
        << true << true << false << true << "failed" << true << "STFD";
    QTest::newRow("stopped") << false << false << true << false << "stopped" << false << "SPD";
}

void TestErogationDispensing::endings()
{
    QFETCH(bool, takeCup);
    QFETCH(bool, failed);
    QFETCH(bool, stopped);
    QFETCH(bool, espressoLast);
    QFETCH(QString, word);
    QFETCH(bool, longDelay);
    QFETCH(QString, trace);

    ScaledTimers scale(EndingsScale);
    Dispensing d;
    Manager *manager = d.manager();
    TestErogationProtocol *protocol = d.protocol();
    if (espressoLast) {
        auto *espresso = new EspressoPreparationStep();
        espresso->setWater(30, 10);
        espresso->addIngredient(new EspressoIngredient(Canister::EspressoCanister, 90));
        QVERIFY(d.recipe.addPreparationStep(espresso, nullptr, true));
        QVERIFY(d.recipe.lastStepIsEspresso());
    }
    Trace signals_(manager);
    QSignalSpy status(manager, &Manager::erogationStateChanged);
    QVERIFY(manager->erogate(&d.beverage, &d.recipe));
    QCOMPARE(manager->erogationStatus(), Manager::ErogationStatusDispensing);
    if (takeCup) {
        emit protocol->erogationTakeCup();
        QCOMPARE(manager->erogationStatus(), Manager::ErogationStatusTakeCup);
    }
    if (stopped) {
        manager->sendStopDispensingMessage();
        QVERIFY(manager->isStoppedByUser());
        QTRY_COMPARE(d.bench.wordsSent(StopCommand), (QList<QList<int>> { { 97 } }));
    }
    if (failed) {
        emit protocol->erogationFailed();
        QCOMPARE(manager->erogationStatus(), Manager::ErogationStatusFailed);
        // A failure report leaves the dispensing running until the end report.
        QVERIFY(manager->isErogating());
    }
    LogCatcher catcher;
    emit protocol->erogationDone();
    QCOMPARE(catcher.count(QStringLiteral("Latte ") + word, LogLevel::Event), 1);
    QCOMPARE(manager->erogationStatus(), Manager::ErogationStatusFinished);
    QCOMPARE(protocol->finishedDispensings.size(), 1);
    QCOMPARE(protocol->finishedDispensings.first().first, &d.recipe);
    QCOMPARE(protocol->finishedDispensings.first().second, !failed);
    QVERIFY(!manager->isErogating());
    QVERIFY(!manager->currentProduct());
    // The beverage and its recipe are kept until the next dispensing.
    QCOMPARE(manager->currentBeverage(), &d.beverage);
    QCOMPARE(manager->currentRecipe(), &d.recipe);
    if (longDelay) {
        QTest::qWait(BeforeLongDelay);
        QVERIFY(!signals_.text.endsWith(QLatin1Char('D')));
    } else {
        // Well before the long delay.
        QTRY_VERIFY_WITH_TIMEOUT(signals_.text.endsWith(QLatin1Char('D')), ShortDelayBound);
    }
    QTRY_COMPARE(signals_.text, trace);
    // The board's selection phase is reset.
    QTRY_COMPARE(d.bench.wordsSent(SelectionPhaseReset), (QList<QList<int>> { { 0 } }));
    QVERIFY(d.bench.wordsSent(3).contains(QList<int> { VirtualDB::VdbSelectionPhase, 6 }));
    // The status never returns to idle.
    QVERIFY(manager->erogationStatus() != Manager::ErogationStatusIdle);
}

void TestErogationDispensing::reportsCountedOnce()
{
    Dispensing d;
    Manager *manager = d.manager();
    TestErogationProtocol *protocol = d.protocol();
    Trace signals_(manager);
    int const counter = d.machine()->mechanicalDeliveredDrinksCounter();
    QVERIFY(manager->erogate(&d.beverage, &d.recipe));
    emit protocol->erogationTakeCup();
    emit protocol->erogationTakeCup();
    emit protocol->erogationFailed();
    emit protocol->erogationFailed();
    emit protocol->erogationDone();
    emit protocol->erogationDone();
    QTRY_COMPARE(signals_.text, QStringLiteral("STFD"));
    QTest::qWait(200);
    QCOMPARE(signals_.text, QStringLiteral("STFD"));
    QCOMPARE(d.machine()->mechanicalDeliveredDrinksCounter(), counter + 2);
    QCOMPARE(protocol->finishedDispensings.size(), 1);
}

void TestErogationDispensing::preDispensingStep_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("rinsing");

    QTest::newRow("heating step, then the beverage") << false << false;
    QTest::newRow("rinsing step, then the beverage") << false << true;
    QTest::newRow("stopped during the step") << true << false;
}

void TestErogationDispensing::preDispensingStep()
{
    QFETCH(bool, stop);
    QFETCH(bool, rinsing);

    Dispensing d;
    Manager *manager = d.manager();
    TestErogationProtocol *protocol = d.protocol();
    (rinsing ? protocol->needRinsing : protocol->needHeating) = true;
    LogCatcher catcher;
    QVERIFY(manager->erogate(&d.beverage, &d.recipe));
    QVERIFY(manager->isDoingPreDispensing());
    QCOMPARE(protocol->isHeatingOrCoolingPending(), !rinsing);
    QCOMPARE(protocol->preDispensingDoses, QList<int> { rinsing ? protocol->rinsingDose() : protocol->heatingDose() });
    QCOMPARE(catcher.count(rinsing ? QStringLiteral("Machine should execute a hot water rinsing or mixer rinsing")
                                   : QStringLiteral("Machine should execute cooling or heating"),
                 LogLevel::Info),
        1);
    QTRY_COMPARE(d.bench.wordsSent(Start), (QList<QList<int>> { { 7 } }));
    if (stop)
        manager->sendStopDispensingMessage();
    emit protocol->erogationDone();
    QString const word = stop ? QStringLiteral("stopped in PreDispensing") : QStringLiteral("success in PreDispensing");
    QCOMPARE(catcher.count(QStringLiteral("Latte ") + word, LogLevel::Event), 1);
    QCOMPARE(protocol->finishedPreDeliveries, QList<bool> { true });
    QVERIFY(protocol->finishedDispensings.isEmpty());
    // The step's end is not the beverage's: no selection-phase reset yet, and the step stays marked.
    QVERIFY(manager->isDoingPreDispensing());
    QTest::qWait(150);
    QVERIFY(d.bench.wordsSent(SelectionPhaseReset).isEmpty());

    // The beverage follows while the step is marked: no second decision, then the recipe itself.
    QVERIFY(manager->erogate(&d.beverage, &d.recipe));
    QCOMPARE(protocol->preDispensingDoses.size(), 1);
    QVERIFY(!manager->isDoingPreDispensing());
    QVERIFY(!protocol->isHeatingOrCoolingPending());
    QVERIFY(catcher.contains(QStringLiteral("Canonical recipe"), LogLevel::Info));
    QTRY_COMPARE(d.bench.wordsSent(Start), (QList<QList<int>> { { 7 }, { 0 } }));
    emit protocol->erogationDone();
    QCOMPARE(protocol->finishedDispensings.size(), 1);
    // The step's line, when it succeeded, and the beverage's.
    QCOMPARE(catcher.count(QStringLiteral("Latte success"), LogLevel::Event), stop ? 1 : 2);
    QTRY_COMPARE(d.bench.wordsSent(SelectionPhaseReset).size(), 1);
    QVERIFY(!manager->isErogating());
}

void TestErogationDispensing::specialProducts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("encodes");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("line");

    QTest::newRow("only a cup") << int(SpecialProduct::DispenseJustCup) << true << "SS"
                                << "";
    QTest::newRow("only a cup, no encoding") << int(SpecialProduct::DispenseJustCup) << false << "SF"
                                             << ": Recipe encoding failed, aborting";
    QTest::newRow("unknown type") << 7 << true << "SF"
                                  << ": Invalid Erogation, aborting";
}

void TestErogationDispensing::specialProducts()
{
    QFETCH(int, type);
    QFETCH(bool, encodes);
    QFETCH(QString, trace);
    QFETCH(QString, line);

    Dispensing d;
    Manager *manager = d.manager();
    if (encodes)
        d.protocol()->specialRecipe = { { Start, { 5 } } };
    SpecialProduct special;
    special.setSpecialProductType(type);
    Trace signals_(manager);
    LogCatcher catcher;
    QCOMPARE(d.machine()->erogateTestSpecialProduct(&special), line.isEmpty());
    QCOMPARE(signals_.text, trace);
    if (!line.isEmpty()) {
        QCOMPARE(catcher.count(line, LogLevel::Error), 1);
        // Nothing reached the board: the manager is ready for the next dispensing.
        QVERIFY(!manager->isErogating());
        QVERIFY(!d.machine()->isErogating());
        QVERIFY(manager->erogate(&d.beverage, &d.recipe));
        QTRY_VERIFY_WITH_TIMEOUT(d.bench.wordsSent(Start).contains(QList<int> { 0 }), 10000);
        return;
    }
    QCOMPARE(manager->currentSpecialProduct(), &special);
    QVERIFY(d.machine()->isDispensingSpecialProduct());
    QCOMPARE(d.protocol()->specialRecipeCalls.size(), 3);
    emit d.protocol()->erogationTakeCup();
    emit d.protocol()->erogationDone();
    QTRY_COMPARE(signals_.text, trace + QStringLiteral("TD"));
    QVERIFY(!manager->currentSpecialProduct());
    QVERIFY(!d.machine()->erogateTestSpecialProduct(nullptr));
}

void TestErogationDispensing::sendingOperations()
{
    Dispensing d;
    Manager *manager = d.manager();
    QVERIFY(!manager->sendMessagesList({}));
    // Before the board is configured the messages are dropped.
    QVERIFY(!manager->actuatorBoardConfigured());
    QVERIFY(!manager->sendCanMessagesToAb(TestErogationProtocol::toBoard({ 61, { 1 } })));
    QVERIFY(!manager->sendCanMessagesToAb(QList<CanMessage *> { TestErogationProtocol::toBoard({ 61, { 2 } }) }));
    manager->setActuatorBoardConfigured(true);
    QVERIFY(manager->sendCanMessagesToAb(TestErogationProtocol::toBoard({ 61, { 3 } })));
    QVERIFY(manager->sendStartRecipeDispensing(44));
    QTRY_COMPARE(d.bench.wordsSent(61), (QList<QList<int>> { { 3 } }));
    QTRY_COMPARE(d.bench.wordsSent(Start), (QList<QList<int>> { { 44 } }));
}

void TestErogationDispensing::blockingFailures_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("unblockedList");
    QTest::addColumn<bool>("temperatureBlocks");
    QTest::addColumn<bool>("blocked");

    int const cups = F::FailureNoCups7oz;
    int const temperature = F::FailureEspressoTemperatureLow;
    QTest::newRow("nothing active") << 0 << 0 << false << true << false;
    QTest::newRow("cup failure, product") << cups << 0 << false << true << true;
    QTest::newRow("cup failure, test type 1") << cups << 1 << false << true << true;
    QTest::newRow("temperature, not a possible failure") << temperature << 0 << false << true << false;
    QTest::newRow("temperature, unblocked list, product") << temperature << 0 << true << true << true;
    QTest::newRow("temperature, unblocked list, type 1") << temperature << 1 << true << true << false;
    QTest::newRow("temperature, unblocked list, type 49") << temperature << 49 << true << true << false;
    QTest::newRow("temperature, unblocked list, type 12") << temperature << 12 << true << true << true;
    QTest::newRow("temperature, unblocked list, hardware lets it pass") << temperature << 0 << true << false << false;
    QTest::newRow("no coffee, unblocked list, type 12") << int(F::FailureNoCoffee) << 12 << true << true << false;
}

void TestErogationDispensing::blockingFailures()
{
    QFETCH(int, active);
    QFETCH(int, type);
    QFETCH(bool, unblockedList);
    QFETCH(bool, temperatureBlocks);
    QFETCH(bool, blocked);

    Dispensing d(CoreEnvironment::MachineModule | CoreEnvironment::MultiMachinesModule);
    Machine *machine = d.machine();
    Manager *manager = d.manager();
    QVERIFY(!manager->failuresAreBlockingForRecipe(nullptr, AbstractErogationProtocol::ErogationProduct));
    d.recipe.setHasCup(true);
    if (active) {
        if (!machine->failure(F::FailureID(active)))
            machine->addFailure(F::FailureID(active), QStringLiteral("F"));
        machine->setFailureState(F::FailureID(active), 1, true);
    }
    if (unblockedList) {
        machine->slaveMachinesManager()->setEnabled(true);
        installSimulatedSlave(machine->slaveMachinesManager(), MultiMachines::BaseSlaveMachine::FirstSlaveMachine, {});
        QVERIFY(machine->isMultiMachinesActive());
        machine->setUnblockedFailures({ F::FailureEspressoTemperatureLow, F::FailureNoCoffee });
    }
    HardwareSettings *hardware = gHardwareEnv->hardwareSettings();
    bool const previous = hardware->temperatureLowBlocksRecipes;
    hardware->temperatureLowBlocksRecipes = temperatureBlocks;
    LogCatcher catcher;
    QCOMPARE(manager->failuresAreBlockingForRecipe(&d.recipe, AbstractErogationProtocol::ErogationType(type)), blocked);
    hardware->temperatureLowBlocksRecipes = previous;
    if (blocked)
        QCOMPARE(catcher.count(QStringLiteral("failure present"), LogLevel::Debug), 1);
    // No failure of the converter's columns is active.
    QVERIFY(manager->checkMulticupColumnFailure(1));
}

void TestErogationDispensing::realBoard_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("outcome");

    QTest::newRow("beverage") << "beverage"
                              << "STD"
                              << "success" << int(Machine::ErogationOutcomeDone);
    QTest::newRow("stopped") << "stopped"
                             << "SPTD"
                             << "stopped" << int(Machine::ErogationOutcomeStopped);
    // The bus cannot send the recipe until the node drops it; the next beverage goes through.
    QTest::newRow("dropped, then a beverage") << "refused"
                                              << "STD"
                                              << "success" << int(Machine::ErogationOutcomeDone);
}

// The same beverage on a real board: the board's own end-of-dispensing results, decoded by the family's
// protocol, end it.
void TestErogationDispensing::realBoard()
{
    QFETCH(QString, run);
    QFETCH(QString, trace);
    QFETCH(QString, word);
    QFETCH(int, outcome);

    ScaledTimers scale(EndingsScale);
    RealBoard b;
    Machine *machine = b.machine();
    Manager *manager = b.manager();
    if (run == "refused") {
        b.bench.canInterface()->closeInterface();
        Trace refused(manager);
        QSignalSpy failed(machine, &Machine::erogationFailed);
        QVERIFY(machine->erogate(&b.beverage, &b.recipe));
        QTRY_COMPARE_WITH_TIMEOUT(refused.text, QStringLiteral("SF"), 15000);
        QCOMPARE(failed.count(), 1);
        QVERIFY(!manager->isErogating());
        QVERIFY(machine->previousErogationFailed());
        QVERIFY(!b.bench.isRunningRecipe());
        QVERIFY(b.bench.board().messages(Start).isEmpty());
        b.bench.canInterface()->openInterface(QString());
    }
    Trace signals_(manager);
    QSignalSpy done(machine, &Machine::erogationDone);
    LogCatcher catcher;
    QVERIFY(machine->erogate(&b.beverage, &b.recipe));
    if (run == "stopped") {
        QTRY_VERIFY(b.bench.isRunningRecipe());
        machine->stopErogation();
    }
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QCOMPARE(signals_.text, trace);
    QCOMPARE(catcher.count(QStringLiteral("Mocha ") + word, LogLevel::Event), 1);
    QCOMPARE(machine->erogationOutcome(), outcome);
    QVERIFY(!manager->isErogating());
    QVERIFY(!b.bench.isRunningRecipe());
    // The recipe reached the board and was started there; after the end its selection phase is reset.
    QCOMPARE(b.bench.board().messages(Start).size(), 1);
    QCOMPARE(b.bench.wordsSent(StopCommand), run == "stopped" ? QList<QList<int>> { { 97 } } : QList<QList<int>>());
    QTRY_COMPARE(b.bench.wordsSent(SelectionPhaseReset), (QList<QList<int>> { { 0 } }));
    QVERIFY(b.bench.wordsSent(3).contains(QList<int> { VirtualDB::VdbSelectionPhase, 6 }));
}

QTEST_GUILESS_MAIN(TestErogationDispensing)
#include "tst_erogationdispensing.moc"
