/*
 * Takes machines, pumps and canisters through ConfigurationLoader in both directions and reads the
 * tables with plain SQL to see what was stored. init gives every data row the same start: a core
 * environment, a fixture database without recipes, and enumeration columns holding numbers that
 * the loader accepts. Two helpers carry the wide comparisons: a list of accessors ties database
 * columns to members of PhysicalMachine, and describe turns a machine's pumps and canisters into
 * text. A whole machine is loaded in a fixed order, first its row, then the pumps, then the
 * canisters, because pumps are judged by the machine's boilers and canisters are attached to a
 * pump by logical id.
 */
#include "FileSystemFixture.h"
#include "LoaderFixture.h"
#include "LoaderRows.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "Path.h"
#include "configuration/PhysicalMachine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The machine description of a configuration: the machine row, pumps with the boiler rule, canisters with
// their images, product texts and calibration, the whole-machine save and the deletes.
class TestLoaderPhysicalMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void machineRow_data();
    void machineRow();
    void damagedEnumColumn();
    void pumpBoiler_data();
    void pumpBoiler();
    void unknownPumpLogicalId_data();
    void unknownPumpLogicalId();
    void savingARowDeletedMeanwhile_data();
    void savingARowDeletedMeanwhile();
    void canisterImageUrls_data();
    void canisterImageUrls();
    void canisterImageSave_data();
    void canisterImageSave();
    void newCanisterGetsItsProduct();
    void defaultCalibration();
    void machineSurvivesSaveAndReload();
    void machineSaveIsAllOrNothing();
    void deletes();

private:
    int machineId() const;
    QList<int> canisterIds() const;
    QString pngFile(QString const &path, QColor color) const;

    // Declared before the fixture, so it is also destroyed after it, the same order that cleanup
    // follows.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<LoaderFixture> m_fixture;
    // A folder that is neither the res folder nor the temporary folder of Path, used for image
    // files the loader has to refuse. It lives as long as the test object and is removed with it.
    QTemporaryDir m_outside;
};

namespace {

// Ties one column of Physical_Machine to the matching part of the object. Values pass as int,
// flags and enumerations included, so a single test can run over all the columns.
struct MachineColumn
{
    // Points to a string literal, so it stays valid for the whole run. It serves as the SQL column
    // name and as the name of the data row.
    char const *column;
    std::function<int(PhysicalMachine const &)> get;
    std::function<void(PhysicalMachine &, int)> set;
};

// For values that are plain data members. The cast to the member's own type lets the same int
// setter serve flags and numbers: for a bool, 1 becomes true and 0 becomes false.
#define ZT_MEMBER(column, member)                                                                                      \
    MachineColumn                                                                                                      \
    {                                                                                                                  \
        column, [](PhysicalMachine const &m) { return int(m.member); },                                                \
            [](PhysicalMachine &m, int v) { m.member = decltype(m.member)(v); }                                        \
    }
// For values behind a getter and a setter. The type has to be named, because an int does not
// convert to an enumeration by itself: 4 for cup_sensor is passed as
// PhysicalMachine::CupSensorMode(4).
#define ZT_PROPERTY(column, getter, setter, type)                                                                      \
    MachineColumn                                                                                                      \
    {                                                                                                                  \
        column, [](PhysicalMachine const &m) { return int(m.getter()); },                                              \
            [](PhysicalMachine &m, int v) { m.setter(type(v)); }                                                       \
    }

QList<MachineColumn> const &machineColumns()
{
    // Built on first use and then shared. The test rows refer to entries by index, so the list
    // must not change while the tests run. Column names are spelled as in the database even where
    // the member differs, such as has_stream_boiler with hasSteamBoiler. A new entry is tested
    // without further code, but a flag whose column does not start with has_ must also be named in
    // machineRow_data, or it would be given a number such as 750 and read back as 1.
    static QList<MachineColumn> const columns { ZT_MEMBER("cup_catcher", hasCupCatcher),
        ZT_MEMBER("has_moving_cup_holder_arm", hasMovingCupHolderArm), ZT_MEMBER("has_cup_12oz", hasCup12Oz),
        ZT_MEMBER("has_brewer2", hasBrewer2), ZT_MEMBER("has_roast_and_ground_doser1", hasRoastAndGroundDoser1),
        ZT_MEMBER("has_roast_and_ground_doser2", hasRoastAndGroundDoser2), ZT_MEMBER("has_jug", hasJug),
        ZT_MEMBER("calibration_flow_meter_k_input", flowMeterCalibration),
        ZT_MEMBER("instant_low_medium_pwm", instantLowMediumPwm),
        ZT_MEMBER("instant_high_medium_pwm", instantHighMediumPwm), ZT_MEMBER("milk_low_medium_pwm", milkLowMediumPwm),
        ZT_MEMBER("milk_high_medium_pwm", milkHighMediumPwm), ZT_PROPERTY("has_cup_7oz", hasCup7Oz, setHasCup7Oz, bool),
        ZT_PROPERTY("has_brewer1", hasBrewer1, setHasBrewer1, bool),
        ZT_PROPERTY("has_tea_brewer", hasTeaBrewer, setHasTeaBrewer, bool),
        ZT_PROPERTY("has_fresh_milk", hasfreshMilkUnit, setHasfreshMilkUnit, bool),
        ZT_PROPERTY("has_cold_unit", hasColdWaterUnit, setHasColdWaterUnit, bool),
        ZT_PROPERTY("has_volumetric_counter", hasVolumetricDoser, setHasVolumetricDoser, bool),
        ZT_PROPERTY("instant_low_speed_dose_calibration", calibrationInstantLowDoseValue,
            setCalibrationInstantLowDoseValue, int),
        ZT_PROPERTY("instant_high_speed_dose_calibration", calibrationInstantHighDoseValue,
            setCalibrationInstantHighDoseValue, int),
        ZT_PROPERTY(
            "milk_low_speed_dose_calibration", calibrationMilkLowDoseValue, setCalibrationMilkLowDoseValue, int),
        ZT_PROPERTY(
            "milk_high_speed_dose_calibration", calibrationMilkHighDoseValue, setCalibrationMilkHighDoseValue, int),
        ZT_PROPERTY("cup_sensor", cupSensorMode, setCupSensorMode, PhysicalMachine::CupSensorMode),
        ZT_PROPERTY("has_espresso_boiler", hasEspressoBoiler, setHasEspressoBoiler, bool),
        ZT_PROPERTY("has_instant_boiler", hasInstantBoiler, setHasInstantBoiler, bool),
        ZT_PROPERTY("has_stream_boiler", hasSteamBoiler, setHasSteamBoiler, bool),
        ZT_PROPERTY("has_coin", hasCoin, setHasCoin, bool),
        ZT_PROPERTY("has_q6100horeca", hasQ6100Horeca, setHasQ6100Horeca, bool),
        ZT_PROPERTY("k_espresso_cal_factor", kEspressoCalibration, setKEspressoCalibration, int),
        ZT_PROPERTY("has_2nd_hotwater", hasHotWater2Pump, setHasHotWater2Pump, bool),
        ZT_PROPERTY("has_cold_water_co2", hasColdWaterCo2, setHasColdWaterCo2, bool),
        ZT_PROPERTY("has_cold_water_still", hasColdWaterStill, setHasColdWaterStill, bool),
        ZT_PROPERTY("cold_unit_can_id", coldUnitCanID, setColdUnitCanID, int),
        ZT_PROPERTY("has_decaf_switch", hasDecafSwitch, setHasDecafSwitch, bool),
        ZT_PROPERTY("has_milk_level", hasMilkLevel, setHasMilkLevel, bool),
        ZT_PROPERTY(
            "has_espresso_for_instant_boiler", hasEspressoBoilerForInstant, setHasEspressoBoilerForInstant, bool),
        ZT_PROPERTY("has_air_break", hasAirBreak, setHasAirBreak, bool),
        ZT_PROPERTY("has_dual_cup", hasDualCup, setHasDualCup, bool),
        ZT_PROPERTY("has_nozzle", hasNozzleType, setHasNozzle, PhysicalMachine::NozzleTypeMode),
        ZT_PROPERTY("has_dual_stirrer", hasDualStirrer, setHasDualStirrer, bool),
        ZT_PROPERTY("has_syrup", hasSyrupMode, setHasSyrupMode, PhysicalMachine::SyrupMode),
        ZT_PROPERTY("has_tossani_brewer", hasTossaniBrewer, setHasTossaniBrewer, bool),
        ZT_PROPERTY("has_multicup", hasMulticup, setHasMulticup, bool),
        ZT_PROPERTY("has_newfenzo_stirrer", hasNewFenzoStirrer, setHasNewFenzoStirrer, bool),
        ZT_PROPERTY("is_semiautomatic", isSemiautomatic, setIsSemiautomatic, bool),
        ZT_PROPERTY("has_vacuum", hasVacuum, setHasVacuum, bool) };
    return columns;
}

#undef ZT_MEMBER
#undef ZT_PROPERTY

// Gives a new pump that has no row yet. The tests pass it straight to addPump; apart from logical
// id, name and boiler, all pumps made here are alike.
Pump *newPump(InputsOutputs::LogicalPumpId id, QString const &name, int boiler)
{
    return new Pump(id, name, InputsOutputs::IOSoluble1Output, Pump::SolubWithSolubBoilerCycle, InputsOutputs::IOMixer1,
        110, 220, boiler, Pump::Orange);
}

// With the default product id of -1 the canister has no product yet, and saving it creates one.
// The texts are derived from the name, so "Milk" carries "Milk ingredients" and "Milk allergens"
// and a mix-up between canisters shows.
Canister *newCanister(Canister::LogicalCanisterId id, QString const &name, int productId = -1)
{
    auto *canister = new Canister(
        id, name, 30, 60, InputsOutputs::IOSoluble2Output, Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
    canister->setProductId(productId);
    canister->setIngredient(name + QStringLiteral(" ingredients"));
    canister->setAllergenic(name + QStringLiteral(" allergens"));
    return canister;
}

// The machine's pumps and canisters as text, in logical-id order.
QStringList describe(PhysicalMachine const &machine)
{
    // Two machines count as equal when these lines are equal, so a property that is not printed
    // here is not compared. Row ids are left out on purpose of the comparison, and the lines
    // follow the logical ids, whatever order the objects were added in.
    QStringList lines;
    for (Pump const *pump : machine.pumpsByLogicalId())
        lines << QStringLiteral("pump %1 %2 boiler %3 calibration %4-%5")
                     .arg(pump->logicalId())
                     .arg(pump->name())
                     .arg(pump->boiler())
                     .arg(pump->calibrationMin())
                     .arg(pump->calibrationMax());
    // A canister without a main pump prints pump 0. The product appears as 1 or 0 for having one
    // or not, and the two texts fill %5 and %6 in a single arg call.
    for (Canister const *canister : machine.canistersByLogicalId())
        lines << QStringLiteral("canister %1 %2 pump %3 product %4 %5/%6 level %7")
                     .arg(canister->logicalId())
                     .arg(canister->name())
                     .arg(canister->pumpOfType(Canister::MainPump) ? canister->pump()->logicalId() : 0)
                     .arg(canister->productId() >= 0)
                     .arg(canister->ingredient(), canister->allergenic())
                     .arg(canister->threshold()->weightWhenFull());
    return lines;
}

} // namespace

// Runs once ahead of the first init, so the log node is requested before any fixture or LogCatcher
// is made.
void TestLoaderPhysicalMachine::initTestCase() { LogNode::instance(); }

// The updates below replace numbers that the enumerations may not declare, which the loader would
// otherwise warn about or skip. Logical ids are spread by row id: canisters get 3 to 7 and pumps 2
// to 6, so pump row 13 gets 2 + 13 % 5 = 5. Up to five consecutive rows thus keep different
// logical ids.
void TestLoaderPhysicalMachine::init()
{
    // The core environment comes first, so that it is in place when the fixture creates its
    // loader, and it goes last in cleanup.
    m_core = std::make_unique<CoreEnvironmentFixture>();
    m_fixture = std::make_unique<LoaderFixture>();
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
    QVERIFY(LoaderRows(*m_fixture).clearRecipes());
    // Values of the machine's own enumerations in place of the fixture's unique numbers.
    QVERIFY(
        m_fixture->run({ QStringLiteral("UPDATE Physical_Machine SET cup_sensor = 2, has_nozzle = 1, has_syrup = 1"),
            QStringLiteral("UPDATE Canister SET logical_id = 3 + id_canister % 5, output = 3, logical_pump_id = 2, "
                           "logical_cold_pump_id = 0, canister_group = 0, motor_type = 0"),
            QStringLiteral("UPDATE Pump SET logical_id = 2 + id_pump % 5, pump_output = 3, mixer_physical_output = 9, "
                           "boiler = 1, nozzle = 1, cycle = 2") }));
}

void TestLoaderPhysicalMachine::cleanup()
{
    // The reverse of init: the loader and its database go while the core environment still stands.
    m_fixture.reset();
    m_core.reset();
}

// Asks the database on each call, so the answer changes once a test removes the machine. A test
// that needs the id afterwards has to keep it first, as deletes() does.
int TestLoaderPhysicalMachine::machineId() const
{
    return m_fixture
        ->value(QStringLiteral("SELECT id_physical_machine FROM Physical_Machine WHERE id_configuration = 7"))
        .toInt();
}

// The ascending order makes first(), at(0) and at(1) name the same canisters on every call within
// a test.
QList<int> TestLoaderPhysicalMachine::canisterIds() const
{
    QList<int> ids;
    for (QString const &id : m_fixture->rows(
             QStringLiteral("SELECT id_canister FROM Canister WHERE id_physical_machine = %1 ORDER BY id_canister")
                 .arg(machineId())))
        ids << id.toInt();
    return ids;
}

// Writes a one-colour picture of 5 by 4 pixels and returns its path, or an empty string when the
// file could not be written. The caller has to check for that, because an empty path would
// otherwise turn into a different image source.
QString TestLoaderPhysicalMachine::pngFile(QString const &path, QColor color) const
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return FileSystemFixture::writeFile(path, bytes) ? path : QString();
}

// One data row per column. The value "stored" is put in by SQL to test loading, and "saved" is set
// on the object to test saving. The two always differ, so a save that left the column alone would
// be noticed.
void TestLoaderPhysicalMachine::machineRow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("saved");
    for (int i = 0; i < machineColumns().size(); ++i) {
        char const *column = machineColumns().at(i).column;
        QString const name = QLatin1String(column);
        // has_nozzle and has_syrup start like flags but hold enumeration values, so they are taken
        // out here and get numbers of their own below.
        bool const flag = name.startsWith(QLatin1String("has_")) && name != QLatin1String("has_nozzle")
            && name != QLatin1String("has_syrup");
        bool const boolean = flag || name == QLatin1String("cup_catcher") || name == QLatin1String("is_semiautomatic");
        if (boolean) {
            // A flag is loaded as 1 and saved as 0.
            QTest::newRow(column) << i << 1 << 0;
        } else if (name == QLatin1String("cup_sensor")) {
            // init has set this column to 2, so both 3 and 4 differ from what was there before.
            QTest::newRow(column) << i << 3 << 4;
        } else if (name == QLatin1String("has_nozzle") || name == QLatin1String("has_syrup")) {
            // Both columns start at 1. The subtraction binds tighter than <<, so has_nozzle is
            // saved as 2 - 2 = 0 and has_syrup as 2 - 0 = 2.
            QTest::newRow(column) << i << 1 << 2 - (name == QLatin1String("has_nozzle") ? 2 : 0);
        } else {
            // The index makes the numbers unique to the column: calibration_flow_meter_k_input has
            // index 7, so it is loaded as 707 and saved as 1907.
            QTest::newRow(column) << i << 700 + i << 1900 + i;
        }
    }
}

// Follows a single column round the full circle: SQL to object, object to SQL, then into a second
// object. For has_jug that means 1 is stored and read, then 0 is set, saved and read again.
void TestLoaderPhysicalMachine::machineRow()
{
    QFETCH(int, index);
    QFETCH(int, stored);
    QFETCH(int, saved);
    MachineColumn const &column = machineColumns().at(index);
    QString const name = QLatin1String(column.column);
    QVERIFY(m_fixture->run(
        { QStringLiteral("UPDATE Physical_Machine SET %1 = %2 WHERE id_configuration = 7").arg(name).arg(stored) }));

    PhysicalMachine machine;
    QVERIFY(m_fixture->loader()->loadPhysicalMachine(7, &machine));
    // Loading also sets dbId, which the save below relies on to find the row again.
    QCOMPARE(machine.dbId, machineId());
    QCOMPARE(column.get(machine), stored);

    column.set(machine, saved);
    QVERIFY(m_fixture->loader()->savePhysicalMachine(&machine));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT %1 FROM Physical_Machine WHERE id_physical_machine = %2")
                                  .arg(name)
                                  .arg(machine.dbId)),
        QString::number(saved));
    // A fresh object is used, since the first one would show the saved value even if the load left
    // it untouched.
    PhysicalMachine reloaded;
    QVERIFY(m_fixture->loader()->loadPhysicalMachine(7, &reloaded));
    QCOMPARE(column.get(reloaded), saved);
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());
}

// A number that the column's enumeration does not declare is said and replaced, never used as a value.
void TestLoaderPhysicalMachine::damagedEnumColumn()
{
    QVERIFY(
        m_fixture->run({ QStringLiteral("UPDATE Physical_Machine SET cup_sensor = 77 WHERE id_configuration = 7") }));
    // Created before the load, because the warning is given while the row is read.
    LogCatcher log;
    PhysicalMachine machine;
    QVERIFY(m_fixture->loader()->loadPhysicalMachine(7, &machine));
    // CupSensorOFF is the value 0 that the warning names as the replacement. The load as a whole
    // still succeeds.
    QCOMPARE(machine.cupSensorMode(), PhysicalMachine::CupSensorOFF);
    QVERIFY2(log.contains(QStringLiteral("Column cup_sensor holds 77 , which is no CupSensorMode value: 0 is used"),
                 LogLevel::Warning),
        qPrintable(log.messages().join(QLatin1Char('\n'))));
    // The replacement happens in the object. Loading does not repair the row, so the 77 is still
    // there afterwards.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT cup_sensor FROM Physical_Machine WHERE id_configuration = 7")),
        QStringLiteral("77"));
}

// In these rows boiler 0 is the espresso boiler, 1 instant, 2 steam and 3 none. A pump whose
// boiler the machine lacks is not loaded, apart from two exceptions: an instant pump may move to
// the espresso boiler, and certain cold or milk pumps are set to 3 whatever is stored.
void TestLoaderPhysicalMachine::pumpBoiler_data()
{
    QTest::addColumn<int>("logicalId");
    QTest::addColumn<int>("boiler");
    QTest::addColumn<QString>("machineBoilers"); // e: espresso, i: instant, f: espresso for instant, s: steam
    QTest::addColumn<int>("expected"); // -1: not loaded
    QTest::newRow("espresso boiler kept") << 1 << 0 << "e" << 0;
    QTest::newRow("espresso boiler missing") << 1 << 0 << "is" << -1;
    QTest::newRow("instant boiler kept") << 2 << 1 << "i" << 1;
    // With "ef" the espresso boiler also supplies the instant side, so the pump keeps boiler 1
    // although the machine has no instant boiler. With "e" alone, as in the next row, the pump is
    // moved to boiler 0.
    QTest::newRow("instant served by the espresso boiler") << 2 << 1 << "ef" << 1;
    QTest::newRow("instant falls back to espresso") << 2 << 1 << "e" << 0;
    QTest::newRow("steam boiler kept") << 9 << 2 << "s" << 2;
    QTest::newRow("steam boiler missing") << 9 << 2 << "ei" << -1;
    // The value 4 is no boiler. The machine has all three here, so the refusal cannot come from an
    // absent one.
    QTest::newRow("boiler count never loads") << 9 << 4 << "eis" << -1;
    QTest::newRow("other boiler value stays") << 9 << 3 << "" << 3;
    // The same stored 4 loads here, because for logical id 12 the boiler is replaced by 3 and not
    // refused. Ids 15 and 16 behave alike, although their machine has neither the steam nor the
    // espresso boiler that is stored.
    QTest::newRow("cold still pump, boiler 4") << 12 << 4 << "" << 3;
    QTest::newRow("cold CO2 pump, steam without boiler") << 15 << 2 << "" << 3;
    QTest::newRow("milk steam pump, espresso without boiler") << 16 << 0 << "" << 3;
    // Second hot water does not belong to that group: it keeps its espresso boiler under the
    // ordinary rule.
    QTest::newRow("second hot water, espresso boiler") << 11 << 0 << "e" << 0;
}

void TestLoaderPhysicalMachine::pumpBoiler()
{
    QFETCH(int, logicalId);
    QFETCH(int, boiler);
    QFETCH(QString, machineBoilers);
    QFETCH(int, expected);
    LoaderRows rows(*m_fixture);
    // Each number from 41 to 44 goes to one column, so values that end up in the wrong member are
    // noticed in the checks below.
    int const id = rows.insert(QStringLiteral("Pump"),
        { { QStringLiteral("id_physical_machine"), machineId() }, { QStringLiteral("logical_id"), logicalId },
            { QStringLiteral("name"), QStringLiteral("Pump under test") }, { QStringLiteral("pump_output"), 41 },
            { QStringLiteral("mixer_physical_output"), 42 }, { QStringLiteral("calibration_min"), 43 },
            { QStringLiteral("calibration_max"), 44 }, { QStringLiteral("boiler"), boiler },
            { QStringLiteral("nozzle"), 2 }, { QStringLiteral("cycle"), 5 } });
    QVERIFY(id > 0);
    // This machine is not read from the database. Its boiler flags are exactly the letters of the
    // data row, and loadPump has to judge the pump by them, while the row itself belongs to the
    // stored machine.
    PhysicalMachine machine;
    machine.setHasEspressoBoiler(machineBoilers.contains(QLatin1Char('e')));
    machine.setHasInstantBoiler(machineBoilers.contains(QLatin1Char('i')));
    machine.setHasEspressoBoilerForInstant(machineBoilers.contains(QLatin1Char('f')));
    machine.setHasSteamBoiler(machineBoilers.contains(QLatin1Char('s')));

    // The caller owns the pump that loadPump returns, hence the unique_ptr. A refused pump comes
    // back as null.
    std::unique_ptr<Pump> pump(m_fixture->loader()->loadPump(id, &machine));
    // Covers both outcomes: for expected -1 both sides are false and the test ends below, and for
    // 0 to 3 both are true and the values are compared.
    QCOMPARE(pump != nullptr, expected >= 0);
    if (!pump)
        return;
    QCOMPARE(pump->boiler(), expected);
    QCOMPARE(pump->dbId(), id);
    QCOMPARE(int(pump->logicalId()), logicalId);
    QCOMPARE(pump->name(), QStringLiteral("Pump under test"));
    QCOMPARE(int(pump->output()), 41);
    QCOMPARE(int(pump->mixerPhysicalOutput()), 42);
    QCOMPARE(pump->calibrationMin(), 43);
    QCOMPARE(pump->calibrationMax(), 44);
    QCOMPARE(int(pump->nozzle()), 2);
    QCOMPARE(int(pump->cycle()), 5);
    QVERIFY(m_fixture->loader()->getPumpsIds(machineId()).contains(id));
}

void TestLoaderPhysicalMachine::unknownPumpLogicalId_data()
{
    QTest::addColumn<int>("logicalId");
    // The number 8 lies between ids that other tests here load, such as 2 and 9, so a plain check
    // against the highest pump number would let it through.
    QTest::newRow("gap in the pump numbers") << 8;
    QTest::newRow("beyond every pump") << 99;
    QTest::newRow("negative") << -3;
}

// A damaged pump row is said and skipped; the machine's other pumps still load and the row stays stored.
void TestLoaderPhysicalMachine::unknownPumpLogicalId()
{
    QFETCH(int, logicalId);
    // With the fixture's pumps gone, the rows inserted below are the only pumps of this machine,
    // which lets the test compare the complete list.
    QVERIFY(m_fixture->run({ QStringLiteral("DELETE FROM Pump WHERE id_physical_machine = %1").arg(machineId()) }));
    LoaderRows rows(*m_fixture);
    // Inserts a pump that is valid apart from its logical id. The calibration columns are not
    // given, which is why the expected lines end in 0-0.
    auto pumpRow = [&](int logical) {
        return rows.insert(QStringLiteral("Pump"),
            { { QStringLiteral("id_physical_machine"), machineId() }, { QStringLiteral("logical_id"), logical },
                { QStringLiteral("name"), QStringLiteral("Pump %1").arg(logical) },
                { QStringLiteral("pump_output"), 3 }, { QStringLiteral("mixer_physical_output"), 9 },
                { QStringLiteral("boiler"), 1 }, { QStringLiteral("nozzle"), 1 }, { QStringLiteral("cycle"), 2 } });
    };
    // The damaged row is inserted between two good ones, so the test also shows that loading goes
    // on after the row that is skipped.
    int const before = pumpRow(InputsOutputs::Instant1Pump);
    int const damaged = pumpRow(logicalId);
    int const after = pumpRow(InputsOutputs::Instant2Pump);
    QVERIFY(before > 0 && damaged > 0 && after > 0);

    PhysicalMachine machine;
    QVERIFY(m_fixture->loader()->loadPhysicalMachine(7, &machine));
    // The pumps use boiler 1. Without an instant boiler they would be refused or moved to the
    // espresso boiler. The flag is set after the load, which would overwrite it with the stored
    // value.
    machine.setHasInstantBoiler(true);
    LogCatcher log;
    for (int id : m_fixture->loader()->getPumpsIds(machine.dbId)) {
        // The damaged row gives null here and is passed over. The pumps that do load are handed to
        // the machine.
        if (Pump *pump = m_fixture->loader()->loadPump(id, &machine))
            QVERIFY(machine.addPump(pump));
    }
    // Instant1Pump is logical id 2 and Instant2Pump is 3. The filter would also match canister
    // lines, since they contain "pump " too, but no canister was added to this machine.
    QCOMPARE(describe(machine).filter(QStringLiteral("pump ")),
        QStringList({ QStringLiteral("pump 2 Pump 2 boiler 1 calibration 0-0"),
            QStringLiteral("pump 3 Pump 3 boiler 1 calibration 0-0") }));
    QVERIFY2(
        log.contains(
            QStringLiteral(": Pump row %1 holds the unknown logical id %2 , not loaded").arg(damaged).arg(logicalId),
            LogLevel::Error),
        qPrintable(log.messages().join(QLatin1Char('\n'))));
    // Skipping a row does not alter it: the unknown logical id remains stored as it was.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT logical_id FROM Pump WHERE id_pump = %1").arg(damaged)),
        QString::number(logicalId));
}

// The second column is the message for the object that could not be saved. The wording differs
// between the three, so it is listed and not built from the table name.
void TestLoaderPhysicalMachine::savingARowDeletedMeanwhile_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("failure");
    QTest::newRow("pump") << "Pump"
                          << "Failed to save Pump !";
    QTest::newRow("canister") << "Canister"
                              << "Failed to save canister !";
    QTest::newRow("machine") << "Physical_Machine"
                             << "Failed to save Physical machine !";
}

// Saving an object whose row was deleted since it was read fails and brings no row back.
void TestLoaderPhysicalMachine::savingARowDeletedMeanwhile()
{
    QFETCH(QString, table);
    QFETCH(QString, failure);
    ConfigurationLoader *loader = m_fixture->loader();
    PhysicalMachine machine;
    QVERIFY(loader->loadPhysicalMachine(7, &machine));
    // init put all pumps on boiler 1, so without this flag loadPump could return null or a pump
    // with a changed boiler.
    machine.setHasInstantBoiler(true);
    QList<int> const pumpIds = loader->getPumpsIds(machine.dbId);
    QVERIFY(!pumpIds.isEmpty());
    std::unique_ptr<Pump> pump(loader->loadPump(pumpIds.first(), &machine));
    QVERIFY(pump);
    int pumpId = 0;
    int coldPumpId = 0;
    // The logical ids of the warm and the cold pump come back through the two int arguments. They
    // are passed on unchanged to saveCanister, so that the save differs from the stored row in
    // nothing else.
    std::unique_ptr<Canister> canister(loader->loadCanister(canisterIds().first(), &pumpId, &coldPumpId));
    QVERIFY(canister);

    int const id = table == QLatin1String("Pump") ? pump->dbId()
        : table == QLatin1String("Canister")      ? canister->dbId()
                                                  : machine.dbId;
    QString const key = table == QLatin1String("Physical_Machine") ? QStringLiteral("id_physical_machine")
                                                                   : QStringLiteral("id_") + table.toLower();
    // The row is deleted by SQL after the objects were read, so they still carry its id and know
    // nothing of the loss.
    QVERIFY(m_fixture->run({ QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, key).arg(id) }));
    QString const count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    // Counted after the delete, so an unchanged number later means that the save inserted nothing.
    QString const rowsBefore = m_fixture->value(count);

    LogCatcher log;
    bool saved = true;
    if (table == QLatin1String("Pump"))
        saved = loader->savePump(pump.get(), machine.dbId);
    else if (table == QLatin1String("Canister"))
        saved = loader->saveCanister(canister.get(), pumpId, coldPumpId, machine.dbId);
    else
        saved = loader->savePhysicalMachine(&machine);
    // In SQL an UPDATE that matches no row is not an error. The loader has to notice it all the
    // same and return false.
    QVERIFY(!saved);
    QString const messages = log.messages().join(QLatin1Char('\n'));
    // Two messages are expected: this one gives the cause with table, key and id, and the one
    // below says which object was not saved.
    QVERIFY2(log.contains(
                 QStringLiteral("No row of %1 with %2=%3 , nothing saved").arg(table, key).arg(id), LogLevel::Error),
        qPrintable(messages));
    QVERIFY2(log.contains(failure), qPrintable(messages));
    QCOMPARE(m_fixture->value(count), rowsBefore);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, key).arg(id)),
        QStringLiteral("0"));
}

// The text is pasted into the UPDATE as it stands, so NULL without quotes is a real NULL and
// 'NULL' is a text of four letters. Both, like an empty text, count as no image.
void TestLoaderPhysicalMachine::canisterImageUrls_data()
{
    QTest::addColumn<QString>("stored"); // SQL text of both image columns
    QTest::addColumn<bool>("hasImages");
    QTest::newRow("NULL") << "NULL" << false;
    QTest::newRow("the text NULL") << "'NULL'" << false;
    QTest::newRow("empty text") << "''" << false;
    QTest::newRow("image data") << "'iVBORw0KGgo='" << true;
}

void TestLoaderPhysicalMachine::canisterImageUrls()
{
    QFETCH(QString, stored);
    QFETCH(bool, hasImages);
    int const id = canisterIds().first();
    // The text replaces %1 in both image columns, so one data row tests the brand image and the
    // second image together.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Canister SET brand_source = %1, second_image_source = %1, "
                                            "logical_pump_id = 3, logical_cold_pump_id = 15 WHERE id_canister = %2")
                                 .arg(stored)
                                 .arg(id) }));
    // Started at -1, so that 3 and 15 in the checks below can only have been written by
    // loadCanister.
    int pumpId = -1;
    int coldPumpId = -1;
    std::unique_ptr<Canister> canister(m_fixture->loader()->loadCanister(id, &pumpId, &coldPumpId));
    QVERIFY(canister);
    QCOMPARE(canister->dbId(), id);
    QCOMPARE(pumpId, 3);
    QCOMPARE(coldPumpId, 15);
    QCOMPARE(canister->sourceBrand(), hasImages ? QUrl(QStringLiteral("image://canistersimage/%1").arg(id)) : QUrl());
    QCOMPARE(
        canister->sourceImage(), hasImages ? QUrl(QStringLiteral("image://canisterssecondimage/%1").arg(id)) : QUrl());
}

// The source is a keyword that the test turns into a URL, or else the URL itself. "stored" says
// what the column must hold afterwards: the old value (kept), the file's content (file), the other
// canister's value (other) or nothing (empty). An empty error text means that no message is
// checked.
void TestLoaderPhysicalMachine::canisterImageSave_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("stored"); // kept, file, other, empty
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("error");
    QTest::newRow("brand: own stored image") << "brand_source"
                                             << "own"
                                             << "kept" << true << "";
    QTest::newRow("brand: file in the res folder") << "brand_source"
                                                   << "res"
                                                   << "file" << true << "";
    QTest::newRow("brand: file in the temporary folder") << "brand_source"
                                                         << "temp"
                                                         << "file" << true << "";
    QTest::newRow("brand: file outside the roots") << "brand_source"
                                                   << "outside"
                                                   << "kept" << false << "Failed to copy canister brand image at url";
    // The path lies in the res folder, where files are accepted, so this failure comes from the
    // absent file and not from its place.
    QTest::newRow("brand: missing file") << "brand_source"
                                         << "missing"
                                         << "kept" << false << "Failed to copy canister brand image at url";
    // A provider URL that names another canister is valid and copies that canister's stored image
    // into this row.
    QTest::newRow("brand: another canister's image") << "brand_source"
                                                     << "other"
                                                     << "other" << true << "";
    // Unlike a refused file, a provider URL without a usable id does not make the save fail: it
    // returns true, keeps the old image and logs an error.
    QTest::newRow("brand: provider URL naming no canister") << "brand_source"
                                                            << "image://canistersimage/abc"
                                                            << "kept" << true << ": Invalid canister image source ";
    // An empty URL is a request to remove the image, which differs from the rows where a faulty
    // source keeps the old one.
    QTest::newRow("brand: removed") << "brand_source"
                                    << ""
                                    << "empty" << true << "";
    QTest::newRow("second image: own stored image") << "second_image_source"
                                                    << "own"
                                                    << "kept" << true << "";
    QTest::newRow("second image: file in the res folder") << "second_image_source"
                                                          << "res"
                                                          << "file" << true << "";
    QTest::newRow("second image: file outside the roots") << "second_image_source"
                                                          << "outside"
                                                          << "kept" << false << "Failed to copy product image at url";
    QTest::newRow("second image: removed") << "second_image_source"
                                           << ""
                                           << "empty" << true << "";
}

void TestLoaderPhysicalMachine::canisterImageSave()
{
    QFETCH(QString, column);
    QFETCH(QString, source);
    QFETCH(QString, stored);
    QFETCH(bool, saved);
    QFETCH(QString, error);
    QList<int> const ids = canisterIds();
    QVERIFY(ids.size() >= 2);
    int const target = ids.at(0);
    int const other = ids.at(1);
    // Three different texts, one for each image column of the target and one for the other
    // canister, so the final check can tell which of them ended up in the column.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Canister SET brand_source = 'dGFyZ2V0', second_image_source = "
                                            "'c2Vjb25k' WHERE id_canister = %1")
                                 .arg(target),
        QStringLiteral("UPDATE Canister SET brand_source = 'b3RoZXI=' WHERE id_canister = %1").arg(other) }));
    int pumpId = 0;
    int coldPumpId = 0;
    std::unique_ptr<Canister> canister(m_fixture->loader()->loadCanister(target, &pumpId, &coldPumpId));
    QVERIFY(canister);
    // The brand image and the second image have their own URL prefix, kept value and setter, all
    // chosen by this flag.
    bool const brand = column == QLatin1String("brand_source");
    QString const prefix
        = brand ? QStringLiteral("image://canistersimage/") : QStringLiteral("image://canisterssecondimage/");
    QString const keptValue = brand ? QStringLiteral("dGFyZ2V0") : QStringLiteral("c2Vjb25k");

    QString fileBase64;
    QUrl url;
    Path *paths = Path::instance();
    if (source == QLatin1String("own")) {
        url = QUrl(prefix + QString::number(target));
    } else if (source == QLatin1String("res") || source == QLatin1String("temp")
        || source == QLatin1String("outside")) {
        // The same file name is used in each folder, so the folder alone decides whether the
        // loader accepts the file.
        QString const folder = source == QLatin1String("res") ? paths->resFolderPath()
            : source == QLatin1String("temp")                 ? paths->tempPath()
                                                              : m_outside.path();
        QString const path = pngFile(folder + QStringLiteral("/brand.png"), Qt::blue);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected text is made from the bytes on disk, so the loader must store the file
        // unchanged as Base64. Encoding the picture anew could give different bytes.
        fileBase64 = QString::fromLatin1(file.readAll().toBase64());
        url = QUrl::fromLocalFile(path);
    } else if (source == QLatin1String("missing")) {
        url = QUrl::fromLocalFile(paths->resFolderPath() + QStringLiteral("/absent.png"));
    } else if (source == QLatin1String("other")) {
        url = QUrl(prefix + QString::number(other));
    } else {
        // Reached by the literal sources: the URL ending in abc, and the empty text, which gives
        // an empty QUrl.
        url = QUrl(source);
    }
    // Just the column under test gets a new source. The other image keeps the URL set by
    // loadCanister.
    if (brand)
        canister->setSourceBrand(url);
    else
        canister->setSourceImage(url);

    LogCatcher log;
    QCOMPARE(m_fixture->loader()->saveCanister(canister.get(), pumpId, coldPumpId, machineId()), saved);
    if (!error.isEmpty())
        QVERIFY2(log.contains(error, LogLevel::Error), qPrintable(log.messages().join(QLatin1Char('\n'))));
    // For "empty" the expected value is a null QString, which compares equal to an empty one.
    QString const expected = stored == QLatin1String("kept") ? keptValue
        : stored == QLatin1String("file")                    ? fileBase64
        : stored == QLatin1String("other")                   ? QStringLiteral("b3RoZXI=")
                                                             : QString();
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT %1 FROM Canister WHERE id_canister = %2").arg(column).arg(target)),
        expected);
    // The rest of the row is written whatever became of the image.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT name FROM Canister WHERE id_canister = %1").arg(target)),
        canister->name());
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());
}

// Saving a canister with product id -1 has to create a Canister_Product row from its name and
// texts, link the canister to it and write both new ids into the object.
void TestLoaderPhysicalMachine::newCanisterGetsItsProduct()
{
    std::unique_ptr<Canister> canister(newCanister(Canister::MilkCanister, QStringLiteral("Milk powder")));
    // The last three numbers appear again below: 900 in pl_weight_when_full, 120 in
    // pl_empty_threshold and 4 as the erogations allowed in the threshold.
    canister->threshold()->loadFromDB(true, true, 900, 120, 4);
    // The numbers 2 and 15 are logical pump ids and are stored as such in the canister row. They
    // are not row ids of the Pump table.
    QVERIFY(m_fixture->loader()->saveCanister(canister.get(), 2, 15, machineId()));
    QVERIFY(canister->dbId() > 0);
    QVERIFY(canister->productId() > 0);
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT name, ingredients, allergenics FROM Canister_Product WHERE "
                                            "id_canister_product = %1")
                                 .arg(canister->productId())),
        QStringList { QStringLiteral("Milk powder|Milk powder ingredients|Milk powder allergens") });
    QCOMPARE(
        m_fixture->rows(QStringLiteral("SELECT id_canister_product, logical_pump_id, logical_cold_pump_id, "
                                       "pl_weight_when_full, pl_empty_threshold FROM Canister WHERE id_canister = %1")
                            .arg(canister->dbId())),
        QStringList { QStringLiteral("%1|2|15|900|120").arg(canister->productId()) });

    int pumpId = 0;
    int coldPumpId = 0;
    std::unique_ptr<Canister> loaded(m_fixture->loader()->loadCanister(canister->dbId(), &pumpId, &coldPumpId));
    QVERIFY(loaded);
    // Ingredients and allergens are kept with the product, so they are fetched by a call of their
    // own after the canister has been loaded.
    QVERIFY(m_fixture->loader()->loadIngredientsAndAllergenic(loaded.get()));
    QCOMPARE(loaded->ingredient(), canister->ingredient());
    QCOMPARE(loaded->allergenic(), canister->allergenic());
    QCOMPARE(loaded->threshold()->erogationsAllowedInThreshold(), 4);
    QVERIFY(m_fixture->loader()->getCanistersIds(machineId()).contains(canister->dbId()));

    // A canister without product keeps its texts.
    Canister alone;
    alone.setIngredient(QStringLiteral("as it was"));
    // Having no product is not a failure: the call returns true and leaves the object alone.
    QVERIFY(m_fixture->loader()->loadIngredientsAndAllergenic(&alone));
    QCOMPARE(alone.ingredient(), QStringLiteral("as it was"));
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());
}

// The default calibration belongs to the product. Loading it must change the object and the
// canister's row together, and a product without one must change nothing in the object.
void TestLoaderPhysicalMachine::defaultCalibration()
{
    int const id = canisterIds().first();
    int pumpId = 0;
    int coldPumpId = 0;
    std::unique_ptr<Canister> canister(m_fixture->loader()->loadCanister(id, &pumpId, &coldPumpId));
    QVERIFY(canister);
    // Puts numbers into the product's calibration that are easy to recognise. The UPDATE adds no
    // row, so the test depends on the fixture having a calibration for this product.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Canister_Product_Calibration SET calibration_min = 17, "
                                            "calibration_max = 71 WHERE id_canister_product = %1")
                                 .arg(canister->productId()) }));
    QVERIFY(m_fixture->loader()->loadDefaultCalibration(canister.get(), machineId()));
    QCOMPARE(canister->calibrationMin(), 17);
    QCOMPARE(canister->calibrationMax(), 71);
    // No save is called between the load and this query, so loadDefaultCalibration itself must
    // have written 17 and 71 to the canister.
    QCOMPARE(m_fixture->value(
                 QStringLiteral("SELECT calibration_min || '-' || calibration_max FROM Canister WHERE id_canister = %1")
                     .arg(id)),
        QStringLiteral("17-71"));

    LogCatcher log;
    // No calibration exists for this product id. The call returns false with a warning, and the 17
    // from before stays in the object.
    canister->setProductId(987654);
    QVERIFY(!m_fixture->loader()->loadDefaultCalibration(canister.get(), machineId()));
    QVERIFY(log.contains(QStringLiteral(" NOT default product calibration found"), LogLevel::Warning));
    QCOMPARE(canister->calibrationMin(), 17);
}

// Builds a machine in memory, saves it with one call and loads it again piece by piece. The old
// rows are removed from the inside out, canisters and pumps before the machine they refer to, so
// that configuration 7 is left with exactly one machine after the save.
void TestLoaderPhysicalMachine::machineSurvivesSaveAndReload()
{
    // Configuration 7 gets a machine that the loader writes whole.
    QVERIFY(m_fixture->run({ QStringLiteral("DELETE FROM Canister WHERE id_physical_machine IN (SELECT "
                                            "id_physical_machine FROM Physical_Machine WHERE id_configuration = 7)"),
        QStringLiteral("DELETE FROM Pump WHERE id_physical_machine IN (SELECT id_physical_machine FROM "
                       "Physical_Machine WHERE id_configuration = 7)"),
        QStringLiteral("DELETE FROM Physical_Machine WHERE id_configuration = 7") }));
    PhysicalMachine machine;
    machine.setHasEspressoBoiler(true);
    machine.setHasInstantBoiler(true);
    // The instant pump is added before the espresso pump on purpose or not, the result is the
    // same: describe lists pumps by logical id.
    machine.addPump(newPump(InputsOutputs::Instant2Pump, QStringLiteral("Instant 2"), 1));
    machine.addPump(newPump(InputsOutputs::EspressoPump, QStringLiteral("Espresso"), 0));
    // A canister is joined to its pump by logical id, so the pump is added first. Both canisters
    // share Instant2Pump, and the reload has to restore that sharing.
    machine.addCanister(
        newCanister(Canister::ChocolateCanister, QStringLiteral("Chocolate")), InputsOutputs::Instant2Pump);
    machine.addCanister(newCanister(Canister::MilkCanister, QStringLiteral("Milk")), InputsOutputs::Instant2Pump);
    QVERIFY(m_fixture->loader()->savePhysicalMachine(&machine));
    // The save has written the new row id into the object, which the comparison after the reload
    // uses.
    QVERIFY(machine.dbId > 0);

    // The configuration's own load order.
    PhysicalMachine loaded;
    QVERIFY(m_fixture->loader()->loadPhysicalMachine(7, &loaded));
    QCOMPARE(loaded.dbId, machine.dbId);
    // Pumps come after the machine row, because loadPump checks each boiler against the flags that
    // were just loaded, and before the canisters, which need their pump to be present.
    for (int id : m_fixture->loader()->getPumpsIds(loaded.dbId)) {
        Pump *pump = m_fixture->loader()->loadPump(id, &loaded);
        QVERIFY(pump);
        QVERIFY(loaded.addPump(pump));
    }
    for (int id : m_fixture->loader()->getCanistersIds(loaded.dbId)) {
        int pumpId = 0;
        int coldPumpId = 0;
        Canister *canister = m_fixture->loader()->loadCanister(id, &pumpId, &coldPumpId);
        QVERIFY(canister);
        // loadCanister reports the pump as a plain number and does not connect it. The connection
        // is made here, with the number cast back to a logical pump id.
        QVERIFY(loaded.addCanister(canister, InputsOutputs::LogicalPumpId(pumpId)));
        QVERIFY(m_fixture->loader()->loadIngredientsAndAllergenic(canister));
    }
    // Compares names, boilers, calibrations, pump links, texts and the full weight in one step. A
    // failure shows the first line that differs.
    QCOMPARE(describe(loaded), describe(machine));
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());
}

// A machine is saved with its pumps and canisters as one unit. The triggers refuse any canister
// named 'Refused', on insert and on update, so the test can make the save fail late, after other
// rows have been written.
void TestLoaderPhysicalMachine::machineSaveIsAllOrNothing()
{
    QVERIFY(m_fixture->run({ QStringLiteral("CREATE TRIGGER refuse_canister BEFORE INSERT ON Canister WHEN NEW.name = "
                                            "'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Canister WHEN NEW.name = 'Refused' BEGIN SELECT "
                       "RAISE(ABORT, 'refused'); END") }));
    // Gives the number of machines and pumps and the canister names, for example 2/5/First,Second.
    // The names make a rename visible that a count would hide.
    QString const allRows = QStringLiteral("SELECT (SELECT COUNT(*) FROM Physical_Machine) || '/' || (SELECT COUNT(*) "
                                           "FROM Pump) || '/' || (SELECT group_concat(name) FROM Canister)");

    // A new machine whose second canister is refused leaves no row and no id.
    PhysicalMachine machine;
    machine.setHasInstantBoiler(true);
    machine.addPump(newPump(InputsOutputs::Instant1Pump, QStringLiteral("Instant 1"), 1));
    // Both pointers stay in use after addCanister, to rename the canisters and to read their ids
    // while the machine holds them.
    Canister *first = newCanister(Canister::EspressoCanister, QStringLiteral("First"));
    Canister *second = newCanister(Canister::MilkCanister, QStringLiteral("Refused"));
    machine.addCanister(first, InputsOutputs::Instant1Pump);
    machine.addCanister(second, InputsOutputs::Instant1Pump);
    QString const before = m_fixture->value(allRows);
    LogCatcher log;
    QVERIFY(!m_fixture->loader()->savePhysicalMachine(&machine));
    QVERIFY(log.contains(QStringLiteral("Failed to save Physical machine !"), LogLevel::Error));
    QCOMPARE(m_fixture->value(allRows), before);
    // The ids must go back to -1 together with the rows. An id left over from an undone insert
    // would turn the next save into an update of a row that does not exist, which fails, as
    // savingARowDeletedMeanwhile shows.
    QCOMPARE(machine.dbId, -1);
    QCOMPARE(machine.pump(InputsOutputs::Instant1Pump)->dbId(), -1);
    QCOMPARE(first->dbId(), -1);
    QCOMPARE(first->productId(), -1);

    // Stored, then changed: a refused canister leaves the machine row, the pumps and the first canister as stored.
    second->setName(QStringLiteral("Second"));
    // The same objects are saved again after the failure. This works because they count as new
    // once more, and it stores the state that the second half compares with.
    QVERIFY(m_fixture->loader()->savePhysicalMachine(&machine));
    QString const stored = m_fixture->value(allRows);
    // The machine row, the pump and the first canister all change, and the second canister then
    // makes the save fail, so each earlier update has to be undone.
    machine.setHasCup7Oz(!machine.hasCup7Oz());
    machine.pump(InputsOutputs::Instant1Pump)->setName(QStringLiteral("Renamed pump"));
    first->setName(QStringLiteral("Renamed first"));
    second->setName(QStringLiteral("Refused"));
    QVERIFY(!m_fixture->loader()->savePhysicalMachine(&machine));
    QCOMPARE(m_fixture->value(allRows), stored);
    // The object keeps its changed flag and the table must keep the old one, so the expected value
    // is the opposite of the object's: if 0 was stored, the object now says true and the row must
    // still say 0.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT has_cup_7oz FROM Physical_Machine WHERE id_physical_machine = %1")
                                  .arg(machine.dbId)),
        QString::number(!machine.hasCup7Oz()));
}

// Goes through the deletes in order: an id of -1, a stored row, a null machine, and finally a
// loader that was given no database.
void TestLoaderPhysicalMachine::deletes()
{
    ConfigurationLoader *loader = m_fixture->loader();
    // Kept now, since the machine row is gone by the time the last queries need its id.
    int const machine = machineId();
    QString const pumps = QStringLiteral("SELECT COUNT(*) FROM Pump");
    QString const countBefore = m_fixture->value(pumps);
    // An id of -1 means that the object was never stored, so there is nothing to delete. The call
    // counts as a success and the table stays as it was.
    QVERIFY(loader->deletePump(-1));
    QCOMPARE(m_fixture->value(pumps), countBefore);
    int const pump = m_fixture->value(QStringLiteral("SELECT MIN(id_pump) FROM Pump")).toInt();
    QVERIFY(loader->deletePump(pump));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Pump WHERE id_pump = %1").arg(pump)),
        QStringLiteral("0"));

    QVERIFY(loader->deleteCanister(-1));
    int const canister = canisterIds().first();
    QVERIFY(loader->deleteCanister(canister));
    QVERIFY(!canisterIds().contains(canister));

    // A null machine is refused with false, in contrast to the id of -1 above, which is accepted.
    QVERIFY(!loader->deletePhysicalMachine(nullptr));
    PhysicalMachine stored;
    QVERIFY(loader->loadPhysicalMachine(7, &stored));
    QVERIFY(loader->deletePhysicalMachine(&stored));
    // After the delete the object counts as not stored again, so its old id cannot be mistaken for
    // a row.
    QCOMPARE(stored.dbId, -1);
    QCOMPARE(m_fixture->value(
                 QStringLiteral("SELECT COUNT(*) FROM Physical_Machine WHERE id_physical_machine = %1").arg(machine)),
        QStringLiteral("0"));

    // This loader has no database. Each call must return its failure value, false or an empty
    // list, and log the warning without touching the fixture's data.
    ConfigurationLoader unbound;
    LogCatcher log;
    QVERIFY(!unbound.deleteCanister(canister));
    QVERIFY(!unbound.savePhysicalMachine(&stored));
    QVERIFY(unbound.getPumpsIds(machine).isEmpty());
    QVERIFY(log.contains(QStringLiteral(" NOT ready!"), LogLevel::Warning));
}

// Runs under a QCoreApplication. QImage, used by pngFile, works without a QGuiApplication, but
// QPixmap would not.
QTEST_GUILESS_MAIN(TestLoaderPhysicalMachine)
#include "tst_loaderphysicalmachine.moc"
