/*
 * Checks the ranges that the limits object reports, once through Qt properties looked up by name
 * and once through a direct getter call. The table-driven test sets four boiler temperatures in an
 * active configuration, deactivates it for half of the rows, then reads each range twice while
 * catching the log. The second test keeps one limits pointer while the configuration changes and
 * then goes away.
 */
#include "ActiveConfigurationFixture.h"
#include "LogCatcher.h"

#include "InputsOutputs.h"
#include "Log.h"
#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "parameters/ParametersLimits.h"

#include <QTest>
#include <QVariantMap>

using Limits = Parameters::ParametersLimits;

// The energy-saving ranges: fixed ones, and boiler temperatures bounded by what the active configuration holds
// at the moment they are read, with and without a configuration.
class TestEnergySavingLimits : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with ranges() by the _data suffix and runs that test once per row, so the
    // two names must change together.
    void ranges_data();
    void ranges();
    void followsTheConfiguration();
};

void TestEnergySavingLimits::ranges_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    struct Row
    {
        char const *property;
        int min;
        int max;
        // True when the range falls to 0..0 without a configuration; min and max above hold the
        // configured expectation.
        bool bounded;
    };
    // The configuration below: espresso 900, instant 850, soft modes 650 (espresso, below 700) and 800.
    for (Row const &row : { Row { "timeBeforeSoftMode", 1, 120, false }, Row { "wakeUpTimeDeepMode", 0, 30, false },
             Row { "selfLearningEnergySavingMode", 1, 60, false }, Row { "boostTimeThresholdEspresso", 3, 90, false },
             Row { "espressoBoilerTempSoftMode", 700, 900, true }, Row { "instantBoilerTempSoftMode", 700, 850, true },
             Row { "espressoBoilerTempDeepMode", 700, 650, true },
             Row { "instantBoilerTempDeepMode", 700, 800, true } }) {
        // Eight properties give sixteen rows. For instantBoilerTempSoftMode they expect 700..850
        // when configured and 0..0 otherwise, while timeBeforeSoftMode stays 1..120 in both.
        QTest::addRow("%s, configured", row.property) << QByteArray(row.property) << true << row.min << row.max;
        QTest::addRow("%s, no configuration", row.property)
            << QByteArray(row.property) << false << (row.bounded ? 0 : row.min) << (row.bounded ? 0 : row.max);
    }
}

void TestEnergySavingLimits::ranges()
{
    QFETCH(QByteArray, property);
    QFETCH(bool, configured);
    QFETCH(int, min);
    QFETCH(int, max);

    ActiveConfigurationFixture fixture;
    // A failed QVERIFY leaves the test function, so the configuration is not used unless the
    // fixture is ready.
    QVERIFY(fixture.isReady());
    MachineSettings *settings = fixture.configuration()->machineSettings();
    // The four temperatures all differ, so a limit taken from the wrong boiler or mode gives a
    // wrong maximum.
    settings->setBoilerEspressoTemperature(900);
    settings->instantSettings()->setBoilerInstantTemperature(850);
    settings->energySavingSettings()->setBoilerTemperatureSoftMode(InputsOutputs::EspressoBoiler, 650);
    settings->energySavingSettings()->setBoilerTemperatureSoftMode(InputsOutputs::InstantBoiler, 800);
    // Deactivating after the values are set shows that they no longer count once the configuration
    // is inactive.
    if (!configured)
        fixture.activate(nullptr);

    Limits const *limits = Limits::instance();
    QVariantMap const expected { { "min", min }, { "max", max } };
    // Created after the setup, to keep its messages out of the warning count.
    LogCatcher log;
    // An unknown property name gives an invalid variant and so an empty map, which fails the
    // comparison.
    QVariantMap const read = limits->property(property.constData()).toMap();
    QCOMPARE(read, expected);
    // QVariant can compare equal across numeric types, so the stored type is checked separately.
    QCOMPARE(read.value("min").type(), QVariant::Int);
    // Each read of a bounded range without a configuration warns once.
    QCOMPARE(limits->property(property.constData()).toMap(), expected);
    // Both ends must be zero: wakeUpTimeDeepMode starts at 0 but ends at 30, so it expects no
    // warning.
    bool const warns = !configured && min == 0 && max == 0;
    QList<LogLineCatcher::Line> warnings;
    for (LogLineCatcher::Line const &line : qAsConst(log.lines)) {
        if (line.level == LogLevel::Warning)
            warnings.append(line);
    }
    QCOMPARE(warnings.count(), warns ? 2 : 0);
    for (LogLineCatcher::Line const &line : qAsConst(warnings)) {
        QVERIFY(line.modules == Log::Global);
        QVERIFY2(
            line.message.contains(QStringLiteral("Failed to access boiler settings, initialization of limits to 0.")),
            qPrintable(line.message));
        // The warning must name the getter behind the property, which is the property name plus
        // _dC.
        QVERIFY2(line.message.contains(
                     QStringLiteral("Parameters::ParametersLimits::%1_dC() const").arg(QString::fromLatin1(property))),
            qPrintable(line.message));
    }
}

// The bounds are read when asked, not kept: a later configured value shows at the next read.
void TestEnergySavingLimits::followsTheConfiguration()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Limits const *limits = Limits::instance();
    EnergySavingSettings *energySaving = fixture.configuration()->machineSettings()->energySavingSettings();
    energySaving->setBoilerTemperatureSoftMode(InputsOutputs::InstantBoiler, 800);
    QCOMPARE(limits->instantBoilerTempDeepMode_dC(), (QVariantMap { { "min", 700 }, { "max", 800 } }));
    // Only the maximum follows the soft mode temperature, from 800 to 760; the minimum stays at
    // 700.
    energySaving->setBoilerTemperatureSoftMode(InputsOutputs::InstantBoiler, 760);
    QCOMPARE(limits->instantBoilerTempDeepMode_dC(), (QVariantMap { { "min", 700 }, { "max", 760 } }));
    fixture.activate(nullptr);
    LogCatcher log;
    QCOMPARE(limits->instantBoilerTempDeepMode_dC(), (QVariantMap { { "min", 0 }, { "max", 0 } }));
    QCOMPARE(log.count(QStringLiteral("Failed to access boiler settings"), LogLevel::Warning), 1);
}

QTEST_GUILESS_MAIN(TestEnergySavingLimits)
#include "tst_energysavinglimits.moc"
