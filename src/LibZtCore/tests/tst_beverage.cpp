/*
 * Tests Beverage: its recipe, validity and availability, its settings as setters and as model
 * roles, copying, linking to recipes and the failures it lists or ignores. BeverageFixture
 * supplies a beverage whose recipe is valid in a loaded configuration; tests that need just
 * defaults or setters build a bare Beverage. Signals are part of what is checked: SignalRecorder
 * keeps their order, and a setter that changes nothing has to return false and stay silent. The
 * status is set to NotModified by hand where a test has to see whether an edit marks the beverage.
 */
#include "BeverageFixture.h"
#include "LogCatcher.h"

#include "LogManager.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/PhysicalMachine.h"
#include "machine/Machine.h"
#include "product/CTGUpsellingItem.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Settings with the ingredients menu switched on, used by the rows of invalidReasons() whose setup
// starts with menu.
std::unique_ptr<TestCoreSettings> withIngredientsMenu()
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasIngredientsMenu = true;
    return settings;
}

// The names of the signals a beverage emitted, in order, with the roles of dataChanged.
class SignalRecorder
{
public:
    // The slots run as each signal is emitted, so the list shows the order of emission. m_context
    // is the receiver of the connections, so they end with the recorder and the captured this is
    // not used after it.
    explicit SignalRecorder(Beverage &beverage)
    {
        record(beverage, &Beverage::recipeChanged, "recipeChanged");
        record(beverage, &Beverage::jugEnabledChanged, "jugEnabledChanged");
        record(beverage, &Beverage::jugActivatedChanged, "jugActivatedChanged");
        record(beverage, &Beverage::dispenseLidChanged, "dispenseLidChanged");
        record(beverage, &Beverage::upsellingEnabledChanged, "upsellingEnabledChanged");
        record(beverage, &Beverage::jugDefaultValueChanged, "jugDefaultValueChanged");
        record(beverage, &Beverage::maxNumberOfCyclesChanged, "maxNumberOfCyclesChanged");
        record(beverage, &Beverage::minNumberOfCyclesChanged, "minNumberOfCyclesChanged");
        record(beverage, &Beverage::defaultNumberOfCyclesChanged, "defaultNumberOfCyclesChanged");
        record(beverage, &Beverage::currentNumberOfCyclesChanged, "currentNumberOfCyclesChanged");
        record(beverage, &Beverage::upsellingChanged, "upsellingChanged");
        record(beverage, &Beverage::drinkQuantityDisplayModeChanged, "drinkQuantityDisplayModeChanged");
        record(beverage, &Beverage::forcedDrinkQuantityChanged, "forcedDrinkQuantityChanged");
        record(beverage, &Product::priceChanged, "priceChanged");
        record(beverage, &Product::isAvailableChanged, "isAvailableChanged");
        QObject::connect(&beverage, &AbstractListItem::dataChanged, &m_context,
            [this](int role) { m_order.append(QStringLiteral("dataChanged(%1)").arg(role)); });
    }
    QStringList order() const { return m_order; }
    void clear() { m_order.clear(); }

private:
    template <typename Signal> void record(Beverage &beverage, Signal signal, char const *name)
    {
        QObject::connect(&beverage, signal, &m_context, [this, name] { m_order.append(QLatin1String(name)); });
    }

    QObject m_context;
    QStringList m_order;
};

} // namespace

class tst_Beverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Recipe *>(); }
    void construction();
    void recipeBinding();
    void validityFollowsRecipe();
    void invalidReasons_data();
    void invalidReasons();
    void roles_data();
    void roles();
    void setters_data();
    void setters();
    void copy();
    void linkUpdate_data();
    void linkUpdate();
    void subProductAvailability();
    void applyRecipeCustomizations();
    void ignoreFailure_data();
    void ignoreFailure();
    void secondTurretFailures();
};

void tst_Beverage::construction()
{
    Beverage beverage;
    QCOMPARE(beverage.productType(), Product::BeverageType);
    QCOMPARE(beverage.itemNumberOffset(), 0);
    // Later tests build on these defaults: the current cycles start equal to the default of 5, and
    // the drink quantity is -1 until a recipe supplies one.
    QCOMPARE(beverage.maxNumberOfCycles(), 10);
    QCOMPARE(beverage.minNumberOfCycles(), 1);
    QCOMPARE(beverage.defaultNumberOfCycles(), 5);
    QCOMPARE(beverage.currentNumberOfCycles(), 5);
    QCOMPARE(beverage.lidId(), -1);
    QCOMPARE(beverage.forcedDrinkQuantity(), -1);
    QCOMPARE(beverage.drinkQuantityDisplayMode(), Beverage::NotShown);
    QCOMPARE(beverage.upsellingsLayout().count(), 6);
    // An unsaved recipe without steps counts as none.
    QVERIFY(beverage.recipe());
    QVERIFY(!beverage.hasRecipe());
    QCOMPARE(beverage.validRecipesCount(), 0);
    QVERIFY(!beverage.isValid());
    QCOMPARE(beverage.erogationTime(), 1);
    QVERIFY(beverage.findInvalidString());
    QCOMPARE(beverage.isInvalidString(), QStringLiteral("not recipe"));
    QVERIFY(beverage.logoUrl().isEmpty());
    QVERIFY(beverage.possibleFailures().isEmpty());
}

void tst_Beverage::recipeBinding()
{
    BeverageFixture fixture;
    Beverage &beverage = fixture.beverage;
    QCOMPARE(beverage.recipe(), &fixture.recipe);
    QVERIFY(beverage.hasRecipe());
    QCOMPARE(beverage.validRecipesCount(), 1);
    QVERIFY(beverage.isValid());
    QVERIFY(beverage.isAvailable());
    QCOMPARE(beverage.erogationTime(), fixture.recipe.erogationTime());
    // The drink quantity starts from the recipe's volume.
    QCOMPARE(beverage.forcedDrinkQuantity(), 100);
    QVERIFY(beverage.usesRecipe(&fixture.recipe));
    QCOMPARE(beverage.data(Beverage::TranslatedNameRoleList).toString(), QStringLiteral("Espresso"));

    // The recipe already set is refused without a word.
    beverage.setStatus(DatabaseObject::NotModified);
    SignalRecorder recorder(beverage);
    QVERIFY(!beverage.setRecipe(&fixture.recipe));
    // Null is refused as well and leaves the recipe in place; deleteRecipe() is the way to end up
    // without one.
    QVERIFY(!beverage.setRecipe(nullptr));
    QVERIFY(recorder.order().isEmpty());

    Recipe other;
    other.setDbId(8);
    // A quantity that has been set survives a change of recipe: 40 stays. The recorder is cleared
    // afterwards so that signals from this setter do not mix with those of setRecipe().
    beverage.setForcedDrinkQuantity(40);
    recorder.clear();
    QVERIFY(beverage.setRecipe(&other));
    QCOMPARE(beverage.forcedDrinkQuantity(), 40);
    QCOMPARE(beverage.status(), DatabaseObject::Modified);
    // Recipe 8 was given no steps, so the beverage loses the availability it had with the
    // fixture's recipe.
    QVERIFY(!beverage.isAvailable());
    QVERIFY(recorder.order().contains(QStringLiteral("recipeChanged")));
    // The role update closes the sequence; a signal added after it would fail here.
    QCOMPARE(recorder.order().last(), QStringLiteral("dataChanged(100)"));
    QVERIFY(!beverage.usesRecipe(&fixture.recipe));

    // Unlike a fresh beverage, which holds an empty recipe, this one has a null pointer
    // afterwards, and the getters have to cope: the time falls back to 1 and the name is empty.
    beverage.deleteRecipe();
    QVERIFY(!beverage.recipe());
    QVERIFY(!beverage.hasRecipe());
    QVERIFY(!beverage.isDisplayed() && !beverage.isAvailable());
    QCOMPARE(beverage.erogationTime(), 1);
    QVERIFY(beverage.data(Beverage::TranslatedNameRoleList).toString().isEmpty());
}

void tst_Beverage::validityFollowsRecipe()
{
    BeverageFixture fixture;
    QVERIFY(fixture.beverage.isAvailable());
    // Unloading the configuration makes the recipe invalid. The signal is then emitted by hand to
    // have the beverage work out its validity and availability anew.
    fixture.configuration()->setLoaded(false);
    emit fixture.recipe.isValidChanged();
    QVERIFY(!fixture.beverage.isValid());
    QVERIFY(!fixture.beverage.isAvailable());
    fixture.configuration()->setLoaded(true);
    emit fixture.recipe.isValidChanged();
    QVERIFY(fixture.beverage.isAvailable());

    // A copy takes the availability of its validity.
    Beverage copy(&fixture.beverage);
    QVERIFY(copy.isAvailable());
    QCOMPARE(copy.recipe(), &fixture.recipe);
    copy.deleteRecipe();
}

// Each row names a state to build and the text expected for it. The setup names are read by
// invalidReasons(): a leading menu selects the settings with an ingredients menu, and the rest
// pick one change to a valid fixture.
void tst_Beverage::invalidReasons_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("text");
    QTest::newRow("valid and stored") << "valid" << false << QString();
    QTest::newRow("beverage not stored") << "unstored" << true << "id not oK";
    QTest::newRow("stored recipe without steps") << "noSteps" << true << "recipe sequence is empty";
    QTest::newRow("a step not valid") << "badStep" << true << "step instant is not valid";
    QTest::newRow("recipe not valid") << "unloaded" << true << "recipe not valid";
    QTest::newRow("canister without product")
        << "menuCanister" << true << "Canister Canister 3 has no canister product linked";
    QTest::newRow("ingredient without canister") << "menuIngredient" << true << "Ingredient Milk has no canister set";
}

void tst_Beverage::invalidReasons()
{
    QFETCH(QString, setup);
    QFETCH(bool, invalid);
    QFETCH(QString, text);
    bool const menu = setup.startsWith(QLatin1String("menu"));
    BeverageFixture fixture(menu ? withIngredientsMenu() : nullptr);
    auto canister = makeTestCanister(Canister::ChocolateCanister, InputsOutputs::IOSoluble1Output);
    canister->setPump(fixture.pump.get());
    if (setup == QLatin1String("unstored"))
        fixture.beverage.setDbId(-1);
    if (setup == QLatin1String("noSteps"))
        QVERIFY(fixture.recipe.deletePreparationStep(fixture.step));
    // A step without its pump is not valid, and the text names the step rather than the recipe.
    if (setup == QLatin1String("badStep"))
        fixture.step->setPump(nullptr);
    // The menu rows unload the configuration too. The plain unloaded row gets the general text
    // about the recipe, while with an ingredients menu the answer has to name the canister or the
    // ingredient instead.
    if (setup == QLatin1String("unloaded") || menu)
        fixture.configuration()->setLoaded(false);
    if (menu) {
        // menuCanister leaves this ingredient linked to a canister that has no product, which
        // gives the text about Canister 3. menuIngredient takes the canister away again, so the
        // missing link itself is reported.
        auto *ingredient = new InstantIngredient(Canister::ChocolateCanister, 20);
        ingredient->setCanister(canister.get());
        fixture.step->addIngredient(ingredient);
        if (setup == QLatin1String("menuIngredient"))
            ingredient->setCanister(nullptr);
        // The first ingredient found decides.
        auto *orphan = new InstantIngredient(Canister::MilkCanister, 20);
        // This ingredient has no canister, yet in the menuCanister row it must not be reported,
        // because it was added second.
        fixture.step->addIngredient(orphan);
        fixture.step->setPump(fixture.pump.get());
        // Makes the first ingredient a milk one, so the expected text reads Ingredient Milk.
        if (setup == QLatin1String("menuIngredient"))
            fixture.step->ingredients().first()->setCanisterId(Canister::MilkCanister);
    }
    QCOMPARE(fixture.beverage.findInvalidString(), invalid);
    QCOMPARE(fixture.beverage.isInvalidString(), text);
}

// The values differ from what a new beverage holds, for example 2 against a minimum of 1 and 8
// against a maximum of 10, because roles() expects the first write to count as a change.
void tst_Beverage::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("jug enabled") << int(Beverage::JugEnabledRole) << QByteArray("jugEnabled") << QVariant(true);
    QTest::newRow("jug default") << int(Beverage::JugDefaultValueRole) << QByteArray("jugDefaultValue")
                                 << QVariant(true);
    QTest::newRow("min cycles") << int(Beverage::MinNumberOfCyclesRole) << QByteArray("minNumberOfCycles")
                                << QVariant(2);
    QTest::newRow("max cycles") << int(Beverage::MaxNumberOfCyclesRole) << QByteArray("maxNumberOfCycles")
                                << QVariant(8);
    QTest::newRow("default cycles") << int(Beverage::DefaultNumberOfCyclesRole) << QByteArray("defaultNumberOfCycles")
                                    << QVariant(3);
    QTest::newRow("display mode") << int(Beverage::DrinkQuantityDisplayModesRole)
                                  << QByteArray("drinkQuantityDisplayMode") << QVariant(int(Beverage::ShownEditable));
    QTest::newRow("forced quantity") << int(Beverage::ForcedDrinkQuantityRole) << QByteArray("forcedDrinkQuantity")
                                     << QVariant(250);
}

void tst_Beverage::roles()
{
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    Beverage beverage;
    QHash<int, QByteArray> const names = beverage.roleNames();
    QCOMPARE(names.value(role), name);
    QCOMPARE(names.value(Beverage::RecipeRole), QByteArray("recipe"));
    QCOMPARE(names.value(Beverage::TranslatedNameRoleList), QByteArray("translatedNameList"));
    QCOMPARE(names.value(Product::NameRole), QByteArray("name"));
    // These two roles have no name and so cannot be reached by name from a QML delegate.
    QVERIFY(!names.contains(Beverage::HasStopFeatureRole) && !names.contains(Beverage::UpsellingEnabledRole));

    QSignalSpy changes(&beverage, &AbstractListItem::dataChanged);
    QVERIFY(beverage.setData(value, role));
    QCOMPARE(beverage.data(role), value);
    // Looks for the role among the signals rather than counting them, so a write may announce
    // others as well.
    QVERIFY(changes.contains(QVariantList { role }));
    changes.clear();
    QVERIFY(!beverage.setData(value, role));
    QVERIFY(changes.isEmpty());
    QVERIFY(!beverage.setData(QStringLiteral("x"), Beverage::TranslatedNameRoleList));

    Recipe recipe;
    recipe.setDbId(4);
    // The recipe goes in as a QObject pointer and has to come out as a Recipe, so setData() must
    // convert it.
    QVERIFY(beverage.setData(QVariant::fromValue<QObject *>(&recipe), Beverage::RecipeRole));
    QCOMPARE(beverage.data(Beverage::RecipeRole).value<Recipe *>(), &recipe);
    beverage.deleteRecipe();
}

// The lists give the exact signals in order. A new default of 6 also moves the current cycles from
// 5 to 6, and the price is announced with the current cycles, so that row has four entries.
// Current cycles, the jug choice and the lid id do not mark the beverage modified, and the last
// two emit nothing that the recorder listens to.
void tst_Beverage::setters_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("modifies");
    QTest::newRow("jug enabled") << "jugEnabled" << QStringList { "jugEnabledChanged", "dataChanged(102)" } << true;
    QTest::newRow("upselling enabled") << "upsellingEnabled"
                                       << QStringList { "upsellingEnabledChanged", "dataChanged(108)" } << true;
    QTest::newRow("dispense lid") << "dispenseLid" << QStringList { "dispenseLidChanged" } << true;
    QTest::newRow("default cycles") << "defaultCycles"
                                    << QStringList { "defaultNumberOfCyclesChanged", "dataChanged(106)",
                                           "currentNumberOfCyclesChanged", "priceChanged" }
                                    << true;
    QTest::newRow("current cycles") << "currentCycles" << QStringList { "currentNumberOfCyclesChanged", "priceChanged" }
                                    << false;
    QTest::newRow("jug activated") << "jugActivated" << QStringList {} << false;
    QTest::newRow("lid id") << "lidId" << QStringList {} << false;
}

void tst_Beverage::setters()
{
    QFETCH(QString, setter);
    QFETCH(QStringList, expected);
    QFETCH(bool, modifies);
    Beverage beverage;
    beverage.setStatus(DatabaseObject::NotModified);
    SignalRecorder recorder(beverage);
    // Both calls pass the same value, so the first has to change something and the second has to
    // be refused. A name that matches none of the tests falls through to setLidId().
    auto set = [&](bool second) {
        if (setter == QLatin1String("jugEnabled"))
            return beverage.setJugEnabled(true);
        if (setter == QLatin1String("upsellingEnabled"))
            return beverage.setUpsellingEnabled(true);
        if (setter == QLatin1String("dispenseLid"))
            return beverage.setDispenseLid(true);
        if (setter == QLatin1String("defaultCycles"))
            return beverage.setDefaultNumberOfCycles(6);
        if (setter == QLatin1String("currentCycles"))
            return beverage.setCurrentNumberOfCycles(7);
        if (setter == QLatin1String("jugActivated"))
            return beverage.setJugActivated(true);
        Q_UNUSED(second)
        return beverage.setLidId(17);
    };
    QVERIFY(set(false));
    QCOMPARE(recorder.order(), expected);
    QCOMPARE(beverage.status() == DatabaseObject::Modified, modifies);
    recorder.clear();
    QVERIFY(!set(true));
    QVERIFY(recorder.order().isEmpty());
    if (setter == QLatin1String("defaultCycles"))
        QCOMPARE(beverage.currentNumberOfCycles(), 6);
    if (setter == QLatin1String("jugActivated"))
        QVERIFY(beverage.jugActivated());
    if (setter == QLatin1String("lidId"))
        QCOMPARE(beverage.lidId(), 17);
}

void tst_Beverage::copy()
{
    BeverageFixture fixture;
    Beverage &source = fixture.beverage;
    source.setMinNumberOfCycles(2);
    source.setMaxNumberOfCycles(9);
    source.setDefaultNumberOfCycles(4);
    source.setJugEnabled(true);
    source.setJugDefaultValue(true);
    source.setUpsellingEnabled(true);
    source.setDispenseLid(true);
    source.setLidId(17);
    source.setDrinkQuantityDisplayMode(Beverage::ShownAutomatically);
    source.setForcedDrinkQuantity(300);
    source.setJugActivated(true);
    // Set after the default, because setting the default also moves the current value. With
    // default 4 and current 8 the copy has to start at 4: the running choice is not taken over.
    source.setCurrentNumberOfCycles(8);
    CTGUpsellingItem item;
    // Index 3 of the six places; the copy is expected to hold the same item at the same index, not
    // a clone.
    source.addUpsellingItem(&item, 3);

    Beverage copy;
    QVERIFY(copy.copy(&source));
    QCOMPARE(copy.recipe(), &fixture.recipe);
    QCOMPARE(copy.name(), QStringLiteral("Mocha"));
    QCOMPARE(copy.minNumberOfCycles(), 2);
    QCOMPARE(copy.maxNumberOfCycles(), 9);
    QCOMPARE(copy.defaultNumberOfCycles(), 4);
    QCOMPARE(copy.currentNumberOfCycles(), 4);
    QVERIFY(copy.jugEnabled() && copy.jugDefaultValue() && copy.upsellingEnabled() && copy.dispenseLid());
    QCOMPARE(copy.lidId(), 17);
    QCOMPARE(copy.drinkQuantityDisplayMode(), Beverage::ShownAutomatically);
    QCOMPARE(copy.upsellingsLayout().at(3).item.data(), &item);
    // The forced quantity follows the recipe, the selection's jug choice is not copied.
    QCOMPARE(copy.forcedDrinkQuantity(), 100);
    QVERIFY(!copy.jugActivated());
    QVERIFY(!copy.copy(static_cast<Beverage const *>(nullptr)));
    copy.deleteRecipe();
}

// Each row gives the id list of a link, the recipe expected afterwards and whether the message
// about more than one id is logged. 3 is the fixture's own recipe, so it means that nothing was
// replaced. In a list of six, -1 fills a place; 7 and 9 at positions 1 and 4, counted from 0, are
// ignored, while 5 at position 0 and 9 at position 5 are used.
void tst_Beverage::linkUpdate_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("recipe");
    QTest::addColumn<bool>("assertion");
    QTest::newRow("one id") << "7" << 7 << false;
    QTest::newRow("six ids, first kept") << "5;-1;-1;-1;-1;-1" << 5 << false;
    QTest::newRow("six ids, positions 1 and 4 dropped") << "-1;7;-1;-1;9;-1" << 3 << false;
    QTest::newRow("six ids, position 5 kept") << "-1;-1;-1;-1;-1;9" << 9 << false;
    QTest::newRow("two ids: the last with a recipe wins") << "7;9" << 9 << true;
    // 42 is a second id, which brings the message, but no recipe has it, so 7 stays.
    QTest::newRow("an id without a recipe") << "7;42" << 7 << true;
    // abc yields no id at all, unlike an empty part, so neither a change nor the message follows.
    QTest::newRow("not a number") << "abc" << 3 << false;
    // An empty part reads 0, which counts as an id.
    QTest::newRow("empty parts") << ";;" << 3 << true;
}

void tst_Beverage::linkUpdate()
{
    QFETCH(QString, ids);
    QFETCH(int, recipe);
    QFETCH(bool, assertion);
    BeverageFixture fixture;
    Recipe seven;
    seven.setDbId(7);
    Recipe nine;
    nine.setDbId(9);
    Recipe five;
    five.setDbId(5);
    QObject unrelated;
    Product::BeverageLinkRecipe link;
    link.idRecipesList = ids;
    link.itemNumber = 12;
    // The message about the invalid layout is logged at Debug level, so debugging is switched on
    // for the module, and off again right after the call to keep it from other tests.
    LogManager::instance()->enableModuleDebugging(Log::Beverage);
    LogCatcher catcher;
    // The candidates are plain objects in no particular order, one of them not a recipe, so the
    // method has to filter by type and match by id.
    QVERIFY(fixture.beverage.updateBasedOnBeverageLinkRecipe(
        &link, {}, { &unrelated, &seven, &nine, &five, &fixture.recipe }));
    LogManager::instance()->disableModuleDebugging(Log::Beverage);
    QCOMPARE(fixture.beverage.recipe()->dbId(), recipe);
    QCOMPARE(fixture.beverage.itemNumber(), 12);
    QCOMPARE(
        catcher.contains(QStringLiteral("On freestanding there should be only one recipe with valid id")), assertion);
    // Only the configuration's own valid recipe makes the beverage valid.
    QCOMPARE(catcher.contains(
                 QStringLiteral("ConfigurationLoader: Beverage invalid for layout: \"Mocha\""), LogLevel::Debug),
        recipe != 3);
    QVERIFY(!fixture.beverage.updateBasedOnBeverageLinkRecipe(nullptr, {}, {}));
}

void tst_Beverage::subProductAvailability()
{
    Beverage beverage;
    Product sub;
    sub.setDbId(44);
    // onAvailableChanged() works as a slot: it passes on the id of the product that emitted the
    // signal, here 44.
    connect(&sub, &Product::isAvailableChanged, &beverage, &Beverage::onAvailableChanged);
    QSignalSpy spy(&beverage, &Product::subProductAvailabilityChanged);
    sub.setIsAvailable(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), (QVariantList { 44, false }));
    // Called directly there is no sending product, so nothing is passed on.
    beverage.onAvailableChanged(true);
    QCOMPARE(spy.count(), 1);
}

void tst_Beverage::applyRecipeCustomizations()
{
    BeverageFixture fixture;
    RecipeCustomization *sugar = fixture.addCustomization(RecipeCustomization::Sugar, 5, 1, 10, 0);
    RecipeCustomization *milk = fixture.addCustomization(RecipeCustomization::Milk, 3, 1, 10, 0);
    // The customer's working copy: the same customisations by database id, in another order.
    Recipe working;
    // Milk first reverses the order of the fixture's recipe, so matching by position would write
    // sugar's choice into milk.
    for (RecipeCustomization const *source : { milk, sugar }) {
        auto *copy = new RecipeCustomization(source);
        copy->setDbId(source->dbId());
        working.addCustomization(copy);
    }
    // Position 1 of the working copy is sugar and position 0 is milk, so the choice 3 must land on
    // sugar and the disabled flag on milk.
    working.customizations().at(1)->setCurrentChoiceIndex(3);
    working.customizations().at(0)->setIsEnabled(false);

    fixture.beverage.applyRecipeCustomizations(working);
    QCOMPARE(sugar->currentChoiceIndex(), 3);
    QVERIFY(!milk->isEnabled());

    // No customisations against two: the call has to warn once and leave the earlier choice of 3
    // alone.
    Recipe shorter;
    LogCatcher catcher;
    fixture.beverage.applyRecipeCustomizations(shorter);
    QCOMPARE(catcher.count(QStringLiteral("void Beverage::applyRecipeCustomizations(const Recipe&) Recipes have "
                                          "different customzations counts !"),
                 LogLevel::Warning),
        1);
    QCOMPARE(sugar->currentChoiceIndex(), 3);
}

// A cup failure is ignored when the recipe uses no cup. When it does, the rows expect it to be
// ignored with the cup sensor on, unless the constraint is MachineCup: then the customer's own cup
// is no way out. A failure that has nothing to do with cups, such as empty water, is not ignored
// even with the sensor on.
void tst_Beverage::ignoreFailure_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("hasCup");
    QTest::addColumn<bool>("sensor");
    QTest::addColumn<int>("constraints");
    QTest::addColumn<bool>("ignored");
    int const noCups = FailureCommonList::FailureNoCups7oz;
    int const none = CupDispenserSettings::None;
    QTest::newRow("not a cup failure") << int(FailureCommonList::FailureEmptyWater) << true << true << none << false;
    QTest::newRow("recipe without cup") << noCups << false << false << none << true;
    QTest::newRow("cup sensor off") << noCups << true << false << none << false;
    QTest::newRow("cup sensor on") << noCups << true << true << none << true;
    QTest::newRow("own cup allowed") << int(FailureCommonList::FailureDropCup7oz) << true << true
                                     << int(CupDispenserSettings::OwnCup) << true;
    QTest::newRow("machine cup only") << noCups << true << true << int(CupDispenserSettings::MachineCup) << false;
}

void tst_Beverage::ignoreFailure()
{
    QFETCH(int, failure);
    QFETCH(bool, hasCup);
    QFETCH(bool, sensor);
    QFETCH(int, constraints);
    BeverageFixture fixture;
    fixture.recipe.setHasCup(hasCup);
    // The sensor is switched on where the row asks for it; the other rows rely on the fixture
    // starting without it.
    if (sensor)
        fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorON);
    fixture.configuration()->machineSettings()->cupDispenserSettings()->setCupConstraints(
        CupDispenserSettings::CupConstraints(constraints));
    QTEST(fixture.beverage.ignoreFailure(FailureCommonList::FailureID(failure)), "ignored");
}

// On a dual-cup machine a beverage drawing its cup from turret 2 lists that turret's failures as the machine
// raises them, and none of another turret.
void tst_Beverage::secondTurretFailures()
{
    using F = FailureCommonList;
    BeverageFixture fixture;
    // The two-turret setup and the recipe's choice of turret 2 come first, and the failure list is
    // then rebuilt explicitly from the finished setup.
    fixture.configuration()->physicalMachine()->setHasDualCup(true);
    fixture.recipe.setHasCup(true);
    fixture.recipe.setCupDropFromTurret(Product::CupFromTurret2);
    fixture.beverage.updatePossibleFailures();
    QVERIFY(fixture.beverage.isValid());
    QList<F::FailureID> const cups { F::FailureVuotoBic2, F::FailureSgancioBic2 };
    // The cup failures have to lead the list in this order; other failures may follow.
    QCOMPARE(fixture.beverage.possibleFailures().mid(0, cups.size()), cups);
    for (F::FailureID id : cups) {
        // Ties the list to the machine's own notion of a cup failure, so the two cannot drift
        // apart unnoticed.
        QVERIFY(Machine::isCupDispensingFailure(id));
        QVERIFY(fixture.beverage.possibleFailuresContainsThisId(id));
    }
    for (F::FailureID id : { F::FailureNoCups12oz, F::FailureReleaseCup12oz, F::FailureNoCups7oz,
             F::FailureReleaseCup7oz, F::FailureNoCups7ozCheck, F::FailureDropCup7oz })
        QVERIFY2(!fixture.beverage.possibleFailuresContainsThisId(id), qPrintable(QString::number(int(id))));
}

QTEST_GUILESS_MAIN(tst_Beverage)
#include "tst_beverage.moc"
