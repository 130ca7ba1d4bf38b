#include "LogTestHelpers.h"
#include "TestCatalogues.h"
#include "TestCoreEnvironment.h"

#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/TaskTime.h"
#include "translation/Translator.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

// The day texts of the two weekly schedules, a task time and a timed cleaning: the same codes and texts, each
// translated in its own class's context.
class TestWeekDayTexts : public QObject
{
    Q_OBJECT

private slots:
    void textsInEachContext_data();
    void textsInEachContext();
    void timedCleaningUnknownCodes_data();
    void timedCleaningUnknownCodes();
};

void TestWeekDayTexts::textsInEachContext_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QStringList>("taskTime");
    QTest::addColumn<QStringList>("timeCleaning");

    QStringList const english { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
        "All Days", "Working Days", "Weekend Days" };
    // The test catalogue translates Monday and Weekend Days in the context TaskTime only: a text looked up in
    // the other class's context would show here.
    QStringList italianTask = english;
    italianTask.first() = QStringLiteral("Lunedì");
    italianTask.last() = QStringLiteral("Fine settimana");

    QTest::newRow("english") << false << english << english;
    QTest::newRow("italian") << true << italianTask << english;
}

void TestWeekDayTexts::textsInEachContext()
{
    QFETCH(bool, italian);
    QFETCH(QStringList, taskTime);
    QFETCH(QStringList, timeCleaning);
    CoreEnvironmentFixture fixture;
    QVERIFY(installTestCatalogues(*fixture.environment()));
    TaskTime task(TaskTime::Monday, 6, 30);
    TimeCleaning original;
    TimeCleaning cleaning(&original);
    QSignalSpy cleaningDays(&cleaning, &TimeCleaning::daysChanged);
    if (italian) {
        fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
        QCOMPARE(cleaningDays.count(), 1);
    }

    QCOMPARE(task.property("dayStrings").toStringList(), taskTime);
    QCOMPARE(cleaning.property("days").toStringList(), timeCleaning);
    for (int day = TaskTime::Monday; day <= TaskTime::WeekendDays; ++day) {
        QCOMPARE(TaskTime::dayStringFromInt(day), taskTime.at(day - 1));
        QCOMPARE(cleaning.dayStringFromInt(day), timeCleaning.at(day - 1));
    }
}

void TestWeekDayTexts::timedCleaningUnknownCodes_data()
{
    QTest::addColumn<int>("day");
    QTest::newRow("no day") << 0;
    QTest::newRow("after the weekend") << int(TimeCleaning::WeekendDays) + 1;
    QTest::newRow("negative") << -1;
}

// Unlike a task time, a timed cleaning answers an unknown code with an empty text and reports nothing.
void TestWeekDayTexts::timedCleaningUnknownCodes()
{
    QFETCH(int, day);
    TimeCleaning const cleaning;
    LogLineCatcher catcher;
    QCOMPARE(cleaning.dayStringFromInt(day), QString());
    QVERIFY(catcher.lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestWeekDayTexts)
#include "tst_weekdaytexts.moc"
