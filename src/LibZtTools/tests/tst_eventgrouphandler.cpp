/*
 * Exercises a handler that works through queued events one by one: it triggers a request, waits
 * for the answer signal, checks the answer, and tries again after a time-out or a rejection until
 * the attempts run out. A scripted FakeDevice plays the other side, stepsFor() ties a device to
 * the callbacks of an event, and Counters records which callbacks ran and in what order. Many
 * answers and time-outs arrive through the event loop, so tests wait with the QTRY macros or
 * qWait() before they judge the outcome.
 */
#include "EventGroupHandler.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using tools::EventGroupHandler;
using tools::EventSteps;

namespace {

// A device that answers each request as its script says: 'n' no answer, 'r' a rejected answer (0), 'a' an
// accepted answer (1) on the next loop pass, 's' an accepted answer from within the request itself.
class FakeDevice : public QObject
{
    Q_OBJECT
public:
    // The default empty script makes a device that never answers.
    explicit FakeDevice(QString script = QString())
        : m_script(std::move(script))
    {
    }

    // Takes one script letter per request and treats requests beyond the end as 'n'. With "ra" the
    // first request is rejected, the second accepted and a third stays unanswered.
    void request()
    {
        QChar const action = requests < m_script.size() ? m_script.at(requests) : QLatin1Char('n');
        // Counted before answering, because an 's' answer can lead the handler to call request()
        // again before this call returns, and that call must read the next letter.
        ++requests;
        if (action == 's')
            emit answered(1);
        else if (action == 'a' || action == 'r')
            QTimer::singleShot(0, this, [this, action] { emit answered(action == 'a' ? 1 : 0); });
    }

    // Serves both as the position in the script and as the count the tests compare.
    int requests = 0;

signals:
    void answered(int status);
    // Has no argument, so that a test can see what the handler passes on in that case.
    void done();

private:
    QString m_script;
};

struct Counters
{
    // Counts calls of the result check; zero proves that no answer got as far as being judged.
    int checks = 0;
    QStringList order;
};

// The callbacks keep references to the device and the counters, so both must exist for as long as
// the handler may run the steps. The name is copied.
EventSteps stepsFor(FakeDevice &device, Counters &counters, QString const &name = QString())
{
    EventSteps steps;
    steps.trigger = [&device, &counters, name] {
        // Recorded before the request: a device that answers from within request() would otherwise
        // put "answer" ahead of "trigger".
        counters.order.append("trigger " + name);
        device.request();
    };
    // The handler has to be connected before the trigger runs, or an answer given within the
    // request would be lost.
    steps.connectResult
        = [&device](EventGroupHandler &handler) { return handler.setConnection(device, &FakeDevice::answered); };
    steps.isExpectedResult = [&counters, name](QVariant const &result) {
        ++counters.checks;
        counters.order.append("answer " + name);
        return result.toInt() == 1;
    };
    return steps;
}

} // namespace

// Each test builds its own handler and devices, so no state passes from one test to the next.
class TestEventGroupHandler : public QObject
{
    Q_OBJECT

private slots:
    void emptyQueueSucceedsAtOnce();
    void eventsInOrder();
    void attempts_data();
    void attempts();
    void fullTimeoutPerAttempt();
    void oldConnectionCutBeforeRetry();
    void lateAnswerAfterEnd();
    void startWhileRunning();
    void clearWhileRunning();
    void signalWithoutArgument();
    void restartFromSuccessSlot();
    void destroyedWithPendingAnswer();
};

void TestEventGroupHandler::emptyQueueSucceedsAtOnce()
{
    EventGroupHandler handler(3, std::chrono::seconds(1));
    QSignalSpy success(&handler, &EventGroupHandler::success);
    handler.start();
    // Checked without waiting: with nothing queued, success is emitted within start() itself.
    QCOMPARE(success.count(), 1);
    QVERIFY(!handler.isRunning());
}

void TestEventGroupHandler::eventsInOrder()
{
    FakeDevice first("a");
    FakeDevice second("a");
    Counters counters;
    // Thirty seconds is far longer than QTRY_COMPARE waits by default, so no retry can blur the
    // recorded order.
    EventGroupHandler handler(3, std::chrono::seconds(30));
    QSignalSpy success(&handler, &EventGroupHandler::success);
    QSignalSpy failure(&handler, &EventGroupHandler::failure);
    handler.addEvent(stepsFor(first, counters, "1"));
    handler.addEvent(stepsFor(second, counters, "2"));
    handler.start();
    QTRY_COMPARE(success.count(), 1);
    // The second event is triggered only after the first answer was accepted.
    QCOMPARE(counters.order, (QStringList { "trigger 1", "answer 1", "trigger 2", "answer 2" }));
    QCOMPARE(failure.count(), 0);

    // Each answer connection fires once only.
    emit first.answered(1);
    emit second.answered(1);
    QCOMPARE(counters.checks, 2);
}

void TestEventGroupHandler::attempts_data()
{
    // The columns are the attempt limit, the device script, the requests expected and whether the
    // group succeeds.
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("never answers") << 2 << "nnn" << 2 << false;
    QTest::newRow("answers the second time") << 3 << "na" << 2 << true;
    QTest::newRow("rejected, then accepted") << 2 << "ra" << 2 << true;
    QTest::newRow("rejections use up attempts") << 2 << "rr" << 2 << false;
    // Rejections and time-outs draw on the same budget: rejected, timed out, rejected and accepted
    // make four requests, and the last one allowed succeeds.
    QTest::newRow("mixed, last attempt") << 4 << "rnra" << 4 << true;
    // A limit of zero still gives one try, whether the device is silent or rejects.
    QTest::newRow("0 attempts, no answer: tried once") << 0 << "nnnn" << 1 << false;
    QTest::newRow("0 attempts, rejected: tried once") << 0 << "rrrr" << 1 << false;
    QTest::newRow("1 attempt, accepted") << 1 << "a" << 1 << true;
    QTest::newRow("answer from within the request") << 1 << "s" << 1 << true;
    QTest::newRow("immediate answer after timeouts") << 3 << "nns" << 3 << true;
}

void TestEventGroupHandler::attempts()
{
    QFETCH(int, attempts);
    QFETCH(QString, script);
    QFETCH(int, requests);
    QFETCH(bool, succeeds);
    FakeDevice device(script);
    // Stands second in the queue and shows whether the group went on: one request after a success,
    // none after a failure.
    FakeDevice after("a");
    Counters counters;
    EventGroupHandler handler(unsigned(attempts), std::chrono::seconds(1));
    QSignalSpy success(&handler, &EventGroupHandler::success);
    QSignalSpy failure(&handler, &EventGroupHandler::failure);
    handler.addEvent(stepsFor(device, counters));
    // This event brings its own limit and time-out, so the row's attempt count and the one-second
    // time-out apply only to the event before it.
    handler.addEvent(EventGroupHandler::Event(stepsFor(after, counters), 5, std::chrono::seconds(30)));
    handler.start();
    // Waits for the sum, so either ending stops the wait. The slowest rows need two time-outs of
    // one second each.
    QTRY_COMPARE_WITH_TIMEOUT(success.count() + failure.count(), 1, 30000);
    QCOMPARE(success.count(), succeeds ? 1 : 0);
    QCOMPARE(device.requests, requests);
    QCOMPARE(after.requests, succeeds ? 1 : 0);
    QVERIFY(!handler.isRunning());

    // Nothing further happens once the group has ended.
    QTest::qWait(20);
    QCOMPARE(device.requests, requests);
    QCOMPARE(success.count() + failure.count(), 1);
}

void TestEventGroupHandler::fullTimeoutPerAttempt()
{
    FakeDevice device;
    Counters counters;
    EventGroupHandler handler(2, std::chrono::seconds(1));
    QSignalSpy failure(&handler, &EventGroupHandler::failure);
    handler.addEvent(stepsFor(device, counters));
    QElapsedTimer elapsed;
    elapsed.start();
    handler.start();
    // The first request is made within start(), before the event loop runs.
    QCOMPARE(device.requests, 1);
    QTRY_COMPARE_WITH_TIMEOUT(failure.count(), 1, 20000);
    QCOMPARE(device.requests, 2);
    // Two attempts of one second should take about 2000 ms. The limit of 1900 allows for timers
    // that fire up to five percent early, yet still catches a second attempt cut short.
    QVERIFY2(elapsed.elapsed() >= 1900, qPrintable(QString::number(elapsed.elapsed())));
    // A time-out never calls the result check.
    QCOMPARE(counters.checks, 0);
}

void TestEventGroupHandler::oldConnectionCutBeforeRetry()
{
    FakeDevice device("nn");
    Counters counters;
    // The long time-out keeps the real timer out of the way while the test delivers time-outs
    // itself.
    EventGroupHandler handler(3, std::chrono::seconds(30));
    handler.addEvent(stepsFor(device, counters));
    handler.start();
    // Two time-outs, as the timer would deliver them.
    QVERIFY(QMetaObject::invokeMethod(&handler, "tryRetrigger"));
    // The slot is called by its name as a string, so renaming it shows up only when the test runs.
    QVERIFY(QMetaObject::invokeMethod(&handler, "tryRetrigger"));
    QCOMPARE(device.requests, 3);
    // One answer reaches the handler once, through the connection of the attempt in progress.
    QSignalSpy success(&handler, &EventGroupHandler::success);
    emit device.answered(1);
    // Three attempts made three connections; if the first two were still in place, the single
    // answer would be delivered three times.
    QCOMPARE(counters.checks, 1);
    QCOMPARE(success.count(), 1);
}

void TestEventGroupHandler::lateAnswerAfterEnd()
{
    FakeDevice device;
    Counters counters;
    // A time-out of zero expires as soon as the event loop runs, so the only attempt fails
    // quickly.
    EventGroupHandler handler(1, std::chrono::seconds(0));
    QSignalSpy failure(&handler, &EventGroupHandler::failure);
    QSignalSpy success(&handler, &EventGroupHandler::success);
    handler.addEvent(stepsFor(device, counters));
    handler.start();
    QTRY_COMPARE(failure.count(), 1);
    emit device.answered(1);
    // Besides the signal, the answer is handed in directly, with and without a value. None of
    // these may be judged after the run has ended.
    handler.checkResult(1);
    handler.checkResult();
    QCOMPARE(counters.checks, 0);
    QCOMPARE(success.count(), 0);
    QCOMPARE(failure.count(), 1);
}

void TestEventGroupHandler::startWhileRunning()
{
    FakeDevice device;
    Counters counters;
    EventGroupHandler handler(3, std::chrono::seconds(30));
    handler.addEvent(stepsFor(device, counters));
    handler.start();
    // The second start() is ignored; otherwise the device would have counted two requests.
    handler.start();
    QCOMPARE(device.requests, 1);
    QVERIFY(handler.isRunning());
    handler.clear();
}

// Clearing ends the run in progress quietly; the handler then runs what is added next.
void TestEventGroupHandler::clearWhileRunning()
{
    FakeDevice silent;
    FakeDevice answering("a");
    Counters counters;
    // With a time-out of zero, an expiry is already due when clear() is called, before the event
    // loop has had a turn.
    EventGroupHandler handler(1, std::chrono::seconds(0));
    QSignalSpy success(&handler, &EventGroupHandler::success);
    QSignalSpy failure(&handler, &EventGroupHandler::failure);
    handler.addEvent(stepsFor(silent, counters, "old"));
    handler.start();
    handler.clear();
    QVERIFY(!handler.isRunning());
    emit silent.answered(1);
    // Lets the event loop deliver a time-out left over from the cleared run, if there were one.
    QTest::qWait(50);
    QCOMPARE(failure.count(), 0);
    QCOMPARE(success.count(), 0);

    // Needs its own time-out, because the handler's zero seconds could expire before the queued
    // answer arrives.
    handler.addEvent(EventGroupHandler::Event(stepsFor(answering, counters, "new"), 1, std::chrono::seconds(30)));
    handler.start();
    QTRY_COMPARE(success.count(), 1);
    QCOMPARE(failure.count(), 0);
    QCOMPARE(counters.order, (QStringList { "trigger old", "trigger new", "answer new" }));

    // Cleared from within the answer's own check.
    FakeDevice again("a");
    EventSteps steps = stepsFor(again, counters);
    // Clears the queue while a callback of one of its events is still running. The true returned
    // afterwards must neither count as success nor start the second event.
    steps.isExpectedResult = [&handler](QVariant const &) {
        handler.clear();
        return true;
    };
    handler.addEvent(EventGroupHandler::Event(steps, 1, std::chrono::seconds(30)));
    handler.addEvent(stepsFor(again, counters));
    handler.start();
    QTRY_VERIFY(!handler.isRunning());
    QTest::qWait(50);
    // Still the one success from the earlier run.
    QCOMPARE(success.count(), 1);
    QCOMPARE(again.requests, 1);
}

void TestEventGroupHandler::signalWithoutArgument()
{
    FakeDevice device;
    EventGroupHandler handler(1, std::chrono::seconds(30));
    QSignalSpy success(&handler, &EventGroupHandler::success);
    // Starts with a valid value, so finding it invalid at the end proves that the check ran and
    // received an empty QVariant.
    QVariant seen(42);
    EventSteps steps;
    steps.trigger = [&device] { QTimer::singleShot(0, &device, &FakeDevice::done); };
    steps.connectResult = [&device](EventGroupHandler &h) { return h.setConnection(device, &FakeDevice::done); };
    steps.isExpectedResult = [&seen](QVariant const &result) {
        seen = result;
        return true;
    };
    handler.addEvent(steps);
    handler.start();
    QTRY_COMPARE(success.count(), 1);
    QVERIFY(!seen.isValid());
}

void TestEventGroupHandler::restartFromSuccessSlot()
{
    FakeDevice device("aa");
    Counters counters;
    EventGroupHandler handler(1, std::chrono::seconds(30));
    QSignalSpy success(&handler, &EventGroupHandler::success);
    bool again = true;
    // Runs while success is being emitted. The handler must already count as stopped by then,
    // since start() during a run is ignored.
    connect(&handler, &EventGroupHandler::success, this, [&] {
        if (!again)
            return;
        // Cleared before the restart, so the second success ends the chain after two requests.
        again = false;
        handler.addEvent(stepsFor(device, counters));
        handler.start();
    });
    handler.addEvent(stepsFor(device, counters));
    handler.start();
    QTRY_COMPARE(success.count(), 2);
    QCOMPARE(device.requests, 2);
}

void TestEventGroupHandler::destroyedWithPendingAnswer()
{
    FakeDevice device;
    Counters counters;
    // Held by pointer so that it can be destroyed while an answer is still awaited.
    auto handler = std::make_unique<EventGroupHandler>(3, std::chrono::seconds(30));
    handler->addEvent(stepsFor(device, counters));
    handler->start();
    handler.reset();
    // The connection must have ended with the handler, so this answer reaches no callback.
    emit device.answered(1);
    QCOMPARE(counters.checks, 0);
}

// Supplies a QCoreApplication without a GUI, whose event loop delivers the timers used above.
QTEST_GUILESS_MAIN(TestEventGroupHandler)
#include "tst_eventgrouphandler.moc"
