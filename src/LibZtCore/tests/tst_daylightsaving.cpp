/*
 * Qt Test cases for the daylight-saving settings: week, day and month rules become instants, the
 * summer period around a given moment is picked, and the next change, the corrected clock time and
 * the block flag kept in an ini file are checked. The table-driven cases set the present time with
 * a TestClock, fill a new DSTGeneralSettings through applyPreset and compare its answers with
 * dates worked out by hand. init() points the paths at a new temporary folder before each case, so
 * a flag stored by one does not reach the next. Expected date-times are local ones, so the zone
 * has to be chosen before the first of them is built.
 */
#include "ActiveConfigurationFixture.h"
#include "LogTestHelpers.h"
#include "TestCatalogues.h"
#include "TestClock.h"

#include "Path.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "daylightsaving/SummerTimeGeneral.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The periods table has a column of this type, and addColumn and QFETCH move its values through
// QVariant, which needs the declaration.
Q_DECLARE_METATYPE(DSTGeneralSettings::TimeZone)

namespace {

using Rule = SummerTimeGeneral;
using Zone = DSTGeneralSettings;

// Seconds are zero, so at(2026, 3, 29, 2) is 29 March 2026 02:00:00 in the zone that the test
// object sets up.
QDateTime at(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// All five parts are overwritten, so nothing of an earlier rule remains. The minute is fixed at 0;
// a case that wants another one sets it afterwards, as the save case does with 30.
void setRule(SummerTimeGeneral &rule, Rule::WeekNumber week, Rule::DayNumber day, Rule::MonthNumber month, int hour)
{
    rule.setWeek(week);
    rule.setDay(day);
    rule.setMonth(month);
    rule.setHour(hour);
    rule.setMinute(0);
}

// The rules that the technician menu fills in for a preset.
void applyPreset(DSTGeneralSettings &settings, DSTGeneralSettings::TimeZone zone)
{
    // Cases read both the zone and the two rules, so the rules are written out below, whatever
    // setTimeZone itself does with them.
    settings.setTimeZone(zone);
    SummerTimeGeneral &start = *settings.summerTimeGeneralStart();
    SummerTimeGeneral &end = *settings.summerTimeGeneralEnd();
    switch (zone) {
    case Zone::NorthAmerica:
        setRule(start, Rule::Second, Rule::Sunday, Rule::March, 2);
        setRule(end, Rule::First, Rule::Sunday, Rule::November, 3);
        break;
    case Zone::EuropeGMT:
        // The three European presets name one common instant, 01:00 UTC, on the local clocks: the
        // start is at 1, 2 and 3, the end at 2, 3 and 4, because the end is read while summer time
        // still runs.
        setRule(start, Rule::Last, Rule::Sunday, Rule::March, 1);
        setRule(end, Rule::Last, Rule::Sunday, Rule::October, 2);
        break;
    case Zone::EuropeGMT_1:
        // The start hour is read on the winter clock and the end hour on the summer clock: in
        // March the clock jumps from 2 to 3, in October it goes back from 3 to 2.
        setRule(start, Rule::Last, Rule::Sunday, Rule::March, 2);
        setRule(end, Rule::Last, Rule::Sunday, Rule::October, 3);
        break;
    case Zone::EuropeGMT_2:
        setRule(start, Rule::Last, Rule::Sunday, Rule::March, 3);
        setRule(end, Rule::Last, Rule::Sunday, Rule::October, 4);
        break;
    case Zone::Australia:
        // Here the summer spans the new year: the start falls in October and its end in April of
        // the following year, so the start rule has the later month.
        setRule(start, Rule::First, Rule::Sunday, Rule::October, 2);
        setRule(end, Rule::First, Rule::Sunday, Rule::April, 3);
        break;
    case Zone::NoZone:
        // Both rules stay as they are. On new settings they are still unset, which the row for
        // incomplete rules relies on.
        break;
    }
}

// The "block" value of the time-settings file; null when the file or the key is missing.
QVariant storedBlock()
{
    QString const file = Path::instance()->timeSettingsFile();
    if (!QFileInfo::exists(file))
        return QVariant();
    // The ini format holds text, so the flag comes back as a string; the cases therefore compare
    // with "1" and "0" and not with a boolean.
    return QSettings(file, QSettings::IniFormat).value(QStringLiteral("block"));
}

} // namespace

// Daylight-saving rules, the summer period, the next change, the new clock time and the block flag.
class TestDaylightSaving : public QObject
{
    Q_OBJECT

public:
    // The test object is built before any table or case runs, so the zone is in place in time. On
    // a host with European summer time, 29 March 2026 02:00 would fall into the skipped hour and
    // the expected dates would shift.
    TestDaylightSaving() { TestClock::useZoneWithoutSummerTime(); }

private slots:
    // Qt Test calls this slot by its name before each case, and for a table-driven case before
    // each row, so rows do not share a settings file either.
    void init();
    void ruleInstants_data();
    void ruleInstants();
    void periodsAndChanges_data();
    void periodsAndChanges();
    void newClockTime_data();
    void newClockTime();
    void blockFlagReadFromTheFile();
    void unwritableFileIsReported();
    void displayNamesAndParsing();
    void namesFollowTheLanguage();
    void saveClearsTheBlockFlag();
    void loadGivesDefaultsForMissingKeys();

private:
    // Reassigned by init(): the new folder is created before the old one is removed, so two cases
    // in a row cannot get the same path.
    std::unique_ptr<QTemporaryDir> m_root;
};

// Each case has its own machine folder.
void TestDaylightSaving::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    initTestPaths(*m_root);
    // Creates the folder that the settings file belongs in, but not the file. A case thus begins
    // with no stored flag and can still write one.
    QVERIFY(QDir().mkpath(QFileInfo(Path::instance()->timeSettingsFile()).path()));
}

// The enumerators travel as int, so their types need no registration as meta types; ruleInstants()
// casts them back.
void TestDaylightSaving::ruleInstants_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDateTime>("instant");

    // 1 March 2026 is a Sunday, so the second Sunday is the 8th. In 2027 March opens on a Monday,
    // the first Sunday is the 7th and the second the 14th.
    QTest::newRow("second Sunday of March 2026")
        << int(Rule::Second) << int(Rule::Sunday) << int(Rule::March) << 2026 << at(2026, 3, 8, 2, 15);
    QTest::newRow("second Sunday of March 2027")
        << int(Rule::Second) << int(Rule::Sunday) << int(Rule::March) << 2027 << at(2027, 3, 14, 2, 15);
    // The month itself begins on the wanted Sunday, so a search must count day 1 as a hit and not
    // step on to the 8th.
    QTest::newRow("first Sunday of November 2026")
        << int(Rule::First) << int(Rule::Sunday) << int(Rule::November) << 2026 << at(2026, 11, 1, 2, 15);
    // The last week is no fixed count: 29 March 2026 is the fifth Sunday of its month, 28 March
    // 2027 only the fourth.
    QTest::newRow("last Sunday of March 2026")
        << int(Rule::Last) << int(Rule::Sunday) << int(Rule::March) << 2026 << at(2026, 3, 29, 2, 15);
    QTest::newRow("last Sunday of March 2027")
        << int(Rule::Last) << int(Rule::Sunday) << int(Rule::March) << 2027 << at(2027, 3, 28, 2, 15);
    // The other border: the month ends on the wanted Sunday, so the 31st itself is the result.
    QTest::newRow("last Sunday of October 2027")
        << int(Rule::Last) << int(Rule::Sunday) << int(Rule::October) << 2027 << at(2027, 10, 31, 2, 15);
    QTest::newRow("first Sunday of October 2025")
        << int(Rule::First) << int(Rule::Sunday) << int(Rule::October) << 2025 << at(2025, 10, 5, 2, 15);
    QTest::newRow("first Sunday of April 2027")
        << int(Rule::First) << int(Rule::Sunday) << int(Rule::April) << 2027 << at(2027, 4, 4, 2, 15);
    // April has 30 days, so a search backwards from a 31st would begin at a date that does not
    // exist. From Thursday the 30th it is five days back to Saturday the 25th.
    QTest::newRow("last Saturday of April, no 31st")
        << int(Rule::Last) << int(Rule::Saturday) << int(Rule::April) << 2026 << at(2026, 4, 25, 2, 15);
    QTest::newRow("last Saturday of November, no 31st")
        << int(Rule::Last) << int(Rule::Saturday) << int(Rule::November) << 2026 << at(2026, 11, 28, 2, 15);
    // Saturdays fall on 7, 14, 21 and 28 November 2026: the third is the 21st, while the last, in
    // the row above, is the 28th.
    QTest::newRow("third Saturday of November")
        << int(Rule::Third) << int(Rule::Saturday) << int(Rule::November) << 2026 << at(2026, 11, 21, 2, 15);
    // One unset part is enough to leave the rule without an instant: the result is a null
    // date-time, even though the other parts and the time of day are set.
    QTest::newRow("no week") << int(Rule::NoWeek) << int(Rule::Sunday) << int(Rule::March) << 2026 << QDateTime();
    QTest::newRow("no day") << int(Rule::Last) << int(Rule::NoDay) << int(Rule::March) << 2026 << QDateTime();
    QTest::newRow("no month") << int(Rule::Last) << int(Rule::Sunday) << int(Rule::NoMonth) << 2026 << QDateTime();
}

void TestDaylightSaving::ruleInstants()
{
    QFETCH(int, week);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDateTime, instant);

    SummerTimeGeneral rule;
    rule.setWeek(Rule::WeekNumber(week));
    rule.setDay(Rule::DayNumber(day));
    rule.setMonth(Rule::MonthNumber(month));
    // The same for all rows: the 02:15 in the expected instants comes from here, and the table
    // varies the date alone.
    rule.setHour(2);
    rule.setMinute(15);
    QCOMPARE(rule.dayXOfTheMonthY(year), instant);
}

// A row gives a zone, the present moment and the block flag, then the expected period, whether
// summer time runs and the next change. The flag says that the clock has already been put back,
// which the clock time alone cannot tell because the last summer hour occurs twice.
void TestDaylightSaving::periodsAndChanges_data()
{
    QTest::addColumn<DSTGeneralSettings::TimeZone>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("block");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QDateTime>("next");

    QDateTime const europeStart = at(2026, 3, 29, 2);
    QDateTime const europeEnd = at(2026, 10, 25, 3);
    QDateTime const europeNextStart = at(2027, 3, 28, 2);
    QTest::newRow("Europe, winter before")
        << Zone::EuropeGMT_1 << at(2026, 1, 10, 12) << false << europeStart << europeEnd << false << europeStart;
    // The start belongs to the summer: at 02:00 sharp the period is active and the next change is
    // already the end in October.
    QTest::newRow("Europe, at the start")
        << Zone::EuropeGMT_1 << europeStart << false << europeStart << europeEnd << true << europeEnd;
    QTest::newRow("Europe, summer") << Zone::EuropeGMT_1 << at(2026, 7, 1, 12) << false << europeStart << europeEnd
                                    << true << europeEnd;
    // 02:30 on 25 October comes twice, before and after the clock goes back from 3 to 2. Without
    // the flag it is the first pass and summer time still runs; with the flag, in the next row, it
    // is the second pass and the next change lies in March 2027.
    QTest::newRow("Europe, repeated hour")
        << Zone::EuropeGMT_1 << at(2026, 10, 25, 2, 30) << false << europeStart << europeEnd << true << europeEnd;
    QTest::newRow("Europe, repeated hour, block")
        << Zone::EuropeGMT_1 << at(2026, 10, 25, 2, 30) << true << europeStart << europeEnd << false << europeNextStart;
    // The end also counts as summer while the flag is off. The change is still to be made, so the
    // next change equals the present moment.
    QTest::newRow("Europe, at the end") << Zone::EuropeGMT_1 << europeEnd << false << europeStart << europeEnd << true
                                        << europeEnd;
    QTest::newRow("Europe, winter after")
        << Zone::EuropeGMT_1 << at(2026, 12, 1, 12) << false << europeStart << europeEnd << false << europeNextStart;
    QTest::newRow("Europe, winter after, block")
        << Zone::EuropeGMT_1 << at(2026, 12, 1, 12) << true << europeStart << europeEnd << false << europeNextStart;
    // The flag marks the period of the current year as done. Even in January the next change is
    // therefore the start in 2027.
    QTest::newRow("Europe, winter before, block")
        << Zone::EuropeGMT_1 << at(2026, 1, 10, 12) << true << europeStart << europeEnd << false << europeNextStart;
    QTest::newRow("North America, summer") << Zone::NorthAmerica << at(2026, 8, 1, 0) << false << at(2026, 3, 8, 2)
                                           << at(2026, 11, 1, 3) << true << at(2026, 11, 1, 3);
    QTest::newRow("North America, winter after")
        << Zone::NorthAmerica << at(2026, 11, 20, 0) << false << at(2026, 3, 8, 2) << at(2026, 11, 1, 3) << false
        << at(2027, 3, 14, 2);

    // In January the running summer began the year before, so for 2026 the period is 5 October
    // 2025 to 5 April 2026. In June and November the same year gives 4 October 2026 to 4 April
    // 2027: the result depends on the present moment and not only on the year passed in.
    QDateTime const australiaStart = at(2025, 10, 5, 2);
    QDateTime const australiaEnd = at(2026, 4, 5, 3);
    QTest::newRow("Australia, January") << Zone::Australia << at(2026, 1, 15, 12) << false << australiaStart
                                        << australiaEnd << true << australiaEnd;
    QTest::newRow("Australia, January, block") << Zone::Australia << at(2026, 1, 15, 12) << true << australiaStart
                                               << australiaEnd << false << at(2026, 10, 4, 2);
    QTest::newRow("Australia, June") << Zone::Australia << at(2026, 6, 1, 12) << false << at(2026, 10, 4, 2)
                                     << at(2027, 4, 4, 3) << false << at(2026, 10, 4, 2);
    QTest::newRow("Australia, November") << Zone::Australia << at(2026, 11, 1, 12) << false << at(2026, 10, 4, 2)
                                         << at(2027, 4, 4, 3) << true << at(2027, 4, 4, 3);
    // With unset rules nothing can be computed: start, end and next change are null and summer
    // time is off.
    QTest::newRow("incomplete rules") << Zone::NoZone << at(2026, 7, 1, 12) << false << QDateTime() << QDateTime()
                                      << false << QDateTime();
}

void TestDaylightSaving::periodsAndChanges()
{
    QFETCH(DSTGeneralSettings::TimeZone, zone);
    QFETCH(QDateTime, now);
    QFETCH(bool, block);

    // Declared before the settings, so the wanted time is in force when they are built and until
    // they are destroyed.
    TestClock clock(now);
    DSTGeneralSettings settings;
    applyPreset(settings, zone);
    settings.setBlock(block);
    // QTEST compares with the named column of the current row. The year passed is that of the
    // present moment, also for Australia in January, where the start lies in the year before.
    QTEST(settings.startSummerTime(now.date().year()), "start");
    QTEST(settings.endSummerTime(now.date().year()), "end");
    QTEST(settings.isDayLightActive(), "active");
    QTEST(settings.nextTimeChange(), "next");
}

// The month decides what happens: in the month of the start rule the clock goes on one hour and
// the flag is cleared, in the month of the end rule it goes back one hour and the flag is set, and
// in another month both stay as they are.
void TestDaylightSaving::newClockTime_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("blockBefore");
    QTest::addColumn<QDateTime>("newTime");
    QTest::addColumn<bool>("blockAfter");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("start month") << at(2026, 3, 29, 2) << true << at(2026, 3, 29, 3) << false << QVariant("0");
    QTest::newRow("end month") << at(2026, 10, 25, 3) << false << at(2026, 10, 25, 2) << true << QVariant("1");
    // A flag that is already set does not hold back the step: 3 o'clock still becomes 2, and the
    // flag stays on.
    QTest::newRow("end month, already blocked")
        << at(2026, 10, 25, 3) << true << at(2026, 10, 25, 2) << true << QVariant("1");
    // Nothing is stored here: clearing a flag that is already off does not write the key, so the
    // file has no value to read back.
    QTest::newRow("other month") << at(2026, 7, 1, 12) << false << at(2026, 7, 1, 12) << false << QVariant();
    QTest::newRow("other month, blocked")
        << at(2026, 12, 1, 12) << true << at(2026, 12, 1, 12) << true << QVariant("1");
}

void TestDaylightSaving::newClockTime()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, blockBefore);

    TestClock clock(now);
    DSTGeneralSettings settings;
    applyPreset(settings, Zone::EuropeGMT_1);
    settings.setBlock(blockBefore);
    // This call has to come first, as the flag and the stored value checked after it are its side
    // effects.
    QTEST(settings.setnewDST(), "newTime");
    QTEST(settings.isBlock(), "blockAfter");
    QTEST(storedBlock(), "stored");
}

// The flag is asked of a new object each time, so the answer has to come from the file and not
// from the memory of the object that wrote it.
void TestDaylightSaving::blockFlagReadFromTheFile()
{
    QString const file = Path::instance()->timeSettingsFile();
    QCOMPARE(DSTGeneralSettings().isBlock(), false);
    {
        // QSettings writes its changes at the latest when it is destroyed, so the block must end
        // before the next object reads the file.
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("other"), 5);
    }
    // The file now exists but has no such key, which reads as not blocked, like a missing file.
    QCOMPARE(DSTGeneralSettings().isBlock(), false);

    DSTGeneralSettings writer;
    writer.setBlock(true);
    QCOMPARE(DSTGeneralSettings().isBlock(), true);
    // Checks the text itself: the flag is written as 1 and not as true, in the General section
    // where QSettings keeps keys without a group.
    QVERIFY2(readTextFile(file).contains(QStringLiteral("[General]\nblock=1\n")), qPrintable(readTextFile(file)));
    // Other keys of the file are kept.
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("other")).toInt(), 5);
    writer.setBlock(false);
    QCOMPARE(DSTGeneralSettings().isBlock(), false);
}

void TestDaylightSaving::unwritableFileIsReported()
{
    // A folder in place of the file: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(Path::instance()->timeSettingsFile()));
    DSTGeneralSettings settings;
    QVERIFY(!settings.isBlock());
    // Set up after the constructor has read the folder, so the single error expected below can
    // only come from setBlock.
    LogLineCatcher catcher;
    settings.setBlock(true);
    // The failed write does not undo the change: the object goes on with the new flag, although
    // nothing was stored.
    QVERIFY(settings.isBlock());
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("void DSTGeneralSettings::setBlock(bool)"))
            && errors.first().contains(QStringLiteral("timeSettings.ini")),
        qPrintable(errors.first()));
}

void TestDaylightSaving::displayNamesAndParsing()
{
    SummerTimeGeneral rule;
    QCOMPARE(rule.property("readableWeek").toString(), QStringLiteral("---"));
    QCOMPARE(rule.property("readNoMonth").toString(), QStringLiteral("---"));
    QSignalSpy weeks(&rule, &SummerTimeGeneral::weekChanged);
    QSignalSpy times(&rule, &SummerTimeGeneral::timeChanged);

    // setProperty returns true only for a declared and writable property, so these checks also pin
    // down the property names.
    QVERIFY(rule.setProperty("readableWeek", QStringLiteral("Last")));
    QVERIFY(rule.setProperty("readableDay", QStringLiteral("Saturday")));
    QVERIFY(rule.setProperty("readableMonth", QStringLiteral("November")));
    QCOMPARE(rule.week(), Rule::Last);
    QCOMPARE(rule.day(), Rule::Saturday);
    QCOMPARE(rule.month(), Rule::November);
    QCOMPARE(weeks.count(), 1);
    // Setting the value that is already there emits nothing, so the count stays at 1.
    rule.setWeek(Rule::Last);
    QCOMPARE(weeks.count(), 1);
    // Names compare case-sensitively; "---" and unknown names give -1.
    rule.setWeek(QStringLiteral("last"));
    QCOMPARE(rule.week(), Rule::NoWeek);
    rule.setMonth(QStringLiteral("---"));
    QCOMPARE(rule.month(), Rule::NoMonth);
    QCOMPARE(Rule::weekStringFromInt(4), QString());
    QCOMPARE(Rule::monthStringFromInt(Rule::October), QStringLiteral("October"));

    rule.setHour(0);
    QCOMPARE(times.count(), 1);
    // Hour and minute are set apart and must not overwrite each other: 45 and then 6 give 06:45.
    rule.setMinute(45);
    rule.setHour(6);
    QCOMPARE(rule.time(), QTime(6, 45));

    DSTGeneralSettings settings;
    QSignalSpy zones(&settings, &DSTGeneralSettings::timeZoneChanged);
    QCOMPARE(settings.property("readTimeZone").toString(), QStringLiteral("Custom"));
    QVERIFY(settings.setProperty("readTimeZone", QStringLiteral("EuropeGMT+2")));
    QCOMPARE(settings.timeZone(), Zone::EuropeGMT_2);
    // "Europe" is none of the listed names, so the zone falls back to NoZone, which is displayed
    // as Custom. Together with the change before it, that makes two signals.
    settings.setTimeZone(QStringLiteral("Europe"));
    QCOMPARE(settings.timeZone(), Zone::NoZone);
    QCOMPARE(zones.count(), 2);
    QCOMPARE(Zone::timeZoneStringFromInt(Zone::TimeZone(6)), QString());
    QCOMPARE(settings.property("listForAllTimeZone").toStringList(),
        (QStringList { "Custom", "NorthAmerica", "EuropeGMT", "EuropeGMT+1", "EuropeGMT+2", "Australia" }));
    // The lists hold the real choices alone: the "---" that an unset part displays is not among
    // them.
    QCOMPARE(settings.property("weeks").toStringList(), (QStringList { "First", "Second", "Third", "Last" }));
    QCOMPARE(settings.property("days").toStringList(), (QStringList { "Saturday", "Sunday" }));
    QCOMPARE(settings.property("months").toStringList(), (QStringList { "March", "April", "October", "November" }));
    QCOMPARE(settings.property("hours").toStringList().last(), QStringLiteral("23"));
    QCOMPARE(settings.property("minutes").toStringList().size(), 60);
}

void TestDaylightSaving::namesFollowTheLanguage()
{
    CoreEnvironmentFixture fixture;
    // The catalogues must be in place before the language is switched below, or no Italian names
    // would be found.
    QVERIFY(installTestCatalogues(*fixture.environment()));
    DSTGeneralSettings settings;
    SummerTimeGeneral *rule = settings.summerTimeGeneralStart();
    // Only the day gets a value. The week and the month stay unset, which matters for the signal
    // counts after the switch.
    rule->setDay(Rule::Sunday);
    QStringList order;
    for (auto signal :
        { &DSTGeneralSettings::monthsChanged, &DSTGeneralSettings::weeksChanged, &DSTGeneralSettings::daysChanged }) {
        // The signal is captured as a member pointer, so one lambda serves all three and writes
        // down the order in which they arrive.
        connect(&settings, signal, &settings, [&order, signal] {
            order << (signal == &DSTGeneralSettings::monthsChanged ? "months"
                    : signal == &DSTGeneralSettings::weeksChanged  ? "weeks"
                                                                   : "days");
        });
    }
    QSignalSpy days(rule, &SummerTimeGeneral::dayChanged);
    QSignalSpy months(rule, &SummerTimeGeneral::monthChanged);

    fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(order, (QStringList { "months", "weeks", "days" }));
    // The day is announced although it is still Sunday, because its displayed name changed. The
    // unset month has nothing new to show and stays quiet.
    QCOMPARE(days.count(), 1);
    QCOMPARE(months.count(), 0);
    QCOMPARE(rule->readableDay(), QStringLiteral("Domenica"));
    QCOMPARE(settings.property("months").toStringList().first(), QStringLiteral("Marzo"));
    QCOMPARE(settings.property("weeks").toStringList().last(), QStringLiteral("Ultima"));
    // Names are parsed in the language shown.
    rule->setDay(QStringLiteral("Sunday"));
    QCOMPARE(rule->day(), Rule::NoDay);
    rule->setDay(QStringLiteral("Domenica"));
    QCOMPARE(rule->day(), Rule::Sunday);
}

void TestDaylightSaving::saveClearsTheBlockFlag()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    DSTGeneralSettings *settings = fixture.configuration()->dstGeneralSettings();
    applyPreset(*settings, Zone::NorthAmerica);
    // 30 differs from the minute 0 of the preset, so finding it again after loading shows that the
    // rule was really stored.
    settings->summerTimeGeneralEnd()->setMinute(30);
    settings->setBlock(true);
    QCOMPARE(storedBlock(), QVariant("1"));

    // Calling it by name through the meta-object works only as long as the method stays a slot or
    // is marked invokable.
    QVERIFY(QMetaObject::invokeMethod(settings, "saveDSTGeneralSettings"));
    QVERIFY(!settings->isBlock());
    QCOMPARE(storedBlock(), QVariant("0"));

    // A second object for the same configuration: the values compared below come from the stored
    // file and not from the object that saved them.
    std::unique_ptr<Configuration> const stored = fixture.sameConfiguration();
    QVERIFY(stored->loader()->loadSerializedSettings(stored->id())); // read again from the file
    stored->loadDSTGeneralSettings();
    DSTGeneralSettings *loaded = stored->dstGeneralSettings();
    QCOMPARE(loaded->timeZone(), Zone::NorthAmerica);
    SummerTimeGeneral const *start = loaded->summerTimeGeneralStart();
    SummerTimeGeneral const *end = loaded->summerTimeGeneralEnd();
    QCOMPARE(QList<int>({ start->week(), start->day(), start->month(), start->hour(), start->minute() }),
        QList<int>({ Rule::Second, Rule::Sunday, Rule::March, 2, 0 }));
    QCOMPARE(QList<int>({ end->week(), end->day(), end->month(), end->hour(), end->minute() }),
        QList<int>({ Rule::First, Rule::Sunday, Rule::November, 3, 30 }));

    // Without an active configuration the save fails, and the flag is cleared all the same.
    settings->setBlock(true);
    fixture.activate(nullptr);
    // Begins after the deactivation, so the list compared below holds the messages of the failed
    // save alone.
    LogLineCatcher catcher;
    QVERIFY(!settings->saveDSTGeneralSettings());
    QVERIFY(!settings->isBlock());
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { "bool DSTGeneralSettings::saveDSTGeneralSettings() Error on saving data into confGroup DB " });
}

void TestDaylightSaving::loadGivesDefaultsForMissingKeys()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    DSTGeneralSettings *settings = fixture.configuration()->dstGeneralSettings();
    applyPreset(*settings, Zone::Australia);
    // Nothing was saved for this configuration, so the load finds no keys. It must replace the
    // preset in memory by the defaults, an unset rule at 00:00, and not leave the Australian
    // values standing.
    fixture.configuration()->loadDSTGeneralSettings();
    QCOMPARE(settings->timeZone(), Zone::NoZone);
    SummerTimeGeneral const *end = settings->summerTimeGeneralEnd();
    QCOMPARE(QList<int>({ end->week(), end->day(), end->month(), end->hour(), end->minute() }),
        QList<int>({ -1, -1, -1, 0, 0 }));
}

// Builds a program of its own around a QCoreApplication, so the cases need an event loop but no
// display.
QTEST_GUILESS_MAIN(TestDaylightSaving)

#include "tst_daylightsaving.moc"
