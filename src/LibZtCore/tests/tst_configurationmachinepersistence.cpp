/*
 * Checks that canisters, pumps and payment tokens go from a configuration into its database and
 * come back. Each test makes its own fixture, changes the objects in memory, saves them, and then
 * either reads the tables with SQL or overwrites the values and lets the configuration restore
 * them. Refused writes are brought about inside the database, by a trigger or by the fixture, so
 * the failing path runs through the real save code.
 */
#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"
#include "LogTestHelpers.h"
#include "PhysicalMachineBuilder.h"
#include "TestTokens.h"

#include "configuration/Configuration.h"
#include "payment/Payment.h"

#include <QTest>

namespace pmb = physicalmachinebuilder;

namespace {

constexpr int First = ConfigurationGroupFixture::FirstConfigurationId;

// The configuration's physical machine with the id of its stored row, a pump and three canisters.
struct Hardware
{
    // Changes the machine of the fixture's configuration in place, so the fixture must be ready
    // before this is made.
    explicit Hardware(ActiveConfigurationFixture &fixture)
    {
        machine = fixture.configuration()->physicalMachine();
        // The row id is looked up and set by hand, because the tests pass it to storedCanisters to
        // pick out the rows of this machine.
        machine->dbId = fixture
                            .value(QStringLiteral("SELECT id_physical_machine FROM Physical_Machine WHERE "
                                                  "id_configuration = %1")
                                       .arg(First))
                            .toInt();
        pump = pmb::addPump(machine, InputsOutputs::Instant1Pump);
        // Sugar is added before milk on purpose of the order check: the stored rows are expected
        // with milk first. The sugar canister is the first of the list, which the calibration test
        // works on.
        canisters = { pmb::addCanister(machine, InputsOutputs::IOSoluble1Output, InputsOutputs::Instant1Pump,
                          Canister::SugarCanister),
            pmb::addCanister(
                machine, InputsOutputs::IOSoluble2Output, InputsOutputs::Instant1Pump, Canister::MilkCanister),
            pmb::addCanister(
                machine, InputsOutputs::IOSoluble3Output, InputsOutputs::Instant1Pump, Canister::ChocolateCanister) };
    }

    // Nothing here deletes these pointers. The tests declare the fixture before this struct, so
    // the fixture outlives it.
    PhysicalMachine *machine;
    Pump *pump;
    QList<Canister *> canisters;
};

// Gives one text per row, joined by blanks, with the columns of a row parted by a bar. Sorting by
// id_canister shows the order in which the rows were inserted. The numbers 2, 3 and 7 have to
// match the three canister kinds added by Hardware, or rows would be missing from the text.
QString storedCanisters(ActiveConfigurationFixture const &fixture, int machineId)
{
    return fixture
        .rows(QStringLiteral("SELECT logical_id, logical_pump_id, logical_cold_pump_id FROM Canister WHERE "
                             "id_physical_machine = %1 AND logical_id IN (2, 3, 7) ORDER BY id_canister")
                  .arg(machineId))
        .join(QLatin1Char(' '));
}

} // namespace

class TestConfigurationMachinePersistence : public QObject
{
    Q_OBJECT

private slots:
    void canistersStoredOneByOne();
    void calibrationsDiscarded();
    void pumps();
    void tokens();
};

void TestConfigurationMachinePersistence::canistersStoredOneByOne()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Hardware hardware(fixture);
    for (Canister const *canister : hardware.canisters)
        QVERIFY(canister);
    int const refused = int(Canister::ChocolateCanister);
    // The trigger aborts only the insert of the chocolate canister. In SQLite, ABORT undoes the
    // failing statement and leaves earlier ones in place, so the other canisters can still be
    // stored.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse_one BEFORE INSERT ON Canister WHEN NEW.logical_id = %1 "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(refused) }));

    QVERIFY(!fixture.configuration()->saveCanisters());
    // The others are stored, in logical-id order, without a cold-water pump.
    int const pump = int(InputsOutputs::Instant1Pump);
    // Both places marked %2 take the pump, so the text reads milk|pump|-1 sugar|pump|-1 with the
    // numbers filled in.
    QCOMPARE(storedCanisters(fixture, hardware.machine->dbId),
        QStringLiteral("%1|%2|-1 %3|%2|-1")
            .arg(int(Canister::MilkCanister))
            .arg(pump)
            .arg(int(Canister::SugarCanister)));

    QVERIFY(fixture.run({ QStringLiteral("DROP TRIGGER refuse_one") }));
    QVERIFY(fixture.configuration()->saveCanisters());
    // Three rows make two blanks. A second copy of the rows already stored would raise the count.
    QCOMPARE(storedCanisters(fixture, hardware.machine->dbId).count(QLatin1Char(' ')), 2);
}

void TestConfigurationMachinePersistence::calibrationsDiscarded()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->loadMachineSettings());
    Hardware hardware(fixture);
    Canister *canister = hardware.canisters.first();

    // Never stored: nothing to read back, but the espresso settings are.
    canister->setCalibrationMin(11);
    // The refused call must leave the value in memory alone, so 11 is still there.
    QVERIFY(!configuration->discardCanisterCalibration(canister));
    QCOMPARE(canister->calibrationMin(), 11);
    QVERIFY(configuration->discardCanistersCalibration());

    // Four different numbers are used so that two columns mixed up on the way would show.
    canister->setCalibrationMin(21);
    canister->setCalibrationMax(22);
    canister->setCalibrationSpeedMin(23);
    canister->setCalibrationSpeedMax(24);
    QVERIFY(configuration->saveCanisters());
    // Overwrites what was saved; only a real read from the database can bring back 21 to 24.
    canister->setCalibrationMin(1);
    canister->setCalibrationMax(2);
    canister->setCalibrationSpeedMin(3);
    canister->setCalibrationSpeedMax(4);
    QVERIFY(configuration->discardCanistersCalibration());
    QCOMPARE((QList<int> { canister->calibrationMin(), canister->calibrationMax(), canister->calibrationSpeedMin(),
                 canister->calibrationSpeedMax() }),
        (QList<int> { 21, 22, 23, 24 }));
}

void TestConfigurationMachinePersistence::pumps()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    Hardware hardware(fixture);
    // Has the same logical id as the pump already in the machine, which is why adding it is
    // refused and the count stays at 1.
    Pump twin;
    twin.setLogicalId(InputsOutputs::Instant1Pump);
    QVERIFY(!configuration->addPump(&twin));
    QCOMPARE(hardware.machine->pumps().size(), 1);

    Pump *pump = hardware.pump;
    pump->setCalibrationMin(31);
    pump->setCalibrationMax(32);
    QVERIFY(configuration->savePump(pump));
    // Saving gives the pump object its row id, by which later calls can find the row.
    QVERIFY(pump->dbId() >= 0);
    pump->setCalibrationMin(1);
    pump->setCalibrationMax(2);
    QVERIFY(configuration->discardPumpCalibration(pump));
    QCOMPARE(pump->calibrationMin(), 31);
    QCOMPARE(pump->calibrationMax(), 32);

    QVERIFY(configuration->deletePump(pump));
    QCOMPARE(hardware.machine->pumps().size(), 1); // the caller removes it
    pump->setCalibrationMin(5);
    // The row is gone, so there is nothing to restore: the call fails and the 5 stays.
    QVERIFY(!configuration->discardPumpCalibration(pump));
    QCOMPARE(pump->calibrationMin(), 5);
}

void TestConfigurationMachinePersistence::tokens()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    Payment *payment = fixture.environment()->payment();
    QVERIFY(payment);
    // Clears the table first, so the count of two below rests on what this test stores.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Payment_Cash_Settings") }));
    QList<Token *> const parallel { makeToken(Token::TokenTypeParallel, 50, 0),
        makeToken(Token::TokenTypeParallel, 100, 1) };
    // The tokens are deleted straight after this call, so the later saves rely on the settings not
    // keeping these pointers.
    configuration->paymentSettings()->setParallelCoinsList(parallel);
    qDeleteAll(parallel);
    configuration->paymentSettings()->setCurrency(QStringLiteral("XTS"));

    // Stored without applying the payment settings, then applied when asked.
    QVERIFY(configuration->saveTokens(false));
    QVERIFY(payment->currency() != QStringLiteral("XTS"));
    QList<Token *> const stored = configuration->loadTokens(Token::TokenTypeParallel);
    QCOMPARE(stored.size(), 2);
    // Loaded tokens belong to the caller, who has to delete them.
    qDeleteAll(stored);
    QVERIFY(configuration->saveTokens());
    QCOMPARE(payment->currency(), QStringLiteral("XTS"));

    QVERIFY(fixture.refuseWrites(QStringLiteral("Payment_Cash_Settings")));
    // Made after the successful saves, so it catches only the messages of the refused one.
    LogLineCatcher catcher;
    QVERIFY(!configuration->saveTokens(false));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning),
        QStringLiteral("bool Configuration::saveTokens(bool) Failed to save payment settings (parallel coins)")));
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestConfigurationMachinePersistence)

#include "tst_configurationmachinepersistence.moc"
