/*
 * Writes chosen rows into a test database with SQL, has the loader or a whole configuration read
 * them, and compares what the settings objects, the stored rows and the log then hold. Most tests
 * build their own LoaderFixture, while the reload test uses a LoadedGroupFixture with two timers
 * and a set clock. The text and payment variants come from data functions, so one test body serves
 * both weekly schedules. Qt Test calls init and cleanup around each data row, which keeps the rows
 * independent of one another.
 */
#include "LoadedGroupFixture.h"
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestClock.h"
#include "TestCoreEnvironment.h"
#include "WeekBands.h"

#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "machine/EnergySavingTimer.h"
#include "machine/PaymentTimeBandTimer.h"
#include "machine/TimeBandDataSettings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <memory>

// Energy saving: the limits applied on load, the default state, and the weekly states of energy saving and
// payment both ways.
class TestLoaderEnergySaving : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once ahead of the test functions, so the zone is set before a fixture or
    // clock is created.
    void initTestCase() { TestClock::useZoneWithoutSummerTime(); }
    void init();
    void cleanup();

    void limits_data();
    void limits();
    void valuesAndMissingRow();
    void defaultState();
    void states_data();
    void states();
    void reloadReleasesReplacedBands_data();
    void reloadReleasesReplacedBands();

private:
    // Held for the length of one data row. The reload test lets go of it early, and the reset in
    // cleanup then does nothing.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

namespace {

// Looks up the machine row that belongs to configuration 7, which the fixture's database must
// contain. The loader calls take this machine id, not the configuration id.
int machineOf(LoaderFixture const &fixture)
{
    return fixture.value(QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = 7"))
        .toInt();
}

// Has no WHERE clause, so it changes each row of the table, whichever machine it belongs to. The
// tests put it first in their statement list, so their own updates run on rows that already hold
// these contrasts.
QString const ValidContrasts = QStringLiteral(
    "UPDATE Energy_Saving_Settings SET display_contrast_value_soft = 1, display_contrast_value_deep = 2, "
    "display_contrast_value_off = 0");

// Gives one comparable text per band, so 08:30 on day 3 with value 2 becomes "08:30|3|2". A null
// time formats to nothing, which leaves the first field blank, as in "|0|1".
QString describe(TimeBandDataSettings const *state)
{
    return QStringLiteral("%1|%2|%3")
        .arg(state->begin().toString(QStringLiteral("hh:mm")))
        .arg(state->day())
        .arg(state->value());
}

} // namespace

void TestLoaderEnergySaving::init() { m_core = std::make_unique<CoreEnvironmentFixture>(); }

void TestLoaderEnergySaving::cleanup() { m_core.reset(); }

// The stored value is text because it is pasted into the SQL, which lets NULL stand beside
// numbers. Rows mostly lie just outside a limit and expect the nearest bound: 31 becomes 30 and
// 650 becomes 700. The row with 64 lies inside its range and must come back unchanged.
void TestLoaderEnergySaving::limits_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("loaded");
    QTest::newRow("off wake-up 0") << "wake_up_time_from_off"
                                   << "0" << 1;
    QTest::newRow("off wake-up 500") << "wake_up_time_from_off"
                                     << "500" << 120;
    QTest::newRow("off wake-up inside") << "wake_up_time_from_off"
                                        << "64" << 64;
    QTest::newRow("soft wake-up -5") << "wake_up_time_from_soft"
                                     << "-5" << 0;
    QTest::newRow("soft wake-up 31") << "wake_up_time_from_soft"
                                     << "31" << 30;
    QTest::newRow("deep wake-up 45") << "wake_up_time_from_deep"
                                     << "45" << 30;
    QTest::newRow("espresso soft 1100") << "boiler_temperature_soft_mode"
                                        << "1100" << 1050;
    // NULL is expected to load as a usable temperature, not as zero: 700 for this boiler and 1000
    // for steam, the same 1000 that a stored steam value of 900 is raised to.
    QTest::newRow("espresso deep NULL") << "boiler_temperature_deep_mode"
                                        << "NULL" << 700;
    QTest::newRow("instant deep 1020") << "boiler_temperature_deep_mode_instant"
                                       << "1020" << 1000;
    QTest::newRow("instant soft 650") << "boiler_temperature_soft_mode_instant"
                                      << "650" << 700;
    QTest::newRow("steam soft 900") << "boiler_temperature_soft_mode_steam"
                                    << "900" << 1000;
    QTest::newRow("steam deep 1500") << "boiler_temperature_deep_mode_steam"
                                     << "1500" << 1400;
    QTest::newRow("steam deep NULL") << "boiler_temperature_deep_mode_steam"
                                     << "NULL" << 1000;
}

void TestLoaderEnergySaving::limits()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(int, loaded);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // A column name cannot be a bound parameter, so both parts are put into the text, giving for
    // example "SET wake_up_time_from_off = 500".
    QVERIFY(fixture.run(
        { ValidContrasts, QStringLiteral("UPDATE Energy_Saving_Settings SET %1 = %2").arg(column, stored) }));
    EnergySavingSettings settings;
    QVERIFY(fixture.loader()->loadEnergySavingSettings(machineOf(fixture), &settings));
    // Reads the getters into a map keyed by column name, so that the data row picks the one to
    // check. Keys must match the column texts exactly: a missing key would read as 0, which is
    // also the value expected for the soft wake-up of -5.
    QMap<QString, int> const read { { "wake_up_time_from_off", settings.wakeUpTimeFromOff() },
        { "wake_up_time_from_soft", settings.wakeUpTimeFromSoft() },
        { "wake_up_time_from_deep", settings.wakeUpTimeFromDeep() },
        { "boiler_temperature_soft_mode", settings.boilerTemperatureSoftMode(InputsOutputs::EspressoBoiler) },
        { "boiler_temperature_deep_mode", settings.boilerTemperatureDeepMode(InputsOutputs::EspressoBoiler) },
        { "boiler_temperature_soft_mode_instant", settings.boilerTemperatureSoftMode(InputsOutputs::InstantBoiler) },
        { "boiler_temperature_deep_mode_instant", settings.boilerTemperatureDeepMode(InputsOutputs::InstantBoiler) },
        { "boiler_temperature_soft_mode_steam", settings.boilerTemperatureSoftMode(InputsOutputs::SteamBoiler) },
        { "boiler_temperature_deep_mode_steam", settings.boilerTemperatureDeepMode(InputsOutputs::SteamBoiler) } };
    QCOMPARE(read.value(column), loaded);
}

void TestLoaderEnergySaving::valuesAndMissingRow()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const machine = machineOf(fixture);
    // The flags alternate between 1 and 0 in the order in which they are compared below, so a
    // getter that returned its neighbour's column would show up.
    QVERIFY(fixture.run({ ValidContrasts,
        QStringLiteral("UPDATE Energy_Saving_Settings SET enable = 1, time_to_soft_mode = 25, light_enable_soft_mode "
                       "= 1, Switch_off_the_boiler = 0, Switch_off_the_fan = 1, light_enable_deep_mode = 0, "
                       "limit_of_selections_self_learning_mode = 9, light_enable_off_mode = 1") }));
    EnergySavingSettings settings;
    LogCatcher log;
    QVERIFY(fixture.loader()->loadEnergySavingSettings(machine, &settings));
    QVERIFY(settings.dbId() >= 0);
    QVERIFY(settings.enable());
    QCOMPARE(settings.timeToSoftMode(), 25);
    // Joins the five flags into one text, so a failure shows them together. Soft light 1, boiler
    // 0, fan 1, deep light 0 and off light 1 give "10101".
    QCOMPARE(QStringLiteral("%1%2%3%4%5")
                 .arg(int(settings.lightEnableSoftMode()))
                 .arg(int(settings.switchOffTheBoiler()))
                 .arg(int(settings.switchOffTheFan()))
                 .arg(int(settings.lightEnableDeepMode()))
                 .arg(int(settings.lightEnableOffMode())),
        QStringLiteral("10101"));
    QCOMPARE(settings.limitOfSelectionsSelfLearningMode(), 9);
    // The stored soft contrast 1 is expected as Low and the stored deep contrast 2 as Off.
    QCOMPARE(settings.displayContrastValueSoftMode(), EnergySavingSettings::Low);
    QCOMPARE(settings.displayContrastValueDeepMode(), EnergySavingSettings::Off);
    QVERIFY(log.contains(QStringLiteral(" success: true"), LogLevel::Debug));

    // Drops the messages of the successful load, so the matches below can only come from the
    // failing one.
    log.clear();
    // The offset gives a machine id that is expected to have no settings row. The load must then
    // return false and log an error naming that id.
    QVERIFY(!fixture.loader()->loadEnergySavingSettings(machine + 1000, &settings));
    QVERIFY(log.contains(
        QStringLiteral(": No Energy saving settings found in database for Machine Settings #%1").arg(machine + 1000),
        LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral(" success: false"), LogLevel::Debug));
    // Still true from the first load: a load that finds no row must not reset the enable flag
    // already in the object.
    QVERIFY(settings.enable());
}

void TestLoaderEnergySaving::defaultState()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ ValidContrasts, QStringLiteral("DELETE FROM Energy_Saving_State") }));
    EnergySavingSettings settings;
    LogCatcher log;
    QVERIFY(fixture.loader()->loadEnergySavingSettings(machineOf(fixture), &settings));
    QCOMPARE(settings.states().size(), 1);
    // With no stored rows the loader is expected to supply one band that starts on Monday at 00:00
    // with mode 0, so the schedule is not left empty.
    QCOMPARE(describe(settings.states().first()), QStringLiteral("00:00|1|0"));
    // Bands loaded as part of the settings belong to the settings object. Those returned directly
    // by the state loaders belong to the loader, as the states test checks.
    QCOMPARE(settings.states().first()->parent(), &settings);
    QVERIFY(log.contains(QStringLiteral("bNoStatePresent"), LogLevel::Debug));
    // Loaded again, the list is rebuilt, not added to.
    QVERIFY(fixture.loader()->loadEnergySavingSettings(machineOf(fixture), &settings));
    QCOMPARE(settings.states().size(), 1);
}

void TestLoaderEnergySaving::states_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("energy saving") << false << false;
    QTest::newRow("energy saving, enciphered") << false << true;
    QTest::newRow("payment") << true << false;
    QTest::newRow("payment, enciphered") << true << true;
}

void TestLoaderEnergySaving::states()
{
    QFETCH(bool, payment);
    QFETCH(bool, enciphered);
    LoaderFixture fixture(enciphered);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QString const table = payment ? QStringLiteral("Payment_Saving_State") : QStringLiteral("Energy_Saving_State");
    QString const owner = payment ? QStringLiteral("id_payment_settings") : QStringLiteral("id_energy_saving_settings");
    QString const mode = payment ? QStringLiteral("mode") : QStringLiteral("energy_mode");
    ConfigurationLoader *loader = fixture.loader();
    // The two lambdas hide which schedule is under test, so the steps below are written once. The
    // id is that of the owning settings row, not of a band.
    auto const load
        = [&](int id) { return payment ? loader->loadPaymentTimeBandStates(id) : loader->loadEnergySavingStates(id); };
    auto const save = [&](TimeBandDataSettings const *state, int id) {
        return payment ? loader->savePaymentTimeBandStates(state, id) : loader->saveEnergySavingStates(state, id);
    };
    QString const ownerTable = payment ? QStringLiteral("Payment_Settings") : QStringLiteral("Energy_Saving_Settings");
    int const first = fixture.value(QStringLiteral("SELECT min(%1) FROM %2").arg(owner, ownerTable)).toInt();
    int const second = fixture.value(QStringLiteral("SELECT max(%1) FROM %2").arg(owner, ownerTable)).toInt();
    // Two different owners are needed: one to load from, and another whose row must stay out of
    // that result and which later receives the saved bands.
    QVERIFY(first != second);
    // Times are milliseconds since midnight: 30600000 is 08:30, while 90000000 is 25 hours and so
    // lies outside the day. The first arg call fills %1 to %3, then the single ones fill each %4
    // with the first owner and %5 with the second.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM %1").arg(table),
        QStringLiteral("INSERT INTO %1 (%2, time, day, %3) VALUES (%4, 30600000, '3', 2), (%4, 90000000, 'x', 1), "
                       "(%5, 0, '7', 4), (%4, 61200000, 5, 3), (%4, 43200000, '8', 1), (%4, 3600000, -1, 2)")
            .arg(table, owner, mode)
            .arg(first)
            .arg(second) }));
    LogCatcher outside;
    QList<TimeBandDataSettings *> const loaded = load(first);
    // The days 'x', '8' and -1 all end up as 0, yet just two warnings with this text are expected
    // for the three.
    QCOMPARE(outside.count(QStringLiteral("Day out of the week in"), LogLevel::Warning), 2);
    QStringList read;
    for (TimeBandDataSettings const *state : loaded) {
        read.append(describe(state));
        QCOMPARE(state->parent(), loader);
    }
    // In row order; a time outside the day is null, a day that is no number or outside the week is 0.
    QCOMPARE(read,
        (QStringList { QStringLiteral("08:30|3|2"), QStringLiteral("|0|1"), QStringLiteral("17:00|5|3"),
            QStringLiteral("12:00|0|1"), QStringLiteral("01:00|0|2") }));

    // Only inserts: a state saved twice is stored twice; a null time is stored as 0.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM %1").arg(table) }));
    // The bands came from the first owner but are saved under the second, so the owner in the
    // stored row must come from the id argument.
    for (TimeBandDataSettings const *state : loaded)
        QVERIFY(save(state, second));
    QVERIFY(save(loaded.first(), second));
    QVERIFY(fixture.reopen());
    // quote() shows the storage type: a text day appears in quotation marks, so the band inserted
    // with a bare 5 must now read '5'. The five bands and the repeated first one make six rows,
    // ordered by insertion.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT %1 || '|' || time || '|' || quote(day) || '|' || %2 FROM %3 ORDER BY "
                                         "rowid")
                              .arg(owner, mode, table)),
        (QStringList { QStringLiteral("%1|30600000|'3'|2").arg(second), QStringLiteral("%1|0|'0'|1").arg(second),
            QStringLiteral("%1|61200000|'5'|3").arg(second), QStringLiteral("%1|43200000|'0'|1").arg(second),
            QStringLiteral("%1|3600000|'0'|2").arg(second), QStringLiteral("%1|30600000|'3'|2").arg(second) }));

    LogCatcher log;
    // A null band must be turned down with false instead of being read.
    QVERIFY(!save(nullptr, second));
    // The trigger aborts each insert into the table, which forces a database failure with an
    // otherwise valid band. The save must report it by returning false and logging the warning of
    // its own schedule.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                                         "'refused'); END")
                              .arg(table) }));
    QVERIFY(!save(loaded.first(), second));
    QVERIFY(log.contains(payment ? QStringLiteral("Insert Time Band price Failed !")
                                 : QStringLiteral("Insert Time Energy Settings Failed !"),
        LogLevel::Warning));
    // The loader is the parent of these bands, and deleting them here also takes them off its
    // child list, so they are not deleted twice.
    qDeleteAll(loaded);
}

void TestLoaderEnergySaving::reloadReleasesReplacedBands_data()
{
    QTest::addColumn<bool>("wholeConfiguration");
    QTest::newRow("configuration loaded again") << true;
    QTest::newRow("both schedules loaded again") << false;
}

// Each load replaces the bands of both schedules. The replaced ones outlive the load's own event, so that the
// time-band timers are armed on the new bands before their guarded pointers lose the old ones, and then go.
void TestLoaderEnergySaving::reloadReleasesReplacedBands()
{
    QFETCH(bool, wholeConfiguration);
    // The group fixture brings an environment of its own.
    m_core.reset();
    // Sets the time to Monday 21:00 before the timers are armed, since the band they select
    // depends on it. Declared ahead of the group, it is also destroyed after it.
    TestClock clock(weekAt(1, 21));
    LoadedGroupFixture::Options options;
    options.core.coreModules = CoreEnvironment::PaymentModule;
    LoadedGroupFixture group(options);
    QVERIFY2(group.isReady(), qPrintable(group.error()));
    Configuration *configuration = group.configuration();
    // This first load supplies the database ids that the INSERT statements below need. The two
    // settings pointers taken next are used to the end of the test, so later loads must refill
    // these objects and not replace them.
    QVERIFY(configuration->load());
    EnergySavingSettings *energy = configuration->machineSettings()->energySavingSettings();
    PaymentSettings *payment = configuration->paymentSettings();
    // Monday 21:00 lies in the deep-mode band of Monday 20:00 and in price band 3 from Monday 20:00.
    QVERIFY2(group.execute({ QStringLiteral("DELETE FROM Energy_Saving_State"),
                 QStringLiteral("INSERT INTO Energy_Saving_State (id_energy_saving_settings, time, day, energy_mode) "
                                "VALUES (%1, 25200000, '1', 0), (%1, 72000000, '1', 2), (%1, 25200000, '2', 0)")
                     .arg(energy->dbId()),
                 QStringLiteral("DELETE FROM Payment_Saving_State"),
                 QStringLiteral("INSERT INTO Payment_Saving_State (id_payment_settings, time, day, mode) VALUES "
                                "(%1, 28800000, '1', 1), (%1, 72000000, '1', 3)")
                     .arg(payment->dbId()) }),
        qPrintable(group.error()));
    group.makeCurrent(configuration);
    // Reads the bands just written, in place of those from the first load.
    QVERIFY(configuration->load());
    // No event loop runs here, so deferred deletions wait until they are sent by hand. Doing so
    // now clears bands replaced during setup, which would otherwise distort the child counts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Counts the bands still parented to the settings. Compared with the size of the list, it
    // reveals a band that was dropped from the list but never deleted.
    auto const children = [](QObject const *settings) {
        return settings->findChildren<TimeBandDataSettings *>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    EnergySavingTimer energyTimer;
    PaymentTimeBandTimer priceTimer;
    energyTimer.init();
    priceTimer.init();
    // Repeating the reload makes leftovers add up, and each round starts from the band that the
    // previous round armed.
    for (int round = 0; round < 5; ++round) {
        // A QPointer turns null when its object is destroyed, so it can tell whether the old band
        // still exists without touching freed memory.
        QPointer<TimeBandDataSettings> const energyBand = energyTimer.currentTimeBand();
        QPointer<TimeBandDataSettings> const priceBand = priceTimer.actualState();
        QVERIFY(energyBand && priceBand);
        if (wholeConfiguration) {
            QVERIFY(configuration->load());
        } else {
            QVERIFY(configuration->loadPaymentSettings());
            QVERIFY(configuration->loadEnergySavingSettings());
        }
        // The replaced bands must still exist here although the lists no longer hold them, because
        // the timers have not been armed again yet.
        QVERIFY(energyBand && priceBand);
        QVERIFY(!energy->states().contains(energyBand));
        QVERIFY(!payment->states().contains(priceBand));
        // Armed again, as the machine does when the configuration or its energy saving changes.
        energyTimer.init();
        priceTimer.init();
        // Must follow both init calls: sent earlier, the deletion would remove the bands while the
        // timers were still armed on them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!energyBand && !priceBand);
        // Three energy bands and two price bands were inserted, and the counts must stay the same
        // after each round, both in the lists and among the children.
        QCOMPARE(energy->states().size(), 3);
        QCOMPARE(children(energy), 3);
        QCOMPARE(payment->states().size(), 2);
        QCOMPARE(children(payment), 2);
        QVERIFY(energy->states().contains(energyTimer.currentTimeBand()));
        QVERIFY(payment->states().contains(priceTimer.actualState()));
        // At Monday 21:00 the energy band of 20:00 with mode 2 has replaced that of 07:00, and
        // Tuesday's has not begun. Likewise price band 3 from 20:00 has replaced band 1 from
        // 08:00.
        QCOMPARE(energyTimer.currentTimeBand()->value(), int(EnergySavingSettings::DeepMode));
        QCOMPARE(priceTimer.actualMode(), 3);
    }
}

// Creates a QCoreApplication without a GUI, which the event calls above rely on. The moc output is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLoaderEnergySaving)
#include "tst_loaderenergysaving.moc"
