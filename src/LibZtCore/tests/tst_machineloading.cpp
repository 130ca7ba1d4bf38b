/*
 * Runs a Machine against real SQLite files in a temporary machine folder and checks what reaches
 * memory, the file and the listeners. Some tests build a bare Machine and call load(), which picks
 * or creates the database file; others use a fixture whose database is already open and make the
 * configuration change. Stored values are mostly checked by querying the file directly, so that a
 * value held just in memory cannot pass. Tests share the machine folder and the EncryptedMachine
 * setting, and both are reset before each test function and data row. A bare Machine must find its
 * files prepared before load() runs, while the fixture has to open its database before it makes a
 * configuration current.
 */
#include "ExportFixture.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "PhysicalMachineBuilder.h"
#include "RawFile.h"
#include "ReceiverCount.h"
#include "TestClock.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/NimbexSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TelevendSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "database/Transaction.h"
#include "database/ZtSqlQuery.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "machine/Machine.h"
#include "machine/WarningCleaning.h"
#include "machine/connectivity/modem3G/ModemParameters.h"
#include "payment/Payment.h"
#include "recipes/Canister.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;
using F = FailureCommonList;

namespace {

// File names are appended to this directly, so the path has to end with a separator; where the
// folder itself is treated as a file, QDir::cleanPath strips that separator first.
QString machineFolder() { return path->machineDatabasePath(); }

// Makes a machine database file whose status row is gone: it opens, but the machine cannot be loaded from it.
bool writeUnloadable(QString const &file)
{
    // A throwaway Machine supplies the database object, so the file gets the normal schema before
    // the one row is taken out.
    Machine owner;
    MachineDatabase *db = owner.machineDatabase();
    if (!db->open(file, AbstractDatabase::CreateIfMissing))
        return false;
    {
        // The query and the transaction live in this block, so both are gone by the time close()
        // is called. A failed DELETE or commit returns false, and the test that asked for the file
        // stops there.
        Transaction transaction(db);
        ZtSqlQuery query(db->db(), "unloadable");
        if (!query.exec(QStringLiteral("DELETE FROM Machine_Status")))
            return false;
        if (!transaction.commit())
            return false;
    }
    return db->close();
}

// A syrup canister on a pump of the configuration's physical machine.
Canister *addCanister(Configuration *configuration)
{
    // The pump goes in before the canister, because the canister is added with that pump's
    // identifier.
    PhysicalMachine *physical = configuration->physicalMachine();
    physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump);
    return physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSyrup1Output, InputsOutputs::Instant1Pump, Canister::SyrupGeneric1Canister);
}

// A machine on the factory configuration with its database open in the machine folder.
class ConfiguredMachine
{
public:
    // The order matters: the folder must exist before SQLite can create the file, and the database
    // is opened before makeCurrent(), because that call sets off the machine's configuration
    // change, which reads and writes the database. The result of opening is stored in opened for
    // the test to check, as a QVERIFY here would leave just the constructor and let the test go
    // on.
    explicit ConfiguredMachine(int modules = CoreEnvironment::MachineModule)
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = modules;
        group = std::make_unique<LoadedGroupFixture>(options);
        QDir().mkpath(machineFolder());
        file = machineFolder() + QStringLiteral("machine.sqlite");
        opened = machine()->machineDatabase()->open(file, AbstractDatabase::CreateIfMissing);
        group->makeCurrent(group->configuration());
    }

    Machine *machine() const { return group->environment()->machine(); }
    Configuration *configuration() const { return group->configuration(); }
    ConfigurationManager *manager() const { return group->environment()->configurationManager(); }
    // Queries the file by its path instead of asking the machine, so a match shows that the value
    // was really stored.
    QStringList rows(QString const &select) const { return runOnFile(file, {}, select); }

    // Created in the constructor body, once its options are filled in, hence the pointer. The
    // machine, configuration and manager returned above are reached through it, so they must not
    // be used after the fixture is gone.
    std::unique_ptr<LoadedGroupFixture> group;
    QString file;
    bool opened = false;
};

} // namespace

// Qt Test pairs a slot with the one of the same name plus _data and runs it once per row; init()
// and cleanup() run around every such row, not just once per slot.
class TestMachineLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadNames_data();
    void loadNames();
    void loadKeepsTheCounters();
    void databaseUnavailable();

    void oneShotResets_data();
    void oneShotResets();
    void canisterCalibrationDirection_data();
    void canisterCalibrationDirection();
    void waterCalibrationDirection_data();
    void waterCalibrationDirection();
    void handshakeEndsTheChange();
    void boilerAverages_data();
    void boilerAverages();
    void noConfiguration();
    void connectionsNotDoubled();
    void changeReachesItsListeners();
    void summerTimeReachesPayment_data();
    void summerTimeReachesPayment();
    void loadCatchesUpSelfLearning();
    void selfLearningRowRestored();
    void leavingStates();

    void settingsRoundTrip();
    void syrupTimes_data();
    void syrupTimes();
    void exportDatabase_data();
    void exportDatabase();

private:
    QTemporaryDir m_root;
    // Kept apart from the machine folder, which init() deletes, so the template lasts for the
    // whole run.
    QTemporaryDir m_templates;
    QString m_countersTemplate;
};

void TestMachineLoading::initTestCase()
{
    LogNode::instance();
    initTestPaths(m_root);
    EncryptedMachine.set(false);
    // A database with counters and identity, copied by the tests that load it.
    m_countersTemplate = m_templates.filePath(QStringLiteral("counters.sqlite"));
    // The values set on this machine go to the file through saveGeneralInformation().
    // loadKeepsTheCounters() expects exactly 1234 and "Loaded", so change them together. The
    // database is closed at the end so that the file is complete before it is copied.
    Machine owner;
    MachineDatabase *db = owner.machineDatabase();
    QVERIFY(db->open(m_countersTemplate, AbstractDatabase::CreateIfMissing));
    owner.setErogationCount(1234);
    owner.setMachineName(QStringLiteral("Loaded"));
    QVERIFY(db->saveGeneralInformation(&owner));
    QVERIFY(db->close());
}

void TestMachineLoading::init()
{
    // load() chooses between the .sqlite and .machinedb names by this setting, so a value left
    // over from another row would make it look for a different file than the test prepared.
    EncryptedMachine.set(false);
    QDir(machineFolder()).removeRecursively();
    // databaseUnavailable() leaves a plain file where the folder belongs. removeRecursively() does
    // not delete a plain file, and mkpath() would then fail, so it is removed as a file, without
    // the trailing separator.
    QFile::remove(QDir::cleanPath(machineFolder()));
    QVERIFY(QDir().mkpath(machineFolder()));
}

// Runs even when a check fails and the test returns early, which a reset at the end of loadNames()
// would not.
void TestMachineLoading::cleanup() { EncryptedMachine.set(false); }

void TestMachineLoading::loadNames_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<bool>("firstUnloadable");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("plain") << false << false << "machine.sqlite";
    QTest::newRow("enciphered") << true << false << "machine.machinedb";
    // The first name carries no number and the second carries 1 before the extension, so one
    // unloadable file leads from machine.sqlite to machine1.sqlite.
    QTest::newRow("plain, first unloadable") << false << true << "machine1.sqlite";
    QTest::newRow("enciphered, first unloadable") << true << true << "machine1.machinedb";
}

// The names in order with the extension of the setting; a file that opens but cannot be loaded moves on to
// a fresh file, and both are named.
void TestMachineLoading::loadNames()
{
    QFETCH(bool, enciphered);
    QFETCH(bool, firstUnloadable);
    QFETCH(QString, loaded);
    EncryptedMachine.set(enciphered);
    QString const first = machineFolder() + (enciphered ? "machine.machinedb" : "machine.sqlite");
    // The broken file must be in place before load(), under the very name that is tried first;
    // otherwise the machine would simply create a fresh one there.
    if (firstUnloadable)
        QVERIFY(writeUnloadable(first));
    Machine machine;
    QSignalSpy spy(&machine, &Machine::machineDbLoadedChanged);
    LogCatcher log;
    QVERIFY(machine.load());
    // One signal is expected even when the first file fails, so the failed attempt is not
    // announced by itself; listeners hear just the final result.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), true);
    QCOMPARE(machine.machineDatabase()->fileInfoConst().fileName(), loaded);
    QVERIFY(
        log.contains("Machine status database successfully loaded (" + machineFolder() + loaded + ")", LogLevel::Info));
    // Comparing with the flag checks both directions: the error must be logged for the unloadable
    // file and must be absent in the plain rows.
    QCOMPARE(
        log.contains(": Failed to load from machine database \"" + first + "\" !", LogLevel::Error), firstUnloadable);
    if (firstUnloadable) {
        QVERIFY(log.contains(
            first + " could not be loaded, the machine continues on the new file " + machineFolder() + loaded,
            LogLevel::Error));
    }
    // Falling back to a second file still counts as having a database, so the failure stays off in
    // all four rows.
    QVERIFY(!machine.isFailureActive(F::FailureMachineDatabaseUnavailable));
}

void TestMachineLoading::loadKeepsTheCounters()
{
    // QFile::copy() does not overwrite, so this relies on init() having emptied the folder.
    QVERIFY(QFile::copy(m_countersTemplate, machineFolder() + "machine.sqlite"));
    Machine machine;
    QVERIFY(machine.load());
    QCOMPARE(machine.erogationCount(), 1234);
    QCOMPARE(machine.machineName(), QStringLiteral("Loaded"));
    // The existing file was used under its first name; a fresh machine1.sqlite would have meant
    // that the counters were left behind.
    QCOMPARE(machine.machineDatabase()->fileInfoConst().fileName(), QStringLiteral("machine.sqlite"));
}

// No file can be created where the machine folder is a plain file: every name is tried, then the failure.
void TestMachineLoading::databaseUnavailable()
{
    QDir(machineFolder()).removeRecursively();
    // The file stays on disk after close(), which is what blocks the folder; the next init()
    // deletes it.
    QFile blocker(QDir::cleanPath(machineFolder()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Machine machine;
    QSignalSpy spy(&machine, &Machine::machineDbLoadedChanged);
    LogCatcher log;
    QVERIFY(!machine.load());
    // Although many names are tried, the result is announced once, after the last one.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), false);
    QVERIFY(machine.isFailureActive(F::FailureMachineDatabaseUnavailable));
    // The names run from machine.sqlite through machine1.sqlite to machine99.sqlite, which makes 1
    // + 99 = 100. For each one opening fails and then creating fails, so both messages appear 100
    // times.
    QCOMPARE(log.count(": Failed to open machine database ", LogLevel::Error), 100);
    QCOMPARE(log.count(": Failed to create new machine database ", LogLevel::Error), 100);
    QVERIFY(log.contains("machine99.sqlite !"));
    QVERIFY(log.contains(": Unable to open machine database !", LogLevel::Error));
    QVERIFY(log.contains(" bLoadSucceed: false", LogLevel::Debug));
}

void TestMachineLoading::oneShotResets_data()
{
    QTest::addColumn<bool>("statistics");
    QTest::addColumn<bool>("maintenance");
    QTest::newRow("none") << false << false;
    QTest::newRow("statistics") << true << false;
    QTest::newRow("maintenance") << false << true;
    QTest::newRow("both") << true << true;
}

// Each request acts once and is cleared; the maintenance reset also restarts the customer-edition counter.
void TestMachineLoading::oneShotResets()
{
    QFETCH(bool, statistics);
    QFETCH(bool, maintenance);
    ConfiguredMachine fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    QSignalSpy resets(machine->statistics(), &Statistics::evadtsStatisticsCleared);
    // Set after the fixture is built, because its constructor has already run one configuration
    // change. The two counters get different values so that they can be told apart in the checks
    // below.
    machine->setTossaniErogationCount(5);
    machine->setErogationCount(9);
    fixture.manager()->setResetStatistics(statistics);
    fixture.manager()->setResetMaintenance(maintenance);
    // Called twice on purpose: the first change carries out the requests, and the second must find
    // them cleared. A request that stayed set would clear the statistics twice and give a size of
    // 2.
    machine->onConfigurationChanged();
    machine->onConfigurationChanged();
    QCOMPARE(resets.size(), statistics ? 1 : 0);
    if (statistics)
        QCOMPARE(resets.first(), (QVariantList { 0, false, false }));
    QVERIFY(!fixture.manager()->resetStatistics());
    QVERIFY(!fixture.manager()->resetMaintenance());
    QCOMPARE(machine->tossaniErogationCount(), maintenance ? 0 : 5);
    QCOMPARE(machine->erogationCount(), maintenance ? 0 : 9);
    // The file must agree with memory: 0 after the maintenance reset, otherwise the 5 set above.
    QCOMPARE(
        fixture.rows("SELECT tossani_selections_count FROM tossani_table"), QStringList { maintenance ? "0" : "5" });
}

void TestMachineLoading::canisterCalibrationDirection_data()
{
    QTest::addColumn<bool>("fromMachineDb");
    QTest::newRow("configuration to database") << false;
    QTest::newRow("database to configuration") << true;
}

void TestMachineLoading::canisterCalibrationDirection()
{
    QFETCH(bool, fromMachineDb);
    ConfiguredMachine fixture;
    QVERIFY(fixture.opened);
    Canister *canister = addCanister(fixture.configuration());
    QVERIFY(canister);
    // The value in the configuration is the reference and the file gets 7 more, so the two sides
    // differ whatever the default is. If it were 10, the file would hold 17, and after the change
    // both sides must show 17 with the flag set or 10 without it.
    int const configured = canister->calibrationMin();
    // The database holds another calibration for the canister.
    QVERIFY(fixture.machine()->machineDatabase()->saveCanisterCalibration(canister));
    // The save above creates the row that this statement changes; an UPDATE that matches no row
    // succeeds without doing anything. Writing to the file directly leaves the canister in memory
    // at its configured value.
    QCOMPARE(runOnFile(fixture.file,
                 { QStringLiteral("UPDATE Canister_Calibration SET calibration_min = %1 WHERE logical_id = %2")
                         .arg(configured + 7)
                         .arg(int(canister->logicalId())) }),
        QStringList());
    fixture.manager()->setCanisterCalibrationFromMachineDb(fromMachineDb);
    fixture.machine()->onConfigurationChanged();
    int const expected = fromMachineDb ? configured + 7 : configured;
    QCOMPARE(canister->calibrationMin(), expected);
    // The second half of the check: after the change the file holds the same value as the
    // canister, whichever side it came from.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT calibration_min FROM Canister_Calibration WHERE logical_id = %1")
                              .arg(int(canister->logicalId()))),
        QStringList { QString::number(expected) });
}

// Both calibrations take the same two directions. Qt looks the data slot up by name, so this test
// needs one of its own that passes the call on.
void TestMachineLoading::waterCalibrationDirection_data() { canisterCalibrationDirection_data(); }

// The water calibration goes the way the flag says: into the machine database, or from it into the
// configuration, which keeps it.
void TestMachineLoading::waterCalibrationDirection()
{
    QFETCH(bool, fromMachineDb);
    ConfiguredMachine fixture;
    QVERIFY(fixture.opened);
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    int const flowMeter = physical->flowMeterCalibration;
    int const milkPwm = physical->milkHighMediumPwm;
    // The database holds another calibration.
    QVERIFY(fixture.machine()->saveMachineWaterCalibration());
    // Two fields are moved by different amounts, 7 and 3, so that each has its own expected value.
    // As above, the row has to be saved before it can be updated.
    QCOMPARE(runOnFile(fixture.file,
                 { QStringLiteral("UPDATE Water_Calibration SET flow_meter_calibration = %1, milk_high_medium_pwm = %2")
                         .arg(flowMeter + 7)
                         .arg(milkPwm + 3) }),
        QStringList());
    fixture.manager()->setWaterCalibrationFromMachineDb(fromMachineDb);
    fixture.machine()->onConfigurationChanged();
    int const expectedFlowMeter = fromMachineDb ? flowMeter + 7 : flowMeter;
    int const expectedMilkPwm = fromMachineDb ? milkPwm + 3 : milkPwm;
    QCOMPARE(physical->flowMeterCalibration, expectedFlowMeter);
    QCOMPARE(physical->milkHighMediumPwm, expectedMilkPwm);
    // SQL joins both columns into one string with a slash, so a single row such as "107/53" checks
    // them together, and a second row in the table would fail the comparison.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT flow_meter_calibration || '/' || milk_high_medium_pwm FROM "
                                         "Water_Calibration")),
        QStringList { QStringLiteral("%1/%2").arg(expectedFlowMeter).arg(expectedMilkPwm) });
    // The rest applies to the direction from the machine database, the one case where the
    // configuration itself has been altered.
    if (!fromMachineDb)
        return;
    // The configuration saved its physical machine with the loaded calibration.
    QString const group = fixture.group->readableFile(QStringLiteral("group.sqlite"));
    QVERIFY(!group.isEmpty());
    QCOMPARE(runOnFile(group, {},
                 QStringLiteral("SELECT calibration_flow_meter_k_input FROM Physical_Machine WHERE "
                                "id_physical_machine = %1")
                     .arg(physical->dbId)),
        QStringList { QString::number(expectedFlowMeter) });
}

// A change re-initialises from the database and ends with the board handshake; the editor's reload does not
// restart it.
void TestMachineLoading::handshakeEndsTheChange()
{
    ConfiguredMachine fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    // The three signals come from different objects, so they write into one shared list; separate
    // spies would count them but not show which came first.
    QStringList order;
    // Declared after the list and the fixture, so it is destroyed before them. That cuts the
    // connections, and a signal sent while the fixture is torn down cannot reach a list that no
    // longer exists.
    QObject context;
    connect(machine->statistics(), &Statistics::evadtsStatisticsCleared, &context,
        [&] { order.append(QStringLiteral("statistics")); });
    connect(machine, &Machine::solidWasteCountChanged, &context, [&] { order.append(QStringLiteral("waste")); });
    connect(machine->erogationManager(), &ErogationManager::eventConfigurationChanged, &context,
        [&] { order.append(QStringLiteral("handshake")); });
    // The waste count is changed in the file alone, behind the machine's back. The signal and the
    // value 33 can therefore only come from the change reading the database again.
    QCOMPARE(runOnFile(fixture.file,
                 { QStringLiteral("DELETE FROM Solid_Waste_Level"),
                     QStringLiteral("INSERT INTO Solid_Waste_Level VALUES (1, 33)") }),
        QStringList());
    // Without this request the change would not clear the statistics, and the first entry of the
    // expected order would be absent.
    fixture.manager()->setResetStatistics(true);
    machine->onConfigurationChanged();
    QCOMPARE(order, (QStringList { "statistics", "waste", "handshake" }));
    QCOMPARE(machine->solidWasteCount(), 33);

    order.clear();
    // Must cause none of the three: no statistics reset, no new waste count and no handshake.
    machine->onConfigurationReloadedPostEditor();
    QVERIFY(order.isEmpty());
}

void TestMachineLoading::boilerAverages_data()
{
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");
    QTest::addColumn<bool>("espressoForInstant");
    QTest::addColumn<bool>("steam");
    QTest::addColumn<QList<bool>>("running"); // espresso, instant, steam
    QTest::newRow("no boiler") << false << false << false << false << QList<bool> { false, false, false };
    QTest::newRow("espresso") << true << false << false << false << QList<bool> { true, false, false };
    QTest::newRow("instant") << false << true << false << false << QList<bool> { false, true, false };
    // The espresso boiler also serves the instant products here, so the instant average runs
    // although no instant boiler is configured.
    QTest::newRow("espresso for instant") << true << false << true << false << QList<bool> { true, true, false };
    QTest::newRow("all") << true << true << false << true << QList<bool> { true, true, true };
}

// The board's initialisation starts the averages of the configured boilers; a configuration change stops them.
void TestMachineLoading::boilerAverages()
{
    QFETCH(bool, espresso);
    QFETCH(bool, instant);
    QFETCH(bool, espressoForInstant);
    QFETCH(bool, steam);
    QFETCH(QList<bool>, running);
    ConfiguredMachine fixture;
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    physical->setHasEspressoBoiler(espresso);
    physical->setHasInstantBoiler(instant);
    physical->setHasEspressoBoilerForInstant(espressoForInstant);
    physical->setHasSteamBoiler(steam);
    // Collected in the order espresso, instant, steam, the same as in the "running" column,
    // because the lists are compared position by position.
    QList<BoilerTemperatureAverageHandler *> handlers;
    for (Machine::BoilerAverage boiler :
        { Machine::EspressoBoilerAverage, Machine::InstantBoilerAverage, Machine::SteamBoilerAverage })
        handlers.append(machine->boilerAverageHandler(boiler));
    auto states = [&handlers] {
        QList<bool> states;
        for (BoilerTemperatureAverageHandler const *handler : handlers)
            states.append(handler->isRunning());
        return states;
    };
    QCOMPARE(states(), (QList<bool> { false, false, false }));
    // Emitted by hand in place of a board. Until this moment no average runs, even though the
    // boilers are already configured.
    emit machine->initializationDone();
    QCOMPARE(states(), running);
    // The period is the default in all three handlers, including those that were not started.
    for (BoilerTemperatureAverageHandler *handler : handlers)
        QCOMPARE(handler->period(), BoilerTemperatureAverageHandler::DefaultPeriod);

    // The boilers are still configured, yet the averages stop: they wait for the next
    // initialisation instead of carrying on across the change.
    machine->onConfigurationChanged();
    QCOMPARE(states(), (QList<bool> { false, false, false }));

    // Without a configuration nothing starts.
    fixture.group->makeCurrent(nullptr);
    // The PhysicalMachine still has its boilers set, so it is the absence of a current
    // configuration that keeps the averages off.
    emit machine->initializationDone();
    QCOMPARE(states(), (QList<bool> { false, false, false }));
}

// Without a configuration the statistics are cleared and the canister levels deleted; the board still
// restarts.
void TestMachineLoading::noConfiguration()
{
    ConfiguredMachine fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    Canister *canister = addCanister(fixture.configuration());
    QVERIFY(canister);
    // Stores a level first and checks that the row is there; without it, the count of 0 further
    // down would prove nothing.
    QVERIFY(machine->saveCanisterLevel(canister));
    QVERIFY(fixture.rows("SELECT COUNT(*) FROM Canister_Level") != QStringList { "0" });
    // Created after the fixture, so that the change made in its constructor is not counted.
    QSignalSpy clears(machine->statistics(), &Statistics::allCleared);
    QSignalSpy handshake(machine->erogationManager(), &ErogationManager::eventConfigurationChanged);
    // The machine is not called directly: making no configuration current reaches it as a
    // configuration change, and one such change gives one clearing and one handshake.
    fixture.group->makeCurrent(nullptr);
    QCOMPARE(clears.count(), 1);
    QCOMPARE(fixture.rows("SELECT COUNT(*) FROM Canister_Level"), QStringList { "0" });
    QCOMPARE(handshake.count(), 1);
    LogCatcher log;
    // With no configuration to load for, the three loaders report failure by returning false,
    // although the database is still open.
    QVERIFY(!machine->loadCanistersLevel(true));
    QVERIFY(!machine->loadSolidWasteLevel());
    QVERIFY(!machine->loadTossaniCounterLevel());
}

void TestMachineLoading::connectionsNotDoubled()
{
    // The payment module is enabled as well, so that connections made on its behalf are part of
    // the counts.
    ConfiguredMachine fixture(CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule);
    Configuration *configuration = fixture.configuration();
    // Counts the receivers of signals that the machine and its parts may connect to. The settings
    // objects are fetched again on each call, so the numbers belong to the objects the
    // configuration holds at that time.
    auto const counts = [&] {
        MachineSettings *settings = configuration->machineSettings();
        return QList<int> { ReceiverCount::of(settings, SIGNAL(cupSensorSensibilityChanged())),
            ReceiverCount::of(settings, SIGNAL(boilerEspressoTemperatureChanged(int))),
            ReceiverCount::of(settings, SIGNAL(quickStepsMaintenanceChanged())),
            ReceiverCount::of(settings->energySavingSettings(), SIGNAL(enableChanged(bool))),
            ReceiverCount::of(configuration->generalSettings(), SIGNAL(qrcodeModeChanged())),
            ReceiverCount::of(configuration->generalSettings(), SIGNAL(automaticSummerTimeChanged(bool))),
            ReceiverCount::of(configuration->physicalMachine(), SIGNAL(cupSensorModeChanged())),
            ReceiverCount::of(configuration->physicalMachine(), SIGNAL(hasColdWaterUnitChanged())),
            ReceiverCount::of(configuration, SIGNAL(energySavingSettingsChanged())),
            ReceiverCount::of(fixture.manager(), SIGNAL(configurationChanged(const Configuration *))),
            // The door device's environment follows the machine's dispensings.
            ReceiverCount::of(fixture.machine(), SIGNAL(erogationStarted())) };
    };
    // The reference is taken after a change and not straight from the constructor, so it already
    // includes what a change connects.
    fixture.machine()->onConfigurationChanged();
    QList<int> const once = counts();
    // Repeats the change in three ways: called directly, through the manager and as the editor's
    // reload. A connect without a matching disconnect would raise one of the counts, for instance
    // from 1 to 2.
    fixture.machine()->onConfigurationChanged();
    fixture.group->makeCurrent(configuration);
    fixture.machine()->onConfigurationReloadedPostEditor();
    QCOMPARE(counts(), once);
}

// What a configuration change connects works before the board's initialisation; the warning timers are
// rebuilt and stored.
void TestMachineLoading::changeReachesItsListeners()
{
    ConfiguredMachine fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    Configuration *configuration = fixture.configuration();
    CleaningSettings *cleaning = configuration->cleaningSettings();
    // Clears the warnings of the factory configuration, so that the single timer expected below
    // belongs to the one added here.
    cleaning->clearWarning();
    auto *warning = new WarningCleaning(cleaning);
    warning->setModule(CleaningSettings::RinsingCompleteMachine);
    warning->setDeltaTime(24);
    warning->setEnable(true);
    cleaning->addWarning(warning);
    EnergySavingSettings *energy = configuration->machineSettings()->energySavingSettings();
    energy->setEnable(true);
    // Made current twice so that doubled work shows: appending to the timer list would give two
    // timers, and doubled connections would give two signals in the checks that follow.
    fixture.group->makeCurrent(configuration);
    fixture.group->makeCurrent(configuration);
    // Confirms the condition of this test: what follows happens without the board having been
    // initialised.
    QVERIFY(machine->erogationManager()->state() != ErogationManager::StateInitializationDone);

    QCOMPARE(machine->cleaningWarningTimerList().size(), 1);
    QCOMPARE(machine->cleaningWarningTimerList().first()->warning(), warning);
    // One row is stored, not two, and RinsingCompleteMachine is written to it as 0.
    QCOMPARE(fixture.rows("SELECT cleaning_module_type FROM Cleaning_Warning"), QStringList { "0" });

    // No board takes the end of the maintenance here: it is refused, and said so.
    QSignalSpy done(machine->erogationManager(), &ErogationManager::erogationDone);
    QSignalSpy failed(machine->erogationManager(), &ErogationManager::erogationFailed);
    // Changing the setting is enough to make the machine act, which shows the connection is in
    // place. Exactly one failure means it was connected once, despite the two changes.
    configuration->machineSettings()->setQuickStepsMaintenance(24);
    QCOMPARE(done.count(), 0);
    QCOMPARE(failed.count(), 1);

    // The machine must first be in a mode other than OnMode; otherwise disabling the energy saving
    // would have nothing to end and the final check would pass by itself.
    machine->setEnergyMode(EnergySavingSettings::SoftMode);
    QSignalSpy finished(machine, &Machine::energySavingFinished);
    energy->setEnable(false);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(machine->energyMode(), int(EnergySavingSettings::OnMode));
}

void TestMachineLoading::summerTimeReachesPayment_data()
{
    QTest::addColumn<bool>("paymentModule");
    QTest::newRow("payment enabled") << true;
    QTest::newRow("payment not enabled") << false;
}

// The configured switch is handed to payment at the change and on each change of its own.
void TestMachineLoading::summerTimeReachesPayment()
{
    QFETCH(bool, paymentModule);
    ConfiguredMachine fixture(CoreEnvironment::MachineModule | (paymentModule ? CoreEnvironment::PaymentModule : 0));
    Payment *payment = fixture.group->environment()->payment();
    // The Payment object exists even when its module is not enabled, which is what lets the second
    // row check that it is left alone.
    QVERIFY(payment);
    // Starts from false, so a true seen later must have been handed over from the configuration.
    payment->setAutomaticSummerTime(false);
    GeneralSettings *general = fixture.configuration()->generalSettings();
    general->setAutomaticSummerTime(true);
    fixture.group->makeCurrent(fixture.configuration());
    // With the module the value arrives as true; without it payment keeps the false set above.
    QCOMPARE(payment->automaticSummerTime(), paymentModule);
    // From here no configuration change takes place, so the value has to travel through the
    // setting's own signal.
    general->setAutomaticSummerTime(false);
    QVERIFY(!payment->automaticSummerTime());
    general->setAutomaticSummerTime(true);
    QCOMPARE(payment->automaticSummerTime(), paymentModule);
}

// Started on Thursday after the last shift on Monday: Tuesday and Wednesday are shifted and stored, and
// Wednesday becomes the last shifted day.
void TestMachineLoading::loadCatchesUpSelfLearning()
{
    // The table has one row per hour, and this week's hours begin at id 337. Day 2 starts at 336 +
    // 24 + 1 = 361, and shifting it moves the count back by 7 * 24 = 168 rows to 193; day 3 goes
    // from 385 to 217.
    QString const file = machineFolder() + QStringLiteral("machine.sqlite");
    {
        // This machine and its open database end with the block, so load() below opens a closed
        // and complete file.
        Machine owner;
        MachineDatabase *db = owner.machineDatabase();
        QVERIFY(db->open(file, AbstractDatabase::CreateIfMissing));
        // One sale in the first hour of every day of this week.
        for (int day = 1; day <= 7; ++day)
            QVERIFY(db->updateSelfLearningEnergySavingTable(336 + (day - 1) * 24 + 1, 1));
        // Records Monday as already shifted, so its count must stay where it is and is not moved a
        // second time.
        QVERIFY(db->saveSelfLearningEnergySavingSlotShiftLatestDay(1));
        QVERIFY(db->close());
    }
    // Set before load(), which works out the days to catch up from the current date. 7 March 2024
    // is a Thursday, day 4, so days 2 and 3 are due and the running day is left for later.
    TestClock clock(QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
    Machine machine;
    QVERIFY(machine.load());
    QCOMPARE(machine.selfLearningSlotsShiftLatestDay(), 3);
    QList<int> moved;
    for (int day = 1; day <= 7; ++day) {
        // The list in memory counts from 0 while the ids in the file count from 1: day 2 is index
        // 168 + 24 = 192 here and id 193 in the query below.
        if (machine.selfLearningEnergySavingTable().at(168 + (day - 1) * 24) == 1)
            moved.append(day);
    }
    QCOMPARE(moved, (QList<int> { 2, 3 }));
    // The limit of 336 leaves out this week's own rows, so the result holds just the shifted
    // counts, in the file as well as in memory.
    QCOMPARE(runOnFile(file, {},
                 "SELECT id_self_learning_energy_saving FROM Self_Learning_Energy_Saving WHERE "
                 "number_of_beverages_sold > 0 AND id_self_learning_energy_saving <= 336"),
        (QStringList { "193", "217" }));
}

// A count whose row is missing from the file is stored under its own id, not under a new one.
void TestMachineLoading::selfLearningRowRestored()
{
    QString const file = machineFolder() + QStringLiteral("machine.sqlite");
    Machine owner;
    MachineDatabase *db = owner.machineDatabase();
    QVERIFY(db->open(file, AbstractDatabase::CreateIfMissing));
    // Closed while the row is deleted from outside, then opened again. CreateIfMissing keeps a
    // file that exists, so the gap at id 100 is still there for the update.
    QVERIFY(db->close());
    runOnFile(file, { "DELETE FROM Self_Learning_Energy_Saving WHERE id_self_learning_energy_saving = 100" });
    QVERIFY(db->open(file, AbstractDatabase::CreateIfMissing));
    QVERIFY(db->updateSelfLearningEnergySavingTable(100, 5));
    QVERIFY(db->close());
    // Searches by the count and not by the id, so a row stored under another id would be found too
    // and fail the comparison.
    QCOMPARE(runOnFile(file, {},
                 "SELECT id_self_learning_energy_saving FROM Self_Learning_Energy_Saving WHERE "
                 "number_of_beverages_sold = 5"),
        QStringList { "100" });
}

// Leaving a technical intervention announces a changed category display a second later; leaving another
// state only logs.
void TestMachineLoading::leavingStates()
{
    ConfiguredMachine fixture;
    Machine *machine = fixture.machine();
    CpuStateMachine *cpu = machine->cpuStateMachine();
    QSignalSpy categories(machine, &Machine::categoriesDisplayedChanged);
    // State changes finish in the event loop, and the QTRY macros keep it running while they wait.
    // A plain check straight after setState() could still see the old state.
    QTRY_VERIFY(!cpu->inTransition());
    // The test needs to enter the technical intervention from some other state, so a machine
    // already there is moved out first.
    if (cpu->state() == CpuStateMachine::StateTechnicalIntervention) {
        QVERIFY(cpu->setState(CpuStateMachine::StateOutOfService));
        QTRY_COMPARE(cpu->state(), int(CpuStateMachine::StateOutOfService));
    }
    // Sets the flag that leaving the technical intervention later consumes.
    machine->onCategoriesProductsDisplayedChanged();
    LogCatcher log;
    QVERIFY(cpu->setState(CpuStateMachine::StateTechnicalIntervention));
    QTRY_COMPARE(cpu->state(), int(CpuStateMachine::StateTechnicalIntervention));
    QVERIFY(log.contains("Method called when exiting from State", LogLevel::Debug));
    // Leaving another state keeps the flag.
    QVERIFY(machine->isCategoriesProductsDisplayedChanged());
    QVERIFY(cpu->setState(CpuStateMachine::StateReady));
    QTRY_COMPARE(cpu->state(), int(CpuStateMachine::StateReady));
    QVERIFY(!machine->isCategoriesProductsDisplayedChanged());
    // The flag is already cleared but no signal has been sent yet, which shows that the
    // announcement is delayed. The wait in the next line lasts up to five seconds by default, long
    // enough for the one-second delay.
    QVERIFY(categories.isEmpty());
    QTRY_COMPARE(categories.count(), 1);
}

// Every slot reaches the machine database and reads back what it wrote.
void TestMachineLoading::settingsRoundTrip()
{
    ConfiguredMachine fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();

    QVERIFY(machine->saveApplicationVersion(QStringLiteral("4.2.1")));
    QCOMPARE(machine->loadApplicationVersion(), QStringLiteral("4.2.1"));

    ModemParameters modem;
    modem.setUser(QStringLiteral("operator"));
    QVERIFY(machine->saveModemSettings(&modem));
    // Loading goes into a second, fresh object, so the value found there cannot be a remnant of
    // what was set before saving. The other settings follow the same pattern.
    ModemParameters modemBack;
    QVERIFY(machine->loadModemSettings(&modemBack));
    QCOMPARE(modemBack.user(), QStringLiteral("operator"));

    EmailGeneralSettings email;
    email.setSenderAddress(QStringLiteral("vending@example.com"));
    QVERIFY(machine->saveEmailSettings(&email));
    EmailGeneralSettings emailBack;
    QVERIFY(machine->loadEmailSettings(&emailBack));
    QCOMPARE(emailBack.senderAddress(), QStringLiteral("vending@example.com"));

    NimbexSettings nimbex;
    nimbex.setEnabled(true);
    QVERIFY(machine->saveNimbexSettings(nimbex));
    NimbexSettings nimbexBack;
    QVERIFY(machine->loadNimbexSettings(nimbexBack));
    QCOMPARE(nimbexBack.enabled(), true);

    TelevendSettings televend;
    televend.setEnabled(true);
    QVERIFY(machine->saveTelevendSettings(televend));
    TelevendSettings televendBack;
    QVERIFY(machine->loadTelevendSettings(televendBack));
    QCOMPARE(televendBack.enabled(), true);
    // Saves a second time with the opposite value: the stored setting must be replaced, and
    // loading must be able to turn a true back into false.
    televend.setEnabled(false);
    QVERIFY(machine->saveTelevendSettings(televend));
    QVERIFY(machine->loadTelevendSettings(televendBack));
    QCOMPARE(televendBack.enabled(), false);

    // The first grinder's regulation, written and read back from the file.
    using G = GrinderRegulation;
    G *regulation = machine->grinderRegulation();
    // The numbers all differ and one is negative, so two columns mixed up or a lost sign would
    // show after loading.
    regulation->setAverageInfusionTime(G::Grinder1, 245);
    regulation->setGrinderMovement(G::Grinder1, 3, false);
    regulation->setAverageGrinderTime(G::Grinder1, 51);
    regulation->setMovementHystory(G::Grinder1, -2);
    regulation->setOldCompensation(G::Grinder1, 7);
    regulation->setOldErogationError(G::Grinder1, 4);
    regulation->setRegulationFailure(G::Grinder1, true);
    QVERIFY(machine->saveGrinderRegulation());
    // Wipes the values in memory after saving, so that the numbers checked below have to come from
    // the file.
    regulation->setAverageInfusionTime(G::Grinder1, 0);
    regulation->setGrinderMovement(G::Grinder1, 0, false);
    regulation->setAverageGrinderTime(G::Grinder1, 0);
    regulation->setMovementHystory(G::Grinder1, 0);
    regulation->setOldCompensation(G::Grinder1, 0);
    regulation->setOldErogationError(G::Grinder1, 0);
    regulation->setRegulationFailure(G::Grinder1, false);
    // load() opens a database by itself, so the open one is closed first. With the setting reset
    // by init() it picks machine.sqlite, the same file the fixture uses.
    QVERIFY(machine->machineDatabase()->close());
    QVERIFY(machine->load());
    G::Values const &values = regulation->values(G::Grinder1);
    QCOMPARE(values.averageInfusionTime, 245);
    QCOMPARE(values.movement, 3);
    QCOMPARE(values.averageGrinderTime, 51);
    QCOMPARE(values.movementHistory, -2);
    QCOMPARE(values.oldCompensation, 7);
    QCOMPARE(values.oldErogationError, 4);
    QVERIFY(values.regulationFailure);

    QVERIFY(machine->saveNetworkSettings());
    QVERIFY(machine->saveFirewallSettings());
    QVERIFY(machine->saveMachineWaterCalibration());
    QVERIFY(machine->saveGeneralInformation());

    UserExperienceQuality answer;
    answer.questionText = QStringLiteral("How was it?");
    answer.satisfactionLevel = 4;
    QVERIFY(machine->saveUserExperienceQuality(answer));
    // Joins all columns of the row into one text and searches that, so the check does not depend
    // on the order of the columns.
    QVERIFY(fixture.rows("SELECT * FROM User_Experience_Quality").join('\n').contains("How was it?"));

    // Without a database the regulation is not saved.
    QVERIFY(machine->machineDatabase()->close());
    QVERIFY(!machine->saveGrinderRegulation());
}

void TestMachineLoading::syrupTimes_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("none") << 0 << false << false << false;
    QTest::newRow("syrup 1") << 1 << true << true << false;
    QTest::newRow("syrup 2") << 2 << true << false << true;
    // The bits add up: 1 stands for the first syrup and 2 for the second, so 3 updates both. With
    // 0 there is nothing to store and the save returns false.
    QTest::newRow("both") << 3 << true << true << true;
}

void TestMachineLoading::syrupTimes()
{
    QFETCH(int, bits);
    ConfiguredMachine fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    // The argument picks the syrup, true for the first and false for the second. Both times are
    // read beforehand, so the test can also see that the one not selected is left unchanged; with
    // bits 2 just the second may differ.
    QDateTime const before = machine->loadSyrupTime(true);
    QDateTime const beforeSecond = machine->loadSyrupTime(false);
    QTEST(machine->saveSyrupTime(bits), "saved");
    QTEST(machine->loadSyrupTime(true) != before, "first");
    QTEST(machine->loadSyrupTime(false) != beforeSecond, "second");
}

void TestMachineLoading::exportDatabase_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("stick") << "stick"
                           << "machine.db" << true;
    QTest::newRow("folder inside the stick") << "stick/export"
                                             << "machine.db" << true;
    QTest::newRow("temporary folder") << "temp"
                                      << "machine.db" << true;
    QTest::newRow("sibling of the stick") << "sibling"
                                          << "machine.db" << false;
    QTest::newRow("outside") << "outside"
                             << "machine.db" << false;
    QTest::newRow("name with a folder") << "stick"
                                        << "sub/machine.db" << false;
    QTest::newRow("name leaving the folder") << "stick"
                                             << "../machine.db" << false;
    QTest::newRow("empty name") << "stick"
                                << "" << false;
}

// The export writes an enciphered copy only into the stick or the temporary folder, under a bare name.
void TestMachineLoading::exportDatabase()
{
    QFETCH(QString, where);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    Machine *machine = gCoreEnv->machine();
    QDir().mkpath(path->machineDatabasePath());
    QVERIFY(machine->machineDatabase()->open(
        path->machineDatabasePath() + QStringLiteral("machine.sqlite"), AbstractDatabase::CreateIfMissing));
    // A recognisable name is stored before exporting, so that the copy can be identified by its
    // content at the end.
    machine->setMachineName(QStringLiteral("Exported"));
    QVERIFY(machine->saveGeneralInformation());
    QString folder;
    // Cuts off the five letters of "stick" and appends the rest to the real path, so
    // "stick/export" adds "/export" and plain "stick" adds nothing.
    if (where.startsWith("stick"))
        folder = fixture.stick() + where.mid(5);
    else if (where == "temp")
        folder = path->tempPath();
    else if (where == "sibling")
        folder = fixture.sibling();
    else
        folder = fixture.outside();
    // Created even for the rows that must fail, so that the refusal is due to the place or the
    // name and not to an absent folder.
    QDir().mkpath(folder);
    // Compared before and after instead of being expected empty, so files that are already there
    // do not disturb the check.
    QStringList const before = QDir(fixture.outside()).entryList(QDir::Files);
    QString error;
    LogCatcher log;
    QCOMPARE(machine->exportDatabase(folder, name, &error), accepted);
    if (!accepted) {
        // The refusal has to reach both the caller, through the error text, and the log.
        QVERIFY(error.startsWith("Export refused"));
        QVERIFY(log.contains("Export refused", LogLevel::Error));
        QCOMPARE(QDir(fixture.outside()).entryList(QDir::Files), before);
        // Looks at the stick and its sibling as well, since a name such as "../machine.db" could
        // put the file into a neighbouring folder.
        QVERIFY(ExportFixture::files(fixture.stick(), "*").isEmpty());
        QVERIFY(ExportFixture::files(fixture.sibling(), "*").isEmpty());
        return;
    }
    QString const exported = QDir(folder).filePath(name);
    QVERIFY(QFile::exists(exported));
    QString const plain = QDir(folder).filePath("plain.sqlite");
    SimpleCrypt crypt(dbsecrets::machineDatabaseKey());
    // Deciphers the copy with the machine database key and queries the result; finding the name
    // shows that the export is a usable database and not just a file that exists.
    QVERIFY(crypt.decryptFileSmart(exported, plain));
    QCOMPARE(runOnFile(plain, {}, "SELECT machine_name FROM Machine_Status"), QStringList { "Exported" });
    // init() clears just the machine folder, so the exported file and its deciphered copy are
    // removed here.
    QFile::remove(plain);
    QFile::remove(exported);
}

// Provides a main() with a QCoreApplication, which gives the QTRY waits an event loop without
// needing a display. The moc file is included below because the class with Q_OBJECT is declared in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestMachineLoading)

#include "tst_machineloading.moc"
