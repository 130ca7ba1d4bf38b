/*
 * Checks the machine's scheduled cleanings and cleaning warnings at three levels: the date
 * arithmetic with a given "now", single timers on a replaced local clock, and whole machines whose
 * timers are rebuilt from a configuration. The machine tests share one path: warnings are added to
 * the settings, updateCleaningWarningTimers builds and stores timers, the clock is shifted, and a
 * rebuild finds what has become due. Results are then read from failures, warning texts, signals,
 * log lines and the rows in the database file. The clock and uptime sources are shared by all
 * tests, so they are reset after each one.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestClock.h"
#include "TestCoreSettings.h"

#include "HardwareSettings.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "machine/CleaningTimer.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "machine/WarningCleaning.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "envvar/EnvVars.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

using C = CleaningSettings;
using F = FailureCommonList;

namespace {

// Being qint64, it keeps products such as 5 * HourMs in 64 bits.
constexpr qint64 HourMs = 3600 * 1000;

// The local clock moved by a number of milliseconds from the real one.
void shiftClock(qint64 ms)
{
    // The real clock is read again at each call, so time keeps running after the shift. The shift
    // counts from the real time: calling this with two hours and then with five gives five hours,
    // not seven.
    LocalClock::setSource([ms] { return QDateTime::currentDateTime().addMSecs(ms); });
}

// The fixture group's configuration with a tea brewer and no warnings of its own, every failure in the machine's
// table and the machine database open in the fixture's folder.
class Fixture
{
public:
    // The steps depend on each other: the group has to exist and be current before its machine,
    // settings and database are prepared. Timers are not built here; a test adds its warnings
    // first and then calls the machine's update method.
    Fixture()
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(group->configuration());
        // FailureMaxUUID itself is left out, since the tests use it to mean "no failure". Entries
        // that already exist are kept, so no id is added twice.
        for (int id = F::FailureEmptyWater; id < F::FailureMaxUUID; ++id)
            if (!machine()->failure(F::FailureID(id)))
                machine()->addFailure(F::FailureID(id), QStringLiteral("F%1").arg(id));
        physical()->setHasTeaBrewer(true);
        // The tests count timers, texts and rows, so the list must hold nothing but the warnings
        // they add themselves.
        cleaning()->clearWarning();
        cleaning()->setEnableAutomaticCleaning(false);
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
        // The result is only kept here, because a QVERIFY in a constructor would leave the
        // constructor and not the test. A test that relies on the database checks opened itself.
        opened = machine()->machineDatabase()->open(
            QFileInfo(group->filePath()).absolutePath() + QStringLiteral("/machine"),
            AbstractDatabase::CreateIfMissing);
    }
    // Runs on an early return from a failed check too. The body is executed before the members are
    // destroyed, so the group is taken down with the real clock back in place.
    ~Fixture() { LocalClock::setSource({}); }

    Machine *machine() const { return group->environment()->machine(); }
    PhysicalMachine *physical() const { return group->configuration()->physicalMachine(); }
    CleaningSettings *cleaning() const { return group->configuration()->cleaningSettings(); }
    bool active(F::FailureID id) const { return machine()->isFailureActive(id); }
    // Adds a warning to the settings only: it has no timer until updateCleaningWarningTimers is
    // called. Zero hours means no time interval and zero cups means no selection limit. All values
    // are set before the warning is handed over, and the returned pointer is for later changes,
    // not for deleting.
    WarningCleaning *addWarning(C::RinsingType module, int hours, bool block, bool enable = true, int cups = 0)
    {
        auto *warning = new WarningCleaning(cleaning());
        warning->setModule(module);
        warning->setDeltaTime(hours);
        warning->setDeltaCup(cups);
        warning->setMachineBlock(block);
        warning->setEnable(enable);
        cleaning()->addWarning(warning);
        return warning;
    }
    // The stored rows as module|last cleaning (ms)|dispensings.
    QStringList rows() const
    {
        // Queries the database file directly instead of asking the machine, so the tests see what
        // was really stored. The ordering makes the result independent of the order in which rows
        // were written.
        return runOnFile(machine()->machineDatabase()->fileInfoConst().absoluteFilePath(), {},
            QStringLiteral("SELECT cleaning_module_type, datetime_last_cleaning, erogation_done FROM "
                           "Cleaning_Warning ORDER BY cleaning_module_type"));
    }
    // Searches the rows for the module and returns its time in milliseconds: a row "5|1000|3"
    // gives 1000 for module 5. Without a matching row the answer is -1, which no stored time in
    // these tests can be mistaken for.
    qint64 storedLastCleaning(C::RinsingType module) const
    {
        for (QString const &row : rows()) {
            // Fields are read with value(), which gives an empty string for a missing field where
            // an index out of range would assert.
            QStringList const fields = row.split('|');
            if (fields.value(0).toInt() == module)
                return fields.value(1).toLongLong();
        }
        return -1;
    }

    // Owns the environment and configuration behind the pointers returned above, so none of those
    // pointers may be used once the fixture is gone.
    std::unique_ptr<LoadedGroupFixture> group;
    bool opened = false;
};

} // namespace

// The machine's automatic-cleaning and cleaning-warning timers, the must-clean failures and the warning queries.
class TestCleaningTimers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test.
    void initTestCase()
    {
        // The expected times are plain sums, such as seven days or 1000 hours added to a start. A
        // summer-time change in between would move the wall-clock time by an hour and break them.
        TestClock::useZoneWithoutSummerTime();
        LogNode::instance(); // lines go to the node, not to the console
    }
    // Qt Test calls this after every test function and every data row, failed ones included. Some
    // tests set a source without a Fixture to undo it, and a fixed clock left behind would reach
    // the next test. An empty function brings back the default source.
    void cleanup()
    {
        LocalClock::setSource({});
        CleaningTimer::setUpTimeSource({});
    }
    void nextCleaning_data();
    void nextCleaning();
    void delayedFirstCleaning_data();
    void delayedFirstCleaning();
    void delayedFirstCleaningTimer();
    void warningTimerCounts();
    void warningQueries_data();
    void warningQueries();
    void longWarningInterval();
    void warningModules_data();
    void warningModules();
    void warningSwitchedOff_data();
    void warningSwitchedOff();
    void timersFromConfiguration();
    void dueWarning_data();
    void dueWarning();
    void clockOffset();
    void clearWarning_data();
    void clearWarning();
    void automaticCleaningTimers();
    void blockingFailureFix_data();
    void blockingFailureFix();
    void withoutConfigurationOrDatabase();
};

// Each row gives the present moment, the day code, the set time and the expected firing moment,
// which lies one second after the set minute.
void TestCleaningTimers::nextCleaning_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("day");
    QTest::addColumn<QTime>("at");
    QTest::addColumn<QDateTime>("next");

    // 2026-12-16 is a Wednesday.
    QDate const wednesday(2026, 12, 16);
    QDateTime const wednesdayTen(wednesday, QTime(10, 0));
    // The firing moment 10:00:01 is still a second ahead of now, yet a whole week is added: the
    // set minute has to be later than the present time, and the extra second does not count.
    QTest::newRow("same day, same minute: next week") << wednesdayTen << int(TimeCleaning::Wednesday) << QTime(10, 0)
                                                      << QDateTime(wednesday.addDays(7), QTime(10, 0, 1));
    QTest::newRow("same day, a minute later: today")
        << wednesdayTen << int(TimeCleaning::Wednesday) << QTime(10, 1) << QDateTime(wednesday, QTime(10, 1, 1));
    // From Wednesday the 16th, the next Monday is the 21st, hence five days.
    QTest::newRow("earlier weekday") << wednesdayTen << int(TimeCleaning::Monday) << QTime(9, 0)
                                     << QDateTime(wednesday.addDays(5), QTime(9, 0, 1));
    QTest::newRow("every day, time passed")
        << wednesdayTen << int(TimeCleaning::AllDays) << QTime(9, 0) << QDateTime(wednesday.addDays(1), QTime(9, 0, 1));
    // Friday the 18th at 12:00 is past 11:00, and Saturday and Sunday do not count, so the result
    // is Monday the 21st.
    QTest::newRow("working days, Friday after the time: Monday")
        << QDateTime(wednesday.addDays(2), QTime(12, 0)) << int(TimeCleaning::WorkingDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(5), QTime(11, 0, 1));
    QTest::newRow("working days, Saturday: Monday")
        << QDateTime(wednesday.addDays(3), QTime(8, 0)) << int(TimeCleaning::WorkingDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(5), QTime(11, 0, 1));
    QTest::newRow("weekend, Saturday after the time: Sunday")
        << QDateTime(wednesday.addDays(3), QTime(12, 0)) << int(TimeCleaning::WeekendDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(4), QTime(11, 0, 1));
    // The widest gap of the weekend rows: Sunday the 20th has passed its time, so the five working
    // days are skipped and Saturday the 26th is taken, ten days after the 16th.
    QTest::newRow("weekend, Sunday after the time: Saturday")
        << QDateTime(wednesday.addDays(4), QTime(12, 0)) << int(TimeCleaning::WeekendDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(10), QTime(11, 0, 1));
    // From a working day the coming weekend is taken, not the one after.
    QTest::newRow("weekend, Wednesday: the coming Saturday")
        << wednesdayTen << int(TimeCleaning::WeekendDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(3), QTime(11, 0, 1));
    QTest::newRow("weekend, Monday: the coming Saturday")
        << QDateTime(wednesday.addDays(-2), QTime(8, 0)) << int(TimeCleaning::WeekendDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(3), QTime(11, 0, 1));
    QTest::newRow("weekend, Friday after the time: the next day")
        << QDateTime(wednesday.addDays(2), QTime(23, 0)) << int(TimeCleaning::WeekendDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(3), QTime(11, 0, 1));
    QTest::newRow("weekend, Saturday before the time: today")
        << QDateTime(wednesday.addDays(3), QTime(8, 0)) << int(TimeCleaning::WeekendDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(3), QTime(11, 0, 1));
    QTest::newRow("weekend, Sunday before the time: today")
        << QDateTime(wednesday.addDays(4), QTime(8, 0)) << int(TimeCleaning::WeekendDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(4), QTime(11, 0, 1));
    QTest::newRow("working days, Friday before the time: today")
        << QDateTime(wednesday.addDays(2), QTime(8, 0)) << int(TimeCleaning::WorkingDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(2), QTime(11, 0, 1));
    QTest::newRow("working days, Thursday after the time: Friday")
        << QDateTime(wednesday.addDays(1), QTime(12, 0)) << int(TimeCleaning::WorkingDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(2), QTime(11, 0, 1));
    QTest::newRow("working days, Sunday: Monday")
        << QDateTime(wednesday.addDays(4), QTime(8, 0)) << int(TimeCleaning::WorkingDays) << QTime(11, 0)
        << QDateTime(wednesday.addDays(5), QTime(11, 0, 1));
    // 9:00 is earlier than the present 10:00, but that matters only when the day is today. On
    // Friday the time is still to come.
    QTest::newRow("later weekday") << wednesdayTen << int(TimeCleaning::Friday) << QTime(9, 0)
                                   << QDateTime(wednesday.addDays(2), QTime(9, 0, 1));
    // The last minute of the day: the added second gives 23:59:01 and must not carry the date over
    // midnight.
    QTest::newRow("every day, later today")
        << wednesdayTen << int(TimeCleaning::AllDays) << QTime(23, 59) << QDateTime(wednesday, QTime(23, 59, 1));
    // Fired one second past its minute: the same day is not taken again.
    QTest::newRow("every day, at the firing second")
        << QDateTime(wednesday, QTime(9, 0, 1)) << int(TimeCleaning::AllDays) << QTime(9, 0)
        << QDateTime(wednesday.addDays(1), QTime(9, 0, 1));
    // 42 stands for a code that matches no known day. It must still lead to a valid date, here the
    // next day at 9:00.
    QTest::newRow("unknown day code: as every day")
        << wednesdayTen << 42 << QTime(9, 0) << QDateTime(wednesday.addDays(1), QTime(9, 0, 1));
}

// The expected intervals are in milliseconds, while upTime is in seconds. A delayed cleaning waits
// for 65 minutes of uptime, which is 3900 seconds: at 300 seconds of uptime 3600 remain, or 60
// minutes.
void TestCleaningTimers::delayedFirstCleaning_data()
{
    QTest::addColumn<bool>("delayed");
    QTest::addColumn<int>("dueInMinutes");
    QTest::addColumn<int>("upTime");
    QTest::addColumn<qint64>("interval");

    // The qint64 type carries over to the products and sums below, which must have exactly the
    // type of the interval column for QTest to accept them.
    qint64 const minute = 60 * 1000;
    // Switched on five minutes ago, due in 30 minutes: fires when the machine has run 65 minutes.
    QTest::newRow("due within the first hour") << true << 30 << 300 << 60 * minute;
    // With no uptime yet the full 65 minutes remain, although the set time is only one minute
    // away.
    QTest::newRow("due just after the start") << true << 1 << 0 << 65 * minute;
    // The others keep their time, one second past the minute.
    QTest::newRow("due after more than an hour") << true << 90 << 300 << 90 * minute + 1000;
    // Same due time as the first row, but an hour of uptime ends the delay, so the set time is
    // kept.
    QTest::newRow("running for an hour") << true << 30 << 3600 << 30 * minute + 1000;
    // Differs from the first row in the flag alone, which shows that the flag switches the delay
    // on.
    QTest::newRow("not asked for") << false << 30 << 300 << 30 * minute + 1000;
}

// Tests the calculation by itself: now and uptime are passed in, so neither the clock nor the
// uptime source plays a part.
void TestCleaningTimers::delayedFirstCleaning()
{
    QFETCH(bool, delayed);
    QFETCH(int, dueInMinutes);
    QFETCH(int, upTime);
    QFETCH(qint64, interval);

    QDateTime const now(QDate(2026, 12, 16), QTime(10, 0));
    TimeCleaning cleaning;
    cleaning.setDay(TimeCleaning::AllDays);
    // QTime wraps around at midnight. The largest offset here, 90 minutes from 10:00, gives 11:30
    // and stays on the same day.
    QTime const at = now.time().addSecs(dueInMinutes * 60);
    cleaning.setHour(at.hour());
    cleaning.setMinute(at.minute());
    QCOMPARE(CleaningTimer::interval(&cleaning, now, delayed, upTime), interval);
}

// The machine's hardware setting and uptime reach the timer.
void TestCleaningTimers::delayedFirstCleaningTimer()
{
    Fixture fixture;
    QDateTime const now(QDate(2026, 12, 16), QTime(10, 0));
    // Has to stand before the timers are made, since each one works out its alarm time while it is
    // constructed.
    TestClock clock(now);
    TimeCleaning cleaning;
    cleaning.setDay(TimeCleaning::AllDays);
    cleaning.setHour(10);
    cleaning.setMinute(30);
    // Set before the timer is built, for the same reason: a timer that already exists is not
    // expected to follow the setting.
    gHardwareEnv->hardwareSettings()->delaysCleaningAfterStart = true;
    CleaningTimer::setUpTimeSource([] { return 600; });
    CleaningTimer delayed(&cleaning);
    // 65 minutes less the 600 seconds already run leave 55 minutes, so the alarm is at 10:55:00
    // instead of 10:30:01.
    QCOMPARE(delayed.alarmTime(), now.addSecs(55 * 60));
    // The machine's own uptime is an hour: the time is kept.
    CleaningTimer::setUpTimeSource({});
    CleaningTimer kept(&cleaning);
    QCOMPARE(kept.alarmTime(), QDateTime(now.date(), QTime(10, 30, 1)));
    // The uptime goes back to the 600 seconds that caused the delay above, so only the
    // switched-off setting can explain the undelayed alarm.
    gHardwareEnv->hardwareSettings()->delaysCleaningAfterStart = false;
    CleaningTimer::setUpTimeSource([] { return 600; });
    CleaningTimer plain(&cleaning);
    QCOMPARE(plain.alarmTime(), QDateTime(now.date(), QTime(10, 30, 1)));
}

// Puts each row through two paths that must agree: the calculation with an explicit now, and a
// timer that takes now from the local clock.
void TestCleaningTimers::nextCleaning()
{
    QFETCH(QDateTime, now);
    QFETCH(int, day);
    QFETCH(QTime, at);
    QFETCH(QDateTime, next);

    TimeCleaning cleaning;
    cleaning.setDay(day);
    cleaning.setHour(at.hour());
    cleaning.setMinute(at.minute());
    QCOMPARE(CleaningTimer::nextCleaning(&cleaning, now), next);

    // The timer itself waits for that moment of the local clock.
    LocalClock::setSource([now] { return now; });
    // Constructing the timer is enough to arm it; no separate start call is made.
    CleaningTimer timer(&cleaning);
    QVERIFY(timer.isArmed());
    QCOMPARE(timer.alarmTime(), next);
}

// Works on a single timer without a machine or database. The warning is declared before the timer
// that refers to it, so it is destroyed after it.
void TestCleaningTimers::warningTimerCounts()
{
    WarningCleaning warning;
    warning.setModule(C::RinsingTeaBrewer);
    warning.setDeltaCup(3);
    warning.setEnable(true);
    // The timer keeps working with this warning object: the later changes to its interval and its
    // enable flag take effect through it.
    CleaningWarningTimer timer(&warning);
    QSignalSpy due(&timer, &CleaningWarningTimer::timeToClean);

    QSignalSpy left(&timer, &CleaningWarningTimer::leftSelectionsNumberChanged);

    // Due on the third counted selection.
    QCOMPARE(timer.leftSelectionsNumber(), 3);
    timer.updateSelection();
    QCOMPARE(timer.leftSelectionsNumber(), 2);
    timer.updateSelection();
    QCOMPARE(timer.leftSelectionsNumber(), 1);
    QCOMPARE(due.count(), 0);
    timer.updateSelection();
    QCOMPARE(timer.leftSelectionsNumber(), 0);
    // One signal for each counted selection: 3 to 2, 2 to 1 and 1 to 0.
    QCOMPARE(left.count(), 3);
    QCOMPARE(due.count(), 1);
    QVERIFY(timer.isElapsed());
    // Counted beyond the limit: none left, due again.
    timer.updateSelection();
    // Four selections on a limit of three would leave -1, but the answer stops at zero. The
    // warning is signalled again on each further selection until it is restarted.
    QCOMPARE(timer.leftSelectionsNumber(), 0);
    QCOMPARE(due.count(), 2);

    // Cleaned: the count and the state start again, the interval runs from now.
    warning.setDeltaTime(2);
    // Takes the interval from the warning, so the two hours set just before are already used for
    // the new alarm time.
    timer.restart();
    QCOMPARE(timer.numberOfErogations(), 0);
    QVERIFY(!timer.isElapsed());
    QVERIFY(timer.isArmed());
    QCOMPARE(timer.alarmTime(), timer.lastTimeCleaned().addSecs(2 * 3600));

    // Disabled: not counted, not armed, with its line.
    warning.setEnable(false);
    timer.updateSelection();
    // The count was zero after the restart and stays there, since a selection is ignored while the
    // warning is disabled.
    QCOMPARE(timer.numberOfErogations(), 0);
    LogCatcher log;
    // The enable state and the hours are passed in. With false the two hours have no effect: the
    // timer stays unarmed and only logs why.
    timer.armTimer(false, 2, 0);
    QVERIFY(!timer.isArmed());
    QVERIFY(log.contains("will not displayed because relative warning timer is not enabled", LogLevel::Info));
}

// Armed says whether an interval runs, timed whether a date is shown. Both need an enabled warning
// with more than zero hours; a selection limit alone gives neither.
void TestCleaningTimers::warningQueries_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("cups");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("timed");

    QTest::newRow("hours and selections") << true << 5 << 10 << true << true;
    QTest::newRow("selections only") << true << 0 << 10 << false << false;
    QTest::newRow("limitless") << true << 0 << 0 << false << false;
    QTest::newRow("disabled") << false << 5 << 10 << false << false;
}

// What the technician sees of a warning: selections left and the next warning's date.
void TestCleaningTimers::warningQueries()
{
    QFETCH(bool, enable);
    QFETCH(int, hours);
    QFETCH(int, cups);
    QFETCH(bool, armed);
    QFETCH(bool, timed);

    QDateTime const now(QDate(2026, 12, 16), QTime(10, 0));
    // The clock is fixed before the timer is built. The timer starts with this moment as its last
    // cleaning, and the expected date below is counted from it.
    TestClock clock(now);
    WarningCleaning warning;
    warning.setModule(C::RinsingMixer);
    warning.setDeltaTime(hours);
    warning.setDeltaCup(cups);
    warning.setEnable(enable);
    CleaningWarningTimer timer(&warning);
    QSignalSpy date(&timer, &CleaningWarningTimer::dateNextWarningChanged);
    QSignalSpy due(&timer, &CleaningWarningTimer::timeToClean);
    timer.armTimer(enable, hours, 0);
    QCOMPARE(timer.isArmed(), armed);
    QCOMPARE(date.count(), armed ? 1 : 0);
    QCOMPARE(due.count(), 0);
    // For five hours the text names the same day at 15:00. When there is no date the answer is a
    // single space, not an empty string.
    QString const expected
        = timed ? now.addSecs(hours * 3600).toString(QStringLiteral("dddd, d MMMM yy hh:mm")) : QStringLiteral(" ");
    QCOMPARE(timer.dateNextWarning(), expected);
    // The largest int means "no limit". It is given for a limit of zero and also for a disabled
    // warning, whatever its limit.
    QCOMPARE(timer.leftSelectionsNumber(), enable && cups != 0 ? cups : std::numeric_limits<int>::max());

    // A limitless or disabled warning never becomes due, however many selections.
    for (int i = 0; i < 12; ++i)
        timer.updateSelection();
    // Twelve selections go past the limit of ten used in the rows, so an enabled warning with a
    // limit must have signalled by now.
    QCOMPARE(due.count() > 0, enable && cups != 0);

    // The warning's own changes reach the queries' signals.
    QSignalSpy left(&timer, &CleaningWarningTimer::leftSelectionsNumberChanged);
    // These spies are created after the loop, so the selections counted there do not show up in
    // them.
    QSignalSpy type(&timer, &CleaningWarningTimer::typeChanged);
    // Arming has already announced a date in the first row, which must not be added to the count
    // below.
    date.clear();
    warning.setDeltaTime(hours + 1);
    warning.setDeltaCup(cups + 1);
    warning.setModule(C::RinsingBrewer);
    // Of the three changes only the interval touches the date, so one signal is expected, not
    // three. It is sent in the disabled and limitless rows too.
    QCOMPARE(date.count(), 1);
    QCOMPARE(left.count(), 1);
    QCOMPARE(type.count(), 1);
    QCOMPARE(timer.type(), C::RinsingBrewer);
    // The type follows the warning only.
    timer.setProperty("type", int(C::RinsingMixer));
    QCOMPARE(timer.type(), C::RinsingBrewer);

    // Restarted: the date runs from now and is announced.
    date.clear();
    timer.restart();
    // Holds for every row: a restart announces the date even when the warning has none to show.
    QCOMPARE(date.count(), 1);
    QCOMPARE(timer.lastTimeCleaned(), now);
}

// An interval beyond a timer's range is waited for in steps of a day and is due at its time.
void TestCleaningTimers::longWarningInterval()
{
    QDateTime const start(QDate(2026, 12, 16), QTime(10, 0));
    TestClock clock(start);
    WarningCleaning warning;
    warning.setModule(C::RinsingCompleteMachine);
    // 1000 hours are 3,600,000,000 ms, more than the 2,147,483,647 ms (nearly 25 days) that fit in
    // a timer's int interval.
    warning.setDeltaTime(1000);
    warning.setEnable(true);
    CleaningWarningTimer timer(&warning);
    QSignalSpy due(&timer, &CleaningWarningTimer::timeToClean);
    timer.armTimer(true, 1000, 0);
    // 1000 hours are 41 days and 16 hours, which leads to 27 January 2027 at 02:00.
    QDateTime const dueAt = start.addSecs(1000 * 3600);
    QVERIFY(timer.isArmed());
    QCOMPARE(timer.alarmTime(), dueAt);
    // The alarm time gives the final moment, while the step interval covers only the wait until
    // the next look at the clock.
    QCOMPARE(timer.stepInterval(), CleaningWarningTimer::MaximumStep);
    QCOMPARE(due.count(), 0);

    // A day later the next step is taken.
    clock.set(start.addDays(1));
    // Called by hand in place of the step running out. It measures what is left from the clock: 40
    // days and 16 hours still fill a whole step, and the alarm time must not slide along with it.
    timer.recheck();
    QVERIFY(timer.isArmed());
    QCOMPARE(timer.alarmTime(), dueAt);
    QCOMPARE(due.count(), 0);
    // The last step ends at the due time.
    clock.set(dueAt.addSecs(-60));
    timer.recheck();
    // Only a minute is left, less than a full step, so the step shrinks to 60,000 ms.
    QCOMPARE(timer.stepInterval(), 60 * 1000);
    QCOMPARE(due.count(), 0);
    clock.set(dueAt);
    timer.recheck();
    QCOMPARE(due.count(), 1);
    QVERIFY(!timer.isArmed());
    QVERIFY(timer.isElapsed());

    // A short interval still runs in real time.
    clock.runFrom(start);
    // With a last cleaning one hour less 50 ms ago, a one-hour interval ends 50 ms after the start
    // of the now running clock.
    timer.setlastTimeCleaned(start.addSecs(-3600).addMSecs(50));
    // The hours passed here count, not the 1000 still set in the warning.
    timer.armTimer(true, 1, 0);
    QVERIFY(timer.isArmed());
    // Lets the event loop run until the timer fires. The count is two because the spy still holds
    // the signal from the long interval.
    QTRY_COMPARE(due.count(), 2);
}

// Gives the failure and the text that belong to each module. Some modules share a failure: brewer
// with Tossani brewer, and tea brewer with tea unmount. An empty text marks a module without a
// message.
void TestCleaningTimers::warningModules_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("text");

    // FailureMaxUUID is the answer for a module that has no failure of its own.
    int const none = F::FailureMaxUUID;
    QTest::newRow("complete machine") << int(C::RinsingCompleteMachine) << int(F::FailureMustClean)
                                      << "A Complete Machine Rinsing is needed";
    QTest::newRow("mixer") << int(C::RinsingMixer) << none << "Mixer Rinse should be performed";
    QTest::newRow("brewer") << int(C::RinsingBrewer) << int(F::FailureEsMustClean)
                            << "Espresso Rinse should be performed";
    QTest::newRow("hot water") << int(C::RinsingHotWater) << none << "Hot water Rinse should be performed";
    QTest::newRow("brewer with tablet") << int(C::RinsingBrewerWithTablet) << int(F::FailureNeedTabletRinsing)
                                        << "Espresso Cleaning with tablet should be performed";
    QTest::newRow("cold water") << int(C::RinsingColdWater) << none << "Cold water Rinse should be performed";
    QTest::newRow("tea brewer") << int(C::RinsingTeaBrewer) << int(F::FailureTeaBrewerMustClean)
                                << "Please perform a Tea Brewer Rinsing Cycle";
    QTest::newRow("tea unmount") << int(C::RinsingTeaUmount) << int(F::FailureTeaBrewerMustClean)
                                 << "Tea Brewer should be unmounted and manually cleaned!\n Please perform the "
                                    "Remove and Clean operation and confirm";
    QTest::newRow("milk") << int(C::RinsingMilk) << none << QString();
    QTest::newRow("complete milk") << int(C::RinsingMilkComplete) << none << QString();
    QTest::newRow("complete advanced") << int(C::RinsingCompleteMachineAdvance) << none << QString();
    QTest::newRow("Tossani brewer") << int(C::RinsingTossaniBrewer) << int(F::FailureEsMustClean)
                                    << "Tossani Espresso Rinse should be performed";
    QTest::newRow("syrup") << int(C::RinsingSyrup) << none << QString();
    QTest::newRow("not valid") << int(C::RinsingNotValid) << none << QString();
    QTest::newRow("multicup") << int(C::RinsingMulticup) << int(F::FailureMulticupMustClean)
                              << "Multicup should be manually cleaned!\nPlease perform the Clean operation and confirm";
    // A number used as a module without having a name here: it must be answered like the modules
    // without a message, not by a neighbour's text.
    QTest::newRow("unknown") << 15 << none << QString();
}

void TestCleaningTimers::warningModules()
{
    QFETCH(int, module);
    QFETCH(int, failure);
    QFETCH(QString, text);

    WarningCleaning warning;
    warning.setModule(C::RinsingType(module));
    QCOMPARE(int(warning.failureID()), failure);
    // Created right before the message is asked for, so that only lines logged by that call are
    // looked at.
    LogCatcher log;
    QCOMPARE(warning.warningMessage(), text);
    // The error line is expected exactly when the text is empty. A module with a text must not log
    // it.
    QCOMPARE(log.contains("Invalid cleaning warning", LogLevel::Error), text.isEmpty());

    // A copy takes over every value and compares equal.
    warning.setDbId(4);
    warning.setDeltaTime(6);
    warning.setDeltaCup(20);
    warning.setMachineBlock(true);
    warning.setEnable(true);
    // Values are set before copying, so that a value left out of the copy can show up as a
    // difference.
    WarningCleaning copy(&warning);
    QVERIFY(copy == warning);
    // A single differing value has to be enough to make the two unequal.
    copy.setDeltaCup(21);
    QVERIFY(!(copy == warning));
}

// Covers both switches, each turned off directly and by taking over the values of an edited copy.
void TestCleaningTimers::warningSwitchedOff_data()
{
    QTest::addColumn<bool>("byEnable");
    QTest::addColumn<bool>("byClone");

    QTest::newRow("enable off") << true << false;
    QTest::newRow("machine block off") << false << false;
    QTest::newRow("enable off by a copy") << true << true;
    QTest::newRow("machine block off by a copy") << false << true;
}

// Switching a warning off, or its block, clears its active failure.
void TestCleaningTimers::warningSwitchedOff()
{
    QFETCH(bool, byEnable);
    QFETCH(bool, byClone);

    Fixture fixture;
    WarningCleaning *warning = fixture.addWarning(C::RinsingBrewer, 1, true);
    // No timer is built in this test, so the failure is raised by hand. Whatever clears it later
    // is the warning itself.
    fixture.machine()->setFailureState(F::FailureEsMustClean, 1, true);
    QVERIFY(fixture.active(F::FailureEsMustClean));
    // Another warning's failure stays.
    fixture.machine()->setFailureState(F::FailureMustClean, 1, true);

    // Still on: nothing changes.
    warning->setEnable(true);
    // Writing a value that is already set must not count as switching off.
    warning->setMachineBlock(true);
    QVERIFY(fixture.active(F::FailureEsMustClean));

    // Making the copy changes nothing yet; the failure may go only when a switch is turned off.
    WarningCleaning edited(warning);
    QVERIFY(fixture.active(F::FailureEsMustClean));
    if (byEnable)
        edited.setEnable(false);
    else
        edited.setMachineBlock(false);
    // The copy names the same module: its own switch clears the failure as well.
    QVERIFY(!fixture.active(F::FailureEsMustClean));
    // The copy has just cleared the failure, so it is raised again. Otherwise the check below
    // would pass without the original warning doing anything.
    fixture.machine()->setFailureState(F::FailureEsMustClean, 1, true);
    if (byClone) {
        // Taking over the copy's values includes the switch that is off, and that has to clear the
        // failure as a direct call does.
        warning->clone(&edited);
    } else if (byEnable) {
        warning->setEnable(false);
    } else {
        warning->setMachineBlock(false);
    }
    QVERIFY(!fixture.active(F::FailureEsMustClean));
    QVERIFY(fixture.active(F::FailureMustClean));
    // Only the switch under test may have changed: with byEnable the block stays on, otherwise the
    // warning stays enabled.
    QCOMPARE(warning->enable(), !byEnable);
    QCOMPARE(warning->machineBlock(), byEnable);
}

void TestCleaningTimers::timersFromConfiguration()
{
    Fixture fixture;
    QVERIFY(fixture.opened);
    fixture.addWarning(C::RinsingCompleteMachine, 10, true);
    fixture.addWarning(C::RinsingMixer, 10, true); // not handled: no timer
    // Disabled and without an interval, this warning still gets a timer, but one that is not
    // armed.
    fixture.addWarning(C::RinsingTeaBrewer, 0, false, false);
    Machine *machine = fixture.machine();
    QSignalSpy changed(machine, &Machine::cleaningWarningTimersChanged);

    // The argument is how far the clock was moved, in milliseconds. Zero means a plain rebuild
    // that keeps the last cleaning times.
    machine->updateCleaningWarningTimers(0);
    QCOMPARE(changed.count(), 1);
    QList<CleaningWarningTimer *> timers = machine->cleaningWarningTimerList();
    // Three warnings give two timers, in the order the warnings were added, since the mixer is
    // left out.
    QCOMPARE(timers.size(), 2);
    QCOMPARE(timers.at(0)->type(), C::RinsingCompleteMachine);
    QCOMPARE(timers.at(1)->type(), C::RinsingTeaBrewer);
    QVERIFY(timers.at(0)->isArmed());
    QVERIFY(!timers.at(1)->isArmed());
    QCOMPARE(machine->getWarningTimer(C::RinsingTeaBrewer), timers.at(1));
    QCOMPARE(machine->getWarningTimer(C::RinsingMixer), nullptr);
    QCOMPARE(machine->getWarningTimer(C::RinsingNotValid), nullptr);
    // A new timer's state is stored at once, one row per module.
    QCOMPARE(fixture.rows().size(), 2);

    // Rebuilt: the stored state is taken back, the old timers go.
    timers.at(0)->setnumberOfErogations(4);
    // Stores the four selections, so that the rebuild has a count to read back that differs from a
    // fresh timer's zero.
    QVERIFY(machine->saveCleaningWarning(timers.at(0)));
    // A QPointer turns null when its object is deleted. The plain pointers in the list do not, so
    // they must not be used after the rebuild.
    QPointer<CleaningWarningTimer> old = timers.at(0);
    machine->updateCleaningWarningTimers(0);
    QCOMPARE(machine->cleaningWarningTimerList().size(), 2);
    QCOMPARE(machine->cleaningWarningTimerList().at(0)->numberOfErogations(), 4);
    // Still two rows: a rebuild updates a module's row and adds no second one.
    QCOMPARE(fixture.rows().size(), 2);
    // Waits with the event loop running, since the old timer need not be deleted before the
    // rebuild returns.
    QTRY_VERIFY(old.isNull());
}

// failureBefore raises the failure ahead of the rebuild, and activeAfter tells whether it must be
// active afterwards.
void TestCleaningTimers::dueWarning_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("block");
    QTest::addColumn<bool>("failureBefore");
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("activeAfter");
    QTest::addColumn<QString>("text");

    QTest::newRow("blocking: failure raised")
        << int(C::RinsingCompleteMachine) << true << false << int(F::FailureMustClean) << true
        << "A Complete Machine Rinsing is needed";
    QTest::newRow("not blocking: only the text")
        << int(C::RinsingCompleteMachine) << false << false << int(F::FailureMustClean) << false
        << "A Complete Machine Rinsing is needed";
    // Becoming due without blocking does more than leave the failure alone: one that is already
    // active has to go.
    QTest::newRow("not blocking: an active failure is cleared")
        << int(C::RinsingTeaBrewer) << false << true << int(F::FailureTeaBrewerMustClean) << false
        << "Please perform a Tea Brewer Rinsing Cycle";
    QTest::newRow("tea unmount: shared failure")
        << int(C::RinsingTeaUmount) << true << false << int(F::FailureTeaBrewerMustClean) << true
        << "Tea Brewer should be unmounted and manually cleaned!\n Please perform the Remove and Clean operation "
           "and confirm";
    // A module without a failure of its own raises nothing, even when it blocks.
    QTest::newRow("cold water, blocking: no failure")
        << int(C::RinsingColdWater) << true << false << int(F::FailureMaxUUID) << false
        << "Cold water Rinse should be performed";
}

// A warning whose last cleaning lies further back than its interval is due as soon as it is armed.
void TestCleaningTimers::dueWarning()
{
    QFETCH(int, module);
    QFETCH(bool, block);
    QFETCH(bool, failureBefore);
    QFETCH(int, failure);
    QFETCH(bool, activeAfter);
    QFETCH(QString, text);

    Fixture fixture;
    // Set before the timers are built, as the cold-water row expects a timer for its module.
    fixture.physical()->setHasColdWaterStill(true);
    fixture.addWarning(C::RinsingType(module), 1, block);
    Machine *machine = fixture.machine();
    // The first build stores the present time as the last cleaning. Without this stored state the
    // later rebuild would have nothing overdue to find.
    machine->updateCleaningWarningTimers(0);
    QVERIFY(machine->activeWarningStringList().isEmpty());
    QVERIFY(!machine->isRinseNecessary());
    if (failureBefore)
        machine->setFailureState(F::FailureID(failure), 1, true);

    // Two hours later, a rebuild finds the stored cleaning an hour overdue.
    shiftClock(2 * HourMs);
    QSignalSpy texts(machine, &Machine::activeWarningStringListChanged);
    machine->updateCleaningWarningTimers(0);
    // How often the texts are announced during a rebuild is not fixed, only that it happens.
    QVERIFY(texts.count() >= 1);
    CleaningWarningTimer *timer = machine->getWarningTimer(C::RinsingType(module));
    QVERIFY(timer->isElapsed());
    QVERIFY(!timer->isArmed());
    // For a module without a failure there is nothing to compare here; the next check makes sure
    // that the marker id is not raised in its place.
    if (failure != F::FailureMaxUUID)
        QCOMPARE(fixture.active(F::FailureID(failure)), activeAfter);
    QVERIFY(!fixture.active(F::FailureMaxUUID));
    QCOMPARE(machine->activeWarningStringList(), QStringList { text });
    QVERIFY(machine->isRinseNecessary());
    // Only a warning that does not block counts as a component in warning.
    QCOMPARE(machine->isComponentinWarning(module), !block);
    // The mixer has no warning in this test, so the answer must not simply reflect that some other
    // warning is due.
    QVERIFY(!machine->isComponentinWarning(C::RinsingMixer));
}

void TestCleaningTimers::clockOffset()
{
    Fixture fixture;
    fixture.addWarning(C::RinsingCompleteMachine, 3, true);
    Machine *machine = fixture.machine();
    machine->updateCleaningWarningTimers(0);
    // Kept as the reference: the checks below look at how far the stored time moves, not at its
    // absolute value.
    qint64 const stored = fixture.storedLastCleaning(C::RinsingCompleteMachine);
    QVERIFY(stored > 0);

    // The clock set five hours ahead: the last cleaning moves with it, so nothing becomes due.
    QDateTime const target = QDateTime::currentDateTime().addSecs(5 * 3600);
    LogCatcher log;
    // The test's clock is shifted only after this call, so the machine still sees the old time
    // while it works out the move.
    machine->setMachineDateTime(target.date().year(), target.date().month(), target.date().day(), target.time().hour(),
        target.time().minute(), target.time().second());
    shiftClock(5 * HourMs);
    QVERIFY(log.contains("updateCleaningTimers", LogLevel::Debug));
    qint64 const moved = fixture.storedLastCleaning(C::RinsingCompleteMachine) - stored;
    // Five hours are 18,000,000 ms. The time is passed in whole seconds, and a little time goes by
    // between the steps, so a difference below five seconds is accepted.
    QVERIFY2(qAbs(moved - 5 * HourMs) < 5000, qPrintable(QString::number(moved)));
    CleaningWarningTimer *timer = machine->getWarningTimer(C::RinsingCompleteMachine);
    // Had the last cleaning stayed where it was, the three-hour warning would now be two hours
    // overdue.
    QVERIFY(!timer->isElapsed());
    QVERIFY(timer->isArmed());
    QVERIFY(!fixture.active(F::FailureMustClean));

    // Without a move nothing is stored again.
    machine->updateCleaningWarningTimers(0);
    QCOMPARE(fixture.storedLastCleaning(C::RinsingCompleteMachine) - stored, moved);

    // Moved back four hours on a three-hour warning: overdue at once.
    machine->updateCleaningWarningTimers(-4 * HourMs);
    // The last cleaning now lies four hours back, one hour more than the interval, so this
    // blocking warning raises its failure during the rebuild.
    QVERIFY(fixture.active(F::FailureMustClean));
}

// failureKept is the state of the shared failure after the tea-brewer warning alone is cleared. A
// due unmount warning keeps it active even when that warning does not block.
void TestCleaningTimers::clearWarning_data()
{
    QTest::addColumn<bool>("unmountDue");
    QTest::addColumn<bool>("unmountBlocks");
    QTest::addColumn<bool>("failureKept");

    QTest::newRow("no unmount warning due") << false << false << false;
    QTest::newRow("unmount due, not blocking") << true << false << true;
    QTest::newRow("unmount due, blocking") << true << true << true;
}

// Clearing the tea-brewer warning restarts it; its failure stays while the tea-unmount warning is due.
void TestCleaningTimers::clearWarning()
{
    QFETCH(bool, unmountDue);
    QFETCH(bool, unmountBlocks);
    QFETCH(bool, failureKept);

    Fixture fixture;
    fixture.addWarning(C::RinsingTeaBrewer, 1, true);
    // The clock is moved by two hours below: a one-hour interval is over by then, one of 100 hours
    // is not.
    fixture.addWarning(C::RinsingTeaUmount, unmountDue ? 1 : 100, unmountBlocks);
    Machine *machine = fixture.machine();
    // Build, shift, rebuild: the first call stores the present time as the last cleaning and the
    // second one finds it two hours old.
    machine->updateCleaningWarningTimers(0);
    shiftClock(2 * HourMs);
    machine->updateCleaningWarningTimers(0);
    // Both warnings use this failure. It must be active in each row, so a due unmount warning that
    // does not block may not take back what the blocking tea-brewer warning has raised.
    QVERIFY(fixture.active(F::FailureTeaBrewerMustClean));
    CleaningWarningTimer *tea = machine->getWarningTimer(C::RinsingTeaBrewer);
    // A count other than zero, so that the reset by the restart can be seen.
    tea->setnumberOfErogations(7);
    qint64 const before = fixture.storedLastCleaning(C::RinsingTeaBrewer);

    QSignalSpy texts(machine, &Machine::activeWarningStringListChanged);
    // One call restarts the timer, stores the new state, decides about the shared failure and
    // announces the texts once.
    machine->clearWarningTimer(C::RinsingTeaBrewer);
    QCOMPARE(texts.count(), 1);
    QVERIFY(!tea->isElapsed());
    QVERIFY(tea->isArmed());
    QCOMPARE(tea->numberOfErogations(), 0);
    QCOMPARE(fixture.active(F::FailureTeaBrewerMustClean), failureKept);
    // The restart is stored: two hours later than the first cleaning.
    QVERIFY(fixture.storedLastCleaning(C::RinsingTeaBrewer) - before > HourMs);
    // The tea-brewer text is gone. What remains is the unmount text, if that warning is due.
    QCOMPARE(machine->activeWarningStringList().size(), unmountDue ? 1 : 0);

    // The unmount done as well: the failure goes.
    machine->clearWarningTimer(C::RinsingTeaUmount);
    // Also holds when the unmount warning was never due: clearing it then leaves the failure
    // inactive.
    QVERIFY(!fixture.active(F::FailureTeaBrewerMustClean));
    QVERIFY(!machine->isRinseNecessary());
}

void TestCleaningTimers::automaticCleaningTimers()
{
    Fixture fixture;
    CleaningSettings *cleaning = fixture.cleaning();
    auto *first = new TimeCleaning(cleaning);
    first->setModule(C::RinsingMixer);
    first->setDay(TimeCleaning::AllDays);
    // An entry marked as removed may stay in the list of times, but it gets no timer. That is why
    // one timer is expected below for two entries.
    auto *removed = new TimeCleaning(cleaning);
    removed->setIsRemoved(true);
    QVERIFY(cleaning->setTimesCleaning({ first, removed }));
    Machine *machine = fixture.machine();

    // Without automatic cleaning no timer is made.
    machine->updateCleaningTimers(0);
    QVERIFY(machine->cleaningTimers().isEmpty());

    cleaning->setEnableAutomaticCleaning(true);
    machine->updateCleaningTimers(0);
    QCOMPARE(machine->cleaningTimers().size(), 1);
    CleaningTimer *timer = machine->cleaningTimers().first();
    // The timer refers to the settings' own object, not to a copy of it.
    QCOMPARE(timer->timeCleaning(), first);
    QVERIFY(timer->isArmed());

    // Its moment starts the cleaning as an automatic one: refused here (the board is not configured), so no
    // module stays current and no time cleaning is kept.
    LogCatcher log;
    QSignalSpy started(machine, &Machine::automaticCleaningStarted);
    // Called directly in place of waiting for the real moment, which may be up to a day away.
    timer->timerTick();
    QVERIFY(log.contains("elapsed Cleaning timer that was set to: ", LogLevel::Debug));
    QCOMPARE(started.count(), 0);
    QCOMPARE(machine->currentTimeCleaning(), nullptr);
    QCOMPARE(machine->rinsingModule(), C::RinsingNotValid);
    // The timer arms itself for the next day even though this cleaning was refused, so one refusal
    // does not end the schedule.
    QVERIFY(timer->isArmed());

    // Rebuilt: one timer again, the old one no longer starts anything.
    QPointer<CleaningTimer> old = timer;
    machine->updateCleaningTimers(0);
    QCOMPARE(machine->cleaningTimers().size(), 1);
    QTRY_VERIFY(old.isNull());
}

void TestCleaningTimers::withoutConfigurationOrDatabase()
{
    Fixture fixture;
    fixture.addWarning(C::RinsingCompleteMachine, 1, false);
    Machine *machine = fixture.machine();
    // Closed before the first build, so the new timer's state cannot be stored. The timer has to
    // be made all the same.
    machine->machineDatabase()->close();
    LogCatcher log;
    machine->updateCleaningWarningTimers(0);
    QCOMPARE(machine->cleaningWarningTimerList().size(), 1);
    // Two lines at different levels are expected: the database error, and the note about the timer
    // that could not be saved.
    QVERIFY(log.contains(": Machine database not opened", LogLevel::Error));
    QVERIFY(log.contains("Failed saving Warning Timer To DB", LogLevel::Debug));
    // Moved back two hours: due, and the move cannot be stored.
    machine->updateCleaningWarningTimers(-2 * HourMs);
    QVERIFY(log.contains("Failed updating Last Time Cleaned to DB", LogLevel::Debug));
    QVERIFY(machine->isRinseNecessary());

    // Without a configuration the queries answer false and a rebuild makes no timer.
    CleaningWarningTimer *timer = machine->getWarningTimer(C::RinsingCompleteMachine);
    // The timer pointer is fetched before this call. From here on the machine has no
    // configuration, while its timers still exist.
    fixture.group->makeCurrent(nullptr);
    QVERIFY(!machine->isRinseNecessary());
    QVERIFY(!machine->isComponentinWarning(C::RinsingCompleteMachine));
    QVERIFY(!machine->saveCleaningWarning(timer));
    machine->clearWarningTimer(C::RinsingCompleteMachine);
    // Clearing has no effect without a configuration: the timer is not restarted and stays due.
    QVERIFY(timer->isElapsed());
    machine->updateCleaningWarningTimers(0);
    // The rebuild drops the existing timer as well, so the pointer fetched above must not be used
    // any more.
    QVERIFY(machine->cleaningWarningTimerList().isEmpty());
}

// Each digit of fixes answers for one rinse, 1 for yes. "110100" means that the complete, the
// advanced complete and the milk rinse clear the failure, while the tablet, complete milk and
// mixer rinses do not.
void TestCleaningTimers::blockingFailureFix_data()
{
    QTest::addColumn<int>("advanced"); // the advanced complete-cleaning warning: 0 none, 1 blocking, 2 disabled
    QTest::addColumn<int>("failure"); // FailureMaxUUID: none
    // Per rinse: complete, complete advanced, brewer with tablet, milk, complete milk, mixer.
    QTest::addColumn<QString>("fixes");

    int const none = F::FailureMaxUUID;
    // The complete rinse answers yes even with no active failure; the other rinses need a matching
    // one.
    QTest::newRow("nothing active") << 0 << none << "100000";
    QTest::newRow("milk") << 0 << int(F::FailureMilkMustClean) << "110100";
    QTest::newRow("tablet") << 0 << int(F::FailureNeedTabletRinsing) << "111000";
    // Unlike the plain milk failure, this one is not cleared by the advanced complete rinse.
    QTest::newRow("complete milk") << 0 << int(F::FailureMilkMustCleanComplete) << "100010";
    // No machine handles the advanced warning: it has no timer, so its block never holds the complete rinse back.
    QTest::newRow("advanced blocking warning") << 1 << none << "100000";
    QTest::newRow("advanced blocking warning, milk") << 1 << int(F::FailureMilkMustClean) << "110100";
    QTest::newRow("advanced warning disabled") << 2 << none << "100000";
}

// Whether a rinse of each type clears a blocking failure.
void TestCleaningTimers::blockingFailureFix()
{
    QFETCH(int, advanced);
    QFETCH(int, failure);
    QFETCH(QString, fixes);

    Fixture fixture;
    Machine *machine = fixture.machine();
    // Present in every row, so the complete rinse always has a blocking warning of its own.
    fixture.addWarning(C::RinsingCompleteMachine, 10, true);
    if (advanced != 0)
        fixture.addWarning(C::RinsingCompleteMachineAdvance, 10, true, advanced == 1);
    machine->updateCleaningWarningTimers(0);
    QVERIFY(machine->getWarningTimer(C::RinsingCompleteMachine));
    // Guards the meaning of the advanced rows: their result rests on this warning having no timer.
    QVERIFY(!machine->getWarningTimer(C::RinsingCompleteMachineAdvance));
    if (failure != F::FailureMaxUUID)
        machine->setFailureState(F::FailureID(failure), 1, true);
    // Collects all answers in one string, so that a failed comparison shows every rinse at once.
    QString answers;
    // The order of this list must match the digit order of the fixes column.
    for (C::RinsingType type : { C::RinsingCompleteMachine, C::RinsingCompleteMachineAdvance,
             C::RinsingBrewerWithTablet, C::RinsingMilk, C::RinsingMilkComplete, C::RinsingMixer })
        answers += machine->isCleaningFixingBlockingFailure(type) ? '1' : '0';
    QCOMPARE(answers, fixes);
}

// Runs the tests with a QCoreApplication: the timers and waits need an event loop, but no display.
// The moc file is included after it because the Q_OBJECT class is defined in this source file and
// must be known at that point.
QTEST_GUILESS_MAIN(TestCleaningTimers)
#include "tst_cleaningtimers.moc"
