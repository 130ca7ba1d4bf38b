#include "ActiveConfigurationFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/SerializedSetting.h"
#include "configuration/TeaBrewerSettings.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<void(TeaBrewerSettings &)>)

class TestEquipmentSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void espressoSetters_data();
    void espressoSetters();
    void espressoSerializedValues();
    void lowTemperatureThreshold_data();
    void lowTemperatureThreshold();
    void teaBrewerProfiles();
    void teaBrewerBits_data();
    void teaBrewerBits();
    void lightsChoices();

private:
    QTemporaryDir m_logRoot;
};

void TestEquipmentSettings::initTestCase()
{
    initTestPaths(m_logRoot);
    LogNode::instance();
}

void TestEquipmentSettings::espressoSetters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("emissionsForTwoEqualWrites");

    // These store and announce on every call; the others only on a change.
    for (char const *always :
        { "infusionDoseGrinder2", "infusionTimeGrinder1", "infusionTimeGrinder2", "infusionPowderDoseGrinder1",
            "infusionPowderDoseGrinder2", "infusionCurrentGrinder1", "infusionCurrentGrinder2" })
        QTest::newRow(always) << QByteArray(always) << 2;
    for (char const *once : { "infusionDoseGrinder1", "calibrationGrinder1", "positionOfGroupForGrinder2" })
        QTest::newRow(once) << QByteArray(once) << 1;
    QTest::newRow("initGroupOnDoorOpened") << QByteArray("initGroupOnDoorOpened") << 0;
}

void TestEquipmentSettings::espressoSetters()
{
    QFETCH(QByteArray, property);
    QFETCH(int, emissionsForTwoEqualWrites);

    EspressoSettings settings;
    int const index = settings.metaObject()->indexOfProperty(property);
    QVERIFY(index >= 0);
    QMetaProperty const meta = settings.metaObject()->property(index);
    QSignalSpy spy(&settings, meta.notifySignal());
    QVariant const value = meta.userType() == QMetaType::Bool ? QVariant(true) : QVariant(42);
    QVERIFY(meta.write(&settings, value));
    QVERIFY(meta.write(&settings, value));
    QCOMPARE(meta.read(&settings), value);
    QCOMPARE(spy.count(), emissionsForTwoEqualWrites);
}

void TestEquipmentSettings::espressoSerializedValues()
{
    EspressoSettings alone;
    QSignalSpy aloneBoost(&alone, &EspressoSettings::firstCoffeeBoostTimeChanged);
    QVERIFY(!alone.saveFirstCoffeeBoostTime(4));
    QVERIFY(!alone.savebrewerInitAfterCloseDoor(1));
    QCOMPARE(alone.firstCoffeeBoostTime(), 0);
    QCOMPARE(aloneBoost.count(), 0);

    ActiveConfigurationFixture fixture;
    EspressoSettings *settings = fixture.configuration()->espressoSettings();
    QCOMPARE(settings->firstCoffeeBoostTime(), 0);
    QCOMPARE(settings->readBrewerInitAfterDoorhasBeenClosed(), QStringLiteral("at first drink"));
    QCOMPARE(settings->listForbrewerInitAfterDoorHasBeenClosed(),
        (QStringList { "at first drink", "Ask when machine is ready to end user" }));

    // Each read goes to the configuration's serialized setting.
    QSignalSpy boost(settings, &EspressoSettings::firstCoffeeBoostTimeChanged);
    QVERIFY(settings->saveFirstCoffeeBoostTime(4));
    QCOMPARE(boost.count(), 1);
    QCOMPARE(settings->firstCoffeeBoostTime(), 4);
    QVERIFY(settings->savebrewerInitAfterCloseDoor(1));
    QVERIFY(settings->isAskBrewerInitAfterDoorHasBeenClosed());
    QCOMPARE(settings->readBrewerInitAfterDoorhasBeenClosed(), QStringLiteral("Ask when machine is ready to end user"));
    fixture.configuration()
        ->serializedSetting(configsettings::espressoSettings)
        ->setValue(QStringLiteral("brewerInitAfterDoorHasBeenClosed"), 7);
    QVERIFY(settings->readBrewerInitAfterDoorhasBeenClosed().isEmpty());

    // A refused store is answered, and the change still announced: the cached module holds the new value
    // until it is read again.
    fixture.configuration()->setDatabase(nullptr);
    QVERIFY(!settings->saveFirstCoffeeBoostTime(9));
    QCOMPARE(boost.count(), 2);
}

void TestEquipmentSettings::lowTemperatureThreshold_data()
{
    QTest::addColumn<int>("lowLimit");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("emissions");

    QTest::newRow("0") << 700 << 800 << 0 << 750 << 1;
    QTest::newRow("limit + 39") << 700 << 800 << 739 << 750 << 1;
    QTest::newRow("limit + 40") << 700 << 800 << 740 << 740 << 1;
    QTest::newRow("limit + 50 again is announced") << 700 << 750 << 700 << 750 << 1;
    QTest::newRow("equal above the limit is not") << 700 << 800 << 800 << 800 << 0;
    QTest::newRow("other limit") << 800 << 900 << 820 << 850 << 1;
}

void TestEquipmentSettings::lowTemperatureThreshold()
{
    QFETCH(int, lowLimit);
    QFETCH(int, previous);
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(int, emissions);

    InstantSettings settings;
    settings.setDeliveryLowLimitTemperature(lowLimit);
    settings.setThresoldInstantTLowFailureSolved(previous);
    QCOMPARE(settings.thresoldInstantTLowFailureSolved(), previous);
    QSignalSpy spy(&settings, &InstantSettings::thresoldInstantTLowFailureSolvedChanged);
    settings.setThresoldInstantTLowFailureSolved(value);
    QCOMPARE(settings.thresoldInstantTLowFailureSolved(), stored);
    QCOMPARE(spy.count(), emissions);

    QSignalSpy temperature(&settings, &InstantSettings::boilerInstantTemperatureChanged);
    settings.setBoilerInstantTemperature(900);
    settings.setBoilerInstantTemperature(880);
    QCOMPARE(temperature.count(), 1);
    QCOMPARE(temperature.first().first().toInt(), 880);
}

void TestEquipmentSettings::teaBrewerProfiles()
{
    TeaBrewerSettings settings;
    QCOMPARE(settings.currentThresholdOpeningEnd, 80);
    QVERIFY(settings.isProfile2() && !settings.isProfile1());
    QCOMPARE(settings.profileIndex(), 1);

    QSignalSpy rest(&settings, &TeaBrewerSettings::restPositionChanged);
    settings.setRestPosition(3);
    settings.setAntiSplashFlag(false);
    settings.setProfile1();
    QCOMPARE(settings.currentThresholdOpeningEnd, 200);
    QCOMPARE(settings.profileIndex(), 0);
    // Flags and rest position are not part of a profile.
    QCOMPARE(settings.restPosition(), 3);
    QVERIFY(!settings.antiSplashFlag());
    QCOMPARE(rest.count(), 1);

    LogCatcher log;
    settings.openingSpeed = 150; // as the loader may set it
    QCOMPARE(settings.profileIndex(), -1);
    QVERIFY(
        log.contains(QStringLiteral("int TeaBrewerSettings::profileIndex() Profile is not profile 1 nor profile 2 !"),
            LogLevel::Warning));

    QVERIFY(!settings.setProfileIndex(2));
    QVERIFY(log.contains(
        QStringLiteral("bool TeaBrewerSettings::setProfileIndex(int) Invalid profile index 2"), LogLevel::Error));
    QCOMPARE(settings.openingSpeed, 150);
    QVERIFY(settings.setProfileIndex(1));
    QCOMPARE(settings.openingSpeed, 140);
    QCOMPARE(settings.profileIndex(), 1);
    QVERIFY(settings.setProfileIndex(0));
    QCOMPARE(settings.profileIndex(), 0);
}

void TestEquipmentSettings::teaBrewerBits_data()
{
    QTest::addColumn<std::function<void(TeaBrewerSettings &)>>("change");
    QTest::addColumn<int>("bits");

    using Change = std::function<void(TeaBrewerSettings &)>;
    QTest::newRow("fresh") << Change([](TeaBrewerSettings &) {}) << 7;
    QTest::newRow("no scraper") << Change([](TeaBrewerSettings &s) { s.secondScraperEnable = false; }) << 6;
    QTest::newRow("sustain opening alone") << Change([](TeaBrewerSettings &s) {
        s.secondScraperEnable = false;
        s.sustainOpeningEnable = true;
    }) << 7;
    QTest::newRow("write warnings, no anti-splash") << Change([](TeaBrewerSettings &s) {
        s.writeWarningsEnable = true;
        s.setAntiSplashFlag(false);
    }) << 13;
    QTest::newRow("nothing") << Change([](TeaBrewerSettings &s) {
        s.secondScraperEnable = false;
        s.setAntiSplashFlag(false);
        s.setAutoAdjustFlag(false);
    }) << 0;
}

void TestEquipmentSettings::teaBrewerBits()
{
    QFETCH(std::function<void(TeaBrewerSettings &)>, change);
    QFETCH(int, bits);

    TeaBrewerSettings settings;
    change(settings);
    QCOMPARE(settings.bitsConfiguration(), bits);
}

void TestEquipmentSettings::lightsChoices()
{
    LightsSettings lights;
    QVERIFY(lights.doorLightSetting() && lights.doorLightSettingInOutOfService() && !lights.UVCLightSetting());
    QCOMPARE(lights.cupLightSetting(), LightsSettings::CupLightsOnOnlyDuringDispensing);
    QCOMPARE(lights.cupLightOnDelayAfterDispensing(), 5000);

    QSignalSpy cup(&lights, &LightsSettings::cupLightSettingChanged);
    QSignalSpy outOfService(&lights, &LightsSettings::doorLightSettingInOutOfServiceChanged);
    QVERIFY(lights.setProperty("cupLightSetting", int(LightsSettings::CupLightsAlwaysOn)));
    QVERIFY(lights.setProperty("cupLightSetting", int(LightsSettings::CupLightsAlwaysOn)));
    lights.setDoorLightSettingInOutOfservice(true);
    lights.setDoorLightSettingInOutOfservice(false);
    QCOMPARE(lights.cupLightSetting(), LightsSettings::CupLightsAlwaysOn);
    QCOMPARE(cup.count(), 1);
    QCOMPARE(outOfService.count(), 1);
}

QTEST_GUILESS_MAIN(TestEquipmentSettings)

#include "tst_equipmentsettings.moc"
