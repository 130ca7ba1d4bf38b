/*
 * Checks the drink preparation steps (instant, water only, tea, dry sugar, syrup) against pumps,
 * machine settings and the failures they can report. Data-driven tests name a kind and a pump id
 * per row, and makeStep turns the kind into a step behind the common base pointer; the remaining
 * tests build concrete steps to reach their own setters, signals and copies. Several answers
 * depend on the current configuration, which exists only while a RecipeFixture is alive, so where
 * the fixture is created within a test is part of what is tested. Pumps are owned by the test and
 * must outlive the steps that point to them.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "machine/Machine.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Failures = QList<FailureCommonList::FailureID>;
using Step = AbstractPreparationStep;
using F = FailureCommonList;

namespace {

// Unscoped, so that a value converts to the int column of the data tables and back into the switch
// of makeStep.
enum Kind
{
    Instant,
    WaterOnly,
    Tea,
    DrySugar,
    Syrup
};

// The step gets a bare pointer and the caller keeps ownership of the pump. Any value outside the
// first four cases, not just Syrup, yields a syrup step, so a new kind needs its own case here.
std::unique_ptr<Step> makeStep(int kind, Pump const *pump, bool cleaning = false)
{
    switch (kind) {
    case Instant:
        return std::make_unique<InstantPreparationStep>(pump, cleaning);
    case WaterOnly:
        // NoPump as the chosen water pump leaves the choice open, and the step then goes by the id
        // of the pump it is given; waterOnlyPump() checks this.
        return std::make_unique<WaterOnlyPreparationStep>(pump, InputsOutputs::NoPump, cleaning);
    case Tea:
        return std::make_unique<TeapreparationStep>(pump, cleaning);
    case DrySugar:
        return std::make_unique<DrySugarPreparationStep>(pump, cleaning);
    default:
        return std::make_unique<SyrupPreparationStep>(pump, cleaning);
    }
}

} // namespace

class TestStepKinds : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the first test, so LogNode::instance() has been called before
    // any step is built or a LogCatcher is set up.
    void initTestCase() { LogNode::instance(); }

    void pumpRules_data();
    void pumpRules();
    void syrupPumpRule();
    void waterSpeedAndFlow_data();
    void waterSpeedAndFlow();
    void tamberCircuit();
    void syrupWaterIsATime();
    void mixerSettings();
    void waterQueue_data();
    void waterQueue();
    void waterOnlyPump();
    void teaStep();
    void failures_data();
    void failures();
};

// A pump id of -1 means a null pump pointer, whereas NoPump is a real pump object carrying that
// id. The two dry sugar rows show the difference: the object is accepted, the null pointer is
// refused.
void TestStepKinds::pumpRules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pumpId");
    QTest::addColumn<bool>("valid");

    QTest::newRow("instant, no pump") << int(Instant) << -1 << false;
    QTest::newRow("instant, espresso pump") << int(Instant) << int(InputsOutputs::EspressoPump) << false;
    QTest::newRow("instant, 2") << int(Instant) << 2 << true;
    QTest::newRow("instant, 8") << int(Instant) << 8 << true;
    QTest::newRow("instant, hot water") << int(Instant) << int(InputsOutputs::HotWaterPump) << false;
    QTest::newRow("instant, tea brewer") << int(Instant) << int(InputsOutputs::TeaBrewerPump) << false;
    QTest::newRow("instant, second hot water") << int(Instant) << int(InputsOutputs::SecondHotWater) << false;
    QTest::newRow("instant, cold 12") << int(Instant) << 12 << true;
    QTest::newRow("instant, 20") << int(Instant) << 20 << true;
    QTest::newRow("water only, any pump") << int(WaterOnly) << int(InputsOutputs::EspressoPump) << true;
    QTest::newRow("water only, no pump") << int(WaterOnly) << -1 << false;
    QTest::newRow("tea, tea brewer") << int(Tea) << int(InputsOutputs::TeaBrewerPump) << true;
    QTest::newRow("tea, hot water") << int(Tea) << int(InputsOutputs::HotWaterPump) << false;
    QTest::newRow("dry sugar, pump without id") << int(DrySugar) << int(InputsOutputs::NoPump) << true;
    QTest::newRow("dry sugar, a water pump") << int(DrySugar) << 3 << false;
    QTest::newRow("dry sugar, no pump") << int(DrySugar) << -1 << false;
}

void TestStepKinds::pumpRules()
{
    QFETCH(int, kind);
    QFETCH(int, pumpId);
    QFETCH(bool, valid);

    // Declared before the step so that it is destroyed after it; the step holds only the raw
    // pointer.
    std::unique_ptr<Pump> pump;
    if (pumpId >= 0)
        pump = makeTestPump(static_cast<InputsOutputs::LogicalPumpId>(pumpId));
    std::unique_ptr<Step> step = makeStep(kind, pump.get());
    QCOMPARE(step->isPumpValid(), valid);
    // A fresh step has no ingredients that could spoil it, so its overall validity must equal the
    // pump's validity.
    QCOMPARE(step->isValid(), valid);

    // Water only takes no ingredient; the others take up to their maximum.
    if (kind == Instant && valid) {
        for (int i = 0; i < 3; ++i)
            QVERIFY(step->addIngredient());
        QVERIFY(step->isValid());
        // Lowering the maximum is allowed with three ingredients already present. Nothing is
        // checked at that moment; isValid() turns false afterwards because 3 exceeds 2.
        step->setMaxIngredientCount(2);
        QVERIFY(!step->isValid());
    }
}

// The same three steps are asked again after each change of mode. The answers change without
// rebuilding a step, so the pump rule is worked out at each call and not fixed at construction.
void TestStepKinds::syrupPumpRule()
{
    auto noId = makeTestPump(InputsOutputs::NoPump);
    auto water = makeTestPump(InputsOutputs::Instant1Pump);
    SyrupPreparationStep noPump;
    SyrupPreparationStep onNoId(noId.get());
    SyrupPreparationStep onWater(water.get());
    noPump.setDescription(QStringLiteral("Syrup Caramel"));
    // Without a configuration only a pump without id is right.
    QVERIFY(!noPump.isPumpValid());
    QVERIFY(onNoId.isPumpValid());
    QVERIFY(!onWater.isPumpValid());

    // Must stay below the first three checks, which need the state without a configuration.
    RecipeFixture fixture;
    PhysicalMachine *machine = fixture.configuration()->physicalMachine();
    // With syrup off, the rule is lifted: both a missing pump and a water pump pass.
    machine->setHasSyrupMode(PhysicalMachine::SyrupOFF);
    QVERIFY(noPump.isPumpValid());
    QVERIFY(onWater.isPumpValid());
    // With one syrup, a missing pump is still accepted, but a pump that is present must be the one
    // without id.
    machine->setHasSyrupMode(PhysicalMachine::SyrupOne);
    QVERIFY(noPump.isPumpValid());
    QVERIFY(!onWater.isPumpValid());
    QVERIFY(onNoId.isPumpValid());
    // With two syrups a missing pump is no longer enough, while the pump without id still passes,
    // as the isValid() check below needs.
    machine->setHasSyrupMode(PhysicalMachine::SyrupTwo);
    QVERIFY(!noPump.isPumpValid());

    LogCatcher log;
    QVERIFY(onNoId.isValid());
    DrySugarPreparationStep sugar(noId.get());
    sugar.setDescription(QStringLiteral("Sugar"));
    QVERIFY(sugar.isValid());
    QVERIFY(log.contains(QStringLiteral(": Ingredients is valid  \"Sugar\""), LogLevel::Debug));
    // The prefix is counted without a description, so it matches one message from the syrup step
    // and one from the sugar step. A further isValid() call on a valid step while the catcher is
    // alive could upset this count.
    QCOMPARE(log.count(QStringLiteral(": Ingredients is valid "), LogLevel::Debug), 2);
}

// With a water speed in use, the flow is the speed divided by ten, 150 giving 15. Without one,
// instant and water only fall back to their machine flow.
void TestStepKinds::waterSpeedAndFlow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("hasSpeed");
    QTest::addColumn<int>("flow");

    // Water speed 150, machine flows: water only 12, instant 8.
    QTest::newRow("instant, plain circuit") << int(Instant) << 0 << false << 8;
    QTest::newRow("instant, full instant") << int(Instant) << 1 << true << 15;
    QTest::newRow("instant, PWM pump") << int(Instant) << 2 << true << 15;
    QTest::newRow("instant, ES200cc on NewFenzo") << int(Instant) << 5 << false << 8;
    QTest::newRow("water only, plain") << int(WaterOnly) << 0 << false << 12;
    QTest::newRow("water only, PWM pump") << int(WaterOnly) << 2 << true << 15;
    // Tea without a water speed gives 10, although the machine flows are set to other values, so
    // it uses neither of them.
    QTest::newRow("tea, plain") << int(Tea) << 0 << false << 10;
    QTest::newRow("tea, PWM pump") << int(Tea) << 2 << true << 15;
    // Dry sugar and syrup stay at 10 even on the circuit that gives the other kinds a water speed.
    QTest::newRow("dry sugar, PWM pump") << int(DrySugar) << 2 << false << 10;
    QTest::newRow("syrup, PWM pump") << int(Syrup) << 2 << false << 10;
}

void TestStepKinds::waterSpeedAndFlow()
{
    QFETCH(int, kind);
    QFETCH(int, circuit);
    QFETCH(bool, hasSpeed);
    QFETCH(int, flow);

    RecipeFixture fixture;
    fixture.machine()->setHydraulicCircuit(circuit);
    fixture.machine()->setFlowSpeed(Machine::WaterOnlySpeed, 1200);
    // Machine flows are divided by 100 and cut, not rounded: 1200 gives 12 and 850 gives 8.
    fixture.machine()->setFlowSpeed(Machine::InstantSpeed, 850);
    auto pump = makeTestPump(InputsOutputs::Instant1Pump);
    std::unique_ptr<Step> step = makeStep(kind, pump.get());
    // The first argument is the dose and the second the speed; only the speed matters here.
    step->setWater(0, 150);
    QCOMPARE(step->hasWaterSpeed(), hasSpeed);
    QCOMPARE(step->flowSpeed(), flow);
}

// The model is fixed when the fixture is built, so it goes in through the options. The circuit can
// change later, and the same step must follow it at the next call.
void TestStepKinds::tamberCircuit()
{
    CoreEnvironmentOptions options;
    options.model = HardwareEnvironment::Tamber;
    RecipeFixture fixture(CoreEnvironment::MachineModule, options);
    auto pump = makeTestPump(InputsOutputs::HotWaterPump);
    WaterOnlyPreparationStep step(pump.get(), InputsOutputs::NoPump);
    fixture.machine()->setHydraulicCircuit(Machine::ES200cc);
    QVERIFY(fixture.machine()->isTamberWithEsAndInstantBoiler());
    QVERIFY(step.hasWaterSpeed());
    fixture.machine()->setHydraulicCircuit(Machine::ES600cc);
    QVERIFY(step.hasWaterSpeed());
    fixture.machine()->setHydraulicCircuit(Machine::TamberTossani);
    QVERIFY(!step.hasWaterSpeed());
}

// A syrup dose counts tenths of a time unit, and ten of them stand for one unit of volume. Dose 25
// gives a duration of 250 and a volume of 2, as the division drops the rest; volume 3 gives dose
// 30. Going from dose to volume and back can therefore lose up to nine tenths.
void TestStepKinds::syrupWaterIsATime()
{
    RecipeFixture fixture;
    SyrupPreparationStep syrup;
    QVERIFY(syrup.setWater(25, 0));
    QCOMPARE(syrup.waterDuration(), 250);
    QCOMPARE(syrup.volume(), 2);
    QCOMPARE(syrup.duration(), 250);
    syrup.setDoseFromVolume(3);
    QCOMPARE(syrup.water()->dose(), 30);
    QCOMPARE(syrup.maxWaterDose(), 50);
    // The maximum volume is the same 50 as the maximum dose; the division by ten is not applied to
    // it.
    QCOMPARE(syrup.maxVolume_ml(), 50);
    QCOMPARE(syrup.doseUnity(), Step::TimeTenthsUnityDose);

    WaterOnlyPreparationStep water;
    QCOMPARE(water.doseUnity(), Step::SIUnityDose);
    // For water only, dose and volume are the same number, so nothing is lost either way.
    water.setDoseFromVolume(140);
    QCOMPARE(water.volume(), 140);
    QCOMPARE(water.maxWaterDose(), 1000);
}

void TestStepKinds::mixerSettings()
{
    InstantPreparationStep step;
    // Cleared first, so that the Modified status checked below can come only from the setter.
    step.setStatus(DatabaseObject::NotModified);
    QCOMPARE(step.mixerDoseUnity(), Step::TimeUnityDose);
    QSignalSpy unit(&step, &InstantPreparationStep::mixerDoseUnityChanged);
    // The sign of the mixer time carries the unit: a negative time means a dose in SI units, a
    // positive one means a time.
    step.setMixerTime(-10);
    QCOMPARE(step.mixerDoseUnity(), Step::SIUnityDose);
    QCOMPARE(step.status(), DatabaseObject::Modified);
    // The absolute flag overrides the sign. The time is still -10 here, so clearing the flag
    // brings the SI unit back, and the unit has then changed three times in all.
    step.setMixerAbsoluteMixTime(true);
    QCOMPARE(step.mixerDoseUnity(), Step::TimeUnityDose);
    step.setMixerAbsoluteMixTime(false);
    QCOMPARE(step.mixerDoseUnity(), Step::SIUnityDose);
    QCOMPARE(unit.count(), 3);
    step.setMixerTime(20);
    QCOMPARE(step.mixerDoseUnity(), Step::TimeUnityDose);

    // The delay never goes below 70, so asking 50 again is a change again.
    QSignalSpy delay(&step, &InstantPreparationStep::mixerDelayChanged);
    // 70 is also the starting delay, so this call changes nothing and must not signal.
    step.setMixerDelay(70);
    QCOMPARE(delay.count(), 0);
    step.setMixerDelay(50);
    QCOMPARE(step.mixerDelay(), 70);
    step.setStatus(DatabaseObject::NotModified);
    // The requested value is compared with the stored one before the lower limit is applied: 50
    // differs from 70, so the step signals and becomes Modified although the delay stays at 70.
    // The count reaches 2 with the earlier call.
    step.setMixerDelay(50);
    QCOMPARE(delay.count(), 2);
    QCOMPARE(step.status(), DatabaseObject::Modified);

    step.setMixerSpeed(QStringLiteral("MixerSpeedHigh"));
    QCOMPARE(step.readableMixerSpeed(), QStringLiteral("MixerSpeedHigh"));
    // An unknown name does not keep the previous high speed; it falls back to low.
    step.setMixerSpeed(QStringLiteral("fast"));
    QCOMPARE(step.mixerSpeed(), InstantPreparationStep::MixerSpeedLow);
    QCOMPARE(InstantPreparationStep::mixerSpeedToString(static_cast<InstantPreparationStep::MixerSpeed>(3)), QString());

    // The stored settings, silently; the time decides the unit.
    QSignalSpy speed(&step, &InstantPreparationStep::mixerSpeedChanged);
    // The limit on the delay holds on this path too, so 10 is stored as 70, and the negative time
    // selects the SI unit as the setter does.
    step.setMixerSettings(-5, InstantPreparationStep::MixerSpeedMedium, 10, false, 40);
    QCOMPARE(speed.count(), 0);
    QCOMPARE(step.mixerDelay(), 70);
    QCOMPARE(step.storedWaterQueue(), 40);
    QCOMPARE(step.mixerDoseUnity(), Step::SIUnityDose);

    // Takes a pointer, so this is a converting constructor rather than the C++ copy constructor,
    // and the settings must be carried over explicitly.
    InstantPreparationStep copy(&step);
    QCOMPARE(copy.mixerTime(), -5);
    QCOMPARE(copy.mixerSpeed(), InstantPreparationStep::MixerSpeedMedium);
    QCOMPARE(copy.mixerDelay(), 70);
    QCOMPARE(copy.waterQueue(), 40);
    QCOMPARE(copy.mixerDoseUnity(), Step::SIUnityDose);
    // The mixer time is applied last, through its setter, after the copy was marked unmodified.
    QCOMPARE(copy.status(), DatabaseObject::Modified);
    QCOMPARE(copy.ingredientsCount(), 0);

    // A VeltaMiravel/Sirko board counts the mixer in millilitres.
    RecipeFixture fixture;
    // This step has its default mixer time, for which the first check of this test expected the
    // time unit; the board setting alone makes the difference. The fixture comes this late so that
    // the checks above run without a configuration.
    fixture.fixture()->settings()->m_hasActuatorBoardVeltaMiravelSirko = true;
    InstantPreparationStep metric;
    QCOMPARE(metric.mixerDoseUnity(), Step::SIUnityDose);
    QCOMPARE(metric.mixerDelayUnity(), Step::SIUnityDose);
}

// The stored queue of 33 is replaced only on a Tamber with an instant boiler. There the result is
// 150 when the dose is above 80 and the nozzle is Magenta_x2 or a later one, otherwise 100. Doses
// 80 and 81 sit on either side of the limit.
void TestStepKinds::waterQueue_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("instantBoiler");
    QTest::addColumn<int>("nozzle");
    QTest::addColumn<int>("dose");
    QTest::addColumn<int>("queue");

    int const tamber = HardwareEnvironment::Tamber;
    QTest::newRow("Tamber, double nozzle, 80") << tamber << true << int(Pump::Magenta_x2) << 80 << 100;
    QTest::newRow("Tamber, double nozzle, 81") << tamber << true << int(Pump::Magenta_x2) << 81 << 150;
    QTest::newRow("Tamber, later nozzle, 81") << tamber << true << int(Pump::White) << 81 << 150;
    QTest::newRow("Tamber, single nozzle, 81") << tamber << true << int(Pump::Orange) << 81 << 100;
    QTest::newRow("Tamber without instant boiler") << tamber << false << int(Pump::Magenta_x2) << 81 << 33;
    QTest::newRow("NewFenzo keeps the stored queue")
        << int(HardwareEnvironment::NewFenzo) << true << int(Pump::Magenta_x2) << 81 << 33;
}

void TestStepKinds::waterQueue()
{
    QFETCH(int, model);
    QFETCH(bool, instantBoiler);
    QFETCH(int, nozzle);
    QFETCH(int, dose);
    QFETCH(int, queue);

    CoreEnvironmentOptions options;
    options.model = static_cast<HardwareEnvironment::MachineModel>(model);
    RecipeFixture fixture(CoreEnvironment::MachineModule, options);
    fixture.configuration()->physicalMachine()->setHasInstantBoiler(instantBoiler);
    auto pump
        = makeTestPump(InputsOutputs::Instant1Pump, InputsOutputs::InstantBoiler, static_cast<Pump::Nozzle>(nozzle));
    InstantPreparationStep step(pump.get());
    // 33 differs from both computed values, so a result of 33 proves that the stored queue was
    // returned.
    step.setWaterQueue(33);
    step.setWater(dose, 0);
    QCOMPARE(step.waterQueue(), queue);
}

// The water pump id comes from the explicit choice if there is one, otherwise from the pump, and
// is the hot water pump when there is neither. The outlet is right for the hot water pump and
// wrong for the second one.
void TestStepKinds::waterOnlyPump()
{
    WaterOnlyPreparationStep plain;
    QCOMPARE(plain.waterPumpId(), InputsOutputs::HotWaterPump);
    QVERIFY(plain.isRightOutlet());
    QVERIFY(!plain.addIngredient(AbstractIngredient::InstantPowder));

    auto second = makeTestPump(InputsOutputs::SecondHotWater);
    WaterOnlyPreparationStep fromPump(second.get(), InputsOutputs::NoPump);
    QCOMPARE(fromPump.waterPumpId(), InputsOutputs::SecondHotWater);
    QVERIFY(!fromPump.isRightOutlet());
    // Pump and chosen id differ on purpose, to show that the choice wins.
    WaterOnlyPreparationStep chosen(second.get(), InputsOutputs::HotWaterPump);
    QCOMPARE(chosen.waterPumpId(), InputsOutputs::HotWaterPump);

    WaterOnlyPreparationStep copy(&chosen);
    QCOMPARE(copy.waterPumpId(), InputsOutputs::HotWaterPump);
    // The copy shares the pump pointer and owns nothing; the chosen id travels separately from it.
    QCOMPARE(copy.pump(), second.get());
    // A step of another kind gives its pump's id.
    InstantPreparationStep instant(second.get());
    WaterOnlyPreparationStep fromInstant(&instant);
    QCOMPARE(fromInstant.waterPumpId(), InputsOutputs::SecondHotWater);
    QVERIFY(!instant.isRightOutlet());
}

void TestStepKinds::teaStep()
{
    TeapreparationStep tea;
    // The f suffix matters: QCOMPARE wants both sides of the same type, and the dose is a float.
    QCOMPARE(tea.maxIngredientDose(), 150.0f);
    QCOMPARE(tea.getMovementTime(), 600);
    tea.setStatus(DatabaseObject::NotModified);
    QSignalSpy changed(&tea, &TeapreparationStep::infusionTimeChanged);
    tea.setinfusionTime(450);
    // Setting the same time again must not signal, hence a count of 1.
    tea.setinfusionTime(450);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tea.status(), DatabaseObject::Modified);
    QVERIFY(tea.addIngredient());
    QCOMPARE(tea.ingredientTypeAt(0), AbstractIngredient::InstantPowder);

    TeapreparationStep copy(&tea);
    QCOMPARE(copy.infusionTime(), 450);
    QCOMPARE(copy.type(), Step::TeaBrewerPreparation);
    // The ingredient added to the source is carried over to the copy, along with the infusion
    // time.
    QCOMPARE(copy.ingredientsCount(), 1);
}

// Lists are compared element by element, so the order in which the groups are added up is part of
// the expectation. Swapping two groups in a row makes it fail even with the same failures.
void TestStepKinds::failures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pumpId");
    QTest::addColumn<int>("boiler");
    QTest::addColumn<bool>("cleaning");
    QTest::addColumn<bool>("airBreak");
    QTest::addColumn<bool>("espressoForInstant");
    QTest::addColumn<Failures>("expected");

    Failures const cleaning { F::FailureMustClean, F::FailureMulticupMustClean };
    // These two come from the outputs that failures() maps, and must match the failures given
    // there.
    Failures const outputs { F::FailureNoCups7oz, F::FailureReleaseCup7oz };
    Failures const water { F::FailureEmptyWater, F::FailureDripTrayFull, F::FailureCupCarrier };
    Failures const instantBoiler { F::FailureInstantBoiler, F::FailureBoilerInstantMustBeManuallyInstalled };
    Failures const airBreak { F::FailureAirbreakLeak, F::FailureAirbreakCdv, F::FailureAirbreakTimeOut };
    Failures const ownPump { F::FailureInstantPumpBlocked, F::FailureInstantPumpDisconnected };
    // The air break failures belong to this list itself, so a water only step on the espresso
    // boiler reports them even with airBreak false.
    Failures const espressoBoiler { F::FailureEspressoBoiler, F::FailureEspressoTemperatureLow,
        F::FailureVolumetricCounter, F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureAirbreakLeak,
        F::FailureAirbreakCdv, F::FailureAirbreakTimeOut };
    Failures const tea { F::FailureZodezAreverGroup, F::FailureZodezAreverScraper };
    int const hot = InputsOutputs::Instant1Pump;
    int const cold = InputsOutputs::ColdWaterStill1;
    int const instant = InputsOutputs::InstantBoiler;
    int const espresso = InputsOutputs::EspressoBoiler;

    QTest::newRow("instant, instant boiler")
        << int(Instant) << hot << instant << false << false << false
        << cleaning + outputs + instantBoiler + ownPump + Failures { F::FailureInstantTemperatureLow } + water;
    // A cleaning step leaves out the must-clean failures. With espresso water for instant, the
    // second volumetric counter is expected, and the instant step's own pump failures are not.
    QTest::newRow("instant, air break, espresso water, cleaning")
        << int(Instant) << hot << instant << true << true << true
        << outputs + instantBoiler + airBreak + Failures { F::FailureVolumetricCounter2 } + water;
    QTest::newRow("instant, cold pump") << int(Instant) << cold << 9 << false << false << false
                                        << cleaning + outputs + Failures { F::FailureColdUnit } + water;
    // Without a pump an instant step reports no water failures either, unlike water only, which
    // keeps them.
    QTest::newRow("instant, no pump") << int(Instant) << -1 << 0 << false << false << false << cleaning;
    QTest::newRow("water only, espresso boiler")
        << int(WaterOnly) << hot << espresso << false << false << false << cleaning + outputs + espressoBoiler + water;
    // The cold pump decides over the boiler: the espresso boiler is given, yet only the cold unit
    // is reported.
    QTest::newRow("water only, cold pump on a boiler") << int(WaterOnly) << cold << espresso << false << false << false
                                                       << cleaning + outputs + Failures { F::FailureColdUnit } + water;
    QTest::newRow("water only, no pump") << int(WaterOnly) << -1 << 0 << false << false << false << cleaning + water;
    QTest::newRow("tea") << int(Tea) << int(InputsOutputs::TeaBrewerPump) << 7 << false << false << false
                         << cleaning + tea + outputs + water + Failures { F::FailureTeaBrewerMustClean };
    // The two brewer failures depend on neither the pump nor the cleaning flag, so they are all
    // that remains.
    QTest::newRow("tea, cleaning, no pump") << int(Tea) << -1 << 0 << true << false << false << tea;
    // The boiler is given on purpose, to show that dry sugar and syrup ignore it, along with water
    // and outputs.
    QTest::newRow("dry sugar") << int(DrySugar) << int(InputsOutputs::NoPump) << espresso << false << false << false
                               << cleaning;
    QTest::newRow("syrup") << int(Syrup) << int(InputsOutputs::NoPump) << espresso << false << false << false
                           << cleaning;
}

void TestStepKinds::failures()
{
    QFETCH(int, kind);
    QFETCH(int, pumpId);
    QFETCH(int, boiler);
    QFETCH(bool, cleaning);
    QFETCH(bool, airBreak);
    QFETCH(bool, espressoForInstant);
    QFETCH(Failures, expected);

    RecipeFixture fixture;
    // The mapping must be in place before possibleFailures() is called. Cup failures serve as
    // markers, since they appear in the expected lists only through these two outputs.
    fixture.mapOutput(InputsOutputs::IOSoluble1Output, F::FailureNoCups7oz);
    fixture.mapOutput(InputsOutputs::IOMixer1, F::FailureReleaseCup7oz);
    PhysicalMachine *machine = fixture.configuration()->physicalMachine();
    machine->setHasAirBreak(airBreak);
    machine->setHasEspressoBoilerForInstant(espressoForInstant);
    std::unique_ptr<Pump> pump;
    if (pumpId >= 0)
        pump = makeTestPump(static_cast<InputsOutputs::LogicalPumpId>(pumpId), boiler);
    std::unique_ptr<Step> step = makeStep(kind, pump.get(), cleaning);
    QCOMPARE(step->possibleFailures(), expected);
}

// Supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestStepKinds)

#include "tst_stepkinds.moc"
