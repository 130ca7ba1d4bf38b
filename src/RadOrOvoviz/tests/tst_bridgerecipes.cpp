/*
 * Exercises the bridge's recipes accessor on a real group file and compares what the accessor
 * answers, what the loaded configuration holds in memory and what SQL reads back from the file.
 * initTestCase edits the file, reloads it and keeps the ids that the other slots share. Qt Test
 * runs the slots in declaration order and the later ones build on what the earlier ones left, so
 * the deletions stand near the end and the case without a configuration comes last. Failures are
 * provoked with SQLite triggers that refuse one kind of statement; such a case then checks the log
 * line, the untouched rows and the untouched objects.
 */
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GroupRowCopies.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/Bridge.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/Recipes.h"
#include "bridge/products/StepConverter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "kio/products/Recipes.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

using KioRecipes = kio::products::Recipes;
using StepType = KioRecipes::StepType;
using LogicalIngredient = kio::products::Canisters::LogicalIngredient;

// createStep passes its StepType through the data table, where addColumn and QFETCH hold it in a
// QVariant; that needs a declared metatype. The macro has to stand at global scope, outside the
// namespace below.
Q_DECLARE_METATYPE(StepType)

namespace bridgerecipes {

// Returns the exact number of matching lines, so a caller notices a message logged twice as well
// as a missing one. The catcher keeps its lines for its whole life: a second check on the same
// catcher expects the running total, as in createStepRefusedAndFailing, where the same text counts
// 3 and later 4.
int logged(LogCatcher const &log, QString const &text, LogLevel::Level level, LogModule const &module)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : log.lines) {
        // The level has to be equal, so an Error line does not count when a Warning is asked for.
        // The module has to be among those of the line, and the text may stand anywhere in the
        // message.
        if (line.level == level && line.modules.contains(module) && line.message.contains(text))
            ++count;
    }
    return count;
}

// Turns an expected std::invalid_argument into its message, so that a case can compare it. An
// empty result means that the call returned normally; an exception of another type passes through
// and ends the run of the case.
template <typename Call> QString thrown(Call call)
{
    try {
        call();
    } catch (std::invalid_argument const &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// These four wrap plain ints, as SQL and dbId() give them, in the accessor's distinct id types, so
// that a step id cannot be passed where a recipe id belongs. The cast does not reject negative
// numbers: -1 would become 4294967295, an id that is merely unknown.
kio::RecipeDbId rid(int id) { return kio::RecipeDbId(static_cast<std::uint32_t>(id)); }
kio::RecipeStepDbId sid(int id) { return kio::RecipeStepDbId(static_cast<std::uint32_t>(id)); }
kio::RecipeStepIngredientDbId iid(int id) { return kio::RecipeStepIngredientDbId(static_cast<std::uint32_t>(id)); }
kio::ProductDbId pid(int id) { return kio::ProductDbId(static_cast<std::uint32_t>(id)); }

// Keeps order and repetitions of the input, since both are what the reordering cases are about:
// 2,2,3,4 stays a list of four with the repeated id.
std::vector<kio::RecipeStepDbId> stepIds(QList<int> const &ids)
{
    std::vector<kio::RecipeStepDbId> result;
    for (int const id : ids)
        result.push_back(sid(id));
    return result;
}

} // namespace bridgerecipes

using namespace bridgerecipes;

// The recipes accessor on the fixture's group, reshaped so that one recipe serves two beverages, another one
// and the third none, with a step of two ingredients and one canister used twice; its rows judged in the file.
class TestBridgeRecipes : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the cases; when one of its checks fails, Qt Test runs none of them, so they can
    // rely on the ids and the file shape it sets up.
    void initTestCase();
    void cleanupTestCase();

    // The order from here on is part of the test. refusedStores, ingredients and
    // deleteStepOfAnotherRecipe need the instant step that deleteStep removes, and these as well
    // as beverageIngredients need the shared recipe that deleteRecipe removes. A new case has to
    // leave the file and the loaded recipes as the following ones expect them.
    void queries();
    void createRecipe();
    void createRecipeStoreFails();
    void updateRecipeFieldsOnly();
    void nameTranslationsRefused_data();
    void nameTranslationsRefused();
    void reorderSteps();
    void createStep_data();
    void createStep();
    void createStepRefusedAndFailing();
    void updateStep();
    void refusedStores_data();
    void refusedStores();
    void ingredients();
    void waterAndDoses();
    void beverageIngredients();
    void deleteStepOfAnotherRecipe();
    void deleteStep();
    void deleteRecipe();
    void reload();
    void withoutConfiguration();

private:
    // The null pointer is there for its static type, which tells the factory which accessor to
    // build. The result belongs to m_parent, so it is not deleted by hand.
    KioRecipes *create()
    {
        return m_environment->bridge().productsFactory->createImp(static_cast<KioRecipes *>(nullptr), &m_parent);
    }
    // Reads the group file by its path, past the accessor and the loaded objects, so that a case
    // sees what was really stored. Columns come separated by '|' and rows by line breaks; trimming
    // lets a single value be compared directly and makes a query without rows an empty string.
    QString sql(QString const &statement) const
    {
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    QString file() const { return m_environment->gui().groupFile(); }
    // toInt gives 0 for text that is not one integer. No row, an empty value and several rows such
    // as "4\n5" therefore all read as 0, and a check for a value above 0 also confirms that there
    // was a single row.
    int number(QString const &statement) const { return sql(statement).toInt(); }
    QString chain(int recipe) const;
    // Asked of the core environment at each use, so the helpers work on the configuration loaded
    // at that moment and not on one from before a reload. Pointers taken from it have to be
    // fetched again after a reload.
    Configuration *configuration() const { return gCoreEnv->configuration(); }
    UserSelectionManager *selection() const { return gCoreEnv->userSelectionManager(); }
    ::Recipe *coreRecipe(int id) const { return configuration()->recipe(id); }
    QList<int> coreSteps(int recipe) const;
    bool foreignKeysClean() const { return sql(QStringLiteral("PRAGMA foreign_key_check")).isEmpty(); }
    // A trigger that refuses every such statement on the table, on the connection the configuration uses.
    // With a condition, only the rows it holds for are refused (the second link of a chain, for instance).
    bool refuse(QString const &table, QString const &event, QString const &condition = QString()) const
    {
        // For Ingredient and DELETE the statement reads: CREATE TRIGGER refuse_Ingredient_DELETE
        // BEFORE DELETE ON Ingredient BEGIN SELECT RAISE(ABORT, 'refused'); END. ABORT undoes the
        // failing statement but leaves an open transaction with its earlier changes, so undoing
        // those is left to the code under test. The trigger is stored in the file and stays until
        // allowAgain drops it.
        return grouprows::write(file(),
            QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table, event, condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition));
    }
    // Builds the same name as refuse, so it has to be given the same table and event; dropping a
    // trigger that does not exist is an SQL error. Where it runs ahead of the comparisons, a
    // failed one, which leaves the slot at once, cannot keep the trigger in the file for the
    // following cases.
    bool allowAgain(QString const &table, QString const &event) const
    {
        return grouprows::write(file(), QStringLiteral("DROP TRIGGER refuse_%1_%2").arg(table, event));
    }
    // The rows a recipe deletion touches, of every configuration of the group.
    QString deletionRows() const;

    // Owns the core environment, the group and its file. It is created in initTestCase and
    // released in cleanupTestCase, so it does not exist outside the run of the slots.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // The QObject parent of the accessor, destroyed with the test object and thus after
    // cleanupTestCase.
    QObject m_parent;
    // Owned by m_parent. One accessor serves the whole run, across reloads and the unloading of
    // the group, so the cases also show that it follows the configuration loaded at the time and
    // not the one present when it was created.
    KioRecipes *m_recipes = nullptr;
    // Recipe ids: used by two beverages, by one, by none.
    int m_sharedRecipe = -1;
    int m_ownRecipe = -1;
    int m_unusedRecipe = -1;
    QList<int> m_beverages; // first two on the shared recipe, the third on its own one
    int m_instantStep = -1; // of the shared recipe, with two ingredients
};

// Describes the stored links of a recipe as "step<previous", with -1 for a step without a
// predecessor: steps 7 and 9 in this order give "7<-1 9<7". The rows come by rowid, so the text
// shows the order in which the links were written as well as what they say.
QString TestBridgeRecipes::chain(int recipe) const
{
    // IFNULL is needed because the first link has a NULL predecessor and SQLite's || with a NULL
    // operand gives NULL, which would lose the step's id from the output.
    return sql(QStringLiteral("SELECT id_preparation || '<' || IFNULL(previous_id_preparation, -1) FROM "
                              "Recipe_link_Preparation WHERE id_recipe = %1 ORDER BY rowid")
                   .arg(recipe))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The counterpart of chain for the loaded objects. An unknown recipe and one without steps both
// give an empty list, so a case that needs steps checks the size first.
QList<int> TestBridgeRecipes::coreSteps(int recipe) const
{
    QList<int> ids;
    if (::Recipe const *core = coreRecipe(recipe)) {
        for (AbstractPreparationStep const *step : core->preparationStepsConst())
            ids << step->dbId();
    }
    return ids;
}

// The edits below go straight to the file while the first group is loaded, so the loaded objects
// do not know of them. Loading the second group and then the first at the end brings them into
// memory; the checks after that confirm the shape before a case uses it.
void TestBridgeRecipes::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
    // Sorting by id fixes which recipe plays which part. The count has to be exactly three before
    // at(2) is used; a query without output would still give a list of one empty string.
    QStringList const recipes
        = sql(QStringLiteral("SELECT id_recipe FROM Recipe ORDER BY id_recipe")).split(QLatin1Char('\n'));
    QCOMPARE(recipes.size(), 3);
    m_sharedRecipe = recipes.at(0).toInt();
    m_ownRecipe = recipes.at(1).toInt();
    m_unusedRecipe = recipes.at(2).toInt();
    // number() gives 0 for several rows too, so the check below also requires that the group has a
    // single product of this type. It is the row the two further beverages are copied from.
    int const beverage = number(QStringLiteral("SELECT id_product FROM Product WHERE type = 1"));
    QVERIFY(beverage > 0);
    // Chocolate on the first canister product, milk on the two others; the ingredients follow their canister.
    QStringList const products
        = sql(QStringLiteral("SELECT id_canister_product FROM Canister_Product ORDER BY 1")).split(QLatin1Char('\n'));
    QCOMPARE(products.size(), 3);
    // Giving two products the same logical canister means that ingredients of different products
    // can count as one logical ingredient. beverageIngredients relies on this: the accessor has to
    // add up their doses.
    QVERIFY(grouprows::write(file(),
        QStringLiteral("UPDATE Canister SET logical_id = CASE id_canister_product WHEN %1 THEN 3 ELSE 2 END")
            .arg(products.first())));
    // Has to follow the update of Canister, as it copies the logical_id set there. LIMIT 1 keeps
    // the subquery to a single value when a product sits in more than one canister.
    QVERIFY(grouprows::write(file(),
        QStringLiteral("UPDATE Ingredient SET id_canister = (SELECT logical_id FROM Canister c WHERE "
                       "c.id_canister_product = Ingredient.id_canister_product LIMIT 1)")));
    // The espresso steps' pressure current gets a real value, so that the steps convert.
    QVERIFY(grouprows::write(file(), QStringLiteral("UPDATE Espresso_Preparation_Step SET current_press = 1")));
    // The shared recipe's instant step gets a second ingredient, of chocolate.
    m_instantStep = number(QStringLiteral("SELECT l.id_preparation FROM Recipe_link_Preparation l JOIN "
                                          "Instant_Preparation_Step s ON s.id_preparation = l.id_preparation "
                                          "WHERE l.id_recipe = %1")
                               .arg(m_sharedRecipe));
    // A value above 0 confirms two things at once: the shared recipe has one instant step, and
    // that step holds one ingredient so far. Had the query for the step failed, m_instantStep
    // would be 0 and no ingredient would be found.
    int const instant
        = number(QStringLiteral("SELECT id_ingredient FROM Ingredient WHERE id_preparation = %1").arg(m_instantStep));
    QVERIFY(instant > 0);
    // Copies the existing ingredient and replaces the listed columns. The overrides are SQL text:
    // numbers stand bare, whereas the recipe list further down brings its own quotes. The dose of
    // 77 is the one that the ingredients case puts back later.
    int const added = grouprows::copyRow(file(), QStringLiteral("Ingredient"), QStringLiteral("id_ingredient"), instant,
        { { QStringLiteral("id_canister_product"), products.first() }, { QStringLiteral("id_canister"), "3" },
            { QStringLiteral("dose"), QStringLiteral("77") } });
    QVERIFY(added > 0);
    // An instant ingredient is a pair of rows that share id_ingredient, one in Ingredient and one
    // in Instant_Ingredient. The copy in the second table is therefore given the id that the first
    // one received, and the result has to be that same id.
    QVERIFY(grouprows::copyRow(file(), QStringLiteral("Instant_Ingredient"), QStringLiteral("id_ingredient"), instant,
                { { QStringLiteral("id_ingredient"), QString::number(added) } })
        == added);
    // Two more beverages: one on the shared recipe, one on its own.
    int const second = grouprows::copyProduct(file(), beverage);
    // The second beverage keeps the recipe list of its source; this one is pointed at the other
    // recipe. The column holds text, a list separated by semicolons, of which a single id is the
    // simplest form.
    int const third = grouprows::copyProduct(
        file(), beverage, {}, { { QStringLiteral("id_recipes_list"), QStringLiteral("'%1'").arg(m_ownRecipe) } });
    QVERIFY(second > 0 && third > 0);
    m_beverages = { beverage, second, third };
    // Makes the configuration read the edited file. Pointers into the configuration are taken
    // after this.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    for (int const id : qAsConst(m_beverages))
        QVERIFY(configuration()->beverage(id));
    // Compares addresses, not contents: both beverages have to point at the one loaded recipe
    // object, so that a change to it or its removal concerns them all.
    QCOMPARE(configuration()->beverage(second)->recipe(), coreRecipe(m_sharedRecipe));
    QCOMPARE(configuration()->beverage(third)->recipe(), coreRecipe(m_ownRecipe));
    m_recipes = create();
    // The cases below describe the bridge's own class, so a factory that returned another
    // implementation has to be noticed here.
    QVERIFY(qobject_cast<bridge::products::Recipes *>(m_recipes));
    QCOMPARE(m_recipes->parent(), &m_parent);
}

// Takes the environment down at the end of the run, while the accessor lives on until m_parent is
// destroyed with the test object. The accessor's destructor therefore runs without a core
// environment.
void TestBridgeRecipes::cleanupTestCase() { m_environment.reset(); }

// Covers the reading side: a known id has to give the values of the loaded object, and 999999, an
// id the group does not have, an empty optional.
void TestBridgeRecipes::queries()
{
    auto const all = m_recipes->recipes();
    QCOMPARE(int(all.size()), configuration()->recipes().size());
    ::Recipe *const shared = coreRecipe(m_sharedRecipe);
    auto const one = m_recipes->recipe(rid(m_sharedRecipe));
    QVERIFY(one);
    QCOMPARE(one->name, shared->name());
    QCOMPARE(int(one->steps.size()), shared->preparationStepsConst().size());
    // The order matters as well as the number: the first id given out has to be that of the first
    // step of the loaded recipe.
    QCOMPARE(one->steps.front().get(), std::uint32_t(shared->preparationStepsConst().first()->dbId()));
    QCOMPARE(int(one->customizations.size()), shared->customizations().size());
    QCOMPARE(all.at(rid(m_sharedRecipe)).name, one->name);
    QVERIFY(!m_recipes->recipe(rid(999999)));

    // A second loaded recipe with the same id: the map keeps the first.
    auto *const duplicate = new ::Recipe();
    duplicate->setDbId(m_sharedRecipe);
    // The two objects share their id, so the name is what tells which of them the map answered
    // with.
    duplicate->setName(QStringLiteral("Duplicate"));
    configuration()->appendLoadedRecipe(duplicate);
    QCOMPARE(m_recipes->recipes().at(rid(m_sharedRecipe)).name, shared->name());
    // Taken out of the configuration before it is deleted; otherwise the list would keep a pointer
    // to a dead object that the next lookup follows. The recipe stays the property of this case
    // throughout.
    configuration()->removeLoadedRecipe(duplicate);
    delete duplicate;

    // These values do not depend on a recipe of the group. withoutConfiguration asks for them
    // again with nothing loaded and expects the same drip time.
    KioRecipes::Recipe const defaults = m_recipes->defaultRecipe();
    QVERIFY(defaults.name.isEmpty());
    QVERIFY(!defaults.hasCup);
    QVERIFY(!defaults.hasStirrer);
    QCOMPARE(defaults.cupType, KioRecipes::CupType::SmallCup);
    // QCOMPARE wants both operands to be of one type, which is why the expected values here and
    // below are converted explicitly.
    QCOMPARE(defaults.dripTime, std::int64_t(500));
    QCOMPARE(defaults.cupTurret, nonstd::optional_lite::optional<std::uint8_t>(1));
    QVERIFY(defaults.steps.empty());

    // Needs a shared recipe with at least two steps, the second of which holds an ingredient.
    AbstractPreparationStep const *const step = coreRecipe(m_sharedRecipe)->preparationStepsConst().at(1);
    auto const kioStep = m_recipes->step(sid(step->dbId()));
    QVERIFY(kioStep);
    // The expected volume comes from the converter itself. This shows that step() answers through
    // that conversion; it says nothing about whether the conversion is right.
    QCOMPARE(kioStep->waterVolume, bridge::products::StepConverter::coreStepToKioStep(*step).waterVolume);
    QVERIFY(!m_recipes->step(sid(999999)));
    AbstractIngredient const *const ingredient = step->ingredients().first();
    auto const kioIngredient = m_recipes->ingredient(iid(ingredient->dbId()));
    QVERIFY(kioIngredient);
    QCOMPARE(kioIngredient->weight, ingredient->dose());
    QVERIFY(!m_recipes->ingredient(iid(999999)));
}

// First creates a recipe from two stored steps and checks memory, links and row, then one without
// steps whose customisations are not taken over. Both recipes stay in the group for the following
// cases.
void TestBridgeRecipes::createRecipe()
{
    QSignalSpy changed(m_recipes, &KioRecipes::changed);
    QList<int> const steps = coreSteps(m_unusedRecipe);
    QCOMPARE(steps.size(), 2);
    KioRecipes::Recipe value;
    value.name = QStringLiteral("Created with steps");
    value.hasCup = true;
    value.hasStirrer = true;
    value.dripTime = 321;
    // Differs from what is checked below: the loaded recipe has the small cup, because creation
    // does not take over the cup type. updateRecipe leaves it out as well, see
    // updateRecipeFieldsOnly.
    value.cupType = KioRecipes::CupType::BigCup;
    value.uuid = QStringLiteral("created-uuid");
    // Steps created on their own, then chained by the new recipe.
    KioRecipes::Step step;
    step.type = StepType::WaterOnly;
    // createStep stores the step without linking it to a recipe, so its id can be listed in the
    // new recipe. Before createRecipe the step is not part of the loaded configuration either, so
    // creating the recipe has to bring it into memory too.
    auto const first = m_recipes->createStep(step);
    step.type = StepType::Instant;
    auto const second = m_recipes->createStep(step);
    QVERIFY(first && second);
    value.steps = { *first, *second };
    // Starts after the two steps are made, so that the count of assertion lines below is about
    // createRecipe alone.
    LogCatcher log;
    auto const id = m_recipes->createRecipe(value);
    QVERIFY(id);
    QCOMPARE(changed.count(), 1);
    ::Recipe const *const loaded = coreRecipe(int(id->get()));
    QVERIFY(loaded);
    // The new object has to become a child of the configuration, which then owns it.
    QCOMPARE(loaded->parent(), configuration());
    QCOMPARE(loaded->name(), value.name);
    QCOMPARE(loaded->dripTimeCS(), 321);
    QCOMPARE(loaded->cupType(), ::Recipe::SmallCup);
    QCOMPARE(coreSteps(int(id->get())), QList<int>({ int(first->get()), int(second->get()) }));
    // The first arg fills both places of %1: steps 40 and 41 give "40<-1 41<40". Besides the links
    // themselves this shows that they were written in the order of value.steps.
    QCOMPARE(chain(int(id->get())), QStringLiteral("%1<-1 %2<%1").arg(first->get()).arg(second->get()));
    QCOMPARE(sql(QStringLiteral("SELECT has_cup, has_stirrer FROM Recipe WHERE id_recipe = %1").arg(id->get())),
        QStringLiteral("1|1"));
    QCOMPARE(logged(log, QStringLiteral("ASSERT failure"), LogLevel::Error, Log::Global), 0);

    // Without steps, and with customisations, which are ignored after the assertion.
    KioRecipes::Recipe bare;
    bare.name = QStringLiteral("Created bare");
    // One id is enough, as the assertion looks at the size of the list. The creation still
    // succeeds: the case expects an id, a second signal and a recipe without customisations.
    bare.customizations = { kio::CustomizationDbId(1) };
    auto const bareId = m_recipes->createRecipe(bare);
    QVERIFY(bareId);
    QCOMPARE(changed.count(), 2);
    QVERIFY(coreRecipe(int(bareId->get()))->preparationStepsConst().isEmpty());
    QVERIFY(coreRecipe(int(bareId->get()))->customizations().isEmpty());
    QCOMPARE(chain(int(bareId->get())), QString());
    // The whole text is compared, with the position it names, so a change to the message has to be
    // repeated here.
    QCOMPARE(logged(log,
                 QStringLiteral("customization list should be empty upon recipe creation ( "
                                "recipe.customizations.size() == 0 ), file bridge/products/recipes , line 373"),
                 LogLevel::Error, Log::Global),
        1);
    QVERIFY(foreignKeysClean());
}

// The insert of the recipe's own row fails. The answer has to be empty, with no object in the
// configuration, no row in the file, no signal and one warning.
void TestBridgeRecipes::createRecipeStoreFails()
{
    // This trigger has a plain name without table and event, so it is dropped by that name below
    // and not with allowAgain.
    QVERIFY(grouprows::write(file(),
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Recipe BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END")));
    int const count = configuration()->recipes().size();
    QString const rows = sql(QStringLiteral("SELECT COUNT(*) FROM Recipe"));
    QSignalSpy changed(m_recipes, &KioRecipes::changed);
    LogCatcher log;
    KioRecipes::Recipe value;
    value.name = QStringLiteral("Refused");
    QVERIFY(!m_recipes->createRecipe(value));
    // Dropped before the comparisons, because a failed one leaves the slot and the trigger would
    // then refuse recipes in the cases that follow.
    QVERIFY(grouprows::write(file(), QStringLiteral("DROP TRIGGER refuse")));
    QCOMPARE(logged(log, QStringLiteral("Failed saving recipe"), LogLevel::Warning, Log::Product), 1);
    QCOMPARE(configuration()->recipes().size(), count);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Recipe")), rows);
    QCOMPARE(changed.count(), 0);
}

// updateRecipe takes over the name, the drip time and the stirrer. Cup type, steps and
// customisations in the passed value are ignored, in memory and in the file, and the case passes
// different ones to prove it. The changed fields stay changed for the later cases.
void TestBridgeRecipes::updateRecipeFieldsOnly()
{
    ::Recipe *const recipe = coreRecipe(m_ownRecipe);
    QList<int> const steps = coreSteps(m_ownRecipe);
    QString const links = chain(m_ownRecipe);
    int const customizations = recipe->customizations().size();
    ::Recipe::CupTypeEnum const cupType = recipe->cupType();
    KioRecipes::Recipe value = *m_recipes->recipe(rid(m_ownRecipe));
    value.name = QStringLiteral("Updated name");
    value.dripTime = 654;
    value.hasStirrer = !value.hasStirrer;
    // Picks a type that surely differs from the present one: a big cup becomes a small one, and
    // whatever else is stored becomes a big one. Without a difference the check for an unchanged
    // type would prove nothing.
    value.cupType = cupType == ::Recipe::BigCup ? KioRecipes::CupType::SmallCup : KioRecipes::CupType::BigCup;
    // Empty lists must not be read as a request to remove the steps and customisations; the counts
    // and the chain below have to be the old ones.
    value.steps.clear();
    value.customizations.clear();
    m_recipes->updateRecipe(rid(m_ownRecipe), value);
    // recipe is the pointer taken before the call, so this also shows that the loaded object was
    // changed in place and not replaced.
    QCOMPARE(recipe->name(), value.name);
    QCOMPARE(recipe->dripTimeCS(), 654);
    QCOMPARE(recipe->hasStirrer(), value.hasStirrer);
    QCOMPARE(recipe->cupType(), cupType);
    QCOMPARE(coreSteps(m_ownRecipe), steps);
    QCOMPARE(recipe->customizations().size(), customizations);
    QCOMPARE(sql(QStringLiteral("SELECT has_stirrer FROM Recipe WHERE id_recipe = %1").arg(m_ownRecipe)),
        QString::number(value.hasStirrer ? 1 : 0));
    QCOMPARE(chain(m_ownRecipe), links);

    LogCatcher log;
    // An unknown id ends in a warning. The function returns nothing, so the log is the caller's
    // sole hint.
    m_recipes->updateRecipe(rid(999999), value);
    QCOMPARE(logged(log, QStringLiteral("Recipe not found in configuration"), LogLevel::Warning, Log::Product), 1);
}

// The same refusal is tried through createRecipe and through updateRecipe. Both must end in the
// same message and leave the same state, so one slot checks them.
void TestBridgeRecipes::nameTranslationsRefused_data()
{
    QTest::addColumn<bool>("create");
    QTest::newRow("create") << true;
    QTest::newRow("update") << false;
}

// Names whose translations the group refuses: the recipe is neither created nor changed, with one Error line.
void TestBridgeRecipes::nameTranslationsRefused()
{
    QFETCH(bool, create);
    ::Recipe *const recipe = coreRecipe(m_ownRecipe);
    QString const name = recipe->name();
    // Restoring the fields is not enough: a status left as modified would make the loaded recipe
    // look different from the file although it is not.
    DatabaseObject::Status const status = recipe->status();
    int const count = configuration()->recipes().size();
    // Lists the recipes with the fields the case tries to change. One comparison thus covers both
    // runs: an added row when creating and an altered one when updating.
    QString const rows = sql(QStringLiteral("SELECT id_recipe, name, drip_time FROM Recipe ORDER BY id_recipe"));
    KioRecipes::Recipe value = *m_recipes->recipe(rid(m_ownRecipe));
    value.name = QStringLiteral("Refused name");
    // An offset to the present value, so that the drip time is certain to differ and a partial
    // update would show in the rows.
    value.dripTime = value.dripTime + 11;
    value.steps.clear();
    value.customizations.clear();
    kio::Translation translation;
    translation.language = QLocale::German;
    translation.text = QStringLiteral("Abgelehnter Name");
    value.translations = { translation };
    // Refuses the translations' table and leaves Recipe writable. A statement on the recipe itself
    // could succeed, so the unchanged rows show that the recipe and the translations of its name
    // are stored together or not at all.
    QVERIFY(refuse(QStringLiteral("Typed_Strings_Translations"), QStringLiteral("INSERT")));
    LogCatcher log;
    if (create)
        QVERIFY(!m_recipes->createRecipe(value));
    else
        m_recipes->updateRecipe(rid(m_ownRecipe), value);
    QVERIFY(allowAgain(QStringLiteral("Typed_Strings_Translations"), QStringLiteral("INSERT")));
    QCOMPARE(logged(log, QStringLiteral("The name's translations were not stored, the recipe is left as it was"),
                 LogLevel::Error, Log::Product),
        1);
    QCOMPARE(configuration()->recipes().size(), count);
    QCOMPARE(recipe->name(), name);
    QCOMPARE(recipe->status(), status);
    QCOMPARE(sql(QStringLiteral("SELECT id_recipe, name, drip_time FROM Recipe ORDER BY id_recipe")), rows);
    // Searches by the text, because a translation that slipped through would have an id the case
    // does not know.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Typed_Strings_Translations WHERE typed_strings_translation = "
                                "'Abgelehnter Name'")),
        QStringLiteral("0"));
}

// Goes from the harmless to the real: the same order, three lists that are no permutation, a true
// swap, an unknown recipe, and finally the way back to the old order that later cases expect.
void TestBridgeRecipes::reorderSteps()
{
    QSignalSpy changed(m_recipes, &KioRecipes::changed);
    QList<int> const steps = coreSteps(m_sharedRecipe);
    QVERIFY(steps.size() >= 4);
    QString const before = chain(m_sharedRecipe);
    KioRecipes::Recipe value;
    value.steps = stepIds(steps);
    LogCatcher log;
    m_recipes->reorderRecipeSteps(rid(m_sharedRecipe), value);
    // The order already in place is not a change, so there is no signal and the links keep their
    // rows.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(chain(m_sharedRecipe), before);

    // Not a permutation: an added, a missing and a repeated identifier.
    QList<QList<int>> const refused
        = { steps + QList<int> { 999999 }, steps.mid(1), QList<int> { steps.at(1) } + steps.mid(1) };
    // With steps 1,2,3,4 the lists are 1,2,3,4,999999, then 2,3,4, then 2,2,3,4. The last one has
    // the right length and known ids throughout, so neither a comparison of sizes nor a test of
    // membership would catch it.
    for (QList<int> const &wrong : refused) {
        value.steps = stepIds(wrong);
        m_recipes->reorderRecipeSteps(rid(m_sharedRecipe), value);
    }
    // One warning for each of the three lists, while chain, loaded steps and the signal count stay
    // as they were.
    QCOMPARE(logged(log, QStringLiteral("Steps list differ"), LogLevel::Warning, Log::Product), 3);
    QCOMPARE(chain(m_sharedRecipe), before);
    QCOMPARE(coreSteps(m_sharedRecipe), steps);
    QCOMPARE(changed.count(), 0);

    QList<int> permuted = steps;
    // Steps 1,2,3,4 become 1,2,4,3. The swap needs the fourth step, which the check on the size
    // above guarantees.
    permuted.swapItemsAt(2, 3);
    value.steps = stepIds(permuted);
    m_recipes->reorderRecipeSteps(rid(m_sharedRecipe), value);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(coreSteps(m_sharedRecipe), permuted);
    // Builds what chain should return for the new order, for instance "1<-1 2<1 4<2 3<4". As chain
    // sorts by rowid, the text matches when the links are written again in the new order.
    QString expected = QStringLiteral("%1<-1").arg(permuted.first());
    for (int i = 1; i < permuted.size(); ++i)
        expected += QStringLiteral(" %1<%2").arg(permuted.at(i)).arg(permuted.at(i - 1));
    QCOMPARE(chain(m_sharedRecipe), expected);
    // The accessor has to answer with the new order at once, without a reload of the group.
    QCOMPARE(m_recipes->recipe(rid(m_sharedRecipe))->steps, stepIds(permuted));
    m_recipes->reorderRecipeSteps(rid(999999), value);
    QCOMPARE(logged(log, QStringLiteral("Recipe not found in configuration"), LogLevel::Warning, Log::Product), 1);
    // Back to the stored order for the cases that follow.
    value.steps = stepIds(steps);
    m_recipes->reorderRecipeSteps(rid(m_sharedRecipe), value);
    QCOMPARE(coreSteps(m_sharedRecipe), steps);
}

// Pairs a step type that createStep accepts with the table that receives the type's own row. Types
// it refuses are in createStepRefusedAndFailing.
void TestBridgeRecipes::createStep_data()
{
    QTest::addColumn<StepType>("type");
    QTest::addColumn<QString>("table");
    QTest::newRow("dry sugar") << StepType::DrySugar << "Dry_Sugar_Preparation_Step";
    QTest::newRow("espresso") << StepType::Espresso << "Espresso_Preparation_Step";
    QTest::newRow("instant") << StepType::Instant << "Instant_Preparation_Step";
    QTest::newRow("water only") << StepType::WaterOnly << "Only_Water_Preparation_Step";
    QTest::newRow("tea brewer") << StepType::TeaBrewer << "Tea_Brewer_Preparation_Step";
    QTest::newRow("syrup") << StepType::Syrup << "Syrup_Preparation_Step";
}

// Creating a step writes its general row and one in the table of its type. It gets no recipe link
// and no ingredients, and the loaded configuration is not touched; createRecipe is what links such
// a step.
void TestBridgeRecipes::createStep()
{
    QFETCH(StepType, type);
    QFETCH(QString, table);
    QSignalSpy changed(m_recipes, &KioRecipes::changed);
    KioRecipes::Step value;
    value.type = type;
    value.description = QStringLiteral("Created %1").arg(table);
    value.waterVolume = 123;
    // The list is not taken over: the call succeeds, logs the assertion checked below and stores
    // no ingredient for the step.
    value.ingredients = { iid(1) };
    LogCatcher log;
    auto const id = m_recipes->createStep(value);
    QVERIFY(id);
    // The table name comes from the data row, so a step stored under the wrong type gives a count
    // of 0 here.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_preparation = %2").arg(table).arg(id->get())),
        QStringLiteral("1"));
    QCOMPARE(
        sql(QStringLiteral("SELECT COUNT(*) FROM Recipe_link_Preparation WHERE id_preparation = %1").arg(id->get())),
        QStringLiteral("0"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Ingredient WHERE id_preparation = %1").arg(id->get())), "0");
    // Stored alone: not in the loaded configuration.
    QVERIFY(!m_recipes->step(*id));
    QCOMPARE(logged(log,
                 QStringLiteral("Ingredients list should be empty upon step creation ( step.ingredients.size() == "
                                "0 ), file bridge/products/recipes , line 245"),
                 LogLevel::Error, Log::Global),
        1);
    // No loaded recipe has changed, so listeners are not told.
    QCOMPARE(changed.count(), 0);
}

// Three ways to fail: a type that exists but cannot be created, a number that is no type, and a
// file that refuses the row. The step count taken first has to be the same after them.
void TestBridgeRecipes::createStepRefusedAndFailing()
{
    QString const rows = sql(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step"));
    KioRecipes::Step value;
    LogCatcher log;
    // These are proper values of the enumeration, so they do not throw. The answer is an empty id
    // and two warnings, one with the reason and one for the failed creation, hence 3 of both after
    // the loop.
    for (StepType const type : { StepType::EspressoFB, StepType::EspressoTossani, StepType::MilkSteam }) {
        value.type = type;
        QVERIFY(!m_recipes->createStep(value));
    }
    QCOMPARE(logged(log, QStringLiteral("Invalid step type"), LogLevel::Warning, Log::Product), 3);
    QCOMPARE(logged(log, QStringLiteral("Failed creating step"), LogLevel::Warning, Log::Product), 3);
    // A number the conversion has no entry for is treated as a programming error: it throws
    // instead of answering with an empty id, and the count of rows below shows that this happens
    // before a row is stored.
    value.type = StepType(5);
    QVERIFY(thrown([&] { m_recipes->createStep(value); }).startsWith(QStringLiteral("Invalid external enum value 5")));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step")), rows);

    QVERIFY(grouprows::write(file(),
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Preparation_Step BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END")));
    value.type = StepType::WaterOnly;
    QVERIFY(!m_recipes->createStep(value));
    QVERIFY(grouprows::write(file(), QStringLiteral("DROP TRIGGER refuse")));
    // The three refused types from above plus this one. The reason here is the file, so the text
    // about an invalid type is not expected again.
    QCOMPARE(logged(log, QStringLiteral("Failed creating step"), LogLevel::Warning, Log::Product), 4);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step")), rows);
}

// The description is stored, but the type of an existing step is fixed: a different type in the
// value is ignored in memory and in the file.
void TestBridgeRecipes::updateStep()
{
    AbstractPreparationStep *const step = coreRecipe(m_ownRecipe)->preparationStepsConst().last();
    AbstractPreparationStep::PreparationStepType const type = step->type();
    KioRecipes::Step value = *m_recipes->step(sid(step->dbId()));
    value.description = QStringLiteral("Updated step");
    // Chooses a type other than the present one: water only becomes syrup, and whatever else it is
    // becomes water only.
    value.type = value.type == StepType::WaterOnly ? StepType::Syrup : StepType::WaterOnly;
    m_recipes->updateStep(sid(step->dbId()), value);
    QCOMPARE(step->description(), value.description);
    QCOMPARE(step->type(), type);
    QCOMPARE(
        sql(QStringLiteral("SELECT description FROM Preparation_Step WHERE id_preparation = %1").arg(step->dbId())),
        value.description);
    // The column holds the core's number for the type, which is why it is compared with the core
    // enumeration and not with StepType.
    QCOMPARE(sql(QStringLiteral("SELECT type FROM Preparation_Step WHERE id_preparation = %1").arg(step->dbId())),
        QString::number(int(type)));
    LogCatcher log;
    m_recipes->updateStep(sid(999999), value);
    QCOMPARE(logged(log, QStringLiteral("Step not found in configuration"), LogLevel::Warning, Log::Product), 1);
}

// A row names the statement to refuse and the text of the expected error. Its tag is more than a
// label: refusedStores picks the operation from it, so a renamed row would run another branch.
// Tags that match none of the branches there end up creating a recipe.
void TestBridgeRecipes::refusedStores_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("error");
    QString const kept = QStringLiteral("was not stored, it is left as it was");
    QString const notReordered = QStringLiteral("were not reordered, they are left as they were");
    QString const notCreated = QStringLiteral("The recipe's steps were not linked, the recipe is not created");
    // The first link of a chain has a NULL predecessor and passes; the trigger refuses from the
    // second on. For the order 4,3,2,1 the link of 4 is written and that of 3, which follows 4, is
    // refused, so a new link has to be undone along with restoring the old ones.
    QString const secondLink = QStringLiteral("NEW.previous_id_preparation IS NOT NULL");
    QTest::newRow("update recipe") << "Recipe"
                                   << "UPDATE" << QString() << kept;
    QTest::newRow("update step") << "Preparation_Step"
                                 << "UPDATE" << QString() << kept;
    QTest::newRow("update ingredient") << "Ingredient"
                                       << "UPDATE" << QString() << kept;
    // Refusing the removal of a link stops the reordering before the old chain is gone; the two
    // rows that follow stop it later, when there is more to put back.
    QTest::newRow("reorder steps, first unlink refused") << "Recipe_link_Preparation"
                                                         << "DELETE" << QString() << notReordered;
    // Every old link is gone when the first new one is refused.
    QTest::newRow("reorder steps, relinking refused") << "Recipe_link_Preparation"
                                                      << "INSERT" << QString() << notReordered;
    QTest::newRow("reorder steps, second link refused") << "Recipe_link_Preparation"
                                                        << "INSERT" << secondLink << notReordered;
    // The links belong to the creation: when they are refused, the recipe must not stay behind
    // without its steps. The count of recipes in refusedStores shows a leftover row.
    QTest::newRow("create recipe with steps") << "Recipe_link_Preparation"
                                              << "INSERT" << QString() << notCreated;
    QTest::newRow("create recipe, second link refused") << "Recipe_link_Preparation"
                                                        << "INSERT" << secondLink << notCreated;
}

// A store the group refuses leaves the loaded recipes as the file holds them, with one Error line and, for a
// creation, no identifier; the file read again gives the same recipes.
void TestBridgeRecipes::refusedStores()
{
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, condition);
    QFETCH(QString, error);
    QString const tag = QString::fromLatin1(QTest::currentDataTag());
    AbstractPreparationStep *const step = coreRecipe(m_ownRecipe)->preparationStepsConst().last();
    int const stepId = step->dbId();
    // Uses the instant step of the shared recipe, so this case has to run before deleteStep.
    int const ingredientId = coreRecipe(m_sharedRecipe)->preparationStep(m_instantStep)->ingredients().first()->dbId();
    // One text with the stored values that the branches try to change and the counts of recipes
    // and links, so that a single comparison serves whichever branch runs. The order of the steps
    // is not in it and is compared through chain.
    QString const rows = QStringLiteral(
        "SELECT name, drip_time, has_stirrer FROM Recipe WHERE id_recipe = %1; SELECT description FROM "
        "Preparation_Step WHERE id_preparation = %2; SELECT dose FROM Ingredient WHERE id_ingredient = %3; SELECT "
        "COUNT(*) FROM Recipe; SELECT COUNT(*) FROM Recipe_link_Preparation")
                             .arg(m_ownRecipe)
                             .arg(stepId)
                             .arg(ingredientId);
    QString const stored = sql(rows);
    QString const links = chain(m_sharedRecipe);
    QList<int> const sharedSteps = coreSteps(m_sharedRecipe);
    QVERIFY(sharedSteps.size() >= 3);
    // These three are copies, not views of the loaded objects. They keep the answers from before
    // the refused call and also serve as the starting point of the changed values.
    KioRecipes::Recipe const recipe = *m_recipes->recipe(rid(m_ownRecipe));
    KioRecipes::Step const stepValue = *m_recipes->step(sid(stepId));
    KioRecipes::Ingredient const ingredient = *m_recipes->ingredient(iid(ingredientId));
    int const count = configuration()->recipes().size();
    AbstractIngredient const *const coreIngredient
        = coreRecipe(m_sharedRecipe)->preparationStep(m_instantStep)->ingredients().first();
    // Whether each loaded object differs from the file, as a later save of it reads it.
    QList<DatabaseObject::Status> const statuses
        = { coreRecipe(m_ownRecipe)->status(), step->status(), coreIngredient->status() };
    // What the accessor answers, read again after a reload of the file.
    auto const sameAsBefore = [&] {
        // Looks things up by id through the accessor. It can therefore run again after the reload,
        // when the pointers step and coreIngredient belong to objects of the earlier load.
        KioRecipes::Recipe const recipeAfter = *m_recipes->recipe(rid(m_ownRecipe));
        QCOMPARE(recipeAfter.name, recipe.name);
        QCOMPARE(recipeAfter.dripTime, recipe.dripTime);
        QCOMPARE(recipeAfter.hasStirrer, recipe.hasStirrer);
        KioRecipes::Step const stepAfter = *m_recipes->step(sid(stepId));
        QCOMPARE(stepAfter.description, stepValue.description);
        QCOMPARE(stepAfter.waterVolume, stepValue.waterVolume);
        QCOMPARE(stepAfter.waterSpeed, stepValue.waterSpeed);
        QCOMPARE(m_recipes->ingredient(iid(ingredientId))->weight, ingredient.weight);
        QCOMPARE(m_recipes->recipe(rid(m_sharedRecipe))->steps, stepIds(sharedSteps));
        QCOMPARE(int(m_recipes->recipes().size()), count);
    };

    QVERIFY(refuse(table, event, condition));
    QSignalSpy changed(m_recipes, &KioRecipes::changed);
    LogCatcher log;
    if (tag == QLatin1String("update recipe")) {
        // Starts from the present recipe and shifts the fields, so the new values are sure to
        // differ and a single field that was not put back shows up.
        KioRecipes::Recipe value = recipe;
        value.name = QStringLiteral("Refused recipe");
        value.dripTime = recipe.dripTime + 7;
        value.hasStirrer = !recipe.hasStirrer;
        value.steps.clear();
        value.customizations.clear();
        m_recipes->updateRecipe(rid(m_ownRecipe), value);
    } else if (tag == QLatin1String("update step")) {
        KioRecipes::Step value = stepValue;
        value.description = QStringLiteral("Refused step");
        // Volume and speed are not in the text read from the file; sameAsBefore compares them,
        // before and after the reload.
        value.waterVolume = stepValue.waterVolume + 9;
        value.waterSpeed = stepValue.waterSpeed + 1;
        m_recipes->updateStep(sid(stepId), value);
    } else if (tag == QLatin1String("update ingredient")) {
        KioRecipes::Ingredient value = ingredient;
        value.weight = ingredient.weight + 5;
        m_recipes->updateIngredient(iid(ingredientId), sid(m_instantStep), value);
    } else if (tag.startsWith(QLatin1String("reorder steps"))) {
        // Reversing gives every step another predecessor: in 1,2,3 step 2 follows 1, in 3,2,1 it
        // follows 3. No old link would be right by chance if the chain were left half rewritten.
        QList<int> reversed = sharedSteps;
        std::reverse(reversed.begin(), reversed.end());
        KioRecipes::Recipe value;
        value.steps = stepIds(reversed);
        m_recipes->reorderRecipeSteps(rid(m_sharedRecipe), value);
    } else {
        KioRecipes::Recipe value;
        value.name = QStringLiteral("Refused with steps");
        // Borrows the steps of the recipe that no beverage uses. Two are needed, since the row
        // that refuses the second link would otherwise have nothing to refuse.
        value.steps = stepIds(coreSteps(m_unusedRecipe));
        QCOMPARE(value.steps.size(), std::size_t(2));
        QVERIFY(!m_recipes->createRecipe(value));
    }
    // Removed before the comparisons and the reload, so that a failure below does not leave the
    // trigger to the next row.
    QVERIFY(allowAgain(table, event));
    QCOMPARE(logged(log, error, LogLevel::Error, Log::Product), 1);
    QCOMPARE(changed.count(), 0);
    // The file as it was.
    QCOMPARE(sql(rows), stored);
    QCOMPARE(chain(m_sharedRecipe), links);
    QVERIFY(foreignKeysClean());
    // Memory as the file holds it, the step the same object for those that hold it.
    QCOMPARE(coreSteps(m_sharedRecipe), sharedSteps);
    QCOMPARE(configuration()->recipes().size(), count);
    QCOMPARE(coreRecipe(m_ownRecipe)->preparationStepsConst().last(), step);
    QCOMPARE(
        QList<DatabaseObject::Status>({ coreRecipe(m_ownRecipe)->status(), step->status(), coreIngredient->status() }),
        statuses);
    sameAsBefore();
    // A failed QCOMPARE in the lambda leaves the lambda and not this slot. Without this check the
    // case would go on to reload the group and compare again.
    if (QTest::currentTestFailed())
        return;
    // The file read again.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    sameAsBefore();
}

// Walks through creating, updating and deleting an ingredient. Mistaken calls come before the
// right one, so that it is clear what they left alone, and the state that the later cases need is
// put back at the end.
void TestBridgeRecipes::ingredients()
{
    AbstractPreparationStep *const step
        = coreRecipe(m_ownRecipe)->firstStepOfType(AbstractPreparationStep::InstantPreparation);
    QVERIFY(step);
    int const held = step->ingredients().size();
    KioRecipes::Ingredient value;
    value.type = KioRecipes::IngredientType::InstantPowder;
    value.ingredient = LogicalIngredient::Chocolate;
    value.weight = 42;
    auto const created = m_recipes->createIngredient(value, sid(step->dbId()));
    QVERIFY(created);
    QCOMPARE(step->ingredients().size(), held + 1);
    // The new ingredient goes to the end of the step's list and becomes the step's child, so it is
    // destroyed with the step.
    QCOMPARE(step->ingredients().last()->dbId(), int(created->get()));
    QCOMPARE(step->ingredients().last()->parent(), step);
    QCOMPARE(
        sql(QStringLiteral("SELECT id_preparation, dose FROM Ingredient WHERE id_ingredient = %1").arg(created->get())),
        QStringLiteral("%1|42").arg(step->dbId()));
    // For a step that is not loaded the row is stored and the object deleted (watched by the sanitizer).
    auto const apart = m_recipes->createIngredient(value, sid(999999));
    QVERIFY(apart);
    QCOMPARE(sql(QStringLiteral("SELECT id_preparation FROM Ingredient WHERE id_ingredient = %1").arg(apart->get())),
        QStringLiteral("999999"));
    // One catcher serves the rest of the slot, so its counts add up: the text about an ingredient
    // that is not found is expected once after the updates and twice after the first delete.
    LogCatcher log;
    value.type = KioRecipes::IngredientType(9);
    // A number without a conversion throws, as it does for step types, and does not come back as
    // an empty id.
    QVERIFY(!thrown([&] { m_recipes->createIngredient(value, sid(step->dbId())); }).isEmpty());

    // Updates: a type change is refused and stores nothing.
    AbstractIngredient *const loaded = configuration()->ingredients().first();
    int const dose = loaded->dose();
    KioRecipes::Ingredient update = *m_recipes->ingredient(iid(loaded->dbId()));
    // Sent together with the forbidden change of type. The dose in the file has to stay the old
    // one, which shows that the update is refused as a whole.
    update.weight = dose + 5;
    // A syrup becomes dry sugar and everything else becomes syrup, so the type differs whatever
    // the first ingredient is.
    update.type = update.type == KioRecipes::IngredientType::Syrup ? KioRecipes::IngredientType::DrySugar
                                                                   : KioRecipes::IngredientType::Syrup;
    m_recipes->updateIngredient(iid(loaded->dbId()), sid(999), update);
    QCOMPARE(logged(log, QStringLiteral("Cannot change ingredient type"), LogLevel::Warning, Log::Product), 1);
    QCOMPARE(sql(QStringLiteral("SELECT dose FROM Ingredient WHERE id_ingredient = %1").arg(loaded->dbId())),
        QString::number(dose));
    // With the ingredient's own type back in place, the same value, still holding the raised dose,
    // is now accepted.
    update.type = m_recipes->ingredient(iid(loaded->dbId()))->type;
    // updateIngredient is also told the step, and the row is checked for both. Reading the step
    // from the file keeps the ingredient where it belongs.
    int const stepId
        = number(QStringLiteral("SELECT id_preparation FROM Ingredient WHERE id_ingredient = %1").arg(loaded->dbId()));
    m_recipes->updateIngredient(iid(loaded->dbId()), sid(stepId), update);
    QCOMPARE(
        sql(QStringLiteral("SELECT dose, id_preparation FROM Ingredient WHERE id_ingredient = %1").arg(loaded->dbId())),
        QStringLiteral("%1|%2").arg(dose + 5).arg(stepId));
    // Back to the stored dose: the loaded recipe's own ingredient objects keep theirs until a reload.
    update.weight = dose;
    m_recipes->updateIngredient(iid(loaded->dbId()), sid(stepId), update);
    m_recipes->updateIngredient(iid(999999), sid(stepId), update);
    QCOMPARE(logged(log, QStringLiteral("Ingredient not found in configuration"), LogLevel::Warning, Log::Product), 1);

    // Deletes: unknown ingredient, unknown step, a step that does not hold it, then its own step.
    AbstractPreparationStep *const instant = coreRecipe(m_sharedRecipe)->preparationStep(m_instantStep);
    QVERIFY(instant);
    QCOMPARE(instant->ingredients().size(), 2);
    int const victim = instant->ingredients().last()->dbId();
    m_recipes->deleteIngredient(iid(999999), sid(m_instantStep));
    QCOMPARE(logged(log, QStringLiteral("Ingredient not found in configuration"), LogLevel::Warning, Log::Product), 2);
    // A step that does not hold it, an unknown step and a refused delete change nothing, row included.
    QString const victimRow = QStringLiteral("SELECT COUNT(*) FROM Ingredient WHERE id_ingredient = %1").arg(victim);
    // This step exists and is an instant one as well, but it belongs to the other recipe and does
    // not hold the ingredient. Knowing both ids is not enough for a delete; they have to belong
    // together.
    m_recipes->deleteIngredient(iid(victim), sid(step->dbId()));
    QCOMPARE(logged(log, QStringLiteral("Ingredient not found in step"), LogLevel::Warning, Log::Product), 1);
    QCOMPARE(sql(victimRow), "1");
    QCOMPARE(instant->ingredients().size(), 2);
    m_recipes->deleteIngredient(iid(victim), sid(999999));
    QCOMPARE(logged(log, QStringLiteral("Step not found in configuration"), LogLevel::Warning, Log::Product), 1);
    QCOMPARE(sql(victimRow), "1");
    // With both ids right, the file itself refuses. The loaded step has to keep the ingredient
    // then, or memory and file would differ until the next reload.
    QVERIFY(refuse(QStringLiteral("Ingredient"), QStringLiteral("DELETE")));
    m_recipes->deleteIngredient(iid(victim), sid(m_instantStep));
    QVERIFY(allowAgain(QStringLiteral("Ingredient"), QStringLiteral("DELETE")));
    QCOMPARE(logged(log, QStringLiteral("Failed deleting ingredient"), LogLevel::Warning, Log::Product), 1);
    QCOMPARE(sql(victimRow), "1");
    QCOMPARE(instant->ingredients().size(), 2);
    QCOMPARE(instant->ingredients().last()->dbId(), victim);
    m_recipes->deleteIngredient(iid(victim), sid(m_instantStep));
    // The same call as the refused one succeeds once the trigger is gone, so the failed attempt
    // left nothing behind that blocks it.
    QCOMPARE(sql(victimRow), "0");
    QCOMPARE(instant->ingredients().size(), 1);
    QVERIFY(instant->ingredients().first()->dbId() != victim);
    QVERIFY(sql(QStringLiteral("SELECT COUNT(*) FROM Instant_Ingredient WHERE id_ingredient = %1").arg(victim))
        == QLatin1String("0"));
    QVERIFY(foreignKeysClean());
    // The removed ingredient goes on the next turn of the event loop.
    QTest::qWait(0);
    // Put back for the cases that follow.
    KioRecipes::Ingredient again;
    // Of the same kind as the ingredient that initTestCase added: beverageIngredients counts on
    // two chocolate ingredients in the shared recipe. The new one gets an id of its own.
    again.type = KioRecipes::IngredientType::InstantPowder;
    again.ingredient = LogicalIngredient::Chocolate;
    again.weight = 77;
    QVERIFY(m_recipes->createIngredient(again, sid(m_instantStep)));
}

// The expected answers are derived from the loaded steps and ingredients. Unknown ids get false or
// a pair of zeros, the same as without a configuration.
void TestBridgeRecipes::waterAndDoses()
{
    ::Recipe *const recipe = coreRecipe(m_sharedRecipe);
    for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
        // The water can be adjusted for the steps of this recipe except the dry sugar one, which
        // is expected to answer no.
        QCOMPARE(m_recipes->canAdjustWaterDose(sid(step->dbId())),
            step->type() != AbstractPreparationStep::DrySugarPreparation);
        QCOMPARE(m_recipes->waterVolumeInfo_ml(sid(step->dbId())), qMakePair(step->volume(), step->maxVolume_ml()));
        QVERIFY(!m_recipes->isNovaMilkStep(sid(step->dbId())));
    }
    QVERIFY(!m_recipes->canAdjustWaterDose(sid(999999)));
    QCOMPARE(m_recipes->waterVolumeInfo_ml(sid(999999)), qMakePair(0, 0));
    // Three outcomes: a syrup gives false; an espresso ingredient gives what its own
    // canAdjustPowderDose says; the other types give true, since both of the remaining conditions
    // hold for them.
    for (AbstractIngredient const *ingredient : configuration()->ingredients())
        QCOMPARE(m_recipes->canAdjustPowderDose(iid(ingredient->dbId())),
            ingredient->type() != AbstractIngredient::Syrup
                && (ingredient->type() != AbstractIngredient::Espresso || ingredient->canAdjustPowderDose()));
    QVERIFY(!m_recipes->canAdjustPowderDose(iid(999999)));
}

// Computes the doses of a recipe from the file and compares them with the accessor, first for
// beverages read from the configuration, then for the one selected by a customer, whose custom
// recipe may hold other doses.
void TestBridgeRecipes::beverageIngredients()
{
    // Expected from the stored doses: per logical ingredient in order of first use.
    auto const expected = [this](int recipe) {
        // A list and not a map, because the order is part of the answer. Rows of milk 10,
        // chocolate 77 and milk 5 give milk 15 followed by chocolate 77.
        QList<QPair<int, int>> sums;
        QList<int> const steps = coreSteps(recipe);
        for (int const step : steps) {
            // Steps come in the order of the recipe and ingredients by id within a step. Empty
            // parts are skipped because a step without ingredients would otherwise yield one empty
            // row, read as canister 0 with dose 0.
            QStringList const rows = sql(QStringLiteral("SELECT id_canister, dose FROM Ingredient WHERE "
                                                        "id_preparation = %1 ORDER BY id_ingredient")
                                             .arg(step))
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (QString const &row : rows) {
                // The file holds the core's logical canister number. The accessor answers in its
                // own enumeration, so the number has to be converted before the two can be
                // compared.
                int const canister = int(bridge::products::LogicalIngredientConverter::toExternalOrThrow(
                    Canister::LogicalCanisterId(row.section(QLatin1Char('|'), 0, 0).toInt())));
                int const dose = row.section(QLatin1Char('|'), 1, 1).toInt();
                auto found = std::find_if(
                    sums.begin(), sums.end(), [canister](QPair<int, int> const &sum) { return sum.first == canister; });
                if (found == sums.end())
                    sums.append({ canister, dose });
                else
                    found->second += dose;
            }
        }
        return sums;
    };
    // Copies the answer pair by pair without adding anything up. If the accessor listed an
    // ingredient twice instead of summing it, the lists would differ in length.
    auto const answered = [](std::vector<KioRecipes::Ingredient> const &values) {
        QList<QPair<int, int>> sums;
        for (KioRecipes::Ingredient const &value : values)
            sums.append({ int(value.ingredient), value.weight });
        return sums;
    };
    int const other = m_beverages.at(2);
    QList<QPair<int, int>> const own = expected(m_ownRecipe);
    QCOMPARE(answered(m_recipes->beverageIngredients(pid(other))), own);
    QList<QPair<int, int>> const shared = expected(m_sharedRecipe);
    // Chocolate and milk, each from two ingredients.
    QCOMPARE(shared.size(), 2);
    QCOMPARE(answered(m_recipes->beverageIngredients(pid(m_beverages.first()))), shared);
    QVERIFY(m_recipes->beverageIngredients(pid(999999)).empty());

    // The selected beverage reads the selection's custom recipe, with the customer's choices.
    Beverage *const selected = configuration()->beverage(m_beverages.first());
    // Only a valid beverage stays selected: its recipe fits this machine.
    ::Recipe *const recipe = selected->recipe();
    // A precondition for the selection: with an invalid beverage the comparison after
    // setSelectedProduct could not hold.
    QVERIFY(selected->isValid());
    selection()->setSelectedProduct(selected);
    QCOMPARE(selection()->selectedBeverage(), selected);
    // The custom recipe is an object of the selection with as many steps as the beverage's own. It
    // is fetched after the selection is made, as it belongs to the selected beverage.
    Recipe *const custom = selection()->selectedCustomRecipe();
    QCOMPARE(custom->preparationStepsConst().size(), recipe->preparationStepsConst().size());
    AbstractIngredient *const first = custom->preparationStepsConst().first()->ingredients().first();
    // Kept to put the dose back. The expected sums come from the file, so they are based on the
    // stored dose too.
    int const dose = first->storedDose();
    // The first ingredient of the first step is also the first entry of the sums. Raised by 1000,
    // it must lift that entry by exactly 1000, which shows that the answer was read from the
    // custom recipe.
    first->setDose(dose + 1000);
    auto const chosen = answered(m_recipes->beverageIngredients(pid(m_beverages.first())));
    // Restored before the comparisons and before the next query, so that a failed check does not
    // leave the changed dose behind.
    first->setDose(dose);
    QCOMPARE(chosen.first().first, shared.first().first);
    QCOMPARE(chosen.first().second, shared.first().second + 1000);
    // Another beverage with the same recipe is not the selected one.
    QCOMPARE(answered(m_recipes->beverageIngredients(pid(m_beverages.at(1)))), shared);
    // The following cases delete a step of this recipe and then the recipe itself, and should do
    // so with no beverage selected.
    selection()->resetSelectedProduct();
}

// Both ids are known here, but the step is part of the other recipe. Nothing may be deleted: the
// loaded steps, the links, the ingredients and the step's row are compared with what they were.
void TestBridgeRecipes::deleteStepOfAnotherRecipe()
{
    QList<int> const steps = coreSteps(m_sharedRecipe);
    int const step = m_instantStep;
    QString const before = chain(m_sharedRecipe);
    QString const ingredients
        = sql(QStringLiteral("SELECT COUNT(*) FROM Ingredient WHERE id_preparation = %1").arg(step));
    LogCatcher log;
    m_recipes->deleteStep(sid(step), rid(m_ownRecipe));
    QCOMPARE(logged(log, QStringLiteral("Step does not belong to recipe"), LogLevel::Warning, Log::Product), 1);
    QCOMPARE(coreSteps(m_sharedRecipe), steps);
    QCOMPARE(chain(m_sharedRecipe), before);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Ingredient WHERE id_preparation = %1").arg(step)), ingredients);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step WHERE id_preparation = %1").arg(step)), "1");
    // An unknown step with a known recipe is told apart from a step of the wrong recipe by its
    // message.
    m_recipes->deleteStep(sid(999999), rid(m_sharedRecipe));
    QCOMPARE(logged(log, QStringLiteral("Step not found !"), LogLevel::Warning, Log::Product), 1);
}

// Tries the deletion first against a refusing file and then for real, and reads the group again at
// the end to see that the remaining links still form one chain.
void TestBridgeRecipes::deleteStep()
{
    QList<int> steps = coreSteps(m_sharedRecipe);
    QSignalSpy changed(m_recipes, &KioRecipes::changed);
    // Gives the counts of step, ingredient and link rows in one text: a whole step with two
    // ingredients reads "1,2,1" and a deleted one "0,0,0". The one arg fills the three places of
    // %1.
    auto const rows = [this] {
        return sql(QStringLiteral("SELECT (SELECT COUNT(*) FROM Preparation_Step WHERE id_preparation = %1) || ',' || "
                                  "(SELECT COUNT(*) FROM Ingredient WHERE id_preparation = %1) || ',' || "
                                  "(SELECT COUNT(*) FROM Recipe_link_Preparation WHERE id_preparation = %1)")
                       .arg(m_instantStep));
    };
    // A refused row delete keeps the step whole: its ingredients, its link and the loaded objects.
    AbstractPreparationStep *const instant = coreRecipe(m_sharedRecipe)->preparationStep(m_instantStep);
    QVERIFY(instant);
    int const held = instant->ingredients().size();
    QVERIFY(held > 0);
    QString const before = rows();
    // Refuses the step's own row and not those of its ingredients and links. Whatever was already
    // removed from those tables has to come back, which the comparison of the three counts shows.
    QVERIFY(refuse(QStringLiteral("Preparation_Step"), QStringLiteral("DELETE")));
    LogCatcher log;
    m_recipes->deleteStep(sid(m_instantStep), rid(m_sharedRecipe));
    QVERIFY(allowAgain(QStringLiteral("Preparation_Step"), QStringLiteral("DELETE")));
    QCOMPARE(logged(log, QStringLiteral("Failed deleting step"), LogLevel::Warning, Log::Product), 1);
    QCOMPARE(coreSteps(m_sharedRecipe), steps);
    QCOMPARE(instant->ingredients().size(), held);
    QCOMPARE(rows(), before);

    m_recipes->deleteStep(sid(m_instantStep), rid(m_sharedRecipe));
    // The expected order is the old one without the removed step; the others must not change
    // places.
    steps.removeOne(m_instantStep);
    QCOMPARE(coreSteps(m_sharedRecipe), steps);
    // Deleting a step does not emit the signal, unlike reordering or deleting a recipe.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rows(), QStringLiteral("0,0,0"));
    QVERIFY(foreignKeysClean());
    QTest::qWait(0);
    // The steps after it follow the one before it: loaded again, the recipe has the same steps in the same order.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    QCOMPARE(coreSteps(m_sharedRecipe), steps);
}

// One text of the tables that a recipe deletion reaches, compared before and after a refused one.
// The explicit sorting makes equal contents give equal text, and the separator keeps the end of
// one table apart from the start of the next.
QString TestBridgeRecipes::deletionRows() const
{
    QStringList parts;
    for (char const *statement :
        { "SELECT * FROM Recipe ORDER BY 1", "SELECT * FROM Recipe_link_Preparation ORDER BY rowid",
            "SELECT id_preparation FROM Preparation_Step ORDER BY 1",
            "SELECT id_ingredient, id_preparation FROM Ingredient ORDER BY 1",
            "SELECT id_customization FROM Customization ORDER BY 1",
            "SELECT * FROM Customization_link_Recipe ORDER BY 1, 2",
            "SELECT * FROM Customization_Adjustment ORDER BY 1",
            "SELECT id_configuration, id_product, id_recipes_list FROM Configuration_link_Beverage_link_Recipe "
            "ORDER BY 1, 2" })
        parts << sql(QLatin1String(statement));
    return parts.join(QStringLiteral("\n--\n"));
}

// Runs in five parts: extra rows that make customisations shared or exclusive, a deletion refused
// by the file, the real deletion, a reload, and a second deletion of the same id. What belongs to
// this recipe alone has to go; what others use has to stay.
void TestBridgeRecipes::deleteRecipe()
{
    // The shared recipe also gets a customisation of its own, with an adjustment, and the own recipe an adjustment
    // of a customisation both hold.
    QString const waterAdjustment
        = sql(QStringLiteral("SELECT a.id_customization_adjustment || '|' || a.id_customization FROM "
                             "Customization_Adjustment a JOIN Water_Dosage_Adjustment w ON "
                             "w.id_customization_adjustment = a.id_customization_adjustment WHERE a.id_recipe = %1 "
                             "LIMIT 1")
                  .arg(m_sharedRecipe));
    // The query joins the two ids with '|': "12|5" gives adjustment 12 of customisation 5. Without
    // a matching row both read as 0 and the check below fails.
    int const adjustment = waterAdjustment.section(QLatin1Char('|'), 0, 0).toInt();
    int const sharedCustomization = waterAdjustment.section(QLatin1Char('|'), 1, 1).toInt();
    QVERIFY(adjustment > 0 && sharedCustomization > 0);
    // A water adjustment is a pair of rows that share their id, like the ingredients. The general
    // row is copied with the overrides and its new id is then given to the copy in the second
    // table. The result is that id, or -1 when the first copy failed.
    auto const copyAdjustment = [this, adjustment](QMap<QString, QString> const &overrides) {
        int const copy = grouprows::copyRow(file(), QStringLiteral("Customization_Adjustment"),
            QStringLiteral("id_customization_adjustment"), adjustment, overrides);
        if (copy < 0)
            return -1;
        return grouprows::copyRow(file(), QStringLiteral("Water_Dosage_Adjustment"),
            QStringLiteral("id_customization_adjustment"), adjustment,
            { { QStringLiteral("id_customization_adjustment"), QString::number(copy) } });
    };
    // Copies the shared customisation under a new id. The link inserted next is the one that ties
    // it to a recipe, so the recipe to be deleted is its sole holder.
    int const alone = grouprows::copyRow(
        file(), QStringLiteral("Customization"), QStringLiteral("id_customization"), sharedCustomization);
    QVERIFY(alone > 0);
    QVERIFY(grouprows::write(file(),
        QStringLiteral("INSERT INTO Customization_link_Recipe (id_recipe, id_customization) VALUES (%1, %2)")
            .arg(m_sharedRecipe)
            .arg(alone)));
    // Two copies of the same adjustment. The first keeps the recipe to be deleted and moves to the
    // exclusive customisation, so it has to go; the second keeps the shared customisation and
    // moves to the other recipe, so it has to stay.
    int const aloneAdjustment = copyAdjustment({ { QStringLiteral("id_customization"), QString::number(alone) } });
    int const ownAdjustment = copyAdjustment({ { QStringLiteral("id_recipe"), QString::number(m_ownRecipe) } });
    QVERIFY(aloneAdjustment > 0 && ownAdjustment > 0);
    // In the other configuration one beverage names it in a list of two, whose positions stay.
    QString const listed
        = QStringLiteral("%1:%2").arg(ConfigurationGroupFixture::SecondConfigurationId).arg(m_beverages.at(1));
    // For recipe 5 the list becomes "-1;5". The deletion has to replace the id by -1 and keep the
    // place, giving "-1;-1", whereas a list of this one recipe becomes empty. Both outcomes are
    // checked below.
    QVERIFY(grouprows::write(file(),
        QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_recipes_list = '-1;%1' WHERE "
                       "id_configuration = %2 AND id_product = %3")
            .arg(m_sharedRecipe)
            .arg(ConfigurationGroupFixture::SecondConfigurationId)
            .arg(m_beverages.at(1))));
    // The rows above were written behind the loaded configuration, so the group is read again
    // before the objects are looked at.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());

    ::Recipe *const recipe = coreRecipe(m_sharedRecipe);
    QVERIFY(recipe);
    QList<int> const steps = coreSteps(m_sharedRecipe);
    QVERIFY(!steps.isEmpty());
    QList<int> customizations;
    for (RecipeCustomization const *customization : recipe->customizations())
        customizations << customization->dbId();
    // The recipe to be deleted has to hold both kinds of customisation, or the checks on what goes
    // and what stays would prove nothing.
    QVERIFY(customizations.contains(alone) && customizations.contains(sharedCustomization));
    // What the other recipes hold, loaded and stored.
    auto const held = [this](int id) {
        QList<int> ids;
        if (::Recipe const *core = coreRecipe(id)) {
            for (RecipeCustomization const *customization : core->customizations())
                ids << customization->dbId();
        }
        // Sorted because the order in which customisations are held is not what is compared. A
        // recipe that is not loaded gives an empty list.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    auto const links = [this](int id) {
        return sql(QStringLiteral("SELECT id_customization FROM Customization_link_Recipe WHERE id_recipe = %1 "
                                  "ORDER BY 1")
                       .arg(id));
    };
    QList<int> const others = { m_ownRecipe, m_unusedRecipe };
    QList<QList<int>> heldBefore;
    QStringList linksBefore;
    for (int const other : others) {
        heldBefore << held(other);
        linksBefore << links(other);
        // Makes certain that the customisation really is shared, which is the reason why it has to
        // survive.
        QVERIFY(heldBefore.last().contains(sharedCustomization));
    }
    // Semicolons are put around the list so that whole ids are matched: for recipe 5, ";-1;5;"
    // contains ";5;" but ";15;" does not. IFNULL keeps a NULL list from turning the whole
    // expression into NULL.
    QString const linking = QStringLiteral("FROM Configuration_link_Beverage_link_Recipe WHERE ';' || "
                                           "IFNULL(id_recipes_list, '') || ';' LIKE '%;%1;%'")
                                .arg(m_sharedRecipe);
    // Lists the links as "configuration:product", the same form as listed above, so that entries
    // can be compared and removed as text.
    QString const linkedBefore
        = sql(QStringLiteral("SELECT id_configuration || ':' || id_product %1 ORDER BY 1").arg(linking));
    // Both configurations of the group have beverages on it.
    for (int const configurationId : ConfigurationGroupFixture::configurationIds())
        QVERIFY2(linkedBefore.contains(QStringLiteral("%1:").arg(configurationId)), qPrintable(linkedBefore));
    QSignalSpy changed(m_recipes, &KioRecipes::changed);

    // Refused at the recipe's row, the deletion leaves everything as it was.
    QString const rowsBefore = deletionRows();
    // The recipe's row may well be deleted after those that depend on it. That is why rowsBefore
    // covers steps, ingredients, customisations and beverage links too and not just the recipe.
    QVERIFY(refuse(QStringLiteral("Recipe"), QStringLiteral("DELETE")));
    {
        LogCatcher log;
        m_recipes->deleteRecipe(rid(m_sharedRecipe));
        QCOMPARE(logged(log, QStringLiteral("Failed deleting recipe"), LogLevel::Warning, Log::Product), 1);
    }
    QVERIFY(allowAgain(QStringLiteral("Recipe"), QStringLiteral("DELETE")));
    QCOMPARE(deletionRows(), rowsBefore);
    QCOMPARE(changed.count(), 0);
    // The very same objects have to stay in place, as the beverages checked below point at this
    // recipe.
    QCOMPARE(coreRecipe(m_sharedRecipe), recipe);
    QCOMPARE(coreSteps(m_sharedRecipe), steps);
    QCOMPARE(recipe->customizations().size(), customizations.size());
    for (int const id : { m_beverages.at(0), m_beverages.at(1) })
        QCOMPARE(configuration()->beverage(id)->recipe(), recipe);

    // Turns null when the recipe object is destroyed. The destruction may wait for the event loop,
    // so QTRY_VERIFY below keeps processing events until it has happened or the time is up.
    QPointer<::Recipe> const watched(recipe);
    // Built from the ids read before the deletion, as a comma-separated list for IN. Once the
    // links are gone, the file no longer tells which steps the recipe had.
    QString const stepList = [&] {
        QStringList ids;
        for (int const id : steps)
            ids << QString::number(id);
        return ids.join(QLatin1Char(','));
    }();
    m_recipes->deleteRecipe(rid(m_sharedRecipe));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!coreRecipe(m_sharedRecipe));
    QVERIFY(!m_recipes->recipe(rid(m_sharedRecipe)));
    // Both beverages lose their recipe but stay in the configuration; no pointer to the object
    // about to be destroyed may remain in them.
    for (int const id : { m_beverages.at(0), m_beverages.at(1) })
        QVERIFY(!configuration()->beverage(id)->recipe());
    QCOMPARE(configuration()->beverage(m_beverages.at(2))->recipe(), coreRecipe(m_ownRecipe));
    QTRY_VERIFY(watched.isNull());
    // The other recipes keep their customisations, loaded and stored.
    for (int i = 0; i < others.size(); ++i) {
        QCOMPARE(held(others.at(i)), heldBefore.at(i));
        QCOMPARE(links(others.at(i)), linksBefore.at(i));
    }

    auto const count = [this](QString const &statement) { return sql(statement); };
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Recipe WHERE id_recipe = %1").arg(m_sharedRecipe)), "0");
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM Recipe_link_Preparation WHERE id_recipe = %1").arg(m_sharedRecipe)),
        "0");
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step WHERE id_preparation IN (%1)").arg(stepList)), "0");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ingredient WHERE id_preparation IN (%1)").arg(stepList)), "0");
    QCOMPARE(
        count(
            QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe WHERE id_recipe = %1").arg(m_sharedRecipe)),
        "0");
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment WHERE id_recipe = %1").arg(m_sharedRecipe)),
        "0");
    // A customisation another recipe holds stays, with that recipe's adjustment; the one of this recipe alone goes.
    for (int const id : qAsConst(customizations)) {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Customization WHERE id_customization = %1").arg(id)),
            id == alone ? "0" : "1");
    }
    // Of the two copied adjustments one has to be left. The count does not tell which; the next
    // check finds the water row of the one that stays.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment WHERE id_customization_adjustment "
                                  "IN (%1, %2)")
                       .arg(ownAdjustment)
                       .arg(aloneAdjustment)),
        "1");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Water_Dosage_Adjustment WHERE id_customization_adjustment "
                                  "= %1")
                       .arg(ownAdjustment)),
        "1");
    // No beverage of any configuration links it; those that did link no recipe.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) %1").arg(linking)), "0");
    // The beverage with the list of two is taken out, because its list does not become empty. That
    // it could be removed also shows that the pattern above had found it.
    QStringList singly = linkedBefore.split(QLatin1Char('\n'));
    QVERIFY(singly.removeOne(listed));
    // Asks which of the former links now have an empty list and expects exactly those from before.
    // Both texts are sorted by the same expression, so they can be compared as they are.
    QCOMPARE(sql(QStringLiteral("SELECT id_configuration || ':' || id_product FROM "
                                "Configuration_link_Beverage_link_Recipe WHERE IFNULL(id_recipes_list, '') = '' AND "
                                "id_configuration || ':' || id_product IN ('%1') ORDER BY 1")
                     .arg(singly.join(QStringLiteral("', '")))),
        singly.join(QLatin1Char('\n')));
    QCOMPARE(sql(QStringLiteral("SELECT id_recipes_list FROM Configuration_link_Beverage_link_Recipe WHERE "
                                "id_configuration || ':' || id_product = '%1'")
                     .arg(listed)),
        QStringLiteral("-1;-1"));
    QVERIFY(foreignKeysClean());

    // Loaded again, the recipe stays deleted and the others keep their customisations.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(!configuration()->recipe(m_sharedRecipe));
    QVERIFY(!m_recipes->recipe(rid(m_sharedRecipe)));
    // Goes through the beverages of the loaded configuration, since a list that still named the
    // recipe would show up here after the reload.
    for (Beverage const *beverage : configuration()->beverages())
        QVERIFY(!beverage->recipe() || beverage->recipe()->dbId() != m_sharedRecipe);
    QCOMPARE(configuration()->beverage(m_beverages.at(2))->recipe(), coreRecipe(m_ownRecipe));
    for (int i = 0; i < others.size(); ++i)
        QCOMPARE(held(others.at(i)), heldBefore.at(i));

    LogCatcher log;
    // Deleting again is harmless: one warning with a text of its own and no change.
    m_recipes->deleteRecipe(rid(m_sharedRecipe));
    QCOMPARE(logged(log, QStringLiteral("Recipe does not exist"), LogLevel::Warning, Log::Product), 1);
}

// The accessor reloads the configuration through its manager. The case expects a success and
// exactly one signal, after which the remaining recipe can be found again.
void TestBridgeRecipes::reload()
{
    int reloaded = 0;
    QMetaObject::Connection const connection = connect(gCoreEnv->configurationManager(),
        &ConfigurationManager::configurationReloadedPostEditor, this, [&reloaded]() { ++reloaded; });
    QVERIFY(m_recipes->reload());
    // The lambda writes to a local variable by reference, so the connection has to end before the
    // slot does. withoutConfiguration loads a group later, and a signal then would write to a
    // variable that no longer exists.
    disconnect(connection);
    QCOMPARE(reloaded, 1);
    QVERIFY(coreRecipe(m_ownRecipe));
}

// With no group loaded, the accessor has to answer with empty values, false or zeros and log one
// warning for a guarded call, instead of reaching for a configuration that is not there.
void TestBridgeRecipes::withoutConfiguration()
{
    QVERIFY(m_environment->unloadGroup());
    LogCatcher log;
    // Default values are enough for the calls below, because the guard answers whatever they
    // contain.
    KioRecipes::Recipe recipe;
    KioRecipes::Step step;
    KioRecipes::Ingredient ingredient;
    QVERIFY(m_recipes->recipes().empty());
    QVERIFY(!m_recipes->recipe(rid(m_ownRecipe)));
    QVERIFY(!m_recipes->createRecipe(recipe));
    m_recipes->updateRecipe(rid(m_ownRecipe), recipe);
    m_recipes->deleteRecipe(rid(m_ownRecipe));
    m_recipes->reorderRecipeSteps(rid(m_ownRecipe), recipe);
    QVERIFY(!m_recipes->step(sid(1)));
    QVERIFY(!m_recipes->createStep(step));
    m_recipes->updateStep(sid(1), step);
    m_recipes->deleteStep(sid(1), rid(1));
    QVERIFY(!m_recipes->canAdjustWaterDose(sid(1)));
    QCOMPARE(m_recipes->waterVolumeInfo_ml(sid(1)), qMakePair(0, 0));
    QVERIFY(!m_recipes->ingredient(iid(1)));
    QVERIFY(!m_recipes->createIngredient(ingredient, sid(1)));
    m_recipes->updateIngredient(iid(1), sid(1), ingredient);
    m_recipes->deleteIngredient(iid(1), sid(1));
    QVERIFY(m_recipes->beverageIngredients(pid(1)).empty());
    QVERIFY(!m_recipes->canAdjustPowderDose(iid(1)));
    int const guarded = logged(
        log, QStringLiteral("Configuration is not loaded. Operation canceled."), LogLevel::Warning, Log::Global);
    // One line for each of the calls above, from recipes() to canAdjustPowderDose(). Adding or
    // removing a guarded call means changing this number.
    QCOMPARE(guarded, 18);
    // The three operations without guard.
    QCOMPARE(m_recipes->defaultRecipe().dripTime, std::int64_t(500));
    QVERIFY(!m_recipes->isNovaMilkStep(sid(1)));
    QVERIFY(!m_recipes->reload());
    QCOMPARE(
        logged(log, QStringLiteral("Configuration is not loaded. Operation canceled."), LogLevel::Warning, Log::Global),
        guarded);
    // Leaves the environment with a loaded group again, as the other cases do.
    QVERIFY(m_environment->loadFirstGroup());
}

// Supplies main with the application object and the run of the slots. The moc file has to be
// included because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestBridgeRecipes)
#include "tst_bridgerecipes.moc"
