/*
 * Runs the bridge's cleaning, automatic-rinsing and inactivity accessors against a loaded group
 * and compares their answers with the core objects behind them. A schedule given to the bridge is
 * followed through four places: the maintenance copy, the configuration's list, the rows of the
 * group file and the machine's timers. Core entries and file rows are turned into the same short
 * text, so they can be compared directly. The tests share one environment, created once. init()
 * brings back the first group and reloads the maintenance copy before a test, while the schedule
 * tests set their own starting entries and switch.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "LogLevel.h"
#include "bridge/maintenance/AutomaticRinsing.h"
#include "bridge/maintenance/Cleaning.h"
#include "bridge/maintenance/InactivityCleaning.h"
#include "bridge/maintenance/RinsingConverters.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/CleaningTimer.h"
#include "machine/Machine.h"
#include "machine/Maintenance.h"
#include "machine/WarningCleaning.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <stdexcept>

using Rinsing = kio::maintenance::AutomaticRinsing::Rinsing;
using Schedule = nonstd::optional_lite::optional<std::vector<Rinsing>>;
using kio::maintenance::RinsingDays;
using kio::maintenance::RinsingType;

// QTest::addColumn and QFETCH carry values through the meta type system, so a Schedule column in
// the data table does not compile without this.
Q_DECLARE_METATYPE(Schedule)

namespace bridgecleaning {

// Builds an entry in the bridge's own types. The values are not checked against the core, so tests
// can take such an entry and put an unconvertible day or type into it.
Rinsing rinsing(RinsingType type, RinsingDays days, int hour, int minute)
{
    Rinsing result;
    result.type = type;
    result.days = days;
    result.time = QTime(hour, minute);
    return result;
}

// A timed cleaning as "module day hh:mm", core numbers.
QString text(TimeCleaning const *cleaning)
{
    // A mixer rinse on Monday at 7:15 gives "1 1 07:15". The padding of hour and minute has to
    // match the SQL in storedSchedule(), because the two texts are compared as strings.
    return QStringLiteral("%1 %2 %3")
        .arg(int(cleaning->module()))
        .arg(cleaning->day())
        .arg(QTime(cleaning->hour(), cleaning->minute()).toString(QStringLiteral("hh:mm")));
}

QStringList texts(QList<TimeCleaning *> const &cleanings)
{
    QStringList result;
    for (TimeCleaning const *cleaning : cleanings) {
        // A list can still hold entries marked as removed. They are skipped, so the result shows
        // the live schedule in list order.
        if (!cleaning->isRemoved())
            result.append(text(cleaning));
    }
    return result;
}

} // namespace bridgecleaning

// The cleaning warnings, the automatic-rinse schedule and the inactivity cleanings on the real core.
class TestBridgeCleaning : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test runs the slots in the order declared here, with init() before each test and before
    // each data row. The slot ending in _data is not a test but fills the table for its namesake.
    void warningCleanings();
    void typeTable();
    void startCleaning();
    void rinsingDataOnAndOff();
    void setRinsingData_data();
    void setRinsingData();
    void updateSignalsOncePerSave();
    void inactivityCleanings();
    void refusalsWithoutConfiguration();
    void refusedStoreAnswersFalse();

private:
    // The three getters ask the environment on every call and keep no pointer, because loading or
    // unloading a group changes what they have to return.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    Maintenance *maintenance() const { return m_environment->gui().manager()->serviceMenuModule()->maintenance(); }
    Machine *machine() const { return m_environment->gui().machine(); }
    // What the group file holds, as the outside judge reads it: the automatic-cleaning switch, and the timed
    // cleanings as "module day hh:mm" sorted.
    QString storedSwitch() const;
    QStringList storedSchedule() const;
    // The cleanings the machine's timers wait for, sorted likewise.
    QStringList timerSchedule() const;
    // One statement on the group file through a writable connection of the test's own.
    bool executeOnGroupFile(QString const &statement) const;

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

QString TestBridgeCleaning::storedSwitch() const
{
    // The row is chosen by the id of the loaded settings, so a configuration must be loaded.
    // Trimming removes the line end of the shell output, which leaves "1" or "0" to compare.
    return sqliteshell::run(m_environment->gui().groupFile(),
        QStringLiteral("SELECT enable_automatic_cleaning FROM Cleaning_Settings WHERE id_cleaning_settings = %1")
            .arg(configuration()->cleaningSettings()->dbId()))
        .trimmed();
}

QStringList TestBridgeCleaning::storedSchedule() const
{
    QString error;
    // The start column counts milliseconds from midnight: 26100000 / 3600000 gives 7, and the
    // remainder 900000 / 60000 gives 15, so "07:15". arg() replaces the lowest numbered marker,
    // which is %1, and so leaves printf's %02d alone. A second arg() on this string would take %02
    // for a marker.
    QStringList rows = sqliteshell::run(m_environment->gui().groupFile(),
        QStringLiteral("SELECT cleaning_mode || ' ' || days || ' ' || printf('%02d:%02d', start / 3600000, start % "
                       "3600000 / 60000) FROM Time_Cleaning WHERE id_cleaning_settings = %1")
            .arg(configuration()->cleaningSettings()->dbId()),
        &error)
                           .split('\n', Qt::SkipEmptyParts);
    // A failed query would otherwise look like an empty schedule. As a row, the error text makes
    // the comparison fail and shows up in its message.
    if (!error.isEmpty())
        rows.append(error);
    // The order is that of text, not of numbers: "14 10 22:05" comes before "2 7 03:00". Lists
    // compared with this one must be sorted as strings too.
    rows.sort();
    return rows;
}

QStringList TestBridgeCleaning::timerSchedule() const
{
    QStringList result;
    for (CleaningTimer const *timer : machine()->cleaningTimers()) {
        // Timers that carry no timed cleaning are left out.
        if (TimeCleaning const *cleaning = timer->timeCleaning())
            result.append(bridgecleaning::text(cleaning));
    }
    result.sort();
    return result;
}

bool TestBridgeCleaning::executeOnGroupFile(QString const &statement) const
{
    QString const name = QStringLiteral("bridgecleaning-writer");
    bool done = false;
    {
        // The inner block ends the life of the connection object before removeDatabase() is
        // called. Qt warns that the connection is still in use if a handle to it exists at that
        // point.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(m_environment->gui().groupFile());
        // The statement is not run when opening fails. The query is a temporary and is gone by the
        // end of this line, before the connection is closed.
        done = connection.open() && QSqlQuery(connection).exec(statement);
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

void TestBridgeCleaning::initTestCase()
{
    qRegisterMetaType<Schedule>();
    m_environment = std::make_unique<BridgeTestEnvironment>();
    // When this check fails, Qt Test runs none of the test functions.
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgeCleaning::init()
{
    // updateSignalsOncePerSave switches groups and refusalsWithoutConfiguration ends with none
    // loaded, so the first group is loaded again when it is not the current one.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // Replaces edits a test left in the maintenance copy. Schedules already saved are not undone
    // here, which is why the schedule tests begin by clearing the list.
    QVERIFY(maintenance()->load());
}

void TestBridgeCleaning::cleanupTestCase()
{
    // Messages naming a qrc: path or a .qml file count as failures; others are ignored. They have
    // to be read before the environment that holds them is destroyed.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestBridgeCleaning::warningCleanings()
{
    bridge::maintenance::Cleaning cleaning(nullptr);
    QVERIFY(!cleaning.hasCalendarCleaningFeature());
    std::vector<WarningCleaning *> const warnings = configuration()->cleaningSettings()->handledWarningCleaningList();
    std::vector<kio::maintenance::Cleaning::Settings> const listed = cleaning.cleanings();
    // The loop pairs both lists by index, so equal sizes are checked first; a mismatch ends the
    // test before an index can run past the end.
    QCOMPARE(listed.size(), warnings.size());
    // With an empty list the loop would compare nothing and the test would still pass.
    QVERIFY(!listed.empty());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        QCOMPARE(listed[i].enabled, warnings[i]->enable());
        QCOMPARE(listed[i].deltaTime, std::int64_t(warnings[i]->deltaTime()));
        QCOMPARE(listed[i].deltaCup, warnings[i]->deltaCup());
        QCOMPARE(listed[i].machineBlock, warnings[i]->machineBlock());
        QCOMPARE(int(listed[i].type),
            int(bridge::maintenance::RinsingTypeConverter::toExternalOrThrow(warnings[i]->module())));
        // Day, time and calendar option are expected to be the same constants for every warning,
        // whatever the core object holds.
        QCOMPARE(int(listed[i].days), 7);
        QVERIFY(listed[i].time.isNull());
        QCOMPARE(listed[i].calendarOption, 0);
    }
}

void TestBridgeCleaning::typeTable()
{
    using Types = bridge::maintenance::RinsingTypeConverter;
    // The two enumerations are numbered differently, so a plain cast will not do: multicup is 15
    // here but 14 in the core, as the texts in setRinsingData_data show.
    QCOMPARE(int(Types::toExternalOrThrow(CleaningSettings::RinsingMulticup)), 15);
    QCOMPARE(int(Types::toExternalOrThrow(CleaningSettings::RinsingNotValid)), 16);
    QCOMPARE(int(Types::toExternalOrThrow(CleaningSettings::RinsingSyrup)), 12);
    // Types 13 and 14 have no core counterpart. The Opt form answers with an empty optional; other
    // tests use the same type 13 to provoke std::invalid_argument.
    QVERIFY(!Types::toInternalOpt(RinsingType(13)));
    QVERIFY(!Types::toInternalOpt(RinsingType(14)));
    using Days = bridge::maintenance::RinsingDaysConverter;
    QCOMPARE(Days::toInternalOrThrow(RinsingDays::Monday), TimeCleaning::Monday);
    QCOMPARE(Days::toInternalOrThrow(RinsingDays::WeekendDays), TimeCleaning::WeekendDays);
    // 10 is the core's number for the weekend, not the bridge's. A converter that merely cast the
    // number would wrongly accept it.
    QVERIFY(!Days::toInternalOpt(RinsingDays(10)));
}

void TestBridgeCleaning::startCleaning()
{
    bridge::maintenance::Cleaning cleaning(nullptr);
    QVERIFY_EXCEPTION_THROWN(cleaning.startCleaning(RinsingType(13), 10u), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(cleaning.startCleaning(RinsingType(14), nonstd::nullopt), std::invalid_argument);
    // Started or refused by the machine, the call answers what the machine answered, and its module is the type.
    m_environment->gui().enterState(6);
    bool const started = cleaning.startCleaning(RinsingType::CompleteMachine, nonstd::nullopt);
    if (started)
        QCOMPARE(machine()->rinsingModule(), CleaningSettings::RinsingCompleteMachine);
    // Waits up to 20 seconds, with events being processed, so that a rinse started here does not
    // run on into the next test.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isRinsing(), 20000);
}

void TestBridgeCleaning::rinsingDataOnAndOff()
{
    bridge::maintenance::AutomaticRinsing rinsing(nullptr);
    maintenance()->clearTimesCleaning();
    maintenance()->setIsAutomaticCleaning(false);
    // An empty optional means that automatic cleaning is off. Nothing is saved in this test, so
    // these answers come from the maintenance copy.
    QVERIFY(!rinsing.rinsingData());
    TimeCleaning entry;
    entry.setDay(TimeCleaning::Friday);
    entry.setHour(6);
    entry.setMinute(30);
    entry.setModule(CleaningSettings::RinsingMixer);
    entry.setDbId(-1);
    maintenance()->addTimeCleaning(&entry);
    // The switch follows the entry on purpose. Switching on an empty list puts in a default rinse,
    // and the list would then hold more than this one entry.
    maintenance()->setIsAutomaticCleaning(true);
    Schedule const data = rinsing.rinsingData();
    QVERIFY(data);
    QCOMPARE(data->size(), std::size_t(1));
    QCOMPARE(data->at(0).type, RinsingType::Mixer);
    QCOMPARE(data->at(0).days, RinsingDays::Friday);
    QCOMPARE(data->at(0).time, QTime(6, 30, 0, 0));
    // Discards the unsaved entry and switch by loading the copy again.
    QVERIFY(maintenance()->load());
}

void TestBridgeCleaning::setRinsingData_data()
{
    QTest::addColumn<bool>("onBefore");
    QTest::addColumn<Schedule>("given");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QStringList>("expected");
    using namespace bridgecleaning;
    std::vector<Rinsing> const two { rinsing(RinsingType::Mixer, RinsingDays::Monday, 7, 15),
        rinsing(RinsingType::Multicup, RinsingDays::WeekendDays, 22, 5) };
    // Core numbers, in the order given: mixer 1 on Monday 1, multicup 14 on the weekend 10.
    QStringList const twoTexts { "1 1 07:15", "14 10 22:05" };
    QTest::newRow("value, on before") << true << Schedule(two) << false << twoTexts;
    // The given entries only: no default rinse ahead of them.
    QTest::newRow("value, off before") << false << Schedule(two) << false << twoTexts;
    // Switched on with no entry, the copy's own default (complete machine, today, now) stands alone.
    QTest::newRow("empty list, off before")
        << false << Schedule(std::vector<Rinsing>()) << false << QStringList { "default" };
    // Unlike an empty list, which switches cleaning on with the default rinse, an empty optional
    // switches it off and leaves no entries.
    QTest::newRow("empty optional") << true << Schedule() << false << QStringList();
    std::vector<Rinsing> badFirst = two;
    badFirst[0].days = RinsingDays(12);
    QTest::newRow("bad day first") << true << Schedule(badFirst) << true << QStringList();
    // The bad entry comes after a good one, so the row shows whether the good one was applied
    // before the conversion failed.
    std::vector<Rinsing> badSecond = two;
    badSecond[1].type = RinsingType(13);
    QTest::newRow("bad module second") << false << Schedule(badSecond) << true << QStringList();
}

void TestBridgeCleaning::setRinsingData()
{
    QFETCH(bool, onBefore);
    QFETCH(Schedule, given);
    QFETCH(bool, throws);
    QFETCH(QStringList, expected);
    // The state before: one stored rinse, automatic cleaning on or off.
    maintenance()->clearTimesCleaning();
    TimeCleaning before;
    before.setDay(TimeCleaning::Sunday);
    before.setHour(3);
    before.setMinute(0);
    before.setModule(CleaningSettings::RinsingBrewer);
    before.setDbId(-1);
    maintenance()->addTimeCleaning(&before);
    maintenance()->setIsAutomaticCleaning(onBefore);
    // The starting state is saved so that the file, too, has something to be compared with after a
    // refused call.
    QVERIFY(maintenance()->save());
    QStringList const storedBefore
        = bridgecleaning::texts(configuration()->cleaningSettings()->automaticCleaningList());
    QStringList const copyBefore = bridgecleaning::texts(maintenance()->timeCleaningList());
    QString const switchBefore = storedSwitch();
    QStringList const fileBefore = storedSchedule();
    QCOMPARE(switchBefore, onBefore ? QStringLiteral("1") : QStringLiteral("0"));
    // Brewer is 2 and Sunday 7. The entry is expected in the file even when the switch is off.
    QCOMPARE(fileBefore, QStringList { "2 7 03:00" });

    bridge::maintenance::AutomaticRinsing rinsing(nullptr);
    // The spy is attached after the save above, so its count covers the setRinsingData call alone.
    QSignalSpy updated(&rinsing, &kio::maintenance::AutomaticRinsing::automaticCleaningsUpdated);
    if (throws) {
        QVERIFY_EXCEPTION_THROWN(rinsing.setRinsingData(given), std::invalid_argument);
        // Nothing changed, nothing saved.
        QCOMPARE(bridgecleaning::texts(maintenance()->timeCleaningList()), copyBefore);
        QCOMPARE(maintenance()->isAutomaticCleaning(), onBefore);
        QCOMPARE(bridgecleaning::texts(configuration()->cleaningSettings()->automaticCleaningList()), storedBefore);
        QCOMPARE(storedSwitch(), switchBefore);
        QCOMPARE(storedSchedule(), fileBefore);
        QCOMPARE(updated.count(), 0);
        return;
    }
    QVERIFY(rinsing.setRinsingData(given));
    QCOMPARE(updated.count(), 1);
    // What counts is whether the optional holds a list, not whether that list has entries: an
    // empty list still means on.
    QCOMPARE(maintenance()->isAutomaticCleaning(), bool(given));
    QCOMPARE(configuration()->cleaningSettings()->enableAutomaticCleaning(), bool(given));
    QStringList copy = bridgecleaning::texts(maintenance()->timeCleaningList());
    QStringList stored = bridgecleaning::texts(configuration()->cleaningSettings()->automaticCleaningList());
    // The default rinse takes its day and time from the moment of the run, so the table cannot
    // spell it out. Checked instead are its module, 0 for the complete machine, and that the
    // configuration holds the same entry.
    if (expected == QStringList { "default" }) {
        QCOMPARE(copy.size(), 1);
        QVERIFY2(copy.at(0).startsWith(QStringLiteral("0 ")), qPrintable(copy.at(0)));
        QCOMPARE(stored, copy);
    } else {
        QCOMPARE(copy, expected);
        QCOMPARE(stored, expected);
    }
    // The file and the machine's timers hold the same schedule; no timer waits while the switch is off.
    copy.sort();
    QCOMPARE(storedSwitch(), given ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(storedSchedule(), copy);
    QCOMPARE(timerSchedule(), given ? copy : QStringList());
    Schedule const readBack = rinsing.rinsingData();
    QCOMPARE(bool(readBack), bool(given));
    // For an empty list the read-back holds the one default rinse, so comparing sizes would set 1
    // against 0. Those rows are covered by the checks above.
    if (given && !given->empty()) {
        QCOMPARE(readBack->size(), given->size());
        for (std::size_t i = 0; i < given->size(); ++i) {
            QCOMPARE(readBack->at(i).type, given->at(i).type);
            QCOMPARE(readBack->at(i).days, given->at(i).days);
            QCOMPARE(readBack->at(i).time, given->at(i).time);
        }
    }
}

void TestBridgeCleaning::updateSignalsOncePerSave()
{
    bridge::maintenance::Cleaning cleaning(nullptr);
    bridge::maintenance::AutomaticRinsing rinsing(nullptr);
    bridge::maintenance::InactivityCleaning inactivity(nullptr);
    QSignalSpy warnings(&cleaning, &kio::maintenance::Cleaning::warningCleaningsUpdated);
    QSignalSpy automatic(&rinsing, &kio::maintenance::AutomaticRinsing::automaticCleaningsUpdated);
    QSignalSpy inactive(&inactivity, &kio::maintenance::InactivityCleaning::inactivitiyCleaningUpdated);
    // Each accessor follows the configuration loaded after it, once.
    for (int round = 0; round < 2; ++round) {
        // The group loads at the end of the previous round may have been signalled too. Clearing
        // the spies keeps them out of this round's counts.
        warnings.clear();
        automatic.clear();
        inactive.clear();
        // Fetched anew in each round, since the loads below replace the configuration the previous
        // pointer came from.
        CleaningSettings *const settings = configuration()->cleaningSettings();
        // The warning and inactivity signals are emitted directly, while the automatic one results
        // from a real save of the maintenance copy.
        emit settings->saveWarningCleaningSettings();
        emit settings->saveInactivityCleaningSettings();
        QVERIFY(maintenance()->save());
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(automatic.count(), 1);
        QCOMPARE(inactive.count(), 1);
        // Going to the second group and back gives the accessors a newly loaded configuration. In
        // the next round, a lost connection would count 0 and a doubled one 2.
        QVERIFY(m_environment->loadSecondGroup());
        QVERIFY(m_environment->loadFirstGroup());
    }
}

void TestBridgeCleaning::inactivityCleanings()
{
    bridge::maintenance::InactivityCleaning inactivity(nullptr);
    // The leading colons pick the core's class, which shares its name with the bridge accessor
    // used above.
    QList<::InactivityCleaning *> const core = configuration()->cleaningSettings()->inactivityCleanings();
    std::vector<kio::maintenance::InactivityCleaning::Settings> const listed = inactivity.cleanings();
    QCOMPARE(int(listed.size()), core.size());
    for (int i = 0; i < core.size(); ++i) {
        QCOMPARE(
            int(listed[i].type), int(bridge::maintenance::RinsingTypeConverter::toExternalOrThrow(core[i]->module())));
        QCOMPARE(listed[i].enabled, core[i]->enable());
        QCOMPARE(listed[i].time, core[i]->time());
        QCOMPARE(listed[i].dose, core[i]->dose());
    }
}

void TestBridgeCleaning::refusalsWithoutConfiguration()
{
    bridge::maintenance::Cleaning cleaning(nullptr);
    bridge::maintenance::InactivityCleaning inactivity(nullptr);
    // The accessors were created while a group was loaded, so they have to notice that it has gone
    // since.
    QVERIFY(m_environment->unloadGroup());
    LogCatcher catcher;
    QVERIFY(cleaning.cleanings().empty());
    QVERIFY(inactivity.cleanings().empty());
    // The expected text begins with the method's full signature, so a change to its name,
    // namespace or return type has to be repeated here.
    QVERIFY(catcher.contains(QStringLiteral("virtual std::vector<kio::maintenance::Cleaning::Settings> "
                                            "bridge::maintenance::Cleaning::cleanings() const Configuration is not "
                                            "loaded. Operation canceled."),
        LogLevel::Warning));
    QVERIFY(catcher.contains(QStringLiteral("virtual std::vector<kio::maintenance::InactivityCleaning::Settings> "
                                            "bridge::maintenance::InactivityCleaning::cleanings() const Configuration "
                                            "is not loaded. Operation canceled."),
        LogLevel::Warning));
    // The maintenance copy answers that nothing was stored.
    bridge::maintenance::AutomaticRinsing rinsing(nullptr);
    QVERIFY(!rinsing.setRinsingData(Schedule()));
}

void TestBridgeCleaning::refusedStoreAnswersFalse()
{
    maintenance()->clearTimesCleaning();
    maintenance()->setIsAutomaticCleaning(false);
    QVERIFY(maintenance()->save());
    QCOMPARE(storedSchedule(), QStringList());
    // The file refuses every new timed cleaning, as a store that fails does.
    QVERIFY(executeOnGroupFile(QStringLiteral("CREATE TRIGGER refuse_time_cleaning BEFORE INSERT ON Time_Cleaning "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    bridge::maintenance::AutomaticRinsing rinsing(nullptr);
    bool const answer = rinsing.setRinsingData(
        Schedule(std::vector<Rinsing> { bridgecleaning::rinsing(RinsingType::Mixer, RinsingDays::Tuesday, 9, 45) }));
    // Dropped before the answer is checked, because a failing QVERIFY leaves the test at once and
    // the trigger would stay in the group file.
    QVERIFY(executeOnGroupFile(QStringLiteral("DROP TRIGGER refuse_time_cleaning")));
    QVERIFY(!answer);
    QCOMPARE(storedSchedule(), QStringList());
    // Once the file takes it again, the same schedule is stored once, and the answer says so: the entry the
    // failed store left unsaved is not stored beside it.
    QVERIFY(rinsing.setRinsingData(
        Schedule(std::vector<Rinsing> { bridgecleaning::rinsing(RinsingType::Mixer, RinsingDays::Tuesday, 9, 45) })));
    // The query does not merge equal rows, so an entry stored twice would appear here as two
    // identical texts.
    QCOMPARE(storedSchedule(), QStringList { "1 2 09:45" });
    QCOMPARE(storedSwitch(), QStringLiteral("1"));
}

// Supplies main(). The generated moc file included below is needed because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TestBridgeCleaning)

#include "tst_bridgecleaning.moc"
