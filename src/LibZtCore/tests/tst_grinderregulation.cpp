/*
 * Tests the closed loop that turns measured infusion times into grinder moves, and the decoding of
 * the vacuum unit's status word. An infusion time is compared with the target in the espresso
 * settings, the gains Kp and Ki weigh the error, and the result is added to a stored compensation;
 * whole units of 10000 become steps and the remainder waits for the next report. The regulation
 * tests share a fixture that sets up the settings first and then computes the gains from them.
 * They mostly plant a state through setters, trigger one step, and compare the values, the signals
 * and the log. Persistence is checked by opening the stored data again.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/MachineDatabase.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/VacuumManager.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"

#include "LogLevel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

using G = GrinderRegulation;

namespace {

// A loaded configuration with grinder 1 regulated: target 450, dose 60, Q6100 Horeca, an espresso flow-meter
// calibration of 1000, gains Kp 92 and Ki 44.
class Fixture
{
public:
    // The order matters: the brewer, target, dose and calibration must be in place before
    // setKpKi(), which derives the gains from them. These settings give 92 and 44, the starting
    // gains that the worked numbers in the tests rely on.
    Fixture()
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(group->configuration());
        physical()->setHasQ6100Horeca(true);
        physical()->flowMeterCalibration = 1000;
        espresso()->setEspressoBrewerType(EspressoSettings::BrewerQ6100SmallType);
        espresso()->setInfusionTimeGrinder1(450);
        espresso()->setInfusionDoseGrinder1(60);
        espresso()->setHasAutoAdjustementGrinder1(true);
        regulation()->setKpKi();
        // The regulation's own requests are judged here; the machine's moves in answer to them are tested apart.
        QObject::disconnect(regulation(), &GrinderRegulation::requestGrinderMovementChanged, machine(), nullptr);
    }

    // The four accessors walk down from the group at each call and keep nothing, so a call made
    // after reopen() reaches the objects that the group holds then. A pointer taken earlier has no
    // such guarantee.
    Machine *machine() const { return group->environment()->machine(); }
    GrinderRegulation *regulation() const { return machine()->grinderRegulation(); }
    EspressoSettings *espresso() const { return group->configuration()->espressoSettings(); }
    PhysicalMachine *physical() const { return group->configuration()->physicalMachine(); }

    std::unique_ptr<LoadedGroupFixture> group;
};

} // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot from the one with the
// same name plus _data. A new test must therefore be declared here as a slot, or it is never run.
class TestGrinderRegulation : public QObject
{
    Q_OBJECT

private slots:
    void gains_data();
    void gains();
    void invalidReportsIgnored();
    void timeoutReport();
    void infusionHistory();
    void accumulator_data();
    void accumulator();
    void consecutiveMoves();
    void givesUpAfterFortyMoves();
    void refusedGiveUpKeepsTheAutoAdjustment_data();
    void refusedGiveUpKeepsTheAutoAdjustment();
    void enableManageChanged();
    void savedAndReloaded();
    void vacuumStates();
};

void TestGrinderRegulation::gains_data()
{
    // The first four columns are inputs and the last two the expected gains. Kp stays within 19 to
    // 92 and Ki within 9 to 44, so a row that ends on one of these pairs shows a clamp or, with a
    // zero denominator, the kept gains.
    QTest::addColumn<bool>("horeca");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("dose");
    QTest::addColumn<int>("calibration");
    QTest::addColumn<int>("kp");
    QTest::addColumn<int>("ki");
    // The fixture's gains are 92 and 44; a zero denominator keeps them.
    QTest::newRow("horeca, both clamped high") << true << 450 << 60 << 1000 << 92 << 44;
    QTest::newRow("horeca, inside") << true << 1375 << 60 << 1000 << 31 << 15;
    QTest::newRow("horeca, clamped low") << true << 4375 << 30 << 1000 << 19 << 9;
    QTest::newRow("horeca, negative term") << true << 475 << 20 << 1000 << 19 << 9;
    // The calibration is divided by 1000 as an integer before use: 999 counts as 0 and removes the
    // dose from the result, while 1999 counts as 1 and gives the same gains as 1000.
    QTest::newRow("calibration below 1000 truncates to 0") << true << 450 << 60 << 999 << 19 << 9;
    QTest::newRow("calibration 1999 truncates to 1") << true << 1375 << 60 << 1999 << 31 << 15;
    QTest::newRow("without horeca") << false << 1000 << 100 << 1000 << 77 << 37;
    // A target of 375 makes the denominator zero with the horeca setting, 567 without it. The
    // division must be skipped there, and the gains computed earlier stay in force.
    QTest::newRow("horeca, zero denominator") << true << 375 << 60 << 1000 << 92 << 44;
    QTest::newRow("without horeca, zero denominator") << false << 567 << 100 << 1000 << 92 << 44;
    // Stored values far beyond real ones: the products overflow 32 bits, the gains still clamp.
    int const most = std::numeric_limits<int>::max();
    // 74152 × 55935 is 4147692120, above the 32-bit limit of 2147483647. Wrapped to 32 bits it
    // would turn negative and clamp low, so the high clamp expected here shows that the product is
    // formed in a wider type.
    QTest::newRow("horeca, dose times calibration beyond int") << true << 450 << 74152 << 55935000 << 92 << 44;
    QTest::newRow("horeca, term beyond int") << true << 376 << most << 1000 << 92 << 44;
    QTest::newRow("horeca, largest dose and calibration") << true << 450 << most << most << 92 << 44;
    // The negated maximum is used because it still fits an int. The product is hugely negative and
    // must end on the low clamp.
    QTest::newRow("horeca, lowest dose, largest calibration") << true << 450 << -most << most << 19 << 9;
    QTest::newRow("without horeca, target beyond int") << false << most << 100 << 1000 << 19 << 9;
}

void TestGrinderRegulation::gains()
{
    QFETCH(bool, horeca);
    QFETCH(int, target);
    QFETCH(int, dose);
    QFETCH(int, calibration);
    Fixture fixture;
    // The rows with a zero denominator expect the gains from before the change, so the starting
    // value is confirmed first.
    QCOMPARE(fixture.regulation()->values(G::Grinder1).kp, 92);
    fixture.physical()->setHasQ6100Horeca(horeca);
    fixture.physical()->flowMeterCalibration = calibration;
    fixture.espresso()->setInfusionTimeGrinder1(target);
    fixture.espresso()->setInfusionDoseGrinder1(dose);
    // Both gains are computed from the settings as they stand at the call, so the calls come after
    // the row's values are set.
    fixture.regulation()->setKp(G::Grinder1);
    fixture.regulation()->setKi(G::Grinder1);
    QTEST(fixture.regulation()->values(G::Grinder1).kp, "kp");
    QTEST(fixture.regulation()->values(G::Grinder1).ki, "ki");
    // One grinder only: the second keeps no gains.
    QCOMPARE(fixture.regulation()->values(G::Grinder2).kp, 0);
}

void TestGrinderRegulation::invalidReportsIgnored()
{
    // The setInfusionTime() overload without a grinder number accepts a report only if the last
    // powder dose and the last current match those stored for the grinder, here 70 and 3.
    Fixture fixture;
    GrinderRegulation *regulation = fixture.regulation();
    fixture.espresso()->setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType);
    fixture.espresso()->setInfusionPowderDoseGrinder1(70);
    fixture.espresso()->setInfusionCurrentGrinder1(3);
    QSignalSpy times(regulation, &GrinderRegulation::infusionTimeGrinder1Changed);
    LogCatcher log;
    // Each pair breaks one condition only: first the dose, 60 against 70, then the current, 2
    // against 3. Dose and current are set before the time because the time is judged against them.
    for (auto context : { std::make_pair(60, 3), std::make_pair(70, 2) }) {
        regulation->setLastPowderDose(context.first);
        regulation->setLastCurrentUsed(context.second);
        regulation->setInfusionTime(400);
    }
    QCOMPARE(log.count(QStringLiteral("isInfusionTimeValid NOT Valid"), LogLevel::Debug), 2);
    // The message lists the received and the expected dose, then the received and the expected
    // current.
    QVERIFY(log.contains(QStringLiteral("False  60 70 3 3"), LogLevel::Debug));
    QCOMPARE(times.count(), 0);
    QCOMPARE(regulation->infusionTimeGrinder1(), 0);

    regulation->setLastPowderDose(70);
    regulation->setLastCurrentUsed(3);
    regulation->setInfusionTime(400);
    QCOMPARE(times.count(), 1);
    QCOMPARE(regulation->infusionTimeGrinder1(), 400);
}

// A report of 300 s stands for twice the target and moves three steps back whatever the accumulator holds.
void TestGrinderRegulation::timeoutReport()
{
    Fixture fixture;
    fixture.espresso()->setInfusionTimeGrinder1(250);
    GrinderRegulation *regulation = fixture.regulation();
    // Set before the spy exists, so the spy counts only the move that answers the report.
    regulation->setGrinderMovement(G::Grinder1, 1, false);
    QSignalSpy moves(regulation, &GrinderRegulation::requestGrinderMovementChanged);
    regulation->setInfusionTime(G::Grinder1, G::InfusionTimeout);
    QCOMPARE(regulation->infusionTimeGrinder1(), 500);
    QCOMPARE(moves.count(), 1);
    // The accumulator alone would give two steps, as -20400 holds two whole units of 10000. The
    // third step shows that the timeout fixes the size of the move.
    QCOMPARE(regulation->values(G::Grinder1).movement, 1 - 3);
    // The flag is consumed by the regulation step, so the next ordinary report is not treated as a
    // timeout.
    QVERIFY(!regulation->timeoutFlag());
    // error -250, Ki + Kp 136: ((136 × -250) × 6) / 10 = -20400, remainder -400.
    QCOMPARE(regulation->values(G::Grinder1).oldCompensation, -400);
    // The history counts moves, not steps: three steps back change it from 0 to -1.
    QCOMPARE(regulation->values(G::Grinder1).movementHistory, -1);
}

// The average changes first at the report that finds 100 earlier times: the 102nd.
void TestGrinderRegulation::infusionHistory()
{
    Fixture fixture;
    // With the adjustment off the reports only feed the history, and the last check can show that
    // the grinder stays where it was.
    fixture.espresso()->setHasAutoAdjustementGrinder1(false);
    GrinderRegulation *regulation = fixture.regulation();
    QSignalSpy averages(regulation, &GrinderRegulation::averageInfusionTimeGrinder1Changed);
    for (int report = 1; report <= 101; ++report)
        regulation->setInfusionTime(G::Grinder1, 1000 + report);
    QCOMPARE(averages.count(), 0);
    // A report stores the time before it, not its own. The first has no predecessor, so 101
    // reports leave 100 entries, 1001 to 1100.
    QCOMPARE(regulation->values(G::Grinder1).infusionTimeHistory.size(), 100);
    // The average is taken over the full history before this report changes it: (1001 + 1100) / 2
    // = 1050.5, cut to 1050. Then 1001 drops out and 1101 comes in, while 5000 itself waits for
    // the next report.
    regulation->setInfusionTime(G::Grinder1, 5000);
    QCOMPARE(averages.count(), 1);
    QCOMPARE(regulation->averageInfusionTime(G::Grinder1), 1050); // mean of 1001 .. 1100, truncated
    QCOMPARE(regulation->values(G::Grinder1).infusionTimeHistory.size(), 100);
    QCOMPARE(regulation->values(G::Grinder1).infusionTimeHistory.first(), 1002);
    QCOMPARE(regulation->values(G::Grinder1).infusionTimeHistory.last(), 1101);
    QCOMPARE(regulation->values(G::Grinder1).movement, 0); // not regulated
}

void TestGrinderRegulation::accumulator_data()
{
    // The count is positive for moves forward and negative for moves back. A move in the same
    // direction takes it one further from 0, and a move against it sets it to 0.
    QTest::addColumn<int>("compensation");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("movement");
    QTest::addColumn<int>("remainder");
    QTest::addColumn<int>("newCount");
    QTest::addColumn<bool>("requested");
    // The requested movement starts at 1; no measured time, so the total is the stored compensation.
    QTest::newRow("two steps forward") << 23456 << 3 << 3 << 3456 << 4 << true;
    // Division and remainder both round towards zero: -23456 gives two steps back and leaves
    // -3456, so the movement goes from 1 to -1.
    QTest::newRow("two steps back") << -23456 << 3 << -1 << -3456 << 0 << true;
    QTest::newRow("back after back") << -23456 << -2 << -1 << -3456 << -3 << true;
    // Exactly 10000 is already a whole step and leaves nothing over.
    QTest::newRow("forward after back") << 10000 << -5 << 2 << 0 << 0 << true;
    // Here the move ends at movement 0, and in that case the count keeps its value of 4 although
    // the direction changed.
    QTest::newRow("back to no movement") << -10000 << 4 << 0 << 0 << 4 << true;
    QTest::newRow("just below a step") << 9999 << 2 << 1 << 9999 << 2 << false;
    QTest::newRow("just above minus a step") << -9999 << 2 << 1 << -9999 << 2 << false;
}

void TestGrinderRegulation::accumulator()
{
    QFETCH(int, compensation);
    QFETCH(int, count);
    Fixture fixture;
    GrinderRegulation *regulation = fixture.regulation();
    // The starting state is planted before the spy and the log catcher are created, so they record
    // only what checkRegulation() does.
    regulation->setGrinderMovement(G::Grinder1, 1, false);
    regulation->setOldCompensation(G::Grinder1, compensation);
    regulation->setMovementHystory(G::Grinder1, count);
    QSignalSpy moves(regulation, &GrinderRegulation::requestGrinderMovementChanged);
    LogCatcher log;
    regulation->checkRegulation(G::Grinder1);
    QTEST(regulation->values(G::Grinder1).movement, "movement");
    QTEST(regulation->values(G::Grinder1).oldCompensation, "remainder");
    QTEST(regulation->values(G::Grinder1).movementHistory, "newCount");
    // A move of several steps is requested with one signal that covers them all.
    QTEST(moves.count() == 1, "requested");
    // grinder;measured;move;compensation;grinder time;target;count
    QFETCH(int, movement);
    QFETCH(int, remainder);
    QFETCH(int, newCount);
    // For the first row the text is ") 0;0;3;3456;0;450;4". The closing parenthesis is the end of
    // the function signature that precedes the values.
    QString const line = QStringLiteral(") 0;0;%1;%2;0;450;%3").arg(movement).arg(remainder).arg(newCount);
    QCOMPARE(log.count(line, LogLevel::Grinder), 1);
    QCOMPARE(log.count(QStringLiteral("void GrinderRegulation::checkRegulation("), LogLevel::Grinder), 1);
}

// Measured times feed the law: the error and its predecessor, the gains and the accumulator.
void TestGrinderRegulation::consecutiveMoves()
{
    Fixture fixture;
    GrinderRegulation *regulation = fixture.regulation();
    // A time of 0 is left out of the average: (800 + 901) / 2 = 850.5, cut to 850. Counted as a
    // third value it would give 567.
    regulation->setGrinderTime(G::Grinder1, 800);
    regulation->setGrinderTime(G::Grinder1, 0);
    regulation->setGrinderTime(G::Grinder1, 901);
    QCOMPARE(regulation->averageGrinderTimeGrinder1(), 850);
    // error 50: 136 × 50 × 6 / 10 = 4080, no move.
    regulation->setInfusionTime(G::Grinder1, 400);
    QCOMPARE(regulation->values(G::Grinder1).oldCompensation, 4080);
    QCOMPARE(regulation->values(G::Grinder1).oldErogationError, 50);
    // error 150: (136 × 150 - 92 × 50) × 6 / 10 = 9480; 13560 moves one step and keeps 3560.
    regulation->setInfusionTime(G::Grinder1, 300);
    QCOMPARE(regulation->values(G::Grinder1).movement, 1);
    QCOMPARE(regulation->values(G::Grinder1).oldCompensation, 3560);
    QCOMPARE(regulation->values(G::Grinder1).movementHistory, 1);
    // error -550: (136 × -550 - 92 × 150) × 6 / 10 = -53160; -49600 moves four steps back.
    regulation->setInfusionTime(G::Grinder1, 1000);
    QCOMPARE(regulation->values(G::Grinder1).movement, 1 - 4);
    QCOMPARE(regulation->values(G::Grinder1).oldCompensation, -9600);
    // The count stood at 1 after the move forward, and the reversal brings it to 0, not to -1.
    QCOMPARE(regulation->values(G::Grinder1).movementHistory, 0);
}

void TestGrinderRegulation::givesUpAfterFortyMoves()
{
    Fixture fixture;
    GrinderRegulation *regulation = fixture.regulation();
    QSignalSpy failures(regulation, &GrinderRegulation::regulationFailure1Changed);
    QSignalSpy moves(regulation, &GrinderRegulation::requestGrinderMovementChanged);
    // The limit is tested before the step is counted. A count of 39 passes and becomes 40; only
    // the next check that finds 40 gives up.
    regulation->setMovementHystory(G::Grinder1, 39);
    regulation->setOldCompensation(G::Grinder1, 23456);
    regulation->checkRegulation(G::Grinder1);
    QCOMPARE(failures.count(), 0);
    QCOMPARE(regulation->values(G::Grinder1).movementHistory, 40);

    // The sign does not matter for the limit, so 40 moves back count as well. The compensation is
    // planted again because the first check left only 3456.
    regulation->setMovementHystory(G::Grinder1, -40);
    regulation->setOldCompensation(G::Grinder1, 23456);
    LogCatcher log;
    regulation->checkRegulation(G::Grinder1);
    QVERIFY(regulation->regulationFailure1());
    QCOMPARE(failures.count(), 1);
    QVERIFY(!fixture.espresso()->hasAutoAdjustementGrinder1());
    QString const text = QStringLiteral("AutoGrinder disable after 40 movement without reach target 0");
    QCOMPARE(log.count(text, LogLevel::Event), 1);
    QCOMPARE(log.count(text, LogLevel::Debug), 1);
    // The step still requests its move: 0 after the reset, then two steps.
    QCOMPARE(moves.count(), 1 + 2);
    // Without the reset the second move would have gone from 2 to 4.
    QCOMPARE(regulation->values(G::Grinder1).movement, 2);
    // The count was reset to 0 before the step was counted. A plain reversal from -40 would have
    // left 0.
    QCOMPARE(regulation->values(G::Grinder1).movementHistory, 1);
    // The switch is off in the stored espresso settings too.
    QVERIFY(fixture.group->reopen());
    QVERIFY(!fixture.group->configuration()->espressoSettings()->hasAutoAdjustementGrinder1());
}

void TestGrinderRegulation::refusedGiveUpKeepsTheAutoAdjustment_data()
{
    QTest::addColumn<int>("grinder");
    QTest::addColumn<QString>("column");
    QTest::newRow("grinder 1") << int(G::Grinder1) << QStringLiteral("has_auto_adj_grinder1");
    QTest::newRow("grinder 2") << int(G::Grinder2) << QStringLiteral("has_auto_adj_grinder2");
}

// The espresso settings refuse the switched-off automatic adjustment: it stays on in memory as in the file.
void TestGrinderRegulation::refusedGiveUpKeepsTheAutoAdjustment()
{
    QFETCH(int, grinder);
    QFETCH(QString, column);
    auto const number = G::GrinderNumber(grinder);
    Fixture fixture;
    EspressoSettings *espresso = fixture.espresso();
    // The fixture sets up grinder 1 only, so the second one gets its own target, dose and switch
    // for its row.
    espresso->setInfusionTimeGrinder2(450);
    espresso->setInfusionDoseGrinder2(60);
    espresso->setHasAutoAdjustementGrinder2(true);
    // The save must come before the trigger, which makes every later update of this table fail. It
    // puts the switched-on state of both grinders into the file.
    QVERIFY(fixture.group->configuration()->saveEspressoSettings());
    QVERIFY(fixture.group->execute({ QStringLiteral("CREATE TRIGGER refuseEspresso BEFORE UPDATE ON Espresso_Settings "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    auto const autoAdjustment = [number](EspressoSettings const *settings) {
        return number == G::Grinder1 ? settings->hasAutoAdjustementGrinder1() : settings->hasAutoAdjustementGrinder2();
    };
    GrinderRegulation *regulation = fixture.regulation();
    // The same state as in the test of the fortieth move: the limit is reached and two steps
    // forward are due.
    regulation->setMovementHystory(number, -40);
    regulation->setOldCompensation(number, 23456);
    LogCatcher log;
    regulation->checkRegulation(number);
    // The regulation still gives up on this run.
    QVERIFY(regulation->values(number).regulationFailure);
    // The refused save does not stop the step: the count is reset and the move is counted as
    // usual.
    QCOMPARE(regulation->values(number).movementHistory, 1);
    QVERIFY(autoAdjustment(espresso));
    QCOMPARE(
        log.count(QStringLiteral(": the end of the automatic adjustment of grinder %1 was not stored").arg(grinder),
            LogLevel::Error),
        1);
    // The stored switch is still on.
    QCOMPARE(sqliteCli(fixture.group->filePath(),
                 QStringLiteral("SELECT %1 FROM Espresso_Settings WHERE id_espresso_settings = %2")
                     .arg(column)
                     .arg(espresso->dbId())),
        QStringList { QStringLiteral("1") });
}

void TestGrinderRegulation::enableManageChanged()
{
    Fixture fixture;
    GrinderRegulation *regulation = fixture.regulation();
    // Both grinders get values other than those expected after the reset, so that each check below
    // can fail.
    for (G::GrinderNumber grinder : { G::Grinder1, G::Grinder2 }) {
        regulation->setGrinderMovement(grinder, 5, false);
        regulation->setMovementHystory(grinder, -7);
        regulation->setRegulationFailure(grinder, true);
        regulation->setOldCompensation(grinder, 1234);
    }
    regulation->setInfusionTime(G::Grinder2, G::InfusionTimeout);
    QVERIFY(regulation->timeoutFlag()); // grinder 2 is not regulated: the flag stays
    // The new target must lead to new gains: 1375 with dose 60 and calibration 1000 gives Kp 31,
    // as in the table of gains.
    fixture.espresso()->setInfusionTimeGrinder1(1375);
    // Created after the failure was set, so it counts only the signal for clearing it.
    QSignalSpy failures2(regulation, &GrinderRegulation::regulationFailure2Changed);
    regulation->onEnableManageChanged();
    for (G::GrinderNumber grinder : { G::Grinder1, G::Grinder2 }) {
        QCOMPARE(regulation->values(grinder).movement, 0);
        QCOMPARE(regulation->values(grinder).movementHistory, 0);
        QVERIFY(!regulation->values(grinder).regulationFailure);
        // The reset covers movement, count and failure but not the accumulator, whose remainder
        // still counts towards the next move.
        QCOMPARE(regulation->values(grinder).oldCompensation, 1234);
    }
    QCOMPARE(failures2.count(), 1);
    QVERIFY(!regulation->timeoutFlag());
    QCOMPARE(regulation->values(G::Grinder1).kp, 31); // gains computed again
}

// Through the machine database's "grinderRegulation" setting, which every step writes.
void TestGrinderRegulation::savedAndReloaded()
{
    // Declared before the fixture and so destroyed after it: the machine and its database are gone
    // before the folder is removed.
    QTemporaryDir folder;
    Fixture fixture;
    QString const path = folder.filePath(QStringLiteral("machine"));
    QVERIFY(fixture.machine()->machineDatabase()->open(path, AbstractDatabase::CreateIfMissing));
    GrinderRegulation *regulation = fixture.regulation();
    regulation->setGrinderTime(G::Grinder1, 900);
    regulation->setAverageInfusionTime(G::Grinder1, 420);
    regulation->setMovementHystory(G::Grinder1, -3);
    regulation->setRegulationFailure(G::Grinder1, true);
    // This report comes last because its regulation step writes the values set above. 136 × 150 ×
    // 6 / 10 = 12240, and the move forward against a count of -3 sets the count to 0.
    regulation->setInfusionTime(G::Grinder1, 300); // error 150: 12240, one step, 2240 kept

    // A second machine reads the same file, so the values compared below have passed through the
    // database. MustExist makes the opening fail rather than create an empty file.
    Machine loaded;
    QVERIFY(loaded.machineDatabase()->open(
        fixture.machine()->machineDatabase()->fileInfoConst().absoluteFilePath(), AbstractDatabase::MustExist));
    QVERIFY(loaded.machineDatabase()->load(&loaded));
    G::Values const &saved = regulation->values(G::Grinder1);
    G::Values const &restored = loaded.grinderRegulation()->values(G::Grinder1);
    QCOMPARE(restored.movement, 1);
    QCOMPARE(restored.oldCompensation, 2240);
    QCOMPARE(restored.oldErogationError, 150);
    QCOMPARE(restored.movementHistory, 0);
    QCOMPARE(restored.averageGrinderTime, saved.averageGrinderTime);
    // One report is too few to compute a new average, so the value set by hand is the one that is
    // stored.
    QCOMPARE(restored.averageInfusionTime, 420);
    QVERIFY(restored.regulationFailure);
}

void TestGrinderRegulation::vacuumStates()
{
    // The manager gets a pointer to the inputs and passes its states on to them, so the inputs are
    // declared first and destroyed last.
    InputsCheck inputs;
    VacuumManager vacuum(&inputs);
    QSignalSpy version(&vacuum, &VacuumManager::versionChanged);
    // The high byte is the major and the low byte the minor number, both written in decimal:
    // 0x0A00 becomes 10.0. Setting the same version again sends no signal, hence two signals for
    // three calls.
    vacuum.setFirmwareVersion(0x0203);
    QCOMPARE(vacuum.firmwareVersion(), QStringLiteral("2.3"));
    vacuum.setFirmwareVersion(0x0A00);
    vacuum.setFirmwareVersion(0x0A00);
    QCOMPARE(vacuum.property("firmwareVersion").toString(), QStringLiteral("10.0"));
    QCOMPARE(version.count(), 2);

    QSignalSpy words(&vacuum, &VacuumManager::vacuumPressureStatusChanged);
    QSignalSpy pressure(&vacuum, &VacuumManager::pressureStatusChanged);
    QSignalSpy first(&vacuum, &VacuumManager::firstPressurizzationStatusChanged);
    QSignalSpy inputPressure(&inputs, &InputsCheck::vacuumPressureStatusChanged);
    QSignalSpy inputFirst(&inputs, &InputsCheck::vacuumFirstPressurizationStatusChanged);
    // One status word with the states expected after it. The two signal fields are running totals
    // since the spies were created, not counts for the single step.
    struct Step
    {
        int word;
        int pressure;
        int first;
        int pressureSignals;
        int firstSignals;
    };
    // 3 is outside the enumeration and passed on as it is.
    for (Step const &step : { Step { 0x01, 1, 0, 1, 0 }, Step { 0x05, 1, 1, 1, 1 }, Step { 0x05, 1, 1, 1, 1 },
             Step { 0x03, 3, 0, 2, 2 }, Step { 0x00, 0, 0, 3, 2 } }) {
        vacuum.setVacuumPressureStatus(step.word);
        QCOMPARE(int(vacuum.pressureStatus()), step.pressure);
        QCOMPARE(int(vacuum.firstPressurizzationStatus()), step.first);
        QCOMPARE(pressure.count(), step.pressureSignals);
        QCOMPARE(first.count(), step.firstSignals);
        QCOMPARE(inputs.vacuumPressureStatus(), step.pressure);
        QCOMPARE(inputs.vacuumFirstPressurizationStatus(), step.first);
    }
    // Five words were set, but the repeated one sends no signal.
    QCOMPARE(words.count(), 4);
    QCOMPARE(inputPressure.count(), 3);
    // The inputs' signal carries a bool that is false for state 0 and true for the others seen
    // here, so state 3 at index 1 arrives as true.
    QCOMPARE(inputPressure.last().at(0).toBool(), false);
    QCOMPARE(inputPressure.at(1).at(0).toBool(), true);
    QCOMPARE(inputFirst.count(), 2);

    // A machine connects its own manager to its own inputs, so a word set on one must show up in
    // the other.
    Machine machine;
    QCOMPARE(machine.property("vacuumManager").value<VacuumManager *>(), machine.vacuumManager());
    machine.vacuumManager()->setVacuumPressureStatus(0x02);
    QCOMPARE(machine.inputsCheck()->vacuumPressureStatus(), int(VacuumManager::DoorOpened));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestGrinderRegulation)

#include "tst_grinderregulation.moc"
