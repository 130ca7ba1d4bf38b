/*
 * Drives the time-based energy saving of a machine under a test clock: the mode of the current
 * band, the early heating before a deep band ends, the sales counts that resolve a self-learning
 * band, and the midnight, hourly and summer-time timers. The band tests set clock and bands first
 * and then call init(), which works from what it finds. Rather than wait for hours, tests move the
 * clock and call the tick functions by hand, then read signals, intervals and log lines. Sales
 * counts lie in one table of three weeks, the oldest first and the current one last.
 */
#include "GuiTestMain.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "RawFile.h"
#include "TestClock.h"
#include "WeekBands.h"

#include "FailureCommonList.h"
#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/AutomaticSummerTimer.h"
#include "machine/EnergySavingTimer.h"
#include "machine/EveryHourOperations.h"
#include "machine/Failure.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "machine/MidnightOperations.h"
#include "machine/SelfLearningEnergySavingManager.h"
#include "machine/TaskTimer.h"
#include "machine/TimeBandDataSettings.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "envvar/EnvVars.h"

#include <QLocale>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

using Mode = EnergySavingSettings::EnergyMode;
using F = FailureCommonList;

namespace {

// Ten hours are 36,000,000 ms and fit an int. The 40 days in summerTime() are 3,456,000,000 ms and
// do not, so that product starts with a long long.
constexpr int MinuteMs = 60 * 1000;
constexpr int HourMs = 60 * MinuteMs;
// The distance between the same hour of two successive weeks in the table: 7 * 24 = 168, a third
// of the 504 entries.
constexpr int Week = SelfLearningEnergySavingManager::WeekHours;

// The fixture group's configuration, current, with its machine; the machine database in the fixture's folder.
class Fixture
{
public:
    // Starts on Monday at 21:00 with energy saving on, a lead of 30 minutes before the end of a
    // deep band and a limit of 6 sales. Many expected numbers below build on these values. The
    // bands are emptied last, so a test begins with none.
    Fixture()
        : clock(weekAt(1, 21))
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        group = std::make_unique<LoadedGroupFixture>(options);
        // The configuration has to be current for code that looks its settings up itself, such as
        // a self-learning manager that is asked without a limit.
        group->makeCurrent(group->configuration());
        physical()->setHasEspressoBoiler(true);
        physical()->setHasInstantBoiler(false);
        physical()->setHasEspressoBoilerForInstant(false);
        energy()->setWakeUpTimeFromDeep(30);
        energy()->setLimitOfSelectionsSelfLearningMode(6);
        energy()->setEnable(true);
        energy()->clearStates();
    }

    bool openMachineDatabase()
    {
        // Set before open(), which creates the file if there is none. The database tests later run
        // plain SQL on this file.
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
        return machine()->machineDatabase()->open(
            QFileInfo(group->filePath()).absolutePath() + QStringLiteral("/machine"),
            AbstractDatabase::CreateIfMissing);
    }
    // Replaces the bands instead of adding to them. The new objects are handed over to the
    // settings, so nothing is deleted here.
    void setBands(Bands const &bands)
    {
        energy()->clearStates();
        for (Band const &band : bands)
            energy()->addState(new TimeBandDataSettings(band.time, Qt::DayOfWeek(band.day), band.mode));
    }
    // Counts of the hour of the weekday in the two previous weeks.
    void setPreviousWeeks(int day, int hour, int lastWeek, int twoWeeksAgo)
    {
        // The setter takes only a whole table, so the current one is read, changed in two places
        // and written back. Tuesday 10:00 gives the offset 24 + 10 = 34: two weeks ago is entry
        // 34, last week entry 34 + 168 = 202.
        QList<int> table = machine()->selfLearningEnergySavingTable();
        int const offset = (day - 1) * 24 + hour;
        table[offset] = twoWeeksAgo;
        table[offset + Week] = lastWeek;
        machine()->setSelfLearningEnergySavingTable(table);
    }

    // These three hand out pointers that belong to the group, so they may be used only while the
    // Fixture lives.
    Machine *machine() const { return group->environment()->machine(); }
    PhysicalMachine *physical() const { return group->configuration()->physicalMachine(); }
    EnergySavingSettings *energy() const { return group->configuration()->machineSettings()->energySavingSettings(); }

    // The clock is declared before the group and so is constructed before it and destroyed after
    // it; the group is loaded under the test time.
    TestClock clock;
    std::unique_ptr<LoadedGroupFixture> group;
};

} // namespace

// Lets a QVariant hold Bands, which the data columns and QFETCH need. The macro must stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Bands)

class TestEnergySavingTimer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // In a zone with summer time, an interval between two wall-clock times could be an hour
        // off on the day of a change.
        TestClock::useZoneWithoutSummerTime();
        // The expected texts contain English day names and AM or PM, so the locale may not depend
        // on the computer. The number options of the C locale leave out group separators.
        QLocale english(QLocale::English, QLocale::UnitedStates);
        english.setNumberOptions(QLocale::c().numberOptions());
        QLocale::setDefault(english);
    }
    void modes_data();
    void modes();
    void forcedBySoftModeTimer();
    void hourlyReevaluation();
    void deepModeWakeUp_data();
    void deepModeWakeUp();
    void texts_data();
    void texts();
    void propertiesInQml();

    void selfLearningIndex_data();
    void selfLearningIndex();
    void selfLearningMode_data();
    void selfLearningMode();
    void selfLearningDefaultLimit();
    void shiftOfEachDay_data();
    void shiftOfEachDay();
    void tableOfAnotherLength();
    void shortTableInTheMachineDatabase();

    void midnightOnceAndStored();
    void everyHour_data();
    void everyHour();
    void summerTime();
};

void TestEnergySavingTimer::modes_data()
{
    QTest::addColumn<Bands>("bands");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("busyHour");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");

    // The clock stands on Monday 21:00.
    auto bandsOf = [](int mode) { return Bands { { 1, QTime(7, 0), Mode::OnMode }, { 1, QTime(20, 0), mode } }; };
    // With saving enabled but no band there is no mode to give; switched off, the answer is normal
    // mode whatever the list holds.
    QTest::newRow("empty list") << Bands {} << true << false << int(Mode::UndefinedMode) << "Undefined";
    QTest::newRow("switched off") << bandsOf(Mode::DeepMode) << false << false << int(Mode::OnMode) << "Normal Mode";
    QTest::newRow("switched off, empty") << Bands {} << false << false << int(Mode::OnMode) << "Normal Mode";
    QTest::newRow("soft") << bandsOf(Mode::SoftMode) << true << false << int(Mode::SoftMode) << "Soft Mode";
    QTest::newRow("deep") << bandsOf(Mode::DeepMode) << true << false << int(Mode::DeepMode) << "Deep Mode";
    QTest::newRow("off") << bandsOf(Mode::OffMode) << true << false << int(Mode::OffMode) << "Machine Off";
    // The week is a ring: on Monday evening the band that began last Wednesday still holds, as no
    // other follows it.
    QTest::newRow("one mode only") << Bands { { 3, QTime(7, 0), Mode::SoftMode } } << true << false
                                   << int(Mode::SoftMode) << "Soft Mode";
    // The counts start at 0, which is not above the limit of 6, so the hour is quiet and gives
    // soft mode. The busy row stores 7 for both previous weeks.
    QTest::newRow("self learning, quiet hour")
        << bandsOf(Mode::SelfMode) << true << false << int(Mode::SoftMode) << "Soft Mode";
    QTest::newRow("self learning, busy hour")
        << bandsOf(Mode::SelfMode) << true << true << int(Mode::OnMode) << "Normal Mode";
}

// The band's mode is announced once, with its name; switched off it is normal mode, and a self-learning band is
// resolved.
void TestEnergySavingTimer::modes()
{
    QFETCH(Bands, bands);
    QFETCH(bool, enabled);
    QFETCH(bool, busyHour);
    QFETCH(int, mode);
    QFETCH(QString, name);
    Fixture fixture;
    fixture.setBands(bands);
    fixture.energy()->setEnable(enabled);
    // Day 1 and hour 21 match the clock of the Fixture; counts in another hour would not change
    // the answer.
    if (busyHour)
        fixture.setPreviousWeeks(1, 21, 7, 7);
    EnergySavingTimer timer(fixture.machine());
    // The spies have to exist before init(), because the first announcement is made inside it.
    QSignalSpy announced(&timer, &EnergySavingTimer::energySavingTimeBandChanged);
    QSignalSpy named(&timer, &EnergySavingTimer::energySavingStateNameChanged);
    QSignalSpy ended(&timer, &EnergySavingTimer::energySavingEndActualBandTimeChanged);
    LogCatcher log;
    timer.init();
    QCOMPARE(log.count(QStringLiteral("Energy Saving states will be set in 5 seconds..."), LogLevel::Debug), 2);

    QCOMPARE(timer.actualMode(), mode);
    QCOMPARE(timer.energySavingStateName(), name);
    // An undefined mode is not announced, so all three signals stay silent for an enabled but
    // empty list.
    int const announcements = mode == Mode::UndefinedMode ? 0 : 1;
    QCOMPARE(announced.count(), announcements);
    QCOMPARE(named.count(), announcements);
    QCOMPARE(ended.count(), announcements);
    if (announcements)
        QCOMPARE(announced.at(0).at(0).toInt(), mode);
    // With saving off, or with fewer than two bands, no change of mode lies ahead. The band timer
    // is not started and both texts read "never".
    if (!enabled || bands.size() < 2) {
        QVERIFY(!timer.isBandTimerActive());
        QCOMPARE(timer.energySavingWakeUpTime(), QStringLiteral("never"));
        QCOMPARE(timer.energySavingEndActualBandTime(), QStringLiteral("never"));
    }

    // Without force an unchanged mode is not announced again.
    timer.timerTick();
    QCOMPARE(announced.count(), announcements);
}

// The soft-mode timer re-announces the band's mode with its three signals, changed or not; init() returns it and
// the heating flag to rest.
void TestEnergySavingTimer::forcedBySoftModeTimer()
{
    Fixture fixture;
    fixture.setBands({ { 1, QTime(7, 0), Mode::OnMode }, { 1, QTime(20, 0), Mode::SoftMode } });
    EnergySavingTimer timer(fixture.machine());
    timer.init();
    // Created after init(), so its own announcement is not counted.
    QSignalSpy announced(&timer, &EnergySavingTimer::energySavingTimeBandChanged);
    QSignalSpy named(&timer, &EnergySavingTimer::energySavingStateNameChanged);
    QSignalSpy ended(&timer, &EnergySavingTimer::energySavingEndActualBandTimeChanged);
    // The argument is in minutes, the interval in milliseconds: 7 gives 420,000.
    timer.startSoftModeTimer(7);
    QCOMPARE(timer.softModeTimerInterval(), 7 * MinuteMs);
    // Starting again replaces the 7 minutes. An interval of 0 fires as soon as the event loop
    // runs, which QTRY_COMPARE does while it waits.
    timer.startSoftModeTimer(0);
    QTRY_COMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toInt(), int(Mode::SoftMode));
    QCOMPARE(named.count(), 1);
    QCOMPARE(ended.count(), 1);

    // A deep band within its lead sets the heating flag; init() clears it and stops the soft-mode timer.
    fixture.setBands(
        { { 1, QTime(7, 0), Mode::OnMode }, { 1, QTime(20, 0), Mode::DeepMode }, { 1, QTime(21, 20), Mode::OnMode } });
    // At 21:00 the deep band has 20 minutes left, less than the lead of 30, so heating begins
    // within init().
    timer.init();
    QVERIFY(timer.isDeepModeHeating());
    // Started again so that a running timer is there for the next init() to stop.
    timer.startSoftModeTimer(7);
    fixture.setBands({ { 1, QTime(7, 0), Mode::OnMode }, { 1, QTime(20, 0), Mode::SoftMode } });
    timer.init();
    QVERIFY(!timer.isDeepModeHeating());
    QVERIFY(!timer.isSoftModeTimerActive());
}

// Every hour a self-learning band is resolved again; only a changed answer is announced.
void TestEnergySavingTimer::hourlyReevaluation()
{
    Fixture fixture;
    fixture.clock.set(weekAt(2, 10, 30));
    fixture.setBands(
        { { 1, QTime(7, 0), Mode::OnMode }, { 2, QTime(8, 0), Mode::SelfMode }, { 2, QTime(18, 0), Mode::OnMode } });
    // At 10:00 both counts, 9 and 8, are above 6: normal mode. At 11:00 the 2 of two weeks ago is
    // not, so the hour is quiet although last week had 9.
    fixture.setPreviousWeeks(2, 10, 9, 8);
    fixture.setPreviousWeeks(2, 11, 9, 2);
    EnergySavingTimer timer(fixture.machine());
    timer.init();
    QCOMPARE(timer.actualMode(), int(Mode::OnMode));
    QSignalSpy announced(&timer, &EnergySavingTimer::energySavingTimeBandChanged);
    LogCatcher log;
    // Still the same hour of the table, so the answer is the same and nothing is announced. The
    // log names the hour's start, 10:00, not 10:59.
    fixture.clock.set(weekAt(2, 10, 59));
    timer.checkTimerForSelfLearningEnergySavingManagement();
    QCOMPARE(announced.count(), 0);
    QVERIFY(log.contains(QStringLiteral("At 10:00:00 actual mode isOnMode"), LogLevel::Debug));

    fixture.clock.set(weekAt(2, 11, 0));
    timer.checkTimerForSelfLearningEnergySavingManagement();
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toInt(), int(Mode::SoftMode));
    QVERIFY(log.contains(QStringLiteral("At 11:00:00 actual mode isSoftMode"), LogLevel::Debug));

    // Outside a self-learning band nothing is re-evaluated.
    fixture.clock.set(weekAt(2, 19, 0));
    // At 19:00 the band from 18:00 holds. init() makes it the current one, and the log is cleared
    // afterwards so that only the hourly check can add lines.
    timer.init();
    log.clear();
    timer.checkTimerForSelfLearningEnergySavingManagement();
    QVERIFY(!log.contains(QStringLiteral("actual mode is")));
}

void TestEnergySavingTimer::deepModeWakeUp_data()
{
    QTest::addColumn<int>("leadMinutes");
    QTest::addColumn<bool>("outOfService");
    QTest::addColumn<bool>("heatingAtOnce");
    // Time to the first tick in milliseconds. The 3000 is the delay of 3 s after the planned
    // moment: 36,000,000 - 1,800,000 + 3,000 = 34,203,000 in the first row.
    QTest::addColumn<int>("firstInterval");

    // The clock stands on Monday 21:00, in a deep band that ends on Tuesday at 07:00.
    QTest::newRow("band longer than the lead") << 30 << false << false << 10 * HourMs - 30 * MinuteMs + 3000;
    // A lead of 11 hours is longer than the 10 hours left, so there is no early tick to wait for:
    // heating starts at once and the timer runs to the end of the band.
    QTest::newRow("band shorter than the lead") << 11 * 60 << false << true << 10 * HourMs + 3000;
    QTest::newRow("out of service") << 11 * 60 << true << true << 10 * HourMs + 3000;
}

// The boilers may heat again the lead before a deep band ends; out of service the flag is set but they stay
// stopped.
void TestEnergySavingTimer::deepModeWakeUp()
{
    QFETCH(int, leadMinutes);
    QFETCH(bool, outOfService);
    QFETCH(bool, heatingAtOnce);
    QFETCH(int, firstInterval);
    Fixture fixture;
    fixture.energy()->setWakeUpTimeFromDeep(leadMinutes);
    fixture.setBands(
        { { 1, QTime(7, 0), Mode::OnMode }, { 1, QTime(20, 0), Mode::DeepMode }, { 2, QTime(7, 0), Mode::OnMode } });
    Machine *machine = fixture.machine();
    // The failure has to be added before it can be looked up and made a blocker. Only then does
    // its active state put the machine out of service.
    if (outOfService) {
        machine->addFailure(F::FailureDripTrayFull, QStringLiteral("Drip tray"));
        machine->failure(F::FailureDripTrayFull)->setIsBlocker(true);
        machine->setFailureState(F::FailureDripTrayFull, 1, true);
        QVERIFY(machine->isOutOfService());
    }
    ErogationManager *manager = machine->erogationManager();
    // Heating is stopped first and the spy created afterwards, so a recorded signal means that the
    // stop was lifted by the timer.
    manager->setStopABHeating(true);
    QSignalSpy heating(manager, &ErogationManager::stopHeatingChanged);

    EnergySavingTimer timer(machine);
    timer.init();
    QCOMPARE(timer.actualMode(), int(Mode::DeepMode));
    QCOMPARE(timer.bandTimerInterval(), firstInterval);
    QCOMPARE(timer.isDeepModeHeating(), heatingAtOnce);
    // The flag and the boilers are checked apart: out of service the flag is set, yet no signal
    // reaches the boilers.
    QCOMPARE(heating.count(), heatingAtOnce && !outOfService ? 1 : 0);
    if (heatingAtOnce)
        return;

    // The early tick: the boilers heat, the band change follows at the band's end plus 3 s.
    fixture.clock.set(weekAt(2, 6, 30).addMSecs(3000));
    // The clock stands at 06:30:03, the moment at which the first interval runs out. Half an hour
    // more leads to 07:00:03, so the 3 s are not added a second time.
    timer.timerTick();
    QVERIFY(timer.isDeepModeHeating());
    QCOMPARE(heating.count(), 1);
    // The second argument is the stop state; false means that heating is allowed.
    QCOMPARE(heating.at(0).at(1).toBool(), false);
    QCOMPARE(timer.bandTimerInterval(), 30 * MinuteMs);
    QCOMPARE(timer.actualMode(), int(Mode::DeepMode));
    fixture.clock.set(weekAt(2, 7, 0).addMSecs(3000));
    timer.timerTick();
    QCOMPARE(timer.actualMode(), int(Mode::OnMode));
    // The change to normal mode does not clear the flag.
    QVERIFY(timer.isDeepModeHeating());
}

void TestEnergySavingTimer::texts_data()
{
    QTest::addColumn<Bands>("bands");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("wakeUp");
    QTest::addColumn<QString>("bandEnd");

    // It is Monday 21:00, in the deep band. The next band is also the next normal one, so both
    // texts agree.
    QTest::newRow("next band in normal mode")
        << Bands { { 1, QTime(20, 0), Mode::DeepMode }, { 2, QTime(7, 0), Mode::OnMode } } << weekAt(1, 21)
        << "Tue, 07:00 AM"
        << "Tue, 07:00 AM";
    // The band still ends on Tuesday, but into soft mode. No band in normal mode exists, hence
    // "never" for the wake-up.
    QTest::newRow("none in normal mode") << Bands { { 1, QTime(20, 0), Mode::DeepMode },
        { 2, QTime(7, 0), Mode::SoftMode } }
                                         << weekAt(1, 21) << "never"
                                         << "Tue, 07:00 AM";
    // After the last band of the week the search goes on at the start of the list: from Sunday
    // 21:00 to Monday 07:00.
    QTest::newRow("first band of the list")
        << Bands { { 1, QTime(7, 0), Mode::OnMode }, { 7, QTime(20, 0), Mode::DeepMode } } << weekAt(7, 21)
        << "Mon, 07:00 AM"
        << "Mon, 07:00 AM";
    // On Monday at 12:00 the machine is in normal mode. The band ends with the soft one at 20:00,
    // while the search for the wake-up passes over soft and deep and finds Tuesday 07:00.
    QTest::newRow("soft, deep, then normal") << Bands { { 1, QTime(7, 0), Mode::OnMode },
        { 1, QTime(20, 0), Mode::SoftMode }, { 1, QTime(22, 0), Mode::DeepMode }, { 2, QTime(7, 0), Mode::OnMode } }
                                             << weekAt(1, 12) << "Tue, 07:00 AM"
                                             << "Mon, 20:00 PM";
}

// The wake-up text is the next normal band from the next band on; the band end is the next change of mode.
void TestEnergySavingTimer::texts()
{
    QFETCH(Bands, bands);
    QFETCH(QDateTime, now);
    QFETCH(QString, wakeUp);
    QFETCH(QString, bandEnd);
    Fixture fixture;
    fixture.clock.set(now);
    fixture.setBands(bands);
    EnergySavingTimer timer(fixture.machine());
    // The placeholder that stands until init() has worked out a real text.
    QCOMPARE(timer.energySavingWakeUpTime(), QStringLiteral("Mon, 00:00"));
    QSignalSpy wakeUpChanged(&timer, &EnergySavingTimer::energySavingWakeUpTimeChanged);
    timer.init();
    QCOMPARE(timer.energySavingWakeUpTime(), wakeUp);
    QCOMPARE(timer.energySavingEndActualBandTime(), bandEnd);
    timer.timerTick();
    // init() and the tick together signal twice although the text is the same after both, so a
    // signal does not prove a new text.
    QCOMPARE(wakeUpChanged.count(), 2);
    // No band at all counts as no wake-up.
    QCOMPARE(timer.getWakeUpTime(nullptr), QStringLiteral("never"));
}

void TestEnergySavingTimer::propertiesInQml()
{
    Fixture fixture;
    fixture.setBands({ { 1, QTime(20, 0), Mode::DeepMode }, { 2, QTime(7, 0), Mode::OnMode } });
    // Declared outside the block, so that it also collects warnings that come while the QML
    // objects, the engine and the timer are taken down.
    QmlWarningCollector warnings;
    {
        // The timer is created before the engine and so destroyed after it; the bindings use it
        // through a plain pointer that must stay valid.
        EnergySavingTimer timer(fixture.machine());
        timer.init();
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("energySaving", &timer);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property string text: energySaving.energySavingStateName + "|" + energySaving.mode + "|"
                    + energySaving.energySavingWakeUpTime + "|" + energySaving.energySavingEndActualBandTime + "|"
                    + energySaving.noTimeBandString
            })",
            QUrl("qrc:/EnergySaving.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // The mode appears in QML as its number: 2 for deep, 0 for normal.
        QCOMPARE(root->property("text").toString(), QStringLiteral("Deep Mode|2|Tue, 07:00 AM|Tue, 07:00 AM|never"));
        fixture.clock.set(weekAt(2, 7, 0).addMSecs(3000));
        timer.timerTick();
        // The binding follows the timer's change signals without being asked. On Tuesday at 07:00
        // the next band is Monday's deep one, and the next normal band after it is again Tuesday
        // 07:00, a week later.
        QCOMPARE(root->property("text").toString(), QStringLiteral("Normal Mode|0|Tue, 07:00 AM|Mon, 20:00 PM|never"));
        root.reset();
        engine.collectGarbage();
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestEnergySavingTimer::selfLearningIndex_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("index");
    // The current week begins at entry 2 * 168 = 336, and minutes do not count. Sunday 23:00 gives
    // 336 + 144 + 23 = 503, the last entry.
    QTest::newRow("Monday 00:59") << weekAt(1, 0, 59) << 336;
    QTest::newRow("Wednesday 10:30") << weekAt(3, 10, 30) << 336 + 48 + 10;
    QTest::newRow("Sunday 23:00") << weekAt(7, 23) << 503;
}

// The count of the current hour of the current week goes up; a fresh table is all zeros.
void TestEnergySavingTimer::selfLearningIndex()
{
    QFETCH(QDateTime, now);
    QFETCH(int, index);
    TestClock clock(now);
    SelfLearningEnergySavingManager manager;
    // Built through QVector, whose constructor takes a size and a fill value, and then turned into
    // a list.
    QCOMPARE(manager.selfLearningEnergySavingTable(), QVector<int>(504, 0).toList());
    QCOMPARE(SelfLearningEnergySavingManager::selfLearningEnergySavingIndex(), index);
    // The return value is the new count of the hour, not the old one.
    QCOMPARE(manager.increaseSelfLearningEnergySavingSelectionsCount(), 1);
    QCOMPARE(manager.increaseSelfLearningEnergySavingSelectionsCount(), 2);
    QList<int> expected = QVector<int>(504, 0).toList();
    expected[index] = 2;
    QCOMPARE(manager.selfLearningEnergySavingTable(), expected);
}

void TestEnergySavingTimer::selfLearningMode_data()
{
    QTest::addColumn<int>("lastWeek");
    QTest::addColumn<int>("twoWeeksAgo");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("mode");
    // Normal mode needs both weeks above the limit. A count equal to the limit is not enough, and
    // one weak week outweighs a strong one, as 6 and 20 show.
    QTest::newRow("last week at the limit") << 6 << 20 << 6 << int(Mode::SoftMode);
    QTest::newRow("two weeks ago at the limit") << 20 << 6 << 6 << int(Mode::SoftMode);
    QTest::newRow("both above the limit") << 7 << 7 << 6 << int(Mode::OnMode);
    QTest::newRow("fresh table") << 0 << 0 << 6 << int(Mode::SoftMode);
    // With limit 0 a single sale in each week suffices, since 1 > 0.
    QTest::newRow("limit 0, one sale each") << 1 << 1 << 0 << int(Mode::OnMode);
}

// The two previous weeks decide; this week's counts do not.
void TestEnergySavingTimer::selfLearningMode()
{
    QFETCH(int, lastWeek);
    QFETCH(int, twoWeeksAgo);
    QFETCH(int, limit);
    QFETCH(int, mode);
    TestClock clock(weekAt(4, 15, 10));
    SelfLearningEnergySavingManager manager;
    QList<int> table = manager.selfLearningEnergySavingTable();
    // Thursday 15:10 is entry 3 * 24 + 15 = 87 of each week, so the three counts lie at 87, 255
    // and 423.
    int const offset = 3 * 24 + 15;
    table[offset] = twoWeeksAgo;
    table[offset + Week] = lastWeek;
    // A high count for the current week, which would show in the rows with few sales if it were
    // taken into account.
    table[offset + 2 * Week] = 100;
    manager.setSelfLearningEnergySavingTable(table);
    LogCatcher log;
    QCOMPARE(int(manager.getModeInSelfLearningTimeBand(limit)), mode);
    QString const signature = QStringLiteral(
        "EnergySavingSettings::EnergyMode SelfLearningEnergySavingManager::getModeInSelfLearningTimeBand()");
    // In the log the middle slot is last week and the first slot is two weeks ago, the order of
    // the blocks in the table.
    QVERIFY(log.contains(signature + QStringLiteral(" Selections in middle slot: %1").arg(lastWeek), LogLevel::Debug));
    QVERIFY(
        log.contains(signature + QStringLiteral(" Selections in first slot: %1").arg(twoWeeksAgo), LogLevel::Debug));
}

// Without a limit, the configuration's is used, and 6 without a configuration.
void TestEnergySavingTimer::selfLearningDefaultLimit()
{
    TestClock clock(weekAt(4, 15, 10));
    auto busy = [](SelfLearningEnergySavingManager &manager, int count) {
        QList<int> table = manager.selfLearningEnergySavingTable();
        table[3 * 24 + 15] = count;
        table[3 * 24 + 15 + Week] = count;
        manager.setSelfLearningEnergySavingTable(table);
    };
    {
        // This block must come before the Fixture, which makes a configuration current. Until then
        // the limit is 6: 6 sales give soft mode, 7 give normal mode.
        SelfLearningEnergySavingManager manager;
        busy(manager, 6);
        QCOMPARE(manager.getModeInSelfLearningTimeBand(), Mode::SoftMode);
        busy(manager, 7);
        QCOMPARE(manager.getModeInSelfLearningTimeBand(), Mode::OnMode);
    }
    Fixture fixture;
    // The Fixture brings its own clock, which starts on Monday at 21:00. It has to be set to
    // Thursday 15:10, or the manager would read another hour than busy() fills.
    fixture.clock.set(weekAt(4, 15, 10));
    fixture.energy()->setLimitOfSelectionsSelfLearningMode(10);
    SelfLearningEnergySavingManager manager;
    // 7 sales were enough for the limit of 6 but are not for the configured 10; 11 are.
    busy(manager, 7);
    QCOMPARE(manager.getModeInSelfLearningTimeBand(), Mode::SoftMode);
    busy(manager, 11);
    QCOMPARE(manager.getModeInSelfLearningTimeBand(), Mode::OnMode);
}

void TestEnergySavingTimer::shiftOfEachDay_data()
{
    QTest::addColumn<int>("day");
    for (int day = 1; day <= 7; ++day)
        QTest::addRow("day %d", day) << day;
}

// A day's counts move one week back, this week's become 0; the other days keep theirs.
void TestEnergySavingTimer::shiftOfEachDay()
{
    QFETCH(int, day);
    SelfLearningEnergySavingManager manager;
    QList<int> table;
    // Each entry gets a value of its own that is not 0, so an entry moved to the wrong place or
    // wrongly cleared is noticed.
    for (int i = 0; i < 504; ++i)
        table.append(i + 1);
    manager.setSelfLearningEnergySavingTable(table);
    manager.shiftSlotsOfSelectedDay(day);
    QList<int> expected = table;
    // The expected values are read from the untouched table, so the order of the three steps does
    // not matter here. For Monday 00:00, entry 0 becomes 169, entry 168 becomes 337 and entry 336
    // becomes 0.
    for (int hour = 0; hour < 24; ++hour) {
        int const offset = (day - 1) * 24 + hour;
        expected[offset] = table.at(offset + Week);
        expected[offset + Week] = table.at(offset + 2 * Week);
        expected[offset + 2 * Week] = 0;
    }
    QCOMPARE(manager.selfLearningEnergySavingTable(), expected);
    // Sunday's entries are the last of each block.
    if (day == 7) {
        // Entries 480 to 503 are Sunday of the current week. Entry 167 takes the value of entry
        // 335, which is 336.
        QCOMPARE(manager.selfLearningEnergySavingTable().mid(480), QVector<int>(24, 0).toList());
        QCOMPARE(manager.selfLearningEnergySavingTable().at(167), 336);
    }
}

// A table of another length is refused and the current one kept; an equal one is not signalled.
void TestEnergySavingTimer::tableOfAnotherLength()
{
    TestClock clock(weekAt(7, 23, 30));
    SelfLearningEnergySavingManager manager;
    QSignalSpy changed(&manager, &SelfLearningEnergySavingManager::selfLearningEnergySavingTableChanged);
    LogCatcher log;
    // An empty table, one week only, and one entry too few or too many. They are filled with 1, so
    // a table taken by mistake would differ from the zeros checked below.
    for (int size : { 0, 168, 503, 505 })
        manager.setSelfLearningEnergySavingTable(QVector<int>(size, 1).toList());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(log.count(QStringLiteral("refused"), LogLevel::Warning), 4);
    QCOMPARE(manager.selfLearningEnergySavingTable(), QVector<int>(504, 0).toList());
    // The last hour of the week still counts.
    QCOMPARE(manager.increaseSelfLearningEnergySavingSelectionsCount(), 1);

    QList<int> table = manager.selfLearningEnergySavingTable();
    manager.setSelfLearningEnergySavingTable(table);
    // Neither the count raised above nor the equal table has signalled; only a table with other
    // contents does.
    QCOMPARE(changed.count(), 0);
    table[0] = 5;
    manager.setSelfLearningEnergySavingTable(table);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QList<int>>(), table);
}

// A machine database with rows missing leaves the table as it was; the hour's sale still counts.
void TestEnergySavingTimer::shortTableInTheMachineDatabase()
{
    Fixture fixture;
    QVERIFY(fixture.openMachineDatabase());
    Machine *machine = fixture.machine();
    QString const file = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    // The identifiers start at 1, so 300 of the 504 rows remain and the table read from the file
    // is too short.
    runOnFile(
        file, { QStringLiteral("DELETE FROM Self_Learning_Energy_Saving WHERE id_self_learning_energy_saving > 300") });
    LogCatcher log;
    // Loading still reports success. The refusal shows only as a warning in the log, and the table
    // in memory keeps its 504 entries.
    QVERIFY(machine->machineDatabase()->loadSelfLearningEnergySavingTable(machine));
    QVERIFY(log.contains(QStringLiteral("refused"), LogLevel::Warning));
    QCOMPARE(machine->selfLearningEnergySavingTable().size(), 504);
    fixture.clock.set(weekAt(7, 23, 10));
    // Sunday 23:10 is entry 503, whose row was deleted. The count in memory goes up all the same.
    machine->increaseSelfLearningEnergySavingCountAndUpdateDb();
    QCOMPARE(machine->selfLearningEnergySavingTable().at(503), 1);
}

// Armed however often, one task timer is left and the work runs once at midnight, yesterday shifted and stored.
void TestEnergySavingTimer::midnightOnceAndStored()
{
    Fixture fixture;
    QVERIFY(fixture.openMachineDatabase());
    Machine *machine = fixture.machine();
    // The one sale is counted in entry 336 + 24 + 10 = 370, Tuesday 10:00 of the current week.
    fixture.clock.set(weekAt(2, 10, 15));
    machine->increaseSelfLearningEnergySavingCountAndUpdateDb();
    MidnightOperations *midnight = machine->midnightOperations();
    for (int i = 0; i < 3; ++i) {
        fixture.clock.set(weekAt(2, 10 + i, 15));
        midnight->setTimerForMidnightOperations();
    }
    // No event loop runs in this function, so task timers released with deleteLater() would still
    // be found as children without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(midnight->findChildren<TaskTimer *>().size(), 1);
    QCOMPARE(midnight->referenceList().size(), 1);
    // However late on Tuesday it was armed, the alarm is one second after midnight, when the new
    // day has surely begun.
    QCOMPARE(midnight->alarmTime(), weekAt(3, 0).addSecs(1));
    QVERIFY(!midnight->saveOnSpecificDB(midnight));

    LogCatcher log;
    fixture.clock.set(weekAt(3, 0).addSecs(1));
    // The tick is called by hand once the clock has reached the alarm.
    midnight->taskTimer()->timerTick();
    QCOMPARE(log.count(QStringLiteral("Exec Self Learning Energy Saving Midnight Operations"), LogLevel::Info), 1);
    // The sale of Tuesday has moved from entry 370 to 202, now last week. The day remembered as
    // shifted is 2, the day before the alarm.
    QCOMPARE(machine->selfLearningEnergySavingTable().at(Week + 24 + 10), 1);
    QCOMPARE(machine->selfLearningSlotsShiftLatestDay(), 2);
    QString const file = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    // The file agrees with the memory: one row above 0, and its identifier is the entry plus 1, so
    // 203.
    QCOMPARE(runOnFile(file, {},
                 "SELECT id_self_learning_energy_saving, number_of_beverages_sold FROM Self_Learning_Energy_Saving "
                 "WHERE number_of_beverages_sold > 0"),
        QStringList { QStringLiteral("%1|1").arg(Week + 24 + 10 + 1) });
    QCOMPARE(runOnFile(file, {}, "SELECT slots_shift_latest_day FROM Self_Learning_Energy_Saving_Latest_Day"),
        QStringList { "2" });
    // Having run, the task has armed itself for the next midnight.
    QCOMPARE(midnight->alarmTime(), weekAt(4, 0).addSecs(1));
}

void TestEnergySavingTimer::everyHour_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("due");
    // The alarm is one second after the next full hour. Day 8 is the Monday after the week, so the
    // last row crosses from Sunday 23:40 into a new week.
    QTest::newRow("within the day") << weekAt(2, 14, 20) << weekAt(2, 15).addSecs(1);
    QTest::newRow("across midnight") << weekAt(2, 23, 40) << weekAt(3, 0).addSecs(1);
    QTest::newRow("across the week's end") << weekAt(7, 23, 40) << weekAt(8, 0).addSecs(1);
}

// The hourly task runs at the next full hour, re-arms for the following one and then does its work.
void TestEnergySavingTimer::everyHour()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, due);
    Fixture fixture;
    fixture.clock.set(now);
    EveryHourOperations *hourly = fixture.machine()->everyHourOperations();
    LogCatcher log;
    hourly->setTimerForEveryHourOperations();
    QCOMPARE(hourly->alarmTime(), due);
    // The task is not bound to a weekday; AllDays lets the same timer serve across midnight.
    QCOMPARE(hourly->taskTime()->day(), int(TaskTime::AllDays));
    QVERIFY(log.contains(
        QStringLiteral("Next every hour schedulation at: %1 : 0 :0").arg(due.time().hour()), LogLevel::Debug));

    // Stays invalid if the work never logs its message, so the comparison below also proves that
    // the work was done.
    QDateTime armedAtWork;
    QObject context;
    // The lambda writes to local variables. The context object is declared after them and
    // destroyed first, which ends the connection before they are gone.
    connect(LogNode::instance(), &LogNode::logged, &context,
        [&](LogLevel::Level, Log::Modules const &, QString const &message) {
            if (message.contains(QStringLiteral("Check actual Slot of Self Learning Energy Saving Management")))
                armedAtWork = hourly->alarmTime();
        });
    fixture.clock.set(due);
    hourly->taskTimer()->timerTick();
    // While the work runs, the alarm already points to the next hour, for example 16:00:01 during
    // the work of 15:00:01.
    QCOMPARE(armedAtWork, due.addSecs(3600));
    QCOMPARE(hourly->alarmTime(), due.addSecs(3600));
}

// The daylight-saving timer: a change within one interval rings, a further one is reached in steps.
void TestEnergySavingTimer::summerTime()
{
    // A QTimer interval is an int of milliseconds, so 2,147,483,647 ms, a little under 25 days, is
    // the longest single wait. It is kept as qint64 for the arithmetic with dates.
    constexpr qint64 Longest = std::numeric_limits<int>::max();
    AutomaticSummerTimer alone;
    // Before the Fixture exists no configuration is current. The update then arms nothing.
    alone.updateAutomaticSummerTimer();
    QVERIFY(!alone.isActive());

    Fixture fixture;
    DSTGeneralSettings *rule = fixture.group->configuration()->dstGeneralSettings();
    // North American rule: second Sunday of March at 2:00, first Sunday of November at 3:00.
    rule->setTimeZone(DSTGeneralSettings::NorthAmerica);
    SummerTimeGeneral *start = rule->summerTimeGeneralStart();
    start->setWeek(SummerTimeGeneral::Second);
    start->setDay(SummerTimeGeneral::Sunday);
    start->setMonth(SummerTimeGeneral::March);
    start->setHour(2);
    start->setMinute(0);
    SummerTimeGeneral *end = rule->summerTimeGeneralEnd();
    end->setWeek(SummerTimeGeneral::First);
    end->setDay(SummerTimeGeneral::Sunday);
    end->setMonth(SummerTimeGeneral::November);
    end->setHour(3);
    end->setMinute(0);
    fixture.clock.set(QDateTime(QDate(2024, 1, 10), QTime(12, 0)));
    QDateTime const change = rule->nextTimeChange();
    // The second Sunday of March 2024 is the 10th, at the hour set in the start rule.
    QCOMPARE(change, QDateTime(QDate(2024, 3, 10), QTime(2, 0)));
    AutomaticSummerTimer timer;

    // 40 days away: the longest step, then the rest.
    fixture.clock.set(change.addDays(-40));
    QCOMPARE(rule->nextTimeChange(), change);
    // 40 days are more than one interval can hold, so the timer waits the longest step first and
    // marks it as a step, not as the change.
    timer.updateAutomaticSummerTimer();
    QVERIFY(timer.isActive());
    QVERIFY(timer.isOverflowStep());
    QCOMPARE(timer.interval(), int(Longest));
    // The clock is moved by just the step that has passed before its end is reported, since the
    // rest is worked out from the current time.
    fixture.clock.set(change.addDays(-40).addMSecs(Longest));
    timer.endOverFlow();
    QVERIFY(!timer.isOverflowStep());
    // 3,456,000,000 - 2,147,483,647 = 1,308,516,353 ms, about 15 days, which fits into one
    // interval.
    QCOMPARE(qint64(timer.interval()), 40LL * 24 * HourMs - Longest);

    // Exactly the longest interval away: the change itself.
    fixture.clock.set(change.addMSecs(-Longest));
    timer.updateAutomaticSummerTimer();
    QVERIFY(!timer.isOverflowStep());
    QCOMPARE(timer.interval(), int(Longest));
    // One millisecond more than the longest interval already needs a step, so the limit itself
    // still belongs to the direct wait.
    fixture.clock.set(change.addMSecs(-Longest - 1));
    timer.updateAutomaticSummerTimer();
    QVERIFY(timer.isOverflowStep());

    // A change a moment away rings.
    QSignalSpy rang(&timer, &AutomaticSummerTimer::stopCurrentTime);
    // Here the clock runs on instead of standing still, and a real timer of about 50 ms has to
    // ring while QTRY_COMPARE keeps the event loop going.
    fixture.clock.runFrom(change.addMSecs(-50));
    timer.updateAutomaticSummerTimer();
    QTRY_COMPARE(rang.count(), 1);
    timer.stopTimer();
    QVERIFY(!timer.isActive());

    // A blocked southern rule after its start gives a change in the past: nothing is armed.
    start->setMonth(SummerTimeGeneral::October);
    end->setMonth(SummerTimeGeneral::April);
    rule->setBlock(true);
    fixture.clock.set(QDateTime(QDate(2024, 12, 1), QTime(12, 0)));
    QVERIFY(rule->nextTimeChange() < LocalClock::now());
    timer.updateAutomaticSummerTimer();
    // The timer that is reused here was stopped above, so this proves that the update did not
    // start it again, neither for the change nor for a step.
    QVERIFY(!timer.isActive());
    QVERIFY(!timer.isOverflowStep());
}

// The .moc file follows the class because moc's code needs its full declaration.
ZT_GUI_TEST_MAIN(TestEnergySavingTimer)

#include "tst_energysavingtimer.moc"
