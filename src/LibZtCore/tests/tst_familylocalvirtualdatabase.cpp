/*
 * Drives a family's local virtual database the way the actuator board does, by storing and reading
 * numbered parameters, and checks what reaches the machine, the configuration, the failure table,
 * the signals and the log. The table-driven tests get their rows from a matching _data slot; where
 * preparation or read-back differs by row, the row carries a Setup or Probe function that the test
 * body calls. A test body builds a fresh Fixture, prepares it, then attaches signal spies or a log
 * catcher, and performs the store or read last, so that traces of the preparation are not counted.
 * Results are mostly compared right after the call, without running the event loop; the delayed
 * clearing of the manual-installation failures is the exception. TimerScale is the state that
 * outlives a Fixture, and it is reset after each test.
 */
#include "BoardBench.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/SerializedSetting.h"
#include "configuration/TeaBrewerSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using F = FailureCommonList;
using V = VirtualDB;
using Failures = QList<F::FailureID>;
using Database = VeltaMiravelTamberLocalVirtualDatabase;
// Prepares the configuration and the machine before a read or store.
using Setup = std::function<void(Configuration *, Machine *)>;
// What a store changed, read back as a number.
using Probe = std::function<int(Configuration *, Machine *)>;

// QTest::addColumn and QFETCH pass values through QVariant, which needs the type registered. Both
// declarations have to stay outside the anonymous namespace, because the macro specialises a Qt
// template at global scope.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Probe)

namespace {

// The failures the family database drives and reads.
Failures const boilerFailures { F::FailureEspressoTemperatureLow, F::FailureInstantTemperatureLow,
    F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureBoilerInstantMustBeManuallyInstalled,
    F::FailureEspressoBoiler, F::FailureInstantBoiler };

// The bus with the fake board and a core environment whose model settings create the family database, on
// the fixture's configuration (or none); the machine's failure table holds the boiler failures.
class Fixture
{
public:
    // Passing false leaves the environment without a current configuration, while the group still
    // owns one that configuration() returns. That is how noConfiguration() reaches the database's
    // early exits.
    explicit Fixture(bool loadConfiguration = true)
        : bench(CanZt::Address::actuatorBoardNewFenzo(0))
    {
        // The options are complete before the group is built from them; the database factory has
        // to be in the model settings by the time the environment creates its machine.
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        // The lambda captures nothing, so it stays valid after this constructor returns, and each
        // call of the factory makes a new database.
        options.prepareSettings = [](TestCoreSettings &settings) {
            settings.localVirtualDatabaseFactory = []() { return new VeltaMiravelTamberLocalVirtualDatabase; };
        };
        // The bench is already constructed here, since members are initialised in declaration
        // order and the group comes second.
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(loadConfiguration ? group->configuration() : nullptr);
        // Failures the machine already has keep their entry and just the absent ones are added.
        // active() dereferences the result of failure(id) without a null check, so it depends on
        // this loop having covered the whole list.
        for (F::FailureID id : boilerFailures)
            if (!machine()->failure(id))
                machine()->addFailure(id, QStringLiteral("F%1").arg(int(id)));
    }

    Machine *machine() const { return group->environment()->machine(); }
    Configuration *configuration() const { return group->configuration(); }
    PhysicalMachine *physical() const { return configuration()->physicalMachine(); }
    MachineSettings *settings() const { return configuration()->machineSettings(); }
    // The cast gives null when the machine holds a database of another class or none.
    // createdByTheMachine() and noConfiguration() check for that explicitly; the other tests use
    // the pointer directly.
    Database *database() const { return qobject_cast<Database *>(machine()->localVirtualDatabase()); }
    // The ids come back in the order of boilerFailures. A test that compares the result without
    // sorting has to list its expected ids in that same order.
    Failures active() const
    {
        Failures ids;
        for (F::FailureID id : boilerFailures) {
            if (machine()->failure(id)->isActive())
                ids.append(id);
        }
        return ids;
    }
    // This also switches off the flag for an espresso boiler that heats the instant circuit. A
    // test that needs that flag must set it after this call, as manualInstallationWithoutTank()
    // does.
    void setBoilers(bool espresso, bool instant)
    {
        physical()->setHasEspressoBoiler(espresso);
        physical()->setHasInstantBoiler(instant);
        physical()->setHasEspressoBoilerForInstant(false);
    }

    // Declared before the group so that it is destroyed after it: the machine and its database are
    // torn down while the board bench still exists.
    BoardBench bench;
    std::unique_ptr<LoadedGroupFixture> group;
};

// Works on its own copy and orders by numeric id, so two lists compare equal whatever order they
// were written in. Duplicates are kept and would still make a comparison fail.
Failures sorted(Failures ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Qt Test runs the private slots in declaration order and treats a slot ending in _data as the row
// source of the slot with the same stem. A renamed test must therefore have its _data slot renamed
// with it, or it runs without rows.
class TestFamilyLocalVirtualDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and after each data row, also when a check has failed. Without
    // it a factor of 0.01 would carry over and shorten the delays of the tests that follow.
    void cleanup() { TimerScale::setFactor(1); }
    void createdByTheMachine();
    void phases_data();
    void phases();
    void manualInstallation();
    void manualInstallationWithoutTank();
    void reads_data();
    void reads();
    void stores_data();
    void stores();
    void storedSignals();
    void refusedValues_data();
    void refusedValues();
    void refusedTeaBrewerStore_data();
    void refusedTeaBrewerStore();
    void inversions_data();
    void inversions();
    void fallThroughToTheBase();
    void noConfiguration();
};

// The machine owns the model's database and passes its stirrer answer on through the failure converter.
void TestFamilyLocalVirtualDatabase::createdByTheMachine()
{
    Fixture fixture;
    QVERIFY(fixture.database());
    // This is the answer before any phase has been stored; phases() shows that storing one does
    // not change it.
    QCOMPARE(fixture.database()->actuatorBoardPhase(), 0x1200);
    QVERIFY(!fixture.database()->mustManuallyInstallBoilers());
    // The spy watches the machine and not the database, so a count of 1 proves the whole way from
    // the stored value to the machine's own signal.
    QSignalSpy answers(fixture.machine(), &Machine::stirrerSugarAnswered);
    LogCatcher log;
    fixture.database()->storeLocalValue(V::VDB_eStatoSgZuccPal, 3);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.first().first().toInt(), 3);
    QVERIFY(log.contains(QStringLiteral("VDB_eStatoSgZuccPal Recevied:  3"), LogLevel::Debug));
}

void TestFamilyLocalVirtualDatabase::phases_data()
{
    // The first two columns say which boilers the machine has. They decide which failures a state
    // may raise: state 4 raises two with both boilers, but one with the espresso boiler alone.
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");
    // Failures that are active before the store. Together with "after" this shows what a state
    // clears as well as what it raises.
    QTest::addColumn<Failures>("before");
    // The manual-installation flag before the store; manualAfter holds the value expected
    // afterwards.
    QTest::addColumn<bool>("manual");
    // 0 heating as the board says, 1 a boiler's heating stopped, 2 stopped but the machine in energy saving.
    QTest::addColumn<int>("stopped");
    // Passed to the machine as deep energy saving with the boilers switched off. States 5 and 7
    // then raise no low-temperature failure, although their signals are still emitted.
    QTest::addColumn<bool>("boilersOff");
    // The raw number handed to the store, which may have more than the state in it, as the 0x1206
    // row shows.
    QTest::addColumn<int>("phase");
    // -1: the filled flag is not touched.
    QTest::addColumn<int>("filled");
    // Name of the one signal the store must emit. An empty text means that none of the four
    // watched signals may appear.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<Failures>("after");
    QTest::addColumn<bool>("manualAfter");
    // State text expected in the debug log; an empty text skips that check.
    QTest::addColumn<QString>("name");

    Failures const none;
    Failures const both { F::FailureEspressoTemperatureLow, F::FailureInstantTemperatureLow };
    auto const esLow = F::FailureEspressoTemperatureLow;
    auto const inLow = F::FailureInstantTemperatureLow;
    auto const esManual = F::FailureBoilerEspressoMustBeManuallyInstalled;
    auto const inManual = F::FailureBoilerInstantMustBeManuallyInstalled;
    auto const esBoiler = F::FailureEspressoBoiler;
    auto const inBoiler = F::FailureInstantBoiler;

    QTest::newRow("0 clears the manual flag")
        << true << true << none << true << 0 << false << 0 << -1 << "" << none << false << "INIT_INSTALL";
    // Filled is 0, so the machine starts with the boiler marked as filled and the state must take
    // that mark away.
    QTest::newRow("1 checks the installation") << true << true << none << true << 0 << false << 1 << 0
                                               << "phaseCheckBoiler" << none << false << "CHECK_INSTALL";
    QTest::newRow("2 installed") << true << true << none << false << 0 << false << 2 << 1 << "" << none << false
                                 << "INSTALL_OK";
    QTest::newRow("3 installs") << true << true << none << true << 0 << false << 3 << 0
                                << "startBoilersAutomaticInstallationPhase" << none << false << "DO_INSTALL";
    QTest::newRow("4 both boilers by hand") << true << true << none << false << 0 << false << 4 << 0 << ""
                                            << Failures { esManual, inManual } << true << "MUST_DO_INSTALL";
    // Same state as the row before, but without an instant boiler: its manual-installation failure
    // must not be raised.
    QTest::newRow("4 espresso boiler by hand") << true << false << none << false << 0 << false << 4 << 0 << ""
                                               << Failures { esManual } << true << "MUST_DO_INSTALL";
    QTest::newRow("5 heating") << true << true << none << false << 0 << false << 5 << 1 << "phaseHeating" << both
                               << false << "HEATING";
    // A boiler that has already failed gets no low-temperature failure on top. The espresso
    // failure stays as it was and the instant boiler alone is reported as cold.
    QTest::newRow("5 espresso boiler failed") << true << true << Failures { esBoiler } << false << 0 << false << 5 << 1
                                              << "phaseHeating" << Failures { esBoiler, inLow } << false << "HEATING";
    // The mirror case: a boiler still waiting for manual installation is not reported as cold
    // either, while the espresso boiler is.
    QTest::newRow("5 instant boiler to install by hand")
        << true << true << Failures { inManual } << false << 0 << false << 5 << 1 << "phaseHeating"
        << Failures { esLow, inManual } << false << "HEATING";
    QTest::newRow("5 deep energy saving, boilers off")
        << true << true << none << false << 0 << true << 5 << 1 << "phaseHeating" << none << false << "HEATING";
    // The board reports 5, yet the expected signal, the cleared failures and the state text are
    // those of state 6, because heating was stopped for a boiler.
    QTest::newRow("5 with a boiler's heating stopped is 6")
        << true << true << both << false << 1 << false << 5 << 1 << "phaseReady" << none << false << "NOT HEATING";
    // The same stop has no such effect in energy saving: state 5 stays a heating state and raises
    // both low-temperature failures.
    QTest::newRow("5 with a boiler's heating stopped in energy saving")
        << true << true << none << false << 2 << false << 5 << 1 << "phaseHeating" << both << false << "HEATING";
    QTest::newRow("6 ready") << true << true << both << false << 0 << false << 6 << 1 << "phaseReady" << none << false
                             << "NOT HEATING";
    // 0x1206 is 0x1200 plus 6. The result must equal that of a plain 6, so the upper part of the
    // word has no influence on the decoded state.
    QTest::newRow("6 in the high bits") << true << true << both << false << 0 << false << 0x1206 << 1 << "phaseReady"
                                        << none << false << "NOT HEATING";
    // State 7 swaps the failures: the instant one that was active is cleared and the espresso one
    // is raised, since just the espresso boiler is still heating.
    QTest::newRow("7 espresso heating") << true << true << Failures { inLow } << false << 0 << false << 7 << 1
                                        << "phaseReady" << Failures { esLow } << false << "JUST_ESPRESSO_HEATING";
    // With the espresso boiler failed, the old low-temperature failure is cleared and not raised
    // again, and the filled flag is left alone, hence -1 here and not 1 as in the row before.
    QTest::newRow("7 espresso boiler failed")
        << true << true << Failures { esBoiler, esLow } << false << 0 << false << 7 << -1 << "phaseReady"
        << Failures { esBoiler } << false << "JUST_ESPRESSO_HEATING";
    // State 7 keeps the manual flag when there is no tank, and while the flag is set it raises no
    // low-temperature failure.
    QTest::newRow("7 boilers to install by hand, no tank") << true << true << none << true << 0 << false << 7 << 1
                                                           << "phaseReady" << none << true << "JUST_ESPRESSO_HEATING";
    QTest::newRow("7 deep energy saving, boilers off") << true << true << none << false << 0 << true << 7 << 1
                                                       << "phaseReady" << none << false << "JUST_ESPRESSO_HEATING";
    // A stopped boiler turns 7 into 6 just as it does with 5, so the espresso failure is cleared
    // and not raised.
    QTest::newRow("7 with a boiler's heating stopped is 6") << true << true << Failures { esLow } << false << 1 << false
                                                            << 7 << 1 << "phaseReady" << none << false << "NOT HEATING";
    // State 8 mirrors 7 with the boilers exchanged: the espresso failure goes and the instant one
    // comes.
    QTest::newRow("8 instant heating") << true << true << Failures { esLow } << false << 0 << false << 8 << 1
                                       << "phaseReady" << Failures { inLow } << false << "JUST_INSTANT_HEATING";
    QTest::newRow("8 instant boiler failed")
        << true << true << Failures { inBoiler, inLow } << false << 0 << false << 8 << -1 << "phaseReady"
        << Failures { inBoiler } << false << "JUST_INSTANT_HEATING";
    // There is no instant boiler that could be heating, so no failure is raised and the filled
    // flag stays untouched, but the ready signal is still sent.
    QTest::newRow("8 without instant boiler") << true << false << none << false << 0 << false << 8 << -1 << "phaseReady"
                                              << none << false << "JUST_INSTANT_HEATING";
    // A number without a state of its own must leave everything as it was: both failures and the
    // manual flag survive and no signal is sent.
    QTest::newRow("9 nothing") << true << true << both << true << 0 << false << 9 << -1 << "" << both << true << "";
}

// Each board state through a real store of the phase word: boiler flags, phase signals, the manual flag and
// the failures the database raises and clears through the failure path.
void TestFamilyLocalVirtualDatabase::phases()
{
    QFETCH(bool, espresso);
    QFETCH(bool, instant);
    QFETCH(Failures, before);
    QFETCH(bool, manual);
    QFETCH(int, stopped);
    QFETCH(bool, boilersOff);
    QFETCH(int, phase);
    QFETCH(int, filled);
    QFETCH(QString, signal);
    QFETCH(Failures, after);
    QFETCH(QString, name);

    Fixture fixture;
    fixture.setBoilers(espresso, instant);
    // The rows are written for a machine without a tank. With one, a heating state drops the
    // manual flag at once, which would break the row for state 7 that expects it to stay.
    fixture.settings()->setTank(MachineSettings::NoTank);
    Machine *machine = fixture.machine();
    Database *database = fixture.database();
    for (F::FailureID id : before)
        machine->setFailureState(id, 1, true);
    database->setMustManuallyInstallBoilers(manual);
    // Both nonzero values stop the heating of the instant boiler; value 2 goes on below to change
    // the machine state as well.
    if (stopped)
        machine->erogationManager()->setStopABHeatingSelectedBoiler(InputsOutputs::InstantBoiler, true, false);
    // The state can be requested only once the machine has no transition running, and it is
    // reached later. Both waits run the event loop until their condition holds or the macro's
    // timeout fails the row.
    if (stopped == 2) {
        QTRY_VERIFY(!machine->cpuStateMachine()->inTransition());
        machine->setState(9);
        QTRY_COMPARE(machine->state(), 9);
    }
    machine->setDeepModeActiveWithBoilersSwitchedOff(boilersOff);
    // The flag starts opposite to what the state must set.
    machine->setIsBoilerFilled(filled == 0);

    // The spies start after the preparation, so signals caused by setting the flag, the failures
    // or the machine state do not enter the counts.
    QSignalSpy checkBoiler(database, &Database::phaseCheckBoiler);
    QSignalSpy install(database, &Database::startBoilersAutomaticInstallationPhase);
    QSignalSpy heating(database, &Database::phaseHeating);
    QSignalSpy ready(database, &Database::phaseReady);
    // Maps the text in the signal column to its spy, so that one loop can check the expected
    // signal and the absence of the others.
    QMap<QString, QSignalSpy *> const spies { { "phaseCheckBoiler", &checkBoiler },
        { "startBoilersAutomaticInstallationPhase", &install }, { "phaseHeating", &heating },
        { "phaseReady", &ready } };
    LogCatcher log;

    // The step under test. Its effects are compared without running the event loop, so signals,
    // flags and failures have to be in place when the call returns.
    database->storeLocalValue(V::VdbActuatorBoardPhase, phase);

    // The phase read back is a fixed answer and not the stored state: after storing 5 it is still
    // 0x1200.
    QCOMPARE(database->actuatorBoardPhase(), 0x1200);
    // The named signal must come exactly once and the other three not at all, so a state that
    // emitted two signals would fail here.
    for (auto spy = spies.begin(); spy != spies.end(); ++spy)
        QCOMPARE(spy.value()->count(), spy.key() == signal ? 1 : 0);
    // Both sides are sorted because the rows list their failures in free order, for example a
    // boiler failure ahead of a low temperature.
    QCOMPARE(sorted(fixture.active()), sorted(after));
    // QTEST fetches the expected value by its column name, which is why manualAfter has no QFETCH
    // above.
    QTEST(database->mustManuallyInstallBoilers(), "manualAfter");
    // With 1 the flag started false and must have become true; with 0 it started true and must
    // have become false. With -1 it started false and must still be false.
    if (filled >= 0)
        QCOMPARE(machine->isBoilerFilled(), filled == 1);
    else
        QVERIFY(!machine->isBoilerFilled());
    if (!name.isEmpty())
        QVERIFY2(log.contains(name, LogLevel::Debug), qPrintable(log.messages().join('\n')));
    // The line carries the number as it was stored, even where the state is treated as another
    // one: the row that turns 5 into 6 still expects "# 5" here.
    QVERIFY(log.contains(QStringLiteral("bool VeltaMiravelTamberLocalVirtualDatabase::decodeActuatorBoardPhase(int)  "
                                        "value: \"%1\"  (# %2 )")
                             .arg(AbstractLocalVirtualDatabase::actuatorBoardStateToString(phase))
                             .arg(phase)));
}

// State 4 twice announces the flag once and raises the failures twice; with a tank, a heating state leaves
// the manual installation at once and clears its failures 8 s later, unless state 4 came back meanwhile.
void TestFamilyLocalVirtualDatabase::manualInstallation()
{
    Fixture fixture;
    fixture.setBoilers(true, true);
    // The tank has to be set before the stores, because it decides whether state 6 may end the
    // manual installation.
    fixture.settings()->setTank(MachineSettings::OneTank);
    Database *database = fixture.database();
    // This signal reports a change of the flag, while the menu signal below is sent on each store
    // of state 4. Two equal stores therefore give counts of 1 and 2.
    QSignalSpy flag(database, &Database::mustManuallyInstallBoilersChanged);
    QSignalSpy menu(database, &Database::changeFillEmptyBoilersMenuAvailability);
    LogCatcher log;
    database->storeLocalValue(V::VdbActuatorBoardPhase, 4);
    database->storeLocalValue(V::VdbActuatorBoardPhase, 4);
    QCOMPARE(flag.count(), 1);
    QCOMPARE(menu.count(), 2);
    // The failure change is announced again by the second store although the failure is already
    // active, so both texts must appear twice.
    QCOMPARE(log.count(QStringLiteral("emit failure change  failure_num: 32898"), LogLevel::Debug), 2);
    QCOMPARE(log.count(QStringLiteral("emit failure change  failure_num: 32900"), LogLevel::Debug), 2);
    // Written in the order of boilerFailures, because the comparisons in this test do not sort.
    Failures const manual { F::FailureBoilerEspressoMustBeManuallyInstalled,
        F::FailureBoilerInstantMustBeManuallyInstalled };
    QCOMPARE(fixture.active(), manual);

    // 8000 ms become 80 ms.
    TimerScale::setFactor(0.01);
    // The time factor is changed just before this store, which starts the delay; a delay started
    // earlier would not have been shortened.
    database->storeLocalValue(V::VdbActuatorBoardPhase, 6);
    // The flag falls within the store itself and is announced as the second change, but the
    // failures stay active until the delay has run out.
    QVERIFY(!database->mustManuallyInstallBoilers());
    QCOMPARE(flag.count(), 2);
    QCOMPARE(fixture.active(), manual);
    // Polls while running the event loop, which the delayed clearing needs. The 5 s are an upper
    // limit; the check ends as soon as the list is empty.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.active(), Failures(), 5000);

    // State 4 again before the delay ends keeps the failures.
    database->storeLocalValue(V::VdbActuatorBoardPhase, 4);
    // State 6 starts a new delayed clearing, and the 4 that follows arrives before the event loop
    // has had a chance to run it.
    database->storeLocalValue(V::VdbActuatorBoardPhase, 6);
    database->storeLocalValue(V::VdbActuatorBoardPhase, 4);
    QVERIFY(database->mustManuallyInstallBoilers());
    // 300 ms is well beyond the shortened delay of 80 ms, so a clearing that was still pending
    // would have happened by now.
    QTest::qWait(300);
    QCOMPARE(fixture.active(), manual);
}

// Without a tank the flag stays until the board leaves state 4 itself; the espresso boiler that also heats
// the instant circuit has its own manual-installation failure.
void TestFamilyLocalVirtualDatabase::manualInstallationWithoutTank()
{
    Fixture fixture;
    fixture.setBoilers(false, false);
    // Has to follow setBoilers(), which switches this flag off. The machine now has neither boiler
    // of its own kind flagged, just the shared one.
    fixture.physical()->setHasEspressoBoilerForInstant(true);
    fixture.settings()->setTank(MachineSettings::NoTank);
    // Shortens the possible 8 s clearing to 80 ms, so that the 200 ms wait below is long enough to
    // show that none takes place.
    TimerScale::setFactor(0.01);
    Database *database = fixture.database();
    database->storeLocalValue(V::VdbActuatorBoardPhase, 4);
    database->storeLocalValue(V::VdbActuatorBoardPhase, 6);
    // Unlike with a tank, storing 6 does not end the manual installation here.
    QVERIFY(database->mustManuallyInstallBoilers());
    QTest::qWait(200);
    // The instant failure is expected although the instant boiler flag is off, and the espresso
    // one must be absent.
    QCOMPARE(fixture.active(), Failures { F::FailureBoilerInstantMustBeManuallyInstalled });
}

void TestFamilyLocalVirtualDatabase::reads_data()
{
    // Kept as an int and cast back in reads(), so that rows can address a neighbour by adding an
    // offset to a named parameter.
    QTest::addColumn<int>("parameter");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("answer");

    auto const nothing = [](Configuration *, Machine *) {};
    // These helpers look the settings up in the configuration they are given. The rows capture
    // them by value, because the setups run long after this function has returned.
    auto espresso = [](Configuration *c) { return c->machineSettings()->espressoSettings(); };
    auto instant = [](Configuration *c) { return c->machineSettings()->instantSettings(); };
    auto teaBrewer = [](Configuration *c) { return c->machineSettings()->teaBrewerSettings(); };

    // A lambda has to be wrapped in Setup, since the row operator takes its column type from the
    // argument and a bare lambda would not match the declared column.
    QTest::newRow("phase word") << int(V::VdbActuatorBoardPhase) << Setup(nothing) << 0x1200;
    // The answer is 0x705: the bits 0x700, 1 and 4 together, with the doser present, the empty
    // check and pregrinding on and the grinder sensor off.
    QTest::newRow("grinder flags, volumetric doser") << int(
        V::VdbGrinderFlags) << Setup([=](Configuration *c, Machine *) {
        c->physicalMachine()->setHasVolumetricDoser(true);
        espresso(c)->setEmptyCheckCoffee(true);
        espresso(c)->setGrinderSensor(false);
        espresso(c)->setPregrinding(true);
    }) << (0x700 | 1 | 4);
    // The empty check and pregrinding are on as before, but without the doser 1 is all that
    // remains; 0x700 and 4 are gone.
    QTest::newRow("grinder flags, no doser") << int(V::VdbGrinderFlags) << Setup([=](Configuration *c, Machine *) {
        c->physicalMachine()->setHasVolumetricDoser(false);
        espresso(c)->setEmptyCheckCoffee(true);
        espresso(c)->setPregrinding(true);
    }) << 1;
    QTest::newRow("move group on door opened")
        << int(V::VdbMoveEspressoGroup)
        << Setup([=](Configuration *c, Machine *) { espresso(c)->setInitGroupOnDoorOpened(true); }) << 1;
    QTest::newRow("wait cup") << int(V::VdbEnableWaitCupBeforeSelection) << Setup([=](Configuration *c, Machine *) {
        espresso(c)->setWaitCupBeforeEspressoSelection(true);
    }) << 1;
    QTest::newRow("temperature lower limit")
        << int(V::VdbTemperatureLowerLimit)
        << Setup([](Configuration *c, Machine *) { c->machineSettings()->setBoilerEspressoMinTemperature(812); })
        << 812;
    // The setting is in milliseconds and the answer in steps of 10 ms: 1530 becomes 153.
    QTest::newRow("cup settling time") << int(V::VdbCupSettlingTime) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->cupDispenserSettings()->setMilliseconds(CupDispenserSettings::CupSettling, 1530);
    }) << 153;
    QTest::newRow("grinder 2 calibration from the settings")
        << int(V::VdbKGrinder2)
        << Setup([=](Configuration *c, Machine *) { espresso(c)->setCalibrationGrinder2(4321); }) << 4321;
    QTest::newRow("one grinder with doser")
        << int(V::VdbEspressoVolumetricDoserPresent)
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setHasVolumetricDoser(true); }) << 1;
    QTest::newRow("no doser") << int(V::VdbEspressoVolumetricDoserPresent) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setHasVolumetricDoser(false);
    }) << 0;
    QTest::newRow("brewer flags") << int(V::VdbQ6100Configurations) << Setup([=](Configuration *c, Machine *) {
        espresso(c)->setBrewerConfigurationFlags(0x2A);
    }) << 0x2A;
    // This mode answers 0, the same as the sensor switched off two rows below, so the answer alone
    // does not tell these two modes apart.
    QTest::newRow("cup sensor mode 1") << int(V::VdbEnableCupSensor) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    }) << 0;
    QTest::newRow("cup sensor mode 3") << int(V::VdbEnableCupSensor) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorNotBlockingFailure);
    }) << 2;
    QTest::newRow("cup sensor off") << int(V::VdbEnableCupSensor) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorOFF);
    }) << 0;
    QTest::newRow("quick steps") << int(V::VdbQuickStepsMaintenance) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->setQuickStepsMaintenance(3);
    }) << 3;
    QTest::newRow("tank") << int(V::VdbTank) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->setTank(MachineSettings::TwoTank);
    }) << 34;
    QTest::newRow("close blade") << int(V::VdbGrinderCloseBlade) << Setup(nothing) << 0;
    QTest::newRow("tea brewer 12") << int(V::VDB_CONFIG_TEABREWER_12) << Setup(nothing) << 0;
    QTest::newRow("delay after grinding") << int(V::VdbDelayAfterGrinding) << Setup(nothing) << 50;
    QTest::newRow("supported without value") << int(V::VdbSqueezeDuty) << Setup(nothing) << 1;
    QTest::newRow("rinsing cycles") << int(V::VdbRinsingTableCycleNumbers) << Setup([](Configuration *, Machine *m) {
        m->setTabletCleaningNumberOfCycle(7, false);
    }) << 7;
    // The 1 comes together with the "no value returned" log line that reads() demands for this
    // parameter, as for the squeeze duty. It is the general answer for a supported parameter and
    // does not report the door.
    QTest::newRow("door switch without board switch")
        << int(V::VdbDoorSwitch) << Setup([](Configuration *, Machine *m) { m->setDoorOpened(false); }) << 1;
    QTest::newRow("group position right")
        << int(V::VdbPositionOfGroupForGrinderRight)
        << Setup([=](Configuration *c, Machine *) { espresso(c)->setPositionOfGroupForGrinder2(77); }) << 77;
    // The calibration field is answered by this parameter. VdbFlowMeterCalibration in the next row
    // is a separate one and gives 38 with nothing prepared.
    QTest::newRow("flow meter") << int(V::VdbFlowMeter) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->flowMeterCalibration = 1412;
    }) << 1412;
    QTest::newRow("flow meter calibration") << int(V::VdbFlowMeterCalibration) << Setup(nothing) << 38;
    QTest::newRow("supply voltage") << int(V::VdbCountrySupplyVoltage)
                                    << Setup([](Configuration *, Machine *m) { m->setSupplyVoltage(230); }) << 230;
    QTest::newRow("cake current") << int(V::VdbQ6100HorecaPressCoffeCakeCurrent) << Setup(nothing) << 1000;
    // With and without a tea brewer the answers differ in one hex digit, 0x5155 against 0x5255.
    QTest::newRow("valve with tea brewer")
        << int(V::VdbInstallationValve)
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setHasTeaBrewer(true); }) << 0x5155;
    QTest::newRow("valve without tea brewer")
        << int(V::VdbInstallationValve)
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setHasTeaBrewer(false); }) << 0x5255;
    QTest::newRow("chiller, digital output")
        << int(V::VdbCanChillerId)
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setColdUnitCanID(0x980); }) << 0x980;
    // The booth id is not passed on as configured: 0x383 is answered as 0x381, while the
    // digital-output id in the row before comes back unchanged.
    QTest::newRow("chiller, booth") << int(V::VdbCanChillerId) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setColdUnitCanID(0x383);
    }) << 0x381;
    // Addresses the parameter four places after the named one, which answers the circulation time.
    QTest::newRow("instant circulation time")
        << int(V::VdbBoilerInstantDeltaTemperature + 4)
        << Setup([=](Configuration *c, Machine *) { instant(c)->setCirculationTime(2500); }) << 2500;
    QTest::newRow("serious leakage") << int(V::VdbtimeForSeriousWaterLeakage)
                                     << Setup([=](Configuration *c, Machine *) {
                                            instant(c)->setTimeForSeriousWaterLeakage(9000);
                                        })
                                     << 9000;
    QTest::newRow("decaffeinated switch")
        << int(V::VdbDecaffeinateSwitch)
        << Setup([](Configuration *, Machine *m) { m->setDecaffeinateSwitch(Machine::SwitchNeedClose); }) << 3;
    QTest::newRow("boost on first espresso only") << int(V::VDB_eC14) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->setBoostEspressoType(MachineSettings::BoostOnFirstEspresso);
    }) << 0;
    // A negative movement must come back with its sign, so the answer may not be cut to an
    // unsigned value.
    QTest::newRow("grinder 1 movement") << int(V::VDB_eRegolareMacina1) << Setup([](Configuration *, Machine *m) {
        m->grinderRegulation()->setGrinderMovement(GrinderRegulation::Grinder1, -3, false);
    }) << -3;
    QTest::newRow("grinder 2 movement, none") << int(V::VDB_eRegolareMacina2) << Setup(nothing) << 0;
    // The dose is answered because automatic adjustment is on for this grinder; the next row has
    // it off for grinder 2 and gets 0 although a time of 2200 is set.
    QTest::newRow("grinder 1 dose, auto adjusted") << int(
        V::VDB_eDatiAlgMacina1) << Setup([=](Configuration *c, Machine *) {
        espresso(c)->setHasAutoAdjustementGrinder1(true);
        espresso(c)->setInfusionDoseGrinder1(85);
    }) << 85;
    QTest::newRow("grinder 2 time, not adjusted") << int(
        V::VDB_eDatiAlgMacinaTempo2) << Setup([=](Configuration *c, Machine *) {
        espresso(c)->setHasAutoAdjustementGrinder2(false);
        espresso(c)->setInfusionTimeGrinder2(2200);
    }) << 0;
    // Also in steps of 10 ms, with the remainder dropped: 999 gives 99 and not 100.
    QTest::newRow("pause after release") << int(V::VDB_ePausaPostSgancio) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->cupDispenserSettings()->setMilliseconds(CupDispenserSettings::WaitingCupPresence, 999);
    }) << 99;
    // With an instant boiler the threshold comes from the instant settings, not from the machine
    // settings used in the next row.
    QTest::newRow("low temperature threshold, instant boiler") << int(
        V::VdbThresoldTLowFailureSolved) << Setup([=](Configuration *c, Machine *) {
        c->physicalMachine()->setHasInstantBoiler(true);
        instant(c)->setThresoldInstantTLowFailureSolved(761);
    }) << 761;
    // Both instant sources have to be off before the espresso threshold is used, so the setup
    // clears the shared-boiler flag too.
    QTest::newRow("low temperature threshold, espresso only") << int(
        V::VdbThresoldTLowFailureSolved) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setHasInstantBoiler(false);
        c->physicalMachine()->setHasEspressoBoilerForInstant(false);
        c->machineSettings()->setThresoldEsTLowFailureSolved(772);
    }) << 772;
    QTest::newRow("decaffeinated enable")
        << int(V::VdbDecaffEnable)
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setHasDecafSwitch(true); }) << 1;
    // Two speeds share one word, one byte each. 300 is 0x12C, of which 0x2C fits the upper byte; 7
    // fills the lower byte, giving 0x2C07.
    QTest::newRow("tea brewer 1") << int(V::VDB_CONFIG_TEABREWER_1) << Setup([=](Configuration *c, Machine *) {
        teaBrewer(c)->openingSpeed = 300;
        teaBrewer(c)->closingSpeed = 7;
    }) << 0x2C07;
    QTest::newRow("tea brewer 2") << int(V::VDB_CONFIG_TEABREWER_1 + 1) << Setup([=](Configuration *c, Machine *) {
        teaBrewer(c)->currentThresholdOpeningEnd = 150;
    }) << 150;
    // Bit 15 is the scraper flag, which leaves seven bits for the powder threshold: 0x85 is cut to
    // 0x05. The water loss keeps its low byte, 0x123 becoming 0x23. The whole word is 0x8523.
    QTest::newRow("tea brewer 9") << int(V::VDB_CONFIG_TEABREWER_1 + 8) << Setup([=](Configuration *c, Machine *) {
        teaBrewer(c)->secondScraperEnable = true;
        teaBrewer(c)->powderThresholdGrams = 0x85;
        teaBrewer(c)->waterLossInCake = 0x123;
    }) << (0x8000 | 0x0500 | 0x23);
    // The delay of 3 sits in the upper byte. The lower byte, 0x14, is not set by this setup and
    // comes from elsewhere in the answer.
    QTest::newRow("tea brewer 10") << int(V::VDB_CONFIG_TEABREWER_1 + 9)
                                   << Setup([=](Configuration *c, Machine *) { teaBrewer(c)->scraperDelay = 3; })
                                   << 0x0314;
    // The expected word is three flag bits plus seven bits of splash pause: 0x8000, 0x2000, 0x80
    // and 0x7F make 0xA0FF. A pause of 0xFF must not spill into the bits above its own seven.
    QTest::newRow("tea brewer 13") << int(V::VDB_CONFIG_TEABREWER_13) << Setup([=](Configuration *c, Machine *) {
        teaBrewer(c)->setAutoAdjustFlag(true);
        teaBrewer(c)->writeWarningsEnable = false;
        teaBrewer(c)->sustainOpeningEnable = true;
        teaBrewer(c)->setAntiSplashFlag(true);
        teaBrewer(c)->splashPause = 0xFF;
    }) << (0x8000 | 0x2000 | 0x80 | 0x7F);
    // With no column set up the position falls back to 2800. The offset counts from column 1, so 2
    // means column 3.
    QTest::newRow("column 3 default position") << int(V::VDB_eMCD_Set_TipoColBicch_Col1 + 2) << Setup(nothing) << 2800;
    // Once column 2 has a cup, the cup's own position of 1999 replaces the default.
    QTest::newRow("column 2 position of its cup") << int(
        V::VDB_eMCD_Set_TipoColBicch_Col1 + 1) << Setup([](Configuration *, Machine *m) {
        auto *cup = new multicup::MulticupCup(QStringLiteral("cup"), 1999, false, 4);
        m->multicupManager()->setCupTypes({ cup });
        m->multicupManager()->setColumns({ new multicup::Column(1, 2, cup, QString(), false) });
    }) << 1999;
    // The fixed wait of 200 applies while multi-cup is off; the manager's own time is used in the
    // next row, where it is on.
    QTest::newRow("cup removal wait without multi-cup")
        << int(V::VDB_eMCD_Set_TimePrelBicch)
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setHasMulticup(false); }) << 200;
    QTest::newRow("cup removal wait with multi-cup") << int(
        V::VDB_eMCD_Set_TimePrelBicch) << Setup([](Configuration *c, Machine *m) {
        c->physicalMachine()->setHasMulticup(true);
        m->multicupManager()->setTimeAfterRemoveCup(450);
    }) << 450;
    // The answer is a bit mask over the columns with an electromagnet. The second constructor
    // argument picks the bit: 1 gives bit 0 and 4 gives bit 3, together 0b1001. The column with
    // false adds nothing, and the first argument 3 does not set bit 2.
    QTest::newRow("columns with electromagnet") << int(
        V::VDB_eMCD_TEMForcellaCadutaBicchC1) << Setup([](Configuration *, Machine *m) {
        m->multicupManager()->setColumns({ new multicup::Column(1, 1, nullptr, QString(), true),
            new multicup::Column(2, 2, nullptr, QString(), false),
            new multicup::Column(3, 4, nullptr, QString(), true) });
    }) << 0b1001;
    QTest::newRow("electromagnet C4") << int(V::VDB_eMCD_TEMForcellaCadutaBicchC1 + 3) << Setup(nothing) << 2;
    QTest::newRow("cup catcher disabled")
        << int(V::VDB_disableCupCatcher)
        << Setup([](Configuration *, Machine *m) { m->multicupManager()->setCupCatcherDisabled(true); }) << 1;
    QTest::newRow("UVC light") << int(V::VDB_UVCLightSetting) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->lightsSettings()->setUVCLightSetting(true);
    }) << 1;
    QTest::newRow("tea brewer init active")
        << int(V::VDB_InitTeaBrewerActive)
        << Setup([](Configuration *, Machine *m) { m->setInitTeaBrewerActive(true); }) << 1;
    // Two conditions are prepared together: the saved setting asks for the brewer init after the
    // door has been closed, and the technician menu has been visited.
    QTest::newRow("brewer init prompt on leaving the menu") << int(
        V::VdbMoveEspressoGroupAfterExtingMenu) << Setup([](Configuration *c, Machine *m) {
        c->serializedSetting(configsettings::espressoSettings)
            ->setValue(configsettings::brewerInitAfterDoorHasBeenClosed, 1);
        m->setTechnicianMenuVisited(true);
    }) << 1;
}

void TestFamilyLocalVirtualDatabase::reads()
{
    QFETCH(int, parameter);
    QFETCH(Setup, setup);
    Fixture fixture;
    // Runs before the log catcher exists, so whatever the setup logs cannot satisfy or spoil the
    // checks below.
    setup(fixture.configuration(), fixture.machine());
    LogCatcher log;
    QTEST(fixture.database()->readLocalValue(V::VDB_Parameter(parameter)), "answer");
    QVERIFY(log.contains(QStringLiteral("virtual int VeltaMiravelTamberLocalVirtualDatabase::readLocalValue("
                                        "VirtualDB::VDB_Parameter) set parameter= %1 \"%2\"")
                             .arg(parameter)
                             .arg(CanZt::vdbToString(parameter)),
        LogLevel::Debug));
    // An unsupported parameter ends in the base's "unknown" error. Its absence proves that the
    // family database handled the row itself, even where the answer is 0.
    QVERIFY(!log.contains(QStringLiteral("unknown"), LogLevel::Error));
    // These two parameters have no value behind them, so the log must say so in addition to the
    // answer of 1.
    if (parameter == V::VdbSqueezeDuty || parameter == V::VdbDoorSwitch)
        QVERIFY(log.contains(QStringLiteral("supported, but no value returned"), LogLevel::Debug));
}

void TestFamilyLocalVirtualDatabase::stores_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<Setup>("setup");
    // Reads the effect back from wherever the store should have put it, so that one test body can
    // check settings, machine and grinder values alike.
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<int>("expected");

    auto const nothing = [](Configuration *, Machine *) {};
    QTest::newRow("brewer flags") << int(V::VdbQ6100Configurations) << 0x51 << Setup(nothing)
                                  << Probe([](Configuration *c, Machine *) {
                                         return c->machineSettings()->espressoSettings()->brewerConfigurationFlags();
                                     })
                                  << 0x51;
    QTest::newRow("quick steps") << int(V::VdbQuickStepsMaintenance) << 4 << Setup(nothing)
                                 << Probe([](Configuration *c, Machine *) {
                                        return c->machineSettings()->quickStepsMaintenance();
                                    })
                                 << 4;
    // The setup puts the setting at NoTank, and the expected 0 shows that it is still there after
    // 33 has been stored.
    QTest::newRow("tank goes to the converter, not the settings")
        << int(V::VdbTank) << 33
        << Setup([](Configuration *c, Machine *) { c->machineSettings()->setTank(MachineSettings::NoTank); })
        << Probe([](Configuration *c, Machine *) { return int(c->machineSettings()->tank()); }) << 0;
    // The cycle count is taken over only while the machine is rinsing; the next row stores the
    // same 6 without rinsing and the count stays 0.
    QTest::newRow("rinsing cycles while rinsing")
        << int(V::VdbRinsingTableCycleNumbers) << 6 << Setup([](Configuration *, Machine *m) { m->setIsRinsing(true); })
        << Probe([](Configuration *, Machine *m) { return m->tabletCleaningNumberOfCycle(); }) << 6;
    QTest::newRow("rinsing cycles otherwise")
        << int(V::VdbRinsingTableCycleNumbers) << 6 << Setup(nothing)
        << Probe([](Configuration *, Machine *m) { return m->tabletCleaningNumberOfCycle(); }) << 0;
    // The stored 1 must not open the door in the machine.
    QTest::newRow("door switch without board switch")
        << int(V::VdbDoorSwitch) << 1 << Setup(nothing)
        << Probe([](Configuration *, Machine *m) { return int(m->doorOpened()); }) << 0;
    QTest::newRow("supply voltage") << int(V::VdbCountrySupplyVoltage) << 120 << Setup(nothing)
                                    << Probe([](Configuration *, Machine *m) { return m->supplyVoltage(); }) << 120;
    QTest::newRow("chiller id") << int(V::VdbCanChillerId) << 0x384 << Setup(nothing)
                                << Probe([](Configuration *c, Machine *) {
                                       return c->physicalMachine()->coldUnitCanID();
                                   })
                                << 0x384;
    // Same value as in the row before, but a configured id of 0x980 must not be overwritten by
    // what the board reports.
    QTest::newRow("chiller id kept for the digital-output unit")
        << int(V::VdbCanChillerId) << 0x384
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setColdUnitCanID(0x980); })
        << Probe([](Configuration *c, Machine *) { return c->physicalMachine()->coldUnitCanID(); }) << 0x980;
    // The time belongs to the grinder used last, so the setup selects grinder 2 and the probe
    // looks at that grinder's values.
    QTest::newRow("infusion time") << int(V::VDB_eTimeInfES) << 2400 << Setup([](Configuration *c, Machine *m) {
        c->machineSettings()->espressoSettings()->setEspressoBrewerType(EspressoSettings::EspressoBrewerType(0));
        m->grinderRegulation()->setLastGrinderUsed(GrinderRegulation::Grinder2);
    }) << Probe([](Configuration *, Machine *m) {
        return m->grinderRegulation()->values(GrinderRegulation::Grinder2).infusionTime;
    }) << 2400;
    // With no grinder chosen in the setup, the time is expected under grinder 1.
    QTest::newRow("grinding time")
        << int(V::VDB_eGrindingTime) << 510 << Setup(nothing) << Probe([](Configuration *, Machine *m) {
               return m->grinderRegulation()->values(GrinderRegulation::Grinder1).grinderTime;
           })
        << 510;
    QTest::newRow("grinder 2 movement")
        << int(V::VDB_eRegolareMacina2) << -4 << Setup(nothing) << Probe([](Configuration *, Machine *m) {
               return m->grinderRegulation()->values(GrinderRegulation::Grinder2).movement;
           })
        << -4;
    QTest::newRow("brewer phase") << int(V::VDB_SetQ6100Phase) << 19 << Setup(nothing)
                                  << Probe([](Configuration *, Machine *m) { return m->q6100Phase(); }) << 19;
    // The probe returns an on/off state, so the stored 5 reads back as 1.
    QTest::newRow("air break emptying") << int(V::VDB_eSvuotamentoAirBreak) << 5 << Setup(nothing)
                                        << Probe([](Configuration *, Machine *m) {
                                               return int(m->erogationManager()->emptyingAirBreakActive());
                                           })
                                        << 1;
    QTest::newRow("tea brewer init") << int(V::VDB_InitTeaBrewerActive) << 1 << Setup(nothing)
                                     << Probe([](Configuration *, Machine *m) { return int(m->initTeaBrewerActive()); })
                                     << 1;
    // The expected value is taken from a default-constructed object and not written as a number,
    // so the row follows a change of the default.
    QTest::newRow("ignored: flow meter") << int(V::VdbFlowMeter) << 9 << Setup(nothing)
                                         << Probe([](Configuration *c, Machine *) {
                                                return c->physicalMachine()->flowMeterCalibration;
                                            })
                                         << PhysicalMachine().flowMeterCalibration;
    QTest::newRow("ignored: tea brewer 1")
        << int(V::VDB_CONFIG_TEABREWER_1) << 0x0101 << Setup(nothing)
        << Probe([](Configuration *c, Machine *) { return c->machineSettings()->teaBrewerSettings()->openingSpeed; })
        << TeaBrewerSettings().openingSpeed;
}

// Each store row changes what it names; ignored parameters change nothing and log only their first line.
void TestFamilyLocalVirtualDatabase::stores()
{
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Setup, setup);
    QFETCH(Probe, probe);
    // The configuration and machine exist only from here on, which is why the rows carry functions
    // and not ready values.
    Fixture fixture;
    setup(fixture.configuration(), fixture.machine());
    LogCatcher log;
    fixture.database()->storeLocalValue(V::VDB_Parameter(parameter), value);
    // The probe runs straight after the store, so the value must have arrived without the event
    // loop.
    QTEST(probe(fixture.configuration(), fixture.machine()), "expected");
    QVERIFY(log.contains(QStringLiteral("virtual void VeltaMiravelTamberLocalVirtualDatabase::storeLocalValue("
                                        "VirtualDB::VDB_Parameter, int) store parameter= %1 \"%2\" value = %3")
                             .arg(parameter)
                             .arg(CanZt::vdbToString(parameter))
                             .arg(value),
        LogLevel::Debug));
    QVERIFY(!log.contains(QStringLiteral("unknown"), LogLevel::Error));
}

// The answers the board reports reach their signals and the machine.
void TestFamilyLocalVirtualDatabase::storedSignals()
{
    Fixture fixture;
    Database *database = fixture.database();
    QSignalSpy hydraulic(database, &Database::hydraulicCircuitAnswerReceived);
    QSignalSpy teaBrewer(database, &Database::teabrewerStatusReceived);
    QSignalSpy infusion(fixture.machine(), &Machine::notifyInfusionTimeEvent);
    // The signal carries a truth value: 2 arrives as true and 0 as false.
    database->storeLocalValue(V::VDB_eBypass_gacqua, 2);
    database->storeLocalValue(V::VDB_eBypass_gacqua, 0);
    QCOMPARE(hydraulic.count(), 2);
    QCOMPARE(hydraulic.at(0).first().toBool(), true);
    QCOMPARE(hydraulic.at(1).first().toBool(), false);

    // Without a tea brewer the status 4 must be dropped. The count of 1 and the value 5 below show
    // that just the second store got through.
    fixture.physical()->setHasTeaBrewer(false);
    database->storeLocalValue(V::VDB_eTeaBewerReset, 4);
    fixture.physical()->setHasTeaBrewer(true);
    database->storeLocalValue(V::VDB_eTeaBewerReset, 5);
    QCOMPARE(teaBrewer.count(), 1);
    QCOMPARE(teaBrewer.first().first().toInt(), 5);

    // No dispensed product: the time is taken without an event.
    database->storeLocalValue(V::VDB_eTimeInfES, 2500);
    QCOMPARE(infusion.count(), 0);
}

void TestFamilyLocalVirtualDatabase::refusedValues_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("stored");
    // The booth ids run from 0x381 to 0x38F, both included. The rows for 0x380 and 0x390 test the
    // first value outside at either end.
    QTest::newRow("chiller booth 1") << int(V::VdbCanChillerId) << 0x381 << true;
    QTest::newRow("chiller booth 15") << int(V::VdbCanChillerId) << 0x38F << true;
    // This id lies outside the booth range and is accepted as a separate case.
    QTest::newRow("chiller digital output") << int(V::VdbCanChillerId) << 0x980 << true;
    QTest::newRow("chiller booth base") << int(V::VdbCanChillerId) << 0x380 << false;
    QTest::newRow("chiller after the booths") << int(V::VdbCanChillerId) << 0x390 << false;
    // An address that exists on the bus must still be refused when it cannot belong to a chiller.
    QTest::newRow("chiller, actuator board")
        << int(V::VdbCanChillerId) << CanZt::Address::actuatorBoardNewFenzo(0) << false;
    QTest::newRow("chiller negative") << int(V::VdbCanChillerId) << -1 << false;
    // The threshold may be 80 to 200, limits included, so 79 and 201 are the nearest refused
    // values.
    QTest::newRow("tea brewer lowest") << int(V::VDB_CONFIG_TEABREWER_1 + 1) << 80 << true;
    QTest::newRow("tea brewer highest") << int(V::VDB_CONFIG_TEABREWER_1 + 1) << 200 << true;
    QTest::newRow("tea brewer below") << int(V::VDB_CONFIG_TEABREWER_1 + 1) << 79 << false;
    QTest::newRow("tea brewer above") << int(V::VDB_CONFIG_TEABREWER_1 + 1) << 201 << false;
    // The amount 150 would be in range without its sign, so this row fails if the sign is lost on
    // the way.
    QTest::newRow("tea brewer negative") << int(V::VDB_CONFIG_TEABREWER_1 + 1) << -150 << false;
}

// Board values go into the configuration only within their setting's range; a value outside leaves a
// Warning line and the setting (and its saved row) as they were.
void TestFamilyLocalVirtualDatabase::refusedValues()
{
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(bool, stored);
    Fixture fixture;
    bool const chiller = parameter == V::VdbCanChillerId;
    // Both starting values are valid and differ from the values in the rows, so a stored value and
    // a kept one cannot be confused.
    int const previous = chiller ? 0x385 : 120;
    // Looks the configuration up on each call and keeps no pointer to it, so the last comparison
    // does not rely on an object fetched before reopen().
    auto current = [&fixture, chiller]() {
        Configuration *configuration = fixture.group->configuration();
        return chiller ? configuration->physicalMachine()->coldUnitCanID()
                       : configuration->machineSettings()->teaBrewerSettings()->currentThresholdOpeningEnd;
    };
    if (chiller) {
        fixture.physical()->setColdUnitCanID(previous);
    } else {
        // Loading comes first, because a later load would replace the 120 that is set next.
        QVERIFY(fixture.configuration()->loadSettings());
        fixture.settings()->teaBrewerSettings()->currentThresholdOpeningEnd = previous;
        // Puts 120 into the file as well. For a refused value, the comparison after the reopen
        // needs this row to find it unchanged.
        QVERIFY(fixture.configuration()->saveTeaBrewerSettings());
    }
    LogCatcher log;
    fixture.database()->storeLocalValue(V::VDB_Parameter(parameter), value);
    QCOMPARE(current(), stored ? value : previous);
    // Compares in both directions: a refused value must leave the warning and an accepted one must
    // not.
    QCOMPARE(log.contains(QStringLiteral("not stored: %1").arg(value), LogLevel::Warning), !stored);
    if (chiller) {
        // The received id is logged before it is judged, so this line is expected for refused ids
        // too.
        QVERIFY(log.contains(QStringLiteral(" VdbCanChillerId Received  %1").arg(value), LogLevel::Debug));
        return;
    }
    // The tea-brewer value is saved with its settings.
    QVERIFY(fixture.group->reopen());
    // The settings are read again from the reopened file, so the comparison below tests what was
    // saved and not what was left in memory.
    QVERIFY(fixture.configuration()->loadSettings());
    QCOMPARE(current(), stored ? value : previous);
}

void TestFamilyLocalVirtualDatabase::refusedTeaBrewerStore_data()
{
    // All three values are within 80 to 200, so the range check passes and the failing write is
    // what decides.
    QTest::addColumn<int>("value");
    QTest::newRow("lowest") << 80;
    QTest::newRow("middle") << 150;
    QTest::newRow("highest") << 200;
}

// A threshold in range whose row the file refuses: the setting keeps its stored value, with an Error line.
void TestFamilyLocalVirtualDatabase::refusedTeaBrewerStore()
{
    QFETCH(int, value);
    Fixture fixture;
    // Differs from all three rows, so a value that slipped through would be noticed.
    int const previous = 120;
    QVERIFY(fixture.configuration()->loadSettings());
    fixture.settings()->teaBrewerSettings()->currentThresholdOpeningEnd = previous;
    // Must be done before the trigger exists, because the trigger would refuse this update as
    // well.
    QVERIFY(fixture.configuration()->saveTeaBrewerSettings());
    // SQLite runs the trigger ahead of an update on this table, and RAISE(ABORT) makes the
    // statement fail with its changes undone. Inserts and other tables are not affected.
    QVERIFY(
        fixture.group->execute({ QStringLiteral("CREATE TRIGGER refuseTeaBrewer BEFORE UPDATE ON Tea_Brewer_Settings "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    LogCatcher log;
    fixture.database()->storeLocalValue(V::VDB_Parameter(V::VDB_CONFIG_TEABREWER_1 + 1), value);
    // The value in memory must be back at 120 too, otherwise the running machine and the file
    // would disagree until the next load.
    QCOMPARE(fixture.settings()->teaBrewerSettings()->currentThresholdOpeningEnd, previous);
    QCOMPARE(
        log.count(QStringLiteral("Tea brewer opening end threshold not stored: %1").arg(value), LogLevel::Error), 1);
    // The trigger is part of the database schema, so it would still be there after the reopen if
    // it were not dropped.
    QVERIFY(fixture.group->execute({ QStringLiteral("DROP TRIGGER refuseTeaBrewer") }));
    QVERIFY(fixture.group->reopen());
    QVERIFY(fixture.configuration()->loadSettings());
    QCOMPARE(fixture.settings()->teaBrewerSettings()->currentThresholdOpeningEnd, previous);
}

void TestFamilyLocalVirtualDatabase::inversions_data()
{
    // The upper byte is the kind and the lower byte the number: 0x0205 is kind 2 with 5, 0x03FF
    // kind 3 with 255. Kind 1 prints no number, so the 7 in 0x0107 does not show. The quotes
    // belong to the expected text because they appear in the log.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("consecutive") << 0x0107 << "\"inversioni consecutive\"";
    QTest::newRow("stall") << 0x0205 << "\"inversioni stallo, numero: 5\"";
    QTest::newRow("empty") << 0x03FF << "\"inversioni vuoto, numero: 255\"";
    // Kinds 0 and 4 have no text, so these two rows expect no line.
    QTest::newRow("no kind") << 0x0005 << "";
    QTest::newRow("unknown kind") << 0x0405 << "";
}

void TestFamilyLocalVirtualDatabase::inversions()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    Fixture fixture;
    LogCatcher log;
    fixture.database()->storeLocalValue(V::VDB_eDebugInversioni, value);
    // Counting instead of just searching also catches a second line, and for the rows without text
    // it demands that none is written.
    QCOMPARE(log.count(QStringLiteral("inversioni"), LogLevel::Capsule), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty())
        QVERIFY2(
            log.contains(QStringLiteral("void VeltaMiravelTamberLocalVirtualDatabase::decodeInversions(int) ") + text,
                LogLevel::Capsule),
            qPrintable(log.messages().join('\n')));
}

// Parameters outside the tables and board failure numbers take the base's path.
void TestFamilyLocalVirtualDatabase::fallThroughToTheBase()
{
    Fixture fixture;
    Database *database = fixture.database();
    LogCatcher log;
    // An unsupported parameter is answered with 0 and an error line, which sets it apart from a
    // supported one without a value, answered with 1.
    QCOMPARE(database->readLocalValue(V::VdbStopInstantHeating), 0);
    QVERIFY(log.contains(QStringLiteral("AB Requested unknown/unsupported vdb message  1"), LogLevel::Error));
    QCOMPARE(database->readLocalValue(V::VDB_Parameter(14)), 0);
    database->storeLocalValue(V::VdbStopInstantHeating, 1);
    QVERIFY(log.contains(QStringLiteral("Received AB unknown/unsupported vdb message  1"), LogLevel::Error));

    // Failures use the same number space as parameters: storing 1 under a failure's id activates
    // it, and reading that id returns its state.
    database->storeLocalValue(V::VDB_Parameter(F::FailureInstantBoiler), 1);
    QCOMPARE(fixture.active(), Failures { F::FailureInstantBoiler });
    QCOMPARE(database->readLocalValue(V::VDB_Parameter(F::FailureInstantBoiler)), 1);
    // A failure number that cannot be resolved must end in an error line of its own.
    database->storeLocalValue(V::VDB_Parameter(F::FailureDoser10), 1);
    QVERIFY(log.contains(QStringLiteral("Received AB unknown vdb error"), LogLevel::Error));
}

// Without a configuration a read answers -1 and a store, the phase word included, does nothing.
void TestFamilyLocalVirtualDatabase::noConfiguration()
{
    Fixture fixture(false);
    Database *database = fixture.database();
    // The database is created without a configuration too, so its calls have to cope with having
    // none.
    QVERIFY(database);
    QSignalSpy flag(database, &Database::mustManuallyInstallBoilersChanged);
    // -1 sets this case apart from the 0 of an unknown parameter and from 0x1200, the usual answer
    // for the phase.
    QCOMPARE(database->readLocalValue(V::VdbActuatorBoardPhase), -1);
    QCOMPARE(database->readLocalValue(V::VDB_Parameter(F::FailureInstantBoiler)), -1);
    // With a configuration this store would raise the manual flag and its failures; the unchanged
    // flag count and the empty failure list show that it stopped early.
    database->storeLocalValue(V::VdbActuatorBoardPhase, 4);
    // Uses the failure path and not the phase path, so both ways of activating a failure are
    // covered.
    database->storeLocalValue(V::VDB_Parameter(F::FailureInstantBoiler), 1);
    QCOMPARE(flag.count(), 0);
    QCOMPARE(fixture.active(), Failures());
}

// Runs the tests under a QCoreApplication: timers and the event loop work, and no display is
// needed. The include below brings in the meta-object code, which has to be compiled here because
// the Q_OBJECT class is defined in this source.
QTEST_GUILESS_MAIN(TestFamilyLocalVirtualDatabase)

#include "tst_familylocalvirtualdatabase.moc"
