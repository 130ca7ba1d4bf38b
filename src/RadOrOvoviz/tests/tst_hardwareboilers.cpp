/*
 * Checks three accessors, for the boilers, their temperatures and their parameter limits, against
 * a running machine model and a configuration group stored in an SQLite file. A test normally sets
 * the boiler flags, builds a fresh accessor, calls it, and compares the result with the model in
 * memory, with the file read through the SQLite shell, or with the captured log lines. Refusals
 * come in different forms: a warning when no configuration is loaded, an error line for a value
 * outside its range or a failed store, and an exception for an enum value outside the tables. All
 * tests share one environment, which init() brings back to the first group and an espresso-only
 * machine.
 */
#include "BridgeTestEnvironment.h"
#include "LogLineCatcher.h"
#include "SqliteShell.h"
#include "TestVeltaMiravelProtocol.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "Log.h"
#include "LogLevel.h"
#include "bridge/hardware/BoilerParametersLimits.h"
#include "bridge/hardware/BoilerTemperature.h"
#include "bridge/hardware/Boilers.h"
#include "bridge/hardware/BoilersConverters.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "machine/BoilerTemperatureAverageHandler.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using KioBoilers = kio::hardware::Boilers;
using KioTemperature = kio::hardware::BoilerTemperature;
using Range = bridge::hardware::BoilerParametersLimits::Range;

// Both types travel inside a QVariant: Range as a column of the limits() table, Measures as a
// signal argument recorded by QSignalSpy. Neither works without this declaration.
Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(kio::hardware::BoilerTemperature::Measures)

namespace hardwareboilers {

// The boiler flags of one machine: espresso, instant, steam, espresso boiler for instant drinks.
struct Boilers
{
    // The rows fill this struct by position, so the order of the fields must not change: { true,
    // false, false, true } is an espresso boiler that also serves instant drinks.
    bool espresso;
    bool instant;
    bool steam;
    bool espressoForInstant;
};

// Messages start with the signature of the function that logged them, so the prefix narrows the
// result to one function, or to a whole class when only the first part is given. The order of
// logging is kept, which the list comparisons rely on.
QStringList linesOf(LogLineCatcher const &log, LogLevel::Level level, QString const &signature)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == level && line.modules.contains(Log::Global) && line.message.startsWith(signature))
            result.append(line.message);
    }
    return result;
}

// The full text logged by an accessor that needs a configuration and finds none. It is compared as
// a whole line, so the spaces, including the last one, matter.
QString refusal(QString const &signature)
{
    return signature + QStringLiteral(" Configuration is not loaded. Operation canceled. ");
}

// Converts a plain pair to the optional Range type, so that both sides of a QCOMPARE have the same
// type.
Range range(int min, int max) { return QPair<int, int>(min, max); }

} // namespace hardwareboilers

using namespace hardwareboilers;

// The macro specialises a Qt template, so it has to stand at global scope, after the namespace is
// closed and with the qualified name.
Q_DECLARE_METATYPE(hardwareboilers::Boilers)

// The boilers, boiler temperature and boiler limits accessors on the bridge's environment (a NewFenzo machine on
// the simulated actuator board).
class TestHardwareBoilers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test runs the slots in the order of declaration. This one has to stay first, because any
    // test that sets an emptying state would spoil its precondition.
    void emptyBoilerStateUnsetThrows();
    void emptyBoilerStateTable_data();
    void emptyBoilerStateTable();
    void emptyBoilerStatesWithoutCounterpart_data();
    void emptyBoilerStatesWithoutCounterpart();
    void emptyBoilerStateOutsideTableHandsNothing();
    void boilerTypeTable();
    void availability_data();
    void availability();
    void availabilityWithoutConfiguration();
    void settingsChangedFromConfigurationOfConstruction();
    void emptyHydraulicCircuitWarns();

    void lastMeasures_data();
    void lastMeasures();
    void averagesAroundReport();
    void settingsRead_data();
    void settingsRead();
    void setSettingsStores_data();
    void setSettingsStores();
    void setSettingsOutsideRangeChangesNothing_data();
    void setSettingsOutsideRangeChangesNothing();
    void setSettingsBadBoostChangesNothing_data();
    void setSettingsBadBoostChangesNothing();
    void setSettingsRefusedStoreChangesNothing_data();
    void setSettingsRefusedStoreChangesNothing();
    void conversionsAndLimits_data();
    void conversionsAndLimits();
    void temperatureWithoutConfiguration();
    void heating();
    void refreshIsOneShot();
    void secondRefreshWhilePendingKeepsFirstMode();
    void readingTimer();

    void limits_data();
    void limits();

private:
    // Looked up on every call, since tests load and unload groups and a pointer kept across that
    // would belong to an earlier group.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    Machine *machine() const { return m_environment->gui().machine(); }
    InputsCheck *inputs() const { return machine()->inputsCheck(); }
    void setBoilers(Boilers const &boilers);
    // Ends an SQL statement with the row of the current configuration. It starts with a space so
    // it can be appended directly, and it needs a loaded configuration to read the id from.
    QString currentRow() const { return QStringLiteral(" WHERE id_configuration = %1").arg(configuration()->id()); }
    // Reads the group's file through the SQLite shell rather than through the model, so it shows
    // what was really saved. Columns come back separated by a vertical bar, and trimming removes
    // the final line break.
    QString stored(QString const &statement) const
    {
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

// Registers the signal argument types, builds the environment and makes sure the manager has a
// dispensing protocol. It stops at the first failure, as the later tests use all of these without
// checking again.
void TestHardwareBoilers::initTestCase()
{
    qRegisterMetaType<KioTemperature::Measures>();
    // The second registration uses the short name because a signal declared inside the class can
    // name its argument without the scope, and QSignalSpy looks the type up by the name in the
    // signature.
    qRegisterMetaType<KioTemperature::Measures>("Measures");
    qRegisterMetaType<AbstractErogationProtocol::EmptyBoilerState>();
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    // The machine family's dispensing protocol, which holds the emptying state, as the program's model gives it.
    ErogationManager *const manager = machine()->erogationManager();
    // A protocol is supplied only if the environment has not already provided one. Without it
    // there would be no emptying state to set or read.
    if (!manager->erogationProtocol()) {
        AbstractErogationProtocol *const protocol = new TestVeltaMiravelProtocol;
        // Called by name through the meta-object system. The direct connection makes the call
        // finish before the next line, so the check that follows sees the protocol in place.
        QVERIFY(QMetaObject::invokeMethod(
            manager, "setErogationProtocol", Qt::DirectConnection, Q_ARG(AbstractErogationProtocol *, protocol)));
    }
    QVERIFY(manager->erogationProtocol());
}

// Puts back what the tests change most: the loaded group, the machine subtype, the boiler flags,
// the reading timer and the emptying state. Other settings keep what the previous test wrote, so a
// test that depends on them sets them first.
void TestHardwareBoilers::init()
{
    // Loading a group again is needed only after a test that unloaded it or switched to the second
    // one.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // limits() selects another subtype, which lowers the espresso maximum and would make the range
    // checks of other tests fail.
    gHardwareEnv->setModelSubtype(HardwareSettings::MachineModelSubtype(0));
    setBoilers({ true, false, false, false });
    // A running reading timer could change the measured temperatures behind a test that sets them
    // by hand.
    inputs()->stopReadingTimer();
    // Nothing has set an emptying state before the first test.
    if (QTest::currentTestFunction() != QLatin1String("emptyBoilerStateUnsetThrows"))
        machine()->erogationManager()->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerIdle);
}

void TestHardwareBoilers::cleanupTestCase()
{
    // Only warnings that mention a QML source are counted, so other messages do not fail the run.
    // They are read before the environment is destroyed.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

// Writes all four flags each time, so a false one also clears what an earlier test had set.
void TestHardwareBoilers::setBoilers(Boilers const &boilers)
{
    PhysicalMachine *const physical = configuration()->physicalMachine();
    physical->setHasEspressoBoiler(boilers.espresso);
    physical->setHasInstantBoiler(boilers.instant);
    physical->setHasSteamBoiler(boilers.steam);
    physical->setHasEspressoBoilerForInstant(boilers.espressoForInstant);
}

// Runs first: nothing has set a state yet.
void TestHardwareBoilers::emptyBoilerStateUnsetThrows()
{
    bridge::hardware::Boilers boilers(nullptr);
    // Confirms the starting point: -1 is the invalid state, for which the accessor must throw
    // instead of returning a made-up value.
    QCOMPARE(int(machine()->erogationManager()->emptyBoilerState()), -1);
    QVERIFY_EXCEPTION_THROWN(boilers.emptyBoilerState(), std::invalid_argument);
}

void TestHardwareBoilers::emptyBoilerStateTable_data()
{
    QTest::addColumn<int>("external");
    QTest::addColumn<int>("core");
    // The position in the array is the external value and the content is the core state: external
    // 1 is 113, external 3 is 100 and external 12 is 106. The core numbers 105 and 108 are left
    // out because they have no external value.
    int const cores[] = { 0, 113, 114, 100, 1, 2, 3, 4, 101, 102, 103, 104, 106, 107, 109, 110, 111, 112, 115, 116, 117,
        118, 119, 120, 121, 122, 123, 124 };
    // The bound must follow the array: 28 entries give the external values 0 to 27, and 28 is the
    // first one refused in a later test.
    for (int external = 0; external < 28; ++external)
        QTest::addRow("%d", external) << external << cores[external];
}

// Checks each pair of the table in both directions: external to core through the accessor and the
// manager's log line, core to external through the converter.
void TestHardwareBoilers::emptyBoilerStateTable()
{
    QFETCH(int, external);
    QFETCH(int, core);
    bridge::hardware::Boilers boilers(nullptr);
    ErogationManager *const manager = machine()->erogationManager();
    // The invalid state is not in the table, so every row asks for a state the manager does not
    // already hold.
    manager->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerInvalid);
    LogLineCatcher log;
    boilers.setEmptyBoilerState(KioBoilers::EmptyBoilerState(external));
    // The protocol may move on at once (the start of an emptying): the manager's line names the state handed.
    QString const handed
        = QStringLiteral("void ErogationManager::setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState) %1 ")
              .arg(core);
    // It is enough that the line occurs somewhere, since the protocol may log further states after
    // the one handed over.
    bool seen = false;
    for (LogLineCatcher::Line const &line : log.lines)
        seen = seen || line.message == handed;
    QVERIFY2(seen, qPrintable(handed));
    // The way back is checked on the converter itself, because by now the manager may already hold
    // a later state than the one that was set.
    QCOMPARE(int(bridge::hardware::EmptyBoilerStateConverter::toExternalOrThrow(
                 AbstractErogationProtocol::EmptyBoilerState(core))),
        external);
    // The accessor can be compared only if the protocol has stayed in the state it was given.
    if (int(manager->emptyBoilerState()) == core)
        QCOMPARE(int(boilers.emptyBoilerState()), external);
}

void TestHardwareBoilers::emptyBoilerStatesWithoutCounterpart_data()
{
    QTest::addColumn<int>("core");
    // These are the two numbers missing from the conversion table, 105 and 108, together with the
    // invalid state.
    QTest::newRow("EmptyBoilerError_FONDI") << 105;
    QTest::newRow("EmptyBoiler_SC_TEMPERA") << 108;
    QTest::newRow("EmptyBoilerInvalid") << -1;
}

void TestHardwareBoilers::emptyBoilerStatesWithoutCounterpart()
{
    QFETCH(int, core);
    bridge::hardware::Boilers boilers(nullptr);
    machine()->erogationManager()->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState(core));
    // A plain try block is used because the message is checked as well as the type. Only its start
    // is compared, so the text after the number is free to change. QFAIL leaves the function when
    // nothing is thrown.
    try {
        boilers.emptyBoilerState();
        QFAIL("no exception");
    } catch (std::invalid_argument const &error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Invalid internal enum value %1").arg(core)),
            error.what());
    }
}

void TestHardwareBoilers::emptyBoilerStateOutsideTableHandsNothing()
{
    bridge::hardware::Boilers boilers(nullptr);
    ErogationManager *const manager = machine()->erogationManager();
    // Sets a known valid state first, external 1 which is core 113, so that the refused calls have
    // something to leave unchanged. The spy is created afterwards and does not count this change.
    boilers.setEmptyBoilerState(KioBoilers::EmptyBoilerState(1));
    QSignalSpy changes(manager->erogationProtocol(), &AbstractErogationProtocol::emptyBoilerStateChanged);
    // 28 lies just past the end of the table and -1 just before its start. The conversion has to
    // fail before the manager is called, so the state stays 113 and no change is signalled.
    QVERIFY_EXCEPTION_THROWN(boilers.setEmptyBoilerState(KioBoilers::EmptyBoilerState(28)), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(boilers.setEmptyBoilerState(KioBoilers::EmptyBoilerState(-1)), std::invalid_argument);
    QCOMPARE(int(manager->emptyBoilerState()), 113);
    QCOMPARE(changes.count(), 0);
}

// Pins the numbering of the two boilers, 0 for the first and 1 for the second, in the conversions.
void TestHardwareBoilers::boilerTypeTable()
{
    using Converter = bridge::hardware::BoilerTypeConverter;
    QCOMPARE(Converter::toInternalOrThrow(KioBoilers::BoilerType::First), AbstractErogationProtocol::FirstBoiler);
    QCOMPARE(Converter::toInternalOrThrow(KioBoilers::BoilerType(1)), AbstractErogationProtocol::SecondBoiler);
    QCOMPARE(int(Converter::toExternalOrThrow(AbstractErogationProtocol::SecondBoiler)), 1);
    bridge::hardware::Boilers boilers(nullptr);
    // 2 and -1 are the nearest values outside the table. They must throw, as a fallback would
    // start filling a boiler nobody asked for.
    QVERIFY_EXCEPTION_THROWN(boilers.manualBoilerInstallation(KioBoilers::BoilerType(2)), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(boilers.manualBoilerInstallation(KioBoilers::BoilerType(-1)), std::invalid_argument);
}

void TestHardwareBoilers::availability_data()
{
    QTest::addColumn<Boilers>("boilers");
    QTest::newRow("espresso only") << Boilers { true, false, false, false };
    QTest::newRow("espresso boiler for instant") << Boilers { true, false, false, true };
    QTest::newRow("instant") << Boilers { false, true, false, false };
    QTest::newRow("steam") << Boilers { false, false, true, false };
    QTest::newRow("espresso, instant and steam") << Boilers { true, true, true, false };
}

// Each getter has to follow its own flag and no other. The row with espresso boiler for instant
// shows this best: two getters answer true while the instant getter still answers false.
void TestHardwareBoilers::availability()
{
    QFETCH(Boilers, boilers);
    setBoilers(boilers);
    bridge::hardware::Boilers accessor(nullptr);
    LogLineCatcher log;
    QCOMPARE(accessor.espressoBoilerAvailable(), boilers.espresso);
    QCOMPARE(accessor.instantBoilerAvailable(), boilers.instant);
    QCOMPARE(accessor.steamBoilerAvailable(), boilers.steam);
    QCOMPARE(accessor.espressoBoilerForInstantAvailable(), boilers.espressoForInstant);
    // With a configuration loaded none of the four getters may log a refusal. The prefix is short,
    // so it covers them all.
    QCOMPARE(linesOf(log, LogLevel::Warning, QStringLiteral("virtual bool bridge::")), QStringList());
}

void TestHardwareBoilers::availabilityWithoutConfiguration()
{
    // All flags are raised before the group is unloaded, so the false answers below can only come
    // from the absent configuration.
    setBoilers({ true, true, true, true });
    QVERIFY(m_environment->unloadGroup());
    bridge::hardware::Boilers boilers(nullptr);
    LogLineCatcher log;
    QVERIFY(!boilers.espressoBoilerAvailable());
    QVERIFY(!boilers.instantBoilerAvailable());
    QVERIFY(!boilers.steamBoilerAvailable());
    QVERIFY(!boilers.espressoBoilerForInstantAvailable());
    QString const prefix = QStringLiteral("virtual bool bridge::hardware::Boilers::");
    // One warning per getter, in the order of the calls above.
    QCOMPARE(linesOf(log, LogLevel::Warning, prefix),
        QStringList({ refusal(prefix + "espressoBoilerAvailable() const"),
            refusal(prefix + "instantBoilerAvailable() const"), refusal(prefix + "steamBoilerAvailable() const"),
            refusal(prefix + "espressoBoilerForInstantAvailable() const") }));
    // The emptying state does not look at the configuration.
    boilers.setEmptyBoilerState(KioBoilers::EmptyBoilerState::Ok);
    QCOMPARE(boilers.emptyBoilerState(), KioBoilers::EmptyBoilerState::Ok);
}

// Shows that the accessor connects to the configuration that is current when it is constructed and
// does not follow later ones. Code that loads another group has to build a new accessor to receive
// its signals.
void TestHardwareBoilers::settingsChangedFromConfigurationOfConstruction()
{
    Configuration *const first = configuration();
    bridge::hardware::Boilers boilers(nullptr);
    QSignalSpy changed(&boilers, &KioBoilers::settingsChanged);
    emit first->boilerParametersSettingsChanged();
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_environment->loadSecondGroup());
    Configuration *const second = configuration();
    // Checks that the second group really brought a different configuration object. Otherwise the
    // unchanged count below would prove nothing.
    QVERIFY(second && second != first);
    emit second->boilerParametersSettingsChanged();
    QCOMPARE(changed.count(), 1);

    QVERIFY(m_environment->unloadGroup());
    // Built while nothing is loaded, this accessor has nothing to connect to and stays silent even
    // after a group is loaded.
    bridge::hardware::Boilers unconnected(nullptr);
    QSignalSpy none(&unconnected, &KioBoilers::settingsChanged);
    QVERIFY(m_environment->loadFirstGroup());
    emit configuration()->boilerParametersSettingsChanged();
    QCOMPARE(none.count(), 0);
}

// The call must log exactly one warning and must not signal that an emptying was launched.
void TestHardwareBoilers::emptyHydraulicCircuitWarns()
{
    bridge::hardware::Boilers boilers(nullptr);
    QSignalSpy launched(&boilers, &KioBoilers::emptyHydraulicCircuitLaunched);
    LogLineCatcher log;
    boilers.emptyHydraulicCircuit();
    QStringList const lines = linesOf(
        log, LogLevel::Warning, QStringLiteral("virtual void bridge::hardware::Boilers::emptyHydraulicCircuit()"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("emptyHydraulicCircuit() is not implemented.")),
        qPrintable(lines.first()));
    // The line also carries the path of the source that logged it, so moving that source breaks
    // this check.
    QVERIFY2(lines.first().contains(QStringLiteral("../../../src/RadOrOvoviz/src/bridge/hardware/boilers")),
        qPrintable(lines.first()));
    QCOMPARE(launched.count(), 0);
}

void TestHardwareBoilers::lastMeasures_data()
{
    QTest::addColumn<Boilers>("boilers");
    QTest::addColumn<int>("instant");
    QTest::addColumn<int>("espresso");
    QTest::addColumn<int>("steam");
    // A boiler that the machine lacks reads 0 even though its input holds a measured value. The
    // espresso boiler used for instant drinks reports both temperatures.
    QTest::newRow("espresso only") << Boilers { true, false, false, false } << 0 << 951 << 0;
    QTest::newRow("espresso boiler for instant") << Boilers { true, false, false, true } << 902 << 951 << 0;
    QTest::newRow("instant") << Boilers { false, true, false, false } << 902 << 0 << 0;
    QTest::newRow("steam") << Boilers { false, false, true, false } << 0 << 0 << 123;
}

void TestHardwareBoilers::lastMeasures()
{
    QFETCH(Boilers, boilers);
    QFETCH(int, instant);
    QFETCH(int, espresso);
    QFETCH(int, steam);
    setBoilers(boilers);
    inputs()->setINBoilerMeasuredTemp(902);
    inputs()->setESBoilerMeasuredTemp(951);
    // The steam value is divided by ten and cut, not rounded: 1239 is reported as 123. The other
    // two are passed on as they are.
    inputs()->setSteamBoilerMeasuredTemp(1239);
    bridge::hardware::BoilerTemperature temperature(nullptr);
    KioTemperature::Measures const measures = temperature.lastMeasures();
    QCOMPARE(int(measures.instant), instant);
    QCOMPARE(int(measures.espresso), espresso);
    QCOMPARE(int(measures.steam), steam);
}

// Feeds samples straight into the three average handlers and triggers their reports by hand, so
// the test does not wait for the real period of 600 seconds.
void TestHardwareBoilers::averagesAroundReport()
{
    bridge::hardware::BoilerTemperature temperature(nullptr);
    BoilerTemperatureAverageHandler *const espresso = machine()->boilerAverageHandler(Machine::EspressoBoilerAverage);
    BoilerTemperatureAverageHandler *const instant = machine()->boilerAverageHandler(Machine::InstantBoilerAverage);
    BoilerTemperatureAverageHandler *const steam = machine()->boilerAverageHandler(Machine::SteamBoilerAverage);
    // Drops whatever samples the handlers gathered in earlier tests, which would otherwise shift
    // the means.
    for (BoilerTemperatureAverageHandler *handler : { espresso, instant, steam })
        handler->init();
    emit espresso->newTemperatureSampleReady(900);
    emit espresso->newTemperatureSampleReady(905);
    emit instant->newTemperatureSampleReady(850);
    emit steam->newTemperatureSampleReady(1200);
    emit steam->newTemperatureSampleReady(1203);
    emit steam->newTemperatureSampleReady(1203);
    KioTemperature::AverageMeasures before = temperature.lastMeasuresAverage();
    // The mean is cut to a whole number: 900 and 905 give 902.5, reported as 902. The three steam
    // samples add up to 3606 and give exactly 1202.
    QCOMPARE(int(before.average.espresso), 902);
    QCOMPARE(int(before.average.instant), 850);
    QCOMPARE(int(before.average.steam), 1202);
    // The handler keeps its period in milliseconds and the accessor reports seconds.
    QCOMPARE(int(before.period.espresso), espresso->period() / 1000);
    QCOMPARE(int(before.period.instant), 600);
    QCOMPARE(int(before.period.steam), 600);

    // The mean is read while the report is delivered, then the new period starts from nothing.
    QList<int> readDuringReport;
    connect(&temperature, &KioTemperature::newAverageMeasureAvailable, this,
        [&] { readDuringReport.append(temperature.lastMeasuresAverage().average.espresso); });
    // Calls the timeout slot directly. The connected lambda runs inside this call, and it must
    // still find the old mean of 902 there: clearing the samples before the signal would make
    // every listener read 0.
    QVERIFY(QMetaObject::invokeMethod(espresso, "onSendingTimerTimeout"));
    QCOMPARE(readDuringReport, QList<int>({ 902 }));
    KioTemperature::AverageMeasures const after = temperature.lastMeasuresAverage();
    QCOMPARE(int(after.average.espresso), 0);
    // Each handler has its own period, so the espresso report leaves the steam mean untouched.
    QCOMPARE(int(after.average.steam), 1202);
    QCOMPARE(int(after.period.espresso), 600);
    QVERIFY(QMetaObject::invokeMethod(steam, "onSendingTimerTimeout"));
    // The steam report raises the same signal, and the lambda again reads the espresso mean, which
    // by now belongs to a new and still empty period.
    QCOMPARE(readDuringReport, QList<int>({ 902, 0 }));
}

void TestHardwareBoilers::settingsRead_data()
{
    QTest::addColumn<Boilers>("boilers");
    QTest::addColumn<int>("espressoTemperature");
    QTest::addColumn<bool>("hasInstant");
    // The expected espresso temperature is 0 on a machine without an espresso boiler, although 931
    // is stored. The instant temperature is present with an instant boiler or with an espresso
    // boiler that serves instant drinks.
    QTest::newRow("espresso only") << Boilers { true, false, false, false } << 931 << false;
    QTest::newRow("espresso boiler for instant") << Boilers { true, false, false, true } << 931 << true;
    QTest::newRow("instant") << Boilers { false, true, false, false } << 0 << true;
    QTest::newRow("steam") << Boilers { false, false, true, false } << 0 << false;
}

void TestHardwareBoilers::settingsRead()
{
    QFETCH(Boilers, boilers);
    QFETCH(int, espressoTemperature);
    QFETCH(bool, hasInstant);
    setBoilers(boilers);
    MachineSettings *const settings = configuration()->machineSettings();
    settings->setBoilerEspressoTemperature(931);
    settings->setBoilerEspressoMinTemperature(850);
    settings->setThresoldEsTLowFailureSolved(900);
    settings->setBoilerEspressoMaxDeltaTemperature(40);
    // A negative time must be read back as it is, so the accessor neither clamps it nor drops the
    // sign.
    settings->setIdleTimeBeforeMaxEspressoTemperature(-7);
    settings->instantSettings()->setBoilerInstantTemperature(905);
    settings->setBoostInstantType(MachineSettings::BoostOffInstant);
    settings->setBoostEspressoType(MachineSettings::BoostOnAllEspresso);
    QVERIFY(settings->espressoSettings()->saveFirstCoffeeBoostTime(250));
    bridge::hardware::BoilerTemperature temperature(nullptr);
    KioTemperature::Settings const read = temperature.settings();
    // The standard temperature does not depend on the boiler flags: it is 931 in every row,
    // including those where the espresso temperature reads 0.
    QCOMPARE(int(read.standardTemperature), 931);
    QCOMPARE(int(read.espressoMinTemperature), 850);
    QCOMPARE(int(read.thresholdTLowFailureSolved), 900);
    QCOMPARE(int(read.maxDeltaTemperature), 40);
    QCOMPARE(read.idleTimeBeforeMaxEspressoTemperature, std::int64_t(-7));
    QCOMPARE(int(read.reserved1), 0);
    QCOMPARE(int(read.espressoTemperature), espressoTemperature);
    // The instant temperature is optional, so its value is looked at only when the row expects
    // one.
    QCOMPARE(read.instantTemperature.has_value(), hasInstant);
    if (hasInstant)
        QCOMPARE(int(*read.instantTemperature), 905);
    QVERIFY(read.boost.has_value());
    QCOMPARE(read.boost->instantType, KioTemperature::BoostInstantType::Off);
    QCOMPARE(read.boost->espressoType, KioTemperature::BoostEspressoType::OnAllEspresso);
    QCOMPARE(read.boost->firstCoffeeBoostTime, std::int64_t(250));
    QVERIFY(!read.reserved2 && !read.reserved3 && !read.reserved4 && !read.reserved5 && !read.reserved6);
}

void TestHardwareBoilers::setSettingsStores_data()
{
    QTest::addColumn<Boilers>("boilers");
    QTest::addColumn<int>("espressoTemperature");
    QTest::addColumn<int>("instantTemperature");
    QTest::addColumn<bool>("withBoost");
    QTest::addColumn<int>("storedEspresso");
    QTest::addColumn<int>("storedInstant");
    // The core bounds the delta so that temperature and delta stay within its maximum.
    QTest::addColumn<int>("storedDelta");
    // Before each row the store holds 930 and 880.
    QTest::newRow("espresso, at the lower bounds")
        << Boilers { true, false, false, false } << 700 << 700 << true << 700 << 880 << 35;
    // The requested delta of 35 does not fit above 1050, so 0 is stored. In the first row 700 + 35
    // stays far below the maximum and 35 is kept.
    QTest::newRow("espresso for instant, at the upper bounds")
        << Boilers { true, false, false, true } << 1050 << 1050 << true << 1050 << 1050 << 0;
    // A machine without an espresso boiler reads that temperature as 0. Writing the same settings
    // back must neither be refused as out of range nor overwrite the stored 930.
    QTest::newRow("instant: espresso 0 read back is not stored")
        << Boilers { false, true, false, false } << 0 << 910 << false << 930 << 910 << 35;
    // The instant temperature of 2000 would be out of range, but the machine has no boiler that
    // uses it. It is skipped without an error and 880 stays.
    QTest::newRow("steam: instant ignored")
        << Boilers { false, false, true, false } << 0 << 2000 << false << 930 << 880 << 35;
}

// Writes one set of settings through the accessor and reads the result from the file, which shows
// that the accessor saves and does not just change the model.
void TestHardwareBoilers::setSettingsStores()
{
    QFETCH(Boilers, boilers);
    QFETCH(int, espressoTemperature);
    QFETCH(int, instantTemperature);
    QFETCH(bool, withBoost);
    QFETCH(int, storedEspresso);
    QFETCH(int, storedInstant);
    QFETCH(int, storedDelta);
    // Both boilers are declared present while the starting values are stored. The flags of the row
    // are applied afterwards, just before the accessor is built.
    setBoilers({ true, true, false, false });
    MachineSettings *const settings = configuration()->machineSettings();
    settings->setBoilerEspressoTemperature(930);
    settings->instantSettings()->setBoilerInstantTemperature(880);
    settings->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
    settings->setBoostEspressoType(MachineSettings::BoostOnFirstEspresso);
    QVERIFY(configuration()->saveMachineSettings());
    QVERIFY(configuration()->saveInstantSettings());
    QVERIFY(settings->espressoSettings()->saveFirstCoffeeBoostTime(100));
    setBoilers(boilers);

    bridge::hardware::BoilerTemperature temperature(nullptr);
    KioTemperature::Settings written;
    written.standardTemperature = 1; // not read
    written.espressoTemperature = std::int16_t(espressoTemperature);
    written.espressoMinTemperature = 820;
    written.thresholdTLowFailureSolved = 875;
    written.maxDeltaTemperature = 35;
    written.idleTimeBeforeMaxEspressoTemperature = 45;
    written.instantTemperature = std::int16_t(instantTemperature);
    // Without a boost part the stored boost types and the boost time must keep their starting
    // values.
    if (withBoost) {
        KioTemperature::Boost boost;
        boost.instantType = KioTemperature::BoostInstantType::Off;
        boost.espressoType = KioTemperature::BoostEspressoType::OnAllEspresso;
        // Uses the two ends of the allowed range: 0 seconds in the row at the lower bounds and 900
        // in the one at the upper bounds.
        boost.firstCoffeeBoostTime = espressoTemperature == 700 ? 0 : 900;
        written.boost = boost;
    }
    LogLineCatcher log;
    temperature.setSettings(written);
    QCOMPARE(linesOf(log, LogLevel::Error, QStringLiteral("virtual void bridge::")), QStringList());
    // The column boiler_max_temperature holds the delta, not an absolute temperature. The first
    // row expects 700|820|35|45|875|1|0, where the last two numbers are the espresso and the
    // instant boost type.
    QCOMPARE(stored("SELECT boiler_temperature, boiler_min_temperature, boiler_max_temperature, "
                    "idle_time_before_max_temperature, thresold_esTlow_failure_solved, boiler_boost_type, "
                    "boiler_boost_instant_type FROM Machine_Settings"
                 + currentRow()),
        QStringLiteral("%1|820|%2|45|875|%3|%4")
            .arg(storedEspresso)
            .arg(storedDelta)
            .arg(withBoost ? 1 : 0)
            .arg(withBoost ? 0 : 1));
    // The instant temperature lives in a table of its own, tied to the machine settings by their
    // id.
    QCOMPARE(stored("SELECT boiler_instant_temperature FROM instant_settings WHERE id_machine_settings IN "
                    "(SELECT id_machine_settings FROM Machine_Settings"
                 + currentRow() + ")"),
        QString::number(storedInstant));
    QCOMPARE(
        settings->espressoSettings()->firstCoffeeBoostTime(), withBoost ? (espressoTemperature == 700 ? 0 : 900) : 100);
}

void TestHardwareBoilers::setSettingsOutsideRangeChangesNothing_data()
{
    QTest::addColumn<Boilers>("boilers");
    QTest::addColumn<int>("espressoTemperature");
    QTest::addColumn<int>("instantTemperature");
    QTest::addColumn<int>("boostTime");
    QTest::addColumn<QString>("line");
    // Every row leaves its range by exactly one and keeps the other relevant values valid, so only
    // one message can result. Together they show that the bounds themselves are allowed: 700,
    // 1050, 0 and 900.
    QTest::newRow("espresso below") << Boilers { true, false, false, false } << 699 << 900 << 100
                                    << "Espresso boiler temperature 699 is outside its range 700 to 1050";
    QTest::newRow("espresso above") << Boilers { true, false, false, false } << 1051 << 900 << 100
                                    << "Espresso boiler temperature 1051 is outside its range 700 to 1050";
    // The espresso temperature of 0 raises no complaint here because the machine has no espresso
    // boiler.
    QTest::newRow("instant above") << Boilers { false, true, false, false } << 0 << 1051 << 100
                                   << "Instant boiler temperature 1051 is outside its range 700 to 1050";
    QTest::newRow("boost time above") << Boilers { true, false, false, false } << 900 << 900 << 901
                                      << "First coffee boost time 901 is outside its range 0 to 900";
    QTest::newRow("boost time negative") << Boilers { true, false, false, false } << 900 << 900 << -1
                                         << "First coffee boost time -1 is outside its range 0 to 900";
}

void TestHardwareBoilers::setSettingsOutsideRangeChangesNothing()
{
    QFETCH(Boilers, boilers);
    QFETCH(int, espressoTemperature);
    QFETCH(int, instantTemperature);
    QFETCH(int, boostTime);
    QFETCH(QString, line);
    setBoilers(boilers);
    MachineSettings *const settings = configuration()->machineSettings();
    settings->setBoilerEspressoTemperature(930);
    settings->setBoilerEspressoMinTemperature(800);
    settings->instantSettings()->setBoilerInstantTemperature(880);
    QVERIFY(configuration()->saveMachineSettings());
    QVERIFY(settings->espressoSettings()->saveFirstCoffeeBoostTime(100));
    bridge::hardware::BoilerTemperature temperature(nullptr);
    // Starts from the values in use, so the fields not named below stay valid. The boost part is
    // present whenever a configuration is loaded, which is why it can be written to directly.
    KioTemperature::Settings written = temperature.settings();
    written.espressoTemperature = std::int16_t(espressoTemperature);
    // A valid change beside the invalid one. If the accessor stored fields before checking them
    // all, 810 would appear in place of 800.
    written.espressoMinTemperature = 810;
    written.instantTemperature = std::int16_t(instantTemperature);
    written.boost->firstCoffeeBoostTime = boostTime;
    LogLineCatcher log;
    temperature.setSettings(written);
    QString const signature = QStringLiteral("virtual void bridge::hardware::BoilerTemperature::setSettings(const "
                                             "kio::hardware::BoilerTemperature::Settings&)");
    QStringList const errors = linesOf(log, LogLevel::Error, signature);
    // Exactly one error line, from setSettings() itself, names the value and its range.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(line), qPrintable(errors.first()));
    QCOMPARE(settings->boilerEspressoTemperature(), 930);
    QCOMPARE(settings->boilerEspressoMinTemperature(), 800);
    QCOMPARE(settings->instantSettings()->boilerInstantTemperature(), 880);
    QCOMPARE(settings->espressoSettings()->firstCoffeeBoostTime(), 100);
    // The file must be unchanged as well as the model.
    QCOMPARE(stored("SELECT boiler_temperature, boiler_min_temperature FROM Machine_Settings" + currentRow()),
        QStringLiteral("930|800"));
}

void TestHardwareBoilers::setSettingsBadBoostChangesNothing_data()
{
    QTest::addColumn<int>("instantType");
    QTest::addColumn<int>("espressoType");
    // Both boost types accept 0 and 1. Each row breaks one of them and leaves the other valid, so
    // each conversion is tested on its own.
    QTest::newRow("instant type 2") << 2 << 0;
    QTest::newRow("espresso type 2") << 1 << 2;
    QTest::newRow("espresso type -1") << 0 << -1;
}

// Unlike a temperature outside its range, which is logged, an unknown boost type ends in an
// exception. It has to be thrown before anything is stored.
void TestHardwareBoilers::setSettingsBadBoostChangesNothing()
{
    QFETCH(int, instantType);
    QFETCH(int, espressoType);
    MachineSettings *const settings = configuration()->machineSettings();
    settings->setBoilerEspressoMinTemperature(800);
    settings->setBoostInstantType(MachineSettings::BoostOffInstant);
    settings->setBoostEspressoType(MachineSettings::BoostOnFirstEspresso);
    QVERIFY(settings->espressoSettings()->saveFirstCoffeeBoostTime(100));
    bridge::hardware::BoilerTemperature temperature(nullptr);
    KioTemperature::Settings written = temperature.settings();
    // This change and the boost time of 300 are both valid, so they would show if part of the
    // settings were applied before the boost types were converted.
    written.espressoMinTemperature = 811;
    written.boost->instantType = KioTemperature::BoostInstantType(instantType);
    written.boost->espressoType = KioTemperature::BoostEspressoType(espressoType);
    written.boost->firstCoffeeBoostTime = 300;
    QVERIFY_EXCEPTION_THROWN(temperature.setSettings(written), std::invalid_argument);
    QCOMPARE(settings->boilerEspressoMinTemperature(), 800);
    QCOMPARE(settings->boostInstantType(), MachineSettings::BoostOffInstant);
    QCOMPARE(settings->boostEspressoType(), MachineSettings::BoostOnFirstEspresso);
    QCOMPARE(settings->espressoSettings()->firstCoffeeBoostTime(), 100);
}

void TestHardwareBoilers::setSettingsRefusedStoreChangesNothing_data()
{
    QTest::addColumn<QString>("table");
    // Each row blocks another of the three tables written by one change. Whichever store fails,
    // those already done have to be taken back.
    QTest::newRow("machine settings") << "Machine_Settings";
    QTest::newRow("instant settings") << "instant_settings";
    QTest::newRow("boost time") << "Json_Persistent_Settings";
}

// The three stores of one change, all or nothing: a refused one leaves memory and file as they were.
void TestHardwareBoilers::setSettingsRefusedStoreChangesNothing()
{
    QFETCH(QString, table);
    setBoilers({ true, true, false, false });
    MachineSettings *const settings = configuration()->machineSettings();
    settings->setBoilerEspressoTemperature(930);
    settings->instantSettings()->setBoilerInstantTemperature(880);
    settings->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
    settings->setBoostEspressoType(MachineSettings::BoostOnFirstEspresso);
    QVERIFY(configuration()->saveMachineSettings());
    QVERIFY(configuration()->saveInstantSettings());
    QVERIFY(settings->espressoSettings()->saveFirstCoffeeBoostTime(100));
    bridge::hardware::BoilerTemperature temperature(nullptr);
    // Joins the nine values held in memory into one string, so that a single comparison covers
    // them all.
    auto const live = [settings] {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
            .arg(settings->boilerEspressoTemperature())
            .arg(settings->boilerEspressoMinTemperature())
            .arg(settings->thresoldEsTLowFailureSolved())
            .arg(settings->boilerEspressoMaxDeltaTemperature())
            .arg(settings->idleTimeBeforeMaxEspressoTemperature())
            .arg(settings->instantSettings()->boilerInstantTemperature())
            .arg(int(settings->boostInstantType()))
            .arg(int(settings->boostEspressoType()))
            .arg(settings->espressoSettings()->firstCoffeeBoostTime());
    };
    // Takes the whole content of the three tables, so a change to any row or column is noticed,
    // not only to those being written.
    auto const file = [this] {
        return stored("SELECT * FROM Machine_Settings; SELECT * FROM instant_settings; SELECT * FROM "
                      "Json_Persistent_Settings");
    };
    QString const before = live();
    QString const fileBefore = file();

    // Every field differs from the stored values chosen above and lies within its range, so the
    // blocked table is the only reason for a refusal.
    KioTemperature::Settings written = temperature.settings();
    written.espressoTemperature = 900;
    written.espressoMinTemperature = 820;
    written.thresholdTLowFailureSolved = 875;
    written.maxDeltaTemperature = 35;
    written.idleTimeBeforeMaxEspressoTemperature = 45;
    written.instantTemperature = 910;
    KioTemperature::Boost boost;
    boost.instantType = KioTemperature::BoostInstantType::Off;
    boost.espressoType = KioTemperature::BoostEspressoType::OnAllEspresso;
    boost.firstCoffeeBoostTime = 500;
    written.boost = boost;
    QVERIFY(m_environment->runOnGroup(BridgeTestEnvironment::refuseWrites(table)));
    // Lifts the block when the function is left, including the early return of a failed check. On
    // the normal path it runs a second time after the explicit call below.
    auto const allow
        = qScopeGuard([this, table] { m_environment->runOnGroup(BridgeTestEnvironment::allowWrites(table)); });
    LogLineCatcher log;
    temperature.setSettings(written);
    // Writes are allowed again before the results are checked, because the end of the test repeats
    // the change and expects it to succeed.
    QVERIFY(m_environment->runOnGroup(BridgeTestEnvironment::allowWrites(table)));
    QStringList const errors = linesOf(log, LogLevel::Error,
        QStringLiteral("virtual void bridge::hardware::BoilerTemperature::setSettings(const "
                       "kio::hardware::BoilerTemperature::Settings&)"));
    // The failure is reported once for the change as a whole, not once for each table.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(
        errors.first().contains(QStringLiteral("Failed to store the boiler settings")), qPrintable(errors.first()));
    QCOMPARE(live(), before);
    QCOMPARE(file(), fileBefore);
    // Memory and file must also agree with each other after the refusal.
    QCOMPARE(m_environment->modulesUnlikeTheFile(), QStringList());
    // Accepted, the same change is kept.
    temperature.setSettings(written);
    // The very same settings object is stored once writes are possible, which shows that the block
    // and not one of the values caused the refusal.
    QCOMPARE(settings->espressoSettings()->firstCoffeeBoostTime(), 500);
    QCOMPARE(stored("SELECT boiler_temperature FROM Machine_Settings" + currentRow()), QStringLiteral("900"));
}

void TestHardwareBoilers::conversionsAndLimits_data()
{
    QTest::addColumn<int>("temperature");
    QTest::addColumn<float>("pressure");
    // Nothing below 1032 gives a negative pressure: 900 reads 0 just as 1032 does. Above it 1178
    // gives 1.0, and 1251, half as far again from 1032, gives 1.5.
    QTest::newRow("1032 is no pressure") << 1032 << 0.0F;
    QTest::newRow("below 1032") << 900 << 0.0F;
    QTest::newRow("1178 is one bar") << 1178 << 1.0F;
    QTest::newRow("1251 rounds to 1.5 bar") << 1251 << 1.5F;
}

void TestHardwareBoilers::conversionsAndLimits()
{
    QFETCH(int, temperature);
    QFETCH(float, pressure);
    bridge::hardware::BoilerTemperature accessor(nullptr);
    QCOMPARE(accessor.temperatureToPressure(temperature), pressure);
    // Zero and negative pressures both give 1000, the lower steam limit, and not the 1032 at which
    // the conversion the other way starts. Only 1 bar and 1178 are checked as a matching pair.
    QCOMPARE(accessor.pressureToTemperature(0.0F, true), 1000);
    QCOMPARE(accessor.pressureToTemperature(-2.0F, false), 1000);
    QCOMPARE(accessor.pressureToTemperature(1.0F, false), 1178);
    QCOMPARE(accessor.steamBoilerTempLimits(), range(1000, 1400));
    // The list is compared in order, so Off has to come first.
    QCOMPARE(accessor.availableBoostInstantTypes(),
        std::list<KioTemperature::BoostInstantType>(
            { KioTemperature::BoostInstantType::Off, KioTemperature::BoostInstantType::OnFirstInstant }));
}

// Calls the accessor's methods with no configuration loaded. Each one that needs a configuration
// must return a neutral value and log one refusal, without an exception.
void TestHardwareBoilers::temperatureWithoutConfiguration()
{
    QVERIFY(m_environment->unloadGroup());
    bridge::hardware::BoilerTemperature temperature(nullptr);
    LogLineCatcher log;
    KioTemperature::Measures const measures = temperature.lastMeasures();
    // The three measures are added up so that one check covers them.
    QCOMPARE(int(measures.instant) + int(measures.espresso) + int(measures.steam), 0);
    KioTemperature::Settings const settings = temperature.settings();
    QCOMPARE(int(settings.standardTemperature), 0);
    QCOMPARE(int(settings.espressoTemperature), 0);
    QVERIFY(!settings.boost && !settings.instantTemperature);
    temperature.setSettings(KioTemperature::Settings());
    // The same 1178 gives 1.0 when a configuration is loaded.
    QCOMPARE(temperature.temperatureToPressure(1178), 0.0F);
    QCOMPARE(temperature.pressureToTemperature(1.0F, false), 0);
    QVERIFY(!temperature.steamBoilerTempLimits());
    // The boost types and the averages do not depend on the configuration, so neither call has an
    // entry in the list of refusals below.
    QCOMPARE(temperature.availableBoostInstantTypes().size(), std::size_t(2));
    temperature.lastMeasuresAverage();
    // The refusals contain the full signature, including return type and parameters. Changing one
    // of these declarations means changing the expected text here, and the order must match the
    // calls above.
    QString const prefix = QStringLiteral("bridge::hardware::BoilerTemperature::");
    QStringList const lines = linesOf(log, LogLevel::Warning, QStringLiteral("virtual "));
    QCOMPARE(lines,
        QStringList({ refusal("virtual kio::hardware::BoilerTemperature::Measures " + prefix + "lastMeasures() const"),
            refusal("virtual kio::hardware::BoilerTemperature::Settings " + prefix + "settings() const"),
            refusal("virtual void " + prefix + "setSettings(const kio::hardware::BoilerTemperature::Settings&)"),
            refusal("virtual float " + prefix + "temperatureToPressure(int) const"),
            refusal("virtual int " + prefix + "pressureToTemperature(float, bool) const"),
            refusal("virtual nonstd::optional_lite::optional<QPair<int, int> > " + prefix
                + "steamBoilerTempLimits() const") }));
}

// The machine's signal must be passed on once, and the heating state must be the machine's own.
void TestHardwareBoilers::heating()
{
    bridge::hardware::BoilerTemperature temperature(nullptr);
    QSignalSpy heating(&temperature, &KioTemperature::heating);
    emit machine()->heating();
    QCOMPARE(heating.count(), 1);
    QCOMPARE(temperature.isHeating(), machine()->isMachineHeating());
}

// A refresh switches the inputs to reading temperatures only, waits for the first change, reports
// it once and then returns to the previous reading mode.
void TestHardwareBoilers::refreshIsOneShot()
{
    setBoilers({ true, true, false, false });
    inputs()->startReadingAllInputs();
    // The interval is remembered because the refresh must change only what is read, not how often.
    int const interval = inputs()->refreshTimerInterval();
    inputs()->setESBoilerMeasuredTemp(900);
    bridge::hardware::BoilerTemperature temperature(nullptr);
    QSignalSpy measures(&temperature, &KioTemperature::measuresChanged);
    temperature.refreshMeasures();
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::OnlyTemperatures);
    QVERIFY(inputs()->isRefreshTimerActive());
    QCOMPARE(inputs()->refreshTimerInterval(), interval);
    // Setting the same value again raises no signal, so the refresh is still pending after this
    // line.
    inputs()->setESBoilerMeasuredTemp(900); // unchanged: no change signal
    QCOMPARE(measures.count(), 0);
    inputs()->setESBoilerMeasuredTemp(917);
    // The change to 917 completes the refresh: it is reported with the new value, and the mode
    // goes back to AllInputs.
    QCOMPARE(measures.count(), 1);
    QCOMPARE(int(measures.first().first().value<KioTemperature::Measures>().espresso), 917);
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::AllInputs);
    // Both changes come after the refresh is complete, so the count stays at 1.
    inputs()->setESBoilerMeasuredTemp(918);
    inputs()->setINBoilerMeasuredTemp(871);
    QCOMPARE(measures.count(), 1);
    inputs()->stopReadingTimer();
}

void TestHardwareBoilers::secondRefreshWhilePendingKeepsFirstMode()
{
    // Starting and stopping the timer brings the inputs to a known mode, NoReading, which the
    // refresh must return to in the end.
    inputs()->startReadingOnlyTemperatures(0);
    inputs()->stopReadingTimer();
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::NoReading);
    bridge::hardware::BoilerTemperature temperature(nullptr);
    QSignalSpy measures(&temperature, &KioTemperature::measuresChanged);
    temperature.refreshMeasures();
    // The second request finds the mode already switched by the first. If it remembered that one,
    // the inputs would go back to OnlyTemperatures instead of NoReading.
    temperature.refreshMeasures();
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::OnlyTemperatures);
    // Adding 3 to the current value guarantees a real change whatever earlier tests left there.
    inputs()->setINBoilerMeasuredTemp(inputs()->iNBoilerMeasuredTemp() + 3);
    QCOMPARE(measures.count(), 1);
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::NoReading);
    inputs()->setESBoilerMeasuredTemp(inputs()->eSBoilerMeasuredTemp() + 3);
    // Two requests made while one was pending lead to a single report.
    QCOMPARE(measures.count(), 1);
}

void TestHardwareBoilers::readingTimer()
{
    bridge::hardware::BoilerTemperature temperature(nullptr);
    // An interval of 0 does not mean reading without pause: the timer falls back to 2000 ms.
    temperature.startReadingOnlyTemperatures(std::chrono::milliseconds(0));
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::OnlyTemperatures);
    QVERIFY(inputs()->isRefreshTimerActive());
    QCOMPARE(inputs()->refreshTimerInterval(), 2000);
    // Starting again while the timer runs replaces the interval. A value other than 0 is used as
    // given.
    temperature.startReadingOnlyTemperatures(std::chrono::milliseconds(3500));
    QCOMPARE(inputs()->refreshTimerInterval(), 3500);
    temperature.stopReadingTimer();
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::NoReading);
    QVERIFY(!inputs()->isRefreshTimerActive());
}

void TestHardwareBoilers::limits_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("withConfiguration");
    QTest::addColumn<Range>("espresso");
    // The Tossani subtype lowers the espresso maximum from 1050 to 990. The last two rows repeat
    // both cases without a configuration and expect the same ranges, as the subtype belongs to the
    // hardware.
    QTest::newRow("NewFenzo") << 0 << true << range(700, 1050);
    QTest::newRow("NewFenzo Tossani") << int(HardwareSettings::SubtypeNewFenzoTossani) << true << range(700, 990);
    QTest::newRow("NewFenzo Tossani, no configuration")
        << int(HardwareSettings::SubtypeNewFenzoTossani) << false << range(700, 990);
    QTest::newRow("NewFenzo, no configuration") << 0 << false << range(700, 1050);
}

void TestHardwareBoilers::limits()
{
    QFETCH(int, subtype);
    QFETCH(bool, withConfiguration);
    QFETCH(Range, espresso);
    // Set before the accessor is built. init() puts subtype 0 back for the next row.
    gHardwareEnv->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    if (!withConfiguration)
        QVERIFY(m_environment->unloadGroup());
    bridge::hardware::BoilerParametersLimits limits(nullptr);
    LogLineCatcher log;
    QCOMPARE(limits.espressoBoilerTemp(), espresso);
    // The instant range keeps its maximum of 1050 for both subtypes; only the espresso range
    // differs.
    QCOMPARE(limits.instantBoilerTemp(), range(700, 1050));
    QCOMPARE(limits.boostTimeFirstCoffee(), range(0, 900));
    QCOMPARE(limits.boostTimeThresholdEspresso(), range(3, 90));
    // For these parameters the machine gives no limits, which the accessor shows as an empty range
    // and not as 0 to 0. Nothing may be logged for them.
    for (Range const &none : { limits.minTempDrinkDelivery(), limits.thresholdTLowFailureSolved(),
             limits.maxDeltaTemp(), limits.timeBeforeMaxTemp(), limits.circulationTime(), limits.extraCirculationTime(),
             limits.deltaExtraCirculationTime(), limits.circulationSpeed(), limits.minorWaterLeakageTime(),
             limits.seriousWaterLeakageTime(), limits.steamBoilerPressure(), limits.minSteamBoilerPressure() })
        QVERIFY(!none);
    QCOMPARE(log.lines.size(), 0);
    // A map that lacks one of the two bounds gives no range at all, not one with a default bound.
    QCOMPARE(bridge::hardware::BoilerParametersLimits::fromMap({ { "min", 5 } }), Range());
    // A bound that is present but not a number is read as 0, the result of a failed QVariant
    // conversion, so "x" and 9 give 0 to 9.
    QCOMPARE(bridge::hardware::BoilerParametersLimits::fromMap({ { "min", "x" }, { "max", 9 } }), range(0, 9));
}

QTEST_MAIN(TestHardwareBoilers)

#include "tst_hardwareboilers.moc"
