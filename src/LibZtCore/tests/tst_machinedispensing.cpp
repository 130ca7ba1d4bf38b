#include "BeverageFixture.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "RecordingOutputController.h"
#include "SelectionFixture.h"
#include "SimulatedCanBus.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"
#include "TestErogationProtocol.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"
#include "statistics/EvadtsCustomizationSettings.h"

#include "HardwareSettings.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Manager = ErogationManager;
using Slave = MultiMachines::BaseSlaveMachine;

namespace {

int const Machine_ = CoreEnvironment::MachineModule;
int const Slaves_ = CoreEnvironment::MultiMachinesModule;
int const CoffeeToGo_ = CoreEnvironment::CoffeeToGoModule;
int const BuzzerGpio = 21;

// A machine on the simulated bus whose dispensing manager encodes every beverage into one message; its
// attached-machine managers (when their modules are on) offer the planogram 5. Its outputs are recorded.
struct Hub
{
    explicit Hub(int modules = Machine_)
        : fixture(settings(&controller), modules)
    {
        recipe.setName(QStringLiteral("Lungo"));
        beverage.setName(QStringLiteral("Cortado"));
        beverage.setItemNumber(42);
        beverage.setRecipe(&recipe);
        snack.setPlanogramId(5);
        snack.setSlaveMachineNumber(Slave::FirstSlaveMachine);
        snack.setItemNumber(43);
        coffeeToGo.setPlanogramId(3);
    }
    ~Hub() { beverage.deleteRecipe(); }

    static std::unique_ptr<TestCoreSettings> settings(RecordingOutputController **controller)
    {
        auto made = std::make_unique<TestCoreSettings>();
        made->controllerFactory = [controller] {
            return *controller = new RecordingOutputController({ { HardwareEnvironment::OutputBuzzer, BuzzerGpio } });
        };
        made->erogationProtocolFactory = []() {
            auto *protocol = new TestErogationProtocol;
            protocol->recipeMessages = { { 10, { 0 } } };
            return protocol;
        };
        return made;
    }
    void offerSelections(bool enabled)
    {
        if (auto *slaves = machine()->slaveMachinesManager()) {
            slaves->setEnabled(enabled);
            installSimulatedSlave(slaves, Slave::FirstSlaveMachine, { { 5, 1 } });
        }
        if (auto *module = machine()->coffeeToGoManager()) {
            module->setEnabled(enabled);
            attachTestCoffeeToGo(module, { { 3, true } }, true);
        }
    }

    Machine *machine() const { return fixture.machine(); }
    Manager *manager() const { return machine()->erogationManager(); }
    TestErogationProtocol *protocol() const
    {
        return qobject_cast<TestErogationProtocol *>(manager()->erogationProtocol());
    }

    RecordingOutputController *controller = nullptr;
    SimulatedCanBus bus;
    BeverageFixture fixture;
    Recipe recipe;
    Beverage beverage;
    Snack snack;
    CoffeeToGoProduct coffeeToGo;
};

} // namespace

// The machine's dispensing route, its outcome and sequence queries, the stop with a failure and the blocking
// of the attached machines' initialisation while the board starts.
class TestMachineDispensing : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void route_data();
    void route();
    void telemetryEvent_data();
    void telemetryEvent();
    void outcome_data();
    void outcome();
    void lastErogation_data();
    void lastErogation();
    void lastJugErogation();
    void endSound_data();
    void endSound();
    void cupLightTimerAtStart_data();
    void cupLightTimerAtStart();
    void stopWithFailedMessage();
    void initialisationBlock();
    void qmlInterface();
};

void TestMachineDispensing::cleanup()
{
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    TimerScale::setFactor(1);
}

void TestMachineDispensing::route_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("error");

    QTest::newRow("null product") << "null" << Machine_ << true << false << ": Null product";
    QTest::newRow("beverage") << "beverage" << Machine_ << true << true << "";
    QTest::newRow("snack without its module")
        << "snack" << Machine_ << true << false << "MultiMachinesModule is not enabled !!!";
    QTest::newRow("snack, feature off") << "snack" << (Machine_ | Slaves_) << false << false
                                        << "Trying to erogate a Snack but the slave machines feature is not enabled";
    QTest::newRow("snack") << "snack" << (Machine_ | Slaves_) << true << true << "";
    QTest::newRow("coffee to go without its module")
        << "coffee to go" << Machine_ << true << false << "CoffeeToGoModule is not enabled !!!";
    QTest::newRow("coffee to go, feature off")
        << "coffee to go" << (Machine_ | CoffeeToGo_) << false << false
        << "Trying to erogate a CoffeeToGo but the slave machines feature is not enabled";
    QTest::newRow("coffee to go") << "coffee to go" << (Machine_ | CoffeeToGo_) << true << true << "";
}

void TestMachineDispensing::route()
{
    QFETCH(QString, kind);
    QFETCH(int, modules);
    QFETCH(bool, enabled);
    QFETCH(bool, started);
    QFETCH(QString, error);

    Hub hub(modules);
    hub.offerSelections(enabled);
    Machine *machine = hub.machine();
    Product *product = kind == "null" ? nullptr
        : kind == "beverage"          ? static_cast<Product *>(&hub.beverage)
        : kind == "snack"             ? static_cast<Product *>(&hub.snack)
                                      : static_cast<Product *>(&hub.coffeeToGo);
    QSignalSpy startedSpy(machine, &Machine::erogationStarted);
    QSignalSpy failed(machine, &Machine::erogationFailed);
    LogCatcher catcher;
    QCOMPARE(machine->erogate(product, product == &hub.beverage ? &hub.recipe : nullptr), started);
    QCOMPARE(startedSpy.count(), started ? 1 : 0);
    QCOMPARE(failed.count(), started || kind == "null" ? 0 : 1);
    if (!error.isEmpty())
        QCOMPARE(catcher.count(QStringLiteral("bool Machine::erogate(Product*, const Recipe*) ") + error), 1);
    QCOMPARE(machine->lastErogatedProduct(), product);
    QCOMPARE(machine->isErogating(), started);
    QCOMPARE(machine->isErogatingBeverage(), started && kind == "beverage");
    QCOMPARE(machine->isErogatingSnack(), started && kind == "snack");
    QCOMPARE(machine->isErogatinCoffeeToGo(), started && kind == "coffee to go");
    QCOMPARE(machine->lastErogationCompleted(), false);
}

void TestMachineDispensing::telemetryEvent_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("promotion");
    QTest::addColumn<QStringList>("events");

    int const puxIra = BaseEvadtsCustomizationSettings::Pux_Ira;
    QTest::newRow("Pux_Ira") << puxIra << "none" << QStringList { "PUX_42" };
    // The promotion's last product: the promotion is taken and named.
    QTest::newRow("Pux_Ira, promotion taken") << puxIra << "taken" << QStringList { "PUX_77" };
    // Products of the promotion still to come: none taken yet, no event.
    QTest::newRow("Pux_Ira, promotion not yet taken") << puxIra << "pending" << QStringList();
    QTest::newRow("customisation off") << int(BaseEvadtsCustomizationSettings::Off) << "none" << QStringList();
    QTest::newRow("customisation off, promotion taken")
        << int(BaseEvadtsCustomizationSettings::Off) << "taken" << QStringList();
}

void TestMachineDispensing::telemetryEvent()
{
    QFETCH(int, mode);
    QFETCH(QString, promotion);
    QFETCH(QStringList, events);

    SelectionFixture fixture;
    Machine *machine = fixture.machine();
    Beverage &beverage = fixture.beverage();
    beverage.setItemNumber(42);
    fixture.configuration()->evadtsCustomizationSettings()->setCustomizationMode(
        BaseEvadtsCustomizationSettings::EvadtsCustomizationMode(mode));
    Promotion *selected = nullptr;
    if (promotion != "none") {
        selected = fixture.addProduct<Promotion>(23, QStringLiteral("Duo"));
        selected->setItemNumber(77);
        selected->setFirstProductType(Product::BeverageType);
        // A product id of no product leaves nothing to dispense after this one.
        selected->setFirstProductId(promotion == "pending" ? beverage.dbId() : 999);
        fixture.manager()->setSelectedProduct(selected);
        QTRY_COMPARE(fixture.manager()->selectedPromotion(), selected);
        QCOMPARE(fixture.manager()->pendingProducts().isEmpty(), promotion == "taken");
    }
    QStringList seen;
    QObject receiver;
    // The event comes before the dispenser starts.
    connect(machine, &Machine::notifyTelemetryEvent, &receiver,
        [&seen](QString const &name, bool active, QString const &first, QString const &second) {
            seen << name;
            QVERIFY(active && first.isEmpty() && second.isEmpty());
        });
    connect(machine, &Machine::erogationStarted, &receiver, [&seen] { seen << "started"; });
    QVERIFY(machine->erogate(&beverage, &fixture.recipe()));
    QCOMPARE(seen, events + QStringList { "started" });
    QCOMPARE(machine->lastErogatedPromotion(), promotion == "taken" ? selected : nullptr);
}

void TestMachineDispensing::outcome_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("outcome");

    QTest::newRow("done") << "done" << int(Machine::ErogationOutcomeDone);
    QTest::newRow("failed") << "failed" << int(Machine::ErogationOutcomeFailed);
    QTest::newRow("stopped") << "stopped" << int(Machine::ErogationOutcomeStopped);
}

void TestMachineDispensing::outcome()
{
    QFETCH(QString, ending);
    QFETCH(int, outcome);

    Hub hub;
    Machine *machine = hub.machine();
    QVERIFY(machine->erogate(&hub.beverage, &hub.recipe));
    QCOMPARE(machine->erogationOutcome(), int(Machine::ErogationRunning));
    QSignalSpy done(machine, &Machine::erogationDone);
    if (ending == "stopped") {
        machine->stopErogation();
        QVERIFY(machine->isStopped());
    }
    if (ending == "failed")
        emit hub.protocol()->erogationFailed();
    emit hub.protocol()->erogationDone();
    QTRY_COMPARE(done.count(), 1);
    // A later done keeps a failure or a stop.
    QCOMPARE(machine->erogationOutcome(), outcome);
    QVERIFY(machine->lastErogationCompleted());
    QCOMPARE(machine->previousErogationFailed(), ending == "failed");
    // The next dispensing runs again.
    QVERIFY(machine->erogate(&hub.beverage, &hub.recipe));
    QCOMPARE(machine->erogationOutcome(), int(Machine::ErogationRunning));
    QVERIFY(!machine->isStopped());
}

void TestMachineDispensing::lastErogation_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<bool>("queued");
    QTest::addColumn<bool>("preDispensing");
    QTest::addColumn<bool>("last");

    int const product = CleaningSettings::RinsingNotValid;
    int const tea = CleaningSettings::RinsingTeaBrewer;
    int const tablet = CleaningSettings::RinsingBrewerWithTablet;
    QTest::newRow("product") << product << 0 << false << false << true;
    QTest::newRow("product after a pre-dispensing step") << product << 0 << false << true << false;
    QTest::newRow("tea brewer, one cycle left, nothing queued") << tea << 1 << false << false << false;
    QTest::newRow("tea brewer, no cycle left") << tea << 0 << false << false << true;
    QTest::newRow("tea brewer, no cycle left, recipe queued") << tea << 0 << true << false << false;
    QTest::newRow("tablet, two cycles left") << tablet << 2 << false << false << false;
    QTest::newRow("tablet, no cycle left") << tablet << 0 << false << false << true;
    QTest::newRow("other cleaning, recipe queued")
        << int(CleaningSettings::RinsingType(1)) << 0 << true << false << false;
    QTest::newRow("other cleaning, queue empty")
        << int(CleaningSettings::RinsingType(1)) << 0 << false << false << true;
}

void TestMachineDispensing::lastErogation()
{
    QFETCH(int, module);
    QFETCH(int, cycles);
    QFETCH(bool, queued);
    QFETCH(bool, preDispensing);
    QFETCH(bool, last);

    Hub hub;
    Machine *machine = hub.machine();
    machine->setModule(module);
    machine->setTeabrewerCleaningNumberOfCycle(module == CleaningSettings::RinsingTeaBrewer ? cycles : 0);
    machine->setTabletCleaningNumberOfCycle(module == CleaningSettings::RinsingBrewerWithTablet ? cycles : 0, false);
    if (queued)
        hub.manager()->appendCleaningRecipe(new Recipe);
    hub.protocol()->setIsDoingPreDispensing(preDispensing);
    QCOMPARE(machine->isLastErogation(), last);
    // A failure empties the queue of cleaning recipes.
    QVERIFY(machine->erogate(&hub.beverage, &hub.recipe));
    emit hub.protocol()->erogationFailed();
    QVERIFY(hub.manager()->isCleaningListEmpty());
}

void TestMachineDispensing::lastJugErogation()
{
    SelectionFixture fixture;
    Beverage &beverage = fixture.beverage();
    beverage.setJugEnabled(true);
    beverage.setJugDefaultValue(true);
    beverage.setCurrentNumberOfCycles(0);
    fixture.manager()->setSelectedProduct(&beverage);
    QVERIFY(fixture.manager()->isJugBeverage());
    Machine *machine = fixture.machine();
    // The jug count has reached the cycles: the last one, even though nothing was stopped.
    QVERIFY(!machine->isStopped());
    QVERIFY(machine->isLastErogation());
    // Cycles still to come: the last one only when the customer stopped it.
    beverage.setCurrentNumberOfCycles(3);
    QVERIFY(!machine->isLastErogation());
    machine->stopErogation();
    QVERIFY(machine->isLastErogation());
}

void TestMachineDispensing::endSound_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("buzzer");
    QTest::addColumn<int>("test");
    QTest::addColumn<bool>("sound");

    QTest::newRow("beverage") << "beverage"
                              << "call" << true << 0 << true;
    QTest::newRow("special product") << "special"
                                     << "call" << true << 0 << true;
    QTest::newRow("end buzzer off") << "beverage"
                                    << "call" << false << 0 << false;
    QTest::newRow("no product") << "null"
                                << "call" << true << 0 << false;
    QTest::newRow("snack") << "snack"
                           << "call" << true << 0 << false;
    QTest::newRow("coffee to go") << "coffee to go"
                                  << "call" << true << 0 << false;
    QTest::newRow("component test active") << "beverage"
                                           << "call" << true << int(Manager::ComponentsTestWasteBucketMicro) << false;
    // The take-cup report of the last dispensing of its sequence plays it; of another one, not.
    QTest::newRow("take cup, last dispensing") << "beverage"
                                               << "take cup" << true << 0 << true;
    QTest::newRow("take cup, tea-brewer cycle left") << "beverage"
                                                     << "take cup, cycle left" << true << 0 << false;
}

void TestMachineDispensing::endSound()
{
    QFETCH(QString, kind);
    QFETCH(QString, trigger);
    QFETCH(bool, buzzer);
    QFETCH(int, test);
    QFETCH(bool, sound);

    Hub hub;
    QVERIFY(hub.controller);
    Machine *machine = hub.machine();
    hub.fixture.configuration()->generalSettings()->setBuzzerOnEndErogation(buzzer);
    hub.manager()->setActiveTest(test);
    SpecialProduct special;
    Product *product = kind == "null" ? nullptr
        : kind == "beverage"          ? static_cast<Product *>(&hub.beverage)
        : kind == "special"           ? static_cast<Product *>(&special)
        : kind == "snack"             ? static_cast<Product *>(&hub.snack)
                                      : static_cast<Product *>(&hub.coffeeToGo);
    if (trigger == "call") {
        machine->emitErogationDoneSound(product);
    } else {
        if (trigger.endsWith(QLatin1String("cycle left"))) {
            machine->setModule(CleaningSettings::RinsingTeaBrewer);
            machine->setTeabrewerCleaningNumberOfCycle(1);
        }
        QVERIFY(machine->erogate(product, &hub.recipe));
        emit hub.protocol()->erogationTakeCup();
    }
    // The buzzer's switches; a take-cup also pulses the mechanical counter.
    auto const buzzerSwitches = [&hub] {
        QList<RecordingOutputController::Switch> switches;
        for (RecordingOutputController::Switch const &item : hub.controller->switches()) {
            if (item.output == int(HardwareEnvironment::OutputBuzzer))
                switches.append(item);
        }
        return switches;
    };
    if (sound) {
        // One beep of a second on the buzzer.
        QTRY_VERIFY(buzzerSwitches().size() >= 1);
        RecordingOutputController::Switch const first = buzzerSwitches().first();
        QVERIFY(first.on);
        QTRY_VERIFY_WITH_TIMEOUT(buzzerSwitches().size() >= 2, 5000);
        QVERIFY(buzzerSwitches().at(1).nsecs - first.nsecs >= qint64(1000) * 1000000);
    } else {
        QTest::qWait(100);
        QVERIFY(buzzerSwitches().isEmpty());
    }
}

void TestMachineDispensing::cupLightTimerAtStart_data()
{
    QTest::addColumn<QString>("source"); // what started the cup-light timer
    QTest::addColumn<QString>("next"); // the selection of the next dispensing
    QTest::addColumn<bool>("kept");

    QTest::newRow("after a dispensing, a beverage") << "dispensing"
                                                    << "beverage" << false;
    QTest::newRow("after a dispensing, a promotion's beverage") << "dispensing"
                                                                << "promotion" << true;
    // A promotion that does not begin with a beverage has no beverage in promotion.
    QTest::newRow("after a dispensing, a promotion's snack") << "dispensing"
                                                             << "snack promotion" << false;
    QTest::newRow("after a cup, a beverage") << "cup sensor"
                                             << "beverage" << false;
    QTest::newRow("after a cup, a promotion's beverage") << "cup sensor"
                                                         << "promotion" << true;
}

// The next dispensing starts within the cup-light delay: the timer, which would switch both cup lights off in
// the middle of it, is stopped unless a promotion's beverage is selected.
void TestMachineDispensing::cupLightTimerAtStart()
{
    QFETCH(QString, source);
    QFETCH(QString, next);
    QFETCH(bool, kept);

    SelectionFixture fixture;
    Machine *machine = fixture.machine();
    UserSelectionManager *selection = fixture.manager();
    Beverage &beverage = fixture.beverage();
    // Delays far longer than the test, so that only the start can stop the timer.
    fixture.configuration()->machineSettings()->setCupRemovalTime(6000);
    hardwareSettings()->cupLightDelayWithCupSensor = 60000;
    selection->setSelectedProduct(&beverage);
    QCOMPARE(selection->selectedBeverage(), &beverage);
    if (source == "dispensing") {
        QVERIFY(machine->erogate(&beverage, &fixture.recipe()));
        auto *protocol = qobject_cast<TestErogationProtocol *>(machine->erogationManager()->erogationProtocol());
        QVERIFY(protocol);
        QSignalSpy done(machine, &Machine::erogationDone);
        emit protocol->erogationDone();
        QTRY_COMPARE(done.count(), 1);
    } else {
        TestCoreEnvironment *environment = fixture.beverages().recipes().environment();
        QVERIFY(environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
        fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
        QTRY_VERIFY(!machine->cpuStateMachine()->inTransition());
        QVERIFY(machine->cpuStateMachine()->setState(CpuStateMachine::StateReady, true));
        QTRY_COMPARE(machine->state(), int(CpuStateMachine::StateReady));
        // Millimetres to the nearest object: 20 is a cup.
        environment->cupSensor()->onRawValueChangedFromProtocol(20);
        machine->onCupSensorChanged();
    }
    QVERIFY(machine->isCupLightTimerActive());

    if (next != "beverage") {
        auto *promotion = fixture.addProduct<Promotion>(23, QStringLiteral("Duo"));
        promotion->setFirstProductType(next == "promotion" ? Product::BeverageType : Product::SnackType);
        promotion->setFirstProductId(beverage.dbId());
        selection->setSelectedProduct(promotion);
        QTRY_COMPARE(selection->selectedPromotion(), promotion);
    }
    QCOMPARE(selection->selectedBeverageInPromotion(), next == "promotion" ? &beverage : nullptr);
    QVERIFY(machine->isCupLightTimerActive());
    QSignalSpy started(machine, &Machine::erogationStarted);
    QVERIFY(machine->erogate(&beverage, &fixture.recipe()));
    QCOMPARE(started.count(), 1);
    QCOMPARE(machine->isCupLightTimerActive(), kept);
}

void TestMachineDispensing::stopWithFailedMessage()
{
    Hub hub(Machine_ | Slaves_);
    hub.offerSelections(true);
    Machine *machine = hub.machine();
    QVERIFY(machine->erogate(&hub.snack, nullptr));
    QSignalSpy failed(machine, &Machine::erogationFailed);
    QSignalSpy done(machine, &Machine::erogationDone);
    QSignalSpy failureEvent(hub.protocol(), &AbstractErogationProtocol::failureEventDuringErogationChanged);
    machine->stopErogationWithFailedMessage();
    // The flag is raised for the failure, which then clears it for the next dispensing.
    QCOMPARE(failureEvent.count(), 2);
    QVERIFY(!hub.protocol()->failureEventDuringErogation());
    QCOMPARE(failed.count(), 1);
    // The end of a failed vend follows it.
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(!machine->isErogatingSnack());
    QVERIFY(machine->previousErogationFailed());
}

void TestMachineDispensing::initialisationBlock()
{
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    TimerScale::setFactor(0.05);
    Hub hub(Machine_ | Slaves_ | CoffeeToGo_);
    Machine *machine = hub.machine();
    machine->setIsFieldFirstStart(false);
    machine->setIsFactoryFirstStart(false);
    hub.protocol()->initParameters = { { 3, { 100, 1 } }, { 3, { 101, 2 } } };
    QMap<int, bool> blocks;
    QObject receiver;
    connect(hub.manager(), &Manager::stateChanged, &receiver, [&] {
        bool const blocked = machine->slaveMachinesManager()->isSlaveMachineInitialisationBlockedforABInit();
        blocks.insert(hub.manager()->state(), blocked);
        QCOMPARE(machine->coffeeToGoManager()->isCoffeeToGoInitialisationBlockedforABInit(), blocked);
    });
    QSignalSpy states(machine, &Machine::erogationStateChanged);
    hub.manager()->onConfigurationChanged();
    QTRY_COMPARE(hub.manager()->state(), int(Manager::StateInitializationDone));
    // Blocked while the parameters are sent, free once the board is up.
    QCOMPARE(blocks.value(Manager::StateSendingParameters), true);
    QCOMPARE(blocks.value(Manager::StateInitializationDone), false);
    QCOMPARE(states.count(), blocks.size());
}

// What the user interfaces read of the dispensing state, and the stop they ask for, in a real QML engine.
void TestMachineDispensing::qmlInterface()
{
    QmlWarningCollector warnings;
    Hub hub(Machine_ | Slaves_ | CoffeeToGo_);
    Machine *machine = hub.machine();
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("machine", machine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property bool erogating: machine.isErogating
                property int erogationState: machine.erogationState
                property bool waitingCupRemoval: machine.isWaitingCupRemoval
                property bool managers: machine.erogationManager !== null && machine.slaveMachinesManager !== null
                    && machine.coffeeToGoManager !== null
                function stop() { machine.stopErogation(); return machine.isStopped }
            })",
            QUrl("qrc:/Dispensing.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(root->property("managers").toBool());
        QCOMPARE(root->property("erogationState").toInt(), machine->erogationState());
        QVERIFY(!root->property("erogating").toBool());
        QVERIFY(machine->erogate(&hub.beverage, &hub.recipe));
        QVERIFY(root->property("erogating").toBool());
        QVariant stopped;
        QVERIFY(QMetaObject::invokeMethod(root.get(), "stop", Q_RETURN_ARG(QVariant, stopped)));
        QVERIFY(stopped.toBool());
        QCOMPARE(machine->erogationOutcome(), int(Machine::ErogationOutcomeStopped));
        machine->setIsWaitingCupRemoval(true);
        QVERIFY(root->property("waitingCupRemoval").toBool());
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

QTEST_GUILESS_MAIN(TestMachineDispensing)
#include "tst_machinedispensing.moc"
