/*
 * Exercises what BeveragesEditor does with the steps of the selected recipe: selecting, deleting,
 * copying and test-dispensing them, deciding which water steps may be added, and supplying the
 * choice lists. The catalogue is opened once for all tests, and most cases work on a recipe that
 * buildRecipe() assembles in memory from StepPlan entries and selects in the editor. Canisters and
 * pumps come from per-class caches, and setMachinePumps() changes the machine itself. cleanup()
 * deselects and destroys the recipe and resets the settings so that the next case starts from a
 * known state.
 */
#include "EditorCatalogueFixture.h"
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "BeveragesEditor.h"
#include "editor/QmlPreparationStepHolder.h"

#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/Machine.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/Canister.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

using Step = AbstractPreparationStep;
using Customization = RecipeCustomization;
using IO = InputsOutputs;

namespace tst_beverageseditorsteps {

// deleteLater() takes effect in the event loop, which does not run inside a test function. This
// delivers the pending deletions for all objects at once, so a test can check that a deleted step
// is really gone.
void releaseDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A small catalogue: its first recipe holds a step of every kind.
ConfigurationGroupFixture stepsGroup()
{
    // The selection tests take recipes from rows 0 and 1 of the loaded list, so the catalogue has
    // to hold at least two.
    ConfigurationGroupFixture group;
    group.products = 6;
    group.recipes = 2;
    return group;
}

// A step of the kind, with the ingredient type the kind takes (none for water and tea).
Step *newStep(Step::PreparationStepType type)
{
    switch (type) {
    case Step::DrySugarPreparation:
        return new DrySugarPreparationStep;
    case Step::EspressoPreparation:
    case Step::EspressoFBPreparation:
    case Step::EspressoTossaniPreparation:
        // The three espresso kinds share one class and differ by the type passed in.
        return new EspressoPreparationStep(type);
    case Step::InstantPreparation:
        return new InstantPreparationStep;
    case Step::TeaBrewerPreparation:
        return new TeapreparationStep;
    case Step::SyrupPreparation:
        return new SyrupPreparationStep;
    default: {
        // Kinds without a class of their own (invalid, milk steam) on a water step's object.
        auto *step = new WaterOnlyPreparationStep;
        step->setType(type);
        return step;
    }
    }
}

// Used when ingredients are added to a step, so it must agree with newStep() on the kinds. Those
// in the default branch are built without ingredients in these tests.
AbstractIngredient::IngredientType ingredientTypeOf(Step::PreparationStepType type)
{
    switch (type) {
    case Step::DrySugarPreparation:
        return AbstractIngredient::DrySugar;
    case Step::EspressoPreparation:
    case Step::EspressoFBPreparation:
    case Step::EspressoTossaniPreparation:
        return AbstractIngredient::Espresso;
    case Step::InstantPreparation:
        return AbstractIngredient::InstantPowder;
    case Step::SyrupPreparation:
        return AbstractIngredient::Syrup;
    default:
        return AbstractIngredient::NoIngredient;
    }
}

// The pruning tests look at the type alone, so all other values are the same for every
// customisation.
Customization *newCustomization(Customization::CustomizationType type)
{
    return new Customization(type, QStringLiteral("custom %1").arg(int(type)), 5, 0, 0, 0.f, 0,
        Customization::DosageAdjustment, Customization::IconStrength, 0, 1);
}

// One step of a built recipe: its kind and the canisters of its ingredients.
struct StepPlan
{
    Step::PreparationStepType type;
    QList<Canister::LogicalCanisterId> canisters;
};

// Keeps the recipe's order, and the tests compare whole lists, so pruning must also leave the
// remaining customisations in their original order.
QList<int> customizationTypes(Recipe const *recipe)
{
    QList<int> types;
    for (Customization const *customization : recipe->customizations())
        types << int(customization->type());
    return types;
}

// The seven water-step rules, as the names of those that answer true.
QStringList waterRules(BeveragesEditor const *editor)
{
    // The names come out in the order of the table below, and QStringList comparison minds the
    // order. Expected lists in waterStepRules_data() therefore have to follow hotRight, hotLeft,
    // still, co2, left, right, separate.
    QStringList allowed;
    std::vector<std::pair<char const *, bool>> const rules {
        { "hotRight", editor->canAddHotWaterRightOutletStep() },
        { "hotLeft", editor->canAddHotWaterLeftOutletStep() },
        { "still", editor->canAddColdWaterStillStep() },
        { "co2", editor->canAddColdWaterCO2Step() },
        { "left", editor->canAddLeftOutletStep() },
        { "right", editor->canAddRightOutletStep() },
        { "separate", editor->canAddHotWaterSeparateOutletStep() },
    };
    for (auto const &rule : rules) {
        if (rule.second)
            allowed << QLatin1String(rule.first);
    }
    return allowed;
}

} // namespace tst_beverageseditorsteps

using namespace tst_beverageseditorsteps;

// Needed for addColumn() and QFETCH with these types, and placed outside any function and ahead of
// the first use.
Q_DECLARE_METATYPE(Step::PreparationStepType)
Q_DECLARE_METATYPE(QList<StepPlan>)

// The editor's operations on the selected recipe's steps, on a loaded catalogue and on recipes built in memory (steps
// are edited in memory): selection, deletion with the customisations it prunes, copies, the water-step rules over
// hardware settings and pumps, ingredients, dose units, single-step tests, the pickers' lists and the step holder.
class TestBeveragesEditorSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectStep();
    void selectStepRefusals();
    void deletePruning_data();
    void deletePruning();
    void deleteRefusals();
    void deleteSelectedStep();
    void constructStep_data();
    void constructStep();
    void waterStepRules_data();
    void waterStepRules();
    void ingredients();
    void doseUnits();
    void erogateTestStep_data();
    void erogateTestStep();
    void choiceLists();
    void holderFollowsDeletedStep();

private:
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    TestCoreSettings *settings() const { return m_fixture->managerFixture()->core().settings(); }
    // Returns the cached canister for the id; the test class keeps ownership.
    Canister *canister(Canister::LogicalCanisterId id);
    Pump *stepPump(IO::LogicalPumpId id);
    // A recipe of the planned steps, with the customisations, selected in the editor.
    Recipe *buildRecipe(QList<StepPlan> const &plan, QList<int> const &customizations = {});
    // The edited machine's pumps replaced by these (logical id, output, mixer output); the flags follow.
    void setMachinePumps(QList<std::tuple<IO::LogicalPumpId, IO::InputsOutputsUUID, IO::InputsOutputsUUID>> const &);

    // Holds the one opened catalogue; editor() and settings() go through it without a check.
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
    // The recipe selected by buildRecipe(). The editor gets a raw pointer to it, so it has to be
    // deselected before this is reset or replaced.
    std::unique_ptr<Recipe> m_recipe;
    // Owners of the canisters handed to ingredients as raw pointers. They stay for the life of the
    // test object, so no ingredient is left with a dead canister when one recipe replaces another.
    std::map<int, std::unique_ptr<Canister>> m_canisters;
    // The same for the pumps given to steps. These are separate objects from the pumps that
    // setMachinePumps() adds to the machine.
    std::map<int, std::unique_ptr<Pump>> m_pumps;
};

void TestBeveragesEditorSteps::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
    // Steps are edited in memory: one catalogue serves every case.
    QVERIFY(m_fixture->open(QStringLiteral("Steps"), stepsGroup()));
}

// Drops the recipe and step selection, so a test that expects "nothing selected" can rely on it
// from its first line.
void TestBeveragesEditorSteps::init()
{
    editor()->selectRecipe(nullptr);
    editor()->selectPreparationStep(nullptr);
}

// The order counts: the editor must let go of recipe and step before m_recipe destroys them, and
// deferred deletions are delivered after that. The settings are shared by all tests, so a flag
// left on would change the water rules or the squeeze levels of the next case.
void TestBeveragesEditorSteps::cleanup()
{
    editor()->selectRecipe(nullptr);
    editor()->selectPreparationStep(nullptr);
    m_recipe.reset();
    releaseDeferred();
    settings()->m_allowHotWaterWithAnyStep = false;
    settings()->m_allowColdWaterWithAnyStep = false;
    settings()->m_allowLeftOutletStepAlways = false;
    settings()->m_allowRightOutletStepAlways = false;
    settings()->editorAllowsLeftOutletStep = false;
    settings()->hasTwoSqueezeLevels = false;
}

// The in-memory recipe is destroyed before the fixture that owns the editor it was selected in.
void TestBeveragesEditorSteps::cleanupTestCase()
{
    m_recipe.reset();
    m_fixture.reset();
}

// Creates the canister at the first request and returns the same object afterwards, so two steps
// planned with the milk canister share one.
Canister *TestBeveragesEditorSteps::canister(Canister::LogicalCanisterId id)
{
    auto &slot = m_canisters[id];
    if (!slot)
        slot = makeTestCanister(id, IO::IOSoluble1Output);
    return slot.get();
}

// Works like canister(): one pump for each logical id, made on demand and kept in the map.
Pump *TestBeveragesEditorSteps::stepPump(IO::LogicalPumpId id)
{
    auto &slot = m_pumps[id];
    if (!slot)
        slot = makeTestPump(id);
    return slot.get();
}

// Builds the steps in plan order, so an index in the plan is also the step's index in the recipe.
// A refused ingredient or step gives null, and callers have to check for it; in that case the
// unfinished recipe stays in m_recipe but is not selected.
Recipe *TestBeveragesEditorSteps::buildRecipe(QList<StepPlan> const &plan, QList<int> const &customizations)
{
    // Assigning m_recipe destroys the previous recipe, so the editor must not point to it any
    // more.
    editor()->selectRecipe(nullptr);
    m_recipe = std::make_unique<Recipe>();
    for (StepPlan const &planned : plan) {
        Step *step = newStep(planned.type);
        for (Canister::LogicalCanisterId id : planned.canisters) {
            // On refusal the step still belongs to this function, as no recipe has taken it, so it
            // is deleted here before returning.
            if (!step->addIngredient(ingredientTypeOf(planned.type))) {
                delete step;
                return nullptr;
            }
            // addIngredient() returns a success flag and not the object; the new ingredient is the
            // last in the list.
            AbstractIngredient *ingredient = step->ingredients().constLast();
            ingredient->setCanisterId(id);
            ingredient->setCanister(canister(id));
        }
        // A recipe may refuse a step because of those already in it, which is why waterStepRules()
        // assigns pumps after building.
        if (!m_recipe->addPreparationStep(step)) {
            delete step;
            return nullptr;
        }
    }
    for (int type : customizations)
        m_recipe->addCustomization(newCustomization(Customization::CustomizationType(type)));
    // Selected last, when steps and customisations are complete, so the editor sees a finished
    // recipe.
    editor()->selectRecipe(m_recipe.get());
    return m_recipe.get();
}

// Replaces the pumps of the one machine that all tests share. cleanup() does not put the old ones
// back, so a test that depends on the machine's pumps has to call this itself, as each row of
// waterStepRules() does.
void TestBeveragesEditorSteps::setMachinePumps(
    QList<std::tuple<IO::LogicalPumpId, IO::InputsOutputsUUID, IO::InputsOutputsUUID>> const &pumps)
{
    PhysicalMachine *machine = editor()->physicalMachine();
    for (Pump *pump : machine->pumpsByLogicalId())
        machine->deletePump(pump);
    // Completes deferred deletions before new pumps come in, since these may use the same logical
    // ids.
    releaseDeferred();
    for (auto const &entry : pumps) {
        // Logical id, output and mixer output come from the entry and decide the rules under test;
        // the other arguments are the same for every pump.
        machine->addPump(
            new Pump(std::get<0>(entry), QStringLiteral("pump %1").arg(int(std::get<0>(entry))), std::get<1>(entry),
                Pump::SolubWithSolubBoilerCycle, std::get<2>(entry), 10, 20, IO::InstantBoiler, Pump::Orange));
    }
    // The settings may have changed since the last pump change.
    editor()->loadPumps();
}

// Selection

void TestBeveragesEditorSteps::selectStep()
{
    auto *recipe = qobject_cast<Recipe *>(editor()->recipes()->at(0));
    QVERIFY(recipe);
    // The test takes the step at index 1, a position where a lookup that just returned the first
    // step would be caught.
    QVERIFY(recipe->preparationStepsConst().size() > 2);
    QVERIFY(editor()->selectRecipe(recipe));
    Step *second = recipe->preparationStepsConst().at(1);
    // The lookup by id needs a stored step, as steps not yet stored carry -1.
    QVERIFY(second->dbId() >= 0);

    QSignalSpy selected(editor(), &BeveragesEditor::selectedStepChanged);
    LogCatcher log;
    QVERIFY(editor()->selectPreparationStep(second->dbId()));
    QCOMPARE(editor()->selectedStep(), second);
    // The wizard helper must follow the selection, since it holds its own pointer to the step and
    // has a mode of its own.
    QCOMPARE(editor()->stepWizardHelper()->step(), second);
    QCOMPARE(editor()->stepWizardHelper()->mode(), StepWizardHelper::StepEditionMode);
    QCOMPARE(selected.count(), 1);
    QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::selectPreparationStep(AbstractPreparationStep*) "
                                        ": Selected preparation step \"%1\" (# %2 )")
                             .arg(second->description())
                             .arg(second->dbId()),
        LogLevel::Debug));

    // Null: nothing selected, the wizard still edits, without a step.
    QVERIFY(editor()->selectPreparationStep(nullptr));
    QCOMPARE(editor()->selectedStep(), nullptr);
    QCOMPARE(editor()->stepWizardHelper()->step(), nullptr);
    QCOMPARE(editor()->stepWizardHelper()->mode(), StepWizardHelper::StepEditionMode);
    // Clearing the selection counts as a change: one signal for the step and one for null.
    QCOMPARE(selected.count(), 2);
    QVERIFY(log.contains(QStringLiteral(": Resetted selected preparation step"), LogLevel::Debug));

    // Selecting another recipe drops the step.
    QVERIFY(editor()->selectPreparationStep(second));
    QVERIFY(editor()->selectRecipe(qobject_cast<Recipe *>(editor()->recipes()->at(1))));
    // The step belongs to the recipe that has just been left, so keeping it selected would let
    // edits reach a recipe that is no longer current.
    QCOMPARE(editor()->selectedStep(), nullptr);
}

void TestBeveragesEditorSteps::selectStepRefusals()
{
    auto *recipe = qobject_cast<Recipe *>(editor()->recipes()->at(0));
    QVERIFY(recipe);
    // The id of a step that exists in the catalogue, so the refusals below are due to the recipe
    // selection and not to a wrong id.
    int const knownId = recipe->preparationStepsConst().first()->dbId();
    LogCatcher log;

    // No recipe: even a known id is refused.
    QVERIFY(!editor()->selectPreparationStep(knownId));
    QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::selectPreparationStep(int) Can't select a step without "
                                        "having previously selecting a recipe."),
        LogLevel::Error));

    // A step of another recipe is not found in the selected one.
    QVERIFY(editor()->selectRecipe(qobject_cast<Recipe *>(editor()->recipes()->at(1))));
    // Something is selected before the failing calls, so that the test can see whether a refusal
    // disturbs it.
    QVERIFY(editor()->selectPreparationStep(editor()->selectedRecipe()->preparationStepsConst().first()));
    QSignalSpy selected(editor(), &BeveragesEditor::selectedStepChanged);
    QVERIFY(!editor()->selectPreparationStep(knownId));
    QVERIFY(!editor()->selectPreparationStep(-1));
    QVERIFY(log.contains(
        QStringLiteral("bool BeveragesEditor::selectPreparationStep(int) Step id %1 not exits.").arg(knownId),
        LogLevel::Error));
    // A refused id leaves the current step alone and sends no signal.
    QCOMPARE(selected.count(), 0);
    QCOMPARE(editor()->selectedStep(), editor()->selectedRecipe()->preparationStepsConst().first());
}

// Deletion and the customisations it prunes

void TestBeveragesEditorSteps::deletePruning_data()
{
    // The column "removed" is the index of the deleted step in the plan, and "kept" lists the
    // customisation types that must survive, in their original order.
    QTest::addColumn<QList<StepPlan>>("plan");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QList<int>>("customizations");
    QTest::addColumn<QList<int>>("kept");

    // Strength and water quantity depend on a coffee step; Milk is there to show that a coffee
    // step's removal does not touch it.
    QList<int> const coffee { Customization::CoffeeStrength, Customization::CoffeeWaterQuantity, Customization::Milk };
    QTest::newRow("only espresso step") << QList<StepPlan> { { Step::EspressoPreparation, {} },
        { Step::InstantPreparation, { Canister::MilkCanister } } }
                                        << 0 << coffee << QList<int> { Customization::Milk };
    // No step supplies milk here, yet Milk stays: removing a coffee step prunes the coffee
    // customisations and no others.
    QTest::newRow("only fresh-brew step")
        << QList<StepPlan> { { Step::EspressoFBPreparation, {} } } << 0 << coffee << QList<int> { Customization::Milk };
    // The fresh-brew step left behind counts as a coffee step too, so nothing is pruned.
    QTest::newRow("one of two espresso steps")
        << QList<StepPlan> { { Step::EspressoPreparation, {} }, { Step::EspressoFBPreparation, {} } } << 0 << coffee
        << coffee;
    // This espresso kind does not start the coffee pruning, even as the only step of the recipe.
    QTest::newRow("tossani espresso step prunes nothing")
        << QList<StepPlan> { { Step::EspressoTossaniPreparation, {} } } << 0 << coffee << coffee;

    QList<int> const sugar { Customization::Sugar, Customization::CoffeeStrength };
    // Sugar goes with the last sugar source, while CoffeeStrength is left alone although the list
    // held both.
    QTest::newRow("last dry sugar") << QList<StepPlan> { { Step::DrySugarPreparation, { Canister::SugarCanister } },
        { Step::EspressoPreparation, {} } }
                                    << 0 << sugar << QList<int> { Customization::CoffeeStrength };
    // What counts is the sugar canister and not the kind of step: the syrup step still draws from
    // it, so Sugar stays.
    QTest::newRow("dry sugar, sugar left elsewhere")
        << QList<StepPlan> { { Step::DrySugarPreparation, { Canister::SugarCanister } },
               { Step::SyrupPreparation, { Canister::SugarCanister } } }
        << 0 << sugar << sugar;

    // Nine types: eight that an instant step's removal can prune, and CoffeeStrength, which must
    // stay.
    QList<int> const instant { Customization::Sugar, Customization::Milk, Customization::MilkFourSteps,
        Customization::Chocolate, Customization::Soup, Customization::Tea, Customization::InstantCoffee,
        Customization::InstantPowderStrength, Customization::CoffeeStrength };
    QTest::newRow("last instant step") << QList<StepPlan> {
        { Step::InstantPreparation, { Canister::MilkCanister, Canister::ChocolateCanister } },
        { Step::EspressoPreparation, {} }
    } << 0 << instant << QList<int> { Customization::CoffeeStrength };
    // Milk, chocolate and tea are still drawn by syrup steps and keep their customisations. Soup
    // has no source left, and InstantPowderStrength goes because it needs an instant step and not
    // just the ingredients.
    QTest::newRow("last instant step, instant-like ingredients elsewhere")
        << QList<StepPlan> { { Step::InstantPreparation, { Canister::MilkCanister } },
               { Step::SyrupPreparation, { Canister::MilkCanister } },
               { Step::SyrupPreparation, { Canister::ChocolateCanister } },
               { Step::SyrupPreparation, { Canister::TeaCanister } } }
        << 0
        << QList<int> { Customization::InstantPowderStrength, Customization::Milk, Customization::Chocolate,
               Customization::Tea, Customization::Soup }
        << QList<int> { Customization::Milk, Customization::Chocolate, Customization::Tea };
    // Index 1 removes the chocolate and tea step. The remaining milk step keeps Milk,
    // MilkFourSteps and InstantPowderStrength; Sugar, Chocolate, Soup, Tea and InstantCoffee have
    // no source left and go.
    QTest::newRow("one of two instant steps")
        << QList<StepPlan> { { Step::InstantPreparation, { Canister::MilkCanister } },
               { Step::InstantPreparation, { Canister::ChocolateCanister, Canister::TeaCanister } } }
        << 1 << instant
        << QList<int> { Customization::Milk, Customization::MilkFourSteps, Customization::InstantPowderStrength,
               Customization::CoffeeStrength };
    // Even with customisations that nothing in the recipe supplies, removing a water step does not
    // start a clean-up.
    QTest::newRow("water step prunes nothing")
        << QList<StepPlan> { { Step::WaterOnlyPreparation, {} } } << 0 << instant << instant;
}

void TestBeveragesEditorSteps::deletePruning()
{
    QFETCH(QList<StepPlan>, plan);
    QFETCH(int, removed);
    QFETCH(QList<int>, customizations);
    QFETCH(QList<int>, kept);
    Recipe *recipe = buildRecipe(plan, customizations);
    QVERIFY(recipe);
    // Confirms the starting list, so that a later difference comes from the deletion and not from
    // the way the recipe was built.
    QCOMPARE(customizationTypes(recipe), customizations);
    // A QPointer turns null when the step is destroyed, which the last line uses.
    QPointer<Step> step = recipe->preparationStepAt(removed);
    QVERIFY(step);
    int const stepCount = recipe->stepCount();

    LogCatcher log;
    QVERIFY(editor()->deleteCurrentRecipeStep(step));
    QCOMPARE(recipe->stepCount(), stepCount - 1);
    QVERIFY(!recipe->preparationStepsConst().contains(step.data()));
    QCOMPARE(customizationTypes(recipe), kept);
    // For the row "last instant step" that is 1 + (9 - 1) = 9 lines. It shows that each pruned
    // customisation is reported once.
    QCOMPARE(log.count(QStringLiteral("is going to be removed")),
        1 + int(customizations.size() - kept.size())); // the step and each pruned customisation
    // The recipe has to be marked as changed, or a later save could pass over the deletion.
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
    releaseDeferred();
    // The deletion may be deferred, so the step is checked after the pending deletions have been
    // delivered.
    QVERIFY(!step);
}

void TestBeveragesEditorSteps::deleteRefusals()
{
    Recipe *recipe = buildRecipe({ { Step::EspressoPreparation, {} } }, { Customization::CoffeeStrength });
    QVERIFY(recipe);
    LogCatcher log;
    QVERIFY(!editor()->deleteCurrentRecipeStep(nullptr));
    QVERIFY(log.contains(
        QStringLiteral(
            "bool BeveragesEditor::deleteCurrentRecipeStep(AbstractPreparationStep*) : Step to delete is null"),
        LogLevel::Error));

    // A step of no recipe: refused, the customisations untouched.
    std::unique_ptr<Step> stranger(newStep(Step::EspressoPreparation));
    // The step is owned by the unique_ptr here, so a refusal must not delete it. The selected
    // recipe also holds an espresso step and CoffeeStrength, so pruning before the refusal would
    // show.
    QVERIFY(!editor()->deleteCurrentRecipeStep(stranger.get()));
    QVERIFY(log.contains(QStringLiteral(": Failed delete preparation step"), LogLevel::Error));
    QCOMPARE(customizationTypes(recipe), QList<int> { Customization::CoffeeStrength });
    QCOMPARE(recipe->stepCount(), 1);

    editor()->selectRecipe(nullptr);
    // The recipe still lives in m_recipe after being deselected, so its step is a valid pointer
    // and the refusal is due to the selection alone.
    QVERIFY(!editor()->deleteCurrentRecipeStep(recipe->preparationStepAt(0)));
    QVERIFY(log.contains(QStringLiteral(": Current recipe is null"), LogLevel::Error));
    QCOMPARE(recipe->stepCount(), 1);
}

void TestBeveragesEditorSteps::deleteSelectedStep()
{
    Recipe *recipe = buildRecipe(
        { { Step::EspressoPreparation, {} }, { Step::WaterOnlyPreparation, {} } }, { Customization::CoffeeStrength });
    QVERIFY(recipe);
    LogCatcher log;
    // buildRecipe() selects the recipe but no step, so there is nothing to delete yet.
    QVERIFY(!editor()->deleteSelectedStep());
    QVERIFY(log.contains(
        QStringLiteral("bool BeveragesEditor::deleteSelectedStep() m_selectedStep is NULL"), LogLevel::Error));

    Step *espresso = recipe->preparationStepAt(0);
    QVERIFY(editor()->selectPreparationStep(espresso));
    QSignalSpy selected(editor(), &BeveragesEditor::selectedStepChanged);
    // The selection is cleared before the step goes.
    connect(editor(), &BeveragesEditor::selectedStepChanged, this,
        [&] { QVERIFY(recipe->preparationStepsConst().contains(espresso)); });
    QVERIFY(editor()->deleteSelectedStep());
    // The lambda refers to locals of this function, so it must be disconnected before they go out
    // of scope; the editor outlives the test.
    disconnect(editor(), &BeveragesEditor::selectedStepChanged, this, nullptr);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(editor()->selectedStep(), nullptr);
    QCOMPARE(recipe->stepCount(), 1);
    // Deleting through the selection prunes as well: the water step that remains is no coffee
    // step, so CoffeeStrength is gone.
    QVERIFY(recipe->customizations().isEmpty());
    QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::deleteSelectedStep() Going to delete step")));
}

// Copies

void TestBeveragesEditorSteps::constructStep_data()
{
    // Covers each kind with the class its copy must have. The two last rows are kinds that
    // newStep() puts on a water step's object, so the copy has to be refused by type and not by
    // class.
    QTest::addColumn<Step::PreparationStepType>("type");
    QTest::addColumn<int>("ingredients");
    QTest::addColumn<QString>("copyClass"); // empty: no copy

    QTest::newRow("dry sugar") << Step::DrySugarPreparation << 1 << "DrySugarPreparationStep";
    QTest::newRow("espresso") << Step::EspressoPreparation << 1 << "EspressoPreparationStep";
    QTest::newRow("fresh brew") << Step::EspressoFBPreparation << 1 << "EspressoPreparationStep";
    QTest::newRow("tossani") << Step::EspressoTossaniPreparation << 1 << "EspressoPreparationStep";
    QTest::newRow("instant, two ingredients") << Step::InstantPreparation << 2 << "InstantPreparationStep";
    QTest::newRow("water only") << Step::WaterOnlyPreparation << 0 << "WaterOnlyPreparationStep";
    QTest::newRow("tea brewer") << Step::TeaBrewerPreparation << 0 << "TeapreparationStep";
    QTest::newRow("syrup") << Step::SyrupPreparation << 1 << "SyrupPreparationStep";
    QTest::newRow("milk steam") << Step::MilkSteamPreparation << 0 << QString();
    QTest::newRow("invalid") << Step::InvalidPreparation << 0 << QString();
}

void TestBeveragesEditorSteps::constructStep()
{
    QFETCH(Step::PreparationStepType, type);
    QFETCH(int, ingredients);
    QFETCH(QString, copyClass);
    std::unique_ptr<Step> source(newStep(type));
    source->setDescription(QStringLiteral("source step"));
    // Ids 41 for the step and 42 upwards for its ingredients make the source look stored, so a
    // copied id would show up in the copy.
    source->setDbId(41);
    for (int i = 0; i < ingredients; ++i) {
        QVERIFY(source->addIngredient(ingredientTypeOf(type)));
        source->ingredients().constLast()->setDbId(42 + i);
    }
    // Owns the copy and deletes it at the end of the function.
    QObject parent;
    LogCatcher log;
    QPointer<Step> copy = editor()->constructStep(source.get(), &parent);
    if (copyClass.isEmpty()) {
        QVERIFY(!copy);
        QVERIFY(log.contains(QStringLiteral("AbstractPreparationStep* BeveragesEditor::constructStep(const "
                                            "AbstractPreparationStep*, QObject*) const : Invalid preparation step type "
                                            "\"%1\" for step \"source step\"")
                                 .arg(source->readableType()),
            LogLevel::Error));
        return;
    }
    QVERIFY(copy);
    // The class name is compared because type() alone would not reveal a copy made with the wrong
    // class.
    QCOMPARE(copy->metaObject()->className(), qPrintable(copyClass));
    QCOMPARE(copy->parent(), &parent);
    QCOMPARE(copy->type(), type);
    QCOMPARE(copy->description(), QStringLiteral("source step"));
    // The copy starts with no id, as does each of its ingredients, so it does not stand for the
    // rows of its source.
    QCOMPARE(copy->dbId(), -1);
    QCOMPARE(copy->ingredientsCount(), ingredients);
    for (int i = 0; i < ingredients; ++i) {
        // The ingredients have to be new objects. Sharing them would let an edit of the copy reach
        // the source step.
        QVERIFY(copy->ingredients().at(i) != source->ingredients().at(i));
        QCOMPARE(copy->ingredients().at(i)->dbId(), -1);
        QCOMPARE(source->ingredients().at(i)->dbId(), 42 + i);
    }
    QCOMPARE(source->dbId(), 41);
}

// The water steps the wizard may offer

using MachinePumps = QList<std::tuple<IO::LogicalPumpId, IO::InputsOutputsUUID, IO::InputsOutputsUUID>>;
// The alias names the type that setMachinePumps() takes, and the declaration lets it serve as a
// test data column.
Q_DECLARE_METATYPE(MachinePumps)

void TestBeveragesEditorSteps::waterStepRules_data()
{
    // Every row is a machine, a set of flags and a recipe, and the last column holds the names
    // that waterRules() must return, in its order.
    QTest::addColumn<MachinePumps>("pumps");
    QTest::addColumn<QString>("settings"); // hotAny coldAny leftAlways rightAlways leftOverride
    QTest::addColumn<QString>("recipe"); // "-": none selected; else the steps' pump ids, 0 for a step without pump
    QTest::addColumn<QStringList>("allowed");

    // Every water outlet: hot water right and left, a cup-outlet still pump, sparkling water through a mixer.
    MachinePumps const all { { IO::HotWaterPump, IO::IOValveMixer5, IO::IOMixer1 },
        { IO::SecondHotWater, IO::IOValveSecondHotWater, IO::NoInput },
        { IO::ColdWaterStill1, IO::IOValveColdWaterStill1, IO::NoInput },
        { IO::ColdWaterCO2, IO::IOValveColdWaterCO2, IO::IOMixer2 } };
    // No hot or cold water pump at all, for the rules that must do without one.
    MachinePumps const instantOnly { { IO::Instant1Pump, IO::IOValveMixer6, IO::IOMixer3 } };
    // The second hot-water pump elsewhere than its own valve is no left outlet.
    MachinePumps const secondHotWaterElsewhere { { IO::SecondHotWater, IO::IOValveMixer5, IO::IOMixer1 } };
    // Six of the seven names. No row expects "separate", so that rule must answer false in every
    // case.
    QStringList const everyOutlet { "hotRight", "hotLeft", "still", "co2", "left", "right" };

    QTest::newRow("no recipe") << all << ""
                               << "-" << everyOutlet;
    QTest::newRow("recipe without steps") << all << ""
                                          << "" << everyOutlet;
    // An instant step shuts out the right outlet and the cold water steps, leaving just the left
    // outlet and its hot water.
    QTest::newRow("instant step") << all << ""
                                  << "2" << QStringList { "hotLeft", "left" };
    // With no flag set, a hot-water step leaves nothing to add; the flag rows below reuse id 9 so
    // that what they open stands out.
    QTest::newRow("hot-water step") << all << ""
                                    << "9" << QStringList {};
    QTest::newRow("cold still 1 step") << all << ""
                                       << "12" << QStringList { "co2", "right" };
    // The second still pump does not use up the first, so "still" stays offered here, while the
    // row above loses it.
    QTest::newRow("cold still 2 step") << all << ""
                                       << "13" << QStringList { "still", "co2", "right" };
    QTest::newRow("sparkling step") << all << ""
                                    << "15" << QStringList { "still", "right" };
    // A step without a pump closes the hot water and the left outlet, as the cold steps do, but
    // takes up no cold outlet.
    QTest::newRow("step without pump") << all << ""
                                       << "0" << QStringList { "still", "co2", "right" };
    QTest::newRow("second hot-water step") << all << ""
                                           << "11" << QStringList { "left" };
    // With several steps a name must be allowed by each of them: 15 alone leaves still and right,
    // 13 alone leaves still, co2 and right, and both together leave still and right.
    QTest::newRow("sparkling and still 2") << all << ""
                                           << "15,13" << QStringList { "still", "right" };

    // The flag opens both hot-water steps and the right outlet beside a hot-water step, but
    // neither the plain left outlet nor cold water.
    QTest::newRow("hot water with any step") << all << "hotAny"
                                             << "9" << QStringList { "hotRight", "hotLeft", "right" };
    QTest::newRow("hot water with any step, left taken")
        << all << "hotAny"
        << "11" << QStringList { "hotRight", "hotLeft", "left", "right" };
    // The mirror case: both cold steps and the right outlet open beside hot water, and the hot
    // ones stay closed.
    QTest::newRow("cold water with any step") << all << "coldAny"
                                              << "9" << QStringList { "still", "co2", "right" };
    QTest::newRow("left outlet always") << all << "leftAlways"
                                        << "9" << QStringList { "hotLeft", "left" };
    // Differs from the row above in the pump of the step: it is now the second hot-water pump that
    // hotLeft needs, so that one drops out and the plain left outlet remains.
    QTest::newRow("left outlet always, second hot water taken") << all << "leftAlways"
                                                                << "11" << QStringList { "left" };
    // Compared with the unflagged "step without pump" row, the override adds hotLeft and left and
    // changes nothing else.
    QTest::newRow("model's left-outlet override") << all << "leftOverride"
                                                  << "0" << QStringList { "hotLeft", "still", "co2", "left", "right" };
    QTest::newRow("right outlet always") << all << "rightAlways"
                                         << "9" << QStringList { "right" };

    // The plain left outlet is offered even without a water pump, while the names tied to a hot or
    // cold pump disappear.
    QTest::newRow("no water pumps") << instantOnly << ""
                                    << "" << QStringList { "left" };
    // The flag offers hotRight on a machine that has no hot-water pump, but it does not do the
    // same for hotLeft.
    QTest::newRow("no water pumps, hot water with any step") << instantOnly << "hotAny"
                                                             << "2" << QStringList { "hotRight", "left", "right" };
    QTest::newRow("second hot water elsewhere") << secondHotWaterElsewhere << ""
                                                << "" << QStringList { "left" };
    // hotLeft stays closed despite the flag, because the second hot-water pump does not sit on its
    // own valve.
    QTest::newRow("second hot water elsewhere, hot water with any step")
        << secondHotWaterElsewhere << "hotAny"
        << "" << QStringList { "hotRight", "left", "right" };
}

void TestBeveragesEditorSteps::waterStepRules()
{
    QFETCH(MachinePumps, pumps);
    QFETCH(QString, settings);
    QFETCH(QString, recipe);
    QFETCH(QStringList, allowed);
    // Skipping empty parts turns an empty column into no flags at all.
    QStringList const flags = settings.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The fetched column is a local variable also called settings, so the member function needs
    // this->.
    this->settings()->m_allowHotWaterWithAnyStep = flags.contains(QLatin1String("hotAny"));
    this->settings()->m_allowColdWaterWithAnyStep = flags.contains(QLatin1String("coldAny"));
    this->settings()->m_allowLeftOutletStepAlways = flags.contains(QLatin1String("leftAlways"));
    this->settings()->m_allowRightOutletStepAlways = flags.contains(QLatin1String("rightAlways"));
    this->settings()->editorAllowsLeftOutletStep = flags.contains(QLatin1String("leftOverride"));
    // Called after the flags are set, since setMachinePumps() ends with loadPumps(), which has to
    // see the new settings.
    setMachinePumps(pumps);

    // A dash keeps the null selection made by init(), whereas an empty string goes on to build and
    // select a recipe without steps.
    if (recipe != QLatin1String("-")) {
        QList<StepPlan> plan;
        QStringList const ids = recipe.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < ids.size(); ++i)
            plan << StepPlan { Step::WaterOnlyPreparation, {} };
        Recipe *built = buildRecipe(plan);
        QVERIFY(built);
        // Pumps given once the steps are in: a recipe of hot-water steps takes no further step.
        for (int i = 0; i < ids.size(); ++i) {
            // Id 0 means that the step keeps no pump. For "15,13" the first step gets pump 15 and
            // the second pump 13.
            if (int const id = ids.at(i).toInt())
                built->preparationStepAt(i)->setPump(stepPump(IO::LogicalPumpId(id)));
        }
        // Confirms that the recipe took every planned step, so the rules are judged on the full
        // plan.
        QCOMPARE(built->stepCount(), ids.size());
    }
    QCOMPARE(waterRules(editor()), allowed);
}

// Ingredients and dose units

void TestBeveragesEditorSteps::ingredients()
{
    Recipe *recipe
        = buildRecipe({ { Step::InstantPreparation, { Canister::MilkCanister, Canister::ChocolateCanister } },
            { Step::WaterOnlyPreparation, {} } });
    QVERIFY(recipe);
    Step *instant = recipe->preparationStepAt(0);
    Step *water = recipe->preparationStepAt(1);

    QVERIFY(!editor()->canAddIngredient(nullptr));
    // The step starts with two ingredients, so a limit above two is needed for "may add" to be
    // true before the loop fills it.
    QVERIFY(instant->maxIngredientCount() > 2);
    QVERIFY(editor()->canAddIngredient(instant));
    while (instant->ingredientsCount() < instant->maxIngredientCount())
        QVERIFY(instant->addIngredient(AbstractIngredient::InstantPowder));
    QVERIFY(!editor()->canAddIngredient(instant));
    // The limit of a water step is not fixed here; the editor's answer just has to agree with it.
    QCOMPARE(editor()->canAddIngredient(water), water->maxIngredientCount() > 0);

    // Without a selected step nothing is deleted.
    QVERIFY(!editor()->deleteIngredient(0));
    QVERIFY(editor()->selectPreparationStep(instant));
    int const count = instant->ingredientsCount();
    // Gives the second ingredient an id as if it were stored, so that its removal has something to
    // record.
    instant->ingredients().at(1)->setDbId(77);
    // One below and one past the valid indices 0 to count - 1; both are refused without recording
    // an id.
    QVERIFY(!editor()->deleteIngredient(-1));
    QVERIFY(!editor()->deleteIngredient(count));
    QCOMPARE(instant->ingredientsCount(), count);
    QVERIFY(instant->ingredientsIdsToRemove().isEmpty());

    // Watches the ingredient in front of the deleted one, which must be neither moved nor
    // destroyed.
    QPointer<AbstractIngredient> first = instant->ingredients().at(0);
    QVERIFY(editor()->deleteIngredient(1));
    QCOMPARE(instant->ingredientsCount(), count - 1);
    QCOMPARE(instant->ingredients().at(0), first.data());
    // The id of the deleted ingredient is kept by the step, since the object that carried it
    // leaves the list.
    QCOMPARE(instant->ingredientsIdsToRemove(), QList<int> { 77 });
    QVERIFY(editor()->canAddIngredient(instant));
}

void TestBeveragesEditorSteps::doseUnits()
{
    QCOMPARE(editor()->ingredientDoseUnit(), QStringLiteral("ml"));
    QCOMPARE(editor()->waterDoseUnit(), QStringLiteral("ml"));
    // The setters answer whether the value changed, so setting the current unit gives false.
    QVERIFY(!editor()->setIngredientDoseUnit(QStringLiteral("ml")));
    QVERIFY(editor()->setIngredientDoseUnit(QStringLiteral("g")));
    QVERIFY(!editor()->setIngredientDoseUnit(QStringLiteral("g")));
    QCOMPARE(editor()->ingredientDoseUnit(), QStringLiteral("g"));
    // The two units are independent: changing the ingredient's unit leaves the water's at ml.
    QCOMPARE(editor()->waterDoseUnit(), QStringLiteral("ml"));
    QVERIFY(editor()->setWaterDoseUnit(QStringLiteral("pulses")));
    QCOMPARE(editor()->waterDoseUnit(), QStringLiteral("pulses"));
    // Puts both units back, as the editor is shared by all tests and cleanup() does not touch
    // them.
    QVERIFY(editor()->setIngredientDoseUnit(QStringLiteral("ml")));
    QVERIFY(editor()->setWaterDoseUnit(QStringLiteral("ml")));
}

// Single-step tests

void TestBeveragesEditorSteps::erogateTestStep_data()
{
    QTest::addColumn<Step::PreparationStepType>("type");
    // Tells whether a recipe reaches the dispensing manager, not whether dispensing succeeds; the
    // answer is compared separately.
    QTest::addColumn<bool>("dispensed");
    QTest::newRow("water") << Step::WaterOnlyPreparation << true;
    QTest::newRow("espresso") << Step::EspressoPreparation << true;
    // constructStep() makes no copy of this kind, so there is nothing to hand over.
    QTest::newRow("milk steam") << Step::MilkSteamPreparation << false;
}

void TestBeveragesEditorSteps::erogateTestStep()
{
    QFETCH(Step::PreparationStepType, type);
    QFETCH(bool, dispensed);
    ErogationManager *manager = m_fixture->managerFixture()->machine()->erogationManager();
    Recipe *recipe = buildRecipe({ { type, {} } });
    QVERIFY(recipe);
    Step *step = recipe->preparationStepAt(0);
    step->setDescription(QStringLiteral("tested step"));
    // Remembered because the manager may still hold the recipe of an earlier case; what counts is
    // whether the pointer changes.
    Recipe const *before = manager->currentRecipe();

    LogCatcher log;
    bool const result = editor()->erogateTestStep(step);
    Recipe const *current = manager->currentRecipe();
    if (!dispensed) {
        // Nothing reaches the dispensing manager.
        QVERIFY(!result);
        QCOMPARE(current, before);
        QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::erogateTestStep(AbstractPreparationStep*) const "
                                            ": No step to dispense"),
            LogLevel::Error));
        return;
    }
    // The dispensing manager received a one-step recipe made of a copy of the step; the source stays in its recipe.
    QVERIFY(current);
    QVERIFY(current != before);
    QCOMPARE(current->stepCount(), 1);
    QCOMPARE(current->preparationStepAt(0)->type(), type);
    QCOMPARE(current->preparationStepAt(0)->description(), QStringLiteral("tested step"));
    // A copy must be dispensed because a step belongs to one recipe; handing over the source would
    // take it out of the edited one.
    QVERIFY(current->preparationStepAt(0) != step);
    QCOMPARE(recipe->preparationStepAt(0), step);
    // The answer is the dispensing call's for such a recipe.
    QCOMPARE(result, gCoreEnv->erogateTestRecipeOfType(AbstractErogationProtocol::ErogationTestComplete, recipe));
}

// Choice lists

void TestBeveragesEditorSteps::choiceLists()
{
    // The lists are compared with their order, as a picker may use the index. The parentheses keep
    // the macro from splitting the braces at their commas.
    QCOMPARE(editor()->ingredientsTypes(),
        (QStringList { "NoIngredient", "Invalid", "DrySugar", "Espresso", "InstantPowder", "Syrup" }));
    QCOMPARE(editor()->stepsTypes(),
        (QStringList { "None", "Dry sugar preparation", "Espresso preparation", "Instant preparation" }));
    QStringList const waters = editor()->watersTypes();
    // Too long to spell out, so the size and both ends are checked against the enum's own text
    // conversion.
    QCOMPARE(waters.size(), 46);
    QCOMPARE(waters.first(), Step::waterTypeToString(Step::FreeWaterType));
    QCOMPARE(waters.last(), Step::waterTypeToString(Step::TeaBrewerType));
    QCOMPARE(editor()->currentPressureTypes(), (QStringList { "MediumCurrent", "HighCurrent" }));
    QCOMPARE(editor()->squeezeLevelTypes(), (QStringList { "Low", "Medium", "High" }));
    // The list follows the setting at the next call: with two levels "Medium" is dropped.
    // cleanup() switches the setting off again.
    settings()->hasTwoSqueezeLevels = true;
    QCOMPARE(editor()->squeezeLevelTypes(), (QStringList { "Low", "High" }));
    QCOMPARE(editor()->mixerSpeedsTypes(), (QStringList { "MixerSpeedLow", "MixerSpeedMedium", "MixerSpeedHigh" }));
    QCOMPARE(editor()->powderCyclesTypes(), (QStringList { "CycleUndefined", "CycleDecaf", "CycleRegular" }));
    QCOMPARE(editor()->adjustmentsTypes(),
        (QStringList { "Step Adjustment", "Powder Dosage", "Water Dosage", "Total Quantity" }));
    QCOMPARE(editor()->customizationIcons(), (QStringList { "Strength", "Sugar", "Level", "Milk", "Coffee Strength" }));
    QStringList const currents = editor()->currentsTypes();
    // Two or three entries are both accepted; the property just has to give the same list as the
    // method.
    QVERIFY2(currents.size() == 2 || currents.size() == 3, qPrintable(currents.join(QLatin1Char(','))));
    QCOMPARE(editor()->property("currentsTypes").toStringList(), currents);
    // The two-level setting is still on at this point, so the property must give the short list as
    // well.
    QCOMPARE(editor()->property("squeezeLevelTypes").toStringList(), (QStringList { "Low", "High" }));
}

// The step holder

void TestBeveragesEditorSteps::holderFollowsDeletedStep()
{
    Recipe *recipe = buildRecipe({ { Step::EspressoPreparation, {} }, { Step::WaterOnlyPreparation, {} } });
    QVERIFY(recipe);
    Step *espresso = recipe->preparationStepAt(0);
    Step *water = recipe->preparationStepAt(1);
    QmlPreparationStepHolder holder;
    QSignalSpy changed(&holder, &QmlPreparationStepHolder::stepChanged);

    holder.setStep(water);
    holder.setStep(water);
    // Setting the same step again is no change, so two calls give one signal.
    QCOMPARE(changed.count(), 1);
    // Following another step forgets the first one.
    holder.setStep(espresso);
    QCOMPARE(changed.count(), 2);
    changed.clear();
    // The holder used to follow this step. If the old connection were still there, destroying the
    // step would reset the holder or send a signal.
    QVERIFY(editor()->deleteCurrentRecipeStep(water));
    releaseDeferred();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(holder.step(), espresso);

    // The followed step deleted elsewhere: one change, to null.
    QVERIFY(editor()->deleteCurrentRecipeStep(espresso));
    // The step has left the recipe but its object still exists, so the holder keeps it. It reacts
    // to the destruction, which comes with the deferred deletions in the next line.
    QCOMPARE(holder.step(), espresso);
    releaseDeferred();
    QCOMPARE(holder.step(), nullptr);
    QCOMPARE(changed.count(), 1);
    // The signal carries the new value, so a listener receives null and not a pointer to the
    // destroyed step.
    QCOMPARE(changed.first().first().value<Step *>(), nullptr);
    QCOMPARE(holder.property("step").value<Step *>(), nullptr);
}

// Supplies a main() with a QCoreApplication, which is enough for signals and deferred deletion
// without a GUI.
QTEST_GUILESS_MAIN(TestBeveragesEditorSteps)
#include "tst_beverageseditorsteps.moc"
