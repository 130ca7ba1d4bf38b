/*
 * Tests a single TaskTime, then the schedule editing that RebootSystemSettings offers on top of
 * it. The settings keep two lists: the reference list, with what was loaded or last saved, and the
 * working list of copies in which rows are edited; the as-init flag tells whether both agree by
 * value. The tests load with initSchedulation() or from a configuration, edit rows, then restore
 * or save, and compare lists, flag and signals. Removed entries are deleted through the event
 * loop, so a test that expects a deletion runs the deferred deletes first.
 */
#include "ActiveConfigurationFixture.h"
#include "LogTestHelpers.h"
#include "TestCatalogues.h"
#include "TestClock.h"

#include "machine/TaskSchedulerSettings.h"
#include "machine/TaskTime.h"
#include "reboot/RebootSystemSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// "day hh:mm" of each task time, in order.
QStringList describe(QList<TaskTime *> const &tasks)
{
    // The day is written as its number, so Monday at 3:00 gives "1 03:00" and a row without a day
    // starts with 0.
    QStringList texts;
    for (TaskTime const *task : tasks)
        texts << QStringLiteral("%1 %2").arg(task->day()).arg(task->time().toString(QStringLiteral("hh:mm")));
    return texts;
}

// Each inner list is day, hour, minute and must hold all three. The tests pass the new objects to
// initSchedulation(), which keeps these very pointers as its reference list and deletes them
// later.
QList<TaskTime *> newTasks(QList<QList<int>> const &values)
{
    QList<TaskTime *> tasks;
    for (QList<int> const &value : values)
        tasks << new TaskTime(value.at(0), value.at(1), value.at(2));
    return tasks;
}

// Runs the deletions that the settings left to the event loop.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// A weekly task time and the editable schedule of task times.
class TestScheduledTasks : public QObject
{
    Q_OBJECT

public:
    // The constructor runs before the first test function, so the zone is set before a task time
    // is made.
    TestScheduledTasks() { TestClock::useZoneWithoutSummerTime(); }

private slots:
    void taskTimeEdits();
    void dayTexts();
    void dayTextsFollowTheLanguage();
    void editCompareAndRestore();
    void entriesOwnedBySettings();
    void saveThroughTheConfiguration();
    void failedSaveChangesNothing();
    // Qt Test calls this after each test function, so deletions left pending by one test do not
    // run in the middle of the next.
    void cleanup() { runDeferredDeletes(); }
};

void TestScheduledTasks::taskTimeEdits()
{
    // Day 0 is none of the selectable days, which run from 1 for Monday to 10 for the weekend
    // days, while the time is a valid midnight.
    TaskTime const qmlMade;
    QCOMPARE(qmlMade.day(), 0);
    QCOMPARE(qmlMade.time(), QTime(0, 0));

    TaskTime task(TaskTime::Friday, 7, 45);
    QSignalSpy days(&task, &TaskTime::dayChanged);
    QSignalSpy times(&task, &TaskTime::timeChanged);
    task.setDay(TaskTime::Friday);
    QCOMPARE(days.count(), 0);
    QVERIFY(task.setProperty("day", int(TaskTime::WorkingDays)));
    QCOMPARE(days.count(), 1);
    // Hour and minute signal even when unchanged, and keep the other part.
    task.setHour(7);
    QVERIFY(task.setProperty("min", 5));
    QCOMPARE(times.count(), 2);
    // Traced from the start: 7:45 becomes 7:05 through "min", then 23:05 here, the minute being
    // kept.
    task.setHour(23);
    QCOMPARE(task.time(), QTime(23, 5, 0));
    QCOMPARE(task.property("hour").toInt(), 23);

    TaskTime copy(&task);
    QVERIFY(copy.parent() == nullptr);
    QVERIFY(copy.isEqualTo(&task));
    copy.setMin(6);
    QVERIFY(!copy.isEqualTo(&task));
    // The minute goes back to 5 first, so that the day is the one difference left for the next
    // comparison.
    copy.setMin(5);
    copy.setDay(TaskTime::AllDays);
    QVERIFY(!copy.isEqualTo(&task));
    QVERIFY(!task.isEqualTo(nullptr));

    // The cast selects the constructor that copies from a pointer. Copying from null gives day 0
    // like the default constructor, but an invalid time instead of midnight.
    TaskTime const fromNothing(static_cast<TaskTime *>(nullptr));
    QCOMPARE(fromNothing.day(), 0);
    QVERIFY(!fromNothing.time().isValid());
}

void TestScheduledTasks::dayTexts()
{
    TaskTime const task(TaskTime::Monday, 0, 0);
    // The list starts at index 0 while Monday is 1, so the text of a day is at its number minus
    // one: Sunday, 7, is at index 6.
    QCOMPARE(task.property("dayStrings").toStringList(),
        (QStringList { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "All Days",
            "Working Days", "Weekend Days" }));
    QStringList const hours = task.property("hourStrings").toStringList();
    QStringList const minutes = task.property("minStrings").toStringList();
    QCOMPARE(hours.size(), 24);
    // Hours and minutes are plain numbers without a leading zero, so index and text agree.
    QCOMPARE(hours.first(), QStringLiteral("0"));
    QCOMPARE(hours.last(), QStringLiteral("23"));
    QCOMPARE(minutes.size(), 60);
    QCOMPARE(minutes.at(7), QStringLiteral("7"));
    QCOMPARE(minutes.last(), QStringLiteral("59"));

    LogLineCatcher catcher;
    // 0 and 11 lie just outside the days 1 to 10; each gives a null string and one logged error,
    // hence the two errors below.
    QCOMPARE(TaskTime::dayStringFromInt(0), QString());
    QCOMPARE(TaskTime::dayStringFromInt(11), QString());
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.first().contains("switch-case not handled") && errors.first().contains("machine/tasktime")
            && errors.first().contains("38"),
        qPrintable(errors.first()));
}

void TestScheduledTasks::dayTextsFollowTheLanguage()
{
    CoreEnvironmentFixture fixture;
    QVERIFY(installTestCatalogues(*fixture.environment()));
    TaskTime task(TaskTime::Monday, 8, 0);
    // Nothing is called on the task between this spy and the check, so the signal shows that the
    // task follows the language change by itself.
    QSignalSpy refreshed(&task, &TaskTime::updateDayString);
    fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(refreshed.count(), 1);
    QStringList const days = task.property("dayStrings").toStringList();
    QCOMPARE(days.first(), QStringLiteral("Lunedì"));
    QCOMPARE(days.last(), QStringLiteral("Fine settimana"));
    // Texts without a translation stay as they are.
    QCOMPARE(days.at(1), QStringLiteral("Tuesday"));
}

void TestScheduledTasks::editCompareAndRestore()
{
    // Before initSchedulation() the flag is false even though both lists are empty, while an empty
    // schedule already counts as valid.
    RebootSystemSettings settings;
    QVERIFY(!settings.isSchedulationAsInit());
    QVERIFY(settings.isSchedulationValid());
    QSignalSpy listChanged(&settings, &TaskSchedulerSettings::scheduledTasksChanged);
    QSignalSpy flagChanged(&settings, &TaskSchedulerSettings::isSchedulationAsInitChanged);

    QList<TaskTime *> const loaded = newTasks({ { TaskTime::Monday, 3, 0 }, { TaskTime::WeekendDays, 4, 30 } });
    settings.initSchedulation(loaded);
    QVERIFY(settings.isSchedulationAsInit());
    QCOMPARE(flagChanged.count(), 1);
    QVERIFY(listChanged.count() >= 1);
    // Lists of pointers compare by address: the reference list holds the objects passed in, not
    // copies of them.
    QCOMPARE(settings.referenceList(), loaded);
    QCOMPARE(describe(settings.schedulationList()), (QStringList { "1 03:00", "10 04:30" }));
    // The rows edited are copies: editing one leaves the reference as it was.
    QVERIFY(!settings.schedulationList().contains(loaded.first()));

    // The count and at members are plain function pointers, so the list property has to be passed
    // to them as an argument.
    QQmlListProperty<TaskTime> rows = settings.scheduledTasks();
    QCOMPARE(rows.count(&rows), 2);
    QCOMPARE(rows.at(&rows, 1), settings.schedulationList().at(1));

    // Compared by value, not by object.
    TaskTime *row = settings.schedulationList().first();
    row->setMin(15);
    // After a direct edit of a row the tests call updateIsAsInit() before they read the flag;
    // addTask() and removeTask() need no such call.
    settings.updateIsAsInit();
    QVERIFY(!settings.isSchedulationAsInit());
    row->setMin(0);
    settings.updateIsAsInit();
    QVERIFY(settings.isSchedulationAsInit());

    // A new row has no day until one is chosen.
    listChanged.clear();
    settings.addTask();
    QCOMPARE(listChanged.count(), 1);
    QVERIFY(!settings.isSchedulationAsInit());
    QCOMPARE(describe(settings.schedulationList()).last(), QStringLiteral("0 00:00"));
    // One row with day 0 is enough to make the whole schedule invalid; choosing Sunday for it
    // makes the schedule valid again.
    QVERIFY(!settings.isSchedulationValid());
    settings.schedulationList().last()->setDay(TaskTime::Sunday);
    QVERIFY(settings.isSchedulationValid());

    settings.removeTask(settings.schedulationList().last());
    QVERIFY(settings.isSchedulationAsInit());
    // 04:30 becomes 05:30, so the restore below has a real change to undo.
    settings.schedulationList().at(1)->setHour(5);
    settings.updateIsAsInit();
    QVERIFY(!settings.isSchedulationAsInit());

    flagChanged.clear();
    settings.restoreSchedulation();
    QCOMPARE(describe(settings.schedulationList()), (QStringList { "1 03:00", "10 04:30" }));
    QVERIFY(settings.isSchedulationAsInit());
    QVERIFY(flagChanged.count() >= 1);

    // Restoring an unchanged list still announces the flag (no row is added on the way for an empty one).
    RebootSystemSettings empty;
    empty.initSchedulation({});
    QVERIFY(empty.isSchedulationAsInit());
    QSignalSpy emptyFlagChanged(&empty, &TaskSchedulerSettings::isSchedulationAsInitChanged);
    empty.restoreSchedulation();
    QCOMPARE(emptyFlagChanged.count(), 1);
    QVERIFY(empty.isSchedulationAsInit());
}

void TestScheduledTasks::entriesOwnedBySettings()
{
    // This object lives on the stack, so a delete by the settings would be an error; its day is
    // read again at the end.
    TaskTime foreign(TaskTime::Monday, 1, 0);
    // A QPointer turns null when its object is deleted. These are declared outside the block so
    // that they can still be read after the settings are gone.
    QPointer<TaskTime> removed;
    QPointer<TaskTime> replaced;
    QPointer<TaskTime> kept;
    {
        RebootSystemSettings settings;
        settings.initSchedulation(newTasks({ { TaskTime::Monday, 1, 0 }, { TaskTime::Tuesday, 2, 0 } }));
        // Taken from the reference list, this entry must go when a second initSchedulation()
        // brings a new reference.
        replaced = settings.referenceList().first();
        QSignalSpy listChanged(&settings, &TaskSchedulerSettings::scheduledTasksChanged);

        // A task time that the settings do not hold is neither removed nor deleted.
        settings.removeTask(&foreign);
        settings.removeTask(nullptr);
        QCOMPARE(listChanged.count(), 0);
        QCOMPARE(settings.schedulationList().size(), 2);

        removed = settings.schedulationList().first();
        settings.removeTask(removed);
        // Still there until the event loop runs: a QML delegate may be finishing its handler.
        QVERIFY(removed);
        runDeferredDeletes();
        QVERIFY(!removed);

        settings.initSchedulation(newTasks({ { TaskTime::Friday, 6, 0 } }));
        runDeferredDeletes();
        QVERIFY(!replaced);
        kept = settings.referenceList().first();
        QVERIFY(kept);
    }
    // The settings delete the entries they still hold.
    QVERIFY(!kept);
    QCOMPARE(foreign.day(), int(TaskTime::Monday));
}

void TestScheduledTasks::saveThroughTheConfiguration()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    RebootSystemSettings *settings = fixture.configuration()->rebootSystemSettings();
    fixture.configuration()->loadRebootSystemSettings(settings);
    QVERIFY(settings->isSchedulationAsInit());
    QVERIFY(settings->schedulationList().isEmpty());

    settings->addTask(new TaskTime(TaskTime::WorkingDays, 2, 30));
    settings->addTask(new TaskTime(TaskTime::Sunday, 23, 59));
    QVERIFY(!settings->isSchedulationAsInit());
    QSignalSpy flagChanged(settings, &TaskSchedulerSettings::isSchedulationAsInitChanged);
    // Saving makes the edited rows the new reference, so the flag turns true and signals once.
    QVERIFY(settings->saveAll());
    QVERIFY(settings->isSchedulationAsInit());
    QCOMPARE(flagChanged.count(), 1);
    // Rows keep the order in which they were added and are not sorted by day: 9 stands before 7.
    QCOMPARE(describe(settings->referenceList()), (QStringList { "9 02:30", "7 23:59" }));
    QCOMPARE(describe(settings->schedulationList()), describe(settings->referenceList()));

    // What was stored is what another object of the configuration loads.
    std::unique_ptr<Configuration> const stored = fixture.sameConfiguration();
    QVERIFY(stored->loader()->loadSerializedSettings(stored->id())); // read again from the file
    stored->loadRebootSystemSettings(stored->rebootSystemSettings());
    QCOMPARE(describe(stored->rebootSystemSettings()->schedulationList()), (QStringList { "9 02:30", "7 23:59" }));
}

void TestScheduledTasks::failedSaveChangesNothing()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    RebootSystemSettings *settings = fixture.configuration()->rebootSystemSettings();
    settings->initSchedulation(newTasks({ { TaskTime::Saturday, 10, 0 } }));
    // The working row moves to 11:00 while the reference stays at 10:00, so a save that wrongly
    // touched either list would show.
    settings->schedulationList().first()->setHour(11);
    settings->updateIsAsInit();
    // These are copies of the pointer lists, so the comparisons after the failed save check that
    // the same objects are still held, not just equal values.
    QList<TaskTime *> const reference = settings->referenceList();
    QList<TaskTime *> const working = settings->schedulationList();

    // Without an active configuration nothing can be stored.
    fixture.activate(nullptr);
    QSignalSpy listChanged(settings, &TaskSchedulerSettings::scheduledTasksChanged);
    QSignalSpy flagChanged(settings, &TaskSchedulerSettings::isSchedulationAsInitChanged);
    QVERIFY(!settings->saveAll());
    QCOMPARE(settings->referenceList(), reference);
    QCOMPARE(settings->schedulationList(), working);
    QCOMPARE(describe(reference), QStringList { "6 10:00" });
    QCOMPARE(describe(working), QStringList { "6 11:00" });
    QVERIFY(!settings->isSchedulationAsInit());
    QCOMPARE(listChanged.count(), 0);
    QCOMPARE(flagChanged.count(), 0);

    std::unique_ptr<Configuration> const stored = fixture.sameConfiguration();
    QVERIFY(stored->loader()->loadSerializedSettings(stored->id())); // read again from the file
    stored->loadRebootSystemSettings(stored->rebootSystemSettings());
    // Neither 10:00 nor 11:00 was stored: initSchedulation() and the edit changed the objects in
    // memory and left the file alone.
    QVERIFY(stored->rebootSystemSettings()->schedulationList().isEmpty());
}

QTEST_GUILESS_MAIN(TestScheduledTasks)

#include "tst_scheduledtasks.moc"
