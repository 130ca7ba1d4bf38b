/*
 * Builds weekly lists of time bands and checks which band a timer takes as the one in force, which
 * comes next and how long it waits. ListTimer feeds the arithmetic of AbstractTimeBandTimer from a
 * plain list, while PaymentTimeBandTimer is run once without a configuration and once on a loaded
 * one. Time comes from a TestClock, which each timer test sets up before init(), because init()
 * picks the band and arms the timer from that time. Expected bands are given as list indices, so
 * two bands of equal mode can still be told apart.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "TestClock.h"
#include "WeekBands.h"

#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/PaymentSettings.h"
#include "machine/AbstractTimeBandTimer.h"
#include "machine/PaymentTimeBandTimer.h"
#include "machine/TimeBandDataSettings.h"

#include "LogLevel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int HourMs = 3600 * 1000;

// A timer on a list of its own.
class ListTimer : public AbstractTimeBandTimer
{
public:
    // The bands get the timer as their parent, so a test need not delete them itself.
    explicit ListTimer(Bands const &bands, bool enabled = true)
        : m_enabled(enabled)
    {
        for (Band const &band : bands)
            m_bands.append(new TimeBandDataSettings(band.time, Qt::DayOfWeek(band.day), band.mode, this));
    }
    // Gives -1 when no band is in force, which no band in these tests has as its mode;
    // PaymentTimeBandTimer answers 0 in that case.
    int actualMode() const override { return m_ptrToActualState ? m_ptrToActualState->value() : -1; }
    QList<TimeBandDataSettings *> getStates() const override { return m_bands; }
    bool isEnabled() const override { return m_enabled; }
    // Compares pointers, not contents: null and a band from elsewhere both give -1.
    int indexOf(TimeBandDataSettings *band) const { return band ? m_bands.indexOf(band) : -1; }

    QList<TimeBandDataSettings *> m_bands;
    bool m_enabled;
};

} // namespace

// Lets QTest carry Bands in a data column and QFETCH read it back. The macro specialises a
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Bands)

class TestTimeBandTimers : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The expected intervals are plain differences of wall-clock
    // times, which a summer time change within the week would shift by an hour.
    void initTestCase() { TestClock::useZoneWithoutSummerTime(); }
    void weekArithmetic_data();
    void weekArithmetic();
    void bandOutOfTheList();
    void sameStartKeepsOrderOfAdding();
    void priceTimerWithoutConfiguration();
    void priceTimerAnnouncesEveryTick();
};

void TestTimeBandTimers::weekArithmetic_data()
{
    QTest::addColumn<Bands>("bands");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("enabled");
    // Indices in the list, -1 for none.
    QTest::addColumn<int>("actual");
    // Index of the next band with another mode, as getNextActiveState() finds it for the time
    // "now".
    QTest::addColumn<int>("next");
    // Milliseconds to the next band's start; -1 when the timer is not armed.
    QTest::addColumn<int>("interval");

    Bands const week { { 1, QTime(7, 0), 0 }, { 1, QTime(20, 0), 2 }, { 2, QTime(7, 0), 0 } };
    QTest::newRow("in a band") << week << weekAt(1, 21, 30) << true << 1 << 2 << int(9.5 * HourMs);
    // Sunday 23:00 still belongs to Tuesday's band of mode 0. Monday 7:00 has mode 0 too and
    // changes nothing, so the next switch is Monday 20:00, 21 hours away.
    QTest::newRow("after the last band") << week << weekAt(7, 23) << true << 2 << 1 << 21 * HourMs;
    // The band started last is index 0, but its mode 0 has been running since Tuesday 7:00 of the
    // week before. The start of the whole run is reported, hence index 2.
    QTest::newRow("run over the week's end") << week << weekAt(1, 8) << true << 2 << 1 << 12 * HourMs;
    // A band is not yet in force at the exact millisecond it starts: at 20:00:00.000 the old run
    // still counts and the new band is next, with 0 ms to go.
    QTest::newRow("band starting this millisecond") << week << weekAt(1, 20) << true << 2 << 1 << 0;
    // Switching off stops only the look ahead; the band in force is still found.
    QTest::newRow("switched off") << week << weekAt(1, 21, 30) << false << 1 << -1 << -1;
    QTest::newRow("before the week's first band") << Bands { { 1, QTime(6, 0), 1 }, { 5, QTime(18, 0), 0 } }
                                                  << weekAt(1, 0, 30) << true << 1 << 0 << int(5.5 * HourMs);
    Bands const adjacent { { 1, QTime(6, 0), 1 }, { 1, QTime(8, 0), 1 }, { 1, QTime(12, 0), 0 } };
    // The 8:00 band keeps mode 1, so the wait runs from 7:00 to the change at 12:00, 5 hours.
    QTest::newRow("first of two adjacent bands") << adjacent << weekAt(1, 7) << true << 0 << 2 << 5 * HourMs;
    QTest::newRow("second of two adjacent bands") << adjacent << weekAt(1, 9) << true << 0 << 2 << 3 * HourMs;
    // No band changes the mode, so the timer is not armed. The search by time still returns index
    // 1, the start of the run, while nextState() stays null.
    QTest::newRow("one mode only") << Bands { { 1, QTime(6, 0), 2 }, { 3, QTime(6, 0), 2 } } << weekAt(2, 10) << true << 1
                                   << 1 << -1;
    QTest::newRow("empty list") << Bands {} << weekAt(2, 10) << true << -1 << -1 << -1;
    QTest::newRow("wrap over the week's end")
        << Bands { { 1, QTime(6, 0), 0 }, { 7, QTime(22, 0), 1 } } << weekAt(7, 23) << true << 1 << 0 << 7 * HourMs;
    QTest::newRow("null time is midnight")
        << Bands { { 2, QTime(), 1 }, { 3, QTime(12, 0), 0 } } << weekAt(1, 23) << true << 1 << 0 << HourMs;
}

void TestTimeBandTimers::weekArithmetic()
{
    QFETCH(Bands, bands);
    QFETCH(QDateTime, now);
    QFETCH(bool, enabled);
    QFETCH(int, actual);
    QFETCH(int, next);
    QFETCH(int, interval);
    TestClock clock(now);
    ListTimer timer(bands, enabled);
    LogCatcher log;
    timer.init();

    QCOMPARE(timer.indexOf(timer.actualState()), actual);
    QCOMPARE(timer.indexOf(timer.getNextActiveState(now)), next);
    QCOMPARE(timer.isTimerActive(), interval >= 0);
    // The row with one mode only has a next index but no nextState(), so the comparisons below
    // hold for armed timers alone.
    if (interval < 0) {
        QVERIFY(!timer.nextState());
        return;
    }
    QCOMPARE(timer.indexOf(timer.nextState()), next);
    // The bare distance to the band's start, without the 3 s that timerInterval() adds. A full
    // week is 604,800,000 ms, so the value fits an int.
    QCOMPARE(AbstractTimeBandTimer::msecsInterval(timer.nextState(), now), interval);
    // Every switch is taken 3 s after the band's start.
    QCOMPARE(timer.timerInterval(), interval + 3000);
    QVERIFY(log.contains(QStringLiteral("void AbstractTimeBandTimer::updateTimer(TimeBandDataSettings*, QDateTime) "
                                        "m_initialInterval : %1  [msec]")
                             .arg(interval),
        LogLevel::Debug));
}

// A band that is not in the list, or was deleted with its list, has no next band and is its own run start.
void TestTimeBandTimers::bandOutOfTheList()
{
    // Monday 21:30 lies in the band at index 1.
    TestClock clock(weekAt(1, 21, 30));
    ListTimer timer({ { 1, QTime(7, 0), 0 }, { 1, QTime(20, 0), 2 }, { 2, QTime(7, 0), 0 } });
    // Same day, time and mode as the band at index 1, yet not in the list: membership goes by
    // pointer, so equal contents do not make it a known band.
    TimeBandDataSettings foreign(QTime(20, 0), Qt::Monday, 2);
    QCOMPARE(timer.getRealFirst(&foreign), &foreign);
    QCOMPARE(timer.getNextActiveState(&foreign), nullptr);

    timer.init();
    QCOMPARE(timer.indexOf(timer.actualState()), 1);
    // The configuration replaces its list: the old bands go.
    QList<TimeBandDataSettings *> const old = timer.m_bands;
    // The new list is put in place before the old bands are deleted, so m_bands at no moment holds
    // pointers to deleted objects.
    timer.m_bands = { new TimeBandDataSettings(QTime(7, 0), Qt::Monday, 0, &timer) };
    qDeleteAll(old);
    // Nobody told the timer about the deletion, yet both of its band pointers read as null rather
    // than dangling.
    QCOMPARE(timer.actualState(), nullptr);
    QCOMPARE(timer.nextState(), nullptr);
    QCOMPARE(timer.getNextActiveState(timer.actualState()), nullptr);
}

// Bands of one day and time stay in the order they were added, in both settings; a null time comes first.
void TestTimeBandTimers::sameStartKeepsOrderOfAdding()
{
    // In the week arithmetic a null time counts as midnight, but in the sort order it stands
    // before a real 0:00.
    TimeBandDataSettings null(QTime(), Qt::Monday, 0);
    TimeBandDataSettings midnight(QTime(0, 0), Qt::Monday, 0);
    QVERIFY(TimeBandDataSettings::beginLessThan(&null, &midnight));
    QVERIFY(!TimeBandDataSettings::beginLessThan(&midnight, &null));
    // A band is not less than itself; sorting algorithms require such a strict order.
    QVERIFY(!TimeBandDataSettings::beginLessThan(&midnight, &midnight));

    auto modes = [](QList<TimeBandDataSettings *> const &bands) {
        QList<int> result;
        for (TimeBandDataSettings const *band : bands)
            result.append(band->value());
        return result;
    };
    EnergySavingSettings energy;
    PaymentSettings payment;
    // The mode doubles as a label for the order of adding: 1, 2 and 3 share 9:00, then 0 comes at
    // 6:00 and 4 with a null time. Sorted, this gives 4, 0, 1, 2, 3.
    for (int mode : { 1, 2, 3, 0, 4 }) {
        QTime const time = mode == 0 ? QTime(6, 0) : mode == 4 ? QTime() : QTime(9, 0);
        // Each settings object gets a band of its own, so that no band belongs to two lists.
        energy.addState(new TimeBandDataSettings(time, Qt::Tuesday, mode));
        payment.addState(new TimeBandDataSettings(time, Qt::Tuesday, mode));
    }
    QCOMPARE(modes(energy.states()), (QList<int> { 4, 0, 1, 2, 3 }));
    QCOMPARE(modes(payment.states()), (QList<int> { 4, 0, 1, 2, 3 }));
}

void TestTimeBandTimers::priceTimerWithoutConfiguration()
{
    TestClock clock(weekAt(2, 10));
    PaymentTimeBandTimer timer;
    // The spy has to be connected before init(), which already sends the first announcement.
    QSignalSpy changed(&timer, &PaymentTimeBandTimer::paymentTimeBandChanged);
    timer.init();
    // With no band to go by, the price mode falls back to 0, and this is announced as well.
    QCOMPARE(timer.actualMode(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 0);
    QVERIFY(!timer.isTimerActive());
    QVERIFY(!timer.actualState());
}

// The price band in force is announced at every tick, changed or not, and re-armed for the next one.
void TestTimeBandTimers::priceTimerAnnouncesEveryTick()
{
    LoadedGroupFixture group;
    QVERIFY2(group.isReady(), qPrintable(group.error()));
    // The timer is given no settings; it finds the bands through the configuration made current
    // here.
    group.makeCurrent(group.configuration());
    PaymentSettings *settings = group.configuration()->paymentSettings();
    // Drops the bands that came with the loaded configuration, so only the four below decide the
    // result.
    settings->clearStates();
    settings->addState(new TimeBandDataSettings(QTime(8, 0), Qt::Monday, PaymentSettings::TIME_BAND_STANDARD));
    settings->addState(new TimeBandDataSettings(QTime(12, 0), Qt::Monday, PaymentSettings::TIME_BAND2));
    settings->addState(new TimeBandDataSettings(QTime(14, 0), Qt::Monday, PaymentSettings::TIME_BAND3));
    settings->addState(new TimeBandDataSettings(QTime(18, 0), Qt::Monday, PaymentSettings::TIME_BAND_STANDARD));

    TestClock clock(weekAt(1, 13));
    PaymentTimeBandTimer timer;
    QSignalSpy changed(&timer, &PaymentTimeBandTimer::paymentTimeBandChanged);
    timer.init();
    // At 13:00 the 12:00 band is in force, and the next one starts at 14:00: one hour plus the 3 s
    // delay.
    QCOMPARE(timer.actualMode(), 2);
    QCOMPARE(timer.timerInterval(), HourMs + 3000);
    // Stands in for a timeout. The mode is still 2, but the count goes from 1, sent by init(), to
    // 2.
    timer.startTimerRoutine();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 2);

    // 3 s after the next band's start.
    clock.set(weekAt(1, 14).addMSecs(3000));
    // The 3 s delay puts the tick clearly past the band's start; at 14:00:00.000 sharp the 12:00
    // band would still count.
    timer.startTimerRoutine();
    QCOMPARE(timer.actualMode(), 3);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(2).at(0).toInt(), 3);
    // From 14:00:03 to 18:00 it is 3 s short of four hours, and the added 3 s make it exactly 4
    // hours.
    QCOMPARE(timer.timerInterval(), 4 * HourMs);

    // The configuration goes: no band is in force.
    timer.setptrToActualState(nullptr);
    // Losing the band also stops the timer, so no later tick is pending.
    QCOMPARE(timer.actualMode(), 0);
    QVERIFY(!timer.isTimerActive());
}

// Runs the tests under a QCoreApplication, with no GUI needed. The .moc include below is required
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestTimeBandTimers)

#include "tst_timebandtimers.moc"
