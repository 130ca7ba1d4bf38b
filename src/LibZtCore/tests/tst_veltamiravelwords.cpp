/*
 * Calls the protocol's word encoders one at a time and compares each result with a number worked
 * out by hand. A table holds the cases: a name, a function that sets options, builds a step and
 * encodes one word, the expected value and the Error text to be logged. The cases share one world
 * of pumps and canisters through a global pointer; it is built once, put back to its base state
 * before each test or row, and released at the end. Two further tests cover what encoding does to
 * the grinder regulation and to a powder level.
 */
#include "LogCatcher.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TeaBrewerSettings.h"
#include "machine/Machine.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/SyrupIngredient.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include "LogLevel.h"

#include <QTest>

#include <functional>
#include <memory>

using IO = InputsOutputs;
using Type = AbstractErogationProtocol::ErogationType;

namespace {

// The physical machine every case encodes against: its pumps and canisters are made once, and every case
// starts from the same options and calibrations (reset()).
struct World
{
    // Besides ordinary pumps it makes some for the edge cases: flat has equal calibration limits
    // of 150, steep a span of only 2, and coldUncalibrated a calibration of 0.
    World()
    {
        instant
            = fixture.addPump(IO::Instant1Pump, IO::IOSoluble1Output, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
        flat = fixture.addPump(IO::Instant2Pump, IO::IOSoluble2Output, Pump::SolubWithSolubBoilerCycle, IO::IOMixer2,
            IO::InstantBoiler, 150, 150);
        steep = fixture.addPump(IO::Instant3Pump, IO::IOSoluble3Output, Pump::SolubWithSolubBoilerCycle, IO::IOMixer3,
            IO::InstantBoiler, 100, 102);
        espresso = fixture.addPump(
            IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle, IO::NoInput, IO::EspressoBoiler);
        hotWater = fixture.addPump(IO::HotWaterPump, IO::IOValveBoilerWater, Pump::HotWaterWithExpBoilerCycle,
            IO::NoInput, IO::EspressoBoiler);
        cold = fixture.addPump(
            IO::ColdWaterStill1, IO::IOValveColdWaterStill1, Pump::ColdCycle, IO::NoInput, IO::EspressoBoiler, 50);
        coldUncalibrated = fixture.addPump(
            IO::ColdWaterStill2, IO::IOValveColdWaterStill2, Pump::ColdCycle, IO::NoInput, IO::EspressoBoiler, 0);
        tea = fixture.addPump(
            IO::TeaBrewerPump, IO::IOSoluble4Output, Pump::TeaBrewerCycle, IO::NoInput, IO::EspressoBoiler);
        chocolate = fixture.addCanister(IO::IOSoluble5Output, IO::Instant1Pump, Canister::ChocolateCanister, 11);
        motor220 = fixture.addCanister(IO::IOSoluble6Output, IO::Instant1Pump, Canister::MilkCanister, 12);
        sugar = fixture.addCanister(
            IO::IOSoluble7Output, IO::Instant1Pump, Canister::SugarCanister, 13, 100, 200, Canister::SugarGroup);
        grounds = fixture.addCanister(
            IO::IOEspresso1Output, IO::EspressoPump, Canister::EspressoCanister, 14, 100, 200, Canister::EspressoGroup);
        grounds2 = fixture.addCanister(IO::IOEspresso2Output, IO::EspressoPump, Canister::Espresso2Canister, 15, 100,
            200, Canister::EspressoGroup);
        syrup = fixture.addCanister(
            IO::IOSoluble8Output, IO::Instant1Pump, Canister::SyrupVanillaCanister, 16, 100, 200, Canister::SyrupGroup);
        teaLeaves = fixture.addCanister(IO::IOSoluble9Output, IO::TeaBrewerPump, Canister::TeaCanister, 17);
        // Built directly and never added to the physical machine, so this struct owns it. A lookup
        // by its id 99 has to fail, and that number appears in the expected error text.
        stranger = std::make_unique<Canister>(Canister::GinsengCanister, QStringLiteral("Stranger"), 100, 200,
            IO::IOFree52, Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
        stranger->setDbId(99);
    }

    // Puts back the options, calibrations and counters that the cases change. A case that alters
    // something else needs a line here too, or its change carries over into the rows after it.
    void reset()
    {
        PhysicalMachine *physical = fixture.physical();
        physical->setHasInstantBoiler(false);
        physical->setHasTeaBrewer(false);
        physical->setHasSyrupMode(PhysicalMachine::SyrupOFF);
        physical->setHasEspressoBoilerForInstant(false);
        physical->setHasVolumetricDoser(false);
        physical->setEspressoBrewerType(EspressoSettings::BrewerQ6100SmallType, 0);
        // Equal limits are the base state, so the motor speed cases must set both values
        // themselves to get an interpolation.
        physical->setCalibrationInstantLowDoseValue(0);
        physical->setCalibrationInstantHighDoseValue(0);
        // The expected values use this factor throughout: an amount of 100 becomes 1300 * 100 /
        // 1000 = 130.
        physical->flowMeterCalibration = 1300;
        // Gives these canisters the same line: calibration 100 to 200 maps to motor speed 150 to
        // 600. A calibrated value of 120 is thus 150 + 450 * 20 / 100 = 240.
        for (Canister *canister : { chocolate, motor220, sugar, grounds, grounds2, syrup }) {
            canister->setCalibrationMin(100);
            canister->setCalibrationMax(200);
            canister->setCalibrationSpeedMin(150);
            canister->setCalibrationSpeedMax(600);
            canister->setmotorType(Canister::MotorTypePwm);
        }
        // Has to follow the loop, which has just set this canister to the PWM type like the
        // others.
        motor220->setmotorType(Canister::MotorType220V);
        fixture.configuration()->teaBrewerSettings()->kGramsSpeedLoss = 0;
        // Any circuit other than 1 would do for the queue conversion; the case for circuit 1 sets
        // its own.
        fixture.machine()->setHydraulicCircuit(-1);
        fixture.machine()->setTeaBrewerCount(0);
    }

    // Declared first and so destroyed last, after the stray canister. The pump and canister
    // pointers below do not own anything.
    VeltaMiravelFixture fixture;
    Pump *instant = nullptr;
    Pump *flat = nullptr;
    Pump *steep = nullptr;
    Pump *espresso = nullptr;
    Pump *hotWater = nullptr;
    Pump *cold = nullptr;
    Pump *coldUncalibrated = nullptr;
    Pump *tea = nullptr;
    Canister *chocolate = nullptr;
    Canister *motor220 = nullptr;
    Canister *sugar = nullptr;
    Canister *grounds = nullptr;
    Canister *grounds2 = nullptr;
    Canister *syrup = nullptr;
    Canister *teaLeaves = nullptr;
    std::unique_ptr<Canister> stranger; // not a canister of the physical machine
};

// A global, because the case functions sit in a static list and outlive any local variable. It is
// valid only between initTestCase() and cleanupTestCase().
World *g_world = nullptr;

// These helpers go through the pointer on each call, so they must not be used before the world
// exists.
ErogationProtocolSirkoTouchVeltaMiravel &protocol() { return g_world->fixture.protocol; }
PhysicalMachine *physical() { return g_world->fixture.physical(); }
// Lets the cases write plain numbers, including types without a convenient name.
Type type(int value) { return Type(value); }

// Makes a step outside any recipe, so the caller owns it and it has neither index nor predecessor.
// The encoders that need an index get it as an argument.
template <typename S> std::unique_ptr<S> step(Pump const *pump, int dose = 100, int speed = 100)
{
    auto made = std::make_unique<S>(pump);
    made->setWater(dose, speed);
    return made;
}

// Separate from step(), because this constructor also wants the logical id of the pump.
std::unique_ptr<WaterOnlyPreparationStep> waterStep(Pump const *pump, int dose = 100, int speed = 100)
{
    auto made = std::make_unique<WaterOnlyPreparationStep>(pump, pump->logicalId());
    made->setWater(dose, speed);
    return made;
}

// The returned pointer is only for further settings or for encoding. The step holds the
// ingredient, so the pointer must not be used once the step is gone.
template <typename I> I *addIngredient(AbstractPreparationStep &to, Canister *canister, int dose)
{
    auto *ingredient = new I(canister->logicalId(), dose);
    ingredient->setCanister(canister);
    to.addIngredient(ingredient);
    return ingredient;
}

// An instant step of 100 on the first pump with one chocolate powder of the dose at the stored speed.
struct PowderStep
{
    // Keeps step and ingredient together, since the speed encoder needs both and the ingredient is
    // reached through a plain pointer. A null canister means chocolate.
    explicit PowderStep(int dose = 50, int storedSpeed = 30, Canister *canister = nullptr)
        : step(std::make_unique<InstantPreparationStep>(g_world->instant))
    {
        step->setWater(100, 100);
        ingredient = addIngredient<InstantIngredient>(*step, canister ? canister : g_world->chocolate, dose);
        // The stored speed counts in tens of the calibration scale: 12 is compared with the
        // canister's 100 to 200 as 120, and the default 30 as 300, well above the range.
        ingredient->setPowderSpeed(storedSpeed);
    }
    std::unique_ptr<InstantPreparationStep> step;
    InstantIngredient *ingredient = nullptr;
};

struct EspressoStep
{
    // The espresso counterpart, with the first grinder's canister unless another one is given. The
    // dose has no default, because the espresso cases turn on its exact value.
    explicit EspressoStep(int dose, Canister *canister = nullptr)
        : step(std::make_unique<EspressoPreparationStep>(g_world->espresso))
    {
        step->setWater(100, 100);
        ingredient = addIngredient<EspressoIngredient>(*step, canister ? canister : g_world->grounds, dose);
    }
    std::unique_ptr<EspressoPreparationStep> step;
    EspressoIngredient *ingredient = nullptr;
};

// Espresso dose with additional parameters: volumetric doser, big brewer, the grounds canister calibrated from
// c to x with speed maximum m.
int additional(int dose, int c, int x, int m)
{
    // Both options are set here, so the table rows have to give only the numbers. reset() takes
    // them back, along with the grounds calibration, before the next row.
    physical()->setHasVolumetricDoser(true);
    physical()->setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType, 0);
    g_world->grounds->setCalibrationMin(c);
    g_world->grounds->setCalibrationMax(x);
    g_world->grounds->setCalibrationSpeedMax(m);
    EspressoStep made(dose);
    // The result has the dose in the low byte and a speed value in the high byte. Dose 19 gives 19
    // + 256, a high byte of 1. Dose 25 with 100, 400 and 600 gives 599000 / 20 = 29950, times 5 /
    // 1000 = 149, plus 1 = 150 in the high byte. Dose 20 with 100, 150 and 50 gives 50 + 50 = 100,
    // which is also the limit. A calibration span below 10 leaves the high byte 0 and logs an
    // Error.
    return protocol().encodeEspressoAdditionalParameters(made.ingredient);
}

// One row of the table. The function sets up its own step each time it runs, so a row does not
// depend on the rows before it.
struct WordCase
{
    char const *name;
    // Returns the encoded word. It runs after reset(), and any options it sets apply to this row
    // only.
    std::function<int()> encode;
    int expected;
    char const *error; // text of the Error line the case must write; empty: none
};

// Built once, on the first call, and that call must come after initTestCase(): the expected value
// of the queue case on circuit 1 is computed from a pump of the world while the list is being
// built.
QList<WordCase> const &wordCases()
{
    // Refers to the function, not to a protocol object. Each p() therefore looks up the world when
    // the case runs, not when the list is built.
    auto &p = protocol;
    static QList<WordCase> const cases {
        // Start word: 12 bits of delay, 4 bits of start-after index.
        { "start word",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                // The delay fills the low 12 bits and the index the top 4: 100 + 2 * 4096 = 8292.
                s->setInitialDelay(100);
                return p().encodeStartWater(s.get(), 2, type(0));
            },
            100 | (2 << 12), "" },
        { "start word widths",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                // Both values are one bit too wide and get cut to their fields: 4101 leaves 5 and
                // 19 leaves 3. An oversized delay thus cannot spill into the index.
                s->setInitialDelay(4096 + 5);
                return p().encodeStartWater(s.get(), 16 + 3, type(0));
            },
            5 | (3 << 12), "" },
        // Description: cycle code in the high byte.
        { "description soluble without instant boiler",
            [&] { return p().encodeWaterDescription(step<InstantPreparationStep>(g_world->instant).get(), type(0)); },
            5 * 256, "" },
        { "description soluble with instant boiler",
            [&] {
                // The boiler changes the cycle code of the same pump and step: 2 with an instant
                // boiler, 5 without one, and 9 when the espresso boiler serves instant drinks.
                physical()->setHasInstantBoiler(true);
                return p().encodeWaterDescription(step<InstantPreparationStep>(g_world->instant).get(), type(0));
            },
            2 * 256, "" },
        { "description soluble on espresso boiler for instant",
            [&] {
                physical()->setHasEspressoBoilerForInstant(true);
                return p().encodeWaterDescription(step<InstantPreparationStep>(g_world->instant).get(), type(0));
            },
            9 * 256, "" },
        { "description espresso",
            [&] { return p().encodeWaterDescription(step<EspressoPreparationStep>(g_world->espresso).get(), type(0)); },
            1 * 256 + 7, "" },
        { "description cold water only",
            [&] { return p().encodeWaterDescription(waterStep(g_world->cold).get(), type(0)); }, 3 * 256 + 16 + 5, "" },
        { "description hot water only",
            [&] { return p().encodeWaterDescription(waterStep(g_world->hotWater).get(), type(0)); }, 5 * 256 + 16, "" },
        { "description tea brewer",
            [&] {
                physical()->setHasTeaBrewer(true);
                return p().encodeWaterDescription(step<TeapreparationStep>(g_world->tea).get(), type(0));
            },
            14 * 256, "" },
        { "description syrup",
            [&] {
                // The syrup step runs on the instant pump here, so code 4 comes from the
                // preparation type and not from the pump's cycle.
                physical()->setHasSyrupMode(PhysicalMachine::SyrupOne);
                return p().encodeWaterDescription(step<SyrupPreparationStep>(g_world->instant).get(), type(0));
            },
            4 * 256, "" },
        { "cycle Q5100",
            [&] {
                return p().encodeSolubileWaterCycle(
                    Pump::EspressoQ5100Cycle, AbstractPreparationStep::EspressoPreparation);
            },
            8, "" },
        { "cycle other",
            [&] {
                // A cycle without a mapping of its own passes through with its enum value.
                return p().encodeSolubileWaterCycle(Pump::MilkerCycle, AbstractPreparationStep::InstantPreparation);
            },
            int(Pump::MilkerCycle), "" },
        // Outputs on the board.
        { "output instant with mixer",
            [&] { return p().encodeWaterOutput(step<InstantPreparationStep>(g_world->instant).get(), type(0)); },
            VeltaMiravelFixture::board(IO::IOSoluble1Output) + 256 * VeltaMiravelFixture::board(IO::IOMixer1), "" },
        { "output espresso",
            [&] { return p().encodeWaterOutput(step<EspressoPreparationStep>(g_world->espresso).get(), type(0)); },
            VeltaMiravelFixture::board(IO::IOValveBoilerEspresso), "" },
        { "output syrup canister",
            [&] {
                // Syrup takes its output from the canister of its ingredient, not from the pump.
                // In the case after this one there is no ingredient, and 255 stands in for the
                // output.
                auto s = step<SyrupPreparationStep>(g_world->instant);
                addIngredient<SyrupIngredient>(*s, g_world->syrup, 10);
                return p().encodeWaterOutput(s.get(), type(0));
            },
            VeltaMiravelFixture::board(IO::IOSoluble8Output), "" },
        { "output syrup without syrup",
            [&] { return p().encodeWaterOutput(step<SyrupPreparationStep>(g_world->instant).get(), type(0)); }, 255,
            "" },
        // Doses.
        { "dose on espresso boiler",
            [&] { return p().encodeWaterDose(step<InstantPreparationStep>(g_world->instant).get(), type(0)); },
            1300 * 100 / 1000, "" },
        { "dose on instant boiler",
            [&] {
                // With an instant boiler the dose no longer uses the flow meter factor but is
                // divided by the water speed: 100000 / 105 = 952.
                physical()->setHasInstantBoiler(true);
                return p().encodeWaterDose(step<InstantPreparationStep>(g_world->instant, 100, 105).get(), type(0));
            },
            100 * 1000 / 105, "" },
        { "dose on instant boiler, speed outside the nozzle",
            [&] {
                // A speed of 150 is not accepted with the instant boiler, and the dose is computed
                // with 100 instead. The speed encoder falls back to the same 100, so the two words
                // agree.
                physical()->setHasInstantBoiler(true);
                return p().encodeWaterDose(step<InstantPreparationStep>(g_world->instant, 100, 150).get(), type(0));
            },
            100 * 1000 / 100, "" },
        { "dose syrup",
            [&] { return p().encodeWaterDose(step<SyrupPreparationStep>(g_world->instant, 30).get(), type(0)); }, 300,
            "" },
        { "dose cold", [&] { return p().encodeWaterDose(waterStep(g_world->cold).get(), type(0)); }, 100 * 1000 / 50,
            "" },
        { "dose cold uncalibrated",
            [&] { return p().encodeWaterDose(waterStep(g_world->coldUncalibrated).get(), type(0)); }, 100 * 1000, "" },
        { "dose tea with water loss",
            [&] {
                // The leaves soak up water, which is added to the dose: 10 * 28 / 100 = 2 in whole
                // numbers, so 102 * 1300 / 1000 = 132.
                auto s = step<TeapreparationStep>(g_world->tea);
                addIngredient<InstantIngredient>(*s, g_world->teaLeaves, 10);
                return p().encodeWaterDose(s.get(), type(0));
            },
            1300 * (100 + 10 * 28 / 100) / 1000, "" },
        { "dose tea in test 12",
            [&] {
                // The same step as above, but test 12 sends no water at all.
                auto s = step<TeapreparationStep>(g_world->tea);
                addIngredient<InstantIngredient>(*s, g_world->teaLeaves, 10);
                return p().encodeWaterDose(s.get(), type(12));
            },
            0, "" },
        // Water speed.
        { "speed syrup",
            [&] { return p().encodeWaterSpeed(step<SyrupPreparationStep>(g_world->instant).get(), type(0)); }, 0, "" },
        { "speed instant pump",
            [&] {
                // Without an instant boiler the stored speed goes out unchanged, even at 150.
                return p().encodeWaterSpeed(step<InstantPreparationStep>(g_world->instant, 100, 150).get(), type(0));
            },
            150, "" },
        { "speed instant pump, instant boiler",
            [&] {
                // Same step and speed as in the case before; only the boiler makes the difference.
                physical()->setHasInstantBoiler(true);
                return p().encodeWaterSpeed(step<InstantPreparationStep>(g_world->instant, 100, 150).get(), type(0));
            },
            100, "" },
        { "speed at least 1",
            [&] { return p().encodeWaterSpeed(step<InstantPreparationStep>(g_world->instant, 100, 0).get(), type(0)); },
            1, "" },
        { "speed espresso in test 1",
            [&] { return p().encodeWaterSpeed(step<EspressoPreparationStep>(g_world->espresso).get(), type(1)); }, 0,
            "" },
        { "speed hot water", [&] { return p().encodeWaterSpeed(waterStep(g_world->hotWater).get(), type(0)); }, 1300,
            "" },
        // Motor speed.
        { "motor espresso boiler pump",
            [&] { return p().encodeWaterMotorSpeed(waterStep(g_world->hotWater).get(), type(0)); }, 1, "" },
        { "motor syrup",
            [&] { return p().encodeWaterMotorSpeed(step<SyrupPreparationStep>(g_world->instant).get(), type(0)); }, 0,
            "" },
        { "motor on the calibration line",
            [&] {
                // 105 is 5 above the pump's calibration minimum, which moves the motor speed from
                // 460 to 465.
                physical()->setHasInstantBoiler(true);
                return p().encodeWaterMotorSpeed(
                    step<InstantPreparationStep>(g_world->instant, 100, 105).get(), type(0));
            },
            460 + 5 * 100 / 100, "" },
        { "motor clamped high",
            [&] {
                // A calibration span of 2 makes the line very steep, so a speed 10 above the
                // minimum overshoots and is held at 700.
                physical()->setHasInstantBoiler(true);
                return p().encodeWaterMotorSpeed(step<InstantPreparationStep>(g_world->steep, 100, 110).get(), type(0));
            },
            700, "" },
        { "motor clamped low",
            [&] {
                // The other end of the same line: 10 below the minimum is held at 300.
                physical()->setHasInstantBoiler(true);
                return p().encodeWaterMotorSpeed(step<InstantPreparationStep>(g_world->steep, 100, 90).get(), type(0));
            },
            300, "" },
        { "motor equal pump calibration",
            [&] {
                // Equal limits would mean a division by zero. The encoder logs the pump and sends
                // the lower limit of 300 instead.
                physical()->setHasInstantBoiler(true);
                return p().encodeWaterMotorSpeed(step<InstantPreparationStep>(g_world->flat, 100, 100).get(), type(0));
            },
            300, "Pump \"Pump 3\" output 52 has equal calibration minimum and maximum" },
        { "motor pump calibration low",
            [&] { return p().encodeWaterMotorSpeed(step<InstantPreparationStep>(g_world->instant).get(), type(100)); },
            1100, "" },
        { "motor pump calibration high",
            [&] { return p().encodeWaterMotorSpeed(step<InstantPreparationStep>(g_world->instant).get(), type(101)); },
            2200, "" },
        { "motor equal instant dose limits",
            [&] { return p().encodeWaterMotorSpeed(step<InstantPreparationStep>(g_world->instant).get(), type(0)); },
            1100, "" },
        { "motor between instant dose limits",
            [&] {
                // The line passes through 1100 at the low limit: (20 - 50) * 1100 / 100 = -330, so
                // 770 is sent. A speed below the low limit is still extrapolated.
                physical()->setCalibrationInstantLowDoseValue(50);
                physical()->setCalibrationInstantHighDoseValue(150);
                return p().encodeWaterMotorSpeed(
                    step<InstantPreparationStep>(g_world->instant, 100, 20).get(), type(0));
            },
            (20 - 50) * 1100 / 100 + 1100, "" },
        { "motor not positive",
            [&] {
                // Far below the limits the line goes negative: (1 - 200) * 1100 / 100 + 1100 =
                // -1089. A result that is not positive is replaced by 1100.
                physical()->setCalibrationInstantLowDoseValue(200);
                physical()->setCalibrationInstantHighDoseValue(300);
                return p().encodeWaterMotorSpeed(step<InstantPreparationStep>(g_world->instant, 100, 1).get(), type(0));
            },
            1100, "" },
        // Mixer words.
        { "mixer delay instant",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                // The delay counts in tenths of the water dose unit: 250 is 25, and 1300 * 25 /
                // 1000 gives 32.
                s->setMixerDelay(250);
                return p().encodeMixerDelay(s.get(), type(0));
            },
            1300 * 25 / 1000, "" },
        { "mixer delay double shot",
            [&] {
                auto s = step<EspressoPreparationStep>(g_world->espresso);
                // For espresso this word does not hold a delay but marks the double shot with 1.
                s->setIsDoubleShot(true);
                return p().encodeMixerDelay(s.get(), type(0));
            },
            1, "" },
        { "mixer dose relative",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                // With the absolute flag off, the mixer runs for the water left after the delay:
                // 100 - 25 = 75, which gives 1300 * 75 / 1000 = 97.
                s->setMixerSettings(0, InstantPreparationStep::MixerSpeedMedium, 250, false, 0);
                return p().encodeMixerDose(s.get(), type(0));
            },
            1300 * 75 / 1000, "" },
        { "mixer dose relative with time",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                // The mixer time of 5 is added after the conversion, so 97 becomes 102.
                s->setMixerSettings(5, InstantPreparationStep::MixerSpeedMedium, 250, false, 0);
                return p().encodeMixerDose(s.get(), type(0));
            },
            1300 * 75 / 1000 + 5, "" },
        { "mixer dose relative with time, instant boiler",
            [&] {
                // The remaining water is converted by the speed here, 75 * 1000 / 100 = 750, and
                // the time is multiplied by ten to match: 750 + 50 = 800.
                physical()->setHasInstantBoiler(true);
                auto s = step<InstantPreparationStep>(g_world->instant);
                s->setMixerSettings(5, InstantPreparationStep::MixerSpeedMedium, 250, false, 0);
                return p().encodeMixerDose(s.get(), type(0));
            },
            75 * 1000 / 100 + 50, "" },
        { "mixer dose absolute",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                // With the absolute flag on, the time is sent as it is and the water amount does
                // not enter.
                s->setMixerSettings(30, InstantPreparationStep::MixerSpeedMedium, 250, true, 0);
                return p().encodeMixerDose(s.get(), type(0));
            },
            30, "" },
        { "mixer dose absolute, delay past the water",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                // A delay of 1000 equals the whole dose of 100, so no water is left to mix and the
                // time of 30 is dropped.
                s->setMixerSettings(30, InstantPreparationStep::MixerSpeedMedium, 1000, true, 0);
                return p().encodeMixerDose(s.get(), type(0));
            },
            0, "" },
        { "mixer dose espresso",
            [&] {
                auto s = step<EspressoPreparationStep>(g_world->espresso);
                // The espresso step packs three values into this word: 5 in the low byte, 20 in
                // the seven bits above it and the squeeze flag in the top bit, 37893 in all. The
                // 0x7F mask keeps the middle value from reaching the flag.
                s->setPreInfusionSettings(20, 5);
                s->setSqueezeEnabled(true);
                return p().encodeMixerDose(s.get(), type(0));
            },
            5 | ((1000 * 20 / 1000) & 0x7F) << 8 | 0x8000, "" },
        { "mixer dose tea",
            [&] {
                auto s = step<TeapreparationStep>(g_world->tea);
                // For tea the same word carries the infusion time unconverted.
                s->setinfusionTime(42);
                return p().encodeMixerDose(s.get(), type(0));
            },
            42, "" },
        { "mixer speed low",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                s->setMixerSpeed(InstantPreparationStep::MixerSpeedLow);
                return p().encodeMixerSpeed(s.get(), type(0));
            },
            166, "" },
        { "mixer speed high",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                s->setMixerSpeed(InstantPreparationStep::MixerSpeedHigh);
                return p().encodeMixerSpeed(s.get(), type(0));
            },
            1500, "" },
        { "mixer speed other steps", [&] { return p().encodeMixerSpeed(waterStep(g_world->hotWater).get(), type(0)); },
            1, "" },
        { "tea emptying speed with second scrape",
            [&] {
                // From 20 of leaves on, the top bit asks for a second scrape. The speed below it
                // is 110 * 1300 / 1000 = 143.
                auto s = step<TeapreparationStep>(g_world->tea);
                addIngredient<InstantIngredient>(*s, g_world->teaLeaves, 20);
                return p().encodeMixerSpeed(s.get(), type(0));
            },
            110 * 1300 / 1000 | 0x8000, "" },
        { "tea emptying speed below the powder threshold",
            [&] {
                // One below the threshold: the same speed of 143, but without the top bit.
                auto s = step<TeapreparationStep>(g_world->tea);
                addIngredient<InstantIngredient>(*s, g_world->teaLeaves, 19);
                return p().encodeMixerSpeed(s.get(), type(14));
            },
            110 * 1300 / 1000, "" },
        { "tea emptying speed in test 12",
            [&] {
                // The dose would be enough for the second scrape, but test 12 suppresses it.
                auto s = step<TeapreparationStep>(g_world->tea);
                addIngredient<InstantIngredient>(*s, g_world->teaLeaves, 20);
                return p().encodeMixerSpeed(s.get(), type(12));
            },
            110 * 1300 / 1000, "" },
        { "tea emptying speed after many infusions",
            [&] {
                // The speed drops as the infusion count grows. 6 * 1300 / 1000 is 7 in whole
                // numbers, 7 * 25 / 10 is 17, and 143 - 17 leaves 126. The order of the integer
                // divisions matters for the result.
                g_world->fixture.machine()->setTeaBrewerCount(2500);
                return p().encodeMixerSpeed(step<TeapreparationStep>(g_world->tea).get(), type(0));
            },
            110 * 1300 / 1000 - (6 * 1300 / 1000) * 25 / 10, "" },
        { "tea emptying speed floor",
            [&] {
                // A loss of 30 per unit of leaves would push the speed far down, so the result
                // stops at a twentieth of the flow meter value, 65.
                g_world->fixture.configuration()->teaBrewerSettings()->kGramsSpeedLoss = 30;
                auto s = step<TeapreparationStep>(g_world->tea);
                addIngredient<InstantIngredient>(*s, g_world->teaLeaves, 20);
                return p().computeWaterEmptyingSpeed(s.get());
            },
            1300 / 20, "" },
        { "queue on circuit 1",
            [&] {
                // On circuit 1 the step supplies the queue from its dose, and the encoder passes
                // that on without the flow meter conversion.
                g_world->fixture.machine()->setHydraulicCircuit(1);
                return p().encodeMixerQueue(step<InstantPreparationStep>(g_world->instant).get(), type(0));
            },
            step<InstantPreparationStep>(g_world->instant)->queueFromDose(), "" },
        { "queue converted",
            [&] {
                auto s = step<InstantPreparationStep>(g_world->instant);
                // On the other circuits the step's own queue is converted: 1300 * 10 / 1000 = 13.
                s->setWaterQueue(10);
                return p().encodeMixerQueue(s.get(), type(0));
            },
            1300 * 10 / 1000, "" },
        { "valve instant",
            [&] { return p().encodeValveBoiler(step<InstantPreparationStep>(g_world->instant).get(), type(0)); }, 85,
            "" },
        { "valve water only", [&] { return p().encodeValveBoiler(waterStep(g_world->hotWater).get(), type(0)); },
            int(IO::IOValveBoilerWater), "" },
        { "valve espresso",
            [&] { return p().encodeValveBoiler(step<EspressoPreparationStep>(g_world->espresso).get(), type(0)); }, 86,
            "" },
        // Powder words.
        { "powder description",
            [&] {
                PowderStep s;
                return p().encodeIngredientDescription(s.ingredient, type(0));
            },
            VeltaMiravelFixture::board(IO::IOSoluble5Output), "" },
        { "powder description espresso",
            [&] {
                // Grounds add 0x1200 to the output number, while the chocolate above sends the
                // bare output.
                EspressoStep s(70);
                return p().encodeIngredientDescription(s.ingredient, type(0));
            },
            VeltaMiravelFixture::board(IO::IOEspresso1Output) + 0x1200, "" },
        { "powder type test",
            [&] {
                // In test 1 the type is 257 whatever the ingredient says, which is the value of a
                // single step.
                PowderStep s;
                return p().encodeIngredientType(s.ingredient, type(1));
            },
            257, "" },
        { "powder type decaf",
            [&] {
                PowderStep s;
                // Decaf has no 256 in its value, unlike the cases that count steps.
                s.ingredient->setPowderCycle(AbstractPowderIngredient::CycleDecaf);
                return p().encodeIngredientType(s.ingredient, type(0));
            },
            1, "" },
        { "powder type no steps",
            [&] {
                PowderStep s;
                // No steps counts as one step: 256 + 1. With 3 steps the value is 259.
                s.ingredient->setPowderSteps(0);
                return p().encodeIngredientType(s.ingredient, type(0));
            },
            257, "" },
        { "powder type steps",
            [&] {
                PowderStep s;
                s.ingredient->setPowderSteps(3);
                return p().encodeIngredientType(s.ingredient, type(0));
            },
            259, "" },
        { "powder delay",
            [&] {
                PowderStep s;
                s.ingredient->setPowderDelay(40);
                return p().encodeIngredientDelay(s.ingredient, type(0));
            },
            40, "" },
        { "powder delay in calibration",
            [&] {
                PowderStep s;
                // The stored delay of 40 is ignored in calibration, so that powder starts at once.
                s.ingredient->setPowderDelay(40);
                return p().encodeIngredientDelay(s.ingredient, type(10));
            },
            0, "" },
        { "powder delay espresso",
            [&] {
                // Grounds send a fixed 1 here, not a stored delay.
                EspressoStep s(70);
                return p().encodeIngredientDelay(s.ingredient, type(0));
            },
            1, "" },
        { "dose 220 V doser",
            [&] {
                // A mains doser runs at one speed, so its dose depends on the calibration minimum
                // alone: 50 * 1000 / 100 = 500. The stored speed of 30 has no effect.
                PowderStep s(50, 30, g_world->motor220);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            50 * 1000 / 100, "" },
        { "dose in calibration",
            [&] {
                // Calibration ignores the stored speed too, as it measures the canister at its
                // minimum.
                PowderStep s(50);
                return p().encodeIngredientDose(s.ingredient, type(10), false);
            },
            50 * 1000 / 100, "" },
        { "dose scaled above 1000",
            [&] {
                // Speed 300 asks for a motor value of 150 + 450 * 200 / 100 = 1050, but 1000 is
                // the most that is sent. The dose of 50000 / 300 = 166 is scaled by the same
                // ratio: 1050 * 166 / 1000 = 174. Dose and speed words must keep using the same
                // limits.
                PowderStep s(50, 30);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            (150 + 450 * 200 / 100) * (50 * 1000 / 300) / 1000, "" },
        { "dose in range",
            [&] {
                // The motor value of 240 lies between 150 and 1000, so the dose of 50000 / 120 =
                // 416 needs no correction.
                PowderStep s(50, 12);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            50 * 1000 / 120, "" },
        { "dose scaled below 150",
            [&] {
                // The flatter line gives 50 + 50 * 20 / 100 = 60, which is raised to 150. The
                // motor turns faster than asked, so the dose shrinks: 60 * 416 / 150 = 166.
                g_world->chocolate->setCalibrationSpeedMin(50);
                g_world->chocolate->setCalibrationSpeedMax(100);
                PowderStep s(50, 12);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            (50 + 50 * 20 / 100) * (50 * 1000 / 120) / 150, "" },
        { "dose speed at least the calibration minimum",
            [&] {
                // A stored speed of 5 stands for 50, below the calibration minimum, and is raised
                // to 100 before the division.
                PowderStep s(50, 5);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            50 * 1000 / 100, "" },
        { "dose uncalibrated 220 V doser",
            [&] {
                // A minimum of 0 cannot be a divisor. The plain dose goes out instead, and the
                // Error line names the canister and its output.
                g_world->motor220->setCalibrationMin(0);
                PowderStep s(50, 30, g_world->motor220);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            50, "Canister \"Canister 12\" output 56 has calibration minimum 0, dose sent unscaled" },
        { "dose uncalibrated in calibration",
            [&] {
                g_world->chocolate->setCalibrationMin(0);
                PowderStep s(50);
                return p().encodeIngredientDose(s.ingredient, type(10), false);
            },
            50, "Canister \"Canister 11\" output 55 has calibration minimum 0, dose sent unscaled" },
        { "dose speed 0 and minimum 0",
            [&] {
                // The usual raise to the calibration minimum does not help when that is 0 as well.
                // This path has its own Error text, so the log tells the two causes apart.
                g_world->chocolate->setCalibrationMin(0);
                PowderStep s(50, 0);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            50, "Canister \"Canister 11\" output 55 has powder speed 0 and calibration minimum 0, dose sent unscaled" },
        { "dose dry sugar",
            [&] {
                // Dry sugar has neither a pump nor water. Its dose uses only the calibration
                // minimum: 60 * 1000 / 100 = 600.
                auto s = step<DrySugarPreparationStep>(nullptr, 0);
                auto *sugar = addIngredient<DrySugarIngredient>(*s, g_world->sugar, 60);
                return p().encodeIngredientDose(sugar, type(0), false);
            },
            60 * 1000 / 100, "" },
        { "dose dry sugar uncalibrated",
            [&] {
                g_world->sugar->setCalibrationMin(0);
                auto s = step<DrySugarPreparationStep>(nullptr, 0);
                auto *sugar = addIngredient<DrySugarIngredient>(*s, g_world->sugar, 60);
                return p().encodeIngredientDose(sugar, type(0), false);
            },
            60, "Canister \"Canister 13\" output 57 has calibration minimum 0, dose sent unscaled" },
        { "dose syrup",
            [&] {
                // The amount of syrup travels as the water dose of its step, so the ingredient
                // word stays 0.
                auto s = step<SyrupPreparationStep>(g_world->instant);
                auto *syrup = addIngredient<SyrupIngredient>(*s, g_world->syrup, 10);
                return p().encodeIngredientDose(syrup, type(0), false);
            },
            0, "" },
        { "dose missing canister",
            [&] {
                // The ingredient points at a real canister, but the encoder looks the id up in the
                // physical machine. When it finds none it logs the id and sends 0.
                PowderStep s(50, 30, g_world->stranger.get());
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            0, "Canister with id 99 not found !" },
        { "espresso dose",
            [&] {
                EspressoStep s(80);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            80, "" },
        { "espresso dose limit",
            [&] {
                // The limit is 200, so 201 is the smallest dose that gets cut. The volumetric
                // doser is off here, so no speed value is added.
                EspressoStep s(201);
                return p().encodeIngredientDose(s.ingredient, type(0), false);
            },
            200, "" },
        { "espresso additional: small dose", [&] { return additional(14, 100, 200, 600); }, 14, "" },
        { "espresso additional: second band", [&] { return additional(19, 100, 200, 600); }, 19 + 256, "" },
        { "espresso additional: interpolated", [&] { return additional(25, 100, 400, 600); },
            25 + 256 * ((599 * 1000 / 20) * (25 - 20) / 1000 + 1), "" },
        { "espresso additional: speed maximum 1", [&] { return additional(25, 100, 400, 1); }, 0, "" },
        { "espresso additional: span below 10", [&] { return additional(20, 109, 215, 600); }, 20,
            "Canister \"Canister 14\" output 59 has a calibration span of 6, below 10" },
        { "espresso additional: upper band", [&] { return additional(20, 100, 150, 50); },
            20 + 256 * std::min(100, ((100 - 50) * 1000 / 5) * (20 - 15) / 1000 + 50), "" },
        { "espresso additional: above a fifth", [&] { return additional(21, 100, 150, 50); }, 21 + 25600, "" },
        { "espresso additional: upper span below 10", [&] { return additional(20, 100, 195, 50); }, 20,
            "Canister \"Canister 14\" output 59 has a calibration span of 5, below 10" },
        { "espresso additional: slow doser", [&] { return additional(20, 100, 150, 100); }, 20, "" },
        { "speed espresso current",
            [&] {
                EspressoStep s(70);
                // A current profile of 1 sets bit 14, which is 16384.
                s.step->setCurrentProfile(1);
                return p().encodeIngredientSpeed(s.step.get(), s.ingredient, type(0));
            },
            16384, "" },
        { "speed instant in calibration",
            [&] {
                // In calibration the stored speed is sent as it is, neither multiplied by ten nor
                // put on the motor line.
                PowderStep s(50, 33);
                return p().encodeIngredientSpeed(s.step.get(), s.ingredient, type(10));
            },
            33, "" },
        { "speed 220 V doser",
            [&] {
                // A mains motor cannot be regulated, so the word is a fixed 100.
                PowderStep s(50, 30, g_world->motor220);
                return p().encodeIngredientSpeed(s.step.get(), s.ingredient, type(0));
            },
            100, "" },
        { "speed clamped to 1000",
            [&] {
                // The line gives 1050 for this speed, and 1000 is sent. The dose case with the
                // same numbers makes up for the difference.
                PowderStep s(50, 30);
                return p().encodeIngredientSpeed(s.step.get(), s.ingredient, type(0));
            },
            1000, "" },
        { "speed interpolated",
            [&] {
                // 120 lies 20 above the minimum: 150 + 450 * 20 / 100 = 240.
                PowderStep s(50, 12);
                return p().encodeIngredientSpeed(s.step.get(), s.ingredient, type(0));
            },
            150 + 450 * 20 / 100, "" },
        { "speed clamped to 150",
            [&] {
                // The line gives 60 here, which is raised to the lower limit of 150.
                g_world->chocolate->setCalibrationSpeedMin(50);
                g_world->chocolate->setCalibrationSpeedMax(100);
                PowderStep s(50, 12);
                return p().encodeIngredientSpeed(s.step.get(), s.ingredient, type(0));
            },
            150, "" },
    };
    return cases;
}

} // namespace

// words() runs once per table row. The last two tests check state that encoding changes, which a
// returned number cannot show.
class TestVeltaMiravelWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void words_data();
    void words();
    void grinderRegulationLearnsTheShot();
    void powderLevelConsumed();

private:
    std::unique_ptr<World> m_world;
};

void TestVeltaMiravelWords::initTestCase()
{
    // Built here rather than as a plain member, so the fixture exists only while the tests run.
    // The global is set before words_data() is called, which the case table relies on.
    m_world = std::make_unique<World>();
    g_world = m_world.get();
    QVERIFY(g_world->flat && g_world->grounds2 && g_world->syrup);
}

void TestVeltaMiravelWords::cleanupTestCase()
{
    // Cleared first, so the global never points at a world that has been destroyed.
    g_world = nullptr;
    m_world.reset();
}

// QtTest calls this before each test function and before each data row.
void TestVeltaMiravelWords::init() { m_world->reset(); }

void TestVeltaMiravelWords::words_data()
{
    // Only the index goes through the test data. The case holds a std::function, which would
    // otherwise have to be registered as a meta type.
    QTest::addColumn<int>("index");
    for (int i = 0; i < wordCases().size(); ++i)
        QTest::newRow(wordCases().at(i).name) << i;
}

void TestVeltaMiravelWords::words()
{
    QFETCH(int, index);
    WordCase const &row = wordCases().at(index);
    // Set up before encode(), so that the Error line written during encoding is caught.
    LogCatcher catcher;
    QCOMPARE(row.encode(), row.expected);
    // A case without an expected text must log no Error at all, so a fallback that happens to give
    // the right number still fails the row.
    QString const error = QString::fromUtf8(row.error);
    if (error.isEmpty())
        QCOMPARE(catcher.count(QString(), LogLevel::Error), 0);
    else
        QVERIFY2(catcher.contains(error, LogLevel::Error), qPrintable(catcher.messages().join(QLatin1Char('\n'))));
}

void TestVeltaMiravelWords::grinderRegulationLearnsTheShot()
{
    GrinderRegulation *regulation = m_world->fixture.machine()->grinderRegulation();
    // Starts with the second grinder, so that the later change to the first one is a real change
    // and not just a default value.
    EspressoStep second(90, m_world->grounds2);
    second.step->setCurrentProfile(1);
    protocol().encodeIngredientDescription(second.ingredient, type(0));
    protocol().encodeIngredientDose(second.ingredient, type(0), false);
    protocol().encodeIngredientSpeed(second.step.get(), second.ingredient, type(0));
    QCOMPARE(regulation->lastGrinderUsed(), GrinderRegulation::Grinder2);

    EspressoStep first(70);
    // Encoding the description alone is enough to switch the grinder; dose and speed are not
    // needed for it.
    protocol().encodeIngredientDescription(first.ingredient, type(0));
    QCOMPARE(regulation->lastGrinderUsed(), GrinderRegulation::Grinder1);
}

void TestVeltaMiravelWords::powderLevelConsumed()
{
    PowderLevel *level = m_world->chocolate->threshold();
    QVERIFY(level);
    // The level is set up by hand, because reset() leaves powder levels alone.
    level->setEmptyCheckEnabled(true);
    level->setWeightWhenFull(100);
    level->setCurrentDecimalGrams(1000);
    // Read back rather than assumed, so the comparisons start from the value the level really
    // holds.
    int const before = level->currentDecimalGrams();
    PowderStep s(50, 12);
    // The last argument decides whether the dose is booked. With false the word is only computed,
    // and the level must not move.
    protocol().encodeIngredientDose(s.ingredient, type(0), false);
    QCOMPARE(level->currentDecimalGrams(), before);
    protocol().encodeIngredientDose(s.ingredient, type(0), true);
    // The recipe's dose of 50 is taken off, not the encoded word of 416.
    QCOMPARE(level->currentDecimalGrams(), before - 50);
}

// The moc output is included after the class because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestVeltaMiravelWords)
#include "tst_veltamiravelwords.moc"
