/*
 * Plays small touch scripts through the fixture's simulator and checks which presses and releases
 * arrive, what is logged and when playing starts and stops. Each playing test builds its own
 * fixture and writes its script to a file. It then either plays to the end in one call or starts
 * the player and lets the event loop carry it on. What has arrived right after a start shows how
 * far one turn reads; what arrives later comes from following turns. The timer factor set before
 * the first test is shared by them all.
 */
#include "TouchTargetFixture.h"

#include "GuiTestMain.h"
#include "TimerScale.h"

#include <QTimer>

// How the player reads a touch script: the kinds of line, delays, repetitions and the end of the file.
class TestTouchScript : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the tests and cleanupTestCase once after them. A slot
    // ending in _data supplies the rows for the slot of the same name without the suffix, so the
    // two must be renamed together.
    void initTestCase();
    void cleanupTestCase();

    void classification_data();
    void classification();
    void delays_data();
    void delays();
    void repetitions_data();
    void repetitions();
    void foreverUntilStopped();
    void infiniteDuringCountedRun();
    void endOfFile();
    void delaylessScriptKeepsLoopServing();
    void unreadableScript();
};

void TestTouchScript::initTestCase()
{
    // Qt Quick needs the backend chosen before the first window exists, so this cannot wait until
    // a test has built its fixture.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    TimerScale::setFactor(0.01);
}

void TestTouchScript::cleanupTestCase() { TimerScale::setFactor(1.0); }

// Each row gives one script line, the touches it must cause and a text that must turn up in the
// log. The logged text need only be part of a message, which is why several rows stop short of the
// whole line.
void TestTouchScript::classification_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("touches");
    QTest::addColumn<QString>("logged");

    QStringList const none;
    QStringList const click120 { QStringLiteral("press 120 45"), QStringLiteral("release 120 45") };
    QTest::newRow("recorder's touch line") << "0x49B 0x1 TS_SIMULATE_TOUCH_EVENT 1 120 45 0" << click120
                                           << "Simulation touch command, subcommand : 1x : 120, y : 45";
    QTest::newRow("any tokens in front") << "whatever tool 12 TS_SIMULATE_TOUCH_EVENT 1 120 45 0 extra" << click120
                                         << "Simulation touch command, subcommand : 1x : 120, y : 45";
    QTest::newRow("carriage return") << "0x49B 0x1 TS_SIMULATE_TOUCH_EVENT 1 120 45 0\r" << click120
                                     << "Simulation touch command";
    // A leading semicolon wins over every keyword behind it: neither the print, the delay nor the
    // touch is carried out.
    QTest::newRow("comment with keywords") << "; PRINT DELAY 0x49B 0x1 TS_SIMULATE_TOUCH_EVENT 1 120 45 0" << none
                                           << "Comment line : ; PRINT DELAY";
    // PRINT wins over DELAY and the touch keyword in its text, and the quotes are missing from
    // what is logged.
    QTest::newRow("print holding DELAY") << "* * PRINT \"wait DELAY 100000\" TS_SIMULATE_TOUCH_EVENT 1 120 45 0"
                                         << none << "Simulation PRINT : wait DELAY 100000 TS_SIMULATE_TOUCH_EVENT";
    QTest::newRow("quote right after keyword") << "* * PRINT\"Hello\"" << none << "Simulation PRINT : Hello";
    // The keyword is found inside a longer word. Behind PRINT stands "ED text"; one character is
    // dropped, which leaves "D text".
    QTest::newRow("longer word with PRINT") << "* * REPRINTED text" << none << "Simulation PRINT : D text";
    QTest::newRow("lower-case keywords") << "0x49B 0x1 ts_simulate_touch_event 1 120 45 0" << none
                                         << "Line not handled : 0x49B 0x1 ts_simulate_touch_event";
    QTest::newRow("lower-case delay") << "* * delay 100000" << none << "Line not handled : * * delay";
    // The character after the keyword is dropped whatever it is: the fields then begin with an empty one.
    QTest::newRow("longer word with touch keyword") << "x y TS_SIMULATE_TOUCH_EVENTS 1 120 45 0" << none
                                                    << "subCommand: 0";
    // Fields are split at every single space, so a double space makes an empty field that reads as
    // 0. Here they are "1", "", "120" and "45", which gives x = 0 and y = 120, with 45 moved into
    // the last place.
    QTest::newRow("two spaces shift the fields")
        << "x y TS_SIMULATE_TOUCH_EVENT 1  120 45" << QStringList { QStringLiteral("press 0 120"), QStringLiteral("release 0 120") }
        << "Simulation touch command, subcommand : 1x : 0, y : 120";
    QTest::newRow("spaces at the end") << "x y TS_SIMULATE_TOUCH_EVENT 1 120 45 0  " << click120
                                       << "Simulation touch command, subcommand : 1x : 120, y : 45";
    // Three fields behind the keyword are too few for a touch; the rows that do click have at
    // least four.
    QTest::newRow("short touch line") << "x y TS_SIMULATE_TOUCH_EVENT 1 120 45" << none
                                      << "Line not handled : x y TS_SIMULATE_TOUCH_EVENT 1 120 45";
    // A coordinate that is not a number counts as 0 and does not reject the line: "a1" becomes x =
    // 0 while y stays 45.
    QTest::newRow("fields not numbers") << "x y TS_SIMULATE_TOUCH_EVENT 1 a1 45 z" << QStringList { QStringLiteral("press 0 45"), QStringLiteral("release 0 45") }
                                        << "subcommand : 1x : 0, y : 45";
    QTest::newRow("blank line") << "" << none << "Line not handled : ";
}

// One line, then a click at (7, 8) that shows the line did not stop the reading.
void TestTouchScript::classification()
{
    QFETCH(QString, line);
    QFETCH(QStringList, touches);
    QFETCH(QString, logged);

    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    LogLineCatcher catcher;
    QString const path = fixture.script({ line, QStringLiteral("0x49B 0x1 TS_SIMULATE_TOUCH_EVENT 1 7 8 0") });
    QVERIFY(fixture.playToEnd(path, 1));

    QStringList expected = touches;
    expected << QStringLiteral("press 7 8") << QStringLiteral("release 7 8");
    QCOMPARE(fixture.received(), expected);
    // More than zero rather than exactly one, because the closing click is logged too and a short
    // text such as "Simulation touch command" can match both lines.
    QVERIFY2(countMessages(catcher, logged) > 0, qPrintable(logged));
    QVERIFY2(fixture.qmlWarnings.isEmpty(), qPrintable(fixture.qmlWarnings.text()));
}

void TestTouchScript::delays_data()
{
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("logged");

    QTest::newRow("recorded") << "* * DELAY 500" << "Simulation DELAY : 500 ms";
    QTest::newRow("tokens in front") << "0x49B 0x1 DELAY 300" << "Simulation DELAY : 300 ms";
    // A value that does not parse as a whole becomes 0, so "5x0" does not count as 5. This row,
    // the empty one and the negative one must still end the turn like a real delay.
    QTest::newRow("malformed") << "* * DELAY 5x0" << "Simulation DELAY : 0 ms";
    QTest::newRow("nothing behind") << "* * DELAY" << "Simulation DELAY : 0 ms";
    QTest::newRow("negative") << "* * DELAY -40" << "Simulation DELAY : -40 ms";
}

// A delay line pauses the reading: the click behind it comes from the line timer, not in the same turn.
void TestTouchScript::delays()
{
    QFETCH(QString, delay);
    QFETCH(QString, logged);

    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    LogLineCatcher catcher;
    QString const path = fixture.script({ QStringLiteral("x y TS_SIMULATE_TOUCH_EVENT 1 10 10 0"), delay,
        QStringLiteral("x y TS_SIMULATE_TOUCH_EVENT 1 20 20 0") });
    fixture.simulator.startPlaying(path, 1);
    // Checked without running the event loop: the first click is delivered inside startPlaying
    // itself, and the second must not have arrived yet.
    QCOMPARE(fixture.pressed(), QStringList { QStringLiteral("10 10") });
    QVERIFY(fixture.simulator.isPlaying());
    QTRY_VERIFY(!fixture.simulator.isPlaying());
    QCOMPARE(fixture.pressed(), (QStringList { QStringLiteral("10 10"), QStringLiteral("20 20") }));
    QVERIFY2(countMessages(catcher, logged) == 1, qPrintable(logged));
}

void TestTouchScript::repetitions_data()
{
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<int>("passes");

    // A count of 0 still plays the script once, the same as a count of 1.
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("several") << 3 << 3;
}

void TestTouchScript::repetitions()
{
    QFETCH(int, repetitions);
    QFETCH(int, passes);

    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    QSignalSpy changes(&fixture.simulator, &core::AbstractEventPlayer::isPlayingChanged);
    QString const path = fixture.script({ QStringLiteral("* * DELAY 20"), QStringLiteral("x y TS_SIMULATE_TOUCH_EVENT 1 5 6 0") });
    QVERIFY(fixture.playToEnd(path, repetitions));
    QCOMPARE(fixture.presses->count(), passes);
    // One change for the start and one for the end; going from one pass to the next must not
    // signal, even with three passes.
    QCOMPARE(changes.count(), 2);
}

// A negative count, and the run without a count, play until stopped.
void TestTouchScript::foreverUntilStopped()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    QString const path = fixture.script({ QStringLiteral("* * DELAY 10"), QStringLiteral("x y TS_SIMULATE_TOUCH_EVENT 1 5 6 0") });

    fixture.simulator.startPlaying(path, -2);
    // Five presses from a script with one click per pass mean that it has started over at least
    // four times.
    QTRY_VERIFY(fixture.presses->count() >= 5);
    QVERIFY(fixture.simulator.isPlaying());
    fixture.simulator.stopPlaying();
    // The state changes within stopPlaying, while the delay of the current pass may still be
    // pending.
    QVERIFY(!fixture.simulator.isPlaying());
    int const played = fixture.presses->count();
    // The pending delay ends the reading and closes the script.
    QTest::qWait(50);
    QCOMPARE(fixture.presses->count(), played);

    // Emptied so that the five presses awaited below can come only from the second run.
    fixture.presses->clear();
    fixture.simulator.startPlayingInfinitely(path);
    QTRY_VERIFY(fixture.presses->count() >= 5);
    QVERIFY(fixture.simulator.isPlaying());
    fixture.simulator.stopPlaying();
}

// Restarting without a count during a counted run keeps the count.
void TestTouchScript::infiniteDuringCountedRun()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    QString const path = fixture.script({ QStringLiteral("x y TS_SIMULATE_TOUCH_EVENT 1 5 6 0"), QStringLiteral("* * DELAY 10") });
    fixture.simulator.startPlaying(path, 3);
    // The first pass has clicked and now waits in its delay, so the restart below falls in the
    // middle of a counted run.
    QCOMPARE(fixture.presses->count(), 1);
    fixture.simulator.startPlayingInfinitely(path);
    QTRY_VERIFY(!fixture.simulator.isPlaying());
    // One press from the interrupted pass plus three full passes after the restart, 4 in all. Had
    // the count been lost, playing would not end and the wait above would time out.
    QCOMPARE(fixture.presses->count(), 1 + 3);
}

void TestTouchScript::endOfFile()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    LogLineCatcher catcher;
    QString const path = fixture.script({ QStringLiteral("; only a comment") });
    QVERIFY(fixture.playToEnd(path, 2));
    // The message comes at the end of each pass, the last one included: two passes, two messages.
    QCOMPARE(countMessages(catcher, QStringLiteral("End of simulation file, returning to beginning")), 2);
    QCOMPARE(countMessages(catcher, QStringLiteral("Comment line : ; only a comment")), 2);
    QVERIFY(fixture.received().isEmpty());
}

// Played forever, a script without delay lines leaves the event loop to other timers between its turns.
void TestTouchScript::delaylessScriptKeepsLoopServing()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    QString const path = fixture.script({ QStringLiteral("x y TS_SIMULATE_TOUCH_EVENT 1 5 6 0"),
        QStringLiteral("x y TS_SIMULATE_TOUCH_EVENT 1 7 8 0") });
    // Declared before the timer so that it outlives it, since the lambda holds a reference to it.
    int ticks = 0;
    QTimer other;
    connect(&other, &QTimer::timeout, [&ticks] { ++ticks; });
    // A zero interval fires whenever the event loop gets a turn, so the ticks show that the player
    // hands control back.
    other.start(0);

    fixture.simulator.startPlayingInfinitely(path);
    // The first turn stops at its cap.
    QCOMPARE(fixture.presses->count(), EventSimulator::LinesPerTurn);
    QTRY_VERIFY(ticks >= 3);
    // More than three turns' worth of presses shows that reading goes on by itself after each
    // capped turn.
    QTRY_VERIFY(fixture.presses->count() > 3 * EventSimulator::LinesPerTurn);
    QVERIFY(fixture.simulator.isPlaying());
    fixture.simulator.stopPlaying();
    int const played = fixture.presses->count();
    QTRY_VERIFY(ticks >= 10);
    QCOMPARE(fixture.presses->count(), played);
}

// A script that cannot be opened: nothing plays; during a run, the run stops.
void TestTouchScript::unreadableScript()
{
    TouchTargetFixture fixture;
    QVERIFY(fixture.ready());
    LogLineCatcher catcher;
    QSignalSpy changes(&fixture.simulator, &core::AbstractEventPlayer::isPlayingChanged);
    QString const missing = fixture.scripts.filePath(QStringLiteral("missing.txt"));
    fixture.simulator.startPlaying(missing, 1);
    QVERIFY(!fixture.simulator.isPlaying());
    // A failed start must not signal at all, not even a quick on and off.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(countMessages(catcher, QStringLiteral("Couldn't open file ") + missing), 1);

    // The long delay keeps this run waiting, so it is the failed open below that ends it and not
    // the end of the script.
    QString const path = fixture.script({ QStringLiteral("* * DELAY 100000") });
    fixture.simulator.startPlayingInfinitely(path);
    QVERIFY(fixture.simulator.isPlaying());
    fixture.simulator.startPlayingInfinitely(missing);
    QVERIFY(!fixture.simulator.isPlaying());
    // Both changes belong to the second run: its start and its stop by the missing file.
    QCOMPARE(changes.count(), 2);
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
ZT_GUI_TEST_MAIN(TestTouchScript)
#include "tst_touchscript.moc"
