/*
 * Checks how cup sensors turn raw values into cup presence and a blocked cup carrier, and which
 * signals and log lines follow. The simulated sensor gets distances through its protocol slot or
 * from a text file named by an environment variable; a second file, with .cc added to the name,
 * gives the carrier position. The variable must be set before a sensor is built, which
 * sensorOnFile takes care of. init and cleanup reset this shared state around each test. Until a
 * value arrives, a simulated sensor stands at 80 with no cup present.
 */
#include "LogLineCount.h"
#include "LogTestHelpers.h"
#include "TestHardware.h"

#include "Log.h"
#include "cupsensor/SimulatedCupSensor.h"
#include "cupsensor/VeltMirABCupSensor.h"
#include "envvar/EnvVars.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVar;
using zttools::envvar::EnvVars::CupSensorSimulationFilePath;

// Qt Test runs the private slots in the order of their declaration, so moving a line here changes
// the order of the tests.
class TestCupSensor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Has to stay the first test: any sensor that receives a value earlier would use up the
    // process-wide flag.
    void firstValueAlwaysCountsAsAChange();
    void thresholds_data();
    void thresholds();
    void sensibilityChanges();
    void valuesFile_data();
    void valuesFile();
    void loopFollowsTheFile();
    void missingFileIsNotCreated();
    void withoutVariableValuesComeFromTheUi();
    void carrierFile_data();
    void carrierFile();
    void dumpLine();
    void actuatorBoardSensor();

private:
    std::unique_ptr<SimulatedCupSensor> sensorOnFile(QByteArray const &content);
    // The carrier file shares this path with .cc appended, so both names change together.
    QString valuesPath() const { return m_dir.filePath(QStringLiteral("cup.txt")); }

    // One directory serves the whole run and is deleted with the test object, so files must be
    // removed between tests.
    QTemporaryDir m_dir;
};

void TestCupSensor::initTestCase()
{
    // A failure here stops the run before any test, as the paths set up next depend on the
    // directory.
    QVERIFY(m_dir.isValid());
    initTestPaths(m_dir);
}

// Drops a path inherited from the caller's environment, so that a test without a file really gets
// a sensor without one.
void TestCupSensor::init() { CupSensorSimulationFilePath.setStringValueOpt(EnvVar::ValueType::Env, {}); }

void TestCupSensor::cleanup()
{
    // Runs after a failed test too, so neither the path nor the files leak into the next test or
    // data row. Removing a file that does not exist merely returns false.
    CupSensorSimulationFilePath.setStringValueOpt(EnvVar::ValueType::Env, {});
    QFile::remove(valuesPath());
    QFile::remove(valuesPath() + QStringLiteral(".cc"));
}

std::unique_ptr<SimulatedCupSensor> TestCupSensor::sensorOnFile(QByteArray const &content)
{
    // QVERIFY cannot be used here, as it returns without a value. A failed write only warns, and
    // the checks in the calling test then fail.
    if (!writeFile(valuesPath(), content))
        qWarning("cannot write the simulation file");
    // The file and the variable come before the constructor, because that is where the sensor
    // opens the file; see missingFileIsNotCreated.
    CupSensorSimulationFilePath.set(valuesPath());
    return std::make_unique<SimulatedCupSensor>(nullptr);
}

// Must run first: the flag is process-wide.
void TestCupSensor::firstValueAlwaysCountsAsAChange()
{
    LogLineCatcher log;
    SimulatedCupSensor sensor(nullptr);
    QSignalSpy presence(&sensor, &AbstractCupSensor::cupPresenceChanged);
    QSignalSpy blocked(&sensor, &AbstractCupSensor::isCupCarrierBlockedByCupChanged);
    QVERIFY(!sensor.isCupPresent()); // 80 mm
    // 90 means no cup, just like the starting 80, yet both signals are expected because this is
    // the first value of the process.
    sensor.onRawValueChangedFromProtocol(90);
    QCOMPARE(presence.count(), 1);
    QCOMPARE(blocked.count(), 1);
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral("Cup presence changed: C0")), 1);
    // Still no cup, and the flag is used up, so the count stays at 1.
    sensor.onRawValueChangedFromProtocol(85);
    QCOMPARE(presence.count(), 1);
    // 60 is near enough to count as a cup, so this is a real change from C0 to C1.
    sensor.onRawValueChangedFromProtocol(60);
    QCOMPARE(presence.count(), 2);
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral("Cup presence changed: C1")), 1);
}

void TestCupSensor::thresholds_data()
{
    QTest::addColumn<int>("sensibility");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("present");
    // A cup is present up to and including the threshold: 70 for high, 50 for medium and 30 for
    // low. The row pairs sit on both sides of each limit.
    QTest::newRow("high at threshold") << int(AbstractCupSensor::SensibilityHigh) << 70 << true;
    QTest::newRow("high above") << int(AbstractCupSensor::SensibilityHigh) << 71 << false;
    QTest::newRow("medium at threshold") << int(AbstractCupSensor::SensibilityMedium) << 50 << true;
    QTest::newRow("medium above") << int(AbstractCupSensor::SensibilityMedium) << 51 << false;
    QTest::newRow("low at threshold") << int(AbstractCupSensor::SensibilityLow) << 30 << true;
    QTest::newRow("low above") << int(AbstractCupSensor::SensibilityLow) << 31 << false;
    QTest::newRow("touching") << int(AbstractCupSensor::SensibilityLow) << 0 << true;
}

void TestCupSensor::thresholds()
{
    QFETCH(int, sensibility);
    QFETCH(int, distance);
    QFETCH(bool, present);
    SimulatedCupSensor sensor(nullptr);
    // Set before the distance arrives, so the value is judged by the threshold of this row.
    sensor.setSensibility(AbstractCupSensor::CupSensorSensibility(sensibility));
    sensor.onRawValueChangedFromProtocol(ushort(distance));
    QCOMPARE(sensor.isCupPresent(), present);
    QCOMPARE(sensor.isAnyCupPresent(true), present);
    // Reads the same state through the Qt property.
    QCOMPARE(sensor.property("isCupPresent").toBool(), present);
    QCOMPARE(sensor.valueString(), QStringLiteral("Distance: %1 mm").arg(distance));
    QCOMPARE(sensor.rawValueString(), QStringLiteral("Read value: %1").arg(distance));
    // Away from home a present cup blocks the carrier; at home nothing does.
    QCOMPARE(sensor.isCupCarrierBlockedByCup(), present);
    // The setter accepts home although a cup may be present; the refusal tested in carrierFile
    // applies to the position read from the file.
    sensor.setIsCupCarrierPositionHome(true);
    QVERIFY(!sensor.isCupCarrierBlockedByCup());
}

void TestCupSensor::sensibilityChanges()
{
    LogLineCatcher log;
    SimulatedCupSensor sensor(nullptr);
    QSignalSpy presence(&sensor, &AbstractCupSensor::cupPresenceChanged);
    sensor.setSensibility(AbstractCupSensor::SensibilityHigh);
    // The setting is logged but causes no presence signal, in contrast to the switch to low below.
    QCOMPARE(presence.count(), 0);
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral("AbstractCupSensor: Setting high sensibility")), 1);
    sensor.setSensibility(AbstractCupSensor::SensibilityLow);
    // The distance of 80 lies beyond both 70 and 30, so presence stays false, and still the signal
    // comes. It may therefore arrive without a change of the value.
    QCOMPARE(presence.count(), 1);
    QCOMPARE(sensor.thresholdValue(), 30);
    sensor.setSensibility(AbstractCupSensor::CupSensorSensibility(7));
    // An invalid value is logged as an error, emits nothing and leaves the low setting in place.
    QCOMPARE(presence.count(), 1);
    QCOMPARE(sensor.sensibility(), AbstractCupSensor::SensibilityLow);
    QCOMPARE(countLines(log, LogLevel::Error,
                 QStringLiteral("virtual void AbstractCupSensor::setSensibility(AbstractCupSensor::"
                                "CupSensorSensibility) : Invalid value 7")),
        1);
}

void TestCupSensor::valuesFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("warning");
    // The first number of the first line counts; 34 and the second line are ignored.
    QTest::newRow("blanks and tab") << QByteArray("  12\t34\n99\n") << true << 12 << QString();
    QTest::newRow("no newline") << QByteArray("45") << true << 45 << QString();
    // The value is cut to 16 bits instead of being refused: 65537 - 65536 = 1.
    QTest::newRow("cut to 16 bits") << QByteArray("65537") << true << 1 << QString();
    // In the failing rows the sensor keeps its 80, and the warning tells the three causes apart:
    // nothing to read, a line of blanks only, or text that is not a number.
    QTest::newRow("empty") << QByteArray() << false << 80 << QStringLiteral(": Failed reading data from file !");
    QTest::newRow("blank line") << QByteArray(" \t \n12\n") << false << 80
                                << QStringLiteral(": Not enough data in file !");
    QTest::newRow("letters") << QByteArray("abc 12\n") << false << 80
                             << QStringLiteral(": Failed converting string to int !");
}

void TestCupSensor::valuesFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(int, value);
    QFETCH(QString, warning);
    auto sensor = sensorOnFile(content);
    // An opened file is what gives the sensor a polling loop; the loop itself is not started in
    // this test.
    QVERIFY(sensor->hasPollingLoop());
    LogLineCatcher log;
    QSignalSpy presence(sensor.get(), &AbstractCupSensor::cupPresenceChanged);
    QSignalSpy raw(sensor.get(), &AbstractCupSensor::rawValueChanged);
    QCOMPARE(sensor->updateFromDevice(), ok);
    QCOMPARE(int(sensor->rawValue()), value);
    // The good rows give 12, 45 and 1, all within reach of a cup, so presence flips once from the
    // starting 80. A failed read must not signal.
    QCOMPARE(presence.count(), ok && value != 80 ? 1 : 0);
    QCOMPARE(raw.count(), 0); // the forced read reports no raw value
    if (!ok) {
        // A failed read logs two warnings: the cause from the simulated sensor, then the general
        // one from the base class.
        QCOMPARE(countLines(log, LogLevel::Warning,
                     QStringLiteral("virtual quint16 SimulatedCupSensor::readRawValuesFromDevice(bool&)")
                         + QLatin1Char(' ') + warning),
            1);
        QCOMPARE(countLines(log, LogLevel::Warning,
                     QStringLiteral("bool AbstractCupSensor::updateFromDevice() : Failed in readRawValuesFromDevice")),
            1);
    }
}

void TestCupSensor::loopFollowsTheFile()
{
    auto sensor = sensorOnFile("40\n");
    QSignalSpy presence(sensor.get(), &AbstractCupSensor::cupPresenceChanged);
    // The file already says 40, which would mean a cup, so this shows that the constructor does
    // not read a value yet.
    QVERIFY(!sensor->isCupPresent());
    QVERIFY(sensor->startMeasureLoop());
    QVERIFY(sensor->isLoopRunning());
    QVERIFY(sensor->startMeasureLoop()); // only logs
    // The value arrives with the polling loop, hence the wait of up to 10 seconds instead of a
    // direct compare.
    QTRY_COMPARE_WITH_TIMEOUT(int(sensor->rawValue()), 40, 10000);
    QVERIFY(sensor->isCupPresent());
    QVERIFY(presence.count() >= 1);
    // While the loop runs a forced update reads nothing itself.
    QVERIFY(sensor->updateFromDevice());

    // Another program rewrites the file; a broken line keeps the last value.
    QVERIFY(writeFile(valuesPath(), "garbage\n"));
    // Gives the loop time to meet the broken line. Without the wait the compare would pass merely
    // because nothing had been read yet.
    QTest::qWait(1500);
    QCOMPARE(int(sensor->rawValue()), 40);
    QVERIFY(writeFile(valuesPath(), "95 1\n"));
    QTRY_COMPARE_WITH_TIMEOUT(int(sensor->rawValue()), 95, 10000);
    QVERIFY(!sensor->isCupPresent());

    LogLineCatcher log;
    QVERIFY(sensor->stopMeasureLoop());
    QVERIFY(!sensor->isLoopRunning());
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral(": Got it")), 1);
    // Stopping twice still reports success; the second call just leaves a debug line.
    QVERIFY(sensor->stopMeasureLoop());
    QCOMPARE(countLines(log, LogLevel::Debug, QStringLiteral(": Not running !")), 1);
}

void TestCupSensor::missingFileIsNotCreated()
{
    LogLineCatcher log;
    CupSensorSimulationFilePath.set(valuesPath());
    SimulatedCupSensor sensor(nullptr);
    // Opening must not create the file, or a mistyped path would silently leave an empty one
    // behind.
    QVERIFY(!QFile::exists(valuesPath()));
    QVERIFY(!QFile::exists(valuesPath() + QStringLiteral(".cc")));
    QVERIFY(!sensor.hasPollingLoop());
    QCOMPARE(countLines(log, LogLevel::Warning,
                 QStringLiteral("SimulatedCupSensor::SimulatedCupSensor(QObject*) : Failed opening simulation file !")),
        1);
    // Starting reports success even though there is no file to poll, so callers have to ask
    // isLoopRunning to learn whether a loop runs.
    QVERIFY(sensor.startMeasureLoop());
    QVERIFY(!sensor.isLoopRunning());
    QCOMPARE(int(sensor.rawValue()), 80);
}

void TestCupSensor::withoutVariableValuesComeFromTheUi()
{
    LogLineCatcher log;
    SimulatedCupSensor sensor(nullptr);
    QCOMPARE(sensor.cupSensorType(), AbstractCupSensor::CupSensorTypeSimulated);
    QCOMPARE(sensor.channelName(), QStringLiteral("Sim cs"));
    QVERIFY(!sensor.hasPollingLoop());
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral("Will simulate cup sensor from UI")), 1);
    QVERIFY(sensor.startMeasureLoop());
    QVERIFY(!sensor.isLoopRunning());
    QSignalSpy home(&sensor, &AbstractCupSensor::isCupCarrierPositionHomeChanged);
    sensor.onIsCupCarrierPositionHomeChangedFromProtocol(true);
    // The repeated position must cause neither a second signal nor a second log line.
    sensor.onIsCupCarrierPositionHomeChangedFromProtocol(true);
    QCOMPARE(home.count(), 1);
    QCOMPARE(sensor.property("isCupCarrierPositionHome").toBool(), true);
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral("Cup carrier position changed, home: 1")), 1);
}

void TestCupSensor::carrierFile_data()
{
    QTest::addColumn<QByteArray>("distance");
    QTest::addColumn<bool>("homeBefore");
    QTest::addColumn<QByteArray>("carrier");
    QTest::addColumn<bool>("homeAfter");
    QTest::newRow("home without cup") << QByteArray("90") << false << QByteArray("1\n") << true;
    // A distance of 20 means a cup is present, and a carrier that is away is then not moved home
    // by the file. Moving away is allowed with a cup, as the next row shows.
    QTest::newRow("home refused with cup") << QByteArray("20") << false << QByteArray("1\n") << false;
    QTest::newRow("away with cup") << QByteArray("20") << true << QByteArray("0\n") << false;
    QTest::newRow("away without cup") << QByteArray("90") << true << QByteArray("0\n") << false;
    // A nonzero first number means home, and the rest of the line is ignored. The carrier is home
    // already, so the cup does not matter.
    QTest::newRow("stays home with cup") << QByteArray("20") << true << QByteArray(" 7 x\n") << true;
    // Text that is not a number counts as 0 and moves the carrier away, whereas an empty file
    // keeps the position.
    QTest::newRow("not a number is away") << QByteArray("90") << true << QByteArray("yes\n") << false;
    QTest::newRow("empty changes nothing") << QByteArray("90") << true << QByteArray() << true;
}

void TestCupSensor::carrierFile()
{
    QFETCH(QByteArray, distance);
    QFETCH(bool, homeBefore);
    QFETCH(QByteArray, carrier);
    QFETCH(bool, homeAfter);
    QVERIFY(writeFile(valuesPath() + QStringLiteral(".cc"), carrier));
    auto sensor = sensorOnFile(distance);
    // The cup arrives first; the carrier is read on the next read of the values file.
    sensor->onRawValueChangedFromProtocol(distance.toUShort());
    // Puts the carrier in its starting position after the cup has arrived, so that the read below
    // starts from the state given in the row.
    sensor->setIsCupCarrierPositionHome(homeBefore);
    QVERIFY(sensor->updateFromDevice());
    QCOMPARE(sensor->isCupCarrierPositionHome(), homeAfter);
}

void TestCupSensor::dumpLine()
{
    SimulatedCupSensor sensor(nullptr);
    sensor.setLogInFile(true);
    sensor.onRawValueChangedFromProtocol(42);
    sensor.onRawValueChangedFromProtocol(120);
    QString const name = Path::instance()->debugLogsPath() + QStringLiteral("cup_sensor_values.txt");
    // Waits until both lines are in the file. No other test here switches this log on, so two line
    // ends mean the two values sent above.
    QTRY_VERIFY_WITH_TIMEOUT(readTextFile(name).count(QLatin1Char('\n')) == 2, 10000);
    QStringList const lines = readTextFile(name).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A line holds the timestamp, the value padded to five digits and the presence in brackets: 42
    // gives 00042(1), and 120 gives 00120(0).
    QVERIFY2(
        QRegularExpression(QStringLiteral("^%1\\|00042\\(1\\)$").arg(timestampPattern())).match(lines.at(0)).hasMatch(),
        qPrintable(lines.at(0)));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("|00120(0)")));
    sensor.setLogInFile(false);
}

void TestCupSensor::actuatorBoardSensor()
{
    VeltMirABCupSensor sensor(nullptr);
    QCOMPARE(sensor.cupSensorType(), AbstractCupSensor::CupSensorTypeVeltMirAB);
    QCOMPARE(sensor.channelName(), QStringLiteral("AB Cup Sensor"));
    QCOMPARE(int(sensor.rawValue()), 0);
    // Here 0 means no cup and 3 means a cup, the reverse of the distance sensor, for which 0 is a
    // cup touching it.
    QVERIFY(!sensor.isCupPresent());
    // Start and update report success although this sensor has no loop and nothing to poll.
    QVERIFY(sensor.startMeasureLoop());
    QVERIFY(!sensor.isLoopRunning());
    QVERIFY(sensor.updateFromDevice());
    QSignalSpy presence(&sensor, &AbstractCupSensor::cupPresenceChanged);
    sensor.onRawValueChangedFromProtocol(3);
    QVERIFY(sensor.isCupPresent());
    QCOMPARE(sensor.valueString(), QStringLiteral("3"));
    QCOMPARE(sensor.rawValueString(), QString());
    QCOMPARE(presence.count(), 1);
    // Its value only comes from the board: a read of its own is an error.
    QSignalSpy raw(&sensor, &AbstractCupSensor::rawValueChanged);
    sensor.onRawValueChangedFromProtocol(0);
    // Presence follows the value from the board, but rawValueChanged stays silent.
    QCOMPARE(raw.count(), 0);
    QVERIFY(!sensor.isCupPresent());
}

QTEST_GUILESS_MAIN(TestCupSensor)
#include "tst_cupsensor.moc"
