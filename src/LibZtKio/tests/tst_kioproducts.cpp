/*
 * Checks the products interfaces on three levels: operation signatures at compile time, moc data
 * at run time, and the layout of the value structs through initialisers that must compile. One
 * table of interfaces drives the class name test, whose data function passes row indexes that the
 * test turns back into table entries. Enumerator numbers are checked the same data-driven way, one
 * row per enumerator. The remaining slots exercise the ordering of the category key and read back
 * values from filled and default-constructed structs.
 */
#include "kio/products/AnyCategoryId.h"
#include "kio/products/Beverages.h"
#include "kio/products/Canisters.h"
#include "kio/products/Categories.h"
#include "kio/products/Cups.h"
#include "kio/products/Filters.h"
#include "kio/products/Products.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaType>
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

namespace kioproducts {

namespace p = kio::products;

// One expected result for classNames(). The pointers refer to string literals and static
// meta-objects, so the struct owns neither and they stay valid for the whole run.
struct Interface
{
    char const *name;
    QMetaObject const *meta;
    QStringList signalNames;
};

// The table is built on the first call and then shared, so an index stored in a test row still
// means the same entry when the test fetches it later. Returning a reference avoids copying the
// lists.
std::vector<Interface> const &interfaces()
{
    // Signal lists must follow declaration order and use moc's normalised spelling with the type
    // qualified as in the header. An empty list states that the class declares no signals of its
    // own.
    static std::vector<Interface> const all {
        { "kio::products::Products", &p::Products::staticMetaObject,
            { "availabilityChanged(kio::ProductDbId)", "subProductsAvailabilityChanged(kio::ProductDbId)", "changed()",
                "multipleFailures(kio::ProductDbId)" } },
        { "kio::products::Beverages", &p::Beverages::staticMetaObject, { "changed()" } },
        { "kio::products::Canisters", &p::Canisters::staticMetaObject, {} },
        { "kio::products::Categories", &p::Categories::staticMetaObject, { "changed()" } },
        { "kio::products::Filters", &p::Filters::staticMetaObject, {} },
        { "kio::products::Cups", &p::Cups::staticMetaObject, {} },
    };
    return all;
}

// Slot order of the pure virtual operations, checked by their types.
static_assert(std::is_same<decltype(&p::Products::products),
                  std::map<kio::ProductDbId, p::Products::BasicProduct> (p::Products::*)() const>::value,
    "");
// Taking the address this way needs a name without overloads: adding a second setBasics() would
// make the expression ambiguous and stop the build.
static_assert(std::is_same<decltype(&p::Products::setBasics),
                  void (p::Products::*)(kio::ProductDbId, p::Products::BasicProduct const &)>::value,
    "");
static_assert(
    std::is_same<decltype(&p::Categories::removeCategory), void (p::Categories::*)(kio::CategoryDbId const &)>::value,
    "");
// The pair's first type is AnyCategoryId without const, whereas the elements of the map have a
// const key. Passing a map element directly therefore converts it into a temporary pair, which
// copies the Category.
static_assert(std::is_same<decltype(&p::Categories::subCategories),
                  std::map<p::AnyCategoryId, p::Categories::Category> (p::Categories::*)(
                      std::pair<p::AnyCategoryId, p::Categories::Category> const &,
                      std::map<p::AnyCategoryId, p::Categories::Category> const &) const>::value,
    "");
// The recipe is optional, so a caller can pass an empty value as well as an id; the bool is the
// only result handed back.
static_assert(std::is_same<decltype(&p::Beverages::setCurrentUsedRecipe),
                  bool (p::Beverages::*)(kio::ProductDbId, nonstd::optional_lite::optional<kio::RecipeDbId>)>::value,
    "");
// Elements may be empty, so a reader has to test an entry before dereferencing it, and the
// vector's size is not a count of cups.
static_assert(std::is_same<decltype(&p::Cups::turrets),
                  std::vector<nonstd::optional_lite::optional<p::Cups::Cup>> (p::Cups::*)() const>::value,
    "");
// The conditions are joined, so a failure does not tell which interface lost its last pure virtual
// function.
static_assert(std::is_abstract<p::Products>::value && std::is_abstract<p::Beverages>::value
        && std::is_abstract<p::Canisters>::value && std::is_abstract<p::Categories>::value
        && std::is_abstract<p::Filters>::value && std::is_abstract<p::Cups>::value,
    "");

} // namespace kioproducts

using namespace kioproducts;

// The products group of the interface API: meta-objects, signals, enumerations, the category key, value types.
class TestKioProducts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data, runs the data slot first and
    // then calls the test once per row. Renaming one of the two breaks the pairing.
    void classNames_data();
    void classNames();
    void publishedEnumerations();
    void enumerationNumbers_data();
    void enumerationNumbers();
    void categoryKeyOrder();
    void valueTypeMembersInOrder();
};

void TestKioProducts::classNames_data()
{
    // The column carries an index because a column type has to be known to QMetaType; int is,
    // while Interface would first need a declaration.
    QTest::addColumn<int>("index");
    // Rows are named after the class, so a failure shows which interface it concerns. Products
    // gets index 0 and Cups, the sixth entry, index 5.
    for (std::size_t i = 0; i < interfaces().size(); ++i)
        QTest::newRow(interfaces()[i].name) << int(i);
}

void TestKioProducts::classNames()
{
    QFETCH(int, index);
    Interface const &entry = interfaces()[std::size_t(index)];
    QCOMPARE(entry.meta->className(), entry.name);
    // superClass() is the direct base, so putting another QObject subclass between QObject and the
    // interface fails here.
    QCOMPARE(entry.meta->superClass(), &QObject::staticMetaObject);
    QStringList signalNames;
    // Begins after the inherited methods, which keeps QObject's signals out of the comparison.
    for (int i = entry.meta->methodOffset(); i < entry.meta->methodCount(); ++i) {
        QMetaMethod const method = entry.meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            signalNames.append(QString::fromLatin1(method.methodSignature()));
    }
    QCOMPARE(signalNames, entry.signalNames);
    // The type name is expected to be unknown to the meta-type system. Signals carrying it work
    // over direct connections, but a queued connection needs the type registered first, and
    // registering it in this process before the check would make this line fail.
    QVERIFY(QMetaType::type("kio::ProductDbId") == QMetaType::UnknownType);
}

void TestKioProducts::publishedEnumerations()
{
    // fromType() compiles only for an enumeration published with Q_ENUM or Q_FLAG, so withdrawing
    // the publication already breaks the build.
    QMetaEnum const attribute = QMetaEnum::fromType<p::Products::Attribute>();
    QCOMPARE(attribute.name(), "Attribute");
    QCOMPARE(attribute.keyCount(), 8);
    // Looks up both ways, name to number and number to name. An unknown key would give -1 and an
    // unknown value a null pointer, so neither can match the expected result.
    QCOMPARE(attribute.keyToValue("GlutenFree"), 7);
    QCOMPARE(attribute.valueToKey(5), "Organic");
    QMetaEnum const ingredient = QMetaEnum::fromType<p::Canisters::LogicalIngredient>();
    // With 39 keys and the values 0 and 38 at the ends, this agrees with the full list in
    // enumerationNumbers_data(). NoCanister counts as one of the keys.
    QCOMPARE(ingredient.keyCount(), 39);
    QCOMPARE(ingredient.valueToKey(0), "Barley");
    QCOMPARE(ingredient.valueToKey(38), "NoCanister");
    QCOMPARE(ingredient.keyToValue("Chokyccino"), 36);
    // The others stay unpublished.
    QCOMPARE(p::Products::staticMetaObject.enumeratorCount(), 1);
    // This count includes inherited enumerations, so zero also relies on the base class
    // contributing none.
    QCOMPARE(p::Categories::staticMetaObject.enumeratorCount(), 0);
}

void TestKioProducts::enumerationNumbers_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
// The macro turns the alias and the enumerator into the row name, so ZT_NUMBER(T, SnackType, 1)
// adds a row "T::SnackType" holding the real number and 1. The alias prefix keeps names apart that
// occur in two enumerations.
#define ZT_NUMBER(type, name, number) QTest::newRow(#type "::" #name) << int(type::name) << number
    using A = p::Products::Attribute;
    using T = p::Products::ProductType;
    using C = p::Categories::Type;
    using L = p::Canisters::LogicalIngredient;
    ZT_NUMBER(A, Vegetarian, 0);
    ZT_NUMBER(A, SaltySnack, 1);
    ZT_NUMBER(A, LowSalt, 2);
    ZT_NUMBER(A, Energetic, 3);
    ZT_NUMBER(A, SweetSnack, 4);
    ZT_NUMBER(A, Organic, 5);
    ZT_NUMBER(A, Dietetic, 6);
    ZT_NUMBER(A, GlutenFree, 7);
    // T and C share several names with different numbers: BeverageType is 0 here and 1 in C,
    // PromotionType 3 here and 5 in C. A number from one must not be cast to the other.
    ZT_NUMBER(T, BeverageType, 0);
    ZT_NUMBER(T, SnackType, 1);
    ZT_NUMBER(T, SpecialType, 2);
    ZT_NUMBER(T, PromotionType, 3);
    ZT_NUMBER(T, CoffeeToGoType, 4);
    ZT_NUMBER(T, UpsellingType, 5);
    ZT_NUMBER(C, AnyType, 0);
    ZT_NUMBER(C, BeverageType, 1);
    ZT_NUMBER(C, ColdProductType, 2);
    ZT_NUMBER(C, FilterType, 3);
    ZT_NUMBER(C, RootType, 4);
    ZT_NUMBER(C, PromotionType, 5);
    ZT_NUMBER(C, CoffeeToGoType, 6);
    ZT_NUMBER(C, DirectSelection, 7);
    ZT_NUMBER(C, BestSeller, 8);
    // Covers the whole range from 0 to 38 without gaps. A new enumerator needs a row here and a
    // higher key count in publishedEnumerations().
    ZT_NUMBER(L, Barley, 0);
    ZT_NUMBER(L, Biscotto, 1);
    ZT_NUMBER(L, Chamomile, 2);
    ZT_NUMBER(L, Chocolate, 3);
    ZT_NUMBER(L, Cioccolatino, 4);
    ZT_NUMBER(L, Decaffeinated, 5);
    ZT_NUMBER(L, DrySugar, 6);
    ZT_NUMBER(L, Espresso, 7);
    ZT_NUMBER(L, Espresso2, 8);
    ZT_NUMBER(L, EspressoTSI, 9);
    ZT_NUMBER(L, GenericInstant, 10);
    ZT_NUMBER(L, GenericInstant2, 11);
    ZT_NUMBER(L, GenericInstant3, 12);
    ZT_NUMBER(L, Ginseng, 13);
    ZT_NUMBER(L, InstantCoffee, 14);
    ZT_NUMBER(L, InstantSugar, 15);
    ZT_NUMBER(L, Irish, 16);
    ZT_NUMBER(L, Madelein, 17);
    ZT_NUMBER(L, Milk, 18);
    ZT_NUMBER(L, Nut, 19);
    ZT_NUMBER(L, RoastAndGround, 20);
    ZT_NUMBER(L, RoastAndGround2, 21);
    ZT_NUMBER(L, Soup, 22);
    ZT_NUMBER(L, SyrupCaramel, 23);
    ZT_NUMBER(L, SyrupGeneric1, 24);
    ZT_NUMBER(L, SyrupGeneric2, 25);
    ZT_NUMBER(L, SyrupHazelnut, 26);
    ZT_NUMBER(L, SyrupVanilla, 27);
    ZT_NUMBER(L, Tea, 28);
    ZT_NUMBER(L, ToppingOreo, 29);
    ZT_NUMBER(L, ToppingVermicelly, 30);
    ZT_NUMBER(L, UpsellingAccessory1, 31);
    ZT_NUMBER(L, UpsellingAccessory2, 32);
    ZT_NUMBER(L, UpsellingAccessory3, 33);
    ZT_NUMBER(L, UpsellingLid, 34);
    ZT_NUMBER(L, Vanilla, 35);
    // The alphabetical run ends at Vanilla; these last three follow it out of order. Sorting the
    // enumeration would move Chokyccino to 4, right after Chocolate, and shift the numbers that
    // follow.
    ZT_NUMBER(L, Chokyccino, 36);
    ZT_NUMBER(L, FreshMilk, 37);
    ZT_NUMBER(L, NoCanister, 38);
#undef ZT_NUMBER
}

// Runs once per row; the row name identifies the enumerator on failure, and one wrong number does
// not stop the remaining rows.
void TestKioProducts::enumerationNumbers()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

// The key must be usable in a std::map, which needs a strict ordering: a value is never less than
// itself, and the empty key has a fixed place ahead of every id tested here.
void TestKioProducts::categoryKeyOrder()
{
    p::AnyCategoryId const none;
    p::AnyCategoryId const zero(kio::CategoryDbId(0u));
    p::AnyCategoryId const five(kio::CategoryDbId(5u));
    // An empty key sorts before id 0 and, as checked further down, is not equal to it. Zero is
    // thus an ordinary id and cannot stand for "no category".
    QVERIFY(none < zero);
    QVERIFY(zero < five);
    QVERIFY(!(five < zero));
    QVERIFY(!(none < none));
    QVERIFY(none == p::AnyCategoryId());
    QVERIFY(five == p::AnyCategoryId(kio::CategoryDbId(5u)));
    QVERIFY(none != zero);
    // Inserted as five, none, zero but stored as none, zero, five. The first element therefore
    // yields -1 and the last yields 5.
    std::map<p::AnyCategoryId, int> const keys { { five, 5 }, { none, -1 }, { zero, 0 } };
    QCOMPARE(keys.begin()->second, -1);
    QCOMPARE(std::prev(keys.end())->second, 5);
}

// Besides names and order, this relies on the types staying aggregates: a user-declared
// constructor would make the initialisers stop compiling. A new member appended to a struct does
// not fail by itself, because members left out take their defaults.
void TestKioProducts::valueTypeMembersInOrder()
{
    p::Products::BasicProduct const basic { .name = "Espresso",
        .translations = {},
        .attributes = { p::Products::Attribute::Organic },
        .playlist = kio::PlaylistDbId(3u),
        .type = p::Products::ProductType::SnackType,
        .isValid = true,
        .isAvailable = false,
        .upsellings = { kio::ProductDbId(9u) },
        .itemNumber = 12,
        .planogramId = 4,
        .uuid = QStringLiteral("u") };
    // The basic data sits in a member rather than a base class, so it is reached through basics,
    // as the planogramId comparison does.
    p::Products::SpecialProduct const special { .basics = basic, .cupTurret = std::uint8_t(2) };
    p::Beverages::Jug const jug { .byDefault = true, .minCycles = 1, .maxCycles = 5, .defaultCycles = 2 };
    p::Beverages::Beverage const beverage {
        .recipe = kio::RecipeDbId(7u), .jug = jug, .lid = kio::ProductDbId(8u), .extra1 = {}, .extra2 = {}
    };
    p::Beverages::DispensingOptions const options { .jugCycles = std::uint8_t(3) };
    p::Canisters::CanisterIngredient const ingredient {
        .logicalIngredient = p::Canisters::LogicalIngredient::Milk, .text = "Milk", .translations = {}
    };
    p::Canisters::Canister const canister { .id = kio::CanisterDbId(4u),
        .name = "C",
        .translations = {},
        .ingredient = ingredient,
        .isAvailable = true,
        .isSyrup = false,
        .allergens = { "milk" },
        .isPresent = true };
    p::Canisters::CanisterLevel const level { .id = kio::CanisterDbId(4u),
        .emptyCheckEnabled = true,
        .levelSensorEnabled = false,
        .gramsEmptyThreshold = 10,
        .weightWhenFull = 100,
        .currentGrams = 50 };
    p::Canisters::CanisterCalibration const calibration {
        .id = kio::CanisterDbId(4u), .calibrationMin = 1, .calibrationMax = 2
    };
    // One of the two product entries is deliberately empty. It still counts as an entry, so the
    // size expected below is 2, and the struct itself does not tie that size to the 2 by 3 grid.
    p::Categories::Category const category { .type = p::Categories::Type::RootType,
        .isDisplayed = true,
        .displayIndex = std::uint8_t(0),
        .isAvailable = true,
        .name = "Root",
        .translations = {},
        .rows = 2,
        .columns = 3,
        .products = { kio::ProductDbId(1u), nonstd::nullopt },
        .uuid = {} };
    p::Categories::Config const config { .enabled = true, .rows = 1, .columns = 4 };
    p::Filters::Filter const filter { .name = "F",
        .imagePath = "/f.PNG",
        .products = {},
        .property = 3,
        .position = 1,
        .isAvailable = true,
        .displayed = true,
        .translations = std::vector<kio::Translation>() };
    p::Cups::Cup const cup { .maximumQuantity = 44 };
    // Compares the optional as a whole, so an empty planogramId gives an ordinary test failure
    // instead of a dereference of nothing.
    QCOMPARE(special.basics.planogramId, nonstd::make_optional(4));
    QCOMPARE(beverage.jug->maxCycles, std::uint8_t(5));
    QCOMPARE(int(*options.jugCycles), 3);
    QCOMPARE(canister.ingredient->text, QStringLiteral("Milk"));
    QCOMPARE(level.currentGrams, 50);
    QCOMPARE(calibration.calibrationMax, 2);
    QCOMPARE(category.products.size(), std::size_t(2));
    QCOMPARE(int(config.columns), 4);
    QCOMPARE(*filter.property, 3);
    QCOMPARE(int(cup.maximumQuantity), 44);
    // Empty by default.
    p::Products::BasicProduct const empty;
    // A const object without an initialiser needs a default for each plain member of the struct,
    // so the declaration above also depends on the default member initialisers.
    QVERIFY(!empty.playlist && !empty.itemNumber && !empty.planogramId && !empty.uuid && empty.attributes.empty());
}

// The .moc include must follow the class definition, because the generated code refers to
// TestKioProducts and its slots.
QTEST_MAIN(TestKioProducts)
#include "tst_kioproducts.moc"
