/*
 * Holds the names under which data is stored against literals and expected lists: constants, the
 * tables and columns of a new machine database, the JSON keys of its saved settings and the
 * pattern for backup file names. A test with a _data partner runs once for each row of that table,
 * each time between init and cleanup, which supply a new directory, machine and configuration. The
 * tests on files call createMachineDatabase, close the database and only then query it with cli,
 * which uses the path left in m_file; the reader is thus independent of the classes that wrote the
 * file.
 */
#include "LogTestHelpers.h"
#include "PhysicalMachineBuilder.h"
#include "TestDatabase.h"

#include "LogNode.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/NimbexSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/SharedNames.h"
#include "configuration/TelevendSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "database/DatabaseEnvironment.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "machine/connectivity/modem3G/ModemParameters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// A database that keeps every default answer of the base class.
class DefaultAnswersDatabase : public AbstractDatabase
{
public:
    // The connection and the file info stay default constructed. defaultAnswers never opens
    // anything, so what it reads comes from the base class and not from a file.
    QSqlDatabase &db() override { return m_db; }
    QSqlDatabase const &dbConst() const override { return m_db; }
    QFileInfo const &fileInfoConst() const override { return m_fileInfo; }
    bool onCreateTables(ZtSqlQuery &) override { return true; }
    bool onUpdateTables(ZtSqlQuery &, int) override { return true; }

private:
    QSqlDatabase m_db;
    QFileInfo m_fileInfo;
};

// Works on its own copy, so the caller's list keeps its order. With both sides sorted, QCOMPARE
// ignores the order of names but still notices a missing, extra or doubled one.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList texts(std::initializer_list<char const *> names)
{
    QStringList list;
    for (char const *name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

// Every table of a new machine database with its columns, the framework's own tables aside.
// machine_id became machine_asset_number and bluetooth_is_enabled became bluetooth_is_enabled_deprecated;
// Operator_Info exists only on the way through an upgrade from the oldest files.
QList<QPair<QString, QStringList>> machineTables()
{
    using namespace machinedb;
    // Order is free here, because both tests that use the lists sort them first. A new column has
    // to be added to its list and a new table needs an entry of its own, or
    // newMachineDatabaseTables or newMachineDatabaseHasNoOtherTables fails. The entries are the
    // constants themselves and so check the structure, not the spelling; storedSpellings_data pins
    // some of the spellings as text.
    return {
        { Machine_Status,
            texts({ unique_constrain, machine_serial_number, machine_asset_number, machine_name, last_maintenance,
                last_readout, beverages_erogation_count, is_first_start, supply_voltage, hydraulic_circuit }) },
        { Failures_State, texts({ id_failure, state }) },
        { Failures_History, texts({ history_index, id_failure, history_state, event_datetime, event_details }) },
        { Cleaning_Statistics,
            texts({ unique_constrain, datetime_recent_cleaning, number_of_cycle_tablet, number_of_cycle_teabrewer }) },
        { Canister_Level, texts({ Canister_ID, Canister_dGrams, Selection_Do_In_Treshold }) },
        { Solid_Waste_Level, texts({ unique_constrain, Waste_Count }) },
        { tossani_table, texts({ unique_constrain, tossani_selections_count }) },
        { Installation_Statistics, texts({ unique_constrain, installation_date }) },
        { Network_Informations,
            texts({ is_enabled, is_dhcp, ip_adress, mask_ip_adress, gateway_ip_adress, dns_ip_adress, wifi_is_enabled,
                wifi_is_dhcp, wifi_ip_address, wifi_mask_ip_adress, wifi_gateway_ip_adress, wifi_dns_ip_adress,
                wifi_ssid, wifi_pass, wifi_encryption, wifi_authentication, wifi_inner_auth, wifi_username,
                bluetooth_name, bluetooth_is_discoverable, bluetooth_is_pin_enabled, bluetooth_pin, firewall_enabled,
                bluetooth_is_enabled_deprecated }) },
        { Cleaning_Warning, texts({ cleaning_id, cleaning_module_type, datetime_last_cleaning, erogation_done }) },
        { Water_Calibration,
            texts(
                { unique_constrain, flow_meter_calibration, instant_low_speed_dose_calibration, instant_low_medium_pwm,
                    instant_high_speed_dose_calibration, instant_high_medium_pwm, milk_low_speed_dose_calibration,
                    milk_low_medium_pwm, milk_high_speed_dose_calibration, milk_high_medium_pwm }) },
        { Canister_Calibration, texts({ logical_id, product_id, calibration_min, calibration_max }) },
        { User_Experience_Quality, texts({ user_experience_quality_id, question_text, satisfaction_level, date }) },
        { Self_Learning_Energy_Saving, texts({ id_self_learning_energy_saving, number_of_beverages_sold }) },
        { Self_Learning_Energy_Saving_Latest_Day, texts({ slots_shift_latest_day }) },
    };
}

} // namespace

class TestSharedNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedSpellings_data();
    void storedSpellings();
    void sameTextInEveryGroup_data();
    void sameTextInEveryGroup();
    void newMachineDatabaseTables_data();
    void newMachineDatabaseTables();
    void newMachineDatabaseHasNoOtherTables();
    void storedMachineSettings_data();
    void storedMachineSettings();
    void databaseConstants_data();
    void databaseConstants();
    void backupPattern_data();
    void backupPattern();
    void defaultAnswers();

private:
    QString createMachineDatabase();
    QStringList cli(QString const &statement);

    QTemporaryDir m_root;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Machine> m_machine;
    std::unique_ptr<Configuration> m_configuration;
    // Path of the database last opened by createMachineDatabase. It is not cleared between tests,
    // so cli is meaningful only after that call in the same test.
    QString m_file;
};

void TestSharedNames::initTestCase()
{
    LogNode::instance(); // lines go to the node, not to the console
    initTestPaths(m_root);
    // The file is read from outside by sqliteCli, so it has to be written in plain SQLite form.
    EncryptedMachine.set(false);
}

void TestSharedNames::init()
{
    // Each data row gets its own directory, so a row never meets a file left by the one before and
    // CreateIfMissing really creates.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir().mkpath(path->machineDatabasePath());
    dbenv::setDodivevavModuleEnabled(false);
    m_machine = std::make_unique<Machine>();
    m_configuration = std::make_unique<Configuration>(1, nullptr);
    dbenv::setConfiguration(m_configuration.get());
}

void TestSharedNames::cleanup()
{
    // The order matters: the bare pointer given to dbenv in init is withdrawn before its object
    // dies, and the directory goes last, when the machine with its database no longer exists.
    dbenv::setConfiguration(nullptr);
    m_machine.reset();
    m_configuration.reset();
    m_dir.reset();
}

// Opens a new database in m_dir and returns its absolute path, or an empty string if that fails.
// QVERIFY cannot be used here, because the macro returns without a value; callers test the result
// instead. The database stays open, so a caller that wants to query the file has to close it
// first.
QString TestSharedNames::createMachineDatabase()
{
    MachineDatabase *db = m_machine->machineDatabase();
    if (!db->open(m_dir->filePath(QStringLiteral("machine")), AbstractDatabase::CreateIfMissing))
        return QString();
    // The name passed to open has no suffix, so the path is taken from the database itself rather
    // than put together here.
    m_file = db->fileInfoConst().absoluteFilePath();
    return m_file;
}

QStringList TestSharedNames::cli(QString const &statement) { return sqliteCli(m_file, statement); }

// Names that stored files depend on, against their stored spelling.
void TestSharedNames::storedSpellings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");

    // The three blanks at the end belong to the name, as does the blank inside "settling Time".
    // Files already written carry them, so trimming the constant would make it miss the stored
    // entry.
    QTest::newRow("blank-ended society name")
        << QString(configdb::societyNameOnBlockingFailures) << "societyNameOnBlockingFailures   ";
    QTest::newRow("blank-ended society address")
        << QString(configdb::societyAddressOnBlockingFailures) << "societyAddressOnBlockingFailures   ";
    QTest::newRow("settling Time") << QString(configdb::settling_Time) << "settling Time";
    QTest::newRow("id_ScreenSaver") << QString(configdb::id_ScreenSaver) << "id_ScreenSaver";
    QTest::newRow("thresold espresso") << QString(configdb::thresold_esTlow_failure_solved)
                                       << "thresold_esTlow_failure_solved";
    QTest::newRow("thresold instant") << QString(configdb::thresold_instant_Tlow_failure_solved)
                                      << "thresold_instant_Tlow_failure_solved";
    // Both spellings occur side by side: wifi_ip_address with two d, ip_adress and
    // wifi_dns_ip_adress with one. Making them uniform would break the match with existing files.
    QTest::newRow("ip_adress") << QString(machinedb::ip_adress) << "ip_adress";
    QTest::newRow("mask_ip_adress") << QString(machinedb::mask_ip_adress) << "mask_ip_adress";
    QTest::newRow("wifi_dns_ip_adress") << QString(machinedb::wifi_dns_ip_adress) << "wifi_dns_ip_adress";
    QTest::newRow("wifi_ip_address") << QString(machinedb::wifi_ip_address) << "wifi_ip_address";
    QTest::newRow("Network_Informations") << QString(machinedb::Network_Informations) << "Network_Informations";
    QTest::newRow("Selection_Do_In_Treshold")
        << QString(machinedb::Selection_Do_In_Treshold) << "Selection_Do_In_Treshold";
    QTest::newRow("unique_constrain") << QString(machinedb::unique_constrain) << "unique_constrain";
}

void TestSharedNames::storedSpellings()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QCOMPARE(name, stored);
}

// A text declared in several groups is a constant of each, with one spelling.
void TestSharedNames::sameTextInEveryGroup_data()
{
    QTest::addColumn<QStringList>("declarations");

    // The row name is only a label. What is compared is one declaration with the others, so a text
    // changed in all groups alike would still pass.
    QTest::newRow("id") << texts({ modelsettingskeys::id, machinedb::id, configsettings::id, configdb::id });
    QTest::newRow("emailGlobalSettings") << texts(
        { machinedb::emailGlobalSettings, configsettings::emailGlobalSettings });
    QTest::newRow("enabled") << texts({ machinedb::enabled, configdb::enabled });
    QTest::newRow("Operator_Info") << texts({ machinedb::Operator_Info, configdb::Operator_Info });
    QTest::newRow("technician_name") << texts({ machinedb::technician_name, configdb::technician_name });
    QTest::newRow("calibration_min") << texts({ machinedb::calibration_min, configdb::calibration_min });
    QTest::newRow("logical_id") << texts({ machinedb::logical_id, configdb::logical_id });
    QTest::newRow("supply_voltage") << texts({ machinedb::supply_voltage, earlierconfigdb::supply_voltage });
    QTest::newRow("milk_high_medium_pwm") << texts({ machinedb::milk_high_medium_pwm, configdb::milk_high_medium_pwm });
    QTest::newRow("brand") << texts({ imagecolumns::brand, configdb::brand });
    QTest::newRow("second_source_image") << texts({ imagecolumns::second_source_image, configdb::second_source_image });
    QTest::newRow("image") << texts({ imagecolumns::image, configdb::image });
    QTest::newRow("Product") << texts({ configdb::Product, earlierconfigdb::Product });
    QTest::newRow("Price") << texts({ statsdb::Price, earlierconfigdb::Price });
    QTest::newRow("array") << texts({ statsdb::array, machinedb::array });
    QTest::newRow("data") << (QStringList { configdb::data, AbstractDatabase::ColumnDataSerializedSettings });
    QTest::newRow("usbPath") << texts({ modelsettingskeys::UsbPath, HardwareSettingsKeys::UsbPath });
}

void TestSharedNames::sameTextInEveryGroup()
{
    QFETCH(QStringList, declarations);
    // The first entry is the reference and is also compared with itself, so a row needs at least
    // two entries to check anything.
    for (QString const &declaration : qAsConst(declarations))
        QCOMPARE(declaration, declarations.first());
}

void TestSharedNames::newMachineDatabaseTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");

    for (auto const &table : machineTables())
        QTest::newRow(qPrintable(table.first)) << table.first << table.second;
}

void TestSharedNames::newMachineDatabaseTables()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QVERIFY(!createMachineDatabase().isEmpty());
    QVERIFY(m_machine->machineDatabase()->close());
    QCOMPARE(sorted(cli(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))), sorted(columns));
}

void TestSharedNames::newMachineDatabaseHasNoOtherTables()
{
    QVERIFY(!createMachineDatabase().isEmpty());
    QVERIFY(m_machine->machineDatabase()->close());
    QStringList expected;
    for (auto const &table : machineTables())
        expected.append(table.first);
    // These are not listed in machineTables and are skipped below. SQLite makes sqlite_sequence by
    // itself as soon as a table uses AUTOINCREMENT.
    QStringList const framework = { AbstractDatabase::TableInfos, AbstractDatabase::TableModifications,
        AbstractDatabase::TableJsonSerializedSettings, QStringLiteral("sqlite_sequence") };
    QStringList found;
    for (QString const &table : cli(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        // The statistics plug-in's tables live in the same file; they are checked with the plug-in.
        if (!framework.contains(table) && !table.startsWith(QLatin1String("Evadts_")))
            found.append(table);
    }
    // Equality works in both directions: a table missing from the file fails as well as one
    // missing from machineTables.
    QCOMPARE(sorted(found), sorted(expected));
}

// The settings the machine database stores, read back from Json_Persistent_Settings by the outside judge.
void TestSharedNames::storedMachineSettings_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("keys");

    // A module is the base name Database, a colon and the name of the setting, composed as
    // defaultAnswers checks it. The keys are those of the top level only; for the grinders that is
    // the one key array, and storedMachineSettings looks into its elements separately.
    QTest::newRow("e-mail") << "Database:emailGlobalSettings"
                            << QStringList { "senderAddress", "smtpAddr", "smtpPort", "isAuthRequest", "smtpUser",
                                   "smtpPassword", "isSmtpSecure" };
    QTest::newRow("grinders") << "Database:grinderRegulation" << QStringList { "array" };
    QTest::newRow("syrup") << "Database:syrupTime" << QStringList { "syrupOneTimeMoved", "syrupTwoTimeMoved" };
    QTest::newRow("Televend") << "Database:televendSettings" << QStringList { "enabled" };
    QTest::newRow("Nimbex") << "Database:nimbexSettings"
                            << QStringList { "enabled", "credentialsSecret", "verboseLogsEnabled", "deviceId" };
    QTest::newRow("version") << "Database:ApplicationVersion" << QStringList { "application" };
    QTest::newRow("modem") << "Database:ModemSettings" << QStringList { "PIN", "Username", "Password" };
}

void TestSharedNames::storedMachineSettings()
{
    QFETCH(QString, module);
    QFETCH(QStringList, keys);

    // Every row saves all the settings and then reads back its own module alone.
    // Default-constructed objects are enough for that, because keys are checked and not values.
    QVERIFY(!createMachineDatabase().isEmpty());
    MachineDatabase *db = m_machine->machineDatabase();
    EmailGeneralSettings email;
    QVERIFY(db->saveEmailSettings(&email));
    // A second grinder: a canister on the second espresso output.
    PhysicalMachine *physical = m_configuration->physicalMachine();
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::EspressoPump));
    QVERIFY(
        physicalmachinebuilder::addCanister(physical, InputsOutputs::IOEspresso2Output, InputsOutputs::EspressoPump));
    // States the condition for the two-element array expected in the grinder row, so a wrong
    // set-up fails here and not further down.
    QVERIFY(physical->has2Grinder());
    QVERIFY(db->saveGrinderStatistics(m_machine.get()));
    // One call for each value of the flag: the syrup row expects syrupOneTimeMoved and
    // syrupTwoTimeMoved together in one entry.
    QVERIFY(db->saveSyrupTime(true, QDateTime::fromMSecsSinceEpoch(1000)));
    QVERIFY(db->saveSyrupTime(false, QDateTime::fromMSecsSinceEpoch(2000)));
    QVERIFY(db->saveTelevendSettings(TelevendSettings()));
    QVERIFY(db->saveNimbexSettings(NimbexSettings()));
    QVERIFY(db->saveApplicationVersion(QStringLiteral("1.2.3")));
    ModemParameters modem;
    QVERIFY(db->saveModemSettings(&modem));
    QVERIFY(db->close());

    QStringList const modules = cli(QStringLiteral("SELECT module FROM Json_Persistent_Settings"));
    QVERIFY2(modules.contains(module), qPrintable(modules.join(QLatin1Char(','))));
    QStringList const data
        = cli(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = '%1'").arg(module));
    // Saving must not add a second entry: the syrup times are saved twice and still have to give a
    // single row. The check also guards data.first() against an empty list.
    QCOMPARE(data.size(), 1);
    // Text that is not valid JSON gives an empty object here, so it fails at the comparison of
    // keys.
    QJsonObject const stored = QJsonDocument::fromJson(data.first().toUtf8()).object();
    QCOMPARE(sorted(stored.keys()), sorted(keys));
    if (module.endsWith(QLatin1String("grinderRegulation"))) {
        QJsonArray const grinders = stored.value(QLatin1String("array")).toArray();
        QCOMPARE(grinders.size(), 2);
        for (QJsonValue const &grinder : grinders) {
            QCOMPARE(sorted(grinder.toObject().keys()),
                sorted(
                    { "id", "infusionTime", "reg", "history", "compensation", "grinderTime", "oldError", "failure" }));
        }
    }
}

void TestSharedNames::databaseConstants_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("value");

    // The expected side is text, so a change to a constant cannot carry the expectation with it.
    // Extensions and the file suffix include their dot.
    QTest::newRow("TableInfos") << AbstractDatabase::TableInfos << "Infos";
    QTest::newRow("TableModifications") << AbstractDatabase::TableModifications << "Modifications";
    QTest::newRow("ColumnPrecedentVersion") << AbstractDatabase::ColumnPrecedentVersion << "precedent_version";
    QTest::newRow("ColumnNewVersion") << AbstractDatabase::ColumnNewVersion << "new_version";
    QTest::newRow("ColumnModification") << AbstractDatabase::ColumnModification << "modification";
    QTest::newRow("TableJsonSerializedSettings")
        << AbstractDatabase::TableJsonSerializedSettings << "Json_Persistent_Settings";
    QTest::newRow("ColumnModuleSerializedSettings") << AbstractDatabase::ColumnModuleSerializedSettings << "module";
    QTest::newRow("ColumnDataSerializedSettings") << AbstractDatabase::ColumnDataSerializedSettings << "data";
    QTest::newRow("ColumnIdConfiguration") << AbstractDatabase::ColumnIdConfiguration << "id_configuration";
    QTest::newRow("SSDBUpgrade") << AbstractDatabase::SSDBUpgrade << "DBUpgradeFlags";
    QTest::newRow("SSDBUpgrade_AppliedUpdatesArray")
        << AbstractDatabase::SSDBUpgrade_AppliedUpdatesArray << "appliedUpdates";
    QTest::newRow("SSDBUpgrade_LastUnrevertableUpdate")
        << AbstractDatabase::SSDBUpgrade_LastUnrevertableUpdate << "lastUnrevertableUpdate";
    QTest::newRow("SerializedSettingNameSeparator") << AbstractDatabase::SerializedSettingNameSeparator << ":";
    QTest::newRow("BACKUP_FILE_EXT") << AbstractPhysicalDatabase::BACKUP_FILE_EXT << ".backup";
    QTest::newRow("EncryptedFileExtension") << MachineDatabase::EncryptedFileExtension << ".machinedb";
    QTest::newRow("database file suffix") << QString(dbfile::DatabaseFileSuffix) << ".sqlite";
    QTest::newRow("count alias") << QString(dbfile::CountAlias) << "count";
}

void TestSharedNames::databaseConstants()
{
    QFETCH(QString, constant);
    QFETCH(QString, value);
    QCOMPARE(constant, value);
}

void TestSharedNames::backupPattern_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("match");
    QTest::addColumn<QString>("dateTime");

    // The match begins at _backup_ and ends with the seconds, whatever stands before or after;
    // group 1 is the date and time without the leading _backup_.
    QTest::newRow("backup name") << "group_backup_2024-03-02_09_05_07.sqlite"
                                 << "_backup_2024-03-02_09_05_07"
                                 << "2024-03-02_09_05_07";
    QTest::newRow("with extension") << "machine_backup_1999-12-31_23_59_59.sqlite.backup"
                                    << "_backup_1999-12-31_23_59_59"
                                    << "1999-12-31_23_59_59";
    // An empty match column means that nothing may match. Month and day need two digits, the word
    // backup must be in small letters, and a date without a time is not enough.
    QTest::newRow("one-digit month and day") << "group_backup_2024-3-2_09_05_07.sqlite" << QString() << QString();
    QTest::newRow("capitals") << "group_BACKUP_2024-03-02_09_05_07.sqlite" << QString() << QString();
    QTest::newRow("no time") << "group_backup_2024-03-02.sqlite" << QString() << QString();
}

void TestSharedNames::backupPattern()
{
    QFETCH(QString, fileName);
    QFETCH(QString, match);
    QFETCH(QString, dateTime);
    QRegularExpressionMatch const found = AbstractDatabase::backupRegExp.match(fileName);
    QCOMPARE(found.hasMatch(), !match.isEmpty());
    // Without a match captured() returns a null string, which compares equal to the empty columns
    // of those rows, so no branch is needed.
    QCOMPARE(found.captured(0), match);
    QCOMPARE(found.captured(1), dateTime);
}

void TestSharedNames::defaultAnswers()
{
    DefaultAnswersDatabase db;
    // Valid even though the connection was never opened: the default answer does not depend on it.
    QVERIFY(db.isValid());
    QVERIFY(!db.reset());
    QCOMPARE(db.latestVersion(), 0);
    QCOMPARE(db.serializedSettingModuleName(), QStringLiteral("Database"));
    // Module name, separator and setting name in a row: Database, a colon, ModemSettings. The rows
    // of storedMachineSettings_data rely on this form.
    QCOMPARE(db.composedSerializedSettingsModuleName(QStringLiteral("ModemSettings")),
        QStringLiteral("Database:ModemSettings"));
}

QTEST_GUILESS_MAIN(TestSharedNames)
#include "tst_sharednames.moc"
