/*
 * Exercises EspressoPreparationStep: the defaults of each constructor, the pumps it accepts, the
 * conversion between volume and dose, the texts and limits of its brewer settings, and the switch
 * between the ordinary and the Tossani kind. Table-driven tests fill their rows in a _data method
 * and fetch them in the method of the same name. Where machine or configuration values steer the
 * result, a RecipeFixture supplies them and is declared before the step, so it is destroyed after
 * it. brewerSettings() flattens a step into one list, which is compared with shared default lists
 * or with the list of another step.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "configuration/EspressoSettings.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/Pump.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Failures = QList<FailureCommonList::FailureID>;
using Step = AbstractPreparationStep;
using F = FailureCommonList;

namespace {

// The boiler is fixed to the espresso boiler whatever the pump id, so even a hot-water pump made
// here counts as sitting on that boiler; validityPerPump() relies on this.
std::unique_ptr<Pump> espressoPump(InputsOutputs::LogicalPumpId id, Pump::WaterCycle cycle = Pump::EspressoCycle)
{
    return makeTestPump(id, InputsOutputs::EspressoBoiler, Pump::Magenta, 0, cycle);
}

// Canister id and output are independent parameters: kindSwitch() varies the id on one output,
// grinders() varies the output.
std::unique_ptr<Canister> coffeeCanister(Canister::LogicalCanisterId id, InputsOutputs::InputsOutputsUUID output)
{
    return makeTestCanister(id, output, 100, Canister::EspressoGroup);
}

// The brewer settings in declaration order.
QList<int> brewerSettings(EspressoPreparationStep const &step)
{
    // Booleans enter as 0 or 1, so one list comparison covers all fourteen values. A setting added
    // here needs a value at the same position in each default list below.
    return { step.squeezeEnabled(), step.squeezePwmDown(), step.squeezePwmRest(), step.squeezeStartPercent(),
        step.lowPressureDose(), step.kPressure(), step.kPressureDuty(), step.kPressurePeriod(), step.preInfusionDose(),
        step.preInfusionTime(), step.limitTachoValue(), step.storedCurrentProfile(), step.pressureCurrent(),
        step.isDoubleShot() };
}

// Read against brewerSettings(): squeeze on with 65 down, 80 rest and 100 start, no low-pressure
// dose, pressure 15/50/100, pre-infusion 10/30, tacho limit 430, stored profile 2, pressure
// current 2, single shot.
QList<int> const initDefaults { 1, 65, 80, 100, 0, 15, 50, 100, 10, 30, 430, 2, 2, 0 };
// Differs from initDefaults in the twelfth entry alone: the stored current profile is 0 instead of
// 2.
QList<int> const fbDefaults { 1, 65, 80, 100, 0, 15, 50, 100, 10, 30, 430, 0, 2, 0 };
// Squeeze, pressure and tacho limit are all zero for this kind; what remains is pre-infusion 10/50
// and pressure current 2.
QList<int> const tossaniDefaults { 0, 0, 0, 0, 0, 0, 0, 0, 10, 50, 0, 0, 2, 0 };

} // namespace

// Qt Test runs the private slots as tests, once per row where a _data slot exists. The class has
// no data members, so apart from the log node each test builds the objects it uses.
class TestEspressoStep : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before all others, so the log node exists even for tests that create
    // no RecipeFixture.
    void initTestCase() { LogNode::instance(); }

    void initialisations_data();
    void initialisations();
    void validityPerPump();
    void conversion_data();
    void conversion();
    void doubleShot();
    void currentTexts_data();
    void currentTexts();
    void currentParsing_data();
    void currentParsing();
    void squeezeTexts();
    void squeezeLevel_data();
    void squeezeLevel();
    void setSqueezeLevel();
    void currentProfileCap();
    void kindSwitch();
    void grinders();
    void possibleFailures();
    void waterAndCopy();
};

// The constructor column is an index into the switch of initialisations(); the enum values and
// settings travel as plain ints so that a row needs no extra metatypes.
void TestEspressoStep::initialisations_data()
{
    QTest::addColumn<int>("constructor");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("settings");
    QTest::addColumn<float>("maxDose");

    QTest::newRow("parent") << 0 << int(Step::EspressoPreparation) << initDefaults << 200.0f;
    QTest::newRow("espresso pump") << 1 << int(Step::EspressoPreparation) << initDefaults << 200.0f;
    // A Q5100 pump gives the Tossani kind, still with the ordinary defaults.
    QTest::newRow("Q5100 pump") << 2 << int(Step::EspressoTossaniPreparation) << initDefaults << 200.0f;
    QTest::newRow("type espresso") << 3 << int(Step::EspressoPreparation) << initDefaults << 200.0f;
    QTest::newRow("type FB") << 4 << int(Step::EspressoFBPreparation) << fbDefaults << 200.0f;
    // The kind passed to the constructor selects the Tossani defaults and raises the dose limit
    // from 200 to 1000, unlike the Q5100 pump row, which changes the kind alone.
    QTest::newRow("type Tossani") << 5 << int(Step::EspressoTossaniPreparation) << tossaniDefaults << 1000.0f;
}

// Builds one step per row through the chosen constructor, then checks what the kind decides
// (settings, dose limit) and what is the same in every row (one espresso ingredient, status New).
void TestEspressoStep::initialisations()
{
    QFETCH(int, constructor);
    QFETCH(int, type);
    QFETCH(QList<int>, settings);
    QFETCH(float, maxDose);

    // Both pumps are declared before the step, so the pointer handed to a constructor stays good
    // until the step is gone.
    auto ordinary = espressoPump(InputsOutputs::EspressoPump);
    auto q5100 = espressoPump(InputsOutputs::TossaniEspressoPump, Pump::EspressoQ5100Cycle);
    std::unique_ptr<EspressoPreparationStep> step;
    switch (constructor) {
    case 0:
        step = std::make_unique<EspressoPreparationStep>();
        break;
    case 1:
        step = std::make_unique<EspressoPreparationStep>(ordinary.get());
        break;
    case 2:
        step = std::make_unique<EspressoPreparationStep>(q5100.get(), true);
        break;
    default:
        // Rows 3, 4 and 5 share the constructor taking a kind; no pump is involved.
        step = std::make_unique<EspressoPreparationStep>(constructor == 3
                ? Step::EspressoPreparation
                : (constructor == 4 ? Step::EspressoFBPreparation : Step::EspressoTossaniPreparation));
        break;
    }
    QCOMPARE(int(step->type()), type);
    QCOMPARE(brewerSettings(*step), settings);
    QCOMPARE(step->acceptedIngredientType(), AbstractIngredient::Espresso);
    QCOMPARE(step->maxIngredientCount(), 1);
    QCOMPARE(step->maxIngredientDose(), maxDose);
    QCOMPARE(step->status(), DatabaseObject::New);
}

// Validity depends on the pair of kind and pump: a step without a pump is invalid, and the Tossani
// step refuses the ordinary espresso pump but accepts its own.
void TestEspressoStep::validityPerPump()
{
    auto ordinary = espressoPump(InputsOutputs::EspressoPump);
    auto tossani = espressoPump(InputsOutputs::TossaniEspressoPump);
    auto hotWater = espressoPump(InputsOutputs::HotWaterPump);

    EspressoPreparationStep espresso(ordinary.get());
    EspressoPreparationStep fb(Step::EspressoFBPreparation);
    EspressoPreparationStep tossaniStep(Step::EspressoTossaniPreparation);
    QVERIFY(espresso.isValid());
    QVERIFY(!fb.isValid());
    fb.setPump(ordinary.get());
    QVERIFY(fb.isValid());
    tossaniStep.setPump(ordinary.get());
    QVERIFY(!tossaniStep.isValid());
    tossaniStep.setPump(tossani.get());
    QVERIFY(tossaniStep.isValid());
    espresso.setPump(hotWater.get());
    QVERIFY(!espresso.isPumpValid());
    // Boiler and pump are judged separately: the hot-water pump is refused by its id, although its
    // boiler is the espresso one.
    QVERIFY(espresso.isPumpBoilerEspresso());
}

// Each dose follows a straight line with an offset. For the small brewer, volume 0 gives 22 and
// volume 30 gives 79, so the slope is 57 / 30 = 1.9 dose units per volume unit.
void TestEspressoStep::conversion_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("bigBrewer");
    QTest::addColumn<bool>("tossani");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("dose");
    QTest::addColumn<int>("volumeBack");

    // Same subtype and brewer as the next row, yet 180 instead of 94: the Tossani kind is decided
    // before the subtype is looked at.
    QTest::newRow("Tossani first") << 3 << true << true << 30 << 180 << 30;
    QTest::newRow("subtype 3") << 3 << true << false << 30 << 94 << 30;
    QTest::newRow("subtype 5") << 5 << false << false << 30 << 94 << 30;
    QTest::newRow("subtype 6") << 6 << false << false << 40 << 116 << 40;
    QTest::newRow("subtype 7") << 7 << false << false << 30 << 81 << 30;
    QTest::newRow("subtype 9, big brewer") << 9 << true << false << 30 << 68 << 30;
    QTest::newRow("subtype 9, small brewer") << 9 << false << false << 30 << 71 << 30;
    QTest::newRow("other subtype, big brewer") << 11 << true << false << 30 << 81 << 30;
    QTest::newRow("other subtype, small brewer") << 11 << false << false << 30 << 79 << 30;
    QTest::newRow("undefined subtype") << -1 << false << false << 0 << 22 << 0;
    // With offset 22 and slope 1.9, -12 gives 22 - 22.8 = -0.8, rounded to -1. Back again, (-1 -
    // 22) / 1.9 is about -12.1, so -12: negative values are not cut off at zero.
    QTest::newRow("dose below the offset") << -1 << false << false << -12 << -1 << -12;
}

// Sets a volume, checks the dose stored in the step's water, then reads the volume back from that
// dose, so both directions of the conversion must use the same line and rounding.
void TestEspressoStep::conversion()
{
    QFETCH(int, subtype);
    QFETCH(bool, bigBrewer);
    QFETCH(bool, tossani);
    QFETCH(int, volume);
    QFETCH(int, dose);
    QFETCH(int, volumeBack);

    RecipeFixture fixture;
    // The cast lets a row pass numbers outside the named subtypes, such as -1, to reach the
    // fallback of the conversion.
    fixture.environment()->setModelSubtype(static_cast<HardwareSettings::MachineModelSubtype>(subtype));
    fixture.configuration()->espressoSettings()->setEspressoBrewerType(
        bigBrewer ? EspressoSettings::BrewerQ6100BigType : EspressoSettings::BrewerQ6100SmallType);
    EspressoPreparationStep step(tossani ? Step::EspressoTossaniPreparation : Step::EspressoPreparation);
    step.setDoseFromVolume(volume);
    QCOMPARE(step.water()->dose(), dose);
    QCOMPARE(step.volume(), volumeBack);
}

// Follows one step from single to double shot and back, with the conversion line of the small
// brewer (offset 22, slope 1.9) that the fixture's default settings give.
void TestEspressoStep::doubleShot()
{
    RecipeFixture fixture;
    EspressoPreparationStep step;
    step.setDoseFromVolume(30);
    QCOMPARE(step.water()->dose(), 79);
    QCOMPARE(step.maxVolume_ml(), 513);

    // A double shot doses for half the volume, and reads the volume and the durations doubled.
    fixture.machine()->setFlowSpeed(Machine::EspressoWaterSpeed, 1000);
    int const single = step.waterDuration();
    // Dose 79 at speed 1000 gives 790, that is ten per dose unit; the double-shot figure below
    // builds on the same ratio.
    QCOMPARE(single, 790);
    QSignalSpy changed(&step, &EspressoPreparationStep::isDoubleShotChanged);
    step.setIsDoubleShot(true);
    QCOMPARE(changed.count(), 1);
    // Switching to a double shot is followed by setting the volume again, because the dose has to
    // be worked out anew for half of it.
    step.setDoseFromVolume(30);
    // Half of 30 is 15, and 22 + 15 * 1.9 = 50.5 rounds to 51. Read back, (51 - 22) / 1.9 rounds
    // to 15, which doubles to 30.
    QCOMPARE(step.water()->dose(), 51);
    QCOMPARE(step.volume(), 30);
    // Dose 51 takes 510 for one shot at this speed, and the two shots together 1020.
    QCOMPARE(step.waterDuration(), 1020);
    step.setDoseFromVolume(31);
    // An odd volume lands on the same dose: 15 or 15.5 per shot both round to 51, so 31 cannot be
    // told from 30 afterwards.
    QCOMPARE(step.water()->dose(), 51);
    step.setDescription(QStringLiteral("Espresso"));
    QCOMPARE(step.print(), QStringLiteral("Espresso x2"));
    step.setIsDoubleShot(false);
    QCOMPARE(step.print(), QStringLiteral("Espresso"));
}

// The four texts of a row belong to the values 0 to 3. The current mode picks the vocabulary, and
// the metric flag changes the wording of the first three values in mode 3.
void TestEspressoStep::currentTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("mode 1") << 1 << false << QStringList { "Low", "Low", "Low", "Low" };
    QTest::newRow("mode 2") << 2 << false << QStringList { "Low", "Medium", "Low", "Low" };
    QTest::newRow("mode 3") << 3 << false << QStringList { "FB", "MIDDLE", "ES", "LowCurrent(FB)" };
    QTest::newRow("mode 3, metric") << 3 << true << QStringList { "Low", "Medium", "High", "LowCurrent(FB)" };
    QTest::newRow("other mode") << 4 << false << QStringList { "Profile 0", "Profile 1", "Profile 2", "Profile 3" };
}

// Checks the texts through the step, whose wording depends on the settings, and through the static
// currentToString(), whose wording here is the same in every row.
void TestEspressoStep::currentTexts()
{
    QFETCH(int, mode);
    QFETCH(bool, metric);
    QFETCH(QStringList, texts);

    RecipeFixture fixture;
    fixture.fixture()->settings()->espressoCurrentMode = mode;
    fixture.fixture()->settings()->m_hasActuatorBoardVeltaMiravelSirko = metric;
    EspressoPreparationStep step;
    for (int value = 0; value < 4; ++value)
        QCOMPARE(step.currentToStringWithEsOrFb(value), texts.at(value));
    QCOMPARE(EspressoPreparationStep::currentToString(1), QStringLiteral("MediumCurrent"));
    QCOMPARE(EspressoPreparationStep::currentToString(2), QStringLiteral("HighCurrent"));
    // A value outside the known range falls back to the low text instead of an empty one.
    QCOMPARE(EspressoPreparationStep::currentToString(7), QStringLiteral("LowCurrent"));

    // The physical machine's Horeca brewer also gives the metric wording.
    fixture.fixture()->settings()->m_hasActuatorBoardVeltaMiravelSirko = false;
    fixture.configuration()->physicalMachine()->setHasQ6100Horeca(true);
    if (mode == 3)
        QCOMPARE(step.currentToStringWithEsOrFb(2), QStringLiteral("High"));
}

// An expected 0 can mean either the low current or a text the mode does not know, since unknown
// texts parse to 0.
void TestEspressoStep::currentParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("perMode");

    // Modes 1, 2, 3 and 4.
    QTest::newRow("Medium") << "Medium" << QList<int> { 0, 1, 1, 0 };
    QTest::newRow("MediumCurrent") << "MediumCurrent" << QList<int> { 0, 1, 1, 0 };
    QTest::newRow("MIDDLE") << "MIDDLE" << QList<int> { 0, 0, 1, 0 };
    QTest::newRow("High") << "High" << QList<int> { 0, 0, 2, 0 };
    QTest::newRow("ES") << "ES" << QList<int> { 0, 0, 2, 0 };
    QTest::newRow("Profile 2") << "Profile 2" << QList<int> { 0, 0, 0, 2 };
    // Mode 4 prints a text for value 3, but parsing goes up to 2, so this one comes back as 0.
    QTest::newRow("Profile 3") << "Profile 3" << QList<int> { 0, 0, 0, 0 };
    // Matching is case sensitive: "High" gives 2 in mode 3, "high" gives 0.
    QTest::newRow("lower case") << "high" << QList<int> { 0, 0, 0, 0 };
}

// Tests the static parser in each mode, then the same text written through the
// readablePressureCurrent property, the way a QML binding would set it.
void TestEspressoStep::currentParsing()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, perMode);

    RecipeFixture fixture;
    for (int mode = 1; mode <= 4; ++mode) {
        // currentFromString() is static and takes the text alone; the mode it obeys is the one
        // changed here in the fixture's settings.
        fixture.fixture()->settings()->espressoCurrentMode = mode;
        QCOMPARE(EspressoPreparationStep::currentFromString(text), perMode.at(mode - 1));
    }
    fixture.fixture()->settings()->espressoCurrentMode = 3;
    EspressoPreparationStep step;
    step.setStatus(DatabaseObject::NotModified);
    QSignalSpy changed(&step, &EspressoPreparationStep::pressureCurrentChanged);
    QVERIFY(step.setProperty("readablePressureCurrent", text));
    QCOMPARE(step.pressureCurrent(), perMode.at(2));
    // The step starts with pressure current 2, so a text that parses to 2 changes nothing and
    // emits no signal; the others emit one.
    QCOMPARE(changed.count(), perMode.at(2) == 2 ? 0 : 1);
}

// An unknown level reads "Medium". With two levels the scale shrinks, so level 1 becomes the top
// one and reads "High".
void TestEspressoStep::squeezeTexts()
{
    RecipeFixture fixture;
    QCOMPARE(EspressoPreparationStep::squeezeToString(0), QStringLiteral("Low"));
    QCOMPARE(EspressoPreparationStep::squeezeToString(1), QStringLiteral("Medium"));
    QCOMPARE(EspressoPreparationStep::squeezeToString(2), QStringLiteral("High"));
    QCOMPARE(EspressoPreparationStep::squeezeToString(5), QStringLiteral("Medium"));
    fixture.fixture()->settings()->hasTwoSqueezeLevels = true;
    QCOMPARE(EspressoPreparationStep::squeezeToString(1), QStringLiteral("High"));
}

// The rows sit on both sides of the limits: level 2 needs both values at 90 or more, level 0 needs
// both at 60 or less, and whatever lies between is level 1. So 90/89 is 1, and so is 60/61.
void TestEspressoStep::squeezeLevel_data()
{
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("level");

    QTest::newRow("90/90") << 90 << 90 << 2;
    QTest::newRow("90/89") << 90 << 89 << 1;
    QTest::newRow("89/10") << 89 << 10 << 1;
    QTest::newRow("61/0") << 61 << 0 << 1;
    QTest::newRow("60/61") << 60 << 61 << 1;
    QTest::newRow("60/60") << 60 << 60 << 0;
    QTest::newRow("0/0") << 0 << 0 << 0;
}

void TestEspressoStep::squeezeLevel()
{
    QFETCH(int, down);
    QFETCH(int, rest);
    QFETCH(int, level);

    EspressoPreparationStep step;
    QSignalSpy levelChanged(&step, &EspressoPreparationStep::squeezeLevelChanged);
    step.setSqueezeSettings(true, down, rest, 50);
    // Four settings are written in one call, yet the level is announced once.
    QCOMPARE(levelChanged.count(), 1);
    QCOMPARE(step.squeezeLevel(), level);
    // Editing a step that is still New leaves it New; compare setSqueezeLevel(), where a
    // NotModified step turns to Modified.
    QCOMPARE(step.status(), DatabaseObject::New);
}

// Going from a level to the two PWM values, the setter moves a value only when it does not already
// fit the level.
void TestEspressoStep::setSqueezeLevel()
{
    EspressoPreparationStep step;
    step.setSqueezeSettings(true, 90, 60, 100);
    step.setStatus(DatabaseObject::NotModified);
    QSignalSpy down(&step, &EspressoPreparationStep::squeezePwmDownChanged);
    QSignalSpy rest(&step, &EspressoPreparationStep::squeezePwmRestChanged);
    step.setSqueezeLevel(2);
    // Down is already 90, which satisfies level 2; rest alone rises from 60 to 90 and signals.
    QCOMPARE(down.count(), 0);
    QCOMPARE(rest.count(), 1);
    QCOMPARE(step.squeezePwmRest(), 90);
    QCOMPARE(step.status(), DatabaseObject::Modified);

    step.setSqueezeSettings(true, 75, 60, 100);
    step.setSqueezeLevel(1);
    // 75/60 already counts as level 1, so both values stay. The count is still 1 although
    // setSqueezeSettings() took rest from 90 to 60: that call does not emit squeezePwmRestChanged.
    QCOMPARE(rest.count(), 1);
    QCOMPARE(step.squeezePwmDown(), 75);
    step.setSqueezeLevel(QStringLiteral("Low"));
    QCOMPARE(step.squeezePwmDown(), 60);
    QCOMPARE(step.squeezePwmRest(), 60);
    step.setSqueezeLevel(7);
    // A level that does not exist leaves the step at level 0, where "Low" had put it.
    QCOMPARE(step.squeezeLevel(), 0);
}

// The stored profile and the one in use differ: reading currentProfile() limits the stored value
// by brewer type and current mode, without changing what is stored.
void TestEspressoStep::currentProfileCap()
{
    RecipeFixture fixture;
    EspressoPreparationStep step;
    QCOMPARE(step.storedCurrentProfile(), 2);
    // The fixture starts with the small brewer, which limits the stored 2 to 1.
    QCOMPARE(step.currentProfile(), 1);
    fixture.configuration()->espressoSettings()->setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType);
    QCOMPARE(step.currentProfile(), 2);
    fixture.fixture()->settings()->espressoCurrentMode = 2;
    // Mode 2 knows two profiles, so even the big brewer is held to 1 here.
    QCOMPARE(step.currentProfile(), 1);
    QCOMPARE(step.readableCurrentProfile(), QStringLiteral("Medium"));

    // Pairs of pressure current and resulting value. The unknown 5 gives 600, the value of the
    // middle level.
    QList<std::pair<int, int>> const currents { { 0, 200 }, { 1, 600 }, { 2, 1200 }, { 5, 600 } };
    for (auto const &current : currents) {
        step.setPressureCurrent(current.first);
        QCOMPARE(step.pressureCurrentValue(), current.second);
    }

    // A copy takes the capped profile.
    fixture.configuration()->espressoSettings()->setEspressoBrewerType(EspressoSettings::BrewerQ6100SmallType);
    fixture.fixture()->settings()->espressoCurrentMode = 3;
    EspressoPreparationStep copy(&step);
    // The small brewer limits 2 to 1 at the moment of copying, and 1 is what the copy stores; a
    // later change to the big brewer would not bring the 2 back.
    QCOMPARE(copy.storedCurrentProfile(), 1);
}

// The step listens to its ingredient's canister and changes kind with it, resetting the brewer
// settings to the defaults of the new kind each time.
void TestEspressoStep::kindSwitch()
{
    RecipeFixture fixture;
    // The canisters are declared before the steps and handed over as raw pointers, so they must
    // outlive the ingredients that refer to them.
    auto tsi = coffeeCanister(Canister::EspressoTSICanister, InputsOutputs::IOEspresso1Output);
    auto beans = coffeeCanister(Canister::EspressoCanister, InputsOutputs::IOEspresso1Output);

    EspressoPreparationStep step;
    // Differs from the default 65, so that the later comparison with initDefaults proves the
    // settings were reset and not merely kept.
    step.setSqueezePwmDown(90);
    // The ingredient goes to the step with addIngredient() and is not deleted here.
    auto *coffee = new EspressoIngredient(Canister::EspressoCanister, 70);
    coffee->setCanister(tsi.get());
    QVERIFY(step.addIngredient(coffee));
    // Adding alone does not switch; the ingredient's next canister change does.
    QCOMPARE(step.type(), Step::EspressoPreparation);
    QSignalSpy typeChanged(&step, &Step::typeChanged);
    // setCanister() came first and did not switch; the change of id is what the step reacts to,
    // and by then the new canister must already be in place.
    coffee->setCanisterId(Canister::EspressoTSICanister);
    QCOMPARE(step.type(), Step::EspressoTossaniPreparation);
    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(brewerSettings(step), tossaniDefaults);

    coffee->setCanister(beans.get());
    coffee->setCanisterId(Canister::EspressoCanister);
    QCOMPARE(step.type(), Step::EspressoPreparation);
    QCOMPARE(brewerSettings(step), initDefaults);

    // Back to the Tossani brewer, then without an ingredient the step is ordinary again.
    coffee->setCanister(tsi.get());
    coffee->setCanisterId(Canister::EspressoTSICanister);
    QCOMPARE(step.type(), Step::EspressoTossaniPreparation);
    // The ingredient pointer is not used after this call.
    QVERIFY(step.deleteIngredient(0));
    QCOMPARE(step.type(), Step::EspressoPreparation);

    // A fresh-brew step never switches, and a copy does not follow its canister.
    EspressoPreparationStep fb(Step::EspressoFBPreparation);
    auto *fbCoffee = new EspressoIngredient(Canister::EspressoCanister, 70);
    fbCoffee->setCanister(tsi.get());
    QVERIFY(fb.addIngredient(fbCoffee));
    fbCoffee->setCanisterId(Canister::EspressoTSICanister);
    QCOMPARE(fb.type(), Step::EspressoFBPreparation);

    EspressoPreparationStep source;
    auto *sourceCoffee = new EspressoIngredient(Canister::EspressoCanister, 70);
    sourceCoffee->setCanister(beans.get());
    QVERIFY(source.addIngredient(sourceCoffee));
    EspressoPreparationStep copy(&source);
    // Reached through the copy's own ingredient list, so the change concerns the copy and not the
    // source step.
    copy.ingredients().at(0)->setCanister(tsi.get());
    copy.ingredients().at(0)->setCanisterId(Canister::EspressoTSICanister);
    QCOMPARE(copy.type(), Step::EspressoPreparation);
}

// The grinder is told from the canister's output, not from its id. An espresso ingredient added by
// type has no canister yet, and then neither grinder is reported.
void TestEspressoStep::grinders()
{
    auto first = coffeeCanister(Canister::EspressoCanister, InputsOutputs::IOEspresso1Output);
    auto second = coffeeCanister(Canister::Espresso2Canister, InputsOutputs::IOEspresso2Output);
    EspressoPreparationStep step;
    QVERIFY(!step.hasGrinder1());
    QVERIFY(step.addIngredient(AbstractIngredient::Espresso));
    QVERIFY(!step.hasGrinder1());
    QVERIFY(!step.hasGrinder2());
    step.ingredients().at(0)->setCanister(second.get());
    QVERIFY(!step.hasGrinder1());
    QVERIFY(step.hasGrinder2());
    step.ingredients().at(0)->setCanister(first.get());
    QVERIFY(step.hasGrinder1());
}

// Compares whole lists, so the order of the failures counts as well as their presence. The
// expected lists are joined from blocks that the kinds share or leave out.
void TestEspressoStep::possibleFailures()
{
    RecipeFixture fixture;
    Failures const common { F::FailureEspressoBoiler, F::FailureBoilerEspressoMustBeManuallyInstalled,
        F::FailureAirbreakLeak, F::FailureAirbreakCdv, F::FailureAirbreakTimeOut, F::FailureEmptyWater,
        F::FailureDripTrayFull, F::FailureCupCarrier };
    Failures const brewer { F::FailureEspressoGroup, F::FailureEspressoBrewerOnStart, F::FailureEspressoBrewerMicro,
        F::FailureEspressoBrewerOnInfusion, F::FailureEspressoBrewerOnDispensing, F::FailureEspressoBrewerOnIdle,
        F::FailureEspressoBrewerOnDump, F::FailureVolumetricCounter };
    Failures const cleaning { F::FailureMustClean, F::FailureMulticupMustClean };
    Failures const capsules { F::FailureCapsulesDistributor, F::FailureDoseRelease3, F::FailureNoCoffee3,
        F::FailureNoCapsuleTossaniCheck };

    auto pump = espressoPump(InputsOutputs::EspressoPump);
    EspressoPreparationStep espresso(pump.get());
    Failures const brewerCleaning { F::FailureEsMustClean, F::FailureNeedTabletRinsing,
        F::FailureEspressoTemperatureLow };
    QCOMPARE(espresso.possibleFailures(), common + brewer + brewerCleaning + cleaning);
    EspressoPreparationStep espressoCleaning(pump.get(), true);
    // With true as the second argument the list ends after the brewer block: neither the cleaning
    // requests nor the low temperature are included.
    QCOMPARE(espressoCleaning.possibleFailures(), common + brewer);

    EspressoPreparationStep tossani(Step::EspressoTossaniPreparation);
    Failures const tossaniTail { F::FailureEspressoGroup2, F::FailureVolumetricCounterTossani,
        F::FailureEspressoTemperatureLow };
    // The Tossani kind replaces the brewer block with capsule failures and a tail of its own, but
    // keeps the common and the cleaning blocks.
    QCOMPARE(tossani.possibleFailures(), common + capsules + tossaniTail + cleaning);

    // The 100 ml coffee component test runs without capsules.
    fixture.machine()->erogationManager()->setActiveTest(ErogationManager::ComponentsTestQ5100100mlCoffee);
    QCOMPARE(tossani.possibleFailures(), common + tossaniTail + cleaning);
}

// Follows where the flow speed comes from as the hydraulic circuit changes, then copies a step
// whose settings have all been altered.
void TestEspressoStep::waterAndCopy()
{
    RecipeFixture fixture;
    EspressoPreparationStep step;
    QVERIFY(!step.hasWaterSpeed());
    // The machine's default espresso-water speed.
    QCOMPARE(step.flowSpeed(), 5);
    fixture.machine()->setFlowSpeed(Machine::EspressoWaterSpeed, 1750);
    // The machine holds hundredths: 1750 gives 17.5, cut to 17.
    QCOMPARE(step.flowSpeed(), 17);
    fixture.machine()->setHydraulicCircuit(Machine::ESFBPwmPump);
    QVERIFY(step.hasWaterSpeed());
    step.setWater(10, 90);
    // With the PWM pump circuit the step has a speed of its own, so the result is 9 from its water
    // and no longer the machine's 17.
    QCOMPARE(step.flowSpeed(), 9);
    QCOMPARE(step.doseUnity(), Step::SIUnityDose);
    fixture.fixture()->settings()->m_hasActuatorBoardVeltaMiravelSirko = true;
    QCOMPARE(step.doseUnity(), Step::PulsesUnityDose);

    // The big brewer does not limit the profile set below, so the copy's stored profile can equal
    // the source's.
    fixture.configuration()->espressoSettings()->setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType);
    // From here on each of the fourteen settings gets a value that differs from initDefaults, so
    // one left out of the copy would show in the comparison.
    step.setSqueezeSettings(false, 70, 71, 55);
    step.setPressureSettings(11, 22, 33);
    step.setPreInfusionSettings(4, 5);
    step.setLimitTachoVal(300);
    step.setLowPressureDose(12);
    step.setIsDoubleShot(1);
    step.setCurrentSettings(1, 0);
    EspressoPreparationStep copy(&step);
    QCOMPARE(brewerSettings(copy), brewerSettings(step));
    // A copy starts as NotModified, whereas a freshly constructed step starts as New.
    QCOMPARE(copy.status(), DatabaseObject::NotModified);
}

// Runs on a QCoreApplication, so no display is needed. The moc include must follow, because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEspressoStep)

#include "tst_espressostep.moc"
