/*
 * Drives the generic virtual database through its read and store calls and checks what each one
 * does to the configuration, the machine, the log and the bus. Every test builds its own Fixture,
 * which places a fake board on the bus and has the core environment create the database through a
 * factory. The data tables carry small functions: a Setup shapes the state before a read, and a
 * Probe turns the effect of a store into a number. Expected log lines are compared along with the
 * values, because they tell whether a parameter was handled by the tables or passed on to the
 * base. The remaining tests cover signals, refused values, a missing configuration and the one
 * store that makes the database send something back.
 */
#include "BoardBench.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"

#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TeaBrewerSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/LocalVirtualDatabase.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"

#include "LogLevel.h"
#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

using F = FailureCommonList;
using V = VirtualDB;
using Database = LocalVirtualDatabase;
// Prepares the configuration and the machine before a read or store.
using Setup = std::function<void(Configuration *, Machine *)>;
// What a store changed, read back as a number.
using Probe = std::function<int(Configuration *, Machine *)>;

// QTest keeps column values in a QVariant, so both function types must be registered before
// addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Probe)

namespace {

// A store that must leave the probed value as it was.
constexpr int Unchanged = std::numeric_limits<int>::min();

// The bus with the fake board and a core environment whose model settings create the generic database, on
// the factory configuration (or none).
class Fixture
{
public:
    // With false the group still builds its configuration but makes none current. The
    // configuration() accessor below then still returns the group's object, so it does not show
    // what the database sees.
    explicit Fixture(bool loadConfiguration = true)
        : bench(CanZt::Address::actuatorBoardNewFenzo(0))
    {
        // The options must be complete before the group is built: the environment is made from
        // them, and the factory decides which database class the machine gets.
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.prepareSettings = [](TestCoreSettings &settings) {
            settings.localVirtualDatabaseFactory = []() { return new LocalVirtualDatabase; };
        };
        group = std::make_unique<LoadedGroupFixture>(options);
        // Passing nullptr is how noConfiguration() reaches the database with no current
        // configuration.
        group->makeCurrent(loadConfiguration ? group->configuration() : nullptr);
    }

    Machine *machine() const { return group->environment()->machine(); }
    Configuration *configuration() const { return group->configuration(); }
    PhysicalMachine *physical() const { return configuration()->physicalMachine(); }
    MachineSettings *settings() const { return configuration()->machineSettings(); }
    // The cast gives null when the machine holds a database of another class, or none. Tests that
    // depend on it check the pointer first.
    Database *database() const { return qobject_cast<Database *>(machine()->localVirtualDatabase()); }

    // Declared before the group on purpose of order: members are built in this order and destroyed
    // in reverse, so the bus and its board exist before the environment starts and are still there
    // while it shuts down.
    BoardBench bench;
    std::unique_ptr<LoadedGroupFixture> group;
};

} // namespace

class TestGenericLocalVirtualDatabase : public QObject
{
    Q_OBJECT

private slots:
    void phases_data();
    void phases();
    void reads_data();
    void reads();
    void stores_data();
    void stores();
    void storedSignals();
    void canisterWarning();
    void refusedChillerIds_data();
    void refusedChillerIds();
    void fallThroughToTheBase();
    void noConfiguration();
    void cupSensorDisableRequest();
};

void TestGenericLocalVirtualDatabase::phases_data()
{
    // The phase word packs three things: the state in the low bits, the first-initialisation flag
    // in bit 7 and the Q6100 phase in bits 8 to 13.
    QTest::addColumn<int>("phase");
    // -1: the filled flag is not touched.
    QTest::addColumn<int>("filled");
    // -1: the heating flags are not touched.
    QTest::addColumn<int>("heating");
    // An empty text means that none of the four watched signals may fire.
    QTest::addColumn<QString>("signal");
    // Text the Debug log must contain for this state. An empty one switches that check off.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("firstInitDone");
    // Bits 8 to 13 of the word, so the value lies between 0 and 63.
    QTest::addColumn<int>("q6100Phase");

    QTest::newRow("0") << 0 << -1 << -1 << "" << "INIT_INSTALL" << false << 0;
    QTest::newRow("1") << 1 << 0 << -1 << "phaseCheckBoiler" << "CHECK_INSTALL" << false << 0;
    QTest::newRow("2") << 2 << 1 << -1 << "" << "INSTALL_OK" << false << 0;
    QTest::newRow("3") << 3 << -1 << -1 << "startBoilersAutomaticInstallationPhase" << "DO_INSTALL" << false << 0;
    QTest::newRow("4") << 4 << 0 << -1 << "" << "MUST_DO_INSTALL" << false << 0;
    // 0x0285 splits into 0x02 for the Q6100 phase and 0x85 for the rest: bit 7 is set, so the
    // first initialisation is done, and the state left is 5.
    QTest::newRow("5, first init, phase 2") << 0x0285 << 1 << 1 << "phaseHeating" << "Heating" << true << 2;
    // The machine takes the ready phase as the first initialisation done, whatever bit 7 says.
    QTest::newRow("6, ready phase") << (0x1006) << 1 << 0 << "phaseReady" << "Not Heating" << true << 16;
    // 0x1387 gives 0x13, which is 19, as the Q6100 phase, and 0x87 gives bit 7 plus state 7. The
    // row shows that the high bits are passed on even for a state that raises no signal.
    QTest::newRow("7 passes the high bits") << (0x1387) << -1 << -1 << "" << "" << true << 19;
    // The word is 0x5108. Its high byte 0x51 would be 81, but bit 14 is cut off and 0x11 remains,
    // which is 17. Bit 7 is clear, so the first-initialisation flag must go to false.
    QTest::newRow("8, bit 14 outside the phase") << (0x4000 | 0x1108) << -1 << -1 << "" << "" << false << 17;
}

// Each board state through a store of the phase word: boiler flags, signals, the state's name, and bits 7 to
// 13 handed to the machine whatever the state; the stored word stays as constructed.
void TestGenericLocalVirtualDatabase::phases()
{
    QFETCH(int, phase);
    QFETCH(int, filled);
    QFETCH(int, heating);
    QFETCH(QString, signal);
    QFETCH(QString, name);
    QFETCH(bool, firstInitDone);

    Fixture fixture;
    Machine *machine = fixture.machine();
    Database *database = fixture.database();
    QVERIFY(database);
    // Both boilers are declared present so that the espresso and the instant heating flag can both
    // be checked in the same run.
    fixture.physical()->setHasEspressoBoiler(true);
    fixture.physical()->setHasInstantBoiler(true);
    // The flags start opposite to what the state must set, or at a value no state gives.
    machine->setIsBoilerFilled(filled == 0);
    // For a row with 0 the flags start true, for a row with 1 or -1 they start false. A heating
    // state that forgot to write one of them would therefore leave the wrong value behind.
    machine->setIsEspressoBoilerHeating(heating == 0);
    machine->setIsInstantBoilerHeating(heating == 0);
    machine->setQ6100FirstInitDone(!firstInitDone);
    // 63 is the largest value six bits can hold and no row expects it, so a phase that was not
    // handed over shows up.
    machine->setQ6100Phase(63);

    // The spies must be connected before the store, since they count only what is emitted after
    // they are made.
    QSignalSpy checkBoiler(database, &Database::phaseCheckBoiler);
    QSignalSpy install(database, &Database::startBoilersAutomaticInstallationPhase);
    QSignalSpy heatingSpy(database, &Database::phaseHeating);
    QSignalSpy ready(database, &Database::phaseReady);
    // Maps the text of the signal column to its spy. The pointers refer to the local spies above,
    // so the map must not outlive this function.
    QMap<QString, QSignalSpy *> const spies { { "phaseCheckBoiler", &checkBoiler },
        { "startBoilersAutomaticInstallationPhase", &install }, { "phaseHeating", &heatingSpy },
        { "phaseReady", &ready } };
    // Created after the preparation, so the lines searched below belong to the store and not to
    // the setup.
    LogCatcher log;

    database->storeLocalValue(V::VdbActuatorBoardPhase, phase);

    // The same constant is expected in every row, through the getter and through the parameter
    // read. A store of the phase word is decoded and acted on, but it does not replace the value
    // that reads answer with.
    QCOMPARE(database->actuatorBoardPhase(), 0x1200);
    QCOMPARE(database->readLocalValue(V::VdbActuatorBoardPhase), 0x1200);
    // Checks all four counters in each row: the named signal exactly once and the others not at
    // all. An empty name matches no key, so every count must then be 0.
    for (auto spy = spies.begin(); spy != spies.end(); ++spy)
        QCOMPARE(spy.value()->count(), spy.key() == signal ? 1 : 0);
    // A row with -1 started with the flag at false, so false afterwards means it was left alone.
    if (filled >= 0)
        QCOMPARE(machine->isBoilerFilled(), filled == 1);
    else
        QCOMPARE(machine->isBoilerFilled(), false);
    // Rows with -1 make no check here; the column only says that these states are not expected to
    // set the heating flags.
    if (heating >= 0) {
        QCOMPARE(machine->isEspressoBoilerHeating(), heating == 1);
        QCOMPARE(machine->isInstantBoilerHeating(), heating == 1);
    }
    QCOMPARE(machine->isQ6100FirstInitDone(), firstInitDone);
    // QTEST compares with the named column of the current row, which is why q6100Phase is not
    // fetched above.
    QTEST(int(machine->q6100Phase()), "q6100Phase");
    if (!name.isEmpty())
        QVERIFY2(log.contains(name, LogLevel::Debug), qPrintable(log.messages().join('\n')));
    // The whole phase word is logged, high bits included, not just the state taken from it.
    QVERIFY(log.contains(
        QStringLiteral("bool LocalVirtualDatabase::decodeActuatorBoardPhase(int)  value: %1").arg(phase),
        LogLevel::Debug));
}

void TestGenericLocalVirtualDatabase::reads_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("answer");

    // For parameters whose expected answer needs no preparation.
    auto const nothing = [](Configuration *, Machine *) {};
    // These helpers are captured by value in the rows below. The stored functions run after this
    // method has returned, so a capture by reference would point at variables that no longer
    // exist.
    auto espresso = [](Configuration *c) { return c->machineSettings()->espressoSettings(); };
    auto instant = [](Configuration *c) { return c->machineSettings()->instantSettings(); };
    auto teaBrewer = [](Configuration *c) { return c->machineSettings()->teaBrewerSettings(); };
    auto cups = [](Configuration *c) { return c->machineSettings()->cupDispenserSettings(); };

    // The expected word is 0x706. Bit 0 is clear because the empty check is off; compare the next
    // row, where it is on.
    QTest::newRow("grinder flags, volumetric doser") << int(
        V::VdbGrinderFlags) << Setup([=](Configuration *c, Machine *) {
        c->physicalMachine()->setHasVolumetricDoser(true);
        espresso(c)->setEmptyCheckCoffee(false);
        espresso(c)->setGrinderSensor(true);
        espresso(c)->setPregrinding(true);
    }) << (0x700 | 2 | 4);
    // The grinder sensor is on here as well, yet without a volumetric doser the answer is just bit
    // 0 for the empty check.
    QTest::newRow("grinder flags, no doser") << int(V::VdbGrinderFlags) << Setup([=](Configuration *c, Machine *) {
        c->physicalMachine()->setHasVolumetricDoser(false);
        espresso(c)->setEmptyCheckCoffee(true);
        espresso(c)->setGrinderSensor(true);
    }) << 1;
    // The setting is in milliseconds and the answer in hundredths of a second. The division drops
    // the rest: 359 / 10 gives 35, not 36.
    QTest::newRow("cup settling 359 ms") << int(V::VdbCupSettlingTime) << Setup([=](Configuration *c, Machine *) {
        cups(c)->setMilliseconds(CupDispenserSettings::CupSettling, 359);
    }) << 35;
    QTest::newRow("no doser") << int(V::VdbEspressoVolumetricDoserPresent) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setHasVolumetricDoser(false);
    }) << 0;
    // The mode goes out as its enum number and is not reduced to on or off.
    QTest::newRow("cup sensor mode as stored") << int(V::VdbEnableCupSensor) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorNotBlockingFailure);
    }) << int(PhysicalMachine::CupSensorNotBlockingFailure);
    // The complete word is compared, so a further bit coming from the factory configuration would
    // fail the row as well.
    QTest::newRow("fan always on") << int(V::VdbMachineConfiguration) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->setFanAlwaysOn(true);
    }) << 0x4002;
    QTest::newRow("tea brewer opening speed")
        << int(V::VdbTeaBrewerOpeningSpeed)
        << Setup([=](Configuration *c, Machine *) { teaBrewer(c)->openingSpeed = 123; }) << 123;
    QTest::newRow("tea brewer closing dispensing speed")
        << int(V::VdbTeaBrewerClosingErogSpeed)
        << Setup([=](Configuration *c, Machine *) { teaBrewer(c)->closingDispensingSpeed = 99; }) << 99;
    QTest::newRow("tea brewer k grams") << int(V::VdbTeaBrewerKGramsSpeedLoss)
                                        << Setup([=](Configuration *c, Machine *) { teaBrewer(c)->kGramsSpeedLoss = 5; })
                                        << 5;
    QTest::newRow("tea brewer water loss")
        << int(V::VdbTeaBrewerWaterLossInCake)
        << Setup([=](Configuration *c, Machine *) { teaBrewer(c)->waterLossInCake = 31; }) << 31;
    QTest::newRow("tea brewer splash pause")
        << int(V::VdbTeaBrewerAntiSplashPauseTime)
        << Setup([=](Configuration *c, Machine *) { teaBrewer(c)->splashPause = 44; }) << 44;
    // The row names only the tank kind. reads() adds the air break bit afterwards, because it
    // depends on the fixture's machine and is not known while the table is built.
    QTest::newRow("tank with air break") << int(V::VdbTank) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->setTank(MachineSettings::TwoTank);
    }) << int(MachineSettings::TwoTank);
    QTest::newRow("supported without value") << int(V::VdbTeaBrewerWaterEmtyingSpeedAnd2ndScrape) << Setup(nothing)
                                             << 1;
    // A closed door answers 1, so the parameter has the opposite sense of the machine's
    // door-opened flag.
    QTest::newRow("door switch without board switch")
        << int(V::VdbDoorSwitch) << Setup([](Configuration *, Machine *m) { m->setDoorOpened(false); }) << 1;
    QTest::newRow("flow meter calibration") << int(V::VdbFlowMeterCalibration) << Setup(nothing) << 38;
    // 2432 is 0x980, the digital-output address that refusedChillerIds() also uses. It is answered
    // as it is stored.
    QTest::newRow("chiller, digital output")
        << int(V::VdbCanChillerId)
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setColdUnitCanID(2432); }) << 2432;
    // The answer is not the id just set: 0x385 is 901, while 897 is 0x381, the first booth
    // address. A booth chiller is thus reported by that one number even when another booth is
    // configured.
    QTest::newRow("chiller, booth") << int(V::VdbCanChillerId) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setColdUnitCanID(0x385);
    }) << 897;
    QTest::newRow("instant recirculation speed")
        << int(V::VdbrecirculationSpeed)
        << Setup([=](Configuration *c, Machine *) { instant(c)->setRecirculationSpeed(77); }) << 77;
    // The dose is answered with automatic adjustment switched on for grinder 2, which is why the
    // flag is set along with the value.
    QTest::newRow("grinder 2 dose, auto adjusted") << int(
        V::VDB_eDatiAlgMacina2) << Setup([=](Configuration *c, Machine *) {
        espresso(c)->setHasAutoAdjustementGrinder2(true);
        espresso(c)->setInfusionDoseGrinder2(66);
    }) << 66;
    // The instant boiler is removed first, so that the espresso threshold is the one answered.
    QTest::newRow("low temperature threshold, espresso only") << int(
        V::VdbThresoldTLowFailureSolved) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setHasInstantBoiler(false);
        c->machineSettings()->setThresoldEsTLowFailureSolved(772);
    }) << 772;
    QTest::newRow("restart check boiler") << int(V::VdbRestartCheckBoiler) << Setup(nothing) << 1;
    // This parameter goes out in tenths of a second: 1299 ms / 100 gives 12, with the rest
    // dropped.
    QTest::newRow("cup 1 carrier in tenths") << int(
        V::VDB_eTempoPausaTraslatore) << Setup([=](Configuration *c, Machine *) {
        cups(c)->setMilliseconds(CupDispenserSettings::Cup1Carrier, 1299);
    }) << 12;
    // The same 1299 ms as above, but in hundredths: 1299 / 10 gives 129. The two rows keep the
    // units of the carrier and the settling time from being swapped.
    QTest::newRow("cup 2 settling in hundredths") << int(
        V::VDB_eTempoRitardoColonnaBic2) << Setup([=](Configuration *c, Machine *) {
        cups(c)->setMilliseconds(CupDispenserSettings::Cup2Settling, 1299);
    }) << 129;
    // Also in hundredths, with a value that would round up: 45 / 10 gives 4.
    QTest::newRow("cup 2 carrier delay") << int(
        V::VDB_eTemporiposizionamento_bic2) << Setup([=](Configuration *c, Machine *) {
        cups(c)->setMilliseconds(CupDispenserSettings::Cup2CarrierDelay, 45);
    }) << 4;
}

// The read table answers from the configuration and the machine at the moment of the request.
void TestGenericLocalVirtualDatabase::reads()
{
    QFETCH(int, parameter);
    QFETCH(Setup, setup);
    QFETCH(int, answer);
    Fixture fixture;
    // The setup runs after the database has been created. A value cached at construction would
    // therefore give a wrong answer here.
    setup(fixture.configuration(), fixture.machine());
    // The tank word carries the air break in bit 5.
    if (parameter == V::VdbTank)
        answer += int(fixture.physical()->hasAirBreak()) << 5;
    // Placed after the setup, so that the search for unknown parameters below sees the lines of
    // the read itself.
    LogCatcher log;
    // The row stores the parameter as a plain int and it is cast back here.
    QCOMPARE(fixture.database()->readLocalValue(V::VDB_Parameter(parameter)), answer);
    QVERIFY(log.contains(QStringLiteral("virtual int LocalVirtualDatabase::readLocalValue(VirtualDB::VDB_Parameter) "
                                        "set parameter= %1 \"%2\"")
                             .arg(parameter)
                             .arg(CanZt::vdbToString(parameter)),
        LogLevel::Debug));
    // An Error line with this word is what the base writes for a parameter the tables do not know,
    // as fallThroughToTheBase() shows. Its absence proves that the derived class answered, which
    // matters for rows whose answer could also come about by chance.
    QVERIFY(!log.contains(QStringLiteral("unknown"), LogLevel::Error));
}

void TestGenericLocalVirtualDatabase::stores_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    // The probe is called once before the store and once after it, so it must give the same result
    // when nothing was stored.
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<int>("expected");

    auto espresso = [](Configuration *c) { return c->machineSettings()->espressoSettings(); };

    // The setting is a flag: the stored 5 counts as on and reads back as 1.
    QTest::newRow("move group") << int(V::VdbMoveEspressoGroup) << 5
                                << Probe([=](Configuration *c, Machine *) {
                                       return int(espresso(c)->initGroupOnDoorOpened());
                                   })
                                << 1;
    QTest::newRow("wait cup") << int(V::VdbEnableWaitCupBeforeSelection) << 1
                              << Probe([=](Configuration *c, Machine *) {
                                     return int(espresso(c)->waitCupBeforeEspressoSelection());
                                 })
                              << 1;
    QTest::newRow("temperature lower limit") << int(V::VdbTemperatureLowerLimit) << 85
                                             << Probe([](Configuration *c, Machine *) {
                                                    return c->machineSettings()->boilerEspressoMinTemperature();
                                                })
                                             << 85;
    // 0x15 has several bits set and must come back whole, so the flags are stored as one word.
    QTest::newRow("brewer flags") << int(V::VdbQ6100Configurations) << 0x15
                                  << Probe([=](Configuration *c, Machine *) {
                                         return espresso(c)->brewerConfigurationFlags();
                                     })
                                  << 0x15;
    QTest::newRow("quick steps") << int(V::VdbQuickStepsMaintenance) << 2
                                 << Probe([](Configuration *c, Machine *) {
                                        return c->machineSettings()->quickStepsMaintenance();
                                    })
                                 << 2;
    // The received value lands in the dispensing manager. The read of the same parameter is a
    // separate matter: it answers 38 in the read table with no setup.
    QTest::newRow("flow meter calibration") << int(V::VdbFlowMeterCalibration) << 417
                                            << Probe([](Configuration *, Machine *m) {
                                                   return m->erogationManager()->flowMeterCalibrationReceived();
                                               })
                                            << 417;
    QTest::newRow("boiler low PWM") << int(V::VdbBoilerLowPWM) << 333 << Probe([](Configuration *, Machine *m) {
        return m->erogationManager()->pwmCalibrationReceived();
    }) << 333;
    QTest::newRow("supply voltage") << int(V::VdbCountrySupplyVoltage) << 120
                                    << Probe([](Configuration *, Machine *m) { return m->supplyVoltage(); }) << 120;
    // The switch state travels as its enum number in both directions.
    QTest::newRow("decaffeinated switch") << int(V::VdbDecaffeinateSwitch) << int(Machine::SwitchNeedClose)
                                          << Probe([](Configuration *, Machine *m) {
                                                 return int(m->decaffeinateSwitch());
                                             })
                                          << int(Machine::SwitchNeedClose);
    // stores() first sets 0x385, another booth address, so the change to 0x384 is visible.
    // Starting from 0x980 the store would be refused.
    QTest::newRow("chiller booth") << int(V::VdbCanChillerId) << 0x384 << Probe([](Configuration *c, Machine *) {
        return c->physicalMachine()->coldUnitCanID();
    }) << 0x384;
    // A negative movement must keep its sign on the way through the int parameter.
    QTest::newRow("grinder 2 movement") << int(V::VDB_eRegolareMacina2) << -2
                                        << Probe([](Configuration *, Machine *m) {
                                               return m->grinderRegulation()->values(GrinderRegulation::Grinder2).movement;
                                           })
                                        << -2;
    // The probe removes the instant boiler each time it runs, the call before the store included.
    // The value then has to land in the espresso threshold.
    QTest::newRow("espresso threshold without instant boiler") << int(V::VdbThresoldTLowFailureSolved) << 772
                                                               << Probe([](Configuration *c, Machine *) {
                                                                      c->physicalMachine()->setHasInstantBoiler(false);
                                                                      return c->machineSettings()
                                                                          ->thresoldEsTLowFailureSolved();
                                                                  })
                                                               << 772;
    // Ignored parameters change nothing and do not reach the base's unknown-parameter line.
    QTest::newRow("tank ignored") << int(V::VdbTank) << 3 << Probe([](Configuration *c, Machine *) {
        return int(c->machineSettings()->tank());
    }) << Unchanged;
}

// The store table writes into the settings, the machine and the dispensing manager.
void TestGenericLocalVirtualDatabase::stores()
{
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Probe, probe);
    QFETCH(int, expected);
    Fixture fixture;
    // A known booth address to start from. The chiller row needs a starting value that a store may
    // replace.
    fixture.physical()->setColdUnitCanID(0x385);
    if (parameter == V::VdbThresoldTLowFailureSolved)
        fixture.physical()->setHasInstantBoiler(false);
    // Taken before the store, because a row marked Unchanged has no fixed number to expect and is
    // compared with this one.
    int const before = probe(fixture.configuration(), fixture.machine());
    LogCatcher log;
    fixture.database()->storeLocalValue(V::VDB_Parameter(parameter), value);
    // For ordinary rows the expected number is compared. For Unchanged the earlier reading takes
    // its place, so the row does not depend on what the factory configuration holds.
    QCOMPARE(probe(fixture.configuration(), fixture.machine()), expected == Unchanged ? before : expected);
    // The line is expected for ignored parameters too, so it is written whether or not the value
    // is used.
    QVERIFY(log.contains(QStringLiteral("virtual void LocalVirtualDatabase::storeLocalValue("
                                        "VirtualDB::VDB_Parameter, int) store parameter= %1 \"%2\" value = %3")
                             .arg(parameter)
                             .arg(CanZt::vdbToString(parameter))
                             .arg(value),
        LogLevel::Debug));
    // For the ignored row this is what separates a parameter that is dropped knowingly from one
    // that reaches the base.
    QVERIFY(!log.contains(QStringLiteral("unknown"), LogLevel::Error));
}

// Reports that become signals of the database or of the machine.
void TestGenericLocalVirtualDatabase::storedSignals()
{
    Fixture fixture;
    Database *database = fixture.database();
    Machine *machine = fixture.machine();
    // The selection signals belong to the machine, while the cup, hydraulic and stirrer signals
    // further down belong to the database.
    QSignalSpy start(machine, &Machine::selectionStartInfusion);
    QSignalSpy pause(machine, &Machine::selectionPauseInfusion);
    QSignalSpy resume(machine, &Machine::selectionResumeInfusion);
    QSignalSpy end(machine, &Machine::selectionEndInfusion);
    LogCatcher log;
    // Seven reports give five signals in all. The value 9 comes twice and start is the one counted
    // twice, so a repeated phase is announced again rather than suppressed.
    for (int phase : { 8, 9, 10, 11, 12, 13, 9 })
        database->storeLocalValue(V::VdbSelectionPhase, phase);
    QCOMPARE(start.count(), 2);
    QCOMPARE(pause.count(), 1);
    QCOMPARE(resume.count(), 1);
    QCOMPARE(end.count(), 1);
    // Each of the seven reports is logged, also those that raise none of the four signals.
    QCOMPARE(log.count(QStringLiteral("VdbSelectionPhase = "), LogLevel::Debug), 7);

    QSignalSpy cup(database, &Database::cupSensorValueChanged);
    // 0x10001 is 65537 and does not fit the ushort of the signal; what arrives is its low 16 bits,
    // 1. The 0 that follows must be announced too.
    database->storeLocalValue(V::VDB_ePbi, 0x10001);
    database->storeLocalValue(V::VDB_ePbi, 0);
    QCOMPARE(cup.count(), 2);
    QCOMPARE(cup.at(0).first().value<ushort>(), ushort(1));
    QCOMPARE(cup.at(1).first().value<ushort>(), ushort(0));
    QVERIFY(log.contains(QStringLiteral("VDB ePbi Recevied:  Cup Present"), LogLevel::Debug));
    QVERIFY(log.contains(QStringLiteral("VDB ePbi Recevied:  Cup Not Present"), LogLevel::Debug));

    QSignalSpy hydraulic(database, &Database::hydraulicCircuitAnswerReceived);
    QSignalSpy stirrer(database, &Database::stirrerSugarAnswered);
    // The answer 2 arrives as the boolean true, while the stirrer answer 4 below keeps its number.
    database->storeLocalValue(V::VDB_eBypass_gacqua, 2);
    database->storeLocalValue(V::VDB_eStatoSgZuccPal, 4);
    QCOMPARE(hydraulic.count(), 1);
    QCOMPARE(hydraulic.first().first().toBool(), true);
    QCOMPARE(stirrer.count(), 1);
    QCOMPARE(stirrer.first().first().toInt(), 4);

    // The request is dropped, but with a Warning line, unlike the silently ignored tank parameter.
    database->storeLocalValue(V::VdbInMenuState, 1);
    QVERIFY(log.contains(QStringLiteral("virtual void LocalVirtualDatabase::storeLocalValue(VirtualDB::VDB_Parameter, "
                                        "int) : AB command to show technical UI ignored"),
        LogLevel::Warning));
}

// The powder warning switches the sensor level of the canister on output (low byte + 51).
void TestGenericLocalVirtualDatabase::canisterWarning()
{
    // An index is the output number minus 51. Output 53, for example, is index 2: 0x0102 raises
    // its warning and 0x0002 clears it, bit 8 being the on or off part.
    Fixture fixture;
    Canister *target = nullptr;
    for (Canister *canister : fixture.configuration()->canisters()) {
        // Outputs below 51 would give a negative index, and a canister without a threshold has no
        // level to switch, so both are passed over.
        if (int(canister->physicalOutput()) >= 51 && canister->threshold()) {
            target = canister;
            break;
        }
    }
    // If the configuration has no fitting canister, one is added. Its pump comes first because the
    // canister is created with that pump's output.
    if (!target) {
        physicalmachinebuilder::addPump(fixture.physical(), InputsOutputs::Instant1Pump);
        target = physicalmachinebuilder::addCanister(fixture.physical(), InputsOutputs::IOSyrup1Output,
            InputsOutputs::Instant1Pump, Canister::SyrupGeneric1Canister);
    }
    QVERIFY(target);
    QVERIFY(target->threshold());
    int const index = int(target->physicalOutput()) - 51;
    PowderLevel *level = target->threshold();
    // The sensor is enabled and the level starts as not low, so the first store has a change to
    // make.
    level->setLevelSensorEnabled(true);
    level->setIsUnderThreshold(false);
    // Both stores name the same canister and differ only in bit 8, so the second one has to undo
    // the first.
    fixture.database()->storeLocalValue(V::VdbPowderWarning, 0x0100 | index);
    QVERIFY(level->isUnderThreshold());
    fixture.database()->storeLocalValue(V::VdbPowderWarning, index);
    QVERIFY(!level->isUnderThreshold());

    // Called directly, the method reports whether a canister was found. Index 250 would be output
    // 301, which no canister has, and the answer is false.
    QVERIFY(fixture.database()->setCanisterWarning(index, true));
    QVERIFY(!fixture.database()->setCanisterWarning(250, true));
}

void TestGenericLocalVirtualDatabase::refusedChillerIds_data()
{
    // The accepted values are 0x381 to 0x38F and the single address 0x980. The rows take both ends
    // of the range and the values just outside it.
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("stored");
    QTest::newRow("booth 1") << 0x381 << true;
    QTest::newRow("booth 15") << 0x38F << true;
    QTest::newRow("digital output") << 0x980 << true;
    QTest::newRow("booth base") << 0x380 << false;
    QTest::newRow("after the booths") << 0x390 << false;
    QTest::newRow("negative") << -1 << false;
}

// A chiller address outside the reachable ones is refused with a Warning line, as in the family database.
void TestGenericLocalVirtualDatabase::refusedChillerIds()
{
    QFETCH(int, value);
    QFETCH(bool, stored);
    Fixture fixture;
    // The starting address is valid and is not among the rows, so a stored value and a refused one
    // cannot be confused.
    fixture.physical()->setColdUnitCanID(0x385);
    LogCatcher log;
    fixture.database()->storeLocalValue(V::VdbCanChillerId, value);
    QCOMPARE(fixture.physical()->coldUnitCanID(), stored ? value : 0x385);
    // The Warning must appear exactly when the value is refused; an accepted value must not
    // produce it.
    QCOMPARE(log.contains(QStringLiteral("not stored: %1").arg(value), LogLevel::Warning), !stored);
    // The reception is logged in both cases, with the value as it came, before or apart from the
    // decision to keep it.
    QVERIFY(log.contains(QStringLiteral(" VdbCanChillerId Received  %1").arg(value), LogLevel::Debug));

    // The digital-output unit is kept whatever the board reports.
    fixture.physical()->setColdUnitCanID(0x980);
    // 0x381 is accepted in the rows above, so here the current address 0x980 alone is the reason
    // for keeping the old value.
    fixture.database()->storeLocalValue(V::VdbCanChillerId, 0x381);
    QCOMPARE(fixture.physical()->coldUnitCanID(), 0x980);
}

// Parameters outside the tables and board failure numbers take the base's path.
void TestGenericLocalVirtualDatabase::fallThroughToTheBase()
{
    Fixture fixture;
    Database *database = fixture.database();
    LogCatcher log;
    // The base answers 0 for a parameter it does not know, which differs from the -1 given without
    // a configuration.
    QCOMPARE(database->readLocalValue(V::VdbStopInstantHeating), 0);
    QVERIFY(log.contains(QStringLiteral("AB Requested unknown/unsupported vdb message  1"), LogLevel::Error));
    database->storeLocalValue(V::VdbStopInstantHeating, 1);
    QVERIFY(log.contains(QStringLiteral("Received AB unknown/unsupported vdb message  1"), LogLevel::Error));
    // Board failures share the number space of the parameters, hence the cast. Storing 1 activates
    // the failure, and the read below returns its state.
    database->storeLocalValue(V::VDB_Parameter(F::FailureInstantBoiler), 1);
    QVERIFY(fixture.machine()->failure(F::FailureInstantBoiler)->isActive());
    QCOMPARE(database->readLocalValue(V::VDB_Parameter(F::FailureInstantBoiler)), 1);
}

// Without a configuration a read answers -1 and a store, the phase word included, does nothing.
void TestGenericLocalVirtualDatabase::noConfiguration()
{
    // The database is still created; just the current configuration is missing.
    Fixture fixture(false);
    Database *database = fixture.database();
    QVERIFY(database);
    QSignalSpy heating(database, &Database::phaseHeating);
    // With a configuration this read gives 0x1200, so the check for one comes before the table is
    // consulted.
    QCOMPARE(database->readLocalValue(V::VdbActuatorBoardPhase), -1);
    QCOMPARE(database->readLocalValue(V::VdbTank), -1);
    // State 5 emits phaseHeating when a configuration is present, so the count of 0 below proves
    // that the word was not decoded.
    database->storeLocalValue(V::VdbActuatorBoardPhase, 5);
    // The same store activates the failure in fallThroughToTheBase(); here it must stop before
    // reaching the base.
    database->storeLocalValue(V::VDB_Parameter(F::FailureInstantBoiler), 1);
    QCOMPARE(heating.count(), 0);
    QVERIFY(!fixture.machine()->failure(F::FailureInstantBoiler)->isActive());
    QVERIFY(!database->setCanisterWarning(0, true));
}

// The board's request to disable the cup sensor (44975) goes back as the parameter set to 0; another value
// sends nothing.
void TestGenericLocalVirtualDatabase::cupSensorDisableRequest()
{
    constexpr int SetParameter = 3;
    Fixture fixture;
    // The board is marked as configured before the request, so that the test runs in the state of
    // a board already in service.
    fixture.machine()->erogationManager()->setActuatorBoardConfigured(true);
    // Gives traffic caused by the setup time to arrive, after which the board's record is emptied.
    // Otherwise those messages would be counted with the answer.
    QTest::qWait(50);
    fixture.bench.board().clear();
    // Stored first and expected to send nothing. If it did, the list compared below would hold two
    // entries instead of one.
    fixture.database()->storeLocalValue(V::VdbEnableCupSensor, 1);
    fixture.database()->storeLocalValue(V::VdbEnableCupSensor, 44975);
    // The answer travels over the bus and needs the event loop, so the comparison is retried until
    // it holds or times out.
    QTRY_COMPARE(fixture.bench.wordsSent(SetParameter), (QList<QList<int>> { { int(V::VdbEnableCupSensor), 0 } }));
    // Waits a little longer and counts again, to catch a second message that comes after the first
    // has already satisfied the check.
    QTest::qWait(100);
    QCOMPARE(fixture.bench.wordsSent(SetParameter).size(), 1);
}

QTEST_GUILESS_MAIN(TestGenericLocalVirtualDatabase)

#include "tst_genericlocalvirtualdatabase.moc"
