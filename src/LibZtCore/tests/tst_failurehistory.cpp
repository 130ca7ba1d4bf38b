/*
 * Checks how Machine gathers the events of its failures into one history, filters them by failure
 * and by date, and turns them into lines for export and display. Fixture stores four events on
 * three failures under a fixed clock, and the tests compare complete lists, so order, selection
 * and text are all covered. Without a configuration the whole failure table is searched; the last
 * test loads one and shows that only the failures available on its machine remain. Events are
 * stored as milliseconds but read back as local day and hour, so the time zone is fixed before the
 * first test.
 */
#include "HardwareEnvironment.h"
#include "LoadedGroupFixture.h"
#include "TestCatalogues.h"
#include "TestClock.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "translation/Translator.h"

#include <QTest>

using F = FailureCommonList;

namespace {

// Builds a local time on the given day of December 2026. Fixture::events() converts back through
// local time as well, so day and hour survive the round trip.
qint64 at(int day, int hour) { return QDateTime(QDate(2026, 12, day), QTime(hour, 0)).toMSecsSinceEpoch(); }

// A machine without configuration (its whole failure table is searched) with a history on three failures,
// today being 16 December 2026.
class Fixture
{
public:
    Fixture()
        : core(options())
        , clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)))
    {
        // The tray event lies between the two water events in time. A result grouped by failure
        // would therefore differ from one sorted by time, and filters() would notice.
        Machine *hub = machine();
        hub->failure(F::FailureEmptyWater)->addToHistory(at(10, 8), true, 0);
        hub->failure(F::FailureEmptyWater)->addToHistory(at(12, 9), false, 0);
        hub->failure(F::FailureDripTrayFull)->addToHistory(at(11, 10), true, 0);
        // The module error is one of the multi-cup failures, so these are initialised before it
        // receives an event.
        hub->initMulticupFailures();
        // The last argument is the event's value. lines() expects detailsStr() to turn 221 into a
        // text, while the events with 0 show no details.
        hub->failure(F::FailureMCDModuleError)->addToHistory(at(12, 11), true, 221);
    }
    // Static because it is called in the initialiser list, before any member exists. Only the
    // machine module is requested.
    static CoreEnvironmentOptions options()
    {
        CoreEnvironmentOptions made;
        made.coreModules = CoreEnvironment::MachineModule;
        return made;
    }
    Machine *machine() const { return core.environment()->machine(); }
    // Each event as day.hour, failure id and A (active) or S (solved).
    QStringList events(int filter, QString const &start, QString const &stop) const
    {
        // Reduces each event to a short text, so that a failed comparison shows readable entries
        // and the whole order can be checked at once.
        QStringList made;
        for (Machine::FailureEventExtended const &event :
            machine()->filterFailureEvents(F::FailureID(filter), start, stop)) {
            QDateTime const time = QDateTime::fromMSecsSinceEpoch(event.time);
            made << QStringLiteral("%1.%2 %3 %4")
                        .arg(time.date().day())
                        .arg(time.time().hour())
                        .arg(event.failure->id())
                        .arg(event.active ? 'A' : 'S');
        }
        return made;
    }

    // Members are created in the order declared here and destroyed in reverse: the environment
    // comes before the clock and outlives it.
    CoreEnvironmentFixture core;
    TestClock clock;
};

} // namespace

// The failure history of the technician's page and of the export.
class TestFailureHistory : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The expected texts contain local hours, which must not depend on
    // the zone of the machine running the tests.
    void initTestCase() { TestClock::useZoneWithoutSummerTime(); }
    void filters_data();
    void filters();
    void lines();
    void translatedLines();
    void availableFailuresOnly();
};

void TestFailureHistory::filters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QStringList>("events");

    // FailureMaxUUID as the filter stands for every failure.
    int const all = F::FailureMaxUUID;
    QString const water = QString::number(F::FailureEmptyWater);
    QString const tray = QString::number(F::FailureDripTrayFull);
    QString const module = QString::number(F::FailureMCDModuleError);
    // Interleaved by time, newest first, not grouped by failure.
    QStringList const every { "12.11 " + module + " A", "12.9 " + water + " S", "11.10 " + tray + " A",
        "10.8 " + water + " A" };
    QTest::newRow("everything") << all << ""
                                << "" << every;
    QTest::newRow("one failure") << int(F::FailureEmptyWater) << ""
                                 << "" << QStringList { "12.9 " + water + " S", "10.8 " + water + " A" };
    // The failure exists but has no event, so the result is empty. This differs from the unknown
    // id below, which does not narrow the search.
    QTest::newRow("a failure without history") << int(F::FailureMustClean) << ""
                                               << "" << QStringList {};
    // An unknown filter (the page's empty value) means every failure.
    QTest::newRow("unknown failure") << 0 << ""
                                     << "" << every;
    // Dates are written day first and both ends are included. The same date as start and stop
    // covers the whole day, so the events at 9:00 and at 11:00 are both found.
    QTest::newRow("one day") << all << "12/12/2026"
                             << "12/12/2026" << QStringList { "12.11 " + module + " A", "12.9 " + water + " S" };
    QTest::newRow("from a date") << all << "11/12/2026"
                                 << ""
                                 << QStringList { "12.11 " + module + " A", "12.9 " + water + " S",
                                        "11.10 " + tray + " A" };
    // The stop date includes its own day: the event of 11 December at 10:00 is kept, those of the
    // 12th are not.
    QTest::newRow("up to a date") << all << ""
                                  << "11/12/2026" << QStringList { "11.10 " + tray + " A", "10.8 " + water + " A" };
    // The range lies after the last event of 12 December and before the fixed "today" of the 16th.
    QTest::newRow("dates matching nothing") << all << "13/12/2026"
                                            << "15/12/2026" << QStringList {};
    // An unreadable start excludes nothing; an unreadable stop excludes everything.
    QTest::newRow("unreadable start") << all << "2026-12-12"
                                      << "" << every;
    QTest::newRow("unreadable stop") << all << ""
                                     << "yesterday" << QStringList {};
}

void TestFailureHistory::filters()
{
    QFETCH(int, filter);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QStringList, events);

    // A new fixture for each row gives each one the same four events.
    Fixture fixture;
    QCOMPARE(fixture.events(filter, start, stop), events);
}

// Plain lines for the export, coloured lines for the page, both with the details text.
void TestFailureHistory::lines()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    QString const details = machine->failure(F::FailureMCDModuleError)->detailsStr(221);
    // Makes sure that there is a details text at all; with an empty one the lines below would not
    // show whether it is printed.
    QVERIFY(!details.isEmpty());
    QString const module = machine->failure(F::FailureMCDModuleError)->translatedName();
    // A line is date, name, details and state joined by single spaces, so empty details leave two
    // spaces before the state. The parentheses keep the commas of the list from splitting the
    // macro arguments.
    QCOMPARE(machine->failuresHistoryExport(),
        (QStringList { "12/12/2026, 11:00 " + module + " " + details + " ACTIVE", "12/12/2026, 09:00 No water  SOLVED",
            "11/12/2026, 10:00 Drip Tray full  ACTIVE", "10/12/2026, 08:00 No water  ACTIVE" }));
    // The start date drops the event of 10 December. The solved event is shown in green, the
    // active one below in red.
    QCOMPARE(machine->failuresHistory(F::FailureEmptyWater, QStringLiteral("12/12/2026"), QString()),
        QStringList { "<font color=\"green\"> 12/12/2026, 09:00 No water  SOLVED </font>" });
    QCOMPARE(machine->failuresHistory(F::FailureMCDModuleError, QString(), QString()),
        QStringList { "<font color=\"red\"> 12/12/2026, 11:00 " + module + " " + details + " ACTIVE </font>" });
}

// Names and states follow the technician's language.
void TestFailureHistory::translatedLines()
{
    Fixture fixture;
    QVERIFY(installTestCatalogues(*fixture.core.environment()));
    // The events were stored before the language changed, so the Italian text shows that names and
    // states are looked up when the lines are made and not when the event is recorded.
    fixture.core.environment()->translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(fixture.machine()->failuresHistory(F::FailureEmptyWater, QString(), QString()),
        (QStringList { "<font color=\"green\"> 12/12/2026, 09:00 Manca acqua  RISOLTO </font>",
            "<font color=\"red\"> 10/12/2026, 08:00 Manca acqua  ATTIVO </font>" }));
}

// With a configuration only the failures of its machine are searched.
void TestFailureHistory::availableFailuresOnly()
{
    LoadedGroupFixture::Options options;
    // Again only the machine module, but this fixture also brings a configuration, which is made
    // current below.
    options.core.coreModules = CoreEnvironment::MachineModule;
    LoadedGroupFixture group(options);
    group.makeCurrent(group.configuration());
    TestClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    Machine *machine = group.environment()->machine();
    Failure *water = machine->failure(F::FailureEmptyWater);
    // Sets the model list so that this failure belongs to the machine. It has to happen before
    // setListAvailableFailure(), which builds the list from what is available at that moment.
    water->appendMachineModel({ HardwareEnvironment::NewFenzo });
    water->addToHistory(at(10, 8), true, 0);
    // A multi-cup failure belongs to another model.
    machine->initMulticupFailures();
    // This event is stored like the other one, so its absence from the export can only come from
    // the filter on available failures.
    machine->failure(F::FailureMCDModuleError)->addToHistory(at(12, 11), true, 221);
    PhysicalMachine *physical = group.configuration()->physicalMachine();
    physical->setListAvailableFailure();
    // Checks both sides of the precondition first. If the export below is wrong, these lines tell
    // whether the list of available failures or the search is the cause.
    QVERIFY(physical->availableFailures().contains(machine->failure(F::FailureEmptyWater)));
    QVERIFY(!physical->availableFailures().contains(machine->failure(F::FailureMCDModuleError)));
    QCOMPARE(machine->failuresHistoryExport(), QStringList { "10/12/2026, 08:00 No water  ACTIVE" });
}

// Needs no display, and the moc include that follows belongs to the Q_OBJECT class defined above.
QTEST_GUILESS_MAIN(TestFailureHistory)
#include "tst_failurehistory.moc"
