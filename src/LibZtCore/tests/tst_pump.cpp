/*
 * Checks Pump with Qt Test: the texts and classes derived from its logical id, the calibration
 * values that belong to its nozzle, its links to canisters and its availability. Much of this is
 * table-driven, with a _data slot feeding the test of the same name. Some answers depend on a core
 * environment, so several tests leave the fixture out on purpose, while others build one first and
 * keep it alive longer than the pump. Availability is the one test that needs the machine module,
 * because it is read from failures mapped to the pump's outputs.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestPump : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so the LogNode instance has been requested
    // before any pump or LogCatcher is created.
    void initTestCase() { LogNode::instance(); }

    void defaults();
    void logicalIdTexts_data();
    void logicalIdTexts();
    void speedTexts();
    void classifications_data();
    void classifications();
    void whiteNozzlePerModel_data();
    void whiteNozzlePerModel();
    void commonValues_data();
    void commonValues();
    void setters();
    void canisterLinks();
    void duplicateCanister();
    void availability_data();
    void availability();
};

void TestPump::defaults()
{
    Pump pump;
    QCOMPARE(pump.dbId(), -1);
    QCOMPARE(pump.logicalId(), InputsOutputs::NoPump);
    QCOMPARE(pump.name(), QStringLiteral("EmptyPhysicalPump"));
    QCOMPARE(pump.output(), InputsOutputs::NoInput);
    QCOMPARE(pump.mixerPhysicalOutput(), InputsOutputs::NoInput);
    QCOMPARE(pump.boiler(), 1);
    QCOMPARE(pump.nozzle(), Pump::Magenta);
    QCOMPARE(pump.cycle(), Pump::Invalid);
    // The colour of a pump without canisters; canisterLinks() shows it changing once one is
    // attached.
    QCOMPARE(pump.color(), QStringLiteral("white"));
    pump.setDbId(8);
    QCOMPARE(pump.dbId(), 8);
}

void TestPump::logicalIdTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    QTest::newRow("NoPump") << 0 << "Nothing";
    QTest::newRow("EspressoPump") << 1 << "Espresso";
    QTest::newRow("Instant1Pump") << 2 << "Mixer 1";
    QTest::newRow("Instant2Pump") << 3 << "Mixer 2";
    // The number in the row name is one less than the id: 4 gives Instant3Pump and 7 gives
    // Instant6Pump. These four share one text.
    for (int id = 4; id <= 7; ++id)
        QTest::newRow(qPrintable(QStringLiteral("Instant%1Pump").arg(id - 1))) << id << "Not Present";
    // Ids 8, 11, 12 and 17 have no text and give an empty string, which differs from the "Nothing"
    // of id 0.
    QTest::newRow("8") << 8 << QString();
    QTest::newRow("HotWaterPump") << 9 << "Hot water";
    QTest::newRow("TeaBrewerPump") << 10 << "Tea Brewer Group";
    QTest::newRow("SecondHotWater") << 11 << QString();
    QTest::newRow("ColdWaterStill1") << 12 << QString();
    QTest::newRow("SteamWand") << 17 << QString();
}

void TestPump::logicalIdTexts()
{
    QFETCH(int, id);
    auto const logicalId = static_cast<InputsOutputs::LogicalPumpId>(id);
    // The static function and the member must agree, so both are compared with the same column.
    QTEST(Pump::LogicalIdToString(logicalId), "text");
    Pump pump;
    pump.setLogicalId(logicalId);
    QTEST(pump.humanReadableLogicalId(), "text");
}

void TestPump::speedTexts()
{
    QCOMPARE(Pump::speedCalibrationTosTring(Pump::LowCalibrationSpeed), QStringLiteral("LowCalibrationSpeed"));
    QCOMPARE(Pump::speedCalibrationTosTring(Pump::HighCalibrationSpeed), QStringLiteral("HighCalibrationSpeed"));
    QCOMPARE(Pump::speedCalibrationTosTring(Pump::NoMoreCalibrationsSpeed), QStringLiteral("NoMoreCalibrationsSpeed"));
    // The cast makes a value that none of the three names covers; the result is an empty string.
    QCOMPARE(Pump::speedCalibrationTosTring(static_cast<Pump::SpeedPumpCalibration>(3)), QString());
}

void TestPump::classifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("environment");
    QTest::addColumn<bool>("cold");
    QTest::addColumn<bool>("hotWater");
    QTest::addColumn<bool>("soluble");
    QTest::addColumn<bool>("solubleOrHotWater");
    QTest::addColumn<bool>("teaBrewer");
    QTest::addColumn<bool>("rightOutlet");

    QTest::newRow("espresso") << 1 << true << false << false << false << false << false << false;
    // Ids 2 and 7 are both soluble and 8 is not, which pins the upper end of the mixers.
    QTest::newRow("mixer 1") << 2 << true << false << false << true << true << false << false;
    QTest::newRow("mixer 6") << 7 << true << false << false << true << true << false << false;
    QTest::newRow("8") << 8 << true << false << false << false << false << false << false;
    // Both hot-water ids, 9 and 11, count as hot water, but of the two only 9 is a right-outlet
    // pump. The cold ids below are right-outlet pumps as well.
    QTest::newRow("hot water") << 9 << true << false << true << false << true << false << true;
    // The tea brewer is neither soluble nor hot water, yet isSolubleOrHotWater() includes it. Code
    // that uses that method gets this pump too.
    QTest::newRow("tea brewer") << 10 << true << false << false << false << true << true << false;
    QTest::newRow("second hot water") << 11 << true << false << true << false << true << false << false;
    QTest::newRow("cold still 1") << 12 << true << true << false << false << false << false << true;
    QTest::newRow("cold still 3") << 14 << true << true << false << false << false << false << true;
    QTest::newRow("cold CO2") << 15 << true << true << false << false << false << false << true;
    QTest::newRow("16") << 16 << true << false << false << false << false << false << false;
    // Before start-up only the tea brewer and the hot-water outlet are known by id.
    QTest::newRow("mixer 1 before start-up") << 2 << false << false << false << false << false << false << false;
    // Without an environment isHotWater() is false for id 9 while isRightOutletPump() still says
    // true, so the two do not rest on the same lookup.
    QTest::newRow("hot water before start-up") << 9 << false << false << false << false << false << false << true;
    QTest::newRow("tea brewer before start-up") << 10 << false << false << false << false << true << true << false;
    QTest::newRow("cold before start-up") << 12 << false << false << false << false << false << false << false;
}

void TestPump::classifications()
{
    QFETCH(int, id);
    QFETCH(bool, environment);
    // Declared before the pump so that it is destroyed after it. It stays null in the rows that
    // ask for the state before start-up.
    std::unique_ptr<RecipeFixture> fixture;
    if (environment)
        fixture = std::make_unique<RecipeFixture>(CoreEnvironment::NoCoreModule);
    Pump pump;
    pump.setLogicalId(static_cast<InputsOutputs::LogicalPumpId>(id));
    QTEST(pump.isColdPump(), "cold");
    // The property is read by name, as QML would do, and must match the getter.
    QTEST(pump.property("isColdPump").toBool(), "cold");
    QTEST(pump.isHotWater(), "hotWater");
    QTEST(pump.isSoluble(), "soluble");
    QTEST(pump.isSolubleOrHotWater(), "solubleOrHotWater");
    QTEST(pump.isTeaBrewer(), "teaBrewer");
    QTEST(pump.isRightOutletPump(), "rightOutlet");
}

void TestPump::whiteNozzlePerModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("stored");

    QTest::newRow("VeltaMiravel") << int(HardwareEnvironment::VeltaMiravel) << int(Pump::WhiteVeltaMiravel);
    QTest::newRow("NewFenzo") << int(HardwareEnvironment::NewFenzo) << int(Pump::WhiteVeltaMiravel);
    QTest::newRow("Hallvik2300") << int(HardwareEnvironment::Hallvik2300) << int(Pump::White);
    QTest::newRow("Tamber") << int(HardwareEnvironment::Tamber) << int(Pump::White);
    // -1 is the mark for building no fixture; the nozzle is then stored as White, unchanged.
    QTest::newRow("no environment") << -1 << int(Pump::White);
}

void TestPump::whiteNozzlePerModel()
{
    QFETCH(int, model);
    QFETCH(int, stored);
    std::unique_ptr<RecipeFixture> fixture;
    // The model has to be in the options when the fixture is built, and the fixture has to exist
    // before setNozzle(), which picks the stored nozzle by model.
    if (model >= 0) {
        CoreEnvironmentOptions options;
        options.model = static_cast<HardwareEnvironment::MachineModel>(model);
        fixture = std::make_unique<RecipeFixture>(CoreEnvironment::NoCoreModule, options);
    }
    Pump pump;
    QSignalSpy changed(&pump, &Pump::nozzleChanged);
    QVERIFY(pump.setNozzle(Pump::White));
    QCOMPARE(int(pump.nozzle()), stored);
    // On the first two models White is stored as WhiteVeltaMiravel. The comparison must use the
    // replaced value: compared with the plain one, White would look new at each call and emit the
    // signal again.
    QVERIFY(!pump.setNozzle(Pump::White)); // the same nozzle again
    QCOMPARE(changed.count(), 1);
    // The calibration values follow the stored nozzle and not the requested one: 370 for
    // WhiteVeltaMiravel, 480 for White.
    QCOMPARE(pump.commonValueCalibrationMinSpeedEv(), stored == Pump::White ? 480 : 370);

    // The full constructor applies the same rule.
    Pump built(InputsOutputs::HotWaterPump, QStringLiteral("Hot"), InputsOutputs::NoInput,
        Pump::HotWaterWithInstBoilerCycle, InputsOutputs::NoInput, 10, 20, 1, Pump::White);
    QCOMPARE(int(built.nozzle()), stored);
}

void TestPump::commonValues_data()
{
    QTest::addColumn<int>("nozzle");
    QTest::addColumn<QList<int>>("values"); // min, max, speed valve min and max, min and max speed

    QTest::newRow("Magenta") << 0 << QList<int> { 90, 110, 460, 560, 300, 700 };
    QTest::newRow("Orange") << 1 << QList<int> { 110, 130, 370, 450, 300, 700 };
    QTest::newRow("Magenta_x2") << 2 << QList<int> { 190, 220, 570, 660, 370, 700 };
    QTest::newRow("Orange_x2") << 3 << QList<int> { 220, 250, 500, 570, 430, 700 };
    QTest::newRow("White") << 4 << QList<int> { 220, 250, 480, 560, 430, 700 };
    QTest::newRow("ZodezArevNozzle") << 5 << QList<int> { 200, 250, 440, 500, 350, 700 };
    QTest::newRow("TeaBrewerNozzle") << 6 << QList<int> { 120, 150, 480, 560, 430, 700 };
    QTest::newRow("WhiteVeltaMiravel") << 7 << QList<int> { 220, 250, 370, 470, 350, 700 };
    // Values outside 0 to 7 yield six zeros: 8 lies just past the end, -1 below the start and 100
    // far beyond. A caller has to expect a range of 0 to 0 for these.
    QTest::newRow("NozzleCount") << 8 << QList<int> { 0, 0, 0, 0, 0, 0 };
    QTest::newRow("-1") << -1 << QList<int> { 0, 0, 0, 0, 0, 0 };
    QTest::newRow("100") << 100 << QList<int> { 0, 0, 0, 0, 0, 0 };
}

void TestPump::commonValues()
{
    QFETCH(int, nozzle);
    Pump pump;
    pump.setNozzle(static_cast<Pump::Nozzle>(nozzle)); // no environment: stored as given
    // The order of the six calls must match the order of the numbers in the table.
    QTEST((QList<int> { pump.commonValueCalibrationMinNozzle(), pump.commonValueCalibrationMaxNozzle(),
              pump.commonValueCalibrationMinSpeedEv(), pump.commonValueCalibrationMaxSpeedEv(),
              pump.commonValueMinSpeed(), pump.commonValueMaxSpeed() }),
        "values");
}

void TestPump::setters()
{
    Pump pump;
    QSignalSpy output(&pump, &Pump::outputChanged);
    QSignalSpy mixer(&pump, &Pump::mixerPhysicalOutputChanged);
    QSignalSpy cycle(&pump, &Pump::cycleChanged);
    // Each setter returns whether the value changed, so repeating a call gives false. The counts
    // at the end show that the repeats did not emit a signal either.
    QVERIFY(pump.setPumpPhysicalOutput(InputsOutputs::IOSoluble1Output));
    QVERIFY(!pump.setPumpPhysicalOutput(InputsOutputs::IOSoluble1Output));
    QVERIFY(pump.setMixerPhysicalOutput(InputsOutputs::IOSoluble2Output));
    QVERIFY(!pump.setMixerPhysicalOutput(InputsOutputs::IOSoluble2Output));
    QVERIFY(pump.setCycle(Pump::MilkerCycle));
    QVERIFY(!pump.setCycle(Pump::MilkerCycle));
    QVERIFY(pump.setCalibrationMin(5));
    QVERIFY(!pump.setCalibrationMin(5));
    QVERIFY(pump.setCalibrationMax(6));
    QVERIFY(pump.setBoiler(InputsOutputs::SteamBoiler));
    QVERIFY(!pump.setBoiler(InputsOutputs::SteamBoiler));
    QVERIFY(pump.setName(QStringLiteral("Milker")));
    QVERIFY(!pump.setName(QStringLiteral("Milker")));
    QCOMPARE(output.count(), 1);
    QCOMPARE(mixer.count(), 1);
    QCOMPARE(cycle.count(), 1);
}

void TestPump::canisterLinks()
{
    Pump mixer;
    Pump cold;
    // The cycle must be set before the canister is added, since addCanister() uses it to choose
    // which of the canister's two pump links to fill.
    cold.setCycle(Pump::ColdCycle);
    Canister first;
    first.setColor(QStringLiteral("#111111"));
    Canister second;
    QSignalSpy changed(&mixer, &Pump::canistersChanged);

    QVERIFY(!mixer.addCanister(nullptr));
    QVERIFY(mixer.addCanister(&first));
    QVERIFY(mixer.addCanister(&second));
    QVERIFY(cold.addCanister(&second));
    QCOMPARE(mixer.constCanisters(), (QList<Canister const *> { &first, &second }));
    // With several canisters attached, the colour is that of the first one in the list.
    QCOMPARE(mixer.color(), QStringLiteral("#111111"));
    QCOMPARE(mixer.property("color").toString(), QStringLiteral("#111111"));
    // The cold cycle makes the pump the canister's cold pump.
    QCOMPARE(second.pump(), &mixer);
    QCOMPARE(second.pumpCold(), &cold);
    // Two successful additions, two signals: the refused null did not emit one, and the addition
    // to the other pump does not count here.
    QCOMPARE(changed.count(), 2);

    QVERIFY(!mixer.deleteCanister(nullptr));
    QVERIFY(mixer.deleteCanister(&first));
    QVERIFY(mixer.deleteCanister(&first)); // not listed: still true
    // Both deletions emit, including the second, which found nothing to remove; the null is
    // refused without a signal. That makes 2 + 2 = 4.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(mixer.constCanisters(), (QList<Canister const *> { &second }));
    QCOMPARE(first.pump(), &mixer); // the canister's own pointer is the caller's business
    // With the first canister gone, the colour follows the remaining one, whose colour this test
    // does not set. It does not return to the "white" of a pump without canisters.
    QCOMPARE(mixer.color(), QStringLiteral("#00ffff"));
}

void TestPump::duplicateCanister()
{
    Pump pump;
    Canister canister;
    canister.setName(QStringLiteral("Milk"));
    LogCatcher log;
    QVERIFY(pump.addCanister(&canister));
    // Adding the same canister again still returns true, so the return value does not reveal the
    // duplicate; the single list entry and the warning do.
    QVERIFY(pump.addCanister(&canister));
    QCOMPARE(pump.constCanisters().size(), 1);
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Warning);
    QCOMPARE(log.lines.first().message.trimmed(),
        QStringLiteral("bool Pump::addCanister(Canister*) : Canister \"Milk\" already present for pump"));
}

void TestPump::availability_data()
{
    QTest::addColumn<bool>("mixerMapped");
    QTest::addColumn<bool>("mixerActive");
    QTest::addColumn<bool>("pumpMapped");
    QTest::addColumn<bool>("pumpActive");
    QTest::addColumn<bool>("available");

    QTest::newRow("nothing mapped") << false << false << false << false << true;
    // The pump's output is mapped too, but its failure is inactive, so the mixer's failure alone
    // makes the pump unavailable.
    QTest::newRow("mixer failure active") << true << true << true << false << false;
    // The mixer's failure is the only one asked when its output has one.
    QTest::newRow("mixer mapped, pump failure active") << true << false << true << true << true;
    // With no failure mapped to the mixer's output, the pump's own output decides.
    QTest::newRow("pump failure active") << false << false << true << true << false;
    QTest::newRow("pump failure inactive") << false << false << true << false << true;
}

void TestPump::availability()
{
    QFETCH(bool, mixerMapped);
    QFETCH(bool, mixerActive);
    QFETCH(bool, pumpMapped);
    QFETCH(bool, pumpActive);
    // The machine module is needed here because the failure states are set on the fixture's
    // machine.
    RecipeFixture fixture(CoreEnvironment::MachineModule);
    Pump pump;
    pump.setPumpPhysicalOutput(InputsOutputs::IOSoluble1Output);
    pump.setMixerPhysicalOutput(InputsOutputs::IOSoluble2Output);
    // The two outputs get different failures so that each can be switched on its own.
    if (mixerMapped)
        fixture.mapOutput(InputsOutputs::IOSoluble2Output, FailureCommonList::FailureReleaseCup7oz);
    if (pumpMapped)
        fixture.mapOutput(InputsOutputs::IOSoluble1Output, FailureCommonList::FailureDropCup7oz);
    // Both states are written in each row, 0 included, so a row does not depend on the state the
    // machine starts with.
    fixture.machine()->setFailureState(FailureCommonList::FailureReleaseCup7oz, mixerActive ? 1 : 0, true);
    fixture.machine()->setFailureState(FailureCommonList::FailureDropCup7oz, pumpActive ? 1 : 0, true);
    QTEST(pump.isAvailable(), "available");
}

// Runs the tests with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestPump)

#include "tst_pump.moc"
