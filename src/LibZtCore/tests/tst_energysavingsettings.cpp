/*
 * Runs Qt Test cases on EnergySavingSettings: display levels, boiler temperatures, the reset to
 * common values, mode names and the ordered list of time bands. Each test builds its own settings
 * object, changes it through its setters and reads the result back, often with a QSignalSpy that
 * also shows where no signal may come. Tests whose outcome depends on the display first create a
 * core environment and keep it alive beside the settings. Functions with the suffix _data supply
 * rows, and the function of the same name runs once for each row.
 */
#include "LogTestHelpers.h"
#include "TestCoreEnvironment.h"

#include "LogNode.h"
#include "configuration/EnergySavingSettings.h"
#include "machine/TimeBandDataSettings.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Energy = EnergySavingSettings;

// An environment whose display can or cannot be switched off.
std::unique_ptr<CoreEnvironmentFixture> environment(bool displayCanBeSwitchedOff)
{
    // The flag has to be set before the move, as the pointer is empty afterwards. The caller owns
    // the returned fixture and keeps it in a local variable for as long as it works with the
    // settings.
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_displayCanBeSwitchedOff = displayCanBeSwitchedOff;
    return std::make_unique<CoreEnvironmentFixture>(CoreEnvironmentOptions(), std::move(settings));
}

} // namespace

// Qt Test calls initTestCase() first and then the test slots in the order of declaration. The
// settings objects are local to each test, so no test builds on values that another one stored.
class TestEnergySavingSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void displayOff_data();
    void displayOff();
    void followsTheStandardTemperatures();
    void commonlyUsedValues_data();
    void commonlyUsedValues();
    void boilerEntries();
    void modeTexts_data();
    void modeTexts();
    void statesInWeekOrder();

private:
    // QTemporaryDir deletes its folder when it is destroyed. As a member it lasts for all tests,
    // where a local variable in initTestCase() would take the folder away before the first one.
    QTemporaryDir m_logRoot;
};

void TestEnergySavingSettings::initTestCase()
{
    initTestPaths(m_logRoot);
    LogNode::instance();
    // QSignalSpy can record an argument only if its type is known to the meta-type system;
    // displayOff() later reads this enum back from the spy.
    qRegisterMetaType<Energy::DisplayConstrast>();
}

void TestEnergySavingSettings::displayOff_data()
{
    QTest::addColumn<bool>("canSwitchOff");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("types");

    // The column "stored" holds what is left after Off was requested. A display that cannot be
    // switched off turns the request into Low, and its list of types offers no "Off".
    QTest::newRow("display switches off") << true << int(Energy::Off) << QStringList { "Normal", "Low", "Off" };
    QTest::newRow("display stays on") << false << int(Energy::Low) << QStringList { "Normal", "Low" };
}

void TestEnergySavingSettings::displayOff()
{
    QFETCH(bool, canSwitchOff);
    QFETCH(int, stored);
    QFETCH(QStringList, types);

    auto fixture = environment(canSwitchOff);
    Energy settings;
    QSignalSpy deep(&settings, &Energy::displayContrastValueDeepModeChanged);
    settings.setDisplayContrastValueDeepMode(Energy::Off);
    QCOMPARE(int(settings.displayContrastValueDeepMode()), stored);
    // The signal carries the stored value, not the requested one: in the second row Off is
    // requested and Low is announced.
    QCOMPARE(deep.count(), 1);
    QCOMPARE(deep.first().first().value<Energy::DisplayConstrast>(), Energy::DisplayConstrast(stored));
    // The same request again changes nothing. In the second row this holds only because Off is
    // turned into Low before it is compared with the stored Low; comparing the raw request would
    // signal again.
    settings.setDisplayContrastValueDeepMode(Energy::Off);
    QCOMPARE(deep.count(), 1);
    QCOMPARE(settings.displayConstrastTypes(), types);

    // The soft and off setters apply the same fallback as the deep one.
    settings.setDisplayContrastValueSoftMode(Energy::Off);
    settings.setDisplayContrastValueOffMode(Energy::Off);
    QCOMPARE(int(settings.displayContrastValueSoftMode()), stored);
    QCOMPARE(int(settings.displayContrastValueOffMode()), stored);
    // Parsing a text does not look at the display: "Off" gives Off in both rows. An unknown text
    // such as "Dim" gives Normal.
    QCOMPARE(settings.displayConstrastTypesFromString(QStringLiteral("Off")), Energy::Off);
    QCOMPARE(settings.displayConstrastTypesFromString(QStringLiteral("Dim")), Energy::Normal);
}

// A saving temperature may not lie above the standard temperature of its boiler. A falling
// standard pulls higher saving values down with it and raises the impact flag; values already at
// or below the standard stay.
void TestEnergySavingSettings::followsTheStandardTemperatures()
{
    Energy settings;
    settings.setBoilerTemperatureEspressoDeepMode(800);
    // The spies are created after the deep value was set, so they count only what the following of
    // the standards emits.
    QSignalSpy soft(&settings, &Energy::boilerTemperatureSoftModeChanged);
    QSignalSpy deep(&settings, &Energy::boilerTemperatureDeepModeChanged);

    // 900 is above both the default soft value 880 and the deep value 800, so neither moves and
    // the flag stays down.
    settings.onBoilerEspressoTemperatureChanged(900);
    QVERIFY(!settings.boilerTempStandardImpact());
    QCOMPARE(settings.boilerTemperatureEspressoSoftMode(), 880);

    // 850 lies between the two: soft drops from 880 to 850, deep keeps its 800.
    settings.onBoilerEspressoTemperatureChanged(850);
    QCOMPARE(settings.boilerTemperatureEspressoSoftMode(), 850);
    QCOMPARE(settings.boilerTemperatureEspressoDeepMode(), 800);
    QVERIFY(settings.boilerTempStandardImpact());

    // The flag is lowered by hand so that the next change can be seen to raise it again.
    settings.setBoilerTempStandardImpact(false);
    // 750 is below 850 and 800, so both espresso values become 750. The instant values have their
    // own standard and keep 880.
    settings.onBoilerEspressoTemperatureChanged(750);
    QCOMPARE(settings.boilerTemperatureEspressoSoftMode(), 750);
    QCOMPARE(settings.boilerTemperatureEspressoDeepMode(), 750);
    QCOMPARE(settings.boilerTemperatureInstantSoftMode(), 880);
    QVERIFY(settings.boilerTempStandardImpact());

    settings.onBoilerInstantTemperatureChanged(700);
    QCOMPARE(settings.boilerTemperatureInstantSoftMode(), 700);
    QCOMPARE(settings.boilerTemperatureInstantDeepMode(), 700);
    QCOMPARE(settings.boilerTemperatureEspressoSoftMode(), 750);
    // Values adjusted by a standard change without the two boiler signals, so a listener to these
    // signals alone does not learn of them.
    QCOMPARE(soft.count() + deep.count(), 0);
}

void TestEnergySavingSettings::commonlyUsedValues_data()
{
    QTest::addColumn<bool>("canSwitchOff");
    QTest::addColumn<int>("espresso");
    QTest::addColumn<int>("instant");
    QTest::addColumn<QList<int>>("temperatures"); // soft espresso, soft instant, deep espresso, deep instant
    QTest::addColumn<bool>("different");

    // The reset wants 870 for soft and 700 for deep, each capped by the boiler's standard: an
    // instant standard of 850 gives 850 and 700, one of 690 gives 690 twice. The column
    // "different" is true as soon as a cap, or a display that stays on, keeps a value from its
    // common one.
    QTest::newRow("hot standards") << true << 950 << 920 << QList<int> { 870, 870, 700, 700 } << false;
    QTest::newRow("lower instant standard") << true << 920 << 850 << QList<int> { 870, 850, 700, 700 } << true;
    QTest::newRow("standards below deep") << true << 650 << 690 << QList<int> { 650, 690, 650, 690 } << true;
    QTest::newRow("display stays on") << false << 950 << 920 << QList<int> { 870, 870, 700, 700 } << true;
}

void TestEnergySavingSettings::commonlyUsedValues()
{
    QFETCH(bool, canSwitchOff);
    QFETCH(int, espresso);
    QFETCH(int, instant);
    QFETCH(QList<int>, temperatures);
    QFETCH(bool, different);

    auto fixture = environment(canSwitchOff);
    Energy settings;
    // A value other than 0 is stored first, so that the 0 read after the reset must come from the
    // reset.
    settings.setWakeUpTimeFromSoft(7);
    QSignalSpy enable(&settings, &Energy::enableChanged);
    settings.resetToCommonlyUsedValues(espresso, instant);
    QCOMPARE(enable.count(), 1);
    QVERIFY(settings.enable());
    QCOMPARE(settings.wakeUpTimeFromSoft(), 0);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    QCOMPARE((QList<int> { settings.boilerTemperatureEspressoSoftMode(), settings.boilerTemperatureInstantSoftMode(),
                 settings.boilerTemperatureEspressoDeepMode(), settings.boilerTemperatureInstantDeepMode() }),
        temperatures);
    QCOMPARE(settings.displayContrastValueSoftMode(), Energy::Low);
    QCOMPARE(settings.displayContrastValueDeepMode(), canSwitchOff ? Energy::Off : Energy::Low);

    // The order here is the order of the arguments in check(). It pairs soft and deep for each
    // boiler, unlike the "temperatures" column, which lists both soft values first.
    QList<int> values = { settings.boilerTemperatureEspressoSoftMode(), settings.boilerTemperatureEspressoDeepMode(),
        settings.boilerTemperatureInstantSoftMode(), settings.boilerTemperatureInstantDeepMode(),
        settings.timeToSoftMode(), settings.lightEnableSoftMode(), settings.lightEnableDeepMode(),
        settings.lightEnableOffMode(), settings.wakeUpTimeFromDeep(), settings.wakeUpTimeFromOff(),
        settings.displayContrastValueSoftMode(), settings.displayContrastValueDeepMode(),
        settings.displayContrastValueOffMode(), settings.switchOffTheBoiler(), settings.switchOffTheFan(),
        settings.limitOfSelectionsSelfLearningMode() };
    auto check = [&settings](QList<int> const &v) {
        return settings.isValueDifferentFromCommonEnergySaving(
            v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15]);
    };
    QCOMPARE(check(values), different);
    if (different)
        return;
    // Each of the sixteen values on its own makes a difference.
    for (int i = 0; i < values.size(); ++i) {
        // Each round starts from a fresh copy, so only one argument is off by one, and a failure
        // names its index.
        QList<int> changed = values;
        changed[i] += 1;
        QVERIFY2(check(changed), qPrintable(QStringLiteral("argument %1").arg(i)));
    }
}

void TestEnergySavingSettings::boilerEntries()
{
    Energy settings;
    // Boilers other than espresso and instant have entries too, and these start at 0.
    QCOMPARE(settings.boilerTemperatureSoftMode(InputsOutputs::SteamBoiler), 0);
    QCOMPARE(settings.boilerTemperatureDeepMode(InputsOutputs::SteamWandUUID), 0);
    QSignalSpy soft(&settings, &Energy::boilerTemperatureSoftModeChanged);
    // The values 4 and -1 lie outside the accepted boilers and are ignored without a signal.
    // Setting the 0 that is already stored is silent as well.
    settings.setBoilerTemperatureSoftMode(static_cast<InputsOutputs::Boiler>(4), 500);
    settings.setBoilerTemperatureSoftMode(static_cast<InputsOutputs::Boiler>(-1), 500);
    settings.setBoilerTemperatureSoftMode(InputsOutputs::SteamBoiler, 0);
    QCOMPARE(soft.count(), 0);
    settings.setBoilerTemperatureSoftMode(InputsOutputs::SteamBoiler, 1200);
    QCOMPARE(soft.count(), 1);
    QCOMPARE(soft.first().first().toInt(), 1200);
    QCOMPARE(settings.boilerTemperatureSoftMode(InputsOutputs::SteamBoiler), 1200);
    QCOMPARE(settings.boilerTemperatureEspressoSoftMode(), 880);
}

void TestEnergySavingSettings::modeTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parsed");

    QTest::newRow("on") << int(Energy::OnMode) << "OnMode" << int(Energy::OnMode);
    QTest::newRow("soft") << int(Energy::SoftMode) << "SoftMode" << int(Energy::SoftMode);
    QTest::newRow("deep") << int(Energy::DeepMode) << "DeepMode" << int(Energy::DeepMode);
    // The text of SelfMode is "SelfLearningMode", not the name of the enumerator, which is why
    // modeTexts() expects "SelfMode" to be unknown.
    QTest::newRow("self") << int(Energy::SelfMode) << "SelfLearningMode" << int(Energy::SelfMode);
    QTest::newRow("off") << int(Energy::OffMode) << "OffMode" << int(Energy::OffMode);
    QTest::newRow("count") << int(Energy::ModeCount) << "ModeCount" << int(Energy::ModeCount);
    QTest::newRow("undefined") << int(Energy::UndefinedMode) << "UndefinedMode" << int(Energy::UndefinedMode);
    // A number without a mode is written as "UndefinedMode", so it does not survive the way to
    // text and back: 9 returns as UndefinedMode.
    QTest::newRow("outside") << 9 << "UndefinedMode" << int(Energy::UndefinedMode);
}

void TestEnergySavingSettings::modeTexts()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(int, parsed);

    QCOMPARE(Energy::modeToString(static_cast<Energy::EnergyMode>(mode)), text);
    QCOMPARE(int(Energy::modeFromString(text)), parsed);
    QCOMPARE(Energy::modeFromString(QStringLiteral("SelfMode")), Energy::UndefinedMode);
    // Parsing is case-sensitive: "onmode" is not OnMode.
    QCOMPARE(Energy::modeFromString(text.toLower()), Energy::UndefinedMode);
}

void TestEnergySavingSettings::statesInWeekOrder()
{
    Energy settings;
    auto *fridayMorning = new TimeBandDataSettings(QTime(8, 0), Qt::Friday, Energy::OnMode);
    auto *mondayEvening = new TimeBandDataSettings(QTime(20, 0), Qt::Monday, Energy::DeepMode);
    auto *mondayMorning = new TimeBandDataSettings(QTime(7, 30), Qt::Monday, Energy::OnMode);
    // The bands are added out of order on purpose. The list sorts by weekday and then by time, and
    // addState() makes the settings object their parent, which deletes them in the end.
    settings.addState(fridayMorning);
    settings.addState(mondayEvening);
    settings.addState(mondayMorning);
    QCOMPARE(settings.states(), (QList<TimeBandDataSettings *> { mondayMorning, mondayEvening, fridayMorning }));
    QCOMPARE(fridayMorning->parent(), &settings);

    settings.clearStates();
    QVERIFY(settings.states().isEmpty());
    // Clearing empties the list at once but leaves the bands as children of the settings, so a
    // pointer taken earlier can still be used here.
    QCOMPARE(mondayEvening->parent(), &settings);
}

// This main function creates a QCoreApplication, so the tests need no display. The .moc file is
// included because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestEnergySavingSettings)

#include "tst_energysavingsettings.moc"
