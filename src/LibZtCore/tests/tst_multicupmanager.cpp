/*
 * Runs the multicup manager on columns built in memory, on a configuration loaded from a database
 * file, and on a board that answers. The in-memory tests hand columns over with setColumns() and,
 * where signals matter, wire the manager with makeConnections() afterwards. The file tests edit
 * through the manager and read the rows back with sqliteCli(), so an edit has to reach the file
 * and not just the objects. The refresh and reset tests shorten the timers and count signals; one
 * full pass gives two of them, on and off.
 */
#include "BoardCommands.h"
#include "FakeCanBoard.h"
#include "LoadedBoardFixture.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "RecipeFixture.h"
#include "SelectionFixture.h"
#include "TestDatabase.h"
#include "VeltaMiravelBoardFixture.h"

#include "TimerScale.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"
#include "machine/CpuStateMachine.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MultiCupCupColumnDevice.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"
#include "userselection/UserSelectionManager.h"

#include <QSignalSpy>
#include <QTest>

using FC = FailureCommonList;
using multicup::Column;
using multicup::MulticupCup;
using multicup::MulticupManager;

namespace {

// Timers of seconds and hours run in milliseconds while it lives.
struct ScaledTimers
{
    // The factor is shared by the whole program, so the tests declare this object before their
    // fixture and it is destroyed after it. With 0.0001 a wait of ten seconds takes 1 ms.
    explicit ScaledTimers(double factor = 0.0001) { TimerScale::setFactor(factor); }
    // Goes back to 1 and not to the factor found before, so two of these must not overlap: the end
    // of one would end the scaling of the other.
    ~ScaledTimers() { TimerScale::setFactor(1); }
};

// Five columns from their connections texts, each holding a cup type of its own unless left out.
QList<Column *> columnsFrom(QStringList const &texts, QList<int> const &withoutCup = {})
{
    // value() gives an empty text past the end of the list, so columns without a text get the
    // default connections. The columns are available from the start. Their cup types have gripper
    // positions from 100 to 500, the smallest in column 1.
    QList<Column *> columns;
    for (int number = 1; number <= 5; ++number) {
        auto *column = new Column(number, number, nullptr, texts.value(number - 1), true);
        if (!withoutCup.contains(number))
            column->setMulticupCup(
                new MulticupCup(QStringLiteral("Cup %1").arg(number), 100 * number, false, number, column));
        columns.append(column);
    }
    return columns;
}

LoadedGroupFixture::Options machineOptions()
{
    LoadedGroupFixture::Options options;
    options.core.coreModules = CoreEnvironment::MachineModule;
    return options;
}

// The group's configuration made current with the multicup module fitted, and the module loaded.
Configuration *fitMulticup(LoadedGroupFixture &fixture)
{
    // The reload test uses the returned configuration to load the module a second time; the other
    // tests go on with the machine's manager.
    Configuration *configuration = fixture.configuration();
    fixture.makeCurrent(configuration);
    configuration->physicalMachine()->setHasMulticup(true);
    configuration->loadMulticup();
    return configuration;
}

} // namespace

// The machine's multicup manager: column choice, availability, editing, the claw refresh and the module
// failure's reset.
class TestMulticupManager : public QObject
{
    Q_OBJECT

private slots:
    void useNextColumn_data();
    void useNextColumn();
    void availabilityFollowsStatesAndFailures();
    void version_data();
    void version();
    void editing();
    void machineConnectionsAfterALoad();
    void editingRefused();
    void firstCupToAllRefused_data();
    void firstCupToAllRefused();
    void disablingCupCatcher();
    void clawRefresh();
    void clawRefreshWaitsForTheSelection();
    void moduleResetRetries();
    void clawRefreshAndResetOnTheBoard();
};

// The answer is 100 plus the number of the chosen column, and a bare 100 means that none was
// found. The wheel starts at 1, turns to the chosen column and stays at 1 when there is none. Type
// 0 is no connection; among the other types the smaller number is preferred.
void TestMulticupManager::useNextColumn_data()
{
    QTest::addColumn<QString>("connections");
    QTest::addColumn<QList<int>>("unavailable");
    QTest::addColumn<QList<int>>("withoutCup");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("wheel");

    QString const tie = QStringLiteral(R"([{"1":0},{"2":2},{"3":1},{"4":0},{"5":2}])");
    // Column 3 is out. Columns 2 and 5 both have type 2 and both are one step from the wheel at 1,
    // since 5 and 1 are neighbours in the rotation. Column 2 comes first in the list and wins.
    QTest::newRow("a tie in rotation goes to the first in list order")
        << tie << QList<int> { 3 } << QList<int> {} << 3 << 102 << 2;
    // Column 3 is available here, but its connection to itself is 0 too, so not even the requested
    // column is served.
    QTest::newRow("only -- connections") << QStringLiteral(R"([{"1":0},{"2":0},{"3":0},{"4":0},{"5":0}])")
                                         << QList<int> {} << QList<int> {} << 3 << 100 << 1;
    QTest::newRow("default connections serve the column itself")
        << QString() << QList<int> {} << QList<int> {} << 3 << 103 << 3;
    // The default connections lead to no other column, so nothing can stand in.
    QTest::newRow("the column itself unavailable") << QString() << QList<int> { 3 } << QList<int> {} << 3 << 100 << 1;
    // Column 2 is one step from the wheel and column 4 is two, by way of 5. Column 4 still wins,
    // because its type 2 ranks before type 3; distance decides between equal types.
    QTest::newRow("the stricter type before the nearer column")
        << QStringLiteral(R"([{"1":0},{"2":3},{"3":1},{"4":2},{"5":0}])") << QList<int> { 3 } << QList<int> {} << 3
        << 104 << 4;
    QTest::newRow("nearest to the wheel: column 5 is one step from column 1")
        << QStringLiteral(R"([{"1":0},{"2":0},{"3":1},{"4":2},{"5":2}])") << QList<int> { 3 } << QList<int> {} << 3
        << 105 << 5;
    QTest::newRow("a column without a cup type is no candidate")
        << tie << QList<int> { 3 } << QList<int> { 2 } << 3 << 105 << 5;
    QTest::newRow("an unavailable column is no candidate")
        << tie << QList<int> { 3, 2, 5 } << QList<int> {} << 3 << 100 << 1;
    // A number past the five columns is answered like a column without candidates, and the wheel
    // stays.
    QTest::newRow("no such column") << tie << QList<int> {} << QList<int> {} << 6 << 100 << 1;
}

void TestMulticupManager::useNextColumn()
{
    QFETCH(QString, connections);
    QFETCH(QList<int>, unavailable);
    QFETCH(QList<int>, withoutCup);
    QFETCH(int, column);
    QFETCH(int, answer);
    QFETCH(int, wheel);
    MulticupManager manager;
    // The text is in third place and so belongs to column 3; the other columns have default
    // connections.
    QList<Column *> const columns = columnsFrom({ QString(), QString(), connections }, withoutCup);
    for (int number : unavailable)
        columns.at(number - 1)->setAvailable(false);
    manager.setColumns(columns);
    QCOMPARE(manager.getWheelPosition(), 1);
    QCOMPARE(manager.useNextColumn(column), answer);
    QCOMPARE(manager.getWheelPosition(), wheel);
    // The recipe model's bypass: some connection other than "--" leads to an available column.
    bool const alternative = answer != 100 && answer - 100 != column;
    // The failure names column 3, so the bypass is compared in the rows that ask for that column
    // while it is unavailable. An answer of 102 leads to column 2 and means yes, a bare 100 means
    // no.
    if (column == 3 && unavailable.contains(3))
        QCOMPARE(manager.canIgnoreColumnFailure(FC::FailureMCDEmptyCupsC3), alternative);
}

// A column is available when the board reports cups in it and no failure of its own is active. The
// test moves these two inputs one at a time and follows the effect on the column choice, the wheel
// and the bypass question.
void TestMulticupManager::availabilityFollowsStatesAndFailures()
{
    RecipeFixture fixture;
    Machine *machine = fixture.machine();
    machine->initMulticupFailures();
    MulticupManager *manager = machine->multicupManager();
    // Column 1 can fall back on column 2, and column 5 on column 4; columns 2 to 4 have themselves
    // alone.
    manager->setColumns(columnsFrom({ QStringLiteral(R"([{"1":1},{"2":2}])"), QString(), QString(), QString(),
        QStringLiteral(R"([{"5":1},{"4":2}])") }));
    manager->makeConnections();
    auto available = [manager] {
        QList<bool> list;
        for (Column const *column : manager->columns())
            list.append(column->available());
        return list;
    };
    auto *states
        = manager->device()->subDevice<multicup::MultiCupCupColumnDevice>(multicup::AbstractMultiCupDevice::CupColumn);
    QSignalSpy anyAvailable(manager, &MulticupManager::anyColumnAvailableChanged);

    // The board's column states decide, through the column device.
    states->setColumnStatus(0b11111);
    QCOMPARE(available(), (QList<bool> { true, true, true, true, true }));
    QCOMPARE(manager->useNextColumn(5), 105);
    QCOMPARE(manager->getWheelPosition(), 5);
    // A column failure makes its column unavailable even with cups, and lets a connected column stand in.
    machine->setFailureState(FC::FailureMCDEmptyCupsC1, 1, true);
    QCOMPARE(available(), (QList<bool> { false, true, true, true, true }));
    // The failure does not turn the wheel, which still stands where useNextColumn(5) left it.
    QCOMPARE(manager->getWheelPosition(), 5);
    QVERIFY(manager->canIgnoreColumnFailure(FC::FailureMCDEmptyCupsC1));
    QCOMPARE(manager->useNextColumn(1), 102);
    // Cleared, it serves again and the wheel stands at the first column.
    machine->setFailureState(FC::FailureMCDEmptyCupsC1, 0, true);
    QCOMPARE(available(), (QList<bool> { true, true, true, true, true }));
    QCOMPARE(manager->getWheelPosition(), 1);
    // Column 3 has only itself; column 5 has column 4.
    machine->setFailureState(FC::FailureMCDReleaseCupC3, 1, true);
    QVERIFY(!manager->canIgnoreColumnFailure(FC::FailureMCDReleaseCupC3));
    // Column 5's failure is not active here: the answer comes from its connections and the state
    // of column 4.
    QVERIFY(manager->canIgnoreColumnFailure(FC::FailureMCDReleaseCupC5));
    QVERIFY(!manager->canIgnoreColumnFailure(FC::FailureMCDModuleError));

    // Every column empty: said once.
    QCOMPARE(anyAvailable.count(), 0);
    states->setColumnStatus(0);
    QVERIFY(!manager->anyColumnAvailable());
    QCOMPARE(anyAvailable.count(), 1);
    // With no cups reported, column 3 stays unavailable without its failure too. The overall
    // answer is unchanged, so there is no further signal.
    machine->setFailureState(FC::FailureMCDReleaseCupC3, 0, true);
    QCOMPARE(anyAvailable.count(), 1);
    // Bit 3 is column 4. The overall answer turns from none to some, which gives the second
    // signal.
    states->setColumnStatus(0b01000);
    QVERIFY(manager->anyColumnAvailable());
    QCOMPARE(available(), (QList<bool> { false, false, false, true, false }));
    QCOMPARE(anyAvailable.count(), 2);
}

// The high byte is the ASCII code of the letter and the low byte the number in tenths. 0x4214 is B
// and 20, shown as 2B without a decimal; 0x5AFF is Z and 255, shown as 25.5Z; 0x4100 is A and 0.
void TestMulticupManager::version_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("3.5A") << 0x4123 << "3.5A";
    QTest::newRow("0A") << 0x4100 << "0A";
    QTest::newRow("whole tenths") << 0x4214 << "2B";
    QTest::newRow("25.5Z") << 0x5AFF << "25.5Z";
}

void TestMulticupManager::version()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    MulticupManager manager;
    QSignalSpy changed(&manager, &MulticupManager::versionChanged);
    manager.setVersion(value);
    // The same value again is no change, so one signal is expected for the two calls.
    manager.setVersion(value);
    QCOMPARE(manager.property("version").toString(), text);
    QCOMPARE(changed.count(), 1);
}

// Follows one cup type from its addition through a change and its use in a column to its removal.
// Signal counts and stored rows are compared along the way, so memory and file have to agree. The
// settings at the end need the board: editingRefused shows that they are not saved without one.
void TestMulticupManager::editing()
{
    // On the board, which takes the settings.
    LoadedBoardFixture board({});
    LoadedGroupFixture &fixture = *board.group;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    fitMulticup(fixture);
    MulticupManager *manager = fixture.environment()->machine()->multicupManager();
    QCOMPARE(manager->cupTypes().size(), 2);
    QCOMPARE(manager->columns().size(), 2);
    // Reads the file apart from the manager. The selected values of a row come back joined by a
    // bar.
    auto judge = [&fixture](QString const &select) { return sqliteCli(fixture.filePath(), select); };

    QSignalSpy cupTypes(manager, &MulticupManager::cupTypesChanged);
    QSignalSpy columns(manager, &MulticupManager::columnsChanged);
    // The quotes and accented letters must come back from the file unchanged.
    QString const name = QStringLiteral("Tasse \"XL\" à café");
    QVERIFY(!manager->isCupNameDuplicate(name));
    QVERIFY(manager->addCupType(name, 1500));
    QCOMPARE(cupTypes.count(), 1);
    // A new type is appended to the list, which is why the calls below reach it at size() - 1.
    MulticupCup *added = manager->cupTypes().last();
    QVERIFY(added->id() > 0);
    QVERIFY(!added->isReadOnly());
    QVERIFY(manager->isCupNameDuplicate(name));
    QCOMPARE(judge(QStringLiteral("SELECT name, gripper_position, read_only FROM Multicup_Cup_Type WHERE id = %1")
                       .arg(added->id())),
        QStringList { name + QStringLiteral("|1500|0") });
    added->setGripperPosition(1700);
    // The argument is a position in the list and not the cup type's id.
    QVERIFY(manager->saveCupType(manager->cupTypes().size() - 1));
    QCOMPARE(judge(QStringLiteral("SELECT gripper_position FROM Multicup_Cup_Type WHERE id = %1").arg(added->id())),
        QStringList { QStringLiteral("1700") });

    // The new cup type in the first column, with a connection.
    Column *first = manager->columns().first();
    first->setMulticupCup(added);
    first->setConnection(2, 3);
    // Use is judged from the columns in memory: saveColumn() has not been called for this cup type
    // yet.
    QVERIFY(manager->isCupTypeUsed(added->id()));
    QVERIFY(manager->saveColumn(0));
    QCOMPARE(columns.count(), 1);
    QCOMPARE(judge(QStringLiteral("SELECT cup_id, connections FROM Multicup_Column WHERE id = %1").arg(first->dbId())),
        QStringList { QStringLiteral("%1|%2").arg(added->id()).arg(first->connectionsToJson()) });
    // With two columns, index 2 is one past the end. An index outside the list is refused without
    // a signal, as the counts further down confirm.
    QVERIFY(!manager->saveColumn(2));
    QVERIFY(!manager->saveCupType(-1));

    // Removed, it leaves its column without a cup type.
    QPointer<MulticupCup> removed(added);
    QVERIFY(manager->removeCupType(manager->cupTypes().size() - 1));
    // size() is smaller by one after the removal, but as an index it is again one past the last
    // type.
    QVERIFY(!manager->removeCupType(manager->cupTypes().size()));
    // The cup types gave one signal when the type was added and one when it was removed; saving
    // the changed type gave none. The removal also counts as a change of the columns, because it
    // emptied the first one.
    QCOMPARE(cupTypes.count(), 2);
    QCOMPARE(columns.count(), 2);
    QCOMPARE(manager->cupTypes().size(), 2);
    QVERIFY(!first->getMulticupCup());
    // The removed object lives on until the event loop runs, so its id can still be read here. The
    // next line waits for the deletion; added points to the same object and must not be used after
    // that.
    QVERIFY(!manager->isCupTypeUsed(removed->id()));
    QTRY_VERIFY(!removed);
    // IFNULL turns a null cup_id into a word, so the row cannot be confused with one holding an
    // empty text.
    QCOMPARE(
        judge(QStringLiteral("SELECT IFNULL(cup_id, 'NULL') FROM Multicup_Column WHERE id = %1").arg(first->dbId())),
        QStringList { QStringLiteral("NULL") });

    // The settings go through the configuration's module, sent to the device.
    manager->setTimeAfterRemoveCup(321);
    manager->setUseCupSensor(true);
    QVERIFY(manager->saveSettings());
    QVERIFY(manager->saveOwnCupSettings());
    QString const stored = judge(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = "
                                                "'Database:MulticupSettings' AND id_configuration = 7"))
                               .join(',');
    // The two settings are looked for as pieces of the stored JSON, so whatever else the text
    // holds does not matter.
    QVERIFY2(stored.contains(QStringLiteral("\"timeAfterRemoveCup\":321")), qPrintable(stored));
    QVERIFY2(stored.contains(QStringLiteral("\"useCupSensor\":true")), qPrintable(stored));
}

// A load removes every connection of the manager; the machine's own come back, once each.
void TestMulticupManager::machineConnectionsAfterALoad()
{
    LoadedGroupFixture fixture(machineOptions());
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fitMulticup(fixture);
    // fitMulticup() has already loaded the module once, so this is a second load, and connections
    // added on top of old ones would show.
    configuration->loadMulticup();
    Machine *machine = fixture.environment()->machine();
    MulticupManager *manager = machine->multicupManager();
    Failure *module = machine->failure(FC::FailureMCDModuleError);
    QVERIFY(module);

    QSignalSpy sensor(machine, &Machine::cupSensorActiveChanged);
    // Inverting the setting makes a change whatever value was loaded. A count of 0 would mean that
    // the connection was lost, 2 that it was made twice.
    manager->setUseCupSensor(!manager->useCupSensor());
    QCOMPARE(sensor.count(), 1);
    // Both directions are tried, so the outcome does not rest on the blocking state the load left
    // behind.
    manager->setBlockOnMulticupFailure(true);
    QVERIFY(module->isBlocker());
    manager->setBlockOnMulticupFailure(false);
    QVERIFY(!module->isBlocker());
}

// Renaming the two tables makes the manager's statements fail while its objects stay loaded. A
// refused edit must leave the lists, the column's cup type and the signal counts as if it had not
// been tried.
void TestMulticupManager::editingRefused()
{
    LoadedGroupFixture fixture(machineOptions());
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    fitMulticup(fixture);
    MulticupManager *manager = fixture.environment()->machine()->multicupManager();
    QList<MulticupCup *> const before = manager->cupTypes();
    Column *first = manager->columns().first();
    MulticupCup *held = first->getMulticupCup();
    QVERIFY(held);
    QVERIFY(fixture.execute({ QStringLiteral("ALTER TABLE Multicup_Cup_Type RENAME TO Gone"),
        QStringLiteral("ALTER TABLE Multicup_Column RENAME TO GoneToo") }));

    QSignalSpy cupTypes(manager, &MulticupManager::cupTypesChanged);
    QSignalSpy columns(manager, &MulticupManager::columnsChanged);
    QVERIFY(!manager->addCupType(QStringLiteral("Mug"), 10));
    // The lists hold pointers, so this asks for the same objects in the same order and not for
    // equal copies.
    QCOMPARE(manager->cupTypes(), before);
    QVERIFY(!manager->removeCupType(0));
    QCOMPARE(manager->cupTypes(), before);
    QCOMPARE(first->getMulticupCup(), held);
    QVERIFY(!manager->saveCupType(0));
    QVERIFY(!manager->saveColumn(0));
    QCOMPARE(cupTypes.count(), 0);
    QCOMPARE(columns.count(), 0);

    // Without a board the settings cannot be sent: reported, and the stored ones come back.
    manager->setTimeAfterRemoveCup(77);
    QVERIFY(!manager->saveSettings());
}

// The two cup types swap roles between the rows, so the result cannot depend on which of them
// comes first in the list.
void TestMulticupManager::firstCupToAllRefused_data()
{
    QTest::addColumn<int>("firstCup");
    QTest::addColumn<int>("secondCup");
    QTest::newRow("first cup type first") << 0 << 1;
    QTest::newRow("second cup type first") << 1 << 0;
}

// The file refuses the second column's row: that column keeps the cup it stored, with an Error line.
void TestMulticupManager::firstCupToAllRefused()
{
    QFETCH(int, firstCup);
    QFETCH(int, secondCup);
    LoadedGroupFixture fixture(machineOptions());
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    fitMulticup(fixture);
    MulticupManager *manager = fixture.environment()->machine()->multicupManager();
    QCOMPARE(manager->cupTypes().size(), 2);
    QCOMPARE(manager->columns().size(), 2);
    Column *first = manager->columns().at(0);
    Column *second = manager->columns().at(1);
    MulticupCup *shared = manager->cupTypes().at(firstCup);
    MulticupCup *kept = manager->cupTypes().at(secondCup);
    first->setMulticupCup(shared);
    second->setMulticupCup(kept);
    // Both columns are saved before the trigger exists, as it would refuse the second save as
    // well. The file then holds the cup type that the second column is expected to keep.
    QVERIFY(manager->saveColumn(0));
    QVERIFY(manager->saveColumn(1));
    QString const stored = QStringLiteral("SELECT cup_id FROM Multicup_Column WHERE id = %1").arg(second->dbId());
    QCOMPARE(sqliteCli(fixture.filePath(), stored), QStringList { QString::number(kept->id()) });
    // The condition compares the id of the row being updated, so the first column's row can still
    // be written. RAISE(ABORT) undoes the statement and makes it fail.
    QVERIFY(fixture.execute({ QStringLiteral("CREATE TRIGGER refuseColumn BEFORE UPDATE ON Multicup_Column WHEN "
                                             "OLD.id = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(second->dbId()) }));

    QSignalSpy columns(manager, &MulticupManager::columnsChanged);
    LogCatcher log;
    manager->setFirstColumnCupToAll();
    QCOMPARE(second->getMulticupCup(), kept);
    QCOMPARE(first->getMulticupCup(), shared);
    // The first column has the shared cup type already and the second was refused, so no column
    // changed and there is nothing to announce.
    QCOMPARE(columns.count(), 0);
    QCOMPARE(log.count(QStringLiteral(": the cup of column 1 was not stored"), LogLevel::Error), 1);
    QCOMPARE(sqliteCli(fixture.filePath(), stored), QStringList { QString::number(kept->id()) });
}

// Disabling the catcher has two effects: the columns take over the first column's cup type, and
// the claw's refresh timer stops and is not started again.
void TestMulticupManager::disablingCupCatcher()
{
    LoadedGroupFixture fixture(machineOptions());
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    fitMulticup(fixture);
    MulticupManager *manager = fixture.environment()->machine()->multicupManager();
    QList<Column *> const columns = manager->columns();
    // The columns must hold different cup types at first, or taking over the first one's would not
    // show.
    QVERIFY(columns.at(0)->getMulticupCup() != columns.at(1)->getMulticupCup());
    // The claw's return to ready starts the refresh timer while the catcher is in use.
    manager->device()
        ->subDevice(multicup::AbstractMultiCupDevice::CupClaw)
        ->setStatus(multicup::AbstractMultiCupDevice::Ready);
    QVERIFY(manager->cupClawRefreshTimerActive());

    QSignalSpy saved(manager, &MulticupManager::columnsChanged);
    manager->setCupCatcherDisabled(true);
    QCOMPARE(columns.at(1)->getMulticupCup(), columns.at(0)->getMulticupCup());
    QCOMPARE(saved.count(), 1);
    // DISTINCT leaves a single row when the stored columns agree.
    QCOMPARE(sqliteCli(fixture.filePath(),
                 QStringLiteral("SELECT DISTINCT cup_id FROM Multicup_Column WHERE configuration_id = 7")),
        QStringList { QString::number(columns.at(0)->getMulticupCup()->id()) });
    QVERIFY(!manager->cupClawRefreshTimerActive());
    auto *claw = manager->device()->subDevice(multicup::AbstractMultiCupDevice::CupClaw);
    // Moving has to come first: the claw was left at Ready, and setting the same status again is
    // no change and would not be announced.
    claw->setStatus(multicup::AbstractMultiCupDevice::Moving);
    claw->setStatus(multicup::AbstractMultiCupDevice::Ready);
    QVERIFY(!manager->cupClawRefreshTimerActive());
    // In use again, the claw's next return to ready restarts it.
    manager->setCupCatcherDisabled(false);
    claw->setStatus(multicup::AbstractMultiCupDevice::Moving);
    claw->setStatus(multicup::AbstractMultiCupDevice::Ready);
    QVERIFY(manager->cupClawRefreshTimerActive());
}

// Calls the timeout handler directly instead of waiting for the refresh timer. A refresh that runs
// signals warningChanged with true at its start and false at its end, so a count of 0 means held
// back and 2 means one full pass.
void TestMulticupManager::clawRefresh()
{
    ScaledTimers scaled;
    RecipeFixture fixture;
    Machine *machine = fixture.machine();
    machine->initMulticupFailures();
    fixture.configuration()->physicalMachine()->setHasMulticup(true);
    QVERIFY(fixture.environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
    AbstractCupSensor *sensor = fixture.environment()->cupSensor();
    MulticupManager *manager = machine->multicupManager();
    QList<Column *> columns = columnsFrom({});
    // The smallest gripper position is column 4's; column 2 ties with it and comes later.
    columns.at(3)->getMulticupCup()->setGripperPosition(50);
    // Both values lie below the 100 to 500 that columnsFrom() gives, so two columns share the
    // smallest position.
    columns.at(1)->getMulticupCup()->setGripperPosition(50);
    manager->setColumns(columns);
    manager->makeConnections();
    QSignalSpy warning(manager, &MulticupManager::warningChanged);
    LogCatcher catcher;

    // A cup in the delivery area: the refresh waits until it is gone.
    sensor->onRawValueChangedFromProtocol(20);
    // The simulated sensor takes a raw value of 20 as a cup present; the 200 sent later takes it
    // away.
    QVERIFY(sensor->isCupPresent());
    manager->onCupClawRefreshTimeout();
    // Gives the shortened timers time to fire. Without the wait the count could be 0 just because
    // nothing had run yet.
    QTest::qWait(20);
    QCOMPARE(warning.count(), 0);
    sensor->onRawValueChangedFromProtocol(200);
    QTRY_COMPARE(warning.count(), 2);
    QCOMPARE(warning.at(0).at(0).toBool(), true);
    QCOMPARE(warning.at(1).at(0).toBool(), false);
    QCOMPARE(catcher.count(QStringLiteral("Multicup cup claw refresh"), LogLevel::Event), 1);
    // The sensor no longer drives it.
    sensor->onRawValueChangedFromProtocol(20);
    sensor->onRawValueChangedFromProtocol(200);
    QTest::qWait(20);
    QCOMPARE(warning.count(), 2);

    // The module failure and a machine without the module stop it.
    machine->setFailureState(FC::FailureMCDModuleError, 1, true);
    manager->onCupClawRefreshTimeout();
    // The failure is cleared before the module is taken out, so the second call is tried with the
    // missing module alone.
    machine->setFailureState(FC::FailureMCDModuleError, 0, true);
    fixture.configuration()->physicalMachine()->setHasMulticup(false);
    manager->onCupClawRefreshTimeout();
    QTest::qWait(20);
    QCOMPARE(warning.count(), 2);
}

// A selected beverage holds the refresh back until the selection changes; after that the selection no longer
// drives it.
void TestMulticupManager::clawRefreshWaitsForTheSelection()
{
    // No cup sensor is created and no failure raised in this test, which leaves the selected
    // beverage to hold the refresh back.
    ScaledTimers scaled;
    SelectionFixture fixture;
    Machine *machine = fixture.machine();
    machine->initMulticupFailures();
    // Products are selected in the ready state; the module is fitted once the beverage is chosen.
    QTRY_VERIFY(!machine->cpuStateMachine()->inTransition());
    QVERIFY(machine->cpuStateMachine()->setState(CpuStateMachine::StateReady, true));
    QTRY_COMPARE(machine->state(), int(CpuStateMachine::StateReady));
    UserSelectionManager *selection = fixture.manager();
    selection->setSelectedProduct(&fixture.beverage());
    QCOMPARE(selection->selectedBeverage(), &fixture.beverage());
    fixture.configuration()->physicalMachine()->setHasMulticup(true);
    MulticupManager *manager = machine->multicupManager();
    manager->setColumns(columnsFrom({}));
    manager->makeConnections();
    QSignalSpy warning(manager, &MulticupManager::warningChanged);

    manager->onCupClawRefreshTimeout();
    QTest::qWait(20);
    QCOMPARE(warning.count(), 0);
    selection->resetSelectedProduct();
    QTRY_COMPARE(warning.count(), 2);
    selection->setSelectedProduct(&fixture.beverage());
    selection->resetSelectedProduct();
    // If the manager still listened to the selection, selecting and resetting once more would
    // start another pass within this wait.
    QTest::qWait(20);
    QCOMPARE(warning.count(), 2);
}

// Plays a module that needs three resets. Raising the failure starts a series; resets 1 and 2
// clear it and it comes back, reset 3 clears it for good and the series ends.
void TestMulticupManager::moduleResetRetries()
{
    ScaledTimers scaled;
    RecipeFixture fixture;
    Machine *machine = fixture.machine();
    machine->initMulticupFailures();
    fixture.configuration()->physicalMachine()->setHasMulticup(true);
    MulticupManager *manager = machine->multicupManager();
    manager->makeConnections();
    Failure *module = machine->failure(FC::FailureMCDModuleError);
    QVERIFY(module);
    // The module keeps reporting its failure: every reset clears it, and the board raises it again until the
    // third reset of a series.
    int resets = 0;
    connect(module, &Failure::activeChanged, this, [&](bool active) {
        // Raising the failure, and clearing it outside a series, are passed over, so the counter
        // holds the resets of the series alone.
        if (active || !manager->moduleFailureResetRunning())
            return;
        // The remainder lets the counter run on into the next series: 1, 2, 4 and 5 raise the
        // failure again, 3 and 6 do not. The zero timer delays this until the event loop runs, so
        // the failure is not raised from within its own signal.
        if (++resets % 3 != 0)
            QTimer::singleShot(0, machine, [machine] { machine->setFailureState(FC::FailureMCDModuleError, 1, true); });
    });
    QSignalSpy running(manager, &MulticupManager::moduleFailureResetRunningChanged);
    QSignalSpy activeChanged(manager, &MulticupManager::moduleFailureActiveChanged);

    machine->setFailureState(FC::FailureMCDModuleError, 1, true);
    QVERIFY(manager->moduleFailureActive());
    QVERIFY(manager->moduleFailureResetRunning());
    QCOMPARE(activeChanged.count(), 1);
    QTRY_VERIFY(!manager->moduleFailureResetRunning());
    QCOMPARE(resets, 3);
    // One signal at the start of the series and one at its end; the returns of the failure in
    // between do not start a new one.
    QCOMPARE(running.count(), 2);
    // Leaves time for a reset too many, which would show as 4.
    QTest::qWait(50);
    QCOMPARE(resets, 3);

    // Raised again: a new series of three.
    machine->setFailureState(FC::FailureMCDModuleError, 1, true);
    QVERIFY(manager->moduleFailureResetRunning());
    QTRY_VERIFY(!manager->moduleFailureResetRunning());
    QCOMPARE(resets, 6);
}

// The claw refresh and the module reset wait for the board's quick-step answers.
void TestMulticupManager::clawRefreshAndResetOnTheBoard()
{
    using namespace boardcommand;
    // The wait for each answer stays well above the board's 5 ms.
    ScaledTimers scaled(0.01);
    // With a factor of 0.01 instead of 0.0001, waits are a hundred times longer than in the other
    // tests that shorten them.
    VeltaMiravelBoardFixture hub;
    Machine *machine = hub.machine();
    machine->initMulticupFailures();
    hub.physical()->setHasMulticup(true);
    TestCoreEnvironment *environment = hub.fixture.recipes().environment();
    QVERIFY(environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
    // No cup is in the delivery area, so the sensor does not hold the refresh back.
    environment->cupSensor()->onRawValueChangedFromProtocol(200);
    // The board's answer to each quick-step value.
    QMap<int, int> const answers { { 80, 81 }, { 1050, 0 }, { 85, 0 }, { 52, 0 } };
    FakeCanBoard *board = &hub.bench.board();
    // Plays the module's side: when the board has accepted a quick-step value listed in answers,
    // the answer is sent back under the same parameter 5 ms later. A value not listed, such as 51,
    // gets none.
    connect(board, &FakeCanBoard::messageAccepted, board, [&hub, board, &answers](int command) {
        if (command != SetParameter)
            return;
        // The signal carries just the command, so the data comes from the last message stored
        // under it: word 0 is the parameter and word 1 the value.
        QList<int> const words = BoardBench::bytesToWords(board->messages(SetParameter).last().data);
        if (words.size() < 2 || words.at(0) != VirtualDB::VdbQuickStepsMaintenance || !answers.contains(words.at(1)))
            return;
        int const answer = answers.value(words.at(1));
        QTimer::singleShot(5, board, [&hub, answer] {
            hub.bench.sendFromBoard(SetParameter, { VirtualDB::VdbQuickStepsMaintenance, answer });
        });
    });
    MulticupManager *manager = machine->multicupManager();
    QList<Column *> columns = columnsFrom({});
    columns.at(3)->getMulticupCup()->setGripperPosition(50);
    manager->setColumns(columns);
    manager->makeConnections();
    // Recorded messages begin with the command word, so parameter and value are at positions 1 and
    // 2, one later than in the handler above. Other traffic is left out.
    auto quickSteps = [&hub] {
        QList<int> steps;
        for (QList<int> const &message : hub.sent()) {
            if (message.size() >= 3 && message.at(0) == SetParameter
                && message.at(1) == VirtualDB::VdbQuickStepsMaintenance)
                steps.append(message.at(2));
        }
        return steps;
    };

    // Column 4's cup type has the smallest gripper position: the claw goes there.
    QSignalSpy warning(manager, &MulticupManager::warningChanged);
    // Drops what was sent while the fixture was set up, so the steps compared below belong to this
    // refresh.
    hub.forget();
    manager->onCupClawRefreshTimeout();
    QTRY_COMPARE(warning.count(), 2);
    // The steps are compared in order. The board answers 80 with 81, and 1050 and 85 with 0.
    QCOMPARE(quickSteps(), (QList<int> { 80, 1050, 85 }));

    // A reset of the module failure that the board confirms ends the series at its first attempt.
    hub.forget();
    QSignalSpy running(manager, &MulticupManager::moduleFailureResetRunningChanged);
    machine->setFailureState(FC::FailureMCDModuleError, 1, true);
    QVERIFY(manager->moduleFailureResetRunning());
    QTRY_VERIFY(!manager->moduleFailureResetRunning());
    QVERIFY(!manager->moduleFailureActive());
    // A second attempt would add more steps to this list. 51 goes unanswered and 52 still follows;
    // the answer to 52 is the confirmation that ends the series.
    QCOMPARE(quickSteps(), (QList<int> { 51, 52 }));
    QCOMPARE(running.count(), 2);
}

// No window system is needed: QCoreApplication supplies the event loop that the timers and
// deferred deletions in these tests depend on.
QTEST_GUILESS_MAIN(TestMulticupManager)
#include "tst_multicupmanager.moc"
