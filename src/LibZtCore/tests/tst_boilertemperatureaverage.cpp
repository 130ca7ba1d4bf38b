/*
 * Feeds boiler temperature samples to a BoilerTemperatureAverageHandler and checks the running
 * mean, the value published at the end of a period and the rules for choosing that period. Samples
 * enter through the handler's own signal, and a spy records what it publishes. Most tests close a
 * period by hand, so they need no event loop; the last one lets the timer run on a shortened
 * scale.
 */
#include "TimerScale.h"
#include "machine/BoilerTemperatureAverageHandler.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Ends the running period as the sending timer does.
void endPeriod(BoilerTemperatureAverageHandler &handler)
{
    // Invoked by name, so a renamed slot fails here at run time, not at compile time. A failed
    // QVERIFY leaves only this helper, and the calling test goes on.
    QVERIFY(QMetaObject::invokeMethod(&handler, "onSendingTimerTimeout"));
}

void feed(BoilerTemperatureAverageHandler &handler, QList<int> const &samples)
{
    for (int sample : samples)
        emit handler.newTemperatureSampleReady(sample);
}

} // namespace

class TestBoilerTemperatureAverage : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and data row, even a failed one, so a shortened scale can't leak into
    // the next.
    void cleanup() { TimerScale::setFactor(1); }
    void average_data();
    void average();
    void periods();
    void restartsDiscardSamples();
    void timerPublishes();
};

void TestBoilerTemperatureAverage::average_data()
{
    QTest::addColumn<QList<int>>("samples");
    QTest::addColumn<int>("average");
    QTest::newRow("no sample") << QList<int> {} << 0;
    // 2867 / 3 is 955.67; rounding would give 956.
    QTest::newRow("truncated") << QList<int> { 955, 956, 956 } << 955;
    QTest::newRow("one sample") << QList<int> { 921 } << 921;
    // -11 / 2 is -5.5; rounding down would give -6.
    QTest::newRow("below zero, toward zero") << QList<int> { -5, -6 } << -5;
}

// A period publishes the truncated mean of its samples, then starts again from zero.
void TestBoilerTemperatureAverage::average()
{
    QFETCH(QList<int>, samples);
    BoilerTemperatureAverageHandler handler;
    QSignalSpy published(&handler, &BoilerTemperatureAverageHandler::notifyBoilerTemperatureEvent);
    handler.start(0);
    feed(handler, samples);
    QTEST(handler.average(), "average");
    endPeriod(handler);
    // Holds for the empty row too: a period without samples still publishes, with 0.
    QCOMPARE(published.count(), 1);
    QTEST(published.first().first().toInt(), "average");
    QCOMPARE(handler.average(), 0);
    feed(handler, { 900 });
    endPeriod(handler);
    QCOMPARE(published.last().first().toInt(), 900);
}

void TestBoilerTemperatureAverage::periods()
{
    BoilerTemperatureAverageHandler handler;
    QVERIFY(!handler.isRunning());
    QCOMPARE(handler.period(), 600000);
    handler.start(0);
    QVERIFY(handler.isRunning());
    QCOMPARE(handler.period(), 600000);
    handler.start(5000);
    QCOMPARE(handler.period(), 5000);
    // Zero keeps the period last set, not the initial 600000.
    handler.start(0);
    QCOMPARE(handler.period(), 5000);
    handler.stop();
    QVERIFY(!handler.isRunning());
}

// stop keeps the samples; a new start, or init, forgets them.
void TestBoilerTemperatureAverage::restartsDiscardSamples()
{
    BoilerTemperatureAverageHandler handler;
    QSignalSpy published(&handler, &BoilerTemperatureAverageHandler::notifyBoilerTemperatureEvent);
    handler.start(0);
    feed(handler, { 800, 900 });
    handler.stop();
    QCOMPARE(handler.average(), 850);
    // Samples still count while stopped.
    feed(handler, { 1000 });
    QCOMPARE(handler.average(), 900);
    handler.start(0);
    QCOMPARE(handler.average(), 0);
    // Leftover samples would make this 850: 3400 / 4.
    feed(handler, { 700 });
    endPeriod(handler);
    QCOMPARE(published.last().first().toInt(), 700);

    feed(handler, { 100, 200 });
    handler.init();
    QVERIFY(handler.isRunning());
    // Had init kept 100 and 200, the mean would be 420.
    feed(handler, { 960 });
    endPeriod(handler);
    QCOMPARE(published.last().first().toInt(), 960);
}

// The running timer publishes every period.
void TestBoilerTemperatureAverage::timerPublishes()
{
    TimerScale::setFactor(0.001);
    BoilerTemperatureAverageHandler handler;
    QSignalSpy published(&handler, &BoilerTemperatureAverageHandler::notifyBoilerTemperatureEvent);
    handler.start(10000);
    feed(handler, { 950 });
    // The timer may fire more than twice between two polls, hence no exact count.
    QTRY_VERIFY(published.count() >= 2);
    QCOMPARE(published.first().first().toInt(), 950);
    QCOMPARE(published.at(1).first().toInt(), 0);
}

QTEST_GUILESS_MAIN(TestBoilerTemperatureAverage)

#include "tst_boilertemperatureaverage.moc"
