/*
 * Checks the cup sensor and cup dispenser accessors of the bridge against a loaded configuration.
 * Values are pushed in through an accessor or straight into the configuration, then read back from
 * the other side, from the group's database and from the captured log lines. The tests share one
 * environment, built once, and the per-test setup makes sure its first group is loaded before a
 * test body runs. Setting values are not restored between tests, so a test that depends on a
 * starting value sets it itself. Accessors are created locally in each test, and log catchers and
 * signal spies are placed just before the calls they judge.
 */
#include "BridgeTestEnvironment.h"
#include "LogLineCatcher.h"
#include "SqliteShell.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/hardware/CupDispenser.h"
#include "bridge/hardware/CupSensor.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using KioCupSensor = kio::hardware::CupSensor;
using KioCupDispenser = kio::hardware::CupDispenser;

namespace hardwarecups {

// Keeps the order in which the lines were logged, and callers compare whole lists, so the sequence
// of messages is part of what they check. A line counts only if level, Global module and message
// start all match.
QStringList linesOf(LogLineCatcher const &log, LogLevel::Level level, QString const &signature)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == level && line.modules.contains(Log::Global) && line.message.startsWith(signature))
            result.append(line.message);
    }
    return result;
}

// Log messages are matched by this full signature at their start. Renaming the method, its class
// or its parameter type means this text has to change too.
QString const SetSensorSignature = QStringLiteral(
    "virtual void bridge::hardware::CupSensor::setSettings(const kio::hardware::CupSensor::Settings&)");

} // namespace hardwarecups

using namespace hardwarecups;

// The cup sensor and cup dispenser accessors on the bridge's environment, with the simulated cup sensor.
class TestHardwareCups : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the tests, init before every test function and data
    // row, and cleanupTestCase once at the end. The tests run in the order in which they are
    // declared.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sensorSettingsRead_data();
    void sensorSettingsRead();
    void sensorSettingsWrittenFieldByField_data();
    void sensorSettingsWrittenFieldByField();
    void presenceAndCarrier();
    void outletHasNoSensor();
    // Leaves no group loaded when it ends; the next call of init() loads the first one again.
    void withoutConfiguration();

    void dispenserSettingsBothWays_data();
    void dispenserSettingsBothWays();
    void dispenserEqualValuesStoreAgain();
    void dispenserRefusesNegativeTimes_data();
    void dispenserRefusesNegativeTimes();

private:
    // Looked up on every call rather than kept in a field, because tests unload and reload groups
    // while they run.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    CupDispenserSettings *cups() const { return configuration()->machineSettings()->cupDispenserSettings(); }
    QString stored(QString const &statement) const
    {
        // Reads the database file itself, so a value that changed only in memory does not show up
        // here. Trimming removes the line end around the output, which lets a single value be
        // compared with a plain number string.
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    // The stored cup-dispenser module, as its JSON object.
    QJsonObject storedCupModule() const
    {
        QString const data
            = stored("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%cupDispenserSettings' "
                     "AND id_configuration = "
                + QString::number(configuration()->id()));
        // Text that is not valid JSON gives an empty object, and a missing key then reads as 0 in
        // the callers' toLongLong().
        return QJsonDocument::fromJson(data.toUtf8()).object();
    }

    // Must exist before any other helper is used, since they all reach the configuration or the
    // group file through it.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestHardwareCups::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestHardwareCups::init()
{
    // A test may end with another group or none, either on purpose or because a failed check
    // returned between two loads. If the first group is still current it is not reloaded, so
    // values changed by the previous test stay in memory.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
}

void TestHardwareCups::cleanupTestCase()
{
    // Collected before the environment is destroyed, as the warnings are read from it. Only
    // messages that mention a qrc: address or a .qml file count; other warnings are let through.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

// The numbers are the raw enum values, so the rows also pin the numbering shared by the
// configuration's enums and the accessor's. For example, mode 4 set as a PhysicalMachine value has
// to come back as 4 from the accessor.
void TestHardwareCups::sensorSettingsRead_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("rule");
    QTest::newRow("off, high, not allowed") << 0 << 0 << 0;
    QTest::newRow("except jug, medium, allowed") << 1 << 1 << 1;
    QTest::newRow("on, low, with confirm") << 2 << 2 << 2;
    QTest::newRow("blocking failure") << 4 << 1 << 2;
}

void TestHardwareCups::sensorSettingsRead()
{
    QFETCH(int, mode);
    QFETCH(int, sensitivity);
    QFETCH(int, rule);
    configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorMode(mode));
    configuration()->machineSettings()->setCupSensorSensibility(MachineSettings::CupSensorSensibility(sensitivity));
    configuration()->generalSettings()->setForceErogationRule(GeneralSettings::ForceErogationRules(rule));
    bridge::hardware::CupSensor sensor(nullptr);
    KioCupSensor::Settings const read = sensor.settings();
    QCOMPARE(int(read.mode), mode);
    QCOMPARE(int(read.sensitivity), sensitivity);
    QCOMPARE(int(read.erogationRule), rule);
    // The reserved words have to be zero in what the accessor returns.
    QCOMPARE(read.reserved, (std::array<std::uintptr_t, 3> {}));
}

// Each field is judged alone: modes 0 to 4, sensitivities 0 to 2 and rules 0 to 2 are accepted.
// The rows step outside on both sides, with 7 and 3 above and -1 below. Errors are expected in the
// order mode, sensitivity, rule, and the trailing space belongs to the logged message.
void TestHardwareCups::sensorSettingsWrittenFieldByField_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QStringList>("errors");
    QString const prefix = SetSensorSignature + QStringLiteral(" Attempt to configure unsupported ");
    QTest::newRow("all converted") << 3 << 2 << 1 << QStringList();
    QTest::newRow("mode 7 refused, the rest stored") << 7 << 1 << 2 << QStringList({ prefix + "CupSensorMode " });
    QTest::newRow("sensitivity 3 refused") << 1 << 3 << 0 << QStringList({ prefix + "CupSensorSensitivity " });
    QTest::newRow("everything refused") << -1 << -1 << 3
                                        << QStringList({ prefix + "CupSensorMode ", prefix + "CupSensorSensitivity ",
                                               prefix + "ForceErogationRules " });
}

void TestHardwareCups::sensorSettingsWrittenFieldByField()
{
    QFETCH(int, mode);
    QFETCH(int, sensitivity);
    QFETCH(int, rule);
    QFETCH(QStringList, errors);
    // Stored before: on, high, not allowed.
    configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorON);
    configuration()->machineSettings()->setCupSensorSensibility(MachineSettings::SensibilityHigh);
    configuration()->generalSettings()->setForceErogationRule(GeneralSettings::ErogationNotAllowed);
    // The starting values are saved as well, so that a refused field has a known value to come
    // back to after the reload further down.
    QVERIFY(configuration()->savePhysicalMachine());
    QVERIFY(configuration()->saveMachineSettings());
    QVERIFY(configuration()->saveGeneralSettings());
    bridge::hardware::CupSensor sensor(nullptr);
    KioCupSensor::Settings written;
    written.mode = KioCupSensor::Mode(mode);
    written.sensitivity = KioCupSensor::Sensitivity(sensitivity);
    written.erogationRule = KioCupSensor::ErogationRule(rule);
    // Created right before the write, so lines logged while preparing the configuration are not
    // counted.
    LogLineCatcher log;
    sensor.setSettings(written);
    QCOMPARE(linesOf(log, LogLevel::Error, SetSensorSignature), errors);
    // The fallbacks 2, 0 and 0 are the starting values set above, not defaults: a refused field
    // keeps what it had. For the row 7, 1, 2 the result is mode 2, sensitivity 1, rule 2.
    int const expectedMode = mode >= 0 && mode <= 4 ? mode : 2;
    int const expectedSensitivity = sensitivity >= 0 && sensitivity <= 2 ? sensitivity : 0;
    int const expectedRule = rule >= 0 && rule <= 2 ? rule : 0;
    QCOMPARE(int(configuration()->physicalMachine()->cupSensorMode()), expectedMode);
    QCOMPARE(int(configuration()->machineSettings()->cupSensorSensibility()), expectedSensitivity);
    QCOMPARE(int(configuration()->generalSettings()->forceErogationRule()), expectedRule);
    QCOMPARE(stored(QStringLiteral("SELECT cup_sensor_sensibility FROM Machine_Settings WHERE id_configuration = %1")
                        .arg(configuration()->id())),
        QString::number(expectedSensitivity));
    // Read back after the configuration is loaded again from its store.
    QVERIFY(m_environment->loadSecondGroup());
    // Going through the second group first makes this a real load from the store; the values
    // compared below can then no longer be the ones left in memory.
    QVERIFY(m_environment->loadFirstGroup());
    KioCupSensor::Settings const reloaded = bridge::hardware::CupSensor(nullptr).settings();
    QCOMPARE(int(reloaded.mode), expectedMode);
    QCOMPARE(int(reloaded.sensitivity), expectedSensitivity);
    QCOMPARE(int(reloaded.erogationRule), expectedRule);
    QCOMPARE(stored(QStringLiteral("SELECT force_erogation_no_cup FROM General_Settings WHERE id_configuration = %1")
                        .arg(configuration()->id())),
        QString::number(expectedRule));
}

void TestHardwareCups::presenceAndCarrier()
{
    AbstractCupSensor *const hardware = m_environment->cupSensor();
    QVERIFY(hardware);
    bridge::hardware::CupSensor sensor(nullptr);
    QSignalSpy presence(&sensor, &KioCupSensor::cupPresenceChanged);
    QSignalSpy carrier(&sensor, &KioCupSensor::cupCarrierPositionChanged);
    QVERIFY(m_environment->setCupPresent(true));
    // The change is polled for, with up to 30 seconds, because it need not have reached the
    // accessor when setCupPresent() returns.
    QTRY_VERIFY_WITH_TIMEOUT(sensor.isCupPresent(nonstd::nullopt), 30000);
    // A sensor index is accepted too, and 5 has to give the same answer as no index.
    QVERIFY(sensor.isCupPresent(KioCupSensor::CupSensorIdx(5)));
    // At least one signal is asked for, not exactly one, so repeated notifications do not fail the
    // test.
    QVERIFY(presence.count() >= 1);
    QVERIFY(m_environment->setCupPresent(false));
    QTRY_VERIFY_WITH_TIMEOUT(!sensor.isCupPresent(nonstd::nullopt), 30000);
    QCOMPARE(sensor.isCupCarrierPositionHome(), hardware->isCupCarrierPositionHome());
    // Emitted by hand without moving the carrier, so only the forwarding is tested. The count is
    // read straight afterwards, which means the accessor must pass the signal on before emit
    // returns, and must not have sent one during the presence changes above.
    emit hardware->isCupCarrierPositionHomeChanged();
    QCOMPARE(carrier.count(), 1);
}

// The result has to be empty for the first outlet and for a higher index alike.
void TestHardwareCups::outletHasNoSensor()
{
    bridge::hardware::CupSensor sensor(nullptr);
    QVERIFY(!sensor.outletCupSensor(KioCupSensor::OutletIdx(0)));
    QVERIFY(!sensor.outletCupSensor(KioCupSensor::OutletIdx(3)));
}

void TestHardwareCups::withoutConfiguration()
{
    // Comes before the accessors are created and before the log is caught, so the list below holds
    // just the lines of the four calls made on them.
    QVERIFY(m_environment->unloadGroup());
    bridge::hardware::CupSensor sensor(nullptr);
    bridge::hardware::CupDispenser dispenser(nullptr);
    LogLineCatcher log;
    KioCupSensor::Settings const read = sensor.settings();
    QCOMPARE(int(read.mode) + int(read.sensitivity) + int(read.erogationRule), 0);
    sensor.setSettings(KioCupSensor::Settings());
    KioCupDispenser::Settings const times = dispenser.settings();
    QCOMPARE(times.cupSettlingTime + times.waitingCupPresenceTime, std::int64_t(0));
    dispenser.setSettings(KioCupDispenser::Settings());
    QString const refused = QStringLiteral(" Configuration is not loaded. Operation canceled. ");
    // The prefix "virtual " is common to the signatures of all four methods, so one comparison
    // covers them in call order. These refusals are Warnings, while unsupported values and failed
    // sends are Errors.
    QCOMPARE(linesOf(log, LogLevel::Warning, QStringLiteral("virtual ")),
        QStringList({ "virtual kio::hardware::CupSensor::Settings bridge::hardware::CupSensor::settings() const"
                + refused,
            SetSensorSignature + refused,
            "virtual kio::hardware::CupDispenser::Settings bridge::hardware::CupDispenser::settings() const" + refused,
            "virtual void bridge::hardware::CupDispenser::setSettings(const kio::hardware::CupDispenser::Settings&)"
                + refused }));
    // The presence does not need a configuration.
    QVERIFY(!sensor.isCupPresent(nonstd::nullopt));
}

// The configuration counts in milliseconds and the accessor in whole seconds, cutting off the rest
// instead of rounding: 1999 ms reads as 1 s, not 2.
void TestHardwareCups::dispenserSettingsBothWays_data()
{
    QTest::addColumn<qint64>("storedSettling");
    QTest::addColumn<qint64>("storedWaiting");
    QTest::addColumn<qint64>("readSettling");
    QTest::addColumn<qint64>("readWaiting");
    QTest::newRow("25 tenths read as 2 s") << qint64(2500) << qint64(9000) << qint64(2) << qint64(9);
    QTest::newRow("19 tenths read as 1 s") << qint64(1999) << qint64(0) << qint64(1) << qint64(0);
}

void TestHardwareCups::dispenserSettingsBothWays()
{
    QFETCH(qint64, storedSettling);
    QFETCH(qint64, storedWaiting);
    QFETCH(qint64, readSettling);
    QFETCH(qint64, readWaiting);
    cups()->setMilliseconds(CupDispenserSettings::CupSettling, storedSettling);
    cups()->setMilliseconds(CupDispenserSettings::WaitingCupPresence, storedWaiting);
    bridge::hardware::CupDispenser dispenser(nullptr);
    KioCupDispenser::Settings read = dispenser.settings();
    QCOMPARE(read.cupSettlingTime, readSettling);
    QCOMPARE(read.waitingCupPresenceTime, readWaiting);
    // The spies start after the values were set directly, so they count only changes made by the
    // accessor.
    QSignalSpy settling(cups(), &CupDispenserSettings::cupSettlingTimeChanged);
    QSignalSpy waiting(cups(), &CupDispenserSettings::waitingCupPresenceTimeChanged);
    LogLineCatcher log;
    // Writing back what was read is not neutral: 2500 ms is read as 2 s and written as 2000 ms,
    // which drops the half second.
    dispenser.setSettings(read);
    // No board protocol here: the send is refused after the store, with one Error line.
    QCOMPARE(linesOf(log, LogLevel::Error,
                 QStringLiteral("virtual void bridge::hardware::CupDispenser::setSettings(const "
                                "kio::hardware::CupDispenser::Settings&) : The cup dispenser times are stored but "
                                "were not sent to the board"))
                 .size(),
        1);
    QCOMPARE(cups()->milliseconds(CupDispenserSettings::CupSettling), readSettling * 1000);
    QCOMPARE(cups()->milliseconds(CupDispenserSettings::WaitingCupPresence), readWaiting * 1000);
    // A signal is due only when the cut changed the value. In the first row settling goes from
    // 2500 to 2000 and signals once, while waiting stays at 9000 and is silent.
    QCOMPARE(settling.count(), storedSettling == readSettling * 1000 ? 0 : 1);
    QCOMPARE(waiting.count(), storedWaiting == readWaiting * 1000 ? 0 : 1);
    QJsonObject const module = storedCupModule();
    // The module stores units of 10 ms, so 2 s appear as 200.
    QCOMPARE(module.value("cupDispenserSettlingTime").toVariant().toLongLong(), readSettling * 100);
    QCOMPARE(module.value("cupDispenserWaitingCupPresenceTime").toVariant().toLongLong(), readWaiting * 100);
}

void TestHardwareCups::dispenserEqualValuesStoreAgain()
{
    cups()->setMilliseconds(CupDispenserSettings::CupSettling, 3000);
    cups()->setMilliseconds(CupDispenserSettings::WaitingCupPresence, 4000);
    bridge::hardware::CupDispenser dispenser(nullptr);
    KioCupDispenser::Settings settings;
    settings.cupSettlingTime = 3;
    settings.waitingCupPresenceTime = 4;
    dispenser.setSettings(settings);
    // Stored once more with equal values: no change signal, still written.
    QSignalSpy settling(cups(), &CupDispenserSettings::cupSettlingTimeChanged);
    QSignalSpy waiting(cups(), &CupDispenserSettings::waitingCupPresenceTimeChanged);
    cups()->setMilliseconds(CupDispenserSettings::CupSettling, 3050); // the same tenth on the board's scale
    // Drops the signal caused by the direct change to 3050 ms; from here on only the accessor's
    // write counts.
    settling.clear();
    dispenser.setSettings(settings);
    QCOMPARE(settling.count(), 0);
    QCOMPARE(waiting.count(), 0);
    // 305 is 3050 ms in the stored unit of 10 ms. The expected value shows that writing 3 s leaves
    // the finer 3050 ms in place, and that this value, so far set only in memory, has reached the
    // store.
    QCOMPARE(storedCupModule().value("cupDispenserSettlingTime").toVariant().toLongLong(), qint64(305));
}

// The last row is positive but too large: the greatest qint64 taken as seconds cannot be turned
// into milliseconds without overflowing. In every row the other field is a valid 5, which shows
// that one bad field refuses both.
void TestHardwareCups::dispenserRefusesNegativeTimes_data()
{
    QTest::addColumn<qint64>("settling");
    QTest::addColumn<qint64>("waiting");
    QTest::newRow("negative settling") << qint64(-1) << qint64(5);
    QTest::newRow("negative waiting") << qint64(5) << qint64(-30);
    QTest::newRow("beyond the stored range") << std::numeric_limits<qint64>::max() << qint64(5);
}

void TestHardwareCups::dispenserRefusesNegativeTimes()
{
    QFETCH(qint64, settling);
    QFETCH(qint64, waiting);
    cups()->setMilliseconds(CupDispenserSettings::CupSettling, 7000);
    cups()->setMilliseconds(CupDispenserSettings::WaitingCupPresence, 8000);
    // Saved first, so the store holds a known 700 for the final comparison.
    QVERIFY(configuration()->saveCupDispenserSettings());
    bridge::hardware::CupDispenser dispenser(nullptr);
    KioCupDispenser::Settings settings;
    settings.cupSettlingTime = settling;
    settings.waitingCupPresenceTime = waiting;
    LogLineCatcher log;
    dispenser.setSettings(settings);
    // One Error line is expected for the call as a whole, whichever field caused the refusal.
    QCOMPARE(
        linesOf(log, LogLevel::Error,
            "virtual void bridge::hardware::CupDispenser::setSettings(const kio::hardware::CupDispenser::Settings&)")
            .size(),
        1);
    QCOMPARE(cups()->milliseconds(CupDispenserSettings::CupSettling), qint64(7000));
    QCOMPARE(cups()->milliseconds(CupDispenserSettings::WaitingCupPresence), qint64(8000));
    // 700 is 7000 ms in units of 10 ms: the refused call changed neither the loaded settings nor
    // the stored module.
    QCOMPARE(storedCupModule().value("cupDispenserSettlingTime").toVariant().toLongLong(), qint64(700));
}

// Creates the application object before the test object, so it is already there when
// initTestCase() builds the environment.
QTEST_MAIN(TestHardwareCups)

#include "tst_hardwarecups.moc"
