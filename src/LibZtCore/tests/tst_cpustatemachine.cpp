/*
 * Drives the CPU state machine of a loaded configuration through its triggers and checks the state
 * it comes to rest in. A fixture puts the machine in a chosen state, then a table row emits one
 * signal from the machine, the erogation manager or the local virtual database. The result is a
 * fixed state, the unchanged state or the pending answer that the machine works out from its
 * flags. The table's rows share one fixture, which is dropped before another test builds its own.
 * Later tests run a whole start-up on a simulated CAN bus and read the state through QML bindings.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "SimulatedCanBus.h"
#include "TestCoreSettings.h"
#include "TestVeltaMiravelProtocol.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"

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

using Cpu = CpuStateMachine;
using M = ErogationManager;

namespace {

// A loaded configuration with the family's local virtual database; the board is never started, so the
// machine's pending answer is what its flags say.
class Fixture
{
public:
    Fixture()
    {
        // The options are complete before the group is built from them at the end, so both
        // factories are in place when it prepares its settings.
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.prepareSettings = [](TestCoreSettings &settings) {
            settings.erogationProtocolFactory = [] { return new TestVeltaMiravelProtocol; };
            settings.localVirtualDatabaseFactory = [] { return new VeltaMiravelTamberLocalVirtualDatabase; };
        };
        group = std::make_unique<LoadedGroupFixture>(options);
        // The pending answer depends on the machine's flags, so both first-start flags get a known
        // value before the configuration becomes current.
        machine()->setIsFieldFirstStart(false);
        machine()->setIsFactoryFirstStart(false);
        group->makeCurrent(group->configuration());
        // The manager's reaction to the configuration passes.
        QTest::qWait(50);
    }

    Machine *machine() const { return group->environment()->machine(); }
    Cpu *cpu() const { return machine()->cpuStateMachine(); }
    // Waits for the state machine to rest, then asks for the state and waits for its entry.
    bool enter(int state) const
    {
        // Each of the two waits has its own limit of 2000 ms, so a call can take about 4 s before
        // it gives up with false. qWaitFor() keeps the event loop running while it polls, which
        // lets a transition in progress finish.
        if (!QTest::qWaitFor([this] { return !cpu()->inTransition(); }, 2000))
            return false;
        machine()->setState(state);
        // The state alone is not enough: transitions() looks at inTransition() right after its
        // signal, so the machine must be at rest when this returns.
        return QTest::qWaitFor([this, state] { return machine()->state() == state && !cpu()->inTransition(); }, 2000);
    }

    // machine() and cpu() reach through the group, so a pointer taken from them must not be used
    // after the fixture is gone.
    std::unique_ptr<LoadedGroupFixture> group;
};

// One fixture for the rows of a table.
std::unique_ptr<Fixture> shared;

} // namespace

// QTest runs the slots in the order of their declaration, with init() and cleanup() around each
// one. For a test with a table they run around each row, not once around the whole table.
class TestCpuStateMachine : public QObject
{
    Q_OBJECT

private slots:
    // One environment lives at a time: the table's fixture goes before any other test.
    void init()
    {
        // As init() runs before each row too, the name check is what keeps the fixture from one
        // row of the table to the next. currentTestFunction() gives the function's name without
        // the row's.
        if (QLatin1String(QTest::currentTestFunction()) != QLatin1String("transitions"))
            shared.reset();
    }
    // Runs after a failed test as well, so a factor set by one test does not change the delays of
    // the next.
    void cleanup() { TimerScale::setFactor(1); }
    // Needed when no other test follows the table, for example when it alone is chosen on the
    // command line. Left to the end of the program, the fixture would be destroyed after the
    // application object.
    void cleanupTestCase() { shared.reset(); }
    void transitions_data();
    void transitions();
    void energySavingEndsLater();
    void technicianInterventionMarksTheMenuVisited();
    void stateNames_data();
    void stateNames();
    void simulatedStartUp();
    void qmlReadsTheState();
};

// A row gives the state to start from, the emitting object, the signal's name and the state to end
// in. Where the last equals the first, the row shows that the trigger leaves that state alone, and
// transitions() then also checks that no transition begins.
void TestCpuStateMachine::transitions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("expected");
    // The machine's pending answer in the fixture: the board is up, the boilers are not filled.
    int const pending = Cpu::StateCheckInstallation;
    // Direct states, from any state.
    QTest::newRow("no configuration, from start") << int(Cpu::StateStart) << "machine"
                                                  << "noConfigurationLoad" << int(Cpu::StateTechnicalIntervention);
    QTest::newRow("no configuration, from heating") << int(Cpu::StateHeating) << "machine"
                                                    << "noConfigurationLoad" << int(Cpu::StateTechnicalIntervention);
    QTest::newRow("communication started") << int(Cpu::StateReady) << "manager"
                                           << "commWithABStarted" << int(Cpu::StateInit);
    // Leaving the screensaver does not ask for the pending answer: dispensing goes straight to
    // ready, while ready and heating stay as they are.
    QTest::newRow("screensaver exited while dispensing") << int(Cpu::StateBeverageErogation) << "machine"
                                                         << "screensaverExited" << int(Cpu::StateReady);
    QTest::newRow("screensaver exited when ready") << int(Cpu::StateReady) << "machine"
                                                   << "screensaverExited" << int(Cpu::StateReady);
    QTest::newRow("screensaver exited while heating") << int(Cpu::StateHeating) << "machine"
                                                      << "screensaverExited" << int(Cpu::StateHeating);
    // Pending answers, from any state.
    QTest::newRow("initialisation failed") << int(Cpu::StateReady) << "manager"
                                           << "initializationFailed" << pending;
    QTest::newRow("manager entered a state") << int(Cpu::StateReady) << "manager"
                                             << "stateEnter" << pending;
    QTest::newRow("technical intervention started") << int(Cpu::StateReady) << "machine"
                                                    << "technicalInterventionStarted" << pending;
    QTest::newRow("check boiler phase") << int(Cpu::StateReady) << "database"
                                        << "phaseCheckBoiler" << pending;
    QTest::newRow("ready phase") << int(Cpu::StateHeating) << "database"
                                 << "phaseReady" << pending;
    QTest::newRow("heating phase") << int(Cpu::StateReady) << "database"
                                   << "phaseHeating" << pending;
    QTest::newRow("dispensing started") << int(Cpu::StateReady) << "machine"
                                        << "erogationStarted" << pending;
    QTest::newRow("cup removed") << int(Cpu::StateBeverageErogation) << "machine"
                                 << "erogationDoneCupRemoved" << pending;
    QTest::newRow("out of order") << int(Cpu::StateReady) << "machine"
                                  << "outOfOrderOn" << pending;
    // The signal is emitted by hand while the flag stays false. It is the signal that makes the
    // machine state be asked for again, and the answer is still the installation check.
    QTest::newRow("boiler filled") << int(Cpu::StateHeating) << "machine"
                                   << "isBoilerFilledChanged" << pending;
    QTest::newRow("brewer prompt") << int(Cpu::StateReady) << "machine"
                                   << "espressoBrewerInitPromptedChanged" << pending;
    QTest::newRow("water answer awaited") << int(Cpu::StateReady) << "machine"
                                          << "emptyWaterWaitingAnswerChanged" << pending;
    QTest::newRow("all dispensed") << int(Cpu::StateBeverageErogation) << "machine"
                                   << "allErogationDone" << pending;
    // By the current state.
    QTest::newRow("out of order off, out of service") << int(Cpu::StateOutOfService) << "machine"
                                                      << "outOfOrderOff" << pending;
    // In this table the end of out of order moves the state from out of service and from the
    // technician's intervention. From ready the trigger is logged and nothing else happens.
    QTest::newRow("out of order off, ready") << int(Cpu::StateReady) << "machine"
                                             << "outOfOrderOff" << int(Cpu::StateReady);
    QTest::newRow("automatic installation, checking")
        << int(Cpu::StateCheckInstallation) << "database"
        << "startBoilersAutomaticInstallationPhase" << int(Cpu::StateInstalling);
    // The same phase turns the installation check into installing, but does not pull a ready
    // machine back into an installation.
    QTest::newRow("automatic installation, ready") << int(Cpu::StateReady) << "database"
                                                   << "startBoilersAutomaticInstallationPhase" << int(Cpu::StateReady);
    QTest::newRow("energy saving, ready") << int(Cpu::StateReady) << "machine"
                                          << "energySavingStarted" << int(Cpu::StateEnergySaving);
    QTest::newRow("energy saving, heating") << int(Cpu::StateHeating) << "machine"
                                            << "energySavingStarted" << int(Cpu::StateHeating);
    // Cleaning may begin from ready or from the state that asks for it; the heating row shows a
    // state that ignores the request.
    QTest::newRow("cleaning, ready") << int(Cpu::StateReady) << "machine"
                                     << "automaticCleaningStarted" << int(Cpu::StateCleaning);
    QTest::newRow("cleaning, needs cleaning") << int(Cpu::StateNeedCleaning) << "machine"
                                              << "automaticCleaningStarted" << int(Cpu::StateCleaning);
    QTest::newRow("cleaning, heating") << int(Cpu::StateHeating) << "machine"
                                       << "automaticCleaningStarted" << int(Cpu::StateHeating);
    // The end of cleaning leads to the pending answer and not straight back to ready, so a
    // condition that arose meanwhile is taken into account.
    QTest::newRow("cleaning finished") << int(Cpu::StateCleaning) << "machine"
                                       << "automaticCleaningFinished" << pending;
    QTest::newRow("cleaning finished, ready") << int(Cpu::StateReady) << "machine"
                                              << "automaticCleaningFinished" << int(Cpu::StateReady);
    // From energy saving itself the signal acts after a delay, so it has its own test,
    // energySavingEndsLater(). As a row here it would fail the check that a transition begins at
    // once.
    QTest::newRow("energy saving finished, ready") << int(Cpu::StateReady) << "machine"
                                                   << "energySavingFinished" << int(Cpu::StateReady);
    QTest::newRow("out of order off, technician") << int(Cpu::StateTechnicalIntervention) << "machine"
                                                  << "outOfOrderOff" << pending;
    QTest::newRow("technician finished") << int(Cpu::StateTechnicalIntervention) << "machine"
                                         << "technicalInterventionFinished" << pending;
    QTest::newRow("technician finished, ready") << int(Cpu::StateReady) << "machine"
                                                << "technicalInterventionFinished" << int(Cpu::StateReady);
}

// The checks follow the course of a transition: the trigger is logged and the transition begun by
// the time the signal returns, then the expected state is awaited, then the rest.
void TestCpuStateMachine::transitions()
{
    QFETCH(int, from);
    QFETCH(QString, sender);
    QFETCH(QString, signal);
    QFETCH(int, expected);
    // Built by whichever row runs first, so a single row picked on the command line works too.
    if (!shared)
        shared = std::make_unique<Fixture>();
    Machine *machine = shared->machine();
    M *manager = machine->erogationManager();
    // A manager entering a state is itself a trigger, so it has to be settled before the start
    // state is entered. Once it is initialised, later rows skip the wait.
    if (manager->state() != M::StateInitializationDone) {
        manager->setState(M::StateInitializationDone, true);
        QTRY_COMPARE(manager->state(), int(M::StateInitializationDone));
    }
    // Changing this flag is a trigger as well, so it is cleared before enter() and not after. It
    // also keeps the pending answer at the installation check that the table expects.
    machine->setIsBoilerFilled(false);
    QVERIFY(shared->enter(from));
    // A sender other than "manager" or "database" means the machine. The casts give the three
    // branches one common type.
    QObject *emitter = sender == "manager" ? static_cast<QObject *>(manager)
        : sender == "database"             ? static_cast<QObject *>(machine->localVirtualDatabase())
                                           : static_cast<QObject *>(machine);

    // Created after enter(), so that what was logged on the way to the start state cannot satisfy
    // the checks below.
    LogCatcher log;
    // The signal is looked up by its name without arguments, so a misspelt name in the table fails
    // here. The next lines read the log with no wait, which relies on the call being made
    // directly.
    QVERIFY(QMetaObject::invokeMethod(emitter, qPrintable(signal)));
    QVERIFY(log.contains(QStringLiteral("Trigger: "), LogLevel::Debug));
    QVERIFY(log.contains(signal, LogLevel::Debug));
    // An unchanged state begins no transition.
    QCOMPARE(shared->cpu()->inTransition(), expected != from);
    // The machine's state is awaited first and the CPU's own state is compared after the
    // transition has ended, so both have to agree at rest.
    QTRY_COMPARE(machine->state(), expected);
    QTRY_VERIFY(!shared->cpu()->inTransition());
    QCOMPARE(shared->cpu()->state(), expected);
}

// The end of energy saving is deferred: the test looks shortly after the signal for no change at
// all, then waits for exactly one change, to the pending answer.
void TestCpuStateMachine::energySavingEndsLater()
{
    // Set before the fixture exists, so that it holds for the whole test. It may shorten the
    // delay, but the delay must stay longer than the 50 ms looked at below.
    TimerScale::setFactor(0.5);
    Fixture fixture;
    Machine *machine = fixture.machine();
    machine->erogationManager()->setState(M::StateInitializationDone, true);
    QTRY_COMPARE(machine->erogationManager()->state(), int(M::StateInitializationDone));
    QVERIFY(fixture.enter(Cpu::StateEnergySaving));
    // Created after energy saving was entered, so that entry is not counted.
    QSignalSpy changes(machine, &Machine::stateChanged);
    emit machine->energySavingFinished();
    // The board is told nothing now, and the state stays for the delay.
    QVERIFY(!fixture.cpu()->inTransition());
    QTest::qWait(50);
    QCOMPARE(machine->state(), int(Cpu::StateEnergySaving));
    QCOMPARE(changes.count(), 0);
    // QTRY_COMPARE gives up after 5 s by default, so the scaled delay has to end within that time.
    QTRY_COMPARE(machine->state(), int(Cpu::StateCheckInstallation));
    QCOMPARE(changes.count(), 1);
}

void TestCpuStateMachine::technicianInterventionMarksTheMenuVisited()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    machine->erogationManager()->setState(M::StateInitializationDone, true);
    QTRY_COMPARE(machine->erogationManager()->state(), int(M::StateInitializationDone));
    QVERIFY(fixture.enter(Cpu::StateReady));
    // Shows that neither the set-up nor entering ready sets the flag, so the check at the end can
    // only be met by the technician's state.
    QVERIFY(!machine->technicianMenuVisited());
    QVERIFY(fixture.enter(Cpu::StateTechnicalIntervention));
    QVERIFY(machine->technicianMenuVisited());
}

void TestCpuStateMachine::stateNames_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    // The states are written as plain numbers, so a renumbered enumerator fails here; a row
    // written with the enumerator itself would not notice.
    QTest::newRow("transition") << -2 << "Transition";
    QTest::newRow("invalid") << -1 << "InvalidState";
    QTest::newRow("start") << 0 << "StateStart";
    QTest::newRow("init") << 1 << "StateInit";
    QTest::newRow("out of service") << 2 << "StateOutOfService";
    QTest::newRow("check installation") << 3 << "StateCheckInstallation";
    QTest::newRow("installing") << 4 << "StateInstalling";
    QTest::newRow("heating") << 5 << "StateHeating";
    QTest::newRow("ready") << 6 << "StateReady";
    QTest::newRow("cleaning") << 7 << "StateCleaning";
    QTest::newRow("need cleaning") << 8 << "StateNeedCleaning";
    QTest::newRow("energy saving") << 9 << "StateEnergySaving";
    QTest::newRow("technician") << 10 << "StateTechnicalIntervention";
    QTest::newRow("dispensing") << 11 << "StateBeverageErogation";
    QTest::newRow("brewer prompt") << 12 << "StatePromptEspressoBrewerInit";
    // One past the last named state: the number is put into the text, so 13 gives "Undefined (13)"
    // instead of an empty name.
    QTest::newRow("other") << 13 << "Undefined (13)";
}

void TestCpuStateMachine::stateNames()
{
    QFETCH(int, state);
    // A state machine without a Machine is enough, as the name depends on the number passed in
    // alone.
    Cpu machine;
    QTEST(machine.stateToString(state), "name");
}

// The board brought up by the simulated board: the machine's state follows the manager and the family
// database's phases, each pending answer given by the machine.
void TestCpuStateMachine::simulatedStartUp()
{
    // Switched on before the bus and the group are built, so both live wholly under the
    // simulation.
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    TimerScale::setFactor(0.02);
    {
        // Declared before the group and therefore destroyed after it: the simulated bus is there
        // for as long as the group can use it.
        SimulatedCanBus bus;
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.prepareSettings = [](TestCoreSettings &settings) {
            VeltaMiravelFixture::addBoardTable(settings);
            settings.erogationProtocolFactory = [] { return new TestVeltaMiravelProtocol; };
            settings.localVirtualDatabaseFactory = [] { return new VeltaMiravelTamberLocalVirtualDatabase; };
        };
        LoadedGroupFixture group(options);
        QVERIFY(group.isReady());
        group.environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
        Machine *machine = group.environment()->machine();
        machine->setIsFieldFirstStart(false);
        machine->setIsFactoryFirstStart(false);
        QStringList states;
        // Connected before the configuration is loaded, so the record starts with the change to
        // StateStart.
        connect(machine, &Machine::stateChanged, machine,
            [&states, machine] { states.append(machine->cpuStateMachine()->stateToString(machine->state())); });
        QSignalSpy ready(machine->localVirtualDatabase(), &AbstractLocalVirtualDatabase::phaseReady);
        // The order matters: load() fills the configuration, so the two settings below are changed
        // after it, and before makeCurrent() puts the configuration to use.
        QVERIFY(group.configuration()->load());
        // No brewer initialisation asked at boot: the start-up ends ready.
        group.configuration()->espressoSettings()->setBrewerInitOnBoot(false);
        // Nor energy saving, whose bands would depend on the time of day.
        group.configuration()->machineSettings()->energySavingSettings()->setEnable(false);
        group.makeCurrent(group.configuration());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 10000);
        // The phase signal can arrive while the state machine is still on its way to ready, so the
        // list of states is compared only once it rests.
        QTRY_VERIFY(!machine->cpuStateMachine()->inTransition());
        // The heating phase reports the boilers filled before their heating: the machine is ready for a moment.
        QCOMPARE(states.join(' '),
            QStringLiteral("StateStart StateInit StateCheckInstallation StateReady StateHeating StateReady"));
        QVERIFY(machine->isWaterChecked());
    }
    // Switched off after the block has destroyed the group and the bus, so the next test starts
    // without the simulation.
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}

// The user interfaces read the CPU state and the notification list.
void TestCpuStateMachine::qmlReadsTheState()
{
    // QML needs the types for their enumerators, such as CpuStateMachine.StateReady. They are
    // registered before the component that imports com.zt is compiled.
    qmlRegisterUncreatableType<CpuStateMachine>("com.zt", 1, 0, "CpuStateMachine", "CpuStateMachine is read only");
    qmlRegisterUncreatableType<Notification>("com.zt", 1, 0, "Notification", "Notification is read only");
    // Lives outside the block, so that warnings from bindings evaluated during the teardown of the
    // engine and the machine are caught too.
    QmlWarningCollector warnings;
    {
        Fixture fixture;
        Machine *machine = fixture.machine();
        QVERIFY(fixture.enter(Cpu::StateReady));
        // Declared after the fixture, so the engine and its bindings go before the machine they
        // read.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("machine", machine);
        QQmlComponent component(&engine);
        // The count guards the access to the first notification: reading a title from an empty
        // list would give a QML warning, and the test allows none. stateName() is a call and not a
        // property, so its text is compared before the state changes.
        component.setData(R"(
            import QtQml 2.15
            import com.zt 1.0
            QtObject {
                property bool ready: machine.cpuStateMachine.state === CpuStateMachine.StateReady
                property int state: machine.state
                property string name: machine.cpuStateMachine.stateName()
                property int count: machine.notifications.length
                property string title: count > 0 ? machine.notifications[0].title : ""
                property bool error: count > 0 && machine.notifications[0].type === Notification.Error
            })",
            QUrl("qrc:/CpuState.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(root->property("ready").toBool());
        QCOMPARE(root->property("state").toInt(), int(Cpu::StateReady));
        QCOMPARE(root->property("name").toString(), QStringLiteral("StateReady"));
        QCOMPARE(root->property("count").toInt(), 0);
        // No wait follows: the bindings are updated while the failure's signals are being
        // delivered.
        machine->failure(FailureCommonList::FailureEmptyWater)->setIsActive(true);
        QCOMPARE(root->property("count").toInt(), 1);
        QCOMPARE(root->property("title").toString(), QStringLiteral("No water"));
        QVERIFY(root->property("error").toBool());
        QVERIFY(fixture.enter(Cpu::StateHeating));
        QCOMPARE(root->property("state").toInt(), int(Cpu::StateHeating));
        QVERIFY(!root->property("ready").toBool());
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Needs no display: the component above imports QtQml alone, without visual items.
QTEST_GUILESS_MAIN(TestCpuStateMachine)
#include "tst_cpustatemachine.moc"
