#include "BoardCommands.h"
#include "CanWords.h"
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "SqliteShell.h"
#include "TestCoreSettings.h"

#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/MachineDatabase.h"
#include "erogation/ErogationManager.h"
#include "erogation/LocalVirtualDatabase.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using F = FailureCommonList;
using M = ErogationManager;
using IO = InputsOutputs;
using Words = QList<QList<int>>;
using namespace boardcommand;

namespace {

// The loaded board with the local virtual database that takes the board's calibration reports and the machine
// database open in the fixture's folder.
class Fixture : public LoadedBoardFixture
{
public:
    Fixture()
        : LoadedBoardFixture(options())
    {
    }

    static Options options()
    {
        Options made;
        made.localVirtualDatabase = [] { return new LocalVirtualDatabase; };
        made.prepareSettings = [](TestCoreSettings &settings) { settings.coldPumpCalibrationDripTimeCS = 800; };
        made.machineDatabase = true;
        return made;
    }
    // The saved water-calibration row, read by the outside judge.
    QString savedCalibration() const
    {
        QString error;
        QString const printed = sqliteshell::run(databaseFile,
            QStringLiteral("SELECT flow_meter_calibration, instant_low_speed_dose_calibration, instant_low_medium_pwm, "
                           "instant_high_speed_dose_calibration, instant_high_medium_pwm FROM Water_Calibration;"),
            &error);
        return error.isEmpty() ? printed.trimmed() : QStringLiteral("error: ") + error;
    }
    // A board report through the local virtual database.
    void boardReports(int parameter, int value) { bench.sendFromBoard(SetParameter, { parameter, value }); }
    // Ends what a row left running.
    void reset()
    {
        manager()->setIsErogating(false);
        manager()->setIsCalibrating(false);
        settle();
    }
};

std::unique_ptr<Fixture> shared;

Fixture &sharedFixture()
{
    if (!shared)
        shared = std::make_unique<Fixture>();
    shared->reset();
    return *shared;
}

} // namespace

// The calibrations of the technician menu on the fake board: recipes, board reports, values stored and sent.
class TestCalibrations : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        static QStringList const sharing { "recipes", "grinderWord" };
        if (!sharing.contains(QLatin1String(QTest::currentTestFunction())))
            shared.reset();
    }
    void cleanup() { TimerScale::setFactor(1); }
    void cleanupTestCase() { shared.reset(); }
    void recipes_data();
    void recipes();
    void refusals();
    void flowMeter();
    void instantPwm();
    void grinderWord_data();
    void grinderWord();
    void grinderBracket();
    void simulatedBoard();
    void quickStepsFeedback();
};

void TestCalibrations::recipes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("type");
    // What the board received: the commands, the recipe description, the start word, and the step's dose and
    // speed (water: pulses and speed; powder: dose and speed).
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QList<int>>("description");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("step");

    using L = QList<int>;
    L const recipe { 6, 9, 10 };
    L const pumpCalibration { 12, 0, 200 };
    // Dry sugar travels in the description: type 10 with the dry flag, the dose.
    QTest::newRow("sugar canister, high speed") << "sugarHigh" << 10 << L { 6, 10 } << L { 28, 200, 0 } << 0 << L {};
    // 500 (x10) at the canister's low calibration speed.
    QTest::newRow("instant canister, low speed")
        << "instantLow" << 10 << L { 6, 7, 10 } << L { 12, 0, 0 } << 1 << L { 5000, 150 };
    QTest::newRow("pump, low speed") << "pumpLow" << 100 << recipe << pumpCalibration << 0 << L { 130, 100 };
    QTest::newRow("pump, high speed") << "pumpHigh" << 101 << recipe << pumpCalibration << 0 << L { 130, 100 };
    // The check is an ordinary dispensing of 200 ml at 210.
    QTest::newRow("pump check") << "pumpCheck" << 0 << L { 3, 6, 9, 10 } << L { 8, 0, 500 } << 0 << L { 260, 210 };
    QTest::newRow("Tamber nozzle pump, low") << "nozzleLow" << 100 << recipe << pumpCalibration << 0 << L { 130, 100 };
    QTest::newRow("Tamber nozzle pump, high") << "nozzleHigh" << 101 << recipe << pumpCalibration << 0 << L { 195, 300 };
    QTest::newRow("Tamber nozzle pump, check") << "nozzleCheck" << 101 << recipe << pumpCalibration << 0 << L { 130, 200 };
    QTest::newRow("Tamber tea brewer pump, check") << "teaCheck" << 101 << recipe << pumpCalibration << 0 << L { 130, 200 };
    // An ordinary dispensing with the model's cold-pump drip time.
    QTest::newRow("cold pump") << "cold" << 0 << L { 3, 6, 9, 10 } << L { 8, 0, 800 } << 0 << L {};
    // Type 10 with an espresso step is the board's grinder calibration cycle.
    QTest::newRow("volumetric dose") << "volumetric" << 10 << L { 3, 10 } << L {} << 3 << L {};
    QTest::newRow("volumetric dose, own type")
        << "volumetric14" << 14 << L { 6, 9, 7, 10 } << L { 8, 0, 500 } << 0 << L { 42, 16384 };
}

// Each calibration dispenses one step with its erogation type (the start command's mode word) and marks the
// manager calibrating; the recipe is released once requested.
void TestCalibrations::recipes()
{
    QFETCH(QString, operation);
    QFETCH(int, type);
    QFETCH(QList<int>, commands);
    QFETCH(QList<int>, description);
    QFETCH(int, start);
    QFETCH(QList<int>, step);

    Fixture &fixture = sharedFixture();
    M *manager = fixture.manager();
    PhysicalMachine *physical = fixture.physical();
    if (!physical->pump(IO::HotWaterPump)) {
        physical->addPump(new Pump(IO::HotWaterPump, QStringLiteral("hot"), IO::IOValveMixer1,
            Pump::HotWaterWithInstBoilerCycle, IO::NoInput, 100, 200, 1, Pump::Magenta));
        physical->addPump(new Pump(IO::ColdWaterStill1, QStringLiteral("cold"), IO::IOValveMixer2, Pump::ColdCycle,
            IO::NoInput, 120, 300, 0, Pump::Magenta));
    }
    Canister sugar(Canister::LogicalCanisterId(8), QStringLiteral("sugar"), 100, 200, IO::IOMixer1, Canister::SugarGroup,
        150, 600, Canister::MotorTypePwm);
    Canister instant(Canister::InstantCoffeeCanister, QStringLiteral("instant"), 100, 200, IO::IOMixer1,
        Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
    Pump nozzle(IO::Instant2Pump, QStringLiteral("nozzle"), IO::IOValveMixer2, Pump::SolubWithSolubBoilerCycle,
        IO::IOMixer2, 100, 300, 1, Pump::Magenta);
    Pump tea(IO::TeaBrewerPump, QStringLiteral("tea"), IO::IOValveMixer3, Pump::TeaBrewerCycle, IO::NoInput, 100, 300, 1,
        Pump::Magenta);
    Canister *grinder = physical->canisterByType(Canister::EspressoCanister);
    if (!grinder) {
        physical->addPump(new Pump(IO::EspressoPump, QStringLiteral("espresso"), IO::IOValveBoilerEspresso,
            Pump::EspressoCycle, IO::NoInput, 100, 300, 0, Pump::Magenta));
        grinder = new Canister(Canister::EspressoCanister, QStringLiteral("grinder"), 100, 200, IO::IOEspresso1Output,
            Canister::EspressoGroup, 150, 600, Canister::MotorType220V);
        physical->addCanister(grinder, IO::EspressoPump);
    }

    QSignalSpy calibrating(manager, &M::isCalibratingChanged);
    LogCatcher log;
    bool result = false;
    if (operation == "sugarHigh")
        result = manager->highSpeedCanisterCalibration(&sugar);
    else if (operation == "instantLow")
        result = manager->lowSpeedCanisterCalibration(&instant);
    else if (operation == "pumpLow")
        result = manager->lowSpeedPumpCalibration();
    else if (operation == "pumpHigh")
        result = manager->highSpeedPumpCalibration();
    else if (operation == "pumpCheck")
        result = manager->checkPumpCalibration();
    else if (operation == "nozzleLow")
        result = manager->lowPumpCalibrationForTamber(&nozzle);
    else if (operation == "nozzleHigh")
        result = manager->highPumpCalibrationForTamber(&nozzle);
    else if (operation == "nozzleCheck")
        result = manager->checkPumpForTamber(&nozzle);
    else if (operation == "teaCheck")
        result = manager->checkPumpForTamber(&tea);
    else if (operation == "cold")
        result = manager->calibrateColdPump(IO::ColdWaterStill1);
    else if (operation == "volumetric")
        result = manager->startGrinderCalibrationVolumetric(grinder, 42);
    else if (operation == "volumetric14")
        result = manager->startGrinderCalibrationVolumetric(
            grinder, 42, AbstractErogationProtocol::ErogationType(14));
    QVERIFY2(result, qPrintable(log.messages().join('\n')));
    QVERIFY(manager->isCalibrating());
    QCOMPARE(calibrating.count(), 1);
    QVERIFY(manager->isErogating());
    QVERIFY(log.contains(QStringLiteral("calibration succedded !"), LogLevel::Debug));
    // The erogation type the protocol encoded the recipe with.
    QStringList const encoded = log.messages().filter(QStringLiteral("::encodeRecipe("));
    QCOMPARE(encoded.size(), 1);
    QVERIFY2(encoded.first().trimmed().endsWith(QStringLiteral(" %1").arg(type)), qPrintable(encoded.first()));
    QTRY_COMPARE(fixture.bench.commandsSent(), commands);
    BoardBench const &bench = fixture.bench;
    QCOMPARE(bench.wordsSent(StartRecipeDispensing), Words { { start } });
    QCOMPARE(bench.wordsSent(SetRecipeDescription), description.isEmpty() ? Words() : Words { description });
    if (commands.contains(SetRecipePowder))
        QCOMPARE(bench.wordsSent(SetRecipePowder).first().mid(5, 2), step);
    else if (!step.isEmpty())
        QCOMPARE(bench.wordsSent(SetRecipeWater).first().mid(4, 2), step);
    // The recipe the manager dispensed is released.
    QTRY_VERIFY(!manager->currentRecipe());
}

void TestCalibrations::refusals()
{
    Fixture fixture;
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    Canister instant(Canister::InstantCoffeeCanister, QStringLiteral("instant"), 100, 200, IO::IOMixer1,
        Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
    LogCatcher log;

    QVERIFY(!manager->highSpeedCanisterCalibration(nullptr));
    QVERIFY(!manager->checkPumpForTamber(nullptr));
    QVERIFY(!manager->startGrinderCalibrationVolumetric(nullptr, 10));
    // No such pump in the physical machine.
    QVERIFY(!manager->calibrateColdPump(IO::ColdWaterCO2));

    // A dispensing already running refuses it through the service path.
    manager->setIsErogating(true);
    QVERIFY(!manager->lowSpeedCanisterCalibration(&instant));
    QCOMPARE(log.count(QStringLiteral("Cannot erogate recipe while already erogating"), LogLevel::Error), 1);
    QCOMPARE(log.count(QStringLiteral("calibration FAILED !"), LogLevel::Error), 1);
    QVERIFY(!manager->isCalibrating());
    manager->setIsErogating(false);

    // The flow meter is refused while one of its failures is active: nothing sent, no line.
    for (F::FailureID id : { F::FailureEmptyWater, F::FailureAirbreakLeak, F::FailureAirbreakCdv,
             F::FailureAirbreakTimeOut, F::FailureVolumetricCounter, F::FailureBoilerLeak }) {
        machine->setFailureState(id, 1, true);
        log.clear();
        QVERIFY2(!manager->flowMeterCalibration(), qPrintable(QString::number(int(id))));
        QVERIFY(!manager->isErogating());
        QCOMPARE(log.count(QString(), LogLevel::Error), 0);
        machine->setFailureState(id, 0, true);
    }
    QTest::qWait(30);
    QCOMPARE(fixture.bench.wordsSent(StartRecipeDispensing), Words());
}

// The flow meter: the board runs the recipe and reports its pulses; the technician's volume gives the new
// calibration, stored in the physical machine and the machine database.
void TestCalibrations::flowMeter()
{
    Fixture fixture;
    QVERIFY(fixture.opened);
    M *manager = fixture.manager();
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.physical();

    // Before any calibration: nothing to compute with.
    QVERIFY(!manager->inputNewFlowMeterCalibration(200));
    QCOMPARE(fixture.savedCalibration(), QString());

    physical->flowMeterCalibration = 1300;
    QVERIFY(manager->flowMeterCalibration());
    QCOMPARE(manager->flowMeterCalibrationReceived(), 260);
    QVERIFY(manager->isCalibrating());
    QTRY_VERIFY(
        fixture.bench.received(canwords::takeByCommand({ fixture.protocol()->encodeFlowMeterCalibrationRecipe() })));

    // The board's pulses, through the local virtual database.
    fixture.boardReports(VirtualDB::VdbFlowMeterCalibration, 400);
    QTRY_COMPARE(manager->flowMeterCalibrationReceived(), 400);
    machine->setHydraulicCircuit(Machine::ESFBPwmPump);
    QVERIFY(manager->inputNewFlowMeterCalibration(200));
    QCOMPARE(physical->flowMeterCalibration, 2000);
    QVERIFY2(fixture.savedCalibration().startsWith(QStringLiteral("2000|")), qPrintable(fixture.savedCalibration()));

    // Any other defined circuit measures 5 ml less.
    machine->setHydraulicCircuit(Machine::HydraulicCircuit(0));
    QVERIFY(manager->inputNewFlowMeterCalibration(200));
    QCOMPARE(physical->flowMeterCalibration, 2051);
    QVERIFY(fixture.savedCalibration().startsWith(QStringLiteral("2051|")));

    // A volume of nothing after the adjustment is refused: nothing stored or saved.
    LogCatcher log;
    QVERIFY(!manager->inputNewFlowMeterCalibration(5));
    QVERIFY(!manager->inputNewFlowMeterCalibration(-20));
    QCOMPARE(log.count(QStringLiteral("invalid measured volume"), LogLevel::Warning), 2);
    QCOMPARE(physical->flowMeterCalibration, 2051);
    QVERIFY(fixture.savedCalibration().startsWith(QStringLiteral("2051|")));

    // A calibration the machine database refuses: the previous value stays in memory and in the file.
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE") }) {
        QSqlQuery refuse(machine->machineDatabase()->db());
        QVERIFY2(refuse.exec(QStringLiteral("CREATE TRIGGER refused%1 BEFORE %1 ON Water_Calibration BEGIN SELECT "
                                            "RAISE(ABORT, 'refused'); END")
                                 .arg(event)),
            qPrintable(refuse.lastError().text()));
    }
    QVERIFY(!manager->inputNewFlowMeterCalibration(200));
    QCOMPARE(physical->flowMeterCalibration, 2051);
    QVERIFY(fixture.savedCalibration().startsWith(QStringLiteral("2051|")));
    QCOMPARE(
        log.count(QStringLiteral("the water calibration was not stored in the machine database"), LogLevel::Error), 1);
}

// The instant pump's PWM: the board's value is stored with the technician's dose at the chosen speed and saved.
void TestCalibrations::instantPwm()
{
    Fixture fixture;
    M *manager = fixture.manager();
    PhysicalMachine *physical = fixture.physical();
    physical->addPump(new Pump(IO::HotWaterPump, QStringLiteral("hot"), IO::IOValveMixer1,
        Pump::HotWaterWithInstBoilerCycle, IO::NoInput, 100, 200, 1, Pump::Magenta));
    LogCatcher log;

    QVERIFY(!manager->inputNewBoilerInstantCalibration(true, 140));
    QCOMPARE(log.count(QStringLiteral(" pwmCalibrationReceived NOT RECIVED "), LogLevel::Warning), 1);
    QCOMPARE(fixture.savedCalibration(), QString());

    // The pump calibration forgets an earlier value; the board reports the new one.
    manager->setPwmCalibrationReceived(55);
    QVERIFY(manager->lowSpeedPumpCalibration());
    QCOMPARE(manager->pwmCalibrationReceived(), 0);
    fixture.boardReports(VirtualDB::VdbBoilerLowPWM, 990);
    QTRY_COMPARE(manager->pwmCalibrationReceived(), 990);
    manager->setIsErogating(false);

    // Stored and saved; the family's protocol has no message for these parameters, so nothing is sent.
    QVERIFY(!manager->inputNewBoilerInstantCalibration(false, 133));
    QCOMPARE(physical->calibrationInstantLowDoseValue(), 133);
    QCOMPARE(physical->instantLowMediumPwm, 990);
    QCOMPARE(manager->pwmCalibrationReceived(), 0);
    QCOMPARE(log.count(QStringLiteral("encodeSendInstantBoilerParameters failed"), LogLevel::Error), 1);
    QString const saved = fixture.savedCalibration();
    QVERIFY2(saved.contains(QStringLiteral("|133|990|")), qPrintable(saved));

    manager->setPwmCalibrationReceived(1500);
    manager->inputNewBoilerInstantCalibration(true, 171);
    QCOMPARE(physical->calibrationInstantHighDoseValue(), 171);
    QCOMPARE(physical->instantHighMediumPwm, 1500);
    QVERIFY(fixture.savedCalibration().endsWith(QStringLiteral("|171|1500")));
}

void TestCalibrations::grinderWord_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("feedback");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("answer");

    QTest::newRow("feedback above 75") << false << 12.9f << 80 << 0x500C << 12;
    QTest::newRow("feedback 75") << false << 12.9f << 75 << 0x000C << 12;
    QTest::newRow("low 12 bits of the reading") << true << 5000.f << 0 << 0x388 << 5000;
    QTest::newRow("right grinder") << true << 7.2f << 76 << 0x1007 << 7;
}

// The word sent carries the board's feedback and the reading; the answer is the reading.
void TestCalibrations::grinderWord()
{
    QFETCH(bool, right);
    QFETCH(float, value);
    QFETCH(int, feedback);
    QFETCH(int, word);
    QFETCH(int, answer);

    Fixture &fixture = sharedFixture();
    M *manager = fixture.manager();
    fixture.settings()->setQuickStepsMaintenance(feedback);
    int const result
        = right ? manager->storeRightGrinderCalibration(value) : manager->storeLeftGrinderCalibration(value);
    QCOMPARE(result, answer);
    auto const expected = canwords::takeByCommand({ fixture.protocol()->encodeSendNewGrinderCalibrationToAB(
        right ? CanZt::GrinderRight : CanZt::GrinderLeft, word) });
    QTRY_VERIFY(fixture.bench.received(expected));
    fixture.settings()->setQuickStepsMaintenance(0);
}

// Start, the board's cycle and the finish command after its delay; refused with a volumetric doser.
void TestCalibrations::grinderBracket()
{
    TimerScale::setFactor(0.02);
    Fixture fixture;
    M *manager = fixture.manager();
    fixture.settings()->setQuickStepsMaintenance(80);
    QVERIFY(manager->startRightGrinderCalibration());
    QVERIFY(manager->isErogating());
    QVERIFY(manager->isCalibrating());
    QCOMPARE(fixture.settings()->quickStepsMaintenance(), 0);
    auto expected = canwords::takeByCommand({ fixture.protocol()->encodeStartGrinderCalibration(CanZt::GrinderRight) });
    QTRY_VERIFY(fixture.bench.received(expected));
    fixture.settle();
    // 5500 ms later, whatever the board said.
    QTRY_VERIFY(
        fixture.bench.received(canwords::takeByCommand({ fixture.protocol()->encodeFinishGrinderCalibration() })));
    QVERIFY(!fixture.bench.commandsSent().isEmpty());

    manager->setIsErogating(false);
    fixture.physical()->setHasVolumetricDoser(true);
    fixture.settle();
    QVERIFY(!manager->startLeftGrinderCalibration());
    QTest::qWait(150);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
}

// A simulated board: calibrations succeed at once and end after 3500 ms; nothing reaches the bus.
void TestCalibrations::simulatedBoard()
{
    TimerScale::setFactor(0.01);
    Fixture fixture;
    // Off again before the fixture goes.
    auto const simulationOff = qScopeGuard([] { zttools::envvar::EnvVars::CanBusSimulation.set(false); });
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    M *manager = fixture.manager();
    Canister sugar(Canister::LogicalCanisterId(8), QStringLiteral("sugar"), 100, 200, IO::IOMixer1,
        Canister::SugarGroup, 150, 600, Canister::MotorTypePwm);
    Pump nozzle(IO::Instant2Pump, QStringLiteral("nozzle"), IO::IOValveMixer2, Pump::SolubWithSolubBoilerCycle,
        IO::IOMixer2, 100, 300, 1, Pump::Magenta);

    QVERIFY(manager->flowMeterCalibration());
    QVERIFY(manager->isErogating());
    QTRY_VERIFY(!manager->isErogating());
    QVERIFY(manager->highSpeedCanisterCalibration(&sugar));
    QTRY_VERIFY(!manager->isErogating());
    QVERIFY(manager->highPumpCalibrationForTamber(&nozzle));
    QTRY_VERIFY(!manager->isErogating());
    QVERIFY(manager->startLeftGrinderCalibration());
    QTRY_VERIFY(!manager->isErogating());
    // The hot-water pump calibration only answers.
    QVERIFY(manager->highSpeedPumpCalibration());
    QVERIFY(!manager->isErogating());
    // The grinder value is the word itself.
    fixture.settings()->setQuickStepsMaintenance(80);
    QCOMPARE(manager->storeLeftGrinderCalibration(12.9f), 0x500C);
    QVERIFY(!manager->isCalibrating());
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
}

// The board's quick-steps feedback: 24 ends the step and clears the board's value; 33 with a dual stirrer
// finishes the grinder calibration.
void TestCalibrations::quickStepsFeedback()
{
    Fixture fixture;
    M *manager = fixture.manager();
    MachineSettings *settings = fixture.settings();
    QSignalSpy done(manager, &M::erogationDone);

    // The machine connects the setting's change to the manager.
    settings->setQuickStepsMaintenance(24);
    QCOMPARE(done.count(), 1);
    QTRY_VERIFY(fixture.bench.wordsSent(SetParameter).contains(QList<int> { VirtualDB::VdbQuickStepsMaintenance, 0 }));
    fixture.settle();

    // 33 without a dual stirrer: nothing.
    settings->setQuickStepsMaintenance(33);
    QTest::qWait(50);
    QCOMPARE(fixture.bench.commandsSent(), QList<int>());
    QCOMPARE(settings->quickStepsMaintenance(), 33);

    fixture.physical()->setHasDualStirrer(true);
    manager->onQuickStepsMaintenanceChanged();
    QCOMPARE(settings->quickStepsMaintenance(), 0);
    QTRY_VERIFY(
        fixture.bench.received(canwords::takeByCommand({ fixture.protocol()->encodeFinishGrinderCalibration() })));
    QCOMPARE(done.count(), 1);
}

QTEST_GUILESS_MAIN(TestCalibrations)
#include "tst_calibrations.moc"
