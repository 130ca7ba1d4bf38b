/*
 * Runs the statistics tables' creation and upgrade through real openings of a machine database and
 * compares the resulting SQLite file with literal expectations. Most data rows start from a file
 * assembled by SQL statements or copied from a template, optionally enciphered, which is then
 * opened with the statistics plug-in registered. The result is read back by a separate query on
 * the closed file, deciphered first when needed. The encryption setting is global, so it has to
 * match the file before an opening and is put back to false afterwards.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// The machine's part of a file written by an older version: the tables its own upgrade expects at that version.
enum MachinePart
{
    // Versions 11317 to 11499: the network table without its wireless and bluetooth columns, no journal.
    MachineOf11319,
    // Versions 11602 to 11705: with them, with the journal, without the settings table.
    MachineOf11701,
    // Versions 13921 and later: a file of this version without the statistics tables.
    MachineOfNow,
    // A new file of this version with the statistics tables and their flags.
    NewFile
};

// Returns statements meant for an empty file, so each table comes before the rows inserted into
// it. The version goes only into the Infos row and the choice about the journal; the other tables
// are the same for each version passed in.
QStringList machineOf11319(int version)
{
    // The rows carry recognisable values rather than defaults, for example a count of 1234 in
    // Machine_Status, and is_first_start is 0.
    QStringList statements = {
        "CREATE TABLE Infos (Name varchar(20) NOT NULL UNIQUE, Value varchar(250))",
        QStringLiteral("INSERT INTO Infos VALUES ('Version', '%1')").arg(version),
        "CREATE TABLE Machine_Status (unique_constrain INTEGER PRIMARY KEY, machine_id varchar(32) NOT NULL, "
        "machine_name varchar(64), last_maintenance UNSIGNED BIG INT DEFAULT 0, beverages_erogation_count UNSIGNED "
        "integer(10) DEFAULT 0, is_first_start integer(1) DEFAULT 1)",
        "INSERT INTO Machine_Status VALUES (1, 'A-7', 'Lobby', 0, 1234, 0)",
        "CREATE TABLE Failures_State (id_failure INTEGER NOT NULL PRIMARY KEY, state integer(1))",
        "CREATE TABLE Failures_History (history_index integer PRIMARY KEY AUTOINCREMENT, id_failure integer NOT NULL, "
        "history_state integer(1), event_datetime integer)",
        "CREATE TABLE Cleaning_Statistics (unique_constrain INTEGER PRIMARY KEY, datetime_recent_cleaning BIG INT)",
        "CREATE TABLE Canister_Level (Canister_ID INTEGER NOT NULL PRIMARY KEY, Canister_dGrams integer(10), "
        "Selection_Do_In_Treshold integer(10))",
        "CREATE TABLE Solid_Waste_Level (unique_constrain INTEGER PRIMARY KEY, Waste_Count integer(10))",
        "CREATE TABLE Installation_Statistics (unique_constrain INTEGER PRIMARY KEY, installation_date BIG INT)",
        "CREATE TABLE Network_Informations (is_enabled integer(1), is_dhcp integer(1), ip_adress varchar(20))",
        "INSERT INTO Network_Informations VALUES (0, 1, '')",
    };
    // The journal of every version after 11318; an older file gets it from the opening.
    if (version > 11318)
        statements.append("CREATE TABLE Modifications (precedent_version Varchar(10), new_version Varchar(10), "
                          "modification Varchar(255))");
    return statements;
}

// Extends the smaller layout instead of repeating it. The ALTER statements must come after the
// CREATE statements they change, and the Network_Informations row inserted earlier takes the
// column defaults, so it reads wifi_is_dhcp 1 and wifi_is_enabled 0.
QStringList machineOf11701(int version)
{
    return machineOf11319(version)
        + QStringList {
              "ALTER TABLE Network_Informations ADD COLUMN wifi_is_enabled INTEGER(1) DEFAULT 0",
              "ALTER TABLE Network_Informations ADD COLUMN wifi_is_dhcp INTEGER(1) DEFAULT 1",
              "ALTER TABLE Network_Informations ADD COLUMN wifi_ip_address VARCHAR(20) DEFAULT NULL",
              "ALTER TABLE Network_Informations ADD COLUMN wifi_ssid VARCHAR(50) DEFAULT NULL",
              "ALTER TABLE Network_Informations ADD COLUMN wifi_pass VARCHAR(100) DEFAULT NULL",
              "ALTER TABLE Network_Informations ADD COLUMN wifi_encryption INTEGER(3) DEFAULT 0",
              "ALTER TABLE Network_Informations ADD COLUMN bluetooth_is_enabled INTEGER(1) DEFAULT 0",
              "ALTER TABLE Network_Informations ADD COLUMN bluetooth_name VARCHAR(50) DEFAULT NULL",
              "ALTER TABLE Network_Informations ADD COLUMN bluetooth_is_discoverable INTEGER(1) DEFAULT 0",
              "ALTER TABLE Network_Informations ADD COLUMN bluetooth_is_pin_enabled INTEGER(1) DEFAULT 1",
              "ALTER TABLE Network_Informations ADD COLUMN bluetooth_pin VARCHAR(20) DEFAULT NULL",
              "ALTER TABLE Machine_Status ADD COLUMN supply_voltage INTEGER DEFAULT 0",
          };
}

// The statistics tables as every version since the earlier layout created them, before its named updates.
QString const s_globalVends4 = QStringLiteral(
    "CREATE TABLE Evadts_Global_Vends (Type STRING DEFAULT 0, Count UNSIGNED INTEGER DEFAULT 0, Value UNSIGNED "
    "INTEGER DEFAULT 0, Resettable UNSIGNED INTEGER DEFAULT 0)");
// These texts serve twice: they are run to build old files and compared character by character
// with the sql column of sqlite_master. A changed space or letter case therefore fails the
// comparison even where SQLite would see the same table.
QString const s_cash = QStringLiteral(
    "CREATE TABLE Evadts_Cash (CashOpType UNSIGNED INTEGER DEFAULT 0, PaymentDevice STRING DEFAULT 0, Count "
    "UNSIGNED INTEGER DEFAULT 0, Value UNSIGNED INTEGER DEFAULT 0, Resettable UNSIGNED INTEGER DEFAULT 0)");
QString const s_beverages = QStringLiteral(
    "CREATE TABLE Evadts_Beverages (Id UNSIGNED INTEGER DEFAULT 0, Price UNSIGNED INTEGER DEFAULT 0, Name STRING "
    "DEFAULT 0, Type UNSIGNED INTEGER DEFAULT 0, Count UNSIGNED INTEGER DEFAULT 0, Value UNSIGNED INTEGER DEFAULT 0, "
    "Resettable UNSIGNED INTEGER DEFAULT 0, LVDate CHAR(10) DEFAULT 0, LVTime CHAR(8) DEFAULT 0, SODate CHAR(10) "
    "DEFAULT 0, SOTime CHAR(8) DEFAULT 0, SOCount UNSIGNED INTEGER DEFAULT 0)");
// The sales are split by payment device and price list, so one beverage can have several rows. The
// table has no unique key of its own.
QString const s_beveragesVends = QStringLiteral(
    "CREATE TABLE Evadts_Beverages_Vends (Id UNSIGNED INTEGER DEFAULT 0, PaymentDevice STRING DEFAULT 0, "
    "PriceListNumber UNSIGNED INTEGER DEFAULT 0, Price UNSIGNED INTEGER DEFAULT 0, Count UNSIGNED INTEGER DEFAULT 0, "
    "Value UNSIGNED INTEGER DEFAULT 0, Resettable UNSIGNED INTEGER DEFAULT 0)");
// The quotes around the name and the absent space before the bracket belong to the expected text,
// because SQLite stores the statement as written from the table name on. The columns have no
// defaults, so an insert that leaves one out stores NULL.
QString const s_telemetry13 = QStringLiteral(
    "CREATE TABLE 'Evadts_Telemetry'(Name CHAR(10), Date CHAR(10), Time CHAR(8), TimeWithMs CHAR(12), DurationMs "
    "UNSIGNED BIGINT, DurationMins UNSIGNED BIGINT, TotalDurationMs UNSIGNED BIGINT, TotalDurationMins UNSIGNED "
    "BIGINT, CountLastReset UNSIGNED INTEGER, CountSinceInit UNSIGNED INTEGER, Activity UNSIGNED INTEGER, "
    "UserDefined1 VARCHAR(10), UserDefined2 VARCHAR(10))");
QString const s_coins
    = QStringLiteral("CREATE TABLE 'Evadts_Count_Coins_Manual_Invent'(Value, CountCoinsInsertedManualInvent, "
                     "CountCoinsDispensedManualInvent)");

// The stored create texts after the named updates.
QString withColumn(QString text, QString const &definition)
{
    // The text must end in its closing bracket, which is taken off and put back after the new
    // column. This mirrors how SQLite edits the stored statement for ADD COLUMN: "CREATE TABLE T
    // (A)" with "B STRING" becomes "CREATE TABLE T (A, B STRING)".
    text.chop(1);
    return text + QStringLiteral(", ") + definition + QLatin1Char(')');
}
// Built from the constants above, which are initialised first because objects of one source file
// are initialised from top to bottom. Moving either line above its source text would read a string
// that is not constructed yet.
QString const s_globalVends = withColumn(s_globalVends4, QStringLiteral("ProductType STRING"));
QString const s_telemetry = withColumn(s_telemetry13, QStringLiteral("IsSlaveEvent UNSIGNED INTEGER"));

// Of these tables only Evadts_Statistics holds a row. The cases at 11318 and 11319 expect all
// three to be gone after the opening, the one at 11320 expects them to stay.
QStringList const s_earlierLayout = {
    "CREATE TABLE Evadts_Statistics (Id INTEGER, Count INTEGER)",
    "INSERT INTO Evadts_Statistics VALUES (1, 5)",
    "CREATE TABLE Beverages_Statistics (Id INTEGER, Count INTEGER)",
    "CREATE TABLE Evadts_Beverages_Statistics (Id INTEGER, Count INTEGER)",
};

// The earlier hub's plug-in: six tables of its own, created if missing at every opening, with their key indexes.
QStringList const s_landedTables = {
    "CREATE TABLE IF NOT EXISTS Evadts_Global_Vends (Type INTEGER NOT NULL DEFAULT 0, ProductType INTEGER NOT NULL "
    "DEFAULT 0, Resettable INTEGER NOT NULL DEFAULT 0, Count INTEGER NOT NULL DEFAULT 0, Value INTEGER NOT NULL "
    "DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS Evadts_Beverages (Id INTEGER NOT NULL DEFAULT 0, Type INTEGER NOT NULL DEFAULT 0, "
    "Resettable INTEGER NOT NULL DEFAULT 0, Name TEXT, Price INTEGER NOT NULL DEFAULT 0, Count INTEGER NOT NULL "
    "DEFAULT 0, Value INTEGER NOT NULL DEFAULT 0, LVDate TEXT, LVTime TEXT)",
    "CREATE TABLE IF NOT EXISTS Evadts_Beverages_Vends (Id INTEGER NOT NULL, Resettable INTEGER NOT NULL, "
    "PaymentDevice TEXT NOT NULL, PriceListNumber INTEGER NOT NULL, Count INTEGER NOT NULL DEFAULT 0, Price INTEGER "
    "NOT NULL DEFAULT 0, Value INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS Evadts_Cash (CashOpType INTEGER NOT NULL DEFAULT 0, PaymentDevice TEXT, Resettable "
    "INTEGER NOT NULL DEFAULT 0, Count INTEGER NOT NULL DEFAULT 0, Value INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS Evadts_Count_Coins_Manual_Invent (Value INTEGER NOT NULL DEFAULT 0, "
    "CountCoinsInsertedManualInvent INTEGER NOT NULL DEFAULT 0, CountCoinsDispensedManualInvent INTEGER NOT NULL "
    "DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS Evadts_Telemetry (Name TEXT NOT NULL, IsSlaveEvent INTEGER NOT NULL DEFAULT 0, "
    "CountSinceInit INTEGER NOT NULL DEFAULT 0, CountLastReset INTEGER NOT NULL DEFAULT 0, Activity INTEGER NOT NULL "
    "DEFAULT 0, Date TEXT, Time TEXT, TimeWithMs TEXT, DurationMs INTEGER NOT NULL DEFAULT 0, DurationMins INTEGER "
    "NOT NULL DEFAULT 0, TotalDurationMs INTEGER NOT NULL DEFAULT 0, TotalDurationMins INTEGER NOT NULL DEFAULT 0, "
    "UserDefined1 TEXT, UserDefined2 TEXT)",
    "CREATE INDEX IF NOT EXISTS Evadts_Global_Vends_Key ON Evadts_Global_Vends (Type, ProductType, Resettable)",
    "CREATE INDEX IF NOT EXISTS Evadts_Beverages_Key ON Evadts_Beverages (Id, Type, Resettable)",
    "CREATE INDEX IF NOT EXISTS Evadts_Beverages_Vends_Key ON Evadts_Beverages_Vends (Id, Resettable, PaymentDevice, "
    "PriceListNumber)",
    "CREATE INDEX IF NOT EXISTS Evadts_Cash_Key ON Evadts_Cash (CashOpType, PaymentDevice, Resettable)",
    "CREATE INDEX IF NOT EXISTS Evadts_Count_Coins_Manual_Invent_Key ON Evadts_Count_Coins_Manual_Invent (Value)",
    "CREATE INDEX IF NOT EXISTS Evadts_Telemetry_Key ON Evadts_Telemetry (Name)",
};

// The first plug-in: the sales per device alone, without price and value.
QStringList const s_issue33Tables = {
    "CREATE TABLE IF NOT EXISTS Evadts_Beverages_Vends (Id INTEGER NOT NULL, Resettable INTEGER NOT NULL, "
    "PaymentDevice TEXT NOT NULL, PriceListNumber INTEGER NOT NULL, Count INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS Evadts_Beverages_Vends_Key ON Evadts_Beverages_Vends (Id, Resettable, PaymentDevice, "
    "PriceListNumber)",
};

// Kept in the order of the names, since the lists read back with ORDER BY name are compared with
// it directly.
QStringList const s_keyIndexes = { "Evadts_Beverages_Key", "Evadts_Beverages_Vends_Key", "Evadts_Cash_Key",
    "Evadts_Count_Coins_Manual_Invent_Key", "Evadts_Global_Vends_Key", "Evadts_Telemetry_Key" };

// The order counts: a new file must list its flags in exactly this sequence after those of the
// machine database.
QStringList const s_statisticsUpdates = { "12803", "13001", "13922" };

// The stored statistics tables, "name|create text", by name.
QString const s_tablesSelect
    = QStringLiteral("SELECT name || '|' || sql FROM sqlite_master WHERE type = 'table' AND (name LIKE 'Evadts%' OR "
                     "name LIKE '%Beverages_Statistics') ORDER BY name");

// The six final tables as the select returns them. The entries are already in name order, which
// newFile relies on because it compares them without sorting.
QStringList partTables()
{
    return { "Evadts_Beverages|" + s_beverages, "Evadts_Beverages_Vends|" + s_beveragesVends, "Evadts_Cash|" + s_cash,
        "Evadts_Count_Coins_Manual_Invent|" + s_coins, "Evadts_Global_Vends|" + s_globalVends,
        "Evadts_Telemetry|" + s_telemetry };
}

// Derives the expected entries from the statements that build the landed file, so the two cannot
// drift apart. The result keeps the order of those statements, starting with Evadts_Global_Vends,
// and has to pass through byName before it is compared.
QStringList landedTables()
{
    QStringList tables;
    for (QString const &statement : s_landedTables) {
        // The list also holds the index statements, which the select on tables does not return.
        if (!statement.startsWith(QLatin1String("CREATE TABLE")))
            continue;
        // Split at spaces, CREATE, TABLE, IF, NOT and EXISTS are fields 0 to 4, so the name is
        // field 5. A statement without IF NOT EXISTS would give the wrong field here.
        QString const name = statement.section(QLatin1Char(' '), 5, 5);
        // SQLite leaves IF NOT EXISTS out of the text it stores, so the expected text must lose it
        // too. The copy is needed because remove changes the string it is called on.
        tables.append(name + QLatin1Char('|') + QString(statement).remove(QStringLiteral(" IF NOT EXISTS")));
    }
    return tables;
}

// "name|text" entries in the order of their names, as the select gives them.
QStringList byName(QStringList list)
{
    // Only the part before the bar is compared. With whole entries "Evadts_Beverages_Vends|" would
    // come before "Evadts_Beverages|", because the underscore sorts before the bar, while the
    // select orders by the bare name and puts Evadts_Beverages first.
    std::sort(list.begin(), list.end(), [](QString const &a, QString const &b) {
        return a.section(QLatin1Char('|'), 0, 0) < b.section(QLatin1Char('|'), 0, 0);
    });
    return list;
}

// Gives one table another expected create text and leaves its position alone, so a sorted list
// stays sorted. A name that is not in the list changes nothing.
QStringList replaced(QStringList list, QString const &table, QString const &text)
{
    for (QString &entry : list) {
        if (entry.section(QLatin1Char('|'), 0, 0) == table)
            entry = table + QLatin1Char('|') + text;
    }
    return list;
}

// Reads the flags in their stored order and keeps duplicates, so callers can check both the
// sequence and that an update was flagged only once.
QStringList appliedUpdates(QString const &file)
{
    QStringList const data = runOnFile(
        file, {}, QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'DBUpgradeFlags'"));
    QStringList updates;
    // A file without the flags row yields an empty list rather than an error. Text that is not
    // valid JSON ends the same way, since Qt then returns an empty object and an empty array.
    if (data.size() != 1)
        return updates;
    for (QJsonValue const &update :
        QJsonDocument::fromJson(data.first().toUtf8()).object().value(QLatin1String("appliedUpdates")).toArray())
        updates.append(update.toString());
    return updates;
}

// Replaces the whole list of flags, so callers pass the machine's own updates along with the
// statistics ones they want to keep. For "12803" and "13001" the data becomes
// {"appliedUpdates":["12803","13001"]}. Being an UPDATE, it has no effect on a file that lacks the
// DBUpgradeFlags row.
QString flagsStatement(QStringList const &updates)
{
    QJsonObject flags { { QStringLiteral("appliedUpdates"), QJsonArray::fromStringList(updates) } };
    return QStringLiteral("UPDATE Json_Persistent_Settings SET data = '%1' WHERE module = 'DBUpgradeFlags'")
        .arg(QString::fromUtf8(QJsonDocument(flags).toJson(QJsonDocument::Compact)));
}

// The updates of the machine database itself. In a new file they come before the statistics
// updates although their numbers are higher.
QStringList const s_machineUpdates = { "14902", "15002", "15605" };

} // namespace

// Qt Test calls each slot once per row of the slot with the same name and the suffix _data, with
// init before and cleanup after each row. The template files and the configuration live for the
// whole run, while the working directory lives for one row.
class TestStatisticsSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newFile_data();
    void newFile();
    void createTableFromColsWithoutColumns();
    void upgrade_data();
    void upgrade();
    void failedUpgradeRollsBack_data();
    void failedUpgradeRollsBack();
    void machineLoadsTheLandedLayout_data();
    void machineLoadsTheLandedLayout();

private:
    // A file of the machine part with the statements run on it, written enciphered when asked; its name.
    QString build(MachinePart part, int version, QStringList const &statements, bool enciphered);
    // Opens the file as the machine does: the statistics plug-in registered before the machine database opens.
    bool open(QString const &file, bool enciphered, AbstractPhysicalDatabase::OpenDatabaseError *error = nullptr);
    // The plain file the judge reads: the file itself, or its deciphered copy.
    QString judged(QString const &file, bool enciphered);
    // The deciphered file changed by the statements and enciphered again (the cause of a failure removed).
    void change(QString const &file, bool enciphered, QStringList const &statements);

    QTemporaryDir m_root;
    QTemporaryDir m_templates;
    // Held by pointer so that init can replace it and cleanup can delete the directory with all
    // files of the row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of a template without statistics tables; build copies it and never changes the template
    // itself.
    QString m_machineOfNow;
    QString m_newFile;
    // The environment receives only a raw pointer to this object, so it is owned here for as long
    // as the tests run.
    std::unique_ptr<Configuration> m_configuration;
};

// Sets up the process-wide state first, because the two templates are created by opening real
// machine databases that run under it. A failed QVERIFY returns at once and leaves the rest of the
// setup undone.
void TestStatisticsSchema::initTestCase()
{
    LogNode::instance();
    initTestPaths(m_root);
    // The templates must be plain SQLite files: build runs SQL on copies of them and enciphers the
    // result afterwards.
    EncryptedMachine.set(false);
    dbenv::setDodivevavModuleEnabled(false);
    m_configuration = std::make_unique<Configuration>(1, nullptr);
    dbenv::setConfiguration(m_configuration.get());

    // Built once, copied by the cases.
    m_machineOfNow = m_templates.filePath(QStringLiteral("machine-of-now.sqlite"));
    {
        // No plug-in is registered here, so the file gets the machine's tables and flags but none
        // of the statistics tables.
        MachineDatabase bare;
        QVERIFY(bare.open(m_machineOfNow, AbstractDatabase::CreateIfMissing));
        QVERIFY(bare.close());
    }
    m_newFile = m_templates.filePath(QStringLiteral("new.sqlite"));
    {
        // The plug-in is constructed after the database and so destroyed before it, which is why
        // it is unregistered by hand before the scope ends. Registration has to precede the
        // opening, since the tables are created while the file opens.
        MachineDatabase database;
        StatisticsDatabasePlugin plugin(&database);
        database.registerPlugin(&plugin);
        QVERIFY(database.open(m_newFile, AbstractDatabase::CreateIfMissing));
        // The database is closed before the template is used, as the cases copy the file itself.
        QVERIFY(database.close());
        database.unregisterPlugin(&plugin);
    }
}

// A fresh directory for each row lets the helpers use fixed file names such as built.sqlite.
// QFile::copy does not overwrite, so a leftover from another row would make build fail.
void TestStatisticsSchema::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    EncryptedMachine.set(false);
}

// The setting is reset here as well because a failed QVERIFY returns from a test before the test's
// own reset, and the next row would then start with encryption on.
void TestStatisticsSchema::cleanup()
{
    EncryptedMachine.set(false);
    m_dir.reset();
}

// Works on a plain file first and enciphers it only at the end, because the statements run through
// ordinary SQLite. An empty name reports a failure at whichever step it happened, so callers check
// for it before they go on.
QString TestStatisticsSchema::build(MachinePart part, int version, QStringList const &statements, bool enciphered)
{
    QString const plain
        = m_dir->filePath(enciphered ? QStringLiteral("cipher-source.sqlite") : QStringLiteral("built.sqlite"));
    // The machine's statements always run before the caller's, which may alter or fill the
    // machine's tables.
    QStringList all;
    switch (part) {
    case MachineOf11319:
        all = machineOf11319(version);
        break;
    case MachineOf11701:
        all = machineOf11701(version);
        break;
    case MachineOfNow:
    case NewFile:
        if (!QFile::copy(part == NewFile ? m_newFile : m_machineOfNow, plain))
            return QString();
        // The copied template carries the current version, so the number is lowered to the one
        // under test, for example 13921. Only the number changes; the machine's tables stay as the
        // current version made them.
        all.append(QStringLiteral("UPDATE Infos SET Value = '%1' WHERE Name = 'Version'").arg(version));
        break;
    }
    all += statements;
    // runOnFile returns the failures here, so an empty list means that every statement succeeded.
    QStringList const failures = runOnFile(plain, all);
    if (!failures.isEmpty()) {
        qWarning() << failures;
        return QString();
    }
    if (!enciphered)
        return plain;
    QString const cipher = m_dir->filePath(QStringLiteral("built.machinedb"));
    if (!AbstractPhysicalDatabase::writeEnciphered(plain, cipher, dbsecrets::machineDatabaseKey()))
        return QString();
    // Only the enciphered file is left, so the opening under test has no plain twin beside it.
    QFile::remove(plain);
    return cipher;
}

// Does the whole upgrade as a side effect of opening and closes the file again, so the caller can
// read the result from disk. A failed close counts as a failed opening.
bool TestStatisticsSchema::open(
    QString const &file, bool enciphered, AbstractPhysicalDatabase::OpenDatabaseError *error)
{
    // Has to be set before the database opens, and must agree with the form in which build wrote
    // the file.
    EncryptedMachine.set(enciphered);
    MachineDatabase database;
    StatisticsDatabasePlugin plugin(&database);
    database.registerPlugin(&plugin);
    // MustExist keeps a wrong path from being turned into a new, perfectly valid file, which would
    // hide the error.
    bool const opened = database.open(file, AbstractDatabase::MustExist, error);
    // Close is called only after a successful opening; after a refused one the plug-in is still
    // unregistered and the setting reset before false is returned.
    if (opened && !database.close())
        return false;
    database.unregisterPlugin(&plugin);
    EncryptedMachine.set(false);
    return opened;
}

// For a plain file the result is the file itself, so writing to it changes the original. For an
// enciphered one it is a copy under a fixed name that the next call replaces, so a result read
// earlier must be kept as text, not as a path. An empty name means that deciphering failed.
QString TestStatisticsSchema::judged(QString const &file, bool enciphered)
{
    if (!enciphered)
        return file;
    QString const copy = m_dir->filePath(QStringLiteral("judged.sqlite"));
    QFile::remove(copy);
    if (!AbstractPhysicalDatabase::decipherFile(file, copy, dbsecrets::machineDatabaseKey()))
        return QString();
    return copy;
}

// For a plain file the statements act on it directly; for an enciphered one they act on the copy,
// which is then written back over the file. A failed check returns only from this helper and the
// calling test runs on, though Qt Test has recorded the failure.
void TestStatisticsSchema::change(QString const &file, bool enciphered, QStringList const &statements)
{
    QString const plain = judged(file, enciphered);
    QCOMPARE(runOnFile(plain, statements), QStringList());
    if (enciphered)
        QVERIFY(AbstractPhysicalDatabase::writeEnciphered(plain, file, dbsecrets::machineDatabaseKey()));
}

void TestStatisticsSchema::newFile_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

// The six tables with the specified columns, types and defaults, the three updates flagged, the key indexes.
void TestStatisticsSchema::newFile()
{
    QFETCH(bool, enciphered);
    QString const file = m_dir->filePath(enciphered ? QStringLiteral("new.machinedb") : QStringLiteral("new.sqlite"));
    EncryptedMachine.set(enciphered);
    {
        // The scope ends before the file is examined, so both objects are gone and everything is
        // on disk when judged reads it.
        MachineDatabase database;
        StatisticsDatabasePlugin plugin(&database);
        database.registerPlugin(&plugin);
        // Starts as false, so the check below proves that the opening reported a newly created
        // file.
        bool created = false;
        QVERIFY(database.open(file, AbstractDatabase::CreateIfMissing, nullptr, &created));
        QVERIFY(created);
        QVERIFY(database.close());
        database.unregisterPlugin(&plugin);
    }
    EncryptedMachine.set(false);
    QString const judge = judged(file, enciphered);

    struct Table
    {
        char const *name;
        QStringList columns;
    };
    // ProductType and IsSlaveEvent stand last in their tables because they are added by later
    // updates, also in a new file.
    Table const tables[] = {
        { "Evadts_Global_Vends",
            { "0|Type|STRING|0|0|0", "1|Count|UNSIGNED INTEGER|0|0|0", "2|Value|UNSIGNED INTEGER|0|0|0",
                "3|Resettable|UNSIGNED INTEGER|0|0|0", "4|ProductType|STRING|0||0" } },
        { "Evadts_Cash",
            { "0|CashOpType|UNSIGNED INTEGER|0|0|0", "1|PaymentDevice|STRING|0|0|0", "2|Count|UNSIGNED INTEGER|0|0|0",
                "3|Value|UNSIGNED INTEGER|0|0|0", "4|Resettable|UNSIGNED INTEGER|0|0|0" } },
        { "Evadts_Beverages",
            { "0|Id|UNSIGNED INTEGER|0|0|0", "1|Price|UNSIGNED INTEGER|0|0|0", "2|Name|STRING|0|0|0",
                "3|Type|UNSIGNED INTEGER|0|0|0", "4|Count|UNSIGNED INTEGER|0|0|0", "5|Value|UNSIGNED INTEGER|0|0|0",
                "6|Resettable|UNSIGNED INTEGER|0|0|0", "7|LVDate|CHAR(10)|0|0|0", "8|LVTime|CHAR(8)|0|0|0",
                "9|SODate|CHAR(10)|0|0|0", "10|SOTime|CHAR(8)|0|0|0", "11|SOCount|UNSIGNED INTEGER|0|0|0" } },
        { "Evadts_Beverages_Vends",
            { "0|Id|UNSIGNED INTEGER|0|0|0", "1|PaymentDevice|STRING|0|0|0", "2|PriceListNumber|UNSIGNED INTEGER|0|0|0",
                "3|Price|UNSIGNED INTEGER|0|0|0", "4|Count|UNSIGNED INTEGER|0|0|0", "5|Value|UNSIGNED INTEGER|0|0|0",
                "6|Resettable|UNSIGNED INTEGER|0|0|0" } },
        { "Evadts_Telemetry",
            { "0|Name|CHAR(10)|0||0", "1|Date|CHAR(10)|0||0", "2|Time|CHAR(8)|0||0", "3|TimeWithMs|CHAR(12)|0||0",
                "4|DurationMs|UNSIGNED BIGINT|0||0", "5|DurationMins|UNSIGNED BIGINT|0||0",
                "6|TotalDurationMs|UNSIGNED BIGINT|0||0", "7|TotalDurationMins|UNSIGNED BIGINT|0||0",
                "8|CountLastReset|UNSIGNED INTEGER|0||0", "9|CountSinceInit|UNSIGNED INTEGER|0||0",
                "10|Activity|UNSIGNED INTEGER|0||0", "11|UserDefined1|VARCHAR(10)|0||0",
                "12|UserDefined2|VARCHAR(10)|0||0", "13|IsSlaveEvent|UNSIGNED INTEGER|0||0" } },
        { "Evadts_Count_Coins_Manual_Invent",
            { "0|Value||0||0", "1|CountCoinsInsertedManualInvent||0||0", "2|CountCoinsDispensedManualInvent||0||0" } },
    };
    for (Table const &table : tables)
        QCOMPARE(sqliteCli(judge, QStringLiteral("PRAGMA table_info(%1)").arg(table.name)), table.columns);
    // Compares the stored text too, which shows differences that table_info hides, such as the
    // quotes around a table name.
    QCOMPARE(sqliteCli(judge, s_tablesSelect), partTables());
    QCOMPARE(
        sqliteCli(judge, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'Evadts%' ORDER BY name"),
        s_keyIndexes);
    // The list of names above says nothing about the indexed columns, so the definition of one
    // index is compared in full.
    QCOMPARE(sqliteCli(judge, "SELECT sql FROM sqlite_master WHERE name = 'Evadts_Global_Vends_Key'"),
        QStringList({ "CREATE INDEX Evadts_Global_Vends_Key ON Evadts_Global_Vends (Type, ProductType, Resettable)" }));
    // The comparison covers order as well as content: the machine's 14902, 15002 and 15605 come
    // first, then 12803, 13001 and 13922.
    QCOMPARE(appliedUpdates(judge), s_machineUpdates + s_statisticsUpdates);
    QCOMPARE(sqliteCli(judge, "SELECT Value FROM Infos WHERE Name = 'Version'"),
        QStringList({ QString::number(dbenv::coreVersion()) }));
    // The later tables are journalled for a downgrade.
    QCOMPARE(sqliteCli(judge,
                 "SELECT new_version || '|' || modification FROM Modifications WHERE modification "
                 "LIKE '%Evadts%' ORDER BY rowid"),
        QStringList({ "11702|Add,Table,Evadts_Telemetry", "12803|Add,Column,Evadts_Global_Vends,ProductType",
            "13001|Add,Column,Evadts_Telemetry,IsSlaveEvent", "13922|Add,Table,Evadts_Count_Coins_Manual_Invent" }));
    QCOMPARE(sqliteCli(judge, "PRAGMA integrity_check"), QStringList({ "ok" }));
}

// A count of zero and a null array must both be refused without leaving a table behind. The final
// select lists the whole schema, so a table named Empty would show up there.
void TestStatisticsSchema::createTableFromColsWithoutColumns()
{
    TestDatabase database(m_dir->filePath(QStringLiteral("cols.sqlite")));
    ZtSqlQuery query = database.query();
    // Only name and type are given, yet the expected text ends in DEFAULT 0, so that default
    // applies when a column does not set one.
    StatisticsDatabasePlugin::TableCol const columns[] = { { "Count", "UNSIGNED INTEGER" } };
    QVERIFY(!StatisticsDatabasePlugin::createTableFromCols(query, QStringLiteral("Empty"), columns, 0));
    QVERIFY(!StatisticsDatabasePlugin::createTableFromCols(query, QStringLiteral("Empty"), nullptr, 1));
    QVERIFY(StatisticsDatabasePlugin::createTableFromCols(query, QStringLiteral("One"), columns, 1));
    QCOMPARE(database.rows(QStringLiteral("SELECT name || '|' || sql FROM sqlite_master")),
        QStringList({ "One|CREATE TABLE One (Count UNSIGNED INTEGER DEFAULT 0)" }));
}

// Each row names the machine part and version to build, the statements to add, and what must be
// true after the opening: the tables, the rows returned by one select, the warnings, and whether
// the file must be identical to before.
void TestStatisticsSchema::upgrade_data()
{
    // The enumerator travels as an int, so the enumeration needs no registration with Qt's
    // meta-type system; upgrade casts it back.
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<bool>("unchanged");

    // The sample rows leave out columns that later updates add, so they show both that old values
    // survive and what the new column reads. The global row (1, 3, 300, 0) is expected back as
    // "1|3|300|0|0", the last 0 being ProductType.
    QStringList const baseTables = { s_globalVends4, s_cash, s_beverages, s_beveragesVends,
        "INSERT INTO Evadts_Global_Vends (Type, Count, Value, Resettable) VALUES (1, 3, 300, 0)",
        "INSERT INTO Evadts_Beverages_Vends (Id, PaymentDevice, PriceListNumber, Price, Count, Value, Resettable) "
        "VALUES (7, 'CA', 1, 100, 3, 300, 1)" };
    QStringList const telemetryRows
        = { s_telemetry13, "INSERT INTO Evadts_Telemetry (Name, CountSinceInit) VALUES ('EA1', 4)" };
    QString const globalRows = QStringLiteral("SELECT Type, Count, Value, Resettable, ProductType FROM "
                                              "Evadts_Global_Vends ORDER BY rowid");
    QString const telemetrySelect
        = QStringLiteral("SELECT Name, CountSinceInit, IsSlaveEvent FROM Evadts_Telemetry ORDER BY rowid");
    QString const salesSelect = QStringLiteral(
        "SELECT Id, PaymentDevice, PriceListNumber, Price, Count, Value, Resettable FROM Evadts_Beverages_Vends");
    // These are only the ends of the log messages; upgrade puts the signature of the reporting
    // method in front.
    QString const productType = QStringLiteral("Error add Column ProductType in Evadts_Global_Vends");
    QString const slaveEvent = QStringLiteral("Error add Column IsSlaveEvent in Evadts_Telemetry");
    QString const coinsTable = QStringLiteral("Error create Table Evadts_Count_Coins_Manual_Invent");

    // The earlier layout, before the base tables.
    QTest::newRow("11318, earlier tables") << int(MachineOf11319) << 11318 << s_earlierLayout << partTables()
                                           << globalRows << QStringList() << QStringList() << false;
    // The old Evadts_Statistics table held a row, but nothing of it is carried into the new
    // tables. A count returns one row even for an empty table, hence the expected "0" and not an
    // empty list.
    QTest::newRow("11319, earlier tables")
        << int(MachineOf11319) << 11319 << s_earlierLayout << partTables() << "SELECT count(*) FROM Evadts_Global_Vends"
        << QStringList({ "0" }) << QStringList() << false;
    QTest::newRow("11319, no earlier tables") << int(MachineOf11319) << 11319 << QStringList() << partTables()
                                              << salesSelect << QStringList() << QStringList() << false;
    // The base tables without telemetry: it is created; the earlier tables of such a file stay.
    QTest::newRow("11320, telemetry missing, earlier tables kept")
        << int(MachineOf11319) << 11320 << (s_earlierLayout + baseTables)
        << (QStringList { "Beverages_Statistics|CREATE TABLE Beverages_Statistics (Id INTEGER, Count INTEGER)",
                "Evadts_Beverages_Statistics|CREATE TABLE Evadts_Beverages_Statistics (Id INTEGER, Count INTEGER)",
                "Evadts_Statistics|CREATE TABLE Evadts_Statistics (Id INTEGER, Count INTEGER)" }
               + partTables())
        << globalRows << QStringList({ "1|3|300|0|0" }) << QStringList() << false;
    // The sales row must come back with each value as it was inserted, since none of the updates
    // touches this table's contents.
    QTest::newRow("11701, telemetry missing")
        << int(MachineOf11701) << 11701 << baseTables << partTables() << salesSelect
        << QStringList({ "7|CA|1|100|3|300|1" }) << QStringList() << false;
    // Rows written before "12803" and "13001" read 0.
    QTest::newRow("11702, telemetry present")
        << int(MachineOf11701) << 11702 << (baseTables + telemetryRows) << partTables() << telemetrySelect
        << QStringList({ "EA1|4|0" }) << QStringList() << false;
    // The version is above 12803 and 13001, yet both columns are still expected to be added: the
    // flags decide which updates run, not the version number.
    QTest::newRow("13921, no statistics flags")
        << int(MachineOfNow) << 13921 << (baseTables + telemetryRows) << partTables() << globalRows
        << QStringList({ "1|3|300|0|0" }) << QStringList() << false;
    // Everything flagged: nothing changes.
    QTest::newRow("15612, everything flagged")
        << int(NewFile) << 15612
        << QStringList { "INSERT INTO Evadts_Global_Vends (Type, Count, Value, Resettable, ProductType) VALUES (1, 3, "
                         "300, 0, 2)" }
        << partTables() << globalRows << QStringList({ "1|3|300|0|2" }) << QStringList() << true;
    // The existing table is kept with its row 50, 3, 1. The update only logs a Warning and then
    // sets its flag, so a present table does not block the opening.
    QTest::newRow("15612, 13922 missing, table present")
        << int(NewFile) << 15612
        << QStringList { flagsStatement(s_machineUpdates + QStringList { "12803", "13001" }),
               "INSERT INTO Evadts_Count_Coins_Manual_Invent VALUES (50, 3, 1)" }
        << partTables() << "SELECT * FROM Evadts_Count_Coins_Manual_Invent" << QStringList({ "50|3|1" })
        << QStringList({ coinsTable }) << false;
    // The same flags, but the table is dropped after the template was copied. It is created again,
    // empty, and without a Warning.
    QTest::newRow("15612, 13922 missing with its table")
        << int(NewFile) << 15612
        << QStringList { flagsStatement(s_machineUpdates + QStringList { "12803", "13001" }),
               "DROP TABLE Evadts_Count_Coins_Manual_Invent" }
        << partTables() << "SELECT count(*) FROM Evadts_Count_Coins_Manual_Invent" << QStringList({ "0" })
        << QStringList() << false;
    // A column present without its flag: a Warning, and 0 only where nothing is stored.
    QTest::newRow("15612, IsSlaveEvent present without 13001")
        << int(NewFile) << 15612
        << QStringList { flagsStatement(s_machineUpdates + QStringList { "12803", "13922" }),
               "INSERT INTO Evadts_Telemetry (Name, CountSinceInit, IsSlaveEvent) VALUES ('EA1', 4, 1)",
               "INSERT INTO Evadts_Telemetry (Name, CountSinceInit) VALUES ('EA2', 5)" }
        << partTables() << telemetrySelect << QStringList({ "EA1|4|1", "EA2|5|0" }) << QStringList({ slaveEvent })
        << false;
    // The second row omits ProductType and so stores NULL. After the opening it reads 0, while the
    // first row keeps its 2; a blanket update to 0 would fail on that first row.
    QTest::newRow("15612, ProductType present without 12803")
        << int(NewFile) << 15612
        << QStringList { flagsStatement(s_machineUpdates + QStringList { "13001", "13922" }),
               "INSERT INTO Evadts_Global_Vends (Type, Count, Value, Resettable, ProductType) VALUES (1, 3, 300, 0, 2)",
               "INSERT INTO Evadts_Global_Vends (Type, Count, Value, Resettable) VALUES (1, 4, 400, 1)" }
        << partTables() << globalRows << QStringList({ "1|3|300|0|2", "1|4|400|1|0" }) << QStringList({ productType })
        << false;
    // The landed plug-in's files: every table and row as it is, the slave events kept.
    QTest::newRow("15612, the earlier hub's six tables")
        << int(MachineOfNow) << 15612
        << (s_landedTables
               + QStringList { "INSERT INTO Evadts_Global_Vends (Type, ProductType, Resettable, Count, Value) VALUES "
                               "(1, 2, 0, 3, 300)",
                   "INSERT INTO Evadts_Telemetry (Name, IsSlaveEvent, CountSinceInit) VALUES ('EA1', 1, 4)",
                   "INSERT INTO Evadts_Telemetry (Name, IsSlaveEvent, CountSinceInit) VALUES ('EA2', 0, 5)" })
        << landedTables() << telemetrySelect << QStringList({ "EA1|4|1", "EA2|5|0" })
        << QStringList({ productType, slaveEvent, coinsTable }) << false;
    // The sales table keeps its own create text and gains Price and then Value at the end, which
    // the nested withColumn calls reproduce from the inside out. The old row "7|1|CA|1|3" reads 0
    // for both, and the five other tables are created in their usual form. No Warning is expected.
    QTest::newRow("15612, the first plug-in's sales alone")
        << int(MachineOfNow) << 15612
        << (s_issue33Tables
               + QStringList { "INSERT INTO Evadts_Beverages_Vends (Id, Resettable, PaymentDevice, PriceListNumber, "
                               "Count) VALUES (7, 1, 'CA', 1, 3)" })
        << replaced(partTables(), "Evadts_Beverages_Vends",
               withColumn(withColumn(QString(s_issue33Tables.first()).remove(" IF NOT EXISTS"),
                              "Price UNSIGNED INTEGER DEFAULT 0"),
                   "Value UNSIGNED INTEGER DEFAULT 0"))
        << "SELECT Id, Resettable, PaymentDevice, PriceListNumber, Count, Price, Value FROM Evadts_Beverages_Vends"
        << QStringList({ "7|1|CA|1|3|0|0" }) << QStringList() << false;
}

// Each from-version through the machine database's real open path, plain and enciphered.
void TestStatisticsSchema::upgrade()
{
    QFETCH(int, part);
    QFETCH(int, version);
    QFETCH(QStringList, statements);
    QFETCH(QStringList, tables);
    QFETCH(QString, select);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, warnings);
    QFETCH(bool, unchanged);

    // Both forms run from the same data row, each on a file built anew, so their expected results
    // cannot differ.
    for (bool const enciphered : { false, true }) {
        QString const file = build(MachinePart(part), version, statements, enciphered);
        QVERIFY(!file.isEmpty());
        // Taken as text before the opening, because the path returned by judged would later show
        // the changed file. A dump covers schema and rows together.
        QString const before = sqliteCli(judged(file, enciphered), QStringLiteral(".dump")).join(QLatin1Char('\n'));
        QStringList const flagsBefore = appliedUpdates(judged(file, enciphered));

        // Created after the file is built, so the warnings counted below come from the upgrade and
        // not from the preparation.
        LogCatcher log;
        AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::OpenError;
        QVERIFY2(open(file, enciphered, &error), qPrintable(log.messages().join(QLatin1Char('\n'))));
        QString const judge = judged(file, enciphered);

        // Sorted here because the expected lists are not all in name order; the landed one follows
        // its create statements.
        QCOMPARE(sqliteCli(judge, s_tablesSelect), byName(tables));
        QCOMPARE(sqliteCli(judge, select), rows);
        QCOMPARE(sqliteCli(judge,
                     "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'Evadts%' ORDER BY name"),
            s_keyIndexes);
        // A count of exactly 1 fails both when a flag is absent and when it was appended a second
        // time.
        QStringList const flags = appliedUpdates(judge);
        for (QString const &update : s_statisticsUpdates + s_machineUpdates)
            QCOMPARE(flags.count(update), 1);
        // Flags of the file stay where they were; the missing ones follow.
        QCOMPARE(flags.mid(0, flagsBefore.size()), flagsBefore);
        QCOMPARE(sqliteCli(judge, "PRAGMA integrity_check"), QStringList({ "ok" }));
        QCOMPARE(sqliteCli(judge, "SELECT Value FROM Infos WHERE Name = 'Version'"),
            QStringList({ QString::number(dbenv::coreVersion()) }));
        // Each expected message must appear exactly once, with the signature of the reporting
        // method in front of it.
        for (QString const &warning : warnings)
            QCOMPARE(log.count("virtual bool StatisticsDatabasePlugin::onUpdateTables(ZtSqlQuery&, int) " + warning,
                         LogLevel::Warning),
                1);
        // Catches warnings that no row announced. Messages about columns match the first pattern
        // and those about tables the second, so none is counted twice: the landed hub's file gives
        // 2 + 1 = 3, the size of its list.
        QCOMPARE(log.count(QStringLiteral(" in Evadts_"), LogLevel::Warning)
                + log.count(QStringLiteral("Error create Table Evadts_"), LogLevel::Warning),
            warnings.size());
        if (unchanged)
            QCOMPARE(sqliteCli(judge, QStringLiteral(".dump")).join(QLatin1Char('\n')), before);

        // The next opening finds nothing to do.
        QString const upgraded = sqliteCli(judge, QStringLiteral(".dump")).join(QLatin1Char('\n'));
        // A second opening must leave the dump exactly as the first one did, which shows that the
        // flags written by the upgrade stop it from running again.
        QVERIFY(open(file, enciphered));
        QCOMPARE(sqliteCli(judged(file, enciphered), QStringLiteral(".dump")).join(QLatin1Char('\n')), upgraded);
        QVERIFY(QFile::remove(file));
    }
}

// Each row prepares a file on which one chosen step must fail, and names the statements that
// remove the cause. The steps before the failing one succeed, so their work has to be taken back
// as well.
void TestStatisticsSchema::failedUpgradeRollsBack_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("cure");
    QTest::addColumn<bool>("enciphered");

    // No statistics flags are stored with these tables, so all three updates are due. The rows are
    // necessary: a row trigger on UPDATE does not fire on an empty table.
    QStringList const before12803 = { s_globalVends4, s_cash, s_beverages, s_beveragesVends, s_telemetry13,
        "INSERT INTO Evadts_Global_Vends (Type, Count, Value, Resettable) VALUES (1, 3, 300, 0)",
        "INSERT INTO Evadts_Telemetry (Name, CountSinceInit) VALUES ('EA1', 4)" };
    // RAISE(ABORT) makes the statement that fires the trigger fail. The second argument holds
    // timing, table and an optional condition, for example "BEFORE UPDATE ON Evadts_Telemetry".
    auto abort = [](char const *name, char const *when) {
        return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(name, when);
    };
    // The settings table as the machine database creates it, here with a check that refuses a flag.
    auto settingsTable = [](char const *check) {
        return QStringList { "CREATE TABLE j AS SELECT * FROM Json_Persistent_Settings",
            "DROP TABLE Json_Persistent_Settings",
            QStringLiteral("CREATE TABLE Json_Persistent_Settings (module Varchar(50), data Varchar(255), Primary Key "
                           "(module)%1)")
                .arg(QLatin1String(check)),
            "INSERT INTO Json_Persistent_Settings SELECT * FROM j", "DROP TABLE j" };
    };
    // NULLs count as different in a SQLite unique index, so both rows (1, NULL) can be inserted.
    // When the update sets ProductType to 0 they become (1, 0) twice and the second is refused.
    // With 13001 and 13922 flagged, 12803 is the only statistics update due.
    QStringList const twoNullProductTypes = { s_globalVends, s_cash, s_beverages, s_beveragesVends, s_telemetry,
        "CREATE UNIQUE INDEX u ON Evadts_Global_Vends (Type, ProductType)",
        "INSERT INTO Evadts_Global_Vends (Type, Count) VALUES (1, 3)",
        "INSERT INTO Evadts_Global_Vends (Type, Count) VALUES (1, 4)",
        flagsStatement(s_machineUpdates + QStringList { "13001", "13922" }) };
    // Works the same way with ('EA1', NULL) twice, but no flags are set and the global table lacks
    // ProductType. So 12803 adds its column first, and the later failure of 13001 has to undo that
    // too.
    QStringList const twoNullSlaveFlags = { s_globalVends4, s_cash, s_beverages, s_beveragesVends, s_telemetry,
        "CREATE UNIQUE INDEX u ON Evadts_Telemetry (Name, IsSlaveEvent)",
        "INSERT INTO Evadts_Telemetry (Name, CountSinceInit) VALUES ('EA1', 4)",
        "INSERT INTO Evadts_Telemetry (Name, CountSinceInit) VALUES ('EA1', 5)" };

    // Triggers stay in a plain file only: the working copy of an enciphered one is built without them.
    QTest::newRow("12803's zero refused by a trigger")
        << int(MachineOfNow) << 15612
        << (before12803 + QStringList { abort("t", "BEFORE UPDATE ON Evadts_Global_Vends") })
        << QStringList({ "DROP TRIGGER t" }) << false;
    // The trigger is on the telemetry table only, so the change to Evadts_Global_Vends is already
    // made when the failure comes.
    QTest::newRow("13001's zero refused by a trigger, after 12803")
        << int(MachineOfNow) << 15612 << (before12803 + QStringList { abort("t", "BEFORE UPDATE ON Evadts_Telemetry") })
        << QStringList({ "DROP TRIGGER t" }) << false;
    // The condition lets through flag updates that do not contain 13922, so the failure comes only
    // when the last update is recorded and its table already exists.
    QTest::newRow("13922's flag refused by a trigger, after its table")
        << int(MachineOfNow) << 15612
        << (before12803
               + QStringList { abort("t", "BEFORE UPDATE ON Json_Persistent_Settings WHEN NEW.data LIKE '%13922%'") })
        << QStringList({ "DROP TRIGGER t" }) << false;
    for (bool const enciphered : { false, true }) {
        // The suffix keeps the row names unique, as each case is added once per form. The
        // QByteArray lives until the end of the whole statement, long enough for newRow to copy
        // the name.
        auto tag
            = [enciphered](char const *name) { return QByteArray(name) + (enciphered ? ", enciphered" : ", plain"); };
        QTest::newRow(tag("12803's zero against a unique key").constData())
            << int(MachineOfNow) << 15612 << twoNullProductTypes << QStringList({ "DROP INDEX u" }) << enciphered;
        QTest::newRow(tag("13001's zero against a unique key, after 12803").constData())
            << int(MachineOfNow) << 15612 << twoNullSlaveFlags << QStringList({ "DROP INDEX u" }) << enciphered;
        QTest::newRow(tag("13922's flag refused by a check, after its table").constData())
            << int(MachineOfNow) << 15612 << (before12803 + settingsTable(", CHECK (data NOT LIKE '%13922%')"))
            << settingsTable("") << enciphered;
        // The upgrade from the earlier layout creates the base tables itself and fails on the
        // Evadts_Cash already there. Dropping that table is the cure.
        QTest::newRow(tag("earliest layout, a base table present").constData())
            << int(MachineOf11319) << 11319 << (s_earlierLayout + QStringList { s_cash })
            << QStringList({ "DROP TABLE Evadts_Cash" }) << enciphered;
    }
}

// A failing step takes back schema, rows and flags with the machine database's own update; the next opening
// succeeds once the cause is gone.
void TestStatisticsSchema::failedUpgradeRollsBack()
{
    QFETCH(int, part);
    QFETCH(int, version);
    QFETCH(QStringList, statements);
    QFETCH(QStringList, cure);
    QFETCH(bool, enciphered);

    QString const file = build(MachinePart(part), version, statements, enciphered);
    QVERIFY(!file.isEmpty());
    // The state that each failed opening must restore, kept as text for comparison.
    QString const before = sqliteCli(judged(file, enciphered), QStringLiteral(".dump")).join(QLatin1Char('\n'));

    // The second attempt shows that a failed opening leaves nothing behind that would let the next
    // one skip the failing step or fail in another way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        LogCatcher log;
        // Starts as NoError, so UpdateError can only have been set by the opening.
        AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
        QVERIFY(!open(file, enciphered, &error));
        QCOMPARE(error, AbstractPhysicalDatabase::UpdateError);
        QVERIFY(log.contains(QStringLiteral("Failed to update database, rollback successful"), LogLevel::Error));
        // The dump must be equal in schema, rows and flags, including the work of steps that
        // succeeded before the failing one.
        QCOMPARE(sqliteCli(judged(file, enciphered), QStringLiteral(".dump")).join(QLatin1Char('\n')), before);
    }

    // Only the cause is removed; the data stays, so the next opening has to do the full upgrade on
    // the same file.
    change(file, enciphered, cure);
    QVERIFY(open(file, enciphered));
    QString const judge = judged(file, enciphered);
    QStringList const flags = appliedUpdates(judge);
    for (QString const &update : s_statisticsUpdates)
        QCOMPARE(flags.count(update), 1);
    // Type, Count, Value and Resettable plus the added ProductType make five columns.
    QCOMPARE(sqliteCli(judge, "PRAGMA table_info(Evadts_Global_Vends)").size(), 5);
    QCOMPARE(sqliteCli(judge, "PRAGMA integrity_check"), QStringList({ "ok" }));
}

void TestStatisticsSchema::machineLoadsTheLandedLayout_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

// The staged root's machine database, written by the landed plug-in, is the first file the upgrade meets.
void TestStatisticsSchema::machineLoadsTheLandedLayout()
{
    QFETCH(bool, enciphered);
    // The values differ from the defaults, so a table that was created anew instead of kept would
    // be noticed. The count of 42 is read back through the machine itself.
    QStringList const rows = {
        "INSERT INTO Evadts_Global_Vends (Type, ProductType, Resettable, Count, Value) VALUES (1, 2, 0, 3, 300)",
        "INSERT INTO Evadts_Beverages_Vends (Id, Resettable, PaymentDevice, PriceListNumber, Count, Price, Value) "
        "VALUES (7, 1, 'CA', 1, 3, 100, 300)",
        "INSERT INTO Evadts_Telemetry (Name, IsSlaveEvent, CountSinceInit) VALUES ('EA1', 1, 4)",
        "UPDATE Machine_Status SET beverages_erogation_count = 42",
    };
    QString const built = build(MachineOfNow, 15612, s_landedTables + rows, enciphered);
    QVERIFY(!built.isEmpty());
    // The machine's directory lies outside the per-row directory, so the file staged by one row
    // would still be there for the next. removeRecursively deletes the directory itself too, hence
    // the mkpath after it.
    QDir(path->machineDatabasePath()).removeRecursively();
    QVERIFY(QDir().mkpath(path->machineDatabasePath()));
    QString const file = path->machineDatabasePath()
        + (enciphered ? QStringLiteral("machine.machinedb") : QStringLiteral("machine.sqlite"));
    QVERIFY(QFile::copy(built, file));

    // Set before the machine loads, in agreement with the staged file's form and extension.
    EncryptedMachine.set(enciphered);
    {
        // The scope destroys the machine before the file is read from disk below.
        Machine machine;
        QVERIFY(machine.load());
        // Proves that the machine loaded the staged file and not one it created elsewhere; without
        // this the checks on the file could pass or fail for the wrong reason.
        QCOMPARE(machine.machineDatabase()->fileInfoConst().absoluteFilePath(), QFileInfo(file).absoluteFilePath());
        QCOMPARE(machine.erogationCount(), 42);
    }
    EncryptedMachine.set(false);

    QString const judge = judged(file, enciphered);
    // The landed create texts must remain as they are, although they differ in types and column
    // order from those of a new file.
    QCOMPARE(sqliteCli(judge, s_tablesSelect), byName(landedTables()));
    QCOMPARE(sqliteCli(judge, "SELECT Type, ProductType, Resettable, Count, Value FROM Evadts_Global_Vends"),
        QStringList({ "1|2|0|3|300" }));
    QCOMPARE(sqliteCli(judge,
                 "SELECT Id, Resettable, PaymentDevice, PriceListNumber, Count, Price, Value FROM "
                 "Evadts_Beverages_Vends"),
        QStringList({ "7|1|CA|1|3|100|300" }));
    QCOMPARE(sqliteCli(judge, "SELECT Name, IsSlaveEvent, CountSinceInit FROM Evadts_Telemetry"),
        QStringList({ "EA1|1|4" }));
    // The landed file had no statistics flags; the opening has to add each of them once even
    // though the tables were already there.
    QStringList const flags = appliedUpdates(judge);
    for (QString const &update : s_statisticsUpdates)
        QCOMPARE(flags.count(update), 1);
}

// Supplies a main function with a QCoreApplication and no GUI. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestStatisticsSchema)
#include "tst_statisticsschema.moc"
