/*
 * Guards the recipe side of the products interfaces. Macro-built assertions compare the exact type
 * of each listed operation while compiling; at run time a shared table drives the checks of class
 * names and signals, and generated rows compare enumerator numbers. One slot creates and deletes a
 * FlatRecipes object, the single class here that can be instantiated directly. The last slot fills
 * the value structs, nests them up to a flat recipe and reads values back through the nesting.
 */
#include "kio/products/CoffeesToGo.h"
#include "kio/products/Customizations.h"
#include "kio/products/FlatRecipes.h"
#include "kio/products/NutritionalInformation.h"
#include "kio/products/Promotions.h"
#include "kio/products/Recipes.h"
#include "kio/products/Upsellings.h"

#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>

// Designated initialisers check each value type's member names and their order.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wc++20-designator"
#endif

namespace kiorecipes {

namespace p = kio::products;
// Short name for the optional type used in the signatures below. Being an alias, it is the same
// type to std::is_same as the long spelling.
template <typename T> using Opt = nonstd::optional_lite::optional<T>;
using Limits = Opt<QPair<std::int32_t, std::int32_t>>;

// Expected meta-object data for one class; the raw pointers refer to static storage and are not
// owned.
struct Interface
{
    char const *name;
    QMetaObject const *meta;
    QStringList signalNames;
};

// Both the data slot and the test slot index into this one static table, so its order must not
// change between the two calls; it is const and built once.
std::vector<Interface> const &interfaces()
{
    // The signal's parameter is written with its full scope because moc records the type as the
    // header spells it. Shortening it in the header would change the string and fail the
    // comparison.
    static std::vector<Interface> const all {
        { "kio::products::Recipes", &p::Recipes::staticMetaObject, { "changed()" } },
        { "kio::products::FlatRecipes", &p::FlatRecipes::staticMetaObject, {} },
        { "kio::products::Customizations", &p::Customizations::staticMetaObject,
            { "commonCustomizationModified(kio::products::Customizations::CustomizationType)" } },
        { "kio::products::Upsellings", &p::Upsellings::staticMetaObject, {} },
        { "kio::products::Promotions", &p::Promotions::staticMetaObject, {} },
        { "kio::products::CoffeesToGo", &p::CoffeesToGo::staticMetaObject, {} },
        { "kio::products::NutritionalInformation", &p::NutritionalInformation::staticMetaObject, {} },
    };
    return all;
}

// The type is taken as variadic arguments because the preprocessor splits at commas inside angle
// brackets: std::map<K, V> arrives as two pieces and __VA_ARGS__ joins them again. The member's
// name becomes the assertion message, so a failure names the operation.
#define ZT_SIGNATURE(member, ...) static_assert(std::is_same<decltype(&member), __VA_ARGS__>::value, #member)

using R = p::Recipes;
ZT_SIGNATURE(R::recipe, Opt<R::Recipe> (R::*)(kio::RecipeDbId) const);
ZT_SIGNATURE(R::recipes, std::map<kio::RecipeDbId, R::Recipe> (R::*)() const);
// Creation returns an optional id, so a caller must be ready for an empty result. Updating and
// deleting return void and report nothing through the return value.
ZT_SIGNATURE(R::createRecipe, Opt<kio::RecipeDbId> (R::*)(R::Recipe const &));
ZT_SIGNATURE(R::updateRecipe, void (R::*)(kio::RecipeDbId, R::Recipe const &));
ZT_SIGNATURE(R::deleteRecipe, void (R::*)(kio::RecipeDbId));
// Has the same parameters as updateRecipe(), so calling one in place of the other compiles without
// complaint.
ZT_SIGNATURE(R::reorderRecipeSteps, void (R::*)(kio::RecipeDbId, R::Recipe const &));
ZT_SIGNATURE(R::defaultRecipe, R::Recipe (R::*)() const);
ZT_SIGNATURE(R::reload, bool (R::*)());
ZT_SIGNATURE(R::step, Opt<R::Step> (R::*)(kio::RecipeStepDbId) const);
ZT_SIGNATURE(R::createStep, Opt<kio::RecipeStepDbId> (R::*)(R::Step const &));
ZT_SIGNATURE(R::updateStep, void (R::*)(kio::RecipeStepDbId, R::Step const &));
// Takes the recipe's id as well as the step's, unlike createStep(), which is given no recipe.
ZT_SIGNATURE(R::deleteStep, void (R::*)(kio::RecipeStepDbId, kio::RecipeDbId));
ZT_SIGNATURE(R::isNovaMilkStep, bool (R::*)(kio::RecipeStepDbId) const);
ZT_SIGNATURE(R::canAdjustWaterDose, bool (R::*)(kio::RecipeStepDbId) const);
// The result is a plain pair, not an optional one, so the return type has no way to say that there
// is no value.
ZT_SIGNATURE(R::waterVolumeInfo_ml, QPair<std::int32_t, std::int32_t> (R::*)(kio::RecipeStepDbId) const);
ZT_SIGNATURE(R::ingredient, Opt<R::Ingredient> (R::*)(kio::RecipeStepIngredientDbId) const);
ZT_SIGNATURE(
    R::createIngredient, Opt<kio::RecipeStepIngredientDbId> (R::*)(R::Ingredient const &, kio::RecipeStepDbId));
// Note the argument order: the step id comes second here, before the ingredient, but last in
// createIngredient(). The ids have different types, which helps the compiler to catch a mix-up.
ZT_SIGNATURE(
    R::updateIngredient, void (R::*)(kio::RecipeStepIngredientDbId, kio::RecipeStepDbId, R::Ingredient const &));
ZT_SIGNATURE(R::deleteIngredient, void (R::*)(kio::RecipeStepIngredientDbId, kio::RecipeStepDbId));
// Looks up by product id, whereas the other ingredient operations work with step and ingredient
// ids.
ZT_SIGNATURE(R::beverageIngredients, std::vector<R::Ingredient> (R::*)(kio::ProductDbId) const);
ZT_SIGNATURE(R::canAdjustPowderDose, bool (R::*)(kio::RecipeStepIngredientDbId) const);

using C = p::Customizations;
ZT_SIGNATURE(C::customization, Opt<C::Customization> (C::*)(kio::CustomizationDbId) const);
// An optional vector has two kinds of nothing: an empty optional and a vector without elements.
// Callers have to test the optional before looking at the size.
ZT_SIGNATURE(C::currentCustomizations, Opt<std::vector<C::Customization>> (C::*)() const);
ZT_SIGNATURE(C::addCustomization, Opt<kio::CustomizationDbId> (C::*)(C::Customization const &, kio::RecipeDbId));
ZT_SIGNATURE(C::setCurrentCustomizationStep, void (C::*)(C::Customization const &));
ZT_SIGNATURE(C::updateCustomization, void (C::*)(kio::CustomizationDbId, C::Customization const &));
ZT_SIGNATURE(C::deleteCustomization, void (C::*)(kio::CustomizationDbId));
ZT_SIGNATURE(C::adjustment, Opt<C::Adjustment> (C::*)(kio::CustomizationAdjustmentDbId) const);
// Needs both the customization and the recipe id, while updating or deleting an adjustment works
// from the adjustment id alone.
ZT_SIGNATURE(C::addAdjustment,
    Opt<kio::CustomizationAdjustmentDbId> (C::*)(C::Adjustment const &, kio::CustomizationDbId, kio::RecipeDbId));
ZT_SIGNATURE(C::updateAdjustment, void (C::*)(kio::CustomizationAdjustmentDbId, C::Adjustment const &));
ZT_SIGNATURE(C::deleteAdjustment, void (C::*)(kio::CustomizationAdjustmentDbId));
ZT_SIGNATURE(C::commonCustomizations, Opt<std::vector<C::Customization>> (C::*)() const);
ZT_SIGNATURE(C::commonCustomization, Opt<C::Customization> (C::*)(C::CustomizationType) const);
// The step is an 8-bit number, so a value above 255 would wrap when converted: 256 arrives as 0.
ZT_SIGNATURE(C::setCommonCustomizationStep, void (C::*)(C::CustomizationType, std::uint8_t));
// The operation is const despite its name, so it can be called through a const reference.
ZT_SIGNATURE(C::applyCustomizations, void (C::*)() const);
// The minimum and maximum variants have identical types, and each returns an optional pair; only
// the name tells them apart.
ZT_SIGNATURE(C::powderMinLimits, Limits (C::*)(kio::CustomizationAdjustmentDbId) const);
ZT_SIGNATURE(C::powderMaxLimits, Limits (C::*)(kio::CustomizationAdjustmentDbId) const);

using U = p::Upsellings;
ZT_SIGNATURE(U::upselling, Opt<U::Upselling> (U::*)(kio::ProductDbId) const);
// Both parameters are product ids, so the compiler cannot notice when they are passed in the wrong
// order.
ZT_SIGNATURE(U::position, std::uint8_t (U::*)(kio::ProductDbId, kio::ProductDbId) const);
ZT_SIGNATURE(U::activateUpselling, void (U::*)(kio::ProductDbId, bool));
// Promotions are looked up and created under a product id; they have no id type of their own.
// CoffeesToGo follows the same pattern.
ZT_SIGNATURE(p::Promotions::promotion, Opt<p::Promotions::Promotion> (p::Promotions::*)(kio::ProductDbId) const);
ZT_SIGNATURE(p::Promotions::create, Opt<kio::ProductDbId> (p::Promotions::*)(p::Promotions::Promotion const &));
ZT_SIGNATURE(p::CoffeesToGo::coffeeToGo, Opt<p::CoffeesToGo::CoffeeToGo> (p::CoffeesToGo::*)(kio::ProductDbId) const);
ZT_SIGNATURE(p::CoffeesToGo::create, Opt<kio::ProductDbId> (p::CoffeesToGo::*)(p::CoffeesToGo::CoffeeToGo const &));

using N = p::NutritionalInformation;
using L = p::Canisters::LogicalIngredient;
// The map is keyed by the canister enumeration, so iteration follows its numbers, not the order of
// insertion. The FromCanisters variant has the same type.
ZT_SIGNATURE(N::allIngredients, std::map<L, N::Information> (N::*)() const);
ZT_SIGNATURE(N::allIngredientsFromCanisters, std::map<L, N::Information> (N::*)() const);
ZT_SIGNATURE(N::allProducts, std::map<kio::ProductDbId, N::Information> (N::*)() const);
ZT_SIGNATURE(N::forIngredient, Opt<N::Information> (N::*)(L) const);
ZT_SIGNATURE(N::forCanisterIngredient, Opt<N::Information> (N::*)(L) const);
ZT_SIGNATURE(N::forProduct, Opt<N::Information> (N::*)(kio::ProductDbId) const);
ZT_SIGNATURE(N::globalAllergensInfo, QString (N::*)() const);
// The step is a signed 32-bit number here but an 8-bit one in setCommonCustomizationStep(), so
// passing a step from here to there narrows it.
ZT_SIGNATURE(N::getRecipeCustomizationStepInformation,
    std::vector<N::InformationBit> (N::*)(kio::RecipeDbId, C::CustomizationType, std::int32_t) const);
#undef ZT_SIGNATURE

static_assert(std::is_abstract<R>::value && std::is_abstract<C>::value && std::is_abstract<U>::value
        && std::is_abstract<p::Promotions>::value && std::is_abstract<p::CoffeesToGo>::value
        && std::is_abstract<N>::value,
    "");
// No operations: the value types' holder only.
static_assert(!std::is_abstract<p::FlatRecipes>::value, "");
// The flat types extend the plain ones, which lets valueTypeMembersInOrder() assign through a base
// reference. This trait also holds for a private base, while the casts there additionally need the
// base to be accessible.
static_assert(
    std::is_base_of<R::Step, p::FlatRecipes::Step>::value && std::is_base_of<R::Recipe, p::FlatRecipes::Recipe>::value,
    "");

} // namespace kiorecipes

using namespace kiorecipes;

// The recipe and customisation side of the products group: meta-objects, operations, enumerations, values.
class TestKioRecipes : public QObject
{
    Q_OBJECT

private slots:
    // The _data suffix ties this slot to classNames(); Qt Test calls it first to create the rows.
    void classNames_data();
    void classNames();
    void flatRecipesLiveInTheLibrary();
    void enumerationNumbers_data();
    void enumerationNumbers();
    void valueTypeMembersInOrder();
};

void TestKioRecipes::classNames_data()
{
    // The column name must match the QFETCH variable in the test slot, since Qt Test looks the
    // value up by that text.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < interfaces().size(); ++i)
        QTest::newRow(interfaces()[i].name) << int(i);
}

// Checks one class per row: its qualified name, its direct base, and its own signals in declared
// order.
void TestKioRecipes::classNames()
{
    QFETCH(int, index);
    Interface const &entry = interfaces()[std::size_t(index)];
    QCOMPARE(entry.meta->className(), entry.name);
    QCOMPARE(entry.meta->superClass(), &QObject::staticMetaObject);
    QStringList signalNames;
    // The loop covers the range between offset and count, which holds the methods added by this
    // class; slots and invokable methods in it are filtered out by type.
    for (int i = entry.meta->methodOffset(); i < entry.meta->methodCount(); ++i) {
        QMetaMethod const method = entry.meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            signalNames.append(QString::fromLatin1(method.methodSignature()));
    }
    QCOMPARE(signalNames, entry.signalNames);
    // None of the enumerations is published.
    QCOMPARE(entry.meta->enumeratorCount(), 0);
}

// Follows one object from creation under a parent to its deletion, checking the link in both
// directions.
void TestKioRecipes::flatRecipesLiveInTheLibrary()
{
    // The destructor is defined in the library only: this links and runs through it.
    QObject parent;
    // QPointer clears itself when the object is destroyed. The const applies to the handle, which
    // cannot be pointed elsewhere but is still reset by the deletion.
    QPointer<p::FlatRecipes> const flat(new p::FlatRecipes(&parent));
    QCOMPARE(flat->parent(), &parent);
    // Deleting a child before its parent is allowed, because the QObject destructor removes it
    // from the parent's list. The empty list checked below means the parent will not delete it a
    // second time.
    delete flat.data();
    QVERIFY(flat.isNull());
    QVERIFY(parent.children().isEmpty());
}

// Adds one row per enumerator. The block-scope aliases serve the macro as row prefixes, so
// IT::Syrup, ST::Syrup and UT::Syrup stay distinct although they hold 3, 6 and 1.
void TestKioRecipes::enumerationNumbers_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
// The number is streamed last and the macro ends without a semicolon, which the call site
// supplies. Both values go in as int to match the column type.
#define ZT_NUMBER(type, name, number) QTest::newRow(#type "::" #name) << int(type::name) << number
    using IT = R::IngredientType;
    ZT_NUMBER(IT, DrySugar, 0);
    ZT_NUMBER(IT, Espresso, 1);
    ZT_NUMBER(IT, InstantPowder, 2);
    ZT_NUMBER(IT, Syrup, 3);
    using CT = R::CupType;
    // The order does not follow the names: MediumCup9 is 1 and comes before MediumCup, which is 2.
    ZT_NUMBER(CT, SmallCup, 0);
    ZT_NUMBER(CT, MediumCup9, 1);
    ZT_NUMBER(CT, MediumCup, 2);
    ZT_NUMBER(CT, BigCup, 3);
    using ST = R::StepType;
    ZT_NUMBER(ST, DrySugar, 0);
    ZT_NUMBER(ST, Espresso, 1);
    ZT_NUMBER(ST, EspressoFB, 2);
    ZT_NUMBER(ST, EspressoTossani, 3);
    ZT_NUMBER(ST, Instant, 4);
    // The numbering jumps from 4 to 6, so the values cannot come from counting the enumerators;
    // Syrup is the sixth row but holds 6 rather than 5.
    ZT_NUMBER(ST, Syrup, 6);
    ZT_NUMBER(ST, TeaBrewer, 7);
    ZT_NUMBER(ST, WaterOnly, 8);
    ZT_NUMBER(ST, MilkSteam, 9);
    using MS = R::Step::Mixer::Speed;
    ZT_NUMBER(MS, Low, 0);
    ZT_NUMBER(MS, Medium, 1);
    ZT_NUMBER(MS, High, 2);
    using PC = R::Step::PressureCurrent;
    // Has the same names and numbers as the mixer speed but is checked as a separate type, so a
    // change to one does not carry over to the other.
    ZT_NUMBER(PC, Low, 0);
    ZT_NUMBER(PC, Medium, 1);
    ZT_NUMBER(PC, High, 2);
    using PT = R::Ingredient::PowderCycle::Type;
    ZT_NUMBER(PT, Decaf, 0);
    ZT_NUMBER(PT, Regular, 1);
    using W = R::WaterType;
    // This enumeration has wide gaps, for example from 12 to 19 and from 30 to 41. Adding an
    // enumerator in the middle must leave the numbers after it as they are, and a loop over the
    // range would meet values without a name.
    ZT_NUMBER(W, Chocolate, 0);
    ZT_NUMBER(W, TeaBrewer, 1);
    ZT_NUMBER(W, TeaNature, 2);
    ZT_NUMBER(W, SolubleCoffee, 3);
    ZT_NUMBER(W, HotWater, 4);
    ZT_NUMBER(W, Espresso, 5);
    ZT_NUMBER(W, DecaffeinatedCoffee, 7);
    ZT_NUMBER(W, FreeWater, 8);
    ZT_NUMBER(W, Sugar, 9);
    // The same word has another number elsewhere: Milk is 10 here but 7 among the customization
    // types, so numbers are meaningful only together with their enumeration.
    ZT_NUMBER(W, Milk, 10);
    ZT_NUMBER(W, SolubleTea, 11);
    ZT_NUMBER(W, ColdWater1, 12);
    ZT_NUMBER(W, Poleom, 19);
    ZT_NUMBER(W, ZodezArev, 20);
    ZT_NUMBER(W, ColdTea, 29);
    ZT_NUMBER(W, SolubleCoffeeLyo, 30);
    ZT_NUMBER(W, SugarSirop, 41);
    ZT_NUMBER(W, Cappuccino, 46);
    ZT_NUMBER(W, MilkSteam, 47);
    ZT_NUMBER(W, EspressoBrewerRoundype, 50);
    ZT_NUMBER(W, EspressoBrewerCleanWithDrop, 51);
    ZT_NUMBER(W, PowderCalibrationWater, 53);
    using K = C::CustomizationType;
    // The listed numbers skip 3, 6 and 18, so a table indexed by this type has to allow for unused
    // places.
    ZT_NUMBER(K, Chocolate, 0);
    ZT_NUMBER(K, CoffeeStrength, 1);
    ZT_NUMBER(K, CoffeeWaterQuantity, 2);
    ZT_NUMBER(K, InstantCoffee, 4);
    ZT_NUMBER(K, InstantPowderStrength, 5);
    ZT_NUMBER(K, Milk, 7);
    ZT_NUMBER(K, Soup, 8);
    ZT_NUMBER(K, Sugar, 9);
    ZT_NUMBER(K, Syrup1, 10);
    ZT_NUMBER(K, Syrup2, 11);
    ZT_NUMBER(K, SyrupCaramel, 12);
    ZT_NUMBER(K, SyrupChoice, 13);
    ZT_NUMBER(K, SyrupGeneric, 14);
    ZT_NUMBER(K, SyrupHazelnut, 15);
    ZT_NUMBER(K, SyrupVanilla, 16);
    ZT_NUMBER(K, Tea, 17);
    // Despite the name this is no upper bound: further enumerators follow up to 27. An array of 19
    // elements ends at index 18 and has no place for CupSize, which is 24.
    ZT_NUMBER(K, TypeCount, 19);
    ZT_NUMBER(K, upsellingCustomizationLid, 20);
    ZT_NUMBER(K, upsellingCustomizationPosition1, 21);
    ZT_NUMBER(K, upsellingCustomizationPosition2, 22);
    ZT_NUMBER(K, upsellingCustomizationPosition3, 23);
    ZT_NUMBER(K, CupSize, 24);
    ZT_NUMBER(K, NoCup, 25);
    ZT_NUMBER(K, CupType, 26);
    ZT_NUMBER(K, NoStirrer, 27);
    using I = C::Icon;
    ZT_NUMBER(I, IconStrength, 0);
    ZT_NUMBER(I, IconSugar, 1);
    ZT_NUMBER(I, IconLevel, 2);
    ZT_NUMBER(I, IconMilk, 3);
    ZT_NUMBER(I, IconCoffeeStrength, 4);
    using A = C::AdjustmentType;
    // The type says what an adjustment is about, but the struct has separate optional powder and
    // water parts, so a reader should test the part it needs.
    ZT_NUMBER(A, PreparationStep, 0);
    ZT_NUMBER(A, PowderDosage, 1);
    ZT_NUMBER(A, WaterDosage, 2);
    ZT_NUMBER(A, TotalQuantity, 3);
    using UT = U::UpsellingType;
    ZT_NUMBER(UT, CTG, 0);
    ZT_NUMBER(UT, Syrup, 1);
#undef ZT_NUMBER
}

void TestKioRecipes::enumerationNumbers()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

// Builds the structs from the inside out, because each outer initialiser uses values defined
// before it. The comparisons at the end then read through the nested levels.
void TestKioRecipes::valueTypeMembersInOrder()
{
    // A recipe refers to its steps and customizations by id. The step contents themselves appear
    // only in the flat variant built further down.
    R::Recipe const recipe { .name = "Latte",
        .translations = {},
        .hasStirrer = true,
        .hasCup = true,
        .dripTime = 500,
        .erogationTime = 1200,
        .steps = { kio::RecipeStepDbId(3u) },
        .customizations = { kio::CustomizationDbId(4u) },
        .cupType = R::CupType::BigCup,
        .cupTurret = std::uint8_t(2),
        .isValidForLayout = true,
        .extra = {},
        .isValid = true,
        .uuid = QStringLiteral("r") };
    R::Step::Mixer const mixer { .speed = R::Step::Mixer::Speed::High, .absoluteMixTime = true };
    // The braces left empty for optional members such as preInfusionDose keep those members in the
    // sequence without giving them a value, so their names and positions are still compiled.
    R::Step const step { .type = R::StepType::Instant,
        .description = "Mix",
        .waterSpeed = 4,
        .waterVolume = 120,
        .waterMaxVolume = 1000,
        .waterUnit = "ml",
        .mixer = mixer,
        .ingredients = { kio::RecipeStepIngredientDbId(5u) },
        .preInfusionDose = {},
        .preInfusionTime = {},
        .extraList = {},
        .initialDelay = std::int64_t(10),
        .waterType = R::WaterType::Milk,
        .squeezeEnabled = {},
        .pressureCurrent = R::Step::PressureCurrent::Medium,
        .uuid = {} };
    R::Step::Extra const extra { .value = 1, .text = QStringLiteral("x"), .flag = true };
    R::Ingredient::PowderCycle const cycle { .type = R::Ingredient::PowderCycle::Type::Regular, .steps = 6 };
    R::Ingredient::Powder const powder { .speed = 40u, .maxSpeed = 90u, .cycle = cycle };
    // The weight of 70 lies between the limits 10 and 200, but that is the choice of this data; a
    // plain struct does not enforce it.
    R::Ingredient const ingredient { .name = "MILK",
        .type = R::IngredientType::InstantPowder,
        .ingredient = L::Milk,
        .weight = 70,
        .maxWeight = 200,
        .minWeight = 10,
        .powder = powder,
        .canisterName = "Milk",
        .uuid = {} };
    // The sample is consistent within itself: five steps, a default and hundred percent step of 2,
    // and a current step of 3. costVariation takes -3, so it must stay a signed type, or the
    // braces would reject the value.
    C::Customization const customization { .type = C::CustomizationType::Sugar,
        .icon = C::Icon::IconSugar,
        .isEnabled = true,
        .isAvailable = true,
        .extraFlag = false,
        .isAdjustmentRequired = true,
        .orientation = 0,
        .name = "Sugar",
        .translations = {},
        .stepsCount = std::uint8_t(5),
        .defaultStep = std::uint8_t(2),
        .hundredPercentStep = std::uint8_t(2),
        .currentStep = std::uint8_t(3),
        .stepsCountsAvailable = { 5 },
        .costVariation = -3,
        .lineCostVariation = 4,
        .cupSize = 0,
        .adjustments = { kio::CustomizationAdjustmentDbId(8u) },
        .uuid = {} };
    // The upper limit of 200 shows that percentages may exceed 100.
    C::Adjustment::Powder const powderPart { .ingredient = L::DrySugar, .percentMin = 80, .percentMax = 200 };
    C::Adjustment::Water const waterPart { .stepType = R::StepType::WaterOnly, .percentMin = 90, .percentMax = 110 };
    // Both parts are filled although the type is PowderDosage, so the struct does not restrict its
    // optional parts according to type.
    C::Adjustment const adjustment { .type = C::AdjustmentType::PowderDosage,
        .powder = powderPart,
        .water = waterPart,
        .quantityVariation = std::uint8_t(44),
        .uuid = {} };
    U::Upselling const upselling { .name = "Lid",
        .translations = {},
        .isCTGLid = true,
        .type = U::UpsellingType::CTG,
        .syrup = {},
        .productId = kio::ProductDbId(9u),
        .isValid = true,
        .isActive = false,
        .dose = {} };
    p::Promotions::Promotion const promotion { .products = { kio::ProductDbId(1u), kio::ProductDbId(2u) } };
    p::CoffeesToGo::CoffeeToGo const coffeeToGo { .isLid = true };
    // The two values describe the same amount: 125 with one decimal place reads as 12.5. The
    // struct stores both independently, so whoever fills it has to keep them in step.
    N::InformationBit const bit {
        .id = 3u, .name = "Energy", .fixedValue = 125, .value = 12.5, .unit = "kcal", .decimals = 1u
    };
    N::Information const information { .bits = { bit }, .image = "/n.png", .allergens = { "milk" } };
    p::FlatRecipes::Step flatStep;
    // Assigning through a reference to the base copies the plain members and leaves
    // flatIngredients alone. The cast has to name a reference; a cast to the value type would
    // assign to a temporary and change nothing in flatStep.
    static_cast<R::Step &>(flatStep) = step;
    // Holds full ingredients next to the ids copied with the base part. Nothing links the two
    // lists, so they can differ in content and length.
    flatStep.flatIngredients = { ingredient };
    p::FlatRecipes::Recipe flatRecipe;
    static_cast<R::Recipe &>(flatRecipe) = recipe;
    // Copies flatStep as it is now, so its ingredients have to be set beforehand; later changes to
    // flatStep would not reach the recipe.
    flatRecipe.flatSteps = { flatStep };

    QCOMPARE(int(*recipe.cupTurret), 2);
    QCOMPARE(step.mixer->speed, R::Step::Mixer::Speed::High);
    QCOMPARE(*extra.text, QStringLiteral("x"));
    // Dereferences two nested optionals; both were filled above, which this chain requires.
    QCOMPARE(ingredient.powder->cycle->steps, 6);
    QCOMPARE(int(customization.currentStep), 3);
    QCOMPARE(adjustment.water->percentMax, 110);
    QCOMPARE(int(*adjustment.quantityVariation), 44);
    QCOMPARE(*upselling.productId, kio::ProductDbId(9u));
    QCOMPARE(promotion.products.size(), std::size_t(2));
    QVERIFY(coffeeToGo.isLid);
    QCOMPARE(information.bits.front().fixedValue, 125);
    // The weight has passed through two copies, from ingredient into flatStep and from there into
    // flatRecipe, and must still be 70.
    QCOMPARE(flatRecipe.flatSteps.front().flatIngredients.front().weight, 70);
    // The description comes from the base part, so this shows that the base assignment to flatStep
    // took effect and survived the copy.
    QCOMPARE(flatRecipe.flatSteps.front().description, QStringLiteral("Mix"));
    // Empty by default.
    R::Step const empty;
    // Tests the optional members for being empty, not for holding zero: an optional containing 0
    // would count as filled and fail.
    QVERIFY(!empty.mixer && !empty.preInfusionDose && !empty.extraList && !empty.waterType && !empty.uuid);
    C::Adjustment const none;
    QVERIFY(!none.powder && !none.water && !none.quantityVariation);
}

// Supplies main() for this test program. The generated include comes last, since it needs the
// complete class definition.
QTEST_MAIN(TestKioRecipes)
#include "tst_kiorecipes.moc"
