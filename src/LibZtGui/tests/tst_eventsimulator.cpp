#include "TouchTargetFixture.h"

#include "GuiTestMain.h"
#include "LogManager.h"
#include "Path.h"
#include "TimerScale.h"

#include <QFileInfo>

#include <cstdlib>

// The player's touch actions on a real window: sub-commands, drags, the random tests, the simulation log and
// the board's shell script.
class TestEventSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void subCommands_data();
    void subCommands();
    void drags_data();
    void drags();
    void interruptedDrag();
    void randomClicks();
    void randomNumbers_data();
    void randomNumbers();
    void randomTests();
    void simulationLog();
    void simulationLogRefused();
    void shellScript_data();
    void shellScript();
};

namespace {

// "2 30 40;3 60 70": touch actions as sub-command, x and y.
void sendActions(EventSimulator &simulator, QString const &actions)
{
    for (QString const &action : actions.split(QLatin1Char(';'))) {
        QStringList const fields = action.split(QLatin1Char(' '));
        simulator.sendTouchEvent(static_cast<EventSimulator::SubCommand>(fields.at(0).toInt()), fields.at(1).toInt(),
            fields.at(2).toInt(), EventSimulator::BothNegative);
    }
}

QByteArray fileContent(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestEventSimulator::initTestCase()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    TimerScale::setFactor(0.01);
}

void TestEventSimulator::cleanupTestCase() { TimerScale::setFactor(1.0); }

void TestEventSimulator::subCommands_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("touches");
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QString>("logged");

    QTest::newRow("click") << "1 30 40" << QStringList { "press 30 40", "release 30 40" } << QStringList { "30 40" }
                           << "Simulated mouse release at (30,40)";
    QTest::newRow("press and release") << "2 30 40;3 30 40" << QStringList { "press 30 40", "release 30 40" }
                                       << QStringList { "30 40" } << "Simulated mouse press at (30,40)";
    QTest::newRow("second press moves") << "2 30 40;2 50 60;3 50 60"
                                        << QStringList { "press 30 40", "move 50 60", "release 50 60" }
                                        << QStringList { "30 40", "50 60" } << "Simulated mouse press at (50,60)";
    QTest::newRow("sub-command 0") << "0 30 40" << QStringList() << QStringList()
                                   << "Event simulator subcommand not recognized - subCommand: 0";
    QTest::newRow("sub-command 5") << "5 30 40" << QStringList() << QStringList()
                                   << "Event simulator subcommand not recognized - subCommand: 5";
    QTest::newRow("sub-command 100") << "100 30 40" << QStringList() << QStringList()
                                     << "Event simulator subcommand not recognized - subCommand: 100";
    // The window is 800 x 480: a point beyond it is sent at its nearest edge, and reported there.
    QTest::newRow("click outside the window")
        << "1 900 -5" << QStringList { "press 799 0", "release 799 0" } << QStringList { "799 0" }
        << "Simulated mouse press at (799,0)";
}

void TestEventSimulator::subCommands()
{
    QFETCH(QString, actions);
    QFETCH(QStringList, touches);
    QFETCH(QStringList, pressed);
    QFETCH(QString, logged);

    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    LogLineCatcher catcher;
    sendActions(fixture.simulator, actions);
    // Delivered at once, through the window system's entry.
    QCOMPARE(fixture.received(), touches);
    QCOMPARE(fixture.pressed(), pressed);
    QCOMPARE(countMessages(catcher, logged), 1);
    QVERIFY2(fixture.qmlWarnings.isEmpty(), qPrintable(fixture.qmlWarnings.text()));
}

void TestEventSimulator::drags_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QPoint>("end");

    QTest::newRow("right and down") << QPoint(50, 50) << 100 << 10 << 3 << 6 << QPoint(169, 61);
    QTest::newRow("recorded left and down") << QPoint(300, 200) << 200 << 50 << 1 << 11 << QPoint(86, 253);
    QTest::newRow("both negative") << QPoint(300, 200) << 100 << 10 << 0 << 6 << QPoint(180, 188);
    QTest::newRow("negative y") << QPoint(300, 200) << 100 << 10 << 2 << 6 << QPoint(419, 188);
    QTest::newRow("descriptor outside") << QPoint(300, 200) << 100 << 10 << 7 << 6 << QPoint(419, 211);
    QTest::newRow("vertical") << QPoint(300, 200) << 0 << 45 << 3 << 3 << QPoint(300, 260);
    QTest::newRow("zero offset") << QPoint(300, 200) << 0 << 0 << 3 << 1 << QPoint(300, 200);
}

// A press, then the drag from it: one press per tick along the line, the release at the last one.
void TestEventSimulator::drags()
{
    QFETCH(QPoint, start);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, sign);
    QFETCH(int, ticks);
    QFETCH(QPoint, end);

    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    fixture.simulator.sendTouchEvent(EventSimulator::Press, start.x(), start.y(), EventSimulator::BothNegative);
    fixture.simulator.sendTouchEvent(EventSimulator::DragAndDrop, dx, dy, static_cast<EventSimulator::SignDescriptor>(sign));
    QString const release = QStringLiteral("release %1 %2").arg(end.x()).arg(end.y());
    QTRY_COMPARE(fixture.received().last(), release);

    QStringList const pressed = fixture.pressed();
    QCOMPARE(pressed.size(), 1 + ticks);
    QCOMPARE(pressed.last(), QStringLiteral("%1 %2").arg(end.x()).arg(end.y()));
    // The points on the way reach the window as moves with the button held.
    QStringList const received = fixture.received();
    QCOMPARE(received.first(), QStringLiteral("press %1 %2").arg(start.x()).arg(start.y()));
    QCOMPARE(received.filter(QStringLiteral("press")).size(), 1);
    QCOMPARE(received.filter(QStringLiteral("release")).size(), 1);
    if (end != start)
        QCOMPARE(received.at(received.size() - 2), QStringLiteral("move %1 %2").arg(end.x()).arg(end.y()));
}

// A touch during a drag ends the drag where it is, without its release.
void TestEventSimulator::interruptedDrag()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    LogLineCatcher catcher;
    fixture.simulator.sendTouchEvent(EventSimulator::Press, 100, 100, EventSimulator::BothNegative);
    fixture.simulator.sendTouchEvent(EventSimulator::DragAndDrop, 400, 0, EventSimulator::NoneNegative);
    // At the second step of the drag, a click.
    connect(&fixture.simulator, &core::AbstractEventPlayer::pressSimulated, &fixture.simulator, [&fixture] {
        if (fixture.presses->count() == 3)
            fixture.simulator.sendTouchEvent(EventSimulator::Click, 10, 10, EventSimulator::BothNegative);
    });
    QTRY_VERIFY(fixture.received().contains(QStringLiteral("release 10 10")));
    QCOMPARE(countMessages(catcher,
                 QStringLiteral("Got new touch event before current move was finished.Ending current mouse move...")
                     .left(60)),
        1);
    int const presses = fixture.presses->count();
    QTest::qWait(30);
    QCOMPARE(fixture.presses->count(), presses);
    QCOMPARE(fixture.received().filter(QStringLiteral("release")), QStringList { QStringLiteral("release 10 10") });
}

void TestEventSimulator::randomClicks()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    std::srand(7);
    for (int i = 0; i < 400; ++i)
        fixture.simulator.randomClick();
    QCOMPARE(fixture.presses->count(), 400);
    QSet<int> xs;
    for (QList<QVariant> const &press : *fixture.presses) {
        int const x = press.at(0).toInt();
        int const y = press.at(1).toInt();
        QVERIFY2(x >= 0 && x <= 800 && y >= 0 && y <= 480, qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
        xs.insert(qMin(x / 100, 7));
    }
    // Spread over the whole width.
    QCOMPARE(xs.size(), 8);
    // Every click is a press and a release at the same point.
    QCOMPARE(fixture.received().filter(QStringLiteral("release")).size(),
        fixture.received().filter(QStringLiteral("press")).size());
}

void TestEventSimulator::randomNumbers_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("waits") << 0 << 20000;
    QTest::newRow("one value") << 5 << 5;
    QTest::newRow("around zero") << -3 << 3;
}

void TestEventSimulator::randomNumbers()
{
    QFETCH(int, min);
    QFETCH(int, max);
    std::srand(11);
    QSet<int> seen;
    for (int i = 0; i < 500; ++i) {
        int const value = EventSimulator::getRandomNo(min, max);
        QVERIFY(value >= min && value <= max);
        seen.insert(value);
    }
    QVERIFY(seen.size() == qMin(max - min + 1, 2) || seen.size() > 2);
}

// Both tests run on their timers until the simulator goes.
void TestEventSimulator::randomTests()
{
    LogLineCatcher catcher;
    {
        TouchTargetFixture fixture;
        QVERIFY(fixture.ready());
        fixture.simulator.startRandomTimeTest();
        QVERIFY(fixture.presses->isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(fixture.presses->count() >= 2, 20000);
        QCOMPARE(fixture.pressed().first(), QStringLiteral("200 200"));
        QCOMPARE(fixture.pressed().at(1), QStringLiteral("200 200"));
        QVERIFY(countMessages(catcher, QStringLiteral("Random time click, time to wait before next random time click:")) >= 2);
    }
    {
        TouchTargetFixture fixture;
        QVERIFY(fixture.ready());
        fixture.simulator.startHopperTest();
        QVERIFY(fixture.presses->isEmpty());
        QTRY_VERIFY(fixture.presses->count() >= 3);
        for (QList<QVariant> const &press : *fixture.presses)
            QVERIFY(press.at(0).toInt() <= 800 && press.at(1).toInt() <= 480);
    }
}

// Test steps and the event and failure lines go to the simulation log while a script plays, and only then.
void TestEventSimulator::simulationLog()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    QString const folder = Path::instance()->canTestPath();
    QVERIFY2(folder.startsWith(fixture.environment.root().path()), qPrintable(folder));
    QVERIFY(QDir().mkpath(folder));
    QString const log = folder + QStringLiteral("test.dat");

    emit LogManager::instance()->eventLogged(QStringLiteral("before\n"));
    QVERIFY(!QFile::exists(log));

    QString const path = fixture.script({ QStringLiteral("* * PRINT \"Test cycle START\""), QStringLiteral("* * DELAY 100000") });
    fixture.simulator.startPlayingInfinitely(path);
    emit LogManager::instance()->eventLogged(QStringLiteral("an event\n"));
    emit LogManager::instance()->failureLogged(QStringLiteral("a failure\n"));
    fixture.simulator.stopPlaying();
    emit LogManager::instance()->eventLogged(QStringLiteral("after\n"));
    QCOMPARE(fileContent(log), QByteArray("Test Step: Test cycle START\nan event\na failure\n"));
}

void TestEventSimulator::simulationLogRefused()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(!QFileInfo::exists(Path::instance()->canTestPath()));
    LogLineCatcher catcher;
    QString const path = fixture.script({ QStringLiteral("* * PRINT \"one\""), QStringLiteral("x y TS_SIMULATE_TOUCH_EVENT 1 5 6 0") });
    QVERIFY(fixture.playToEnd(path, 1));
    QCOMPARE(countMessages(catcher, QStringLiteral("Couldn't open log file ")), 1);
    // Playback goes on.
    QCOMPARE(fixture.pressed(), QStringList { QStringLiteral("5 6") });
}

void TestEventSimulator::shellScript_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("permissions");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("logged");

    int const ownerOnly = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTest::newRow("board, owner only") << HardwareEnvironment::PlatformBoard << ownerOnly << true
                                       << "m_shellScript.start (not start detached) ";
    QTest::newRow("board, readable by all")
        << HardwareEnvironment::PlatformBoard << int(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther) << true
        << "m_shellScript.start (not start detached) ";
    QTest::newRow("board, group-writable") << HardwareEnvironment::PlatformBoard
                                           << int(ownerOnly | QFileDevice::WriteGroup) << false << "Shell script not started";
    QTest::newRow("board, writable by others") << HardwareEnvironment::PlatformBoard
                                               << int(ownerOnly | QFileDevice::WriteOther) << false << "Shell script not started";
    QTest::newRow("board, missing") << HardwareEnvironment::PlatformBoard << 0 << false << "Shell script not started";
    QTest::newRow("desktop") << int(HardwareEnvironment::PlatformDesktop) << ownerOnly << false << QString();
}

void TestEventSimulator::shellScript()
{
    QFETCH(int, platform);
    QFETCH(int, permissions);
    QFETCH(bool, runs);
    QFETCH(QString, logged);

    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    fixture.environment.environment()->setPlatform(platform);
    fixture.environment.environment()->setOperatingSystem(HardwareEnvironment::Linux);
    QString const folder = Path::instance()->canTestPath();
    QVERIFY(QDir().mkpath(folder));
    QString const marker = folder + QStringLiteral("ran.txt");
    if (permissions != 0) {
        QFile script(folder + QStringLiteral("test.sh"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("echo \"$0\" >> \"" + marker.toUtf8() + "\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::Permissions(permissions)));
    }
    LogLineCatcher catcher;
    QString const path = fixture.script({ QStringLiteral("* * DELAY 100000") });
    fixture.simulator.startPlaying(path, 1);
    if (!logged.isEmpty())
        QCOMPARE(countMessages(catcher, logged), 1);
    QCOMPARE(countMessages(catcher, QStringLiteral("m_shellScript.start")), runs ? 1 : 0);
    if (runs)
        QTRY_COMPARE(fileContent(marker), QByteArray(folder.toUtf8() + "test.sh\n"));
    fixture.simulator.stopPlaying();
    bool const board = platform == HardwareEnvironment::PlatformBoard;
    QCOMPARE(countMessages(catcher, QStringLiteral("m_shellScript.kill() ")), board ? 1 : 0);
    if (!runs)
        QVERIFY(!QFile::exists(marker));
}

ZT_GUI_TEST_MAIN(TestEventSimulator)
#include "tst_eventsimulator.moc"
