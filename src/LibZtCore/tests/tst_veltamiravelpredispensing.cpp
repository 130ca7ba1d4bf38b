/*
 * Checks when the protocol asks for heating, cooling, rinsing or an instant boost of a mixer ahead
 * of a drink, and what it records about the last use of a mixer. One machine set-up serves the
 * whole run and is put back to a known state before each test function and data row. Past drinks
 * are made by finishing a recipe while the clock is turned back; a new recipe is then put to one
 * of the machineNeed calls, and the answer, the pending selection and often the log are compared.
 * A selection stays pending after a positive answer and affects the calls that follow, so the
 * order of calls inside a test matters.
 */
#include "LogCatcher.h"
#include "TestClock.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/SerializedSetting.h"
#include "cupsensor/AbstractCupSensor.h"
#include "machine/Machine.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include "canbus/CanMessage.h"

#include "LogLevel.h"

#include <QTest>

#include <memory>

using IO = InputsOutputs;
using Protocol = ErogationProtocolSirkoTouchVeltaMiravel;
using Usage = Protocol::WhipperUsage;

namespace {

// A fixed instant in milliseconds, so recorded times can be compared exactly: a drink finished 6
// minutes ago must carry Now - 360000.
qint64 const Now = 1700000000000;
// The usage maps are keyed by these board numbers and not by the enum values, and the log texts
// print the same numbers.
int const Mixer1 = VeltaMiravelFixture::board(IO::IOMixer1);
int const Mixer2 = VeltaMiravelFixture::board(IO::IOMixer2);

// Mixer 1 serves an instant pump (chocolate and milk) and a cold pump, mixer 2 a hot-water pump and a second
// instant pump; the espresso pump has no mixer. The clock stands at Now; every option is off.
struct Mixers
{
    // The pumps are added to a protocol that already exists, so the signal at the end is needed to
    // make it build its usage map from them. The boost is switched off because the first-instant
    // boost, on a machine without instant boiler, makes checkHeatingEnabled return false.
    Mixers()
        : clock(QDateTime::fromMSecsSinceEpoch(Now))
    {
        instant
            = fixture.addPump(IO::Instant1Pump, IO::IOSoluble1Output, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
        cold = fixture.addPump(IO::ColdWaterStill1, IO::IOValveColdWaterStill1, Pump::ColdCycle, IO::IOMixer1);
        hotWater = fixture.addPump(
            IO::HotWaterPump, IO::IOValveBoilerWater, Pump::HotWaterWithInstBoilerCycle, IO::IOMixer2);
        instant2
            = fixture.addPump(IO::Instant2Pump, IO::IOSoluble2Output, Pump::SolubWithEspressoBoilerCycle, IO::IOMixer2);
        espresso = fixture.addPump(
            IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle, IO::NoInput, IO::EspressoBoiler);
        valve = fixture.addPump(IO::SecondHotWater, IO::IOValveSeparateHotWaterHoreca, Pump::HotWaterWithExpBoilerCycle,
            IO::IOValveBoilerEspresso, IO::EspressoBoiler);
        chocolate = fixture.addCanister(IO::IOSoluble5Output, IO::Instant1Pump, Canister::ChocolateCanister, 11);
        milk = fixture.addCanister(IO::IOSoluble6Output, IO::Instant1Pump, Canister::MilkCanister, 12);
        fixture.configuration()->machineSettings()->setBoostInstantType(MachineSettings::BoostOffInstant);
        emit protocol().eventConfigurationChanged();
    }

    Protocol &protocol() { return fixture.protocol; }

    // Every option off, the clock at Now, no cup, the usage map as after a configuration load.
    void reset()
    {
        // These are the four options the tests switch on. Any of them left on by an earlier test
        // would open a check that the next test expects to be closed.
        for (char const *option : { configsettings::hotWaterHeating, configsettings::coldWaterCooling,
                 configsettings::hotWaterRinse, configsettings::whipperRinse })
            enable(option, false);
        fixture.configuration()->machineSettings()->setBoostInstantType(MachineSettings::BoostOffInstant);
        fixture.physical()->setHasInstantBoiler(false);
        fixture.recipes().fixture()->settings()->m_hasBranchPipe = false;
        // There may be no sensor yet, as cupGate is the test that creates one. Once it exists, a
        // raw value of 200 reads as no cup, while 20 reads as a cup present.
        if (AbstractCupSensor *sensor = fixture.recipes().environment()->cupSensor())
            sensor->onRawValueChangedFromProtocol(200);
        clock.set(QDateTime::fromMSecsSinceEpoch(Now));
        protocol().setIsDoingPreDispensing(false);
        // The signal empties the usage records and the pending selection, as configurationChange
        // verifies. Without it a drink from the previous data row would still count as the last
        // use of its mixer.
        emit protocol().eventConfigurationChanged();
        fixture.recipes().converter()->motorCountersReset.clear();
    }

    // Writes through the serialized settings group, the same store for all four options, so a test
    // can change an option at any point without rebuilding the machine.
    void enable(char const *option, bool on = true)
    {
        fixture.configuration()
            ->serializedSetting(QString::fromLatin1(configsettings::PreDeliveringSettings))
            ->setValue(QString::fromLatin1(option), on);
    }

    // A recipe of one step per pump given, each of the volume; instant steps hold the powder given.
    // With waterOnly every step but an espresso one is a water-only step.
    std::unique_ptr<Recipe> recipe(
        QList<Pump *> const &pumps, int volume, Canister *powder = nullptr, bool waterOnly = false)
    {
        auto made = std::make_unique<Recipe>();
        // Tracks the last step the recipe accepted, which is the step the next one is chained to.
        AbstractPreparationStep *previous = nullptr;
        for (Pump *pump : pumps) {
            AbstractPreparationStep *step = nullptr;
            // The pump's cycle, not its number, decides the kind of step. The cold, hot-water and
            // valve pumps therefore get water-only steps even when waterOnly is false.
            bool const soluble = pump->cycle() == Pump::SolubWithSolubBoilerCycle
                || pump->cycle() == Pump::SolubWithEspressoBoilerCycle;
            if (pump->cycle() == Pump::EspressoCycle) {
                step = new EspressoPreparationStep(pump);
            } else if (soluble && !waterOnly) {
                step = new InstantPreparationStep(pump);
                // Without a powder the instant step stays an instant step with no ingredient. That
                // differs from a water-only step on the same pump, and the rinsing rules treat the
                // two differently.
                if (powder) {
                    auto *ingredient = new InstantIngredient(powder->logicalId(), 10);
                    ingredient->setCanister(powder);
                    step->addIngredient(ingredient);
                }
            } else {
                step = new WaterOnlyPreparationStep(pump, pump->logicalId());
            }
            step->setWater(volume, 100);
            // A refused step was not taken over by the recipe, so it is deleted here. The variable
            // previous keeps its value, so the next step is chained to the last accepted one and
            // the recipe simply comes out shorter.
            if (!made->addPreparationStep(step, previous)) {
                qWarning("step of pump %d refused", int(pump->logicalId()));
                delete step;
                continue;
            }
            previous = step;
        }
        return made;
    }

    // The recipe was dispensed the minutes before Now.
    void dispensed(Recipe const &made, int minutesAgo)
    {
        // The protocol stamps the record with the clock's time, so the clock is turned back for
        // the call and then set to Now again. With minutesAgo 4 the record gets Now - 240000, and
        // a later check sees a mixer used 4 minutes ago. The LL suffix makes the product 64 bits
        // wide.
        clock.set(QDateTime::fromMSecsSinceEpoch(Now - minutesAgo * 60000LL));
        // Takes effect on the records only while no selection is pending; otherwise the old record
        // stays, as dispensingFinished verifies.
        protocol().onDispensingFinished(&made, true);
        clock.set(QDateTime::fromMSecsSinceEpoch(Now));
    }

    // Declared before the fixture, so it is constructed first, already standing at Now, and
    // destroyed after it.
    TestClock clock;
    VeltaMiravelFixture fixture;
    Pump *instant = nullptr;
    Pump *cold = nullptr;
    Pump *hotWater = nullptr;
    Pump *instant2 = nullptr;
    Pump *espresso = nullptr;
    Pump *valve = nullptr; // its "mixer" is the espresso boiler valve: no mixer
    Canister *chocolate = nullptr;
    Canister *milk = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init before each test
// function and each data row. Usage records therefore do not carry over, but pumps and canisters
// added to the set-up do.
class TestVeltaMiravelPreDispensing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void dispensingFinished();
    void heatingAndCooling_data();
    void heatingAndCooling();
    void gates();
    void cupGate();
    void sharedMixerEndsTheCheck();
    void rinsing_data();
    void rinsing();
    void instantBoost();
    void preDispensingRecipe();
    void preDispensingEnd_data();
    void preDispensingEnd();
    void configurationChange(); // last: it adds a pump

private:
    // Built in initTestCase and freed in cleanupTestCase. Between the two, init only resets it, so
    // a test that changes something reset does not cover changes it for the tests after it.
    std::unique_ptr<Mixers> m_mixers;
};

void TestVeltaMiravelPreDispensing::initTestCase() { m_mixers = std::make_unique<Mixers>(); }

void TestVeltaMiravelPreDispensing::cleanupTestCase() { m_mixers.reset(); }

void TestVeltaMiravelPreDispensing::init() { m_mixers->reset(); }

// Covers what a finished drink leaves behind: the usage record of the mixer and the list of motor
// counters that were reset. It builds its recipe by hand because it needs two powders in one step,
// which the recipe helper cannot make.
void TestVeltaMiravelPreDispensing::dispensingFinished()
{
    Mixers &mixers = *m_mixers;
    Protocol &protocol = mixers.protocol();
    QCOMPARE(protocol.whipperUsage().keys(), (QList<int> { Mixer1, Mixer2 })); // the espresso valve is no mixer
    Recipe recipe;
    auto *step = new InstantPreparationStep(mixers.instant);
    step->setWater(100, 100);
    for (Canister *canister : { mixers.chocolate, mixers.milk }) {
        auto *ingredient = new InstantIngredient(canister->logicalId(), 10);
        ingredient->setCanister(canister);
        step->addIngredient(ingredient);
    }
    recipe.addPreparationStep(step);
    // This step runs on the pump whose second output is a valve. It must produce no usage record,
    // yet its outputs must still appear among the reset counters.
    auto *hot = new WaterOnlyPreparationStep(mixers.valve, IO::SecondHotWater);
    hot->setWater(50, 100);
    recipe.addPreparationStep(hot, step);
    QVERIFY(recipe.isValid());

    TestFailureConverter *converter = mixers.fixture.recipes().converter();
    // Neither a failed drink nor a null recipe may touch the record or the counters. Both calls
    // come first, while the record is still empty, so any change would show.
    protocol.onDispensingFinished(&recipe, false);
    protocol.onDispensingFinished(nullptr, true);
    QCOMPARE(protocol.whipperUsage().value(Mixer1), Usage());
    QVERIFY(converter->motorCountersReset.isEmpty());

    mixers.dispensed(recipe, 6);
    // The step holds chocolate and then milk, and the single canister kept in the record is the
    // milk one, the last added.
    Usage const used { Pump::SolubWithSolubBoilerCycle, AbstractPreparationStep::InstantPreparation, Now - 6 * 60000,
        Canister::MilkCanister };
    QCOMPARE(protocol.whipperUsage().value(Mixer1), used);
    // The order counts: for the instant step the pump's output, the mixer, then its canisters in
    // the order added, followed by the two outputs of the valve step.
    QCOMPARE(converter->motorCountersReset,
        (QList<int> { IO::IOSoluble1Output, IO::IOMixer1, IO::IOSoluble5Output, IO::IOSoluble6Output,
            IO::IOValveSeparateHotWaterHoreca, IO::IOValveBoilerEspresso }));

    // A pending selection keeps the records; the counters are still cleared.
    step->setWater(40, 100);
    // A volume of 40 is small enough for a boost and the mixer was last used 6 minutes ago, so
    // this call returns true and leaves a selection pending.
    QVERIFY(protocol.machineNeedInstantBoost(&recipe));
    QVERIFY(!protocol.preDeliveryUsage().isEmpty());
    converter->motorCountersReset.clear();
    // The clock stands at Now here, so a record that was updated would carry Now. Comparing with
    // the old record, stamped 6 minutes earlier, proves that it was left alone.
    protocol.onDispensingFinished(&recipe, true);
    QCOMPARE(protocol.whipperUsage().value(Mixer1), used);
    QCOMPARE(converter->motorCountersReset.size(), 6);
}

// The rows walk through the decision by last use, elapsed time and volume. Volumes 59 and 60 lie
// on either side of the volume limit, while ages of 2, 4 and 6 minutes lie around the 3 and 5
// minute limits; no row sits exactly on a time limit. The texts are compared with the log as
// written, so rewording a log message means changing it here too.
void TestVeltaMiravelPreDispensing::heatingAndCooling_data()
{
    QTest::addColumn<bool>("cooling");
    QTest::addColumn<QString>("previous"); // never, cold or hot
    QTest::addColumn<int>("minutesAgo");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("text"); // of the Info line; empty: none
    QString const first = "Heating required for first Hot selection or previous selection was Cold, heating not "
                          "required for output";
    // A never used mixer gives the same log line for both volumes. Only the volume decides the
    // result: 59 is selected and 60 is not.
    QTest::newRow("heat: never used, small") << false << "never" << 0 << 59 << true << first;
    QTest::newRow("heat: never used, 60") << false << "never" << 0 << 60 << false << first;
    // Soon after a cold drink the volume does not matter: 100 is well over the limit and heating
    // is still selected.
    QTest::newRow("heat: cold 4 min ago")
        << false << "cold" << 4 << 100 << true
        << "Hot beverage dispensed, previous was cold and 5 minutes are not elapsed, heating required for output";
    // More than 5 minutes after a cold drink the volume decides again. At 60 nothing is selected
    // and no line is expected, which the empty text stands for.
    QTest::newRow("heat: cold 6 min ago, 60") << false << "cold" << 6 << 60 << false << "";
    QTest::newRow("heat: cold 6 min ago, small")
        << false << "cold" << 6 << 59 << true
        << "Hot beverage dispensed, previous was cold and volume is less than 60cc, heating required for output";
    // After a hot drink the waiting time is 3 minutes instead of 5. At 2 minutes even a volume of
    // 59 is not heated.
    QTest::newRow("heat: hot 2 min ago")
        << false << "hot" << 2 << 59 << false
        << "Hot beverage dispensed, previous was hot and and 3 minutes are not elapsed, heating not required for "
           "output";
    QTest::newRow("heat: hot 4 min ago, small")
        << false << "hot" << 4 << 59 << true
        << "Hot beverage dispensed, previous was hot and and 3 minutes are elapsed, heating required for output";
    QTest::newRow("heat: hot 4 min ago, 60")
        << false << "hot" << 4 << 60 << false
        << "Hot beverage dispensed, previous was hot and volume is more or equal than 60cc, heating not required "
           "for output";
    // Cooling does not follow the volume limit seen for heating: at 200 it is refused only when
    // the last drink was cold and less than 5 minutes old.
    QTest::newRow("cool: never used") << true << "never" << 0 << 200 << true
                                      << "Cold beverage erogated the first time, cooling required for output";
    QTest::newRow("cool: cold 4 min ago")
        << true << "cold" << 4 << 200 << false
        << "Cold beverage dispensed, previous was cold and 5 minutes are not elapsed, cooling not required for output";
    QTest::newRow("cool: cold 6 min ago")
        << true << "cold" << 6 << 200 << true
        << "Cold beverage dispensed, previous was cold and 5 minutes are elapsed, cooling required for output";
    QTest::newRow("cool: hot 2 min ago")
        << true << "hot" << 2 << 200 << true
        << "Cold beverage dispensed, previous was hot and 3 minutes are not elapsed, cooling required for output";
    QTest::newRow("cool: hot 4 min ago")
        << true << "hot" << 4 << 200 << true
        << "Cold beverage dispensed, previous was hot and more than 3 minutes are elapsed, cooling required for output";
}

// Plays one row: enable both options, dispense the previous drink if there is one, then ask about
// the wanted recipe. The instant and cold pumps share mixer 1, which is why a cold drink can count
// as the last use for a hot one and the other way round.
void TestVeltaMiravelPreDispensing::heatingAndCooling()
{
    QFETCH(bool, cooling);
    QFETCH(QString, previous);
    QFETCH(int, minutesAgo);
    QFETCH(int, volume);
    QFETCH(bool, selected);
    QFETCH(QString, text);
    Mixers &mixers = *m_mixers;
    mixers.enable(configsettings::hotWaterHeating);
    mixers.enable(configsettings::coldWaterCooling);
    // The value "never" matches neither branch, so the empty record left by init stays in place.
    if (previous == QLatin1String("cold"))
        mixers.dispensed(*mixers.recipe({ mixers.cold }, 100), minutesAgo);
    else if (previous == QLatin1String("hot"))
        mixers.dispensed(*mixers.recipe({ mixers.instant }, 100, mixers.milk), minutesAgo);
    std::unique_ptr<Recipe> const wanted = mixers.recipe({ cooling ? mixers.cold : mixers.instant }, volume);
    // Created after the previous drink was dispensed, so that only lines logged by the check
    // itself are counted.
    LogCatcher catcher;
    bool const needed = cooling ? mixers.protocol().machineNeedCooling(wanted.get())
                                : mixers.protocol().machineNeedHeating(wanted.get());
    QCOMPARE(needed, selected);
    QMap<int, Usage> expected;
    if (selected) {
        // A pending selection has time 0, because nothing has been dispensed yet. The wanted
        // instant recipe holds no powder, and the canister expected for it is still the chocolate
        // one.
        expected.insert(Mixer1,
            cooling ? Usage { Pump::ColdCycle, AbstractPreparationStep::WaterOnlyPreparation, 0, Canister::NoCanister }
                    : Usage { Pump::SolubWithSolubBoilerCycle, AbstractPreparationStep::InstantPreparation, 0,
                        Canister::ChocolateCanister });
    }
    QCOMPARE(mixers.protocol().preDeliveryUsage(), expected);
    // The words "for output" occur in each text of the table, so a count of zero shows that none
    // of these decision lines was logged.
    if (text.isEmpty())
        QCOMPARE(catcher.count(QStringLiteral("for output"), LogLevel::Info), 0);
    else
        QCOMPARE(catcher.count(text + QStringLiteral(" %1").arg(Mixer1), LogLevel::Info), 1);
    QCOMPARE(catcher.count(
                 cooling ? QStringLiteral("Requested cooling accepted") : QStringLiteral("Requested heating accepted")),
        selected ? 1 : 0);
}

// Goes through the conditions that refuse a check before the usage record matters: option off,
// null recipe, wrong temperature of the recipe. Heating and cooling log some refusals at different
// levels, Info for heating and Debug for cooling, and the level is part of the comparison.
void TestVeltaMiravelPreDispensing::gates()
{
    Mixers &mixers = *m_mixers;
    Protocol &protocol = mixers.protocol();
    std::unique_ptr<Recipe> const hot = mixers.recipe({ mixers.instant }, 40);
    std::unique_ptr<Recipe> const cold = mixers.recipe({ mixers.cold }, 40);
    LogCatcher catcher;
    QVERIFY(!protocol.machineNeedHeating(hot.get()));
    QVERIFY(catcher.contains(QStringLiteral("Heating machine is not enabled"), LogLevel::Info));
    QVERIFY(!protocol.machineNeedCooling(cold.get()));
    QVERIFY(catcher.contains(QStringLiteral("Cooling machine is not enabled"), LogLevel::Debug));
    QVERIFY(!protocol.machineNeedRinsing(hot.get()));

    mixers.enable(configsettings::hotWaterHeating);
    mixers.enable(configsettings::coldWaterCooling);
    QVERIFY(protocol.checkHeatingEnabled() && protocol.checkCooolingEnabled());
    QVERIFY(!protocol.machineNeedHeating(nullptr));
    QVERIFY(catcher.contains(QStringLiteral("pRecipe is null"), LogLevel::Error));
    QVERIFY(!protocol.machineNeedHeating(cold.get()));
    QVERIFY(catcher.contains(QStringLiteral("Heating not requested on a cold recipe"), LogLevel::Info));
    QVERIFY(!protocol.machineNeedCooling(hot.get()));
    QVERIFY(catcher.contains(QStringLiteral("Cooling not requested on a hot recipe"), LogLevel::Debug));
    // The refused calls above must leave nothing pending, or the positive heating check at the end
    // would start from a non-empty selection.
    QVERIFY(protocol.preDeliveryUsage().isEmpty());

    // The first-instant boost of a machine without instant boiler does the heating itself.
    mixers.fixture.configuration()->machineSettings()->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
    QVERIFY(!protocol.checkHeatingEnabled());
    mixers.fixture.physical()->setHasInstantBoiler(true);
    QVERIFY(protocol.checkHeatingEnabled());
    QVERIFY(protocol.machineNeedHeating(hot.get()));
}

// With a cup in place, heating, cooling and rinsing must be refused although their options are on
// and the mixers are unused, a state in which the other tests get a positive answer.
void TestVeltaMiravelPreDispensing::cupGate()
{
    Mixers &mixers = *m_mixers;
    Protocol &protocol = mixers.protocol();
    for (char const *option : { configsettings::hotWaterHeating, configsettings::coldWaterCooling,
             configsettings::hotWaterRinse, configsettings::whipperRinse })
        mixers.enable(option);
    TestCoreEnvironment *environment = mixers.fixture.recipes().environment();
    QVERIFY(environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
    environment->cupSensor()->onRawValueChangedFromProtocol(20);
    QVERIFY(environment->cupSensor()->isCupPresent());
    std::unique_ptr<Recipe> const hot = mixers.recipe({ mixers.instant }, 40, mixers.chocolate);
    std::unique_ptr<Recipe> const cold = mixers.recipe({ mixers.cold }, 40);
    // Despite the variable's name this is an instant step without powder, on the second instant
    // pump and so on mixer 2.
    std::unique_ptr<Recipe> const water = mixers.recipe({ mixers.instant2 }, 40);
    LogCatcher catcher;
    QVERIFY(!protocol.machineNeedHeating(hot.get()));
    QVERIFY(!protocol.machineNeedCooling(cold.get()));
    QVERIFY(!protocol.machineNeedRinsing(hot.get()));
    QVERIFY(!protocol.machineNeedRinsing(water.get()));
    // Four calls give six lines, so at least one of them logs the message more than once. With
    // both rinse options on, the count depends on how many checks run and not just on the number
    // of calls.
    QCOMPARE(catcher.count(
                 QStringLiteral("Heating or Cooling pre-delivery is skypped because a cup is present"), LogLevel::Info),
        6);
    QVERIFY(protocol.preDeliveryUsage().isEmpty());
    // The instant boost does not look at the cup.
    QVERIFY(protocol.machineNeedInstantBoost(hot.get()));
    QCOMPARE(protocol.preDeliveryUsage().keys(), (QList<int> { Mixer1 }));
    // Drops the selection left by the boost. Left pending on mixer 1, it would end the next
    // heating check there with a refusal, as instantBoost shows.
    protocol.onPreDeliveryDispensingFinished(false);

    // A branch pipe moves the nozzle away from the cup.
    mixers.fixture.recipes().fixture()->settings()->m_hasBranchPipe = true;
    QVERIFY(protocol.machineNeedHeating(hot.get()));
    mixers.fixture.recipes().fixture()->settings()->m_hasBranchPipe = false;
    protocol.onPreDeliveryDispensingFinished(false);
    // With the branch pipe off again, the cup has to be gone before cooling is accepted, so this
    // shows that the refusal follows the sensor's present state.
    environment->cupSensor()->onRawValueChangedFromProtocol(200);
    QVERIFY(!environment->cupSensor()->isCupPresent());
    QVERIFY(protocol.machineNeedCooling(cold.get()));
}

// Shows that a check is all or nothing when two steps need the same mixer.
void TestVeltaMiravelPreDispensing::sharedMixerEndsTheCheck()
{
    Mixers &mixers = *m_mixers;
    Protocol &protocol = mixers.protocol();
    mixers.enable(configsettings::hotWaterHeating);
    // Hot water and the second instant pump share mixer 2; the espresso step has no mixer and is skipped.
    std::unique_ptr<Recipe> const both
        = mixers.recipe({ mixers.espresso, mixers.instant, mixers.hotWater, mixers.instant2 }, 40);
    LogCatcher catcher;
    // The espresso step is skipped, the instant step selects mixer 1 and the hot-water step mixer
    // 2. The second instant step then finds mixer 2 already selected, which makes the whole check
    // fail and drops mixer 1 as well.
    QVERIFY(!protocol.machineNeedHeating(both.get()));
    QVERIFY(protocol.preDeliveryUsage().isEmpty());
    QVERIFY(catcher.contains(QStringLiteral("Step not related to any mixer/pump, skipping it"), LogLevel::Info));
    QVERIFY(catcher.contains(QStringLiteral("Heating or cooling machine not possible because output %1 is not present "
                                            "into mixer list or already present into updating list")
                                 .arg(Mixer2),
        LogLevel::Info));
    // Without the second step on mixer 2 both mixers are heated.
    std::unique_ptr<Recipe> const two = mixers.recipe({ mixers.espresso, mixers.instant, mixers.hotWater }, 40);
    // No clean-up call is needed before this check, since the failed one left the selection empty.
    QVERIFY(protocol.machineNeedHeating(two.get()));
    QCOMPARE(protocol.preDeliveryUsage().keys(), (QList<int> { Mixer1, Mixer2 }));
}

// Each row names the last product on mixer 1, the next one and whether a rinse is expected. The
// hot-water option concerns a water-only product that follows something else; the mixer option
// concerns instant products.
void TestVeltaMiravelPreDispensing::rinsing_data()
{
    QTest::addColumn<bool>("hotWaterRinse");
    QTest::addColumn<bool>("mixerRinse");
    QTest::addColumn<QString>("previous"); // the last product: none, chocolate, milk, plain, water
    QTest::addColumn<QString>("next"); // chocolate, plain (no powder), water
    QTest::addColumn<bool>("rinse");
    QTest::addColumn<QList<int>>("mixers");
    QTest::newRow("hot water after chocolate") << true << false << "chocolate"
                                               << "water" << true << QList<int> { Mixer1 };
    QTest::newRow("hot water after hot water") << true << false << "water"
                                               << "water" << false << QList<int> {};
    QTest::newRow("hot water on a fresh mixer") << true << false << "none"
                                                << "water" << true << QList<int> { Mixer1 };
    QTest::newRow("hot water, option off") << false << false << "chocolate"
                                           << "water" << false << QList<int> {};
    QTest::newRow("powder after other powder") << false << true << "milk"
                                               << "chocolate" << true << QList<int> { Mixer1 };
    QTest::newRow("powder after the same powder") << false << true << "chocolate"
                                                  << "chocolate" << false << QList<int> {};
    // A product without powder needs no rinse after chocolate, yet the same product on a fresh
    // mixer is rinsed two rows below: an empty record counts as a reason of its own.
    QTest::newRow("no powder after powder") << false << true << "chocolate"
                                            << "plain" << false << QList<int> {};
    QTest::newRow("powder after no powder") << false << true << "plain"
                                            << "chocolate" << true << QList<int> { Mixer1 };
    QTest::newRow("mixer on a fresh machine") << false << true << "none"
                                              << "plain" << true << QList<int> { Mixer1 };
    QTest::newRow("mixer rinse skips water only") << false << true << "chocolate"
                                                  << "water" << false << QList<int> {};
    QTest::newRow("both, hot water after powder") << true << true << "chocolate"
                                                  << "water" << true << QList<int> { Mixer1 };
}

void TestVeltaMiravelPreDispensing::rinsing()
{
    QFETCH(bool, hotWaterRinse);
    QFETCH(bool, mixerRinse);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(bool, rinse);
    QFETCH(QList<int>, mixers);
    Mixers &world = *m_mixers;
    world.enable(configsettings::hotWaterRinse, hotWaterRinse);
    world.enable(configsettings::whipperRinse, mixerRinse);
    // Builds each product on the same instant pump, so mixer 1 is concerned in every row. "water"
    // is a water-only step, while "plain" falls through to an instant step with a null powder.
    auto product = [&](QString const &name) {
        if (name == QLatin1String("water"))
            return world.recipe({ world.instant }, 100, nullptr, true);
        return world.recipe({ world.instant }, 100,
            name == QLatin1String("chocolate") ? world.chocolate
                                               : (name == QLatin1String("milk") ? world.milk : nullptr));
    };
    // One minute is enough here, as the rows differ in product and not in time. For "none" nothing
    // is dispensed and the record stays empty.
    if (previous != QLatin1String("none"))
        world.dispensed(*product(previous), 1);
    std::unique_ptr<Recipe> const wanted = product(next);
    QCOMPARE(world.protocol().machineNeedRinsing(wanted.get()), rinse);
    // Compares the mixers selected, not only the answer, so a refused rinse must also leave the
    // selection empty.
    QCOMPARE(world.protocol().preDeliveryUsage().keys(), mixers);
}

// Follows one boost decision through volume, pending selection, time since last use and finally
// the encoded message. The steps build on each other and cannot be reordered.
void TestVeltaMiravelPreDispensing::instantBoost()
{
    Mixers &mixers = *m_mixers;
    Protocol &protocol = mixers.protocol();
    std::unique_ptr<Recipe> const small = mixers.recipe({ mixers.instant }, 40, mixers.chocolate);
    std::unique_ptr<Recipe> const big = mixers.recipe({ mixers.instant }, 60, mixers.chocolate);
    // On an unused mixer a volume of 60 gets no boost, while 40 does.
    QVERIFY(!protocol.machineNeedInstantBoost(big.get()));
    QVERIFY(protocol.preDeliveryUsage().isEmpty());
    QVERIFY(protocol.machineNeedInstantBoost(small.get()));
    QCOMPARE(protocol.preDeliveryUsage().value(Mixer1),
        (Usage { Pump::SolubWithSolubBoilerCycle, AbstractPreparationStep::InstantPreparation, 0,
            Canister::ChocolateCanister }));
    // The selection left behind ends the next heating check on the same mixer with an emptied selection.
    mixers.enable(configsettings::hotWaterHeating);
    QVERIFY(!protocol.machineNeedHeating(small.get()));
    // The empty selection also matters for what follows: with one still pending, the two finished
    // drinks would not reach the record and the ages of 4 and 6 minutes would have no effect.
    QVERIFY(protocol.preDeliveryUsage().isEmpty());

    // Used 4 minutes ago: no boost; 6 minutes ago: boost again.
    mixers.dispensed(*small, 4);
    QVERIFY(!protocol.machineNeedInstantBoost(small.get()));
    mixers.dispensed(*small, 6);
    QVERIFY(protocol.machineNeedInstantBoost(small.get()));
    // A recipe of the machine-configuration message gets the flag from the same rule.
    protocol.onPreDeliveryDispensingFinished(false);
    mixers.fixture.configuration()->machineSettings()->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
    // The recipe is unchanged and its last use is still 6 minutes old, so the boost flag is
    // expected in the first message. The messages belong to the caller, which deletes them after
    // the comparison.
    QList<CanMessage *> messages
        = mixers.fixture.protocol.encodeRecipe(small.get(), AbstractErogationProtocol::ErogationType(0));
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.first()->dataUnsignedShortAt(2),
        TestVeltaMiravelProtocol::MachineConfigurationWord | TestVeltaMiravelProtocol::BoostFlag);
    qDeleteAll(messages);
    // Clears any selection once more, so that a pending one cannot be the reason why the flag is
    // missing from the next encoding. The instant boiler is then the only difference between the
    // two.
    protocol.onPreDeliveryDispensingFinished(false);
    mixers.fixture.physical()->setHasInstantBoiler(true);
    messages = mixers.fixture.protocol.encodeRecipe(small.get(), AbstractErogationProtocol::ErogationType(0));
    QCOMPARE(messages.first()->dataUnsignedShortAt(2), TestVeltaMiravelProtocol::MachineConfigurationWord);
    qDeleteAll(messages);
}

// Follows an accepted heating check into the messages sent for it.
void TestVeltaMiravelPreDispensing::preDispensingRecipe()
{
    Mixers &mixers = *m_mixers;
    Protocol &protocol = mixers.protocol();
    mixers.enable(configsettings::hotWaterHeating);
    std::unique_ptr<Recipe> const wanted
        = mixers.recipe({ mixers.espresso, mixers.instant, mixers.hotWater }, 40, mixers.milk);
    // The espresso step has no mixer, so only the instant and hot-water steps are selected. That
    // is why two messages with command 9 are expected for a recipe of three steps.
    QVERIFY(protocol.machineNeedHeating(wanted.get()));
    protocol.setIsDoingPreDispensing(true);
    QList<CanMessage *> const messages
        = protocol.encodeRinsingCoolingOrHeatingSelection(wanted.get(), protocol.heatingDose());
    QStringList commands;
    for (CanMessage const *message : messages)
        commands.append(QString::number(message->command()));
    QCOMPARE(commands, (QStringList { "6", "9", "9", "10" }));
    // No cup, no stirrer, the cup holder stays, 1 s of dripping.
    QCOMPARE(messages.at(0)->dataUnsignedShortAt(0), 8 + 4);
    QCOMPARE(messages.at(0)->dataUnsignedShortAt(4), 100);
    // An instant step on mixer 1 and a water-only step on mixer 2, 25 each at speed 200.
    QCOMPARE(messages.at(1)->dataUnsignedShortAt(2 * 2) / 256, 5);
    // Integer division is intended on both sides: 1300 * 25 / 1000 is 32500 / 1000, which gives
    // 32. The offset is written as 2 * n, for the 16-bit word number n.
    QCOMPARE(messages.at(1)->dataUnsignedShortAt(2 * 4), 1300 * 25 / 1000);
    QCOMPARE(messages.at(1)->dataUnsignedShortAt(2 * 5), 200);
    QCOMPARE(messages.at(1)->dataUnsignedShortAt(2 * 9), 1000); // medium mixer speed
    // Compares the full word, 5 * 256 + 16 = 1296, whereas the check of the instant step looks at
    // its high byte alone.
    QCOMPARE(messages.at(2)->dataUnsignedShortAt(2 * 2), 5 * 256 + 16);
    QCOMPARE(messages.at(2)->dataUnsignedShortAt(2 * 11), int(IO::IOValveBoilerWater));
    qDeleteAll(messages);
}

// Of the three rows only the one with both success and the pre-dispensing flag may write a record.
void TestVeltaMiravelPreDispensing::preDispensingEnd_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("preDispensing");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("success") << true << true << true;
    QTest::newRow("failure") << false << true << false;
    QTest::newRow("not in pre-dispensing") << true << false << false;
}

// Makes a cooling selection pending, ends it in one of three ways and checks that the selection is
// gone in each, while the usage record changes only on a real success.
void TestVeltaMiravelPreDispensing::preDispensingEnd()
{
    QFETCH(bool, success);
    QFETCH(bool, preDispensing);
    QFETCH(bool, recorded);
    Mixers &mixers = *m_mixers;
    Protocol &protocol = mixers.protocol();
    mixers.enable(configsettings::coldWaterCooling);
    std::unique_ptr<Recipe> const wanted = mixers.recipe({ mixers.cold }, 200);
    QVERIFY(protocol.machineNeedCooling(wanted.get()));
    protocol.setIsDoingPreDispensing(preDispensing);
    protocol.onPreDeliveryDispensingFinished(success);
    QVERIFY(protocol.preDeliveryUsage().isEmpty());
    // The record gets the time at which the pre-dispensing ended, here Now, in place of the 0 held
    // by the pending selection.
    Usage const cooled { Pump::ColdCycle, AbstractPreparationStep::WaterOnlyPreparation, Now, Canister::NoCanister };
    // When nothing is recorded the mixer stays unused, so the cooling check that follows must
    // accept again.
    QCOMPARE(protocol.whipperUsage().value(Mixer1), recorded ? cooled : Usage());
    // A cooled mixer needs no cooling in the next 5 minutes.
    QCOMPARE(protocol.machineNeedCooling(wanted.get()), !recorded);
}

// Fills the usage record, the pending selection and the pre-dispensing flag first, so that the
// configuration signal has something to clear in all three.
void TestVeltaMiravelPreDispensing::configurationChange()
{
    Mixers &mixers = *m_mixers;
    Protocol &protocol = mixers.protocol();
    mixers.dispensed(*mixers.recipe({ mixers.instant }, 100, mixers.chocolate), 1);
    // The hot-water pump is on the unused mixer 2, so the boost is accepted although mixer 1 was
    // used a minute ago.
    QVERIFY(protocol.machineNeedInstantBoost(mixers.recipe({ mixers.hotWater }, 40).get()));
    protocol.setIsDoingPreDispensing(true);
    QCOMPARE(protocol.whipperUsage().keys(), (QList<int> { Mixer1, Mixer2 }));
    // The added pump cannot be taken out by reset. A test running later, such as the one that
    // expects just two mixers in the usage map, would meet a third.
    mixers.fixture.addPump(IO::Instant3Pump, IO::IOSoluble3Output, Pump::SolubWithSolubBoilerCycle, IO::IOMixer3);
    emit protocol.eventConfigurationChanged();
    QCOMPARE(protocol.whipperUsage().keys(), (QList<int> { Mixer1, Mixer2, VeltaMiravelFixture::board(IO::IOMixer3) }));
    // The record of mixer 1, used a minute ago, must be emptied too: a configuration change does
    // not carry old uses over.
    for (Usage const &usage : protocol.whipperUsage())
        QCOMPARE(usage, Usage());
    QVERIFY(protocol.preDeliveryUsage().isEmpty());
    QVERIFY(!protocol.isDoingPreDispensing());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file included below it
// is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestVeltaMiravelPreDispensing)
#include "tst_veltamiravelpredispensing.moc"
