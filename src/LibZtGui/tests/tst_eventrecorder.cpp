/*
 * Drives the touch recorder through press and release calls, or through real window events, and
 * compares the script it writes line by line. Most tests use a hand-moved clock, so the DELAY
 * values are exact and no real time has to pass. Simple cases call the recorder directly through
 * RecorderFixture. FilteredRecording installs the activity monitor on the application, so events
 * sent to a TouchWindow reach a recorder held by the GUI environment. The last test plays the
 * recorded file back into the same window and compares the presses and releases that its QML
 * content reports.
 */
#include "TestGuiEnvironment.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "QmlWarningCollector.h"
#include "RecorderTestProviders.h"
#include "TestClock.h"
#include "TimerScale.h"
#include "guimodule/UserActivityMonitoring.h"
#include "touchsimulator/EventRecorder.h"
#include "touchsimulator/EventSimulator.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTouchDevice>

// The touch recorder: the script it writes for each gesture, its file, and a recording replayed on the window.
class TestEventRecorder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase before the first test and cleanupTestCase after the last, and a
    // slot ending in _data supplies the rows for the slot of the same name without that ending.
    void initTestCase();
    void cleanupTestCase();

    void startAndStop();
    void defaultFile();
    void gestures_data();
    void gestures();
    void delaysBetweenGestures();
    void refusedStarts_data();
    void refusedStarts();
    void throughActivityFilter_data();
    void throughActivityFilter();
    void replayed();
};

namespace {

// Start of a touch line in the script. The next number is the kind: 1 click, 2 press, 3 release, 4
// drag. Two values follow, the point for kinds 1 to 3 and the unsigned offsets for a drag. The
// last value is the direction of a drag and 0 for the other kinds.
QString const touchPrefix = QStringLiteral("0x49B 0x4B8 TS_SIMULATE_TOUCH_EVENT ");

// A recorder with a hand clock writing into a temporary folder, in a GUI environment of the NewFenzo model.
struct RecorderFixture
{
    RecorderFixture()
        : timer(std::make_shared<ManualRecorderClock>())
        , file(std::make_shared<FixedRecordingFile>(folder.filePath(QStringLiteral("recording.txt"))))
        , recorder(timer, file)
    {
    }
    // The lines after the header.
    QStringList body() const { return recordedLines(file->file).mid(4); }

    // The order of these members matters: the file's path is built from folder, and the recorder
    // is given timer and file, so each must be declared after what it uses. Destruction runs the
    // other way, so the recorder goes before its folder is deleted.
    GuiEnvironmentFixture environment { false };
    QTemporaryDir folder;
    std::shared_ptr<ManualRecorderClock> timer;
    std::shared_ptr<FixedRecordingFile> file;
    gui::EventRecorder recorder;
};

// What Qt and QML warned about, without the log lines that the log node forwards.
QStringList qtWarnings(QmlWarningCollector const &collector)
{
    QStringList warnings;
    for (QString const &warning : collector.warnings()) {
        if (!warning.startsWith(QLatin1String("LogNode node installed")))
            warnings.append(warning);
    }
    return warnings;
}

// Created on the first call, when the application already exists, and then shared by later touch
// events, because a registered device lasts for the whole process.
QTouchDevice *touchDevice()
{
    static QTouchDevice *device = QTest::createTouchDevice();
    return device;
}

// A window with the content of the tests. A plain QQuickWindow: the activity filter records only for that
// class, and a window declared in QML gets a class named after its file.
struct TouchWindow
{
    TouchWindow()
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 300);
        window->setPosition(0, 0);
        // Creation is split in two so that the item already has its parent in the window when
        // completeCreate finishes the bindings and runs the completion handlers. If the QML
        // doesn't load, the constructor returns early with touches still null and the window not
        // shown. The tests check touches first for that reason.
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(ZT_RECORDER_WINDOW_QML)));
        content.reset(qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext())));
        if (!content) {
            qWarning() << component.errorString();
            return;
        }
        // This sets only the visual parent. The item is still owned by content, which is declared
        // after window and engine and so is destroyed before both.
        content->setParentItem(window->contentItem());
        component.completeCreate();
        // The signal is declared in QML, so there is no C++ member pointer for it and the spy has
        // to connect by its signature string.
        touches = std::make_unique<QSignalSpy>(content.get(), SIGNAL(touched(QString, int, int)));
        window->show();
    }

    // Presses and releases, as "press x y".
    QStringList pressesAndReleases() const
    {
        // Moves are left out because their number depends on how a drag is delivered or replayed,
        // while presses and releases can be compared exactly and in order.
        QStringList list;
        for (QList<QVariant> const &touch : *touches) {
            if (touch.at(0).toString() != QLatin1String("move"))
                list.append(QStringLiteral("%1 %2 %3")
                                .arg(touch.at(0).toString())
                                .arg(touch.at(1).toInt())
                                .arg(touch.at(2).toInt()));
        }
        return list;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> content;
    std::unique_ptr<QSignalSpy> touches;
};

// A recorder owned by the GUI environment and fed by the activity filter from a window of the tests.
struct FilteredRecording
{
    explicit FilteredRecording(QString const &fileName)
        : timer(std::make_shared<ManualRecorderClock>())
        , file(std::make_shared<FixedRecordingFile>(folder.filePath(fileName)))
    {
        // The raw pointer is taken before the move, since owned is empty afterwards. The
        // environment owns the recorder from then on, so the pointer is valid only as long as the
        // environment keeps it.
        auto owned = std::make_unique<gui::EventRecorder>(timer, file);
        recorder = owned.get();
        environment.environment()->setEventRecorder(std::move(owned));
        qApp->installEventFilter(&monitor);
    }
    // The monitor is a member, so it must be taken off the application before it is destroyed.
    // Tests may already have removed it, and Qt ignores a second removal.
    ~FilteredRecording() { qApp->removeEventFilter(&monitor); }

    GuiEnvironmentFixture environment { false };
    // Declared before window, so that warnings raised while the window loads its QML are collected
    // too.
    QmlWarningCollector warnings;
    QTemporaryDir folder;
    std::shared_ptr<ManualRecorderClock> timer;
    std::shared_ptr<FixedRecordingFile> file;
    gui::EventRecorder *recorder = nullptr;
    TouchWindow window;
    UserActivityMonitoring monitor;
};

} // namespace

void TestEventRecorder::initTestCase()
{
    // The backend has to be chosen before the first QQuickWindow is constructed, so it is set here
    // and not in the fixtures.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    // Touches left unhandled would come back as mouse events and count twice.
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    // The gesture times in the fixtures come from the hand clock, so this factor doesn't change
    // the delays they expect in a script.
    TimerScale::setFactor(0.01);
}

void TestEventRecorder::cleanupTestCase() { TimerScale::setFactor(1.0); }

void TestEventRecorder::startAndStop()
{
    RecorderFixture fixture;
    QSignalSpy changes(&fixture.recorder, &core::AbstractEventRecorder::isRecordingChanged);
    LogLineCatcher catcher;
    fixture.recorder.startRecording();
    QCOMPARE(changes.count(), 1);
    QVERIFY(fixture.recorder.isRecording());
    QVERIFY(fixture.recorder.recordingOngoing());
    // Flushed per line: the header is there while the recording runs.
    QCOMPARE(recordedLines(fixture.file->file), recordingHeader(QStringLiteral("recording.txt")));
    QVERIFY(anyContains(
        trimmedMessages(catcher, LogLevel::Info), QStringLiteral("Recording started, file : ") + fixture.file->file));

    fixture.recorder.stopRecording();
    QCOMPARE(changes.count(), 2);
    QVERIFY(!fixture.recorder.isRecording());
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Info), QStringLiteral("Recording ended")));

    // A stop without a recording changes nothing; a new start truncates the file.
    fixture.recorder.stopRecording();
    QCOMPARE(changes.count(), 2);
    fixture.recorder.startRecording();
    // A click is recorded so that the file holds more than its header. Without it, the comparison
    // after the next start could not tell a truncated file from one that was kept.
    fixture.recorder.handleMousePress(30, 40);
    fixture.recorder.handleMouseRelease(30, 40);
    fixture.recorder.stopRecording();
    fixture.recorder.startRecording();
    QCOMPARE(recordedLines(fixture.file->file), recordingHeader(QStringLiteral("recording.txt")));
    fixture.recorder.stopRecording();
}

// Named from the local clock and the model, in the scripts folder, which the default provider creates.
void TestEventRecorder::defaultFile()
{
    GuiEnvironmentFixture environment(false);
    QString const folder = path->simulatorScriptsPath();
    // The folder is removed before the recorder is constructed, so finding it again right after
    // shows that construction, not startRecording, creates it.
    QDir(folder).removeRecursively();
    TestClock clock(QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9)));
    gui::EventRecorder recorder;
    QVERIFY(QDir(folder).exists());

    recorder.startRecording();
    QVERIFY(recorder.isRecording());
    // Date and time fields are padded to two digits: 31 January 2024 at 14:05:09 becomes
    // 2024-01-31_14_05_09.
    QString const name = QStringLiteral("Testnewfenzo-2024-01-31_14_05_09.txt");
    QString const file = QDir(folder).filePath(name);
    recorder.stopRecording();
    QCOMPARE(recordedLines(file), recordingHeader(name));
}

void TestEventRecorder::gestures_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("held");
    QTest::addColumn<QSize>("exitArea");
    QTest::addColumn<QStringList>("lines");

    QString const delay = QStringLiteral("* * DELAY %1");
    QString const print = QStringLiteral("* * PRINT \"%1\"");
    // A default QSize is -1 by -1 and so not valid, which tells gestures() to leave the stop
    // square unset. QSize(0, 0) is valid and is passed on to the recorder.
    QSize const noArea;
    // Moving by 7 and 7 is a distance of about 9.9, still under 10, and 499 ms is just under the
    // long press limit. This row therefore holds both limits from below. The hold time of a click
    // isn't written.
    QTest::newRow("distance 9 is a click")
        << QPoint(100, 100) << QPoint(107, 107) << 499 << noArea
        << QStringList { delay.arg(0), print.arg("Click on X:100 Y:100"), touchPrefix + "1 100 100 0" };
    // Moving by 6 and 8 is a distance of exactly 10, the shortest drag. The hold time is written
    // after the drag line, whereas a long press has it between its press and its release.
    QTest::newRow("distance 10 is a drag")
        << QPoint(100, 100) << QPoint(106, 108) << 120 << noArea
        << QStringList { delay.arg(0), print.arg("Pressed on X:100 Y:100"), touchPrefix + "2 100 100 0",
               print.arg("Drag and drop X:6 Y:8"), touchPrefix + "4 6 8 3", delay.arg(120) };
    QTest::newRow("long press at 500 ms")
        << QPoint(100, 100) << QPoint(100, 100) << 500 << noArea
        << QStringList { delay.arg(0), print.arg("Pressed on X:100 Y:100"), touchPrefix + "2 100 100 0", delay.arg(500),
               print.arg("Release on X:100 Y:100"), touchPrefix + "3 100 100 0" };
    // The release is 5 and 3 pixels away, a distance of about 5.8, so it stays a long press, and
    // the release line carries its own point instead of the pressed one.
    QTest::newRow("long press released away")
        << QPoint(50, 60) << QPoint(55, 63) << 800 << noArea
        << QStringList { delay.arg(0), print.arg("Pressed on X:50 Y:60"), touchPrefix + "2 50 60 0", delay.arg(800),
               print.arg("Release on X:55 Y:63"), touchPrefix + "3 55 63 0" };
    // Distance decides before time: 700 ms would be a long press, but the pointer moved too far.
    // The PRINT line keeps the signs of the offsets, while the touch line has them unsigned with a
    // direction. In these rows the direction is 2 when X doesn't go left, plus 1 when Y goes down:
    // left and down gives 1, right and down 3, straight up 2, left and up 0.
    QTest::newRow("drag left and down") << QPoint(300, 200) << QPoint(100, 250) << 700 << noArea
                                        << QStringList { delay.arg(0), print.arg("Pressed on X:300 Y:200"),
                                               touchPrefix + "2 300 200 0", print.arg("Drag and drop X:-200 Y:50"),
                                               touchPrefix + "4 200 50 1", delay.arg(700) };
    QTest::newRow("drag up") << QPoint(100, 200) << QPoint(100, 150) << 90 << noArea
                             << QStringList { delay.arg(0), print.arg("Pressed on X:100 Y:200"),
                                    touchPrefix + "2 100 200 0", print.arg("Drag and drop X:0 Y:-50"),
                                    touchPrefix + "4 0 50 2", delay.arg(90) };
    QTest::newRow("drag left and up") << QPoint(200, 200) << QPoint(180, 170) << 90 << noArea
                                      << QStringList { delay.arg(0), print.arg("Pressed on X:200 Y:200"),
                                             touchPrefix + "2 200 200 0", print.arg("Drag and drop X:-20 Y:-30"),
                                             touchPrefix + "4 20 30 0", delay.arg(90) };
    // A release inside the stop square leaves only the DELAY line, with no PRINT or touch line.
    // The next two rows show that the edge belongs to the square: 25 is inside and 26 is outside.
    QTest::newRow("release in the stop square")
        << QPoint(10, 10) << QPoint(20, 20) << 30 << QSize(25, 25) << QStringList { delay.arg(0) };
    QTest::newRow("release on the stop square's edge")
        << QPoint(25, 25) << QPoint(25, 25) << 30 << QSize(25, 25) << QStringList { delay.arg(0) };
    QTest::newRow("release beside the stop square")
        << QPoint(26, 20) << QPoint(26, 20) << 30 << QSize(25, 25)
        << QStringList { delay.arg(0), print.arg("Click on X:26 Y:20"), touchPrefix + "1 26 20 0" };
    // A square of size 0 by 0 still contains one point, the origin, because its edge counts as
    // inside.
    QTest::newRow("default stop square holds the origin")
        << QPoint(0, 0) << QPoint(0, 0) << 30 << QSize(0, 0) << QStringList { delay.arg(0) };
    QTest::newRow("default stop square, one pixel off")
        << QPoint(1, 0) << QPoint(1, 0) << 30 << QSize(0, 0)
        << QStringList { delay.arg(0), print.arg("Click on X:1 Y:0"), touchPrefix + "1 1 0 0" };
}

void TestEventRecorder::gestures()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, held);
    QFETCH(QSize, exitArea);
    QFETCH(QStringList, lines);
    RecorderFixture fixture;
    if (exitArea.isValid())
        fixture.recorder.setExitAreaSize(exitArea.width(), exitArea.height());
    fixture.recorder.startRecording();
    fixture.recorder.handleMousePress(press.x(), press.y());
    // The clock moves only between press and release, so the first DELAY in the rows is 0 and held
    // is the exact hold time.
    fixture.timer->now += held;
    fixture.recorder.handleMouseRelease(release.x(), release.y());
    // Compared before and after the stop: the lines must be in the file as soon as the gesture
    // ends, and stopping must add nothing.
    QCOMPARE(fixture.body(), lines);
    fixture.recorder.stopRecording();
    QCOMPARE(fixture.body(), lines);
}

// Each gesture waits from the previous press (or the start); a hold time comes on top of it.
void TestEventRecorder::delaysBetweenGestures()
{
    RecorderFixture fixture;
    // Starting at a value other than 0 shows that delays are differences and not clock readings.
    // The first press comes at 6200, 1200 after the start, and is held for 600, which makes it a
    // long press. The second press comes at 7700, and 7700 - 6200 gives DELAY 1500, counted from
    // the earlier press and not from its release at 6800. Its hold of 100 makes it a click and is
    // not written.
    fixture.timer->now = 5000;
    fixture.recorder.startRecording();
    fixture.timer->now += 1200;
    fixture.recorder.handleMousePress(10, 100);
    fixture.timer->now += 600;
    fixture.recorder.handleMouseRelease(10, 100);
    fixture.timer->now += 900;
    fixture.recorder.handleMousePress(40, 100);
    fixture.timer->now += 100;
    fixture.recorder.handleMouseRelease(40, 100);
    fixture.recorder.stopRecording();
    // Not recorded outside a recording.
    fixture.recorder.handleMousePress(60, 100);
    fixture.recorder.handleMouseRelease(60, 100);
    QStringList const expected { QStringLiteral("* * DELAY 1200"),
        QStringLiteral("* * PRINT \"Pressed on X:10 Y:100\""), touchPrefix + "2 10 100 0",
        QStringLiteral("* * DELAY 600"), QStringLiteral("* * PRINT \"Release on X:10 Y:100\""),
        touchPrefix + "3 10 100 0", QStringLiteral("* * DELAY 1500"),
        QStringLiteral("* * PRINT \"Click on X:40 Y:100\""), touchPrefix + "1 40 100 0" };
    QCOMPARE(fixture.body(), expected);
}

// A file that cannot be opened, and a second start, leave the state as it is.
void TestEventRecorder::refusedStarts_data()
{
    QTest::addColumn<bool>("unopenable");
    QTest::newRow("file cannot be opened") << true;
    QTest::newRow("already recording") << false;
}

void TestEventRecorder::refusedStarts()
{
    QFETCH(bool, unopenable);
    RecorderFixture fixture;
    if (unopenable)
        fixture.file->file = fixture.folder.filePath(QStringLiteral("missing/recording.txt"));
    else
        fixture.recorder.startRecording();
    // In the row that is already recording, this click puts lines into the file that a wrongly
    // accepted second start would truncate. In the other row no recording runs and it leaves no
    // trace.
    fixture.recorder.handleMousePress(70, 80);
    fixture.recorder.handleMouseRelease(70, 80);
    QStringList const before = recordedLines(fixture.file->file);
    // Created after the first start, so that only signals from the refused start are counted. The
    // log catcher below is placed here for the same reason.
    QSignalSpy changes(&fixture.recorder, &core::AbstractEventRecorder::isRecordingChanged);
    LogLineCatcher catcher;

    fixture.recorder.startRecording();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(fixture.recorder.isRecording(), !unopenable);
    QCOMPARE(recordedLines(fixture.file->file), before);
    LogLevel::Level const level = unopenable ? LogLevel::Error : LogLevel::Warning;
    QVERIFY2(anyContains(trimmedMessages(catcher, level), fixture.file->file),
        qPrintable(trimmedMessages(catcher, level).join('\n')));
    QVERIFY(!anyContains(trimmedMessages(catcher, LogLevel::Info), QStringLiteral("Recording started")));
    // Shows that a refused start doesn't disturb a running recording: another click still adds its
    // three lines, DELAY, PRINT and touch, so 7 lines become 10. Where the file could not be
    // opened, there is still nothing to read.
    fixture.recorder.handleMousePress(70, 80);
    fixture.recorder.handleMouseRelease(70, 80);
    QCOMPARE(recordedLines(fixture.file->file).size(), unopenable ? 0 : before.size() + 3);
}

// Mouse input on the desktop, touches on the board, reaching the recorder through the activity filter.
void TestEventRecorder::throughActivityFilter_data()
{
    QTest::addColumn<int>("platform");
    QTest::newRow("desktop") << HardwareEnvironment::PlatformDesktop;
    QTest::newRow("board") << HardwareEnvironment::PlatformBoard;
}

void TestEventRecorder::throughActivityFilter()
{
    QFETCH(int, platform);
    FilteredRecording fixture(QStringLiteral("filter.txt"));
    fixture.environment.environment()->setPlatform(platform);
    QVERIFY(fixture.window.touches);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.window.get()));
    TouchWindow &window = fixture.window;
    gui::EventRecorder *recorder = fixture.recorder;
    auto &timer = fixture.timer;

    recorder->startRecording();
    timer->now += 300;
    if (platform == HardwareEnvironment::PlatformDesktop) {
        // The release is one pixel off in both directions, well under the drag distance, so a
        // click is expected at the point of the press.
        QTest::mousePress(window.window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 45));
        QTest::mouseRelease(window.window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(121, 46));
    } else {
        // The sequence object sends its event when it is destroyed at the end of the statement, so
        // press and release arrive as two separate touch events.
        QTest::touchEvent(window.window.get(), touchDevice()).press(0, QPoint(120, 45));
        QTest::touchEvent(window.window.get(), touchDevice()).release(0, QPoint(121, 46));
    }
    recorder->stopRecording();
    qApp->removeEventFilter(&fixture.monitor);

    // The board takes the touch point on the screen.
    QPoint const click
        = QPoint(120, 45) + (platform == HardwareEnvironment::PlatformDesktop ? QPoint() : window.window->position());
    QStringList const expected { QStringLiteral("* * DELAY 300"),
        QStringLiteral("* * PRINT \"Click on X:%1 Y:%2\"").arg(click.x()).arg(click.y()),
        touchPrefix + QStringLiteral("1 %1 %2 0").arg(click.x()).arg(click.y()) };
    QCOMPARE(recordedLines(fixture.file->file).mid(4), expected);
    QVERIFY2(qtWarnings(fixture.warnings).isEmpty(), qPrintable(qtWarnings(fixture.warnings).join('\n')));
}

// A click, a long press and a drag recorded from the window come back at the same points when replayed.
void TestEventRecorder::replayed()
{
    FilteredRecording fixture(QStringLiteral("replay.txt"));
    QVERIFY(fixture.window.touches);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.window.get()));
    TouchWindow &window = fixture.window;
    // The fixture doesn't make its window the main window of the environment, so the test does it
    // before recording and replaying.
    fixture.environment.environment()->setMainWindow(window.window.get());
    gui::EventRecorder *recorder = fixture.recorder;
    auto &timer = fixture.timer;

    QWindow *target = window.window.get();
    recorder->startRecording();
    // The clock steps give these delays: 1000 to the first press, 80 + 400 = 480 to the second,
    // 900 for its hold, 900 + 1000 = 1900 to the third, and 300 for the drag.
    timer->now += 1000;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    timer->now += 80;
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    timer->now += 400;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    timer->now += 900;
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(52, 61));
    timer->now += 1000;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    // A point halfway along the drag. It doesn't appear in the list compared below, which skips
    // moves.
    QTest::mouseMove(target, QPoint(200, 225));
    timer->now += 300;
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(100, 250));
    recorder->stopRecording();
    // Taken off before the replay, so that the simulated events don't pass through the monitor as
    // new input.
    qApp->removeEventFilter(&fixture.monitor);
    QStringList const recorded = window.pressesAndReleases();
    QCOMPARE(recorded,
        QStringList({ "press 100 100", "release 100 100", "press 50 60", "release 52 61", "press 300 200",
            "release 100 250" }));

    // Cleared so that the six entries awaited below can come only from the replay.
    window.touches->clear();
    EventSimulator player;
    // The drag doesn't end where it was recorded. Its offsets of -200 and 50 are about 206.2
    // pixels long, so a step of 20 pixels moves about -19.4 and 4.85. Ten steps cover only 194 of
    // the 200 pixels in X, and the eleventh reaches about -213.4 and 53.4. From 300 200 that gives
    // 86.6 and 253.4, or 86 253 in whole pixels.
    player.startPlaying(fixture.file->file, 1);
    QVERIFY(player.isPlaying());
    // Playback goes on in the event loop, which this macro keeps running while it waits. The 20
    // seconds are only an upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 20000);
    // The drag goes on after the script's end, until it covers both offsets.
    QTRY_COMPARE_WITH_TIMEOUT(window.pressesAndReleases().size(), 6, 20000);
    // The drag moves in 20-pixel steps and ends at the first step covering both offsets.
    QCOMPARE(window.pressesAndReleases(),
        QStringList(
            { "press 100 100", "release 100 100", "press 50 60", "release 52 61", "press 300 200", "release 86 253" }));
    QVERIFY2(qtWarnings(fixture.warnings).isEmpty(), qPrintable(qtWarnings(fixture.warnings).join('\n')));
}

// The test class is defined in a source file and uses Q_OBJECT, so the generated moc code has to
// be included here, after the class definition.
ZT_GUI_TEST_MAIN(TestEventRecorder)
#include "tst_eventrecorder.moc"
