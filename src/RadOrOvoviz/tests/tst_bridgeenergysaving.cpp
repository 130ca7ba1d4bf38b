/*
 * Drives the bridge's energy-saving interface and its limits against a real core configuration and
 * machine, then compares three views of the result: what the interface returns, what the core
 * settings objects hold and what the group's SQLite file holds. One environment is built at the
 * start and shared by the tests, so the set-up before each test or data row reloads the first
 * group if needed and resets boilers, switch and machine mode. The schedule is not reset there, so
 * a test that depends on it writes its own first. Free helpers turn settings and schedules into
 * text, so that memory and file can be compared line by line.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "LogLevel.h"
#include "bridge/interface/EnergySaving.h"
#include "bridge/interface/EnergySavingParametersLimits.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/EnergySavingTimer.h"
#include "machine/Machine.h"
#include "machine/TimeBandDataSettings.h"

#include <QPointer>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <stdexcept>

using kio::interface::EnergySaving;
using OptSettings = nonstd::optional_lite::optional<EnergySaving::Settings>;
using Core = EnergySavingSettings;

// Lets the optional travel through QVariant, which the columns of the test data tables are made
// of. It has to stand at global scope and ahead of the first addColumn or QFETCH that names the
// type.
Q_DECLARE_METATYPE(OptSettings)

namespace energysaving {

// Builds one schedule entry from plain numbers, so that a whole week can be written as a brace
// list. A mode cast from an out-of-range number passes through unchecked, which the rows with bad
// modes use.
EnergySaving::State state(EnergySaving::Mode mode, Qt::DayOfWeek day, int hour, int minute)
{
    EnergySaving::State result;
    result.mode = mode;
    result.day = day;
    result.time = QTime(hour, minute);
    return result;
}

// Soft 850/840 and deep 750/740 (espresso/instant), 20 and 15 minutes, a three-state week.
EnergySaving::Settings valid()
{
    // Each value lies within the bounds init() sets up: soft 850 and 840 are between 700 and 900,
    // deep 750 and 740 are between 700 and their soft temperature. A data row can therefore spoil
    // one field and know that this field caused the refusal.
    EnergySaving::Settings settings;
    settings.timeToSoftMode = 20;
    settings.wakeUpTimeFromDeep = 15;
    settings.softMode.espressoBoilerTemperature = 850;
    settings.softMode.instantBoilerTemperature = 840;
    settings.softMode.lightEnabled = true;
    settings.softMode.brightness = EnergySaving::Brightness::Low;
    settings.deepMode.espressoBoilerTemperature = 750;
    settings.deepMode.instantBoilerTemperature = 740;
    settings.deepMode.lightEnabled = false;
    settings.deepMode.brightness = EnergySaving::Brightness::Normal;
    // Sunday stands first here but is day 7 in Qt, so the days come as 7, 1, 1. The test of a
    // successful store expects 1, 1, 7 and so also proves the sorting.
    settings.states = { state(EnergySaving::Mode::Deep, Qt::Sunday, 22, 0),
        state(EnergySaving::Mode::On, Qt::Monday, 6, 30), state(EnergySaving::Mode::Soft, Qt::Monday, 13, 0) };
    return settings;
}

// A schedule as "day msecs mode" lines, the file's columns, in order.
QStringList scheduleText(QList<TimeBandDataSettings *> const &states)
{
    // The list's own order is kept, so comparing the text with the rows of the file checks the
    // order as well. Monday 06:30 in on mode becomes 1|23400000|0, since 6.5 hours are 23400000
    // milliseconds.
    QStringList lines;
    for (TimeBandDataSettings const *entry : states)
        lines.append(QStringLiteral("%1|%2|%3")
                         .arg(entry->day())
                         .arg(entry->begin().msecsSinceStartOfDay())
                         .arg(entry->value()));
    return lines;
}

// Every value the accessor writes, the switch and the schedule, as one line.
QString valuesText(Core const *settings)
{
    // One string covers all the values, so a single comparison before and after a failed store
    // catches a change in whichever of them moved, and the failure message shows both states in
    // full. A field added to the settings has to be added here to be covered.
    return QStringLiteral("enable %1 soft after %2 wake %3 soft %4/%5 light %6 brightness %7 deep %8/%9 light %10 "
                          "brightness %11 schedule %12")
        .arg(settings->enable())
        .arg(settings->timeToSoftMode())
        .arg(settings->wakeUpTimeFromDeep())
        .arg(settings->boilerTemperatureSoftMode(InputsOutputs::EspressoBoiler))
        .arg(settings->boilerTemperatureSoftMode(InputsOutputs::InstantBoiler))
        .arg(settings->lightEnableSoftMode())
        .arg(int(settings->displayContrastValueSoftMode()))
        .arg(settings->boilerTemperatureDeepMode(InputsOutputs::EspressoBoiler))
        .arg(settings->boilerTemperatureDeepMode(InputsOutputs::InstantBoiler))
        .arg(settings->lightEnableDeepMode())
        .arg(int(settings->displayContrastValueDeepMode()))
        .arg(scheduleText(settings->states()).join(QLatin1Char(',')));
}

// The schedule records the settings own, once the deletions asked for have run.
int ownedStates(Core *settings)
{
    // An object given to deleteLater() stays a child of its parent until its deferred deletion is
    // processed. Processing those events first keeps records already on their way out of the
    // count; what remains includes records that are still owned but no longer listed in states().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return settings->findChildren<TimeBandDataSettings *>(QString(), Qt::FindDirectChildrenOnly).size();
}

} // namespace energysaving

// The energy mode, the energy-saving settings with their weekly schedule and their bounds, on the real core
// and machine, read back from the group file.
class TestBridgeEnergySaving : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls initTestCase() once at the start, init() before each test function and each of
    // its data rows, and cleanupTestCase() once at the end. A slot ending in _data fills the table
    // for the test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void currentMode_data();
    void currentMode();
    void settingsRead();
    void setSettings_data();
    void setSettings();
    void roundTripKeepsTheSchedule();
    void enableSwitchStored();
    void failedStoreRolledBack_data();
    void failedStoreRolledBack();
    void askExit();
    void softModeTimerRunsOut();
    void settingsChangedFollowsConfigurations();
    void limits();
    void refusalsWithoutConfiguration();

private:
    // These accessors ask the environment anew on each call because tests load and unload groups,
    // which changes the current configuration. Don't keep their results across such a change;
    // stored() also dereferences the configuration unchecked and needs a loaded group.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    Core *stored() const { return configuration()->machineSettings()->energySavingSettings(); }
    Machine *machine() const { return m_environment->gui().machine(); }
    QString query(QString const &sql) const;
    QStringList storedSchedule() const;
    QString storedSwitch() const;
    bool runOnGroup(QString const &statement);
    void enterSoftBand(bridge::interface::EnergySaving &saving);
    void enterCpuEnergySaving();

    // Created in initTestCase() and not in a constructor, so that an error while building it is
    // reported as a test failure, upon which QTest runs none of the test functions.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeEnergySaving::initTestCase()
{
    qRegisterMetaType<OptSettings>();
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgeEnergySaving::init()
{
    // A previous test may have left the second group loaded, or none at all. Loading is skipped
    // when the first group is still current, which leaves that configuration's objects, schedule
    // included, as the previous test left them.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // Both boilers at 900: soft mode 700 to 900, deep mode 700 to the soft temperature.
    configuration()->physicalMachine()->setHasEspressoBoiler(true);
    configuration()->physicalMachine()->setHasInstantBoiler(true);
    // The working temperatures are the upper bounds for soft mode, and the data rows rely on the
    // number: 900 is accepted as a bound and 901 is refused.
    configuration()->machineSettings()->setBoilerEspressoTemperature(900);
    configuration()->machineSettings()->instantSettings()->setBoilerInstantTemperature(900);
    // No save follows these setters, so a test that compares with the file first stores the
    // settings, either directly or through the interface.
    stored()->setEnable(false);
    // Earlier rows leave the machine in soft, deep or even invalid modes, so each test starts
    // again from on mode.
    machine()->setEnergyMode(Core::OnMode);
}

void TestBridgeEnergySaving::cleanupTestCase() { m_environment.reset(); }

QString TestBridgeEnergySaving::query(QString const &sql) const
{
    // The result is read from the first group's file by name, not from the settings in memory. A
    // failed query comes back as text starting with "error: ", so the comparison in the test fails
    // and shows the reason instead of looking like an empty result.
    QString error;
    QString const rows = sqliteshell::run(m_environment->firstGroupFile(), sql, &error);
    return error.isEmpty() ? rows : QStringLiteral("error: ") + error;
}

QStringList TestBridgeEnergySaving::storedSchedule() const
{
    // The joins narrow the rows to the current configuration, as the file can hold several. The
    // cast sorts days as numbers, and the record id settles entries with the same day and time.
    // Skipping empty parts drops the piece after a final line break and turns a result without
    // rows into an empty list.
    return query(
        QStringLiteral("SELECT st.day, st.time, st.energy_mode FROM Energy_Saving_State st JOIN "
                       "Energy_Saving_Settings e ON e.id_energy_saving_settings = st.id_energy_saving_settings "
                       "JOIN Machine_Settings m ON m.id_machine_settings = e.id_machine_settings WHERE "
                       "m.id_configuration = %1 ORDER BY CAST(st.day AS INTEGER), st.time, st.id_time_energy")
            .arg(configuration()->id()))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TestBridgeEnergySaving::storedSwitch() const
{
    // Yields "0" or "1" for the current configuration; trimming removes the line end so that the
    // text can be compared directly.
    return query(QStringLiteral("SELECT e.enable FROM Energy_Saving_Settings e JOIN Machine_Settings m ON "
                                "m.id_machine_settings = e.id_machine_settings WHERE m.id_configuration = %1")
                     .arg(configuration()->id()))
        .trimmed();
}

// On the connection the configuration writes through.
bool TestBridgeEnergySaving::runOnGroup(QString const &statement)
{
    ConfigurationGroup *const group = m_environment->gui().configurationManager()->configurationGroup();
    QSqlQuery sql(group->database()->db());
    // A statement that fails is logged together with the database's message and reported as false,
    // so the caller's QVERIFY stops the test with the cause in the log.
    if (!sql.exec(statement)) {
        qWarning() << statement << sql.lastError().text();
        return false;
    }
    group->database()->queryExecuted();
    return true;
}

void TestBridgeEnergySaving::currentMode_data()
{
    // The first column is the core's number, the second the interface's, and the two scales
    // differ: off is stored as 4 by the core, as the round-trip test shows, but reads as 3 here,
    // while self mode reads as 4. An expected value of -1 means that the conversion has to throw.
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("expected");
    QTest::newRow("on") << int(Core::OnMode) << 0;
    QTest::newRow("soft") << int(Core::SoftMode) << 1;
    QTest::newRow("deep") << int(Core::DeepMode) << 2;
    QTest::newRow("self") << int(Core::SelfMode) << 4;
    QTest::newRow("off") << int(Core::OffMode) << 3;
    QTest::newRow("undefined") << int(Core::UndefinedMode) << 3;
    QTest::newRow("mode count") << int(Core::ModeCount) << -1;
}

void TestBridgeEnergySaving::currentMode()
{
    QFETCH(int, core);
    QFETCH(int, expected);
    bridge::interface::EnergySaving saving(nullptr);
    machine()->setEnergyMode(core);
    // The count of modes is not a mode, so it has no counterpart in the interface and must raise
    // an exception rather than be mapped to some default.
    if (expected < 0)
        QVERIFY_EXCEPTION_THROWN(saving.currentMode(), std::invalid_argument);
    else
        QCOMPARE(int(saving.currentMode()), expected);
}

void TestBridgeEnergySaving::settingsRead()
{
    bridge::interface::EnergySaving saving(nullptr);
    // The values are set on the core object and never saved, so this test shows that the interface
    // reads the settings in memory and not the file.
    stored()->setTimeToSoftMode(33);
    stored()->setWakeUpTimeFromDeep(12);
    stored()->setBoilerTemperatureSoftMode(InputsOutputs::EspressoBoiler, 880);
    stored()->setBoilerTemperatureSoftMode(InputsOutputs::InstantBoiler, 870);
    stored()->setDisplayContrastValueSoftMode(Core::Low);
    stored()->setDisplayContrastValueDeepMode(Core::Normal);
    stored()->setLightEnableSoftMode(true);
    stored()->setLightEnableDeepMode(false);
    // Entries left by earlier tests would spoil the count and the positions checked below.
    stored()->clearStates();
    // Added out of order on purpose: Tuesday 08:00, Tuesday 07:00, Monday 23:00. They must be read
    // back as Monday 23:00, Tuesday 07:00, Tuesday 08:00.
    stored()->addState(new TimeBandDataSettings(QTime(8, 0), Qt::Tuesday, Core::SelfMode));
    stored()->addState(new TimeBandDataSettings(QTime(7, 0), Qt::Tuesday, Core::UndefinedMode));
    stored()->addState(new TimeBandDataSettings(QTime(23, 0), Qt::Monday, Core::DeepMode));
    OptSettings const read = saving.settings();
    QVERIFY(read);
    QCOMPARE(read->timeToSoftMode, std::int64_t(33));
    QCOMPARE(read->wakeUpTimeFromDeep, std::int64_t(12));
    QCOMPARE(int(read->softMode.espressoBoilerTemperature), 880);
    QCOMPARE(int(read->softMode.instantBoilerTemperature), 870);
    QCOMPARE(int(read->softMode.steamBoilerPressure), 0);
    QCOMPARE(read->softMode.brightness, EnergySaving::Brightness::Low);
    QCOMPARE(read->softMode.lightEnabled, true);
    QCOMPARE(read->deepMode.brightness, EnergySaving::Brightness::Normal);
    QCOMPARE(read->deepMode.lightEnabled, false);
    QVERIFY(!read->reserved2);
    QVERIFY(!read->reserved3);
    // In the stored order; an undefined mode reads as off, self mode as 4.
    QCOMPARE(int(read->states.size()), 3);
    QCOMPARE(int(read->states[0].mode), 2);
    QCOMPARE(read->states[0].day, Qt::Monday);
    QCOMPARE(int(read->states[1].mode), 3);
    QCOMPARE(read->states[1].time, QTime(7, 0));
    QCOMPARE(int(read->states[2].mode), 4);
    // A stored value without counterpart throws.
    stored()->addState(new TimeBandDataSettings(QTime(9, 0), Qt::Friday, Core::ModeCount));
    // One entry that can't be converted makes the whole read throw; the three good entries are not
    // returned as a partial result.
    QVERIFY_EXCEPTION_THROWN(saving.settings(), std::invalid_argument);
    // The bad entry has to go first, otherwise the next exception could come from the schedule and
    // would prove nothing about the brightness.
    stored()->clearStates();
    stored()->setDisplayContrastValueSoftMode(Core::DisplayConstrast(3));
    QVERIFY_EXCEPTION_THROWN(saving.settings(), std::invalid_argument);
    // Puts a valid brightness back, since the settings object lives on into the following tests
    // and would make their reads throw.
    stored()->setDisplayContrastValueSoftMode(Core::Normal);
    QCOMPARE(saving.availableBrightnessTypes(),
        (std::list<EnergySaving::Brightness> { EnergySaving::Brightness::Normal, EnergySaving::Brightness::Low }));
}

void TestBridgeEnergySaving::setSettings_data()
{
    QTest::addColumn<OptSettings>("given");
    QTest::addColumn<bool>("instantBoiler");
    // "stored", "unchanged", "throws" or "refused".
    QTest::addColumn<QString>("outcome");
    using energysaving::valid;
    QTest::newRow("valid") << OptSettings(valid()) << true << "stored";
    // An empty optional is a quiet no-op: no exception, no signal and no refusal in the log.
    QTest::newRow("empty optional") << OptSettings() << true << "unchanged";
    // Bounds are inclusive, and a deep temperature may equal the soft one. The espresso boiler
    // takes 900 for both, its upper bound, and the instant boiler 700 for both, its lower bound;
    // the two times sit on 120 and 0.
    EnergySaving::Settings edge = valid();
    edge.timeToSoftMode = 120;
    edge.wakeUpTimeFromDeep = 0;
    edge.softMode.espressoBoilerTemperature = 900;
    edge.deepMode.espressoBoilerTemperature = 900;
    edge.softMode.instantBoilerTemperature = 700;
    edge.deepMode.instantBoilerTemperature = 700;
    QTest::newRow("every value on its bound") << OptSettings(edge) << true << "stored";
    EnergySaving::Settings settings = valid();
    // The bad mode is tried at the front and at the back. At the back, the entries before it are
    // valid, so the row fails if the old schedule is replaced before the last entry has been
    // converted.
    settings.states.insert(settings.states.begin(), energysaving::state(EnergySaving::Mode(5), Qt::Monday, 1, 0));
    QTest::newRow("bad mode first") << OptSettings(settings) << true << "throws";
    settings = valid();
    settings.states.back().mode = EnergySaving::Mode(7);
    QTest::newRow("bad mode last") << OptSettings(settings) << true << "throws";
    settings = valid();
    settings.softMode.brightness = EnergySaving::Brightness(3);
    QTest::newRow("bad soft brightness") << OptSettings(settings) << true << "throws";
    settings = valid();
    settings.deepMode.brightness = EnergySaving::Brightness(-1);
    QTest::newRow("bad deep brightness") << OptSettings(settings) << true << "throws";
    // Pairs a row name with a function that spoils one field. The lambdas capture nothing, which
    // is what lets them convert to a plain function pointer.
    struct Bound
    {
        char const *name;
        void (*apply)(EnergySaving::Settings &);
    };
    // 0x100000014 is 4294967316, that is 2 to the power of 32 plus 20. Cut down to 32 bits it
    // would become 20 and pass, so the range must be checked on the full 64-bit value. The deep
    // espresso value 851 is below the working temperature of 900 but above the 850 given in the
    // same call, so the soft temperature of that call sets the limit.
    Bound const bounds[] = {
        { "time before soft mode 0", [](EnergySaving::Settings &s) { s.timeToSoftMode = 0; } },
        { "time before soft mode 121", [](EnergySaving::Settings &s) { s.timeToSoftMode = 121; } },
        { "time before soft mode beyond 32 bits", [](EnergySaving::Settings &s) { s.timeToSoftMode = 0x100000014LL; } },
        { "wake-up time 31", [](EnergySaving::Settings &s) { s.wakeUpTimeFromDeep = 31; } },
        { "wake-up time -1", [](EnergySaving::Settings &s) { s.wakeUpTimeFromDeep = -1; } },
        { "soft espresso 699", [](EnergySaving::Settings &s) { s.softMode.espressoBoilerTemperature = 699; } },
        { "soft espresso above its working temperature",
            [](EnergySaving::Settings &s) { s.softMode.espressoBoilerTemperature = 901; } },
        { "soft instant 40000", [](EnergySaving::Settings &s) { s.softMode.instantBoilerTemperature = 40000; } },
        { "deep espresso above the soft one given",
            [](EnergySaving::Settings &s) { s.deepMode.espressoBoilerTemperature = 851; } },
        { "deep instant 699", [](EnergySaving::Settings &s) { s.deepMode.instantBoilerTemperature = 699; } },
    };
    for (Bound const &bound : bounds) {
        // Starts again from valid settings, so that the previous row's bad value isn't carried
        // along.
        settings = valid();
        bound.apply(settings);
        QTest::newRow(bound.name) << OptSettings(settings) << true << "refused";
    }
    // Without an instant boiler its temperatures are not checked, so 40000 and 100 must not stop
    // the other values from being stored.
    settings = valid();
    settings.softMode.instantBoilerTemperature = 40000;
    settings.deepMode.instantBoilerTemperature = 100;
    QTest::newRow("instant values on a machine without instant boiler") << OptSettings(settings) << false << "stored";
}

void TestBridgeEnergySaving::setSettings()
{
    QFETCH(OptSettings, given);
    QFETCH(bool, instantBoiler);
    QFETCH(QString, outcome);
    // Has to be set before the call under test, as it decides whether the instant temperatures are
    // checked. init() turns the boiler on again for the next row.
    configuration()->physicalMachine()->setHasInstantBoiler(instantBoiler);
    // The state before: stored, two schedule entries.
    stored()->clearStates();
    stored()->addState(new TimeBandDataSettings(QTime(5, 0), Qt::Wednesday, Core::SoftMode));
    stored()->addState(new TimeBandDataSettings(QTime(6, 0), Qt::Wednesday, Core::OnMode));
    stored()->setTimeToSoftMode(10);
    // Memory and file must agree before the call; otherwise the later check that nothing changed
    // in the file would compare against leftovers of an earlier row.
    QVERIFY(configuration()->saveEnergySavingSettings());
    QStringList const scheduleBefore = storedSchedule();
    QCOMPARE(scheduleBefore, energysaving::scheduleText(stored()->states()));
    // Keeps the record pointers and not their text: equal pointers afterwards prove that the
    // records were left alone, not replaced by others with the same values.
    QList<TimeBandDataSettings *> const statesBefore = stored()->states();

    bridge::interface::EnergySaving saving(nullptr);
    // The spy and the log catcher start only after the preparation, so what they count comes from
    // the call under test.
    QSignalSpy changed(&saving, &EnergySaving::settingsChanged);
    LogCatcher catcher;
    if (outcome == QLatin1String("throws"))
        QVERIFY_EXCEPTION_THROWN(saving.setSettings(given), std::invalid_argument);
    else
        saving.setSettings(given);

    // The three outcomes that store nothing share these checks: records, soft-mode time and file
    // as before, and no signal. They differ in the log, where only "refused" leaves its one
    // message; a throw reports through the exception and an empty optional not at all.
    if (outcome != QLatin1String("stored")) {
        QCOMPARE(stored()->states(), statesBefore);
        QCOMPARE(stored()->timeToSoftMode(), 10);
        QCOMPARE(storedSchedule(), scheduleBefore);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(catcher.messages().filter(QStringLiteral("Refused energy-saving settings")).size(),
            outcome == QLatin1String("refused") ? 1 : 0);
        return;
    }
    // The whole set of values and the schedule are announced by one signal, not by one for each
    // field.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(stored()->timeToSoftMode(), int(given->timeToSoftMode));
    QCOMPARE(stored()->wakeUpTimeFromDeep(), int(given->wakeUpTimeFromDeep));
    QCOMPARE(stored()->boilerTemperatureSoftMode(InputsOutputs::EspressoBoiler),
        int(given->softMode.espressoBoilerTemperature));
    QCOMPARE(stored()->boilerTemperatureDeepMode(InputsOutputs::EspressoBoiler),
        int(given->deepMode.espressoBoilerTemperature));
    QCOMPARE(stored()->lightEnableSoftMode(), given->softMode.lightEnabled);
    QCOMPARE(int(stored()->displayContrastValueSoftMode()), int(given->softMode.brightness));
    // The schedule replaced, sorted, and the file holding exactly it.
    QStringList const schedule = energysaving::scheduleText(stored()->states());
    // Day, milliseconds and core mode for each entry: 06:30 is 23400000, 13:00 is 46800000 and
    // 22:00 is 79200000. Both old Wednesday entries must be gone. All the rows with this outcome
    // use the schedule of valid(), so one expected list serves them all.
    QCOMPARE(schedule,
        QStringList({ QStringLiteral("1|%1|0").arg(QTime(6, 30).msecsSinceStartOfDay()),
            QStringLiteral("1|%1|1").arg(QTime(13, 0).msecsSinceStartOfDay()),
            QStringLiteral("7|%1|2").arg(QTime(22, 0).msecsSinceStartOfDay()) }));
    QCOMPARE(storedSchedule(), schedule);
    // The states replaced are released once the timers were re-armed.
    QPointer<TimeBandDataSettings> const removed(statesBefore.first());
    QTRY_VERIFY(removed.isNull());
}

void TestBridgeEnergySaving::roundTripKeepsTheSchedule()
{
    bridge::interface::EnergySaving saving(nullptr);
    saving.setSettings(energysaving::valid());
    QStringList const first = storedSchedule();
    QCOMPARE(first.size(), 3);
    // Writing back what was just read must neither add, drop nor convert entries: three rows stay
    // the same three rows after each round.
    for (int round = 0; round < 3; ++round)
        saving.setSettings(saving.settings());
    QCOMPARE(storedSchedule(), first);
    QCOMPARE(stored()->states().size(), 3);
    // An off state written back is stored as off.
    EnergySaving::Settings off = *saving.settings();
    // Saturday is day 6. The interface's off mode is 3 but the core's is 4, so the row must end in
    // 4; a number passed on without conversion would show up here.
    off.states = { energysaving::state(EnergySaving::Mode::Off, Qt::Saturday, 20, 0) };
    saving.setSettings(off);
    QCOMPARE(storedSchedule(), QStringList { QStringLiteral("6|%1|4").arg(QTime(20, 0).msecsSinceStartOfDay()) });
}

void TestBridgeEnergySaving::enableSwitchStored()
{
    bridge::interface::EnergySaving saving(nullptr);
    // init() clears the switch in memory only, so it is stored once to give the file a known
    // starting value.
    QVERIFY(configuration()->saveEnergySavingSettings());
    QCOMPARE(storedSwitch(), QStringLiteral("0"));
    saving.setEnergySavingSettingsEnabled(true);
    QVERIFY(saving.energySavingSettingsEnabled());
    // No save was called in between, so the setter itself has to write the switch to the file.
    QCOMPARE(storedSwitch(), QStringLiteral("1"));
    // Switched off from soft and from deep mode: the machine returns to on mode and the interface says so.
    for (int mode : { int(Core::SoftMode), int(Core::DeepMode) }) {
        // The previous pass ended with the switch off, so it is turned on again to make the next
        // switching off a real change.
        saving.setEnergySavingSettingsEnabled(true);
        machine()->setEnergyMode(mode);
        // Set up after the mode was forced, so that only the signal caused by switching off is
        // counted.
        QSignalSpy finished(&saving, &EnergySaving::finished);
        saving.setEnergySavingSettingsEnabled(false);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(saving.currentMode(), EnergySaving::Mode::On);
        QVERIFY(!saving.energySavingSettingsEnabled());
        QCOMPARE(storedSwitch(), QStringLiteral("0"));
    }
}

void TestBridgeEnergySaving::failedStoreRolledBack_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("enabledBefore");
    // The write that a trigger refuses.
    QTest::addColumn<QString>("refused");
    QString const row = QStringLiteral("UPDATE ON Energy_Saving_Settings");
    QTest::newRow("settings, their row refused") << "settings" << false << row;
    // Here the trigger lets the settings row be updated and refuses only the schedule entries. The
    // settings row must still read as before, so both writes have to succeed or fail as one.
    QTest::newRow("settings, the schedule refused") << "settings" << true << "INSERT ON Energy_Saving_State";
    // Each switch row starts from the opposite state, so that the call really has something to
    // write.
    QTest::newRow("switch on") << "on" << false << row;
    QTest::newRow("switch off") << "off" << true << row;
}

void TestBridgeEnergySaving::failedStoreRolledBack()
{
    QFETCH(QString, operation);
    QFETCH(bool, enabledBefore);
    QFETCH(QString, refused);
    stored()->setEnable(enabledBefore);
    stored()->clearStates();
    stored()->addState(new TimeBandDataSettings(QTime(5, 0), Qt::Wednesday, Core::SoftMode));
    stored()->addState(new TimeBandDataSettings(QTime(6, 0), Qt::Wednesday, Core::OnMode));
    stored()->setTimeToSoftMode(10);
    QVERIFY(configuration()->saveEnergySavingSettings());
    // Values, record pointers, number of owned records, schedule and switch are noted before the
    // failure, as each can go wrong by itself: the text may match although the records were
    // swapped.
    QString const valuesBefore = energysaving::valuesText(stored());
    QList<TimeBandDataSettings *> const statesBefore = stored()->states();
    int const owned = energysaving::ownedStates(stored());
    QStringList const scheduleBefore = storedSchedule();
    QString const switchBefore = storedSwitch();
    // RAISE(ABORT) fails the statement and undoes its own changes, but leaves an open transaction
    // and its earlier statements in place. Undoing those is left to the code that stores, which is
    // what this test checks.
    QVERIFY(
        runOnGroup(QStringLiteral("CREATE TRIGGER refuse_energy BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(refused)));

    bridge::interface::EnergySaving saving(nullptr);
    QSignalSpy changed(&saving, &EnergySaving::settingsChanged);
    LogCatcher catcher;
    if (operation == QLatin1String("settings"))
        saving.setSettings(energysaving::valid());
    else
        saving.setEnergySavingSettingsEnabled(operation == QLatin1String("on"));
    // The trigger is dropped before the first comparison. A failed check returns from the function
    // at once, and the trigger would then stay in the file and break the stores of later tests.
    QVERIFY(runOnGroup(QStringLiteral("DROP TRIGGER refuse_energy")));

    QCOMPARE(energysaving::valuesText(stored()), valuesBefore);
    QCOMPARE(stored()->states(), statesBefore);
    // Finds records created for the failed store and never released. With two owned before, three
    // left over from the new schedule would make five, although states() lists only two.
    QCOMPARE(energysaving::ownedStates(stored()), owned);
    QCOMPARE(storedSchedule(), scheduleBefore);
    QCOMPARE(storedSwitch(), switchBefore);
    QCOMPARE(changed.count(), 0);
    QString const expected = operation == QLatin1String("settings")
        ? QStringLiteral("Failed to store the energy-saving settings; nothing changed")
        : QStringLiteral("Failed to store the energy-saving switch; nothing changed");
    // The failure must be logged exactly once and at error level; otherwise the message lists the
    // energy-saving lines that were caught.
    QVERIFY2(catcher.count(expected, LogLevel::Error) == 1,
        qPrintable(catcher.messages().filter(QStringLiteral("energy-saving")).join(QLatin1Char('\n'))));
    // The next store writes what the settings hold.
    QVERIFY(configuration()->saveEnergySavingSettings());
    QCOMPARE(storedSchedule(), scheduleBefore);
    QCOMPARE(storedSwitch(), switchBefore);
}

// Soft mode the whole week, entered through the schedule once the board's initialisation is done.
void TestBridgeEnergySaving::enterSoftBand(bridge::interface::EnergySaving &saving)
{
    ErogationManager *const board = machine()->erogationManager();
    // The state change is requested here and takes effect while events are processed, so the next
    // line waits for it instead of comparing at once.
    board->setState(ErogationManager::StateInitializationDone, true);
    QTRY_COMPARE(board->state(), int(ErogationManager::StateInitializationDone));
    EnergySaving::Settings settings = energysaving::valid();
    // With a single entry the week has no other band to change to, so soft mode applies at
    // whatever day and hour the test runs.
    settings.states = { energysaving::state(EnergySaving::Mode::Soft, Qt::Monday, 0, 0) };
    saving.setEnergySavingSettingsEnabled(true);
    saving.setSettings(settings);
    // A failed check here leaves only this helper, not the test that called it. Callers therefore
    // have to ask QTest::currentTestFailed() before they go on.
    QCOMPARE(machine()->energySavingTimer()->actualMode(), int(Core::SoftMode));
}

// The CPU state machine in its energy-saving state, once the transitions the machine started are over.
void TestBridgeEnergySaving::enterCpuEnergySaving()
{
    CpuStateMachine *const cpu = machine()->cpuStateMachine();
    // Asks for the state again on each poll, because a transition still under way may replace the
    // one requested. It reports success only when a poll finds the state already reached, not
    // right after asking.
    auto const entered = [cpu] {
        if (cpu->state() == CpuStateMachine::StateEnergySaving)
            return true;
        cpu->setState(CpuStateMachine::StateEnergySaving, true);
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(entered(), 10000);
}

void TestBridgeEnergySaving::askExit()
{
    bridge::interface::EnergySaving saving(nullptr);
    enterSoftBand(saving);
    if (QTest::currentTestFailed())
        return;
    // In soft mode with the machine in its energy-saving state: the touch brings it back to on mode and
    // re-arms the soft-mode timer with the minutes given above.
    machine()->setEnergyMode(Core::SoftMode);
    // Stopped so that a timer found running later must have been armed by askExit() and not while
    // the soft band was entered.
    machine()->energySavingTimer()->stopSoftModeTimer();
    enterCpuEnergySaving();
    // The spies come after the preparation, which changes modes itself and could add signals to
    // the counts.
    QSignalSpy finished(&saving, &EnergySaving::finished);
    QSignalSpy started(&saving, &EnergySaving::started);
    saving.askExit();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(started.count(), 0);
    QCOMPARE(machine()->energyMode(), int(Core::OnMode));
    QCOMPARE(saving.currentMode(), EnergySaving::Mode::On);
    QVERIFY(machine()->energySavingTimer()->isSoftModeTimerActive());
    // The 20 minutes given by valid(), in milliseconds: 20 times 60000 is 1200000.
    QCOMPARE(machine()->energySavingTimer()->softModeTimerInterval(), 20 * 60000);

    // Outside a soft band the touch changes nothing, not even from the energy-saving state.
    EnergySaving::Settings settings = *saving.settings();
    // One entry in on mode for the whole week, so the present moment is outside a soft band
    // whenever the test runs.
    settings.states = { energysaving::state(EnergySaving::Mode::On, Qt::Monday, 0, 0) };
    saving.setSettings(settings);
    QCOMPARE(machine()->energySavingTimer()->actualMode(), int(Core::OnMode));
    QVERIFY(!machine()->energySavingTimer()->isSoftModeTimerActive());
    // The machine is put in deep mode by hand while the schedule says on. The touch must be judged
    // by the schedule's band, so the deep mode has to survive it.
    machine()->setEnergyMode(Core::DeepMode);
    enterCpuEnergySaving();
    // Storing the new schedule may itself have ended an energy-saving phase, so signals up to here
    // are discarded.
    finished.clear();
    saving.askExit();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(saving.currentMode(), EnergySaving::Mode::Deep);
    QVERIFY(!machine()->energySavingTimer()->isSoftModeTimerActive());
    // Left on, the switch would keep the schedule in force after this test.
    saving.setEnergySavingSettingsEnabled(false);
}

// After a touch in a soft band the soft-mode timer running out puts the machine back in soft mode.
void TestBridgeEnergySaving::softModeTimerRunsOut()
{
    bridge::interface::EnergySaving saving(nullptr);
    enterSoftBand(saving);
    if (QTest::currentTestFailed())
        return;
    // The interface accepts one minute at least; the timer is armed with the core's value, so run it out now.
    stored()->setTimeToSoftMode(0);
    // Entering the band may have put the machine in soft mode; starting from on mode makes the
    // later change to soft mode attributable to the timer.
    machine()->setEnergyMode(Core::OnMode);
    QCOMPARE(saving.currentMode(), EnergySaving::Mode::On);
    QSignalSpy started(&saving, &EnergySaving::started);
    QSignalSpy state(&saving, &EnergySaving::stateChanged);
    // Whatever the machine's state, the touch leaves it in on mode until the timer runs out.
    saving.askExit();
    // Even with an interval of zero a timer fires only when the event loop runs, so directly after
    // the call the machine is still in on mode. The wait below runs the loop and lets the timer
    // expire.
    QCOMPARE(saving.currentMode(), EnergySaving::Mode::On);
    QCOMPARE(started.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    QCOMPARE(saving.currentMode(), EnergySaving::Mode::Soft);
    QCOMPARE(machine()->energyMode(), int(Core::SoftMode));
    QVERIFY(state.count() > 0);
    // The timer must not keep running once it has put the machine in soft mode; another touch has
    // to arm it again.
    QVERIFY(!machine()->energySavingTimer()->isSoftModeTimerActive());
    QSignalSpy finished(&saving, &EnergySaving::finished);
    saving.setEnergySavingSettingsEnabled(false);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(saving.currentMode(), EnergySaving::Mode::On);
}

void TestBridgeEnergySaving::settingsChangedFollowsConfigurations()
{
    bridge::interface::EnergySaving saving(nullptr);
    QSignalSpy changed(&saving, &EnergySaving::settingsChanged);
    // Switches groups back and forth twice with the same interface object. If a connection to a
    // configuration were made again without the old one being dropped, the single emission below
    // would be counted more than once.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(m_environment->loadSecondGroup());
        QVERIFY(m_environment->loadFirstGroup());
    }
    // Loading a group may emit the signal too, so the spy is emptied before the emission that is
    // counted.
    changed.clear();
    emit configuration()->energySavingSettingsChanged();
    QCOMPARE(changed.count(), 1);
    // The interface must now follow the second group's configuration, again with exactly one
    // signal for one emission.
    QVERIFY(m_environment->loadSecondGroup());
    changed.clear();
    emit configuration()->energySavingSettingsChanged();
    QCOMPARE(changed.count(), 1);
}

void TestBridgeEnergySaving::limits()
{
    bridge::interface::EnergySavingParametersLimits limits(nullptr);
    using Range = QPair<int, int>;
    // These two ranges are fixed, whereas the temperature ranges below depend on the
    // configuration: the upper bound for soft mode is the boiler's working temperature, 900 from
    // init().
    QCOMPARE(*limits.timeBeforeSoftMode(), Range(1, 120));
    QCOMPARE(*limits.wakeUpTimeDeepMode(), Range(0, 30));
    QCOMPARE(*limits.espressoBoilerTempSoftMode(), Range(700, 900));
    QCOMPARE(*limits.instantBoilerTempSoftMode(), Range(700, 900));
    stored()->setBoilerTemperatureSoftMode(InputsOutputs::EspressoBoiler, 820);
    stored()->setBoilerTemperatureSoftMode(InputsOutputs::InstantBoiler, 810);
    // Deep mode may not be warmer than soft mode, so the upper bound follows the stored soft
    // temperature of the same boiler: 820 for espresso and 810 for instant. The lower bound stays
    // at 700.
    QCOMPARE(*limits.espressoBoilerTempDeepMode(), Range(700, 820));
    QCOMPARE(*limits.instantBoilerTempDeepMode(), Range(700, 810));
    // An empty optional means that no such limit exists, which callers have to tell apart from the
    // range 0 to 0 seen below without a configuration.
    QVERIFY(!limits.steamBoilerPressureSoftMode());
    QVERIFY(!limits.steamBoilerPressureDeepMode());
    QVERIFY(!limits.salesThresholdValueSelfMode());
    QVERIFY(!limits.wakeUpTimeFromOff());
    // A map that holds only the lower end gives no range at all, not one with a default upper end.
    QVERIFY(!bridge::interface::EnergySavingParametersLimits::fromMap({ { QStringLiteral("min"), 1 } }));
    // From here on there is no configuration, so stored() must not be used. Limits taken from the
    // configuration fall back to 0 and 0, while the fixed time range stays as it was.
    QVERIFY(m_environment->unloadGroup());
    QCOMPARE(*limits.espressoBoilerTempSoftMode(), Range(0, 0));
    QCOMPARE(*limits.instantBoilerTempDeepMode(), Range(0, 0));
    QCOMPARE(*limits.timeBeforeSoftMode(), Range(1, 120));
}

void TestBridgeEnergySaving::refusalsWithoutConfiguration()
{
    // The interface is created while a group is loaded and then loses it, so it has to check for a
    // configuration on each call and not just once at construction.
    bridge::interface::EnergySaving saving(nullptr);
    QVERIFY(m_environment->unloadGroup());
    LogCatcher catcher;
    QVERIFY(!saving.settings());
    saving.setSettings(energysaving::valid());
    QVERIFY(!saving.energySavingSettingsEnabled());
    saving.setEnergySavingSettingsEnabled(true);
    // The mode can still be read without a configuration and is the on mode set by init(); the
    // refused calls before it must not have changed it.
    QCOMPARE(saving.currentMode(), EnergySaving::Mode::On);
    QString const suffix = QStringLiteral(" Configuration is not loaded. Operation canceled.");
    // The log names the refusing method by its full signature, spelled exactly like this. Changing
    // a return type, a parameter or constness of one of these methods means changing its text
    // here. Each of the four calls above must leave one warning, not more.
    for (QString const &signature :
        { QStringLiteral("virtual nonstd::optional_lite::optional<kio::interface::EnergySaving::Settings> "
                         "bridge::interface::EnergySaving::settings() const"),
            QStringLiteral("virtual void bridge::interface::EnergySaving::setSettings(const "
                           "nonstd::optional_lite::optional<kio::interface::EnergySaving::Settings>&)"),
            QStringLiteral("virtual bool bridge::interface::EnergySaving::energySavingSettingsEnabled() const"),
            QStringLiteral("virtual void bridge::interface::EnergySaving::setEnergySavingSettingsEnabled(bool)") }) {
        QVERIFY2(catcher.count(signature + suffix, LogLevel::Warning) == 1, qPrintable(signature));
    }
}

// Generates main() with the application object that the event loop, timers and deferred deletions
// in these tests need. The moc output is included below because the class with Q_OBJECT is
// declared in a source file and not in a header.
QTEST_MAIN(TestBridgeEnergySaving)

#include "tst_bridgeenergysaving.moc"
