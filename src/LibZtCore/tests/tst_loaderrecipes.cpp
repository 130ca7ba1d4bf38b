/*
 * Puts recipe rows into a test database through LoaderRows, or Recipe objects through
 * ConfigurationLoader, then checks what the loader reads back or what the tables hold afterwards.
 * The fixture, the settings and a small machine of pumps and canisters are rebuilt by init()
 * before every data row and released by cleanup(), so tests share no rows. Tests about claiming
 * steps across recipes go through loadAll(), which mirrors the configuration's load order; others
 * call the loader directly. Saved and reloaded objects are compared as text built by links() and
 * describe(). Settings and machine flags must be set before the load that depends on them.
 */
#include "LoaderFixture.h"
#include "LoaderRows.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configuration/PhysicalMachine.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupIngredient.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QPointer>
#include <QTest>

#include <memory>

// Recipes read from the configuration database with their steps in sequence and their ingredients bound to
// canisters, and written back: recipes, steps, ingredients and step links.
class TestLoaderRecipes : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once, ahead of the first init(), so the LogNode singleton already exists
    // when the fixtures are built.
    void initTestCase() { LogNode::instance(); }
    void init();
    void cleanup();

    void parallelFirstSteps_data();
    void parallelFirstSteps();
    void sharedAndUnreachableSteps();
    void canisterBinding_data();
    void canisterBinding();
    void instantPowderOnEspressoStepAndOrphans();
    void espressoDoseRule_data();
    void espressoDoseRule();
    void uuids_data();
    void uuids();
    void saveAndReload_data();
    void saveAndReload();
    void columnRules();
    void refusedSteps_data();
    void refusedSteps();
    void idsAfterRolledBackSharedTransaction();
    void deletes();

private:
    // The configuration's chain: every step and ingredient, every recipe filled from its links.
    QList<Recipe *> loadAll(QList<AbstractPreparationStep *> *unclaimed = nullptr);
    // Inserts a Recipe row with fixed column values and returns its id, which the tests pass on
    // when linking steps.
    int recipe(QString const &name);

    // Declared in the order init() builds them. Implicit destruction runs in reverse, which
    // matches the order in cleanup(), so m_rows goes before the fixture it was built on.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<LoaderFixture> m_fixture;
    std::unique_ptr<LoaderRows> m_rows;
    std::unique_ptr<PhysicalMachine> m_machine;
    // Filled by loadAll() and deleted in cleanup(). loadAll() overwrites the list without deleting
    // the old entries, so call it at most once per test.
    QList<Recipe *> m_recipes;
};

namespace {

// Tables with the columns specific to one kind of step. Columns common to the kinds, such as type,
// uuid and water_speed, are in Preparation_Step under the same id_preparation.
QString const InstantTable = QStringLiteral("Instant_Preparation_Step");
QString const EspressoTable = QStringLiteral("Espresso_Preparation_Step");

// Each step of the recipe in step order: its description and the description of the step it follows.
QStringList links(Recipe const &recipe)
{
    QStringList result;
    // A step with no predecessor gets "-" after the arrow, so a first step A reads "A<--" and a
    // step C that follows A reads "C<-A".
    for (SequenceStep const *entry : recipe.sequence())
        result << entry->step->description() + QStringLiteral("<-")
                + (entry->previous ? entry->previous->step->description() : QStringLiteral("-"));
    return result;
}

// Everything stored of a step and its ingredients, as text.
QString describe(AbstractPreparationStep const *step)
{
    // Two steps count as equal when these texts match, so a new stored property is covered by
    // saveAndReload() only once it is added here. Database ids and the bound canister are left
    // out. A missing uuid is written as "-".
    QStringList parts { QString::number(step->type()), step->description(), QString::number(step->waterType()),
        QString::number(step->initialDelay()), QString::number(step->water()->dose()),
        QString::number(step->water()->speed()), QString::number(step->isEnabled()),
        step->uuidOpt().value_or(QStringLiteral("-")) };
    // The casts add the fields of the concrete class. A step that matches none of them, such as a
    // syrup or dry sugar step, is described by the common fields, its pump and its ingredients.
    if (auto const *instant = qobject_cast<InstantPreparationStep const *>(step))
        parts << QStringLiteral("mixer %1 %2 %3 %4 %5")
                     .arg(instant->mixerTime())
                     .arg(instant->mixerSpeed())
                     .arg(instant->mixerDelay())
                     .arg(instant->mixerAbsoluteMixTime())
                     .arg(instant->waterQueue());
    if (auto const *espresso = qobject_cast<EspressoPreparationStep const *>(step))
        parts << QStringLiteral("espresso %1 %2 %3 %4 %5 %6 %7 %8 %9")
                     .arg(espresso->squeezeEnabled())
                     .arg(espresso->squeezePwmDown())
                     .arg(espresso->squeezePwmRest())
                     .arg(espresso->kPressure())
                     .arg(espresso->preInfusionDose())
                     .arg(espresso->limitTachoValue())
                     .arg(espresso->currentProfile())
                     .arg(espresso->lowPressureDose())
                     .arg(espresso->isDoubleShot());
    if (auto const *tea = qobject_cast<TeapreparationStep const *>(step))
        parts << QStringLiteral("infusion %1").arg(tea->infusionTime());
    // The part is left out when there is no pump, so a step that loses its pump on the way through
    // the database yields a different text.
    if (step->pump())
        parts << QStringLiteral("pump %1").arg(step->pump()->logicalId());
    for (AbstractIngredient const *ingredient : step->ingredients()) {
        // Ingredients appear in list order, so a changed order also counts as a difference. The
        // uuid is filled in last because a percent sign in it could otherwise be taken for a
        // marker by a later arg().
        parts << QStringLiteral("ingredient %1 %2 %3 %4 %5")
                     .arg(ingredient->type())
                     .arg(ingredient->canisterId())
                     .arg(ingredient->storedDose())
                     .arg(ingredient->productId())
                     .arg(ingredient->uuid().value_or(QStringLiteral("-")));
        if (auto const *instant = qobject_cast<InstantIngredient const *>(ingredient))
            parts << QStringLiteral("powder %1 %2 %3 %4")
                         .arg(instant->powderCycle())
                         .arg(instant->powderSteps())
                         .arg(instant->storedPowderSpeed())
                         .arg(instant->storedPowderDelay());
    }
    return parts.join(QLatin1Char(' '));
}

// Only the logical id and the boiler number vary; the rest is filler the tests do not look at. The
// object is heap allocated and handed straight to the machine in init().
Pump *pump(InputsOutputs::LogicalPumpId id, int boiler)
{
    return new Pump(id, QStringLiteral("pump"), InputsOutputs::IOSoluble1Output, Pump::SolubWithSolubBoilerCycle,
        InputsOutputs::IOMixer1, 100, 200, boiler, Pump::Orange);
}

// The product id is set separately because canisterBinding() depends on which canister carries
// which product.
Canister *canister(Canister::LogicalCanisterId id, int productId)
{
    auto *created = new Canister(id, QStringLiteral("canister %1").arg(id), 30, 60, InputsOutputs::IOSoluble2Output,
        Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
    created->setProductId(productId);
    return created;
}

} // namespace

// The order matters: m_rows is built on the fixture, and a failed QVERIFY returns at once, so no
// rows are written through a fixture that is not ready.
void TestLoaderRecipes::init()
{
    m_core = std::make_unique<CoreEnvironmentFixture>();
    m_fixture = std::make_unique<LoaderFixture>();
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
    m_rows = std::make_unique<LoaderRows>(*m_fixture);
    // Several tests count whole tables and expect exact totals, so recipes, steps, ingredients and
    // links have to start out empty.
    QVERIFY(m_rows->clearRecipes());
    m_machine = std::make_unique<PhysicalMachine>();
    m_machine->setHasInstantBoiler(true);
    m_machine->setHasEspressoBoiler(true);
    // Pumps go in before the canisters that name them by logical id. The second argument is the
    // boiler: 0 for the espresso pump, 1 for the others.
    m_machine->addPump(pump(InputsOutputs::Instant1Pump, 1));
    m_machine->addPump(pump(InputsOutputs::EspressoPump, 0));
    m_machine->addPump(pump(InputsOutputs::TeaBrewerPump, 1));
    m_machine->addPump(pump(InputsOutputs::HotWaterPump, 1));
    // Product ids 501 to 505 are distinct, and 999 is used in the tests as a product nobody has.
    // TeaCanister is left out because canisterBinding() needs a logical id without a canister;
    // adding it here would break that row.
    m_machine->addCanister(canister(Canister::ChocolateCanister, 501), InputsOutputs::Instant1Pump);
    m_machine->addCanister(canister(Canister::MilkCanister, 502), InputsOutputs::Instant1Pump);
    m_machine->addCanister(canister(Canister::EspressoCanister, 503), InputsOutputs::EspressoPump);
    m_machine->addCanister(canister(Canister::SugarCanister, 504), InputsOutputs::Instant1Pump);
    m_machine->addCanister(canister(Canister::SyrupVanillaCanister, 505), InputsOutputs::Instant1Pump);
}

void TestLoaderRecipes::cleanup()
{
    // Recipes go first because their steps and ingredients point to pumps and canisters of
    // m_machine. The remaining objects are released in the reverse of their creation order.
    qDeleteAll(m_recipes);
    m_recipes.clear();
    m_machine.reset();
    m_rows.reset();
    m_fixture.reset();
    m_core.reset();
}

int TestLoaderRecipes::recipe(QString const &name)
{
    return m_rows->insert(QStringLiteral("Recipe"),
        { { QStringLiteral("name"), name }, { QStringLiteral("has_cup"), true }, { QStringLiteral("drip_time"), 40 },
            { QStringLiteral("cup_type"), 2 }, { QStringLiteral("cup_drop_turret"), 2 },
            { QStringLiteral("multicup_column"), -1 } });
}

// Loads the steps once into a pool, gives them their ingredients, and then lets the recipes claim
// steps from the pool in load order. A step claimed by an earlier recipe is no longer available to
// a later one, which sharedAndUnreachableSteps() relies on.
QList<Recipe *> TestLoaderRecipes::loadAll(QList<AbstractPreparationStep *> *unclaimedOut)
{
    ConfigurationLoader *loader = m_fixture->loader();
    QList<AbstractPreparationStep *> pool = loader->loadPreparationSteps(m_machine.get());
    loader->fillIngredientInSteps(pool, *m_machine);
    // Copies the list, not the steps: both lists point to the same objects. fillRecipe() takes
    // claimed steps out of this one while the pool stays complete for looking up steps by id.
    QList<AbstractPreparationStep *> unclaimed = pool;
    m_recipes = loader->loadRecipes();
    for (Recipe *loaded : qAsConst(m_recipes)) {
        QMap<int, int> stepLinks = loader->getRecipeStepIds(loaded->dbId());
        ConfigurationLoader::fillRecipe(loaded, stepLinks, pool, unclaimed);
    }
    // What is left here are the steps no recipe took, either because they have no link or because
    // their predecessor is not on the recipe's chain.
    if (unclaimedOut)
        *unclaimedOut = unclaimed;
    return m_recipes;
}

// A and B are both stored without a predecessor. With parallel support both stay first steps;
// without it B is chained behind A. C is stored as following A and keeps that link in both cases.
void TestLoaderRecipes::parallelFirstSteps_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("parallel steps supported") << true << QStringList { "A<--", "B<--", "C<-A" };
    QTest::newRow("no parallel steps") << false << QStringList { "A<--", "B<-A", "C<-A" };
}

void TestLoaderRecipes::parallelFirstSteps()
{
    QFETCH(bool, parallel);
    QFETCH(QStringList, expected);
    // Has to be set before loadAll(), since the setting decides how the stored links are turned
    // into a sequence.
    m_core->settings()->m_hasParallelStepSupport = parallel;
    int const id = recipe(QStringLiteral("Parallel"));
    // The id is kept because C names A as its predecessor in the last argument below. A and B
    // leave that argument out, which makes both of them first steps.
    int const a = m_rows->step(InstantTable, 3, { { QStringLiteral("description"), QStringLiteral("A") } }, id);
    m_rows->step(InstantTable, 3, { { QStringLiteral("description"), QStringLiteral("B") } }, id);
    m_rows->step(InstantTable, 3, { { QStringLiteral("description"), QStringLiteral("C") } }, id, a);
    QList<Recipe *> const recipes = loadAll();
    QCOMPARE(recipes.size(), 1);
    QStringList found = links(*recipes.first());
    // Without parallel support B and C both follow A, and the order between those two is not part
    // of the rule, so the entries are compared as a set. With parallel support the exact order
    // counts.
    if (parallel)
        QCOMPARE(found, expected);
    else
        QCOMPARE(QSet<QString>(found.begin(), found.end()), QSet<QString>(expected.begin(), expected.end()));
}

// Covers two ways a linked step can fail to reach a recipe: S is linked to both recipes but goes
// to the first one loaded, and X follows a step that its recipe does not contain. The second
// recipe therefore ends up empty.
void TestLoaderRecipes::sharedAndUnreachableSteps()
{
    int const first = recipe(QStringLiteral("First"));
    int const second = recipe(QStringLiteral("Second"));
    int const shared = m_rows->step(InstantTable, 3, { { QStringLiteral("description"), QStringLiteral("S") } }, first);
    // Adds the second link by hand, because LoaderRows::step() creates a new step row and here one
    // existing step has to belong to two recipes.
    QVERIFY(m_rows->insert(QStringLiteral("Recipe_link_Preparation"),
                { { QStringLiteral("id_recipe"), second }, { QStringLiteral("id_preparation"), shared } })
        > 0);
    // No recipe id is given, so O has a step row but no link and stays unclaimed.
    int const own = m_rows->step(InstantTable, 3, { { QStringLiteral("description"), QStringLiteral("O") } });
    // Follows a step that is not on the second recipe's chain.
    m_rows->step(InstantTable, 3, { { QStringLiteral("description"), QStringLiteral("X") } }, second, own);

    // Must exist before loadAll(), as the message is logged while the second recipe is being
    // filled.
    LogCatcher log;
    QList<AbstractPreparationStep *> unclaimed;
    QList<Recipe *> const recipes = loadAll(&unclaimed);
    QCOMPARE(links(*recipes.at(0)), QStringList { "S<--" });
    QCOMPARE(links(*recipes.at(1)), QStringList());
    QVERIFY(log.contains(
        QStringLiteral(": Preparation step already used in another recipe, skipping it"), LogLevel::Error));
    // S is missing from the expected list because the first recipe claimed it. Sorting keeps the
    // check independent of the order in which steps were loaded.
    QStringList left;
    for (AbstractPreparationStep const *step : qAsConst(unclaimed))
        left << step->description();
    left.sort();
    QCOMPARE(left, (QStringList { "O", "X" }));
}

// The logical id of the row decides. Product 501 belongs to the chocolate canister, yet a row that
// names the milk canister is bound to milk. An unknown product such as 999 does not prevent
// binding by logical id, and without a canister of that id the ingredient stays unbound.
void TestLoaderRecipes::canisterBinding_data()
{
    QTest::addColumn<int>("canisterId");
    QTest::addColumn<int>("productId");
    QTest::addColumn<int>("expected"); // logical id of the bound canister, 0 for none
    QTest::newRow("by product") << int(Canister::MilkCanister) << 502 << int(Canister::MilkCanister);
    QTest::newRow("product of a canister of another logical id")
        << int(Canister::MilkCanister) << 501 << int(Canister::MilkCanister);
    // The expected 3 is the logical id of ChocolateCanister written as a number, so this row also
    // fails if the enum value changes.
    QTest::newRow("unknown product, by logical id") << int(Canister::ChocolateCanister) << 999 << 3;
    QTest::newRow("no canister of that logical id") << int(Canister::TeaCanister) << 999 << 0;
}

void TestLoaderRecipes::canisterBinding()
{
    QFETCH(int, canisterId);
    QFETCH(int, productId);
    QFETCH(int, expected);
    int const id = recipe(QStringLiteral("Binding"));
    int const step = m_rows->step(InstantTable, 3, {}, id);
    m_rows->ingredient(QStringLiteral("Instant_Ingredient"), step, canisterId, 55,
        { { QStringLiteral("id_canister_product"), productId } });
    QList<Recipe *> const recipes = loadAll();
    QList<AbstractIngredient *> const ingredients = recipes.first()->preparationStepsConst().first()->ingredients();
    QCOMPARE(ingredients.size(), 1);
    // An unbound ingredient returns a null pointer, mapped to 0 below to match the last data row.
    Canister const *bound = ingredients.first()->explicitCanister();
    QCOMPARE(bound ? int(bound->logicalId()) : 0, expected);
}

// Stores an espresso and a powder ingredient on one espresso step. The powder decides what the
// step accepts, so the espresso ingredient is refused, whereas in saveAndReload() a new espresso
// step accepts an espresso ingredient.
void TestLoaderRecipes::instantPowderOnEspressoStepAndOrphans()
{
    int const id = recipe(QStringLiteral("Espresso with milk"));
    int const step = m_rows->step(EspressoTable, 2, {}, id);
    m_rows->ingredient(QStringLiteral("Espresso_Ingredient"), step, Canister::EspressoCanister, 70);
    m_rows->ingredient(QStringLiteral("Instant_Ingredient"), step, Canister::MilkCanister, 30);
    // An ingredient of a step that does not exist.
    m_rows->ingredient(QStringLiteral("Syrup_Ingredient"), 4242, Canister::SyrupVanillaCanister, 10);

    QList<Recipe *> const recipes = loadAll();
    AbstractPreparationStep const *espresso = recipes.first()->preparationStepsConst().first();
    QCOMPARE(espresso->acceptedIngredientType(), AbstractIngredient::InstantPowder);
    QList<AbstractIngredient::IngredientType> types;
    for (AbstractIngredient const *ingredient : espresso->ingredients())
        types << ingredient->type();
    QVERIFY(types.contains(AbstractIngredient::InstantPowder));
    // The orphan is gone; the refused espresso ingredient stays with the loader.
    QList<AbstractIngredient *> const left = m_fixture->loader()->findChildren<AbstractIngredient *>();
    for (AbstractIngredient const *ingredient : left)
        QVERIFY(ingredient->type() != AbstractIngredient::Syrup);
}

// The row stores a dose of 66. It is replaced by 80 on load only when both flags are set; one flag
// alone leaves 66 in place.
void TestLoaderRecipes::espressoDoseRule_data()
{
    QTest::addColumn<bool>("horeca");
    QTest::addColumn<bool>("southEurope");
    QTest::addColumn<int>("dose");
    QTest::newRow("Horeca in southern Europe") << true << true << 80;
    QTest::newRow("Horeca elsewhere") << true << false << 66;
    QTest::newRow("no Horeca") << false << true << 66;
}

void TestLoaderRecipes::espressoDoseRule()
{
    QFETCH(bool, horeca);
    QFETCH(bool, southEurope);
    QFETCH(int, dose);
    // Half of the condition is a property of the machine, the other half a setting. Both have to
    // be in place before loadIngredients(), where the rule is applied.
    m_machine->setHasQ6100Horeca(horeca);
    m_core->settings()->m_hasQ6100SmallSouthEurope = southEurope;
    int const step = m_rows->step(EspressoTable, 2);
    m_rows->ingredient(QStringLiteral("Espresso_Ingredient"), step, Canister::EspressoCanister, 66);
    // The map is keyed by step id, so ingredients can be checked without loading a step or a
    // recipe.
    QMap<int, QList<AbstractIngredient *>> const ingredients = m_fixture->loader()->loadIngredients(m_machine.get());
    QCOMPARE(ingredients.value(step).size(), 1);
    QCOMPARE(ingredients.value(step).first()->storedDose(), dose);
    // No step takes over these ingredients, so the test deletes them itself.
    qDeleteAll(ingredients.value(step));
}

// A text that is empty and a NULL both load as no uuid at all, shown as "-", so callers need to
// test only for a missing value.
void TestLoaderRecipes::uuids_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("identifier") << QVariant(QStringLiteral("4a7c")) << "4a7c";
    QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << "-";
    QTest::newRow("NULL") << QVariant() << "-";
}

void TestLoaderRecipes::uuids()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    int const id = recipe(QStringLiteral("Identified"));
    // The value is put into the statement as text, so a null variant has to become the bare
    // keyword NULL while other values are quoted. No WHERE is needed, as the table holds just this
    // recipe.
    QVERIFY(m_fixture->run(
        { QStringLiteral("UPDATE Recipe SET uuid = %1")
                .arg(stored.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(stored.toString())) }));
    int const step = m_rows->step(InstantTable, 3, { { QStringLiteral("uuid"), stored } }, id);
    m_rows->ingredient(
        QStringLiteral("Instant_Ingredient"), step, Canister::MilkCanister, 20, { { QStringLiteral("uuid"), stored } });
    // Loads a single recipe with its steps and ingredients in one call. The caller owns the
    // result, and m_recipes is not involved.
    std::unique_ptr<Recipe> loaded(m_fixture->loader()->loadAndFillRecipe(id, m_machine.get()));
    QVERIFY(loaded);
    AbstractPreparationStep const *loadedStep = loaded->preparationStepsConst().first();
    QCOMPARE(loaded->uuid().value_or(QStringLiteral("-")), expected);
    QCOMPARE(loadedStep->uuidOpt().value_or(QStringLiteral("-")), expected);
    QCOMPARE(loadedStep->ingredients().first()->uuid().value_or(QStringLiteral("-")), expected);
}

// One row for each step type that saveAndReload() can build. Types the loader refuses to store are
// listed in refusedSteps_data().
void TestLoaderRecipes::saveAndReload_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("dry sugar with its ingredient") << int(AbstractPreparationStep::DrySugarPreparation);
    QTest::newRow("espresso with its ingredient") << int(AbstractPreparationStep::EspressoPreparation);
    QTest::newRow("instant with powder") << int(AbstractPreparationStep::InstantPreparation);
    QTest::newRow("water only") << int(AbstractPreparationStep::WaterOnlyPreparation);
    QTest::newRow("espresso fresh brew") << int(AbstractPreparationStep::EspressoFBPreparation);
    QTest::newRow("tea brewer") << int(AbstractPreparationStep::TeaBrewerPreparation);
    QTest::newRow("syrup with its ingredient") << int(AbstractPreparationStep::SyrupPreparation);
    QTest::newRow("Tossani espresso") << int(AbstractPreparationStep::EspressoTossaniPreparation);
}

// Builds a recipe around one step of the given type, saves it, loads it into new objects and
// compares the two. The loaded copy is then saved again to show that no rows are added.
void TestLoaderRecipes::saveAndReload()
{
    QFETCH(int, type);
    auto recipe = std::make_unique<Recipe>(
        QStringLiteral("Saved"), true, true, 35, Recipe::BigCup, Product::CupFromTurret2, true);
    recipe->setMulticupColumn(3);
    recipe->setAvoidCrossContamination(true);
    recipe->setUuid(QStringLiteral("recipe-uuid"));
    AbstractPreparationStep *step = nullptr;
    AbstractIngredient *ingredient = nullptr;
    switch (AbstractPreparationStep::PreparationStepType(type)) {
    case AbstractPreparationStep::DrySugarPreparation:
        step = new DrySugarPreparationStep();
        ingredient = new DrySugarIngredient(Canister::SugarCanister, 12);
        break;
    // Both types share one class and differ only in the type passed to the constructor. The
    // numbers within each settings call differ, so two printed values that change places between
    // columns alter the text from describe().
    case AbstractPreparationStep::EspressoPreparation:
    case AbstractPreparationStep::EspressoFBPreparation: {
        auto *espresso = new EspressoPreparationStep(AbstractPreparationStep::PreparationStepType(type));
        espresso->setSqueezeSettings(false, 61, 77, 40);
        espresso->setPressureSettings(11, 22, 33);
        espresso->setPreInfusionSettings(14, 25);
        espresso->setLimitTachoVal(321);
        espresso->setCurrentProfile(1);
        espresso->setLowPressureDose(9);
        espresso->setIsDoubleShot(true);
        step = espresso;
        ingredient = new EspressoIngredient(Canister::EspressoCanister, 71);
        break;
    }
    case AbstractPreparationStep::InstantPreparation: {
        auto *instant = new InstantPreparationStep(m_machine->pump(InputsOutputs::Instant1Pump));
        instant->setMixerSettings(120, InstantPreparationStep::MixerSpeed(1), 90, true, 15);
        step = instant;
        auto *powder = new InstantIngredient(Canister::ChocolateCanister, 44);
        powder->setPowderCycle(AbstractPowderIngredient::CycleDecaf);
        powder->setPowderSteps(3);
        powder->setPowderSpeed(250);
        powder->setPowderDelay(120);
        // This is the only case whose ingredient has a uuid; the other ingredients check that a
        // missing one stays missing.
        powder->setUuid(QStringLiteral("ingredient-uuid"));
        ingredient = powder;
        break;
    }
    // No ingredient is created here, so the pointer stays null and the binding block after the
    // switch is skipped.
    case AbstractPreparationStep::WaterOnlyPreparation:
        step = new WaterOnlyPreparationStep(m_machine->pump(InputsOutputs::HotWaterPump), InputsOutputs::HotWaterPump);
        break;
    case AbstractPreparationStep::TeaBrewerPreparation: {
        auto *tea = new TeapreparationStep(m_machine->pump(InputsOutputs::TeaBrewerPump));
        tea->setinfusionTime(45);
        step = tea;
        break;
    }
    case AbstractPreparationStep::SyrupPreparation:
        step = new SyrupPreparationStep();
        ingredient = new SyrupIngredient(Canister::SyrupVanillaCanister, 8);
        break;
    // Of the current data rows only Tossani espresso gets here. A new row without its own case
    // would build a Tossani step as well and then fail the comparison of the stored type.
    default:
        step = new EspressoPreparationStep(AbstractPreparationStep::EspressoTossaniPreparation);
        break;
    }
    // These values are common to every type and are set after the switch, so each case builds only
    // what is special to it.
    step->setDescription(QStringLiteral("Step under test"));
    step->setWaterType(AbstractPreparationStep::MilkType);
    step->setInitialDelay(7);
    step->setWater(130, 60);
    step->setUuid(QStringLiteral("step-uuid"));
    if (ingredient) {
        // Binds the ingredient to the machine's canister of the same logical id, the way a loaded
        // ingredient would be bound.
        ingredient->setCanister(m_machine->canisterByType(ingredient->canisterId()));
        QVERIFY(step->addIngredient(ingredient));
    }
    QVERIFY(recipe->addPreparationStep(step));
    // Some steps may refuse a follower. The recipe takes ownership only when the call succeeds, so
    // a refused follower is deleted here. The later comparison of links() works either way, with
    // one step or with "Follower<-Step under test" as the second entry.
    auto *follower = new InstantPreparationStep(m_machine->pump(InputsOutputs::Instant1Pump));
    follower->setDescription(QStringLiteral("Follower"));
    if (!recipe->addPreparationStep(follower, step))
        delete follower;

    // Saving writes the new ids into the objects themselves, and the queries and the reload below
    // depend on them.
    QVERIFY(m_fixture->loader()->saveRecipe(recipe.get()));
    QVERIFY(recipe->dbId() > 0);
    QVERIFY(step->dbId() > 0);
    QCOMPARE(m_fixture->value(
                 QStringLiteral("SELECT type FROM Preparation_Step WHERE id_preparation = %1").arg(step->dbId())),
        QString::number(type));

    std::unique_ptr<Recipe> loaded(m_fixture->loader()->loadAndFillRecipe(recipe->dbId(), m_machine.get()));
    QVERIFY(loaded);
    // Filling the object from the database must not leave it marked as changed.
    QCOMPARE(loaded->status(), DatabaseObject::NotModified);
    QCOMPARE(loaded->name(), recipe->name());
    QCOMPARE(loaded->cupType(), Recipe::BigCup);
    QCOMPARE(loaded->cupDropFromTurret(), Product::CupFromTurret2);
    QCOMPARE(loaded->dripTimeCS(), 35);
    QCOMPARE(loaded->multicupColumn(), 3);
    QVERIFY(loaded->avoidCrossContamination() && loaded->ownCup() && loaded->hasStirrer());
    QCOMPARE(loaded->uuid(), recipe->uuid());
    QCOMPARE(links(*loaded), links(*recipe));
    AbstractPreparationStep const *reloaded = nullptr;
    for (AbstractPreparationStep const *candidate : loaded->preparationStepsConst()) {
        // Matched by id rather than position, because the follower may be on the chain too.
        if (candidate->dbId() == step->dbId())
            reloaded = candidate;
    }
    QVERIFY(reloaded);
    QCOMPARE(describe(reloaded), describe(step));
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());

    // Saved again, the rows are updated in place.
    QString const counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM Preparation_Step) || '/' || (SELECT COUNT(*) "
                                          "FROM Ingredient) || '/' || (SELECT COUNT(*) FROM Recipe_link_Preparation)");
    // The three totals are joined into one text, for example 2/1/2 for a step with an ingredient
    // and an accepted follower: two steps, one ingredient, two links. A second save that inserted
    // rows would raise one of them.
    QString const before = m_fixture->value(counts);
    QVERIFY(m_fixture->loader()->saveRecipe(loaded.get()));
    QCOMPARE(m_fixture->value(counts), before);
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());
}

// Covers values that are stored differently from what the object holds, then what a repeated save
// does to identifiers and links.
void TestLoaderRecipes::columnRules()
{
    // Both steps are added without a predecessor, and the test expects two links of that kind in
    // the table.
    m_core->settings()->m_hasParallelStepSupport = true;
    Recipe recipe(QStringLiteral("Rules"), false, false, 0, Recipe::SmallCup, Product::CupFromTurret1, false);
    auto *water = new WaterOnlyPreparationStep(nullptr, InputsOutputs::NoPump);
    water->setDescription(QStringLiteral("no pump"));
    // A speed of 0 is written to the database as 1.
    water->setWater(100, 0);
    auto *espresso = new EspressoPreparationStep();
    espresso->setDescription(QStringLiteral("high current"));
    espresso->setCurrentProfile(EspressoPreparationStep::HighCurrent);
    QVERIFY(recipe.addPreparationStep(water, nullptr, false));
    QVERIFY(recipe.addPreparationStep(espresso, nullptr, false));
    QVERIFY(m_fixture->loader()->saveRecipe(&recipe));
    QCOMPARE(
        m_fixture->value(
            QStringLiteral("SELECT water_speed FROM Preparation_Step WHERE id_preparation = %1").arg(water->dbId())),
        QStringLiteral("1"));
    // A step with neither a pump object nor a pump id is stored with logical_id 9.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT logical_id FROM Only_Water_Preparation_Step WHERE id_preparation "
                                             "= %1")
                                  .arg(water->dbId())),
        QStringLiteral("9"));
    // The column holds the current limit that belongs to the profile, not the number of the enum
    // value.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT current_profile FROM Espresso_Preparation_Step WHERE "
                                             "id_preparation = %1")
                                  .arg(espresso->dbId())),
        QString::number(espresso->currentProfileValueLimit()));
    // Two first steps: both links without a previous step.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Recipe_link_Preparation WHERE id_recipe = %1 AND "
                                             "previous_id_preparation IS NULL")
                                  .arg(recipe.dbId())),
        QStringLiteral("2"));
    // Without an identifier the stored one stays.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Recipe SET uuid = 'kept'"),
        QStringLiteral("UPDATE Preparation_Step SET uuid = 'kept'") }));
    QVERIFY(m_fixture->loader()->saveRecipe(&recipe));
    // DISTINCT folds the two steps into one "kept" and UNION ALL adds the recipe's own, giving two
    // entries. If one step had lost its uuid, DISTINCT would return an additional row and the
    // comparison would fail.
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT DISTINCT uuid FROM Preparation_Step UNION ALL SELECT uuid FROM "
                                            "Recipe")),
        (QStringList { "kept", "kept" }));
    // A recipe without steps loses its links.
    recipe.deleteSequence();
    QVERIFY(m_fixture->loader()->saveRecipe(&recipe));
    // Counting the whole table is enough, since this is the only recipe in it.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Recipe_link_Preparation")), QStringLiteral("0"));
}

void TestLoaderRecipes::refusedSteps_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("invalid") << int(AbstractPreparationStep::InvalidPreparation);
    QTest::newRow("milk steam") << int(AbstractPreparationStep::MilkSteamPreparation);
}

// Tries to save a step of a refused type, alone and as part of a recipe. The recipe must fail as a
// whole: no row of it may stay behind and no object may keep an id.
void TestLoaderRecipes::refusedSteps()
{
    QFETCH(int, type);
    Recipe recipe(QStringLiteral("Refused"), false, false, 0, Recipe::SmallCup, Product::CupFromTurret1, false);
    auto *step = new InstantPreparationStep();
    // An ordinary instant step is relabelled, so the type alone is the reason for the refusal.
    step->setType(AbstractPreparationStep::PreparationStepType(type));
    QVERIFY(recipe.addPreparationStep(step));
    QString const counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM Recipe) || '/' || (SELECT COUNT(*) FROM "
                                          "Preparation_Step) || '/' || (SELECT COUNT(*) FROM Recipe_link_Preparation)");
    QString const before = m_fixture->value(counts);
    LogCatcher log;
    QVERIFY(!m_fixture->loader()->savePreparationStep(step));
    QVERIFY(!m_fixture->loader()->saveRecipe(&recipe));
    QVERIFY(log.contains(QStringLiteral("cannot be stored"), LogLevel::Error));
    QCOMPARE(m_fixture->value(counts), before);
    // An id of -1 means not stored. If a failed save left another value, the next save would take
    // the object for an existing row.
    QCOMPARE(recipe.dbId(), -1);
    QCOMPARE(step->dbId(), -1);
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());
}

// Saving inside a shared transaction hands out ids before the outcome is known. After a rollback
// those rows are gone, so the loader has to set the ids of the recipe, the step and the ingredient
// back to -1.
void TestLoaderRecipes::idsAfterRolledBackSharedTransaction()
{
    Recipe recipe(QStringLiteral("Rolled back"), false, false, 0, Recipe::SmallCup, Product::CupFromTurret1, false);
    auto *step = new InstantPreparationStep();
    auto *ingredient = new InstantIngredient(Canister::MilkCanister, 10);
    QVERIFY(step->addIngredient(ingredient));
    QVERIFY(recipe.addPreparationStep(step));
    ConfigurationLoader *loader = m_fixture->loader();
    loader->startSharedTransaction();
    QVERIFY(loader->saveRecipe(&recipe));
    // Confirms that ids really were assigned; without this the checks for -1 after the rollback
    // would prove nothing.
    QVERIFY(recipe.dbId() > 0 && step->dbId() > 0 && ingredient->dbId() > 0);
    // Passing false asks for the rollback, and the call then returns false, which here is the
    // expected result.
    QVERIFY(!loader->finishSharedTransaction(false));
    QCOMPARE(recipe.dbId(), -1);
    QCOMPARE(step->dbId(), -1);
    QCOMPARE(ingredient->dbId(), -1);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Recipe")), QStringLiteral("0"));
    // Saved again, everything is inserted anew.
    QVERIFY(loader->saveRecipe(&recipe));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Ingredient")), QStringLiteral("1"));
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());
}

void TestLoaderRecipes::deletes()
{
    int const id = recipe(QStringLiteral("Deleted"));
    int const step = m_rows->step(InstantTable, 3, {}, id);
    int const ingredient = m_rows->ingredient(QStringLiteral("Instant_Ingredient"), step, Canister::MilkCanister, 5);
    ConfigurationLoader *loader = m_fixture->loader();
    // Removes things from the inside out: the link, the ingredient, the step, and at last the
    // recipe, so that each call is tested on a row that still exists.
    QVERIFY(loader->removeStepFromRecipe(id, step));
    QVERIFY(loader->deleteIngredient(ingredient));
    QVERIFY(loader->deletePreparatationStep(step));
    std::unique_ptr<Recipe> loaded(loader->loadRecipe(id));
    QVERIFY(loaded);
    QVERIFY(loader->deleteRecipe(loaded.get()));
    QCOMPARE(loaded->dbId(), -1);
    // Counts cannot be negative, so a sum of 0 proves that the four tables are empty.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT (SELECT COUNT(*) FROM Recipe) + (SELECT COUNT(*) FROM "
                                             "Preparation_Step) + (SELECT COUNT(*) FROM Ingredient) + (SELECT COUNT(*) "
                                             "FROM Recipe_link_Preparation)")),
        QStringLiteral("0"));
    // A recipe whose row is gone: the statement succeeds.
    Recipe absent;
    absent.setDbId(4242);
    QVERIFY(loader->deleteRecipe(&absent));
    QVERIFY(!loader->deleteRecipe(nullptr));
    // Neither the recipe nor step 77 has a row at this point, yet adding the link succeeds. A
    // previous step of -1 is stored as NULL, which IFNULL turns into a text that can be compared.
    QVERIFY(loader->addStepToRecipe(id, 77, -1));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT IFNULL(previous_id_preparation, 'null') FROM "
                                             "Recipe_link_Preparation WHERE id_preparation = 77")),
        QStringLiteral("null"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLoaderRecipes)
#include "tst_loaderrecipes.moc"
