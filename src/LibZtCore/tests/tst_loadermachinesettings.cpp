/*
 * Drives a ConfigurationLoader against the database of a LoaderFixture and compares the settings
 * objects with the table rows read directly through SQL. A table of SettingsKind entries gives the
 * load and save functions one common shape, so the generic tests run the same steps on each kind
 * and look their entry up by table name. Such a test makes a fixture, puts valid enumeration
 * values into the rows, finds the id of the owner, and then runs the kind's load-and-save closure.
 * Tests that depend on particular columns, the display rule, deletes or null arguments call the
 * loader directly.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/CupTypeSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/StatsAuditSettings.h"
#include "configuration/TeaBrewerSettings.h"
#include "configuration/TimeCleaning.h"
#include "machine/WarningCleaning.h"

#include <QTest>

#include <functional>
#include <memory>

// The seven single settings rows of a configuration: every column both ways, the constant columns, the
// owner of new rows, the cup-type display rule and the deletes of settings rows.
class TestLoaderMachineSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and for a data-driven
    // test around each data row, so no core environment is carried from one row to the next.
    void init();
    void cleanup();

    // Qt Test pairs a slot with its data by name: the function ending in _data fills the rows and
    // the slot without the suffix runs once for each of them. Renaming one without the other
    // breaks the pair.
    void rowsRoundTrip_data();
    void rowsRoundTrip();
    void valuesApplied();
    void nullColumnsAndMissingRows_data();
    void nullColumnsAndMissingRows();
    void cupTypeDisplayRule_data();
    void cupTypeDisplayRule();
    void newRowsFoundAgain_data();
    void newRowsFoundAgain();
    void deleteFamily_data();
    void deleteFamily();
    void nullObjects();

private:
    // Held by pointer so that init() can build a new environment for each run and cleanup() can
    // destroy it before the next one is built.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

namespace {

// One settings table: how to load its row into a fresh object and save that object as a new row.
struct SettingsKind
{
    // Also the key of the entry: it names the data rows, and kindOf() finds the entry by an exact,
    // case-sensitive match. It goes into the SQL texts unquoted.
    QString table;
    QString idColumn;
    // Either id_configuration or id_machine_settings, which is how ownerOf() decides whose id to
    // look up. In Machine_Settings the column id_machine_settings is the row's own id and the
    // owner is the configuration.
    QString ownerColumn;
    // Columns a save always writes with one value.
    QStringList constants;
    // Enumerated columns set to values of their enumerations.
    QString enumerations;
    // Loads the row of the owner into a new object, saves it (a new row when asNew), and answers the
    // object's id after the save; -2 when a step failed.
    std::function<int(ConfigurationLoader *, int owner, bool asNew)> loadAndSave;
    // Columns of the table that the save leaves alone.
    QStringList unwritten = {};
};

// Wraps one pair of loader member functions in the common closure shape. Callers name Object
// explicitly, because it could not be deduced from lambdas passed for the std::function
// parameters.
template <typename Object>
std::function<int(ConfigurationLoader *, int, bool)> kind(bool (ConfigurationLoader::*load)(int, Object *),
    bool (ConfigurationLoader::*save)(Object *), std::function<void(Object *, int)> setId,
    std::function<int(Object const *)> id)
{
    // Captures by value, since the member pointers and both id functions are parameters of kind()
    // and the closure is called long after kind() has returned.
    return [=](ConfigurationLoader *loader, int owner, bool asNew) {
        // Declared before the object so that it is destroyed after it: MachineSettings is
        // constructed with this configuration.
        Configuration configuration(7, nullptr);
        std::unique_ptr<Object> object;
        // MachineSettings needs a configuration for its constructor while the other types are
        // default constructed. The branch has to be constexpr, as the one not taken would not
        // compile for the type in question.
        if constexpr (std::is_same_v<Object, MachineSettings>)
            object = std::make_unique<MachineSettings>(configuration);
        else
            object = std::make_unique<Object>();
        if (!(loader->*load)(owner, object.get()))
            return -2;
        // An id of -1 marks the object as not stored yet, so the save inserts a row instead of
        // updating the loaded one. The values and the owner stay as loaded, which makes the new
        // row a copy. Failure is reported as -2 to keep it apart from this -1.
        if (asNew)
            setId(object.get(), -1);
        if (!(loader->*save)(object.get()))
            return -2;
        return id(object.get());
    };
}

// For the types with setDbId() and dbId(). TeaBrewerSettings and StatsAuditSettings keep the id in
// a public field, so their entries pass lambdas instead.
template <typename Object> std::function<void(Object *, int)> bySetter()
{
    return [](Object *object, int id) { object->setDbId(id); };
}
template <typename Object> std::function<int(Object const *)> byGetter()
{
    return [](Object const *object) { return object->dbId(); };
}

// Puts the arguments into the order of the other loads, owner first; the loader function itself
// takes the object first. For the same reason the cup-type entry has a closure of its own and does
// not go through kind().
bool loadCupTypes(ConfigurationLoader *loader, int configuration, CupTypeSettings *settings)
{
    return loader->loadCupTypeSettings(settings, configuration);
}

// Builds the list anew on each call. An entry added here is picked up by rowsRoundTrip,
// newRowsFoundAgain and valuesApplied without further changes; nullColumnsAndMissingRows has its
// own list of tables.
QList<SettingsKind> kinds()
{
    using L = ConfigurationLoader;
    return {
        { "Machine_Settings", "id_machine_settings", "id_configuration",
            { "boiler_stream_temperature", "boiler_stream_min", "boiler_stream_max", "time_to_max_T" },
            "tank = 2, cup_sensor_sensibility = 1, boiler_boost_type = 1, boiler_boost_instant_type = 0, capsule_type "
            "= 1",
            kind<MachineSettings>(&L::loadMachineSettings, &L::saveMachineSettings, bySetter<MachineSettings>(),
                byGetter<MachineSettings>()) },
        { "Espresso_Settings", "id_espresso_settings", "id_machine_settings", {}, "espresso_brewer_type = 1",
            kind<EspressoSettings>(&L::loadEspressoSettings, &L::saveEspressoSettings, bySetter<EspressoSettings>(),
                byGetter<EspressoSettings>()) },
        { "instant_settings", "instant_settings_id", "id_machine_settings", {}, {},
            kind<InstantSettings>(&L::loadInstantSettings, &L::saveInstantSettings, bySetter<InstantSettings>(),
                byGetter<InstantSettings>()) },
        { "Tea_Brewer_Settings", "tea_brewer_settings_id", "id_machine_settings", {}, {},
            kind<TeaBrewerSettings>(
                &L::loadTeaBrewerSettings, &L::saveTeaBrewerSettings,
                [](TeaBrewerSettings *object, int id) { object->dbId = id; },
                [](TeaBrewerSettings const *object) { return object->dbId; }) },
        { "Lights", "id_lights_settings", "id_machine_settings", { "coffee_canister_light_state" },
            "cup_light_state = 2",
            kind<LightsSettings>(&L::loadLightsSettings, &L::saveLightsSettings, bySetter<LightsSettings>(),
                byGetter<LightsSettings>()) },
        { "Stats_Audit_Settings", "stats_audit_settings_id", "id_configuration", {},
            "slave_protocol = 2, evadts_mode = 1",
            kind<StatsAuditSettings>(
                &L::loadStatsAuditSettings, &L::saveStatsAuditSettings,
                [](StatsAuditSettings *object, int id) { object->id = id; },
                [](StatsAuditSettings const *object) { return object->id; }),
            { "master_protocol", "master_evadts_mode", "master_baudrate", "master_passcode", "master_secucode",
                "master_use_select_flag" } },
        { "Cup_Type_Settings", "id_cup_type_settings", "id_configuration", {}, "unit = 1",
            [](ConfigurationLoader *loader, int owner, bool asNew) {
                // This load answers true even when the owner has no row, so a missing row does not
                // lead to -2 here as it does for the other kinds. The object then keeps the id -1
                // and the save would get an object that looks new.
                CupTypeSettings settings;
                if (!loadCupTypes(loader, owner, &settings))
                    return -2;
                if (asNew)
                    settings.setDbId(-1);
                return loader->saveCupTypeSettings(&settings) ? settings.dbId() : -2;
            } },
    };
}

// Returns a copy, because the list it searches is a temporary. An unknown name gives an empty
// entry whose loadAndSave holds no function, and calling that throws std::bad_function_call.
SettingsKind kindOf(QString const &table)
{
    for (SettingsKind const &candidate : kinds()) {
        if (candidate.table == table)
            return candidate;
    }
    return {};
}

// The owner of the table's rows in the first configuration.
int ownerOf(LoaderFixture const &fixture, SettingsKind const &settings)
{
    // Rows owned by a configuration use its id directly. The others hang below the machine
    // settings, so their owner is the id of the Machine_Settings row that belongs to configuration
    // 7.
    if (settings.ownerColumn == QLatin1String("id_configuration"))
        return ConfigurationGroupFixture::FirstConfigurationId;
    return fixture.value(QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = 7"))
        .toInt();
}

// A fixture whose settings rows hold values of their enumerations.
bool prepare(LoaderFixture &fixture, SettingsKind const &settings)
{
    // Has no WHERE, so the rows of all owners are changed. For Lights the statement becomes UPDATE
    // Lights SET cup_light_state = 2. A kind without enumerations skips it, since a SET with
    // nothing after it is not valid SQL.
    return settings.enumerations.isEmpty()
        || fixture.run({ QStringLiteral("UPDATE %1 SET %2").arg(settings.table, settings.enumerations) });
}

QStringList columnsOf(LoaderFixture const &fixture, QString const &table)
{
    // Asks the database for its columns instead of listing them here, so a column added to the
    // schema enters the round trip by itself and fails there if load or save forgets it.
    return fixture.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
}

// The row of an id, every column but the id and the owner, with the column names.
QStringList rowValues(LoaderFixture const &fixture, SettingsKind const &settings, int id)
{
    QStringList result;
    // The id has to differ between a row and its copy, and the owner is compared separately, so
    // both are left out. quote() keeps apart values that would otherwise read alike: NULL gives
    // NULL, an empty text gives '' and the text 5 gives '5'. The column name in front shows in a
    // failed comparison which column differs.
    for (QString const &name : columnsOf(fixture, settings.table)) {
        if (name == settings.idColumn || name == settings.ownerColumn || settings.unwritten.contains(name))
            continue;
        result.append(name + QLatin1Char('=')
            + fixture.value(QStringLiteral("SELECT quote(\"%1\") FROM %2 WHERE %3 = %4")
                                .arg(name, settings.table, settings.idColumn)
                                .arg(id)));
    }
    return result;
}

} // namespace

void TestLoaderMachineSettings::init() { m_core = std::make_unique<CoreEnvironmentFixture>(); }

void TestLoaderMachineSettings::cleanup() { m_core.reset(); }

void TestLoaderMachineSettings::rowsRoundTrip_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("enciphered");
    // Two rows for each kind, one with a plain and one with an enciphered database, which makes 14
    // runs for the seven kinds.
    for (SettingsKind const &settings : kinds()) {
        QTest::newRow(qPrintable(settings.table)) << settings.table << false;
        QTest::newRow(qPrintable(settings.table + QStringLiteral(" enciphered"))) << settings.table << true;
    }
}

void TestLoaderMachineSettings::rowsRoundTrip()
{
    QFETCH(QString, table);
    QFETCH(bool, enciphered);
    SettingsKind const settings = kindOf(table);
    LoaderFixture fixture(enciphered);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(prepare(fixture, settings));
    int const owner = ownerOf(fixture, settings);
    // The lowest id among the rows of the owner. Sorting matters because a second row of the same
    // owner is added below, and the query is then used again to show that the first one is still
    // found.
    QString const firstId = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 ORDER BY %1 LIMIT 1")
                                .arg(settings.idColumn, table, settings.ownerColumn)
                                .arg(owner);
    int const stored = fixture.value(firstId).toInt();

    // The first save brings the fixture's values into the objects' ranges; they then go round unchanged.
    QCOMPARE(settings.loadAndSave(fixture.loader(), owner, false), stored);
    QVERIFY(fixture.reopen());
    QStringList const before = rowValues(fixture, settings, stored);
    // The two columns taken off are the id and the owner. For Stats_Audit_Settings with its six
    // unwritten columns the list is eight shorter than the table. The check catches a misspelt
    // name among the exclusions, and also an empty column list, where 0 would have to equal -2;
    // without it two empty lists would compare as equal.
    QCOMPARE(before.size(), columnsOf(fixture, table).size() - 2 - settings.unwritten.size());

    int const copy = settings.loadAndSave(fixture.loader(), owner, true);
    QVERIFY(copy > stored);
    QVERIFY(fixture.reopen());
    QCOMPARE(rowValues(fixture, settings, copy), before);
    // The copy belongs to the same owner, the original stays the first row the loads take.
    QCOMPARE(fixture
                 .value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                            .arg(settings.ownerColumn, table, settings.idColumn)
                            .arg(copy))
                 .toInt(),
        owner);
    QCOMPARE(fixture.value(firstId).toInt(), stored);

    // The first save has already set these columns to 0, so a plain round trip could not tell a
    // constant from a value that was loaded and written back. With 77 in the row, only a save that
    // writes the constant itself brings back the 0. Kinds without constants pass through both
    // loops without a check.
    for (QString const &constant : settings.constants) {
        QVERIFY(fixture.run({ QStringLiteral("UPDATE %1 SET %2 = 77 WHERE %3 = %4")
                                  .arg(table, constant, settings.idColumn)
                                  .arg(stored) }));
    }
    QCOMPARE(settings.loadAndSave(fixture.loader(), owner, false), stored);
    for (QString const &constant : settings.constants) {
        QCOMPARE(
            fixture.value(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(constant, table, settings.idColumn).arg(stored)),
            QStringLiteral("0"));
    }
}

// Checks single columns against single getters. The round trip alone would miss two columns
// exchanged in both the load and the save, because the two mistakes cancel each other out.
void TestLoaderMachineSettings::valuesApplied()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const machine = fixture
                            .value(QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE "
                                                  "id_configuration = 7"))
                            .toInt();
    // Has to come before the updates below, which replace some of these values: slave_protocol is
    // first set to 2 and then to 3.
    for (SettingsKind const &settings : kinds())
        QVERIFY(prepare(fixture, settings));
    // Takes the limit from SpeakerSetup instead of a number, so the test follows when the limit
    // changes. In the statement below %2 stands before %1, but arg() fills the lowest marker
    // first: the machine id goes to %1 and the volume to %2.
    int const volume = SpeakerSetup().maxVolume();
    QVERIFY(
        fixture.run({ QStringLiteral("UPDATE Machine_Settings SET boiler_temperature = 1000, tank = 2, "
                                     "speaker_volume = %2, capsule_type = 1, fan_mode = 1 WHERE id_machine_settings "
                                     "= %1")
                          .arg(machine)
                          .arg(volume),
            QStringLiteral("UPDATE Espresso_Settings SET init_group_on_door_open = 5, calibration_Q6100_2 = 41, "
                           "q6100_configuration_flags = 6, espresso_brewer_type = 1 WHERE id_machine_settings = %1")
                .arg(machine),
            QStringLiteral("UPDATE Tea_Brewer_Settings SET second_scraper_enable = 0, anti_splash_enable = 2, "
                           "splash_pause = 99, tea_brewer_rest_position = 4 WHERE id_machine_settings = %1")
                .arg(machine),
            QStringLiteral("UPDATE Lights SET cup_light_state = 2, uvc_light_state = 1 WHERE id_machine_settings = %1")
                .arg(machine),
            QStringLiteral("UPDATE Stats_Audit_Settings SET slave_protocol = 3, passcode = 1234, secucode = 4321, "
                           "baudrate = 19200 WHERE id_configuration = 7") }));
    ConfigurationLoader *loader = fixture.loader();
    Configuration configuration(7, nullptr);
    MachineSettings machineSettings(configuration);
    QVERIFY(loader->loadMachineSettings(7, &machineSettings));
    QCOMPARE(machineSettings.dbId(), machine);
    QCOMPARE(machineSettings.boilerEspressoTemperature(), 1000);
    QCOMPARE(machineSettings.tank(), MachineSettings::TwoTank);
    QCOMPARE(machineSettings.speakerSetup()->volume(), volume);
    QCOMPARE(machineSettings.capsuleType(), MachineSettings::EcoCapsule);
    QVERIFY(machineSettings.fanAlwaysOn());
    EspressoSettings espresso;
    QVERIFY(loader->loadEspressoSettings(machine, &espresso));
    // The column holds 5 and has to read as true, so the flag is not limited to 0 and 1. The same
    // goes for anti_splash_enable, which holds 2.
    QVERIFY(espresso.initGroupOnDoorOpened());
    QCOMPARE(espresso.calibrationQ6100Second(), 41);
    QCOMPARE(espresso.brewerConfigurationFlags(), 6);
    QCOMPARE(espresso.espressoBrewerType(), EspressoSettings::BrewerQ6100BigType);
    TeaBrewerSettings tea;
    QVERIFY(loader->loadTeaBrewerSettings(machine, &tea));
    QVERIFY(!tea.secondScraperEnable);
    QVERIFY(tea.antiSplashFlag());
    QCOMPARE(tea.splashPause, 99);
    QCOMPARE(tea.restPosition(), 4);
    LightsSettings lights;
    QVERIFY(loader->loadLightsSettings(machine, &lights));
    QCOMPARE(lights.cupLightSetting(), LightsSettings::CupLightsAlwaysOn);
    QVERIFY(lights.UVCLightSetting());
    StatsAuditSettings audit;
    QVERIFY(loader->loadStatsAuditSettings(7, &audit));
    QCOMPARE(audit.auditProtocol(), AbstractAuditProtocol::AuditProtocolDexucs);
    QCOMPARE(audit.passCode, 1234);
    QCOMPARE(audit.securityCode, 4321);
    QCOMPARE(audit.baudRate, 19200);
}

// Each row gives the table and the beginning of the expected log line; the test appends the
// owner's id after the # sign. Cup_Type_Settings is left out because its load succeeds without a
// row, which cupTypeDisplayRule checks.
void TestLoaderMachineSettings::nullColumnsAndMissingRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("missing");
    QTest::newRow("machine") << "Machine_Settings"
                             << ": No Machine Settings found in database for Configuration #";
    QTest::newRow("espresso") << "Espresso_Settings"
                              << ": No Espresso settings found in database for Machine Settings #";
    QTest::newRow("instant") << "instant_settings"
                             << ": No Instant settings found in database for Machine Settings #";
    QTest::newRow("tea brewer") << "Tea_Brewer_Settings"
                                << ": No Tea Brewer settings found in database for Machine Settings #";
    QTest::newRow("lights") << "Lights"
                            << ": No Lights settings found in database for Machine Settings #";
    QTest::newRow("audit") << "Stats_Audit_Settings"
                           << ": No Stats Audit Settings found in database for Configuration #";
}

void TestLoaderMachineSettings::nullColumnsAndMissingRows()
{
    QFETCH(QString, table);
    QFETCH(QString, missing);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    SettingsKind const settings = kindOf(table);
    QVERIFY(prepare(fixture, settings));
    int const owner = ownerOf(fixture, settings);

    // Nullable columns read as 0 or false and still load.
    QStringList nullable;
    // The name notnull is quoted because it is also an SQL keyword. Primary keys are skipped by pk
    // = 0.
    for (QString const &line : fixture.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE \"notnull\" "
                                                           "= 0 AND pk = 0")
                                                .arg(table))) {
        // The owner column keeps its value even if it may be NULL, otherwise the load could not
        // find the row through its owner.
        if (line != settings.ownerColumn)
            nullable.append(QStringLiteral("%1 = NULL").arg(line));
    }
    // All nullable columns are cleared in one statement, such as SET a = NULL, b = NULL. If the
    // table has none, the update is left out, as its SET would be empty.
    if (!nullable.isEmpty())
        QVERIFY(fixture.run({ QStringLiteral("UPDATE %1 SET %2").arg(table, nullable.join(QLatin1String(", "))) }));
    QVERIFY(settings.loadAndSave(fixture.loader(), owner, false) >= 0);

    // Without a row: the line with the id, and false.
    QVERIFY(
        fixture.run({ QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, settings.ownerColumn).arg(owner) }));
    LogCatcher log;
    // The load fails, so the closure returns before it reaches the save and no row is created for
    // the owner.
    QCOMPARE(settings.loadAndSave(fixture.loader(), owner, false), -2);
    QVERIFY(log.contains(missing + QString::number(owner), LogLevel::Error));
}

void TestLoaderMachineSettings::cupTypeDisplayRule_data()
{
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("name");
    QTest::addColumn<int>("unit");
    // The unit varies along with the flags so that both of its values pass through the save.
    QTest::newRow("both") << true << true << 1;
    QTest::newRow("icon only") << true << false << 0;
    QTest::newRow("name only") << false << true << 1;
    QTest::newRow("neither") << false << false << 0;
}

void TestLoaderMachineSettings::cupTypeDisplayRule()
{
    QFETCH(bool, icon);
    QFETCH(bool, name);
    QFETCH(int, unit);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(prepare(fixture, kindOf(QStringLiteral("Cup_Type_Settings"))));
    CupTypeSettings settings;
    QVERIFY(fixture.loader()->loadCupTypeSettings(&settings, 7));
    int const id = settings.dbId();
    // A successful load does not prove that there was a row, as the end of this test shows, so the
    // id is checked as well.
    QVERIFY(id >= 0);
    settings.setIconVisible(icon);
    settings.setNameVisible(name);
    settings.setUnit(CupTypeSettings::Unit(unit));
    QVERIFY(fixture.loader()->saveCupTypeSettings(&settings));
    // In SQL || joins texts, while in the expected value it is the logical or. The third digit is
    // the rule under test: the type is shown in the customization screen if its icon or its name
    // is visible. Icon only with unit 0 gives 1010, name only with unit 1 gives 0111, and neither
    // gives 0000.
    QCOMPARE(fixture.value(QStringLiteral("SELECT show_icon || show_name || show_in_customization_screen || unit FROM "
                                          "Cup_Type_Settings WHERE id_cup_type_settings = %1")
                               .arg(id)),
        QStringLiteral("%1%2%3%4").arg(int(icon)).arg(int(name)).arg(int(icon || name)).arg(unit));

    // A configuration without a row leaves the object as it is and still answers true.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Cup_Type_Settings") }));
    CupTypeSettings untouched;
    // Gives the object a known state, so that the check after the load can see whether it was left
    // alone.
    untouched.setNameVisible(true);
    QVERIFY(fixture.loader()->loadCupTypeSettings(&untouched, 7));
    QCOMPARE(untouched.dbId(), -1);
    QVERIFY(untouched.nameVisible());
}

void TestLoaderMachineSettings::newRowsFoundAgain_data()
{
    QTest::addColumn<QString>("table");
    for (SettingsKind const &settings : kinds())
        QTest::newRow(qPrintable(settings.table)) << settings.table;
}

void TestLoaderMachineSettings::newRowsFoundAgain()
{
    QFETCH(QString, table);
    SettingsKind const settings = kindOf(table);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(prepare(fixture, settings));
    int const owner = ownerOf(fixture, settings);
    // Only the new row remains: the next load finds it through its owner.
    int const created = settings.loadAndSave(fixture.loader(), owner, true);
    QVERIFY(created >= 0);
    // Removes the rows of other owners too, so the final count has to be exactly 1.
    QVERIFY(
        fixture.run({ QStringLiteral("DELETE FROM %1 WHERE %2 <> %3").arg(table, settings.idColumn).arg(created) }));
    // Getting the same id back shows that the insert stored the owner. The count after it shows
    // that saving a loaded object updates its row and does not add another.
    QCOMPARE(settings.loadAndSave(fixture.loader(), owner, false), created);
    QCOMPARE(fixture.value(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QStringLiteral("1"));
}

void TestLoaderMachineSettings::deleteFamily_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("idColumn");
    QTest::addColumn<QString>("failure");
    QTest::newRow("general") << "General_Settings"
                             << "id_settings"
                             << "Failed to delete general settings !";
    QTest::newRow("espresso") << "Espresso_Settings"
                              << "id_espresso_settings"
                              << "Failed to delete espresso settings !";
    QTest::newRow("energy") << "Energy_Saving_Settings"
                            << "id_energy_saving_settings"
                            << "Failed to delete EnergySavingSettings !";
    QTest::newRow("cleaning") << "Cleaning_Settings"
                              << "id_cleaning_settings"
                              << "Failed to delete CleaningSettings !";
    QTest::newRow("machine") << "Machine_Settings"
                             << "id_machine_settings"
                             << "Failed to delete machine settings !";
    QTest::newRow("cleaning time") << "Time_Cleaning"
                                   << "id_time_cleaning"
                                   << "Failed to delete cleaning time !";
    QTest::newRow("cleaning warning") << "Warning_Cleaning"
                                      << "id_warning"
                                      << "Failed to delete cleaning warning !";
}

void TestLoaderMachineSettings::deleteFamily()
{
    QFETCH(QString, table);
    QFETCH(QString, idColumn);
    QFETCH(QString, failure);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    Configuration configuration(7, nullptr);
    // The objects live outside the branches because the closures below capture them by reference
    // and are called until the end of the test. None is loaded: the delete gets nothing but the id
    // set on a fresh object.
    GeneralSettings general;
    EspressoSettings espresso;
    EnergySavingSettings energy;
    CleaningSettings cleaning;
    MachineSettings machine(configuration);
    TimeCleaning time;
    WarningCleaning warning;
    // These three closures hide the differing types and id accessors, so the delete checks after
    // the branches are written once for all tables.
    std::function<bool()> remove;
    std::function<int()> id;
    std::function<void(int)> setId;
    if (table == QLatin1String("General_Settings")) {
        remove = [&] { return loader->deleteGeneralSettings(&general); };
        id = [&] { return general.id(); };
        setId = [&](int value) { general.setId(value); };
    } else if (table == QLatin1String("Espresso_Settings")) {
        remove = [&] { return loader->deleteEspressoSettings(&espresso); };
        id = [&] { return espresso.dbId(); };
        setId = [&](int value) { espresso.setDbId(value); };
    } else if (table == QLatin1String("Energy_Saving_Settings")) {
        remove = [&] { return loader->deleteEnergySettings(&energy); };
        id = [&] { return energy.dbId(); };
        setId = [&](int value) { energy.setDbId(value); };
    } else if (table == QLatin1String("Cleaning_Settings")) {
        remove = [&] { return loader->deleteCleaningSettings(&cleaning); };
        id = [&] { return cleaning.dbId(); };
        setId = [&](int value) { cleaning.setDbId(value); };
    } else if (table == QLatin1String("Machine_Settings")) {
        remove = [&] { return loader->deleteMachineSettings(&machine); };
        id = [&] { return machine.dbId(); };
        setId = [&](int value) { machine.setDbId(value); };
    } else if (table == QLatin1String("Time_Cleaning")) {
        remove = [&] { return loader->deleteTimeCleaning(&time); };
        id = [&] { return time.dbId(); };
        setId = [&](int value) { time.setDbId(value); };
    } else {
        // Takes whatever table is left, which is Warning_Cleaning. A new data row needs its own
        // branch above, or it would delete a cleaning warning while counting the rows of another
        // table.
        remove = [&] { return loader->deleteWarningCleaning(&warning); };
        id = [&] { return warning.dbId(); };
        setId = [&](int value) { warning.setDbId(value); };
    }
    QString const count = QStringLiteral("SELECT count(*) FROM %1").arg(table);
    int const rows = fixture.value(count).toInt();
    int const stored = fixture.value(QStringLiteral("SELECT min(%1) FROM %2").arg(idColumn, table)).toInt();

    setId(stored);
    QVERIFY(remove());
    QCOMPARE(id(), -1);
    QCOMPARE(fixture.value(count).toInt(), rows - 1);
    // A row that is not there: nothing changes and the id becomes -1 again.
    setId(stored);
    // The DELETE matches no row this time, which SQL treats as success, so the loader answers true
    // and the count stays the same.
    QVERIFY(remove());
    QCOMPARE(id(), -1);
    QCOMPARE(fixture.value(count).toInt(), rows - 1);

    // A failed statement keeps the id and says so.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, "
                                         "'refused'); END")
                              .arg(table) }));
    // Picks a row that still exists, because the trigger fires for each row to be deleted and a
    // DELETE without a match would succeed. The table therefore needs at least two rows at the
    // start: with ids 1 and 2 the first part removes 1 and this one tries 2.
    int const other = fixture.value(QStringLiteral("SELECT max(%1) FROM %2").arg(idColumn, table)).toInt();
    setId(other);
    LogCatcher log;
    QVERIFY(!remove());
    QCOMPARE(id(), other);
    QVERIFY(log.contains(failure, LogLevel::Error));
}

void TestLoaderMachineSettings::nullObjects()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    LogCatcher log;
    QVERIFY(!loader->loadMachineSettings(7, nullptr));
    QVERIFY(!loader->saveMachineSettings(nullptr));
    QVERIFY(!loader->saveEspressoSettings(nullptr));
    QVERIFY(!loader->saveLightsSettings(nullptr));
    QVERIFY(!loader->saveStatsAuditSettings(nullptr));
    QVERIFY(!loader->loadCupTypeSettings(nullptr, 7));
    QVERIFY(!loader->deleteTimeCleaning(nullptr));
    // One error line for each of the seven calls above, so a call added there has to raise this
    // number. The fixture is ready, so the refusals come from the null pointers.
    QCOMPARE(log.count(QStringLiteral("given"), LogLevel::Error), 7);

    // Not ready: the operations say so and touch nothing.
    ConfigurationLoader unbound;
    // A real object this time, so that the refusal comes from the unbound loader and not from a
    // null pointer. It is logged as a warning, whereas the null pointers are logged as errors.
    EspressoSettings espresso;
    QVERIFY(!unbound.saveEspressoSettings(&espresso));
    QVERIFY(log.contains(QStringLiteral(" NOT ready!"), LogLevel::Warning));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// afterwards because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLoaderMachineSettings)
#include "tst_loadermachinesettings.moc"
