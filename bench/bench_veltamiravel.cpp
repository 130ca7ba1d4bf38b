// links: ZtCore1 ZtCore1TestCommon ZtHardware1
#include "LoadedGroupFixture.h"
#include "QtBenchmarkMain.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include "CanWire.h"
#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanMessage.h"

#include <QElapsedTimer>

#include <memory>

using IO = InputsOutputs;
using Type = AbstractErogationProtocol::ErogationType;

namespace {

using canwire::BitRate;
using canwire::frameBits;

// Frames and wire time (microseconds, 125 kbit/s, no stuff bits) of the messages as the machine protocol
// frames them.
std::pair<int, double> wire(QList<CanMessage *> const &messages)
{
    // The bus is a process-wide instance and keeps the protocol type set here, which is why each
    // benchmark that calls wire() deletes the instance at its end.
    CanBus *bus = CanBus::instance();
    bus->setProtocolType(CanBus::MachineProtocol);
    int frames = 0;
    long bits = 0;
    for (CanMessage const *message : messages) {
        for (CanFrame const &frame : bus->canProtocol()->encode(*message)) {
            ++frames;
            // Only the payload size varies from frame to frame; frameBits() turns it into the bits
            // on the wire.
            bits += frameBits(frame.data.size());
        }
    }
    // Bits over bits per second give seconds, and 1e6 turns them into microseconds; at 125 kbit/s
    // one bit lasts 8 us.
    return { frames, bits / BitRate * 1e6 };
}

// Dry sugar, four instant steps with powders, an espresso and a hot water step: seven steps.
std::unique_ptr<Recipe> sevenSteps(VeltaMiravelFixture &fixture)
{
    Pump *instant
        = fixture.addPump(IO::Instant1Pump, IO::IOSoluble1Output, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
    Pump *instant2
        = fixture.addPump(IO::Instant2Pump, IO::IOSoluble2Output, Pump::SolubWithSolubBoilerCycle, IO::IOMixer2);
    Pump *espresso = fixture.addPump(
        IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle, IO::NoInput, IO::EspressoBoiler);
    Pump *hotWater = fixture.addPump(
        IO::HotWaterPump, IO::IOValveBoilerWater, Pump::HotWaterWithExpBoilerCycle, IO::IOMixer3, IO::EspressoBoiler);
    // A canister names the pump it works with: chocolate and sugar go with the first instant pump,
    // milk with the second, grounds with the espresso pump. The steps below must pair powder and
    // pump the same way.
    Canister *chocolate = fixture.addCanister(IO::IOSoluble5Output, IO::Instant1Pump, Canister::ChocolateCanister, 11);
    Canister *milk = fixture.addCanister(IO::IOSoluble6Output, IO::Instant2Pump, Canister::MilkCanister, 12);
    Canister *sugar = fixture.addCanister(
        IO::IOSoluble7Output, IO::Instant1Pump, Canister::SugarCanister, 13, 100, 200, Canister::SugarGroup);
    Canister *grounds = fixture.addCanister(
        IO::IOEspresso1Output, IO::EspressoPump, Canister::EspressoCanister, 14, 100, 200, Canister::EspressoGroup);
    fixture.physical()->setHasNewFenzoStirrer(true);
    // Sent once the pumps, the canisters and the stirrer flag are all in place, so the protocol
    // hears of the complete machine before any recipe is encoded.
    fixture.protocol.onEventConfigurationChanged();

    auto recipe = std::make_unique<Recipe>();
    recipe->setHasCup(true);
    recipe->setHasStirrer(true);
    recipe->setHasToDropDrySugar(true);
    // Ties the canister to the ingredient, the ingredient to the step and the step to the recipe
    // behind the previous one. It returns the step so that the caller can pass it as the next
    // call's predecessor; a null predecessor starts the chain, and a null ingredient leaves the
    // step without one.
    auto add = [&](AbstractPreparationStep *step, AbstractIngredient *ingredient, Canister *canister,
                   AbstractPreparationStep *previous) {
        if (ingredient) {
            ingredient->setCanister(canister);
            step->addIngredient(ingredient);
        }
        recipe->addPreparationStep(step, previous);
        return step;
    };
    // This step has no pump; the cast gives the null pointer the type that selects the
    // constructor.
    AbstractPreparationStep *last = add(new DrySugarPreparationStep(static_cast<Pump const *>(nullptr)),
        new DrySugarIngredient(sugar->logicalId(), 60), sugar, nullptr);
    // Passes 0 and 2 use the first instant pump with chocolate, passes 1 and 3 the second with
    // milk. The water amounts run 40, 41, 42, 43, so no two of these steps are the same.
    for (int i = 0; i < 4; ++i) {
        auto *step = new InstantPreparationStep(i % 2 ? instant2 : instant);
        step->setWater(40 + i, 100);
        Canister *powder = i % 2 ? milk : chocolate;
        last = add(step, new InstantIngredient(powder->logicalId(), 50), powder, last);
    }
    auto *shot = new EspressoPreparationStep(espresso);
    shot->setWater(40, 100);
    last = add(shot, new EspressoIngredient(grounds->logicalId(), 70), grounds, last);
    auto *water = new WaterOnlyPreparationStep(hotWater, IO::HotWaterPump);
    water->setWater(80, 100);
    add(water, nullptr, nullptr, last);
    return recipe;
}

} // namespace

// Encodes the recipe once outside the timed loop to fill the counters, then times the encoding
// alone, without the framing that wire() does.
static void BM_EncodeSevenStepRecipe(benchmark::State &state)
{
    VeltaMiravelFixture fixture;
    std::unique_ptr<Recipe> const recipe = sevenSteps(fixture);
    QList<CanMessage *> sample = fixture.protocol.encodeRecipe(recipe.get(), Type(0));
    auto const [frames, wireUs] = wire(sample);
    state.counters["messages"] = sample.size();
    state.counters["frames"] = frames;
    state.counters["wire_us"] = wireUs;
    qDeleteAll(sample);
    for (auto _ : state) {
        QList<CanMessage *> messages = fixture.protocol.encodeRecipe(recipe.get(), Type(0));
        benchmark::DoNotOptimize(messages.size());
        // encodeRecipe() leaves the messages to the caller, so each pass deletes its own; the
        // measured time therefore includes freeing them.
        qDeleteAll(messages);
    }
    CanBus::deleteInstance();
}
BENCHMARK(BM_EncodeSevenStepRecipe)->Unit(benchmark::kMicrosecond);

// Every recipe of the factory configuration group, loaded through the configuration loader.
static void BM_EncodeFactoryRecipes(benchmark::State &state)
{
    LoadedGroupFixture::Options options;
    // The fixture takes the options in its constructor, so the module and the board table have to
    // be set before it is built.
    options.core.coreModules = CoreEnvironment::MachineModule;
    options.prepareSettings = [](TestCoreSettings &settings) { VeltaMiravelFixture::addBoardTable(settings); };
    LoadedGroupFixture group(options);
    group.environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    if (!group.isReady() || !group.configuration()->load()) {
        state.SkipWithError("factory group not loaded");
        return;
    }
    // The loaded configuration is made current before the protocol object is created, so the
    // protocol never exists without it.
    group.makeCurrent(group.configuration());
    TestVeltaMiravelProtocol protocol;
    QList<Recipe *> const recipes = group.configuration()->recipes();
    // The slowest recipe alone, over 200 encodings each.
    double slowestUs = 0;
    int frames = 0;
    double wireUs = 0;
    // The three maxima are kept apart: the slowest recipe, the one with the most frames and the
    // one longest on the wire may be three different recipes.
    for (Recipe const *recipe : recipes) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 200; ++i)
            qDeleteAll(protocol.encodeRecipe(recipe, Type(0)));
        // The first division is in whole nanoseconds, the second gives microseconds: 5,000,100 ns
        // over 200 encodings become 25,000 ns, reported as 25 us.
        slowestUs = std::max(slowestUs, timer.nsecsElapsed() / 200 / 1000.0);
        // One more encoding after the clock was read, so that the framing in wire() does not count
        // as encoding time.
        QList<CanMessage *> const messages = protocol.encodeRecipe(recipe, Type(0));
        auto const [recipeFrames, recipeWire] = wire(messages);
        frames = std::max(frames, recipeFrames);
        wireUs = std::max(wireUs, recipeWire);
        qDeleteAll(messages);
    }
    state.counters["recipes"] = recipes.size();
    state.counters["slowest_us"] = slowestUs;
    state.counters["most_frames"] = frames;
    state.counters["longest_wire_us"] = wireUs;
    for (auto _ : state) {
        for (Recipe const *recipe : recipes)
            qDeleteAll(protocol.encodeRecipe(recipe, Type(0)));
    }
    // One iteration encodes the whole group, so the reported time is for all recipes together; the
    // item count adds a rate per recipe. With 40 recipes, 300 iterations make 12,000 items.
    state.SetItemsProcessed(state.iterations() * recipes.size());
    CanBus::deleteInstance();
}
BENCHMARK(BM_EncodeFactoryRecipes)->Unit(benchmark::kMillisecond);

// One full SendInput report into the machine's input check.
static void BM_DecodeSendInput(benchmark::State &state)
{
    VeltaMiravelFixture fixture;
    auto message = QSharedPointer<CanMessage>::create(0x10, 17);
    // Eight words of 16 bits make 16 bytes, twice what a classic CAN frame carries, so the report
    // takes several frames.
    for (int word : { 14, 0x0101, 0x0202, 0x0303, 95, 120, 88, 0x0085 })
        message->appendDataUnsignedShort(static_cast<unsigned short>(word));
    // The list only borrows the pointer. The shared pointer owns the message, so qDeleteAll() must
    // not be used on this list.
    QList<CanMessage *> const sample { message.data() };
    auto const [frames, wireUs] = wire(sample);
    state.counters["frames"] = frames;
    state.counters["wire_us"] = wireUs;
    // The same message is decoded every time, so from the second pass on the values equal those
    // already reported.
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.protocol.decodeCanMessage(message));
    CanBus::deleteInstance();
}
BENCHMARK(BM_DecodeSendInput)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
