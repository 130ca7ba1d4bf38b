/*
 * Exercises how a Configuration reads its settings modules from stored JSON and writes them back:
 * e-mail settings, scheduled tasks, time zone and daylight saving. Most tests put a module's text
 * in place through the fixture, load it into the settings objects, compare the values, then save
 * and inspect the stored text. Data rows cover absent modules and values of the wrong JSON type,
 * which are expected to load successfully with fallback values. Test functions build their own
 * fixture, so no row depends on what an earlier one stored.
 */
#include "ActiveConfigurationFixture.h"
#include "RecipientTexts.h"

#include "configuration/Configuration.h"
#include "configuration/SerializedSetting.h"
#include "machine/TaskTime.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives one text per task in list order, without zero padding, so day 9 at 3:30 becomes "9 3:30"
// and midnight on day 0 becomes "0 0:0". Comparing string lists lets a failed QCOMPARE show the
// differing entry.
QStringList describe(QList<TaskTime *> const &tasks)
{
    QStringList texts;
    for (TaskTime const *task : tasks)
        texts.append(QStringLiteral("%1 %2:%3").arg(task->day()).arg(task->hour()).arg(task->min()));
    return texts;
}

// Text that is empty or does not parse gives an empty object instead of an error. Lookups in it
// then yield undefined values, so a caller that must tell a missing key from an empty value has to
// ask contains().
QJsonObject stored(ActiveConfigurationFixture const &fixture, QString const &module)
{
    return QJsonDocument::fromJson(fixture.storedModule(module).toUtf8()).object();
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it supplies the rows, and the slot without the suffix runs once for each of them.
class TestConfigurationSchedules : public QObject
{
    Q_OBJECT

private slots:
    void emailGeneralSettings_data();
    void emailGeneralSettings();
    void emailEventsAndFailures_data();
    void emailEventsAndFailures();
    void schedules_data();
    void schedules();
    void savesLeaveTheMachinePartAlone();
    void timeZones();
    void timeZoneOffset();
    void daylightSaving_data();
    void daylightSaving();
    void daylightSavingRoundTrip();
};

void TestConfigurationSchedules::emailGeneralSettings_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("recipients");
    QTest::newRow("never stored") << QString() << false << 0 << QStringList();
    QTest::newRow("complete") << QStringLiteral(
        R"({"isEmailActive":true,"preset":2,"recipients":[{"address":"a@b.c","mailOnEvents":true,)"
        R"("mailOnFailureRaised":false,"mailOnFailureSolved":true,"mailOnEvadts":true},{"address":"d@e.f"}]})")
                              << true << 2 << QStringList { "a@b.c 1011", "d@e.f 0000" };
    // Nothing is converted between JSON types: "yes" is not a bool, "2" is not a number and 1 is
    // not true. The bare 7 still produces a recipient, with an empty address and no flags, so the
    // list keeps two entries.
    QTest::newRow("wrong types") << QStringLiteral(
        R"({"isEmailActive":"yes","preset":"2","recipients":[7,{"address":5,"mailOnEvents":1,"mailOnEvadts":true}]})")
                                 << false << 0 << QStringList { " 0000", " 0001" };
    // One malformed value does not spoil the rest: the object in place of the list gives no
    // recipients, while isEmailActive is still read as true.
    QTest::newRow("recipients not a list")
        << QStringLiteral(R"({"isEmailActive":true,"recipients":{"address":"x"}})") << true << 0 << QStringList();
}

void TestConfigurationSchedules::emailGeneralSettings()
{
    QFETCH(QString, module);
    QFETCH(bool, active);
    QFETCH(int, preset);
    QFETCH(QStringList, recipients);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    // An empty module text stands for a module that was never stored, so the load below has to
    // succeed without one.
    if (!module.isEmpty())
        QVERIFY(fixture.writeModule(QStringLiteral("emailGlobalSettings"), module));
    EmailGeneralSettings *settings = fixture.configuration()->emailSettings()->generalSettings();
    // Starts from the opposite of the expected value, so the check after the load passes only if
    // the load really assigned the flag, even when the expected value is the fallback.
    settings->setIsEmailActive(!active);
    QVERIFY(fixture.configuration()->loadEmailGeneralSettings(settings));
    QCOMPARE(settings->isEmailActive(), active);
    QCOMPARE(int(settings->preset()), preset);
    QCOMPARE(describe(settings->recipients()), recipients);

    // Saved and read back from the file by another object of the configuration.
    QVERIFY(fixture.configuration()->saveEmailGeneralSettings(settings));
    std::unique_ptr<Configuration> const again = fixture.sameConfiguration();
    // The second object has to load its serialized settings before the e-mail settings are read
    // from them.
    QVERIFY(again->loader()->loadSerializedSettings(again->id()));
    EmailGeneralSettings *reread = again->emailSettings()->generalSettings();
    QVERIFY(again->loadEmailGeneralSettings(reread));
    QCOMPARE(reread->isEmailActive(), active);
    QCOMPARE(int(reread->preset()), preset);
    QCOMPARE(describe(reread->recipients()), recipients);
}

void TestConfigurationSchedules::emailEventsAndFailures_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("failures");
    QTest::addColumn<QString>("savedEvents");
    QTest::addColumn<QString>("savedFailures");
    QTest::addColumn<bool>("slaves");
    // With nothing stored, the save is still expected to produce lists, though empty ones.
    QTest::newRow("never stored") << QString() << QString() << "[]"
                                  << "[]" << false;
    // Stored out of order; saved in the order of the enumerations.
    QTest::newRow("stored") << R"({"enabledEvents":[256,2,16],"slaveMachinesEnabled":true})"
                            << R"({"enabledFailures":[32769,32768]})"
                            << "[2,16,256]"
                            << "[32768,32769]" << true;
    // Unknown values and elements that are no numbers are not saved back.
    QTest::newRow("not numbers") << R"({"enabledEvents":["x",4],"slaveMachinesEnabled":1})"
                                 << R"({"enabledFailures":{"a":1}})"
                                 << "[4]"
                                 << "[]" << false;
}

void TestConfigurationSchedules::emailEventsAndFailures()
{
    QFETCH(QString, events);
    QFETCH(QString, failures);
    QFETCH(QString, savedEvents);
    QFETCH(QString, savedFailures);
    QFETCH(bool, slaves);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    // Rows fill in both texts or neither, so the events text decides for the two modules.
    if (!events.isEmpty()) {
        QVERIFY(fixture.writeModule(QStringLiteral("emailEventSettings"), events));
        QVERIFY(fixture.writeModule(QStringLiteral("emailFailureSettings"), failures));
    }
    Configuration *configuration = fixture.configuration();
    EmailEventSettings *eventSettings = configuration->emailSettings()->eventSettings();
    EmailFailureSettings *failureSettings = configuration->emailSettings()->failureSettings();
    QVERIFY(configuration->loadEmailEventSettings(eventSettings));
    QVERIFY(configuration->loadEmailFailureSettings(failureSettings));
    QCOMPARE(eventSettings->slaveMachinesEnabled(), slaves);

    QVERIFY(configuration->saveEmailEventSettings(eventSettings));
    QVERIFY(configuration->saveEmailFailureSettings(failureSettings));
    // Turns a JSON value into text such as [2,16,256], so both content and order are compared. A
    // value that is no array, or is undefined, also becomes [].
    auto const compact = [](QJsonValue const &value) {
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    };
    QCOMPARE(compact(stored(fixture, QStringLiteral("emailEventSettings")).value("enabledEvents")), savedEvents);
    QCOMPARE(compact(stored(fixture, QStringLiteral("emailFailureSettings")).value("enabledFailures")), savedFailures);
    // The comparison above would accept a missing key as [], so this makes sure that the empty
    // list was really written.
    QVERIFY(stored(fixture, QStringLiteral("emailFailureSettings")).contains("enabledFailures"));
}

void TestConfigurationSchedules::schedules_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("tasks");
    // Both modules hold the same kind of task list and differ only in module name and key, so they
    // share one set of rows.
    for (char const *module : { "rebootSystemSettings", "emailEvadtsSettings" }) {
        // Wrapping both sides in QLatin1String compares the characters; == on the bare char
        // pointers would compare addresses.
        QString const key = QLatin1String(module) == QLatin1String("rebootSystemSettings")
            ? QStringLiteral("rebootSystemTime")
            : QStringLiteral("emailEvadtsTime");
        QString const name = QString::fromLatin1(module);
        QTest::addRow("%s never stored", module) << name << key << QString() << QStringList();
        QTest::addRow("%s working days", module)
            << name << key
            << QStringLiteral(R"({"%1":[{"day":9,"hour":3,"min":30},{"day":7,"hour":23,"min":59}]})").arg(key)
            << QStringList { "9 3:30", "7 23:59" };
        // Entries that are no objects and values of another type read as absent.
        QTest::addRow("%s damaged", module)
            << name << key << QStringLiteral(R"({"%1":[5,{"day":"2","hour":4,"min":true}]})").arg(key)
            << QStringList { "0 0:0", "0 4:0" };
    }
}

void TestConfigurationSchedules::schedules()
{
    QFETCH(QString, module);
    QFETCH(QString, key);
    QFETCH(QString, json);
    QFETCH(QStringList, tasks);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    if (!json.isEmpty())
        QVERIFY(fixture.writeModule(module, json));
    Configuration *configuration = fixture.configuration();
    bool const reboot = module == QLatin1String("rebootSystemSettings");
    // The cast gives both branches of the conditional one common type, through which the rest of
    // the test handles either schedule.
    TaskSchedulerSettings *settings = reboot
        ? static_cast<TaskSchedulerSettings *>(configuration->rebootSystemSettings())
        : configuration->emailSettings()->evadtsSettings();
    QVERIFY(
        reboot ? configuration->loadRebootSystemSettings(settings) : configuration->loadEmailEvadtsSettings(settings));
    QCOMPARE(describe(settings->schedulationList()), tasks);

    QVERIFY(
        reboot ? configuration->saveRebootSystemSettings(settings) : configuration->saveEmailEvadtsSettings(settings));
    QJsonArray const entries = stored(fixture, module).value(key).toArray();
    QCOMPARE(entries.size(), tasks.size());
    // An empty list has no first entry to look at. QJsonObject returns its keys sorted, so the
    // expected list is alphabetical, and the comparison also rules out extra keys.
    if (!entries.isEmpty())
        QCOMPARE(entries.first().toObject().keys(), (QStringList { "day", "hour", "min" }));
}

void TestConfigurationSchedules::savesLeaveTheMachinePartAlone()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    EmailGeneralSettings *settings = fixture.configuration()->emailSettings()->generalSettings();
    settings->setSmtpPassword(QStringLiteral("secret-smtp"));
    settings->setSmtpUser(QStringLiteral("mailer"));
    settings->initRecipientList({ new Recipient(QStringLiteral("a@b.c"), true, true, true, true) });
    QVERIFY(fixture.configuration()->saveEmailGeneralSettings(settings));
    QString const module = fixture.storedModule(QStringLiteral("emailGlobalSettings"));
    QVERIFY(module.contains(QStringLiteral("a@b.c")));
    QVERIFY(!module.contains(QStringLiteral("secret-smtp")));
    QVERIFY(!module.contains(QStringLiteral("mailer")));

    // A refused store answers false; the cached module keeps the new values until it is read again.
    QVERIFY(fixture.refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    // Changed only after writes are refused, so the new value can reach the cached module but not
    // the stored one.
    settings->setIsEmailActive(true);
    QVERIFY(!fixture.configuration()->saveEmailGeneralSettings(settings));
    QVERIFY(fixture.configuration()
                ->serializedSetting(QStringLiteral("emailGlobalSettings"))
                ->value("isEmailActive")
                .toBool());
    QVERIFY(!fixture.storedModule(QStringLiteral("emailGlobalSettings"))
                 .contains(QStringLiteral("\"isEmailActive\":true")));
}

void TestConfigurationSchedules::timeZones()
{
    // The index is the offset plus 11: index 0 is GMT-11, index 11 is plain GMT without a number,
    // and index 23 is GMT+12.
    QStringList const zones = Configuration::allTimeZones();
    QCOMPARE(zones.size(), 24);
    QCOMPARE(zones.at(0), QStringLiteral("GMT-11"));
    QCOMPARE(zones.at(10), QStringLiteral("GMT-1"));
    QCOMPARE(zones.at(11), QStringLiteral("GMT"));
    QCOMPARE(zones.at(12), QStringLiteral("GMT+1"));
    QCOMPARE(zones.at(23), QStringLiteral("GMT+12"));
}

void TestConfigurationSchedules::timeZoneOffset()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QSignalSpy changed(configuration, &Configuration::timeZoneOffsetChanged);
    QVERIFY(configuration->loadTimeZoneSettings());
    QCOMPARE(configuration->timeZoneOffset(), 0);

    QVERIFY(fixture.writeModule(QStringLiteral("timeZoneSettings"), QStringLiteral(R"({"timeZoneOffset":3})")));
    QVERIFY(configuration->loadTimeZoneSettings());
    QCOMPARE(configuration->timeZoneOffset(), 3);
    configuration->setTimeZoneOffset(3);
    // Covers two cases at once: the load that moved the offset from 0 to 3 emitted nothing, and
    // neither did setting the value it already had.
    QCOMPARE(changed.count(), 0);
    configuration->setTimeZoneOffset(-5);
    QCOMPARE(changed.count(), 1);
    QVERIFY(configuration->saveTimeZoneSettings());
    QCOMPARE(fixture.storedModule(QStringLiteral("timeZoneSettings")), QStringLiteral(R"({"timeZoneOffset":-5})"));

    // The string "4" is not taken as a number. The offset goes back to 0 rather than keeping the
    // -5 set before.
    QVERIFY(fixture.writeModule(QStringLiteral("timeZoneSettings"), QStringLiteral(R"({"timeZoneOffset":"4"})")));
    QVERIFY(configuration->loadTimeZoneSettings());
    QCOMPARE(configuration->timeZoneOffset(), 0);
}

void TestConfigurationSchedules::daylightSaving_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QList<int>>(
        "rule"); // zone, start week, day, month, hour, minute, end week, day, month, hour, minute
    // The rule expected when summer time is automatic and no start week is stored. Without
    // automatic summer time, the weeks, days and months are -1 and the times 0.
    QList<int> const european { 3, 3, 1, 0, 2, 0, 3, 1, 2, 3, 0 };
    QList<int> const none { 0, -1, -1, -1, 0, 0, -1, -1, -1, 0, 0 };
    QTest::newRow("nothing stored, automatic") << QString() << true << european;
    QTest::newRow("nothing stored, manual") << QString() << false << none;
    // A stored start week keeps the automatic rule from replacing the stored one. dstEndMinute is
    // left out of the JSON and reads as 0, the last number of the expected list.
    QTest::newRow("start week stored, automatic")
        << QStringLiteral(R"({"dstZone":1,"dstStartWeek":0,"dstStartDay":1,"dstStartMonth":0,"dstStartHour":2,)"
                          R"("dstStartMinute":30,"dstEndWeek":0,"dstEndDay":1,"dstEndMonth":3,"dstEndHour":3})")
        << true << QList<int> { 1, 0, 1, 0, 2, 30, 0, 1, 3, 3, 0 };
    // A start week stored as a string counts as absent, so the automatic rule applies as a whole:
    // the zone becomes 3, not 1.
    QTest::newRow("wrong types, automatic")
        << QStringLiteral(R"({"dstZone":"1","dstStartWeek":"0"})") << true << european;
}

void TestConfigurationSchedules::daylightSaving()
{
    QFETCH(QString, module);
    QFETCH(bool, automatic);
    QFETCH(QList<int>, rule);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    if (!module.isEmpty())
        QVERIFY(fixture.writeModule(QStringLiteral("dstGeneralSettings"), module));
    Configuration *configuration = fixture.configuration();
    // Has to be set before the load, which decides by this flag whether to fill in the automatic
    // rule.
    configuration->generalSettings()->setAutomaticSummerTime(automatic);
    QVERIFY(configuration->loadDSTGeneralSettings());
    DSTGeneralSettings *settings = configuration->dstGeneralSettings();
    SummerTimeGeneral const *start = settings->summerTimeGeneralStart();
    SummerTimeGeneral const *end = settings->summerTimeGeneralEnd();
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE((QList<int> { settings->timeZone(), start->week(), start->day(), start->month(), start->hour(),
                 start->minute(), end->week(), end->day(), end->month(), end->hour(), end->minute() }),
        rule);
    // The rule applied in memory is not stored by the load.
    QCOMPARE(fixture.storedModule(QStringLiteral("dstGeneralSettings")).isEmpty(), module.isEmpty());
}

void TestConfigurationSchedules::daylightSavingRoundTrip()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    DSTGeneralSettings *settings = configuration->dstGeneralSettings();
    settings->setTimeZone(DSTGeneralSettings::Australia);
    settings->summerTimeGeneralStart()->setWeek(SummerTimeGeneral::First);
    settings->summerTimeGeneralStart()->setHour(2);
    settings->summerTimeGeneralStart()->setMinute(30);
    QVERIFY(configuration->saveDSTGeneralSettings(settings));
    QJsonObject const module = stored(fixture, QStringLiteral("dstGeneralSettings"));
    // The enumerators are stored as plain numbers: Australia as 5 and First as 0. Changing their
    // values would change the meaning of modules already stored.
    QCOMPARE(module.value("dstZone").toInt(), 5);
    QCOMPARE(module.value("dstStartWeek").toInt(), 0);
    QCOMPARE(module.value("dstStartHour").toInt(), 2);
    QCOMPARE(module.value("dstStartMinute").toInt(), 30);
    // The save writes the full rule, including fields never set here: one zone plus week, day,
    // month, hour and minute for both start and end, 1 + 2 * 5 = 11.
    QCOMPARE(module.keys().size(), 11);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestConfigurationSchedules)

#include "tst_configurationschedules.moc"
