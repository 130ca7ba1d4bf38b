/*
 * Applies the door and loyalty rows of a configuration to live managers and checks the values, the
 * order of change signals and the result of the load. A CustomerEditionFixture supplies the
 * machine's door manager and the loyalty manager through gCoreEnv, and each test writes its rows
 * into a LoaderFixture before calling loadDaddSettings() or loadLoyaltySettings(). The tests also
 * separate two cases that are easy to mix up: a missing row is a successful load, while a failed
 * read returns false and leaves the managers as they were.
 */
#include "LoaderFixture.h"
#include "TestClock.h"
#include "TestCoreEnvironment.h"

#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "loyalty/Manager.h"
#include "machine/Machine.h"

#include <QTest>

#include <chrono>
#include <memory>

using core::dadd::DeliveryAreaDoorDeviceManager;
using core::loyalty::Manager;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The door and loyalty rows of a configuration applied to the machine's door manager and to the loyalty
// manager of the customer edition at the end of a configuration load.
class TestLoaderLoyaltyDoor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void doorRow_data();
    void doorRow();
    void doorDefaultsWithoutRow();
    void loyaltyRow();
    void loyaltyKeptWithoutRow();
    void withoutMachineOrLoyaltyManager();
    void closedDatabase();

private:
    // Made anew for each data row, so door and loyalty values set in one test do not carry over.
    // One test drops it early to run without an environment.
    std::unique_ptr<CustomerEditionFixture> m_core;
};

namespace {

// The door's parameters, in the order the loader applies them.
QList<qint64> parameters(DeliveryAreaDoorDeviceManager const &door)
{
    // Time-outs are counted in seconds and the two move times in milliseconds, as in the columns
    // that doorUpdate() writes. The flag becomes 0 or 1, and 64-bit values leave room for the
    // large move time used in doorRow().
    return { door.showOpenDoorButton(), door.autoCloseTimeout().count(), door.autoCloseWithCupSensorTimeout().count(),
        door.autoCloseAntiplayTimeout().count(), door.moveAfterUpperMicroTime().count(),
        door.moveAfterLowerMicroTime().count(), door.deviceModel() };
}

// Looks the manager up at each call, because init replaces the whole environment. It needs a
// machine, so it must not be called after m_core is reset.
DeliveryAreaDoorDeviceManager *door() { return gCoreEnv->machine()->deliveryAreaDoorDeviceManager(); }

// Expects seven values in the order of parameters(), so one list can be both written to the
// database and compared with the door. The enabled flag is passed on its own because it is not
// among them.
QString doorUpdate(int configuration, bool enabled, QList<qint64> const &values)
{
    return QStringLiteral("UPDATE Dadd_Settings SET dadd_enabled = %1, always_show_open_button = %2, "
                          "auto_close_timeout_in_seconds = %3, auto_close_with_cup_sensor_timeout_in_seconds = %4, "
                          "auto_close_antiplay_timeout_in_seconds = %5, "
                          "move_after_upper_micro_time_in_milliseconds = %6, "
                          "move_after_lower_micro_time_in_milliseconds = %7, device_model = %8 "
                          "WHERE id_configuration = %9")
        .arg(int(enabled))
        .arg(values.at(0))
        .arg(values.at(1))
        .arg(values.at(2))
        .arg(values.at(3))
        .arg(values.at(4))
        .arg(values.at(5))
        .arg(values.at(6))
        .arg(configuration);
}

} // namespace

// Done once before the first environment is made, so that the dates in these tests do not depend
// on the summer time rules of the computer running them.
void TestLoaderLoyaltyDoor::initTestCase() { TestClock::useZoneWithoutSummerTime(); }

void TestLoaderLoyaltyDoor::init()
{
    m_core = std::make_unique<CustomerEditionFixture>();
    QVERIFY(gCoreEnv->machine());
    QVERIFY(gCoreEnv->loyaltyManager());
}

void TestLoaderLoyaltyDoor::cleanup() { m_core.reset(); }

void TestLoaderLoyaltyDoor::doorRow_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("configuration");

    QTest::newRow("switched on") << true << ConfigurationGroupFixture::FirstConfigurationId;
    QTest::newRow("switched off") << false << ConfigurationGroupFixture::FirstConfigurationId;
    QTest::newRow("other configuration") << true << ConfigurationGroupFixture::SecondConfigurationId;
}

// Both configurations get a row with opposite switches and different values, so reading the wrong
// row shows up. In the "other configuration" case, enabled is true: the first row holds 1, the
// second 0, and the door must end up switched off.
void TestLoaderLoyaltyDoor::doorRow()
{
    QFETCH(bool, enabled);
    QFETCH(int, configuration);

    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QList<qint64> const first { 1, 11, 4, 25, 150, 250, hardware::dadd::DEVICE_MODEL_GEAR };
    // Gear is the only door model this machine supports; the rows differ in their other values.
    QList<qint64> const second { 0, 21, 6, 35, 4000000000LL, 0, hardware::dadd::DEVICE_MODEL_GEAR };
    QVERIFY(fixture.run({ doorUpdate(ConfigurationGroupFixture::FirstConfigurationId, enabled, first),
        doorUpdate(ConfigurationGroupFixture::SecondConfigurationId, !enabled, second) }));
    bool const other = configuration == ConfigurationGroupFixture::SecondConfigurationId;
    // Selects which of the two rows the load reads.
    fixture.loader()->setConfigurationId(configuration);

    // Switched the other way first: the switch must come with every parameter already set.
    door()->setEnabled(other ? enabled : !enabled);
    QList<qint64> atSwitch;
    // The parameters are copied at the moment of the signal. If the loader switched the door
    // before setting a time-out, the copy would hold the old value even though the final state is
    // right.
    QMetaObject::Connection const watch = connect(
        door(), &DeliveryAreaDoorDeviceManager::enabledChanged, this, [&atSwitch] { atSwitch = parameters(*door()); });

    QVERIFY(fixture.loader()->loadDaddSettings());
    QList<qint64> const expected = other ? second : first;
    QCOMPARE(parameters(*door()), expected);
    QCOMPARE(door()->enabled(), other ? !enabled : enabled);
    // The lambda refers to a local variable, so the connection is removed before the function
    // ends.
    disconnect(watch);
    QCOMPARE(atSwitch, expected);
}

void TestLoaderLoyaltyDoor::doorDefaultsWithoutRow()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Dadd_Settings WHERE id_configuration = 7") }));
    // Every value is moved away from its default first, so a reset can be seen: 40 s must return
    // to 15, 9 s to 3, and both move times to 0, while the 44 s must stay.
    door()->setEnabled(true);
    door()->setShowOpenDoorButton(true);
    door()->setAutoCloseTimeout(seconds(40));
    door()->setAutoCloseWithCupSensorTimeout(seconds(9));
    door()->setAutoCloseAntiplayTimeout(seconds(44));
    door()->setMoveAfterUpperMicroTime(milliseconds(300));
    door()->setMoveAfterLowerMicroTime(milliseconds(400));

    QVERIFY(fixture.loader()->loadDaddSettings());
    QVERIFY(!door()->enabled());
    // The antiplay time-out and the device model (chosen when the door was enabled) are not part of the defaults.
    QCOMPARE(parameters(*door()), (QList<qint64> { 0, 15, 3, 44, 0, 0, hardware::dadd::DEVICE_MODEL_GEAR }));
}

// The row of configuration 12 is a decoy: if it were read, the manager would be switched off and
// the info text would be "Other".
void TestLoaderLoyaltyDoor::loyaltyRow()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Loyalty_Settings SET enabled = 1, enabled_for_grains = 1, "
                                         "use_test_env = 1, first_loyalty_date = 0, "
                                         "second_loyalty_date = 1800000000000, loyalty_validity_text = 'Valid', "
                                         "loyalty_info_text = 'Info' WHERE id_configuration = 7"),
        QStringLiteral("UPDATE Loyalty_Settings SET enabled = 0, loyalty_info_text = 'Other' "
                       "WHERE id_configuration = 12") }));
    Manager *manager = gCoreEnv->loyaltyManager();
    QStringList order;
    // Notes a name whenever the given signal is emitted, so the list shows both the order of the
    // changes and how often each one came.
    auto record = [&order, manager](void (Manager::*signal)(), char const *name) {
        connect(manager, signal, manager, [&order, name] { order << QString::fromLatin1(name); });
    };
    record(&Manager::enabledChanged, "enabled");
    record(&Manager::enabledForGrainsChanged, "grains");
    record(&Manager::useTestEnvironmentChanged, "environment");
    record(&Manager::firstLoyaltyDateChanged, "first");
    record(&Manager::secondLoyaltyDateChanged, "second");
    record(&Manager::loyaltyValidityTextChanged, "validity");
    record(&Manager::loyaltyInfoTextChanged, "info");

    QVERIFY(fixture.loader()->loadLoyaltySettings());
    // Each signal must come exactly once, so each of the seven values has to differ from what the
    // manager held before the load.
    QCOMPARE(order, QStringList({ "enabled", "grains", "environment", "first", "second", "validity", "info" }));
    QVERIFY(manager->enabled());
    QVERIFY(manager->enabledForGrains());
    QVERIFY(manager->useTestEnvironment());
    // The dates are stored as milliseconds since 1970, so 0 is the first day of that year and
    // still counts as a date, not as "unset".
    QCOMPARE(manager->firstLoyaltyDate(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
    // 1800000000000 ms is 15 January 2027, 08:00 UTC. The expected value is midnight, so the time
    // of day is dropped and only the date kept.
    QCOMPARE(manager->secondLoyaltyDate(), QDateTime(QDate(2027, 1, 15), QTime(0, 0), Qt::UTC));
    QCOMPARE(manager->loyaltyValidityText(), QStringLiteral("Valid"));
    QCOMPARE(manager->loyaltyInfoText(), QStringLiteral("Info"));
}

// Unlike the door, the loyalty manager has no defaults to fall back on here: without a row the
// load succeeds and the earlier values stay.
void TestLoaderLoyaltyDoor::loyaltyKeptWithoutRow()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Loyalty_Settings WHERE id_configuration = 7") }));
    Manager *manager = gCoreEnv->loyaltyManager();
    manager->setEnabled(true);
    manager->setFirstLoyaltyDate(QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
    manager->setLoyaltyInfoText(QStringLiteral("kept"));

    QVERIFY(fixture.loader()->loadLoyaltySettings());
    QVERIFY(manager->enabled());
    QCOMPARE(manager->firstLoyaltyDate(), QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
    QCOMPARE(manager->loyaltyInfoText(), QStringLiteral("kept"));
}

void TestLoaderLoyaltyDoor::withoutMachineOrLoyaltyManager()
{
    // The environment made by init is dropped before the fixture is built, so the first two loads
    // run with no environment at all. The later reset in cleanup then finds an empty pointer,
    // which does no harm.
    m_core.reset();
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // No environment at all, then a core-only process.
    QVERIFY(fixture.loader()->loadDaddSettings());
    QVERIFY(fixture.loader()->loadLoyaltySettings());
    // A plain core environment has neither a machine nor a loyalty manager, so the loads have no
    // object to apply the values to and must still succeed.
    CoreEnvironmentFixture core;
    QVERIFY(!gCoreEnv->machine());
    QVERIFY(!gCoreEnv->loyaltyManager());
    QVERIFY(fixture.loader()->loadDaddSettings());
    QVERIFY(fixture.loader()->loadLoyaltySettings());
    // Still read: a door row that cannot be read fails the load even without a machine.
    QVERIFY(fixture.run({ QStringLiteral("DROP TABLE Dadd_Settings") }));
    // The missing table makes the read fail, which shows that the query is run before the machine
    // is looked at.
    QVERIFY(!fixture.loader()->loadDaddSettings());
}

void TestLoaderLoyaltyDoor::closedDatabase()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The 40 s differ from the default of 15, so the check below tells a failed read, which keeps
    // the value, from a missing row, which would reset it.
    door()->setAutoCloseTimeout(seconds(40));
    gCoreEnv->loyaltyManager()->setLoyaltyInfoText(QStringLiteral("kept"));
    QVERIFY(fixture.database()->close());

    QVERIFY(!fixture.loader()->loadDaddSettings());
    QVERIFY(!fixture.loader()->loadLoyaltySettings());
    QCOMPARE(door()->autoCloseTimeout(), seconds(40));
    QCOMPARE(gCoreEnv->loyaltyManager()->loyaltyInfoText(), QStringLiteral("kept"));

    // A loader that was never given a database must fail in the same way as one whose database was
    // closed.
    ConfigurationLoader unbound;
    QVERIFY(!unbound.loadDaddSettings());
    QVERIFY(!unbound.loadLoyaltySettings());
}

QTEST_GUILESS_MAIN(TestLoaderLoyaltyDoor)

#include "tst_loaderloyaltydoor.moc"
