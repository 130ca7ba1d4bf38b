/*
 * Checks MachineDatabase against real SQLite files: creating, upgrading and downgrading the file,
 * then storing and loading the machine's values. init() gives each test a new folder, a new
 * Machine whose database is under test, and a Configuration published through dbenv; openNew()
 * then creates the file. Results are checked from outside with rows() or sqliteCli(), or by
 * loading them into a second object. The serial number and a credentials secret also involve an
 * INI factory settings file, which lies outside the per-test folder and is therefore removed in
 * init().
 */
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "PhysicalMachineBuilder.h"
#include "RawFile.h"
#include "TestCoreEnvironment.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "Path.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "configuration/NimbexSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TelevendSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/MachineDatabase.h"
#include "database/StoredSecret.h"
#include "database/Transaction.h"
#include "envvar/EnvVars.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "recipes/PowderLevel.h"
#include "system/SystemRoot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// Counts the outermost commits, each of which writes an enciphered file back.
class CommitCountingDatabase : public MachineDatabase
{
public:
    using MachineDatabase::MachineDatabase;
    // Counts first and then hands over to the base class, so the real work still happens and its
    // result reaches the caller unchanged.
    bool queryExecuted() override
    {
        ++commits;
        return MachineDatabase::queryExecuted();
    }
    // Public so that a test can set it back to 0 after open(), whose own commits would otherwise
    // be part of the count.
    int commits = 0;
};

// The board platform for the manager's applies: the recording runner, the firewall script present.
std::unique_ptr<CoreEnvironmentFixture> boardPlatform()
{
    // The caller must keep the returned fixture for as long as it needs the board platform;
    // dropping the pointer ends the environment.
    CoreEnvironmentOptions options;
    options.platform = HardwareEnvironment::PlatformBoard;
    options.createModules = false;
    auto core = std::make_unique<CoreEnvironmentFixture>(options);
    // The path is asked for after the fixture has been built and goes through SystemRoot, so the
    // script lands below the root in force at that moment and not at the literal location.
    QString const script = zttools::system::SystemRoot::path(NetworkManager::IptablesScript);
    QDir().mkpath(QFileInfo(script).absolutePath());
    QFile file(script);
    // QVERIFY cannot be used here, because it returns without a value and this function returns a
    // pointer. A failed write therefore shows up as a warning.
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n") <= 0)
        qWarning("The firewall script cannot be written");
    return core;
}

// The manager sees no interface of this computer.
void hideSystemInterfaces(NetworkManager *manager)
{
    // Every name gets a default-constructed InterfaceInfo, so the outcome does not depend on the
    // network hardware of the computer running the test. It has to be set before the settings are
    // loaded and applied.
    manager->setInterfaceLookup([](QString const &) { return NetworkManager::InterfaceInfo(); });
}

} // namespace

class TestMachineDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function and
    // each row of its data table. A row therefore starts with a new file and does not see what the
    // row before it stored.
    void initTestCase();
    void init();
    void cleanup();

    void newFile();
    void newFileWithDodivevav();
    void upgradeFromVersion10000();
    void mergeBillAcceptorCounters();
    void newerFileIsDowngraded();
    void newerFileThatCannotBeDowngradedIsRefused();

    void generalInformation();
    void generalInformationWithoutAFile();
    void failuresAndHistoryLimit();
    void historyBoundedAcrossSaves();
    void cleaningStatistics_data();
    void cleaningStatistics();
    void cleaningWarningAdoptsItsRow();
    void countersAndCanisters();
    void canisterCalibrationsAllOrNothing_data();
    void canisterCalibrationsAllOrNothing();
    void waterCalibrationAndGrinders();
    void selfLearningSlots();
    void questionnaireDate();
    void loadInOrder();

    void serviceSettingsDefaults();
    void serviceSettingsRoundTrip();
    void modemSecretsStoredProtected();
    void nimbexSecretInFactorySettings();
    void unsyncedFactorySettingsRefuseTheStore_data();
    void unsyncedFactorySettingsRefuseTheStore();
    void emptyNetworkTable();

private:
    // Builds a path in the current test's folder and creates nothing, so it can also name a file
    // that does not exist yet.
    QString file(QString const &name) const { return m_dir->filePath(name); }
    // Goes by the path of the file and not through the database object, so it shows what was
    // really stored. Each row comes back as one string with its columns joined by '|', for example
    // "10|0".
    QStringList rows(QString const &select)
    {
        return runOnFile(m_machine->machineDatabase()->fileInfoConst().absoluteFilePath(), {}, select);
    }
    QStringList columns(QString const &table);
    void openNew();

    // Kept for the whole run and used for the path table, while m_dir is replaced for each test.
    // Files below m_root therefore outlive a single test unless init() removes them.
    QTemporaryDir m_root;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Machine> m_machine;
    std::unique_ptr<Configuration> m_configuration;
};

void TestMachineDatabase::initTestCase()
{
    LogNode::instance(); // lines go to the node, not to the console
    initTestPaths(m_root);
    // The machine file stays plain SQLite, which lets the tests read and change it by its path.
    EncryptedMachine.set(false);
}

void TestMachineDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir().mkpath(path->machineDatabasePath());
    // This file lies below m_root. A serial number or secret left by one test would otherwise be
    // found by the next one, and an upgrade would take over values that its own test did not
    // write.
    QFile::remove(path->machineFactorySettingsFile());
    // newFileWithDodivevav() switches this process-wide flag on, so it is put back here for
    // whichever test comes next.
    dbenv::setDodivevavModuleEnabled(false);
    m_machine = std::make_unique<Machine>();
    m_configuration = std::make_unique<Configuration>(1, nullptr);
    // dbenv receives the bare pointer and m_configuration keeps the ownership, so the pointer must
    // be withdrawn before the object is destroyed.
    dbenv::setConfiguration(m_configuration.get());
}

void TestMachineDatabase::cleanup()
{
    // Withdrawn before the reset below, so that dbenv does not point to a destroyed Configuration.
    // The machine goes before the folder, which means its database is gone by the time the
    // folder's files are removed.
    dbenv::setConfiguration(nullptr);
    m_machine.reset();
    m_configuration.reset();
    m_dir.reset();
    // A test on the board platform had the path table of its own environment.
    initTestPaths(m_root);
}

QStringList TestMachineDatabase::columns(QString const &table)
{
    // Uses the open database of m_machine, so it works on the file that database holds at the
    // moment, including an upgraded one.
    ZtSqlQuery query(m_machine->machineDatabase()->db(), "columns");
    return AbstractDatabase::tableColumns(query, table);
}

void TestMachineDatabase::openNew()
{
    // Both results start with the opposite of what is expected, so the comparisons below prove
    // that open() has written them. A QVERIFY that fails here leaves this helper alone; the
    // calling test goes on with its next line.
    bool created = false;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::OpenError;
    // The name is given without an ending and open() creates "machine.sqlite", the name other
    // tests use when they open the file again.
    QVERIFY(m_machine->machineDatabase()->open(
        file(QStringLiteral("machine")), AbstractDatabase::CreateIfMissing, &error, &created));
    QCOMPARE(error, AbstractPhysicalDatabase::NoError);
    QVERIFY(created);
}

void TestMachineDatabase::newFile()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    QCOMPARE(db->version(), dbenv::coreVersion());
    QVERIFY(db->isValid());
    QCOMPARE(rows(QStringLiteral("SELECT machine_asset_number, machine_name, machine_serial_number, is_first_start, "
                                 "hydraulic_circuit, supply_voltage FROM Machine_Status")),
        QStringList({ "NONE|No name|NULL|1|-1|0" }));
    // The table is filled in advance with 504 rows of zero, which is three weeks of 7 days with 24
    // slots each. Their ids run from 1 to 504 without a gap, and selfLearningSlots() relies on
    // that numbering.
    QCOMPARE(rows(QStringLiteral("SELECT count(*), min(number_of_beverages_sold), max(number_of_beverages_sold), "
                                 "min(id_self_learning_energy_saving), max(id_self_learning_energy_saving) FROM "
                                 "Self_Learning_Energy_Saving")),
        QStringList({ "504|0|0|1|504" }));
    QCOMPARE(
        rows(QStringLiteral("SELECT is_enabled, is_dhcp, ip_adress, firewall_enabled, bluetooth_is_enabled_deprecated, "
                            "bluetooth_name, bluetooth_pin FROM Network_Informations")),
        QStringList({ "0|1||1|0|" + dbenv::modelName() + "|4719" }));
    QVERIFY(columns(QStringLiteral("Failures_History")).contains(QStringLiteral("event_details")));
    QCOMPARE(columns(QStringLiteral("Cleaning_Warning")),
        QStringList({ "cleaning_id", "cleaning_module_type", "datetime_last_cleaning", "erogation_done" }));
    // A new file has no calibration row at all, which is why loadWaterCalibration() fails until
    // something has been saved.
    QCOMPARE(rows(QStringLiteral("SELECT milk_high_medium_pwm FROM Water_Calibration")), QStringList());
    // The first three columns of a new file's network table accept NULL.
    QVERIFY(!rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Network_Informations'"))
                 .join(QString())
                 .contains(QLatin1String("NOT NULL")));

    // Reopening runs no numbered step again and keeps the file as it is.
    QStringList const before = rows(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"));
    QVERIFY(db->close());
    QVERIFY(db->open(file(QStringLiteral("machine.sqlite")), AbstractDatabase::MustExist));
    QCOMPARE(rows(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name")), before);
    // If the filling step ran again on reopening, there would be 1008 rows instead of 504.
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Self_Learning_Energy_Saving")), QStringList({ "504" }));
}

void TestMachineDatabase::newFileWithDodivevav()
{
    // Must be set before openNew(), because the network row gets its defaults while the file is
    // created. Compared with newFile(), the network is enabled, DHCP is off and a fixed address is
    // present.
    dbenv::setDodivevavModuleEnabled(true);
    openNew();
    QCOMPARE(rows(QStringLiteral("SELECT is_enabled, is_dhcp, ip_adress FROM Network_Informations")),
        QStringList({ "1|0|192.168.0.10" }));
}

void TestMachineDatabase::upgradeFromVersion10000()
{
    {
        // The block ends the QSettings object, whose destructor writes the pending values to disk
        // before the upgrade reads them.
        QSettings factory(path->machineFactorySettingsFile(), QSettings::IniFormat);
        factory.setValue(QStringLiteral("supply_voltage"), 230);
        factory.setValue(QStringLiteral("machine_id"), QStringLiteral("SN-42"));
    }
    QString const old = file(QStringLiteral("old.sqlite"));
    QCOMPARE(
        runOnFile(old,
            { "CREATE TABLE Infos (Name varchar(20) NOT NULL UNIQUE, Value varchar(250))",
                "INSERT INTO Infos VALUES ('Version', '10000')",
                "CREATE TABLE Machine_Status (unique_constrain INTEGER PRIMARY KEY, machine_id varchar(32) NOT NULL, "
                "machine_name varchar(64), beverages_erogation_count UNSIGNED integer(10) DEFAULT 0)",
                "INSERT INTO Machine_Status VALUES (1, 'A-7', 'Lobby', 1234)",
                "CREATE TABLE Failures_State (id_failure INTEGER NOT NULL PRIMARY KEY, state integer(1))",
                "CREATE TABLE Failures_History (history_index integer PRIMARY KEY AUTOINCREMENT, id_failure integer "
                "NOT NULL, history_state integer(1), event_datetime integer)",
                "INSERT INTO Failures_History (id_failure, history_state, event_datetime) VALUES (32768, 1, 5)",
                "CREATE TABLE Cleaning_Statistics (unique_constrain INTEGER PRIMARY KEY, datetime_recent_cleaning "
                "BIG INT)" }),
        QStringList());

    // The catcher has to exist before open(), since the upgrade and its log line happen inside
    // that call.
    LogCatcher log;
    MachineDatabase *db = m_machine->machineDatabase();
    QVERIFY(db->open(old, AbstractDatabase::MustExist));
    QCOMPARE(db->version(), dbenv::coreVersion());
    QVERIFY(log.contains(QStringLiteral("Database successfully updated from 10000 to"), LogLevel::Info));
    // The old machine_id column 'A-7' turns up as the asset number, while the name and the count
    // of 1234 are kept. The supply voltage of 230 comes from the factory settings file, as the old
    // table has no such column. The hydraulic circuit becomes 0 here, unlike the -1 of a new file.
    QCOMPARE(
        rows(QStringLiteral("SELECT machine_asset_number, machine_name, beverages_erogation_count, "
                            "last_maintenance, is_first_start, supply_voltage, hydraulic_circuit FROM Machine_Status")),
        QStringList({ "A-7|Lobby|1234|0|1|230|0" }));
    // The history row existed before its event_details column did, so it must receive the default
    // of 0.
    QCOMPARE(rows(QStringLiteral("SELECT event_details FROM Failures_History")), QStringList({ "0" }));
    QVERIFY(!db->dbConst().tables().contains(QStringLiteral("Operator_Info")));
    // Two things were called machine_id: the one in the table became the asset number, and the one
    // in the factory settings becomes the serial number under a new key.
    QCOMPARE(QSettings(path->machineFactorySettingsFile(), QSettings::IniFormat)
                 .value(QStringLiteral("machine_serial_number"))
                 .toString(),
        QStringLiteral("SN-42"));
    // The old file carries the NOT NULL columns of its own history.
    QVERIFY(rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Network_Informations'"))
                .join(QString())
                .contains(QLatin1String("NOT NULL")));

    // Every table and column of a new file is there.
    MachineDatabase fresh;
    // A file created from scratch serves as the reference. Any table or column that the creation
    // has and the upgrade steps lack makes the comparison below fail, so a schema change has to be
    // made on both paths.
    QVERIFY(fresh.open(file(QStringLiteral("fresh")), AbstractDatabase::CreateIfMissing));
    QStringList tables = fresh.dbConst().tables();
    QStringList upgradedTables = db->dbConst().tables();
    // The machine's file also holds the statistics plug-in's tables, which a bare database has not.
    upgradedTables.erase(std::remove_if(upgradedTables.begin(), upgradedTables.end(),
                             [](QString const &table) { return table.startsWith(QLatin1String("Evadts_")); }),
        upgradedTables.end());
    tables.sort();
    upgradedTables.sort();
    QCOMPARE(upgradedTables, tables);
    // Names are sorted because an upgrade adds columns in a different order than the creation
    // lists them. Names alone are compared, not types or constraints; the NOT NULL check above
    // shows that those may differ.
    for (QString const &table : qAsConst(tables)) {
        ZtSqlQuery query(fresh.db(), "columns");
        QStringList expected = AbstractDatabase::tableColumns(query, table);
        QStringList actual = columns(table);
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
    }
    // The Modifications journal holds the update's changes for a later downgrade.
    QVERIFY(rows(QStringLiteral("SELECT count(*) FROM Modifications")).value(0).toInt() > 10);
}

void TestMachineDatabase::mergeBillAcceptorCounters()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    QString const path = db->fileInfoConst().absoluteFilePath();
    // The database is closed while its file is changed by path, and opened again to run the
    // upgrade on the prepared rows.
    QVERIFY(db->close());
    // Setting the stored version back to 13920 makes the next open() run the later steps again,
    // this time over these counters.
    QCOMPARE(runOnFile(path,
                 { "DROP TABLE IF EXISTS Evadts_Beverages_Vends",
                     "CREATE TABLE Evadts_Beverages_Vends (Id INTEGER, PaymentDevice TEXT, PriceListNumber INTEGER, "
                   "Count INTEGER, Value INTEGER, Resettable INTEGER)",
                     "INSERT INTO Evadts_Beverages_Vends VALUES (1, 'BA', 1, 2, 200, 1)",
                     "INSERT INTO Evadts_Beverages_Vends VALUES (1, 'CA', 1, 3, 300, 1)",
                     "INSERT INTO Evadts_Beverages_Vends VALUES (2, 'BA', 1, 4, 400, 0)",
                     "INSERT INTO Evadts_Beverages_Vends VALUES (3, 'CA', 2, 1, 100, 0)",
                     "UPDATE Infos SET Value = '13920' WHERE Name = 'Version'" }),
        QStringList());
    QVERIFY(db->open(path, AbstractDatabase::MustExist));
    // For Id 1 the BA row with 2 and 200 is added to the CA row with 3 and 300, giving one CA row
    // with 5 and 500. Id 2 has a BA row alone, which is turned into CA with its values kept. Id 3
    // is not touched.
    QCOMPARE(rows(QStringLiteral("SELECT Id, PaymentDevice, PriceListNumber, Count, Value, Resettable FROM "
                                 "Evadts_Beverages_Vends ORDER BY Id")),
        QStringList({ "1|CA|1|5|500|1", "2|CA|1|4|400|0", "3|CA|2|1|100|0" }));
}

void TestMachineDatabase::newerFileIsDowngraded()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    int const latest = dbenv::coreVersion();
    ZtSqlQuery query(db->db(), "newer");
    // The column is added as a change belonging to version latest + 1, so the file carries the
    // record that a downgrade needs to take it back.
    QVERIFY(AbstractDatabase::addColumn(query, QStringLiteral("Machine_Status"), QStringLiteral("future"),
        QStringLiteral("INTEGER"), true, latest + 1));
    // The version is raised as well; otherwise open() would regard the file as current and leave
    // the extra column in place.
    QVERIFY(db->setVersion(latest + 1));
    QString const path = db->fileInfoConst().absoluteFilePath();
    QVERIFY(db->close());

    LogCatcher log;
    QVERIFY(db->open(path, AbstractDatabase::MustExist));
    QCOMPARE(db->version(), latest);
    // Lowering the version number is not enough: the column itself must be gone too.
    QVERIFY(!columns(QStringLiteral("Machine_Status")).contains(QStringLiteral("future")));
    QVERIFY(log.contains(QStringLiteral("Database successfully downgrade from"), LogLevel::Info));
}

void TestMachineDatabase::newerFileThatCannotBeDowngradedIsRefused()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    int const latest = dbenv::coreVersion();
    ZtSqlQuery query(db->db(), "newer");
    // Here the newer version removes a column instead of adding one. That step cannot be taken
    // back, so the file must be refused.
    QVERIFY(AbstractDatabase::dropColumn(
        query, QStringLiteral("Canister_Calibration"), QStringLiteral("product_id"), true, latest + 1));
    QVERIFY(db->setVersion(latest + 1));
    QString const path = db->fileInfoConst().absoluteFilePath();
    QVERIFY(db->close());

    // Starts as NoError, so the comparison below shows that open() has reported the reason itself.
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!db->open(path, AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::DowngradeError);
    // A refused file keeps its higher version number, so a program of that newer version can still
    // open it as its own.
    QCOMPARE(
        runOnFile(path, {}, QStringLiteral("SELECT Value FROM Infos")), QStringList({ QString::number(latest + 1) }));
}

// A machine whose database was never opened: refused with its own line, no query prepared.
void TestMachineDatabase::generalInformationWithoutAFile()
{
    Machine machine;
    LogCatcher log;
    // The local Machine has its own database object that nobody opened, independent of m_machine,
    // whose file is not opened in this test either.
    QVERIFY(!machine.machineDatabase()->saveGeneralInformation(&machine));
    QCOMPARE(log.count("bool MachineDatabase::saveGeneralInformation(Machine*)  NOT ready!", LogLevel::Warning), 1);
}

void TestMachineDatabase::generalInformation()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    QDateTime const maintenance = QDateTime::currentDateTime().addDays(-3);
    // The text has 20 characters and the table keeps all of them. Loading shortens it to the first
    // 15, "Twenty characte", so the limit applies on the way in and not in the file.
    m_machine->setMachineName(QStringLiteral("Twenty characters!!!"));
    m_machine->setMachineSerialNumber(QStringLiteral("S-1"));
    // An empty asset number is stored as "0", as the row checked below shows.
    m_machine->setMachineAssetNumber(QString());
    m_machine->setLastMaintenanceTime(maintenance);
    m_machine->setErogationCount(77);
    m_machine->setIsFieldFirstStart(false);
    m_machine->setSupplyVoltage(230);
    m_machine->setHydraulicCircuit(3);
    QVERIFY(db->saveGeneralInformation(m_machine.get()));
    QCOMPARE(rows(QStringLiteral("SELECT machine_asset_number, machine_name FROM Machine_Status")),
        QStringList({ "0|Twenty characters!!!" }));
    // The serial number is looked up in the factory settings file, where saveGeneralInformation()
    // must have put it.
    QCOMPARE(QSettings(path->machineFactorySettingsFile(), QSettings::IniFormat)
                 .value(QStringLiteral("machine_serial_number"))
                 .toString(),
        QStringLiteral("S-1"));

    Machine loaded;
    // The stored maintenance lies three days back, so this installation date lies two days back
    // and is the later one. It has to be set before loading, because the load compares the two.
    QDateTime const installation = maintenance.addDays(1);
    loaded.setInstallationDate(installation);
    QVERIFY(db->loadGeneralInformation(&loaded));
    QCOMPARE(loaded.machineName(), QStringLiteral("Twenty characte"));
    QCOMPARE(loaded.machineSerialNumber(), QStringLiteral("S-1"));
    QCOMPARE(loaded.erogationCount(), 77);
    QVERIFY(!loaded.isFieldFirstStart());
    QCOMPARE(loaded.supplyVoltage(), 230);
    QCOMPARE(loaded.hydraulicCircuit(), 3);
    // The later of the installation date and the stored maintenance.
    QCOMPARE(loaded.lastMaintenanceTime().toMSecsSinceEpoch(), installation.toMSecsSinceEpoch());
    // Now the installation lies four days back, and the stored maintenance from three days ago
    // wins.
    loaded.setInstallationDate(maintenance.addDays(-1));
    QVERIFY(db->loadGeneralInformation(&loaded));
    QCOMPARE(loaded.lastMaintenanceTime().toMSecsSinceEpoch(), maintenance.toMSecsSinceEpoch());
}

void TestMachineDatabase::failuresAndHistoryLimit()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    auto const id = FailureCommonList::FailureEmptyWater;
    Failure *failure = m_machine->failure(id);

    QVERIFY(db->close());
    QString const path = file(QStringLiteral("machine.sqlite"));
    // One transaction around the thousands of inserts spares SQLite a commit for each of them,
    // which would make the test very slow.
    QStringList statements = { "BEGIN" };
    // Gives 3999 rows with the times 1000 to 4998. With the single row for id 40000 at time 5000
    // the table holds exactly 4000 rows, its limit, before the first save.
    for (int i = 0; i < 3999; ++i)
        statements.append(QStringLiteral("INSERT INTO Failures_History (id_failure, history_state, event_datetime) "
                                         "VALUES (32769, 0, %1)")
                              .arg(1000 + i));
    statements.append(QStringLiteral("INSERT INTO Failures_State VALUES (32769, 0)"));
    statements.append(QStringLiteral(
        "INSERT INTO Failures_History (id_failure, history_state, event_datetime) VALUES (40000, 1, 5000)"));
    statements.append("COMMIT");
    QCOMPARE(runOnFile(path, statements), QStringList());
    QVERIFY(db->open(path, AbstractDatabase::MustExist));

    // The value is set before the state changes because the change records it in the history: the
    // first event loaded below carries 3.
    failure->setActivationValue(3);
    failure->setIsActive(true);
    // Keeps the two events apart in time, so that their order is certain.
    QTest::qWait(2);
    failure->setActivationValue(4);
    failure->setIsActive(false);
    QVERIFY(db->saveFailure(m_machine.get(), id));
    // Two new events make 4002 rows, and the two oldest, with times 1000 and 1001, are removed.
    // The count is back at 4000 and the smallest time is 1002. The limit applies to the table as a
    // whole, not to a single failure.
    QCOMPARE(rows(QStringLiteral("SELECT count(*), min(event_datetime) FROM Failures_History")),
        QStringList({ "4000|1002" }));
    for (Failure::FailureEvent const &event : failure->history())
        QVERIFY(event.savedInDb);

    // A failing save leaves the events unsaved, so that the next save stores them.
    QTest::qWait(2);
    failure->setActivationValue(0);
    failure->setIsActive(true);
    QVERIFY(db->dbConst().isOpen());
    {
        ZtSqlQuery query(db->db(), "drop");
        // Renaming the table makes the next insert fail while the database stays open. The block
        // ends the query before the save, so it holds nothing on the table.
        QVERIFY(query.exec(QStringLiteral("ALTER TABLE Failures_History RENAME TO Gone")));
    }
    QVERIFY(!db->saveFailure(m_machine.get(), id));
    QVERIFY(!failure->history().last().savedInDb);
    {
        ZtSqlQuery query(db->db(), "restore");
        QVERIFY(query.exec(QStringLiteral("ALTER TABLE Gone RENAME TO Failures_History")));
    }
    // Nothing has been done to the failure since the failed attempt, so the event stored now is
    // the one kept from then. This save also pushes out one more old row, the one with time 1002.
    QVERIFY(db->saveFailure(m_machine.get(), id));
    QVERIFY(failure->history().last().savedInDb);

    Machine loaded;
    Failure *water = loaded.failure(id);
    Failure *tray = loaded.failure(FailureCommonList::FailureDripTrayFull);
    LogCatcher log;
    QVERIFY(db->loadFailures(&loaded));
    QVERIFY(water->isActive());
    QVERIFY(!tray->isActive());
    // State rows exist for both failures, the tray's with state 0, and a single line is logged.
    QCOMPARE(log.count(QStringLiteral("Loaded from Machine database: Failure")), 1);
    // The events are switched on with 3, switched off with 4, and switched on again with 0, the
    // last one coming from the save that was repeated.
    QCOMPARE(water->history().size(), 3);
    QCOMPARE(water->history().first().value, 3);
    // Three events were added in a full table, so three of the tray's oldest rows had to go. The
    // sum is 3996 for the tray, 3 for the water and 1 for id 40000, which is 4000 again.
    QCOMPARE(tray->history().size(), 3999 - 3);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Failures_History")), QStringList({ "4000" }));
}

// Saved every 100 changes, the failure keeps as many saved events as the history table and nothing unsaved.
void TestMachineDatabase::historyBoundedAcrossSaves()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    Failure *failure = m_machine->failure(FailureCommonList::FailureEmptyWater);
    int failedSaves = 0;
    for (int i = 1; i <= 4300; ++i) {
        // Odd numbers switch on and even numbers switch off, so each round is a real change and
        // adds an event.
        failure->setIsActive(i % 2 == 1);
        // Makes 43 saves. The last one falls on change 4300, the end of the loop, which is why no
        // event may be left unsaved afterwards.
        if (i % 100 == 0)
            failedSaves += db->saveFailure(m_machine.get(), FailureCommonList::FailureEmptyWater) ? 0 : 1;
    }
    QCOMPARE(failedSaves, 0);
    QList<Failure::FailureEvent> const history = failure->history();
    // 4300 events were recorded, so the list in memory has to drop old ones too and cannot simply
    // mirror each change.
    QCOMPARE(history.size(), Failure::MaxSavedHistoryEvents);
    QVERIFY(std::all_of(history.begin(), history.end(), [](auto const &event) { return event.savedInDb; }));
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Failures_History")), QStringList({ "4000" }));
}

void TestMachineDatabase::cleaningStatistics_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("loaded");
    // Stored again with the loading machine's counts: the loaded cleaning time is a change, which is saved.
    QTest::addColumn<QString>("row");
    // The rows cover the accepted values 0 and 10 and one value on either side of 10: 3 is read as
    // 10, while 11 falls back to 0.
    QTest::newRow("3 loads as 10") << 3 << 10 << "10|0";
    QTest::newRow("10") << 10 << 10 << "10|0";
    QTest::newRow("0") << 0 << 0 << "0|0";
    QTest::newRow("11 loads as 0") << 11 << 0 << "0|0";
}

void TestMachineDatabase::cleaningStatistics()
{
    QFETCH(int, stored);
    QFETCH(int, loaded);
    QFETCH(QString, row);
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    QDateTime const cleaned = QDateTime::fromMSecsSinceEpoch(1600000000000);
    m_machine->setLastCleaningTime(cleaned);
    m_machine->setTabletCleaningNumberOfCycle(stored, false);
    m_machine->setTeabrewerCleaningNumberOfCycle(5);
    QVERIFY(db->saveCleaningStatistics(m_machine.get()));

    Machine other;
    QVERIFY(other.machineDatabase()->open(db->fileInfoConst().absoluteFilePath(), AbstractDatabase::MustExist));
    QVERIFY(other.machineDatabase()->loadCleaningStatistics(&other));
    QCOMPARE(other.lastCleaningTime(), cleaned);
    QCOMPARE(other.tabletCleaningNumberOfCycle(), loaded);
    // For the first row the file held "3|5". The second machine read 3 as 10, and the change of
    // its cleaning time saved its own counts. The tea brewer count is not taken over by this load,
    // so 5 is replaced by that machine's 0 and the row reads "10|0".
    QCOMPARE(rows(QStringLiteral("SELECT number_of_cycle_tablet, number_of_cycle_teabrewer FROM Cleaning_Statistics")),
        QStringList({ row }));
}

void TestMachineDatabase::cleaningWarningAdoptsItsRow()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    WarningCleaning brewer;
    brewer.setModule(CleaningSettings::RinsingBrewer);
    CleaningWarningTimer timer(&brewer);
    timer.setnumberOfErogations(4);
    // The first save inserts a row and gives its id to the timer. The second save finds that id
    // and updates the row, so one row with the count 9 remains instead of two.
    QVERIFY(db->saveCleaningWarning(&timer));
    QVERIFY(timer.cleaningId >= 0);
    timer.setnumberOfErogations(9);
    QVERIFY(db->saveCleaningWarning(&timer));
    QCOMPARE(rows(QStringLiteral("SELECT cleaning_module_type, erogation_done FROM Cleaning_Warning")),
        QStringList({ "2|9" }));

    // A new timer knows just its module. The load finds the row by that module and hands over the
    // id, so a later save of this timer would update the same row.
    CleaningWarningTimer loaded(&brewer);
    QVERIFY(db->loadCleaningWarning(&loaded));
    QCOMPARE(loaded.cleaningId, timer.cleaningId);
    QCOMPARE(loaded.numberOfErogations(), 9);
    WarningCleaning cold;
    cold.setModule(CleaningSettings::RinsingColdWater);
    CleaningWarningTimer none(&cold);
    // No row was stored for this module, and the load reports that with false.
    QVERIFY(!db->loadCleaningWarning(&none));
}

void TestMachineDatabase::countersAndCanisters()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    Machine loaded;
    // Without a stored row the load fails, which separates "nothing stored" from a stored count of
    // 0.
    QVERIFY(!db->loadSolidWaste(&loaded));
    m_machine->setSolidWasteCount(12);
    m_machine->setTossaniErogationCount(34);
    m_machine->setInstallationDate(QDateTime::fromMSecsSinceEpoch(1500000000000));
    QVERIFY(db->saveSolidWaste(m_machine.get()));
    QVERIFY(db->saveTossaniCounter(m_machine.get()));
    QVERIFY(db->saveInstallationStatistics(m_machine.get()));
    QVERIFY(db->loadSolidWaste(&loaded));
    QVERIFY(db->loadTossaniCounter(&loaded));
    QVERIFY(db->loadInstallationStatistics(&loaded));
    QCOMPARE(loaded.solidWasteCount(), 12);
    QCOMPARE(loaded.tossaniErogationCount(), 34);
    QCOMPARE(loaded.installationDate(), m_machine->installationDate());

    // The configuration stores what it takes over in its group file.
    QTemporaryDir groupFolder;
    QString const groupFile = groupFolder.filePath(QStringLiteral("group.sqlite"));
    // The group file is written plain as well, because sqliteCli() reads it further down.
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    QVERIFY(ConfigurationGroupFixture().writePlain(groupFile));
    ConfigurationGroupDatabase group;
    QVERIFY(group.open(groupFile, AbstractDatabase::MustExist));
    // The id has to match a configuration in the group file, and the database has to be set,
    // before the machine and espresso settings can be loaded from it.
    m_configuration->setId(ConfigurationGroupFixture::FirstConfigurationId);
    m_configuration->setDatabase(&group);
    QVERIFY(m_configuration->loadMachineSettings());
    QVERIFY(m_configuration->loadEspressoSettings());

    PhysicalMachine *physical = m_configuration->physicalMachine();
    // The pumps are added first, since each canister below names the pump it works with.
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::EspressoPump));
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump));
    Canister *grinder = physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOEspresso1Output, InputsOutputs::EspressoPump, Canister::RoastAndGroundCanister);
    QVERIFY(grinder);
    grinder->setDbId(1);
    grinder->setProductId(7);
    grinder->setCalibrationMin(850);
    grinder->setCalibrationMax(900);
    // With these threshold values 5000 is above the limit and the other canister's 10 is below it.
    // The two canisters therefore cover both outcomes of the load.
    grinder->threshold()->loadFromDB(false, true, 1000, 100, 0);
    grinder->threshold()->setCurrentDecimalGrams(5000);
    grinder->threshold()->selectionsUnderThreshold = 2;
    Canister *other = physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSoluble1Output, InputsOutputs::Instant1Pump, Canister::MilkCanister);
    QVERIFY(other);
    other->setDbId(2);
    other->threshold()->loadFromDB(false, true, 1000, 100, 0);
    other->threshold()->setCurrentDecimalGrams(10);
    QVERIFY(db->saveCanistersLevel());
    QVERIFY(db->saveCanistersCalibration());
    QVERIFY(db->saveCanistersCalibration()); // an update, not a second row
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Canister_Calibration")), QStringList({ "2" }));

    // The values in memory are spoiled on purpose, so the checks below can succeed only if the
    // loads bring the stored ones back.
    grinder->threshold()->setCurrentDecimalGrams(0);
    grinder->setCalibrationMin(0);
    QVERIFY(db->loadCanistersLevel());
    QVERIFY(db->loadCanistersCalibration());
    QCOMPARE(grinder->threshold()->currentDecimalGrams(), 5000);
    QCOMPARE(grinder->threshold()->selectionsUnderThreshold, 0); // above the threshold: cleared
    QVERIFY(!grinder->threshold()->isUnderThreshold());
    QCOMPARE(other->threshold()->currentDecimalGrams(), 10);
    QVERIFY(other->threshold()->isUnderThreshold());
    QCOMPARE(grinder->calibrationMin(), 850);
    // Loading the calibration does more than fill the canister: the 850 is also taken over into
    // the espresso settings and written to the group file, which the next check reads from
    // outside.
    QCOMPARE(m_configuration->espressoSettings()->calibrationGrinder1(), 850);
    QCOMPARE(sqliteCli(groupFile,
                 QStringLiteral("SELECT calibration_grinder_1 FROM Espresso_Settings WHERE id_espresso_settings = %1")
                     .arg(m_configuration->espressoSettings()->dbId())),
        QStringList { QStringLiteral("850") });

    // A refused row fails the stores that need it; the settings keep what their row holds.
    {
        // The trigger makes SQLite refuse the insert, which simulates a failing store without
        // damaging the file. The levels already have rows, yet an insert trigger is enough to stop
        // saveCanistersLevel().
        ZtSqlQuery refuse(db->db(), "refuse levels");
        QVERIFY(refuse.exec(QStringLiteral(
            "CREATE TRIGGER refuseLevel BEFORE INSERT ON Canister_Level BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    QVERIFY(!db->saveCanistersLevel());
    // The new value 870 is stored in the machine file, which is not affected by the trigger that
    // follows. Loading it then has to pass it on to the group file, and that is where it is
    // refused.
    grinder->setCalibrationMin(870);
    QVERIFY(db->saveCanistersCalibration());
    {
        ZtSqlQuery refuse(group.db(), "refuse espresso");
        QVERIFY(refuse.exec(QStringLiteral(
            "CREATE TRIGGER refuseEspresso BEFORE UPDATE ON Espresso_Settings BEGIN SELECT RAISE(ABORT, 'refused'); "
            "END")));
    }
    {
        LogCatcher refused;
        QVERIFY(!db->loadCanistersCalibration());
        QCOMPARE(refused.count(QStringLiteral(": Failed to store the calibration of grinder 1"), LogLevel::Error), 1);
    }
    // After the failed load the two sides differ: the canister has 870 from the machine file,
    // while the espresso settings and their row stay together at 850.
    QCOMPARE(grinder->calibrationMin(), 870);
    QCOMPARE(m_configuration->espressoSettings()->calibrationGrinder1(), 850);
    QCOMPARE(sqliteCli(groupFile,
                 QStringLiteral("SELECT calibration_grinder_1 FROM Espresso_Settings WHERE id_espresso_settings = %1")
                     .arg(m_configuration->espressoSettings()->dbId())),
        QStringList { QStringLiteral("850") });
    {
        ZtSqlQuery drop(db->db(), "drop trigger");
        QVERIFY(drop.exec(QStringLiteral("DROP TRIGGER refuseLevel")));
    }
    // The group database is a local object and is destroyed before m_configuration, so the
    // configuration must let go of it first.
    m_configuration->setDatabase(nullptr);

    QVERIFY(db->deleteCanistersLevel());
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Canister_Level")), QStringList({ "0" }));
    QVERIFY(db->loadCanisterLevel(grinder)); // no row: nothing changes
    QCOMPARE(grinder->threshold()->currentDecimalGrams(), 5000);

    // Left to the end because everything before it needs the configuration. cleanup() clears the
    // same pointer again, which does no harm.
    dbenv::setConfiguration(nullptr);
    LogCatcher log;
    QVERIFY(!db->saveCanistersLevel());
    QVERIFY(log.contains(QStringLiteral(": canisters level not saved, no configuration set"), LogLevel::Error));
}

void TestMachineDatabase::canisterCalibrationsAllOrNothing_data()
{
    QTest::addColumn<bool>("inCallersTransaction");
    QTest::newRow("own transaction") << false;
    QTest::newRow("inside a caller's transaction") << true;
}

// A canister whose row is refused leaves every canister's stored calibration as it was.
void TestMachineDatabase::canisterCalibrationsAllOrNothing()
{
    QFETCH(bool, inCallersTransaction);
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    PhysicalMachine *physical = m_configuration->physicalMachine();
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump));
    QList<Canister *> canisters;
    // Milk is added first and uses the first output; chocolate finds the list no longer empty and
    // gets the second. Both share one pump.
    for (Canister::LogicalCanisterId const logical : { Canister::MilkCanister, Canister::ChocolateCanister }) {
        Canister *canister = physicalmachinebuilder::addCanister(physical,
            canisters.isEmpty() ? InputsOutputs::IOSoluble1Output : InputsOutputs::IOSoluble2Output,
            InputsOutputs::Instant1Pump, logical);
        QVERIFY(canister);
        canister->setProductId(canisters.size() + 1);
        canister->setCalibrationMin(100);
        canister->setCalibrationMax(200);
        canisters.append(canister);
    }
    // This first save puts two complete rows in the file. Without them there would be no earlier
    // state for the refused save to preserve.
    QVERIFY(db->saveCanistersCalibration());
    QString const select = QStringLiteral(
        "SELECT logical_id, calibration_min, calibration_max FROM Canister_Calibration ORDER BY logical_id");
    QStringList const stored = rows(select);
    QCOMPARE(stored.size(), 2);
    // Only the chocolate canister's row is refused.
    ZtSqlQuery sql(db->db(), "trigger");
    // Both kinds of statement are covered, so the refusal does not depend on whether the save
    // inserts or updates. Both uses of %1 receive the event, which also gives the two triggers
    // different names.
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE") }) {
        QVERIFY(sql.exec(QStringLiteral("CREATE TRIGGER refuse_chocolate_%1 BEFORE %1 ON Canister_Calibration WHEN "
                                        "NEW.logical_id = %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(event)
                             .arg(int(Canister::ChocolateCanister))));
    }
    for (Canister *canister : qAsConst(canisters)) {
        canister->setCalibrationMin(300);
        canister->setCalibrationMax(400);
    }
    // An optional lets the same test run with and without an outer transaction, which starts at
    // emplace() and stays open across the refused save.
    std::optional<Transaction> caller;
    if (inCallersTransaction)
        caller.emplace(db);
    LogCatcher log;
    // The milk canister's row would be accepted on its own. It must still keep 100 and 200,
    // because the chocolate row next to it is refused.
    QVERIFY(!db->saveCanistersCalibration());
    QVERIFY(log.contains(QStringLiteral("Failed to save canister calibration !"), LogLevel::Error));
    if (caller) {
        // The caller's own work goes on and is kept.
        m_machine->setSolidWasteCount(77);
        // The refused save may undo its own part and nothing more. The outer transaction must
        // still accept further work, and its commit has to succeed.
        QVERIFY(db->saveSolidWaste(m_machine.get()));
        QVERIFY(caller->commit());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Solid_Waste_Level WHERE Waste_Count = 77")),
            QStringList({ "1" }));
    }
    QCOMPARE(rows(select), stored);
    QVERIFY(sql.exec(QStringLiteral("DROP TRIGGER refuse_chocolate_INSERT")));
    QVERIFY(sql.exec(QStringLiteral("DROP TRIGGER refuse_chocolate_UPDATE")));
    // With the triggers gone the same call stores both canisters, so the refused attempt left
    // nothing behind that blocks a second one.
    QVERIFY(db->saveCanistersCalibration());
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Canister_Calibration WHERE calibration_min = 300")),
        QStringList({ "2" }));
}

void TestMachineDatabase::waterCalibrationAndGrinders()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    QVERIFY(!db->loadWaterCalibration()); // no row yet
    PhysicalMachine *physical = m_configuration->physicalMachine();
    physical->flowMeterCalibration = 501;
    physical->setCalibrationInstantLowDoseValue(11);
    physical->milkHighMediumPwm = 2040;
    QVERIFY(db->saveWaterCalibration());
    // Set to 0 in memory, so the values compared below must come from the file.
    physical->flowMeterCalibration = 0;
    physical->setCalibrationInstantLowDoseValue(0);
    physical->milkHighMediumPwm = 0;
    QVERIFY(db->loadWaterCalibration());
    QCOMPARE(physical->flowMeterCalibration, 501);
    QCOMPARE(physical->calibrationInstantLowDoseValue(), 11);
    QCOMPARE(physical->milkHighMediumPwm, 2040);

    // A second grinder: a canister on the second espresso output.
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::EspressoPump));
    QVERIFY(
        physicalmachinebuilder::addCanister(physical, InputsOutputs::IOEspresso2Output, InputsOutputs::EspressoPump));
    // has2Grinder() follows from the canisters: one on the second espresso output is enough here,
    // with no canister on the first.
    QVERIFY(physical->has2Grinder());
    GrinderRegulation *regulation = m_machine->grinderRegulation();
    // The two grinders get different kinds of values, so a mix-up between their entries would be
    // noticed.
    regulation->setAverageInfusionTime(GrinderRegulation::Grinder2, 250);
    regulation->setGrinderMovement(GrinderRegulation::Grinder1, -3, false);
    regulation->setRegulationFailure(GrinderRegulation::Grinder2, true);
    QVERIFY(db->saveGrinderStatistics(m_machine.get()));
    // The 123 milliseconds at the end check that the time is stored with full precision and not
    // cut to seconds.
    QDateTime const moved = QDateTime::fromMSecsSinceEpoch(1700000000123);
    QVERIFY(db->saveSyrupTime(true, moved));

    Machine other;
    MachineDatabase *reopened = other.machineDatabase();
    QVERIFY(reopened->open(db->fileInfoConst().absoluteFilePath(), AbstractDatabase::MustExist));
    // Called straight after open() and before the loads that follow, the same order the modem and
    // service settings tests keep on a reopened file.
    QVERIFY(reopened->loadSerializedSettings(-1));
    QVERIFY(reopened->loadGrinderStatistics(&other));
    QCOMPARE(other.grinderRegulation()->averageInfusionTime(GrinderRegulation::Grinder2), 250);
    QCOMPARE(other.grinderRegulation()->values(GrinderRegulation::Grinder1).movement, -3);
    QVERIFY(other.grinderRegulation()->values(GrinderRegulation::Grinder2).regulationFailure);
    QCOMPARE(reopened->loadSyrupTime(true), moved);
    // No time was saved for the other syrup value; it reads as time 0 and not as the one saved for
    // true.
    QCOMPARE(reopened->loadSyrupTime(false).toMSecsSinceEpoch(), 0);
}

void TestMachineDatabase::selfLearningSlots()
{
    openNew();
    QString const path = m_machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    // The file is closed here so that the counting database can take it over as its one user.
    QVERIFY(m_machine->machineDatabase()->close());
    CommitCountingDatabase counting(m_machine.get());
    QVERIFY(counting.open(path, AbstractDatabase::MustExist));
    MachineDatabase *db = &counting;
    QList<int> table;
    // Index i holds i + 1000, and index i belongs to id i + 1. Each value therefore shows which
    // slot it came from, and none of them is 0.
    for (int i = 0; i < 504; ++i)
        table.append(i + 1000);
    m_machine->selfLearningEnergySavingManager()->setSelfLearningEnergySavingTable(table);
    // Discards what open() has committed, so the number below belongs to the update alone.
    counting.commits = 0;
    QVERIFY(db->updateSelfLearningEnergySavingSlotsOfLastDay(7));
    QCOMPARE(counting.commits, 1); // one write-back for the whole day
    // The day has 24 slots and the table covers three weeks, so 72 rows change. The other rows
    // still hold the 0 they got when the file was created.
    QCOMPARE(
        rows(QStringLiteral("SELECT count(*) FROM Self_Learning_Energy_Saving WHERE number_of_beverages_sold > 0")),
        QStringList({ "72" }));
    // Day 7 of the first week starts at 6 * 24 + 1 = 145 and ends at 168.
    QCOMPARE(rows(QStringLiteral("SELECT min(id_self_learning_energy_saving), max(id_self_learning_energy_saving) FROM "
                                 "Self_Learning_Energy_Saving WHERE number_of_beverages_sold > 0 AND "
                                 "id_self_learning_energy_saving <= 168")),
        QStringList({ "145|168" }));
    // Id 145 is index 144 and holds 1144. A week later, at 145 + 168 = 313, the value is 1312, and
    // the last slot, 504, has 1503.
    QCOMPARE(rows(QStringLiteral("SELECT number_of_beverages_sold FROM Self_Learning_Energy_Saving WHERE "
                                 "id_self_learning_energy_saving IN (145, 313, 504)")),
        QStringList({ "1144", "1312", "1503" }));
    QVERIFY(db->saveSelfLearningEnergySavingSlotShiftLatestDay(7));

    Machine loaded;
    QVERIFY(db->loadSelfLearningEnergySavingTable(&loaded));
    // The load returns the full table although a single day was saved, because the remaining rows
    // exist from the start.
    QCOMPARE(loaded.selfLearningEnergySavingTable().size(), 504);
    QCOMPARE(loaded.selfLearningEnergySavingTable().at(503), 1503);
    QVERIFY(db->loadSelfLearningEnergySavingSlotShiftLatestDay(&loaded));
    QCOMPARE(loaded.selfLearningSlotsShiftLatestDay(), 7);
}

void TestMachineDatabase::questionnaireDate()
{
    openNew();
    QVERIFY(m_machine->machineDatabase()->saveUserExperienceQuality({ QStringLiteral("How was it?"), 4 }));
    QStringList const stored
        = rows(QStringLiteral("SELECT question_text, satisfaction_level, date FROM User_Experience_Quality"));
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored.first().startsWith(QStringLiteral("How was it?|4|")));
    // The date is the last column, so everything from the third field on is taken. Parsing it with
    // this format checks that it is stored as readable text and not as a number.
    QDateTime const date
        = QDateTime::fromString(stored.first().section(QLatin1Char('|'), 2), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(date.isValid(), qPrintable(stored.first()));
}

void TestMachineDatabase::loadInOrder()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    m_machine->failure(FailureCommonList::FailureEmptyWater)->setIsActive(true);
    QVERIFY(db->saveFailure(m_machine.get(), FailureCommonList::FailureEmptyWater));
    // Off the board the switch is refused and the flag stays off.
    QVERIFY(!m_machine->networkManager()->enableFirewall(false));
    QVERIFY(!m_machine->networkManager()->firewallIsActive());
    QVERIFY(db->saveFirewallSettings(m_machine->networkManager()));

    // The stored settings reach the manager, which applies them on the board platform only.
    std::unique_ptr<CoreEnvironmentFixture> const board = boardPlatform();
    Machine loaded;
    hideSystemInterfaces(loaded.networkManager());
    // Set to the opposite of the stored value, so a flag that is off after the load must have come
    // from the file.
    loaded.networkManager()->setFirewallIsActive(true);
    QVERIFY(loaded.machineDatabase()->open(db->fileInfoConst().absoluteFilePath(), AbstractDatabase::MustExist));
    LogCatcher log;
    QVERIFY(loaded.machineDatabase()->load(&loaded));
    // The manager goes on working after load() has returned. Waiting for it here keeps the checks
    // from running in the middle of that work.
    QTRY_VERIFY(!loaded.networkManager()->isWorking());
    QVERIFY(log.contains(QStringLiteral("Machine database successfully loaded in"), LogLevel::Info));
    QVERIFY(loaded.failure(FailureCommonList::FailureEmptyWater)->isActive());
    QVERIFY(!loaded.networkManager()->firewallIsActive());
    QCOMPARE(loaded.modemManager()->modemSettings()->pin(), QStringLiteral("4719"));
    QCOMPARE(loaded.selfLearningEnergySavingTable().size(), 504);

    // A missing table stops the load with the failing step's text.
    {
        ZtSqlQuery query(loaded.machineDatabase()->db(), "drop");
        // This drops the table through the connection the load uses, so the second load below
        // meets a file that lacks one of its tables.
        QVERIFY(query.exec(QStringLiteral("DROP TABLE Self_Learning_Energy_Saving_Latest_Day")));
    }
    QVERIFY(!loaded.machineDatabase()->load(&loaded));
    QVERIFY(
        log.contains(QStringLiteral(": Failed to load self learning energy saving latest day table"), LogLevel::Error));
    // A failed load can have started the manager before it stopped, so the test waits again before
    // the machine is destroyed.
    QTRY_VERIFY(!loaded.networkManager()->isWorking());
}

void TestMachineDatabase::serviceSettingsDefaults()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    EmailGeneralSettings email;
    // A port of 0 cannot be mistaken for the default, so the 25 below must have been set by the
    // load.
    email.setSmtpPort(0);
    QVERIFY(db->loadEmailSettings(&email));
    QCOMPARE(email.smtpPort(), 25);
    QCOMPARE(email.senderAddress(), QStringLiteral("Sender Name"));
    QCOMPARE(email.smtpPassword(), QStringLiteral("trelvino"));
    QVERIFY(!email.isAuthRequested());
    QVERIFY(!email.isSMTPSecure());
    QCOMPARE(db->loadApplicationVersion(), QStringLiteral("0"));

    // The built-in defaults are named settings.
    qputenv("ZT_DEFAULT_MODEM_PIN", "1234");
    ModemParameters modem;
    QVERIFY(db->loadModemSettings(&modem));
    // The variable is read during the load: the first call above sees it, and the second call
    // after its removal returns to the built-in value.
    qunsetenv("ZT_DEFAULT_MODEM_PIN");
    QCOMPARE(modem.pin(), QStringLiteral("1234"));
    QVERIFY(db->loadModemSettings(&modem));
    QCOMPARE(modem.pin(), QStringLiteral("4719"));
    QVERIFY(modem.user().isEmpty());
    // So is the PIN a modem setting holds before any is read.
    qputenv("ZT_INITIAL_MODEM_PIN", "2468");
    ModemParameters fresh;
    // Can be removed at once, because the constructor has already read it. The value built into
    // the constructor differs from the one a load falls back to, so the two defaults must be kept
    // apart.
    qunsetenv("ZT_INITIAL_MODEM_PIN");
    QCOMPARE(fresh.pin(), QStringLiteral("2468"));
    QCOMPARE(ModemParameters().pin(), QStringLiteral("4826"));
}

void TestMachineDatabase::modemSecretsStoredProtected()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    QString const path = db->fileInfoConst().absoluteFilePath();
    QString const select
        = QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%ModemSettings%'");
    // The stored keys, as the outside judge reads the working copy.
    auto const stored = [&] {
        // Reads the file anew at each call. Unless exactly one row matches, the result is an empty
        // object, and the comparisons with the saved values fail.
        QStringList const lines = sqliteCli(path, select);
        return lines.size() == 1 ? QJsonDocument::fromJson(lines.first().toUtf8()).object() : QJsonObject();
    };

    ModemParameters modem;
    modem.setPin(QStringLiteral("97531"));
    modem.setUser(QStringLiteral("apn-user"));
    modem.setPassword(QStringLiteral("pa55-word"));
    LogCatcher log;
    QVERIFY(db->saveModemSettings(&modem));
    QJsonObject const keys = stored();
    // The user name is stored readable; the PIN and the password are the two values that are
    // protected.
    QCOMPARE(keys.value(QStringLiteral("Username")).toString(), QStringLiteral("apn-user"));
    QString const pin = keys.value(QStringLiteral("PIN")).toString();
    QString const password = keys.value(QStringLiteral("Password")).toString();
    // Two conditions are needed, since an empty text would also not contain the PIN.
    // revealSecret() then proves that the stored form still leads back to the original.
    QVERIFY2(!pin.isEmpty() && !pin.contains(QStringLiteral("97531")), qPrintable(pin));
    QVERIFY2(!password.isEmpty() && !password.contains(QStringLiteral("pa55-word")), qPrintable(password));
    QCOMPARE(dbsecrets::revealSecret(pin), QStringLiteral("97531"));
    QCOMPARE(dbsecrets::revealSecret(password), QStringLiteral("pa55-word"));

    ModemParameters loaded;
    QVERIFY(db->loadModemSettings(&loaded));
    QCOMPARE(loaded.pin(), QStringLiteral("97531"));
    QCOMPARE(loaded.user(), QStringLiteral("apn-user"));
    QCOMPARE(loaded.password(), QStringLiteral("pa55-word"));
    // The catcher was created before the save, so this covers the messages of both storing and
    // loading.
    for (QString const &message : log.messages()) {
        QVERIFY2(!message.contains(QStringLiteral("97531")), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("pa55-word")), qPrintable(message));
    }

    // A SIM without PIN and no password: stored empty, read back empty rather than as the built-in PIN.
    modem.setPin(QString());
    modem.setPassword(QString());
    QVERIFY(db->saveModemSettings(&modem));
    QCOMPARE(stored().value(QStringLiteral("PIN")).toString(), QString());
    QVERIFY(db->loadModemSettings(&loaded));
    QCOMPARE(loaded.pin(), QString());
    QCOMPARE(loaded.password(), QString());

    // A row an earlier version stored plainly still reads.
    runOnFile(path,
        { QStringLiteral("UPDATE Json_Persistent_Settings SET data = "
                         "'{\"PIN\":\"2580\",\"Username\":\"old\",\"Password\":\"plain-pw\"}' "
                         "WHERE module LIKE '%ModemSettings%'") });
    // A new machine with its own database object reads the row that was just replaced, so nothing
    // kept in memory by the first one can answer instead.
    Machine other;
    MachineDatabase *reopened = other.machineDatabase();
    QVERIFY(reopened->open(path, AbstractDatabase::MustExist));
    QVERIFY(reopened->loadSerializedSettings(-1));
    ModemParameters older;
    QVERIFY(reopened->loadModemSettings(&older));
    QCOMPARE(older.pin(), QStringLiteral("2580"));
    QCOMPARE(older.user(), QStringLiteral("old"));
    QCOMPARE(older.password(), QStringLiteral("plain-pw"));
}

void TestMachineDatabase::serviceSettingsRoundTrip()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    EmailGeneralSettings email;
    email.setSmtpAddress(QStringLiteral("mail.example.org"));
    email.setSmtpPort(587);
    email.setIsAuthRequested(true);
    email.setSmtpPassword(QStringLiteral("s3cret"));
    QVERIFY(db->saveEmailSettings(&email));
    ModemParameters modem;
    modem.setPin(QStringLiteral("0000"));
    modem.setUser(QStringLiteral("apn-user"));
    QVERIFY(db->saveModemSettings(&modem));
    QVERIFY(db->saveApplicationVersion(QStringLiteral("1.4.13")));
    TelevendSettings televend;
    televend.setEnabled(true);
    QVERIFY(db->saveTelevendSettings(televend));

    NetworkManager *network = m_machine->networkManager();
    network->ethernetParameters()->setIpAddress(QStringLiteral("10.0.0.5"));
    network->ethernetParameters()->setMaskIpAddress(QStringLiteral("255.255.255.0"));
    network->ethernetParameters()->setIsDHCP(false);
    network->ethernetParameters()->setIsActive(true);
    network->wifiParameters()->setSSID(QStringLiteral("Cafe"));
    // The quote and the comment mark would change or break an SQL statement if the text were
    // pasted into it. The key has to come back from the file exactly as it is here.
    network->wifiParameters()->setPass(QStringLiteral("pw' OR 1=1 --"));
    network->wifiParameters()->setInnerAuthentication(AccessPoint::GTC);
    QVERIFY(db->saveNetworkSettings(network));
    // The key is stored protected.
    QString const storedKey = rows(QStringLiteral("SELECT wifi_pass FROM Network_Informations")).value(0);
    QVERIFY(!storedKey.isEmpty());
    QVERIFY(!storedKey.contains(QStringLiteral("1=1")));

    Machine other;
    MachineDatabase *reopened = other.machineDatabase();
    QVERIFY(reopened->open(db->fileInfoConst().absoluteFilePath(), AbstractDatabase::MustExist));
    // The serialized settings are loaded before the email, modem, version and Televend values are
    // requested one by one.
    QVERIFY(reopened->loadSerializedSettings(-1));
    EmailGeneralSettings loadedEmail;
    QVERIFY(reopened->loadEmailSettings(&loadedEmail));
    QCOMPARE(loadedEmail.smtpAddress(), QStringLiteral("mail.example.org"));
    QCOMPARE(loadedEmail.smtpPort(), 587);
    QVERIFY(loadedEmail.isAuthRequested());
    QCOMPARE(loadedEmail.smtpPassword(), QStringLiteral("s3cret"));
    ModemParameters loadedModem;
    QVERIFY(reopened->loadModemSettings(&loadedModem));
    QCOMPARE(loadedModem.pin(), QStringLiteral("0000"));
    QCOMPARE(loadedModem.user(), QStringLiteral("apn-user"));
    QCOMPARE(reopened->loadApplicationVersion(), QStringLiteral("1.4.13"));
    TelevendSettings loadedTelevend;
    reopened->loadTelevendSettings(loadedTelevend);
    QVERIFY(loadedTelevend.enabled());

    // Applied through the manager, on the board platform.
    std::unique_ptr<CoreEnvironmentFixture> const board = boardPlatform();
    NetworkManager *loadedNetwork = other.networkManager();
    hideSystemInterfaces(loadedNetwork);
    QVERIFY(reopened->loadNetworkSettings(loadedNetwork));
    // The settings are applied in steps after the call has returned, so the parameters are
    // compared once the manager is idle.
    QTRY_VERIFY(!loadedNetwork->isWorking());
    QCOMPARE(loadedNetwork->ethernetParameters()->ipAddress(), QStringLiteral("10.0.0.5"));
    QVERIFY(!loadedNetwork->ethernetParameters()->isDHCP());
    QVERIFY(loadedNetwork->ethernetParameters()->isActive());
    QCOMPARE(loadedNetwork->wifiParameters()->SSID(), QStringLiteral("Cafe"));
    QCOMPARE(loadedNetwork->wifiParameters()->pass(), QStringLiteral("pw' OR 1=1 --"));
    QCOMPARE(loadedNetwork->wifiParameters()->innerAuthentication(), AccessPoint::GTC);
    // No firewall setting was saved in this test, so the row still has the value it was created
    // with, which is on. loadInOrder() covers the case of a stored off.
    QVERIFY(reopened->loadFirewallSettings(loadedNetwork));
    QVERIFY(loadedNetwork->firewallIsActive()); // the column's default
}

void TestMachineDatabase::nimbexSecretInFactorySettings()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    QString const factoryFile = path->machineFactorySettingsFile();
    NimbexSettings nimbex;
    nimbex.setEnabled(true);
    nimbex.setCredentialsSecret(QStringLiteral("token-1"));
    QVERIFY(db->saveNimbexSettings(nimbex));
    QCOMPARE(QSettings(factoryFile, QSettings::IniFormat).value(QStringLiteral("nimbex_credentialsSecret")).toString(),
        QStringLiteral("token-1"));
    // Taken after the first save; a later write to the file would change this time.
    QDateTime const written = QFileInfo(factoryFile).lastModified();

    // The same secret again leaves the file alone; an empty secret keeps the stored one.
    QFile::setPermissions(factoryFile, QFileDevice::ReadOwner);
    // The file is read-only at this point, so an attempt to write it would make the save fail.
    // Success therefore means that the secret was compared first and found unchanged.
    QVERIFY(db->saveNimbexSettings(nimbex));
    nimbex.setCredentialsSecret(QString());
    QVERIFY(db->saveNimbexSettings(nimbex));
    // Write permission is given back, so that init() and later tests can handle the file as usual.
    QFile::setPermissions(factoryFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(QFileInfo(factoryFile).lastModified(), written);
    QCOMPARE(QSettings(factoryFile, QSettings::IniFormat).value(QStringLiteral("nimbex_credentialsSecret")).toString(),
        QStringLiteral("token-1"));

    NimbexSettings loaded;
    LogCatcher catcher;
    db->loadNimbexSettings(loaded);
    QVERIFY(!catcher.messages().join(QLatin1Char('\n')).contains(QStringLiteral("token-1")));
    QVERIFY(loaded.enabled());
    // The secret does not travel with the loaded settings: the object says enabled and has an
    // empty secret. Saving that object again is harmless, because an empty secret leaves the
    // stored one in place.
    QVERIFY(loaded.credentialsSecret().isEmpty());
}

void TestMachineDatabase::unsyncedFactorySettingsRefuseTheStore_data()
{
    QTest::addColumn<QString>("key"); // the factory setting the store writes first
    QTest::newRow("serial number") << "machine_serial_number";
    QTest::newRow("credentials secret") << "nimbex_credentialsSecret";
}

// A factory settings file that cannot be synced refuses the store, and goes back to the value it had.
void TestMachineDatabase::unsyncedFactorySettingsRefuseTheStore()
{
    QFETCH(QString, key);
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    QString const factoryFile = path->machineFactorySettingsFile();
    bool const serial = key == QLatin1String("machine_serial_number");
    NimbexSettings nimbex;
    // Gives both rows of the table one way to store a value, so the steps below are the same for
    // the serial number and for the secret. The value goes through the public save method in
    // either case.
    auto const store = [&](QString const &value) {
        if (serial) {
            m_machine->setMachineSerialNumber(value);
            return db->saveGeneralInformation(m_machine.get());
        }
        nimbex.setCredentialsSecret(value);
        return db->saveNimbexSettings(nimbex);
    };
    // Stored before the hook is set, so there is an earlier value to go back to.
    QVERIFY(store(QStringLiteral("first")));
    QStringList const stored = rows(QStringLiteral("SELECT machine_serial_number FROM Machine_Status"));

    // The hook answers false for the factory settings file and true for other names, so the sync
    // of this one file counts as failed.
    System::setSyncHook([&](QString const &name) { return name != factoryFile; });
    // The hook refers to local variables by reference, and a failing check returns early. The
    // guard removes it on every way out, before factoryFile is destroyed.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    LogCatcher log;
    QVERIFY(!store(QStringLiteral("second")));
    QCOMPARE(log.count(serial ? QStringLiteral(": Failed to store the serial number in")
                              : QStringLiteral(": Failed to store the credentials secret in"),
                 LogLevel::Error),
        1);
    // The new value may have reached the file before the sync failed, so the earlier one has to be
    // written back.
    QCOMPARE(QSettings(factoryFile, QSettings::IniFormat).value(key).toString(), QStringLiteral("first"));
    // The database must not run ahead of the settings file: its row is the same as before the
    // refused store.
    QCOMPARE(rows(QStringLiteral("SELECT machine_serial_number FROM Machine_Status")), stored);
}

void TestMachineDatabase::emptyNetworkTable()
{
    openNew();
    MachineDatabase *db = m_machine->machineDatabase();
    {
        ZtSqlQuery query(db->db(), "empty");
        QVERIFY(query.exec(QStringLiteral("DELETE FROM Network_Informations")));
    }
    NetworkManager *network = m_machine->networkManager();
    // An address that no default uses. It must still be there after both loads have failed, which
    // shows that a missing row leaves the parameters alone instead of resetting them.
    network->ethernetParameters()->setIpAddress(QStringLiteral("1.2.3.4"));
    QVERIFY(!db->loadNetworkSettings(network));
    QVERIFY(!db->loadFirewallSettings(network));
    QCOMPARE(network->ethernetParameters()->ipAddress(), QStringLiteral("1.2.3.4"));
}

QTEST_GUILESS_MAIN(TestMachineDatabase)
#include "tst_machinedatabase.moc"
