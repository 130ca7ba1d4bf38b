/*
 * Checks what addRecipeCustomization() hands back for a recipe: a customisation, an adjustment,
 * both or neither, and the warnings logged on the way. One settings object and one core
 * environment are set up at the start and shared by the tests, while recipes are built from short
 * strings and refer to canisters cached in the fixture. The table test sets the model subtype,
 * calls the factory, then compares warnings, customisation and adjustment in that order. Separate
 * tests cover the syrup choice, the lifetime of the returned objects and the absence of settings.
 * That last test takes the shared environment down, so it must stay the last slot declared.
 */
#include "ProgramModelSettings.h"
#include "RecipeCustomizationFactoryVeltaMiravel.h"

#include "LogLineCatcher.h"
#include "RecipeFixture.h"
#include "TestCoreEnvironment.h"

#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"

#include <QPointer>
#include <QTest>

#include <map>
#include <memory>

using RC = RecipeCustomization;
using Adjustment = AbstractCustomizationAdjustment;
using Subtype = HardwareSettings::MachineModelSubtype;

namespace {

// Start of the expected warnings, compared literally with the logged text. It has the form of a
// compiler's function signature, so a change to the method's name, return type or parameters has
// to be repeated here, and another compiler may space it differently.
constexpr char Signature[]
    = "virtual AbstractRecipeCustomizationFactory::CustomizationParameters "
      "RecipeCustomizationFactoryVeltaMiravel::addRecipeCustomization(RecipeCustomization::CustomizationType, Recipe*)";

// Marks "no adjustment" in a column that otherwise holds adjustment kinds, so it must differ from
// the kinds used in the rows.
constexpr int None = -1;

} // namespace

// The family's customisation factory: per customisation type, on recipes of espresso and instant steps with their
// canisters, the customisation (name, steps and default from the model's settings per subtype), the adjustment
// (kind, canister or step, range) or the reason the recipe cannot take it.
class TestRecipeCustomizationFactory : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() first, then the test slots in the order of declaration, then
    // cleanupTestCase(). A slot whose name ends in _data supplies the rows of the slot it is named
    // after.
    void initTestCase();
    void cleanupTestCase();

    void customizationOfType_data();
    void customizationOfType();
    void syrupChoiceAddsItsStep();
    void callerOwnsBoth();
    void withoutModelSettings();

private:
    // Steps separated by ";": "E" an espresso step, "I" an instant step, each with ingredients of the canisters
    // after the ":" (their logical ids, separated by ",").
    std::unique_ptr<Recipe> makeRecipe(QString const &steps);
    Canister *canister(int id);

    // Declared before m_core and so destroyed after it, because the environment is given this
    // object as a raw pointer.
    std::unique_ptr<ProgramModelSettings> m_settings;
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    // Owns the canisters by logical id. Ingredients get plain pointers to them, which stay valid
    // while entries are added because each canister lives behind its own unique_ptr.
    std::map<int, std::unique_ptr<Canister>> m_canisters;
};

void TestRecipeCustomizationFactory::initTestCase()
{
    m_settings = std::make_unique<ProgramModelSettings>();
    CoreEnvironmentOptions options;
    // Ignores the settings object the fixture offers and passes m_settings instead, so that a
    // subtype set by a test is the one the factory reads.
    options.create = [this](HardwareEnvironment::MachineModel model, TestCoreSettings *) {
        return std::make_unique<TestCoreEnvironment>(model, m_settings.get());
    };
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
    // If the environment used other settings, setModelSubtype() would have no effect on the
    // results. A failure here makes Qt Test skip the test slots.
    QCOMPARE(coreSettings(), m_settings.get());
}

void TestRecipeCustomizationFactory::cleanupTestCase()
{
    // The environment goes before the canisters. After withoutModelSettings() it is already empty,
    // and resetting an empty pointer does nothing.
    m_core.reset();
    m_canisters.clear();
}

Canister *TestRecipeCustomizationFactory::canister(int id)
{
    // operator[] adds an empty slot for a new id, and the reference lets the next lines fill it in
    // place. A second request for the same id gives the same canister, so steps naming one id
    // share it.
    auto &slot = m_canisters[id];
    if (!slot)
        slot = makeTestCanister(Canister::LogicalCanisterId(id), InputsOutputs::IOSoluble1Output);
    return slot.get();
}

// "E:1;I:18,4" becomes an espresso step with canister 1, then an instant step with canisters 18
// and 4 in that order. The order is kept because several rows check which of two suitable
// ingredients is chosen.
std::unique_ptr<Recipe> TestRecipeCustomizationFactory::makeRecipe(QString const &steps)
{
    auto recipe = std::make_unique<Recipe>();
    // Skipping empty parts makes "" a recipe without steps. Otherwise the split would give one
    // empty part, which the test below would turn into an instant step.
    for (QString const &text : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QStringList const parts = text.split(QLatin1Char(':'));
        bool const espresso = parts.first() == QLatin1String("E");
        // The typed null selects the constructor that takes a pump. The cast of the first branch
        // gives both branches of the conditional a common type.
        AbstractPreparationStep *step = espresso
            ? static_cast<AbstractPreparationStep *>(new EspressoPreparationStep(static_cast<Pump const *>(nullptr)))
            : new InstantPreparationStep(static_cast<Pump const *>(nullptr));
        // value(1) gives an empty string when there is no ":", where at(1) would be out of range,
        // so plain "E" or "I" makes a step without ingredients.
        for (QString const &id : parts.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            auto const canisterId = Canister::LogicalCanisterId(id.toInt());
            AbstractIngredient *ingredient = espresso
                ? static_cast<AbstractIngredient *>(new EspressoIngredient(canisterId, 70))
                : new InstantIngredient(canisterId, 70);
            ingredient->setCanister(canister(canisterId));
            step->addIngredient(ingredient);
        }
        // A step the recipe turns down still belongs to this method and is deleted here.
        if (!recipe->addPreparationStep(step))
            delete step;
    }
    return recipe;
}

void TestRecipeCustomizationFactory::customizationOfType_data()
{
    // Enumerations travel as int, which lets None share a column with the adjustment kinds;
    // customizationOfType() casts them back. The values of a row must follow the order and types
    // of these columns.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<QString>("steps");
    // The adjustment's kind (None: no adjustment), its canister or step type, and its range.
    QTest::addColumn<int>("adjustment");
    // For a total quantity adjustment this is neither canister nor step type but the value
    // expected from both quantityVariation() and extreme().
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // In rows that expect a refusal this column and the next are fillers: the test returns before
    // it compares them.
    QTest::addColumn<int>("stepsCount");
    QTest::addColumn<int>("defaultValue");
    // The Warning line's reason; empty when the factory writes none.
    QTest::addColumn<QString>("warning");

    int const std = Subtype::SubtypeNewFenzoStd;
    int const powder = Adjustment::PowderDosage;
    int const water = Adjustment::WaterDosage;
    QString const noCoffee = QStringLiteral("No espresso or powder coffee found in recipe");
    QString const noMilk = QStringLiteral("No milk found in recipe");
    QString const notHandled = QStringLiteral("Customization not handled");

    // Canister 4 would be accepted too, as a later row shows, but the espresso step takes
    // precedence over the instant one.
    QTest::newRow("coffee strength: the espresso step's canister")
        << int(RC::CoffeeStrength) << std << "E:1;I:4" << powder << 1 << 80 << 150 << 3 << 0 << QString();
    // The presence of an espresso step decides where coffee is looked for: although it is empty,
    // the search does not move on to canister 4.
    QTest::newRow("coffee strength: an espresso step without ingredient")
        << int(RC::CoffeeStrength) << std << "E;I:4" << None << 0 << 0 << 0 << 0 << 0 << noCoffee;
    // Canister 18 comes first in the step, so taking the first coffee found would give the wrong
    // answer. The next row checks the same preference across two steps.
    QTest::newRow("coffee strength: roast and ground before decaffeinated")
        << int(RC::CoffeeStrength) << std << "I:18,4" << powder << 4 << 80 << 150 << 3 << 0 << QString();
    QTest::newRow("coffee strength: instant coffee before decaffeinated")
        << int(RC::CoffeeStrength) << std << "I:18;I:5" << powder << 5 << 80 << 150 << 3 << 0 << QString();
    QTest::newRow("coffee strength: decaffeinated alone")
        << int(RC::CoffeeStrength) << std << "I:2,18" << powder << 18 << 80 << 150 << 3 << 0 << QString();
    QTest::newRow("coffee strength: no coffee")
        << int(RC::CoffeeStrength) << std << "I:2,3" << None << 0 << 0 << 0 << 0 << 0 << noCoffee;

    // Takes canister 3 whatever it holds: neither the second ingredient nor the later step with
    // canister 5 may be chosen.
    QTest::newRow("instant strength: the first instant step's first canister")
        << int(RC::InstantPowderStrength) << std << "E:1;I:3,2;I:5" << powder << 3 << 80 << 150 << 3 << 0 << QString();
    // An empty instant step is no refusal. The adjustment is made for NoCanister, and the later
    // step with canister 5 is not considered.
    QTest::newRow("instant strength: an instant step without ingredient")
        << int(RC::InstantPowderStrength) << std << "I;I:5" << powder << int(Canister::NoCanister) << 80 << 150 << 3
        << 0 << QString();
    QTest::newRow("instant strength: no instant step") << int(RC::InstantPowderStrength) << std << "E:1" << None << 0
                                                       << 0 << 0 << 0 << 0 << "No instant preparation step found";

    QTest::newRow("milk") << int(RC::Milk) << std << "E:1;I:2" << powder << 2 << 80 << 150 << 3 << 0 << QString();
    QTest::newRow("milk: none") << int(RC::Milk) << std << "E:1;I:3" << None << 0 << 0 << 0 << 0 << 0 << noMilk;
    // Same canister as the three-step milk, but the range goes down to 0 instead of 80 and the
    // default moves from 0 to 1.
    QTest::newRow("milk in four steps") << int(RC::MilkFourSteps) << std << "I:2" << powder << 2 << 0 << 150 << 4 << 1
                                        << QString();
    QTest::newRow("milk in four steps: none")
        << int(RC::MilkFourSteps) << std << "I:3" << None << 0 << 0 << 0 << 0 << 0 << noMilk;

    // Canister 19 stands first in the recipe, so its place does not explain why 7 is chosen.
    QTest::newRow("sugar: both sugars, the dry one")
        << int(RC::Sugar) << std << "I:19;I:7" << powder << 7 << 0 << 150 << 6 << 1 << QString();
    QTest::newRow("sugar: instant sugar alone")
        << int(RC::Sugar) << std << "I:3,19" << powder << 19 << 0 << 150 << 6 << 1 << QString();
    QTest::newRow("sugar: none") << int(RC::Sugar) << std << "I:3" << None << 0 << 0 << 0 << 0 << 0
                                 << "No sugar found in recipe";

    // The espresso step is second here, and the adjustment names it by step type, not by its
    // position.
    QTest::newRow("coffee water") << int(RC::CoffeeWaterQuantity) << std << "I:2;E:1" << water
                                  << int(AbstractPreparationStep::EspressoPreparation) << 80 << 120 << 3 << 0
                                  << QString();
    QTest::newRow("coffee water: no espresso step")
        << int(RC::CoffeeWaterQuantity) << std << "I:5" << None << 0 << 0 << 0 << 0 << 0
        << "Recipe doesn't contains a coffee preparation step";

    // Recipe and range are the same for the three subtypes; the steps count is 3 for
    // SubtypeNewFenzoTossani and 2 for the others. The number in the row name keeps the names
    // distinct.
    for (int subtype : { int(Subtype::SubtypeNewFenzoStd), int(Subtype::SubtypeNewFenzoTossani),
             int(Subtype::SubtypeNewFenzoStd300) }) {
        QTest::addRow("chocolate on subtype %d", subtype)
            << int(RC::Chocolate) << subtype << "I:3" << powder << 3 << 80 << 150
            << (subtype == Subtype::SubtypeNewFenzoTossani ? 3 : 2) << 0 << QString();
    }
    QTest::newRow("chocolate: none") << int(RC::Chocolate) << std << "I:2" << None << 0 << 0 << 0 << 0 << 0
                                     << "No chocolate found in recipe";

    // No adjustment and no warning together mean success with a customisation alone. A refusal has
    // None as well, but with a warning.
    QTest::newRow("no cup on any recipe") << int(RC::NoCup) << std << "" << None << 0 << 0 << 0 << 2 << 0 << QString();
    QTest::newRow("no stirrer on any recipe")
        << int(RC::NoStirrer) << std << "E:1" << None << 0 << 0 << 0 << 2 << 0 << QString();
    QTest::newRow("cup type") << int(RC::CupType) << std << "" << int(Adjustment::TotalQuantity) << 20 << 0 << 20 << 2
                              << 0 << QString();

    // The recipe has espresso, milk, chocolate and sugar canisters, so the refusal comes from the
    // type and not from a missing ingredient.
    for (auto type : { RC::Tea, RC::CupSize, RC::SyrupGeneric, RC::SyrupVanilla, RC::NoTypeCustomization }) {
        // Relies on the customisation type being the first enumeration in the meta-object of RC.
        QTest::addRow("not handled: %s", RC::staticMetaObject.enumerator(0).valueToKey(type))
            << int(type) << std << "E:1;I:2,3,7" << None << 0 << 0 << 0 << 0 << 0 << notHandled;
    }
}

void TestRecipeCustomizationFactory::customizationOfType()
{
    QFETCH(int, type);
    QFETCH(int, subtype);
    QFETCH(QString, steps);
    QFETCH(int, adjustment);
    QFETCH(int, target);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, stepsCount);
    QFETCH(int, defaultValue);
    QFETCH(QString, warning);

    // Set for each row because the settings object is shared; otherwise a row would inherit the
    // subtype of the one before.
    m_settings->setModelSubtype(Subtype(subtype));
    std::unique_ptr<Recipe> const recipe = makeRecipe(steps);
    int const stepCount = recipe->preparationStepsConst().size();
    RecipeCustomizationFactoryVeltaMiravel factory;
    // Created after the recipe is built, so that lines logged while building it are not counted.
    LogLineCatcher log;
    auto const result = factory.addRecipeCustomization(RC::CustomizationType(type), recipe.get());

    QStringList warnings;
    // Lines of other levels are left out, so the factory may log them without failing a row.
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Warning)
            warnings.append(line.message.trimmed());
    }
    // An exact comparison: a row without a reason allows no warning at all, and a row with one
    // allows just that single line.
    QCOMPARE(
        warnings, warning.isEmpty() ? QStringList() : QStringList { QStringLiteral("%1 %2").arg(Signature, warning) });
    // The recipe is read only.
    QCOMPARE(recipe->preparationStepsConst().size(), stepCount);
    QVERIFY(recipe->customizations().isEmpty());

    // "milk: none" has a reason and None, so it counts as refused. "no cup on any recipe" has None
    // but no reason, so it must still give a customisation.
    bool const refused = !warning.isEmpty() && adjustment == None;
    QCOMPARE(result.customization == nullptr, refused);
    if (refused) {
        QVERIFY(!result.adjustment);
        return;
    }
    QCOMPARE(int(result.customization->type()), type);
    QCOMPARE(result.customization->name(), RC::typeToString(RC::CustomizationType(type)));
    QCOMPARE(result.customization->stepsCount(), stepsCount);
    QCOMPARE(result.customization->defaultValue(), defaultValue);
    QVERIFY(result.customization->isEnabled());
    QCOMPARE(result.customization->parent(), nullptr);

    if (adjustment == None) {
        QVERIFY(!result.adjustment);
        return;
    }
    QVERIFY(result.adjustment);
    QCOMPARE(int(result.adjustment->type()), adjustment);
    // The adjustment has to point to the very customisation returned beside it, not to an equal
    // one.
    QCOMPARE(result.adjustment->customization(), result.customization.get());
    QCOMPARE(result.adjustment->parent(), nullptr);
    if (auto const *dose = qobject_cast<PowderDosageAdjustment const *>(result.adjustment.get())) {
        QCOMPARE(int(dose->canisterId()), target);
        QCOMPARE(dose->powderDeltaMin(), minimum);
        QCOMPARE(dose->powderDeltaMax(), maximum);
    } else if (auto const *waterDose = qobject_cast<WaterDosageAdjustment const *>(result.adjustment.get())) {
        QCOMPARE(int(waterDose->stepType()), target);
        QCOMPARE(waterDose->waterDeltaMin(), minimum);
        QCOMPARE(waterDose->waterDeltaMax(), maximum);
    } else {
        // An adjustment that is neither powder nor water must be a total quantity; any other class
        // gives null here and fails.
        auto const *quantity = qobject_cast<TotalQuantityAdjustment const *>(result.adjustment.get());
        QVERIFY(quantity);
        QCOMPARE(quantity->quantityVariation(), target);
        QCOMPARE(quantity->extreme(), target);
        QCOMPARE(quantity->min(), minimum);
        QCOMPARE(quantity->max(), maximum);
    }
}

// The syrup choice always writes its Warning line, then gives its customisation and the syrup step it adds.
void TestRecipeCustomizationFactory::syrupChoiceAddsItsStep()
{
    m_settings->setModelSubtype(Subtype::SubtypeNewFenzoStd);
    std::unique_ptr<Recipe> const recipe = makeRecipe(QStringLiteral("E:1"));
    RecipeCustomizationFactoryVeltaMiravel factory;
    LogLineCatcher log;
    auto const result = factory.addRecipeCustomization(RC::SyrupChoice, recipe.get());

    QStringList warnings;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Warning)
            warnings.append(line.message.trimmed());
    }
    // One warning is expected although the call succeeds, which is why this type has a test of its
    // own and no row in the table.
    QCOMPARE(warnings, { QStringLiteral("%1 Vanilla or caramel syrup found in special canister").arg(Signature) });
    QVERIFY(result.customization);
    QCOMPARE(result.customization->name(), RC::typeToString(RC::SyrupChoice));
    QCOMPARE(result.customization->stepsCount(), 3);
    // Compared with the settings instead of a fixed number, so the test follows the model's
    // configured default.
    QCOMPARE(result.customization->defaultValue(), m_settings->customizationSettings().syrupChoiceDefaultValue);
    auto const *adjustment = qobject_cast<PreparationStepAdjustment const *>(result.adjustment.get());
    QVERIFY(adjustment);
    QCOMPARE(adjustment->actionType(), PreparationStepAdjustment::Add);
    QCOMPARE(adjustment->addPosition(), 0);
    QCOMPARE(adjustment->customization(), result.customization.get());
    auto const *step = qobject_cast<SyrupPreparationStep const *>(adjustment->preparationStep());
    QVERIFY(step);
    QCOMPARE(step->type(), AbstractPreparationStep::SyrupPreparation);
    // The trailing space is part of the expected text.
    QCOMPARE(step->description(), QStringLiteral("Syrup customization step "));
    QCOMPARE(step->ingredientsConst().size(), 1);
    // The recipe still has its single step: the syrup step is carried by the adjustment and not
    // put into the recipe by this call.
    QCOMPARE(recipe->preparationStepsConst().size(), 1);
}

// Each call gives new objects that nothing else holds: deleting them is the caller's; the syrup step goes with the
// adjustment that carries it.
void TestRecipeCustomizationFactory::callerOwnsBoth()
{
    std::unique_ptr<Recipe> const recipe = makeRecipe(QStringLiteral("I:2"));
    RecipeCustomizationFactoryVeltaMiravel factory;
    auto first = factory.addRecipeCustomization(RC::Milk, recipe.get());
    auto second = factory.addRecipeCustomization(RC::Milk, recipe.get());
    QVERIFY(first.customization && second.customization);
    QVERIFY(first.customization != second.customization);
    QVERIFY(first.adjustment != second.adjustment);
    QCOMPARE(first.customization->parent(), nullptr);
    QCOMPARE(first.adjustment->parent(), nullptr);
    // The factory is a QObject too and would delete its children, so it must not have become a
    // parent of the results.
    QVERIFY(factory.children().isEmpty());

    // The adjustment does not hold its customisation alive.
    QPointer<RC> customization = first.customization.get();
    first.customization.reset();
    // A QPointer turns null when its object is destroyed, which proves that the reset really
    // deleted it. The adjustment must then report null and not a dangling pointer.
    QVERIFY(customization.isNull());
    QCOMPARE(first.adjustment->customization(), nullptr);

    auto syrup = factory.addRecipeCustomization(RC::SyrupChoice, recipe.get());
    QPointer<AbstractPreparationStep> step
        = qobject_cast<PreparationStepAdjustment const *>(syrup.adjustment.get())->preparationStep();
    QVERIFY(step);
    // The customisation is still alive in syrup at this point, so the step's end follows from the
    // adjustment alone.
    syrup.adjustment.reset();
    QVERIFY(step.isNull());
}

// Without model settings the factory cannot know the steps: it says so and gives nothing, for any type.
void TestRecipeCustomizationFactory::withoutModelSettings()
{
    std::unique_ptr<Recipe> const recipe = makeRecipe(QStringLiteral("I:2"));
    // m_settings itself stays alive; with the environment gone, coreSettings() no longer leads to
    // it.
    m_core.reset();
    QCOMPARE(coreSettings(), nullptr);
    RecipeCustomizationFactoryVeltaMiravel factory;
    LogLineCatcher log;
    // Milk depends on the recipe while NoCup succeeds on any recipe, so refusing both shows that
    // the settings are checked whatever the type.
    for (auto type : { RC::Milk, RC::NoCup }) {
        auto const result = factory.addRecipeCustomization(type, recipe.get());
        QVERIFY(!result.customization);
        QVERIFY(!result.adjustment);
    }
    // One line per call. Lines of every level count here, unlike in the table test.
    QCOMPARE(log.lines.size(), 2);
    QCOMPARE(log.lines.first().level, LogLevel::Warning);
    QCOMPARE(log.lines.first().message.trimmed(), QStringLiteral("%1 No model settings").arg(Signature));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecipeCustomizationFactory)
#include "tst_recipecustomizationfactory.moc"
