/*
 * Drives InputsCheck through a fake board and through kernel files written below the system root,
 * then checks its readings, signals and log lines. One loaded fixture is shared by the tests that
 * go through machine(), so that machine's InputsCheck keeps its values from one test to the next;
 * tests that need untouched defaults build an object of their own. Board data comes in as a
 * message through the event loop, so those tests wait for a signal before they compare. CPU data
 * is read synchronously: write the files, call refreshCpuInputs, compare on return.
 */
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"

#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/BoilerTemperatureAverageHandler.h"
#include "machine/CpuStateMachine.h"
#include "machine/InputsCheck.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

#include "FakeCanBoard.h"
#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using M = ErogationManager;

namespace {

// Command numbers on the board link: 16 goes to the board and asks for its inputs, 17 comes back
// with the answer.
constexpr int RequestInput = 16;
constexpr int SendInput = 17;
// Names as the kernel has them. They go through writeKernelFile, which maps them below the system
// root, so the files of the host are not touched.
QString const TemperatureFile = QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp");
QString const TripPointFile = QStringLiteral("/sys/class/thermal/thermal_zone0/trip_point_0_temp");
QString const FrequencyFile = QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq");
// The tests take this log text as the sign that a request went out, so it must match the logged
// text to the letter. Where its absence is checked, a text that no longer matches would let the
// check pass without proving anything.
char const *const RequestLine = "bool ErogationManager::sendTestGetDigitalInputsMessage()";

// A kernel file below the system root; a null text removes it.
void writeKernelFile(QString const &absoluteName, QByteArray const &text)
{
    QString const name = zttools::system::SystemRoot::path(absoluteName);
    // The test is for null, not for empty: an empty but non-null text would still create an empty
    // file. The result of the removal is ignored, so a file that is already absent is no error.
    if (text.isNull()) {
        QFile::remove(name);
        return;
    }
    // The directories do not exist below a fresh root. A failed check in this helper marks the
    // test as failed but returns from the helper alone; the caller runs on.
    QVERIFY(QDir().mkpath(QFileInfo(name).absolutePath()));
    QFile file(name);
    // Truncation matters when a shorter text follows a longer one: "1000" written over "333000\n"
    // must not leave old digits behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text may still sit in the buffer here; the destructor of the file writes it out on
    // return, before a refresh reads it.
    QCOMPARE(file.write(text), qint64(text.size()));
}

// The board's input answer after its leading word: three digital-input words, the steam, espresso and instant
// temperatures and the vacuum byte (byte 15).
QList<int> inputAnswer(
    InputsCheck::SingleBitsABInputsData const &words, int steam, int espresso, int instant, int vacuumByte)
{
    // The mask keeps the vacuum as one raw byte. Its sign is worked out on the receiving side,
    // which is what boardAnswer checks.
    return { words.word0, words.word1, words.word2, steam, espresso, instant, vacuumByte & 0xFF };
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows of the slot it is named after, and cleanup runs after each row, not just after
// the last one.
class TestInputsCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void readingModes_data();
    void readingModes();
    void sameIntervalKeepsThePeriod();
    void refreshABInputs_data();
    void refreshABInputs();
    void refreshWithoutMachine();
    void boardAnswer_data();
    void boardAnswer();

    void cpuReadings_data();
    void cpuReadings();
    void tripPointReadUntilNonZero();
    void nearTripPointHysteresis_data();
    void nearTripPointHysteresis();
    void machineFollowsNearTripPoint();
    void desktopReadsNothing();

    void boilerSetters_data();
    void boilerSetters();
    void vacuumStatuses();
    void gpioLines();
    void averagesFedByTheInputs();

private:
    // Looked up through the fixture at each call, because refreshWithoutMachine destroys and
    // rebuilds it; a machine pointer kept across tests would dangle.
    Machine *machine() const { return m_fixture->machine(); }
    InputsCheck *inputs() const { return machine()->inputsCheck(); }
    // The CPU files as the kernel would hold them, then one refresh.
    void refreshCpu(QByteArray const &temperature);

    std::unique_ptr<LoadedBoardFixture> m_fixture;
};

// Runs at the start and once more from refreshWithoutMachine, so all that the shared fixture needs
// has to be set up in here.
void TestInputsCheck::initTestCase()
{
    // The real board is asked, not the simulation.
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    LoadedBoardFixture::Options options;
    options.platform = HardwareEnvironment::PlatformBoard;
    m_fixture = std::make_unique<LoadedBoardFixture>(options);
    // The board answers every input request with an idle snapshot.
    QObject::connect(&m_fixture->bench.board(), &FakeCanBoard::messageAccepted, [this](int command) {
        // The reply leaves as soon as a request is accepted, through the fixture in place at that
        // moment. Other commands get no reply from this handler.
        if (command == RequestInput)
            m_fixture->bench.sendFromBoard(SendInput, inputAnswer({}, 0, 900, 900, 0));
    });
}

void TestInputsCheck::cleanupTestCase() { m_fixture.reset(); }

// Also runs after a row that failed, where a failed check has returned early and skipped the row's
// own closing lines. It needs a fixture in place, since inputs() goes through it.
void TestInputsCheck::cleanup()
{
    inputs()->stopReadingTimer();
    // The cast is unchecked: it relies on the fixture having installed a TestCoreEnvironment as
    // the global environment.
    static_cast<TestCoreEnvironment *>(gCoreEnv)->setPlatform(HardwareEnvironment::PlatformBoard);
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}

void TestInputsCheck::readingModes_data()
{
    // The operation is the case number in the switch of readingModes; the two lists have to be
    // changed together.
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("interval");

    using I = InputsCheck;
    QTest::newRow("only temperatures at 3000 ms") << 0 << int(I::OnlyTemperatures) << true << 3000;
    QTest::newRow("only temperatures, default") << 1 << int(I::OnlyTemperatures) << true << 2000;
    // A period of 0 or below is not taken over: the timer still starts, at 2000 ms.
    QTest::newRow("only temperatures at 0 ms") << 2 << int(I::OnlyTemperatures) << true << 2000;
    QTest::newRow("only temperatures at -5 ms") << 3 << int(I::OnlyTemperatures) << true << 2000;
    QTest::newRow("all inputs") << 4 << int(I::AllInputs) << true << 1200;
    QTest::newRow("CPU only") << 5 << int(I::OnlyCpuTemperatures) << true << 5000;
    // Setting the mode alone leaves the timer stopped and its interval at the initial 2000 ms,
    // while the row before starts it at 5000 ms.
    QTest::newRow("CPU mode without the timer") << 6 << int(I::OnlyCpuTemperatures) << false << 2000;
    // The interval of this row is not compared: the test first starts reading all inputs, which
    // moves the timer to 1200 ms.
    QTest::newRow("stop") << 7 << int(I::NoReading) << false << 2000;
}

// Each operation sets the mode and the timer; every case starts from a fresh object.
void TestInputsCheck::readingModes()
{
    QFETCH(int, operation);
    QFETCH(int, mode);
    QFETCH(bool, running);
    QFETCH(int, interval);

    InputsCheck check;
    // A fresh object reads nothing and its timer is idle, yet the timer already holds 2000 ms. The
    // row that sets just the mode builds on that value.
    QCOMPARE(check.inputsReadingMode(), InputsCheck::NoReading);
    QVERIFY(check.isInputNoReading());
    QVERIFY(!check.isRefreshTimerActive());
    QCOMPARE(check.refreshTimerInterval(), 2000);
    // Stopping needs something to stop.
    if (operation == 7)
        check.startReadingAllInputs();
    switch (operation) {
    case 0:
        check.startReadingOnlyTemperatures(3000);
        break;
    case 1:
        check.startReadingOnlyTemperatures();
        break;
    case 2:
        check.startReadingOnlyTemperatures(0);
        break;
    case 3:
        check.startReadingOnlyTemperatures(-5);
        break;
    case 4:
        check.startReadingAllInputs();
        break;
    case 5:
        check.startReadingOnlyCPUTemperature();
        break;
    case 6:
        check.setReadingModeOnlyCpuTemperature();
        break;
    case 7:
        check.stopReadingTimer();
        break;
    }
    QCOMPARE(int(check.inputsReadingMode()), mode);
    QCOMPARE(check.isInputNoReading(), mode == InputsCheck::NoReading);
    QCOMPARE(check.isRefreshTimerActive(), running);
    if (operation != 7)
        QCOMPARE(check.refreshTimerInterval(), interval);
}

// A start at the running interval changes only the mode; another interval restarts the period in full.
void TestInputsCheck::sameIntervalKeepsThePeriod()
{
    InputsCheck check;
    // 1200 ms is also the interval of startReadingAllInputs, so the second start finds the timer
    // at its own period.
    check.startReadingOnlyTemperatures(1200);
    // More than the 5 % slack of a coarse timer.
    QTest::qWait(200);
    check.startReadingAllInputs();
    QCOMPARE(check.inputsReadingMode(), InputsCheck::AllInputs);
    QVERIFY(check.isRefreshTimerActive());
    // After 200 ms about 1000 ms are left, and a 5 % stretch of the coarse timer adds at most 60,
    // which stays below the limit of 1100. A restarted timer would show nearly the full 1200 and
    // fail.
    QVERIFY2(check.refreshTimer().remainingTime() <= 1200 - 100,
        qPrintable(QString::number(check.refreshTimer().remainingTime())));
    check.startReadingOnlyTemperatures(3000);
    QCOMPARE(check.refreshTimerInterval(), 3000);
    // More than 1200 ms left cannot belong to the old period, so the timer has started anew with
    // the 3000 ms.
    QVERIFY(check.refreshTimer().remainingTime() > 1200);
}

void TestInputsCheck::refreshABInputs_data()
{
    // The condition is parsed, not just displayed. A leading "heating" picks the CPU state, and
    // the endings "dispensing", "failure" and "not initialised" each add their own setup, so
    // "heating failure" combines two. Rewording a condition here changes what the test does.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("sent");

    QTest::newRow("all inputs, board idle") << "all inputs" << true;
    QTest::newRow("only temperatures") << "only temperatures" << true;
    QTest::newRow("no reading") << "no reading" << false;
    QTest::newRow("CPU only") << "cpu only" << false;
    QTest::newRow("no configuration") << "no configuration" << false;
    QTest::newRow("reloading after the editor") << "reloading" << false;
    QTest::newRow("simulated board") << "simulated" << false;
    QTest::newRow("desktop") << "desktop" << false;
    QTest::newRow("dispensing") << "dispensing" << false;
    QTest::newRow("board failure") << "failure" << false;
    QTest::newRow("board not initialised") << "not initialised" << false;
    // The three refusals above once more, now while heating: the request goes out in spite of each
    // of them.
    QTest::newRow("heating while dispensing") << "heating dispensing" << true;
    QTest::newRow("heating with a board failure") << "heating failure" << true;
    QTest::newRow("heating, board not initialised") << "heating not initialised" << true;
}

// The board is asked only when it can answer, or while the machine heats; the request reaches the board.
void TestInputsCheck::refreshABInputs()
{
    QFETCH(QString, condition);
    QFETCH(bool, sent);

    M *manager = m_fixture->manager();
    Configuration *configuration = m_fixture->group->configuration();
    CpuStateMachine *cpu = machine()->cpuStateMachine();
    bool const heating = condition.startsWith(QLatin1String("heating"));
    bool const initialised = !condition.endsWith(QLatin1String("not initialised"));
    // The machine follows the board's initialisation first; the CPU state is set once that is over.
    QSignalSpy initialisation(manager, &M::initializationDone);
    // The spy is created before the state is set, so the signal cannot be missed. A failed
    // initialisation is not waited for, as the signal is expected for a successful one.
    manager->setState(initialised ? M::StateInitializationDone : M::StateInitFailed, true);
    if (initialised)
        QTRY_COMPARE(initialisation.count(), 1);
    m_fixture->settle();
    // The board's failure would block the machine and end the heating; here it only marks the board.
    if (condition.endsWith(QLatin1String("failure"))) {
        machine()->failure(FailureCommonList::FailureActuatorBoard)->setIsBlocker(!heating);
        machine()->setFailure(FailureCommonList::FailureActuatorBoard, true);
    }
    int const cpuState = heating ? CpuStateMachine::StateHeating : CpuStateMachine::StateOutOfService;
    cpu->setState(cpuState, true);
    QTRY_VERIFY(!cpu->inTransition());
    // Checks the setup itself: had the failure or a late transition moved one of the two states,
    // the row would test another condition than the one it names.
    QCOMPARE(cpu->state(), cpuState);
    QCOMPARE(manager->state(), int(initialised ? M::StateInitializationDone : M::StateInitFailed));

    // A period of 60 s keeps the timer out of this row, so the request counted below comes from
    // the direct call.
    if (condition == QLatin1String("only temperatures"))
        inputs()->startReadingOnlyTemperatures(60000);
    else if (condition == QLatin1String("cpu only"))
        inputs()->setReadingModeOnlyCpuTemperature();
    else if (condition != QLatin1String("no reading"))
        inputs()->startReadingAllInputs();
    // These conditions are switched on last, so that the waiting above still ran with a
    // configuration, the board platform and no dispensing.
    if (condition == QLatin1String("no configuration"))
        m_fixture->group->makeCurrent(nullptr);
    if (condition == QLatin1String("reloading"))
        configuration->setIsReloadingPostEditor(true);
    if (condition == QLatin1String("simulated"))
        zttools::envvar::EnvVars::CanBusSimulation.set(true);
    if (condition == QLatin1String("desktop"))
        static_cast<TestCoreEnvironment *>(gCoreEnv)->setPlatform(HardwareEnvironment::PlatformDesktop);
    if (condition.endsWith(QLatin1String("dispensing")))
        manager->setIsErogating(true);

    LogCatcher catcher;
    inputs()->refreshABInputs();
    // The log shows the decision as soon as the call returns; the message reaches the board later,
    // hence the wait in the next check.
    QCOMPARE(catcher.contains(RequestLine, LogLevel::Debug), sent);
    if (sent)
        QTRY_COMPARE(m_fixture->bench.board().messages(RequestInput).size(), 1);

    // The manager, the failure and the configuration are shared with later rows, so they are put
    // back without asking which condition was used. The platform and the simulation switch are
    // left to cleanup.
    manager->setIsErogating(false);
    machine()->setFailure(FailureCommonList::FailureActuatorBoard, false);
    machine()->failure(FailureCommonList::FailureActuatorBoard)->setIsBlocker(true);
    configuration->setIsReloadingPostEditor(false);
    if (condition == QLatin1String("no configuration"))
        m_fixture->group->makeCurrent(configuration);
    m_fixture->settle();
}

// Without a machine the refresh has nobody to ask.
void TestInputsCheck::refreshWithoutMachine()
{
    // The environment is global, so the shared fixture has to go before another group is loaded.
    // The inner block ends that group again before the shared fixture is rebuilt.
    m_fixture.reset();
    {
        LoadedGroupFixture::Options options;
        options.core.platform = HardwareEnvironment::PlatformBoard;
        LoadedGroupFixture group(options);
        group.makeCurrent(group.configuration());
        // A missing configuration would also stop the request. Checking that one is present pins
        // the result on the missing machine.
        QVERIFY(gCoreEnv->configuration());
        QVERIFY(!gCoreEnv->machine());
        InputsCheck check;
        check.startReadingAllInputs();
        LogCatcher catcher;
        check.refreshABInputs();
        QVERIFY(!catcher.contains(RequestLine));
    }
    // Without the rebuild, cleanup and all later tests would go through an empty fixture pointer.
    initTestCase();
}

void TestInputsCheck::boardAnswer_data()
{
    // The vacuum byte holds a sign in its top bit and the amount in the lower seven. 0x85 is the
    // sign plus 5, so -5, where two's complement would give -123; 0xFF is -127 and not -1. 0x80 is
    // a signed zero and reads as plain 0.
    QTest::addColumn<int>("vacuumByte");
    QTest::addColumn<int>("pressure");

    QTest::newRow("0x85") << 0x85 << -5;
    QTest::newRow("0xFF") << 0xFF << -127;
    QTest::newRow("0x7F") << 0x7F << 127;
    QTest::newRow("0x80") << 0x80 << 0;
    QTest::newRow("0x01") << 0x01 << 1;
}

// One input answer of the board through the dispensing manager: words, temperatures and the signed vacuum.
void TestInputsCheck::boardAnswer()
{
    QFETCH(int, vacuumByte);
    QFETCH(int, pressure);

    // 99 is the result of none of the rows, so each row, even the one that ends at 0, changes the
    // value and gives exactly one signal. It is set before the spy exists and is therefore not
    // counted.
    inputs()->setVacuumPressure(99);
    QSignalSpy vacuum(inputs(), &InputsCheck::vacuumPressureChanged);
    QSignalSpy steam(inputs(), &InputsCheck::newSTTemperatureSampleReady);
    // All values differ, so two swapped fields would show up.
    m_fixture->bench.sendFromBoard(SendInput, inputAnswer({ 0x1234, 0xABCD, 0x0F0F }, 1201, 953, 870, vacuumByte));
    // A sample signal comes with each answer, even when the temperature stays the same, which
    // makes it a reliable mark of arrival. The checks run after the event has been handled, so the
    // other fields are set by then.
    QTRY_COMPARE(steam.count(), 1);
    QCOMPARE(inputs()->singleBitABInput_DI_Word0(), 0x1234);
    // The top bit of 0xABCD is set: the word has to read as 43981, not as a negative number.
    QCOMPARE(inputs()->singleBitABInput_DI_Word1(), 0xABCD);
    QCOMPARE(inputs()->singleBitABInput_DI_Word2(), 0x0F0F);
    QCOMPARE(inputs()->steamBoilerMeasuredTemp(), 1201);
    QCOMPARE(inputs()->eSBoilerMeasuredTemp(), 953);
    QCOMPARE(inputs()->iNBoilerMeasuredTemp(), 870);
    QCOMPARE(inputs()->vacuumPressure(), pressure);
    QCOMPARE(vacuum.count(), 1);
    QCOMPARE(vacuum.at(0).at(0).toInt(), pressure);
}

// The frequency and trip point files stay as the caller left them. The refresh reads nothing
// unless a reading mode has been set before.
void TestInputsCheck::refreshCpu(QByteArray const &temperature)
{
    writeKernelFile(TemperatureFile, temperature);
    inputs()->refreshCpuInputs();
}

void TestInputsCheck::cpuReadings_data()
{
    QTest::addColumn<QByteArray>("temperature");
    QTest::addColumn<QByteArray>("frequency");
    QTest::addColumn<int>("cpuTemperature");
    QTest::addColumn<int>("cpuFreq");

    // 45678 / 100 gives 456 and 996500 / 1000 gives 996. The rest is cut off, not rounded, as the
    // next row shows with 45699, which also gives 456.
    QTest::newRow("kernel texts") << QByteArray("45678\n") << QByteArray("996500\n") << 456 << 996;
    QTest::newRow("no new line") << QByteArray("45699") << QByteArray("1200000") << 456 << 1200;
    // The length of 8 is passed because the text would otherwise end at the NUL when the array is
    // built. The literals are split after the NUL escape since "\07" would be read as a single
    // octal character. What follows the NUL must not count: 51234 gives 512 and 800999 gives 800.
    QTest::newRow("text ends at a NUL") << QByteArray("51234\0"
                                                      "99",
        8)
                                        << QByteArray("800999\0"
                                                      "7",
                                               8)
                                        << 512 << 800;
    // The sign survives the division: -5000 / 100 is -50.
    QTest::newRow("below zero") << QByteArray("-5000\n") << QByteArray("1000") << -50 << 1;
    QTest::newRow("not a number") << QByteArray("hot\n") << QByteArray("fast\n") << 0 << 0;
    // Null arrays make writeKernelFile remove both files, so this row covers files that are
    // absent, the one above files without a number.
    QTest::newRow("unreadable") << QByteArray() << QByteArray() << 0 << 0;
}

// Thousandths of a degree become tenths, kHz become MHz; what cannot be read is 0, without a line.
void TestInputsCheck::cpuReadings()
{
    QFETCH(QByteArray, temperature);
    QFETCH(QByteArray, frequency);
    QFETCH(int, cpuTemperature);
    QFETCH(int, cpuFreq);

    // A known starting point, so that every case changes something.
    writeKernelFile(TripPointFile, "90000\n");
    writeKernelFile(FrequencyFile, "333000\n");
    // This call allows reading but does not start the timer, so the files are read just when the
    // test asks for it.
    inputs()->setReadingModeOnlyCpuTemperature();
    refreshCpu("12300\n");
    QCOMPARE(inputs()->CPUTemperature(), 123);
    QCOMPARE(inputs()->cpuFreq(), 333);

    QSignalSpy temperatureChanged(inputs(), &InputsCheck::CPUTempChanged);
    QSignalSpy frequencyChanged(inputs(), &InputsCheck::cpuFreqChanged);
    writeKernelFile(FrequencyFile, frequency);
    LogCatcher catcher;
    refreshCpu(temperature);
    QCOMPARE(inputs()->CPUTemperature(), cpuTemperature);
    QCOMPARE(inputs()->cpuFreq(), cpuFreq);
    // A property is looked up by its text at run time, so a changed spelling would not be caught
    // by the compiler.
    QCOMPARE(inputs()->property("CPUTemperature").toInt(), cpuTemperature);
    QCOMPARE(temperatureChanged.count(), 1);
    QCOMPARE(frequencyChanged.count(), 1);
    QCOMPARE(catcher.count(QString(), LogLevel::Warning) + catcher.count(QString(), LogLevel::Error), 0);
    // The same readings again change nothing.
    refreshCpu(temperature);
    QCOMPARE(temperatureChanged.count(), 1);
    QCOMPARE(frequencyChanged.count(), 1);

    // No reading mode, no configuration: nothing is read.
    inputs()->stopReadingTimer();
    // 70000 would read as 700, a result of none of the rows, so an unwanted reading could not go
    // unnoticed.
    refreshCpu("70000");
    QCOMPARE(inputs()->CPUTemperature(), cpuTemperature);
    // The mode is set again so that the reload flag alone stands in the way of the next refresh.
    inputs()->setReadingModeOnlyCpuTemperature();
    Configuration *configuration = m_fixture->group->configuration();
    configuration->setIsReloadingPostEditor(true);
    refreshCpu("70000");
    QCOMPARE(inputs()->CPUTemperature(), cpuTemperature);
    configuration->setIsReloadingPostEditor(false);
}

// A trip point of 0 (unreadable) is read again at each refresh; once known it is kept.
void TestInputsCheck::tripPointReadUntilNonZero()
{
    // A fresh object: the machine's own may already know its trip point.
    InputsCheck check;
    // The timer stays stopped, so each refresh below is one that the test itself makes.
    check.setReadingModeOnlyCpuTemperature();
    writeKernelFile(TripPointFile, QByteArray());
    // The flag is set from 5 °C below the trip point. With that at 0 the limit is -5000, and -4000
    // lies above it.
    writeKernelFile(TemperatureFile, "-4000\n");
    LogCatcher catcher;
    check.refreshCpuInputs();
    // Unknown trip point: anything from -5 °C counts as near it.
    QVERIFY(check.isCPUTempNearTripPoint());
    QVERIFY(catcher.contains(
        "void InputsCheck::refreshCpuInputs() tripString  \"\"  m_TripPointValue  0", LogLevel::Debug));

    writeKernelFile(TripPointFile, "90000\n");
    writeKernelFile(TemperatureFile, "40000\n");
    catcher.clear();
    check.refreshCpuInputs();
    QVERIFY(!check.isCPUTempNearTripPoint());
    // The text is logged as read, with its line end, and the parsed number follows it.
    QVERIFY(catcher.contains("tripString  \"90000\n\"  m_TripPointValue  90000", LogLevel::Debug));
    QVERIFY(catcher.contains(
        "CPU Temperature :  \"40000\n\" isNearTripPoint  false m_TripPointValue  90000", LogLevel::Debug));

    // A changed file is not read again: 86 °C is near 90 °C, not near 100 °C.
    writeKernelFile(TripPointFile, "100000\n");
    // The flag is clear at this point, so the trip point in use decides: with 90000 it is set from
    // 85000 and 86000 is enough, with 100000 it would take 95000.
    writeKernelFile(TemperatureFile, "86000\n");
    catcher.clear();
    check.refreshCpuInputs();
    QVERIFY(check.isCPUTempNearTripPoint());
    QVERIFY(!catcher.contains("tripString"));
}

void TestInputsCheck::nearTripPointHysteresis_data()
{
    // Each list is a sequence fed to one object, because the flag depends on the readings before
    // it as well as on the present one.
    QTest::addColumn<QList<int>>("temperatures");
    QTest::addColumn<QList<bool>>("near");

    // Trip point 90 °C: set from 85 °C, cleared below 75 °C.
    QTest::newRow("set at 5 below") << QList<int> { 84999, 85000 } << QList<bool> { false, true };
    QTest::newRow("kept down to 15 below")
        << QList<int> { 85000, 80000, 75000, 74999 } << QList<bool> { true, true, true, false };
    // 80000 keeps a flag that is set, as in the row above, but does not set one that is clear.
    QTest::newRow("between the two while clear") << QList<int> { 80000, 76000 } << QList<bool> { false, false };
    // 70000 clears the flag; 84000 is then back between the limits and leaves it clear until 85500
    // passes the upper one.
    QTest::newRow("set again after clearing")
        << QList<int> { 90000, 70000, 84000, 85500 } << QList<bool> { true, false, false, true };
    QTest::newRow("above the trip point") << QList<int> { 95000, 91000 } << QList<bool> { true, true };
}

void TestInputsCheck::nearTripPointHysteresis()
{
    QFETCH(QList<int>, temperatures);
    QFETCH(QList<bool>, near);

    // A new object for each row starts with a clear flag and no known trip point. The 5 s timer
    // started next cannot tick in between, as the loop never returns to the event loop.
    InputsCheck check;
    check.startReadingOnlyCPUTemperature();
    writeKernelFile(TripPointFile, "90000\n");
    QSignalSpy changed(&check, &InputsCheck::isCPUTempNearTripPointChanged);
    bool previous = false;
    int changes = 0;
    // The signal is expected at a flip and not at each refresh. For true, true, true, false that
    // makes two: one at the first reading, one at the last.
    for (int i = 0; i < temperatures.size(); ++i) {
        writeKernelFile(TemperatureFile, QByteArray::number(temperatures.at(i)));
        check.refreshCpuInputs();
        QVERIFY2(check.isCPUTempNearTripPoint() == near.at(i), qPrintable(QString::number(temperatures.at(i))));
        changes += near.at(i) != previous ? 1 : 0;
        previous = near.at(i);
        QCOMPARE(changed.count(), changes);
    }
}

// The machine's fan follows the flag that a refresh sets.
void TestInputsCheck::machineFollowsNearTripPoint()
{
    MachineSettings *settings = m_fixture->settings();
    settings->setIsCPUFanManagementOn(true);
    inputs()->setReadingModeOnlyCpuTemperature();
    // The machine's object may have kept its trip point from an earlier test and would then not
    // read this file. The same 90000 is used there, so the limits are the same either way.
    writeKernelFile(TripPointFile, "90000\n");
    // 20000 lies below the lower limit and clears the flag whatever an earlier test left, so that
    // the next refresh has a change to report.
    refreshCpu("20000");
    QVERIFY(!inputs()->isCPUTempNearTripPoint());
    LogCatcher catcher;
    refreshCpu("88000");
    QVERIFY(inputs()->isCPUTempNearTripPoint());
    // No event loop runs between the refresh and this check, so the machine has to switch the fan
    // within the call.
    QVERIFY(machine()->isCPUFanOn());
    QVERIFY(catcher.contains("CPU Fan : On", LogLevel::Event));
    refreshCpu("20000");
    QVERIFY(!machine()->isCPUFanOn());
    settings->setIsCPUFanManagementOn(false);
}

// On the desktop the constructor sets the boiler temperatures and the timer reads nothing.
void TestInputsCheck::desktopReadsNothing()
{
    // All three files hold valid readings, so the zeros expected below mean that nothing was read,
    // not that there was nothing to read.
    writeKernelFile(TemperatureFile, "45678\n");
    writeKernelFile(FrequencyFile, "996500\n");
    writeKernelFile(TripPointFile, "90000\n");
    // Has to come before the object is built, since the constructor already depends on the
    // platform.
    static_cast<TestCoreEnvironment *>(gCoreEnv)->setPlatform(HardwareEnvironment::PlatformDesktop);
    // Shorter timer periods keep the wait for two ticks brief. The factor is global, so it is set
    // back to 1 once the object is gone.
    TimerScale::setFactor(0.01);
    {
        InputsCheck check;
        QCOMPARE(check.eSBoilerMeasuredTemp(), 955);
        QCOMPARE(check.steamBoilerMeasuredTemp(), 0);
        QCOMPARE(check.iNBoilerMeasuredTemp(), 0);
        LogCatcher catcher;
        QSignalSpy ticks(&check.refreshTimer(), &QTimer::timeout);
        check.startReadingAllInputs();
        QTRY_VERIFY(ticks.count() >= 2);
        // After the timer's own ticks, both refreshes are also called directly, so the result does
        // not depend on what the timer triggers.
        check.refreshCpuInputs();
        check.refreshABInputs();
        QCOMPARE(check.CPUTemperature(), 0);
        QCOMPARE(check.cpuFreq(), 0);
        QVERIFY(!check.isCPUTempNearTripPoint());
        QVERIFY(!catcher.contains(RequestLine));
        QVERIFY(!catcher.contains("CPU Temperature"));
    }
    TimerScale::setFactor(1);
}

void TestInputsCheck::boilerSetters_data()
{
    QTest::addColumn<int>("boiler"); // 0 steam, 1 espresso, 2 instant

    QTest::newRow("steam") << 0;
    QTest::newRow("espresso") << 1;
    QTest::newRow("instant") << 2;
}

// A temperature is announced on change; every call is a sample.
void TestInputsCheck::boilerSetters()
{
    QFETCH(int, boiler);

    InputsCheck check;
    using Setter = void (InputsCheck::*)(int);
    using Reader = int (InputsCheck::*)() const;
    // Setters, readers and the signals chosen below all follow the boiler numbers of the data
    // rows; their order must stay the same.
    Setter const setters[] = { &InputsCheck::setSteamBoilerMeasuredTemp, &InputsCheck::setESBoilerMeasuredTemp,
        &InputsCheck::setINBoilerMeasuredTemp };
    Reader const readers[] = { &InputsCheck::steamBoilerMeasuredTemp, &InputsCheck::eSBoilerMeasuredTemp,
        &InputsCheck::iNBoilerMeasuredTemp };
    Setter const setter = setters[boiler];
    Reader const reader = readers[boiler];
    // The conditional needs one common type, so this works as long as the three signals have the
    // same parameters.
    QSignalSpy changed(&check,
        boiler == 0       ? &InputsCheck::steamBoilerMeasuredTempChanged
            : boiler == 1 ? &InputsCheck::eSBoilerMeasuredTempChanged
                          : &InputsCheck::iNBoilerMeasuredTempChanged);
    QSignalSpy samples(&check,
        boiler == 0       ? &InputsCheck::newSTTemperatureSampleReady
            : boiler == 1 ? &InputsCheck::newESTemperatureSampleReady
                          : &InputsCheck::newINTemperatureSampleReady);
    LogCatcher catcher;
    (check.*setter)(912);
    (check.*setter)(912);
    QCOMPARE((check.*reader)(), 912);
    // The second call brings the same 912: no change to announce, but one more sample, which the
    // averages rely on to weigh a steady temperature.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(samples.count(), 2);
    QCOMPARE(samples.at(1).at(0).toInt(), 912);
    // This debug line belongs to the espresso setter; for the other two boilers it must be absent.
    QCOMPARE(
        catcher.contains("void InputsCheck::setESBoilerMeasuredTemp(int)  eSBoilerMeasuredTemp:  912", LogLevel::Debug),
        boiler == 1);
}

void TestInputsCheck::vacuumStatuses()
{
    InputsCheck check;
    QSignalSpy pressure(&check, &InputsCheck::vacuumPressureStatusChanged);
    QSignalSpy first(&check, &InputsCheck::vacuumFirstPressurizationStatusChanged);
    // The status is kept as a number while the signal carries a bool: 2 reads back as 2 but is
    // announced as true. The repeated 2 is silent, so 2, 2, 0 gives two signals.
    check.setVacuumPressureStatus(2);
    QCOMPARE(check.vacuumPressureStatus(), 2);
    QCOMPARE(check.property("vacuumPressureStatus").toInt(), 2);
    check.setVacuumPressureStatus(2);
    check.setVacuumPressureStatus(0);
    QCOMPARE(pressure.count(), 2);
    QCOMPARE(pressure.at(0).at(0).toBool(), true);
    QCOMPARE(pressure.at(1).at(0).toBool(), false);
    check.setFirstPressurizzationStatus(1);
    check.setFirstPressurizzationStatus(1);
    QCOMPARE(check.vacuumFirstPressurizationStatus(), 1);
    QCOMPARE(first.count(), 1);
    QCOMPARE(first.at(0).at(0).toBool(), true);

    QSignalSpy cup(&check, &InputsCheck::cupSensorChanged);
    check.setCupSensor(true);
    check.setCupSensor(true);
    // Set as a bool, read as a number.
    QCOMPARE(check.cupSensor(), 1);
    check.setCupSensor(false);
    QCOMPARE(cup.count(), 2);
}

// Lines 95 and 504 to 510 are kept, on change; line 95 is the connectivity switch; others are ignored.
void TestInputsCheck::gpioLines()
{
    InputsCheck check;
    QSignalSpy changed(&check, &InputsCheck::gpioChanged);
    // Announced once; the repeat with the same value is not.
    check.setGpioCurrentVal(95, 1);
    check.setGpioCurrentVal(95, 1);
    QCOMPARE(check.connectivitySwitch(), 1);
    check.setGpioCurrentVal(504, 1);
    check.setGpioCurrentVal(510, 1);
    check.setGpioCurrentVal(510, 0);
    // Every line starts low.
    check.setGpioCurrentVal(507, 0);
    // 503 and 511 are the direct neighbours of the kept range and 100 lies far from it. An ignored
    // line is not stored either, so it goes on reading 0.
    check.setGpioCurrentVal(100, 1);
    check.setGpioCurrentVal(503, 1);
    check.setGpioCurrentVal(511, 1);
    QCOMPARE(check.gpioCurrentVal(100), 0);
    QCOMPARE(check.gpioCurrentVal(504), 1);
    QList<QList<int>> events;
    for (QList<QVariant> const &event : qAsConst(changed))
        events.append({ event.at(0).toInt(), event.at(1).toInt() });
    // The full list in order also proves the silent calls: the repeated 95, the 507 that was
    // already low and the three ignored lines leave no entry.
    QCOMPARE(events, (QList<QList<int>> { { 95, 1 }, { 504, 1 }, { 510, 1 }, { 510, 0 } }));

    // The machine hands its edges over.
    machine()->onGpioRising(95);
    // A rising edge reported to the machine arrives as 1 in its own InputsCheck, a falling one as
    // 0.
    QCOMPARE(inputs()->connectivitySwitch(), 1);
    machine()->onGpioFalling(95);
    QCOMPARE(inputs()->connectivitySwitch(), 0);
}

// Each boiler's handler gets the samples of its own boiler, one per board answer, and publishes their mean.
void TestInputsCheck::averagesFedByTheInputs()
{
    BoilerTemperatureAverageHandler *espresso = machine()->boilerAverageHandler(Machine::EspressoBoilerAverage);
    BoilerTemperatureAverageHandler *instant = machine()->boilerAverageHandler(Machine::InstantBoilerAverage);
    BoilerTemperatureAverageHandler *steam = machine()->boilerAverageHandler(Machine::SteamBoilerAverage);
    // Earlier tests have already fed these handlers through the shared inputs, so they are reset
    // to make the means count just the samples sent here.
    for (BoilerTemperatureAverageHandler *handler : { espresso, instant, steam }) {
        handler->stop();
        handler->init();
    }
    QSignalSpy samples(inputs(), &InputsCheck::newSTTemperatureSampleReady);
    m_fixture->bench.sendFromBoard(SendInput, inputAnswer({}, 1200, 955, 800, 0));
    // Waiting for each answer makes sure that both have been handled before the means are
    // compared.
    QTRY_COMPARE(samples.count(), 1);
    m_fixture->bench.sendFromBoard(SendInput, inputAnswer({}, 1201, 956, 801, 0));
    QTRY_COMPARE(samples.count(), 2);
    inputs()->setESBoilerMeasuredTemp(956);
    // The samples are 955, 956 and the repeated 956 set directly. The means are cut off: 955.67
    // gives 955, and below 1601 / 2 gives 800 and 2401 / 2 gives 1200.
    QCOMPARE(espresso->average(), 955); // 2867 / 3
    QCOMPARE(instant->average(), 800);
    QCOMPARE(steam->average(), 1200);

    QSignalSpy published(espresso, &BoilerTemperatureAverageHandler::notifyBoilerTemperatureEvent);
    // Starting drops the samples gathered so far: the published value is 901 alone, whereas a mean
    // with the three earlier ones would be 3768 / 4 = 942.
    espresso->start(30);
    inputs()->setESBoilerMeasuredTemp(901);
    QTRY_COMPARE(published.count(), 1);
    QCOMPARE(published.at(0).at(0).toInt(), 901);
    espresso->stop();
    // Started once more with the default so that the short period of 30 does not stay with the
    // shared handler.
    espresso->start(BoilerTemperatureAverageHandler::DefaultPeriod);
    espresso->stop();
}

// Runs the tests with a core application and no GUI; its event loop carries the timers and the
// board messages that the tests wait for.
QTEST_GUILESS_MAIN(TestInputsCheck)

#include "tst_inputscheck.moc"
