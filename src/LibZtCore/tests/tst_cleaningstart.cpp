/*
 * Checks how the machine starts a cleaning, puts it off and takes it up again. Fixture builds a
 * machine whose buzzer, dispensing protocol and CAN bus are test doubles, FileCupSensor adds a cup
 * sensor driven by a text file, and enterState() brings the CPU state machine where a test needs
 * it. Cleanings go in through startCleaning(), clean() or the inactivity calls, and results are
 * read from signals, log lines, timers and the lists of postponed work. The clock and the timer
 * scale are shared by the whole process, so cleanup() resets them after each test.
 */
#include "BeverageFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "RecordingOutputController.h"
#include "SimulatedCanBus.h"
#include "TestClock.h"
#include "TestCoreSettings.h"
#include "TestErogationProtocol.h"

#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TimeCleaning.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "recipes/Pump.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using C = CleaningSettings;
using F = FailureCommonList;
using S = CpuStateMachine;

// Needed so that the enum arguments of the rinse signal can be kept as QVariant by a signal spy
// and passed by name to startCleaning().
Q_DECLARE_METATYPE(CleaningSettings::RinsingType)
Q_DECLARE_METATYPE(CleaningSettings::RinsingMode)
Q_DECLARE_METATYPE(CleaningSettings::RinsingState)

namespace {

namespace EnvVars = zttools::envvar::EnvVars;

// Fills the buzzer's entry in the output table. buzzed() looks for the output id and not for this
// number.
constexpr int BuzzerGpio = 21;

// A loaded configuration with one instant pump, the machine with a board that accepts cleanings (or not) and a
// recorded buzzer.
class Fixture
{
public:
    // The argument &controller is valid here because that member is declared, and so initialised,
    // before beverage. The factory in settings() fills it in later.
    Fixture()
        : bus(std::make_unique<SimulatedCanBus>())
        , beverage(settings(&controller), CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule)
    {
        // Lets cleanings be accepted by default. startCleaning() switches this off for the rows
        // that expect a refusal.
        manager()->setActuatorBoardConfigured(true);
        // Adds the failures that the machine does not have yet, up to but not including
        // FailureMaxUUID, so that tests can set one by its id. Existing failures are kept and not
        // added twice.
        for (int id = F::FailureEmptyWater; id < F::FailureMaxUUID; ++id)
            if (!machine()->failure(F::FailureID(id)))
                machine()->addFailure(F::FailureID(id), QStringLiteral("F%1").arg(id));
        // Three pumps with different water cycles, so the protocol's pump order holds more than
        // one kind.
        addPump(InputsOutputs::Instant1Pump, Pump::SolubWithSolubBoilerCycle);
        addPump(InputsOutputs::Instant2Pump, Pump::EspressoCycle);
        addPump(InputsOutputs::Instant3Pump, Pump::TeaBrewerCycle);
    }

    void addPump(InputsOutputs::LogicalPumpId id, Pump::WaterCycle cycle)
    {
        // The fixture owns the pump and the protocol gets a plain pointer. Growth of the vector
        // moves the unique_ptr and not the pump, so earlier pointers in pumpOrder stay valid.
        pumps.push_back(makeTestPump(id, InputsOutputs::InstantBoiler, Pump::Orange, 0, cycle));
        protocol()->pumpOrder.append(pumps.back().get());
    }

    // Static because it runs while the fixture's members are still being initialised. The argument
    // is the address of the pointer to fill, as the controller does not exist until the factory is
    // called.
    static std::unique_ptr<TestCoreSettings> settings(RecordingOutputController **controller)
    {
        auto made = std::make_unique<TestCoreSettings>();
        // Captures the address by value, so the lambda may outlive this function as long as the
        // fixture exists. If the factory is called again, the pointer follows the newest
        // controller.
        made->controllerFactory = [controller] {
            return *controller = new RecordingOutputController({ { HardwareEnvironment::OutputBuzzer, BuzzerGpio } });
        };
        made->erogationProtocolFactory = [] {
            auto *protocol = new TestErogationProtocol;
            protocol->recipeMessages = { { 10, { 0 } } };
            return protocol;
        };
        return made;
    }

    Machine *machine() const { return beverage.machine(); }
    ErogationManager *manager() const { return machine()->erogationManager(); }
    TestErogationProtocol *protocol() const
    {
        // Gives null if the manager runs another kind of protocol.
        return qobject_cast<TestErogationProtocol *>(manager()->erogationProtocol());
    }
    CleaningSettings *cleaning() const { return beverage.configuration()->cleaningSettings(); }
    PhysicalMachine *physical() const { return beverage.configuration()->physicalMachine(); }
    // Ends the running cleaning on the board's side, as its last dispensing would.
    void endCleaning()
    {
        // The plan entry returned by currentTimeCleaning() is not reset here. A test that needs it
        // null sets that itself.
        manager()->clearCleaningList();
        manager()->setIsErogating(false);
        machine()->setModule(C::RinsingNotValid);
    }
    // Asks for the deep energy mode that many times during a dispensing, which postpones each request.
    bool postponeDeepMode(int times)
    {
        // The flag has to be on during the requests, since a running dispensing is what makes the
        // machine postpone them.
        manager()->setIsErogating(true);
        bool asked = true;
        // Stops asking after the first call that cannot be made. The result tells whether the slot
        // was found and called, not whether a mode was postponed, so callers check the list size
        // as well.
        for (int i = 0; i < times; ++i)
            asked = asked
                && QMetaObject::invokeMethod(
                    machine(), "changeEnergySavingStatesOrConditions", Q_ARG(int, EnergySavingSettings::DeepMode));
        manager()->setIsErogating(false);
        return asked;
    }
    // Looks through the whole record since the controller was made, so one earlier beep is enough
    // for true.
    bool buzzed() const
    {
        for (RecordingOutputController::Switch const &item : controller->switches())
            if (item.output == int(HardwareEnvironment::OutputBuzzer) && item.on)
                return true;
        return false;
    }
    // The module's inactivity cleaning, the only one configured.
    InactivityCleaning *inactivity(C::RinsingType module) const
    {
        // The list is replaced by this one entry. The lookup that follows returns null if it did
        // not arrive, which the caller checks.
        auto *made = new InactivityCleaning;
        made->setModule(module);
        cleaning()->setInactivityCleaning({ made });
        return cleaning()->inactivitiyCleaning(module);
    }

    // The order of these members matters. If controller came after beverage, its null initialiser
    // would wipe the pointer that the factory may have stored while beverage was built. The bus is
    // there before the machine and goes after it, and the pumps, declared last, are destroyed
    // first.
    RecordingOutputController *controller = nullptr;
    std::unique_ptr<SimulatedCanBus> bus;
    BeverageFixture beverage;
    std::vector<std::unique_ptr<Pump>> pumps;
};

// A cup sensor simulated from a file: "20" a cup, "200" none.
class FileCupSensor
{
public:
    explicit FileCupSensor(Fixture &fixture)
    {
        // The file gets its content and the variables get their values before createCupSensor(),
        // so the sensor finds a complete file reading no cup at its first look.
        file = folder.filePath(QStringLiteral("cupsensor.txt"));
        setCup(false);
        EnvVars::CupSensorSimulation.set(true);
        EnvVars::CupSensorSimulationFilePath.set(file);
        fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
        fixture.machine()->createCupSensor();
    }
    ~FileCupSensor()
    {
        // The variables belong to the process, so without this reset a later test would still have
        // the simulation switched on.
        EnvVars::CupSensorSimulation.set(false);
        EnvVars::CupSensorSimulationFilePath.setStringValueOpt(zttools::envvar::EnvVar::ValueType::Env, {});
    }
    // Writes the file in place (same length, never truncated, so that the sensor's loop never reads it half
    // written) and waits for the sensor to read it.
    bool setCup(bool present)
    {
        // ReadWrite does not empty the file. Both texts are four bytes long, so one fully replaces
        // the other, and a short write is reported as a failure.
        QFile out(file);
        if (!out.open(QIODevice::ReadWrite) || !out.seek(0)
            || out.write(present ? QByteArrayLiteral("020\n") : QByteArrayLiteral("200\n")) != 4)
            return false;
        // Closing flushes the bytes to disk. Without it the wait below could run while the new
        // value still sits in the buffer.
        out.close();
        AbstractCupSensor *sensor = gCoreEnv ? gCoreEnv->cupSensor() : nullptr;
        // With no sensor yet, as may be the case in the constructor, there is nothing to wait for.
        // Otherwise events are processed for up to five seconds until the sensor agrees, so
        // reactions to the cup change can run before this returns.
        return !sensor || QTest::qWaitFor([sensor, present] { return sensor->isAnyCupPresent(true) == present; }, 5000);
    }

    QTemporaryDir folder;
    QString file;
};

// Forces the CPU state machine into the state; false when it did not get there.
bool enterState(Machine *machine, int state)
{
    // A running transition must end before the new state is asked for, and arrival counts once the
    // state matches and no transition is left. Each wait is limited to five seconds.
    CpuStateMachine *cpu = machine->cpuStateMachine();
    if (!QTest::qWaitFor([cpu] { return !cpu->inTransition(); }, 5000) || !cpu->setState(state, true))
        return false;
    return QTest::qWaitFor([cpu, state] { return cpu->state() == state && !cpu->inTransition(); }, 5000);
}

// The fields are in the order of the signal's arguments, since lastEvent() fills them by position.
// The value -1 stands for no event.
struct RinseEvent
{
    int type = -1;
    int mode = -1;
    int state = -1;
    bool fix = false;
};

RinseEvent lastEvent(QSignalSpy const &spy)
{
    // Reading the last entry of an empty spy is not allowed, so no signal gives the default event
    // instead.
    if (spy.isEmpty())
        return {};
    QList<QVariant> const &arguments = spy.last();
    return { arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toInt(), arguments.at(3).toBool() };
}

} // namespace

// Starting cleanings: the rinse events, the scheduled cleaning and its postponement, the inactivity rinses.
class TestCleaningStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Keeps the local times of these tests clear of clock changes, so that a step of some
        // seconds is just that on the clock.
        TestClock::useZoneWithoutSummerTime();
        qRegisterMetaType<CleaningSettings::RinsingType>();
        qRegisterMetaType<CleaningSettings::RinsingMode>();
        qRegisterMetaType<CleaningSettings::RinsingState>();
    }
    // Runs after each data row, also after a failed one. A failed check returns from the test at
    // once, so a reset at the end of the test itself could be skipped.
    void cleanup()
    {
        TimerScale::setFactor(1);
        LocalClock::setSource({});
    }
    void rinseEvent_data();
    void rinseEvent();
    void startCleaning_data();
    void startCleaning();
    void startFromQml();
    void clean_data();
    void clean();
    void retryWithoutCupSensor();
    void resumePostponed();
    void resumeOnLeavingTheMenu();
    void inactivityCleaning_data();
    void inactivityCleaning();
    void configurationChangeDropsCleanings();
};

void TestCleaningStart::rinseEvent_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("givenDose");
    // The expected modes are 1 for manual, 2 for a planned rinse, 3 for a given dose and 4 for a
    // planned cleaning module.
    QTest::addColumn<int>("mode");

    int const started = C::RinsingStateStarted;
    // Start: from a page, from the plan, from an inactivity rinse.
    QTest::newRow("manual rinse") << int(C::RinsingMixer) << started << false << false << 1;
    QTest::newRow("manual cleaning module") << int(C::RinsingBrewerWithTablet) << started << false << false << 1;
    QTest::newRow("planned rinse") << int(C::RinsingMixer) << started << true << false << 2;
    // The tablet, complete milk and advanced complete modules turn a planned start into mode 4,
    // while the plain complete machine stays at 2.
    QTest::newRow("planned tablet cleaning") << int(C::RinsingBrewerWithTablet) << started << true << false << 4;
    QTest::newRow("planned complete milk") << int(C::RinsingMilkComplete) << started << true << false << 4;
    QTest::newRow("planned advanced complete")
        << int(C::RinsingCompleteMachineAdvance) << started << true << false << 4;
    QTest::newRow("planned complete machine") << int(C::RinsingCompleteMachine) << started << true << false << 2;
    QTest::newRow("given dose") << int(C::RinsingBrewer) << started << true << true << 3;
    // The given dose decides before the automatic flag is looked at, so the mode is 3 with either
    // value of it.
    QTest::newRow("given dose, not automatic") << int(C::RinsingTeaBrewer) << started << false << true << 3;
    // End: a cleaning module, another module, a failure.
    QTest::newRow("end of a planned cleaning")
        << int(C::RinsingBrewerWithTablet) << int(C::RinsingStateFinished) << true << false << 4;
    QTest::newRow("end of a manual rinse")
        << int(C::RinsingMixer) << int(C::RinsingStateRinseFinished) << false << false << 1;
    QTest::newRow("end of the tea-brewer inactivity rinse")
        << int(C::RinsingTeaBrewer) << int(C::RinsingStateRinseFinished) << true << true << 3;
    // The state does not influence the mode: started, finished and failed events of the same kind
    // of cleaning carry the same number.
    QTest::newRow("failed planned rinse") << int(C::RinsingMixer) << int(C::RinsingStateFailed) << true << false << 2;
}

void TestCleaningStart::rinseEvent()
{
    QFETCH(int, module);
    QFETCH(int, state);
    QFETCH(bool, automatic);
    QFETCH(bool, givenDose);
    QFETCH(int, mode);

    Fixture fixture;
    QSignalSpy events(fixture.machine(), &Machine::notifyCleanRinseEvent);
    fixture.machine()->emitNotifyCleanRinseEvent(C::RinsingType(module), C::RinsingState(state), automatic, givenDose);
    QCOMPARE(events.count(), 1);
    RinseEvent const event = lastEvent(events);
    QCOMPARE(event.type, module);
    QCOMPARE(event.mode, mode);
    QCOMPARE(event.state, state);
    // Before the tablet failure is set, just the complete machine may claim to fix something.
    QVERIFY(!event.fix || module == C::RinsingCompleteMachine);

    // Whether it fixes a blocking failure is the module's own answer.
    fixture.machine()->setFailureState(F::FailureNeedTabletRinsing, 1, true);
    fixture.machine()->emitNotifyCleanRinseEvent(C::RinsingType(module), C::RinsingState(state), automatic, givenDose);
    QCOMPARE(lastEvent(events).fix, fixture.machine()->isCleaningFixingBlockingFailure(C::RinsingType(module)));
    // Mode and fix are separate answers. A planned complete milk cleaning has mode 4, yet it does
    // not fix the missing tablet rinse.
    QCOMPARE(lastEvent(events).fix,
        module == C::RinsingBrewerWithTablet || module == C::RinsingCompleteMachine
            || module == C::RinsingCompleteMachineAdvance);
}

void TestCleaningStart::startCleaning_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("givenDose");
    // Set through the board's configured flag, and also the expected return value of
    // startCleaning().
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<int>("mode");

    int const complete = C::RinsingCompleteMachine;
    QTest::newRow("planned, accepted") << true << false << true << complete << false << 2;
    // A refused start sends no rinse event, so the -1 in the mode column is not compared.
    QTest::newRow("planned, refused") << true << false << false << complete << false << -1;
    QTest::newRow("planned cleaning module") << true << false << true << int(C::RinsingBrewerWithTablet) << false << 4;
    QTest::newRow("manual, accepted, with a beep") << false << false << true << complete << true << 1;
    QTest::newRow("manual, refused, with a beep") << false << false << false << complete << true << -1;
    QTest::newRow("tea brewer, given dose") << true << true << true << int(C::RinsingTeaBrewer) << false << 3;
}

void TestCleaningStart::startCleaning()
{
    QFETCH(bool, automatic);
    QFETCH(bool, givenDose);
    QFETCH(bool, accepted);
    QFETCH(int, module);
    QFETCH(bool, beep);
    QFETCH(int, mode);

    Fixture fixture;
    QVERIFY(fixture.controller);
    fixture.physical()->setHasTeaBrewer(true);
    fixture.manager()->setActuatorBoardConfigured(accepted);
    // Tells the protocol whether a beep belongs before the cleaning, which is independent of
    // whether the board accepts it.
    fixture.protocol()->beepBeforeClean = beep;
    Machine *machine = fixture.machine();
    TimeCleaning planned;
    QSignalSpy started(machine, &Machine::automaticCleaningStarted);
    QSignalSpy events(machine, &Machine::notifyCleanRinseEvent);
    QSignalSpy moduleChanged(machine, &Machine::moduleChanged);

    // The plan entry is passed in all rows, also the manual ones. The machine may keep it just for
    // an automatic start that was accepted, so a manual start leaves currentTimeCleaning() null.
    QCOMPARE(machine->startCleaning(C::RinsingType(module), 120, automatic, givenDose, &planned), accepted);
    QCOMPARE(started.count(), automatic && accepted ? 1 : 0);
    QCOMPARE(machine->currentTimeCleaning(), automatic && accepted ? &planned : nullptr);
    // Holds for refused starts too, so a module change alone does not mean that a cleaning is
    // running.
    QVERIFY(moduleChanged.count() >= 1);
    QCOMPARE(events.count(), accepted ? 1 : 0);
    if (accepted) {
        RinseEvent const event = lastEvent(events);
        QCOMPARE(event.type, module);
        QCOMPARE(event.mode, mode);
        QCOMPARE(event.state, int(C::RinsingStateStarted));
    }
    // Needs both the tea brewer module and the given dose. A planned complete machine cleaning is
    // automatic and still gives false.
    QCOMPARE(machine->isAutomaticTeaBrewerCleaning(), module == C::RinsingTeaBrewer && givenDose);
    // The beep comes before the board is asked, accepted or not.
    if (beep)
        QTRY_VERIFY(fixture.buzzed());
    else
        QVERIFY(!fixture.buzzed());
}

// QML passes three arguments: never the given-dose mode.
void TestCleaningStart::startFromQml()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    QSignalSpy events(machine, &Machine::notifyCleanRinseEvent);
    for (bool automatic : { false, true }) {
        for (C::RinsingType module : { C::RinsingCompleteMachine, C::RinsingBrewerWithTablet }) {
            bool accepted = false;
            // The call goes by name with three arguments, so the given-dose flag and the plan
            // entry take their defaults. This also checks that the three-argument form can be
            // invoked at all.
            QVERIFY(QMetaObject::invokeMethod(machine, "startCleaning", Q_RETURN_ARG(bool, accepted),
                Q_ARG(CleaningSettings::RinsingType, module), Q_ARG(int, 100), Q_ARG(bool, automatic)));
            QVERIFY(accepted);
            // Without a given dose mode 3 cannot occur: a manual start gives 1, a planned tablet
            // cleaning 4 and a planned complete machine 2.
            int const expected = !automatic ? 1 : module == C::RinsingBrewerWithTablet ? 4 : 2;
            QCOMPARE(lastEvent(events).mode, expected);
            // Ends this cleaning so that the next start in the loop is not refused because one is
            // still running.
            fixture.endCleaning();
        }
    }
    // Two flags times two modules, with one event for each start.
    QCOMPARE(events.count(), 4);
}

void TestCleaningStart::clean_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("sensor");
    QTest::addColumn<bool>("cup");
    QTest::addColumn<int>("secondsSinceDispensing"); // -1: no dispensing yet
    // Started means it runs at once. A cleaning that has to wait is put in the postponed list when
    // there is a cup sensor, and tried again by a timer when there is none.
    QTest::addColumn<QString>("outcome"); // started, listed, retried

    QTest::newRow("ready, no sensor, no dispensing") << int(S::StateReady) << false << false << -1 << "started";
    QTest::newRow("need cleaning") << int(S::StateNeedCleaning) << false << false << -1 << "started";
    QTest::newRow("energy saving") << int(S::StateEnergySaving) << false << false << -1 << "started";
    // Without a sensor, 30 seconds must have passed since the last dispensing, as a cup may still
    // be standing there. So 20 seconds postpones the cleaning and 40 seconds lets it start.
    QTest::newRow("20 s after a dispensing") << int(S::StateReady) << false << false << 20 << "retried";
    QTest::newRow("40 s after a dispensing") << int(S::StateReady) << false << false << 40 << "started";
    QTest::newRow("cleaning, no sensor") << int(S::StateCleaning) << false << false << -1 << "retried";
    QTest::newRow("technical intervention, no sensor")
        << int(S::StateTechnicalIntervention) << false << false << -1 << "retried";
    QTest::newRow("dispensing, no sensor") << int(S::StateBeverageErogation) << false << false << -1 << "retried";
    QTest::newRow("sensor, no cup") << int(S::StateReady) << true << false << -1 << "started";
    // With a sensor the time since the dispensing does not count.
    QTest::newRow("sensor, no cup, just after a dispensing") << int(S::StateReady) << true << false << 5 << "started";
    QTest::newRow("sensor, a cup") << int(S::StateReady) << true << true << -1 << "listed";
    // A free cup place is not enough: the state must also allow a cleaning.
    QTest::newRow("sensor, no cup, dispensing") << int(S::StateBeverageErogation) << true << false << -1 << "listed";
    QTest::newRow("sensor, no cup, technical intervention")
        << int(S::StateTechnicalIntervention) << true << false << -1 << "listed";
}

void TestCleaningStart::clean()
{
    QFETCH(int, state);
    QFETCH(bool, sensor);
    QFETCH(bool, cup);
    QFETCH(int, secondsSinceDispensing);
    QFETCH(QString, outcome);

    Fixture fixture;
    std::unique_ptr<FileCupSensor> cupSensor;
    if (sensor) {
        cupSensor = std::make_unique<FileCupSensor>(fixture);
        QVERIFY(cupSensor->setCup(cup));
    }
    QDateTime const now(QDate(2026, 12, 16), QTime(10, 0));
    TestClock clock(now);
    Machine *machine = fixture.machine();
    // For -1 the end time is left unset, which stands for a machine that has not dispensed yet.
    // For 20 the last dispensing ended at 09:59:40 on the test clock.
    if (secondsSinceDispensing >= 0)
        machine->setLastErogationEndTime(now.addSecs(-secondsSinceDispensing));
    // Done before the timer scale is changed, so the way into the state runs at normal speed, and
    // before the spy and the log catcher exist, so they record just what clean() causes.
    QVERIFY(enterState(machine, state));
    TimeCleaning planned;
    planned.setModule(C::RinsingCompleteMachine);
    QSignalSpy started(machine, &Machine::automaticCleaningStarted);
    LogCatcher log;
    // A retry 35 s later would come in 35 ms.
    TimerScale::setFactor(0.001);

    machine->clean(&planned);
    // This line is logged for all outcomes, also when the cleaning is postponed.
    QVERIFY(log.contains("elapsed Cleaning timer that was set to: ", LogLevel::Debug));
    QCOMPARE(started.count(), outcome == "started" ? 1 : 0);
    QCOMPARE(machine->currentTimeCleaning(), outcome == "started" ? &planned : nullptr);
    QCOMPARE(log.contains("Cleaning postponed", LogLevel::Debug), outcome != "started");
    // A retried cleaning must not show up in the list, or it would be waiting in two places.
    QCOMPARE(machine->postponedCleanings(),
        outcome == "listed" ? QList<TimeCleaning *> { &planned } : QList<TimeCleaning *> {});
    // The test clock stands still, so the second attempt meets the same conditions and is
    // postponed for the same reason.
    if (outcome == "retried") {
        // Tried again, and postponed again while nothing changed.
        QTRY_COMPARE(log.count("Cleaning postponed", LogLevel::Debug), 2);
        QCOMPARE(started.count(), 0);
    }
}

// Without a cup sensor a cleaning just after a dispensing is tried again 35 s later and then starts.
void TestCleaningStart::retryWithoutCupSensor()
{
    Fixture fixture;
    QDateTime const now(QDate(2026, 12, 16), QTime(10, 0));
    TestClock clock(now);
    Machine *machine = fixture.machine();
    QVERIFY(enterState(machine, S::StateReady));
    // The dispensing ended 20 seconds ago, which is below the 30 seconds.
    machine->setLastErogationEndTime(now.addSecs(-20));
    TimeCleaning planned;
    planned.setModule(C::RinsingCompleteMachine);
    QSignalSpy started(machine, &Machine::automaticCleaningStarted);
    TimerScale::setFactor(0.001);
    machine->clean(&planned);
    QCOMPARE(started.count(), 0);
    // 35 s later the 30 s have passed.
    clock.set(now.addSecs(15));
    // The clock now shows 35 seconds since the dispensing, and the scaled retry comes after about
    // 35 ms.
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(machine->currentTimeCleaning(), &planned);

    // A retry whose cleaning is gone does nothing.
    fixture.endCleaning();
    machine->setCurrentTimeCleaning(nullptr);
    // The clock stands at this very second, so no time has passed since the dispensing and the
    // next cleaning is postponed again.
    machine->setLastErogationEndTime(now.addSecs(15));
    auto *freed = new TimeCleaning;
    freed->setModule(C::RinsingCompleteMachine);
    LogCatcher log;
    machine->clean(freed);
    QVERIFY(log.contains("Cleaning postponed", LogLevel::Debug));
    // The cleaning is deleted while its retry is still pending. The retry must notice this and not
    // use the old pointer.
    delete freed;
    // This is 45 seconds after the dispensing, so the 30 seconds no longer hold the cleaning back.
    // If nothing starts, the reason is that the cleaning is gone.
    clock.set(now.addSecs(60));
    QTest::qWait(100); // the retry's time has passed
    // The one start is the earlier one, and the one log line comes from the direct call to
    // clean(), so the retry left no trace.
    QCOMPARE(started.count(), 1);
    QCOMPARE(log.count("Cleaning postponed", LogLevel::Debug), 1);
}

// With a cup sensor the postponed cleanings wait in a list: one is resumed per call while the boiler is filled;
// postponed energy modes collapse to the last one.
void TestCleaningStart::resumePostponed()
{
    Fixture fixture;
    FileCupSensor cupSensor(fixture);
    // The cup is what makes both cleanings go to the list, in the order in which they were asked
    // for.
    QVERIFY(cupSensor.setCup(true));
    Machine *machine = fixture.machine();
    machine->setIsBoilerFilled(true);
    QVERIFY(enterState(machine, S::StateReady));
    TimeCleaning first;
    first.setModule(C::RinsingCompleteMachine);
    TimeCleaning second;
    second.setModule(C::RinsingBrewerWithTablet);
    machine->clean(&first);
    machine->clean(&second);
    QCOMPARE(machine->postponedCleanings(), (QList<TimeCleaning *> { &first, &second }));
    QSignalSpy started(machine, &Machine::automaticCleaningStarted);

    // Each start is recorded with the cleaning it serves.
    QList<TimeCleaning *> order;
    connect(machine, &Machine::automaticCleaningStarted, machine,
        [&order, machine] { order << machine->currentTimeCleaning(); });

    // The cup taken (which checks too), but the boiler not yet filled: nothing is resumed.
    machine->setIsBoilerFilled(false);
    QVERIFY(cupSensor.setCup(false));
    machine->checkCleaningAndEnergySaving();
    QCOMPARE(machine->postponedCleanings().size(), 2);
    QCOMPARE(started.count(), 0);

    // Filled, in an idle state: one per call, the first first.
    machine->setIsBoilerFilled(true);
    // The ready state would not do here, because entering it resumes a cleaning by itself, and the
    // explicit call could then take the second one.
    QVERIFY(enterState(machine, S::StateNeedCleaning));
    machine->checkCleaningAndEnergySaving();
    QCOMPARE(order, QList<TimeCleaning *> { &first });
    QCOMPARE(machine->postponedCleanings(), QList<TimeCleaning *> { &second });

    // Entering the ready state resumes the next one.
    fixture.endCleaning();
    CpuStateMachine *cpu = machine->cpuStateMachine();
    QTRY_VERIFY(!cpu->inTransition());
    // No explicit check follows: the start of the second cleaning, not the state, is waited for.
    QVERIFY(cpu->setState(S::StateReady, true));
    QTRY_COMPARE(order, (QList<TimeCleaning *> { &first, &second }));
    QVERIFY(machine->postponedCleanings().isEmpty());

    // Two energy modes postponed during a dispensing: the last one is applied, once.
    fixture.endCleaning();
    QVERIFY(fixture.postponeDeepMode(2));
    // Both requests are kept although they ask for the same mode. They are merged when they are
    // resumed, not when they are added.
    QCOMPARE(machine->postponedEnergyModes().size(), 2);
    LogCatcher log;
    machine->checkCleaningAndEnergySaving();
    QCOMPARE(log.count("Start EnergySaving that was postponed!", LogLevel::Debug), 1);
    QVERIFY(machine->postponedEnergyModes().isEmpty());
    // The list is empty by now, so a further check must not apply the mode again and the count
    // stays at 1.
    machine->checkCleaningAndEnergySaving();
    QCOMPARE(log.count("Start EnergySaving that was postponed!", LogLevel::Debug), 1);
}

// Taking the cup in the ready state resumes a cleaning postponed behind it; leaving the technician menu resumes
// what was postponed as well (here an energy mode).
void TestCleaningStart::resumeOnLeavingTheMenu()
{
    Fixture fixture;
    FileCupSensor cupSensor(fixture);
    QVERIFY(cupSensor.setCup(true));
    Machine *machine = fixture.machine();
    machine->setIsBoilerFilled(true);
    QVERIFY(enterState(machine, S::StateReady));
    TimeCleaning planned;
    planned.setModule(C::RinsingCompleteMachine);
    machine->clean(&planned);
    QCOMPARE(machine->postponedCleanings().size(), 1);
    QSignalSpy started(machine, &Machine::automaticCleaningStarted);
    // No call to checkCleaningAndEnergySaving() follows, so the start below is caused by the cup
    // being taken.
    QVERIFY(cupSensor.setCup(false));
    QTRY_COMPARE(started.count(), 1);
    QVERIFY(machine->postponedCleanings().isEmpty());

    // Ends the resumed cleaning, so that the energy mode is the one thing still waiting when the
    // menu is left.
    fixture.endCleaning();
    QVERIFY(fixture.postponeDeepMode(1));
    QCOMPARE(machine->postponedEnergyModes().size(), 1);
    machine->setIsInMenuPage(true);
    QSignalSpy finished(machine, &Machine::technicalInterventionFinished);
    LogCatcher log;
    // The results are compared right after the call without waiting, so the postponed mode must be
    // applied before it returns.
    machine->backFromServiceMenu();
    QCOMPARE(log.count("Start EnergySaving that was postponed!", LogLevel::Debug), 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!machine->isInMenuPage());
    QVERIFY(machine->postponedEnergyModes().isEmpty());
}

void TestCleaningStart::inactivityCleaning_data()
{
    QTest::addColumn<bool>("teaBrewer");
    QTest::addColumn<bool>("support"); // brewer: the hardware setting; tea brewer: the machine has one
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("busy");
    // Nothing means that neither an event is sent nor a timer armed. Missing support and a
    // disabled entry both end this way.
    QTest::addColumn<QString>("outcome"); // started, retried, nothing

    QTest::newRow("brewer") << false << true << true << false << "started";
    QTest::newRow("brewer, no support") << false << false << true << false << "nothing";
    QTest::newRow("brewer, disabled") << false << true << false << false << "nothing";
    QTest::newRow("brewer, technician menu open") << false << true << true << true << "retried";
    QTest::newRow("tea brewer") << true << true << true << false << "started";
    QTest::newRow("tea brewer, none fitted") << true << false << true << false << "nothing";
    QTest::newRow("tea brewer, disabled") << true << true << false << false << "nothing";
    QTest::newRow("tea brewer, technician menu open") << true << true << true << true << "retried";
}

void TestCleaningStart::inactivityCleaning()
{
    QFETCH(bool, teaBrewer);
    QFETCH(bool, support);
    QFETCH(bool, enabled);
    QFETCH(bool, busy);
    QFETCH(QString, outcome);

    Fixture fixture;
    Machine *machine = fixture.machine();
    C::RinsingType const module = teaBrewer ? C::RinsingTeaBrewer : C::RinsingBrewer;
    // The machine gets a tea brewer just in tea brewer rows with support, so the row with none
    // fitted differs from the plain one in this flag alone.
    fixture.physical()->setHasTeaBrewer(teaBrewer && support);
    // The settings are handed out through their base type. The cast gets back the test class,
    // whose flag can be set directly.
    auto *hardware = dynamic_cast<TestCoreSettings *>(gHardwareEnv->hardwareSettings());
    QVERIFY(hardware);
    // Stays on for all tea brewer rows, so a missing brewer support setting cannot be what stops
    // them.
    hardware->m_hasBrewerCleaningSupport = teaBrewer || support;
    InactivityCleaning *inactivity = fixture.inactivity(module);
    QVERIFY(inactivity);
    inactivity->setEnable(enabled);
    inactivity->setDose(70);
    // An open technician menu is the busy condition here.
    machine->setIsInMenuPage(busy);
    QSignalSpy events(machine, &Machine::notifyCleanRinseEvent);
    LogCatcher log;

    if (teaBrewer)
        machine->inactivityTeaBrewerCleaningStart();
    else
        machine->inactivityBrewerCleaningStart();
    // The call is logged at its start, so the line is there even when no cleaning follows.
    QVERIFY(log.contains(teaBrewer ? "void Machine::inactivityTeaBrewerCleaningStart()"
                                   : "void Machine::inactivityBrewerCleaningStart()",
        LogLevel::Info));
    QTimer const *timer
        = teaBrewer ? machine->inactivityTeaBrewerCleaningTimer() : machine->inactivityBrewerCleaningTimer();
    // A timer runs for the retried rows alone. Its interval is two minutes, or 120000 ms at the
    // scale of 1, so it does not fire during the test.
    QCOMPARE(timer->isActive(), outcome == "retried");
    if (outcome == "retried")
        QCOMPARE(timer->interval(), TimerScale::scaled(120000));
    QCOMPARE(events.count(), outcome == "started" ? 1 : 0);
    if (outcome == "started") {
        QCOMPARE(lastEvent(events).type, int(module));
        // An inactivity rinse takes its amount from its own entry, so it counts as a given dose
        // and not as a planned cleaning.
        QCOMPARE(lastEvent(events).mode, int(C::RinsingModeGivenDose));
        QCOMPARE(machine->isAutomaticTeaBrewerCleaning(), teaBrewer);
        // No plan entry is behind an inactivity rinse, so the current one must be null although
        // the rinse started by itself.
        QCOMPARE(machine->currentTimeCleaning(), nullptr);
    }
}

// A configuration change frees the plan's cleanings: the postponed ones and the running one are forgotten.
void TestCleaningStart::configurationChangeDropsCleanings()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    QVERIFY(enterState(machine, S::StateReady));
    // Owned by the cleaning settings, as an entry of the real plan would be.
    auto *running = new TimeCleaning(fixture.cleaning());
    running->setModule(C::RinsingCompleteMachine);
    QVERIFY(machine->startCleaning(C::RinsingCompleteMachine, 50, true, false, running));
    QCOMPARE(machine->currentTimeCleaning(), running);

    {
        // The block limits the sensor's life: at its end the simulation is switched off again
        // before the second half.
        FileCupSensor cupSensor(fixture);
        QVERIFY(cupSensor.setCup(true));
        TimeCleaning postponed;
        machine->clean(&postponed);
        QCOMPARE(machine->postponedCleanings().size(), 1);
        // The signal is sent by hand with the same configuration, so nothing is really freed and
        // running can be used again below. Dropping the pointers must therefore be the reaction to
        // the signal itself.
        emit gCoreEnv->configurationChanged(fixture.beverage.configuration());
        QVERIFY(machine->postponedCleanings().isEmpty());
        QCOMPARE(machine->currentTimeCleaning(), nullptr);
    }

    // A retry armed before the change does not run after it.
    fixture.endCleaning();
    QDateTime const now(QDate(2026, 12, 16), QTime(10, 0));
    TestClock clock(now);
    // The dispensing ended at this very second, so the cleaning is postponed.
    machine->setLastErogationEndTime(now);
    TimerScale::setFactor(0.001);
    QSignalSpy started(machine, &Machine::automaticCleaningStarted);
    LogCatcher log;
    machine->clean(running);
    emit gCoreEnv->configurationChanged(fixture.beverage.configuration());
    // A minute has passed, so the time since the dispensing no longer stands in the way. A retry
    // that was still armed would now start the cleaning.
    clock.set(now.addSecs(60));
    QTest::qWait(100); // the retry's time has passed
    QCOMPARE(started.count(), 0);
    // The one line comes from the direct call. A retry that ran and postponed again would have
    // added a second.
    QCOMPARE(log.count("Cleaning postponed", LogLevel::Debug), 1);
}

QTEST_GUILESS_MAIN(TestCleaningStart)
#include "tst_cleaningstart.moc"
