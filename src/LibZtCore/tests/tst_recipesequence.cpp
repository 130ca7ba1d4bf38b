/*
 * Exercises how a Recipe orders its preparation steps. The recipe holds them as entries that link
 * to a previous entry: an entry without one is a first entry, and entries sharing a previous one
 * count as parallel. Tests build such a tree with addPreparationStep, change it by swapping,
 * parallelizing, deleting or copying, and compare the depth-first names and the links behind them.
 * Step limits and the hot water rule come from settings that a RecipeFixture puts in place, so the
 * fixture is created before the recipe it governs.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "product/RecipeCustomization.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Step = AbstractPreparationStep;

namespace {

// An instant step named by its description and stored under that database id.
InstantPreparationStep *instant(QString const &name, int dbId)
{
    // The cast gives the null argument the type of the pump parameter, so overload resolution
    // settles on that constructor and the step has no pump.
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
    step->setDescription(name);
    step->setDbId(dbId);
    // The step has no parent yet. A recipe that accepts it becomes its parent; after a refusal the
    // caller still owns it, which is why tests that expect one keep the step in a unique_ptr.
    return step;
}

// The descriptions set by instant() come back in running order. They show the order but not the
// shape: A, B, C reads the same whether C follows B or runs beside it, so many tests compare
// links() as well.
QStringList names(Recipe const &recipe) { return recipe.stepNames(); }

// The previous entry's step description of every step, in step order ("-" for a first entry).
QStringList links(Recipe const &recipe)
{
    QStringList result;
    for (Step const *step : recipe.preparationStepsConst()) {
        // The link to the previous step is held in the recipe's entry for the step, so the step is
        // first mapped to its entry.
        SequenceStep const *entry = recipe.sequenceStep(step);
        result << (entry->previous ? entry->previous->step->description() : QStringLiteral("-"));
    }
    return result;
}

// Steps one after the other, named and numbered in order.
QList<Step *> chain(Recipe &recipe, QStringList const &stepNames)
{
    QList<Step *> steps;
    for (QString const &name : stepNames) {
        // The count is read before the new step is appended, so ids start at 1: the chain X, A, B,
        // Y gets 1 to 4.
        steps << instant(name, steps.count() + 1);
        // With no previous step given, the new one goes behind the deepest entry, which in a plain
        // chain is the step added just before. The returned list borrows the pointers; the recipe
        // owns the steps.
        recipe.addPreparationStep(steps.last());
    }
    return steps;
}

// Ownership passes to the caller, which hands the settings on to a RecipeFixture. The defaults
// leave parallel support and hot water with any step switched off, so a test names just what it
// depends on.
std::unique_ptr<TestCoreSettings> settingsWith(int maxSteps, bool parallel = false, bool hotWaterWithAny = false)
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->maxStepsPerRecipe = maxSteps;
    settings->m_hasParallelStepSupport = parallel;
    settings->m_allowHotWaterWithAnyStep = hotWaterWithAny;
    return settings;
}

} // namespace

// Qt Test calls a slot once for each row built by the slot of the same name with a _data suffix.
// The recipes are local to a test function, so no steps carry over from one run to the next.
class TestRecipeSequence : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the tests, so the log node has been obtained before the
    // first LogCatcher is used.
    void initTestCase() { LogNode::instance(); }

    void depthFirstOrderAndPositions();
    void addingPlacement();
    void addingRefusals_data();
    void addingRefusals();
    void hotWaterRule_data();
    void hotWaterRule();
    void drySugarMovesFirst();
    void swapNeighbours();
    void swapWithoutTarget();
    void parallelizeAndUnparallelize();
    void refusedCycles();
    void deleteHeirRule_data();
    void deleteHeirRule();
    void cleanSyrupSteps();
    void wetSugarStep();
    void copySteps_data();
    void copySteps();
    void copyStopsPartOfTheWay();
};

void TestRecipeSequence::depthFirstOrderAndPositions()
{
    Recipe recipe;
    Step *a = instant("A", 1);
    Step *b = instant("B", 2);
    Step *c = instant("C", 3);
    Step *d = instant("D", 4);
    Step *e = instant("E", 5);
    QVERIFY(recipe.addPreparationStep(a));
    // With no previous step and the last argument false, B becomes a second first entry instead of
    // going behind the deepest one.
    QVERIFY(recipe.addPreparationStep(b, nullptr, false));
    QVERIFY(recipe.addPreparationStep(c, a));
    QVERIFY(recipe.addPreparationStep(e, b));
    // The tree now has two branches: A, C, D and B, E. E was added before D, yet D comes earlier
    // in the order, because position follows the links and not the time of adding.
    QVERIFY(recipe.addPreparationStep(d, c));

    // Each first entry is followed by all its followers before the next one.
    QCOMPARE(names(recipe), (QStringList { "A", "C", "D", "B", "E" }));
    QCOMPARE(recipe.sequenceIndexOf(a), 0);
    QCOMPARE(recipe.sequenceIndexOf(c), 1);
    QCOMPARE(recipe.sequenceIndexOf(d), 2);
    QCOMPARE(recipe.sequenceIndexOf(nullptr), -1);
    QCOMPARE(recipe.sequenceParallelIndexOf(recipe.sequenceStep(a)), 0);
    QCOMPARE(recipe.sequenceParallelIndexOf(recipe.sequenceStep(b)), 1);
    QVERIFY(recipe.hasParallelStep(a));
    QVERIFY(!recipe.hasParallelStep(d));
    // The lookups take different keys: sequenceStep(int) a position in the running order,
    // sequenceStepWithStep and preparationStep a database id. Position 2 is D, id 5 is E and id 3
    // is C.
    QCOMPARE(recipe.sequenceStep(2)->step, d);
    QCOMPARE(recipe.sequenceStepWithStep(5)->step, e);
    // A null parent asks for the first entries, here A and B. The group returned by parallelSteps
    // includes the step asked about, so B's group also counts 2.
    QCOMPARE(recipe.sequenceStepChildren(nullptr).count(), 2);
    QCOMPARE(recipe.parallelSteps(b).count(), 2);
    QCOMPARE(recipe.preparationStep(3), c);
    QVERIFY(!recipe.isFake());
    QCOMPARE(recipe.stepCount(), 5);

    // The counter counts entries: with A and B first and C after A alone, C answers 2.
    Recipe small;
    Step *sa = instant("A", 1);
    Step *sb = instant("B", 2);
    Step *sc = instant("C", 3);
    small.addPreparationStep(sa);
    small.addPreparationStep(sb, nullptr, false);
    small.addPreparationStep(sc, sa);
    // The running order is A, C, B, so C sits at position 1, while the parallel counter passes
    // both A and B before it reaches C.
    QCOMPARE(small.sequenceParallelIndexOf(small.sequenceStep(sc)), 2);
    QCOMPARE(small.sequenceIndexOf(sc), 1);
}

void TestRecipeSequence::addingPlacement()
{
    Recipe recipe;
    Step *a = instant("A", 1);
    Step *b = instant("B", 2);
    Step *c = instant("C", 3);
    Step *d = instant("D", 4);
    recipe.addPreparationStep(a);
    recipe.addPreparationStep(b, a);
    // B and C now share the same depth, which sets up the tie for the next add.
    recipe.addPreparationStep(c, a);
    // Attached after the setup, so that it sees the signals of the next add alone.
    QSignalSpy steps(&recipe, &Recipe::stepsChanged);
    // Without a previous step the new one follows the deepest entry, the later one on a tie.
    QVERIFY(recipe.addPreparationStep(d));
    QCOMPARE(recipe.sequenceStep(d)->previous->step, c);
    // Acceptance hands over ownership: the recipe is now the step's parent.
    QCOMPARE(d->parent(), &recipe);
    QVERIFY(steps.count() >= 1);
    QCOMPARE(recipe.status(), DatabaseObject::Modified);
}

void TestRecipeSequence::addingRefusals_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");

    QTest::newRow("fifth of four") << 4 << "limit"
                                   << "Maximum preparation step count reached( 4 ). Step ignored.";
    QTest::newRow("eighth of seven") << 7 << "limit"
                                     << "Maximum preparation step count reached( 7 ). Step ignored.";
    QTest::newRow("duplicate") << 7 << "duplicate"
                               << "already exists in recipe. Step ignored.";
    QTest::newRow("unknown previous") << 7 << "previous"
                                      << "not found in sequence. Step ignored.";
}

void TestRecipeSequence::addingRefusals()
{
    QFETCH(int, limit);
    QFETCH(QString, kind);
    QFETCH(QString, line);

    RecipeFixture fixture(CoreEnvironment::MachineModule, CoreEnvironmentOptions(), settingsWith(limit));
    Recipe recipe;
    // The limit rows fill the recipe completely, with 4 or 7 steps, so that the next add is one
    // too many. The other rows stop at 2, well below 7, so the limit cannot be what refuses the
    // step.
    int const count = kind == QLatin1String("limit") ? limit : 2;
    for (int i = 0; i < count; ++i)
        QVERIFY(recipe.addPreparationStep(instant(QString::number(i), i + 1)));

    LogCatcher catcher;
    Step *existing = recipe.preparationStepAt(0);
    // Neither of these steps should end up in the recipe, so the test owns both and frees them
    // when it ends.
    std::unique_ptr<Step> outside(instant("outside", 90));
    std::unique_ptr<Step> extra(instant("extra", 91));
    bool added = true;
    if (kind == QLatin1String("duplicate"))
        added = recipe.addPreparationStep(existing);
    else if (kind == QLatin1String("previous"))
        added = recipe.addPreparationStep(extra.get(), outside.get());
    else
        added = recipe.addPreparationStep(extra.get());
    QVERIFY(!added);
    QCOMPARE(recipe.stepCount(), count);
    // A refusal must leave ownership alone as well: without a parent the step is still the test's
    // to delete.
    QVERIFY(extra->parent() == nullptr);
    // An index outside the list finds and deletes nothing.
    QCOMPARE(recipe.preparationStepAt(count), nullptr);
    QCOMPARE(recipe.preparationStepAt(-1), nullptr);
    QVERIFY(!recipe.deletePreparationStepAt(count));
    QCOMPARE(recipe.stepCount(), count);
    // The count is exactly one: the index lookups and the failed delete above must not log the
    // same message again.
    QCOMPARE(catcher.count(line, LogLevel::Error), 1);
    QVERIFY(catcher.contains(
        "bool Recipe::addPreparationStep(AbstractPreparationStep*, AbstractPreparationStep*, bool)", LogLevel::Error));
}

void TestRecipeSequence::hotWaterRule_data()
{
    QTest::addColumn<bool>("allowHotWaterWithAnyStep");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("hot water alone") << false << false;
    QTest::newRow("hot water with any step") << true << true;
}

void TestRecipeSequence::hotWaterRule()
{
    QFETCH(bool, allowHotWaterWithAnyStep);
    QFETCH(bool, accepted);

    RecipeFixture fixture(
        CoreEnvironment::MachineModule, CoreEnvironmentOptions(), settingsWith(4, false, allowHotWaterWithAnyStep));
    // The step gets the pump as a raw pointer. Declared before the recipe, the pump is destroyed
    // after it and so outlives the step.
    auto pump = makeTestPump(InputsOutputs::HotWaterPump);
    Recipe recipe;
    auto *water = new WaterOnlyPreparationStep(pump.get(), InputsOutputs::HotWaterPump);
    QVERIFY(recipe.addPreparationStep(water));
    QVERIFY(recipe.isHotWaterRecipe());
    // One step out of four leaves room, so a refusal here comes from the hot water rule and not
    // from the limit. This query and the add that follows have to agree.
    QCOMPARE(recipe.canAddNewStep(4), accepted);
    std::unique_ptr<Step> next(instant("next", 2));
    QCOMPARE(recipe.addPreparationStep(next.get()), accepted);
    // An accepted step belongs to the recipe. Without the release the unique_ptr would delete a
    // step that the recipe still lists.
    if (accepted)
        next.release();
}

void TestRecipeSequence::drySugarMovesFirst()
{
    Recipe recipe;
    Step *a = instant("A", 1);
    Step *b = instant("B", 2);
    recipe.addPreparationStep(a);
    recipe.addPreparationStep(b, a);
    auto *sugar = new DrySugarPreparationStep(static_cast<Pump const *>(nullptr));
    sugar->setDescription("sugar");
    // B is asked for as the previous step, but the dry sugar step goes to the front and the old
    // chain moves behind it.
    QVERIFY(recipe.addPreparationStep(sugar, b));
    QCOMPARE(names(recipe).first(), QStringLiteral("sugar"));
    QCOMPARE(recipe.sequenceIndexOf(sugar), 0);
    QCOMPARE(names(recipe), (QStringList { "sugar", "A", "B" }));
    QVERIFY(recipe.hasDryPowder());
    QCOMPARE(recipe.dryPowder(), sugar);
    // The flag hides the step from the dry powder queries without removing it: the names compared
    // below still begin with sugar.
    recipe.setHasToDropDrySugar(false);
    QVERIFY(!recipe.hasDryPowder());
    QVERIFY(!recipe.dryPowder());

    // A dry-sugar step at depth 0 never moves.
    recipe.swapPreparationSteps(a, sugar);
    recipe.swapPreparationSteps(sugar, b);
    QCOMPARE(names(recipe), (QStringList { "sugar", "A", "B" }));
}

void TestRecipeSequence::swapNeighbours()
{
    // Both argument orders must give the same result. Each pass starts from a fresh chain, since a
    // second swap of the same pair would undo the first.
    for (bool forward : { true, false }) {
        Recipe recipe;
        QList<Step *> const steps = chain(recipe, { "X", "A", "B", "Y" });
        Step *a = steps.at(1);
        Step *b = steps.at(2);
        QVERIFY(forward ? recipe.swapPreparationSteps(a, b) : recipe.swapPreparationSteps(b, a));
        QCOMPARE(names(recipe), (QStringList { "X", "B", "A", "Y" }));
        // Three links have changed: B now follows X, A follows B, and Y, which used to follow B,
        // follows A.
        QCOMPARE(links(recipe), (QStringList { "-", "X", "B", "A" }));
    }
}

void TestRecipeSequence::swapWithoutTarget()
{
    Recipe recipe;
    Step *b = chain(recipe, { "A", "B", "C" }).at(1);
    // Below the first level: b becomes the first entry, the former first entries follow it.
    QVERIFY(recipe.swapPreparationSteps(b, nullptr));
    QCOMPARE(names(recipe), (QStringList { "B", "A", "C" }));
    // C used to follow B. It is handed to A, which was B's previous step, rather than staying
    // behind B beside A.
    QCOMPARE(links(recipe), (QStringList { "-", "B", "A" }));
    // At the first level nothing changes.
    QVERIFY(recipe.swapPreparationSteps(b, nullptr));
    // The call returned true although nothing moved, so true is no proof of a change.
    QCOMPARE(names(recipe), (QStringList { "B", "A", "C" }));
}

void TestRecipeSequence::parallelizeAndUnparallelize()
{
    Recipe recipe;
    QList<Step *> const steps = chain(recipe, { "A", "B", "C" });
    Step *a = steps.at(0);
    Step *b = steps.at(1);
    Step *c = steps.at(2);
    // c runs beside b.
    recipe.parallelizePreparationSteps(c, b);
    // C has taken over B's previous step, so both now hang from A.
    QCOMPARE(links(recipe), (QStringList { "-", "A", "A" }));
    QVERIFY(recipe.hasParallelStep(c));
    // c after b again.
    recipe.unparallelizePreparationSteps(c, b);
    QCOMPARE(names(recipe), (QStringList { "A", "B", "C" }));
    // The names also read A, B, C while C ran beside B, so the links are the check that shows the
    // difference.
    QCOMPARE(links(recipe), (QStringList { "-", "A", "B" }));

    LogCatcher catcher;
    // A step that the recipe does not hold is passed once as the first argument and once as the
    // second, since both positions have to be checked.
    std::unique_ptr<Step> outside(instant("outside", 9));
    recipe.parallelizePreparationSteps(outside.get(), a);
    recipe.unparallelizePreparationSteps(a, outside.get());
    QVERIFY(catcher.contains("void Recipe::parallelizePreparationSteps(const AbstractPreparationStep*, const "
                             "AbstractPreparationStep*) Parameter is incorrect",
        LogLevel::Error));
    QVERIFY(catcher.contains("void Recipe::unparallelizePreparationSteps(const AbstractPreparationStep*, const "
                             "AbstractPreparationStep*) Parameter is incorrect",
        LogLevel::Error));
    QVERIFY(recipe.parallelSteps(outside.get()).isEmpty());
    QVERIFY(catcher.contains("QList<SequenceStep*> Recipe::parallelSteps(const AbstractPreparationStep*) const "
                             "Parameter is incorrect"));
}

void TestRecipeSequence::refusedCycles()
{
    Recipe recipe;
    QList<Step *> const steps = chain(recipe, { "A", "B", "C" });
    Step *a = steps.at(0);
    Step *b = steps.at(1);
    Step *c = steps.at(2);
    // Building the chain modified the recipe. The reset gives a baseline, so a refused call that
    // still touched the status would show up below.
    recipe.setStatus(DatabaseObject::NotModified);

    LogCatcher catcher;
    // a after c, or after b, would make a follow its own follower.
    recipe.unparallelizePreparationSteps(a, c);
    recipe.unparallelizePreparationSteps(a, b);
    QCOMPARE(catcher.count("Parameter is incorrect", LogLevel::Error), 2);
    QCOMPARE(names(recipe), (QStringList { "A", "B", "C" }));
    QCOMPARE(links(recipe), (QStringList { "-", "A", "B" }));
    QCOMPARE(recipe.status(), DatabaseObject::NotModified);
    // In a closed loop of A, B and C no entry would be a first entry, and a walk that starts from
    // the first entries would find nothing. Three entries show that the chain can still be
    // reached.
    QCOMPARE(recipe.sequenceOrdered().count(), 3);
}

void TestRecipeSequence::deleteHeirRule_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("order");
    // Before the delete the order is A, B, D, C. In the first row, removing B leaves D without its
    // previous step; B's partner C takes it over, which gives A, C, D.
    QTest::addColumn<QStringList>("previous");

    // A first; B and C beside each other after A; D after B.
    QTest::newRow("parallel step hands over to its partner")
        << "B" << QStringList { "A", "C", "D" } << QStringList { "-", "A", "C" };
    // D has no follower to hand over, so B and C keep their places after A.
    QTest::newRow("lone step hands over to its previous")
        << "D" << QStringList { "A", "B", "C" } << QStringList { "-", "A", "A" };
    // A has neither a partner nor a previous step, so B and C both become first entries. D stays
    // behind B and therefore comes before C in the depth-first order.
    QTest::newRow("lone first step makes first entries")
        << "A" << QStringList { "B", "D", "C" } << QStringList { "-", "B", "-" };
}

void TestRecipeSequence::deleteHeirRule()
{
    QFETCH(QString, deleted);
    QFETCH(QStringList, order);
    QFETCH(QStringList, previous);

    Recipe recipe;
    Step *a = instant("A", 1);
    Step *b = instant("B", 2);
    Step *c = instant("C", 3);
    Step *d = instant("D", 4);
    recipe.addPreparationStep(a);
    recipe.addPreparationStep(b, a);
    recipe.addPreparationStep(c, a);
    recipe.addPreparationStep(d, b);
    // Ids 1 to 4 follow the letters, so the index in this list plus one is the id: D is at index 3
    // and has id 4.
    Step *victim = recipe.preparationStep(QStringList { "A", "B", "C", "D" }.indexOf(deleted) + 1);
    // Set up after the adds, so the single signal expected below stems from the delete.
    QSignalSpy valid(&recipe, &Recipe::isValidChanged);
    QVERIFY(recipe.deletePreparationStep(victim));
    QCOMPARE(names(recipe), order);
    QCOMPARE(links(recipe), previous);
    QCOMPARE(recipe.deletedStepIds(), QList<int> { victim->dbId() });
    QCOMPARE(valid.count(), 1);
    QVERIFY(!recipe.deletePreparationStep(victim));
}

void TestRecipeSequence::cleanSyrupSteps()
{
    auto pump = makeTestPump(InputsOutputs::HotWaterPump);
    Recipe recipe;
    auto *withPump = new SyrupPreparationStep(pump.get());
    withPump->setDescription("kept");
    // The two syrup steps differ in their pump and description, so the missing pump is what
    // selects this one for removal.
    auto *withoutPump = new SyrupPreparationStep(static_cast<Pump const *>(nullptr));
    withoutPump->setDescription("dropped");
    recipe.addPreparationStep(instant("A", 1));
    recipe.addPreparationStep(withPump);
    recipe.addPreparationStep(withoutPump);
    LogCatcher catcher;
    recipe.cleanSyrupSteps();
    QCOMPARE(names(recipe), (QStringList { "A", "kept" }));
    // The expected text contains the signature of the lambda that does the removing, so moving the
    // log call to another function changes the line to look for.
    QCOMPARE(catcher.count("Recipe::cleanSyrupSteps()::<lambda(AbstractPreparationStep*)> removing syrup "
                           "preparation step due to lack of pump",
                 LogLevel::Warning),
        1);
    QVERIFY(recipe.deleteAllPreparationStepofType(Step::SyrupPreparation));
    // The return value tells whether a step was removed: the first call takes the one that was
    // kept, and the second finds none left.
    QVERIFY(!recipe.deleteAllPreparationStepofType(Step::SyrupPreparation));
    QCOMPARE(names(recipe), QStringList { "A" });
}

void TestRecipeSequence::wetSugarStep()
{
    // Only an ingredient whose canister is found marks the step.
    auto canister = makeTestCanister(Canister::InstantSugarCanister, InputsOutputs::IOSoluble1Output);
    Recipe recipe;
    auto *sugar = instant("sugar", 1);
    auto *ingredient = new InstantIngredient(Canister::InstantSugarCanister, 10);
    ingredient->setCanister(canister.get());
    sugar->addIngredient(ingredient);
    recipe.addPreparationStep(instant("A", 2));
    recipe.addPreparationStep(sugar);
    // No sugar customisation: nothing to redistribute.
    QVERIFY(!recipe.getWetSugarStepToRedistribiute());
    auto *customization = new RecipeCustomization(RecipeCustomization::Sugar, "sugar", 5, 0, 0, 0.f, 0,
        RecipeCustomization::DosageAdjustment, RecipeCustomization::IconSugar, 0, 1);
    recipe.addCustomization(customization);
    QCOMPARE(recipe.getWetSugarStepToRedistribiute(), sugar);
    // While the sugar step is enabled the update leaves both steps in place; after
    // setEnabled(false) the same call removes it.
    recipe.updateWetSugarStepAvailability();
    QCOMPARE(recipe.stepCount(), 2);
    sugar->setEnabled(false);
    recipe.updateWetSugarStepAvailability();
    QCOMPARE(names(recipe), QStringList { "A" });
}

void TestRecipeSequence::copySteps_data()
{
    QTest::addColumn<bool>("keepIds");
    QTest::addColumn<bool>("parallelSupport");

    QTest::newRow("ids kept, steps placed at the end") << true << false;
    QTest::newRow("ids dropped, parallel support") << false << true;
}

void TestRecipeSequence::copySteps()
{
    QFETCH(bool, keepIds);
    QFETCH(bool, parallelSupport);

    RecipeFixture fixture(CoreEnvironment::MachineModule, CoreEnvironmentOptions(), settingsWith(7, parallelSupport));
    Recipe source;
    Step *a = instant("A", 1);
    source.addPreparationStep(a);
    source.addPreparationStep(instant("B", 2), nullptr, false);
    // The source runs A, C, B with two first entries. Copied without parallel support it becomes a
    // chain with B behind C; with support, B stays beside A.
    source.addPreparationStep(instant("C", 3), a);
    source.preparationStepAt(0)->addIngredient(new InstantIngredient(Canister::InstantCoffeeCanister, 10));

    Recipe target;
    QVERIFY(target.copySteps(&source, keepIds));
    QCOMPARE(target.stepCount(), 3);
    for (Step const *step : target.preparationStepsConst()) {
        QVERIFY(step->parent() == &target);
        // The copies are new objects owned by the target; the two recipes must not hold the same
        // step.
        QVERIFY(!source.preparationStepsConst().contains(const_cast<Step *>(step)));
        // The source ids are 1 to 3, so a kept id is not negative, while a dropped one is.
        QCOMPARE(step->dbId() >= 0, keepIds);
    }
    if (!keepIds)
        QCOMPARE(target.preparationStepAt(0)->ingredients().first()->dbId(), -1);
    // Without parallel support a first entry of the source goes after the last level of the copy.
    QCOMPARE(target.hasParallelStep(target.preparationStepAt(0)), parallelSupport);
}

void TestRecipeSequence::copyStopsPartOfTheWay()
{
    RecipeFixture fixture(CoreEnvironment::MachineModule, CoreEnvironmentOptions(), settingsWith(2));
    Recipe source;
    source.addPreparationStep(instant("A", 1));
    source.addPreparationStep(instant("B", 2));
    // The limit in force at the time of an add is what counts. Raising it for a moment gets a
    // third step into the source, one more than the target may take.
    fixture.fixture()->settings()->maxStepsPerRecipe = 7;
    source.addPreparationStep(instant("C", 3));
    fixture.fixture()->settings()->maxStepsPerRecipe = 2;

    Recipe target;
    LogCatcher catcher;
    // The third step passes the limit: the copy stops and says so.
    QVERIFY(!target.copySteps(&source, true));
    // The two steps copied before the failure stay in the target, so a caller that gets false is
    // left with a partly filled recipe.
    QCOMPARE(target.stepCount(), 2);
    QVERIFY(catcher.contains("bool Recipe::copySteps(const Recipe*, bool) : Failed to add step", LogLevel::Error));
}

// These tests need no window system, so a main with a core application is enough. The moc include
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRecipeSequence)
#include "tst_recipesequence.moc"
