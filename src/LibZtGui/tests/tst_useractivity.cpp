/*
 * Checks two cooperating parts: GuiTimer, which reports inactivity after an interval, and
 * UserActivityMonitoring, an event filter that turns input events into activity signals, can
 * swallow touches for a while and feeds a running event recorder. The timer tests call its methods
 * directly and count signals. The monitor tests mostly install the filter on the application, send
 * mouse and touch events to a shown window and look at what was signalled, passed on, logged or
 * written to the script. A shortened time scale, set once for the whole run, keeps the waits
 * brief.
 */
#include "TestGuiEnvironment.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "RecorderTestProviders.h"
#include "TimerScale.h"
#include "coreenvironment/AbstractEventRecorder.h"
#include "guimodule/GuiTimer.h"
#include "guimodule/UserActivityMonitoring.h"
#include "touchsimulator/EventRecorder.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTouchDevice>

// The inactivity timer and the application-wide activity monitor, with events sent into a real window.
class TestUserActivity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void intervals_data();
    void intervals();
    void enabling();
    void repetitionAndRestart();
    void neverAtZero_data();
    void neverAtZero();

    void eventTypes_data();
    void eventTypes();
    void clickAndMoves();
    void inhibition();
    void recording_data();
    void recording();
    void otherRecorderIsNotFed();
};

namespace {

// Counts the touch events that reach the window itself, after the application's filters.
class TouchReceiver : public QObject
{
public:
    // Returns false for each event, so counting does not change what the window receives. Qt runs
    // the application's filters before those of the object, so a touch that the monitor consumes
    // is not counted here.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::TouchBegin)
            ++begins;
        if (event->type() == QEvent::TouchEnd)
            ++ends;
        return false;
    }
    int begins = 0;
    int ends = 0;
};

// A recorder of another kind, always recording: the filter must leave it alone.
class OtherRecorder : public core::AbstractEventRecorder
{
public:
    void startRecording() override { }
    void stopRecording() override { }
    // Answers true so that a check for a running recording cannot keep the filter away from this
    // object; what has to decide is the recorder's type.
    bool isRecording() const override { return true; }
    void setExitAreaSize(int, int) override { }
};

// A shown window of 200 by 200, large enough for the points the tests use, the furthest being (30,
// 30). It closes when the test function's scope ends.
struct Window
{
    Window()
    {
        window.resize(200, 200);
        window.show();
    }
    QQuickWindow window;
};

// Created at the first touch and shared by the later ones, so that the tests do not register a new
// device for each event.
QTouchDevice *touchDevice()
{
    static QTouchDevice *device = QTest::createTouchDevice();
    return device;
}

} // namespace

// Runs once before the first test. The scene graph backend has to be chosen before the first
// QQuickWindow exists, so it cannot move into the tests that create windows.
void TestUserActivity::initTestCase()
{
    // Touches left unhandled would come back as mouse events and count twice.
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    TimerScale::setFactor(0.01);
    // The offscreen platform has no OpenGL.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

void TestUserActivity::cleanupTestCase() { TimerScale::setFactor(1); }

void TestUserActivity::intervals_data()
{
    QTest::addColumn<bool>("minutes");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("line");
    QString const inMinutes = QStringLiteral("void GuiTimer::setInactivityIntervalInMinutes(float)");
    QString const inSeconds = QStringLiteral("void GuiTimer::setInactivityIntervalInSeconds(float)");
    // Minutes become milliseconds: 0.5 * 60 * 1000 = 30000. The expected values are unscaled
    // although the time factor is 0.01, so interval() has to report the interval as it was set.
    QTest::newRow("half a minute") << true << 0.5F << 30000 << inMinutes;
    QTest::newRow("two minutes") << true << 2.F << 120000 << inMinutes;
    // 2.9999 * 1000 is about 2999.9, which truncation turns into 2999; rounding would give 3000
    // and fail the row.
    QTest::newRow("seconds truncated") << false << 2.9999F << 2999 << inSeconds;
    QTest::newRow("fifteen seconds") << false << 15.F << 15000 << inSeconds;
    // A negative interval is kept as it is, -1500, but must not start the timer.
    QTest::newRow("negative") << false << -1.5F << -1500 << inSeconds;
}

void TestUserActivity::intervals()
{
    QFETCH(bool, minutes);
    QFETCH(float, value);
    QFETCH(int, interval);
    QFETCH(QString, line);
    LogLineCatcher log;
    GuiTimer timer;
    // Connected before the interval is set, because the setter itself starts the timer and emits
    // the signal.
    QSignalSpy started(&timer, &GuiTimer::timerStarted);
    if (minutes)
        timer.setInactivityIntervalInMinutes(value);
    else
        timer.setInactivityIntervalInSeconds(value);
    QCOMPARE(timer.interval(), interval);
    QCOMPARE(timer.isRunning(), interval > 0);
    QCOMPARE(started.count(), interval > 0 ? 1 : 0);
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Debug), line));
}

// A disabled timer ignores activity and keeps a new interval; enabling starts it silently.
void TestUserActivity::enabling()
{
    GuiTimer timer;
    QSignalSpy started(&timer, &GuiTimer::timerStarted);
    QSignalSpy enabled(&timer, &GuiTimer::enabledChanged);
    QVERIFY(timer.enabled());
    QVERIFY(!timer.isRunning());
    // Setting the value that is already there must not emit enabledChanged.
    timer.setEnabled(true);
    QCOMPARE(enabled.count(), 0);

    timer.setEnabled(false);
    QCOMPARE(enabled.count(), 1);
    // None of these three calls may start the disabled timer, yet the new interval of 60 s is
    // stored and used once the timer is enabled.
    timer.setInactivityIntervalInSeconds(60);
    timer.onActivityDetected();
    timer.restart();
    QVERIFY(!timer.isRunning());
    QCOMPARE(started.count(), 0);
    QCOMPARE(timer.interval(), 60000);

    timer.setEnabled(true);
    QVERIFY(timer.isRunning());
    // The timer runs now, but without timerStarted; the signal comes with the activity reported
    // below, which brings the count from 0 to 1.
    QCOMPARE(started.count(), 0);
    QCOMPARE(enabled.count(), 2);
    timer.onActivityDetected();
    QCOMPARE(started.count(), 1);
    timer.setEnabled(false);
    QVERIFY(!timer.isRunning());
}

void TestUserActivity::repetitionAndRestart()
{
    GuiTimer timer;
    QSignalSpy inactive(&timer, &GuiTimer::inactivityDetected);
    timer.setInactivityIntervalInSeconds(1);
    // Three signals from one setter call show that the timer repeats by itself and is not a single
    // shot. The macro runs the event loop while it waits, which the timeouts need.
    QTRY_VERIFY(inactive.count() >= 3);
    QVERIFY(timer.isRunning());
    timer.setEnabled(false);
    // Remembers the count after disabling; the wait then gives a timer that was still running the
    // chance to raise it.
    int const seen = inactive.count();
    QTest::qWait(50);
    QCOMPARE(inactive.count(), seen);
}

// Activity before any interval, or an interval of zero or below, never starts a 0 ms timer.
void TestUserActivity::neverAtZero_data()
{
    QTest::addColumn<float>("seconds");
    // -100 is a marker: the test skips the setter for it, so the timer keeps the state it was
    // constructed with.
    QTest::newRow("no interval yet") << -100.F;
    QTest::newRow("zero") << 0.F;
    // 0.0004 s is 0.4 ms, which truncates to 0 and has to be treated like the zero row.
    QTest::newRow("below a millisecond") << 0.0004F;
    QTest::newRow("negative") << -3.F;
}

void TestUserActivity::neverAtZero()
{
    QFETCH(float, seconds);
    GuiTimer timer;
    QSignalSpy started(&timer, &GuiTimer::timerStarted);
    QSignalSpy inactive(&timer, &GuiTimer::inactivityDetected);
    if (seconds > -100)
        timer.setInactivityIntervalInSeconds(seconds);
    // Tries each way of starting in turn: activity, restart and enabling again.
    timer.onActivityDetected();
    timer.restart();
    timer.setEnabled(false);
    timer.setEnabled(true);
    QVERIFY(!timer.isRunning());
    QCOMPARE(started.count(), 0);
    // A timer with an interval of 0 would fire as soon as events are processed, so this would
    // expose one that had been started by mistake.
    QCoreApplication::processEvents();
    QCOMPARE(inactive.count(), 0);

    // A running timer whose interval drops to zero stops.
    timer.setInactivityIntervalInSeconds(10);
    QVERIFY(timer.isRunning());
    timer.setInactivityIntervalInSeconds(0);
    QVERIFY(!timer.isRunning());
}

// The end of a press or touch counts and its beginning does not, so a plain tap is one activity
// and not two.
void TestUserActivity::eventTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("activity");
    QTest::newRow("mouse press") << int(QEvent::MouseButtonPress) << false;
    QTest::newRow("mouse release") << int(QEvent::MouseButtonRelease) << true;
    QTest::newRow("mouse move") << int(QEvent::MouseMove) << true;
    QTest::newRow("touch begin") << int(QEvent::TouchBegin) << false;
    QTest::newRow("touch update") << int(QEvent::TouchUpdate) << true;
    QTest::newRow("touch end") << int(QEvent::TouchEnd) << true;
    QTest::newRow("key press") << int(QEvent::KeyPress) << false;
    QTest::newRow("paint") << int(QEvent::Paint) << false;
}

void TestUserActivity::eventTypes()
{
    QFETCH(int, type);
    QFETCH(bool, activity);
    UserActivityMonitoring monitor;
    QSignalSpy spy(&monitor, &UserActivityMonitoring::activityDetected);
    QObject target;
    // The event carries a type but no position or button, so the rows test what the filter decides
    // from the type alone.
    QEvent event(static_cast<QEvent::Type>(type));
    // False means that the event goes on to its target, whether or not it counted as activity.
    QVERIFY(!monitor.eventFilter(&target, &event));
    QCOMPARE(spy.count(), activity ? 1 : 0);
}

void TestUserActivity::clickAndMoves()
{
    Window window;
    UserActivityMonitoring monitor;
    qApp->installEventFilter(&monitor);
    // Moves the pointer to the press position before the spy exists. Qt sends a move of its own
    // ahead of a press at a new position, and that would be counted.
    QTest::mouseMove(&window.window, QPoint(10, 10));
    QSignalSpy spy(&monitor, &UserActivityMonitoring::activityDetected);
    QTest::mousePress(&window.window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(spy.count(), 0);
    QTest::mouseMove(&window.window, QPoint(20, 20));
    QTest::mouseMove(&window.window, QPoint(30, 30));
    // Two moves give 2 and the release gives 3; the release is at the position of the last move,
    // so no further move is added.
    QCOMPARE(spy.count(), 2);
    QTest::mouseRelease(&window.window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(spy.count(), 3);
    qApp->removeEventFilter(&monitor);
}

// While inhibited a touch begin is consumed and logged; the end of the same touch still arrives and counts.
// A second inhibition renews the time.
void TestUserActivity::inhibition()
{
    Window window;
    UserActivityMonitoring monitor;
    qApp->installEventFilter(&monitor);
    TouchReceiver receiver;
    window.window.installEventFilter(&receiver);
    QSignalSpy spy(&monitor, &UserActivityMonitoring::activityDetected);
    LogLineCatcher log;

    monitor.inhibitTouchEvent(100000);
    QVERIFY(monitor.touchInhibited());
    // The touch is sent when the temporary sequence object is destroyed at the end of the
    // statement, so press and release arrive as two separate events.
    QTest::touchEvent(&window.window, touchDevice()).press(0, QPoint(10, 10));
    QCOMPARE(receiver.begins, 0);
    QTest::touchEvent(&window.window, touchDevice()).release(0, QPoint(10, 10));
    QCOMPARE(receiver.ends, 1);
    QCOMPARE(spy.count(), 1);
    QStringList const info = trimmedMessages(log, LogLevel::Info);
    QVERIFY(info.contains(QStringLiteral("void UserActivityMonitoring::inhibitTouchEvent(int)")));
    QVERIFY(info.contains(QStringLiteral("Discarding touch begin event")));

    monitor.deinhibitTouchEvent();
    QVERIFY(!monitor.touchInhibited());
    QVERIFY(trimmedMessages(log, LogLevel::Info)
                .contains(QStringLiteral("void UserActivityMonitoring::deinhibitTouchEvent()")));
    QTest::touchEvent(&window.window, touchDevice()).press(0, QPoint(10, 10));
    QTest::touchEvent(&window.window, touchDevice()).release(0, QPoint(10, 10));
    // Still 0 after the inhibited press, the count reaches 1 with the first press after inhibition
    // is lifted.
    QCOMPARE(receiver.begins, 1);

    // A second call restarts the time with its own duration.
    monitor.inhibitTouchEvent(100000);
    monitor.inhibitTouchEvent(100);
    // The second call must not lift the inhibition at once; it ends later, while the macro below
    // runs the event loop.
    QVERIFY(monitor.touchInhibited());
    QTRY_VERIFY(!monitor.touchInhibited());
    qApp->removeEventFilter(&monitor);
}

// Desktop: mouse presses and releases of the window; board: the first touch point on the screen. Only
// while a recording runs; the recorded script is read back.
void TestUserActivity::recording_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("recording");
    QTest::newRow("desktop") << HardwareEnvironment::PlatformDesktop << true;
    QTest::newRow("board") << HardwareEnvironment::PlatformBoard << true;
    QTest::newRow("desktop, not recording") << HardwareEnvironment::PlatformDesktop << false;
    QTest::newRow("board, not recording") << HardwareEnvironment::PlatformBoard << false;
}

void TestUserActivity::recording()
{
    QFETCH(int, platform);
    QFETCH(bool, recording);
    GuiEnvironmentFixture fixture;
    fixture.environment()->setPlatform(platform);
    // The test sets the recorder's time by hand, so the delays in the script are exact and do not
    // depend on the speed of the machine.
    auto clock = std::make_shared<ManualRecorderClock>();
    QString const file = fixture.root().filePath(QStringLiteral("recording.txt"));
    auto recorder = std::make_unique<gui::EventRecorder>(clock, std::make_shared<FixedRecordingFile>(file));
    // Taken before the recorder is moved into the environment, which owns it from then on; the
    // pointer is used while the fixture is alive.
    gui::EventRecorder *events = recorder.get();
    fixture.environment()->setEventRecorder(std::move(recorder));
    if (recording)
        events->startRecording();
    QCOMPARE(events->recordingOngoing(), recording);
    Window window;
    // Moves the window off the screen's origin, so that window and screen coordinates differ and a
    // mix-up would show.
    window.window.setPosition(40, 50);
    UserActivityMonitoring monitor;
    qApp->installEventFilter(&monitor);

    // A short mouse click, then a touch held for 600 ms: each platform takes only its own kind.
    clock->now = 120;
    QTest::mousePress(&window.window, Qt::LeftButton, Qt::NoModifier, QPoint(11, 12));
    clock->now = 150;
    QTest::mouseRelease(&window.window, Qt::LeftButton, Qt::NoModifier, QPoint(13, 14));
    clock->now = 400;
    QTest::touchEvent(&window.window, touchDevice()).press(0, QPoint(21, 22));
    clock->now = 1000;
    QTest::touchEvent(&window.window, touchDevice()).release(0, QPoint(23, 24));
    qApp->removeEventFilter(&monitor);
    // Without a recording the same events must not even create the file.
    if (!recording) {
        QVERIFY(!QFile::exists(file));
        return;
    }
    events->stopRecording();

    QStringList expected = recordingHeader(QStringLiteral("recording.txt"));
    if (platform == HardwareEnvironment::PlatformDesktop) {
        // The click is written with the time and position of the press, 120 ms at (11, 12); the
        // release at 150 ms and (13, 14) leaves no line.
        expected << QStringLiteral("* * DELAY 120") << QStringLiteral("* * PRINT \"Click on X:11 Y:12\"")
                 << recordedTouchLine(1, 11, 12, 0);
    } else {
        // The board's script holds screen coordinates: with the window at (40, 50), the press at
        // (21, 22) becomes (61, 72). Its first delay is 400, so the ignored mouse click does not
        // shift it, and the second is 1000 - 400 = 600.
        QPoint const press = window.window.position() + QPoint(21, 22);
        QPoint const release = window.window.position() + QPoint(23, 24);
        expected << QStringLiteral("* * DELAY 400")
                 << QStringLiteral("* * PRINT \"Pressed on X:%1 Y:%2\"").arg(press.x()).arg(press.y())
                 << recordedTouchLine(2, press.x(), press.y(), 0) << QStringLiteral("* * DELAY 600")
                 << QStringLiteral("* * PRINT \"Release on X:%1 Y:%2\"").arg(release.x()).arg(release.y())
                 << recordedTouchLine(3, release.x(), release.y(), 0);
    }
    QCOMPARE(recordedLines(file), expected);
}

void TestUserActivity::otherRecorderIsNotFed()
{
    GuiEnvironmentFixture fixture;
    // On the desktop the filter records mouse events, so the click below is of the kind that it
    // would pass to a matching recorder.
    fixture.environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    fixture.environment()->setEventRecorder(std::make_unique<OtherRecorder>());
    Window window;
    UserActivityMonitoring monitor;
    QSignalSpy activity(&monitor, &UserActivityMonitoring::activityDetected);
    qApp->installEventFilter(&monitor);
    QTest::mousePress(&window.window, Qt::LeftButton, Qt::NoModifier, QPoint(11, 12));
    QTest::mouseRelease(&window.window, Qt::LeftButton, Qt::NoModifier, QPoint(13, 14));
    qApp->removeEventFilter(&monitor);
    // The events still pass on and count as activity; the recorder of another kind is never cast to the
    // recorder that the filter feeds (the sanitizers would report it).
    QVERIFY(activity.count() > 0);
}

ZT_GUI_TEST_MAIN(TestUserActivity)
#include "tst_useractivity.moc"
