/*
 * Checks the cup-related answers of Machine and MulticupManager: whether the cup sensor is in use,
 * whether a cup is seen, which failures concern cup dispensing, and which column stands in for
 * another. The Machine tests build a RecipeFixture, whose configuration or sensor they change
 * before asking again. The column tests drive a bare MulticupManager over the list from
 * fiveColumns(). State carries over from one check to the next within a test, so the order of the
 * lines matters.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupManager.h"

#include <QTest>

#include <memory>

using FC = FailureCommonList;

namespace {

// Five columns holding cups, all available, without connections.
QList<multicup::Column *> fiveColumns()
{
    QList<multicup::Column *> columns;
    // Column numbers start at 1 and list indexes at 0, so column 3 is columns[2] in the tests
    // below.
    for (int number = 1; number <= 5; ++number) {
        columns << new multicup::Column(number);
        columns.last()->setMulticupCup(new multicup::MulticupCup(QStringLiteral("Cup"), 100, false, number, columns.last()));
    }
    return columns;
}

} // namespace

class TestMachineCups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogNode::instance();
        qunsetenv("CUPSENSOR_SIMULATION_PATH");
    }

    void cupSensorActive();
    void cupPresentFiltered();
    void cupDispensingFailure_data();
    void cupDispensingFailure();
    void nextColumnToUse();
    void canIgnoreColumnFailure();
};

void TestMachineCups::cupSensorActive()
{
    {
        // The environment without a configuration lives in its own block, so it is gone before
        // RecipeFixture builds the next one.
        CoreEnvironmentOptions options;
        options.coreModules = CoreEnvironment::MachineModule;
        CoreEnvironmentFixture bare(options);
        LogCatcher catcher;
        QVERIFY(!bare.environment()->machine()->cupSensorActive());
        QCOMPARE(catcher.count("bool Machine::cupSensorActive() const No configuration loaded", LogLevel::Info), 1);
    }

    RecipeFixture fixture;
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    QVERIFY(!machine->cupSensorActive());
    physical->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QVERIFY(machine->cupSensorActive());
    // With the multicup module its own choice decides.
    physical->setHasMulticup(true);
    // The mode is still CupSensorONexceptJug here, yet the answer turns false, because the
    // manager's flag has not been set.
    QVERIFY(!machine->cupSensorActive());
    machine->multicupManager()->setUseCupSensor(true);
    QVERIFY(machine->cupSensorActive());
    physical->setCupSensorMode(PhysicalMachine::CupSensorOFF);
    QVERIFY(machine->cupSensorActive());
}

void TestMachineCups::cupPresentFiltered()
{
    RecipeFixture fixture;
    Machine *machine = fixture.machine();
    // No sensor: no cup.
    QVERIFY(!machine->isCupPresentFiltered());
    QVERIFY(fixture.environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
    AbstractCupSensor *sensor = fixture.environment()->cupSensor();
    // A low raw value means a cup: 20 counts as present, 200 as absent. The exact limit between
    // them is not pinned here.
    sensor->onRawValueChangedFromProtocol(20);
    QVERIFY(machine->isCupPresentFiltered());
    sensor->onRawValueChangedFromProtocol(200);
    QVERIFY(!machine->isCupPresentFiltered());
}

void TestMachineCups::cupDispensingFailure_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("dualCup");
    QTest::addColumn<bool>("multicup");
    QTest::addColumn<bool>("cupFailure");

    QTest::newRow("turret 1") << int(FC::FailureDropCup7oz) << false << false << true;
    QTest::newRow("turret 1 with dual cups") << int(FC::FailureNoCups7ozCheck) << true << false << true;
    // Turret 2 failures count with dual cups alone, while the turret 1 rows count with or without
    // them.
    QTest::newRow("turret 2 without dual cups") << int(FC::FailureVuotoBic2) << false << false << false;
    QTest::newRow("turret 2 with dual cups") << int(FC::FailureSgancioBic2) << true << false << true;
    QTest::newRow("column with multicup") << int(FC::FailureMCDEmptyCupsC3) << false << true << true;
    QTest::newRow("module with multicup") << int(FC::FailureMCDModuleError) << false << true << true;
    QTest::newRow("column without multicup") << int(FC::FailureMCDEmptyCupsC3) << false << false << false;
    // Dual cups take precedence: the same kind of column failure that counts with multicup is
    // refused once both are set.
    QTest::newRow("column with dual cups") << int(FC::FailureMCDReleaseCupC5) << true << true << false;
    QTest::newRow("other failure") << int(FC::FailureMulticupMustClean) << false << true << false;
}

void TestMachineCups::cupDispensingFailure()
{
    QFETCH(int, failure);
    QFETCH(bool, dualCup);
    QFETCH(bool, multicup);

    RecipeFixture fixture;
    fixture.configuration()->physicalMachine()->setHasDualCup(dualCup);
    fixture.configuration()->physicalMachine()->setHasMulticup(multicup);
    // The call is static, so the fixture must be alive to supply the settings. QTEST reads the
    // expected value from the named column itself.
    QTEST(Machine::isCupDispensingFailure(static_cast<FC::FailureID>(failure)), "cupFailure");
}

void TestMachineCups::nextColumnToUse()
{
    multicup::MulticupManager manager;
    QList<multicup::Column *> columns = fiveColumns();
    manager.setColumns(columns);
    QCOMPARE(manager.columnFromId(4), columns[3]);
    QCOMPARE(manager.columnFromId(6), nullptr);
    QCOMPARE(manager.nextColumnToUse(nullptr), nullptr);

    multicup::Column *column = columns[2];
    QCOMPARE(manager.nextColumnToUse(column), nullptr);
    // ">=1" to columns 3 and 5, ">=2" to column 2: the stricter type wins, then the column nearer to the
    // claw (column 1: column 5 is one column away, column 3 two).
    column->setConnection(2, 3);
    column->setConnection(3, 2);
    column->setConnection(5, 2);
    QCOMPARE(manager.wheelPosition(), 1);
    QCOMPARE(manager.nextColumnToUse(column), columns[4]);
    columns[4]->setAvailable(false);
    QCOMPARE(manager.nextColumnToUse(column), columns[2]);
    // A column without a cup is passed over like an unavailable one. Column 2 is left: it lies one
    // step from column 1 and still lost to column 3 at two steps, because the type is compared
    // before the distance.
    columns[2]->setMulticupCup(nullptr);
    QCOMPARE(manager.nextColumnToUse(column), columns[1]);
    // An equal connection comes before every other.
    column->setConnection(4, 1);
    QCOMPARE(manager.nextColumnToUse(column), columns[3]);
}

void TestMachineCups::canIgnoreColumnFailure()
{
    multicup::MulticupManager manager;
    QList<multicup::Column *> columns = fiveColumns();
    // Column 1 may be replaced by column 4, and column 5 is connected to itself. Columns without a
    // connection, such as column 2, have no replacement, so their failures cannot be ignored.
    columns[0]->setConnection(4, 5);
    columns[4]->setConnection(5, 1);
    manager.setColumns(columns);
    QVERIFY(manager.canIgnoreColumnFailure(FC::FailureMCDEmptyCupsC1));
    QVERIFY(manager.canIgnoreColumnFailure(FC::FailureMCDReleaseCupC1));
    QVERIFY(manager.canIgnoreColumnFailure(FC::FailureMCDReleaseCupC5));
    QVERIFY(!manager.canIgnoreColumnFailure(FC::FailureMCDEmptyCupsC2));
    QVERIFY(!manager.canIgnoreColumnFailure(FC::FailureMCDModuleError));
    QVERIFY(!manager.canIgnoreColumnFailure(FC::FailureNoCups7oz));
    // Column 4 was the one replacement for column 1, so the failure that could be ignored above
    // now counts.
    columns[3]->setAvailable(false);
    QVERIFY(!manager.canIgnoreColumnFailure(FC::FailureMCDEmptyCupsC1));
}

QTEST_GUILESS_MAIN(TestMachineCups)
#include "tst_machinecups.moc"
