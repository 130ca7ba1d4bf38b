/*
 * Drives long-running test procedures against a simulated bus and follows them through their log
 * lines, signals and counter file. The file holds the number of completed attempts: its presence
 * marks a test as running, the next attempt is its count plus one, and stopping removes it. The
 * tests therefore write, read or delete it to place a procedure anywhere in its schedule. Attempts
 * and pauses run from the event loop, so results are awaited with QTRY macros and long pauses are
 * shortened by a timer factor. A scripted procedure replaces the cup catcher where outcome and
 * number of attempts must be controlled, and the last test repeats start and stop from QML.
 */
#include "BeverageFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "SimulatedCanBus.h"
#include "TestErogationProtocol.h"

#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include "cupsensor/AbstractCupSensor.h"
#include "erogation/ErogationManager.h"
#include "erogation/testprocedures/CupCatcher.h"
#include "erogation/testprocedures/ProcedureManager.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"
#include "reboot/RebootManager.h"

#include "LogLevel.h"
#include "Path.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using core::test::ProcedureManager;
using core::test::procedures::CupCatcher;
using core::test::procedures::TestProcedure;
using F = FailureCommonList;

namespace {

constexpr int NoCupRaw = 200;
constexpr int Column1Gripper = 1750;

// The counter file's bytes for a count: one signed 16-bit value, high byte first.
QByteArray counterBytes(int count)
{
    QByteArray bytes;
    // For 9998, which is 0x270e, this gives the bytes 0x27 and 0x0e; 5 gives 0x00 and 0x05. The
    // largest count used, 9999, fits well within the signed 16 bits.
    bytes.append(char((count >> 8) & 0xff));
    bytes.append(char(count & 0xff));
    return bytes;
}

// A file that is missing or can't be opened gives the same empty result as an empty one, so tests
// that care about existence ask QFile::exists().
QByteArray fileBytes(QString const &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the old content completely and is false when the file can't be opened or takes fewer
// bytes. The file is closed on return, so the code under test reads the full content.
bool writeBytes(QString const &name, QByteArray const &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A procedure whose attempts answer the outcomes given, without pause unless one is set; a hook runs inside
// each attempt.
class ScriptedProcedure : public TestProcedure
{
public:
    // Built anew on each call, so a changed maxAttempts takes effect. The counter file has its own
    // name, which keeps it apart from the cup catcher's.
    Config config() const override
    {
        return { QStringLiteral("Scripted"), maxAttempts, QStringLiteral("scripted.dat") };
    }
    // The attempt is counted before the hook runs, so it counts even if the hook stops the
    // procedure. The outcome is returned in that case too.
    int execute() override
    {
        ++attempts;
        if (duringAttempt)
            duringAttempt();
        return outcome;
    }
    std::chrono::seconds pauseAfter() const override { return pause; }

    quint16 maxAttempts = 3;
    // By default a run goes on until maxAttempts ends it; set OutcomeStop to end it after one
    // attempt.
    int outcome = OutcomeContinue;
    std::chrono::seconds pause { 0 };
    std::function<void()> duringAttempt;
    int attempts = 0;
};

// A loaded configuration with the machine on the simulated board, a cup sensor seeing no cup, and the claw's
// gripper position set for column 1 only: an attempt on column 2 moves nothing.
class Fixture
{
public:
    Fixture()
        : beverage(settings(), CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule)
    {
        Machine *machine = beverage.machine();
        machine->erogationManager()->setActuatorBoardConfigured(true);
        machine->initMulticupFailures();
        // The sensor has to be created before a raw value can be handed to it on the next line.
        environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated);
        environment()->cupSensor()->onRawValueChangedFromProtocol(NoCupRaw);
        // The cup type carries the gripper position, and column 1 gets it by pointing to this cup.
        // Column 2 is given no cup, which runsOnTheSchedule() uses to show an attempt without bus
        // traffic.
        auto *cup = new multicup::MulticupCup(QStringLiteral("cup"), Column1Gripper, false, 1);
        machine->multicupManager()->setCupTypes({ cup });
        auto *column1 = new multicup::Column(1);
        column1->setMulticupCup(cup);
        machine->multicupManager()->setColumns({ column1, new multicup::Column(2) });
    }

    static std::unique_ptr<TestCoreSettings> settings()
    {
        auto made = std::make_unique<TestCoreSettings>();
        made->erogationProtocolFactory = [] { return new TestErogationProtocol; };
        return made;
    }

    TestCoreEnvironment *environment() { return beverage.recipes().environment(); }
    Machine *machine() const { return beverage.machine(); }
    ProcedureManager *manager() { return environment()->testProcedureManager(); }
    CupCatcher *cupCatcher()
    {
        // QQmlListProperty is read through its own function pointer, which takes the address of
        // the list, hence the local variable. The cup catcher is expected at index 0; another type
        // there would give null.
        QQmlListProperty<TestProcedure> list = manager()->procedures();
        return qobject_cast<CupCatcher *>(list.at(&list, 0));
    }
    // Needs the global path to be set: schedule() calls initTestPaths() first, the other tests
    // build a Fixture before they ask for the file. tempPath() ends with a separator, so the name
    // is simply appended.
    static QString counterFile() { return path->tempPath() + QStringLiteral("cupcatcher.dat"); }

    // Declared before the beverage fixture, so the bus exists when the environment is built and is
    // still there when it is torn down.
    SimulatedCanBus bus;
    BeverageFixture beverage;
};

} // namespace

// The endurance tests of the technician menu: the cup catcher's schedule, its counter file across reboots, its
// ends, and the manager as QML sees it.
class TestTestProcedures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so the simulation is on by
    // the time the body builds its Fixture.
    void init() { zttools::envvar::EnvVars::CanBusSimulation.set(true); }
    void cleanup()
    {
        // Runs after a failed test too; a factor left at 0.0002 would otherwise shorten the pauses
        // of the tests that follow.
        TimerScale::setFactor(1);
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
    }
    void schedule_data();
    void schedule();
    void runsOnTheSchedule();
    void rebootAndRestart();
    void lastAttempt();
    void stops_data();
    void stops();
    void refusedStarts();
    void attemptsAndLimit();
    void stoppedDuringAttempt();
    void qmlListsAndPresses();
};

void TestTestProcedures::schedule_data()
{
    // The file holds completed attempts and the row describes the next one. The daily number is
    // the remainder by 110 plus one: 109 gives 110, 110 gives 1 again, and 9998 leaves 98 and so
    // gives 99.
    QTest::addColumn<int>("completed");
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("pause");
    QTest::newRow("first") << 0 << 1 << 1 << 90;
    QTest::newRow("second") << 1 << 2 << 1 << 300;
    QTest::newRow("sixth, column 2") << 5 << 6 << 2 << 60;
    // 50400 s are 14 hours. The row also shows that the column doesn't follow from odd and even:
    // attempt 67 uses column 2, attempt 1 column 1.
    QTest::newRow("longest pause") << 66 << 67 << 2 << 50400;
    QTest::newRow("110th") << 109 << 110 << 2 << 900;
    QTest::newRow("111th uses row 1") << 110 << 1 << 1 << 90;
    QTest::newRow("9999th") << 9998 << 99 << 1 << 60;
}

void TestTestProcedures::schedule()
{
    QFETCH(int, completed);
    QFETCH(int, daily);
    QFETCH(int, column);
    QFETCH(int, pause);
    // The schedule needs nothing of the machine.
    QTemporaryDir root;
    // Points the global path at a folder of its own, as no Fixture does it here. The catcher can
    // then stand alone on the stack.
    initTestPaths(root);
    CupCatcher cupCatcher;
    CupCatcher *catcher = &cupCatcher;
    QCOMPARE(catcher->config().name, QStringLiteral("Cup catcher"));
    QCOMPARE(catcher->config().maxAttempts, quint16(9999));
    QCOMPARE(catcher->counterFilePath(), path->tempPath() + QStringLiteral("cupcatcher.dat"));
    // Without a file the read fails; once the two bytes are written, the same call succeeds and
    // the schedule values below follow from the count.
    QVERIFY(!catcher->readCounter());
    QVERIFY(writeBytes(Fixture::counterFile(), counterBytes(completed)));
    LogCatcher log;
    QVERIFY(catcher->readCounter());
    QVERIFY(log.contains(QStringLiteral("Attempts completed read: %1").arg(completed), LogLevel::Info));
    QCOMPARE(catcher->dailyAttempt(), daily);
    QCOMPARE(catcher->currentColumn(), column);
    QCOMPARE(catcher->pauseAfter(), std::chrono::seconds(pause));
    QCOMPARE(catcher->attemptInfo(), QStringLiteral("Running test %1 of 110").arg(daily));
}

// Attempt 1 at once on column 1, its pause, 1 saved, attempt 2; column 2 has no gripper position, so its attempt
// moves nothing; the technician's press stops the test and removes the file.
void TestTestProcedures::runsOnTheSchedule()
{
    // The 90 s pause takes 0.9 s, which fits the five seconds that QTRY_VERIFY waits by default.
    TimerScale::setFactor(0.01);
    Fixture fixture;
    ProcedureManager *manager = fixture.manager();
    CupCatcher *catcher = fixture.cupCatcher();
    // With no counter file there is nothing to resume, so init() leaves the manager idle.
    manager->init();
    QVERIFY(!manager->runningProcedure());
    QCOMPARE(catcher->timeLeft(), std::chrono::seconds(0));
    QSignalSpy running(manager, &ProcedureManager::runningProcedureChanged);
    QList<qint64> left;
    connect(catcher, &TestProcedure::timeLeftChanged, catcher, [&] { left.append(catcher->timeLeft().count()); });
    LogCatcher log;

    // Taken before the press, so a higher number afterwards proves that attempt 1 really wrote to
    // the bus.
    int const framesBefore = fixture.bus.framesWritten();
    manager->itemPressed(0);
    QCOMPARE(manager->runningProcedure(), catcher);
    QCOMPARE(running.count(), 1);
    // The file with count 0 exists as soon as the press returns, before any attempt has finished.
    QCOMPARE(fileBytes(Fixture::counterFile()), counterBytes(0));
    QVERIFY(log.contains(QStringLiteral("Starting test: Cup catcher"), LogLevel::Info));
    // Outcome 1 is the one that lets the test go on; 0 ends it, and 2 appears in the reboot test.
    QTRY_VERIFY(log.contains(QStringLiteral("Attempt: 1 Outcome: 1 Pause: 90s"), LogLevel::Info));
    QVERIFY(fixture.bus.framesWritten() > framesBefore);
    QVERIFY(!log.contains(QStringLiteral("Communication with AB timeout")));
    QTRY_VERIFY(!left.isEmpty());
    QVERIFY2(left.first() > 0 && left.first() <= 90, qPrintable(QString::number(left.first())));
    QCOMPARE(catcher->attemptInfo(), QStringLiteral("Running test 1 of 110"));

    QTRY_VERIFY(log.contains(QStringLiteral("Attempt: 2 Outcome: 1 Pause: 300s"), LogLevel::Info));
    QVERIFY(log.contains(QStringLiteral("Attempts completed saved: 1"), LogLevel::Info));
    // Attempt 2 has run, yet the file still says 1: an attempt is counted after its pause. A
    // restart at this point would therefore run attempt 2 again.
    QCOMPARE(fileBytes(Fixture::counterFile()), counterBytes(1));
    QCOMPARE(catcher->attemptInfo(), QStringLiteral("Running test 2 of 110"));

    // A press on the running entry stops it. The count goes with the file, so the info text falls
    // back to test 1.
    manager->itemPressed(0);
    QVERIFY(!QFile::exists(Fixture::counterFile()));
    QVERIFY(!manager->runningProcedure());
    QCOMPARE(running.count(), 2);
    QCOMPARE(catcher->timeLeft(), std::chrono::seconds(0));
    QCOMPARE(catcher->attemptInfo(), QStringLiteral("Running test 1 of 110"));
    QCOMPARE(log.count(QStringLiteral("Stopping test: Cup catcher"), LogLevel::Info), 1);

    // Found at start-up with 5 done: attempt 6 runs on column 2, which has no gripper position.
    QVERIFY(writeBytes(Fixture::counterFile(), counterBytes(5)));
    int const framesAfter = fixture.bus.framesWritten();
    manager->init();
    QTRY_VERIFY(log.contains(QStringLiteral("Attempt: 6 Outcome: 1 Pause: 60s"), LogLevel::Info));
    // The same number of frames as before init() shows that attempt 6, on column 2, sent nothing
    // and still ended with outcome 1.
    QCOMPARE(fixture.bus.framesWritten(), framesAfter);
    manager->itemPressed(0);
}

// Attempt 110 asks for a reboot after its pause with 110 saved; after the restart the next attempt is 111 on
// row 1.
void TestTestProcedures::rebootAndRestart()
{
    TimerScale::setFactor(0.0002); // 900 s in 180 ms
    Fixture fixture;
    CupCatcher *catcher = fixture.cupCatcher();
    QSignalSpy reboot(fixture.machine()->rebootManager(), &RebootManager::systemRebootsMessage);
    // With 109 completed the next attempt is 110, the last of a round.
    QVERIFY(writeBytes(Fixture::counterFile(), counterBytes(109)));
    LogCatcher log;
    fixture.manager()->init();
    QTRY_VERIFY(log.contains(QStringLiteral("Attempt: 110 Outcome: 2 Pause: 900s"), LogLevel::Info));
    QTRY_COMPARE(reboot.count(), 1);
    // The new count is already in the file when the reboot request is seen, so the round isn't
    // repeated after the restart.
    QCOMPARE(fileBytes(Fixture::counterFile()), counterBytes(110));
    // The procedure is not stopped by the reboot request: it still counts as initiated and its
    // file stays, which is what lets it resume. The single "Attempt:" line shows that it doesn't
    // run on in the meantime.
    QVERIFY(catcher->initiated());
    QCOMPARE(catcher->timeLeft(), std::chrono::seconds(0));
    QCOMPARE(log.count(QStringLiteral("Attempt:")), 1);

    // The restarted application's manager resumes with the next attempt.
    ProcedureManager restarted;
    QQmlListProperty<TestProcedure> list = restarted.procedures();
    TestProcedure *resumed = list.at(&list, 0);
    // Checked before init(): the counter file alone makes the procedure count as running. init()
    // then sets the attempt going.
    QCOMPARE(restarted.runningProcedure(), resumed);
    restarted.init();
    QTRY_VERIFY(log.contains(QStringLiteral("Attempt: 111 Outcome: 1 Pause: 90s"), LogLevel::Info));
    QCOMPARE(resumed->attemptInfo(), QStringLiteral("Running test 1 of 110"));
    // Ends the resumed test, so that nothing is left waiting when this second manager is
    // destroyed.
    resumed->stop();
}

// Attempt 9999 is the last: the test stops right after it, without its pause.
void TestTestProcedures::lastAttempt()
{
    // No timer factor is set here: a real pause of 60 s would outlast the wait below, so the test
    // passes only if the pause is skipped.
    Fixture fixture;
    QVERIFY(writeBytes(Fixture::counterFile(), counterBytes(9998)));
    LogCatcher log;
    fixture.manager()->init();
    QTRY_VERIFY(log.contains(QStringLiteral("Stopping test: Cup catcher"), LogLevel::Info));
    // The line still names the 60 s of the schedule, although they are not waited for.
    QVERIFY(log.contains(QStringLiteral("Attempt: 9999 Outcome: 1 Pause: 60s"), LogLevel::Info));
    QVERIFY(!QFile::exists(Fixture::counterFile()));
    QVERIFY(!fixture.manager()->runningProcedure());
    QCOMPARE(fixture.cupCatcher()->timeLeft(), std::chrono::seconds(0));
}

void TestTestProcedures::stops_data()
{
    // The cause is a keyword that stops() compares with its own literals, so the two have to
    // match. The attempt line is the one to wait for, and is empty where no attempt may run.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("attemptLine");
    QTest::newRow("module error at the start of an attempt") << "error before"
                                                             << "Attempt: 1 Outcome: 0 Pause: 90s";
    QTest::newRow("module error during the pause") << "error"
                                                   << "Attempt: 1 Outcome: 1 Pause: 90s";
    QTest::newRow("technician") << "press"
                                << "Attempt: 1 Outcome: 1 Pause: 90s";
    QTest::newRow("counter file gone") << "remove"
                                       << "Attempt: 1 Outcome: 1 Pause: 90s";
    QTest::newRow("counter file short") << "short"
                                        << "";
}

// Every end of a running test: the file goes, nothing more runs.
void TestTestProcedures::stops()
{
    QFETCH(QString, cause);
    QFETCH(QString, attemptLine);
    TimerScale::setFactor(0.005); // 90 s in 450 ms
    Fixture fixture;
    Machine *machine = fixture.machine();
    CupCatcher *catcher = fixture.cupCatcher();
    fixture.manager()->init();
    LogCatcher log;
    if (cause == QLatin1String("error before"))
        machine->setFailureState(F::FailureMCDModuleError, 1, true);
    // One byte is too short for a count. The file is found by init(), can't be read, and the test
    // is stopped and the file removed without an attempt.
    if (cause == QLatin1String("short")) {
        QVERIFY(writeBytes(Fixture::counterFile(), QByteArray(1, '\0')));
        fixture.manager()->init();
    } else {
        QVERIFY(catcher->start());
    }
    // The attempt line shows that the attempt is over, so the cause applied next meets the
    // procedure in its 450 ms pause.
    if (!attemptLine.isEmpty())
        QTRY_VERIFY(log.contains(attemptLine, LogLevel::Info));
    if (cause == QLatin1String("error"))
        machine->setFailureState(F::FailureMCDModuleError, 1, true);
    else if (cause == QLatin1String("press"))
        fixture.manager()->itemPressed(0);
    else if (cause == QLatin1String("remove"))
        QVERIFY(QFile::remove(Fixture::counterFile()));
    QTRY_COMPARE(log.count(QStringLiteral("Stopping test: Cup catcher"), LogLevel::Info), 1);
    QVERIFY(!QFile::exists(Fixture::counterFile()));
    QVERIFY(!catcher->initiated());
    QCOMPARE(catcher->timeLeft(), std::chrono::seconds(0));
    // Nothing follows: no pause runs, no further attempt, no second stop.
    QTest::qWait(600);
    // The 600 ms waited are longer than the scaled pause of 450 ms, so a pause left armed would
    // have led to a second attempt by now.
    QCOMPARE(log.count(QStringLiteral("Attempt:")), attemptLine.isEmpty() ? 0 : 1);
    QCOMPARE(log.count(QStringLiteral("Stopping test: Cup catcher")), 1);
}

// start() refuses a running test and a counter file that cannot be made; presses outside the list do nothing.
void TestTestProcedures::refusedStarts()
{
    Fixture fixture;
    ProcedureManager *manager = fixture.manager();
    CupCatcher *catcher = fixture.cupCatcher();
    // Written without calling init(): the file is enough for start() to refuse, and the count of 7
    // is left as it was.
    QVERIFY(writeBytes(Fixture::counterFile(), counterBytes(7)));
    QVERIFY(!catcher->start());
    QCOMPARE(fileBytes(Fixture::counterFile()), counterBytes(7));
    // The list holds one procedure, so 1 is just past its end and -1 lies before its start.
    manager->itemPressed(1);
    manager->itemPressed(-1);
    QCOMPARE(fileBytes(Fixture::counterFile()), counterBytes(7));
    QVERIFY(QFile::remove(Fixture::counterFile()));

    // The temporary folder is a file: no counter file, nothing runs.
    QString const folder = path->tempPath();
    QVERIFY(QDir(folder).removeRecursively());
    // The path ends with a separator; cutting it off gives the folder's own name, which now
    // becomes a file. Nothing below it can be created any more.
    QVERIFY(writeBytes(folder.chopped(1), "x"));
    QSignalSpy running(manager, &ProcedureManager::runningProcedureChanged);
    LogCatcher log;
    manager->itemPressed(0);
    QVERIFY(!catcher->initiated());
    QVERIFY(!manager->runningProcedure());
    QCOMPARE(running.count(), 0);
    // The starting line is logged before the file is tried, so it appears even for a start that
    // fails; the manager's signal does not.
    QVERIFY(log.contains(QStringLiteral("Starting test: Cup catcher"), LogLevel::Info));
    QVERIFY(!log.contains(QStringLiteral("Resuming test")));
}

// Outcome 1 goes on until the maximum, outcome 0 ends at once; resume() without a file refuses.
void TestTestProcedures::attemptsAndLimit()
{
    // Not used by name, but it sets up the environment and the temporary folder where the scripted
    // counter file goes.
    Fixture fixture;
    ScriptedProcedure procedure;
    QVERIFY(!procedure.resume());
    QSignalSpy initiated(&procedure, &TestProcedure::initiatedChanged);
    QVERIFY(procedure.start());
    QCOMPARE(initiated.count(), 1);
    // Attempts run from the event loop, so the end has to be awaited. The second initiatedChanged
    // belongs to this end, the first to start().
    QTRY_VERIFY(!procedure.initiated());
    QCOMPARE(procedure.attempts, 3);
    QCOMPARE(initiated.count(), 2);

    procedure.attempts = 0;
    procedure.outcome = TestProcedure::OutcomeStop;
    // Accepted again because the first run removed its counter file when it reached the maximum of
    // 3.
    QVERIFY(procedure.start());
    QTRY_VERIFY(!procedure.initiated());
    QCOMPARE(procedure.attempts, 1);
}

// The technician stops the test while an attempt waits for the board: no pause is armed afterwards.
void TestTestProcedures::stoppedDuringAttempt()
{
    Fixture fixture;
    ScriptedProcedure procedure;
    procedure.pause = std::chrono::seconds(60);
    // Stops the procedure from inside execute(), which afterwards still returns the outcome to go
    // on. The caller has to notice the stop before it arms the 60 s pause; a time left above zero
    // would give it away.
    procedure.duringAttempt = [&procedure] { procedure.stop(); };
    LogCatcher log;
    QVERIFY(procedure.start());
    QTRY_COMPARE(procedure.attempts, 1);
    QVERIFY(!procedure.initiated());
    QCOMPARE(procedure.timeLeft(), std::chrono::seconds(0));
    QCOMPARE(log.count(QStringLiteral("Stopping test: Scripted")), 1);
    QVERIFY(log.contains(QStringLiteral("Attempt: 1 Outcome: 1 Pause: 60s")));
}

// The menu lists the procedures, reads their state and presses them through the context property.
void TestTestProcedures::qmlListsAndPresses()
{
    Fixture fixture;
    // No gripper positions: the claw stays still and nothing logs.
    fixture.machine()->multicupManager()->setColumns({});
    ProcedureManager *manager = fixture.manager();
    // Registered before the component is loaded, since the import and the typed properties need
    // the names. QML may hold such objects but not create them; the message is checked at the end.
    qmlRegisterUncreatableType<TestProcedure>("com.zt", 1, 0, "TestProcedure",
        QStringLiteral("core::test::procedures::TestProcedure cannot be instantiated in QML"));
    qmlRegisterUncreatableType<ProcedureManager>("com.zt", 1, 0, "TestProcManager",
        QStringLiteral("core::test::ProcedureManager cannot be instantiated in QML"));
    // Lives outside the block below, so warnings raised while the engine is torn down are caught
    // as well.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        // Set before the component is created, because the bindings read it at once. The engine
        // doesn't take ownership of the manager.
        engine.rootContext()->setContextProperty(QStringLiteral("testProcManager"), manager);
        QQmlComponent component(&engine);
        // The properties are bindings, so they follow the change signals of the C++ objects
        // without being read again. The time left is bound both as an int and as text, to show
        // that it reaches QML as a plain number.
        component.setData(R"(
            import QtQml 2.15
            import com.zt 1.0
            QtObject {
                property TestProcManager manager: testProcManager
                property TestProcedure running: testProcManager.runningProcedure
                property int count: testProcManager.procedures.length
                property TestProcedure first: testProcManager.procedures[0]
                property string name: first.name
                property bool initiated: first.initiated
                property int secondsLeft: first.timeLeft
                property string left: "" + first.timeLeft
                property string info: first.attemptInfo
                function press(index) { testProcManager.itemPressed(index) }
            })",
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("count").toInt(), 1);
        QCOMPARE(root->property("name").toString(), QStringLiteral("Cup catcher"));
        QCOMPARE(root->property("initiated").toBool(), false);
        QCOMPARE(root->property("running").value<QObject *>(), nullptr);
        QCOMPARE(root->property("secondsLeft").toInt(), 0);

        // The QML function has an untyped parameter, so the argument has to be passed as a
        // QVariant. The bindings are up to date when the call returns.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "press", Q_ARG(QVariant, 0)));
        QCOMPARE(root->property("initiated").toBool(), true);
        QCOMPARE(root->property("running").value<QObject *>(), fixture.cupCatcher());
        // The time left is zero until the attempt is over and its pause begins. Timers run at
        // normal speed here, so a value from 81 to 90 is expected soon after.
        QTRY_VERIFY(root->property("secondsLeft").toInt() > 80);
        QVERIFY(root->property("secondsLeft").toInt() <= 90);
        QCOMPARE(root->property("left").toString(), QString::number(root->property("secondsLeft").toInt()));
        QCOMPARE(root->property("info").toString(), QStringLiteral("Running test 1 of 110"));

        QVERIFY(QMetaObject::invokeMethod(root.get(), "press", Q_ARG(QVariant, 0)));
        QCOMPARE(root->property("initiated").toBool(), false);
        QCOMPARE(root->property("running").value<QObject *>(), nullptr);

        QQmlComponent create(&engine);
        create.setData("import com.zt 1.0\nTestProcedure {}", QUrl());
        QCOMPARE(create.status(), QQmlComponent::Error);
        QVERIFY(create.errorString().contains(QStringLiteral("cannot be instantiated in QML")));
    }
    // Checked once the engine and its objects are gone; a warning from any step above fails the
    // test with its text.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestTestProcedures)

#include "tst_testprocedures.moc"
