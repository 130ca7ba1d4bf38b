/*
 * Checks when a TaskTimer falls due, that it follows changes of its TaskTime, and that it fires
 * once and arms itself again. A TestClock stands in for the current time, so each case must create
 * the clock before the timer that reads it. The due-moment table covers single days and the groups
 * for all, working and weekend days, and the last test covers day codes and times that must leave
 * the timer stopped.
 */
#include "LogTestHelpers.h"
#include "TestClock.h"

#include "machine/TaskTime.h"
#include "machine/TaskTimer.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The week of these cases: Monday 14 to Sunday 20 December 2026.
QDateTime at(int day, int hour, int minute, int second = 0, int msec = 0)
{
    // Days beyond the 20th reach into the following week: 21 is the next Monday, 23 the next
    // Wednesday, 26 the next Saturday.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second, msec), Qt::LocalTime);
}

} // namespace

// The next occurrence of a task time, the firing and the re-arming.
class TestTaskTimer : public QObject
{
    Q_OBJECT

public:
    // Done in the constructor, ahead of the data functions, because at() builds local times;
    // across a clock change two equal wall-clock times are not 24 hours apart.
    TestTaskTimer() { TestClock::useZoneWithoutSummerTime(); }

private slots:
    void dueMoment_data();
    void dueMoment();
    void rearmsWhenTheTaskChanges();
    void firesAndRearmsForTheNextOccurrence();
    void refusesDayCodesOutsideTheWeek_data();
    void refusesDayCodesOutsideTheWeek();
};

void TestTaskTimer::dueMoment_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("day");
    QTest::addColumn<QTime>("time");
    // The expected moment lies one second past the task's minute, so a task for 8:00 is due at
    // 8:00:01.
    QTest::addColumn<QDateTime>("due");

    using T = TaskTime;
    // Wednesday 16.
    QTest::newRow("all days, 30 s after") << at(16, 8, 0, 30) << int(T::AllDays) << QTime(8, 0) << at(17, 8, 0, 1);
    QTest::newRow("all days, just before")
        << at(16, 7, 59, 59, 700) << int(T::AllDays) << QTime(8, 0) << at(16, 8, 0, 1);
    // At 8:00:00 sharp the minute counts as passed, although 8:00:01 is still ahead; the task
    // waits for the next day.
    QTest::newRow("all days, equal to now") << at(16, 8, 0) << int(T::AllDays) << QTime(8, 0) << at(17, 8, 0, 1);
    QTest::newRow("all days, late evening") << at(20, 23, 59, 59) << int(T::AllDays) << QTime(0, 0) << at(21, 0, 0, 1);
    QTest::newRow("Monday on Monday, passed") << at(14, 9, 0) << int(T::Monday) << QTime(8, 0) << at(21, 8, 0, 1);
    QTest::newRow("Monday on Monday, ahead") << at(14, 7, 0) << int(T::Monday) << QTime(8, 0) << at(14, 8, 0, 1);
    // Still within the task's own minute, yet the next Monday is due. Otherwise a timer that has
    // just fired could fire again in the same minute.
    QTest::newRow("Monday on Monday, same minute")
        << at(14, 8, 0, 45) << int(T::Monday) << QTime(8, 0) << at(21, 8, 0, 1);
    QTest::newRow("Monday on Wednesday") << at(16, 7, 0) << int(T::Monday) << QTime(8, 0) << at(21, 8, 0, 1);
    QTest::newRow("Friday on Wednesday") << at(16, 23, 0) << int(T::Friday) << QTime(8, 0) << at(18, 8, 0, 1);
    QTest::newRow("Sunday on Saturday") << at(19, 12, 0) << int(T::Sunday) << QTime(6, 30) << at(20, 6, 30, 1);
    QTest::newRow("working days, Thursday ahead")
        << at(17, 1, 0) << int(T::WorkingDays) << QTime(2, 0) << at(17, 2, 0, 1);
    // Friday's time has passed and the weekend does not count, so the next moment is Monday 21.
    QTest::newRow("working days, Friday after")
        << at(18, 3, 0) << int(T::WorkingDays) << QTime(2, 0) << at(21, 2, 0, 1);
    QTest::newRow("working days, Saturday before")
        << at(19, 1, 0) << int(T::WorkingDays) << QTime(2, 0) << at(21, 2, 0, 1);
    QTest::newRow("working days, Sunday after")
        << at(20, 3, 0) << int(T::WorkingDays) << QTime(2, 0) << at(21, 2, 0, 1);
    QTest::newRow("weekend days, Monday") << at(14, 1, 0) << int(T::WeekendDays) << QTime(2, 0) << at(19, 2, 0, 1);
    QTest::newRow("weekend days, Friday after")
        << at(18, 3, 0) << int(T::WeekendDays) << QTime(2, 0) << at(19, 2, 0, 1);
    QTest::newRow("weekend days, Saturday before")
        << at(19, 1, 0) << int(T::WeekendDays) << QTime(2, 0) << at(19, 2, 0, 1);
    QTest::newRow("weekend days, Saturday after")
        << at(19, 3, 0) << int(T::WeekendDays) << QTime(2, 0) << at(20, 2, 0, 1);
    QTest::newRow("weekend days, Sunday after")
        << at(20, 3, 0) << int(T::WeekendDays) << QTime(2, 0) << at(26, 2, 0, 1);
}

void TestTaskTimer::dueMoment()
{
    QFETCH(QDateTime, now);
    QFETCH(int, day);
    QFETCH(QTime, time);
    QFETCH(QDateTime, due);

    TestClock clock(now);
    TaskTime task(day, time.hour(), time.minute());
    TaskTimer const timer(&task);
    QCOMPARE(timer.dueTime(), due);
    QVERIFY(timer.timer().isActive());
    // From now without its milliseconds.
    QDateTime const from = now.addMSecs(-now.time().msec());
    // The cast gives both sides one type, which QCOMPARE needs: interval() is an int, msecsTo() a
    // qint64.
    QCOMPARE(qint64(timer.timer().interval()), from.msecsTo(due));
    // 7:59:59.700 is cut to 7:59:59, and from there to 8:00:01 it is 2000 ms; with the
    // milliseconds kept it would be 1300.
    if (QTest::currentDataTag() == QByteArray("all days, just before"))
        QCOMPARE(timer.timer().interval(), 2000);
}

void TestTaskTimer::rearmsWhenTheTaskChanges()
{
    TestClock clock(at(16, 12, 0)); // Wednesday
    TaskTime task(TaskTime::Thursday, 9, 0);
    TaskTimer const timer(&task);
    QCOMPARE(timer.dueTime(), at(17, 9, 0, 1));
    // At noon on Wednesday 9:00 has passed, so the due day moves a whole week on, to the 23rd.
    // Moving the hour to 13 brings it back to the 16th.
    task.setDay(TaskTime::Wednesday);
    QCOMPARE(timer.dueTime(), at(23, 9, 0, 1));
    task.setHour(13);
    QCOMPARE(timer.dueTime(), at(16, 13, 0, 1));
    task.setMin(59);
    QCOMPARE(timer.dueTime(), at(16, 13, 59, 1));
    // From 12:00:00 to 13:59:01 are 119 minutes and one second, 7141000 ms.
    QCOMPARE(timer.timer().interval(), (60 + 59) * 60 * 1000 + 1000);
}

void TestTaskTimer::firesAndRearmsForTheNextOccurrence()
{
    TestClock clock;
    // The due moment 8:00:01 comes two seconds after this start, well within the ten seconds
    // waited for below.
    clock.runFrom(at(16, 7, 59, 59));
    TaskTime task(TaskTime::AllDays, 8, 0);
    TaskTimer const timer(&task);
    QSignalSpy fired(&timer, &TaskTimer::execTask);
    QVERIFY(fired.wait(10000));
    QCOMPARE(fired.count(), 1);
    QCOMPARE(fired.first().first().value<TaskTime *>(), &task);
    // Armed again for the next day, never for the same minute.
    QCOMPARE(timer.dueTime(), at(17, 8, 0, 1));
    QVERIFY(timer.timer().isActive());
    // A lower bound, since the running clock has moved on by an unknown bit when the timer arms
    // again.
    QVERIFY(timer.timer().interval() > 23 * 3600 * 1000);
}

void TestTaskTimer::refusesDayCodesOutsideTheWeek_data()
{
    QTest::addColumn<int>("day");

    QTest::newRow("no day chosen") << 0;
    QTest::newRow("after weekend days") << 11;
    QTest::newRow("negative") << -1;
}

void TestTaskTimer::refusesDayCodesOutsideTheWeek()
{
    QFETCH(int, day);

    TestClock clock(at(16, 12, 0));
    TaskTime task(TaskTime::AllDays, 9, 0);
    TaskTimer const timer(&task);
    QVERIFY(timer.timer().isActive());

    // Caught from here on, so the one warning expected belongs to setDay() and not to the arming
    // above.
    LogLineCatcher catcher;
    task.setDay(day);
    // The timer was armed for 9:00; a refused day must stop it rather than leave the old moment
    // standing.
    QVERIFY(!timer.timer().isActive());
    QVERIFY(!timer.dueTime().isValid());
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning).size(), 1);

    // The same codes again, this time present when the timer is built instead of set later.
    TaskTime unset(day, 9, 0);
    TaskTimer const never(&unset);
    QVERIFY(!never.timer().isActive());

    // Nor a time that does not exist: a repeating timer of no interval would fire without end.
    TaskTime noTime(TaskTime::AllDays, 24, 0);
    TaskTimer const notArmed(&noTime);
    QVERIFY(!notArmed.timer().isActive());
}

QTEST_GUILESS_MAIN(TestTaskTimer)

#include "tst_tasktimer.moc"
