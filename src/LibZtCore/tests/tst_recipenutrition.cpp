/*
 * Checks how a recipe sums nutritional values, builds its ingredient and allergen texts, and finds
 * canisters, steps and logos from its instant steps. A test builds a NutritionFixture, fills
 * canisters or canister products, adds steps and then queries the recipe. Values pass from the
 * holder's items through each ingredient's dose into totals keyed by item id, and the texts are
 * gathered in the recipe during the same run. The ingredientsMenu setting decides whether
 * canisters or the configured canister products are read. Whatever the computation reads has to be
 * set up before it is called.
 */
#include "RecipeFixture.h"

#include "product/CanisterProduct.h"
#include "product/NutritionalInformation.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// One nutritional item as a test writes it. The value is the amount per 1000 dg of powder, so 400
// with a dose of 50 dg counts 400 * 50 / 1000 = 20. Items of different canisters with the same id
// end up in one sum, and displayIndex sets the place in the result.
struct Item
{
    int id;
    float value;
    int displayIndex;
};

// Canisters and canister products hold nutritional items alike.
template <typename Holder> void addItems(Holder &holder, QList<Item> const &items)
{
    for (Item const &item : items) {
        // Each call allocates new objects, so two holders given the same id never share one and a
        // common sum can only be found by id.
        auto *information = new NutritionalInformation(
            item.id, item.value, QStringLiteral("g"), QStringLiteral("Item %1").arg(item.id));
        information->setDisplayIndex(item.displayIndex);
        holder.addNutritionalInformation(information);
    }
}

// The settings are filled in before the environment is built from them. With true, the values and
// texts come from the configuration's canister products; with false, from the canisters
// themselves.
std::unique_ptr<TestCoreSettings> settingsWithMenu(bool ingredientsMenu)
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasIngredientsMenu = ingredientsMenu;
    settings->m_allowHotWaterWithAnyStep = true;
    return settings;
}

// A loaded configuration, two instant pumps and two canisters, and a stored recipe the test fills.
struct NutritionFixture
{
    explicit NutritionFixture(bool ingredientsMenu = false)
        : recipes(CoreEnvironment::MachineModule, CoreEnvironmentOptions(), settingsWithMenu(ingredientsMenu))
    {
        // A recipe is valid only with a loaded configuration; the invalid-recipe test switches
        // this off again to get empty results.
        recipes.configuration()->setLoaded(true);
        cocoa->setName(QStringLiteral("Cocoa"));
        milk->setName(QStringLiteral("Milk"));
        // An ingredient gives its step the canister's pump.
        cocoa->setPump(pump1.get());
        milk->setPump(pump2.get());
        recipe.setDbId(3);
    }
    // Tests give the configuration the addresses of products that are their own locals. This body
    // runs before the members are destroyed, so the configuration still exists and can drop that
    // list.
    ~NutritionFixture() { recipes.configuration()->setCanisterProducts({}); }

    // An instant step on the pump, its water, and one ingredient per canister with its dose.
    InstantPreparationStep *addStep(Pump const *pump, int water, QList<QPair<Canister *, int>> const &doses)
    {
        auto *step = new InstantPreparationStep(pump);
        step->setDescription(QStringLiteral("instant"));
        step->setWater(water, 10);
        for (auto const &dose : doses) {
            auto *ingredient = new InstantIngredient(dose.first->logicalId(), dose.second);
            // The canister is linked before the ingredient joins the step, since the step's pump
            // is found through it.
            ingredient->setCanister(dose.first);
            step->addIngredient(ingredient);
        }
        // The new step follows the current last one. In an empty recipe the index is 0 - 1 = -1,
        // for which QList::value() returns a null pointer instead of asserting, so the first step
        // has no predecessor.
        recipe.addPreparationStep(step, recipe.preparationStepsConst().value(recipe.stepCount() - 1), true);
        return step;
    }

    // The order of these members matters. The environment is built first and destroyed last,
    // around everything else, and the recipe goes first, while the pumps and canisters its steps
    // refer to still exist.
    RecipeFixture recipes;
    std::unique_ptr<Pump> pump1 = makeTestPump(InputsOutputs::Instant1Pump);
    std::unique_ptr<Pump> pump2 = makeTestPump(InputsOutputs::Instant2Pump);
    std::unique_ptr<Canister> cocoa = makeTestCanister(Canister::ChocolateCanister, InputsOutputs::IOSoluble1Output);
    std::unique_ptr<Canister> milk = makeTestCanister(Canister::MilkCanister, InputsOutputs::IOSoluble2Output);
    Recipe recipe;
};

// id=value pairs of the objects in their order.
QStringList describe(QList<NutritionalInformation *> const &list)
{
    // Whole values print without decimals, so id 1 with 68.0 becomes 1=68.
    QStringList text;
    for (NutritionalInformation const *information : list)
        text.append(QStringLiteral("%1=%2").arg(information->id()).arg(information->value().toFloat()));
    return text;
}

// Uses the translation context, source and disambiguation of the recipe's own entry, so the
// expected lists hold in whatever language is installed. Without a translation the source text
// comes back.
QString water() { return QCoreApplication::translate("Recipe", "water", "First ingredient in ingredients list"); }

} // namespace

// Qt Test runs the private slots in their declared order and calls a slot once per row of the slot
// with the same name plus _data. No slot depends on another, as each test builds its own fixture.
class tst_RecipeNutrition : public QObject
{
    Q_OBJECT

private slots:
    void sumsFromCanisters_data();
    void sumsFromCanisters();
    void sumsFromCanisterProducts_data();
    void sumsFromCanisterProducts();
    void noVolumeGivesZeroPer100Ml();
    void displayOrder();
    void textsFromCanisters();
    void textsFromCanisterProducts();
    void invalidRecipeGivesEmptyResults();
    void updateStoresAndAnnounces();
    void ingredientsListString();
    void instantCanistersAndSteps();
    void brandImages();
};

void tst_RecipeNutrition::sumsFromCanisters_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QStringList>("expected");
    // Cocoa 50 dg and milk 120 dg in 200 ml: item 1 is 400 per 1000 dg in both, item 2 only in milk.
    QTest::newRow("per portion") << false << QStringList { "1=68", "2=12" };
    // Item 1 is 400 * 50 / 1000 = 20 from cocoa plus 400 * 120 / 1000 = 48 from milk, 68 in all.
    // Scaled to 100 ml of 200 ml this is 34, and item 2 goes from 12 to 6.
    QTest::newRow("per 100 ml") << true << QStringList { "1=34", "2=6" };
}

void tst_RecipeNutrition::sumsFromCanisters()
{
    QFETCH(bool, flag);
    QFETCH(QStringList, expected);
    NutritionFixture fixture;
    addItems(*fixture.cocoa, { { 1, 400, 0 } });
    addItems(*fixture.milk, { { 1, 400, 0 }, { 2, 100, 1 } });
    fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 50 } });
    fixture.addStep(fixture.pump2.get(), 100, { { fixture.milk.get(), 120 } });
    QVERIFY(fixture.recipe.isValid());
    // The volume is the water of both steps, 100 + 100; the powder doses add nothing to it.
    QCOMPARE(fixture.recipe.volume(), 200);

    QList<NutritionalInformation *> const list = fixture.recipe.computeNutritionalInformation(flag);
    QCOMPARE(describe(list), expected);
    // The sum of a shared id is a copy of the first canister's item, owned by the caller.
    QCOMPARE(list.first()->name(), QStringLiteral("Item 1"));
    // Summing into the canister's own item would change the stored value, and the next computation
    // would start from the raised one.
    QVERIFY(list.first() != fixture.cocoa->nutritionalInformationList().first());
    // With no parent, no other QObject deletes the item, hence the qDeleteAll() below.
    QVERIFY(!list.first()->parent());
    qDeleteAll(list);
}

void tst_RecipeNutrition::sumsFromCanisterProducts_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QStringList>("expected");
    // The canister-product variant reads the flag the other way round.
    QTest::newRow("per 100 ml") << false << QStringList { "1=10" };
    // The portion holds 400 * 50 / 1000 = 20, and with 200 ml of water that is 10 per 100 ml.
    QTest::newRow("per portion") << true << QStringList { "1=20" };
}

void tst_RecipeNutrition::sumsFromCanisterProducts()
{
    QFETCH(bool, flag);
    QFETCH(QStringList, expected);
    NutritionFixture fixture(true);
    CanisterProduct product;
    // The type ties the product to the ingredient, as both carry the chocolate canister's logical
    // id.
    product.setType(Canister::ChocolateCanister);
    addItems(product, { { 1, 400, 0 } });
    // The canister's own values are not read with the ingredients menu.
    addItems(*fixture.cocoa, { { 1, 999, 0 }, { 5, 999, 0 } });
    // Were the canister read instead, item 1 would be 999 * 50 / 1000 = 49.95 and item 5 would
    // show up as a second entry.
    fixture.recipes.configuration()->setCanisterProducts({ &product });
    fixture.addStep(fixture.pump1.get(), 200, { { fixture.cocoa.get(), 50 } });

    QList<NutritionalInformation *> const list = fixture.recipe.computeNutritionalInformation(flag);
    QCOMPARE(describe(list), expected);
    qDeleteAll(list);
}

void tst_RecipeNutrition::noVolumeGivesZeroPer100Ml()
{
    NutritionFixture fixture;
    addItems(*fixture.cocoa, { { 1, 400, 0 } });
    // The ingredient stays outside the recipe, which has no steps and therefore no volume. The
    // routine for a single ingredient is called directly, because a computation over the whole
    // recipe would find nothing to visit.
    InstantIngredient ingredient(Canister::ChocolateCanister, 100);
    ingredient.setCanister(fixture.cocoa.get());
    QCOMPARE(fixture.recipe.volume(), 0);

    QMap<int, NutritionalInformation *> totals;
    QMap<QString, int> doses;
    QStringList allergens;
    fixture.recipe.computeNutritionalInformationUsingCanister(&ingredient, totals, doses, allergens, false, 0);
    QCOMPARE(describe(totals.values()), QStringList { "1=40" });
    // Works on the same totals as the first call, which left 400 * 100 / 1000 = 40. With the per
    // 100 ml flag and no volume this call adds 0 instead of dividing by zero, so 40 stays.
    fixture.recipe.computeNutritionalInformationUsingCanister(&ingredient, totals, doses, allergens, true, 0);
    QCOMPARE(describe(totals.values()), QStringList { "1=40" });
    qDeleteAll(totals);
}

void tst_RecipeNutrition::displayOrder()
{
    NutritionFixture fixture;
    // Items 1 and 2 share index 5: item 2 goes after the largest index used so far.
    addItems(*fixture.cocoa, { { 2, 10, 5 }, { 1, 10, 5 }, { 3, 10, 2 }, { 4, 10, 9 } });
    // A dose of 1000 dg leaves each value as it is, 10 * 1000 / 1000 = 10, so only the order is
    // under test.
    fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 1000 } });

    // The items are placed by ascending id, not in the order they were added: 1 takes index 5, 2
    // finds it taken and moves just behind, 3 takes 2 and 4 takes 9. Read by index this gives 3,
    // 1, 2, 4.
    QList<NutritionalInformation *> const list = fixture.recipe.computeNutritionalInformation(false);
    QCOMPARE(describe(list), (QStringList { "3=10", "1=10", "2=10", "4=10" }));
    qDeleteAll(list);
}

void tst_RecipeNutrition::textsFromCanisters()
{
    {
        NutritionFixture fixture;
        fixture.cocoa->setIngredient(QStringLiteral("cocoa powder"));
        fixture.cocoa->setAllergenic(QStringLiteral("soy"));
        fixture.milk->setIngredient(QStringLiteral("milk powder"));
        fixture.milk->setAllergenic(QStringLiteral("lactose"));
        // Cocoa twice: its doses add up and its allergen is listed once.
        fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 30 } });
        fixture.addStep(fixture.pump2.get(), 100, { { fixture.milk.get(), 120 } });
        fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 20 } });
        QVERIFY(fixture.recipe.isValid());

        // The texts are a side effect kept in the recipe. The returned items are not needed here,
        // but they belong to the caller and are deleted at once.
        qDeleteAll(fixture.recipe.computeNutritionalInformation(false));
        // Water leads, then the canisters follow by falling total dose: milk with 120, cocoa with
        // 30 + 20 = 50.
        QCOMPARE(
            fixture.recipe.ingredientList(), (QStringList { water(), "Milk: milk powder", "Cocoa: cocoa powder" }));
        // Allergens do not follow the doses: cocoa with 50 stands before milk with 120.
        QCOMPARE(fixture.recipe.allergenics(), (QStringList { "Cocoa: soy", "Milk: lactose" }));
        QCOMPARE(fixture.recipe.allergenicsListString(), QStringLiteral("Cocoa: soy<br>Milk: lactose"));
        QVERIFY(fixture.recipe.canisterProductIngredients().isEmpty());
    }

    // Equal doses keep the ascending order of their texts; one environment lives at a time.
    NutritionFixture equal;
    equal.cocoa->setIngredient(QStringLiteral("cocoa powder"));
    equal.milk->setIngredient(QStringLiteral("milk powder"));
    // Milk is added first, so the expected order of cocoa before milk cannot come from the order
    // of the steps.
    equal.addStep(equal.pump1.get(), 100, { { equal.milk.get(), 50 } });
    equal.addStep(equal.pump2.get(), 100, { { equal.cocoa.get(), 50 } });
    qDeleteAll(equal.recipe.computeNutritionalInformation(false));
    QCOMPARE(equal.recipe.ingredientList(), (QStringList { water(), "Cocoa: cocoa powder", "Milk: milk powder" }));
}

void tst_RecipeNutrition::textsFromCanisterProducts()
{
    NutritionFixture fixture(true);
    CanisterProduct cocoa;
    cocoa.setType(Canister::ChocolateCanister);
    cocoa.setName(QStringLiteral("Dark cocoa"));
    // The list is split at commas, each part is trimmed and empty parts are dropped, which leaves
    // soy and lactose.
    cocoa.setAllergenicsListString(QStringLiteral(" soy ,, lactose,"));
    CanisterProduct milk;
    milk.setType(Canister::MilkCanister);
    milk.setName(QStringLiteral("Whole milk"));
    // This word means that there is no allergen and does not reach the joined text.
    milk.setAllergenicsListString(QStringLiteral("Absents"));
    fixture.recipes.configuration()->setCanisterProducts({ &cocoa, &milk });
    fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 30 } });
    fixture.addStep(fixture.pump2.get(), 100, { { fixture.milk.get(), 120 } });
    fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 20 } });

    qDeleteAll(fixture.recipe.computeNutritionalInformation(false));
    // Cocoa is used in two steps but named once, and the names are not sorted by dose, as milk has
    // 120 against 50.
    QCOMPARE(fixture.recipe.canisterProductIngredients(), QStringLiteral("Dark cocoa, Whole milk"));
    QCOMPARE(fixture.recipe.canisterProductAllergenics(), QStringLiteral("soy, lactose"));
    // With the ingredients menu the canister-based list stays empty, even without its water entry.
    QVERIFY(fixture.recipe.ingredientList().isEmpty());

    // The texts are appended to, so a new computation starts from a deletion.
    fixture.recipe.updateNutritionalInformation();
    QCOMPARE(fixture.recipe.canisterProductIngredients(), QStringLiteral("Dark cocoa, Whole milk"));
}

void tst_RecipeNutrition::invalidRecipeGivesEmptyResults()
{
    {
        NutritionFixture fixture(true);
        CanisterProduct cocoa;
        cocoa.setType(Canister::ChocolateCanister);
        cocoa.setAllergenicsListString(QStringLiteral("soy"));
        addItems(cocoa, { { 1, 400, 0 } });
        fixture.recipes.configuration()->setCanisterProducts({ &cocoa });
        fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 30 } });
        // Switched off only after the step is in, so there is an ingredient to read and the recipe
        // is invalid for this reason alone.
        fixture.recipes.configuration()->setLoaded(false);
        // Empties texts that may have been gathered while the recipe was valid, so the checks see
        // just what the computation below adds.
        fixture.recipe.deleteNutritionalInformation();
        QVERIFY(!fixture.recipe.isValid());

        QVERIFY(fixture.recipe.computeNutritionalInformation(false).isEmpty());
        QVERIFY(fixture.recipe.canisterProductIngredients().isEmpty());
        QVERIFY(fixture.recipe.canisterProductAllergenics().isEmpty());
    }

    // Without the ingredients menu, water is listed even for an invalid recipe, since that entry
    // depends on no ingredient. The cocoa text and its allergen are left out.
    NutritionFixture plain;
    addItems(*plain.cocoa, { { 1, 400, 0 } });
    plain.cocoa->setIngredient(QStringLiteral("cocoa powder"));
    plain.cocoa->setAllergenic(QStringLiteral("soy"));
    plain.addStep(plain.pump1.get(), 100, { { plain.cocoa.get(), 30 } });
    plain.recipes.configuration()->setLoaded(false);
    QVERIFY(!plain.recipe.isValid());
    QVERIFY(plain.recipe.computeNutritionalInformation(false).isEmpty());
    QCOMPARE(plain.recipe.ingredientList(), QStringList { water() });
    QVERIFY(plain.recipe.allergenics().isEmpty());
}

void tst_RecipeNutrition::updateStoresAndAnnounces()
{
    NutritionFixture fixture;
    addItems(*fixture.cocoa, { { 1, 400, 0 } });
    fixture.cocoa->setAllergenic(QStringLiteral("soy"));
    fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 50 } });
    QStringList order;
    // The parameter is auto because the signals are passed as member pointers. All connections
    // write to one list, which therefore shows their sequence. They are made after the step is
    // added, so signals from building the recipe are not recorded.
    auto record = [&order, &fixture](auto signal, char const *name) {
        QObject::connect(&fixture.recipe, signal, [&order, name] { order.append(QLatin1String(name)); });
    };
    record(&Recipe::nutritionalInformationChanged, "nutritionalInformation");
    record(&Recipe::allergenicsListStringChanged, "allergenicsListString");
    record(&Recipe::ingredientStringListChanged, "ingredientStringList");
    record(&Recipe::ingredientsChanged, "ingredients");
    record(&Recipe::allergenicsChanged, "allergenics");

    fixture.recipe.updateNutritionalInformation();
    QCOMPARE(order,
        (QStringList {
            "nutritionalInformation", "allergenicsListString", "ingredientStringList", "ingredients", "allergenics" }));
    // Unlike the lists from computeNutritionalInformation(), these items stay with the recipe, so
    // the test must not delete them. The value is 400 * 50 / 1000 = 20.
    QList<NutritionalInformation *> const stored = fixture.recipe.nutritionalInformationList();
    QCOMPARE(describe(stored), QStringList { "1=20" });

    // A deletion defers the objects' end and empties the texts without a signal.
    QPointer<NutritionalInformation> first = stored.first();
    order.clear();
    fixture.recipe.deleteNutritionalInformation();
    QVERIFY(order.isEmpty());
    QVERIFY(fixture.recipe.nutritionalInformationList().isEmpty());
    QVERIFY(fixture.recipe.ingredientList().isEmpty() && fixture.recipe.allergenics().isEmpty());
    // The object lives until the event loop runs. QTRY_VERIFY processes events, which carries out
    // the deferred deletion and turns the QPointer null, so this check has to come first.
    QVERIFY(first);
    QTRY_VERIFY(!first);
}

void tst_RecipeNutrition::ingredientsListString()
{
    NutritionFixture fixture;
    // A water-only step has no canister to name, so its description goes into the list.
    auto *hot = new WaterOnlyPreparationStep(fixture.pump1.get(), InputsOutputs::Instant1Pump);
    hot->setDescription(QStringLiteral("Hot water"));
    fixture.recipe.addPreparationStep(hot);
    QCOMPARE(fixture.recipe.ingredientsListString(), QStringLiteral("Hot water"));
    QCOMPARE(fixture.recipe.data(Recipe::IngredientsListStringRole).toString(), QStringLiteral("Hot water"));

    fixture.addStep(fixture.pump2.get(), 100, { { fixture.cocoa.get(), 30 }, { fixture.milk.get(), 30 } });
    // An instant step adds one canister name per ingredient, in their order, and not its own
    // description, which addStep() sets to "instant".
    QCOMPARE(fixture.recipe.ingredientsListString(), QStringLiteral("Hot water, Cocoa, Milk"));

    Recipe empty;
    QVERIFY(empty.ingredientsListString().isEmpty());
}

void tst_RecipeNutrition::instantCanistersAndSteps()
{
    NutritionFixture fixture;
    // An index without a canister gives NoCanister; with no steps, even 0 is out of range.
    QCOMPARE(fixture.recipe.canisterLogicalIdFromIndex(0), int(Canister::NoCanister));
    auto *hot = new WaterOnlyPreparationStep(fixture.pump1.get(), InputsOutputs::Instant1Pump);
    fixture.recipe.addPreparationStep(hot);
    InstantPreparationStep *milkStep = fixture.addStep(fixture.pump2.get(), 100, { { fixture.milk.get(), 30 } });
    InstantPreparationStep *cocoaStep = fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 30 } });
    fixture.addStep(fixture.pump2.get(), 100, { { fixture.milk.get(), 30 } });
    // An ingredient whose canister is not found counts nowhere.
    auto *lost = new InstantIngredient(Canister::SoupCanister, 10);
    cocoaStep->addIngredient(lost);

    // Canisters are listed once each, in order of first use: the steps are water, milk, cocoa,
    // milk, which gives milk, cocoa. The water step takes no place, so index 1 below is cocoa.
    QCOMPARE(fixture.recipe.instantListLogicalIdOfCanistersNeeded(),
        (QList<int> { Canister::MilkCanister, Canister::ChocolateCanister }));
    QCOMPARE(fixture.recipe.instantListNameOfCanistersNeeded(), (QStringList { "Milk", "Cocoa" }));
    QCOMPARE(fixture.recipe.canisterLogicalIdFromIndex(1), int(Canister::ChocolateCanister));
    // Milk is used by the second and the fourth step; the earlier one is returned.
    QCOMPARE(fixture.recipe.stepForCanister(Canister::MilkCanister), milkStep);
    QCOMPARE(fixture.recipe.stepForCanister(Canister::ChocolateCanister), cocoaStep);
    QVERIFY(!fixture.recipe.stepForCanister(Canister::SoupCanister));
}

void tst_RecipeNutrition::brandImages()
{
    NutritionFixture fixture;
    QUrl const previous(QStringLiteral("qrc:/previous.png"));
    fixture.recipe.setLogoUrl(previous);
    fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 30 } });
    // No canister has a brand image yet, so the logo set before is kept rather than cleared.
    fixture.recipe.setLogoImage();
    QCOMPARE(fixture.recipe.logoUrl(), previous);
    QVERIFY(fixture.recipe.logoUrlList().isEmpty());

    QUrl const cocoaBrand(QStringLiteral("image://canistersimage/1.0"));
    QUrl const milkBrand(QStringLiteral("image://canistersimage/2.0"));
    fixture.cocoa->setSourceBrand(cocoaBrand);
    fixture.milk->setSourceBrand(milkBrand);
    fixture.addStep(fixture.pump2.get(), 100, { { fixture.milk.get(), 30 } });
    fixture.addStep(fixture.pump1.get(), 100, { { fixture.cocoa.get(), 30 } });
    // The first step was added before the brands were set and still counts, because they are read
    // from the canisters during this call. The list has one entry per step, repeats included, and
    // its first entry becomes the logo.
    fixture.recipe.setLogoImage();
    QCOMPARE(fixture.recipe.logoUrl(), cocoaBrand);
    QCOMPARE(fixture.recipe.logoUrlList(), (QList<QUrl> { cocoaBrand, milkBrand, cocoaBrand }));
}

// Creates a QCoreApplication without a GUI, which is enough for the event processing that deferred
// deletions need.
QTEST_GUILESS_MAIN(tst_RecipeNutrition)
#include "tst_recipenutrition.moc"
