/*
 * Exercises the beep queue that Buzzer and Speaker share through SoundEmitter: emitSound() takes a
 * duration, a count and a pause, and a worker thread plays the beeps while the caller goes on.
 * Buzzer tests read the on and off switches, with times and tags, from a RecordingOutputController
 * that init() renews before each test. Counting and gated emitters test the queue without
 * hardware, and a recorder of signals covers the speaker. Timing checks on beeps and pauses set
 * lower bounds only, because a loaded machine can stretch a delay.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RecordingOutputController.h"
#include "TestHardware.h"

#include "AbstractSettings.h"
#include "sound/Buzzer.h"
#include "sound/Speaker.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

constexpr int BuzzerGpio = 21;
// Nanoseconds in a millisecond: emitSound() takes milliseconds, while recorded times are in
// nanoseconds.
constexpr qint64 Millisecond = 1000000;

// An output that only counts its beeps.
class CountingEmitter : public SoundEmitter
{
public:
    // The worker must end here, while this class is still whole: once this destructor is over, the
    // played counter and the play() override are gone.
    ~CountingEmitter() override { stopWorker(); }
    void play() override { }
    void stop() override { }
    void play(SoundEmitter::Sound const &) override { ++played; }

    // Atomic because the worker increments it while the test thread polls it.
    std::atomic<int> played { 0 };
};

// An output whose beeps wait at a gate that the test opens.
class GatedEmitter : public SoundEmitter
{
public:
    ~GatedEmitter() override { stopWorker(); }
    void play() override { }
    void stop() override { }
    // Signals entered before blocking on the gate, so a test can know that a beep has begun and is
    // unfinished. played counts only beeps that got past the gate.
    void play(SoundEmitter::Sound const &) override
    {
        entered.release();
        gate.acquire();
        ++played;
    }

    QSemaphore entered;
    QSemaphore gate;
    std::atomic<int> played { 0 };
};

// The speaker's signals, with their times, as the worker thread emits them.
class SpeakerRecorder
{
public:
    // Direct connections run record() in the emitting thread at the moment of emission; queued
    // ones would record the delay of the event loop too. The clock starts before connecting, so no
    // event can meet an unstarted timer.
    explicit SpeakerRecorder(Speaker &speaker)
    {
        m_clock.start();
        QObject::connect(
            &speaker, &SoundEmitter::playSound, &speaker, [this] { record(true); }, Qt::DirectConnection);
        QObject::connect(
            &speaker, &SoundEmitter::stopSound, &speaker, [this] { record(false); }, Qt::DirectConnection);
    }

    QList<QPair<bool, qint64>> events() const
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }

private:
    void record(bool play)
    {
        // The time is read under the lock, so the order of the list and the order of the times
        // agree.
        QMutexLocker lock(&m_mutex);
        m_events.append({ play, m_clock.nsecsElapsed() });
    }

    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QList<QPair<bool, qint64>> m_events;
};

} // namespace

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void callerReturnsWhileTheBeepPlays();
    void beepsPlayInOrderWithTheirDurationsAndPauses();
    void clearDuringABeep();
    void zeroDurationAndZeroPeriodAreSkipped();
    void destructionWithBeepsQueued();
    void directSwitching();
    void emittersCreatedAndDestroyedManyTimes();
    void speakerPlaysEachBeepThroughItsPlayer();

private:
    QTemporaryDir m_root;
    std::unique_ptr<TestHardwareSettings> m_settings;
    std::unique_ptr<TestHardwareEnvironment> m_environment;
    // Set by the controller factory and never deleted here. Null until the first init(), which
    // uses that to tell whether there are modules to unload.
    RecordingOutputController *m_pController = nullptr;
};

void TestSound::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    m_settings = std::make_unique<TestHardwareSettings>();
    m_settings->controllerFactory = [this] {
        return m_pController = new RecordingOutputController({ { HardwareEnvironment::OutputBuzzer, BuzzerGpio } });
    };
    m_environment = std::make_unique<TestHardwareEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
}

void TestSound::cleanupTestCase()
{
    m_environment->unloadModules();
    // The environment was given a raw pointer to the settings, so it goes first.
    m_environment.reset();
    m_settings.reset();
}

void TestSound::init()
{
    if (m_pController) {
        m_environment->unloadModules();
        // Cleared so that the check below proves the factory ran again, rather than passing on the
        // old pointer.
        m_pController = nullptr;
    }
    m_environment->instantiateModules();
    QVERIFY(m_pController);
    QVERIFY(QDir().mkpath(Path::instance()->gpioPath() + QStringLiteral("gpio%1").arg(BuzzerGpio)));
}

void TestSound::callerReturnsWhileTheBeepPlays()
{
    GatedEmitter emitter;
    emitter.emitSound(1000, 3, 500);
    // The first beep is being played and holds on; the caller is here already.
    QVERIFY(emitter.entered.tryAcquire(1, 10000));
    QCOMPARE(emitter.played.load(), 0);
    emitter.emitSound(1000, 1, 0);
    // One permit for each beep: three from the first request and one from the second. With fewer,
    // a beep would stay blocked at the gate.
    emitter.gate.release(4);
    QTRY_COMPARE(emitter.played.load(), 4);
}

void TestSound::beepsPlayInOrderWithTheirDurationsAndPauses()
{
    Buzzer buzzer;
    // Tags each switch with the period in force at that moment. The second beep must still show
    // 400000 although 300000 was set long before it starts, so a request keeps the period it was
    // queued with.
    m_pController->tagger = [&buzzer] { return buzzer.period(); };

    buzzer.setPeriod(400000);
    buzzer.emitSound(200, 2, 100);
    buzzer.setPeriod(300000);
    buzzer.emitSound(80, 1, 0);

    // Three beeps, each with an on and an off.
    QVERIFY(m_pController->waitForSwitches(6));
    QList<RecordingOutputController::Switch> const switches = m_pController->switches();
    QCOMPARE(switches.size(), 6);
    QList<unsigned int> const periods { 400000, 400000, 300000 };
    QList<qint64> const durations { 200, 200, 80 };
    // The second pause lies between the two requests: a pause also follows the last beep of its
    // request.
    QList<qint64> const pauses { 100, 100 };
    for (int beep = 0; beep < 3; ++beep) {
        // Beep 1, for example, is switches 2 and 3, and its pause runs from switch 3 to switch 4.
        RecordingOutputController::Switch const &on = switches.at(2 * beep);
        RecordingOutputController::Switch const &off = switches.at(2 * beep + 1);
        QCOMPARE(on.output, int(HardwareEnvironment::OutputBuzzer));
        QCOMPARE(off.output, int(HardwareEnvironment::OutputBuzzer));
        QVERIFY(on.on);
        QVERIFY(!off.on);
        QCOMPARE(on.tag, periods.at(beep));
        QVERIFY2(off.nsecs - on.nsecs >= durations.at(beep) * Millisecond, qPrintable(QString::number(beep)));
        if (beep < pauses.size())
            QVERIFY(switches.at(2 * beep + 2).nsecs - off.nsecs >= pauses.at(beep) * Millisecond);
    }
    QCOMPARE(readTextFile(Path::instance()->gpioPath() + QStringLiteral("gpio%1/value").arg(BuzzerGpio)),
        QStringLiteral("0"));
}

void TestSound::clearDuringABeep()
{
    Buzzer buzzer;
    bool cleared = false;
    QSemaphore bothQueued;
    // The queue is emptied while the first beep plays, from its switching on, once both requests are queued.
    m_pController->tagger = [&buzzer, &cleared, &bothQueued] {
        if (!cleared) {
            cleared = true;
            // Without this wait, clear() could run before the second request is queued, and that
            // request would survive. The timeout keeps a failure from hanging the test.
            bothQueued.tryAcquire(1, 10000);
            buzzer.clear();
        }
        return buzzer.period();
    };
    buzzer.setPeriod(1000);
    buzzer.emitSound(300, 1, 0);
    buzzer.setPeriod(2000);
    buzzer.emitSound(300, 1, 0);
    bothQueued.release();
    // Once the first beep is off, clear() has already run, so the third request can't be dropped
    // with the second.
    QVERIFY(m_pController->waitForSwitches(2));
    buzzer.setPeriod(3000);
    buzzer.emitSound(10, 1, 0);

    QVERIFY(m_pController->waitForSwitches(4));
    QList<RecordingOutputController::Switch> const switches = m_pController->switches();
    QCOMPARE(switches.size(), 4);
    // The beep in progress completed; the second request was dropped.
    QVERIFY(switches.at(1).nsecs - switches.at(0).nsecs >= 300 * Millisecond);
    // Tags 1000 and then 3000 show that the request with period 2000 never played.
    QCOMPARE(switches.at(0).tag, 1000u);
    QCOMPARE(switches.at(2).tag, 3000u);
}

void TestSound::zeroDurationAndZeroPeriodAreSkipped()
{
    std::unique_ptr<Buzzer> buzzer = std::make_unique<Buzzer>();
    // The tagger may run during destruction, when unique_ptr::reset() has already nulled the smart
    // pointer, so it uses the raw one.
    Buzzer *raw = buzzer.get();
    m_pController->tagger = [raw] { return raw->period(); };
    buzzer->emitSound(0, 3, 5000); // skipped, pause included
    buzzer->setPeriod(0);
    buzzer->emitSound(100, 2, 5000);
    buzzer->emitSound(100, 0, 0); // count 0 queues nothing
    buzzer->setPeriod(700);
    buzzer->emitSound(20, 1, 0);

    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(m_pController->waitForSwitches(2));
    // Neither the skipped beeps nor their pauses took time before the last one.
    QVERIFY(elapsed.elapsed() < 5000);
    // Ends the worker first, so the count of two switches is final.
    buzzer.reset();
    QList<RecordingOutputController::Switch> const switches = m_pController->switches();
    QCOMPARE(switches.size(), 2);
    QCOMPARE(switches.at(0).tag, 700u);
    QCOMPARE(switches.at(1).tag, 700u);
}

void TestSound::destructionWithBeepsQueued()
{
    auto buzzer = std::make_unique<Buzzer>();
    buzzer->emitSound(300, 5, 0);
    QVERIFY(m_pController->waitForSwitches(1));
    buzzer.reset();

    // The beep in progress completed, the output is off and the queued beeps were dropped.
    QList<RecordingOutputController::Switch> const switches = m_pController->switches();
    QVERIFY(switches.size() >= 2);
    // All five beeps would give 10 switches, so fewer means some were dropped; an even count means
    // each on has its off.
    QVERIFY(switches.size() < 10);
    QCOMPARE(switches.size() % 2, 0);
    QVERIFY(!switches.last().on);
    QVERIFY(switches.at(1).nsecs - switches.at(0).nsecs >= 300 * Millisecond);
    QCOMPARE(readTextFile(Path::instance()->gpioPath() + QStringLiteral("gpio%1/value").arg(BuzzerGpio)),
        QStringLiteral("0"));
}

void TestSound::directSwitching()
{
    Buzzer buzzer;
    buzzer.play();
    // Read without waiting: play() must have switched the output by the time it returns.
    QCOMPARE(readTextFile(Path::instance()->gpioPath() + QStringLiteral("gpio%1/value").arg(BuzzerGpio)),
        QStringLiteral("1"));
    buzzer.stop();
    QList<RecordingOutputController::Switch> const switches = m_pController->switches();
    QCOMPARE(switches.size(), 2);
    QVERIFY(switches.at(0).on);
    QVERIFY(!switches.at(1).on);
    QCOMPARE(readTextFile(Path::instance()->gpioPath() + QStringLiteral("gpio%1/value").arg(BuzzerGpio)),
        QStringLiteral("0"));
}

void TestSound::emittersCreatedAndDestroyedManyTimes()
{
    // Destruction may come before the worker waits, while it waits, or between beeps: it always ends.
    for (int round = 0; round < 1500; ++round) {
        CountingEmitter emitter;
        switch (round % 3) {
        case 0:
            break;
        case 1:
            emitter.emitSound(1, 3, 0);
            break;
        default:
            emitter.emitSound(1, 1, 0);
            // Gives the worker a chance to run, so clear() may find the beep waiting, in progress
            // or done.
            QThread::yieldCurrentThread();
            emitter.clear();
            emitter.emitSound(1, 2, 0);
            break;
        }
    }
    // After all those rounds, a new emitter must still play its whole queue.
    CountingEmitter emitter;
    emitter.emitSound(1, 50, 0);
    QTRY_COMPARE(emitter.played.load(), 50);
}

void TestSound::speakerPlaysEachBeepThroughItsPlayer()
{
    // Declared outside the block so that it outlives the speaker and also catches what is logged
    // during its destruction.
    LogCatcher catcher;
    {
        Speaker speaker;
        SpeakerRecorder recorder(speaker);
        speaker.emitSound(150, 2, 60);
        speaker.emitSound(80, 1, 0);
        // Three beeps give six signals. The wait keeps processing events, so calls queued to this
        // thread are handled meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events().size(), 6, 10000);
        QList<QPair<bool, qint64>> const events = recorder.events();
        QList<qint64> const durations { 150, 150, 80 };
        for (int beep = 0; beep < 3; ++beep) {
            QVERIFY(events.at(2 * beep).first);
            QVERIFY(!events.at(2 * beep + 1).first);
            QVERIFY(events.at(2 * beep + 1).second - events.at(2 * beep).second >= durations.at(beep) * Millisecond);
        }
        QVERIFY(events.at(2).second - events.at(1).second >= 60 * Millisecond);
        // The player has had its requests; a machine without audio output reports its error.
        QTest::qWait(200);
        // Two more beeps raise the total from 6 to 10 and give a failing player the occasion to
        // report again.
        speaker.emitSound(20, 2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events().size(), 10, 10000);
        QTest::qWait(200);
    }
    // At most one player error, however many beeps.
    QVERIFY(catcher.count(QStringLiteral("Sound player error")) <= 1);
}

// Runs on a QCoreApplication: the waits get their event loop, and no display is needed.
QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
