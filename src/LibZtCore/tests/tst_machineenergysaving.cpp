#include "BeverageFixture.h"
#include "BoardBench.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "ReceiverCount.h"
#include "SimulatedSlave.h"
#include "TestClock.h"
#include "TestErogationProtocol.h"

#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/AbstractDatabase.h"
#include "erogation/ErogationManager.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/CpuStateMachine.h"
#include "machine/EnergySavingTimer.h"
#include "machine/Machine.h"
#include "machine/PaymentTimeBandTimer.h"
#include "machine/TimeBandDataSettings.h"
#include "multimachines/SlaveMachinesManager.h"

#include "LogLevel.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using Mode = EnergySavingSettings::EnergyMode;
using Words = QList<QList<int>>;

namespace {

constexpr int BoilerCommand = 90;
constexpr int FanCommand = 91;

// Called with each parameter and value the machine sets on the board, as the message is made.
std::function<void(int, int)> parameterSet;

// The boiler parameters go to the board as one message with the seven values.
class BoilerProtocol : public TestErogationProtocol
{
public:
    QList<CanMessage *> encodeSendBoilerParameters(int a, int b, int c, int d, int e, int f, int g) override
    {
        return { toBoard({ BoilerCommand, { a, b, c, d, e, f, g } }) };
    }
    QList<CanMessage *> createInitFanParameters() override { return { toBoard({ FanCommand, { 1 } }) }; }
    CanMessage *createSetParameterMessage(VirtualDB::VDB_Parameter parameter, quint16 value) const override
    {
        if (parameterSet)
            parameterSet(parameter, value);
        return TestErogationProtocol::createSetParameterMessage(parameter, value);
    }
};

// Tuesday 5 March 2024, 10:00.
QDateTime const Tuesday(QDate(2024, 3, 5), QTime(10, 0));

// A machine on the fake board with its initialisation done, espresso boiler only, and known energy-saving values.
class Fixture
{
public:
    explicit Fixture(int modules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule,
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo)
        : clock(Tuesday)
        , bench(CanZt::Address::actuatorBoardNewFenzo(0))
        , beverage(settings(model), modules, model)
    {
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
        Configuration *configuration = beverage.configuration();
        PhysicalMachine *physical = configuration->physicalMachine();
        physical->setHasEspressoBoiler(true);
        physical->setHasInstantBoiler(false);
        physical->setHasEspressoBoilerForInstant(false);
        MachineSettings *machine = configuration->machineSettings();
        machine->setBoilerEspressoTemperature(930);
        machine->setBoilerEspressoMaxDeltaTemperature(60);
        machine->setIdleTimeBeforeMaxEspressoTemperature(5);
        machine->setBoilerEspressoMinTemperature(700);
        machine->setThresoldEsTLowFailureSolved(880);
        machine->setDisplayBacklight(80);
        machine->instantSettings()->setBoilerInstantTemperature(900);
        EnergySavingSettings *energy = this->energy();
        energy->setBoilerTemperatureEspressoSoftMode(850);
        energy->setBoilerTemperatureInstantSoftMode(840);
        energy->setBoilerTemperatureEspressoDeepMode(800);
        energy->setBoilerTemperatureInstantDeepMode(790);
        energy->setLightEnableSoftMode(true);
        energy->setLightEnableDeepMode(false);
        energy->setDisplayContrastValueSoftMode(EnergySavingSettings::Low);
        energy->setDisplayContrastValueDeepMode(EnergySavingSettings::Off);
        energy->setTimeToSoftMode(7);
        energy->setWakeUpTimeFromDeep(30);
        energy->setSwitchOffTheBoiler(false);
        energy->setEnable(true);
        QTest::qWait(50);
    }

    // The board's initialisation is done: the timers may be armed.
    void initialisationDone()
    {
        manager()->setState(ErogationManager::StateInitializationDone, true);
        QTRY_COMPARE(manager()->state(), int(ErogationManager::StateInitializationDone));
        QTest::qWait(50);
        bench.board().clear();
    }

    // The energy-saving bands: (day, time, mode) in weekly order.
    void setBands(QList<std::tuple<int, QTime, int>> const &bands)
    {
        energy()->clearStates();
        for (auto const &band : bands)
            energy()->addState(new TimeBandDataSettings(
                std::get<1>(band), Qt::DayOfWeek(std::get<0>(band)), std::get<2>(band), energy()));
    }

    Machine *machine() const { return beverage.machine(); }
    ErogationManager *manager() const { return machine()->erogationManager(); }
    EnergySavingSettings *energy() const { return beverage.configuration()->machineSettings()->energySavingSettings(); }
    Words boilerWords()
    {
        QTest::qWait(100);
        return bench.wordsSent(BoilerCommand);
    }
    // The fan parameters sent, as their messages' count.
    int fanUpdates() { return bench.wordsSent(FanCommand).size(); }

    TestClock clock;
    BoardBench bench;
    BeverageFixture beverage;

private:
    static std::unique_ptr<TestCoreSettings> settings(HardwareEnvironment::MachineModel model)
    {
        auto settings = std::make_unique<TestCoreSettings>();
        settings->erogationProtocolFactory = [] { return new BoilerProtocol; };
        if (model == HardwareEnvironment::Tamber)
            settings->localVirtualDatabaseFactory = [] { return new VeltaMiravelTamberLocalVirtualDatabase; };
        return settings;
    }
};

// The sequence of heating stops (true) and restarts (false) of the espresso boiler.
QList<bool> heatingRequests(QSignalSpy const &spy)
{
    QList<bool> requests;
    for (QList<QVariant> const &call : spy) {
        if (call.at(0).toInt() == InputsOutputs::EspressoBoiler)
            requests.append(call.at(1).toBool());
    }
    return requests;
}

} // namespace

class TestMachineEnergySaving : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestClock::useZoneWithoutSummerTime();
        // Plain machine database files, read back by the test.
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
    }
    void cleanup()
    {
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
        parameterSet = nullptr;
    }
    void applyMode_data();
    void applyMode();
    void wakeUpHeatingSendsNormalTemperatures();
    void wakeUpHeatingTowardASoftBand();
    void timersArmedAfterBoardInitialisation();
    void deepModePostponedDuringDispensing();
    void touchAndDisable();
    void softModeTimer();
    void selectedDay_data();
    void selectedDay();
    void selfLearningCountAndMidnight();
    void startUpCatchUp_data();
    void startUpCatchUp();
    void selfLearningWriteFailures_data();
    void selfLearningWriteFailures();
    void leavingEachState_data();
    void leavingEachState();
    void leavingTechnicalInterventionPerModel_data();
    void leavingTechnicalInterventionPerModel();
};

void TestMachineEnergySaving::applyMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("switchOff");
    QTest::addColumn<Words>("words");
    QTest::addColumn<QList<bool>>("heating");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("doorLight");
    QTest::addColumn<int>("fan");

    // On: the machine's own values; soft and deep: 0, the idle time, reference - 100 and - 60.
    QTest::newRow("on") << int(EnergySavingSettings::OnMode) << false << Words { { 930, 900, 60, 5, 700, 880, 190 } }
                        << QList<bool> { true, false } << 80 << int(Machine::ON) << 1;
    QTest::newRow("soft") << int(EnergySavingSettings::SoftMode) << false << Words { { 850, 840, 0, 5, 750, 790, 190 } }
                          << QList<bool> { true, false } << 10 << int(Machine::ON) << 1;
    QTest::newRow("deep") << int(EnergySavingSettings::DeepMode) << false << Words { { 800, 790, 0, 5, 700, 740, 190 } }
                          << QList<bool> { true, false } << 0 << int(Machine::OFF) << 1;
    QTest::newRow("deep, boilers off") << int(EnergySavingSettings::DeepMode) << true << Words {}
                                       << QList<bool> { true } << 0 << int(Machine::OFF) << 1;
    QTest::newRow("self-learning: start values, no fan")
        << int(EnergySavingSettings::SelfMode) << false << Words { { 930, 900, 0, 5, 830, 870, 190 } }
        << QList<bool> { true, false } << 80 << int(Machine::ON) << 0;
}

// Each mode sends its boiler parameters (or only stops the heating), sets the lights and the brightness.
void TestMachineEnergySaving::applyMode()
{
    QFETCH(int, mode);
    QFETCH(bool, switchOff);
    QFETCH(int, brightness);
    Fixture fixture;
    fixture.energy()->setSwitchOffTheBoiler(switchOff);
    Machine *machine = fixture.machine();
    fixture.bench.board().clear();
    QSignalSpy heating(fixture.manager(), &ErogationManager::stopHeatingChanged);
    LogCatcher log;
    machine->setEnergyMode(Mode(mode));
    QCOMPARE(machine->energyMode(), mode);
    QTEST(fixture.boilerWords(), "words");
    QTEST(heatingRequests(heating), "heating");
    QVERIFY2(log.contains(QStringLiteral("Display Brightness:  %1").arg(brightness), LogLevel::Debug),
        qPrintable(log.messages().join('\n')));
    QTEST(int(machine->doorLight()), "doorLight");
    QTEST(fixture.fanUpdates(), "fan");
    QCOMPARE(machine->deepModeActiveWithBoilersSwitchedOff(), switchOff);

    // The same mode again changes nothing.
    fixture.bench.board().clear();
    machine->setEnergyMode(Mode(mode));
    QCOMPARE(fixture.boilerWords(), Words {});
    QCOMPARE(fixture.fanUpdates(), 0);
}

// While a deep-mode band heats ahead of its end, the boilers get the normal temperatures, even when switched off.
void TestMachineEnergySaving::wakeUpHeatingSendsNormalTemperatures()
{
    Fixture fixture;
    fixture.energy()->setSwitchOffTheBoiler(true);
    // Deep until 10:20 (within the 30 minutes lead), then on.
    fixture.setBands({ { 1, QTime(6, 0), EnergySavingSettings::OnMode },
        { 2, QTime(9, 0), EnergySavingSettings::DeepMode }, { 2, QTime(10, 20), EnergySavingSettings::OnMode } });
    fixture.initialisationDone();
    Machine *machine = fixture.machine();
    machine->updateEnergySavingTimers();
    EnergySavingTimer *timer = machine->energySavingTimer();
    QCOMPARE(timer->actualMode(), int(EnergySavingSettings::DeepMode));
    QVERIFY(timer->isDeepModeHeating());
    QCOMPARE(timer->bandTimerInterval(), 20 * 60000 + EnergySavingTimer::BandChangeDelay);
    QTRY_COMPARE(machine->energyMode(), int(EnergySavingSettings::DeepMode));
    QCOMPARE(fixture.boilerWords(), (Words { { 930, 900, 60, 5, 700, 880, 190 } }));
    QVERIFY(!machine->deepModeActiveWithBoilersSwitchedOff());

    // A deep band longer than the lead: no heating yet, the timer rings the lead before its end.
    fixture.clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    fixture.setBands({ { 1, QTime(6, 0), EnergySavingSettings::OnMode },
        { 2, QTime(9, 0), EnergySavingSettings::DeepMode }, { 2, QTime(12, 0), EnergySavingSettings::OnMode } });
    timer->init();
    QVERIFY(!timer->isDeepModeHeating());
    QCOMPARE(timer->bandTimerInterval(), 2 * 3600000 + EnergySavingTimer::BandChangeDelay);
    QVERIFY(machine->deepModeActiveWithBoilersSwitchedOff());
}

// Still in deep mode once a soft band has begun (a dispensing keeps the mode), the heating boilers get the soft
// temperatures.
void TestMachineEnergySaving::wakeUpHeatingTowardASoftBand()
{
    Fixture fixture(
        CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule | CoreEnvironment::MultiMachinesModule);
    fixture.energy()->setSwitchOffTheBoiler(true);
    fixture.setBands(
        { { 1, QTime(6, 0), EnergySavingSettings::OnMode }, { 2, QTime(9, 0), EnergySavingSettings::DeepMode },
            { 2, QTime(10, 20), EnergySavingSettings::SoftMode }, { 2, QTime(12, 0), EnergySavingSettings::OnMode } });
    fixture.initialisationDone();
    Machine *machine = fixture.machine();
    machine->updateEnergySavingTimers();
    EnergySavingTimer *timer = machine->energySavingTimer();
    QVERIFY(timer->isDeepModeHeating());
    QTRY_COMPARE(machine->energyMode(), int(EnergySavingSettings::DeepMode));
    QCOMPARE(fixture.boilerWords(), (Words { { 930, 900, 60, 5, 700, 880, 190 } }));

    MultiMachines::SlaveMachinesManager *slaves = machine->slaveMachinesManager();
    slaves->setEnabled(true);
    installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, { { 1, 1 } });
    QVERIFY(slaves->erogateSelection(1, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, 0));
    QVERIFY(machine->isErogating());
    fixture.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 25)));
    LogCatcher log;
    timer->timerTick();
    QVERIFY(log.contains(QStringLiteral("EnergySaving SoftMode timer rearmed due to isErogating!"), LogLevel::Debug));
    QCOMPARE(timer->currentTimeBand()->value(), int(EnergySavingSettings::SoftMode));
    QVERIFY(timer->isDeepModeHeating());
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::DeepMode));

    fixture.bench.board().clear();
    QVERIFY(QMetaObject::invokeMethod(machine, "setEnergySavingLightBoiler"));
    // The light parameters, once; a one-word boiler request of the running vend may come beside them.
    Words parameters = fixture.boilerWords();
    parameters.erase(std::remove_if(parameters.begin(), parameters.end(),
                         [](QList<int> const &message) { return message.size() == 1; }),
        parameters.end());
    QCOMPARE(parameters, (Words { { 850, 840, 60, 5, 700, 880, 190 } }));
    slaves->simulateErogationFailure();
    QTRY_VERIFY(!machine->isErogating());
}

// Nothing is armed before the board's initialisation; afterwards the band in force is applied.
void TestMachineEnergySaving::timersArmedAfterBoardInitialisation()
{
    Fixture fixture;
    fixture.setBands({ { 1, QTime(6, 0), EnergySavingSettings::SoftMode } });
    Machine *machine = fixture.machine();
    machine->updateEnergySavingTimers();
    machine->updateTimeBandTimers(fixture.beverage.configuration());
    QCOMPARE(machine->energySavingTimer()->actualMode(), int(EnergySavingSettings::UndefinedMode));
    QVERIFY(!machine->paymentTimeBandTimer()->isTimerActive());

    fixture.initialisationDone();
    QSignalSpy started(machine, &Machine::energySavingStarted);
    machine->updateEnergySavingTimers();
    QCOMPARE(machine->energySavingTimer()->actualMode(), int(EnergySavingSettings::SoftMode));
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::SoftMode));
    QCOMPARE(started.count(), 1);
    QVERIFY(machine->energySavingTimer()->isSoftModeTimerActive());
    QCOMPARE(machine->energySavingTimer()->softModeTimerInterval(), 7 * 60000);
    // Twice: still one connection, no second announcement.
    machine->updateEnergySavingTimers();
    QCOMPARE(started.count(), 1);

    // The price bands: the band in force and the re-emitted change.
    PaymentSettings *payment = fixture.beverage.configuration()->paymentSettings();
    payment->clearStates();
    payment->addState(new TimeBandDataSettings(QTime(8, 0), Qt::Monday, 2, payment));
    payment->addState(new TimeBandDataSettings(QTime(18, 0), Qt::Tuesday, 0, payment));
    QSignalSpy band(machine, &Machine::paymentTimeBandChanged);
    machine->updateTimeBandTimers(fixture.beverage.configuration());
    machine->updateTimeBandTimers(fixture.beverage.configuration());
    QCOMPARE(band.count(), 2);
    QCOMPARE(machine->paymentTimeBandTimer()->actualMode(), 2);
    QCOMPARE(machine->paymentTimeBandTimer()->timerInterval(), 8 * 3600000 + 3000);
    machine->updateTimeBandTimers(nullptr);
    QCOMPARE(machine->paymentTimeBandTimer()->actualMode(), 0);
}

// A deep-mode band that starts during a dispensing waits for its end.
void TestMachineEnergySaving::deepModePostponedDuringDispensing()
{
    Fixture fixture(
        CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule | CoreEnvironment::MultiMachinesModule);
    Machine *machine = fixture.machine();
    MultiMachines::SlaveMachinesManager *slaves = machine->slaveMachinesManager();
    QVERIFY(slaves);
    slaves->setEnabled(true);
    installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, { { 1, 1 } });
    QVERIFY(slaves->erogateSelection(1, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, 0));
    QVERIFY(machine->isErogating());

    fixture.setBands({ { 1, QTime(6, 0), EnergySavingSettings::DeepMode } });
    fixture.initialisationDone();
    LogCatcher log;
    machine->updateEnergySavingTimers();
    QVERIFY(log.contains(QStringLiteral("EnergySaving DeepMode postponed due to isErogating!"), LogLevel::Debug));
    QCOMPARE(machine->postponedEnergyModes(), QList<Mode> { EnergySavingSettings::DeepMode });
    QVERIFY(machine->energyMode() != EnergySavingSettings::DeepMode);

    slaves->simulateErogationFailure();
    QTRY_VERIFY(!machine->isErogating());
    QSignalSpy started(machine, &Machine::energySavingStarted);
    machine->startPostponedEnergySaving();
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::DeepMode));
    QCOMPARE(started.count(), 1);
    QVERIFY(machine->postponedEnergyModes().isEmpty());
}

// A touch in soft mode re-arms the soft-mode timer and, in the energy-saving state, returns to on mode;
// disabling energy saving returns to on mode.
void TestMachineEnergySaving::touchAndDisable()
{
    Fixture fixture;
    fixture.setBands({ { 1, QTime(6, 0), EnergySavingSettings::SoftMode } });
    fixture.initialisationDone();
    Machine *machine = fixture.machine();
    machine->updateEnergySavingTimers();
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::SoftMode));
    QSignalSpy finished(machine, &Machine::energySavingFinished);

    // Not in the energy-saving state: the timer only.
    machine->energySavingTimer()->stopSoftModeTimer();
    machine->onClickedEnergySaving();
    QVERIFY(machine->energySavingTimer()->isSoftModeTimerActive());
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::SoftMode));
    QCOMPARE(finished.count(), 0);

    QVERIFY(machine->cpuStateMachine()->setState(CpuStateMachine::StateEnergySaving, true));
    QTRY_COMPARE(machine->cpuStateMachine()->state(), int(CpuStateMachine::StateEnergySaving));
    machine->onClickedEnergySaving();
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::OnMode));
    QCOMPARE(finished.count(), 1);

    // Disabled in deep mode.
    machine->setEnergyMode(EnergySavingSettings::DeepMode);
    fixture.energy()->setEnable(false);
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::OnMode));
    QCOMPARE(finished.count(), 2);
}

// The soft-mode timer brings the machine back to soft mode after a touch.
void TestMachineEnergySaving::softModeTimer()
{
    Fixture fixture;
    fixture.energy()->setTimeToSoftMode(0);
    fixture.setBands({ { 1, QTime(6, 0), EnergySavingSettings::SoftMode } });
    fixture.initialisationDone();
    Machine *machine = fixture.machine();
    machine->updateEnergySavingTimers();
    machine->setEnergyMode(EnergySavingSettings::OnMode);
    QSignalSpy started(machine, &Machine::energySavingStarted);
    machine->rearmSoftModeTimer();
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::SoftMode));

    // Without the soft band the re-arming stops the timer.
    fixture.setBands({ { 1, QTime(6, 0), EnergySavingSettings::OnMode } });
    machine->energySavingTimer()->init();
    fixture.energy()->setTimeToSoftMode(5);
    machine->energySavingTimer()->startSoftModeTimer(5);
    machine->rearmSoftModeTimer();
    QVERIFY(!machine->energySavingTimer()->isSoftModeTimerActive());
}

void TestMachineEnergySaving::selectedDay_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("day");
    QTest::newRow("Monday gives Sunday") << QDate(2024, 3, 4) << 7;
    QTest::newRow("Tuesday gives Monday") << QDate(2024, 3, 5) << 1;
    QTest::newRow("Sunday gives Saturday") << QDate(2024, 3, 10) << 6;
}

void TestMachineEnergySaving::selectedDay()
{
    QFETCH(QDate, today);
    Fixture fixture;
    fixture.clock.set(QDateTime(today, QTime(0, 0)));
    LogCatcher log;
    QTEST(fixture.machine()->selectedDaySelfLearningEnergySaving(), "day");
    QVERIFY(log.contains(QStringLiteral("Selected day for Self Learning Energy saving Shitf Slots "), LogLevel::Info));
}

// Each selection counts in the current hour and is stored; midnight shifts yesterday and stores it.
void TestMachineEnergySaving::selfLearningCountAndMidnight()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    QTemporaryDir dir;
    QVERIFY(machine->machineDatabase()->open(dir.filePath("machine"), AbstractDatabase::CreateIfMissing));
    QString const file = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    // Monday 00:59: entry 336, row 337.
    fixture.clock.set(QDateTime(QDate(2024, 3, 4), QTime(0, 59)));
    machine->increaseSelfLearningEnergySavingCountAndUpdateDb();
    machine->increaseSelfLearningEnergySavingCountAndUpdateDb();
    QCOMPARE(machine->selfLearningEnergySavingTable().at(336), 2);
    QCOMPARE(runOnFile(file, {},
                 "SELECT number_of_beverages_sold FROM Self_Learning_Energy_Saving WHERE "
                 "id_self_learning_energy_saving = 337"),
        QStringList { "2" });

    // The next midnight (Tuesday) shifts Monday: the count moves to last week's block.
    fixture.clock.set(QDateTime(QDate(2024, 3, 5), QTime(0, 0, 1)));
    LogCatcher log;
    machine->execMidnightOperationsForSelfLearningEnergySaving();
    QCOMPARE(machine->selfLearningEnergySavingTable().at(168), 2);
    QCOMPARE(machine->selfLearningEnergySavingTable().at(336), 0);
    QCOMPARE(machine->selfLearningSlotsShiftLatestDay(), 1);
    QCOMPARE(runOnFile(file, {},
                 "SELECT id_self_learning_energy_saving, number_of_beverages_sold FROM Self_Learning_Energy_Saving "
                 "WHERE number_of_beverages_sold > 0"),
        QStringList { "169|2" });
    QVERIFY(log.contains(QStringLiteral("done successfully"), LogLevel::Info));

    // The two previous weeks decide the self-learning mode of this hour.
    QCOMPARE(machine->limitOfSelectionsSelfLearningMode(), 6);
    QList<int> table = machine->selfLearningEnergySavingTable();
    int const index = 336 + 24 + 0; // Tuesday 00:00
    table[index - 168] = 7;
    table[index - 336] = 7;
    machine->setSelfLearningEnergySavingTable(table);
    QCOMPARE(machine->selfLearningEnergySavingManager()->getModeInSelfLearningTimeBand(6), 0);
    table[index - 168] = 6;
    machine->setSelfLearningEnergySavingTable(table);
    QCOMPARE(machine->selfLearningEnergySavingManager()->getModeInSelfLearningTimeBand(6), 1);

    // A closed database: the failure is logged and the day not recorded.
    machine->machineDatabase()->close();
    machine->setSelfLearningSlotsShiftLatestDay(3);
    QVERIFY(!machine->updateSelfLearningEnergySavingDbSlots(1));
    QVERIFY(log.contains(
        QStringLiteral("Failed of update Self Learning Energy Saving Slots of Selected day"), LogLevel::Error));
    QCOMPARE(machine->selfLearningSlotsShiftLatestDay(), 3);
}

void TestMachineEnergySaving::startUpCatchUp_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("latest");
    QTest::addColumn<QList<int>>("shifted"); // the days whose entries moved
    QTest::addColumn<int>("saved");
    QTest::newRow("Monday after Friday: none, Sunday saved") << QDate(2024, 3, 4) << 5 << QList<int> {} << 7;
    QTest::newRow("Thursday after Monday") << QDate(2024, 3, 7) << 1 << QList<int> { 2, 3 } << 3;
    QTest::newRow("yesterday already") << QDate(2024, 3, 7) << 3 << QList<int> {} << 3;
    QTest::newRow("never shifted") << QDate(2024, 3, 7) << 0 << QList<int> {} << 0;
}

// After a start the shifts missed while switched off are caught up within the week.
void TestMachineEnergySaving::startUpCatchUp()
{
    QFETCH(QDate, today);
    QFETCH(int, latest);
    QFETCH(QList<int>, shifted);
    QFETCH(int, saved);
    Fixture fixture;
    Machine *machine = fixture.machine();
    QTemporaryDir dir;
    QVERIFY(machine->machineDatabase()->open(dir.filePath("machine"), AbstractDatabase::CreateIfMissing));
    QString const file = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    // One sale in the first hour of every day of this week.
    QList<int> table = machine->selfLearningEnergySavingTable();
    for (int day = 1; day <= 7; ++day)
        table[336 + (day - 1) * 24] = 1;
    machine->setSelfLearningEnergySavingTable(table);
    machine->setSelfLearningSlotsShiftLatestDay(latest);
    fixture.clock.set(QDateTime(today, QTime(8, 0)));
    machine->checkEnergySavingSelfLearningSlotsAndUpdateDb();

    QList<int> moved;
    for (int day = 1; day <= 7; ++day) {
        if (machine->selfLearningEnergySavingTable().at(168 + (day - 1) * 24) == 1)
            moved.append(day);
    }
    QCOMPARE(moved, shifted);
    QCOMPARE(machine->selfLearningSlotsShiftLatestDay(), saved);
    QStringList rows = runOnFile(file, {},
        "SELECT id_self_learning_energy_saving FROM Self_Learning_Energy_Saving WHERE number_of_beverages_sold > 0");
    QStringList expected;
    for (int day : shifted)
        expected.append(QString::number(168 + (day - 1) * 24 + 1));
    QCOMPARE(rows, expected);
}

void TestMachineEnergySaving::selfLearningWriteFailures_data()
{
    QTest::addColumn<QString>("refused"); // the table whose updates fail
    QTest::addColumn<QList<int>>("shifted");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("storedDay");
    QTest::newRow("slots") << "Self_Learning_Energy_Saving" << QList<int> { 2 }
                           << "Failed of update Self Learning Energy Saving Slots of Selected day \"Tuesday\""
                           << "1";
    QTest::newRow("latest day") << "Self_Learning_Energy_Saving_Latest_Day" << QList<int> { 2, 3 }
                                << "Failed of update last day of slot shift in machine database \"Wednesday\""
                                << "1";
}

// A refused write stops the catch-up at that day or leaves the stored latest day; the machine takes yesterday as
// shifted in both cases, and the failure is logged.
void TestMachineEnergySaving::selfLearningWriteFailures()
{
    QFETCH(QString, refused);
    QFETCH(QList<int>, shifted);
    QFETCH(QString, line);
    Fixture fixture;
    Machine *machine = fixture.machine();
    QTemporaryDir dir;
    QVERIFY(machine->machineDatabase()->open(dir.filePath("machine"), AbstractDatabase::CreateIfMissing));
    QString const file = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    QVERIFY(machine->machineDatabase()->saveSelfLearningEnergySavingSlotShiftLatestDay(1));
    QCOMPARE(runOnFile(file,
                 { QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); "
                                  "END")
                         .arg(refused) }),
        QStringList());
    QList<int> table = machine->selfLearningEnergySavingTable();
    for (int day = 1; day <= 7; ++day)
        table[336 + (day - 1) * 24] = 1;
    machine->setSelfLearningEnergySavingTable(table);
    machine->setSelfLearningSlotsShiftLatestDay(1);
    // Thursday: Tuesday and Wednesday are due.
    fixture.clock.set(QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
    LogCatcher log;
    machine->checkEnergySavingSelfLearningSlotsAndUpdateDb();
    QVERIFY2(log.contains(line, LogLevel::Error), qPrintable(log.messages().join('\n')));
    QList<int> moved;
    for (int day = 1; day <= 7; ++day) {
        if (machine->selfLearningEnergySavingTable().at(168 + (day - 1) * 24) == 1)
            moved.append(day);
    }
    QCOMPARE(moved, shifted);
    QCOMPARE(machine->selfLearningSlotsShiftLatestDay(), 3);
    QTEST(runOnFile(file, {}, "SELECT slots_shift_latest_day FROM Self_Learning_Energy_Saving_Latest_Day").join(','),
        "storedDay");

    // At midnight the same refusals: the day is not taken as shifted when its slots are refused.
    machine->setSelfLearningSlotsShiftLatestDay(3);
    fixture.clock.set(QDateTime(QDate(2024, 3, 8), QTime(0, 0, 1)));
    bool const slotsRefused = refused == "Self_Learning_Energy_Saving";
    QCOMPARE(machine->updateSelfLearningEnergySavingDbSlots(4), !slotsRefused);
    QCOMPARE(machine->selfLearningSlotsShiftLatestDay(), slotsRefused ? 3 : 4);
    if (!slotsRefused)
        QVERIFY(log.contains(QStringLiteral("Failed of update last day of slot shift in machine database \"Thursday\""),
            LogLevel::Error));
}

void TestMachineEnergySaving::leavingEachState_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("rearmed");
    QTest::newRow("check installation") << int(CpuStateMachine::StateCheckInstallation) << true;
    QTest::newRow("installing") << int(CpuStateMachine::StateInstalling) << true;
    QTest::newRow("technical intervention") << int(CpuStateMachine::StateTechnicalIntervention) << true;
    QTest::newRow("ready") << int(CpuStateMachine::StateReady) << false;
}

// Leaving the installation states or a technical intervention re-arms the energy-saving and time-band timers
// of the initialised board; every exit is announced and logged.
void TestMachineEnergySaving::leavingEachState()
{
    QFETCH(int, left);
    QFETCH(bool, rearmed);
    Fixture fixture;
    fixture.initialisationDone();
    Machine *machine = fixture.machine();
    CpuStateMachine *cpu = machine->cpuStateMachine();
    QTRY_VERIFY(!cpu->inTransition());
    QVERIFY(cpu->setState(left, true));
    QTRY_COMPARE(cpu->state(), left);
    QTRY_VERIFY(!cpu->inTransition());
    QObject::disconnect(machine->paymentTimeBandTimer(), &PaymentTimeBandTimer::paymentTimeBandChanged, machine,
        &Machine::paymentTimeBandChanged);
    QSignalSpy exits(machine, &Machine::stateExit);
    LogCatcher log;
    QVERIFY(cpu->setState(CpuStateMachine::StateOutOfService, true));
    QTRY_COMPARE(cpu->state(), int(CpuStateMachine::StateOutOfService));
    QCOMPARE(exits.count(), 1);
    QVERIFY(log.contains("Method called when exiting from State", LogLevel::Debug));
    QCOMPARE(log.contains("void Machine::updateEnergySavingTimers()", LogLevel::Debug), rearmed);
    QCOMPARE(ReceiverCount::of(machine->paymentTimeBandTimer(), SIGNAL(paymentTimeBandChanged(int))), rearmed ? 1 : 0);
}

void TestMachineEnergySaving::leavingTechnicalInterventionPerModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Tamber") << int(HardwareEnvironment::Tamber) << QStringList { "259=0", "timers" };
    QTest::newRow("NewFenzo") << int(HardwareEnvironment::NewFenzo) << QStringList { "timers" };
}

// Leaving a technical intervention on a Tamber ends the board's program (parameter 259 at 0) before the
// timers are re-armed.
void TestMachineEnergySaving::leavingTechnicalInterventionPerModel()
{
    QFETCH(int, model);
    QFETCH(QStringList, expected);
    Fixture fixture(
        CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule, HardwareEnvironment::MachineModel(model));
    fixture.initialisationDone();
    Machine *machine = fixture.machine();
    CpuStateMachine *cpu = machine->cpuStateMachine();
    QTRY_VERIFY(!cpu->inTransition());
    QVERIFY(cpu->setState(CpuStateMachine::StateTechnicalIntervention, true));
    QTRY_COMPARE(cpu->state(), int(CpuStateMachine::StateTechnicalIntervention));
    QTRY_VERIFY(!cpu->inTransition());
    LogCatcher log;
    QStringList order;
    auto rearmed = [&log] { return log.contains("void Machine::updateEnergySavingTimers()", LogLevel::Debug); };
    parameterSet = [&](int parameter, int value) {
        if (parameter == VirtualDB::VDB_Pul_program)
            order.append(QStringLiteral("%1=%2%3").arg(parameter).arg(value).arg(rearmed() ? " after the timers" : ""));
    };
    QObject context;
    connect(machine, &Machine::stateExit, &context,
        [&] { order.append(rearmed() ? QStringLiteral("timers") : QStringLiteral("no timers")); });
    QVERIFY(cpu->setState(CpuStateMachine::StateOutOfService, true));
    QTRY_COMPARE(cpu->state(), int(CpuStateMachine::StateOutOfService));
    QCOMPARE(order, expected);
}

QTEST_GUILESS_MAIN(TestMachineEnergySaving)

#include "tst_machineenergysaving.moc"
