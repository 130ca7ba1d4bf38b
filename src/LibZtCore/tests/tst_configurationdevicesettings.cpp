/*
 * Checks that machine settings kept as JSON modules make the way from the database into the
 * settings objects and back. Each test builds its own ActiveConfigurationFixture, puts in module
 * text with writeModule or values through setters, calls a load or save method of Configuration,
 * and compares the objects, the stored text or the signals. Refused writes and a refusing board
 * show what a save leaves behind when it stops halfway. The tests share no fixture, but boilerSave
 * also sets a simulation switch that lies outside it and has to be put back.
 */
#include "ActiveConfigurationFixture.h"
#include "LogTestHelpers.h"

#include "configuration/Configuration.h"
#include "machine/Machine.h"

#include "envvar/EnvVars.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Options for the tests that go through fixture.environment()->machine(). The flag is added with
// |= so that modules already switched on in the default options stay on.
CoreEnvironmentOptions withMachine()
{
    CoreEnvironmentOptions options;
    options.coreModules |= CoreEnvironment::MachineModule;
    return options;
}

// Parses a stored module for lookups by key. Text that is not a JSON object gives an empty object,
// and a missing key gives an undefined value. That is why checks for a stored false compare with
// QJsonValue(false): toBool() would return false for a missing key too.
QJsonObject stored(ActiveConfigurationFixture const &fixture, QString const &module)
{
    return QJsonDocument::fromJson(fixture.storedModule(module).toUtf8()).object();
}

// Collects the durations by counting through the enum from 0 up to DurationCount. The expected
// lists in cupDispenserLoad_data depend on this order: place 0 is the settling time and place 3
// the first carrier time, so reordering the enum means reordering those lists.
QList<qint64> times(CupDispenserSettings const *cups)
{
    QList<qint64> values;
    for (int duration = 0; duration < CupDispenserSettings::DurationCount; ++duration)
        values.append(cups->milliseconds(CupDispenserSettings::Duration(duration)));
    return values;
}

} // namespace

class TestConfigurationDeviceSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name: the first fills a
    // table, the second runs once for each row. The _data slots are not run as tests themselves.
    void cupDispenserLoad_data();
    void cupDispenserLoad();
    void cupDispenserUnitsAndOwnCup();
    void multicup_data();
    void multicup();
    void modemKeepsItsAccessPoint();
    void evadtsCustomization();
    void smallValues();
    void boilerSave_data();
    void boilerSave();
};

void TestConfigurationDeviceSettings::cupDispenserLoad_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QList<qint64>>("milliseconds");
    QTest::addColumn<bool>("flags");
    QTest::addColumn<int>("constraints");
    // The milliseconds expected when a module holds no usable value, in enum order. They are
    // already in milliseconds, unlike the stored numbers.
    QList<qint64> const defaults { 1800, 0, 400, 0, 0, 1500 };
    QTest::newRow("empty") << QStringLiteral("{}") << defaults << false << 0;
    // Stored numbers use two units. Most count 10 ms, so 123 becomes 1230 and 20 becomes 200;
    // cupCarrierTimeFirst and cupCarrierTimeSecond count 100 ms, so 12 becomes 1200 and 3 becomes
    // 300. Distinct numbers make a swapped key show up.
    QTest::newRow("stored") << QStringLiteral(
        R"({"cupDispenserSettlingTime":123,"cupDispenserWaitingCupPresenceTime":5,)"
        R"("cup2DispenserSettlingTime":7,"cupCarrierTimeFirst":12,)"
        R"("cupCarrierTimeSecond":3,"cup2CarrierTime":20,"cupSwitch":true,)"
        R"("crossContamination":true,"chooseWhereDelivery":true,"cupConstraints":2})")
                            << QList<qint64> { 1230, 50, 70, 1200, 300, 200 } << true << 2;
    // Values of the wrong JSON type are not converted: the string "50" leaves the settling time at
    // 1800, the number 1 does not count as true, and the string "1" leaves the constraints at 0.
    QTest::newRow("wrong types") << QStringLiteral(
        R"({"cupDispenserSettlingTime":"50","cupSwitch":1,"cupConstraints":"1"})")
                                 << defaults << false << 0;
    // With only ownCupMandatory stored, true is read as constraint 1, which is OwnCup.
    QTest::newRow("only the older key") << QStringLiteral(R"({"ownCupMandatory":true})") << defaults << false << 1;
    // The presence of cupConstraints decides, not its value: a stored 0 still beats
    // ownCupMandatory being true.
    QTest::newRow("newer key wins") << QStringLiteral(R"({"ownCupMandatory":true,"cupConstraints":0})") << defaults
                                    << false << 0;
}

// Loads one row's module twice into the same settings object, so that both the values and the
// change signal can be judged.
void TestConfigurationDeviceSettings::cupDispenserLoad()
{
    QFETCH(QString, module);
    QFETCH(QList<qint64>, milliseconds);
    QFETCH(bool, flags);
    QFETCH(int, constraints);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    QVERIFY(fixture.writeModule(QStringLiteral("cupDispenserSettings"), module));
    CupDispenserSettings *cups = fixture.configuration()->machineSettings()->cupDispenserSettings();
    // Connected before the first load, because that load has to be counted as well.
    QSignalSpy settling(cups, &CupDispenserSettings::cupSettlingTimeChanged);
    QVERIFY(fixture.configuration()->loadCupDispenserSettings());
    QCOMPARE(times(cups), milliseconds);
    // One signal is expected in every row, the defaults row included, so a load that ends at 1800
    // also has to announce it the first time.
    QCOMPARE(settling.count(), 1);
    QVERIFY(fixture.configuration()->loadCupDispenserSettings());
    QCOMPARE(settling.count(), 1); // unchanged values announce nothing
    QCOMPARE(cups->cupSwitch(), flags);
    QCOMPARE(cups->crossContamination(), flags);
    QCOMPARE(cups->chooseWhereDelivery(), flags);
    QCOMPARE(int(cups->cupConstraints()), constraints);
}

// Follows values through save and reload to show the rounding, then the handling of the older
// ownCupMandatory key, and last the turret types with and without a working store.
void TestConfigurationDeviceSettings::cupDispenserUnitsAndOwnCup()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    CupDispenserSettings *cups = configuration->machineSettings()->cupDispenserSettings();
    // These three values do not fit the stored units. Division cuts towards zero: 1234 / 10 gives
    // 123, 1250 / 100 gives 12, and -15 / 10 gives -1, not -2.
    cups->setMilliseconds(CupDispenserSettings::CupSettling, 1234);
    cups->setMilliseconds(CupDispenserSettings::Cup1Carrier, 1250);
    cups->setMilliseconds(CupDispenserSettings::Cup2CarrierDelay, -15);
    cups->setCupConstraints(CupDispenserSettings::MachineCup);
    QVERIFY(configuration->saveCupDispenserSettings());
    QJsonObject module = stored(fixture, QStringLiteral("cupDispenserSettings"));
    QCOMPARE(module.value("cupDispenserSettlingTime").toInt(), 123);
    QCOMPARE(module.value("cupCarrierTimeFirst").toInt(), 12);
    QCOMPARE(module.value("cup2CarrierTime").toInt(), -1);
    QCOMPARE(module.value("cupConstraints").toInt(), 2);
    QVERIFY(!module.contains("ownCupMandatory")); // never gained

    // The object still holds 1234 and 1250 from the setters. Reading the stored modules again and
    // then loading them replaces these with 1230 and 1200, so the rest below a unit is lost for
    // good by a save.
    QVERIFY(configuration->loader()->loadSerializedSettings(configuration->id()));
    QVERIFY(configuration->loadCupDispenserSettings());
    QCOMPARE(cups->milliseconds(CupDispenserSettings::CupSettling), 1230);
    QCOMPARE(cups->milliseconds(CupDispenserSettings::Cup1Carrier), 1200);

    // The older key is kept up to date where it is stored.
    QVERIFY(fixture.writeModule(QStringLiteral("cupDispenserSettings"), QStringLiteral(R"({"ownCupMandatory":true})")));
    // No cupConstraints key is stored now, so OwnCup can only come from ownCupMandatory being
    // true.
    QVERIFY(configuration->loadCupDispenserSettings());
    QCOMPARE(cups->cupConstraints(), CupDispenserSettings::OwnCup);
    cups->setCupConstraints(CupDispenserSettings::MachineCup);
    QVERIFY(configuration->saveCupDispenserSettings());
    module = stored(fixture, QStringLiteral("cupDispenserSettings"));
    // MachineCup is not OwnCup, so the older key has to turn false while the newer one holds 2.
    // Comparing with a QJsonValue also proves that the key is still there.
    QCOMPARE(module.value("ownCupMandatory"), QJsonValue(false));
    QCOMPARE(module.value("cupConstraints").toInt(), 2);

    // The signal must follow a successful store only. The first save raises the count to 1; after
    // writes to the module table are refused, the second returns false and the count stays at 1.
    QSignalSpy turrets(configuration, &Configuration::cupTypeInTurretChanged);
    QVERIFY(configuration->saveCupTypeInTurret(3, 4));
    QCOMPARE(turrets.count(), 1);
    QCOMPARE(stored(fixture, QStringLiteral("cupDispenserSettings")).value("cupTypeTurret2").toInt(), 4);
    QVERIFY(fixture.refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    QVERIFY(!configuration->saveCupTypeInTurret(5, 6));
    QCOMPARE(turrets.count(), 1);
}

// Each list holds the removal time followed by three flags as 0 or 1, in the order in which the
// state lambda of multicup() returns them.
void TestConfigurationDeviceSettings::multicup_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QList<int>>("values"); // time after removal, catcher disabled, cup sensor, block on failure
    QTest::newRow("empty") << QStringLiteral("{}") << QList<int> { 200, 0, 0, 1 };
    // Without the sensor a stored blockOnMulticupFailure of false is overruled, so the last value
    // is 1. With the sensor the stored value counts, and a missing key then means 0.
    QTest::newRow("no cup sensor: always blocks") << QStringLiteral(
        R"({"timeAfterRemoveCup":350,"cupCatcherDisabled":true,"useCupSensor":false,)"
        R"("blockOnMulticupFailure":false})") << QList<int> { 350, 1, 0, 1 };
    QTest::newRow("cup sensor") << QStringLiteral(R"({"useCupSensor":true,"blockOnMulticupFailure":false})")
                                << QList<int> { 200, 0, 1, 0 };
    QTest::newRow("cup sensor, block absent")
        << QStringLiteral(R"({"useCupSensor":true})") << QList<int> { 200, 0, 1, 0 };
}

// Loads a row into the multicup manager, then saves with and without applying the parameters, to
// show that a refused apply changes neither the store nor the manager.
void TestConfigurationDeviceSettings::multicup()
{
    QFETCH(QString, module);
    QFETCH(QList<int>, values);
    ActiveConfigurationFixture fixture(withMachine());
    QVERIFY(fixture.isReady());
    QVERIFY(fixture.writeModule(QStringLiteral("MulticupSettings"), module));
    Configuration *configuration = fixture.configuration();
    Machine *machine = fixture.environment()->machine();
    multicup::MulticupManager *manager = machine->multicupManager();
    // Reads the manager anew on each call, so the same lambda serves before and after the saves.
    // The bools become 0 or 1 in the int list.
    auto const state = [manager] {
        return QList<int> { manager->timeAfterRemoveCup(), manager->cupCatcherDisabled(), manager->useCupSensor(),
            manager->blockOnMulticupFailure() };
    };
    QVERIFY(configuration->loadMulticupSettings(false));
    QCOMPARE(state(), values);

    // Without a board the parameters cannot be sent: nothing stored, the values read again from the file.
    QString const before = fixture.storedModule(QStringLiteral("MulticupSettings"));
    QVERIFY(!configuration->saveMulticupSettings({ { QStringLiteral("timeAfterRemoveCup"), 999 } }, true));
    // The stored text is compared as a whole, so a change to any key would show. In the "empty"
    // row the manager is back at 200, not at the 999 that was passed in.
    QCOMPARE(fixture.storedModule(QStringLiteral("MulticupSettings")), before);
    QCOMPARE(state(), values);

    // Without applying them the board is not needed.
    QVERIFY(configuration->saveMulticupSettings({ { QStringLiteral("timeAfterRemoveCup"), 999 } }, false));
    QCOMPARE(stored(fixture, QStringLiteral("MulticupSettings")).value("timeAfterRemoveCup").toInt(), 999);
}

// Covers three rules for the modem module: a missing APN leaves the object's own in place, a
// stored APN replaces it, and the PIN is not written to the module.
void TestConfigurationDeviceSettings::modemKeepsItsAccessPoint()
{
    ActiveConfigurationFixture fixture(withMachine());
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    ModemParameters *parameters = fixture.environment()->machine()->modemManager()->modemSettings();
    // Connected before setApn, so the single signal expected further down covers the setter and
    // the load together: the load announces its two changed flags once.
    QSignalSpy changed(fixture.environment()->machine()->modemManager(), &ModemManager::modemSettingsChanged);
    parameters->setApn(QStringLiteral("internet.kept"));
    QVERIFY(fixture.writeModule(QStringLiteral("ModemSettings"), QStringLiteral(R"({"Enabled":true,"Roaming":true})")));
    QVERIFY(configuration->loadModemSettings(parameters));
    QCOMPARE(parameters->apn(), QStringLiteral("internet.kept"));
    QVERIFY(parameters->isEnabled() && parameters->roaming());
    QCOMPARE(changed.count(), 1);

    parameters->setApn(QStringLiteral("web.provider"));
    parameters->setRoaming(false);
    parameters->setPin(QStringLiteral("8150"));
    QVERIFY(configuration->saveModemSettings(parameters));
    QJsonObject const module = stored(fixture, QStringLiteral("ModemSettings"));
    QCOMPARE(module.value("APN").toString(), QStringLiteral("web.provider"));
    QCOMPARE(module.value("Roaming"), QJsonValue(false));
    // Searches the raw text instead of one key, so the PIN would be found under whatever name it
    // had been stored.
    QVERIFY(!fixture.storedModule(QStringLiteral("ModemSettings")).contains(QStringLiteral("8150")));
    // The APN is emptied so that the value after the load can only come from the store.
    parameters->setApn(QString());
    QVERIFY(configuration->loadModemSettings(parameters));
    QCOMPARE(parameters->apn(), QStringLiteral("web.provider"));
}

void TestConfigurationDeviceSettings::evadtsCustomization()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    EvadtsCustomizationSettings *settings = configuration->evadtsCustomizationSettings();
    // Starts from a mode other than Off. Without this the check after the load could not tell a
    // reset to the default from a load that did nothing.
    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::Hallvik);
    QVERIFY(configuration->loadEvadtsCustomizationSettings());
    QCOMPARE(settings->customizationMode(), BaseEvadtsCustomizationSettings::Off);
    QCOMPARE(settings->evadtsResetMode(), BaseEvadtsCustomizationSettings::AutoResetMode);

    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2);
    settings->setEvadtsResetMode(BaseEvadtsCustomizationSettings::SaveMode);
    QVERIFY(configuration->saveEvadtsCustomizationSettings());
    // Modes are stored as numbers, here 4 and 1. Changing the enum values would give modules
    // already stored another meaning, and this exact text would catch it.
    QCOMPARE(fixture.storedModule(QStringLiteral("evadtsCustomization")),
        QStringLiteral(R"({"CustomizationMode":4,"ResetMode":1})"));
    // A second object for the same configuration has none of the values set above, so what it
    // shows after loading has passed through the database.
    std::unique_ptr<Configuration> const again = fixture.sameConfiguration();
    QVERIFY(again->loader()->loadSerializedSettings(again->id()));
    QVERIFY(again->loadEvadtsCustomizationSettings());
    QCOMPARE(again->evadtsCustomizationSettings()->customizationMode(),
        BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2);
    QCOMPARE(again->evadtsCustomizationSettings()->evadtsResetMode(), BaseEvadtsCustomizationSettings::SaveMode);
}

// Calls the small save methods one after another and compares whole modules. Several calls write
// to the same module, so this also proves that a save keeps the keys written by earlier ones.
void TestConfigurationDeviceSettings::smallValues()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->saveBrewerInitAfterDoorHasBeenClosed(1));
    QVERIFY(configuration->saveFirstCoffeeBoostTime(6));
    QVERIFY(configuration->saveOwnCup(true));
    QVERIFY(configuration->saveSyrupSettings(12, 4));
    QVERIFY(configuration->saveStirrerSettings(2));
    QVERIFY(configuration->savePreDeliveringGeneralSettings(true, false, true, false, true));
    QVERIFY(configuration->saveEspressoBoost(5, 6));
    QVERIFY(configuration->saveBranchPipeGeneralSettings(30, 60, 2));
    // Has to come after saveBranchPipeGeneralSettings, which stores 60 for hot water: the expected
    // module holds 70, with 30 and 2 left as they were.
    QVERIFY(configuration->savePositionForHotWater(70));
    QVERIFY(configuration->saveCupCarrierGeneralSettings(-2, 3));
    QVERIFY(configuration->saveSetLayout(3));
    // Exact text, so an extra key fails as well. QJsonObject sorts its keys, hence the
    // alphabetical order here whatever the order of the calls.
    QMap<QString, QString> const expected {
        { "espressoSettings", R"({"brewerInitAfterDoorHasBeenClosed":1,"firstCoffeeBoostTime":6})" },
        { "cupDispenserSettings", R"({"cupDispenserOwnCup":true})" },
        { "syrupSettings", R"({"syrupFrequency":12,"syrupPrimingTime":4})" },
        { "stirrer", R"({"dualManagement":2})" },
        { "PreDeliveringSettings",
            R"({"coldWaterCooling":false,"espressoBrewer1StartBoostTime":5,"espressoBrewer2StartBoostTime":6,)"
            R"("espressoWaterHeating":true,"hotWaterHeating":true,"hotWaterRinse":true,"whipperRinse":false})" },
        { "branchPipeSettings",
            R"({"branchPipePositionForColdWater":30,"branchPipePositionForHotWater":70,"branchReturnToHomeAfterDrink":2})" },
        { "cupCarrierSettings", R"({"cupCarrierCupDropPosTimeAdj":-2,"cupCarrierDispensingVanePosTimeAdj":3})" },
        { "setLayout", R"({"Nation":3})" },
    };
    for (auto module = expected.cbegin(); module != expected.cend(); ++module)
        QCOMPARE(fixture.storedModule(module.key()), module.value());
    // The machine settings read them back.
    QCOMPARE(configuration->machineSettings()->syrupPrimingTime(), 4);
    // The index starts at 0: 1 is the second brewer, whose boost time 6 is stored as
    // espressoBrewer2StartBoostTime.
    QCOMPARE(configuration->machineSettings()->espressoStartBoostTime(1), 6);
}

// The rows walk through the steps of the save in order: JSON modules, machine settings, instant
// settings, energy saving, board. Each refusal stops the steps after it, but earlier writes stay:
// with energy saving refused the counts are 1, 1, 0, 0.
void TestConfigurationDeviceSettings::boilerSave_data()
{
    QTest::addColumn<QString>("refused"); // a table, or "board" for the actuator board's refusal
    QTest::addColumn<bool>("saveInstant");
    QTest::addColumn<bool>("tossani");
    QTest::addColumn<bool>("result");
    // Machine_Settings, instant_settings, Energy_Saving_Settings, the board's refusal line
    QTest::addColumn<QList<int>>("writes");
    QTest::newRow("every step") << QString() << true << true << true << QList<int> { 1, 1, 1, 0 };
    QTest::newRow("without instant") << QString() << false << false << true << QList<int> { 1, 0, 1, 0 };
    QTest::newRow("modules refused") << "Json_Persistent_Settings" << true << false << false
                                     << QList<int> { 0, 0, 0, 0 };
    QTest::newRow("machine settings refused")
        << "Machine_Settings" << true << false << false << QList<int> { 0, 0, 0, 0 };
    QTest::newRow("instant refused") << "instant_settings" << true << false << false << QList<int> { 1, 0, 0, 0 };
    QTest::newRow("energy saving refused")
        << "Energy_Saving_Settings" << true << false << false << QList<int> { 1, 1, 0, 0 };
    // The board comes last, so all three tables are already written when it refuses; the save
    // still returns false.
    QTest::newRow("board refuses") << "board" << true << false << false << QList<int> { 1, 1, 1, 1 };
}

// Prepares a configuration, lets one chosen step fail, and compares the result, the writes for
// each table, the log and the stored modules with the row.
void TestConfigurationDeviceSettings::boilerSave()
{
    QFETCH(QString, refused);
    QFETCH(bool, saveInstant);
    QFETCH(bool, tossani);
    QFETCH(bool, result);
    QFETCH(QList<int>, writes);
    ActiveConfigurationFixture fixture(withMachine());
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->loadSettings());
    configuration->physicalMachine()->setHasTossaniBrewer(tossani);
    configuration->machineSettings()->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
    // All flags start as true, so a hotWaterHeating of false afterwards must come from the boiler
    // save, while whipperRinse staying true shows that the other keys are kept.
    QVERIFY(configuration->savePreDeliveringGeneralSettings(true, true, true, true, true));
    configuration->machineSettings()->energySavingSettings()->setBoilerTempStandardImpact(true);
    QStringList const tables { "Machine_Settings", "instant_settings", "Energy_Saving_Settings" };
    // Recording starts after the preparation, so that only writes made by the boiler save are
    // counted.
    for (QString const &table : tables)
        QVERIFY(fixture.recordWrites(table));
    // A simulated board takes the boiler parameters; the real one is refused here, no protocol encodes them.
    bool const board = refused == QLatin1String("board");
    zttools::envvar::EnvVars::CanBusSimulation.set(!board);
    // Refusal is set up last, because the preparation itself has to write modules. "board" is not
    // a table name and must not get here.
    if (!board && !refused.isEmpty())
        QVERIFY(fixture.refuseWrites(refused));

    LogLineCatcher catcher;
    QCOMPARE(configuration->saveBoilerSettings(8, 11, 12, saveInstant), result);
    // Put back right after the save, since the switch outlives this fixture and the next row
    // expects to start without it.
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    // Counts the error lines of the refused board command; this is the fourth number of the row.
    int const boardRefused = int(caughtMessages(catcher, LogLevel::Error)
                                     .filter(QStringLiteral(": encodeSendBoilerParameters failed, aborting"))
                                     .size());
    QList<int> const done { fixture.writes(tables.at(0)), fixture.writes(tables.at(1)), fixture.writes(tables.at(2)),
        boardRefused };
    QCOMPARE(done, writes);
    QString const heating = refused == QLatin1String("Json_Persistent_Settings")
        ? QStringLiteral("Failed to save Machine Settings-Pre-delivery heating instant enabled")
        : QStringLiteral("Pre-delivery heating instant disabled");
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Info), heating));
    // The modules are stored before the tables, so these values must be there even when a later
    // step was refused. Only a refusal of the module table itself leaves nothing to check.
    if (refused != QLatin1String("Json_Persistent_Settings")) {
        QJsonObject const preDelivery = stored(fixture, QStringLiteral("PreDeliveringSettings"));
        QCOMPARE(preDelivery.value("hotWaterHeating"), QJsonValue(false));
        QCOMPARE(preDelivery.value("whipperRinse"), QJsonValue(true));
        // The second argument, 11, is stored as the boost time only with a Tossani brewer;
        // otherwise 0 is expected. The first argument, 8, is stored as firstCoffeeBoostTime in
        // either case.
        QCOMPARE(preDelivery.value("espressoBrewer1StartBoostTime").toInt(), tossani ? 11 : 0);
        QCOMPARE(stored(fixture, QStringLiteral("espressoSettings")).value("firstCoffeeBoostTime").toInt(), 8);
    }
}

// Runs the slots with a QCoreApplication, so no display is needed. The moc include below belongs
// to it, because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestConfigurationDeviceSettings)

#include "tst_configurationdevicesettings.moc"
