/*
 * Checks how recipe customisations and their adjustments travel between the SQLite file and the
 * loader's objects. init() gives each test its own environment, a LoaderFixture with its loader
 * and a LoaderRows helper, and cleanup() takes them down in reverse. Load tests write rows
 * directly through customization() and adjustment(), then ask the loader for objects; save tests
 * go the other way and read the tables back with SQL. describe() and names() flatten a recipe into
 * text, so whole recipes compare as string lists and a mismatch shows which value differs.
 * LogCatcher confirms that refused or bounded data is reported.
 */
#include "LoaderFixture.h"
#include "LoaderRows.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configuration/PhysicalMachine.h"
#include "product/RecipeCustomization.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"

#include <QTest>

#include <memory>

// Customisations of recipes: the catalogue, the links to recipes, the four kinds of adjustment with their
// steps and customisations, saved and deleted.
class TestLoaderCustomizations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogNode::instance(); }
    void init();
    void cleanup();

    // QTest pairs a slot with the slot of the same name ending in _data and runs it once per data
    // row, with init() and cleanup() around each of these runs.
    void catalogue_data();
    void catalogue();
    void stepCountBound_data();
    void stepCountBound();
    void adjustmentsOfRecipes();
    void saveAndReload();
    void customizationRowAndLinkTogether();
    void rewriteWithoutRecipe();
    void refusedAdjustments();
    void deletes();

private:
    int customization(int type, QString const &label, QVariantMap values = {});
    int adjustment(QString const &kindTable, int recipe, int customization, QVariantMap const &kind);

    // Declared in the order of creation, so even without cleanup() the members would be destroyed
    // in reverse: rows helper, fixture, environment.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<LoaderFixture> m_fixture;
    std::unique_ptr<LoaderRows> m_rows;
};

namespace {

// The kind, customisation label and values of each adjustment of the recipe, in order.
QStringList describe(Recipe const &recipe)
{
    QStringList lines;
    for (AbstractCustomizationAdjustment const *adjustment : recipe.adjustments()) {
        // The common part prints "none" and "-" for an absent customisation or uuid, so a lost
        // link shows up in the comparison instead of ending in a null dereference.
        QString line
            = QStringLiteral("%1 %2 uuid %3 :")
                  .arg(adjustment->readableType())
                  .arg(adjustment->customization() ? adjustment->customization()->name() : QStringLiteral("none"))
                  .arg(adjustment->uuid().value_or(QStringLiteral("-")));
        // qobject_cast gives null for another class, so an adjustment gets the text of its own
        // kind alone. The step is shown by its description, not by pointer or id, which lets a
        // saved recipe be compared with its reloaded counterpart.
        if (auto const *step = qobject_cast<PreparationStepAdjustment const *>(adjustment))
            line += QStringLiteral(" step %1 at %2 action %3")
                        .arg(step->preparationStep() ? step->preparationStep()->description() : QStringLiteral("none"))
                        .arg(step->addPosition())
                        .arg(step->actionType());
        // A powder row stored with ingredient type 3 and limits 80 and 120 adds "canister 3
        // 80..120".
        if (auto const *powder = qobject_cast<PowderDosageAdjustment const *>(adjustment))
            line += QStringLiteral(" canister %1 %2..%3")
                        .arg(powder->canisterId())
                        .arg(powder->powderDeltaMin())
                        .arg(powder->powderDeltaMax());
        if (auto const *water = qobject_cast<WaterDosageAdjustment const *>(adjustment))
            line += QStringLiteral(" step type %1 %2..%3")
                        .arg(water->stepType())
                        .arg(water->waterDeltaMin())
                        .arg(water->waterDeltaMax());
        // Prints the extreme as the object holds it, which reveals what a NULL column was loaded
        // as.
        if (auto const *total = qobject_cast<TotalQuantityAdjustment const *>(adjustment))
            line += QStringLiteral(" variation %1 extreme %2").arg(total->quantityVariation()).arg(total->extreme());
        lines << line;
    }
    return lines;
}

QStringList names(QList<RecipeCustomization *> const &customizations)
{
    // Keeps the order of the list, so a comparison also checks the sequence of the customisations
    // and not just which ones are present.
    QStringList result;
    for (RecipeCustomization const *customization : customizations)
        result << customization->name();
    return result;
}

} // namespace

// Creates the environment first and the rows helper last, because the helper works on the fixture
// passed to it. A failing check returns from here and QTest then skips the test function, so no
// test runs with a null helper.
void TestLoaderCustomizations::init()
{
    m_core = std::make_unique<CoreEnvironmentFixture>();
    m_fixture = std::make_unique<LoaderFixture>();
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
    m_rows = std::make_unique<LoaderRows>(*m_fixture);
    // The tests count from zero, for instance the single customisation expected by catalogue(), so
    // recipe data already in the fixture's file has to go first.
    QVERIFY(m_rows->clearRecipes());
}

void TestLoaderCustomizations::cleanup()
{
    // The rows helper goes before the fixture it was given. Resetting an empty pointer does
    // nothing, so this also works after an init() that stopped early.
    m_rows.reset();
    m_fixture.reset();
    m_core.reset();
}

int TestLoaderCustomizations::customization(int type, QString const &label, QVariantMap values)
{
    // insert() replaces an existing key, so the type and label given as parameters win over
    // entries of the same name in values.
    values.insert(QStringLiteral("value_type"), type);
    values.insert(QStringLiteral("label"), label);
    // Five steps unless the caller sets a count: catalogue() relies on the 5, stepCountBound()
    // passes its own number.
    if (!values.contains(QStringLiteral("step_count")))
        values.insert(QStringLiteral("step_count"), 5);
    return m_rows->insert(QStringLiteral("Customization"), values);
}

// Stores an adjustment in two tables: the row common to the kinds, then the kind's own row
// pointing to it. The common row has to come first because its new id goes into
// id_customization_adjustment. That common id is also the one returned, and the one
// deleteAdjustment() takes.
int TestLoaderCustomizations::adjustment(
    QString const &kindTable, int recipe, int customizationId, QVariantMap const &kind)
{
    int const id = m_rows->insert(QStringLiteral("Customization_Adjustment"),
        { { QStringLiteral("id_customization"), customizationId }, { QStringLiteral("id_recipe"), recipe } });
    QVariantMap values = kind;
    values.insert(QStringLiteral("id_customization_adjustment"), id);
    m_rows->insert(kindTable, values);
    return id;
}

void TestLoaderCustomizations::catalogue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("uuid");
    QTest::addColumn<bool>("adjustmentRequired");
    QTest::newRow("cup size asking for adjustment") << int(RecipeCustomization::CupSize) << QVariant() << true;
    // The test stores needAdjustment as true for each row, so the false expected here shows that
    // the stored flag is not taken over for this type.
    QTest::newRow("another type keeps false")
        << int(RecipeCustomization::InstantPowderStrength) << QVariant(QStringLiteral("c-uuid")) << false;
    // A stored empty string has to load like NULL, as no uuid at all; the test prints both cases
    // as "-".
    QTest::newRow("empty uuid") << int(RecipeCustomization::CupSize) << QVariant(QString(QLatin1String(""))) << true;
}

void TestLoaderCustomizations::catalogue()
{
    QFETCH(int, type);
    QFETCH(QVariant, uuid);
    QFETCH(bool, adjustmentRequired);
    // The numbers read back below differ from each other (5 steps, 12.5, 4, 6 and 33), so two
    // columns swapped in the loader would be noticed.
    int const id = customization(type, QStringLiteral("Under test"),
        { { QStringLiteral("default_value"), 2 }, { QStringLiteral("hundred_percent_index"), 3 },
            { QStringLiteral("cost_variation"), 12.5 }, { QStringLiteral("line_cost_variation"), 4 },
            { QStringLiteral("parameter"), 1 }, { QStringLiteral("icon_type"), 2 },
            { QStringLiteral("slider_type"), 1 }, { QStringLiteral("alternative_column"), 6 },
            { QStringLiteral("syrupDose"), 33 }, { QStringLiteral("needAdjustment"), true },
            { QStringLiteral("uuid"), uuid } });
    // The loaded customisations become children of this object and are freed with it at the end of
    // the test.
    QObject parent;
    QList<RecipeCustomization *> const loaded = m_fixture->loader()->loadCustomizations(&parent);
    QCOMPARE(loaded.size(), 1);
    RecipeCustomization const *found = loaded.first();
    QCOMPARE(found->parent(), &parent);
    QCOMPARE(found->dbId(), id);
    QCOMPARE(int(found->type()), type);
    QCOMPARE(found->stepsCount(), 5);
    QCOMPARE(found->costVariation(), 12.5f);
    QCOMPARE(found->lineCostVariationInt(), 4);
    QCOMPARE(found->alternativeColumn(), 6);
    QCOMPARE(found->dose(), 33);
    QCOMPARE(found->isAdjustmentRequired(), adjustmentRequired);
    QCOMPARE(
        found->uuid().value_or(QStringLiteral("-")), uuid.toString().isEmpty() ? QStringLiteral("-") : uuid.toString());

    // Loaded without a parent, the object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<RecipeCustomization> single(m_fixture->loader()->loadCustomization(id, nullptr));
    QVERIFY(single);
    QCOMPARE(single->name(), QStringLiteral("Under test"));
    // Just one customisation is stored, so id + 100 names no row and the loader has to answer with
    // null.
    QVERIFY(!m_fixture->loader()->loadCustomization(id + 100, nullptr));
}

// A stored count is bounded by the 8 bits the interface carries, so a crafted row cannot make the loader build
// one choice per step for billions of steps.
void TestLoaderCustomizations::stepCountBound_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<bool>("warned");
    QTest::newRow("editor's range") << qint64(6) << 6 << false;
    QTest::newRow("largest carried") << qint64(255) << 255 << false;
    // This row tells bounding from cutting off the upper bits: the low 8 bits of 256 are 0, while
    // the bounded count is 255. The next row could not, since the low 8 bits of 2147483647 are 255
    // as well.
    QTest::newRow("one above") << qint64(256) << 255 << true;
    QTest::newRow("largest integer") << qint64(2147483647) << 255 << true;
}

void TestLoaderCustomizations::stepCountBound()
{
    QFETCH(qint64, stored);
    QFETCH(int, loaded);
    QFETCH(bool, warned);
    int const id = customization(int(RecipeCustomization::InstantPowderStrength), QStringLiteral("Crafted"),
        { { QStringLiteral("step_count"), stored } });
    // Has to exist before the load, or the warning would be missed.
    LogCatcher catcher;
    std::unique_ptr<RecipeCustomization> single(m_fixture->loader()->loadCustomization(id, nullptr));
    QVERIFY(single);
    QCOMPARE(single->stepsCount(), loaded);
    // The choices must follow the bounded count too; their number is what would grow with a huge
    // stored value.
    QCOMPARE(single->choices().size(), loaded);
    // Comparing with warned checks both directions. For 256 the warning has to name the
    // customisation's id and the stored 256, not the bounded 255; for 6 or 255 steps the message
    // must be absent.
    QVERIFY2(catcher.contains(
                 QStringLiteral("customization %1 \"Crafted\" has %2 steps").arg(id).arg(stored), LogLevel::Warning)
            == warned,
        qPrintable(catcher.messages().join(QLatin1Char('\n'))));

    // Loading the whole catalogue has to apply the same bound as loading one customisation by its
    // id.
    QObject parent;
    QList<RecipeCustomization *> const catalogue = m_fixture->loader()->loadCustomizations(&parent);
    QCOMPARE(catalogue.size(), 1);
    QCOMPARE(catalogue.first()->choices().size(), loaded);
}

// Fills two recipes from hand-written rows, some of which name a customisation that does not
// exist, and compares the outcome as text. The point is which adjustments survive, with which
// values, and who owns the objects afterwards.
void TestLoaderCustomizations::adjustmentsOfRecipes()
{
    int const first = m_rows->insert(QStringLiteral("Recipe"), { { QStringLiteral("name"), QStringLiteral("First") } });
    int const second
        = m_rows->insert(QStringLiteral("Recipe"), { { QStringLiteral("name"), QStringLiteral("Second") } });
    int const strength = customization(RecipeCustomization::InstantPowderStrength, QStringLiteral("Strength"));
    int const size = customization(RecipeCustomization::CupSize, QStringLiteral("Size"));
    // Strength is linked to both recipes and Size to the first alone, which prepares the check on
    // the shared object further down.
    for (int recipe : { first, second })
        m_rows->insert(QStringLiteral("Customization_link_Recipe"),
            { { QStringLiteral("id_recipe"), recipe }, { QStringLiteral("id_customization"), strength } });
    m_rows->insert(QStringLiteral("Customization_link_Recipe"),
        { { QStringLiteral("id_recipe"), first }, { QStringLiteral("id_customization"), size } });
    // A step that only an adjustment uses.
    int const extra = m_rows->step(QStringLiteral("Syrup_Preparation_Step"), 8,
        { { QStringLiteral("description"), QStringLiteral("Extra syrup") } });
    int const missing = 9999;
    // Rows naming a customisation that no longer exists, as a file written without foreign keys holds them.
    QVERIFY(m_fixture->run({ QStringLiteral("PRAGMA foreign_keys = OFF") }));
    adjustment(QStringLiteral("Preparation_Step_Adjustment"), first, strength,
        { { QStringLiteral("id_preparation"), extra }, { QStringLiteral("add_position"), 2 },
            { QStringLiteral("action_type"), 1 } });
    // A water adjustment survives the loss of its customisation and is expected with "none",
    // unlike the powder and quantity rows below that name the same missing id.
    adjustment(QStringLiteral("Water_Dosage_Adjustment"), first, missing,
        { { QStringLiteral("preparation_step_type"), 3 }, { QStringLiteral("water_delta_min"), -10 },
            { QStringLiteral("water_delta_max"), 15 } });
    adjustment(QStringLiteral("Powder_Dosage_Adjustment"), first, strength,
        { { QStringLiteral("ingredient_type"), 3 }, { QStringLiteral("preparation_step_type"), 0 },
            { QStringLiteral("powder_delta_min"), 80 }, { QStringLiteral("powder_delta_max"), 120 } });
    // Dropped when the recipe is filled: no line is expected for it, but an error in the log.
    int const lostPowder = adjustment(QStringLiteral("Powder_Dosage_Adjustment"), first, missing,
        { { QStringLiteral("ingredient_type"), 2 }, { QStringLiteral("powder_delta_min"), 1 },
            { QStringLiteral("powder_delta_max"), 2 } });
    // The NULL extreme is expected to load as 20, as the line for Size in the comparison shows.
    adjustment(QStringLiteral("Total_Quantity_Adjustment"), first, size,
        { { QStringLiteral("quantity_variation"), -1 }, { QStringLiteral("extreme"), QVariant() } });
    // Dropped as well: the first recipe has no expected line with variation 1 and extreme 30.
    adjustment(QStringLiteral("Total_Quantity_Adjustment"), first, missing,
        { { QStringLiteral("quantity_variation"), 1 }, { QStringLiteral("extreme"), 30 } });
    adjustment(QStringLiteral("Total_Quantity_Adjustment"), second, strength,
        { { QStringLiteral("quantity_variation"), 1 }, { QStringLiteral("extreme"), 25 } });

    // Switching enforcement back on does not recheck stored rows, so the dangling ones remain for
    // the loader to meet.
    QVERIFY(m_fixture->run({ QStringLiteral("PRAGMA foreign_keys = ON") }));

    PhysicalMachine machine;
    ConfigurationLoader *loader = m_fixture->loader();
    QList<AbstractPreparationStep *> const pool = loader->loadPreparationSteps(&machine);
    // Lists each step twice. The list has to be empty at the end, which requires that a claimed
    // step is taken out at every occurrence and not just at the first.
    QList<AbstractPreparationStep *> unclaimed = pool + pool;
    // Owns the catalogue at first; filling the recipes moves Strength to a recipe, as the check on
    // its parent shows.
    QObject catalogueParent;
    QList<RecipeCustomization *> const catalogue = loader->loadCustomizations(&catalogueParent);
    QList<Recipe *> recipes = loader->loadRecipes();
    QCOMPARE(recipes.size(), 2);
    // Created after the plain loads, so what it catches comes from filling the recipes.
    LogCatcher log;
    loader->fillCustomizationInRecipes(recipes, catalogue, pool, unclaimed);

    QCOMPARE(names(recipes.at(0)->customizations()), (QStringList { "Strength", "Size" }));
    QCOMPARE(names(recipes.at(1)->customizations()), QStringList { "Strength" });
    // One object shared by both recipes, owned by the last one.
    QCOMPARE(recipes.at(0)->customizations().first(), recipes.at(1)->customizations().first());
    QCOMPARE(recipes.at(1)->customizations().first()->parent(), recipes.at(1));
    // Attaching customisations and adjustments while loading must not count as an edit of the
    // recipe.
    QCOMPARE(recipes.at(0)->status(), DatabaseObject::NotModified);
    // Four lines for the six adjustments stored for this recipe: the powder and quantity rows
    // naming id 9999 are gone, the water row stays.
    QCOMPARE(describe(*recipes.at(0)),
        (QStringList { "Step Adjustment Strength uuid - : step Extra syrup at 2 action 1",
            "Water Dosage none uuid - : step type 3 -10..15", "Powder Dosage Strength uuid - : canister 3 80..120",
            "Total Quantity Size uuid - : variation -1 extreme 20" }));
    QCOMPARE(describe(*recipes.at(1)), QStringList { "Total Quantity Strength uuid - : variation 1 extreme 25" });
    QVERIFY(log.contains(QStringLiteral("not found, required by adjustment  %1").arg(lostPowder), LogLevel::Error)
        || log.contains(QStringLiteral("not found, required by adjustment"), LogLevel::Error));
    QVERIFY(unclaimed.isEmpty());
    // The recipes go first because an adjustment of the first one still points at a step of the
    // pool; the steps are freed separately afterwards.
    qDeleteAll(recipes);
    qDeleteAll(pool);
}

void TestLoaderCustomizations::saveAndReload()
{
    PhysicalMachine machine;
    Recipe recipe(QStringLiteral("Customised"), true, false, 0, Recipe::SmallCup, Product::CupFromTurret1, false);
    auto *step = new InstantPreparationStep();
    step->setDescription(QStringLiteral("Main"));
    QVERIFY(recipe.addPreparationStep(step));
    // Saved before anything else because the customisation and the adjustments below are stored
    // under the recipe's id.
    QVERIFY(m_fixture->loader()->saveRecipe(&recipe));

    // Created as a child of the recipe, which frees it when the test ends.
    auto *strength = new RecipeCustomization(RecipeCustomization::InstantPowderStrength, QStringLiteral("Strength"), 5,
        2, 2, 7.5f, 3, RecipeCustomization::Parameter(0), RecipeCustomization::IconType(0), 1, 4, &recipe);
    strength->setUuid(QStringLiteral("strength-uuid"));
    QVERIFY(m_fixture->loader()->saveCustomization(strength, recipe.dbId()));
    QVERIFY(strength->dbId() > 0);
    // A second save of the link inserts nothing.
    QVERIFY(m_fixture->loader()->saveCustomization(strength, recipe.dbId()));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe")), QStringLiteral("1"));

    // Covers the four kinds, with a second step adjustment that removes and names no step. The
    // code below picks entries by index, 1 for the one without a step and 2 for the powder one, so
    // the static_cast depends on this order.
    QList<AbstractCustomizationAdjustment *> const adjustments { new PreparationStepAdjustment(
                                                                     strength, step, 1, PreparationStepAdjustment::Add),
        new PreparationStepAdjustment(strength, nullptr, 0, PreparationStepAdjustment::Remove),
        new PowderDosageAdjustment(strength, Canister::MilkCanister, 70, 130),
        new WaterDosageAdjustment(strength, AbstractPreparationStep::InstantPreparation, -5, 5),
        new TotalQuantityAdjustment(strength, -1, 40) };
    // Only this one gets a uuid, so the comparison covers a kept uuid as well as absent ones.
    adjustments.at(2)->setUuid(QStringLiteral("powder-uuid"));
    for (AbstractCustomizationAdjustment *created : adjustments) {
        recipe.addCustomizationAdjustment(created);
        QVERIFY(m_fixture->loader()->saveCustomizationAdjustment(created, recipe.dbId()));
        QVERIFY(created->dbId() > 0);
    }
    // Without a step, SQL NULL.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT typeof(id_preparation) FROM Preparation_Step_Adjustment WHERE "
                                             "id_customization_adjustment = %1")
                                  .arg(adjustments.at(1)->dbId())),
        QStringLiteral("null"));
    // Saved again: the kind row is updated in place.
    static_cast<PowderDosageAdjustment *>(adjustments.at(2))->setPowderDeltaMax(140);
    QVERIFY(m_fixture->loader()->saveCustomizationAdjustment(adjustments.at(2), recipe.dbId()));
    // One row with the new maximum reads as 1/140; a second insert instead of an update would read
    // 2/140.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) || '/' || MAX(powder_delta_max) FROM "
                                             "Powder_Dosage_Adjustment")),
        QStringLiteral("1/140"));

    std::unique_ptr<Recipe> loaded(m_fixture->loader()->loadAndFillRecipe(recipe.dbId(), &machine));
    QVERIFY(loaded);
    QCOMPARE(names(loaded->customizations()), QStringList { "Strength" });
    QCOMPARE(loaded->customizations().first()->uuid(), strength->uuid());
    // Both lists are sorted before the comparison: the test asks for the same adjustments, not for
    // the order in which they were created.
    QStringList saved = describe(recipe);
    QStringList reloaded = describe(*loaded);
    saved.sort();
    reloaded.sort();
    QCOMPARE(reloaded, saved);
    QCOMPARE(loaded->status(), DatabaseObject::NotModified);
    QCOMPARE(LoaderRows(*m_fixture).linkCheckFailures(), QStringList());
}

void TestLoaderCustomizations::customizationRowAndLinkTogether()
{
    // The trigger refuses links to recipe 666 alone. The customisation row itself is not refused,
    // so the save fails halfway and has to undo that row.
    QVERIFY(m_fixture->run({ QStringLiteral("CREATE TRIGGER refuse_link BEFORE INSERT ON Customization_link_Recipe "
                                            "WHEN NEW.id_recipe = 666 BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    RecipeCustomization customization(RecipeCustomization::CupSize, QStringLiteral("Size"), 3, 1, 1, 0.f, 0,
        RecipeCustomization::Parameter(0), RecipeCustomization::IconType(0), 0, 0);
    LogCatcher log;
    QVERIFY(!m_fixture->loader()->saveCustomization(&customization, 666));
    QVERIFY(log.contains(QStringLiteral("Failed to save customization !"), LogLevel::Error));
    // A failed save may leave neither a row nor an id behind. At -1 the object still counts as
    // new, and the save below can insert it.
    QCOMPARE(customization.dbId(), -1);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Customization")), QStringLiteral("0"));

    // Same object and same trigger, but the id of a real recipe, so the trigger's condition is
    // false and row and link are both stored.
    int const recipe = m_rows->insert(QStringLiteral("Recipe"), { { QStringLiteral("name"), QStringLiteral("R") } });
    QVERIFY(m_fixture->loader()->saveCustomization(&customization, recipe));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Customization")), QStringLiteral("1"));
    QVERIFY(!m_fixture->loader()->saveCustomization(nullptr, recipe));
    QVERIFY(log.contains(QStringLiteral("customization is NULL !"), LogLevel::Error));
}

// A negative recipe id rewrites the row alone: the real recipe's link stays, no link names the negative id.
void TestLoaderCustomizations::rewriteWithoutRecipe()
{
    int const recipe = m_rows->insert(QStringLiteral("Recipe"), { { QStringLiteral("name"), QStringLiteral("R") } });
    RecipeCustomization customization(RecipeCustomization::Tea, QStringLiteral("Tea"), 3, 1, 1, 0.f, 0,
        RecipeCustomization::Parameter(0), RecipeCustomization::IconType(0), 0, 0);
    QVERIFY(m_fixture->loader()->saveCustomization(&customization, recipe));
    customization.setName(QStringLiteral("Tea rewritten"));
    QVERIFY(m_fixture->loader()->saveCustomization(&customization, -1));
    QCOMPARE(
        m_fixture->value(
            QStringLiteral("SELECT label FROM Customization WHERE id_customization = %1").arg(customization.dbId())),
        QStringLiteral("Tea rewritten"));
    // group_concat joins the ids with commas, so being equal to one id also rules out a second
    // link, such as one to -1.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT group_concat(id_recipe) FROM Customization_link_Recipe")),
        QString::number(recipe));

    // A new row without recipe is stored unlinked.
    RecipeCustomization unlinked(RecipeCustomization::Soup, QStringLiteral("Soup"), 3, 1, 1, 0.f, 0,
        RecipeCustomization::Parameter(0), RecipeCustomization::IconType(0), 0, 0);
    QVERIFY(m_fixture->loader()->saveCustomization(&unlinked, -1));
    QVERIFY(unlinked.dbId() >= 0);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe WHERE "
                                             "id_customization = %1")
                                  .arg(unlinked.dbId())),
        QStringLiteral("0"));
}

void TestLoaderCustomizations::refusedAdjustments()
{
    int const recipe = m_rows->insert(QStringLiteral("Recipe"), { { QStringLiteral("name"), QStringLiteral("R") } });
    // An adjustment without a customisation has nothing to belong to; like a null pointer it has
    // to be refused before a row is written.
    TotalQuantityAdjustment orphan(nullptr, 1, 10);
    QString const rows = QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment");
    LogCatcher log;
    QVERIFY(!m_fixture->loader()->saveCustomizationAdjustment(nullptr, recipe));
    QVERIFY(!m_fixture->loader()->saveCustomizationAdjustment(&orphan, recipe));
    // One error for the null pointer and one for the orphan.
    QCOMPARE(log.count(QStringLiteral("given"), LogLevel::Error), 2);
    QCOMPARE(m_fixture->value(rows), QStringLiteral("0"));
    QCOMPARE(orphan.dbId(), -1);
}

void TestLoaderCustomizations::deletes()
{
    int const recipe = m_rows->insert(QStringLiteral("Recipe"), { { QStringLiteral("name"), QStringLiteral("R") } });
    int const size = customization(RecipeCustomization::CupSize, QStringLiteral("Size"));
    ConfigurationLoader *loader = m_fixture->loader();
    QVERIFY(loader->addCustomizationToRecipe(recipe, size));
    // Linking the same pair again is accepted and adds nothing: the list read next holds the id
    // once.
    QVERIFY(loader->addCustomizationToRecipe(recipe, size));
    QCOMPARE(loader->getCustomizationIds(recipe), QList<int> { size });
    int const total = adjustment(QStringLiteral("Total_Quantity_Adjustment"), recipe, size,
        { { QStringLiteral("quantity_variation"), 1 }, { QStringLiteral("extreme"), 5 } });
    QVERIFY(loader->deleteAdjustment(total));
    // Adds up the row counts of both tables. Neither can be negative, so 0 means that the common
    // row and the kind's row are both gone.
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT (SELECT COUNT(*) FROM Customization_Adjustment) + (SELECT "
                                             "COUNT(*) FROM Total_Quantity_Adjustment)")),
        QStringLiteral("0"));
    // The adjustment is already deleted and the link goes now, so nothing stored by this test
    // refers to the customisation when it is deleted.
    QVERIFY(loader->removeCustomizationFromRecipe(recipe, size));
    QVERIFY(loader->getCustomizationIds(recipe).isEmpty());
    QVERIFY(loader->deleteCustomization(size));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Customization")), QStringLiteral("0"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLoaderCustomizations)
#include "tst_loadercustomizations.moc"
