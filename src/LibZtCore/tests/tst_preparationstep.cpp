/*
 * Exercises recipe preparation steps through their public interface: which ingredients they admit,
 * how long they run, how they bind pumps, and what they report or log. Most tests build pumps and
 * canisters by hand, hang ingredients on a step, and compare the step's answers with fixed numbers
 * or texts. Durations and layout also depend on the machine settings held by a RecipeFixture, so a
 * test creates one before asking for them. Steps own the ingredients they admit, while pumps and
 * canisters stay with the test and are declared ahead of the steps that use them. LogCatcher
 * collects messages so that refusals can be checked by their wording as well as by their return
 * value.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "configuration/EspressoSettings.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/SyrupIngredient.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Failures = QList<FailureCommonList::FailureID>;
using Step = AbstractPreparationStep;

namespace {

std::unique_ptr<Pump> makePump(InputsOutputs::LogicalPumpId id) { return makeTestPump(id); }

// The calibration feeds the duration and dose-limit tests. The default colour equals the one a
// step reports when it has no usable canister colour, so a colour test has to set its own value to
// tell the two apart.
std::unique_ptr<Canister> makeCanister(Canister::LogicalCanisterId id, InputsOutputs::InputsOutputsUUID output,
    int calibrationMin = 100, QString const &color = QStringLiteral("#00ffff"))
{
    // The caller keeps ownership; ingredients and pumps get the raw pointer, so the returned
    // object has to outlive the steps built on it.
    auto canister = makeTestCanister(id, output, calibrationMin);
    canister->setColor(color);
    return canister;
}

// An instant ingredient drawn from the canister.
InstantIngredient *instantOn(Canister *canister, int dose = 10)
{
    // Created without a parent, so it belongs to the caller until a step admits it and becomes its
    // parent.
    auto *ingredient = new InstantIngredient(canister->logicalId(), dose);
    // The id alone does not place an ingredient; layout() shows that one without this explicit
    // link fails the layout check.
    ingredient->setCanister(canister);
    return ingredient;
}

} // namespace

// Qt Test finds the tests through the private slots. A slot whose name ends in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row, so the two
// names have to stay in step.
class TestPreparationStep : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the log instance has been requested before
    // any test logs.
    void initTestCase() { LogNode::instance(); }

    void typeTexts_data();
    void typeTexts();
    void unitAndWaterTypeTexts();
    void admission();
    void addingByTypeAndDefault_data();
    void addingByTypeAndDefault();
    void deleting();
    void statusPropagation();
    void waterDuration_data();
    void waterDuration();
    void powderDuration_data();
    void powderDuration();
    void doseLimits();
    void layout();
    void colour_data();
    void colour();
    void possibleFailures();
    void copies();
    void setWaterPerKind();
};

// Columns are the numeric type, its text, and the type that text parses back to. Types 6, 7, 9 and
// 42 share one text that parses to 0, so for them the round trip loses the number.
void TestPreparationStep::typeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parsed");

    QTest::newRow("invalid") << 0 << "None" << 0;
    QTest::newRow("dry sugar") << 1 << "Dry sugar preparation" << 1;
    QTest::newRow("espresso") << 2 << "Espresso preparation" << 2;
    QTest::newRow("instant") << 3 << "Instant preparation" << 3;
    QTest::newRow("water only") << 4 << "Water only preparation" << 4;
    QTest::newRow("espresso FB") << 5 << "Espresso FB preparation" << 5;
    QTest::newRow("tea brewer") << 6 << "InvalidPreparation" << 0;
    QTest::newRow("milk steam") << 7 << "InvalidPreparation" << 0;
    QTest::newRow("syrup") << 8 << "Syrup preparation" << 8;
    QTest::newRow("tossani") << 9 << "InvalidPreparation" << 0;
    QTest::newRow("out of range") << 42 << "InvalidPreparation" << 0;
}

// Each row is checked in both directions. The types travel as int so that values outside the enum,
// such as 42, can be fed in by cast.
void TestPreparationStep::typeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, parsed);

    QCOMPARE(Step::typeToString(static_cast<Step::PreparationStepType>(type)), text);
    QCOMPARE(int(Step::typeFromString(text)), parsed);
    // Parsing is case sensitive: "dry sugar preparation" gives 0 although "Dry sugar preparation"
    // gives 1.
    QCOMPARE(int(Step::typeFromString(text.toLower())), 0);
}

// Covers the dose unit and water type texts, including values with no text of their own, then the
// string setter on a real step.
void TestPreparationStep::unitAndWaterTypeTexts()
{
    QCOMPARE(Step::doseUnityToString(Step::SIUnityDose), QStringLiteral("ml"));
    QCOMPARE(Step::doseUnityToString(Step::PulsesUnityDose), QStringLiteral("pulses"));
    QCOMPARE(Step::doseUnityToString(Step::TimeUnityDose), QStringLiteral("s."));
    QCOMPARE(Step::doseUnityToString(Step::TimeTenthsUnityDose), QStringLiteral("ds."));
    QCOMPARE(Step::doseUnityToString(static_cast<Step::WaterDoseUnity>(4)), QString());

    // The spelling "Roundype" is the text the code yields; changing it would break this round
    // trip.
    QCOMPARE(Step::waterTypeToString(Step::EspressoBrewerRoundype), QStringLiteral("EspressoBrewerRoundype"));
    QCOMPARE(Step::waterTypeFromString(QStringLiteral("PowderCalibrationWaterType")), Step::PowderCalibrationWaterType);
    QCOMPARE(Step::waterTypeFromString(QStringLiteral("ColdStillType")), Step::ColdStillType);

    // Starts catching here because the next two calls are expected to log errors. An unknown
    // number turns into an empty text, and an unknown text falls back to FreeWaterType; matching
    // is exact, so a lower-case first letter is enough to miss ColdStillType.
    LogCatcher log;
    QCOMPARE(Step::waterTypeToString(static_cast<Step::WaterType>(51)), QString());
    QCOMPARE(Step::waterTypeFromString(QStringLiteral("coldStillType")), Step::FreeWaterType);
    QVERIFY(log.contains(QStringLiteral("Invalid water type 51"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("Invalid water type string \"coldStillType\""), LogLevel::Error));

    // The text form also writes the step.
    InstantPreparationStep step;
    // A fresh step has status New, so it is moved to NotModified first; otherwise the change to
    // Modified would not show that the text setter marks the step.
    step.setStatus(DatabaseObject::NotModified);
    step.setWaterType(QStringLiteral("MilkType"));
    QCOMPARE(step.waterType(), Step::MilkType);
    QCOMPARE(step.readableWaterType(), QStringLiteral("MilkType"));
    QCOMPARE(step.status(), DatabaseObject::Modified);
}

// Follows an ingredient through refusal and admission: null, too many, wrong type, then accepted
// with its canister's pump. It also pins who owns the object after each outcome.
void TestPreparationStep::admission()
{
    RecipeFixture fixture;
    auto pump = makePump(InputsOutputs::Instant1Pump);
    auto canister = makeCanister(Canister::ChocolateCanister, InputsOutputs::IOSoluble3Output);
    pump->addCanister(canister.get());

    LogCatcher log;
    EspressoPreparationStep espresso;
    espresso.setDescription(QStringLiteral("Ristretto"));
    // The cast names the pointer overload, since addIngredient also takes an ingredient type or no
    // argument at all.
    QVERIFY(!espresso.addIngredient(static_cast<AbstractIngredient *>(nullptr)));
    QVERIFY(log.contains(QStringLiteral(": Ingredient is NULL"), LogLevel::Error));
    QVERIFY(espresso.addIngredient(new EspressoIngredient(Canister::EspressoCanister, 70)));
    // Held by a unique_ptr because the step refuses it and does not take it over; the test has to
    // free it. An espresso step holds one ingredient at most.
    auto second = std::make_unique<EspressoIngredient>(Canister::EspressoCanister, 70);
    QVERIFY(!espresso.addIngredient(second.get()));
    QVERIFY(log.contains(QStringLiteral(": Maximum ingredient count reached (1)"), LogLevel::Error));
    QCOMPARE(espresso.ingredientsCount(), 1);

    // A refused ingredient keeps its parent.
    QObject owner;
    // The syrup has an owner before the attempt, which lets the test see that a refusal leaves the
    // parent alone. That owner also deletes it at the end.
    auto *syrup = new SyrupIngredient(Canister::SyrupVanillaCanister, 5, &owner);
    InstantPreparationStep instant;
    instant.setDescription(QStringLiteral("Chocolate"));
    QVERIFY(!instant.addIngredient(syrup));
    QCOMPARE(syrup->parent(), &owner);
    QVERIFY(log.contains(
        QStringLiteral(": Ingredient type (5) isn't compatible with step \"Chocolate\""), LogLevel::Error));

    // An admitted ingredient with a canister brings the canister's pump and its signals.
    QSignalSpy pumpChanged(&instant, &Step::pumpChanged);
    QSignalSpy volumeChanged(&instant, &Step::volumeChanged);
    QSignalSpy canisterIdChanged(&instant, &Step::canisterIdChanged);
    InstantIngredient *chocolate = instantOn(canister.get());
    QVERIFY(instant.addIngredient(chocolate));
    QCOMPARE(chocolate->parent(), &instant);
    QCOMPARE(instant.pump(), pump.get());
    QCOMPARE(pumpChanged.count(), 1);
    QCOMPARE(instant.pumpLogicalId(), InputsOutputs::Instant1Pump);
    chocolate->setDose(25);
    chocolate->setCanisterId(Canister::MilkCanister);
    // Two volume signals in total over the admission, the new dose and the new canister id, and a
    // single canister id signal.
    QCOMPARE(volumeChanged.count(), 2);
    QCOMPARE(canisterIdChanged.count(), 1);

    // A cold step binds the canister's cold pump.
    auto cold = makePump(InputsOutputs::ColdWaterStill1);
    // The canister now has a normal pump and a cold one. Which of them a step takes depends on the
    // step's water type.
    canister->setPumpCold(cold.get());
    InstantPreparationStep coldStep;
    // Set before the ingredient is added, so the step is already cold when it picks a pump from
    // the canister.
    coldStep.setWaterType(Step::ColdStillType);
    QVERIFY(coldStep.addIngredient(instantOn(canister.get())));
    QCOMPARE(coldStep.pump(), cold.get());
    QVERIFY(coldStep.isColdWater());
    QVERIFY(!coldStep.canHaveParallelStep());

    // The pump is guarded: a destroyed pump reads as none.
    cold.reset();
    QCOMPARE(coldStep.pump(), nullptr);
    QVERIFY(!coldStep.isColdWater());
}

// The step kind uses the same numbers as typeTexts_data(): 1 dry sugar, 2 espresso, 3 instant, 8
// syrup. An empty warning means the row makes no claim about the log.
void TestPreparationStep::addingByTypeAndDefault_data()
{
    QTest::addColumn<int>("stepKind");
    QTest::addColumn<int>("ingredientType");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("warning");

    // The two spaces before the quoted type are part of the expected message and have to match
    // exactly.
    QTest::newRow("no ingredient") << 3 << int(AbstractIngredient::NoIngredient) << false
                                   << "Discarding ingredient of type  \"NoIngredient\"";
    QTest::newRow("invalid") << 3 << int(AbstractIngredient::Invalid) << false
                             << "Discarding ingredient of type  \"Invalid\"";
    QTest::newRow("instant powder") << 3 << int(AbstractIngredient::InstantPowder) << true << "";
    QTest::newRow("syrup on instant") << 3 << int(AbstractIngredient::Syrup) << false << "";
    QTest::newRow("syrup") << 8 << int(AbstractIngredient::Syrup) << true << "";
    QTest::newRow("dry sugar") << 1 << int(AbstractIngredient::DrySugar) << true << "";
    QTest::newRow("espresso") << 2 << int(AbstractIngredient::Espresso) << true << "";
    // Type 9 is refused like the others, but no message is expected for it.
    QTest::newRow("unknown type") << 3 << 9 << false << "";
}

// Lets a step create its own ingredient, first from a type and then from the kind's default. Both
// routes make the step the parent.
void TestPreparationStep::addingByTypeAndDefault()
{
    QFETCH(int, stepKind);
    QFETCH(int, ingredientType);
    QFETCH(bool, added);
    QFETCH(QString, warning);

    // Builds a new step on each call, so the default-ingredient check below starts from an empty
    // step. Kinds without a case of their own become instant steps.
    auto make = [stepKind]() -> std::unique_ptr<Step> {
        switch (stepKind) {
        case Step::DrySugarPreparation:
            return std::make_unique<DrySugarPreparationStep>();
        case Step::EspressoPreparation:
            return std::make_unique<EspressoPreparationStep>();
        case Step::SyrupPreparation:
            return std::make_unique<SyrupPreparationStep>();
        default:
            return std::make_unique<InstantPreparationStep>();
        }
    };
    LogCatcher log;
    std::unique_ptr<Step> step = make();
    QCOMPARE(step->addIngredient(static_cast<AbstractIngredient::IngredientType>(ingredientType)), added);
    QCOMPARE(step->ingredientsCount(), added ? 1 : 0);
    if (added) {
        QCOMPARE(int(step->ingredientTypeAt(0)), ingredientType);
        QCOMPARE(step->firstIngredient()->parent(), step.get());
        // An ingredient made from a type has no canister yet; the caller has to link one before it
        // counts as placed.
        QCOMPARE(step->firstIngredient()->canister(), nullptr);
    }
    if (!warning.isEmpty())
        QVERIFY2(log.contains(warning, LogLevel::Warning), qPrintable(log.messages().join('\n')));

    // The default ingredient is the kind's own.
    std::unique_ptr<Step> fresh = make();
    QVERIFY(fresh->addIngredient());
    QCOMPARE(fresh->ingredientTypeAt(0), fresh->acceptedIngredientType());
    // Indexes past the end or below zero answer Invalid, so callers can probe a position without
    // checking the count first.
    QCOMPARE(fresh->ingredientTypeAt(1), AbstractIngredient::Invalid);
    QCOMPARE(fresh->ingredientTypeAt(-1), AbstractIngredient::Invalid);

    WaterOnlyPreparationStep water;
    // A water-only step has no ingredient kind to offer, so the default add fails and
    // canAddIngredient() agrees.
    QVERIFY(!water.addIngredient());
    QVERIFY(!water.canAddIngredient());
}

// Deleting detaches the ingredient from its canister, records its database id for later removal
// and postpones freeing the object. The step keeps its pump until the last ingredient goes.
void TestPreparationStep::deleting()
{
    RecipeFixture fixture;
    auto pump = makePump(InputsOutputs::Instant2Pump);
    auto canister = makeCanister(Canister::MilkCanister, InputsOutputs::IOSoluble2Output);
    pump->addCanister(canister.get());

    InstantPreparationStep step;
    InstantIngredient *milk = instantOn(canister.get());
    // Two different ids make the order of the removal list visible.
    milk->setDbId(17);
    QVERIFY(step.addIngredient(milk));
    InstantIngredient *second = instantOn(canister.get());
    second->setDbId(18);
    QVERIFY(step.addIngredient(second));
    // With two ingredients the valid indexes are 0 and 1, so 2 and -1 are refused and nothing is
    // removed.
    QVERIFY(!step.deleteIngredient(2));
    QVERIFY(!step.deleteIngredient(-1));

    // Goes null when the object is destroyed, which shows when the postponed deletion really
    // happens.
    QPointer<InstantIngredient> deleted(milk);
    QSignalSpy ingredientsChanged(&step, &Step::ingredientsChanged);
    QVERIFY(step.deleteIngredient(0));
    // Reading milk is still valid here, because the object lives until the deferred delete event
    // is processed.
    QCOMPARE(milk->canisterId(), Canister::NoCanister);
    QCOMPARE(step.pump(), pump.get());
    // Index 0 again: the second ingredient moved up after the first deletion. It was the last one
    // tied to the pump, so the pump is dropped with it.
    QVERIFY(step.deleteIngredient(0));
    QCOMPARE(step.pump(), nullptr);
    QCOMPARE(step.ingredientsIdsToRemove(), (QList<int> { 17, 18 }));
    QCOMPARE(ingredientsChanged.count(), 2);
    QVERIFY(!step.hasIngredient());
    // No event loop has run since the deletions, so the pending deferred deletes are delivered by
    // hand; without this the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(deleted.isNull());
}

// Checks status in both directions: setting it on the step reaches the ingredients, and editing a
// part marks the step.
void TestPreparationStep::statusPropagation()
{
    InstantPreparationStep step;
    QCOMPARE(step.status(), DatabaseObject::New);
    QVERIFY(step.addIngredient(AbstractIngredient::InstantPowder));
    QVERIFY(step.addIngredient(AbstractIngredient::InstantPowder));

    // Down: the step's status reaches every ingredient before the step announces it.
    QList<DatabaseObject::Status> seenByStep;
    // Looks at the last ingredient at the moment the step announces its change. If the step
    // announced first, the list would hold the ingredient's old status.
    connect(&step, &DatabaseObject::statusChanged, &step, [&]() { seenByStep << step.ingredients().at(1)->status(); });
    step.setStatus(DatabaseObject::NotModified);
    QCOMPARE(step.ingredients().at(0)->status(), DatabaseObject::NotModified);
    // One entry shows one announcement. It is compared before the edits below, as later status
    // changes also run the lambda.
    QCOMPARE(seenByStep, (QList<DatabaseObject::Status> { DatabaseObject::NotModified }));

    // Up: an edited ingredient makes its step modified.
    step.ingredients().at(0)->setDose(30);
    QCOMPARE(step.status(), DatabaseObject::Modified);

    // The water, the description and the settings mark the step.
    for (auto const &edit : QList<std::function<void()>> { [&] { step.water()->setDose(80); },
             [&] { step.setDescription(QStringLiteral("Hot chocolate")); }, [&] { step.setInitialDelay(5); },
             [&] { step.setEnabled(false); } }) {
        // Reset before each edit, so that every one of the four has to mark the step by itself.
        step.setStatus(DatabaseObject::NotModified);
        edit();
        QCOMPARE(step.status(), DatabaseObject::Modified);
    }
    step.setStatus(DatabaseObject::NotModified);
    // Unlike the edits above, changing the type leaves the status alone.
    step.setType(Step::TeaBrewerPreparation);
    QCOMPARE(step.status(), DatabaseObject::NotModified);
}

// The expected values fit dose * 100 / rate in whole numbers, with the rate raised to at least 1.
// On circuits 1 and 2 the rate is the water speed divided by 10: speed 200 gives 20, and 100 * 100
// / 20 = 500, while speed 5 gives 0, counted as 1, hence 10000.
void TestPreparationStep::waterDuration_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("coldPump");
    QTest::addColumn<int>("pumpCalibration");
    QTest::addColumn<int>("machineFlow");
    QTest::addColumn<int>("dose");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("expected");

    QTest::newRow("water speed") << 2 << false << 0 << 0 << 100 << 200 << 500;
    QTest::newRow("slow water speed counts 1") << 2 << false << 0 << 0 << 100 << 5 << 10000;
    QTest::newRow("full instant circuit") << 1 << false << 0 << 0 << 100 << 250 << 400;
    // On circuit 0 the machine's flow calibration replaces the step's speed: 2500 / 100 = 25, and
    // 10000 / 25 = 400. The speed of 200 would have given 500.
    QTest::newRow("machine calibration") << 0 << false << 0 << 2500 << 100 << 200 << 400;
    // Uncalibrated, the machine's default instant speed 3.3 reads as 3.
    QTest::newRow("default instant speed") << 0 << false << 0 << 0 << 100 << 200 << 3333;
    QTest::newRow("calibration below 1 counts 1") << 0 << false << 0 << 50 << 100 << 200 << 10000;
    // A cold pump brings its own calibration, which wins over the water speed: 250 / 10 = 25 gives
    // 400. Zero and negative calibrations count as 1.
    QTest::newRow("cold pump calibration") << 2 << true << 250 << 0 << 100 << 200 << 400;
    QTest::newRow("uncalibrated cold pump counts 1") << 2 << true << 0 << 0 << 100 << 200 << 10000;
    QTest::newRow("negative cold calibration counts 1") << 0 << true << -40 << 0 << 100 << 0 << 10000;
}

// The same step is asked before and after the fixture exists, so the pump and step are made first
// and the fixture in between.
void TestPreparationStep::waterDuration()
{
    QFETCH(int, circuit);
    QFETCH(bool, coldPump);
    QFETCH(int, pumpCalibration);
    QFETCH(int, machineFlow);
    QFETCH(int, dose);
    QFETCH(int, speed);
    QFETCH(int, expected);

    auto pump = makeTestPump(coldPump ? InputsOutputs::ColdWaterStill1 : InputsOutputs::Instant1Pump,
        InputsOutputs::InstantBoiler, Pump::Orange, pumpCalibration);
    InstantPreparationStep step(pump.get());
    QVERIFY(step.setWater(dose, speed));
    // Without a core environment there is no duration.
    QCOMPARE(step.waterDuration(), 0);

    RecipeFixture fixture;
    fixture.machine()->setHydraulicCircuit(circuit);
    fixture.machine()->setFlowSpeed(Machine::InstantSpeed, machineFlow);
    QCOMPARE(step.waterDuration(), expected);
    // With no ingredient added, the whole duration is the water's.
    QCOMPARE(step.duration(), expected);
}

// An output of -1 stands for no canister. Grinder rows fit dose * 10 / speed: a flow of 500 gives
// speed 5, so 700 / 5 = 140, and the default speed 3 gives 700 / 3 = 233 after truncation.
void TestPreparationStep::powderDuration_data()
{
    QTest::addColumn<int>("ingredientType");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("calibrationMin");
    QTest::addColumn<int>("dose");
    QTest::addColumn<bool>("volumetric");
    QTest::addColumn<int>("grinderFlow");
    QTest::addColumn<bool>("decaf");
    QTest::addColumn<int>("expected");

    int const espresso = AbstractIngredient::Espresso;
    int const instant = AbstractIngredient::InstantPowder;
    int const sugar = AbstractIngredient::DrySugar;
    int const grinder1 = InputsOutputs::IOEspresso1Output;
    int const grinder2 = InputsOutputs::IOEspresso2Output;
    int const soluble = InputsOutputs::IOSoluble1Output;
    QTest::newRow("volumetric doser") << espresso << grinder1 << 100 << 70 << true << 0 << false << 740;
    QTest::newRow("volumetric doser, no dose") << espresso << grinder1 << 100 << 0 << true << 0 << false << 400;
    QTest::newRow("grinder 1 calibrated") << espresso << grinder1 << 100 << 70 << false << 500 << false << 140;
    // The machine's default grinder speed is 3.0.
    QTest::newRow("grinder 2 uncalibrated") << espresso << grinder2 << 100 << 70 << false << 0 << false << 233;
    QTest::newRow("other output keeps 3") << espresso << soluble << 100 << 70 << false << 0 << false << 233;
    QTest::newRow("no canister keeps 3") << espresso << -1 << 100 << 70 << false << 0 << false << 233;
    // Decaf instant powder takes dose * 100 / calibration: 12 * 100 / 40 = 30. A calibration of 0
    // counts as 1 and gives 1200, and the regular cycle adds no time at all.
    QTest::newRow("decaf instant") << instant << soluble << 40 << 12 << false << 0 << true << 30;
    QTest::newRow("decaf instant, speed 0") << instant << soluble << 0 << 12 << false << 0 << true << 1200;
    QTest::newRow("regular instant adds nothing") << instant << soluble << 40 << 12 << false << 0 << false << 0;
    // Dry sugar adds a fixed 500 to dose * 1000 / calibration: 50 * 1000 / 250 = 200, so 700. A
    // calibration of 0 or less leaves the 500 alone, while a missing dose or canister gives 0.
    QTest::newRow("dry sugar") << sugar << soluble << 250 << 50 << false << 0 << false << 700;
    QTest::newRow("dry sugar, no dose") << sugar << soluble << 250 << 0 << false << 0 << false << 0;
    QTest::newRow("dry sugar, calibration 0") << sugar << soluble << 0 << 50 << false << 0 << false << 500;
    QTest::newRow("dry sugar, uncalibrated") << sugar << soluble << -1 << 50 << false << 0 << false << 500;
    QTest::newRow("dry sugar, no canister") << sugar << -1 << 250 << 50 << false << 0 << false << 0;
}

// Sets the machine up from the row, then builds the step kind that matches the ingredient, because
// a step refuses other types.
void TestPreparationStep::powderDuration()
{
    QFETCH(int, ingredientType);
    QFETCH(int, output);
    QFETCH(int, calibrationMin);
    QFETCH(int, dose);
    QFETCH(bool, volumetric);
    QFETCH(int, grinderFlow);
    QFETCH(bool, decaf);
    QFETCH(int, expected);

    RecipeFixture fixture;
    fixture.configuration()->physicalMachine()->setHasVolumetricDoser(volumetric);
    // With the big brewer an espresso ingredient doses its own stored dose.
    fixture.configuration()->espressoSettings()->setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType);
    // The row's flow goes to grinder 1 even when the canister sits on another output.
    fixture.machine()->setFlowSpeed(Machine::Grinder1Speed, grinderFlow);
    // Declared before the step, so the step and its ingredient are destroyed first. Stays empty
    // for rows with output -1.
    std::unique_ptr<Canister> canister;
    if (output >= 0)
        canister = makeCanister(
            Canister::GenericInstantCanister, static_cast<InputsOutputs::InputsOutputsUUID>(output), calibrationMin);

    std::unique_ptr<Step> step;
    AbstractIngredient *ingredient = nullptr;
    if (ingredientType == AbstractIngredient::Espresso) {
        step = std::make_unique<EspressoPreparationStep>();
        ingredient = new EspressoIngredient(Canister::GenericInstantCanister, dose);
    } else if (ingredientType == AbstractIngredient::DrySugar) {
        step = std::make_unique<DrySugarPreparationStep>();
        ingredient = new DrySugarIngredient(Canister::GenericInstantCanister, dose);
    } else {
        step = std::make_unique<InstantPreparationStep>();
        auto *powder = new InstantIngredient(Canister::GenericInstantCanister, dose);
        // The cycle decides whether instant powder counts towards the duration, as the decaf and
        // regular rows show.
        powder->setPowderCycle(decaf ? AbstractPowderIngredient::CycleDecaf : AbstractPowderIngredient::CycleRegular);
        ingredient = powder;
    }
    if (canister)
        ingredient->setCanister(canister.get());
    // A step without ingredients has no powder time, whatever the machine settings.
    QCOMPARE(step->powderDuration(), 0);
    QVERIFY(step->addIngredient(ingredient));
    QCOMPARE(step->powderDuration(), expected);
}

// The allowed dose range depends on the step kind and, for espresso, on whether the machine has a
// volumetric doser.
void TestPreparationStep::doseLimits()
{
    RecipeFixture fixture;
    auto canister = makeCanister(Canister::EspressoCanister, InputsOutputs::IOEspresso1Output, 87);
    EspressoPreparationStep espresso;
    auto *coffee = new EspressoIngredient(Canister::EspressoCanister, 70);
    coffee->setCanister(canister.get());
    QVERIFY(espresso.addIngredient(coffee));
    QCOMPARE(espresso.maxIngredientDose(), 200.0f);
    QCOMPARE(espresso.minIngredientDose(), 0.0f);

    // A volumetric doser doses by the canister's calibration.
    fixture.configuration()->physicalMachine()->setHasVolumetricDoser(true);
    // The canister was made with calibration 87. The limits fit one and two tenths of it, cut to
    // whole numbers: 8.7 becomes 8 and 17.4 becomes 17.
    QCOMPARE(espresso.maxIngredientDose(), 17.0f);
    QCOMPARE(espresso.minIngredientDose(), 8.0f);

    InstantPreparationStep instant;
    QVERIFY(instant.addIngredient(instantOn(canister.get())));
    // The doser is still enabled and the canister is the same, yet the instant step keeps its own
    // range.
    QCOMPARE(instant.maxIngredientDose(), 1000.0f);
    QCOMPARE(instant.minIngredientDose(), 0.0f);
}

// Walks one step through the reasons for failing the layout check, repairing each before causing
// the next, so that each message can be tied to one cause.
void TestPreparationStep::layout()
{
    RecipeFixture fixture;
    // These are the physical machine settings of the configuration, a different object from the
    // fixture's machine() used in the duration tests.
    PhysicalMachine *machine = fixture.configuration()->physicalMachine();
    auto pumpA = makePump(InputsOutputs::Instant1Pump);
    auto pumpB = makePump(InputsOutputs::Instant2Pump);
    auto cold = makePump(InputsOutputs::ColdWaterStill1);
    auto chocolate = makeCanister(Canister::ChocolateCanister, InputsOutputs::IOSoluble1Output);
    auto milk = makeCanister(Canister::MilkCanister, InputsOutputs::IOSoluble2Output);
    pumpA->addCanister(chocolate.get());
    pumpB->addCanister(milk.get());

    LogCatcher log;
    InstantPreparationStep step;
    step.setDescription(QStringLiteral("Mocha"));
    QVERIFY(!step.isValidForLayout());
    // This message quotes the step's type text, not the description "Mocha"; the pump mismatch
    // message further down quotes the description.
    QVERIFY(log.contains(QStringLiteral(": No pump for preparation step \"Instant preparation\"")));

    QVERIFY(step.addIngredient(instantOn(chocolate.get())));
    QVERIFY(step.isValidForLayout());

    // An ingredient that only finds its canister by lookup is not placed.
    auto *lookedUp = new InstantIngredient(Canister::ChocolateCanister, 5);
    QVERIFY(step.addIngredient(lookedUp));
    QVERIFY(!step.isValidForLayout());
    QVERIFY(log.contains(QStringLiteral(": No canister set for ingredient \"Chocolate\"")));
    // Removes the unplaced ingredient so that the next failure can come from the pumps alone.
    QVERIFY(step.deleteIngredient(1));

    // Milk hangs on the second pump and chocolate on the first; one step cannot draw from both.
    QVERIFY(step.addIngredient(instantOn(milk.get())));
    QVERIFY(!step.isValidForLayout());
    QVERIFY(log.contains(QStringLiteral(": Step \"Mocha\" ingredients linked to different pumps"), LogLevel::Warning));

    WaterOnlyPreparationStep coldWater(cold.get(), InputsOutputs::NoPump);
    QVERIFY(!coldWater.isValidForLayout());
    QVERIFY(log.contains(QStringLiteral(": It is a cold pump but cold unit is disabled")));
    // The same step turns valid once the cold unit is enabled, with nothing changed on the step
    // itself.
    machine->setHasColdWaterUnit(true);
    QVERIFY(coldWater.isValidForLayout());

    // A caramel syrup is placed by the syrup mode alone, by its exact name.
    SyrupPreparationStep syrup;
    syrup.setDescription(QStringLiteral("Syrup Caramel"));
    machine->setHasSyrupMode(PhysicalMachine::SyrupOne);
    QVERIFY(syrup.isValidForLayout());
    syrup.setDescription(QStringLiteral("syrup caramel"));
    QVERIFY(!syrup.isValidForLayout());
    machine->setHasSyrupMode(PhysicalMachine::SyrupOFF);
    QVERIFY(syrup.isValidForLayout());
}

// The colour is the per-channel mean of the canister colours in whole numbers: red ff and 00 give
// 255 / 2 = 127, which is 7f. In the unparsable row red is (0 + 128) / 2 = 64, or 40, and blue
// stays 80.
void TestPreparationStep::colour_data()
{
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no ingredient") << QStringList() << "#00ffff";
    QTest::newRow("average") << QStringList { "#ffff00", "#0000ff" } << "#7f7f7f";
    QTest::newRow("single, leading zeros") << QStringList { "#0a0b0c" } << "#0a0b0c";
    QTest::newRow("unparsable part counts 0") << QStringList { "#zz8080", "#80zz80" } << "#404080";
    // One ingredient without a canister discards the mean altogether and the default colour is
    // returned, even though the other ingredient has a colour.
    QTest::newRow("ingredient without canister") << QStringList { "#123456", "" } << "#00ffff";
}

void TestPreparationStep::colour()
{
    QFETCH(QStringList, colours);
    QFETCH(QString, expected);

    // Declared before the step so that the canisters outlive the ingredients pointing at them.
    std::vector<std::unique_ptr<Canister>> canisters;
    InstantPreparationStep step;
    for (QString const &colour : colours) {
        if (colour.isEmpty()) {
            // An empty string in the row stands for an ingredient added by type, which has no
            // canister.
            QVERIFY(step.addIngredient(AbstractIngredient::InstantPowder));
            continue;
        }
        canisters.push_back(makeCanister(Canister::GenericInstantCanister, InputsOutputs::IOSoluble1Output, 100));
        canisters.back()->setColor(colour);
        QVERIFY(step.addIngredient(instantOn(canisters.back().get())));
    }
    QCOMPARE(step.color(), expected);
}

// The failure lists are compared with their order: those mapped to the canister's output first,
// then the sugar ones, then the cleaning ones.
void TestPreparationStep::possibleFailures()
{
    RecipeFixture fixture;
    // Ties two failures to the output the canister uses, so that they can appear in the step's
    // list.
    fixture.mapOutput(
        InputsOutputs::IOSoluble1Output, FailureCommonList::FailureNoCups7oz, FailureCommonList::FailureReleaseCup7oz);
    auto canister = makeCanister(Canister::InstantSugarCanister, InputsOutputs::IOSoluble1Output);

    DrySugarPreparationStep sugar;
    QCOMPARE(sugar.possibleFailures(),
        (Failures { FailureCommonList::FailureMustClean, FailureCommonList::FailureMulticupMustClean }));
    // With no ingredient the step does block the selection; adding dry sugar is what lifts that
    // below.
    QVERIFY(sugar.isBlockingForSelection());
    auto *withCanister = new DrySugarIngredient(Canister::InstantSugarCanister, 50);
    withCanister->setCanister(canister.get());
    QVERIFY(sugar.addIngredient(withCanister));
    QCOMPARE(sugar.possibleFailures(),
        (Failures { FailureCommonList::FailureNoCups7oz, FailureCommonList::FailureReleaseCup7oz,
            FailureCommonList::FailureSugarPipe, FailureCommonList::FailureSugarAndStirrerModule,
            FailureCommonList::FailureMustClean, FailureCommonList::FailureMulticupMustClean }));
    // Dry sugar alone does not block the selection; any blocking ingredient does.
    QVERIFY(!sugar.isBlockingForSelection());
    InstantPreparationStep instant;
    // Uses the same canister as the sugar step, so the different answer comes from the kind of
    // ingredient and not from the output.
    QVERIFY(instant.addIngredient(instantOn(canister.get())));
    QVERIFY(instant.isBlockingForSelection());

    // A cleaning step leaves the cleaning failures out.
    auto noPump = makePump(InputsOutputs::NoPump);
    // The second argument makes this a cleaning step. It has no ingredients either, so its list
    // ends up empty.
    DrySugarPreparationStep cleaning(noPump.get(), true);
    QVERIFY(cleaning.isCleaningStep());
    QVERIFY(cleaning.possibleFailures().isEmpty());
}

// Gives the source a non-default value for nearly everything, then checks what the copy takes over
// and what it leaves behind.
void TestPreparationStep::copies()
{
    RecipeFixture fixture;
    fixture.configuration()->physicalMachine()->setHasVolumetricDoser(true);
    auto pump = makePump(InputsOutputs::Instant3Pump);
    auto other = makePump(InputsOutputs::Instant4Pump);
    auto canister = makeCanister(Canister::TeaCanister, InputsOutputs::IOSoluble4Output);
    pump->addCanister(canister.get());

    // Starts on a different pump from the canister's and as a cleaning step; the copy ends on the
    // canister's pump and without the cleaning flag.
    InstantPreparationStep source(other.get(), true);
    source.setDbId(41);
    source.setDescription(QStringLiteral("Lemon tea"));
    // The speed goes in as 0 and is read back from the copy as 1.
    source.setWater(120, 0);
    source.setWaterType(Step::SolubleTeaType);
    source.setInitialDelay(12);
    source.setEnabled(false);
    source.setUuid(QStringLiteral("step-uuid"));
    QVERIFY(source.addIngredient(instantOn(canister.get(), 22)));
    // Added and removed again so that the source has a deletion behind it. The copy must show one
    // ingredient and an empty removal list.
    QVERIFY(source.addIngredient(AbstractIngredient::InstantPowder));
    QVERIFY(source.deleteIngredient(1));

    InstantPreparationStep copy(&source);
    // The copy and its ingredient start as NotModified, although the source was edited just
    // before.
    QCOMPARE(copy.status(), DatabaseObject::NotModified);
    QCOMPARE(copy.ingredients().at(0)->status(), DatabaseObject::NotModified);
    QCOMPARE(copy.dbId(), 41);
    QCOMPARE(copy.description(), QStringLiteral("Lemon tea"));
    QCOMPARE(copy.water()->dose(), 120);
    QCOMPARE(copy.water()->speed(), 1);
    QCOMPARE(copy.waterType(), Step::SolubleTeaType);
    QCOMPARE(copy.initialDelay(), 12);
    QVERIFY(!copy.isEnabled());
    QVERIFY(!copy.isCleaningStep());
    // The uuid set on the source is not carried over, whereas the database id is.
    QVERIFY(!copy.uuidOpt().has_value());
    QVERIFY(copy.ingredientsIdsToRemove().isEmpty());
    QCOMPARE(copy.maxIngredientDose(), source.maxIngredientDose());
    // The copied ingredient's canister takes its own pump over the source's.
    QCOMPARE(copy.pump(), pump.get());
    QCOMPARE(copy.ingredientsCount(), 1);
    // The ingredient is a new object with the copy as its parent, so deleting one step does not
    // affect the other's ingredients.
    QVERIFY(copy.ingredients().at(0) != source.ingredients().at(0));
    QCOMPARE(copy.ingredients().at(0)->dose(), 22);
    QCOMPARE(copy.ingredients().at(0)->parent(), &copy);
}

// Contrasts a kind that takes no water with one that does; setWater() reports this through its
// return value.
void TestPreparationStep::setWaterPerKind()
{
    auto pump = makePump(InputsOutputs::Instant1Pump);
    DrySugarPreparationStep sugar(pump.get());
    // Dry sugar refuses even zero water, so false means that the kind takes none, not that the
    // amount was wrong. The dose stays 0 after the second attempt as well.
    QVERIFY(!sugar.setWater(0, 0));
    QVERIFY(!sugar.setWater(50, 10));
    QCOMPARE(sugar.water()->dose(), 0);
    QCOMPARE(sugar.waterDuration(), 0);
    QVERIFY(!sugar.canAdjustWaterDose());

    InstantPreparationStep instant(pump.get());
    QSignalSpy hasWater(&instant, &Step::hasWaterChanged);
    QVERIFY(instant.setWater(0, 0));
    // Setting zero water is accepted but leaves hasWater() false, so no change is announced.
    QCOMPARE(hasWater.count(), 0);
    QVERIFY(!instant.hasWater());
    QVERIFY(instant.setWater(30, 100));
    QVERIFY(instant.hasWater());
    // No ingredient has been added, and validity matches the pump's validity alone.
    QVERIFY(instant.isValid() == instant.isPumpValid());
    instant.resetWater();
    QCOMPARE(instant.water()->dose(), 0);
}

// Creates a core application without a GUI, which the posted events in deleting() rely on. The moc
// file is included below because the Q_OBJECT class is defined in this source file; without it the
// meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestPreparationStep)

#include "tst_preparationstep.moc"
