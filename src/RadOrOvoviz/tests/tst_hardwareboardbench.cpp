/*
 * Runs the hardware accessors of bridge::hardware against one shared board fixture and checks both
 * directions: what an accessor call puts on the CAN bus, and what an accessor reports after the
 * board has spoken. Each sending test calls an accessor and waits until sent(), which turns the
 * board's recorded messages into lists of numbers, equals the expected list. The remaining tests
 * check the door, the Tamber limits, the disk space reading and the answers given without a cup
 * sensor. The fixture outlives the single tests, so init() restores configuration and platform and
 * settles the bus, while tests that change the hydraulic circuit or the safety switch undo that
 * themselves.
 */
#include "CanWords.h"
#include "LoadedBoardFixture.h"
#include "LogLineCatcher.h"
#include "SystemRootFixture.h"
#include "TestCoreEnvironment.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogLevel.h"
#include "VirtualDB.h"
#include "bridge/hardware/BoilerParametersLimits.h"
#include "bridge/hardware/BoilerTemperature.h"
#include "bridge/hardware/Boilers.h"
#include "bridge/hardware/Brewer.h"
#include "bridge/hardware/CupDispenser.h"
#include "bridge/hardware/CupSensor.h"
#include "bridge/hardware/DiskSpace.h"
#include "bridge/hardware/Door.h"
#include "bridge/hardware/Fan.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"
#include "machine/Machine.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using Words = canwords::Words; // each message: its command, then its 16-bit words
using Range = bridge::hardware::BoilerParametersLimits::Range;

namespace hardwareboardbench {

// Command number of a message that sets one parameter. It serves both ways here: the fake board
// reports with it and the accessors are expected to send it, followed by the parameter's number
// and its value.
constexpr int SetParameter = 3;

// Keeps the messages logged at exactly this level under the Global module, in the order they were
// logged. Lines of other modules are dropped, so background logging does not disturb a check on
// the number of lines.
QStringList linesAt(LogLineCatcher const &log, LogLevel::Level level)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == level && line.modules.contains(Log::Global))
            result.append(line.message);
    }
    return result;
}

} // namespace hardwareboardbench

using namespace hardwareboardbench;

// The hardware accessors of a Tamber machine whose dispensing manager talks to a fake actuator board over the
// loopback CAN bus, with the family's own local virtual database and no cup sensor: what the accessors send is
// read on the board.
class TestHardwareBoardBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void emptyingStateReportedByBoard_data();
    void emptyingStateReportedByBoard();
    void emptyingStateReachesBoard_data();
    void emptyingStateReachesBoard();
    void manualInstallationReachesBoard_data();
    void manualInstallationReachesBoard();
    void cupDispenserParametersReachBoard_data();
    void cupDispenserParametersReachBoard();
    void fanParametersReachBoard_data();
    void fanParametersReachBoard();
    void brewerInitialisationReachesBoard();

    void doorFollowsGate_data();
    void doorFollowsGate();

    void tamberLimits_data();
    void tamberLimits();
    void tamberInstantTemperatureChecked();
    void tamberDataPartition();

    void withoutCupSensor_data();
    void withoutCupSensor();

private:
    Machine *machine() const { return m_board->machine(); }
    Configuration *configuration() const { return m_board->group->configuration(); }
    TestCoreEnvironment *environment() const { return m_board->group->environment(); }
    SystemRootFixture *system() const { return m_board->group->system(); }
    AbstractErogationProtocol *protocol() const { return m_board->protocol(); }
    // What reached the board since the last settle, acknowledgements and power-on requests left out.
    Words sent() const;
    // Ends the dispensing the board would end with its results.
    void endDispensing();

    // Built once in initTestCase() and shared by all tests, so any machine state that init() does
    // not restore carries over into the next test.
    std::unique_ptr<LoadedBoardFixture> m_board;
    // Learnt from the protocol in initTestCase(). Until then it is -1, and sent() uses it to leave
    // the power-on requests out.
    int m_powerOnCommand = -1;
};

// Builds the fixture with a factory for the virtual database, so the database object is created by
// the fixture when it needs it. The QVERIFY checks stop the run early if the group or its
// configuration did not load, since nearly every test dereferences them.
void TestHardwareBoardBench::initTestCase()
{
    LoadedBoardFixture::Options options;
    options.model = HardwareEnvironment::Tamber;
    options.localVirtualDatabase = [] { return new VeltaMiravelTamberLocalVirtualDatabase; };
    m_board = std::make_unique<LoadedBoardFixture>(options);
    QVERIFY(m_board->group->isReady());
    QVERIFY(configuration());
    // The message is held here only to read its command number and is deleted at the end of the
    // function. Asking the protocol avoids writing the number into the test.
    std::unique_ptr<CanMessage> powerOn(protocol()->sendPowerOnMessage());
    QVERIFY(powerOn);
    m_powerOnCommand = powerOn->command();
    machine()->setIsFieldFirstStart(false);
    machine()->setIsFactoryFirstStart(false);
}

// Runs before every data row, not just before every test function. Settling comes last, so that
// traffic caused by making the configuration current again is not counted by sent() in the test
// that follows.
void TestHardwareBoardBench::init()
{
    m_board->group->makeCurrent(configuration());
    environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    // The recorded command lines are cleared because tamberDataPartition() compares the whole list
    // and would fail on a call left from an earlier test.
    system()->installRunner();
    system()->clearCalls();
    m_board->settle();
}

void TestHardwareBoardBench::cleanupTestCase() { m_board.reset(); }

// Can be called repeatedly while a QTRY_COMPARE waits, because it only reads the board's record
// and rebuilds the list from it each time.
Words TestHardwareBoardBench::sent() const
{
    Words words;
    for (FakeCanBoard::Message const &message : m_board->bench.board().messages()) {
        if (message.command == 1 || message.command == 2 || message.command == m_powerOnCommand)
            continue;
        // The command goes in front of the data words, so a parameter message becomes three
        // numbers: setting a parameter to 300 reads { 3, parameter, 300 }.
        words.append(QList<int> { message.command } + BoardBench::bytesToWords(message.data));
    }
    return words;
}

// Emits the protocol's end signal in the board's place and waits for the manager to leave its
// dispensing state. Without this the next test would start in the middle of a dispensing. A
// QTRY_VERIFY that fails here records the failure but returns only from this helper, not from the
// calling test.
void TestHardwareBoardBench::endDispensing()
{
    emit protocol()->erogationDone();
    QTRY_VERIFY(!m_board->manager()->isErogating());
}

void TestHardwareBoardBench::emptyingStateReportedByBoard_data()
{
    QTest::addColumn<int>("reported"); // the board's emptying parameter: the core state less 100
    QTest::addColumn<int>("external"); // -1: no counterpart
    // Traced through: the board reports 14, the manager holds 14 + 100 = 114, and the accessor
    // translates 114 to the external value 2. The last row gives 108, which has no external value.
    QTest::newRow("ok") << 14 << 2;
    QTest::newRow("waiting for the end of cooling") << 23 << 26;
    QTest::newRow("opening the caps") << 4 << 11;
    QTest::newRow("temperature: no counterpart") << 8 << -1;
}

void TestHardwareBoardBench::emptyingStateReportedByBoard()
{
    QFETCH(int, reported);
    QFETCH(int, external);
    bridge::hardware::Boilers boilers(nullptr);
    // The report travels over the bus and is handled later by the event loop, so the test first
    // waits for the manager to hold the new state and only then asks the accessor.
    m_board->bench.sendFromBoard(SetParameter, { VirtualDB::VDB_eSvuotamentoCaldaia, reported });
    QTRY_COMPARE(int(m_board->manager()->emptyBoilerState()), reported + 100);
    // A core state without a counterpart must raise an exception rather than come back as some
    // neighbouring external value.
    if (external < 0)
        QVERIFY_EXCEPTION_THROWN(boilers.emptyBoilerState(), std::invalid_argument);
    else
        QCOMPARE(int(boilers.emptyBoilerState()), external);
}

void TestHardwareBoardBench::emptyingStateReachesBoard_data()
{
    QTest::addColumn<int>("external");
    QTest::addColumn<int>("answer"); // what the board is told, the core state less 100
    // Traced through: external 8 stands for core state 101, and the board is told 101 - 100 = 1.
    // In the same way 19 becomes 116 and goes out as 16.
    QTest::newRow("manual") << 8 << 1;
    QTest::newRow("reset error") << 10 << 3;
    QTest::newRow("repeat") << 19 << 16;
    QTest::newRow("no repeat") << 20 << 17;
}

void TestHardwareBoardBench::emptyingStateReachesBoard()
{
    QFETCH(int, external);
    QFETCH(int, answer);
    bridge::hardware::Boilers boilers(nullptr);
    // The value goes in as a plain number cast to the enum, so the row also pins the numbering of
    // the external interface.
    boilers.setEmptyBoilerState(kio::hardware::Boilers::EmptyBoilerState(external));
    QTRY_COMPARE(sent(), Words({ { SetParameter, VirtualDB::VDB_eSvuotamentoCaldaia, answer } }));
    // Reading back through the accessor translates the core state in the other direction and must
    // return the value that was set.
    QCOMPARE(int(boilers.emptyBoilerState()), external);
}

void TestHardwareBoardBench::manualInstallationReachesBoard_data()
{
    QTest::addColumn<int>("boiler");
    QTest::addColumn<int>("startWord"); // the special test recipe that fills the boiler
    QTest::newRow("first boiler") << 0 << 6;
    QTest::newRow("second boiler") << 1 << 17;
}

// Starts the filling of one boiler and compares the recipe that reaches the board with one encoded
// here by the same protocol. The check therefore covers which recipe is chosen and with which
// arguments, not the encoding itself.
void TestHardwareBoardBench::manualInstallationReachesBoard()
{
    QFETCH(int, boiler);
    QFETCH(int, startWord);
    // Both boilers are declared present in both rows, so the rows differ only in the boiler asked
    // for. init() does not reset these flags.
    configuration()->physicalMachine()->setHasEspressoBoiler(true);
    configuration()->physicalMachine()->setHasInstantBoiler(true);
    // The recipe encoder and the two installation flags are reached through the concrete protocol
    // class, so the cast must succeed before anything else is worth checking.
    auto *const family = qobject_cast<ErogationProtocolSirkoTouchVeltaMiravel *>(protocol());
    QVERIFY(family);
    Words const expected = canwords::takeWithCommand(family->encodeSpecialTestRecipe(false, 1, false, true, startWord));
    QVERIFY(!expected.isEmpty());
    bridge::hardware::Boilers boilers(nullptr);
    boilers.manualBoilerInstallation(kio::hardware::Boilers::BoilerType(boiler));
    QTRY_COMPARE(sent(), expected);
    QVERIFY(m_board->manager()->isErogating());
    // The protocol must mark the boiler being filled and leave the other unmarked: for boiler 0
    // the first flag is true and the second false, for boiler 1 the reverse.
    QCOMPARE(family->firstBoilerManualInstallation(), boiler == 0);
    QCOMPARE(family->secondBoilerManualInstallation(), boiler == 1);
    endDispensing();
}

void TestHardwareBoardBench::cupDispenserParametersReachBoard_data()
{
    QTest::addColumn<qint64>("settling");
    QTest::addColumn<qint64>("waiting");
    QTest::addColumn<bool>("refused");
    // Seconds become hundredths on the bus, so 3 and 7 go out as 300 and 700, settling time first.
    // The next row repeats the values on purpose: both parameters must be sent again even though
    // nothing changed. It relies on the rows running in this order.
    QTest::newRow("both times") << qint64(3) << qint64(7) << false;
    QTest::newRow("the same times again") << qint64(3) << qint64(7) << false;
    QTest::newRow("zero") << qint64(0) << qint64(0) << false;
    // One negative time refuses the whole change, so the valid 7 must not be sent either.
    QTest::newRow("negative settling") << qint64(-2) << qint64(7) << true;
}

void TestHardwareBoardBench::cupDispenserParametersReachBoard()
{
    QFETCH(qint64, settling);
    QFETCH(qint64, waiting);
    QFETCH(bool, refused);
    CupDispenserSettings *const cups = configuration()->machineSettings()->cupDispenserSettings();
    qint64 const settlingBefore = cups->milliseconds(CupDispenserSettings::CupSettling);
    bridge::hardware::CupDispenser dispenser(nullptr);
    kio::hardware::CupDispenser::Settings settings;
    settings.cupSettlingTime = settling;
    settings.waitingCupPresenceTime = waiting;
    dispenser.setSettings(settings);
    if (refused) {
        // Nothing stored, nothing sent.
        QTest::qWait(100);
        // That nothing was sent cannot be waited for as a condition, so the test lets the event
        // loop run for a fixed 100 ms and then looks once.
        QCOMPARE(sent(), Words());
        QCOMPARE(cups->milliseconds(CupDispenserSettings::CupSettling), settlingBefore);
        return;
    }
    // The board counts hundredths of a second.
    QTRY_COMPARE(sent(),
        Words({ { SetParameter, VirtualDB::VdbCupSettlingTime, int(settling * 100) },
            { SetParameter, VirtualDB::VDB_ePausaPostSgancio, int(waiting * 100) } }));
}

void TestHardwareBoardBench::fanParametersReachBoard_data()
{
    QTest::addColumn<bool>("management");
    QTest::addColumn<bool>("alwaysOn");
    QTest::addColumn<qint64>("duration");
    // The first row expects the configuration word 0x4000 and a duration of 600, the second 0x4002
    // and 45. The duration goes out in seconds as given, unlike the cup times, which are
    // multiplied by 100.
    QTest::newRow("600 s") << true << false << qint64(600);
    QTest::newRow("always on, 45 s") << false << true << qint64(45);
}

void TestHardwareBoardBench::fanParametersReachBoard()
{
    QFETCH(bool, management);
    QFETCH(bool, alwaysOn);
    QFETCH(qint64, duration);
    bridge::hardware::Fan fan(nullptr);
    fan.setSettings({ management, alwaysOn, duration });
    // The machine-configuration word carries the always-on flag, the duration its own parameter.
    QTRY_COMPARE(sent(),
        Words({ { SetParameter, VirtualDB::VdbMachineConfiguration, 0x4000 + (alwaysOn ? 2 : 0) },
            { SetParameter, VirtualDB::VdbFanDuration, int(duration) } }));
    QCOMPARE(configuration()->machineSettings()->fanDuration(), int(duration));
}

void TestHardwareBoardBench::brewerInitialisationReachesBoard()
{
    // No pending question: the initialisation alone.
    machine()->setEspressoBrewerInitPrompted(true);
    Words const expected
        = canwords::takeWithCommand(protocol()->encodeInitBrewerRecipe(InputsOutputs::IOEspresso1Output, 0));
    QVERIFY(!expected.isEmpty());
    bridge::hardware::Brewer brewer(nullptr);
    brewer.restartBrewer();
    QTRY_COMPARE(sent(), expected);
    QVERIFY(m_board->manager()->isErogating());
    endDispensing();
    // Skipping the restart sends nothing.
    m_board->settle();
    // The flag is lowered first so that the check below proves skipRestart() raised it again. It
    // would otherwise still be true from the start of the test.
    machine()->setEspressoBrewerInitPrompted(false);
    brewer.skipRestart();
    QVERIFY(machine()->espressoBrewerInitPrompted());
    QTest::qWait(100);
    QCOMPARE(sent(), Words());
}

void TestHardwareBoardBench::doorFollowsGate_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("switchConnected");
    QTest::addColumn<bool>("opens");
    int const board = HardwareEnvironment::PlatformBoard;
    // On the desktop platform the door may open even with the safety switch connected. On the
    // board platform a connected switch keeps it shut.
    QTest::newRow("desktop: gate open") << int(HardwareEnvironment::PlatformDesktop) << true << true;
    QTest::newRow("board, safety switch off: gate open") << board << false << true;
    QTest::newRow("board, safety switch on: gate shut") << board << true << false;
}

void TestHardwareBoardBench::doorFollowsGate()
{
    QFETCH(int, platform);
    QFETCH(bool, switchConnected);
    QFETCH(bool, opens);
    // Held at the same value in all rows, so the outcome depends only on the platform and the
    // safety switch.
    configuration()->generalSettings()->setAccessInMenuWithLogo(false);
    machine()->simulateDoorClosed();
    // The switch is played as GPIO edges: a rising edge connects it and the falling edge at the
    // end of the test disconnects it. init() does not touch the switch, so leaving it connected
    // would affect later rows.
    if (switchConnected)
        machine()->onGpioRising(Machine::SafetySwitchGpio);
    environment()->setPlatform(platform);
    bridge::hardware::Door door(nullptr);
    QCOMPARE(door.canOpen(), opens);
    // With the gate shut this call must change nothing: the accessor and the machine both still
    // report a closed door.
    door.simulateOpened();
    QCOMPARE(door.isOpened(), opens);
    QCOMPARE(machine()->doorOpened(), opens);
    // Opened or not, the door reads closed again by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!door.isOpened(), 10000);
    environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    if (switchConnected)
        machine()->onGpioFalling(Machine::SafetySwitchGpio);
}

void TestHardwareBoardBench::tamberLimits_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("withConfiguration");
    QTest::addColumn<int>("instantMax");
    // With either espresso and instant circuit the instant boiler stops at 950 instead of 1050.
    // The limit stays 950 without a configuration, because the circuit is set on the machine.
    QTest::newRow("espresso and instant boiler, 200 cc") << int(Machine::ES200cc) << true << 950;
    QTest::newRow("espresso and instant boiler, 600 cc") << int(Machine::ES600cc) << true << 950;
    QTest::newRow("espresso and instant boiler, no configuration") << int(Machine::ES200cc) << false << 950;
    QTest::newRow("circuit undefined") << int(Machine::HydraulicCircuitUndefined) << true << 1050;
}

void TestHardwareBoardBench::tamberLimits()
{
    QFETCH(int, circuit);
    QFETCH(bool, withConfiguration);
    QFETCH(int, instantMax);
    machine()->setHydraulicCircuit(circuit);
    if (!withConfiguration)
        m_board->group->makeCurrent(nullptr);
    bridge::hardware::BoilerParametersLimits limits(nullptr);
    // Created after the accessor, so that only lines logged while the limits are read are counted.
    // Reading them must log nothing, even without a configuration.
    LogLineCatcher log;
    QCOMPARE(limits.instantBoilerTemp(), Range(QPair<int, int>(700, instantMax)));
    QCOMPARE(limits.espressoBoilerTemp(), Range(QPair<int, int>(700, 1050)));
    QCOMPARE(limits.boostTimeFirstCoffee(), Range(QPair<int, int>(0, 900)));
    QCOMPARE(limits.boostTimeThresholdEspresso(), Range(QPair<int, int>(3, 90)));
    // An empty range means that the machine gives no limit for this value.
    QVERIFY(!limits.minTempDrinkDelivery());
    QVERIFY(!limits.steamBoilerPressure());
    QCOMPARE(log.lines.size(), 0);
    // Put back by hand because init() does not reset the circuit, and the instant maximum depends
    // on it.
    machine()->setHydraulicCircuit(Machine::HydraulicCircuitUndefined);
}

void TestHardwareBoardBench::tamberInstantTemperatureChecked()
{
    machine()->setHydraulicCircuit(Machine::ES200cc);
    configuration()->physicalMachine()->setHasInstantBoiler(true);
    InstantSettings *const instant = configuration()->machineSettings()->instantSettings();
    instant->setBoilerInstantTemperature(900);
    bridge::hardware::BoilerTemperature temperature(nullptr);
    // Starting from the current settings keeps the other fields at their present values, so the
    // instant temperature is the only thing that can be refused.
    kio::hardware::BoilerTemperature::Settings settings = temperature.settings();
    settings.instantTemperature = std::int16_t(1000); // allowed on other Tamber machines
    LogLineCatcher log;
    temperature.setSettings(settings);
    QCOMPARE(instant->boilerInstantTemperature(), 900);
    QStringList const errors = linesAt(log, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("Instant boiler temperature 1000 is outside its range 700 to 950")),
        qPrintable(errors.first()));
    machine()->setHydraulicCircuit(Machine::HydraulicCircuitUndefined);
    // The same settings object is accepted once the circuit is undefined, because the maximum is
    // then 1050. The accessor was built under the narrower limit, so the range must be looked up
    // at each call and not kept from construction.
    temperature.setSettings(settings);
    QCOMPARE(instant->boilerInstantTemperature(), 1000);
}

void TestHardwareBoardBench::tamberDataPartition()
{
    // The fake runner matches the full command line, so this text must equal the command and
    // arguments joined by spaces, down to the quoting.
    QString const line = QStringLiteral("bash -c df -P | grep mmcblk0p3 | tr -s ' ' | cut -d' ' -f 2-4 | tr -d '\\n'");
    system()->setOutput(line, QByteArray("2000 500 1500"));
    environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    bridge::hardware::DiskSpace disk(nullptr);
    LogLineCatcher log;
    auto const usage = disk.read();
    QCOMPARE(system()->commandLines(), QStringList({ line }));
    QVERIFY(usage);
    // The three columns are counts of 1024-byte blocks in the order total, used, available: 2000 *
    // 1024 = 2048000, 500 * 1024 = 512000 and 1500 * 1024 = 1536000 bytes.
    QCOMPARE(usage->total, std::uint64_t(2048000));
    QCOMPARE(usage->used, std::uint64_t(512000));
    QCOMPARE(usage->available, std::uint64_t(1536000));
    QCOMPARE(linesAt(log, LogLevel::Warning), QStringList());
}

void TestHardwareBoardBench::withoutCupSensor_data()
{
    QTest::addColumn<bool>("withConfiguration");
    QTest::newRow("with configuration") << true;
    QTest::newRow("without configuration") << false;
}

void TestHardwareBoardBench::withoutCupSensor()
{
    QFETCH(bool, withConfiguration);
    // A precondition of the test: the answers below are the ones given when the hardware has no
    // sensor.
    QVERIFY(!gHardwareEnv->cupSensor());
    if (!withConfiguration)
        m_board->group->makeCurrent(nullptr);
    bridge::hardware::CupSensor sensor(nullptr);
    QSignalSpy presence(&sensor, &kio::hardware::CupSensor::cupPresenceChanged);
    QSignalSpy carrier(&sensor, &kio::hardware::CupSensor::cupCarrierPositionChanged);
    LogLineCatcher log;
    // Without a sensor no cup is ever seen, whether or not an index is given, but the carrier
    // counts as being in its home position. None of these answers may log anything.
    QVERIFY(!sensor.isCupPresent(nonstd::nullopt));
    QVERIFY(!sensor.isCupPresent(kio::hardware::CupSensor::CupSensorIdx(0)));
    QVERIFY(sensor.isCupCarrierPositionHome());
    QCOMPARE(log.lines.size(), 0);
    // The machine's own cup and carrier changes do not reach the accessor without a sensor.
    m_board->manager()->setCupCarrierInHomePosition(false);
    // Moving the carrier away and back makes at least one real change whatever position the
    // manager held before, and leaves it at home for later tests.
    m_board->manager()->setCupCarrierInHomePosition(true);
    QCOMPARE(presence.count(), 0);
    QCOMPARE(carrier.count(), 0);
    QVERIFY(sensor.isCupCarrierPositionHome());
}

// Generates main() with a Qt application. The moc include that follows is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestHardwareBoardBench)

#include "tst_hardwareboardbench.moc"
