/*
 * Holds the VeltaMiravel model to its own instant boiler range, first in the limits class and then
 * in the accessor that writes the temperature. Both tests work in one environment, made in
 * initTestCase and dropped in cleanupTestCase, and both judge the result by the caught log lines
 * as well as by values. Each test loads or unloads the group itself, so neither relies on the
 * state the one before it left.
 */
#include "BridgeTestEnvironment.h"
#include "LogLineCatcher.h"

#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "bridge/hardware/BoilerParametersLimits.h"
#include "bridge/hardware/BoilerTemperature.h"
#include "configuration/Configuration.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using Range = bridge::hardware::BoilerParametersLimits::Range;

// The boiler limits on a VeltaMiravel machine, whose instant boiler is bounded lower, and the temperature
// accessor's check against them.
class TestHardwareLimitsVelta : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void instantRange_data();
    void instantRange();
    void instantTemperatureCheckedAgainstModelRange();

private:
    Configuration *configuration() const { return m_environment->gui().configuration(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestHardwareLimitsVelta::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>(HardwareEnvironment::VeltaMiravel);
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
}

void TestHardwareLimitsVelta::cleanupTestCase()
{
    // Warnings that name no QML source are dropped by the filter. The check comes before the reset
    // because the warnings are read through the environment.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestHardwareLimitsVelta::instantRange_data()
{
    QTest::addColumn<bool>("withConfiguration");
    QTest::newRow("with configuration") << true;
    QTest::newRow("without configuration") << false;
}

void TestHardwareLimitsVelta::instantRange()
{
    QFETCH(bool, withConfiguration);
    if (withConfiguration)
        QVERIFY(m_environment->loadFirstGroup());
    else
        QVERIFY(m_environment->unloadGroup());
    bridge::hardware::BoilerParametersLimits limits(nullptr);
    // The catcher starts after the limits object is built, so the zero below counts the lines of
    // the three range calls alone.
    LogLineCatcher log;
    QCOMPARE(limits.instantBoilerTemp(), Range(QPair<int, int>(700, 950)));
    QCOMPARE(limits.espressoBoilerTemp(), Range(QPair<int, int>(700, 1050)));
    QVERIFY(!limits.circulationSpeed());
    QCOMPARE(log.lines.size(), 0);
}

void TestHardwareLimitsVelta::instantTemperatureCheckedAgainstModelRange()
{
    // instantRange ends on the row that unloads the group, and configuration() is used right
    // below.
    QVERIFY(m_environment->loadFirstGroup());
    configuration()->physicalMachine()->setHasInstantBoiler(true);
    InstantSettings *const instant = configuration()->machineSettings()->instantSettings();
    // 900 lies within 700 to 950 and differs from both values tried later, so it shows whether a
    // write went through.
    instant->setBoilerInstantTemperature(900);
    bridge::hardware::BoilerTemperature temperature(nullptr);
    kio::hardware::BoilerTemperature::Settings settings = temperature.settings();
    settings.instantTemperature = std::int16_t(1000); // allowed elsewhere, above this model's 950
    LogLineCatcher log;
    temperature.setSettings(settings);
    QCOMPARE(instant->boilerInstantTemperature(), 900);
    QStringList errors;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Error)
            errors.append(line.message);
    }
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("Instant boiler temperature 1000 is outside its range 700 to 950")),
        qPrintable(errors.first()));
    // The upper bound itself belongs to the range: 950 replaces the 900 that survived the refused
    // 1000.
    settings.instantTemperature = std::int16_t(950);
    temperature.setSettings(settings);
    QCOMPARE(instant->boilerInstantTemperature(), 950);
}

QTEST_MAIN(TestHardwareLimitsVelta)

#include "tst_hardwarelimitsvelta.moc"
