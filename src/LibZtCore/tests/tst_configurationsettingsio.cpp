/*
 * Runs the loading and saving of settings in Configuration against a real database, often with a
 * table renamed or closed to writes, and looks at the return values, log lines, signals and stored
 * rows that follow. Each test builds an ActiveConfigurationFixture, whose options decide which
 * core modules exist, and reaches the managers through gCoreEnv. Anything that influences the
 * environment has to be set before the fixture is constructed, and damage to a table has to be
 * done before the load or save it is meant to stop. A renamed table fails for reading and writing,
 * while refuseWrites leaves it readable.
 */
#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"
#include "LogTestHelpers.h"

#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "envvar/EnvVars.h"
#include "loyalty/Manager.h"
#include "machine/Machine.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>

namespace {

// The configuration that loadSettings is expected to work on. The rows of the second one are
// changed just to show that they are not picked up.
constexpr int First = ConfigurationGroupFixture::FirstConfigurationId;

CoreEnvironmentOptions withPayment(bool payment)
{
    CoreEnvironmentOptions options;
    // Adds to the modules that are on by default and does not replace them.
    if (payment)
        options.coreModules |= CoreEnvironment::PaymentModule;
    return options;
}

// The customer edition is chosen by a model switch that must be set before the environment is built.
class CustomerEditionSwitch
{
public:
    explicit CustomerEditionSwitch(bool on) { zttools::envvar::EnvVars::ModelNewFenzoTossani.set(on); }
    // Sets the switch to off and does not bring back an earlier value, so these objects must not
    // be nested. Declared before the fixture, the object is destroyed after it, which keeps the
    // switch in place for the whole life of the environment.
    ~CustomerEditionSwitch() { zttools::envvar::EnvVars::ModelNewFenzoTossani.set(false); }
    // A copy would turn the switch off in its own destructor while the original is still meant to
    // hold it on.
    CustomerEditionSwitch(CustomerEditionSwitch const &) = delete;
    CustomerEditionSwitch &operator=(CustomerEditionSwitch const &) = delete;
};

// Needed by the tests that reach the door manager through gCoreEnv->machine().
CoreEnvironmentOptions withMachine()
{
    CoreEnvironmentOptions options;
    options.coreModules |= CoreEnvironment::MachineModule;
    return options;
}

// The messages of the lines logged by the configuration's own operations.
QStringList configurationLines(LogLineCatcher const &catcher)
{
    QStringList lines;
    for (LogLineCatcher::Line const &caught : catcher.lines) {
        // The prefix is the start of the function signature that these messages begin with, so
        // lines of other classes drop out, as do those of Configuration methods with another
        // return type. Trimming keeps surrounding white space out of the exact comparisons.
        if (caught.message.startsWith(QLatin1String("bool Configuration::")))
            lines.append(caught.message.trimmed());
    }
    return lines;
}

// Every row of the table, as the sqlite3 program prints them.
QStringList dump(ActiveConfigurationFixture const &fixture, QString const &table)
{
    // Sorting by the first column makes two dumps of the same rows compare as equal. The table
    // name is pasted into the text because SQL has no placeholders for identifiers.
    return fixture.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
}

} // namespace

class TestConfigurationSettingsIo : public QObject
{
    Q_OBJECT

private slots:
    void loadSettingsReadsEveryObject();
    void loadSettingsStopsAtTheFirstFailure_data();
    void loadSettingsStopsAtTheFirstFailure();
    void doorAndLoyaltyRowsReachTheirManagers();
    void loyaltyOnlyInTheCustomerEdition_data();
    void loyaltyOnlyInTheCustomerEdition();
    void paymentSettingsOnlyWithThePaymentModule_data();
    void paymentSettingsOnlyWithThePaymentModule();
    void generalSettingsAllOrNothing_data();
    void generalSettingsAllOrNothing();
    void generalSettingsJoinTheCallersTransaction_data();
    void generalSettingsJoinTheCallersTransaction();
    void forwardingSavesStoreAndReport();
};

void TestConfigurationSettingsIo::loadSettingsReadsEveryObject()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    // The lambdas below append as the signals arrive, so the list records their sequence, which
    // two separate signal spies would not show.
    QStringList order;
    connect(configuration, &Configuration::generalSettingsChanged, [&order] { order << "general"; });
    connect(configuration, &Configuration::machineSettingsChanged, [&order] { order << "machine"; });

    QVERIFY(configuration->loadSettings());
    // Also proves that each signal comes exactly once during a load.
    QCOMPARE(order, (QStringList { "general", "machine" }));

    // The ids of the machine-settings and general-settings rows key the rows of their members.
    QString const machineId = fixture.value(
        QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = %1").arg(First));
    QString const generalId = fixture.value(
        QStringLiteral("SELECT id_settings FROM General_Settings WHERE id_configuration = %1").arg(First));
    QCOMPARE(QString::number(configuration->machineSettings()->dbId()), machineId);
    QCOMPARE(QString::number(configuration->generalSettings()->id()), generalId);
    // The espresso row belongs to the machine-settings row and the operator row below to the
    // general-settings row, not directly to the configuration. A load that used the configuration
    // id as the key could find another row or none.
    QCOMPARE(QString::number(configuration->espressoSettings()->dbId()),
        fixture.value(
            QStringLiteral("SELECT id_espresso_settings FROM Espresso_Settings WHERE id_machine_settings = %1")
                .arg(machineId)));
    QCOMPARE(configuration->generalSettings()->serviceNumber(),
        fixture.value(
            QStringLiteral("SELECT service_number FROM Operator_Info WHERE id_settings = %1").arg(generalId)));
    // The stored users 1 and 2 and the defaults 3 to 5, in id order.
    QList<int> ids;
    for (TechnicalUser const *user : configuration->technicalSettings()->users())
        ids.append(user->id());
    QCOMPARE(ids, (QList<int> { 1, 2, 3, 4, 5 }));
}

// usersRead tells where a failure lies relative to the loading of the users: false for the steps
// up to and including it, true for those after it. A step moved across that point needs its flag
// changed.
void TestConfigurationSettingsIo::loadSettingsStopsAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("usersRead");

    // arg fills both places, so gone("Feed") gives "ALTER TABLE Feed RENAME TO Feed_gone". After
    // that a query on Feed fails because there is no such table, which is a different case from a
    // table without rows.
    auto const gone = [](char const *table) { return QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(table); };
    // Some failures are logged by loadSettings itself and others by the method it calls. The
    // prefix here is for the first kind; rows of the second kind spell out the signature of their
    // own method.
    QString const steps = QStringLiteral("bool Configuration::loadSettings() ");
    QTest::newRow("machine settings") << gone("Machine_Settings") << steps + "Failed to load machine Settings" << false;
    QTest::newRow("general settings") << gone("General_Settings")
                                      << "bool Configuration::loadGeneralSettings() Failed to load general Settings"
                                      << false;
    QTest::newRow("stats audit") << gone("Stats_Audit_Settings")
                                 << "bool Configuration::loadStatsAuditSettings() Failed to load stats audit Settings"
                                 << false;
    QTest::newRow("fixed strings") << gone("Feed") << steps + "Failed to load fixed strings" << false;
    QTest::newRow("web views") << gone("Webviews_Urls") << steps + "Failed to load webviews urls" << false;
    QTest::newRow("operator info") << gone("Operator_Info") << steps + "Failed to load Operator Info" << false;
    QTest::newRow("espresso") << gone("Espresso_Settings")
                              << "bool Configuration::loadEspressoSettings() Failed to load espresso Settings" << false;
    QTest::newRow("instant") << gone("instant_settings") << steps + "Failed to load instant Settings" << false;
    QTest::newRow("tea brewer") << gone("Tea_Brewer_Settings") << steps + "Failed to load tea brewer Settings" << false;
    QTest::newRow("cleaning") << gone("Cleaning_Settings")
                              << "bool Configuration::loadCleaningSettings() Failed to load cleaning Settings" << false;
    QTest::newRow("energy saving")
        << gone("Energy_Saving_Settings")
        << "bool Configuration::loadEnergySavingSettings() Failed to load energy saving Settings" << false;
    QTest::newRow("lights") << gone("Lights")
                            << "bool Configuration::loadLightsSettings() Failed to load lights Settings" << false;
    QTest::newRow("users") << gone("Users_Settings") << steps + "Failed to load users items Settings" << false;
    // The first row whose failure comes after the users were read, hence the change to true.
    QTest::newRow("favourites") << gone("Technical_Menu_Favorite") << steps + "Failed to load menu' favorite items"
                                << true;
    QTest::newRow("screen saver") << gone("ScreenSaver") << steps + "Failed to load screen saver Settings" << true;
    QTest::newRow("orbix") << gone("Orbix_Settings") << steps + "Failed to load Orbix settings" << true;
    QTest::newRow("quick selection") << gone("QuickSelection_Settings")
                                     << steps + "Failed to load QuickSelection settings" << true;
    QTest::newRow("direct selection") << gone("DirectSelection_Settings")
                                      << steps + "Failed to load DirectSelection settings" << true;
    QTest::newRow("door device") << gone("Dadd_Settings") << steps + "Failed to load DADD settings" << true;
}

void TestConfigurationSettingsIo::loadSettingsStopsAtTheFirstFailure()
{
    QFETCH(QString, damage);
    QFETCH(QString, line);
    QFETCH(bool, usersRead);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    // Has to run before the first loadSettings of this fixture. An earlier successful load would
    // already have filled the users that the last check looks at.
    QVERIFY(fixture.run({ damage }));
    Configuration *configuration = fixture.configuration();
    QSignalSpy general(configuration, &Configuration::generalSettingsChanged);
    QSignalSpy machine(configuration, &Configuration::machineSettingsChanged);

    // Created right before the load, so that lines logged while the fixture was being set up are
    // not counted.
    LogLineCatcher catcher;
    QVERIFY(!configuration->loadSettings());
    // Exactly one line is expected. A failure reported by the called method must not be logged a
    // second time by loadSettings.
    QCOMPARE(configurationLines(catcher), QStringList { line });
    // Neither signal may be sent for a partial load, even in the rows where the general and
    // machine settings had been read long before the failing step.
    QCOMPARE(general.count(), 0);
    QCOMPARE(machine.count(), 0);
    // The steps after the failing one did not run.
    QCOMPARE(!configuration->technicalSettings()->users().isEmpty(), usersRead);
}

void TestConfigurationSettingsIo::doorAndLoyaltyRowsReachTheirManagers()
{
    // The loyalty manager exists just in the customer edition, as loyaltyOnlyInTheCustomerEdition
    // verifies, so the switch has to be on before the fixture builds the environment.
    CustomerEditionSwitch const edition(true);
    ActiveConfigurationFixture fixture(withMachine());
    QVERIFY(fixture.isReady());
    QVERIFY(gCoreEnv->loyaltyManager());
    // The other configuration's rows differ, so a load keyed by the wrong id shows.
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Dadd_Settings SET dadd_enabled = 1, always_show_open_button = 1, "
                                         "auto_close_timeout_in_seconds = 33, device_model = %1 "
                                         "WHERE id_configuration = %2")
                              .arg(int(hardware::dadd::DEVICE_MODEL_GEAR))
                              .arg(First),
        QStringLiteral("UPDATE Dadd_Settings SET dadd_enabled = 0, auto_close_timeout_in_seconds = 77 "
                       "WHERE id_configuration = %1")
            .arg(ConfigurationGroupFixture::SecondConfigurationId),
        QStringLiteral("UPDATE Loyalty_Settings SET enabled = 1, loyalty_info_text = 'Stamp card' "
                       "WHERE id_configuration = %1")
            .arg(First),
        QStringLiteral("UPDATE Loyalty_Settings SET enabled = 0, loyalty_info_text = 'Other' "
                       "WHERE id_configuration = %1")
            .arg(ConfigurationGroupFixture::SecondConfigurationId) }));
    core::dadd::DeliveryAreaDoorDeviceManager *door = gCoreEnv->machine()->deliveryAreaDoorDeviceManager();
    core::loyalty::Manager *loyalty = gCoreEnv->loyaltyManager();
    // Both managers start disabled although the rows already say enabled. The state found after
    // the load can therefore come from nothing but the load.
    QVERIFY(!door->enabled());
    QVERIFY(!loyalty->enabled());

    QVERIFY(fixture.configuration()->loadSettings());
    QVERIFY(door->enabled());
    QVERIFY(door->showOpenDoorButton());
    // 33 is the value in the first configuration's row; a load with the wrong key would give the
    // 77 of the second.
    QCOMPARE(door->autoCloseTimeout(), std::chrono::seconds(33));
    QCOMPARE(door->deviceModel(), hardware::dadd::DEVICE_MODEL_GEAR);
    // The model is written back with the other door settings.
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Dadd_Settings SET device_model = 0 WHERE id_configuration = %1")
                              .arg(First) }));
    // The statement before changed the row and not the manager, which still holds the model from
    // the load. The save has to replace the 0 in the table with it, and the load after it shows
    // that the value survives the round trip.
    QVERIFY(fixture.configuration()->saveDaddSettings());
    QCOMPARE(fixture.value(QStringLiteral("SELECT device_model FROM Dadd_Settings WHERE id_configuration = %1")
                               .arg(First)),
        QString::number(hardware::dadd::DEVICE_MODEL_GEAR));
    QVERIFY(fixture.configuration()->loadSettings());
    QCOMPARE(door->deviceModel(), hardware::dadd::DEVICE_MODEL_GEAR);
    QVERIFY(loyalty->enabled());
    QCOMPARE(loyalty->loyaltyInfoText(), QStringLiteral("Stamp card"));
}

void TestConfigurationSettingsIo::loyaltyOnlyInTheCustomerEdition_data()
{
    QTest::addColumn<bool>("customerEdition");
    QTest::newRow("standard edition") << false;
    QTest::newRow("customer edition") << true;
}

void TestConfigurationSettingsIo::loyaltyOnlyInTheCustomerEdition()
{
    QFETCH(bool, customerEdition);
    CustomerEditionSwitch const edition(customerEdition);
    ActiveConfigurationFixture fixture(withMachine());
    QVERIFY(fixture.isReady());
    // The manager's presence is what the edition changes; the load and log checks below follow
    // from it.
    QCOMPARE(gCoreEnv->loyaltyManager() != nullptr, customerEdition);
    // The loyalty table is taken away in both rows of the test. In the standard edition the load
    // must succeed all the same, which shows that the table is not read there at all.
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Dadd_Settings SET auto_close_timeout_in_seconds = 61 WHERE "
                                         "id_configuration = %1")
                              .arg(First),
        QStringLiteral("ALTER TABLE Loyalty_Settings RENAME TO Loyalty_Settings_gone") }));
    Configuration *configuration = fixture.configuration();
    QSignalSpy general(configuration, &Configuration::generalSettingsChanged);

    LogLineCatcher catcher;
    // The expected result is the opposite of the flag: the customer edition needs the table and
    // fails, the standard edition does not need it and succeeds.
    QCOMPARE(configuration->loadSettings(), !customerEdition);
    QStringList const expected = customerEdition
        ? QStringList { QStringLiteral("bool Configuration::loadSettings() Failed to load Loyalty settings") }
        : QStringList();
    QCOMPARE(configurationLines(catcher), expected);
    // A failed loyalty step suppresses the signal although the general settings themselves were
    // read; in the standard edition the signal comes once.
    QCOMPARE(general.count(), customerEdition ? 0 : 1);
    // The door row before it was read either way.
    QCOMPARE(gCoreEnv->machine()->deliveryAreaDoorDeviceManager()->autoCloseTimeout(), std::chrono::seconds(61));
}

void TestConfigurationSettingsIo::paymentSettingsOnlyWithThePaymentModule_data()
{
    QTest::addColumn<bool>("payment");
    QTest::newRow("payment module off") << false;
    QTest::newRow("payment module on") << true;
}

void TestConfigurationSettingsIo::paymentSettingsOnlyWithThePaymentModule()
{
    QFETCH(bool, payment);
    ActiveConfigurationFixture fixture(withPayment(payment));
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    // Recording starts before the load, so a write to this table during loadSettings would raise
    // the count as well.
    QVERIFY(fixture.recordWrites(QStringLiteral("Payment_Settings")));
    QVERIFY(configuration->loadSettings());
    configuration->paymentSettings()->setCurrency(QStringLiteral("CHF"));
    // Reports success in both rows. Without the module, saving does nothing and is not an error,
    // so the count of writes is what tells the two apart.
    QVERIFY(configuration->savePaymentSettings());
    QCOMPARE(fixture.writes(QStringLiteral("Payment_Settings")), payment ? 1 : 0);

    // Without the table, only the module reads it.
    QVERIFY(fixture.run({ QStringLiteral("ALTER TABLE Payment_Settings RENAME TO Payment_Settings_gone") }));
    // With the module, the missing table makes loading and saving fail. Without it both still
    // return true, so a caller cannot conclude from the result that anything was read or stored.
    QCOMPARE(configuration->loadPaymentSettings(), !payment);
    QCOMPARE(configuration->savePaymentSettings(), !payment);
}

void TestConfigurationSettingsIo::generalSettingsAllOrNothing_data()
{
    QTest::addColumn<QString>("refused");
    // The same six tables are listed again in the test function. A table added to what
    // saveGeneralSettings writes belongs in both lists, here to be refused and there to be
    // compared.
    for (char const *table :
        { "General_Settings", "Feed", "Webviews_Urls", "Operator_Info", "ScreenSaver", "Orbix_Settings" })
        QTest::newRow(table) << QString::fromLatin1(table);
}

// Refuses writes on one table at a time and expects the save to leave no trace in any of the six,
// wherever in the sequence the refusal strikes.
void TestConfigurationSettingsIo::generalSettingsAllOrNothing()
{
    QFETCH(QString, refused);
    QStringList const tables { "General_Settings", "Feed", "Webviews_Urls", "Operator_Info", "ScreenSaver",
        "Orbix_Settings" };
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->loadSettings());
    GeneralSettings *general = configuration->generalSettings();
    general->setServiceNumber(QStringLiteral("0800 555"));
    general->setTechnicianName(QStringLiteral("Berta"));

    QMap<QString, QStringList> before;
    // Taken after the members were changed and before the refusal, so it holds the stored state
    // that a failed save has to leave behind.
    for (QString const &table : tables)
        before.insert(table, dump(fixture, table));
    // Works through triggers for INSERT, UPDATE and DELETE, whose names appear in the DROP
    // statements below. Reading is not affected, so the table can still be dumped for the
    // comparison.
    QVERIFY(fixture.refuseWrites(refused));
    QVERIFY(!configuration->saveGeneralSettings());
    // The refused table is compared along with the others. The changed service number and
    // technician name make a forgotten rollback visible in Operator_Info when a table written
    // after it is the one that refuses.
    for (QString const &table : tables)
        QCOMPARE(dump(fixture, table), before.value(table));

    // Once the table takes writes again, all six are stored.
    QVERIFY(fixture.run({ QStringLiteral("DROP TRIGGER refuse_%1_INSERT").arg(refused),
        QStringLiteral("DROP TRIGGER refuse_%1_UPDATE").arg(refused),
        QStringLiteral("DROP TRIGGER refuse_%1_DELETE").arg(refused) }));
    // The members are not set again before this call. A failed save must therefore keep the
    // changed values in memory, so that a second attempt can store them.
    QVERIFY(configuration->saveGeneralSettings());
    // The sqlite3 program separates columns with "|", so the two columns come back as one string.
    QCOMPARE(
        fixture.value(QStringLiteral("SELECT service_number, technician_name FROM Operator_Info WHERE id_settings = %1")
                          .arg(general->id())),
        QStringLiteral("0800 555|Berta"));
}

void TestConfigurationSettingsIo::generalSettingsJoinTheCallersTransaction_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("caller commits") << true;
    QTest::newRow("caller rolls back") << false;
}

// A caller's open transaction takes the general settings in: its earlier rows are kept, and its outcome is theirs.
void TestConfigurationSettingsIo::generalSettingsJoinTheCallersTransaction()
{
    QFETCH(bool, commit);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->loadSettings());
    GeneralSettings *general = configuration->generalSettings();
    LightsSettings *lights = configuration->machineSettings()->lightsSettings();
    QString const operatorRow
        = QStringLiteral("SELECT service_number, technician_name FROM Operator_Info WHERE id_settings = %1")
              .arg(general->id());
    QString const lightsRow
        = QStringLiteral("SELECT door_light_state FROM Lights WHERE id_lights_settings = %1").arg(lights->dbId());
    QString const operatorBefore = fixture.value(operatorRow);
    QString const lightsBefore = fixture.value(lightsRow);
    // Flipping the value, instead of setting a fixed one, makes the stored state differ from the
    // one before whatever the fixture started with. The last comparison depends on that.
    lights->setDoorLightSetting(!lights->doorLightSetting());
    general->setServiceNumber(QStringLiteral("0800 777"));
    general->setTechnicianName(QStringLiteral("Carla"));

    ConfigurationLoader *loader = configuration->loader();
    // The lights are saved first, as the caller's earlier rows. If saveGeneralSettings committed
    // on its own, they would survive the caller's rollback; if it rolled back, they would be lost
    // despite the commit.
    loader->startSharedTransaction();
    QVERIFY(configuration->saveLightsSettings());
    QVERIFY(configuration->saveGeneralSettings());
    // The save must have left the transaction open, since ending it is up to the caller who
    // started it.
    QVERIFY(loader->sharedTransactionActive());
    // The return value says whether the changes were committed, so a rollback that was asked for
    // gives false and does not count as a failure here.
    QCOMPARE(loader->finishSharedTransaction(commit), commit);
    QCOMPARE(fixture.value(operatorRow), commit ? QStringLiteral("0800 777|Carla") : operatorBefore);
    // Covers both rows in one comparison: after a commit the stored value must differ from the
    // earlier one, after a rollback it must be the same.
    QCOMPARE(fixture.value(lightsRow) != lightsBefore, commit);
}

// Looks at the saves that Configuration passes on: a successful one returns true, and for energy
// saving also sends its signal; a refused one returns false and is logged.
void TestConfigurationSettingsIo::forwardingSavesStoreAndReport()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->loadSettings());
    QSignalSpy energy(configuration, &Configuration::energySavingSettingsChanged);
    QVERIFY(configuration->saveEnergySavingSettings());
    QCOMPARE(energy.count(), 1);
    QVERIFY(configuration->saveLightsSettings());
    QVERIFY(configuration->saveTeaBrewerSettings());

    // Placed after the successful saves, so the same calls are seen first to succeed and then to
    // fail with nothing changed but the triggers.
    QVERIFY(fixture.refuseWrites(QStringLiteral("Lights")));
    QVERIFY(fixture.refuseWrites(QStringLiteral("Energy_Saving_Settings")));
    LogLineCatcher catcher;
    QVERIFY(!configuration->saveLightsSettings());
    QVERIFY(!configuration->saveEnergySavingSettings());
    // Still 1 from the successful save: a refused save must not announce a change that was not
    // stored.
    QCOMPARE(energy.count(), 1);
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning),
        QStringLiteral("bool Configuration::saveLightsSettings() Failed to save lights Settings")));
}

QTEST_GUILESS_MAIN(TestConfigurationSettingsIo)

#include "tst_configurationsettingsio.moc"
