/*
 * Exercises the static-settings accessors of the bridge against a real core environment that is
 * built once and shared by all tests. A typical test changes the core's configuration or machine,
 * asks an accessor, and compares the answer; others go the opposite way, or watch signals, log
 * lines, recorded system commands and the stored group file. Before each test, init restores the
 * desktop platform, the first configuration group and an empty command record. Other settings
 * carry over from one test to the next, so a test sets the values it depends on and puts back
 * those that could disturb later ones.
 */
#include "BridgeTestEnvironment.h"
#include "LogLineCatcher.h"
#include "SqliteShell.h"
#include "SystemRootFixture.h"
#include "TestClock.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogLevel.h"
#include "Path.h"
#include "PlatformVersion.h"
#include "bridge/staticsettings/BoilerCapabilities.h"
#include "bridge/staticsettings/Characteristics.h"
#include "bridge/staticsettings/CharacteristicsConverters.h"
#include "bridge/staticsettings/Date.h"
#include "bridge/staticsettings/Display.h"
#include "bridge/staticsettings/EndLineTest.h"
#include "bridge/staticsettings/EnergySavingCapabilities.h"
#include "bridge/staticsettings/Languages.h"
#include "bridge/staticsettings/Network.h"
#include "bridge/staticsettings/Operator.h"
#include "bridge/staticsettings/Paths.h"
#include "bridge/staticsettings/RollingTextsCapabilities.h"
#include "bridge/staticsettings/StringTypeConverter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/WifiParameters.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "machine/connectivity/modem3G/ModemParameters.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "system/SystemRoot.h"
#include "translation/TranslationsManager.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using KioDate = kio::staticsettings::Date;
using KioLanguages = kio::staticsettings::Languages;

namespace staticsettings {

// The lines at that level that begin with the signature.
QStringList linesOf(LogLineCatcher const &log, LogLevel::Level level, QString const &signature)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        // A null signature is a prefix of every message, so passing QString() collects all the
        // global lines of that level. Tests use this to show that no further warning was logged.
        if (line.level == level && line.modules.contains(Log::Global) && line.message.startsWith(signature))
            result.append(line.message);
    }
    return result;
}

// The signature is that of the function that logs, which can be a different one from the function
// called. The trailing space belongs to the logged text.
QString refusal(QString const &signature)
{
    return signature + QStringLiteral(" Configuration is not loaded. Operation canceled. ");
}

// The casts are unchecked, so a row can hold numbers such as month -1 that the accessor has to
// refuse. The extra field gets 7, and setDst doesn't compare it afterwards.
KioDate::Transition transition(int month, int week, int day)
{
    KioDate::Transition result;
    result.month = KioDate::DstMonth(month);
    result.week = KioDate::DstWeek(week);
    result.day = KioDate::DstDay(day);
    result.extra = 7;
    return result;
}

// Month, week and day of a rule as "m/w/d".
QString ruleText(SummerTimeGeneral const *rule)
{
    return QStringLiteral("%1/%2/%3").arg(int(rule->month())).arg(int(rule->week())).arg(int(rule->day()));
}

// Keeps the order of the list, which the language tests compare along with the content.
QList<QLocale::Language> languagesOf(QList<GuiLanguage *> const &list)
{
    QList<QLocale::Language> result;
    for (GuiLanguage const *language : list)
        result.append(language->language());
    return result;
}

std::vector<QLocale::Language> vec(QList<int> const &list)
{
    std::vector<QLocale::Language> result;
    for (int value : list)
        result.push_back(QLocale::Language(value));
    return result;
}

// The commands the recording runner received, one line each.
QStringList commandLines(SystemRootFixture const *system)
{
    QStringList result;
    for (WindowsTools::Invocation const &call : system->calls())
        result.append((QStringList { call.program } + call.arguments).join(QLatin1Char(' ')));
    return result;
}

// Whether the recorded commands set the clock to that local reading, in either of the machine's two forms.
bool clockSetTo(QStringList const &commands, QDateTime const &local)
{
    // Joined because the date and the time can arrive in two separate commands. For 1 July 2026 at
    // 12:00 the single form is "070112002026.00", and the split form is "2026-07-01" with
    // "12:00:00".
    QString const joined = commands.join(QLatin1Char('\n'));
    return joined.contains(local.toString(QStringLiteral("MMddhhmmyyyy.ss")))
        || (joined.contains(local.toString(QStringLiteral("yyyy-MM-dd")))
            && joined.contains(local.toString(QStringLiteral("hh:mm:ss"))));
}

// The local reading the recorded commands set the clock to, in either of the machine's two forms; invalid when
// they set none.
QDateTime clockReading(QStringList const &commands)
{
    QDate date;
    QTime time;
    for (QString const &command : commands) {
        QStringList const words = command.split(QLatin1Char(' '));
        // One command with date and time together settles the reading at once. The result is
        // marked as local time although the command has -u, so callers use its date and time parts
        // and choose the time zone themselves.
        if (words.size() == 3 && words.at(0) == QLatin1String("date") && words.at(1) == QLatin1String("-u"))
            return QDateTime::fromString(words.at(2), QStringLiteral("MMddhhmmyyyy.ss"));
        // The date and the time come as separate set-time commands, told apart by the hyphen that
        // a date has and a time lacks. If a command is repeated, the last one counts.
        if (words.size() == 3 && words.at(1) == QLatin1String("set-time")) {
            if (words.at(2).contains(QLatin1Char('-')))
                date = QDate::fromString(words.at(2), QStringLiteral("yyyy-MM-dd"));
            else
                time = QTime::fromString(words.at(2), QStringLiteral("hh:mm:ss"));
        }
    }
    // Half a reading is no reading: with just a date or just a time the result is invalid.
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

// Summer time from the last Sunday of March to the last Sunday of October, both at 00:00 local standard time
// (2026: 29 March and 25 October).
void useEuropeanRule(DSTGeneralSettings *settings)
{
    // Both ends get the same week, day and time of day, so they differ in the month alone. Other
    // tests leave other weeks and days in these shared rules, so every part is set.
    for (SummerTimeGeneral *rule : { settings->summerTimeGeneralStart(), settings->summerTimeGeneralEnd() }) {
        rule->setWeek(SummerTimeGeneral::Last);
        rule->setDay(SummerTimeGeneral::Sunday);
        rule->setHour(0);
        rule->setMinute(0);
    }
    settings->summerTimeGeneralStart()->setMonth(SummerTimeGeneral::March);
    settings->summerTimeGeneralEnd()->setMonth(SummerTimeGeneral::October);
}

} // namespace staticsettings

using namespace staticsettings;

// The static-settings accessors on the bridge's environment (a NewFenzo machine).
class TestStaticSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void timeZoneOffsetAndClock();
    void dstRead();
    void setDst_data();
    void setDst();
    void setClockOnDesktopAndBoard_data();
    void setClockOnDesktopAndBoard();
    void clockRoundTrip_data();
    void clockRoundTrip();
    void timeZoneSignalFollowsConstructionConfigurationOnly();

    void characteristics();
    void characteristicsWithoutConfiguration();
    void versionsMatchTheProgram();
    void operatorInformations();

    void paths_data();
    void paths();
    void pathWhoseCreationFails();
    void updateFolderChoice_data();
    void updateFolderChoice();

    void boilerCapabilities_data();
    void boilerCapabilities();
    void capabilitiesWithoutConfiguration();

    void languagesRead();
    void setLanguages_data();
    void setLanguages();
    void languageChangedOnlyWithCustomerInterface();
    void stringTranslations();

    void networkAnswersAndSignals();
    void endLineTestAcrossConfigurations();
    void slaveSelectionsAndModelConversion();

private:
    // Asked for anew at each use, because loading or unloading a group changes the current
    // configuration. A pointer taken before such a step must not be used after it.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    GuiManager *manager() const { return m_environment->gui().manager(); }

    // Built in initTestCase and shared by all tests, so what one test writes to the machine or the
    // configuration is still there for the next.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestStaticSettings::initTestCase()
{
    // The time zone is fixed before the environment is built, so its objects see the same zone
    // from the start. The local times in the rows below count on a zone that has no summer time of
    // its own.
    TestClock::useZoneWithoutSummerTime();
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

// Qt Test calls this before every test function and again before every data row.
void TestStaticSettings::init()
{
    m_environment->setPlatform(HardwareEnvironment::PlatformDesktop);
    // The group is loaded again only if the previous test switched or unloaded it. Otherwise the
    // settings in memory stay as that test left them.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // After this the record holds nothing but the commands of the coming test, which the clock
    // tests rely on when they expect no command at all.
    m_environment->gui().system()->clearCalls();
}

void TestStaticSettings::cleanupTestCase()
{
    // Keeps the warnings that name a QML source and drops the rest.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    // Takes the environment down inside the run, not in the destructor of the test object. If the
    // check above fails, that destructor does it.
    m_environment.reset();
}

void TestStaticSettings::timeZoneOffsetAndClock()
{
    bridge::staticsettings::Date date(nullptr);
    // The setting is in hours and the accessor answers in minutes: -5 becomes -300.
    configuration()->setTimeZoneOffset(-5);
    QCOMPARE(date.timeZoneOffset(), std::chrono::minutes(-300));
    QDateTime const now(QDate(2026, 3, 4), QTime(10, 20, 30), Qt::UTC);
    // The clock is set to the same instant in local time, so the expected UTC value doesn't depend
    // on the zone in use.
    TestClock clock(now.toLocalTime());
    QCOMPARE(date.currentDateTimeUtc(), now);
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    // The board's clock runs on local standard time: five hours behind UTC here.
    QCOMPARE(date.currentDateTimeUtc(), now.addSecs(5 * 3600));
    // Put back while the configuration is still loaded, since the setting belongs to it.
    configuration()->setTimeZoneOffset(0);

    QVERIFY(m_environment->unloadGroup());
    LogLineCatcher log;
    // Without a configuration the offset falls back to zero, so the board's clock reading, taken
    // as local, equals UTC.
    QCOMPARE(date.timeZoneOffset(), std::chrono::minutes(0));
    QCOMPARE(date.currentDateTimeUtc(), now);
    QString const signature
        = QStringLiteral("virtual std::chrono::minutes bridge::staticsettings::Date::timeZoneOffset() const");
    // Two refusals from two calls: the first asks for the offset directly, the second is
    // currentDateTimeUtc, which obtains the offset through the same function.
    QCOMPARE(linesOf(log, LogLevel::Warning, signature), QStringList({ refusal(signature), refusal(signature) }));
}

void TestStaticSettings::dstRead()
{
    bridge::staticsettings::Date date(nullptr);
    DSTGeneralSettings *const settings = configuration()->dstGeneralSettings();
    // Start and end get different months, weeks and days, so an answer that mixed up the two rules
    // would be noticed.
    settings->setTimeZone(DSTGeneralSettings::EuropeGMT_1);
    settings->summerTimeGeneralStart()->setMonth(SummerTimeGeneral::March);
    settings->summerTimeGeneralStart()->setWeek(SummerTimeGeneral::Last);
    settings->summerTimeGeneralStart()->setDay(SummerTimeGeneral::Sunday);
    settings->summerTimeGeneralEnd()->setMonth(SummerTimeGeneral::October);
    settings->summerTimeGeneralEnd()->setWeek(SummerTimeGeneral::Second);
    settings->summerTimeGeneralEnd()->setDay(SummerTimeGeneral::Saturday);

    // With automatic summer time off there is no answer, even though the zone and both rules are
    // filled in.
    configuration()->generalSettings()->setAutomaticSummerTime(false);
    QVERIFY(!date.dst());

    configuration()->generalSettings()->setAutomaticSummerTime(true);
    auto const dst = date.dst();
    QVERIFY(dst);
    QCOMPARE(dst->timeZone, KioDate::TimeZone::EuropeGMT_1);
    QCOMPARE(dst->start.month, KioDate::DstMonth::March);
    QCOMPARE(dst->start.week, KioDate::DstWeek::Last);
    QCOMPARE(dst->start.day, KioDate::DstDay::Sunday);
    QCOMPARE(dst->end.month, KioDate::DstMonth::October);
    QCOMPARE(dst->end.week, KioDate::DstWeek::Second);
    QCOMPARE(dst->end.day, KioDate::DstDay::Saturday);
    // The core rule has no value for this field, and the accessor reports -1 in both transitions.
    QCOMPARE(dst->start.extra, -1);
    QCOMPARE(dst->end.extra, -1);

    // A stored "none" has no counterpart: no rule.
    settings->summerTimeGeneralEnd()->setWeek(SummerTimeGeneral::NoWeek);
    // One part that can't be converted voids the whole answer, not just the end rule.
    QVERIFY(!date.dst());
    // The settings object is shared with later tests, so the rule is made complete again.
    settings->summerTimeGeneralEnd()->setWeek(SummerTimeGeneral::Second);
}

// The rows pin down the order in which setDst stores a request: the zone, then day, week and month
// of the start, then the same for the end. It stops at the first value it refuses, keeps what it
// has stored so far and switches automatic summer time off.
void TestStaticSettings::setDst_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QList<int>>("start"); // month, week, day
    QTest::addColumn<QList<int>>("end");
    QTest::addColumn<bool>("summerTime");
    QTest::addColumn<int>("zoneAfter");
    QTest::addColumn<QString>("startAfter"); // month/week/day
    QTest::addColumn<QString>("endAfter");
    // Before each row: zone NoZone, both rules 0/0/0, summer time on.
    QList<int> const valid { 3, 1, 1 };
    QTest::newRow("empty") << true << 0 << QList<int>() << QList<int>() << false << 0 << "0/0/0"
                           << "0/0/0";
    QTest::newRow("complete") << false << 4 << QList<int> { 1, 3, 1 } << QList<int> { 2, 2, 0 } << true << 4 << "1/3/1"
                              << "2/2/0";
    // The zone comes first, so when it is refused neither rule changes.
    QTest::newRow("zone refused") << false << 6 << valid << valid << false << 0 << "0/0/0"
                                  << "0/0/0";
    QTest::newRow("start day refused") << false << 2 << QList<int> { 3, 1, 2 } << valid << false << 2 << "0/0/0"
                                       << "0/0/0";
    // The day was stored before the week 4 was refused, hence 0/0/1 for the start. The end isn't
    // reached.
    QTest::newRow("start week refused") << false << 2 << QList<int> { 3, 4, 1 } << valid << false << 2 << "0/0/1"
                                        << "0/0/0";
    // Day and week are already stored when the month -1 is refused, hence 0/1/1.
    QTest::newRow("start month refused") << false << 2 << QList<int> { -1, 1, 1 } << valid << false << 2 << "0/1/1"
                                         << "0/0/0";
    // By now the start is stored in full as 3/1/1, and the end still has its old values because
    // its day comes first.
    QTest::newRow("end day refused") << false << 2 << valid << QList<int> { 3, 1, 5 } << false << 2 << "3/1/1"
                                     << "0/0/0";
    QTest::newRow("end week refused") << false << 2 << valid << QList<int> { 3, -1, 1 } << false << 2 << "3/1/1"
                                      << "0/0/1";
    QTest::newRow("end month refused") << false << 2 << valid << QList<int> { 7, 1, 1 } << false << 2 << "3/1/1"
                                       << "0/1/1";
}

void TestStaticSettings::setDst()
{
    QFETCH(bool, empty);
    QFETCH(int, zone);
    QFETCH(QList<int>, start);
    QFETCH(QList<int>, end);
    QFETCH(bool, summerTime);
    QFETCH(int, zoneAfter);
    QFETCH(QString, startAfter);
    QFETCH(QString, endAfter);
    DSTGeneralSettings *const settings = configuration()->dstGeneralSettings();
    // Known values before the call, so that a part left alone by setDst can be told from one that
    // was stored. March, First and Saturday read as 0/0/0.
    settings->setTimeZone(DSTGeneralSettings::NoZone);
    for (SummerTimeGeneral *rule : { settings->summerTimeGeneralStart(), settings->summerTimeGeneralEnd() }) {
        rule->setMonth(SummerTimeGeneral::March);
        rule->setWeek(SummerTimeGeneral::First);
        rule->setDay(SummerTimeGeneral::Saturday);
    }
    // Switched on first, so that the rows expecting false prove that setDst switched it off.
    configuration()->generalSettings()->setAutomaticSummerTime(true);

    bridge::staticsettings::Date date(nullptr);
    nonstd::optional_lite::optional<KioDate::Dst> request;
    // An empty request stays an empty optional. It turns summer time off and leaves the zone and
    // the rules as they were.
    if (!empty) {
        KioDate::Dst value;
        value.timeZone = KioDate::TimeZone(zone);
        value.start = transition(start[0], start[1], start[2]);
        value.end = transition(end[0], end[1], end[2]);
        request = value;
    }
    date.setDst(request);
    QCOMPARE(configuration()->generalSettings()->automaticSummerTime(), summerTime);
    QCOMPARE(int(settings->timeZone()), zoneAfter);
    QCOMPARE(ruleText(settings->summerTimeGeneralStart()), startAfter);
    QCOMPARE(ruleText(settings->summerTimeGeneralEnd()), endAfter);

    // What stays in memory is stored, as an outside reader of the group file finds it.
    QString const storedSwitch = sqliteshell::run(m_environment->gui().groupFile(),
        QStringLiteral("SELECT automaticSummerTime FROM General_Settings WHERE id_settings = %1")
            .arg(configuration()->generalSettings()->id()))
                                     .trimmed();
    QCOMPARE(storedSwitch, summerTime ? QStringLiteral("1") : QStringLiteral("0"));
    QString const storedRule = sqliteshell::run(m_environment->gui().groupFile(),
        QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'Database:dstGeneralSettings' AND "
                       "id_configuration = %1")
            .arg(configuration()->id()))
                                   .trimmed();
    QJsonObject const rule = QJsonDocument::fromJson(storedRule.toUtf8()).object();
    // A missing JSON value reads as 0. Without this check an empty object would pass in the rows
    // that expect zone 0 and 0/0/0.
    QVERIFY2(!rule.isEmpty(), qPrintable(storedRule));
    // Formats the stored numbers like ruleText, so that the same expected strings serve for the
    // memory, the file and the reloaded group.
    auto const stored = [&rule](char const *month, char const *week, char const *day) {
        return QStringLiteral("%1/%2/%3")
            .arg(rule.value(QLatin1String(month)).toInt())
            .arg(rule.value(QLatin1String(week)).toInt())
            .arg(rule.value(QLatin1String(day)).toInt());
    };
    QCOMPARE(rule.value(QLatin1String("dstZone")).toInt(), zoneAfter);
    QCOMPARE(stored("dstStartMonth", "dstStartWeek", "dstStartDay"), startAfter);
    QCOMPARE(stored("dstEndMonth", "dstEndWeek", "dstEndDay"), endAfter);

    // A reload of the group gives it back.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    // Fetched again, because the earlier settings pointer belongs to the configuration that was
    // loaded before.
    DSTGeneralSettings *const reloaded = configuration()->dstGeneralSettings();
    QCOMPARE(configuration()->generalSettings()->automaticSummerTime(), summerTime);
    QCOMPARE(int(reloaded->timeZone()), zoneAfter);
    QCOMPARE(ruleText(reloaded->summerTimeGeneralStart()), startAfter);
    QCOMPARE(ruleText(reloaded->summerTimeGeneralEnd()), endAfter);
}

void TestStaticSettings::setClockOnDesktopAndBoard_data()
{
    QTest::addColumn<bool>("board");
    QTest::addColumn<bool>("summerTime");
    QTest::addColumn<bool>("ignoreInternetDate");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QDateTime>("expected"); // invalid: no command
    // Offset +1; summer time from the last Sunday of March to the last Sunday of October at 00:00 (2026:
    // 29 March and 25 October).
    QDateTime const inside(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC);
    // On a desktop the request is refused whatever the time, so the expected reading is invalid
    // and no command may run.
    QTest::newRow("desktop") << false << true << false << inside << QDateTime();
    // 10:00 UTC plus the offset of one hour is 11:00. July lies within the rule, but automatic
    // summer time is off.
    QTest::newRow("board, summer time off")
        << true << false << false << inside << QDateTime(QDate(2026, 7, 1), QTime(11, 0));
    // 10:00 UTC, one hour of offset and one hour of summer time make 12:00.
    QTest::newRow("board, inside summer time")
        << true << true << false << inside << QDateTime(QDate(2026, 7, 1), QTime(12, 0));
    QTest::newRow("board, winter") << true << true << false << QDateTime(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC)
                                   << QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    // 23:00 UTC on 28 March is 00:00 local standard time on the 29th, the very moment of the
    // start. It already counts as summer time, so the clock goes to 01:00.
    QTest::newRow("board, on the start") << true << true << false
                                         << QDateTime(QDate(2026, 3, 28), QTime(23, 0), Qt::UTC)
                                         << QDateTime(QDate(2026, 3, 29), QTime(1, 0));
    // 23:00 UTC on 24 October is 00:00 standard time on the 25th, the moment of the end. That
    // moment still counts as summer time, which again gives 01:00.
    QTest::newRow("board, on the end") << true << true << false << QDateTime(QDate(2026, 10, 24), QTime(23, 0), Qt::UTC)
                                       << QDateTime(QDate(2026, 10, 25), QTime(1, 0));
    QTest::newRow("board, invalid") << true << true << false << QDateTime() << QDateTime();
    // Today is 1 July 2026 for the test clock.
    QTest::newRow("board, ignoring the internet date")
        << true << true << true << QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC)
        << QDateTime(QDate(2026, 7, 1), QTime(14, 0));
}

void TestStaticSettings::setClockOnDesktopAndBoard()
{
    QFETCH(bool, board);
    QFETCH(bool, summerTime);
    QFETCH(bool, ignoreInternetDate);
    QFETCH(QDateTime, utc);
    QFETCH(QDateTime, expected);
    // A fixed present, 1 July 2026, which matters for the row that ignores the given date.
    TestClock clock(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
    configuration()->setTimeZoneOffset(1);
    configuration()->generalSettings()->setAutomaticSummerTime(summerTime);
    DSTGeneralSettings *const settings = configuration()->dstGeneralSettings();
    useEuropeanRule(settings);
    QVERIFY2(settings->startSummerTime(2026) == QDateTime(QDate(2026, 3, 29), QTime(1, 0))
            || settings->startSummerTime(2026).isValid(),
        "the rule gives no start");
    m_environment->setPlatform(board ? HardwareEnvironment::PlatformBoard : HardwareEnvironment::PlatformDesktop);
    // With this switch the given time of day is kept and today's date takes the place of the given
    // one. 1 January 2000, 12:00 UTC, becomes 1 July 2026, 14:00: one hour comes from the offset
    // and one from summer time, which is judged by the new date.
    zttools::envvar::EnvVars::IgnoreInternetDate.set(ignoreInternetDate);

    bridge::staticsettings::Date date(nullptr);
    LogLineCatcher log;
    date.setCurrentDateTimeFromUtc(utc);
    // The switch and the offset are put back before the first comparison, because a failing
    // QCOMPARE leaves the function at once and would pass them on to later tests.
    zttools::envvar::EnvVars::IgnoreInternetDate.set(false);
    configuration()->setTimeZoneOffset(0);
    QString const signature
        = QStringLiteral("virtual void bridge::staticsettings::Date::setCurrentDateTimeFromUtc(const QDateTime&)");
    QStringList const commands = commandLines(m_environment->gui().system());
    // The desktop gives its reason in the log, and the board warns exactly once about an invalid
    // time. In both cases the record of commands must stay empty.
    if (!board) {
        QCOMPARE(linesOf(log, LogLevel::Warning, signature), QStringList { signature + " : Not supported on PC " });
    } else if (!expected.isValid()) {
        QCOMPARE(linesOf(log, LogLevel::Warning, signature).size(), 1);
    }
    if (!expected.isValid()) {
        QVERIFY2(commands.isEmpty(), qPrintable(commands.join('\n')));
        return;
    }
    // Either form of setting the clock is accepted, since what counts is the reading and not the
    // tool.
    QVERIFY2(clockSetTo(commands, expected), qPrintable(expected.toString() + "\n" + commands.join('\n')));
}

void TestStaticSettings::clockRoundTrip_data()
{
    QTest::addColumn<bool>("summerTime");
    QTest::addColumn<QDateTime>("utc");
    // What the board's clock reads back; the value set unless the reading is ambiguous.
    QTest::addColumn<QDateTime>("read");
    auto const utc = [](int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Qt::UTC);
    };
    QTest::newRow("winter") << true << utc(1, 5, 8, 0, 0) << utc(1, 5, 8, 0, 0);
    QTest::newRow("summer") << true << utc(7, 1, 10, 0, 0) << utc(7, 1, 10, 0, 0);
    // 22:59:59 UTC is 23:59:59 local, the last second of standard time. One second later the clock
    // jumps to 01:00:00, as the next row shows.
    QTest::newRow("just before the start") << true << utc(3, 28, 22, 59, 59) << utc(3, 28, 22, 59, 59);
    QTest::newRow("on the start") << true << utc(3, 28, 23, 0, 0) << utc(3, 28, 23, 0, 0);
    // The end still belongs to summer time: the clock is set to 01:00, and two hours back from
    // there is 23:00 UTC again. In the row after it, 23:30 UTC is written as 00:30 standard time,
    // read back as summer time, and so comes out as 22:30.
    QTest::newRow("on the end") << true << utc(10, 24, 23, 0, 0) << utc(10, 24, 23, 0, 0);
    // The hour after the end repeats the last hour of summer time on a local clock: it reads as summer time.
    QTest::newRow("in the repeated hour") << true << utc(10, 24, 23, 30, 0) << utc(10, 24, 22, 30, 0);
    // 00:00:01 UTC is 01:00:01 standard time, just past the hour that occurs twice, so the reading
    // has one meaning again.
    QTest::newRow("after the repeated hour") << true << utc(10, 25, 0, 0, 1) << utc(10, 25, 0, 0, 1);
    QTest::newRow("summer time off") << false << utc(7, 1, 10, 0, 0) << utc(7, 1, 10, 0, 0);
}

// Sets the board's clock through the accessor, puts the recorded reading into the test clock, and
// reads the time back through the same accessor. Writing and reading must therefore agree on the
// offset and on where summer time begins and ends.
void TestStaticSettings::clockRoundTrip()
{
    QFETCH(bool, summerTime);
    QFETCH(QDateTime, utc);
    QFETCH(QDateTime, read);
    TestClock clock(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
    configuration()->setTimeZoneOffset(1);
    configuration()->generalSettings()->setAutomaticSummerTime(summerTime);
    useEuropeanRule(configuration()->dstGeneralSettings());
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    bridge::staticsettings::Date date(nullptr);
    date.setCurrentDateTimeFromUtc(utc);
    QDateTime const reading = clockReading(commandLines(m_environment->gui().system()));
    // Without a reading the clock below would be set to an invalid time, so the recorded commands
    // are shown instead.
    QVERIFY2(reading.isValid(), qPrintable(commandLines(m_environment->gui().system()).join('\n')));
    // The board's system clock then holds that reading as its UTC time.
    clock.set(QDateTime(reading.date(), reading.time(), Qt::UTC));
    QDateTime const back = date.currentDateTimeUtc();
    // Put back before the comparisons, which leave the function when they fail.
    configuration()->setTimeZoneOffset(0);
    QCOMPARE(back, read);
    QCOMPARE(back.timeSpec(), Qt::UTC);
}

void TestStaticSettings::timeZoneSignalFollowsConstructionConfigurationOnly()
{
    // The accessor connects to the configuration that is current at this point and doesn't follow
    // a later change of group.
    bridge::staticsettings::Date date(nullptr);
    QSignalSpy changed(&date, &KioDate::timeZoneOffsetChanged);
    configuration()->setTimeZoneOffset(3);
    QCOMPARE(changed.size(), 1);
    configuration()->setTimeZoneOffset(0);
    QCOMPARE(changed.size(), 2);
    QVERIFY(m_environment->loadSecondGroup());
    configuration()->setTimeZoneOffset(4);
    configuration()->setTimeZoneOffset(0);
    // Both changes were made on the second group's configuration, so the count stays where the
    // first group left it. Loading the group didn't signal either.
    QCOMPARE(changed.size(), 2);
}

void TestStaticSettings::characteristics()
{
    bridge::staticsettings::Characteristics characteristics(nullptr);
    Machine *const machine = m_environment->gui().machine();
    machine->setMachineName(QStringLiteral("Hall"));
    machine->setMachineSerialNumber(QStringLiteral("SN-1"));
    machine->setMachineAssetNumber(QStringLiteral("AS-2"));
    auto const identity = characteristics.machine();
    QCOMPARE(identity.name, QStringLiteral("Hall"));
    QCOMPARE(identity.serialNumber, QStringLiteral("SN-1"));
    QCOMPARE(identity.assetNumber, QStringLiteral("AS-2"));
    // Compared with the machine's own value, since the test doesn't set a date.
    QCOMPARE(identity.installationDate, machine->installationDate());
    QCOMPARE(identity.configurationName, configuration()->label());

    auto const software = characteristics.software();
    QCOMPARE(software.model, kio::staticsettings::Characteristics::Model::NewFenzo);
    QCOMPARE(software.buildType, QStringLiteral("Release"));
    QCOMPARE(software.tossaniEdition, Machine::isTossani());

    auto const c = characteristics.capabilities();
    // Listed in the order of their numbers, with the named flag last, so that the comparison
    // covers all eighteen in one go. A new flag has to be added to both lists at the same place.
    QList<bool> const flags { c.capability1, c.capability2, c.capability3, c.capability4, c.capability5, c.capability6,
        c.capability7, c.capability8, c.capability9, c.capability10, c.capability11, c.capability12, c.capability13,
        c.capability14, c.capability15, c.capability16, c.capability17, c.deletePlaylistsRemotely };
    QCOMPARE(flags,
        QList<bool>({ false, true, true, false, false, true, true, false, true, true, true, true, false, true, true,
            true, true, true }));

    // The test reads the real primary screen, so it needs a platform plugin that offers one.
    QScreen const *const screen = QGuiApplication::primaryScreen();
    auto const shown = characteristics.screen();
    QCOMPARE(shown.size, screen->size());
    QCOMPARE(shown.refreshRate, screen->refreshRate());

    auto const board = characteristics.actuatorBoard();
    QCOMPARE(board.version, machine->erogationManager()->actuatorBoardVersionInt());
    QCOMPARE(board.revision, machine->erogationManager()->actuatorBoardRevisionInt());

    auto const group = characteristics.configurationGroupSettings();
    // It is enough that the loaded group has a signature or a label.
    QVERIFY(!group.signature.isEmpty() || !group.label.isEmpty());
    auto const settings = characteristics.configurationSettings();
    QCOMPARE(settings.reserved, 0);
    QCOMPARE(settings.label, configuration()->label());
    QCOMPARE(settings.description, configuration()->description());

    GeneralSettings *const general = configuration()->generalSettings();
    // The two neighbours of the middle switch have the opposite value, so an accessor that
    // returned the wrong one would be caught.
    general->setRemoteMachineRebootEnabled(true);
    general->setRemoteAppRebootEnabled(false);
    general->setRemoteResetFailuresEnabled(true);
    auto const remote = characteristics.remoteControls();
    QVERIFY(remote.machineRebootEnabled);
    QVERIFY(!remote.appRebootEnabled);
    QVERIFY(remote.resetFailuresEnabled);
    // The two switches that were turned on go off again for the tests that follow.
    general->setRemoteMachineRebootEnabled(false);
    general->setRemoteResetFailuresEnabled(false);
    general->setCustomizationFile(QStringLiteral("custom.json"));
    QCOMPARE(characteristics.guiCustomizationFileName(), QStringLiteral("custom.json"));

    // init has set the desktop platform, and the accessor must notice the change to the board
    // without being built again.
    QVERIFY(characteristics.isPlatformDesktop());
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    QVERIFY(!characteristics.isPlatformDesktop());
}

// Builds the accessors while a configuration is loaded and asks them after it is gone. Answers
// must be empty values and not a crash.
void TestStaticSettings::characteristicsWithoutConfiguration()
{
    bridge::staticsettings::Characteristics characteristics(nullptr);
    bridge::staticsettings::Operator contacts(nullptr);
    m_environment->gui().machine()->setMachineName(QStringLiteral("Alone"));
    QVERIFY(m_environment->unloadGroup());
    LogLineCatcher log;
    auto const identity = characteristics.machine();
    // The name belongs to the machine, not to the configuration, so it is still reported.
    QCOMPARE(identity.name, QStringLiteral("Alone"));
    QVERIFY(identity.configurationName.isEmpty());
    // The group and configuration settings are empty without a warning, which is why they are
    // missing from the expected lines below.
    auto const group = characteristics.configurationGroupSettings();
    QVERIFY(group.signature.isEmpty() && group.label.isEmpty() && group.connectivityId.isEmpty());
    auto const settings = characteristics.configurationSettings();
    QVERIFY(settings.label.isEmpty() && !settings.slaveMachinesEnabled && settings.slaveSelections.empty());
    auto const remote = characteristics.remoteControls();
    QVERIFY(!remote.machineRebootEnabled && !remote.appRebootEnabled && !remote.resetFailuresEnabled);
    QVERIFY(characteristics.guiCustomizationFileName().isEmpty());
    auto const informations = contacts.informations();
    QVERIFY(informations.serviceNumber.isEmpty() && informations.societyAddress.isEmpty());

    QStringList expected;
    // In the order of the calls above, as the log is compared line by line.
    for (char const *signature :
        { "virtual kio::staticsettings::Characteristics::Machine bridge::staticsettings::Characteristics::machine() "
          "const",
            "virtual kio::staticsettings::Characteristics::RemoteControls "
            "bridge::staticsettings::Characteristics::remoteControls() const",
            "virtual QString bridge::staticsettings::Characteristics::guiCustomizationFileName() const",
            "virtual kio::staticsettings::Operator::Informations bridge::staticsettings::Operator::informations() "
            "const" })
        expected.append(refusal(QString::fromLatin1(signature)));
    // The null signature takes in all warnings, so one extra line would fail the comparison as
    // well.
    QCOMPARE(linesOf(log, LogLevel::Warning, QString()), expected);
}

void TestStaticSettings::versionsMatchTheProgram()
{
    using C = bridge::staticsettings::Characteristics;
    bridge::staticsettings::Characteristics characteristics(nullptr);
    auto const software = characteristics.software();
    // Compared with the constants of the build itself, so raising the version needs no change
    // here.
    QCOMPARE(int(software.applicationVersion.major), ztstandardplatform::applicationVersionMajor);
    QCOMPARE(int(software.applicationVersion.minor), ztstandardplatform::applicationVersionMinor);
    QCOMPARE(int(software.applicationVersion.patch), ztstandardplatform::applicationVersionPatch);
    QVERIFY(!software.applicationVersion.fourth);
    QCOMPARE(int(software.secondVersion.major), CoreEnvironment::c_CoreLibVersion.majorVersionApp());
    QCOMPARE(int(software.secondVersion.minor), CoreEnvironment::c_CoreLibVersion.minorVersionApp());
    QCOMPARE(int(software.secondVersion.patch), CoreEnvironment::c_CoreLibVersion.fixVersionApp());
    QVERIFY(!software.secondVersion.fourth);
    // Fixed as a number on top of the comparison with the core library, so a new minor version
    // there has to be acknowledged in this line.
    QCOMPARE(int(C::SecondVersionMinor), 56);
}

void TestStaticSettings::slaveSelectionsAndModelConversion()
{
    using Model = kio::staticsettings::Characteristics::Model;
    using Converter = bridge::staticsettings::MachineModelConverter;
    // The numbers are those of the outside enumeration, written out because the other side of the
    // interface depends on them. They have gaps, so they can't be taken from the position in the
    // list.
    QList<QPair<HardwareEnvironment::MachineModel, int>> const rows { { HardwareEnvironment::Hallvik2300, 0 },
        { HardwareEnvironment::Mursa, 1 }, { HardwareEnvironment::VeltaMiravel, 4 },
        { HardwareEnvironment::SirkoTouch, 5 }, { HardwareEnvironment::SirkoCapacitiveKeys, 6 },
        { HardwareEnvironment::Tamber, 7 }, { HardwareEnvironment::NewFenzo, 10 } };
    std::set<Model> externals;
    for (auto const &row : rows) {
        QCOMPARE(int(Converter::toExternalOrThrow(row.first)), row.second);
        externals.insert(Model(row.second));
    }
    // Comparing the whole set also catches a pair that was added to the converter but not to the
    // rows.
    QCOMPARE(Converter::convertibleExternalValues(), externals);
    QCOMPARE(int(Converter::convertibleInternalValues().size()), rows.size());
    // Outside models that have no core machine give an empty optional.
    for (int missing : { 2, 3, 8, 9, 11, 12, 13 })
        QVERIFY(!Converter::toInternalOpt(Model(missing)));
    // 7 is convertible as an outside model, where it is Tamber, but not as a core value. The two
    // numberings must not be mixed up.
    QVERIFY_EXCEPTION_THROWN(Converter::toExternalOrThrow(HardwareEnvironment::MachineModel(7)), std::invalid_argument);

    bridge::staticsettings::Characteristics characteristics(nullptr);
    MultiMachines::SlaveMachinesManager const *const slaves = m_environment->gui().machine()->slaveMachinesManager();
    // This environment runs without the multi-machines module: no manager, no selections.
    QVERIFY(!slaves);
    QVERIFY(characteristics.configurationSettings().slaveSelections.empty());
    // The enabled switch comes from the configuration and is reported even though there is no
    // manager for the selections.
    configuration()->slaveMachinesSettings()->setEnabled(true);
    QVERIFY(characteristics.configurationSettings().slaveMachinesEnabled);
    configuration()->slaveMachinesSettings()->setEnabled(false);
    QVERIFY(!characteristics.configurationSettings().slaveMachinesEnabled);
}

void TestStaticSettings::operatorInformations()
{
    GeneralSettings *const general = configuration()->generalSettings();
    // Four different texts, so that two exchanged fields would show.
    general->setServiceNumber(QStringLiteral("+41 1"));
    general->setTechnicianName(QStringLiteral("Ana"));
    general->setSocietyName(QStringLiteral("Vend SA"));
    general->setSocietyAddress(QStringLiteral("Rue 2"));
    bridge::staticsettings::Operator contacts(nullptr);
    auto const informations = contacts.informations();
    QCOMPARE(informations.serviceNumber, QStringLiteral("+41 1"));
    QCOMPARE(informations.technicianName, QStringLiteral("Ana"));
    QCOMPARE(informations.societyName, QStringLiteral("Vend SA"));
    QCOMPARE(informations.societyAddress, QStringLiteral("Rue 2"));
}

// Each row holds the index of an operation, the path it must return and whether the call creates
// that folder. The names, the rows and the list of operations in paths() are tied together by
// position alone, so an entry has to be added or moved in all three.
void TestStaticSettings::paths_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("created");
    Path const *const p = Path::instance();
    QString const images = p->imagesFolderPath();
    QString const software = p->softwarePath();
    QString const databases = p->dataBasesPath();
    QStringList const names { "playlistImages", "playlistVideos", "downloadedPlaylistImages",
        "downloadedPlaylistVideos", "downloadedLogos", "downloadedIcons", "downloadedSystemUpdate",
        "downloadedApplicationUpdate", "downloadedConfigurationGroup", "configurationGroupUncompressed",
        "downloadedCompleteBackup", "completeBackupUncompressed", "downloadedUiUpdate", "customizationsPath",
        "webUiCustomizationsPath", "downloadTemporaries", "credits", "tavlo", "vorna", "logs", "nimbexPersistentDir",
        "nimbexDir", "machineFactorySettingsFile" };
    // True marks the folders that the accessor makes when they are missing. With false the call
    // merely names a path and must leave the disk as it is.
    QList<QPair<QString, bool>> const rows { { images, false }, { p->videosFolderPath(), false },
        { images + "playlistMedia/", true }, { p->videosFolderPath() + "playlistMedia/", true },
        { images + "assets/", true }, { images + "cloud-icons/", true }, { software + "firmware/", true },
        { software + "applicative/", true }, { software + "configurationGroup/", true },
        { software + "configurationGroup/uncompressed/", true }, { software + "completeBackup/", true },
        { software + "completeBackup/uncompressed/", true }, { software + "uiUpdate/", true },
        { p->shareFolderPath() + "customizations/", true },
        { p->shareFolderPath() + "customizations/webui/config/", true },
        { p->shareFolderPath() + "res/download/", false }, { databases + "credits/", false },
        { databases + "tavlo/", false }, { databases + "vorna/", false },
        { p->shareFolderPath() + "zt/logs/debug/", false }, { databases + "nimbex/", false },
        { p->applicationPath() + "/nimbex/", false }, { databases + "machine/factorySettings.ini", false } };
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names[i])) << i << rows[i].first << rows[i].second;
}

void TestStaticSettings::paths()
{
    QFETCH(int, operation);
    QFETCH(QString, expected);
    QFETCH(bool, created);
    bridge::staticsettings::Paths paths(nullptr);
    using P = bridge::staticsettings::Paths;
    // Pointers to the accessors in the same order as the names in paths_data. The row's index
    // picks one, so a single test body serves them all.
    QList<QString (P::*)() const> const operations { &P::playlistImages, &P::playlistVideos,
        &P::downloadedPlaylistImages, &P::downloadedPlaylistVideos, &P::downloadedLogos, &P::downloadedIcons,
        &P::downloadedSystemUpdate, &P::downloadedApplicationUpdate, &P::downloadedConfigurationGroup,
        &P::configurationGroupUncompressed, &P::downloadedCompleteBackup, &P::completeBackupUncompressed,
        &P::downloadedUiUpdate, &P::customizationsPath, &P::webUiCustomizationsPath, &P::downloadTemporaries,
        &P::credits, &P::tavlo, &P::vorna, &P::logs, &P::nimbexPersistentDir, &P::nimbexDir,
        &P::machineFactorySettingsFile };
    QVERIFY(QDir(Path::instance()->applicationPath()).exists());
    // A folder this row creates is gone first; one it does not create is left as the environment made it.
    if (created)
        QVERIFY(!QDir(expected).exists() || QDir(expected).removeRecursively());
    // Taken after the removal above, so it is false for the rows that create their folder.
    bool const existedBefore = QFileInfo::exists(expected);
    QCOMPARE((paths.*operations[operation])(), expected);
    // A created path must now be a folder. Any other path must be a folder only if it was one
    // before the call, which also suits the path that names a settings file.
    QCOMPARE(QFileInfo(expected).isDir(), created || (existedBefore && QFileInfo(expected).isDir()));
    if (!created)
        QCOMPARE(QFileInfo::exists(expected), existedBefore);
    // A second call finds the folder and answers the same.
    QCOMPARE((paths.*operations[operation])(), expected);
    QCOMPARE(QFileInfo(expected).isDir(), created || (existedBefore && QFileInfo(expected).isDir()));
    QVERIFY(bridge::staticsettings::Display(nullptr).customizationScreenEnabled());
}

void TestStaticSettings::pathWhoseCreationFails()
{
    // A file where the logos folder belongs: the folder cannot be made, and the file is left as it was.
    QString const folder = Path::instance()->imagesFolderPath() + QStringLiteral("assets/");
    // Without its trailing slash the path names an ordinary file at the very place where the
    // folder would go.
    QString const blocker = folder.chopped(1);
    QVERIFY(!QDir(folder).exists() || QDir(folder).removeRecursively());
    {
        // The block closes the file, so its content is on disk before the accessor tries to make
        // the folder.
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("kept"), qint64(4));
    }
    bridge::staticsettings::Paths paths(nullptr);
    LogLineCatcher log;
    // The path is returned even though the folder couldn't be made. The caller learns of the
    // failure from the log alone.
    QCOMPARE(paths.downloadedLogos(), folder);
    QString const signature
        = QStringLiteral("QString bridge::staticsettings::Paths::createIfMissing(const QString&) const");
    QCOMPARE(linesOf(log, LogLevel::Warning, signature),
        QStringList { signature + QStringLiteral(" Cannot create \"") + folder + QStringLiteral("\" ") });
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The same four bytes show that the accessor neither deleted nor replaced the file to make
    // room.
    QCOMPARE(file.readAll(), QByteArray("kept"));
    file.close();
    QVERIFY(QFile::remove(blocker));
    // Once the place is free the next call makes the folder.
    QCOMPARE(paths.downloadedLogos(), folder);
    QVERIFY(QFileInfo(folder).isDir());
}

void TestStaticSettings::updateFolderChoice_data()
{
    // A null key stands for a missing file, and the test distinguishes it by isNull(), not by an
    // empty text.
    QTest::addColumn<QString>("systemKey"); // null: no versions file
    QTest::addColumn<bool>("share");
    // A NewFenzo machine always gets the board's own folder.
    QTest::newRow("1.1.8.2") << "1.1.8.2" << false;
    QTest::newRow("3.0.14.0") << "3.0.14.0" << false;
    QTest::newRow("unreadable") << QString() << false;
}

void TestStaticSettings::updateFolderChoice()
{
    QFETCH(QString, systemKey);
    QFETCH(bool, share);
    QString const versions = Path::instance()->systemKeyVersionsFile();
    // Removed first, so that in the row with a null key there really is no file.
    QFile::remove(versions);
    if (!systemKey.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(versions).path()));
        QFile file(versions);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("core_" + systemKey.toUtf8() + "\n");
    }
    // The version is remembered once it has been read. It must be forgotten after the file changes
    // here, and again after the file is deleted, or this row's version would reach later tests.
    HardwareEnvironment::forgetSystemKeyVersion();
    bridge::staticsettings::Paths paths(nullptr);
    QString const fixed = QStringLiteral("/home/root/bin_update_at_next_boot/");
    // The answer is the fixed path as the board knows it, while the folder itself is made at the
    // same place below the test's system root.
    QString const below = zttools::system::SystemRoot::path(fixed);
    // Cleared before the call, so the folder found afterwards is the one that this call made.
    QDir(below).removeRecursively();
    QString const answer = paths.applicationUpdateAtNextBoot();
    // Cleaned up before the checks, since a failing check returns at once.
    QFile::remove(versions);
    HardwareEnvironment::forgetSystemKeyVersion();
    if (share) {
        QCOMPARE(answer, Path::instance()->shareFolderPath() + "res/bin_update_at_next_boot/");
        QVERIFY(QFileInfo(answer).isDir());
        return;
    }
    QCOMPARE(answer, fixed);
    // Made below the system root that the fixture set, never in the computer's own tree.
    QVERIFY(below != fixed);
    QVERIFY(QFileInfo(below).isDir());
}

void TestStaticSettings::boilerCapabilities_data()
{
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");
    QTest::addColumn<bool>("steam");
    QTest::addColumn<bool>("espressoForInstant");
    QTest::newRow("none") << false << false << false << false;
    QTest::newRow("espresso") << true << false << false << false;
    QTest::newRow("instant") << false << true << false << false;
    QTest::newRow("steam") << false << false << true << false;
    QTest::newRow("espresso for instant") << true << false << false << true;
    QTest::newRow("all") << true << true << true << true;
}

void TestStaticSettings::boilerCapabilities()
{
    QFETCH(bool, espresso);
    QFETCH(bool, instant);
    QFETCH(bool, steam);
    QFETCH(bool, espressoForInstant);
    PhysicalMachine *const physical = configuration()->physicalMachine();
    physical->setHasEspressoBoiler(espresso);
    physical->setHasInstantBoiler(instant);
    physical->setHasSteamBoiler(steam);
    physical->setHasEspressoBoilerForInstant(espressoForInstant);
    // Instant water can come from its own boiler or from the espresso boiler. In the row "espresso
    // for instant" the instant temperature can be set although there is no instant boiler.
    bool const instantWater = instant || espressoForInstant;

    bridge::staticsettings::BoilerCapabilities boilers(nullptr);
    QCOMPARE(boilers.espressoBoilerTemperatureSetting(), espresso);
    QCOMPARE(boilers.instantBoilerTemperatureSetting(), instantWater);
    QCOMPARE(boilers.steamBoilerPressureSetting(), steam);
    // The minimum pressure for delivery follows the steam boiler, while the matching minimum
    // temperatures for espresso and instant are in the list below, which is false in every row.
    QCOMPARE(boilers.minSteamBoilerPressureDrinkDeliverySetting(), steam);
    for (bool fixed :
        { boilers.minEspressoBoilerTempDrinkDeliverySetting(), boilers.minInstantBoilerTempDrinkDeliverySetting(),
            boilers.standardRecirculationTimeSetting(), boilers.extraRecirculationTimeSetting(),
            boilers.extraRecirculationDeltaTimeSetting(), boilers.minWaterLeakageTimeSetting(),
            boilers.seriousWaterLeakageTimeSetting(), boilers.thresholdTLowFailureSolvedSetting(),
            boilers.thresholdMaxDeltaTValueSetting(), boilers.timeBeforeMaxEspressoSetting() })
        QVERIFY(!fixed);
    // A NewFenzo machine boosts espresso only without an instant boiler.
    QCOMPARE(boilers.espressoBoostModeSetting(), !instant);
    QCOMPARE(boilers.espressoBoostModeSettingEditable(), !instant);
    QCOMPARE(boilers.firstCoffeeBoostTimeSetting(), !instant);
    QCOMPARE(boilers.instantBoostModeSetting(), !instant);

    bridge::staticsettings::EnergySavingCapabilities energy(nullptr);
    QVERIFY(!energy.softModeLightEnabledSetting());
    QVERIFY(!energy.deepModeLightEnabledSetting());
    // The soft and deep modes follow the same boilers as the settings above, so the same three
    // expected values serve here.
    QCOMPARE(energy.softModeBoilerEspressoTemperatureSetting(), espresso);
    QCOMPARE(energy.deepModeBoilerEspressoTemperatureSetting(), espresso);
    QCOMPARE(energy.softModeBoilerInstantTemperatureSetting(), instantWater);
    QCOMPARE(energy.deepModeBoilerInstantTemperatureSetting(), instantWater);
    QCOMPARE(energy.softModeBoilerSteamPressureSetting(), steam);
    QCOMPARE(energy.deepModeBoilerSteamPressureSetting(), steam);
    QVERIFY(!energy.deepModeSwitchOffBoilerSetting());
    QVERIFY(!energy.selfModeThresholdSalesPerHoursSetting());

    bridge::staticsettings::RollingTextsCapabilities texts(nullptr);
    QVERIFY(texts.rssFeedEnableDuringDispensingSetting());
    // The one answer here that depends on the edition of the machine, and the configuration
    // doesn't change it.
    QCOMPARE(texts.webViewsSettings(), !Machine::isTossani());
    QVERIFY(texts.webViewsUrlTabNamesSetting());
}

void TestStaticSettings::capabilitiesWithoutConfiguration()
{
    // With no instant boiler the boost settings would be true, as boilerCapabilities shows. The
    // false answers below are therefore due to the missing configuration.
    configuration()->physicalMachine()->setHasInstantBoiler(false);
    QVERIFY(m_environment->unloadGroup());
    bridge::staticsettings::BoilerCapabilities boilers(nullptr);
    bridge::staticsettings::EnergySavingCapabilities energy(nullptr);
    LogLineCatcher log;
    QString const b = QStringLiteral("virtual bool bridge::staticsettings::BoilerCapabilities::");
    QString const e = QStringLiteral("virtual bool bridge::staticsettings::EnergySavingCapabilities::");
    // Calls inside braces run from left to right, so the warnings arrive in the order of the rows.
    // Two of the boost settings log under espressoBoostModeSetting because they take their answer
    // from it. A null signature marks an answer that is fixed and logs nothing.
    QList<QPair<bool, QString>> const calls { { boilers.espressoBoilerTemperatureSetting(),
                                                  b + "espressoBoilerTemperatureSetting() const" },
        { boilers.instantBoilerTemperatureSetting(), b + "instantBoilerTemperatureSetting() const" },
        { boilers.steamBoilerPressureSetting(), b + "steamBoilerPressureSetting() const" },
        { boilers.minEspressoBoilerTempDrinkDeliverySetting(), QString() },
        { boilers.minSteamBoilerPressureDrinkDeliverySetting(),
            b + "minSteamBoilerPressureDrinkDeliverySetting() const" },
        { boilers.espressoBoostModeSetting(), b + "espressoBoostModeSetting() const" },
        { boilers.espressoBoostModeSettingEditable(), b + "espressoBoostModeSetting() const" },
        { boilers.instantBoostModeSetting(), b + "instantBoostModeSetting() const" },
        { boilers.firstCoffeeBoostTimeSetting(), b + "espressoBoostModeSetting() const" },
        { energy.softModeLightEnabledSetting(), QString() },
        { energy.softModeBoilerEspressoTemperatureSetting(), e + "softModeBoilerEspressoTemperatureSetting() const" },
        { energy.deepModeBoilerInstantTemperatureSetting(), e + "deepModeBoilerInstantTemperatureSetting() const" },
        { energy.deepModeBoilerSteamPressureSetting(), e + "deepModeBoilerSteamPressureSetting() const" } };
    QStringList expected;
    for (auto const &call : calls) {
        // Every capability is denied without a configuration, whether the call logs a refusal or
        // not.
        QVERIFY(!call.first);
        if (!call.second.isEmpty())
            expected.append(refusal(call.second));
    }
    QCOMPARE(linesOf(log, LogLevel::Warning, QString()), expected);
}

void TestStaticSettings::languagesRead()
{
    // The arguments are the selected languages, the default for users and the default for
    // technicians. The two defaults differ, so exchanged fields would be noticed.
    m_environment->gui().setLanguages({ 31, 37 }, 37, 31);
    // The change takes effect through the event loop, so the test waits for it instead of
    // comparing at once.
    QTRY_COMPARE(manager()->languages().size(), 2);
    bridge::staticsettings::Languages languages(nullptr);
    auto const settings = languages.settings();
    QCOMPARE(int(settings.defaultUserLanguage), 37);
    QCOMPARE(int(settings.defaultTechnicianLanguage), 31);
    QCOMPARE(settings.currentLanguage, manager()->currentLanguage()->language());
    QVERIFY(!settings.reserved1 && !settings.reserved2 && !settings.reserved3);
    QCOMPARE(settings.selectedLanguages, vec({ 31, 37 }));
    // Every language offered: the selected ones, then the others in the manager's order.
    std::vector<QLocale::Language> offered = vec({ 31, 37 });
    QList<QLocale::Language> const notSelected = languagesOf(manager()->languagesNotSelected());
    QVERIFY(!notSelected.isEmpty());
    // The selected languages must be missing here, or they would appear twice in the combined
    // list.
    QVERIFY(!notSelected.contains(QLocale::English) && !notSelected.contains(QLocale::French));
    for (QLocale::Language language : notSelected)
        offered.push_back(language);
    QCOMPARE(settings.availableLanguages, offered);
}

// A request touches only the languages it names. One that is offered but not selected is taken
// out, one that is selected is added, and one that is in neither list stays. A default or current
// language of 0 means no change. The last column says whether the stored list must equal the new
// selection or stay as it was.
void TestStaticSettings::setLanguages_data()
{
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("userDefault");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QList<int>>("selectedAfter");
    QTest::addColumn<int>("userDefaultAfter");
    QTest::addColumn<bool>("stored");
    // Before each row: English 31 and French 37 selected, both defaults English; at most three.
    QTest::newRow("empty request") << QList<int>() << QList<int>() << 0 << 0 << true << QList<int> { 31, 37 } << 31
                                   << false;
    // The languages 42 and 58 are offered but not selected, and they weren't selected before
    // either, so nothing changes and nothing is stored.
    QTest::newRow("as read") << QList<int> { 31, 37, 42, 58 } << QList<int> { 31, 37 } << 0 << 0 << true
                             << QList<int> { 31, 37 } << 31 << false;
    QTest::newRow("deselection") << QList<int> { 31, 37, 42 } << QList<int> { 31 } << 0 << 0 << true
                                 << QList<int> { 31 } << 31 << true;
    QTest::newRow("selection") << QList<int>() << QList<int> { 58 } << 0 << 0 << true << QList<int> { 31, 37, 58 } << 31
                               << true;
    // 31 is offered without being selected and goes, 37 isn't named and stays, and 42 joins at the
    // end. The user default remains 31 although that language is no longer selected.
    QTest::newRow("unnamed stays") << QList<int> { 31 } << QList<int> { 42 } << 0 << 0 << true << QList<int> { 37, 42 }
                                   << 31 << true;
    // 37 keeps its place and 42 joins behind it, so the result is 37, 42 and not the order of the
    // request.
    QTest::newRow("both lists") << QList<int> { 31, 37, 42 } << QList<int> { 42, 37 } << 42 << 0 << true
                                << QList<int> { 37, 42 } << 42 << true;
    // Both old languages go and both new ones come in, which leaves the order of the request, 58
    // before 42.
    QTest::newRow("given order") << QList<int> { 31, 37, 42, 58 } << QList<int> { 58, 42 } << 0 << 0 << true
                                 << QList<int> { 58, 42 } << 31 << true;
    QTest::newRow("default only") << QList<int>() << QList<int>() << 37 << 0 << true << QList<int> { 31, 37 } << 37
                                  << true;
    // The current language changes at once but isn't part of the stored selection.
    QTest::newRow("current only") << QList<int>() << QList<int>() << 0 << 37 << true << QList<int> { 31, 37 } << 31
                                  << false;
    // Taking out both languages would leave none, so the request is refused as a whole and the old
    // selection stays.
    QTest::newRow("none left") << QList<int> { 31, 37 } << QList<int>() << 0 << 0 << false << QList<int> { 31, 37 }
                               << 31 << false;
    // Two more languages on top of 31 and 37 would make four, one above the limit. Neither of them
    // is added.
    QTest::newRow("above the limit") << QList<int>() << QList<int> { 42, 58 } << 0 << 0 << false
                                     << QList<int> { 31, 37 } << 31 << false;
}

void TestStaticSettings::setLanguages()
{
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, selected);
    QFETCH(int, userDefault);
    QFETCH(int, current);
    QFETCH(bool, answer);
    QFETCH(QList<int>, selectedAfter);
    QFETCH(int, userDefaultAfter);
    QFETCH(bool, stored);
    m_environment->gui().setLanguages({ 31, 37 }, 31, 31);
    QTRY_COMPARE(manager()->languages().size(), 2);
    // Kept for the rows that must not store anything. They compare with this list and not with the
    // selection in memory.
    QList<QLocale::Language> const storedBefore = configuration()->generalSettings()->languages();

    bridge::staticsettings::Languages languages(nullptr);
    KioLanguages::Settings request;
    request.availableLanguages = vec(offered);
    request.selectedLanguages = vec(selected);
    // 0 is QLocale::AnyLanguage, the value that stands for a field left unset in the request.
    request.defaultUserLanguage = QLocale::Language(userDefault);
    request.currentLanguage = QLocale::Language(current);
    QCOMPARE(languages.setSettings(request), answer);

    QList<QLocale::Language> expected;
    for (int language : selectedAfter)
        expected.append(QLocale::Language(language));
    QCOMPARE(languagesOf(manager()->languages()), expected);
    QCOMPARE(int(manager()->currentDefaultLanguageUserUi()->language()), userDefaultAfter);
    if (current != 0)
        QCOMPARE(int(manager()->currentLanguage()->language()), current);
    if (stored) {
        // The stored list and the manager's list must agree, order included, and the manager must
        // report its initial state again.
        QCOMPARE(configuration()->generalSettings()->languages(), expected);
        QVERIFY(manager()->isLanguagesIsInitialState());
    } else {
        QCOMPARE(configuration()->generalSettings()->languages(), storedBefore);
    }
    // What the peer reads back names the same selection.
    QCOMPARE(languages.settings().selectedLanguages, vec(selectedAfter));
}

void TestStaticSettings::languageChangedOnlyWithCustomerInterface()
{
    m_environment->gui().setLanguages({ 31, 37 }, 31, 31);
    QTRY_COMPARE(manager()->languages().size(), 2);
    bridge::staticsettings::Languages languages(nullptr);
    QSignalSpy changed(&languages, &KioLanguages::languageChanged);
    // The module is switched by name through Qt's meta-object system, which also reaches a slot
    // that isn't public.
    QVERIFY(
        QMetaObject::invokeMethod(manager(), "showModule", Q_ARG(GuiManager::GuiModuleId, GuiManager::TechnicalUi)));
    QVERIFY(!manager()->module(GuiManager::UserUi)->visible());
    KioLanguages::Settings request;
    request.selectedLanguages = vec({ 42 });
    QVERIFY(languages.setSettings(request));
    // The request did change the selection, but while the technical interface is shown the
    // customer's side isn't told.
    QCOMPARE(changed.size(), 0);

    QVERIFY(QMetaObject::invokeMethod(manager(), "showModule", Q_ARG(GuiManager::GuiModuleId, GuiManager::UserUi)));
    QVERIFY(manager()->module(GuiManager::UserUi)->visible());
    // Naming 42 as offered and not as selected takes it out again, so there is a real change to
    // announce once the user interface is visible.
    request.availableLanguages = vec({ 42 });
    request.selectedLanguages.clear();
    QVERIFY(languages.setSettings(request));
    // At least one signal is required. The exact number is left open.
    QVERIFY(changed.size() >= 1);
}

void TestStaticSettings::stringTranslations()
{
    using Converter = bridge::staticsettings::StringTypeConverter;
    // Both sets have 22 members. Together with the loop below this means one pair per value, with
    // the same number on both sides.
    QCOMPARE(int(Converter::convertibleExternalValues().size()), 22);
    QCOMPARE(int(Converter::convertibleInternalValues().size()), 22);
    for (int value = 0; value < 22; ++value)
        QCOMPARE(int(Converter::toInternalOrThrow(KioLanguages::StringType(value))), value);
    // The core has further kinds from 22 to 26 without an outside value, and these must give an
    // empty optional and not a neighbouring kind.
    for (int value = 22; value <= 26; ++value)
        QVERIFY(!Converter::toExternalOpt(TypedString::StringType(value)));

    bridge::staticsettings::Languages languages(nullptr);
    TypedString::StringType const kind = TypedString::BeveragesNames;
    TranslationsManager *const translations
        = gCoreEnv->configurationManager()->configurationGroup()->translationsManager();
    QString const text = QStringLiteral("Ristretto");
    // Removes what may already be there for this text, so that French and German have exactly the
    // entries added next and Italian has none.
    translations->removeTranslations(text, kind, false);
    translations->addTranslation(text, kind, QLocale::French, QStringLiteral("Ristretto FR"), false);
    // An empty translation is stored on purpose here: it must count as missing.
    translations->addTranslation(text, kind, QLocale::German, QString(), false);
    auto const answer
        = languages.getStringTranslations(text, vec({ 37, 42, 58 }), KioLanguages::StringType::BeveragesNames);
    QCOMPARE(int(answer.size()), 3);
    QCOMPARE(answer[0].text, QStringLiteral("Ristretto FR"));
    // German has an empty entry and the third language has none. Both fall back to the original
    // text, and the answer still has one element per requested language, in the order of the
    // request.
    QCOMPARE(answer[1].text, text);
    QCOMPARE(answer[2].text, text);
    QCOMPARE(int(answer[2].language), 58);
    QVERIFY(languages.getStringTranslations(text, {}, KioLanguages::StringType::BeveragesNames).empty());
    // An unknown kind throws, unlike a missing translation, which falls back.
    QVERIFY_EXCEPTION_THROWN(
        languages.getStringTranslations(text, vec({ 37 }), KioLanguages::StringType(22)), std::invalid_argument);
}

void TestStaticSettings::networkAnswersAndSignals()
{
    Machine *const machine = m_environment->gui().machine();
    WifiParameters *const wifi = machine->networkManager()->wifiParameters();
    NetworkParameters *const ethernet = machine->networkManager()->ethernetParameters();
    ModemParameters *const modem = machine->modemManager()->modemSettings();
    // Set before the accessor and its spies exist, so these changes aren't counted. They also make
    // sure that each value set later is a real change.
    wifi->setIsActive(false);
    wifi->setSSID(QStringLiteral("before"));
    ethernet->setIsActive(false);
    modem->setIsEnabled(false);

    bridge::staticsettings::Network network(nullptr);
    QSignalSpy wifiChanged(&network, &kio::staticsettings::Network::wifiSettingsChanged);
    QSignalSpy ssidChanged(&network, &kio::staticsettings::Network::ssidChanged);
    QSignalSpy ethernetChanged(&network, &kio::staticsettings::Network::ethernetSettingsChanged);
    QSignalSpy modemChanged(&network, &kio::staticsettings::Network::modemSettingsChanged);
    QSignalSpy bluetoothChanged(&network, &kio::staticsettings::Network::bluetoothSettingsChanged);

    wifi->setSSID(QStringLiteral("Cafe"));
    QCOMPARE(ssidChanged.size(), 1);
    // The network name has a signal of its own and must not trigger the one for the Wi-Fi
    // settings.
    QCOMPARE(wifiChanged.size(), 0);
    QCOMPARE(network.wifiSettings().ssid, QStringLiteral("Cafe"));
    QVERIFY(!network.wifiSettings().active);
    wifi->setIsActive(true);
    QCOMPARE(wifiChanged.size(), 1);
    QVERIFY(network.wifiSettings().active);
    ethernet->setIsActive(true);
    QCOMPARE(ethernetChanged.size(), 1);
    QVERIFY(network.ethernetSettings().active);
    modem->setIsEnabled(true);
    QCOMPARE(modemChanged.size(), 1);
    QVERIFY(network.modemSettings().enabled);
    // Setting the same value again signals nothing.
    wifi->setSSID(QStringLiteral("Cafe"));
    ethernet->setIsActive(true);
    QCOMPARE(ssidChanged.size(), 1);
    QCOMPARE(ethernetChanged.size(), 1);
    // Still one from switching Wi-Fi on. Neither a repeated value nor a change of Ethernet or
    // modem adds to it.
    QCOMPARE(wifiChanged.size(), 1);
    QCOMPARE(bluetoothChanged.size(), 0);
    // Switched off again, since the machine outlives the group and is shared with the other tests.
    wifi->setIsActive(false);
    ethernet->setIsActive(false);
    modem->setIsEnabled(false);
}

void TestStaticSettings::endLineTestAcrossConfigurations()
{
    bridge::staticsettings::EndLineTest flag(nullptr);
    QSignalSpy changed(&flag, &kio::staticsettings::EndLineTest::endLineTestEnabledChanged);
    // The first call must change the flag and signal once, and the repeated call below must add
    // nothing.
    flag.setEndLineTestEnabled(true);
    QVERIFY(flag.endLineTestEnabled());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.last().first().toBool(), true);
    flag.setEndLineTestEnabled(true);
    QCOMPARE(changed.size(), 1);

    QVERIFY(m_environment->loadSecondGroup());
    // The flag is read from the current configuration, so loading another group brings that
    // group's own value.
    QVERIFY(!flag.endLineTestEnabled());
    configuration()->setEndLineTestEnabled(true);
    // The change was made directly on the second configuration, so the accessor has moved its
    // connection there. Date, in contrast, stays with the configuration it was built on.
    QCOMPARE(changed.size(), 2);
    // The first group announced again: still one emission per change.
    QVERIFY(m_environment->loadFirstGroup());
    // Toggled rather than set, because the value left in the first group doesn't matter as long as
    // it changes. Had the reload added a second connection, the count would now be four.
    configuration()->setEndLineTestEnabled(!configuration()->endLineTestEnabled());
    QCOMPARE(changed.size(), 3);

    QVERIFY(m_environment->unloadGroup());
    LogLineCatcher log;
    // Without a configuration the setter stores nothing and the getter answers false. Each of them
    // logs its own refusal, in the order of the calls.
    flag.setEndLineTestEnabled(true);
    QVERIFY(!flag.endLineTestEnabled());
    QCOMPARE(linesOf(log, LogLevel::Warning, QString()),
        QStringList({ refusal("virtual void bridge::staticsettings::EndLineTest::setEndLineTestEnabled(bool)"),
            refusal("virtual bool bridge::staticsettings::EndLineTest::endLineTestEnabled() const") }));
}

// Starts a GUI application, unlike the converter test, because the environment has windows and the
// test asks for the primary screen.
QTEST_MAIN(TestStaticSettings)

#include "tst_staticsettings.moc"
