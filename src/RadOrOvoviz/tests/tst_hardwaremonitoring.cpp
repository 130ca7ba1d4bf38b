/*
 * Checks the bridge's hardware accessors against the core they read and write, from inputs and
 * pumps to reboots and attached machines. A typical test changes core state directly, calls the
 * accessor and compares the answer, the signals and the logged lines, some of them down to the
 * function signature. The tests share one environment, and init() loads the first group again when
 * a test has unloaded it. Pump ids, calibrations and the active serial feature are put back by the
 * tests that change them, since init() leaves a loaded group as it is.
 */
#include "BridgeTestEnvironment.h"
#include "LogLineCatcher.h"
#include "SqliteShell.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/hardware/DispensingCalibration.h"
#include "bridge/hardware/Modem.h"
#include "bridge/hardware/Pumps.h"
#include "bridge/hardware/Reboot.h"
#include "bridge/hardware/Sensors.h"
#include "bridge/hardware/SlaveMachines.h"
#include "bridge/hardware/TestComponents.h"
#include "bridge/hardware/UART.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/InputStatus.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "machine/connectivity/modem3G/ModemParameters.h"
#include "payment/Payment.h"
#include "reboot/RebootManager.h"
#include "recipes/Pump.h"
#include "uart/UARTManager.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

using SensorId = kio::hardware::Sensors::SensorId;
using KioPump = kio::hardware::Pumps::LogicalPumpId;
using PumpMap = std::map<KioPump, kio::hardware::Pumps::Pump>;

namespace hardwaremonitoring {

// Keeps the lines of one level that carry the Global module, in the order of log.lines, so that a
// test can compare a whole list.
QStringList linesAt(LogLineCatcher const &log, LogLevel::Level level)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level != level || !line.modules.contains(Log::Global))
            continue;
        // Without the blank the formatter puts after the last item.
        result.append(line.message.endsWith(QLatin1Char(' ')) ? line.message.chopped(1) : line.message);
    }
    return result;
}

// Expected log lines start with this text, so a change to the signature of isActive, or a compiler
// that spells it otherwise, fails the comparisons.
char const IsActiveSignature[] = "virtual nonstd::optional_lite::optional<bool> "
                                 "bridge::hardware::Sensors::isActive(kio::hardware::Sensors::SensorId) const";

// The rule of the sensor numbering, written apart from the table it checks.
int coreOfSensor(int kio)
{
    // Sensor 11 is taken out of the sequence and sits at core 48; the ids after it move down by
    // one to close the gap, so 12 gives 11, 47 gives 46 and 48 gives 47. 0 to 10 and 49 keep their
    // number, which makes the mapping one to one over 0 to 49.
    if (kio == 11)
        return 48;
    if (kio >= 12 && kio <= 47)
        return kio - 1;
    if (kio == 48)
        return 47;
    return kio;
}

// Reads the group file itself through the SQLite shell, not the loaded configuration, so it shows
// what has been stored. The fixed order lets two results be compared as plain text, with a line
// such as 3|100|200 for a pump.
QString pumpRows(QString const &file)
{
    return sqliteshell::run(
        file, QStringLiteral("SELECT logical_id, calibration_min, calibration_max FROM Pump ORDER BY logical_id;"));
}

} // namespace hardwaremonitoring

using namespace hardwaremonitoring;

// The sensors, pumps, modem, serial line and reboot accessors, and the calibrations and component tests on the
// simulated actuator board, all on the bridge's environment.
class TestHardwareMonitoring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sensorTable_data();
    void sensorTable();
    void sensorValues();
    void sensorsWithoutConfiguration();

    void pumpsRead();
    void setPumps_data();
    void setPumps();
    void pumpsWithoutConfiguration();

    void simulatedBoard();

    void modemReadings();
    void modemStatusTable_data();
    void modemStatusTable();

    void serialLine();

    void reboots_data();
    void reboots();

    void slavesAbsent();
    void fridgeTexts_data();
    void fridgeTexts();

private:
    Machine *machine() const { return gCoreEnv->machine(); }
    // Null after unloadGroup(), so a test fetches what it needs from it before unloading.
    Configuration *configuration() const { return gCoreEnv->configuration(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestHardwareMonitoring::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

// Qt Test calls this before each test function and each data row. After an unload the current file
// differs from the first group's, which triggers the reload; otherwise the loaded group stays with
// whatever the last test changed in it.
void TestHardwareMonitoring::init()
{
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
}

void TestHardwareMonitoring::cleanupTestCase()
{
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestHardwareMonitoring::sensorTable_data()
{
    QTest::addColumn<int>("kio");
    QTest::addColumn<int>("core");
    for (int kio = 0; kio < 50; ++kio)
        QTest::addRow("%d", kio) << kio << coreOfSensor(kio);
}

// Each row also probes one core number from 50 to 62, since kio % 13 runs from 0 to 12 and the
// fifty rows pass over each of them.
void TestHardwareMonitoring::sensorTable()
{
    QFETCH(int, kio);
    QFETCH(int, core);
    using Converter = bridge::hardware::SensorConverter;
    auto const toCore = Converter::toInternalOpt(static_cast<SensorId>(kio));
    QVERIFY(toCore);
    QCOMPARE(int(*toCore), core);
    // The way back must lead to the same id: 11 goes to 48 and 48 back to 11. A doubled or missing
    // table entry would break this for some row.
    auto const back = Converter::toExternalOpt(*toCore);
    QVERIFY(back);
    QCOMPARE(int(*back), kio);
    // The rows that are not the identity, by the core's own names.
    if (kio == 11)
        QCOMPARE(InputsCheck::machineInputsMap.value(*toCore), QStringLiteral("Stirrer presence"));
    if (kio == 12)
        QCOMPARE(InputsCheck::machineInputsMap.value(*toCore), QStringLiteral("Cup sensor"));
    if (kio == 48)
        QCOMPARE(InputsCheck::machineInputsMap.value(*toCore), QStringLiteral("Volum. doser 2 coffe presence"));
    // The core's inputs beyond the fiftieth have no sensor id.
    QVERIFY(!Converter::toExternalOpt(static_cast<InputsCheck::MachineInputs>(50 + kio % 13)));
}

void TestHardwareMonitoring::sensorValues()
{
    bridge::hardware::Sensors sensors(nullptr);
    InputsCheck *const check = machine()->inputsCheck();
    check->init();
    QVERIFY(check->inputCount() > 0);

    auto const &texts = InputStatus::inputStatusStatesMap;
    QStringList const activeTexts { texts.value(InputStatus::StatusFull), texts.value(InputStatus::StatusTrue),
        texts.value(InputStatus::StatusOpened) };
    QStringList const inactiveTexts { texts.value(InputStatus::StatusEmpty), texts.value(InputStatus::StatusFalse),
        texts.value(InputStatus::StatusClosed) };
    QCOMPARE(activeTexts, (QStringList { "Full", "True", "Opened" }));
    QCOMPARE(inactiveTexts, (QStringList { "Empty", "False", "Closed" }));

    // Every bit low, then every bit high: both states of each status input, read by its name.
    QSet<QString> seenTexts;
    int numbers = 0;
    int missing = 0;
    for (int const word : { 0, 0xFFFF }) {
        check->setSingleBitsABInputs({ word, word, word });
        check->setCPUTemperature(455);
        for (int kio = 0; kio < 50; ++kio) {
            auto const core = static_cast<InputsCheck::MachineInputs>(coreOfSensor(kio));
            // The core's own value decides which answer is expected: a known status text gives
            // true or false without an error, while another text or a value that is no text gives
            // no answer and one error.
            QVariant const value = check->getInputStatusValue(core);
            // A new catcher for each sensor, so the errors belong to this one call.
            LogLineCatcher log;
            auto const active = sensors.isActive(static_cast<SensorId>(kio));
            QStringList const errors = linesAt(log, LogLevel::Error);
            // The log shows the core number in hex: sensor 11 is core 48 and appears as 30.
            QString const hexCore = QString::number(int(core), 16);
            if (value.type() == QVariant::String && activeTexts.contains(value.toString())) {
                QCOMPARE(active, nonstd::optional_lite::optional<bool>(true));
                QVERIFY(errors.isEmpty());
                // Each side has only three texts, so the four different ones required below prove
                // that both active and inactive inputs were met.
                seenTexts.insert(value.toString());
            } else if (value.type() == QVariant::String && inactiveTexts.contains(value.toString())) {
                QCOMPARE(active, nonstd::optional_lite::optional<bool>(false));
                QVERIFY(errors.isEmpty());
                seenTexts.insert(value.toString());
            } else if (value.type() == QVariant::String) {
                QVERIFY(!active);
                QCOMPARE(errors,
                    QStringList { QStringLiteral("%1 Core sensor id 0x %2  uses unknown string value  %3")
                                      .arg(IsActiveSignature, hexCore, value.toString()) });
            } else {
                QVERIFY(!active);
                QCOMPARE(errors.size(), 1);
                // An invalid QVariant has user type 0, so a missing input takes this branch as
                // well. The text after the type number is left open.
                QVERIFY2(errors.first().startsWith(QStringLiteral("%1 Core sensor id 0x %2  uses unhandled type %3 ")
                                                       .arg(IsActiveSignature, hexCore)
                                                       .arg(value.userType())),
                    qPrintable(errors.first()));
                if (value.isValid())
                    ++numbers;
                else
                    ++missing;
            }
        }
    }
    // The model shows status texts of both kinds and lacks some inputs; a number takes the unhandled-type line.
    QVERIFY(seenTexts.size() >= 4);
    QVERIFY(missing > 0);
    Q_UNUSED(numbers)

    // A temperature text is no status text.
    {
        // 455 is shown as 45.5, a text that is neither active nor inactive, so the sensor must
        // give no answer and log the unknown-string error.
        check->setESBoilerMeasuredTemp(455);
        check->setINBoilerMeasuredTemp(455);
        check->setSteamBoilerMeasuredTemp(455);
        // The first temperature the model really shows is used, because an input without a value
        // would log an unhandled type and not the text.
        SensorId temperature = SensorId::CpuTemperature;
        for (SensorId const id : { SensorId::EsBoilerTemperature, SensorId::InBoilerTemperature,
                 SensorId::BoilerSteamTemperature, SensorId::CpuTemperature }) {
            auto const core = *bridge::hardware::SensorConverter::toInternalOpt(id);
            if (check->getInputStatusValue(core).isValid()) {
                temperature = id;
                break;
            }
        }
        LogLineCatcher log;
        QVERIFY(!sensors.isActive(temperature));
        QStringList const errors = linesAt(log, LogLevel::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(
            errors.first().contains(QStringLiteral("uses unknown string value  45.5")), qPrintable(errors.first()));
    }
    // An id without core input.
    {
        LogLineCatcher log;
        QVERIFY(!sensors.isActive(static_cast<SensorId>(50)));
        // 50 is 32 in hex. The message names the sensor id here, since there is no core id to
        // name.
        QCOMPARE(linesAt(log, LogLevel::Error),
            QStringList { QStringLiteral("%1 Sensor id 0x 32  has no equivalent in core").arg(IsActiveSignature) });
    }
}

void TestHardwareMonitoring::sensorsWithoutConfiguration()
{
    bridge::hardware::Sensors sensors(nullptr);
    InputsCheck *const check = machine()->inputsCheck();
    check->init();
    check->setSingleBitsABInputs({ 0, 0, 0 });
    QVector<QVariant> before;
    for (int kio = 0; kio < 50; ++kio)
        before.append(check->getInputStatusValue(static_cast<InputsCheck::MachineInputs>(coreOfSensor(kio))));
    // Taken with the group loaded, as the measure for the same calls without it: reading a sensor
    // must not depend on the configuration.
    QVector<nonstd::optional_lite::optional<bool>> answers;
    for (int kio = 0; kio < 50; ++kio)
        answers.append(sensors.isActive(static_cast<SensorId>(kio)));

    QVERIFY(m_environment->unloadGroup());
    QVERIFY(!configuration());
    LogLineCatcher log;
    for (int kio = 0; kio < 50; ++kio)
        QCOMPARE(sensors.isActive(static_cast<SensorId>(kio)), answers.at(kio));
    // The timer is stopped and the mode set to NoReading first, so that the state checked after
    // readSensors() can only be its doing.
    check->stopReadingTimer();
    check->setInputsReadingMode(InputsCheck::NoReading);
    sensors.readSensors();
    QCOMPARE(check->inputsReadingMode(), InputsCheck::AllInputs);
    QVERIFY(check->isRefreshTimerActive());
    QCOMPARE(check->refreshTimerInterval(), int(InputsCheck::AllInputsInterval));
    QVERIFY(linesAt(log, LogLevel::Warning).filter(QStringLiteral("Configuration is not loaded")).isEmpty());
    check->stopReadingTimer();
}

void TestHardwareMonitoring::pumpsRead()
{
    bridge::hardware::Pumps accessor(nullptr);
    PhysicalMachine *const physical = configuration()->physicalMachine();
    PumpMap const read = accessor.pumps();
    PumpMap expected;
    // The expected map is built from the core's pump list, with NoPump entries left out as the
    // accessor does. Any other id has to convert, or the test stops here.
    for (Pump const *pump : physical->pumps()) {
        if (pump->logicalId() == InputsOutputs::NoPump)
            continue;
        auto const kio = bridge::hardware::PumpIdConverter::toExternalOpt(pump->logicalId());
        QVERIFY(kio);
        expected.emplace(*kio, kio::hardware::Pumps::Pump { pump->calibrationMin(), pump->calibrationMax() });
    }
    QVERIFY(!expected.empty());
    QCOMPARE(read.size(), expected.size());
    for (auto const &entry : expected) {
        QCOMPARE(read.at(entry.first).calibrationMin, entry.second.calibrationMin);
        QCOMPARE(read.at(entry.first).calibrationMax, entry.second.calibrationMax);
    }

    // A pump without interface id: the list cannot be given.
    Pump *const first = physical->pumps().first();
    InputsOutputs::LogicalPumpId const id = first->logicalId();
    first->setLogicalId(InputsOutputs::SteamAirPump);
    QVERIFY_EXCEPTION_THROWN(accessor.pumps(), std::invalid_argument);
    // Only pumps without id: none listed.
    first->setLogicalId(id);
    // The ids are collected only after the first pump has its own back, otherwise SteamAirPump
    // would be restored at the end. They are put back by position, which relies on the pump list
    // keeping its order.
    QList<InputsOutputs::LogicalPumpId> ids;
    for (Pump *pump : physical->pumps()) {
        ids.append(pump->logicalId());
        pump->setLogicalId(InputsOutputs::NoPump);
    }
    QVERIFY(accessor.pumps().empty());
    for (int i = 0; i < ids.size(); ++i)
        physical->pumps().at(i)->setLogicalId(ids.at(i));
    QCOMPARE(accessor.pumps().size(), read.size());
}

void TestHardwareMonitoring::setPumps_data()
{
    // The words are searched for in setPumps: one value can hold two of them, as in "absent
    // unconvertible", and then both changes are made.
    QTest::addColumn<QString>("change"); // what the map does to the machine's pumps
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("error");
    QTest::newRow("same map") << "same" << true << false << "";
    QTest::newRow("empty map") << "empty" << false << false << "";
    QTest::newRow("several pumps") << "all" << true << false << "";
    QTest::newRow("unconvertible id") << "unconvertible" << false << true << "";
    QTest::newRow("id without pump") << "absent" << false << false << "The machine has no pump";
    QTest::newRow("negative value") << "negative" << false << false << "Negative calibration";
    // The conversion failure wins over the missing pump: the exception comes and no error line is
    // logged.
    QTest::newRow("id without pump, then an unconvertible id") << "absent unconvertible" << false << true << "";
}

void TestHardwareMonitoring::setPumps()
{
    QFETCH(QString, change);
    QFETCH(bool, written);
    QFETCH(bool, throws);
    QFETCH(QString, error);
    bridge::hardware::Pumps accessor(nullptr);
    QString const file = m_environment->currentGroupFile();
    PumpMap const before = accessor.pumps();
    // With a single pump, a partly applied map could not be told from a refused one.
    QVERIFY(before.size() >= 2);
    QString const rowsBefore = pumpRows(file);
    QVERIFY(!rowsBefore.isEmpty());

    PumpMap map;
    PumpMap expected = before;
    int step = 0;
    for (auto const &entry : before) {
        // step gives each pump its own shift of the minimum, +7 for the first and +8 for the
        // second, so values written to the wrong pump can show. The maximum moves by 11 for each.
        kio::hardware::Pumps::Pump value { entry.second.calibrationMin + 7 + step, entry.second.calibrationMax + 11 };
        ++step;
        if (change == "same")
            map.emplace(entry.first, entry.second);
        else if (change == "all" || change.contains("unconvertible") || change.contains("absent")
            || change == "negative")
            map.emplace(entry.first, value);
        // Only this case alters what is expected; in the failing cases the valid entries of the
        // map must not be applied either.
        if (change == "all")
            expected[entry.first] = value;
    }
    // 25 is a number the converter has to refuse. It sorts after the free id added below, so a
    // walk through the map meets that one first, and still the accessor has to throw.
    if (change.contains("unconvertible"))
        map.emplace(static_cast<KioPump>(25), kio::hardware::Pumps::Pump { 1, 2 });
    if (change.contains("absent")) {
        // The lowest id from 0 to 19 that the machine does not use is taken, so the row is not
        // tied to one model's pumps.
        for (int id = 0; id < 20; ++id) {
            if (!before.count(static_cast<KioPump>(id))) {
                map.emplace(static_cast<KioPump>(id), kio::hardware::Pumps::Pump { 1, 2 });
                break;
            }
        }
        QVERIFY(map.size() > before.size());
    }
    // Only the last pump gets the bad value, so the entries before it are valid; applying them
    // before the refusal would show up in the comparison below.
    if (change == "negative")
        map.rbegin()->second.calibrationMax = -1;

    LogLineCatcher log;
    if (throws)
        QVERIFY_EXCEPTION_THROWN(accessor.setPumps(map), std::invalid_argument);
    else
        accessor.setPumps(map);

    QStringList const errors = linesAt(log, LogLevel::Error);
    if (error.isEmpty()) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    } else {
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().startsWith(
            "virtual void bridge::hardware::Pumps::setPumps(const std::map<kio::hardware::Pumps::LogicalPumpId, "
            "kio::hardware::Pumps::Pump>&) "));
        QVERIFY2(errors.first().contains(error), qPrintable(errors.first()));
    }
    // In memory and in the file: all of the map or none of it.
    PumpMap const after = accessor.pumps();
    QCOMPARE(after.size(), expected.size());
    for (auto const &entry : expected) {
        QCOMPARE(after.at(entry.first).calibrationMin, entry.second.calibrationMin);
        QCOMPARE(after.at(entry.first).calibrationMax, entry.second.calibrationMax);
    }
    QString const rowsAfter = pumpRows(file);
    // Writing the same map counts as written but leaves equal rows, so a difference is expected
    // for the "all" case alone.
    QCOMPARE(rowsAfter != rowsBefore, written && change != "same");
    // Each pump with an interface id must have its row in the file, keyed by the core's id and not
    // the interface's, with the expected values.
    for (Pump const *pump : configuration()->physicalMachine()->pumps()) {
        auto const kio = bridge::hardware::PumpIdConverter::toExternalOpt(pump->logicalId());
        if (!kio)
            continue;
        QString const row = QStringLiteral("%1|%2|%3")
                                .arg(int(pump->logicalId()))
                                .arg(expected.at(*kio).calibrationMin)
                                .arg(expected.at(*kio).calibrationMax);
        QVERIFY2(rowsAfter.contains(row), qPrintable(rowsAfter));
    }
    // Back as before for the next row.
    if (written)
        accessor.setPumps(before);
}

void TestHardwareMonitoring::pumpsWithoutConfiguration()
{
    bridge::hardware::Pumps accessor(nullptr);
    PumpMap const before = accessor.pumps();
    QVERIFY(m_environment->unloadGroup());
    LogLineCatcher log;
    QVERIFY(accessor.pumps().empty());
    accessor.setPumps(before);
    // One warning for each call, in call order. Without a configuration pumps() gives an empty map
    // and does not throw.
    QCOMPARE(linesAt(log, LogLevel::Warning),
        (QStringList { "virtual std::map<kio::hardware::Pumps::LogicalPumpId, kio::hardware::Pumps::Pump> "
                       "bridge::hardware::Pumps::pumps() const Configuration is not loaded. Operation canceled.",
            "virtual void bridge::hardware::Pumps::setPumps(const std::map<kio::hardware::Pumps::LogicalPumpId, "
            "kio::hardware::Pumps::Pump>&) Configuration is not loaded. Operation canceled." }));
}

// Calibrations are accepted on the simulated board while component tests are refused, and neither
// may leave a trace: no active test and no signal. 100 to 300 is the flow meter range expected
// here.
void TestHardwareMonitoring::simulatedBoard()
{
    QVERIFY(gCoreEnv->isSimulatingActuatorBoard());
    bridge::hardware::DispensingCalibration calibration(nullptr);
    bridge::hardware::TestComponents components(nullptr);
    ErogationManager *const manager = machine()->erogationManager();
    QSignalSpy tests(manager, &ErogationManager::activeTestChanged);
    QVERIFY(calibration.runLowSpeedPumpCalibration());
    QVERIFY(calibration.runHighSpeedPumpCalibration());
    QVERIFY(!components.test(kio::hardware::TestComponents::Component::Dosers));
    QVERIFY(!components.test(kio::hardware::TestComponents::Component::ForceStop));
    QCOMPARE(manager->activeTest(), 0);
    QVERIFY(tests.isEmpty());
    QVERIFY(!components.onGoingComponentTest());
    QCOMPARE(calibration.flowMeterCalibrationRange(), qMakePair(100, 300));
}

void TestHardwareMonitoring::modemReadings()
{
    ModemManager *const modem = machine()->modemManager();
    ModemParameters *const settings = modem->modemSettings();
    bridge::hardware::Modem accessor(nullptr);
    settings->setApn(QStringLiteral("internet.example"));
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (auto const signal : { &kio::hardware::Modem::rssiChanged, &kio::hardware::Modem::plmnChanged,
             &kio::hardware::Modem::imsiChanged, &kio::hardware::Modem::imeiChanged, &kio::hardware::Modem::apnChanged,
             &kio::hardware::Modem::mobileCountryCodeChanged, &kio::hardware::Modem::mobileNetworkCodeChanged,
             &kio::hardware::Modem::locationAreaCodeChanged, &kio::hardware::Modem::cellIdChanged })
        spies.push_back(std::make_unique<QSignalSpy>(&accessor, signal));
    // Kept apart from the other spies, as this signal must stay silent through the whole test
    // while the others fire on each switch.
    QSignalSpy status(&accessor, &kio::hardware::Modem::connectionStatusChanged);

    for (bool const on : { true, false, true }) {
        // The first call only brings the modem to a known state, and its signals are cleared. The
        // switch to the opposite must then give each figure exactly one change, and the third call
        // returns to the state whose readings are checked.
        settings->setIsEnabled(on);
        for (auto const &spy : spies)
            spy->clear();
        settings->setIsEnabled(!on);
        for (auto const &spy : spies)
            QCOMPARE(spy->count(), 1);
        settings->setIsEnabled(on);
        bool const enabled = on;
        QCOMPARE(bool(accessor.apn()), enabled);
        if (enabled) {
            QCOMPARE(*accessor.apn(), QStringLiteral("internet.example"));
            // An untested connection reads as not connected.
            QCOMPARE(accessor.connectionStatus(),
                nonstd::optional_lite::optional<kio::hardware::Modem::ConnectionStatus>(
                    kio::hardware::Modem::ConnectionStatus::ConnError));
        } else {
            QVERIFY(!accessor.connectionStatus());
        }
        // No figures yet: the raw 99 and the empty texts read absent.
        QVERIFY(!accessor.rssi());
        QVERIFY(!accessor.plmn());
        QVERIFY(!accessor.imsi());
        QVERIFY(!accessor.imei());
        QVERIFY(!accessor.mobileCountryCode());
        QVERIFY(!accessor.mobileNetworkCode());
        QVERIFY(!accessor.locationAreaCode());
        QVERIFY(!accessor.cellId());
    }
    // The last round of the loop left the modem enabled, so it is the empty APN alone that makes
    // the figure absent here.
    settings->setApn(QString());
    QVERIFY(!accessor.apn());
    settings->setIsEnabled(false);
    QVERIFY(status.isEmpty());
}

void TestHardwareMonitoring::modemStatusTable_data()
{
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("kio"); // -1: none
    QTest::addColumn<int>("back");
    // Two core states share the interface value 3, so the way back is not exact: unknown returns
    // as csConnError.
    QTest::newRow("unknown") << int(ModemManager::csConnUnknown) << 3 << int(ModemManager::csConnError);
    QTest::newRow("connected") << int(ModemManager::csConnOK) << 0 << int(ModemManager::csConnOK);
    QTest::newRow("ip error") << int(ModemManager::csIpError) << 1 << int(ModemManager::csIpError);
    QTest::newRow("dns error") << int(ModemManager::csDNSerror) << 2 << int(ModemManager::csDNSerror);
    QTest::newRow("not connected") << int(ModemManager::csConnError) << 3 << int(ModemManager::csConnError);
    QTest::newRow("outside") << 99 << -1 << -1;
}

void TestHardwareMonitoring::modemStatusTable()
{
    QFETCH(int, core);
    QFETCH(int, kio);
    QFETCH(int, back);
    using Converter = bridge::hardware::ModemStatusConverter;
    auto const out = Converter::toExternalOpt(static_cast<ModemManager::ConnectionStatus>(core));
    QCOMPARE(bool(out), kio >= 0);
    if (!out)
        return;
    QCOMPARE(int(*out), kio);
    QCOMPARE(int(Converter::toInternalOrThrow(*out)), back);
}

void TestHardwareMonitoring::serialLine()
{
    UARTManager *const uart = machine()->uartManager();
    UARTSupportedFeature const initial = uart->activeFeature();
    // The first case may already be the active feature. Comparing with the previous one tells
    // whether setActiveFeature changes anything: a signal is expected for a real change only.
    UARTSupportedFeature previous = initial;
    bridge::hardware::UART accessor(nullptr);
    QSignalSpy changed(&accessor, &kio::hardware::UART::availableForChanged);
    using Feature = kio::hardware::UART::Feature;
    struct Case
    {
        UARTSupportedFeature active;
        bool qr;
        bool tivra;
    };
    for (Case const &c : { Case { UARTFeatureSelectionQrCode, true, false }, Case { UARTFeatureTivra, false, true },
             Case { UARTFeatureAudit, false, false }, Case { UARTFeatureNone, false, false } }) {
        changed.clear();
        uart->setActiveFeature(c.active);
        QCOMPARE(changed.count(), c.active == previous ? 0 : 1);
        previous = c.active;
        QCOMPARE(accessor.availableFor(Feature::SelectionQrCode), c.qr);
        QCOMPARE(accessor.availableFor(Feature::Tivra), c.tivra);
        // 0 and 3 belong to neither tested feature and are refused in each of the four cases.
        QVERIFY(!accessor.availableFor(static_cast<Feature>(0)));
        QVERIFY(!accessor.availableFor(static_cast<Feature>(3)));
    }
    uart->setActiveFeature(initial);
}

void TestHardwareMonitoring::reboots_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<bool>("machineSwitch");
    QTest::addColumn<bool>("appSwitch");
    QTest::addColumn<bool>("vending");
    char const *const names[]
        = { "rebootSoon", "rebootImmediately", "applicativeRebootSoon", "applicativeRebootImmediately" };
    for (int operation = 0; operation < 4; ++operation) {
        // The two bits are the switches: bit 0 for the machine, bit 1 for the application, so 2
        // gives machine 0 and app 1. With the two extra rows each operation has 6 rows, 24 in all.
        for (int switches = 0; switches < 4; ++switches) {
            QTest::addRow("%s machine %d app %d", names[operation], switches & 1, switches >> 1)
                << operation << true << bool(switches & 1) << bool(switches >> 1) << false;
        }
        // Both switches are on here, so a refusal can only come from the missing configuration.
        QTest::addRow("%s without configuration", names[operation]) << operation << false << true << true << false;
        // Only the announced forms wait for the end of the sale: refused then.
        QTest::addRow("%s during a sale", names[operation]) << operation << true << true << true << true;
    }
}

void TestHardwareMonitoring::reboots()
{
    QFETCH(int, operation);
    QFETCH(bool, configured);
    QFETCH(bool, machineSwitch);
    QFETCH(bool, appSwitch);
    QFETCH(bool, vending);
    GeneralSettings *const general = configuration()->generalSettings();
    // The switches live in the configuration and have to be set before it is unloaded; general is
    // not touched after that.
    general->setRemoteMachineRebootEnabled(machineSwitch);
    general->setRemoteAppRebootEnabled(appSwitch);
    if (!configured)
        QVERIFY(m_environment->unloadGroup());
    Payment *const payment = m_environment->payment();
    QVERIFY(payment);
    payment->setDeliveryInProgress(vending);
    // A failed check returns early from the test; the guard ends the sale then too, so it does not
    // last into the next test.
    auto const saleOver = qScopeGuard([payment] { payment->setDeliveryInProgress(false); });

    RebootManager *const manager = machine()->rebootManager();
    QSignalSpy system(manager, &RebootManager::systemRebootsMessage);
    QSignalSpy application(manager, &RebootManager::appRebootsMessage);
    bridge::hardware::Reboot reboot(nullptr);
    LogLineCatcher log;
    char const *signature = nullptr;
    switch (operation) {
    case 0:
        reboot.rebootSoon();
        signature = "virtual void bridge::hardware::Reboot::rebootSoon()";
        break;
    case 1:
        reboot.rebootImmediately();
        signature = "virtual void bridge::hardware::Reboot::rebootImmediately()";
        break;
    case 2:
        reboot.applicativeRebootSoon();
        signature = "virtual void bridge::hardware::Reboot::applicativeRebootSoon()";
        break;
    default:
        reboot.applicativeRebootImmediately();
        signature = "virtual void bridge::hardware::Reboot::applicativeRebootImmediately()";
        break;
    }
    bool const systemOperation = operation < 2;
    // Even operations are the Soon forms. During a sale operation 2 is refused, while operation 3,
    // the immediate form, goes through.
    bool const announced = operation % 2 == 0;
    bool const switchedOn = configured && (systemOperation ? machineSwitch : appSwitch);
    bool const allowed = switchedOn && !(vending && announced);
    QString const expectedMessage = QStringList { "System will reboot in 5 seconds", "Rebooting system now",
        "Application will reboot in 5 seconds", "Rebooting application now" }
                                        .at(operation);
    QCOMPARE(system.count(), allowed && systemOperation ? 1 : 0);
    // At most one of the two signals may come, and from the side that was asked: a system reboot
    // must not announce an application reboot, nor the reverse.
    QCOMPARE(application.count(), allowed && !systemOperation ? 1 : 0);
    QSignalSpy const &spy = systemOperation ? system : application;
    if (allowed)
        QCOMPARE(spy.first().first().toString(), expectedMessage);
    QStringList const warnings = linesAt(log, LogLevel::Warning);
    if (allowed) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    } else if (switchedOn) {
        // The sale is named as the reason only when the switch itself would have allowed the
        // reboot.
        QCOMPARE(warnings,
            QStringList { QLatin1String(signature) + QStringLiteral(" : A vend is in progress. Operation canceled.") });
    } else {
        // A missing configuration ends here too and gives the same kind of warning as a switch
        // that is off, with the name of the setting.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().startsWith(QLatin1String(signature) + ' '));
        QVERIFY2(warnings.first().contains(systemOperation ? "remoteMachineRebootEnabled" : "remoteAppRebootEnabled"),
            qPrintable(warnings.first()));
    }
}

void TestHardwareMonitoring::slavesAbsent()
{
    // No attached machines here: no reading, no temperature reader for any number.
    bridge::hardware::SlaveMachines slaves(nullptr);
    QSignalSpy changed(&slaves, &kio::hardware::SlaveMachines::slaveMachineTemperatureChanged);
    QVERIFY(slaves.temperatures_dC().empty());
    for (auto const number : { MultiMachines::BaseSlaveMachine::FirstSlaveMachine,
             MultiMachines::BaseSlaveMachine::SecondSlaveMachine, MultiMachines::BaseSlaveMachine::NoSlaveMachine })
        QVERIFY(!slaves.remoteTemperatureManager(number));
    slaves.connectAllTemperatureManagers();
    QVERIFY(changed.isEmpty());
}

void TestHardwareMonitoring::fridgeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tenths"); // 99999: no number
    QString const unit = QStringLiteral(" °C");
    QTest::newRow("with unit") << "4.5" + unit << 45;
    QTest::newRow("without unit") << "7" << 70;
    QTest::newRow("a tenth single precision misses") << "4.1" + unit << 41;
    QTest::newRow("negative") << "-2.5" + unit << -25;
    QTest::newRow("as the slave signs it") << "+04.0" + unit << 40;
    QTest::newRow("minus a tenth") << "-0.1" + unit << -1;
    // 2.25 is 22.5 tenths and goes to 23; with the minus sign it goes to -23, so the rounding is
    // the same on both sides of zero.
    QTest::newRow("half away from zero") << "2.25" << 23;
    QTest::newRow("negative half away from zero") << "-2.25" << -23;
    QTest::newRow("zero") << "0.0" + unit << 0;
    QTest::newRow("no number") << "--" + unit << 99999;
    QTest::newRow("unit alone") << unit << 99999;
    // The unit must match exactly, so a small c makes the whole text count as no number.
    QTest::newRow("unit in another case") << "4.5 °c" << 99999;
    QTest::newRow("not finite") << "inf" << 99999;
    QTest::newRow("beyond an int") << "1e300" << 99999;
}

void TestHardwareMonitoring::fridgeTexts()
{
    QFETCH(QString, text);
    QFETCH(int, tenths);
    auto const read = bridge::hardware::SlaveMachines::fridgeTenths(text);
    if (tenths == 99999) {
        QVERIFY(!read);
        return;
    }
    QVERIFY(read);
    QCOMPARE(*read, tenths);
}

QTEST_MAIN(TestHardwareMonitoring)

#include "tst_hardwaremonitoring.moc"
