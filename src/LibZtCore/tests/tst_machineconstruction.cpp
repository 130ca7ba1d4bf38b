/*
 * Builds machines from a fixture with chosen settings, modules and hardware model, then checks
 * what construction leaves behind and in which order it is taken down. Some tests look at the
 * fixture's own machine. Those that watch construction or destruction itself make a further one
 * once the fixture stands, so model, modules, factories and files must be set before that point.
 * Links are proved by emitting the source signal and counting at the receiver, or by
 * QObject::disconnect(), which returns true when a connection was there to break. Order is read
 * from captured log messages, from QObject::children() and from destroyed() signals.
 */
#include "BeverageFixture.h"
#include "LogCatcher.h"
#include "SimulatedCanBus.h"
#include "TestErogationProtocol.h"
#include "VeltaMiravelBoardFixture.h"

#include "TestCoreEnvironment.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dodivevav/Dodivevav.h"
#include "erogation/ErogationManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "multimachines/SlaveMachinesManager.h"
#include "sound/SoundEmitter.h"
#include "statistics/Statistics.h"
#include "translation/Translator.h"
#include "userselection/UserSelectionManager.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "LogLevel.h"
#include "Path.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using F = FailureCommonList;
using Model = HardwareEnvironment::MachineModel;
using Models = QList<HardwareEnvironment::MachineModel>;
Q_DECLARE_METATYPE(Models)

namespace {

// Settings whose converter factory is present but returns null, so the machine asks for a
// converter and gets none. The local virtual database factory is left as TestCoreSettings has it,
// and withoutModelObjects() expects null from that one too. The protocol is filled in because the
// same test goes on to call erogate() and needs it to return true.
std::unique_ptr<TestCoreSettings> settingsWithoutConverter()
{
    auto made = std::make_unique<TestCoreSettings>();
    made->failureConverterFactory = []() -> AbstractFailureManagerAndConverter * { return nullptr; };
    made->erogationProtocolFactory = [] {
        auto *protocol = new TestErogationProtocol;
        protocol->recipeMessages = { { 10, { 0 } } };
        return protocol;
    };
    return made;
}

} // namespace

// What the machine's constructor puts in place: the door and multi-cup failures, the first-start flag, the
// model objects it cannot get and the connections among its own signals.
class TestMachineConstruction : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data before the slot of the same name, which then runs once
    // per row. The two names must stay in step, or the test finds no rows to fetch from.
    void doorFailures_data();
    void doorFailures();
    void multicupFailures();
    void factoryFirstStart_data();
    void factoryFirstStart();
    void withoutModelObjects();
    void constructionSteps();
    void ownSignals();
    void networkOptions_data();
    void networkOptions();
    void attachedMachineManagers_data();
    void attachedMachineManagers();
    void dispensingManagerLinks();
    void stateMachineAndSwitchLinks();
    void statisticsLinks_data();
    void statisticsLinks();
    void localDatabaseLinks();
    void dodivevavLink_data();
    void dodivevavLink();
    void flowSpeedDefaults();
    void destruction();
    void memberObjects();
};

// The model travels as an int and is cast back with Model(model) in the test, so the enum itself
// needs no registration as a column type.
void TestMachineConstruction::doorFailures_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("userSolves");

    // The NewFenzo's customer may clear a door stuck out of position.
    QTest::newRow("NewFenzo") << int(HardwareEnvironment::NewFenzo) << true;
    QTest::newRow("Tamber") << int(HardwareEnvironment::Tamber) << false;
    QTest::newRow("VeltaMiravel") << int(HardwareEnvironment::VeltaMiravel) << false;
}

// Looks up the three door failures by ID and compares their texts and flags with fixed values.
// Between the rows, just the two user flags of the position failure differ. The last part switches
// one failure on and off to show that these failures are tied to the notification list.
void TestMachineConstruction::doorFailures()
{
    QFETCH(int, model);
    QFETCH(bool, userSolves);

    BeverageFixture fixture({}, CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule, Model(model));
    Machine *machine = fixture.machine();
    // The expected list is the same in each row, the NewFenzo's included, although that model is
    // not in it. The failures exist on the running model whether or not it is listed, and the list
    // tells nothing about who may clear them.
    Models const doorModels { HardwareEnvironment::Tamber, HardwareEnvironment::VeltaMiravel };
    Failure *position = machine->failure(F::FailureDaddMicroSwitchPositionError);
    Failure *both = machine->failure(F::FailureDaddBothMicroPressed);
    Failure *communication = machine->failure(F::FailureDaddNoCommunication);
    // The lookups return pointers, so a missing failure has to end the test here, before the names
    // are read through them.
    QVERIFY(position && both && communication);
    QCOMPARE(position->name(), QStringLiteral("Delivery Area Door Device error"));
    QCOMPARE(both->name(), QStringLiteral("DADD micro switches both pressed"));
    QCOMPARE(communication->name(), QStringLiteral("No communication with DADD"));
    for (Failure *door : { position, both, communication }) {
        QCOMPARE(door->machineModels(), doorModels);
        QVERIFY(!door->isSharedWithActuatorBoard());
        QVERIFY(!door->isBlocker());
    }
    // On the NewFenzo both flags are expected true, on the other two models both false. They are
    // set together, and a change to one without the other fails here.
    QCOMPARE(position->canBeResetByUser(), userSolves);
    QCOMPARE(position->isSolveByUser(), userSolves);
    // The two failures differ in this one flag: both switches pressed cannot be reset, lost
    // communication can.
    QVERIFY(!both->isResettable());
    QVERIFY(communication->isResettable());

    // An active door failure shows its notification.
    machine->setFailureState(F::FailureDaddNoCommunication, 1, true);
    // The exact size also shows that the fresh machine had no other notification. The count then
    // has to fall back to 0, so clearing the failure must take its entry out of the list and not
    // just mark it.
    QCOMPARE(machine->notificationList().size(), 1);
    QCOMPARE(machine->notificationList().first()->failureID(), int(F::FailureDaddNoCommunication));
    machine->setFailureState(F::FailureDaddNoCommunication, 0, true);
    QCOMPARE(machine->notificationList().size(), 0);
}

// Samples the multi-cup failures instead of checking each: the size of the whole list, the module
// failure, and one column failure whose texts depend on its number.
void TestMachineConstruction::multicupFailures()
{
    BeverageFixture fixture;
    Machine *machine = fixture.machine();
    QCOMPARE(machine->multicupFailures().size(), 11);
    Failure *module = machine->failure(F::FailureMCDModuleError);
    QVERIFY(module);
    QCOMPARE(module->evadtsName(), QStringLiteral("MCD"));
    // The column failures have consecutive IDs starting at column 1, so the offset is the column
    // number minus one. C1 + 2 is column 3, and the 3 has to show up in both the name and the
    // EVA-DTS name, EBJ_3. Inserting an ID inside that range would shift the columns.
    Failure *empty = machine->failure(F::FailureID(F::FailureMCDEmptyCupsC1 + 2));
    QVERIFY(empty);
    QCOMPARE(empty->name(), QStringLiteral("Multicup column 3 is empty"));
    QCOMPARE(empty->evadtsName(), QStringLiteral("EBJ_3"));
    // Like every failure of the table, an active one shows its notification.
    machine->setFailureState(F::FailureMCDModuleError, 1, true);
    QCOMPARE(machine->notificationList().size(), 1);
    machine->setFailureState(F::FailureMCDModuleError, 0, true);
    QVERIFY(machine->notificationList().isEmpty());
}

void TestMachineConstruction::factoryFirstStart_data()
{
    // The test expects the opposite of this column: with the file present the machine is not at
    // its first start, without it it is.
    QTest::addColumn<bool>("filePresent");

    QTest::newRow("factory settings written") << true;
    QTest::newRow("factory settings missing") << false;
}

// The flag is settled while a Machine is constructed, so the fixture's machine is of no use here.
// The file is put in place or removed first, and a second machine is then built to read the
// result.
void TestMachineConstruction::factoryFirstStart()
{
    QFETCH(bool, filePresent);

    BeverageFixture fixture;
    QString const file = path->machineFactorySettingsFile();
    // Removed in both rows, so a file left by an earlier run cannot make the "missing" row see
    // settings.
    QFile::remove(file);
    if (filePresent) {
        // QFile::open() creates the file but not its directories, so the folder has to be made
        // first.
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        // The QFile lives in this block on purpose: its destructor closes it and flushes the text
        // to disk before the next machine is constructed.
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("[General]\nsupply_voltage=230\n");
    }
    Machine machine;
    QCOMPARE(machine.isFactoryFirstStart(), !filePresent);
    // The settings file lies at the path the machines use, so it is taken away again and a later
    // test does not start from it.
    QFile::remove(file);
}

// A model that gives neither a local virtual database nor a failure converter: both are reported, and the
// machine still dispenses, fails and goes without a crash.
void TestMachineConstruction::withoutModelObjects()
{
    // Declared before the fixture, so it is destroyed after it and the bus outlasts each machine
    // of this test.
    SimulatedCanBus bus;
    BeverageFixture fixture(settingsWithoutConverter());
    // The fixture has already built a machine with the same settings, which lacks the same two
    // objects. Catching starts after that, so the counts below belong to the second machine alone.
    LogCatcher catcher;
    auto machine = std::make_unique<Machine>();
    // Two reports in total, one per missing object. Each is then identified by its message and by
    // the name of the member that was null, so one object reported twice would not pass.
    QCOMPARE(catcher.count(QStringLiteral("ASSERT failure:")), 2);
    QCOMPARE(catcher.count(QStringLiteral("Local virtual database cannot be null")), 1);
    QCOMPARE(catcher.count(QStringLiteral("m_pVirtualDatabase")), 1);
    QCOMPARE(catcher.count(QStringLiteral("Failure Manager cannot be null")), 1);
    QCOMPARE(catcher.count(QStringLiteral("m_pFailureManagerAndConverter")), 1);
    QVERIFY(!machine->localVirtualDatabase());
    // The two absences end differently. The database stays null and callers have to reckon with
    // that, while the converter getter gives an object although the factory returned null.
    QVERIFY(machine->failureManagerAndConverter());

    // Dispensing is started for real, then its end is simulated by emitting the manager's signal.
    // One erogationDone from the machine shows that this link was made although both model objects
    // were missing.
    QVERIFY(machine->erogate(&fixture.beverage, &fixture.recipe));
    QSignalSpy done(machine.get(), &Machine::erogationDone);
    emit machine->erogationManager()->erogationDone();
    QCOMPARE(done.count(), 1);
    machine->setFailureState(F::FailureDaddNoCommunication, 1, true);
    QVERIFY(machine->isFailureActive(F::FailureDaddNoCommunication));
    // Destroyed by hand while the catcher, the fixture and the bus still exist, so taking down a
    // machine without model objects is part of the test and not a side effect of leaving the
    // function.
    machine.reset();
}

// The constructor's steps in their order, as far as they show: the model's local virtual database, the simulated
// cup sensor, the model's converter, the CPU state machine wired and set to its first state, the slave-machines and
// coffee-to-go managers, then the door failures; the failure table before the managers.
void TestMachineConstruction::constructionSteps()
{
    namespace EnvVars = zttools::envvar::EnvVars;
    // Marker texts that the two factories log when they are called. They turn a factory call,
    // which leaves no other trace, into a message that can be placed among the machine's own.
    char const databaseAsked[] = "test: local virtual database asked";
    char const converterAsked[] = "test: failure converter asked";
    auto settings = std::make_unique<TestCoreSettings>();
    settings->localVirtualDatabaseFactory = [databaseAsked]() -> AbstractLocalVirtualDatabase * {
        LogFormatter(LogLevel::Info).log(Log::Global) << databaseAsked;
        return nullptr;
    };
    settings->failureConverterFactory = [converterAsked]() -> AbstractFailureManagerAndConverter * {
        LogFormatter(LogLevel::Info).log(Log::Global) << converterAsked;
        return nullptr;
    };
    // The two extra modules are needed for the manager steps: without them the machine has no
    // slave-machines or coffee-to-go manager, and the last two expected messages would not come.
    BeverageFixture fixture(std::move(settings),
        CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule | CoreEnvironment::MultiMachinesModule
            | CoreEnvironment::CoffeeToGoModule);
    TestCoreEnvironment *environment = fixture.recipes().environment();
    // The sensor belongs to the environment and not to a machine. It has to be absent now, or its
    // presence at the end would not prove that the second machine made it.
    QVERIFY(!environment->cupSensor());
    // The fixture's machine was made without a cup sensor: this one makes the simulated sensor.
    QTemporaryDir folder;
    QString const file = folder.filePath(QStringLiteral("cupsensor.txt"));
    QFile sensorFile(file);
    // The value is written and the file closed before the variables point to it, so the text is on
    // disk when the simulated sensor is created.
    QVERIFY(sensorFile.open(QIODevice::WriteOnly) && sensorFile.write("200\n") > 0);
    sensorFile.close();
    // Set after the fixture is complete. Set earlier, the fixture's machine would already have
    // created the sensor and the message expected below would be missing.
    EnvVars::CupSensorSimulation.set(true);
    EnvVars::CupSensorSimulationFilePath.set(file);
    // The variables outlive this test, so later machines would get a simulated sensor too if they
    // were not put back. The guard is declared before the machine, hence it runs after the machine
    // is destroyed, also when a check returns early.
    auto restore = qScopeGuard([] {
        EnvVars::CupSensorSimulation.set(false);
        EnvVars::CupSensorSimulationFilePath.setStringValueOpt(zttools::envvar::EnvVar::ValueType::Env, {});
    });
    LogCatcher catcher;
    auto machine = std::make_unique<Machine>();

    QStringList const steps { QLatin1String(databaseAsked), QStringLiteral("Local virtual database cannot be null"),
        QStringLiteral("Created simulated Cup sensor!"), QLatin1String(converterAsked),
        QStringLiteral("Failure Manager cannot be null"), QStringLiteral("void Machine::cpuStateMachineOnExit()"),
        QStringLiteral("Creating SlaveMachinesManager"), QStringLiteral("Creating CoffeeToGoManager") };
    QStringList seen;
    // Gathers the known steps in the order in which they were logged and skips other messages. A
    // step logged twice is appended twice, so the comparison demands the right order and exactly
    // one occurrence of each step.
    for (QString const &message : catcher.messages()) {
        for (QString const &step : steps) {
            if (message.contains(step))
                seen.append(step);
        }
    }
    QCOMPARE(seen, steps);
    QVERIFY(environment->cupSensor());
    // These texts are source positions inside log messages. Adding or removing code above the
    // reporting statements shifts them, and the two expectations have to move along.
    QCOMPARE(catcher.count(QStringLiteral(", line 158")), 1);
    QCOMPARE(catcher.count(QStringLiteral(", line 163")), 1);

    // A QObject appends its children as they are attached, so a greater index means made later.
    // This covers steps that log nothing, such as the failure table and the door failures.
    QObjectList const children = machine->children();
    int const table = children.indexOf(machine->failure(F::FailureEmptyWater));
    int const slaves = children.indexOf(machine->slaveMachinesManager());
    int const coffeeToGo = children.indexOf(machine->coffeeToGoManager());
    int const door = children.indexOf(machine->failure(F::FailureDaddNoCommunication));
    // indexOf() gives -1 for an object that is not a child. The greater side of each comparison is
    // therefore proved to be a child of the machine. The selection QR code and the boiler average
    // are not proved so here; memberObjects() checks their parent.
    QVERIFY(children.indexOf(machine->receiptQrCode()) > children.indexOf(machine->selectionQrCode()));
    QVERIFY(table > children.indexOf(machine->boilerAverageHandler(Machine::SteamBoilerAverage)));
    QVERIFY(slaves > table);
    QVERIFY(coffeeToGo > slaves);
    QVERIFY(door > coffeeToGo);
}

// Two kinds of link are covered. One signal of the machine sets the machine's own flag, another is
// passed on to the converter.
void TestMachineConstruction::ownSignals()
{
    BeverageFixture fixture;
    Machine *machine = fixture.machine();
    QVERIFY(!machine->isCategoriesProductsDisplayedChanged());
    emit machine->categoriesProductsDisplayedChanged();
    QVERIFY(machine->isCategoriesProductsDisplayedChanged());
    // The names differ on purpose: the machine's categoriesDisplayedChanged comes out of the
    // converter as categoriesProductsDisplayedChanged. The spy is made after the first emission,
    // so the count of 1 comes from the second signal alone.
    QSignalSpy converter(
        machine->failureManagerAndConverter(), &AbstractFailureManagerAndConverter::categoriesProductsDisplayedChanged);
    emit machine->categoriesDisplayedChanged();
    QCOMPARE(converter.count(), 1);
}

void TestMachineConstruction::networkOptions_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("network"); // the six Ethernet options in order, switches as 0 or 1

    // Here -1 stands in the two millisecond places, together with waitForCarrier at 0. The Tamber
    // is the one row with the wait switched on and with times given.
    QList<int> const defaults { 1, 1, 0, 0, -1, -1 };
    QTest::newRow("Tamber") << int(HardwareEnvironment::Tamber) << QList<int> { 0, 0, 1, 1, 20000, 5000 };
    QTest::newRow("NewFenzo") << int(HardwareEnvironment::NewFenzo) << defaults;
    QTest::newRow("VeltaMiravel") << int(HardwareEnvironment::VeltaMiravel) << defaults;
}

// The model's Ethernet options.
void TestMachineConstruction::networkOptions()
{
    QFETCH(int, model);
    QFETCH(QList<int>, network);

    BeverageFixture fixture({}, CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule, Model(model));
    NetworkManager *manager = fixture.machine()->networkManager();
    // The order has to match the rows, as the values are compared by position. The Tamber's 0, 0,
    // 1, 1, 20000, 5000 means no zero gateway, no skipped netmask check, flush before ifup, wait
    // for the carrier, and 20000 and 5000 ms as its wait and poll times.
    QList<int> const options { manager->writeZeroGateway(), manager->skipNetmaskCheck(), manager->flushBeforeIfup(),
        manager->waitForCarrier(), manager->carrierWaitMs(), manager->carrierPollMs() };
    QCOMPARE(options, network);
}

// The user selection is left out once with both managers and once with none. The first shows that
// the managers work without it, the second that its absence brings no manager into being.
void TestMachineConstruction::attachedMachineManagers_data()
{
    QTest::addColumn<bool>("multiMachines");
    QTest::addColumn<bool>("coffeeToGo");
    QTest::addColumn<bool>("userSelection");

    QTest::newRow("none") << false << false << true;
    QTest::newRow("multi-machines") << true << false << true;
    QTest::newRow("coffee-to-go") << false << true << true;
    QTest::newRow("both") << true << true << true;
    QTest::newRow("both, no user selection") << true << true << false;
    QTest::newRow("none, no user selection") << false << false << false;
}

// The attached machines' managers exist with their modules, children of the machine in that order,
// and each of their signals reaches the machine, the failure converter and, with its module, the user selection.
void TestMachineConstruction::attachedMachineManagers()
{
    QFETCH(bool, multiMachines);
    QFETCH(bool, coffeeToGo);
    QFETCH(bool, userSelection);

    using Slaves = MultiMachines::SlaveMachinesManager;
    using C2G = CoffeeToGoMachine::CoffeeToGoManager;
    using Converter = AbstractFailureManagerAndConverter;
    using Selection = UserSelectionManager;
    // Each optional module adds its flag just when its column is set. The mask decides which
    // objects exist at all, so the pointers fetched below may be null and the two blocks further
    // down depend on them.
    int const modules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
        | (multiMachines ? CoreEnvironment::MultiMachinesModule : 0)
        | (coffeeToGo ? CoreEnvironment::CoffeeToGoModule : 0)
        | (userSelection ? CoreEnvironment::UserSelectionManagerModule : 0);
    BeverageFixture fixture({}, modules);
    Machine *machine = fixture.machine();
    Slaves *slaves = machine->slaveMachinesManager();
    C2G *unit = machine->coffeeToGoManager();
    QCOMPARE(slaves != nullptr, multiMachines);
    QCOMPARE(unit != nullptr, coffeeToGo);
    Selection *selection = fixture.recipes().environment()->userSelectionManager();
    QCOMPARE(selection != nullptr, userSelection);
    Converter *converter = machine->failureManagerAndConverter();

    QObjectList const children = machine->children();
    // The managers' own checks run only where they exist. With coffee-to-go alone, slaves is null
    // and its index is -1, so the order check in the next block still holds.
    if (slaves) {
        QCOMPARE(slaves->parent(), machine);
        QCOMPARE(slaves->machineName(), gHardwareEnv->modelName());
    }
    if (unit) {
        QCOMPARE(unit->parent(), machine);
        QVERIFY(children.indexOf(unit) > children.indexOf(slaves));
    }

    // These four spies serve both managers, since the slave machines and the coffee-to-go unit
    // feed the same machine signals.
    QSignalSpy shown(machine, &Machine::showErogationFailed);
    QSignalSpy done(machine, &Machine::erogationDone);
    QSignalSpy started(machine, &Machine::erogationStarted);
    QSignalSpy erogating(machine, &Machine::isErogatingChanged);
    // Clears the spy, emits, and returns how many signals came. Without the clearing, the
    // coffee-to-go block would also count what the slave-machines block had sent. The count is
    // read straight after the emission, so the link has to deliver synchronously.
    auto const once = [](QSignalSpy &spy, auto const &send) {
        spy.clear();
        send();
        return spy.count();
    };
    // Sends a failure on and then off, and is true when the machine followed both times. The state
    // is kept in a variable between the two calls because the second one wipes it out. The door
    // failure serves as a sample here.
    auto const failureFollowed = [machine](auto const &send) {
        send(true);
        bool const came = machine->isFailureActive(F::FailureDaddNoCommunication);
        send(false);
        return came && !machine->isFailureActive(F::FailureDaddNoCommunication);
    };
    if (slaves) {
        auto const first = MultiMachines::BaseSlaveMachine::FirstSlaveMachine;
        QSignalSpy active(machine, &Machine::slaveMachineActiveChanged);
        QSignalSpy anyActive(machine, &Machine::multiMachinesActiveChanged);
        QSignalSpy converterEnabled(converter, &Converter::multiMachinesEnabledChanged);
        QSignalSpy converterActive(converter, &Converter::slaveMachineActiveChanged);
        QSignalSpy converterStatuses(converter, &Converter::slaveMachineSelectionsStatusesUpdated);
        QCOMPARE(once(shown, [slaves] { emit slaves->erogationFailed(); }), 1);
        QCOMPARE(once(done, [slaves] { emit slaves->erogationDone(); }), 1);
        QCOMPARE(once(started, [slaves] { emit slaves->erogationStarted(); }), 1);
        QCOMPARE(once(erogating, [slaves] { emit slaves->isErogatingChanged(); }), 1);
        QVERIFY(failureFollowed([slaves](bool on) { emit slaves->failure(F::FailureDaddNoCommunication, on); }));
        // One emission has two receivers, the machine and the converter, and each has to pass it
        // on once.
        emit slaves->slaveMachineActiveChanged(first);
        QCOMPARE(active.count(), 1);
        QCOMPARE(converterActive.count(), 1);
        emit slaves->multiMachinesActiveChanged();
        QCOMPARE(anyActive.count(), 1);
        // The manager's general enabledChanged gets a more specific name in the converter,
        // multiMachinesEnabledChanged. The coffee-to-go block does the same with
        // coffeeToGoMachineEnabledChanged.
        emit slaves->enabledChanged();
        QCOMPARE(converterEnabled.count(), 1);
        emit slaves->selectionsStatusesUpdated(first);
        QCOMPARE(converterStatuses.count(), 1);
        {
            // The board is not configured here: the start-up of the slaves is asked for and refused.
            LogCatcher startUp;
            emit machine->initializationDone();
            QVERIFY(startUp.contains(
                QStringLiteral("Cold not start initialization of Slave machines because AB is not configured"),
                LogLevel::Info));
        }
        // Each user-selection connection exists exactly with its module.
        QCOMPARE(selection
                && QObject::disconnect(slaves, &Slaves::selectionsStatusesUpdated, selection,
                    &Selection::onRefreshColdProductsAvailabilitySelectedMachine),
            userSelection);
        // The null test comes first, so disconnect() is not called without a user selection and
        // the result is false, as expected. The enabled signal names no machine and goes to the
        // general refresh slot, while the other two go to the slot for a selected machine.
        // disconnect() really removes the link, so these checks have to follow the emissions.
        QCOMPARE(selection
                && QObject::disconnect(
                    slaves, &Slaves::enabledChanged, selection, &Selection::onRefreshColdProductsAvailability),
            userSelection);
        QCOMPARE(selection
                && QObject::disconnect(slaves, &Slaves::slaveMachineActiveChanged, selection,
                    &Selection::onRefreshColdProductsAvailabilitySelectedMachine),
            userSelection);
    }
    if (unit) {
        QSignalSpy active(machine, &Machine::coffeeToGoMachineActiveChanged);
        QSignalSpy converterEnabled(converter, &Converter::coffeeToGoMachineEnabledChanged);
        QSignalSpy converterActive(converter, &Converter::coffeeToGoMachineActiveChanged);
        QSignalSpy converterStatuses(converter, &Converter::coffeeToGoMachineSelectionsStatusesUpdated);
        QCOMPARE(once(shown, [unit] { emit unit->erogationFailed(); }), 1);
        QCOMPARE(once(done, [unit] { emit unit->erogationDone(); }), 1);
        QCOMPARE(once(started, [unit] { emit unit->erogationStarted(); }), 1);
        QCOMPARE(once(erogating, [unit] { emit unit->isErogatingChanged(); }), 1);
        QVERIFY(failureFollowed([unit](bool on) { emit unit->failure(F::FailureDaddNoCommunication, on); }));
        emit unit->coffeeToGoMachineActiveChanged();
        QCOMPARE(active.count(), 1);
        QCOMPARE(converterActive.count(), 1);
        emit unit->enabledChanged();
        QCOMPARE(converterEnabled.count(), 1);
        emit unit->selectionsStatusesUpdated();
        QCOMPARE(converterStatuses.count(), 1);
        // The end of the actuator board's start-up leads to the unit's power-on.
        QVERIFY(QObject::disconnect(
            machine->erogationManager(), &ErogationManager::initializationDone, unit, &C2G::delayedCoffeeToGoInit));
        // One loop is enough because the three signals take no arguments and share one pointer
        // type and one slot. The slave machines' signals differ in their arguments and are checked
        // one by one.
        for (auto signal :
            { &C2G::selectionsStatusesUpdated, &C2G::enabledChanged, &C2G::coffeeToGoMachineActiveChanged })
            QCOMPARE(selection
                    && QObject::disconnect(
                        unit, signal, selection, &Selection::onRefreshCoffeeToGoProductsAvailability),
                userSelection);
    }
}

// What the machine and its local virtual database hand to the dispensing manager, and back.
void TestMachineConstruction::dispensingManagerLinks()
{
    auto settings = std::make_unique<TestCoreSettings>();
    // A real database object is supplied because the signals under test start from it.
    settings->localVirtualDatabaseFactory = []() -> AbstractLocalVirtualDatabase * { return new NumberedDatabase; };
    BeverageFixture fixture(std::move(settings));
    Machine *machine = fixture.machine();
    ErogationManager *manager = machine->erogationManager();
    QVERIFY(machine->localVirtualDatabase());
    QSignalSpy hydraulic(manager, &ErogationManager::hydraulicCircuitAnswerReceived);
    emit machine->localVirtualDatabase()->hydraulicCircuitAnswerReceived(true);
    QCOMPARE(hydraulic.count(), 1);
    // Besides its arrival the argument is checked, so a link that dropped or replaced the answer
    // would fail.
    QCOMPARE(hydraulic.first().first().toBool(), true);
    QSignalSpy energy(manager, &ErogationManager::energySavingFinished);
    emit machine->energySavingFinished();
    QCOMPARE(energy.count(), 1);
    // The opposite direction: the manager emits and the machine has to repeat it under another
    // name, emptyWaterWaitingAnswerChanged.
    QSignalSpy waiting(machine, &Machine::emptyWaterWaitingAnswerChanged);
    emit manager->waitWaterErrorAnswerChanged();
    QCOMPARE(waiting.count(), 1);
}

// The CPU state machine's exit reaches the dispensing manager; the connectivity switch's driver the network and
// modem managers; the translator the machine.
void TestMachineConstruction::stateMachineAndSwitchLinks()
{
    BeverageFixture fixture;
    Machine *machine = fixture.machine();
    QSignalSpy exit(machine->erogationManager(), &ErogationManager::stateExit);
    emit machine->cpuStateMachine()->stateExit();
    QCOMPARE(exit.count(), 1);

    LogCatcher catcher;
    ConnectivitySwitch *safety = machine->connectivitySwitch();
    // Both values are sent, so the log has to show one call with true and one with false. A second
    // connection to the network manager would double the counts.
    emit safety->driverReadyChanged(true);
    emit safety->driverReadyChanged(false);
    QCOMPARE(catcher.count(QStringLiteral("void NetworkManager::onSafetySwitchChanged(bool) true")), 1);
    QCOMPARE(catcher.count(QStringLiteral("void NetworkManager::onSafetySwitchChanged(bool) false")), 1);
    // The modem manager's reaction has nothing to show in this build: the connection itself is checked.
    QVERIFY(QObject::disconnect(safety, &ConnectivitySwitch::driverReadyChanged, machine->modemManager(),
        &ModemManager::onSafetySwitchChanged));
    QSignalSpy service(machine, &Machine::canEnterInServiceMenuChanged);
    // A different signal of the same switch: a change of its connection makes the machine announce
    // that access to the service menu may have changed.
    emit safety->switchConnectedChanged(true);
    QCOMPARE(service.count(), 1);

    // The translator belongs to the environment and not to the machine, so this link reaches
    // outside the machine's own objects.
    QVERIFY(QObject::disconnect(fixture.recipes().environment()->translator(), &Translator::languageChanged, machine,
        &Machine::onLanguageChanged));
}

void TestMachineConstruction::statisticsLinks_data()
{
    QTest::addColumn<bool>("failed");

    QTest::newRow("board initialised") << false;
    QTest::newRow("board initialisation failed") << true;
}

// Either end of the dispensing manager's initialisation initialises the statistics; the end of an audit export
// beeps.
void TestMachineConstruction::statisticsLinks()
{
    QFETCH(bool, failed);

    BeverageFixture fixture;
    Machine *machine = fixture.machine();
    Statistics *statistics = machine->statistics();
    // The fixture's machine must not have initialised its statistics yet, or the check after the
    // emission would prove nothing.
    QVERIFY(!statistics->isInitialized());
    LogCatcher catcher;
    if (failed)
        emit machine->erogationManager()->initializationFailed();
    else
        emit machine->erogationManager()->initializationDone();
    QVERIFY(statistics->isInitialized());
    // The message tells the two paths apart: it has to appear after a failure and stay away after
    // a success, although both end with initialised statistics.
    QCOMPARE(catcher.contains(QStringLiteral("Erogation manager initialization failed")), failed);

    // Emptied first, so a sound already queued by the initialisation cannot pass for the export's
    // beep.
    machine->soundEmitter()->clear();
    // The export result follows the row, so a successful and an unsuccessful export are both
    // expected to queue a sound.
    emit statistics->evadtsExportFinished(!failed);
    QVERIFY(machine->soundEmitter()->queuedSounds() > 0);
    machine->soundEmitter()->clear();
    // The emulated RTS line is an output of the board: the connection itself is checked.
    QVERIFY(QObject::disconnect(
        statistics, &Statistics::setEmulatedRtsState, machine, &Machine::onStatisticsSetEmulatedRtsState));
}

// What the local virtual database tells the machine and the dispensing manager, also after it was replaced.
void TestMachineConstruction::localDatabaseLinks()
{
    using Database = AbstractLocalVirtualDatabase;
    auto settings = std::make_unique<TestCoreSettings>();
    settings->localVirtualDatabaseFactory = []() -> Database * { return new NumberedDatabase; };
    BeverageFixture fixture(std::move(settings));
    Machine *machine = fixture.machine();
    // The first pass uses the database made by the factory, the second a replacement handed over
    // as a unique_ptr. The links hang on the object, so the setter has to make them again. The
    // counts of exactly 1 also show that it does not make them twice.
    for (bool replaced : { false, true }) {
        if (replaced)
            machine->setLocalVirtualDatabase(std::make_unique<NumberedDatabase>());
        // Fetched anew in each pass, because the pointer from the first pass no longer names the
        // machine's database after the replacement.
        Database *database = machine->localVirtualDatabase();
        QSignalSpy boilers(machine, &Machine::boilerShouldManuallyInstalledChanged);
        emit database->changeFillEmptyBoilersMenuAvailability();
        QCOMPARE(boilers.count(), 1);
        QSignalSpy hydraulic(machine->erogationManager(), &ErogationManager::hydraulicCircuitAnswerReceived);
        emit database->hydraulicCircuitAnswerReceived(false);
        QCOMPARE(hydraulic.count(), 1);
        QSignalSpy sugar(machine, &Machine::stirrerSugarAnswered);
        emit database->stirrerSugarAnswered(2);
        QCOMPARE(sugar.count(), 1);
        QCOMPARE(sugar.first().first().toInt(), 2);
        // For these two links the connection itself is checked. This breaks them, which does no
        // harm as the database is replaced or the test ends right after.
        QVERIFY(QObject::disconnect(database, &Database::timeToClean, machine, &Machine::clean));
        QVERIFY(QObject::disconnect(database, &Database::startBoilersAutomaticInstallationPhase,
            machine->erogationManager(), &ErogationManager::onStartBoilersAutomaticInstallationPhase));
    }
}

void TestMachineConstruction::dodivevavLink_data()
{
    QTest::addColumn<bool>("client");

    QTest::newRow("Dodivevav client") << true;
    QTest::newRow("no Dodivevav client") << false;
}

// With a Dodivevav client its server connection drives the failure; without one the failure stays off.
void TestMachineConstruction::dodivevavLink()
{
    QFETCH(bool, client);

    BeverageFixture fixture;
    TestCoreEnvironment *environment = fixture.recipes().environment();
    // Kept so that the environment can be given back its own client at the end; link is a local
    // object and must not stay registered after this function.
    Dodivevav *previous = environment->dodivevav();
    Dodivevav link(QStringLiteral("127.0.0.1"), Dodivevav::ModeLocal);
    // Has to come before the machine is made, since a machine connects to the client it finds
    // during construction. In the second row link still exists and emits, but the machine was
    // never told of it.
    environment->setDodivevav(client ? &link : nullptr);
    {
        Machine machine;
        // False means the server is lost: the failure becomes active with a client and stays off
        // without one. The following true has to clear it, so after that it is off in both rows.
        emit link.dodivevavServerConnectedChanged(false);
        QCOMPARE(machine.isFailureActive(F::FailureDodivevavDisconnected), client);
        emit link.dodivevavServerConnectedChanged(true);
        QVERIFY(!machine.isFailureActive(F::FailureDodivevavDisconnected));
    }
    // Done after the inner block, when the machine that was connected to link has already been
    // destroyed.
    environment->setDodivevav(previous);
}

// The flow speeds before any calibration, by speed type.
void TestMachineConstruction::flowSpeedDefaults()
{
    BeverageFixture fixture;
    Machine machine;
    QList<float> speeds;
    // The speed comes back as an optional. The test turns an empty one into -1, so the last entry
    // of the list, type 7, means that no default exists there and not that a speed is negative.
    for (int type = 0; type <= 7; ++type)
        speeds.append(machine.flowSpeed(static_cast<Machine::SpeedType>(type)).value_or(-1.0f));
    QCOMPARE(speeds, (QList<float> { 10.0f, 5.0f, 6.5f, 3.3f, 10.0f, 3.0f, 3.0f, -1.0f }));
    // A calibration replaces its speed only.
    QVERIFY(machine.setFlowSpeed(Machine::InstantSpeed, 410));
    // The setter takes hundredths of the unit that the getter returns: 410 becomes 4.1. The
    // espresso water speed still has its default of 5.0.
    QCOMPARE(machine.flowSpeed(Machine::InstantSpeed).value(), 4.1f);
    QCOMPARE(machine.flowSpeed(Machine::EspressoWaterSpeed).value(), 5.0f);
}

// The machine goes in its order: the model's objects, then the failure table, then its members, then the
// children such as the troubleshooting items; each object once.
void TestMachineConstruction::destruction()
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->localVirtualDatabaseFactory = []() -> AbstractLocalVirtualDatabase * { return new NumberedDatabase; };
    BeverageFixture fixture(std::move(settings));
    auto machine = std::make_unique<Machine>();
    Failure *water = machine->failure(F::FailureEmptyWater);
    // Checked here because the first troubleshooting item is taken from this list further down.
    QVERIFY(water && !water->troubleshootings().isEmpty());
    QStringList gone;
    // Notes a name when the object is destroyed. The connection has no receiver object, so it
    // lasts as long as the sender. The name is copied because the lambda runs long after this
    // call, while gone is shared by reference and has to be alive until the machine is gone.
    auto const follow = [&gone](QObject *object, QString const &name) {
        QVERIFY(object);
        QObject::connect(object, &QObject::destroyed, [&gone, name] { gone.append(name); });
    };
    follow(machine->localVirtualDatabase(), QStringLiteral("local virtual database"));
    follow(machine->failureManagerAndConverter(), QStringLiteral("failure converter"));
    follow(water, QStringLiteral("failure"));
    follow(machine->erogationManager(), QStringLiteral("dispensing manager"));
    // Expected last, after the dispensing manager. If the failure owned its items, this one would
    // go right behind the failure.
    follow(water->troubleshootings().first(), QStringLiteral("troubleshooting"));
    LogCatcher catcher;
    // Destroys the machine while gone and the catcher still exist to record it. A name noted twice
    // or not at all makes the comparison fail.
    machine.reset();
    QCOMPARE(gone,
        (QStringList { QStringLiteral("local virtual database"), QStringLiteral("failure converter"),
            QStringLiteral("failure"), QStringLiteral("dispensing manager"), QStringLiteral("troubleshooting") }));
    // The destructor's own message has to come once, which shows that it ran during the reset.
    QCOMPARE(catcher.count(QStringLiteral("virtual Machine::~Machine()"), LogLevel::Debug), 1);
}

// The machine's objects with their parents, and the order in which they go: the model's objects, the members in
// the reverse of the order in which they were built (the sound emitter, made last, before the multi-cup and
// vacuum managers), then the machine's children in the order they were made.
void TestMachineConstruction::memberObjects()
{
    // Both a database and the two attached-machine modules are requested, because each entry of
    // the list below has to be non-null.
    auto settings = std::make_unique<TestCoreSettings>();
    settings->localVirtualDatabaseFactory = []() -> AbstractLocalVirtualDatabase * { return new NumberedDatabase; };
    BeverageFixture fixture(std::move(settings),
        CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule | CoreEnvironment::MultiMachinesModule
            | CoreEnvironment::CoffeeToGoModule);
    auto machine = std::make_unique<Machine>();
    Machine *owner = machine.get();
    // One expected object with its place in the teardown. The list's order is itself the
    // expectation, so a new member of the machine has to be entered at the position where it is
    // destroyed.
    struct Owned
    {
        char const *name;
        QObject *object;
        // True when the machine is the QObject parent, false when the object has no parent at all.
        // C++ destroys the members of a class before its QObject base deletes the remaining
        // children, so parentless members go before plain children. A member that is also a child
        // takes itself off the parent's list when it goes and is not deleted again.
        bool child;
    };
    using Average = Machine::BoilerAverage;
    // In the order the machine goes.
    QList<Owned> const owned { { "local virtual database", owner->localVirtualDatabase(), false },
        { "failure converter", owner->failureManagerAndConverter(), false },
        { "UART manager", owner->uartManager(), false }, { "vacuum manager", owner->vacuumManager(), false },
        { "multi-cup manager", owner->multicupManager(), false }, { "sound emitter", owner->soundEmitter(), false },
        { "inactivity tea-brewer timer", const_cast<QTimer *>(owner->inactivityTeaBrewerCleaningTimer()), false },
        { "inactivity brewer timer", const_cast<QTimer *>(owner->inactivityBrewerCleaningTimer()), false },
        { "grinder regulation", owner->grinderRegulation(), false }, { "input check", owner->inputsCheck(), false },
        { "troubleshooting", owner->troubleForUser(), false }, { "summer timer", owner->automaticSummerTimer(), false },
        { "payment time bands", owner->paymentTimeBandTimer(), false },
        { "energy-saving time bands", owner->energySavingTimer(), false },
        { "remote-selection serial settings", owner->vspProtocolSerialSettings(), false },
        { "statistics interface", owner->statisticsInterface(), false }, { "statistics", owner->statistics(), false },
        { "CPU state machine", owner->cpuStateMachine(), false },
        // The database finds its machine through its parent; it goes as a member all the same.
        { "machine database", owner->machineDatabase(), true },
        { "self-learning energy saving", owner->selfLearningEnergySavingManager(), false },
        { "connectivity switch", owner->connectivitySwitch(), false },
        { "every-hour operations", owner->everyHourOperations(), false },
        { "midnight operations", owner->midnightOperations(), false },
        { "reboot manager", owner->rebootManager(), false }, { "e-mail manager", owner->emailManager(), false },
        { "modem manager", owner->modemManager(), false }, { "network manager", owner->networkManager(), false },
        { "dispensing manager", owner->erogationManager(), false },
        { "selection QR code", owner->selectionQrCode(), true }, { "receipt QR code", owner->receiptQrCode(), true },
        { "espresso boiler average", owner->boilerAverageHandler(Average::EspressoBoilerAverage), true },
        { "instant boiler average", owner->boilerAverageHandler(Average::InstantBoilerAverage), true },
        { "steam boiler average", owner->boilerAverageHandler(Average::SteamBoilerAverage), true },
        { "slave-machines manager", owner->slaveMachinesManager(), true },
        { "coffee-to-go manager", owner->coffeeToGoManager(), true } };
    QStringList expected;
    QStringList gone;
    for (Owned const &item : owned) {
        // The name is given as the failure message, since a loop over so many entries would
        // otherwise not tell which one was missing.
        QVERIFY2(item.object, item.name);
        // Compares with the exact parent, so an object attached to some other QObject fails as
        // well as one wrongly attached to the machine.
        QVERIFY2(item.object->parent() == (item.child ? owner : nullptr), item.name);
        expected.append(QString::fromLatin1(item.name));
        QString const name = expected.last();
        // The handler holds its own copy of the name and does not touch the object, which is
        // already in its base destructor when destroyed() is emitted.
        QObject::connect(item.object, &QObject::destroyed, [&gone, name] { gone.append(name); });
    }
    // From here on the pointers in owned are dangling. The comparison after it uses nothing but
    // names, and it demands the full list, in order and without repeats.
    machine.reset();
    QCOMPARE(gone, expected);
}

// Provides main() with a QCoreApplication instead of a GUI application, so the tests run without a
// display. The .moc file is included after it because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestMachineConstruction)
#include "tst_machineconstruction.moc"
