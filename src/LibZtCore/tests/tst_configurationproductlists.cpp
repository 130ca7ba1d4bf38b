/*
 * Fills a configuration with hand-made products and categories and checks the lists, models,
 * numbers and filters it derives from them. Most tests create a BeverageFixture, put a Catalogue
 * on top of it, call a load or update method and compare database ids in order through ids() or
 * modelIds(). The Catalogue owns what it adds, while the configuration and its models hold plain
 * pointers to it, so the Catalogue has to go before the fixture and detach its objects first. One
 * test reads the same lists through a QML engine.
 */
#include "BeverageFixture.h"
#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include "TestEvadts.h"
#include "configuration/Configuration.h"
#include "machine/Machine.h"
#include "product/CTGUpsellingItem.h"
#include "product/ProductFilter.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <memory>

namespace {

// Products and categories of one case, added to the fixture's configuration and owned here.
class Catalogue
{
public:
    // Keeps only a reference, so the fixture must be declared before the catalogue and outlive it.
    // The destructor goes back to the fixture's configuration through this reference.
    explicit Catalogue(BeverageFixture &fixture)
        : m_fixture(fixture)
    {
    }
    // The configuration's lists and models let go of the products before they go.
    ~Catalogue()
    {
        // This body runs before the two deques are destroyed, so the pointers are taken out while
        // the objects still exist. It also runs when a failed check returns early from a test,
        // which is why the detaching belongs here and not only at the end of each test.
        Configuration *configuration = m_fixture.configuration();
        configuration->setCategories({});
        for (ListModel *model : { configuration->availableBeverages(), configuration->availableSnacks(),
                 configuration->availableCoffeeToGo(), configuration->availableSpecialProducts(),
                 configuration->availablePromotions(), configuration->availableBeveragesOrderedBySalesCounter(),
                 configuration->availableUpsellings() })
            model->clearNoDelete();
    }

    // A beverage counts as valid here when it has a recipe. Valid ones all share the fixture's
    // single recipe, so a change to that recipe touches each of them; with valid set to false no
    // recipe is set at all.
    Beverage *beverage(int id, QString const &name, bool displayed = true, bool valid = true)
    {
        auto *beverage = own(std::make_unique<Beverage>());
        beverage->setDbId(id);
        beverage->setName(name);
        beverage->setIsDisplayed(displayed);
        if (valid)
            beverage->setRecipe(&m_fixture.recipe);
        return beverage;
    }
    // Unlike beverages, snacks are hidden unless a test asks otherwise, so one that turns up in a
    // list of used products was brought in by something else than its own display flag.
    Snack *snack(int id, int planogram, bool displayed = false)
    {
        auto *snack = own(std::make_unique<Snack>());
        snack->setDbId(id);
        snack->setName(QStringLiteral("Snack %1").arg(id));
        snack->setPlanogramId(planogram);
        snack->setIsDisplayed(displayed);
        return snack;
    }
    CoffeeToGoProduct *coffeeToGo(int id, int planogram, bool lid = false)
    {
        auto *product = own(std::make_unique<CoffeeToGoProduct>());
        product->setDbId(id);
        product->setPlanogramId(planogram);
        product->setIsLid(lid);
        product->setIsDisplayed(false);
        return product;
    }
    // Missing contents are filled with -1. For example { 2, 777 } gives the product ids 2, 777 and
    // -1, and an empty list gives -1 three times.
    Promotion *promotion(int id, QList<int> contents, bool displayed)
    {
        auto *promotion = own(std::make_unique<Promotion>());
        promotion->setDbId(id);
        promotion->setName(QStringLiteral("Promotion %1").arg(id));
        promotion->setIsDisplayed(displayed);
        promotion->setFirstProductId(contents.value(0, -1));
        promotion->setSecondProductId(contents.value(1, -1));
        promotion->setThirdProductId(contents.value(2, -1));
        return promotion;
    }
    CTGUpsellingItem *upselling(int id, int soldProductId)
    {
        auto *item = own(std::make_unique<CTGUpsellingItem>());
        item->setDbId(id);
        item->setProductId(soldProductId);
        item->setIsDisplayed(false);
        return item;
    }
    // The configuration's list is read, extended and set again as a whole, so categories stand in
    // the order of the calls. The tests on category order rely on this.
    Category *category(int type, QList<int> ids, bool displayed = true)
    {
        m_categories.push_back(std::make_unique<Category>());
        Category *category = m_categories.back().get();
        category->setCategoryType(type);
        category->setIsDisplayed(displayed);
        for (int id : ids)
            category->addProductId(id);
        QList<Category *> list = m_fixture.configuration()->categoryList();
        list.append(category);
        m_fixture.configuration()->setCategories(list);
        return category;
    }

private:
    // Takes ownership and registers the product in one step, in the order of the calls. The
    // product joins the configuration before the caller has set its id, name or flags, so these
    // arrive later through the setters.
    template <typename Kind> Kind *own(std::unique_ptr<Kind> product)
    {
        // The raw pointer has to be fetched before the move, which leaves the unique_ptr empty. It
        // stays valid while the deque grows, since only the owning pointer is stored there and not
        // the product itself.
        Kind *raw = product.get();
        m_products.push_back(std::move(product));
        m_fixture.configuration()->addProduct(raw);
        return raw;
    }

    BeverageFixture &m_fixture;
    std::deque<std::unique_ptr<Product>> m_products;
    std::deque<std::unique_ptr<Category>> m_categories;
};

// A null entry becomes -99, an id that no test gives to a product, so a hole in a list shows up as
// a readable mismatch instead of a crash.
template <typename Kind> QList<int> ids(QList<Kind *> const &products)
{
    QList<int> result;
    for (Kind const *product : products)
        result.append(product ? product->dbId() : -99);
    return result;
}

// Each row must hold a Product, because the result of the cast is used directly. Rows are read in
// model order, so a comparison checks the order as well as the contents.
QList<int> modelIds(ListModel const *model)
{
    QList<int> result;
    for (int row = 0; row < model->count(); ++row)
        result.append(qobject_cast<Product *>(model->get(row))->dbId());
    return result;
}

} // namespace

class tst_ConfigurationProductLists : public QObject
{
    Q_OBJECT

private slots:
    void usedProducts_data();
    void usedProducts();
    void orderedBeverages_data();
    void orderedBeverages();
    void orderedKinds();
    void availabilityFlags();
    void displayedLists();
    void salesOrder();
    void selectionNumbers_data();
    void selectionNumbers();
    void categoriesProperty();
    void productFilters_data();
    void productFilters();
    void listPropertiesInQml();
    void cupChoicesUnderCupSensor_data();
    void cupChoicesUnderCupSensor();
};

// Beverages 1 (shown, dispenses a lid, offers upselling 30 selling product 21) and 2 (hidden, offers
// upselling 31 selling product 22); snack 10 hidden; lids 20 and 21, coffee-to-go 22; promotion 40 holds
// beverage 2 and an unknown id.
void tst_ConfigurationProductLists::usedProducts_data()
{
    QTest::addColumn<bool>("rootShown");
    QTest::addColumn<bool>("rootHidden");
    QTest::addColumn<bool>("promotionShown");
    QTest::addColumn<bool>("firstShown");
    QTest::addColumn<QList<int>>("used");

    QTest::newRow("nothing shown") << false << false << false << false << QList<int> {};
    // Lid 20 comes last as the one lid added for a beverage that dispenses one. Product 21 is a
    // lid too, but it is listed because upselling 30 sells it. Hidden beverage 2 brings nothing,
    // so 31 and 22 are absent.
    QTest::newRow("shown beverage, its upselling, the sold product and one lid")
        << false << false << false << true << QList<int> { 1, 30, 21, 20 };
    QTest::newRow("snacks under a shown root") << true << false << false << false << QList<int> { 10 };
    QTest::newRow("a hidden root shows no snack") << false << true << false << false << QList<int> {};
    // The unknown id 777 leaves no entry. Product 22 is expected directly behind beverage 2 and
    // ahead of upselling 31 that sells it, whereas in the row for the shown beverage 21 follows
    // its upselling 30.
    QTest::newRow("promotion brings its hidden beverage and that beverage's upselling")
        << false << false << true << false << QList<int> { 40, 2, 22, 31, 20 };
    // Both beverages dispense a lid, yet 20 appears a single time at the end. What the promotion
    // brings (2 and 22) stands before the upsellings 30 and 31.
    QTest::newRow("everything, each once")
        << true << false << true << true << QList<int> { 1, 10, 40, 2, 22, 30, 21, 31, 20 };
}

void tst_ConfigurationProductLists::usedProducts()
{
    QFETCH(bool, rootShown);
    QFETCH(bool, rootHidden);
    QFETCH(bool, promotionShown);
    QFETCH(bool, firstShown);
    QFETCH(QList<int>, used);

    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    {
        Catalogue catalogue(fixture);
        Beverage *first = catalogue.beverage(1, QStringLiteral("First"), firstShown);
        first->setDispenseLid(true);
        Beverage *second = catalogue.beverage(2, QStringLiteral("Second"), false);
        second->setDispenseLid(true);
        catalogue.snack(10, 1);
        catalogue.coffeeToGo(20, 1, true);
        catalogue.coffeeToGo(21, 2, true);
        catalogue.coffeeToGo(22, 3);
        first->addUpsellingItem(catalogue.upselling(30, 21), 0);
        second->addUpsellingItem(catalogue.upselling(31, 22), 0);
        catalogue.promotion(40, { 2, 777 }, promotionShown);
        if (rootShown)
            catalogue.category(Category::RootType, {});
        if (rootHidden)
            catalogue.category(Category::RootType, {}, false);

        QSignalSpy changed(configuration, &Configuration::usedProductsChanged);
        configuration->updateProductUsability();
        // One update must send one signal, however many products it adds; even the rows that end
        // with an empty list expect it.
        QCOMPARE(changed.count(), 1);
        // In the order found, whatever the heap addresses: shown products as listed, then what the shown
        // promotions, upsellings and lids bring.
        QCOMPARE(ids(configuration->usedProducts()), used);
        // The lookup by item number sees the used products only.
        second->setItemNumber(555);
        // Both sides are booleans: beverage 2 must be found by its number in the rows where it is
        // used, and must not be returned in the others.
        QCOMPARE(configuration->productFromItemNumber(555) == second, used.contains(2));
        configuration->setCategories({});
    }
}

void tst_ConfigurationProductLists::orderedBeverages_data()
{
    QTest::addColumn<QList<int>>("firstCategory");
    QTest::addColumn<bool>("firstDisplayed");
    QTest::addColumn<QList<int>>("secondCategory");
    QTest::addColumn<QList<int>>("available");
    QTest::addColumn<QList<int>>("ordered");

    // 1 "beta", 2 "Alpha", 3 "alpha", 4 "Zulu" invalid, 5 "Ärger"; 40 is a promotion.
    QList<int> const available { 1, 2, 3, 5 };
    // Upper case "Alpha" sorts before "alpha", then comes "beta", and "Ärger" ends the list
    // because its first letter has a greater code unit than any plain Latin letter. A locale-aware
    // sort would place it near the front and fail this row.
    QTest::newRow("no category: names by code units, upper case first")
        << QList<int> {} << true << QList<int> {} << available << QList<int> { 2, 3, 1, 5 };
    // Beverage 4 has no recipe and is missing from the available list, but its place in a category
    // still brings it into the ordered one. The beverages left over, 2, 3 and 1, follow by name.
    QTest::newRow("category positions first, even an invalid beverage")
        << QList<int> { 5, 4 } << true << QList<int> {} << available << QList<int> { 5, 4, 2, 3, 1 };
    // The second 3 is ignored within the same category, and so is the 1 repeated by the second
    // category, which therefore adds only 2. Beverage 5 stands in no category and comes last.
    QTest::newRow("twice named stands at its first place")
        << QList<int> { 3, 1, 3 } << true << QList<int> { 1, 2 } << available << QList<int> { 3, 1, 2, 5 };
    QTest::newRow("hidden category contributes nothing")
        << QList<int> { 5 } << false << QList<int> { 1 } << available << QList<int> { 1, 2, 3, 5 };
    QTest::newRow("unknown ids and other kinds skipped")
        << QList<int> { 999, 40, 3 } << true << QList<int> {} << available << QList<int> { 3, 2, 1, 5 };
}

void tst_ConfigurationProductLists::orderedBeverages()
{
    QFETCH(QList<int>, firstCategory);
    QFETCH(bool, firstDisplayed);
    QFETCH(QList<int>, secondCategory);
    QFETCH(QList<int>, available);
    QFETCH(QList<int>, ordered);

    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    {
        Catalogue catalogue(fixture);
        catalogue.beverage(1, QStringLiteral("beta"));
        catalogue.beverage(2, QStringLiteral("Alpha"));
        catalogue.beverage(3, QStringLiteral("alpha"));
        catalogue.beverage(4, QStringLiteral("Zulu"), true, false);
        // The two escaped bytes are the UTF-8 form of the capital A with diaeresis. The second
        // escape ends by itself because the letter r is no hexadecimal digit; a following letter
        // from a to f would be swallowed by it.
        catalogue.beverage(5, QString::fromUtf8("\xc3\x84rger"));
        catalogue.promotion(40, {}, true);
        catalogue.category(Category::BeverageType, firstCategory, firstDisplayed);
        catalogue.category(Category::BeverageType, secondCategory);

        QSignalSpy orderedChanged(configuration, &Configuration::orderedAvailableBeveragesChanged);
        QVERIFY(configuration->loadAvailableBeverages());
        QCOMPARE(orderedChanged.count(), 1);
        // The list and the model keep the order in which the beverages were added. Categories and
        // names affect only the ordered list compared below.
        QCOMPARE(ids(configuration->availableBeverageList()), available);
        QCOMPARE(modelIds(configuration->availableBeverages()), available);
        QCOMPARE(ids(configuration->orderedAvailableBeverageList()), ordered);
        configuration->setCategories({});
    }
}

// Snacks and coffee-to-go products sort by planogram id, special products and promotions by name; an
// unstored product is not available.
void tst_ConfigurationProductLists::orderedKinds()
{
    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    {
        Catalogue catalogue(fixture);
        catalogue.snack(10, 30);
        catalogue.snack(11, 10);
        catalogue.snack(12, 20);
        // The id -1 marks this snack as not stored. Its planogram id 5 is the lowest of all, so if
        // it were let in it would show up in the lists and be found by the lookup at the end.
        catalogue.snack(-1, 5);
        catalogue.coffeeToGo(20, 9);
        catalogue.coffeeToGo(21, 3);
        catalogue.promotion(40, {}, true)->setName(QStringLiteral("b"));
        catalogue.promotion(41, {}, true)->setName(QStringLiteral("B"));
        catalogue.category(Category::ColdProductType, { 12 });

        configuration->loadAvailableSnacks();
        configuration->loadAvailableCoffeeToGoProducts();
        configuration->loadAvailablePromotions();
        QCOMPARE(ids(configuration->availableSnackList()), (QList<int> { 10, 11, 12 }));
        // Snack 12 leads because the category names it, although its planogram id is 20. The rest
        // follow by planogram id: 11 with 10, then 10 with 30. Without the category the order
        // would be 11, 12, 10.
        QCOMPARE(ids(configuration->orderedAvailableSnackList()), (QList<int> { 12, 11, 10 }));
        QCOMPARE(ids(configuration->orderedAvailableCoffeeToGoList()), (QList<int> { 21, 20 }));
        QCOMPARE(ids(configuration->orderedAvailablePromotionList()), (QList<int> { 41, 40 }));
        QCOMPARE(modelIds(configuration->availableCoffeeToGo()), (QList<int> { 20, 21 }));
        QCOMPARE(configuration->snackFromPlanogramId(10)->dbId(), 11);
        QVERIFY(!configuration->snackFromPlanogramId(5));
        configuration->setCategories({});
    }
}

// Only beverages are marked available by the load; the other kinds keep their flag.
void tst_ConfigurationProductLists::availabilityFlags()
{
    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    Catalogue catalogue(fixture);
    Beverage *beverage = catalogue.beverage(1, QStringLiteral("One"));
    beverage->setIsAvailable(false);
    Snack *snack = catalogue.snack(10, 1);
    snack->setIsAvailable(false);
    configuration->loadAvailableBeverages();
    configuration->loadAvailableSnacks();
    QVERIFY(beverage->isAvailable());
    QVERIFY(!snack->isAvailable());
    // The snack is in the available list although it is neither displayed nor flagged as
    // available, so being in the list must not be taken for the flag.
    QCOMPARE(ids(configuration->availableSnackList()), QList<int> { 10 });
}

// Every category counts, shown or not; each product once; a beverage's recipe is reset to a stored one.
void tst_ConfigurationProductLists::displayedLists()
{
    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    // Declared before the catalogue, so it outlives the beverage that points to it.
    Recipe unstored;
    unstored.setDbId(-1);
    Catalogue catalogue(fixture);
    Beverage *first = catalogue.beverage(1, QStringLiteral("One"));
    catalogue.beverage(2, QStringLiteral("Two"));
    Beverage *third = catalogue.beverage(3, QStringLiteral("Three"), true, false);
    third->setRecipe(&unstored);
    QCOMPARE(third->recipe(), &unstored);
    catalogue.snack(10, 1);
    // Snack 10 stands in a category of the beverage type on purpose: the lists are told apart by
    // the kind of product and not by the type of the category. The repeated 1 and the unknown 999
    // check that neither adds an entry.
    catalogue.category(Category::BeverageType, { 3, 1, 10 }, false);
    catalogue.category(Category::BeverageType, { 1, 2, 999 });

    QCOMPARE(ids(configuration->displayedBeverages()), (QList<int> { 3, 1, 2 }));
    QCOMPARE(ids(configuration->displayedSnacks()), QList<int> { 10 });
    QCOMPARE(first->recipe(), &fixture.recipe);
    configuration->setCategories({});
}

void tst_ConfigurationProductLists::salesOrder()
{
    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    TestEvadts evadts;
    // Paid, free and test vends are summed; text that is not a number counts 0; product 4 has no value.
    evadts.addExtractor(
        requestExtractor(QStringLiteral("PA203"), QMap<int, QString> { { 1, "5" }, { 2, "1" }, { 3, "abc" } }));
    evadts.addExtractor(requestExtractor(QStringLiteral("PA403"), QMap<int, QString> { { 2, "7" }, { 3, "2" } }));
    evadts.addExtractor(requestExtractor(QStringLiteral("PA303"), QMap<int, QString> { { 1, "1" } }));
    fixture.machine()->setEvadts(&evadts);
    {
        Catalogue catalogue(fixture);
        // Created in an order that is neither by id nor by sales, so the expected result cannot
        // come from the order of creation. The sums are 5 + 1 = 6 for beverage 1, 1 + 7 = 8 for 2,
        // 0 + 2 = 2 for 3 and 0 for 4.
        for (int id : { 4, 3, 1, 2 })
            catalogue.beverage(id, QStringLiteral("B%1").arg(id));
        configuration->loadAvailableBeverages();
        QVERIFY(beverageSalesCounterMoreThan(configuration->beverage(2), configuration->beverage(1)));
        // A null second argument must give false and must not be dereferenced.
        QVERIFY(!beverageSalesCounterMoreThan(configuration->beverage(4), nullptr));

        configuration->updateAvailableBeveragesModelOrderedBySalesCounter();
        QCOMPARE(modelIds(configuration->availableBeveragesOrderedBySalesCounter()), (QList<int> { 2, 1, 3, 4 }));
        // Without emptying, a second request appends the beverages again.
        configuration->orderAvailableBeveragesBySalesCounter();
        QCOMPARE(configuration->availableBeveragesOrderedBySalesCounter()->count(), 8);
        configuration->updateAvailableBeveragesModelOrderedBySalesCounter();
        // The update method empties the model before filling it, so the eight rows are back to
        // four.
        QCOMPARE(configuration->availableBeveragesOrderedBySalesCounter()->count(), 4);
        configuration->availableBeveragesOrderedBySalesCounter()->clearNoDelete();
        configuration->availableBeverages()->clearNoDelete();
    }
    // The machine must forget the object before this function ends: evadts was declared after the
    // fixture and is therefore destroyed while the machine still exists.
    fixture.machine()->setEvadts(nullptr);
}

void tst_ConfigurationProductLists::selectionNumbers_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");

    // In database-id order.
    QTest::newRow("gaps after the greatest") << QList<int> { 3, 0, -1, 7 } << QList<int> { 3, 8, 9, 7 };
    // Zero and negative values count as no number. With no greatest number to continue from,
    // counting begins at 1 and follows the database ids. In the row above, 0 and -1 continue after
    // 7 and become 8 and 9.
    QTest::newRow("all without number") << QList<int> { 0, 0, 0 } << QList<int> { 1, 2, 3 };
    QTest::newRow("duplicates kept") << QList<int> { 2, 2, -5 } << QList<int> { 2, 2, 3 };
    // One more than the greatest int would overflow, so the numbering falls back to 1 for the
    // product without a number.
    QTest::newRow("greatest at the limit starts at 1")
        << QList<int> { std::numeric_limits<int>::max(), 0 } << QList<int> { std::numeric_limits<int>::max(), 1 };
}

void tst_ConfigurationProductLists::selectionNumbers()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);

    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    Catalogue catalogue(fixture);
    QList<Product *> products;
    // Added in reverse, so that the numbering follows database ids and not the list.
    for (int index = before.size() - 1; index >= 0; --index) {
        // For four values the ids are created as 4, 3, 2, 1. Prepending puts the products back
        // into id order, so that the numbers read below line up with the expected list.
        Snack *snack = catalogue.snack(index + 1, index);
        snack->setSelectionNumber(before.at(index));
        products.prepend(snack);
    }
    configuration->enforceProductSelectionNumberOrder();
    QList<int> numbers;
    for (Product const *product : qAsConst(products))
        numbers.append(product->selectionNumber());
    QCOMPARE(numbers, after);
}

// The direct-selection category is kept out of the categories property, and every configuration's property
// reads the same list, refilled at each read.
void tst_ConfigurationProductLists::categoriesProperty()
{
    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    Catalogue catalogue(fixture);
    Category *beverages = catalogue.category(Category::BeverageType, {});
    Category *direct = catalogue.category(Category::DirectSelection, {});
    catalogue.category(Category::DirectSelection, {});
    Category *promotions = catalogue.category(Category::PromotionType, {});
    Category *coffeeToGo = catalogue.category(Category::CoffeeToGoType, {});

    // Two categories of this type exist and the first one added is returned. Both are left out of
    // the property, so three of the five remain.
    QCOMPARE(configuration->directSelectionCategory(), direct);
    QQmlListProperty<Category> property = configuration->categories();
    QCOMPARE(property.count(&property), 3);
    QCOMPARE(property.at(&property, 0), beverages);
    QCOMPARE(property.at(&property, 1), promotions);
    // Index 3 is one past the end and must give null instead of reading beyond the list.
    QCOMPARE(property.at(&property, 3), nullptr);
    QCOMPARE(configuration->promotionCategoriesList(), QList<Category *> { promotions });
    QCOMPARE(configuration->coffeeToGoCategoriesList(), QList<Category *> { coffeeToGo });

    Configuration other(-1, nullptr);
    // Reading the property of an empty configuration refills the shared list with nothing, and the
    // property obtained earlier now counts 0. A caller should therefore use a property before
    // asking another configuration for its own.
    other.categories();
    QCOMPARE(property.count(&property), 0);
    configuration->setCategories({});
}

void tst_ConfigurationProductLists::productFilters_data()
{
    QTest::addColumn<QList<int>>("properties");
    QTest::addColumn<int>("chosen");

    QTest::newRow("first filter") << QList<int> {} << 0;
    QTest::newRow("0, 1, 2 gives 3") << QList<int> { 2, 0, 1 } << 3;
    QTest::newRow("0, 2 gives 1") << QList<int> { 2, 0 } << 1;
    QTest::newRow("0, 1, 3 gives 2") << QList<int> { 3, 1, 0 } << 2;
    QTest::newRow("1, 2 gives 0") << QList<int> { 1, 2 } << 0;
}

// A new filter takes the lowest free property, the given position, the translated name, and is not stored.
void tst_ConfigurationProductLists::productFilters()
{
    QFETCH(QList<int>, properties);
    QFETCH(int, chosen);

    Configuration configuration(-1, nullptr);
    // Each filter first gets a free property of its own and is then overwritten with the wanted
    // one. With { 2, 0, 1 } the values 0, 1 and 2 are taken, so the next filter gets 3.
    for (int property : properties)
        configuration.addProductFilter(0)->setProperty(property);
    ProductFilter *filter = configuration.addProductFilter(6);
    QCOMPARE(filter->property(), chosen);
    // The position is taken as given, even where it is greater than the number of filters.
    QCOMPARE(filter->filterPosition(), 6);
    QCOMPARE(filter->name(), QStringLiteral("New Filter"));
    QCOMPARE(filter->parent(), &configuration);
    QCOMPARE(configuration.productFilterList().last(), filter);
    ListModel *model = configuration.productFilters();
    QCOMPARE(model->count(), properties.size() + 1);
    QCOMPARE(model->get(properties.size()), filter);
}

// Every list property and model reads in a real QML engine without a warning.
void tst_ConfigurationProductLists::listPropertiesInQml()
{
    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    // As the GUI environment registers the types QML meets in these lists.
    qmlRegisterAnonymousType<Product>("com.zt", 1);
    qmlRegisterAnonymousType<Beverage>("com.zt", 1);
    qmlRegisterAnonymousType<Snack>("com.zt", 1);
    qmlRegisterAnonymousType<CoffeeToGoProduct>("com.zt", 1);
    qmlRegisterAnonymousType<SpecialProduct>("com.zt", 1);
    qmlRegisterAnonymousType<Promotion>("com.zt", 1);
    qmlRegisterAnonymousType<Category>("com.zt", 1);
    qmlRegisterAnonymousType<VideoPlaylist>("com.zt", 1);
    QmlWarningCollector warnings;
    {
        Catalogue catalogue(fixture);
        catalogue.beverage(1, QStringLiteral("One"));
        catalogue.snack(10, 1);
        catalogue.coffeeToGo(20, 1);
        catalogue.promotion(40, {}, true);
        catalogue.category(Category::BeverageType, { 1 });
        catalogue.category(Category::DirectSelection, {});
        // The loaders fit in one braced list only because all of them have the same signature; one
        // with other parameters or another return type would have to be called separately.
        for (auto load : { &Configuration::loadAvailableBeverages, &Configuration::loadAvailableSnacks,
                 &Configuration::loadAvailableCoffeeToGoProducts, &Configuration::loadAvailableSpecialProducts,
                 &Configuration::loadAvailablePromotions })
            (configuration->*load)();
        configuration->updateAvailableBeveragesModelOrderedBySalesCounter();
        configuration->addProductFilter(0);
        {
            // The engine has a scope of its own inside that of the catalogue, so it is gone before
            // the products its scripts have touched are destroyed.
            QQmlEngine engine;
            engine.rootContext()->setContextProperty("configuration", configuration);
            QQmlComponent component(&engine);
            // The raw string ends at the first closing parenthesis directly followed by a double
            // quote, so the QML text must not contain that pair. The import and the property names
            // are resolved at run time, not by the C++ compiler.
            component.setData(R"(
                import QtQml 2.15
                QtObject {
                    property string counts: [
                        configuration.orderedAvailableBeverages.length,
                        configuration.orderedAvailableSnacks.length,
                        configuration.orderedAvailableCoffeeToGoProducts.length,
                        configuration.orderedAvailableSpecialProducts.length,
                        configuration.orderedAvailablePromotions.length,
                        configuration.products.length,
                        configuration.categories.length,
                        configuration.fullCategories.length,
                        configuration.coldCategories.length,
                        configuration.playlistsProperty.length,
                        configuration.availableBeverages.count(),
                        configuration.availableBeveragesOrderedBySalesCounter.count(),
                        configuration.availableSnacks.count(),
                        configuration.availableCoffeeToGo.count(),
                        configuration.availableSpecialProducts.count(),
                        configuration.availablePromotions.count(),
                        configuration.availableUpsellings.count(),
                        configuration.productFilters.count()
                    ].join(",")
                    property string firstName: configuration.orderedAvailableBeverages[0].name
                    property int directType: configuration.directSelectionCategory.categoryType
                    property int rows: configuration.categoriesRows + configuration.categoriesColumns
                    property bool enabled: configuration.categoriesEnabled
                })",
                QUrl("qrc:/ConfigurationLists.qml"));
            std::unique_ptr<QObject> root(component.create());
            QVERIFY2(root, qPrintable(component.errorString()));
            // The order follows the array in the QML text. The 4 counts one product of each kind
            // added, and the following 1 and 2 differ by the direct-selection category, which
            // appears only among the full categories. The properties rows and enabled are not
            // compared; they are there to be evaluated.
            QCOMPARE(root->property("counts").toString(), QStringLiteral("1,1,1,0,1,4,1,2,0,0,1,1,1,1,0,1,0,1"));
            QCOMPARE(root->property("firstName").toString(), QStringLiteral("One"));
            QCOMPARE(root->property("directType").toInt(), int(Category::DirectSelection));
            // The root object goes first, then the engine collects what its scripts still refer
            // to, while the configuration and the products are alive.
            root.reset();
            engine.collectGarbage();
        }
        configuration->setCategories({});
        for (ListModel *model : { configuration->availableBeverages(), configuration->availableSnacks(),
                 configuration->availableCoffeeToGo(), configuration->availablePromotions(),
                 configuration->availableBeveragesOrderedBySalesCounter() })
            model->clearNoDelete();
    }
    // Asked after the engine and the catalogue have gone, so a warning raised while they are torn
    // down fails the test too.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void tst_ConfigurationProductLists::cupChoicesUnderCupSensor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("offered");

    // The order matters, because the result is compared as a list. The three cup choices stand
    // between Sugar and Milk, so their removal must also leave the order of the others intact.
    QList<int> const all { RecipeCustomization::Sugar, RecipeCustomization::CupSize, RecipeCustomization::NoCup,
        RecipeCustomization::CupType, RecipeCustomization::Milk };
    QTest::newRow("no cup sensor: every customisation") << int(PhysicalMachine::CupSensorOFF) << all;
    QTest::newRow("cup sensor: no cup choices")
        << int(PhysicalMachine::CupSensorON) << QList<int> { RecipeCustomization::Sugar, RecipeCustomization::Milk };
}

void tst_ConfigurationProductLists::cupChoicesUnderCupSensor()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, offered);

    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    for (auto type : { RecipeCustomization::Sugar, RecipeCustomization::CupSize, RecipeCustomization::NoCup,
             RecipeCustomization::CupType, RecipeCustomization::Milk })
        fixture.addCustomization(type, 3, 1, 0, 0);
    configuration->appendLoadedRecipe(&fixture.recipe);
    configuration->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorMode(mode));
    QList<int> types;
    for (RecipeCustomization const *customization : configuration->allCustomizations())
        types.append(customization->type());
    // The recipe is taken out and the result compared only afterwards, because a failed comparison
    // returns at once and would skip these two steps.
    configuration->removeLoadedRecipe(&fixture.recipe);
    // The recipe belongs to the fixture. A QObject parent deletes its children, so the recipe must
    // not be left with one.
    fixture.recipe.setParent(nullptr);
    QCOMPARE(types, offered);
}

ZT_GUI_TEST_MAIN(tst_ConfigurationProductLists)
#include "tst_configurationproductlists.moc"
