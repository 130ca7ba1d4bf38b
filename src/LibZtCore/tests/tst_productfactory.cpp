/*
 * Checks that the product factories build the right kind of object, and that ProductAccessor finds
 * products, categories and filters in lists that belong to someone else. The factory table pairs a
 * factory and a subtype with the class and product type expected from them. Where lists are
 * needed, a test builds its own Catalogue, whose accessor points at the catalogue's three lists,
 * and compares answers with the catalogue's objects by address. Ids shared between kinds show
 * whether a lookup goes by id alone or by kind as well. Error paths are read back through a
 * LogCatcher that exists before the failing call.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"

#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ProductAccessor.h"
#include "product/ProductFactory.h"
#include "product/ProductFilter.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "product/SyrupUpsellingItem.h"

#include <QQmlEngine>
#include <QTest>

#include <memory>

// Makes the pointer type usable as a test table column, where values travel as QVariant. The macro
// has to stand at global scope and ahead of the first use in factories_data().
Q_DECLARE_METATYPE(ProductFactory const *)

namespace {

// The table rows keep the addresses of these factories and factories() uses them later, so they
// need static lifetime; locals of factories_data() would be gone by then.
BeverageFactory const beverageFactory;
SnackFactory const snackFactory;
SpecialProductFactory const specialProductFactory;
PromotionFactory const promotionFactory;
CoffeeToGoFactory const coffeeToGoFactory;
AbstractUpsellingItemFactory const upsellingFactory;

template <typename T> std::unique_ptr<T> withId(int id)
{
    auto product = std::make_unique<T>();
    product->setDbId(id);
    return product;
}

// A configuration's lists with one product of each kind: a beverage and a snack share id 4.
struct Catalogue
{
    // The member initialisers have run before this body starts, so the products exist and the
    // accessor already holds the list addresses. Filling the lists here is therefore enough for
    // the accessor to see them.
    Catalogue()
    {
        special->setDbId(4);
        // The promotion names beverage 5 first and snack 4 second. Promotions refer to their
        // products by type and id, not by pointer, so the accessor has to resolve them.
        promotion->setFirstProductType(Product::BeverageType);
        promotion->setFirstProductId(5);
        promotion->setSecondProductType(Product::SnackType);
        promotion->setSecondProductId(4);
        coffeeToGo->setDbId(4);
        lid->setDbId(17);
        // The order decides lookups by id alone: special, beverage, snack and coffee to go share
        // id 4, and the first of them in the list wins.
        products = { special.get(), beverage.get(), snack.get(), otherBeverage.get(), promotion.get(), coffeeToGo.get(),
            lid.get() };
        // Product 4 is in both categories and product 5 only in the first, so a search for 4 shows
        // that the earlier category is the answer.
        hot->addProductId(5);
        hot->addProductId(4);
        cold->addProductId(4);
        categories = { hot.get(), cold.get() };
        // Two filters at the same position: the lookup is expected to return the one listed first.
        vegan->setPosition(2);
        glutenFree->setPosition(2);
        filters = { vegan.get(), glutenFree.get() };
    }

    std::unique_ptr<SpecialProduct> special = std::make_unique<SpecialProduct>();
    std::unique_ptr<Beverage> beverage = withId<Beverage>(4);
    std::unique_ptr<Snack> snack = withId<Snack>(4);
    std::unique_ptr<Beverage> otherBeverage = withId<Beverage>(5);
    std::unique_ptr<Promotion> promotion = withId<Promotion>(6);
    std::unique_ptr<CoffeeToGoProduct> coffeeToGo = std::make_unique<CoffeeToGoProduct>();
    std::unique_ptr<CoffeeToGoProduct> lid = std::make_unique<CoffeeToGoProduct>();
    std::unique_ptr<Category> hot = std::make_unique<Category>();
    std::unique_ptr<Category> cold = std::make_unique<Category>();
    std::unique_ptr<ProductFilter> vegan = std::make_unique<ProductFilter>();
    std::unique_ptr<ProductFilter> glutenFree = std::make_unique<ProductFilter>();
    // The lists hold plain pointers and own nothing. Removing an entry leaves the object alive in
    // its unique_ptr, so a test can still compare against it.
    QList<Product *> products;
    QList<Category *> categories;
    QList<ProductFilter *> filters;
    // The accessor takes the addresses of the lists, not their contents, which ties it to this
    // very Catalogue object.
    ProductAccessor accessor { &products, &categories, &filters };
};

} // namespace

// Qt Test runs the private slots in turn and feeds factories() once per row of factories_data().
// The slots that look up products build their own Catalogue, so changes made in one cannot reach
// another.
class tst_ProductFactory : public QObject
{
    Q_OBJECT

private slots:
    void factories_data();
    void factories();
    void lookups();
    void accessorWithoutLists();
    void beverageFromProduct();
    void promotionProducts();
    void wrongKinds();
    void beverageUpsellings();
};

void tst_ProductFactory::factories_data()
{
    // A streamed value must have exactly its column's type. That is why the rows cast factory
    // addresses to the base class pointer and enumerators to int.
    QTest::addColumn<ProductFactory const *>("factory");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("className");
    QTest::newRow("beverage") << static_cast<ProductFactory const *>(&beverageFactory) << -1
                              << int(Product::BeverageType) << QByteArray("Beverage");
    QTest::newRow("snack") << static_cast<ProductFactory const *>(&snackFactory) << -1 << int(Product::SnackType)
                           << QByteArray("Snack");
    // The subtype 3 must not end up as the product's id: factories() expects dbId() to be -1 for
    // this row too.
    QTest::newRow("special product") << static_cast<ProductFactory const *>(&specialProductFactory) << 3
                                     << int(Product::SpecialType) << QByteArray("SpecialProduct");
    QTest::newRow("promotion") << static_cast<ProductFactory const *>(&promotionFactory) << -1
                               << int(Product::PromotionType) << QByteArray("Promotion");
    QTest::newRow("coffee to go") << static_cast<ProductFactory const *>(&coffeeToGoFactory) << -1
                                  << int(Product::CoffeeToGoType) << QByteArray("CoffeeToGoProduct");
    QTest::newRow("coffee-to-go upselling")
        << static_cast<ProductFactory const *>(&upsellingFactory) << int(AbstractUpsellingItem::CTG)
        << int(Product::UpsellingType) << QByteArray("CTGUpsellingItem");
    QTest::newRow("syrup upselling") << static_cast<ProductFactory const *>(&upsellingFactory)
                                     << int(AbstractUpsellingItem::Syrup) << int(Product::UpsellingType)
                                     << QByteArray("SyrupUpsellingItem");
    // A subtype that is neither CTG nor Syrup, here -1 and 7, yields the base upselling item
    // rather than null.
    QTest::newRow("upselling of no kind") << static_cast<ProductFactory const *>(&upsellingFactory) << -1
                                          << int(Product::UpsellingType) << QByteArray("AbstractUpsellingItem");
    QTest::newRow("upselling of an unknown kind") << static_cast<ProductFactory const *>(&upsellingFactory) << 7
                                                  << int(Product::UpsellingType) << QByteArray("AbstractUpsellingItem");
}

void tst_ProductFactory::factories()
{
    QFETCH(ProductFactory const *, factory);
    QFETCH(int, subtype);
    QFETCH(int, type);
    QFETCH(QByteArray, className);
    // createProduct() hands over a raw pointer, and the unique_ptr takes charge of deleting it.
    std::unique_ptr<Product> product(factory->createProduct(subtype));
    QVERIFY(product);
    QCOMPARE(int(product->productType()), type);
    // metaObject() is virtual, so this names the class really created, even though the pointer is
    // a Product.
    QCOMPARE(QByteArray(product->metaObject()->className()), className);
    // A null parent and C++ ownership leave deletion to the caller. With a parent, or with QML's
    // garbage collector in charge, the object could be deleted a second time.
    QCOMPARE(product->parent(), nullptr);
    QCOMPARE(QQmlEngine::objectOwnership(product.get()), QQmlEngine::CppOwnership);
    QCOMPARE(product->dbId(), -1);
}

void tst_ProductFactory::lookups()
{
    Catalogue catalogue;
    ProductAccessor const &accessor = catalogue.accessor;
    // The first product with the id, whatever its kind; the kinds' own lookups skip the others.
    QCOMPARE(accessor.productById(4), catalogue.special.get());
    QCOMPARE(accessor.beverageById(4), catalogue.beverage.get());
    QCOMPARE(accessor.snackById(4), catalogue.snack.get());
    // Id 5 exists, but as a beverage, so the snack lookup gives null instead of an object of
    // another kind.
    QCOMPARE(accessor.snackById(5), nullptr);
    QCOMPARE(accessor.coffeeToGoById(4), catalogue.coffeeToGo.get());
    QCOMPARE(accessor.coffeeToGoById(5), nullptr);
    QCOMPARE(accessor.productById(77), nullptr);
    QCOMPARE(accessor.categoryFromProductId(4), catalogue.hot.get());
    QCOMPARE(accessor.categoryFromProductId(77), nullptr);
    QCOMPARE(accessor.productFilterByPosition(2), catalogue.vegan.get());
    QCOMPARE(accessor.productFilterByPosition(-1), nullptr);

    // The answers follow the lists as they are now.
    catalogue.products.removeOne(catalogue.special.get());
    // With the special product and the first category out of the lists, id 4 resolves to the next
    // entries in order: the beverage and the cold category.
    catalogue.categories.removeOne(catalogue.hot.get());
    QCOMPARE(accessor.productById(4), catalogue.beverage.get());
    QCOMPARE(accessor.categoryFromProductId(4), catalogue.cold.get());
}

// A default-constructed accessor has no lists to search, and the lookups must answer null rather
// than follow a null list.
void tst_ProductFactory::accessorWithoutLists()
{
    ProductAccessor accessor;
    QCOMPARE(accessor.productById(1), nullptr);
    QCOMPARE(accessor.categoryFromProductId(1), nullptr);
    QCOMPARE(accessor.productFilterByPosition(1), nullptr);
}

// A beverage stands for itself, a promotion for its first product if that is a beverage, and null
// or another kind gives null.
void tst_ProductFactory::beverageFromProduct()
{
    Catalogue catalogue;
    ProductAccessor const &accessor = catalogue.accessor;
    QCOMPARE(accessor.beverageFromProduct(nullptr), nullptr);
    QCOMPARE(accessor.beverageFromProduct(catalogue.beverage.get()), catalogue.beverage.get());
    QCOMPARE(accessor.beverageFromProduct(catalogue.promotion.get()), catalogue.otherBeverage.get());
    QCOMPARE(accessor.beverageFromProduct(catalogue.snack.get()), nullptr);
    // The first product becomes snack 4. A beverage with id 4 exists as well, so the null answer
    // shows that the promotion's product type counts and not just the id.
    catalogue.promotion->setFirstProductType(Product::SnackType);
    catalogue.promotion->setFirstProductId(4);
    QCOMPARE(accessor.beverageFromProduct(catalogue.promotion.get()), nullptr);
}

// Covers both filters of filterProductsFromUpsellingPromotion(). With allProducts, ids 5, 4 and 77
// resolve to the other beverage, the special product and nothing. The second slot says snack, yet
// the special product comes back because it is the first with id 4.
void tst_ProductFactory::promotionProducts()
{
    Catalogue catalogue;
    ProductAccessor const &accessor = catalogue.accessor;
    Promotion *promotion = catalogue.promotion.get();
    promotion->setThirdProductType(Product::SnackType);
    promotion->setThirdProductId(77);
    LogCatcher log;
    // Negative ids are skipped silently, an id without a product is logged once.
    QCOMPARE(accessor.filterProductsFromUpsellingPromotion(promotion, ProductAccessor::allProducts),
        (QList<QObject *> { catalogue.otherBeverage.get(), catalogue.special.get() }));
    // The whole message is compared, including the method's signature, so changing that signature
    // means changing this text.
    QCOMPARE(caughtMessages(log, LogLevel::Error),
        QStringList { "QList<QObject*> ProductAccessor::filterProductsFromUpsellingPromotion(Product*, "
                      "UpsellingFilter) const  No product found with this Id :  77 " });

    // The beverage, then the products its menu names, missing ones as null.
    log.clear();
    Beverage *beverage = catalogue.otherBeverage.get();
    CTGUpsellingItem item;
    // No product has id 99, so slot 0 contributes a null entry. The beverage's own lid, id 17, is
    // found and follows it.
    item.setProductId(99);
    item.setIsActive(true);
    beverage->addUpsellingItem(&item, 0);
    beverage->setDispenseLid(true);
    beverage->setLidId(17);
    QCOMPARE(accessor.filterProductsFromUpsellingPromotion(promotion, ProductAccessor::BeverageAndCTG),
        (QList<QObject *> { beverage, nullptr, catalogue.lid.get() }));
    // Asking with the beverage directly gives the same list as going through the promotion.
    // Neither call logs the missing product 99, unlike the allProducts filter.
    QCOMPARE(accessor.getCTGProductFromBeverageUpselling(beverage),
        (QList<QObject *> { beverage, nullptr, catalogue.lid.get() }));
    QVERIFY(log.messages().isEmpty());

    // The type still says beverage, but id 9 is in no list, so there is no beverage to start from:
    // the result is empty and an error is logged.
    promotion->setFirstProductId(9);
    QVERIFY(accessor.filterProductsFromUpsellingPromotion(promotion, ProductAccessor::BeverageAndCTG).isEmpty());
    QVERIFY(log.contains(QStringLiteral("pBeverage into promotion is NULL!"), LogLevel::Error));
    promotion->setFirstProductType(Product::SnackType);
    QVERIFY(accessor.filterProductsFromUpsellingPromotion(promotion, ProductAccessor::BeverageAndCTG).isEmpty());
    QVERIFY(log.contains(QStringLiteral("first product of promotion is not a beverage"), LogLevel::Error));
    // A value cast from outside the two filters used above is answered with an empty list and its
    // own error.
    QVERIFY(accessor.filterProductsFromUpsellingPromotion(promotion, ProductAccessor::UpsellingFilter(2)).isEmpty());
    QVERIFY(log.contains(QStringLiteral("no valid filter of upselling product"), LogLevel::Error));
}

void tst_ProductFactory::wrongKinds()
{
    Catalogue catalogue;
    ProductAccessor const &accessor = catalogue.accessor;
    LogCatcher log;
    QVERIFY(accessor.filterProductsFromUpsellingPromotion(catalogue.beverage.get(), ProductAccessor::allProducts)
                .isEmpty());
    QVERIFY(log.contains(QStringLiteral(" product is not a promotion!"), LogLevel::Error));
    QVERIFY(accessor.getCTGProductFromBeverageUpselling(catalogue.promotion.get()).isEmpty());
    QVERIFY(accessor.getCTGProductFromBeverageUpselling(nullptr).isEmpty());
    // Two messages, one for the promotion and one for the null pointer: null is reported like a
    // product of the wrong kind.
    QCOMPARE(log.count(QStringLiteral(" product is not a beverage!"), LogLevel::Error), 2);
}

void tst_ProductFactory::beverageUpsellings()
{
    Catalogue catalogue;
    Beverage *beverage = catalogue.beverage.get();
    CTGUpsellingItem snack;
    snack.setProductId(4);
    CTGUpsellingItem lid;
    lid.setProductId(17);
    SyrupUpsellingItem syrup;
    beverage->addUpsellingItem(&snack, 0);
    beverage->addUpsellingItem(&lid, 1);
    beverage->addUpsellingItem(&syrup, 2);
    beverage->setDispenseLid(true);
    beverage->setLidId(17);
    // The lid the beverage dispenses itself is refused in its slot; slots keep their positions.
    QList<QObject *> const items = catalogue.accessor.getUpsellingsFromBeverage(beverage);
    // The result has one entry per slot, used or not. Slot 1 holds the item for product 17, the
    // same id as the beverage's lid, and so reads as null; slot 3 was never filled.
    QCOMPARE(items.size(), Beverage::UpsellingSlots);
    QCOMPARE(items.mid(0, 4), (QList<QObject *> { &snack, nullptr, &syrup, nullptr }));

    LogCatcher log;
    QVERIFY(catalogue.accessor.getUpsellingsFromBeverage(catalogue.snack.get()).isEmpty());
    QVERIFY(log.contains(QStringLiteral(" product is not a beverage!"), LogLevel::Error));
}

// Runs the tests with a QCoreApplication and no GUI. The moc include below it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ProductFactory)
#include "tst_productfactory.moc"
