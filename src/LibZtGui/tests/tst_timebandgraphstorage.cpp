/*
 * Runs both graphs over a real configuration group: storeBands() puts a known week into the
 * settings and the group file, a graph built afterwards loads it, and the results are compared as
 * short text lines. shown() tells what the graph displays, described() what the settings hold in
 * memory and fileRows() what the file holds, so a test can see which of the three has changed. A
 * graph reads the week and the current day when it is constructed, so the clock and the bands must
 * be set first; after later changes to the stored list it needs reloadSettings(). Configuration,
 * module flags and database triggers outlive a test, so scope guards restore them.
 */
#include "ConfigurationGroupFixture.h"
#include "GuiManagerFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "SqliteShell.h"
#include "TestClock.h"
#include "WeekBands.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "machine/EnergySavingTimer.h"
#include "machine/PaymentTimeBandTimer.h"
#include "machine/TimeBandDataSettings.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "timebandgraph/EnergySavingGraph.h"
#include "timebandgraph/PaymentTimeBandGraph.h"
#include "timebandgraph/TimeBandDay.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// Lets QTest carry the type in data columns and QFETCH. The macro must stand outside any namespace
// and before the first use of the type as a column.
Q_DECLARE_METATYPE(Bands)

namespace {

// "day|h:mm|mode" of each state of the shown week, Monday first.
QStringList shown(AbstractTimeBandGraph *graph)
{
    QStringList result;
    // A day without states adds nothing, so an empty week gives an empty list. Hours are not
    // padded: six o'clock appears as "6:00" here but as "06:00:00" in described().
    for (TimeBandDay const *day : graph->days()) {
        for (AbstractTimeBandState const *state : day->states())
            result.append(QStringLiteral("%1|%2|%3")
                              .arg(day->day())
                              .arg(state->time().toString(QStringLiteral("h:mm")))
                              .arg(state->mode()));
    }
    return result;
}

// Seconds are included so that a time which was not snapped to the grid shows up, such as
// 10:07:30. The order is that of the list itself, which makes the sorting by the settings part of
// each comparison.
QStringList described(QList<TimeBandDataSettings *> const &entries)
{
    QStringList result;
    for (TimeBandDataSettings const *entry : entries)
        result.append(QStringLiteral("%1|%2|%3")
                          .arg(entry->day())
                          .arg(entry->begin().toString(QStringLiteral("hh:mm:ss")))
                          .arg(entry->value()));
    return result;
}

// The same text as described() gives, from the rows of the group file.
QString storedQuery(bool payment, int owner)
{
    // The two kinds have their own table, mode column and owner column. The first arg() call fills
    // %1 to %3 in one pass and leaves %4 for the owner's id. The time column holds milliseconds
    // since midnight, so expected texts go through asRows() before they are compared.
    return QStringLiteral("SELECT day || '|' || time || '|' || %1 FROM %2 WHERE %3 = %4 ORDER BY CAST(day AS "
                          "INTEGER), time")
        .arg(payment ? QStringLiteral("mode") : QStringLiteral("energy_mode"),
            payment ? QStringLiteral("Payment_Saving_State") : QStringLiteral("Energy_Saving_State"),
            payment ? QStringLiteral("id_payment_settings") : QStringLiteral("id_energy_saving_settings"))
        .arg(owner);
}

// Turns the text of described() into that of the file by replacing the time with milliseconds
// since midnight: "1|06:00:00|1" becomes "1|21600000|1", as 6 × 3600 × 1000 = 21600000.
QStringList asRows(QStringList const &entries)
{
    QStringList rows;
    for (QString const &entry : entries) {
        QStringList const parts = entry.split('|');
        int const ms = QTime(0, 0).msecsTo(QTime::fromString(parts.at(1), QStringLiteral("hh:mm:ss")));
        rows.append(QStringLiteral("%1|%2|%3").arg(parts.at(0)).arg(ms).arg(parts.at(2)));
    }
    return rows;
}

// A state of the shown week: its day and its index in that day.
struct Place
{
    // Numbered as in Qt::DayOfWeek, 1 for Monday to 7 for Sunday.
    int day;
    // Counts from 0 in the order of the times within the day.
    int index;
};

} // namespace

// Stands after the unnamed namespace is closed, because the macro specialises a template of the
// global namespace.
Q_DECLARE_METATYPE(Place)

// Loading a stored week into the graph, the cyclic walk through the week, the reduced saving with its result,
// the comparison with the stored week and the failures, over a real configuration group: what is saved is
// read back from the group file and through the machine's time-band timers.
class TestTimeBandGraphStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadingSnapsAndFilters();
    void cyclicWalk_data();
    void cyclicWalk();
    void reducedSaving_data();
    void reducedSaving();
    void savedWeekReachesTheTimers();
    void initialStateFollowsEdits();
    void withoutConfiguration();
    void failedSaveKeepsTheStoredList_data();
    void failedSaveKeepsTheStoredList();
    void paymentModuleOffSavesNothing();
    void configurationChangeReloadsToday();

private:
    // Fetched anew at each call, as the configuration can be reset and set again during a test.
    EnergySavingSettings *energy() const
    {
        return m_fixture->configuration()->machineSettings()->energySavingSettings();
    }
    PaymentSettings *payment() const { return m_fixture->configuration()->paymentSettings(); }
    // Replaces the stored list in memory and in the group file.
    void storeBands(bool payment, Bands const &bands);
    QStringList fileRows(bool payment) const;
    bool sql(QString const &statement) const;

    std::unique_ptr<GuiManagerFixture> m_fixture;
    // Rebuilt for every test by init(). Declared after the fixture, so it is also destroyed before
    // it.
    std::unique_ptr<TestClock> m_clock;
};

void TestTimeBandGraphStorage::initTestCase()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestTimeBandGraphStorage::cleanupTestCase()
{
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

// Runs before each test function and each data row, so a clock moved by one test does not reach
// the next.
void TestTimeBandGraphStorage::init()
{
    // Wednesday 10:00.
    m_clock = std::make_unique<TestClock>(weekAt(3, 10));
}

void TestTimeBandGraphStorage::cleanup()
{
    // Pending deletions are carried out while the test's clock is still in place; only then is the
    // clock removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_clock.reset();
}

// Adds the bands exactly as given, without snapping or checking them, so a test can also store odd
// times and a day 0. A failed check in here marks the test as failed but returns only to the
// caller, which goes on.
void TestTimeBandGraphStorage::storeBands(bool payment, Bands const &bands)
{
    QObject *settings = payment ? static_cast<QObject *>(this->payment()) : energy();
    auto const add = [&](TimeBandDataSettings *entry) {
        if (payment)
            this->payment()->addState(entry);
        else
            energy()->addState(entry);
    };
    // Copied before clearStates() empties the list, since the entries could not be reached through
    // it afterwards.
    QList<TimeBandDataSettings *> const old = payment ? this->payment()->states() : energy()->states();
    if (payment)
        this->payment()->clearStates();
    else
        energy()->clearStates();
    // Deletes the old entries at once and not later, so that tests counting the children of the
    // settings find just the new ones.
    qDeleteAll(old);
    // Each new entry gets the settings as parent, which is also the ownership the tests expect of
    // entries made by save().
    for (Band const &band : bands)
        add(new TimeBandDataSettings(band.time, static_cast<Qt::DayOfWeek>(band.day), band.mode, settings));
    QVERIFY(payment ? m_fixture->configuration()->savePaymentSettings()
                    : m_fixture->configuration()->saveEnergySavingSettings());
}

// Reads the group file by its path through the shell helper, independent of the lists in memory.
// An error is logged as a warning, so the failed comparison that follows can be explained from the
// output.
QStringList TestTimeBandGraphStorage::fileRows(bool payment) const
{
    QString error;
    QString const text = sqliteshell::run(
        m_fixture->groupFile(), storedQuery(payment, payment ? this->payment()->dbId() : energy()->dbId()), &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return text.split('\n', Qt::SkipEmptyParts);
}

// Runs on the application's own database connection, unlike fileRows(). queryExecuted() is called
// whether or not the statement succeeded, and the result is left to the caller, because a scope
// guard cannot use QVERIFY in a useful way.
bool TestTimeBandGraphStorage::sql(QString const &statement) const
{
    ConfigurationGroupDatabase *database = m_fixture->configurationManager()->configurationGroup()->database();
    QSqlQuery query(database->db());
    bool const done = query.exec(statement);
    database->queryExecuted();
    return done;
}

// Times are snapped down to the quarter of an hour: 10:07:30 becomes 10:00, 20:44 becomes 20:30,
// and 23:59 becomes 23:45 and does not run into the next day. The two entries of day 0 belong to
// no day of the week and are not shown.
void TestTimeBandGraphStorage::loadingSnapsAndFilters()
{
    storeBands(false,
        { { 1, QTime(10, 7, 30), 1 }, { 2, QTime(23, 59), 2 }, { 3, QTime(6, 0), 0 }, { 0, QTime(8, 0), 1 },
            { 0, QTime(9, 0), 2 }, { 7, QTime(20, 44), 3 } });
    // Created before the graph, because the constructor already loads the week and logs the
    // warning checked below.
    LogLineCatcher log;
    EnergySavingGraph graph;
    QCOMPARE(graph.selectedDay(), Qt::Wednesday);
    QVERIFY(graph.isEnabled());
    QCOMPARE(shown(&graph), (QStringList { "1|10:00|1", "2|23:45|2", "3|6:00|0", "7|20:30|3" }));
    // The stored entries now hold the snapped times, the skipped ones included.
    QCOMPARE(described(energy()->states()),
        (QStringList {
            "0|08:00:00|1", "0|09:00:00|2", "1|10:00:00|1", "2|23:45:00|2", "3|06:00:00|0", "7|20:30:00|3" }));
    // The clock says Wednesday, which holds the single state at 6:00.
    QCOMPARE(graph.stateCountForCurrentDay(), 1);
    // The skipped entries are still stored, so the week differs from the stored one.
    QVERIFY(!graph.isInitialState());
    QVERIFY(anyContains(caughtMessages(log, LogLevel::Warning), QStringLiteral("invalid day")));

    // The same odd times without the day 0 entries. Since snapping also changes the stored
    // entries, the shown week equals the stored one after the reload, although the file was
    // written with other times.
    storeBands(false, { { 1, QTime(10, 7, 30), 1 }, { 2, QTime(23, 59), 2 } });
    QVERIFY(graph.reloadSettings());
    QVERIFY(graph.isInitialState());
}

// The week is a ring: after its last state comes its first. The firstOfMode column is the start of
// the run of equal modes around the state, found going back; skipEqual is the next state with
// another mode, found going forward.
void TestTimeBandGraphStorage::cyclicWalk_data()
{
    QTest::addColumn<Bands>("week");
    QTest::addColumn<Place>("state");
    QTest::addColumn<Place>("previous");
    QTest::addColumn<Place>("next");
    QTest::addColumn<Place>("firstOfMode");
    QTest::addColumn<Place>("skipEqual");

    // Modes 1, 0, 0, 1 in the order of the week. The two zeros form a run from Monday 22:00 to
    // Wednesday 8:00, and the ones form a run from Sunday over the week's end to Monday 6:00. From
    // Monday 6:00, the start of the run is therefore Sunday's state.
    Bands const spread { { 1, QTime(6, 0), 1 }, { 1, QTime(22, 0), 0 }, { 3, QTime(8, 0), 0 }, { 7, QTime(20, 0), 1 } };
    QTest::newRow("inside a day") << spread << Place { 1, 1 } << Place { 1, 0 } << Place { 3, 0 } << Place { 1, 1 }
                                  << Place { 7, 0 };
    QTest::newRow("run across days") << spread << Place { 3, 0 } << Place { 1, 1 } << Place { 7, 0 } << Place { 1, 1 }
                                     << Place { 7, 0 };
    QTest::newRow("across the week's end")
        << spread << Place { 1, 0 } << Place { 7, 0 } << Place { 1, 1 } << Place { 7, 0 } << Place { 1, 1 };
    QTest::newRow("last of the week") << spread << Place { 7, 0 } << Place { 3, 0 } << Place { 1, 0 } << Place { 7, 0 }
                                      << Place { 1, 1 };

    // All states lie on Thursday, so both neighbours of the first and the last are found in the
    // same day, once around the ring.
    Bands const oneDay { { 4, QTime(1, 0), 2 }, { 4, QTime(12, 0), 2 }, { 4, QTime(23, 0), 3 } };
    QTest::newRow("one day, wraps to its other end")
        << oneDay << Place { 4, 0 } << Place { 4, 2 } << Place { 4, 1 } << Place { 4, 0 } << Place { 4, 2 };
    QTest::newRow("one day, run across midnight")
        << oneDay << Place { 4, 2 } << Place { 4, 1 } << Place { 4, 0 } << Place { 4, 2 } << Place { 4, 0 };

    // With no other mode in the week, both searches must stop after one full round and give back
    // the state they started from, here Friday's.
    Bands const oneMode { { 2, QTime(5, 0), 1 }, { 5, QTime(7, 0), 1 } };
    QTest::newRow("one mode everywhere") << oneMode << Place { 5, 0 } << Place { 2, 0 } << Place { 2, 0 }
                                         << Place { 5, 0 } << Place { 5, 0 };
    QTest::newRow("single state") << Bands { { 6, QTime(9, 0), 2 } } << Place { 6, 0 } << Place { 6, 0 }
                                  << Place { 6, 0 } << Place { 6, 0 } << Place { 6, 0 };
}

void TestTimeBandGraphStorage::cyclicWalk()
{
    QFETCH(Bands, week);
    QFETCH(Place, state);
    storeBands(false, week);
    EnergySavingGraph graph;
    // Gives null for an index the day does not have, which is why the subject is checked before it
    // is used.
    auto const at = [&graph](Place const &place) {
        return graph.statesPerDay(static_cast<Qt::DayOfWeek>(place.day)).value(place.index);
    };
    AbstractTimeBandState *subject = at(state);
    QVERIFY(subject);
    QCOMPARE(graph.fromStateToDay(subject), graph.days().value(static_cast<Qt::DayOfWeek>(state.day)));
    QFETCH(Place, previous);
    QFETCH(Place, next);
    QFETCH(Place, firstOfMode);
    QFETCH(Place, skipEqual);
    QCOMPARE(graph.previousState(subject), at(previous));
    QCOMPARE(graph.nextState(subject), at(next));
    QCOMPARE(graph.firstOfThisModeState(subject), at(firstOfMode));
    QCOMPARE(graph.skipEqualState(subject), at(skipEqual));
    // Despite its name the method returns a state, the first of the week. Taking the day from
    // week.first() works because the test weeks are written in order.
    QCOMPARE(graph.firstDayFromMonday(), at(Place { week.first().day, 0 }));

    // A state that no day holds has no neighbours; null stays null.
    std::unique_ptr<AbstractTimeBandState> loose(graph.createState(1, QTime(3, 0), &graph));
    QCOMPARE(graph.fromStateToDay(loose.get()), nullptr);
    QCOMPARE(graph.previousOrnextState(loose.get(), true), nullptr);
    QCOMPARE(graph.previousOrnextState(loose.get(), false), nullptr);
    QCOMPARE(graph.firstOfThisModeState(nullptr), nullptr);
    QCOMPARE(graph.skipEqualState(nullptr), nullptr);
}

// A state is dropped when the one before it on the weekly ring has the same mode. The result is 1
// plus the number of dropped states, so 1 means stored unchanged; 0 is left for a failed save.
void TestTimeBandGraphStorage::reducedSaving_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<Bands>("week");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("result");

    for (bool const payment : { false, true }) {
        char const *kind = payment ? "price" : "energy";
        QTest::addRow("%s: two changes", kind) << payment << Bands { { 1, QTime(6, 0), 1 }, { 1, QTime(22, 0), 0 } }
                                               << QStringList { "1|06:00:00|1", "1|22:00:00|0" } << 1;
        QTest::addRow("%s: repeated inside a day", kind)
            << payment << Bands { { 1, QTime(6, 0), 1 }, { 1, QTime(8, 0), 1 }, { 1, QTime(22, 0), 0 } }
            << QStringList { "1|06:00:00|1", "1|22:00:00|0" } << 2;
        // Monday 0:00 follows Sunday 20:00 on the ring and has the same mode 0, so it is dropped
        // even though it is the first state of the week.
        QTest::addRow("%s: Monday repeats Sunday", kind)
            << payment << Bands { { 1, QTime(0, 0), 0 }, { 1, QTime(8, 0), 1 }, { 7, QTime(20, 0), 0 } }
            << QStringList { "1|08:00:00|1", "7|20:00:00|0" } << 2;
        QTest::addRow("%s: run through the week's end", kind)
            << payment << Bands { { 1, QTime(6, 0), 1 }, { 1, QTime(22, 0), 0 }, { 2, QTime(6, 0), 1 } }
            << QStringList { "1|22:00:00|0", "2|06:00:00|1" } << 2;
        // Tuesday repeats Saturday's mode across the week's end, Wednesday 7:00 repeats Tuesday
        // and Saturday repeats Friday. Three of the five are dropped, which gives 1 + 3 = 4.
        QTest::addRow("%s: repeated across days", kind)
            << payment
            << Bands { { 2, QTime(7, 0), 2 }, { 3, QTime(7, 0), 2 }, { 3, QTime(19, 0), 3 }, { 5, QTime(7, 0), 2 },
                   { 6, QTime(1, 0), 2 } }
            << QStringList { "3|19:00:00|3", "5|07:00:00|2" } << 4;
        // Every state repeats the one before it, so the rule alone would leave nothing. The first
        // of the week is kept: two dropped, result 3.
        QTest::addRow("%s: one mode everywhere", kind)
            << payment << Bands { { 2, QTime(9, 0), 3 }, { 4, QTime(9, 0), 3 }, { 7, QTime(23, 45), 3 } }
            << QStringList { "2|09:00:00|3" } << 3;
        // An empty week is stored as one state, Monday 0:00 in mode 0. Nothing was dropped, so the
        // result is 1.
        QTest::addRow("%s: empty week", kind) << payment << Bands {} << QStringList { "1|00:00:00|0" } << 1;
    }
}

void TestTimeBandGraphStorage::reducedSaving()
{
    QFETCH(bool, payment);
    QFETCH(Bands, week);
    QFETCH(QStringList, stored);
    QFETCH(int, result);
    storeBands(payment, week);
    std::unique_ptr<AbstractTimeBandGraph> graph;
    if (payment)
        graph = std::make_unique<PaymentTimeBandGraph>();
    else
        graph = std::make_unique<EnergySavingGraph>();
    // An empty week is exempt from this check, as the graph need not count as unchanged then.
    QVERIFY(graph->isInitialState() || week.isEmpty());
    // Turns null by itself when the entry is deleted. For the empty week it is null from the
    // start, and the check further down holds trivially.
    QPointer<TimeBandDataSettings> replaced
        = payment ? this->payment()->states().value(0) : energy()->states().value(0);
    // Attached after the graph has loaded, so it counts only what happens from save() on.
    QSignalSpy compared(graph.get(), &AbstractTimeBandGraph::isInitialStateChanged);

    QCOMPARE(graph->save(), result);
    QVERIFY(!compared.isEmpty());
    QList<TimeBandDataSettings *> const entries = payment ? this->payment()->states() : energy()->states();
    QCOMPARE(described(entries), stored);
    // The list in memory and the rows in the file are checked separately, as either could be right
    // without the other.
    QCOMPARE(fileRows(payment), asRows(stored));
    QObject *settings = payment ? static_cast<QObject *>(this->payment()) : energy();
    for (TimeBandDataSettings const *entry : entries)
        QCOMPARE(entry->parent(), settings);
    // The replaced entries go once the event loop has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!replaced);
    // Neither the replaced entries nor any made along the way may stay behind as children of the
    // settings.
    QCOMPARE(
        settings->findChildren<TimeBandDataSettings *>(QString(), Qt::FindDirectChildrenOnly).size(), entries.size());
    // Saving an empty week also puts the default state into the shown week, before any reload.
    if (week.isEmpty())
        QCOMPARE(shown(graph.get()), QStringList { "1|0:00|0" });

    // The page reloads after saving: the shown week then equals the stored one.
    QVERIFY(graph->reloadSettings());
    QVERIFY(graph->isInitialState());
    QCOMPARE(graph->stateCount(), stored.size());
}

void TestTimeBandGraphStorage::savedWeekReachesTheTimers()
{
    // Wednesday 10:00 lies in deep mode from Tuesday 20:00 and in price band 3 from Wednesday 09:00.
    storeBands(false, { { 1, QTime(7, 0), 0 }, { 1, QTime(9, 0), 0 }, { 2, QTime(20, 0), 2 } });
    storeBands(true, { { 3, QTime(9, 0), 3 }, { 3, QTime(9, 30), 3 }, { 4, QTime(0, 0), 0 } });
    // Both graphs are built before either one saves, so the two saves must not disturb each
    // other's lists.
    EnergySavingGraph energyGraph;
    PaymentTimeBandGraph priceGraph;
    // One repeated state is dropped in each week, Monday 9:00 and Wednesday 9:30, hence 2 both
    // times.
    QCOMPARE(energyGraph.save(), 2);
    QCOMPARE(priceGraph.save(), 2);
    // Loads the lists again from the group, so the timers below work with what was really stored
    // and not with what save() left in memory.
    QVERIFY(m_fixture->configuration()->loadEnergySavingSettings());
    QVERIFY(m_fixture->configuration()->loadPaymentSettings());
    QCOMPARE(described(energy()->states()), (QStringList { "1|07:00:00|0", "2|20:00:00|2" }));
    QCOMPARE(described(payment()->states()), (QStringList { "3|09:00:00|3", "4|00:00:00|0" }));
    EnergySavingTimer energyTimer;
    PaymentTimeBandTimer priceTimer;
    energyTimer.init();
    priceTimer.init();
    // Checked first, because the next line reads a value through this pointer.
    QVERIFY(energyTimer.currentTimeBand());
    QCOMPARE(energyTimer.currentTimeBand()->value(), int(EnergySavingSettings::DeepMode));
    // Wednesday 10:00 lies between the states at Wednesday 9:00 and Thursday 0:00, so the earlier
    // one, band 3, is in force.
    QCOMPARE(priceTimer.actualMode(), int(PaymentSettings::TIME_BAND3));
}

// The graph compares contents and does not just remember that something was edited: putting the
// old time or mode back makes the week equal to the stored one again.
void TestTimeBandGraphStorage::initialStateFollowsEdits()
{
    storeBands(false, { { 3, QTime(6, 0), 1 }, { 3, QTime(22, 0), 0 }, { 5, QTime(12, 0), 2 } });
    EnergySavingGraph graph;
    QVERIFY(graph.isInitialState());
    AbstractTimeBandState *morning = graph.statesPerDay(Qt::Wednesday).first();
    morning->setTime(QTime(6, 15));
    QVERIFY(!graph.isInitialState());
    morning->setTime(QTime(6, 0));
    QVERIFY(graph.isInitialState());
    morning->setMode(2);
    QVERIFY(!graph.isInitialState());
    morning->setMode(1);
    QVERIFY(graph.isInitialState());
    // An extra state of a stored time and mode on another day.
    graph.addStateToDay(Qt::Thursday, graph.createState(1, QTime(6, 0), &graph));
    // This state has the same time and mode as Wednesday's first one, so a comparison that ignored
    // the day or the number of states would miss it.
    QVERIFY(!graph.isInitialState());
    QVERIFY(graph.reloadSettings());
    QVERIFY(graph.isInitialState());
    // The added state was only shown, not stored, so the reload removes it and the three stored
    // ones remain.
    QCOMPARE(graph.stateCount(), 3);
}

// Here the graphs already exist and show a week when the configuration goes away. They must empty
// themselves, refuse to save and recover when it returns.
void TestTimeBandGraphStorage::withoutConfiguration()
{
    storeBands(false, { { 3, QTime(6, 0), 1 } });
    storeBands(true, { { 3, QTime(7, 0), 2 } });
    EnergySavingGraph energyGraph;
    PaymentTimeBandGraph priceGraph;
    QCOMPARE(energyGraph.stateCount(), 1);
    ConfigurationManager *configurations = m_fixture->configurationManager();
    auto restore = qScopeGuard(
        [configurations] { configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId); });
    QVERIFY(configurations->resetConfiguration());
    QVERIFY(!gCoreEnv->configuration());
    // The casts give both pointers the same type, which the braced list of the loop needs.
    for (AbstractTimeBandGraph *graph :
        { static_cast<AbstractTimeBandGraph *>(&energyGraph), static_cast<AbstractTimeBandGraph *>(&priceGraph) }) {
        // Reloading succeeds even without a configuration; it leaves an empty week. That week does
        // not count as the initial state, since there is nothing stored to compare it with.
        QVERIFY(graph->reloadSettings());
        QCOMPARE(graph->stateCount(), 0);
        QVERIFY(!graph->isEnabled());
        QVERIFY(!graph->isInitialState());
        QCOMPARE(graph->save(), 0);
        QCOMPARE(graph->configurationStateCount(), 0);
    }
    // From here the configuration is set by hand so that the result can be checked; the guard
    // would only do it a second time.
    restore.dismiss();
    QVERIFY(configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    // The graphs may learn of the new configuration through the event loop, so this check waits
    // for it. The stored weeks must then be back, untouched by the refused saves.
    QTRY_VERIFY(energyGraph.isEnabled());
    QCOMPARE(shown(&energyGraph), QStringList { "3|6:00|1" });
    QCOMPARE(shown(&priceGraph), QStringList { "3|7:00|2" });
}

void TestTimeBandGraphStorage::failedSaveKeepsTheStoredList_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<bool>("emptyWeek");
    QTest::newRow("energy") << false << false;
    QTest::newRow("price") << true << false;
    QTest::newRow("energy, empty week shown") << false << true;
    QTest::newRow("price, empty week shown") << true << true;
}

// The stored week contains a repeated state, so a successful save would leave two entries. Three
// entries afterwards show that neither the reduced list nor the default state took the place of
// the old one.
void TestTimeBandGraphStorage::failedSaveKeepsTheStoredList()
{
    QFETCH(bool, payment);
    QFETCH(bool, emptyWeek);
    storeBands(payment, { { 2, QTime(6, 0), 1 }, { 2, QTime(8, 0), 1 }, { 4, QTime(5, 0), 2 } });
    auto const states = [this, payment] { return payment ? this->payment()->states() : energy()->states(); };
    // Kept as pointers, so the check after the save demands the very same objects and not just
    // equal ones.
    QList<TimeBandDataSettings *> const kept = states();
    QStringList const describedKept = described(kept);
    QStringList const rowsKept = fileRows(payment);
    QCOMPARE(rowsKept.size(), 3);
    std::unique_ptr<AbstractTimeBandGraph> graph;
    if (payment)
        graph = std::make_unique<PaymentTimeBandGraph>();
    else
        graph = std::make_unique<EnergySavingGraph>();
    // Empties only the shown week; save() would then want to store the default state.
    if (emptyWeek)
        graph->clearDays();
    QString const table = payment ? QStringLiteral("Payment_Saving_State") : QStringLiteral("Energy_Saving_State");
    // Makes SQLite refuse each insert into the table while other statements still work. ABORT
    // undoes only the refused statement, so rows deleted earlier in the same transaction come back
    // only if the saving code rolls it back, which the comparison of the file rows covers.
    QVERIFY(sql(QStringLiteral("CREATE TRIGGER refuse_states BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                               "'refused'); END")
                    .arg(table)));
    // The trigger is part of the database schema and would refuse the saves of later tests, so it
    // must go even if a check below fails.
    auto drop = qScopeGuard([this] { sql(QStringLiteral("DROP TRIGGER refuse_states")); });

    QCOMPARE(graph->save(), 0);
    QCOMPARE(states(), kept);
    QCOMPARE(described(states()), describedKept);
    QCOMPARE(fileRows(payment), rowsKept);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QObject *settings = payment ? static_cast<QObject *>(this->payment()) : energy();
    // Entries prepared for the refused save must not stay behind as children of the settings once
    // pending deletions have run.
    QCOMPARE(settings->findChildren<TimeBandDataSettings *>(QString(), Qt::FindDirectChildrenOnly).size(), kept.size());
    // The page reloads after the error: it shows the stored week again.
    QVERIFY(graph->reloadSettings());
    QVERIFY(graph->isInitialState());
    QCOMPARE(graph->stateCount(), 3);

    // A later unrelated save stores the kept list, not the refused one.
    drop.dismiss();
    QVERIFY(sql(QStringLiteral("DROP TRIGGER refuse_states")));
    QVERIFY(payment ? m_fixture->configuration()->savePaymentSettings()
                    : m_fixture->configuration()->saveEnergySavingSettings());
    QCOMPARE(fileRows(payment), rowsKept);
}

// With the module off, save() still reduces the list in memory and returns 2 for the one dropped
// state, but the rows in the file stay as they were.
void TestTimeBandGraphStorage::paymentModuleOffSavesNothing()
{
    storeBands(true, { { 1, QTime(6, 0), 1 }, { 1, QTime(7, 0), 1 } });
    QStringList const rows = fileRows(true);
    PaymentTimeBandGraph graph;
    CoreEnvironment *core = gCoreEnv;
    // The whole set of modules is remembered and put back, because it belongs to the environment
    // shared by all tests.
    int const modules = core->coreModules();
    auto restore = qScopeGuard([core, modules] { core->setCoreModules(modules); });
    core->setCoreModuleEnabled(CoreEnvironment::PaymentModule, false);
    QCOMPARE(graph.save(), 2);
    QCOMPARE(described(payment()->states()), QStringList { "1|06:00:00|1" });
    QCOMPARE(fileRows(true), rows);
}

// A newly announced configuration resets the graph completely: the selected day becomes today, the
// copied day is forgotten and unsaved states are gone. A plain reloadSettings() also reads the
// week again but leaves the selected day alone.
void TestTimeBandGraphStorage::configurationChangeReloadsToday()
{
    storeBands(false, { { 1, QTime(6, 0), 1 }, { 3, QTime(12, 0), 2 } });
    EnergySavingGraph graph;
    QVERIFY(graph.setSelectedDay(Qt::Monday, false));
    graph.copyDayClicked(Qt::Monday);
    graph.addStateToDay(Qt::Monday, graph.createState(2, QTime(9, 0), &graph));
    QCOMPARE(graph.copiedDay(), int(Qt::Monday));
    QVERIFY(!graph.isInitialState());
    QSignalSpy selected(&graph, &AbstractTimeBandGraph::selectedDayChanged);

    // Moved to Friday before the announcement, because the graph asks for the current day while it
    // reacts to it. Friday differs from both the day of construction and the selected Monday, so
    // neither can pass for the right answer.
    m_clock->set(weekAt(5, 8));
    m_fixture->announceConfiguration();
    QCOMPARE(graph.selectedDay(), Qt::Friday);
    QVERIFY(!selected.isEmpty());
    // 0 is no day of the week and stands for nothing copied.
    QCOMPARE(graph.copiedDay(), 0);
    QCOMPARE(shown(&graph), (QStringList { "1|6:00|1", "3|12:00|2" }));
    QVERIFY(graph.isInitialState());

    // A reload keeps the selected day.
    QVERIFY(graph.setSelectedDay(Qt::Tuesday, false));
    QVERIFY(graph.reloadSettings());
    QCOMPARE(graph.selectedDay(), Qt::Tuesday);
}

// As the test class is declared in a .cpp file, its moc output is included here, after the class
// definition.
ZT_GUI_TEST_MAIN(TestTimeBandGraphStorage)
#include "tst_timebandgraphstorage.moc"
