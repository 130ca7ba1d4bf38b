#include "BeverageFixture.h"
#include "GuiTestMain.h"
#include "ListViewTexts.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"
#include "RecipeFixture.h"

#include "datamodels/ListModel.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The message is matched together with the function's signature, so a change to that signature has
// to be repeated here.
QString const nullGridLine
    = QStringLiteral("void Category::updatePagesCount() : Number of columns and/or rows is null");

// Test slots of the same names hide this helper and productIds() inside the class, which is why
// calls from there are written with a leading "::".
QJsonObject categoryObject(QVariantMap const &values) { return QJsonObject::fromVariantMap(values); }

// Builds the array stored under "beverages": ids 5 and 9 become [{"id":5},{"id":9}]. Order and
// duplicates are kept.
QJsonArray productIds(QList<int> const &ids)
{
    QJsonArray array;
    for (int id : ids)
        array.append(QJsonObject { { "id", id } });
    return array;
}

// Lists the ids in row order. Each row must hold an object, as the pointer is used unchecked; a
// placeholder shows up as -1.
QList<int> rowIds(ListModel const *model)
{
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids.append(model->at(row)->dbId());
    return ids;
}

// Objects released with deleteLater() stay alive until this event is delivered, and no event loop
// runs between the statements of a slot.
void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The product has no parent, so the caller owns it; the tests wrap it in a unique_ptr. The default
// arguments give an available product without a failure text.
Product *makeProduct(int id, QString const &invalidText = QString(), bool available = true)
{
    auto *product = new Product(QStringLiteral("P%1").arg(id), QUrl(), QUrl());
    product->setDbId(id);
    product->setIsInvalidString(invalidText);
    product->setIsAvailable(available);
    return product;
}

// A list view of the category's displayed products in a real engine; the body holds the delegate and functions.
struct CategoryListView
{
    CategoryListView(Category *category, char const *body, QUrl const &url)
    {
        engine.rootContext()->setContextProperty("category", category);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick 2.15\nListView {\n    width: 200; height: 400\n"
                                     "    model: category.displayedProductsModel\n")
                + body + "}\n",
            url);
        root.reset(component.create());
        // The error is stored, not asserted: a QVERIFY in here would leave this constructor but
        // not the test slot. Callers therefore check root first and print this text.
        if (!root)
            error = component.errorString();
    }
    // The items go first, so that the garbage collection can reclaim what they still referenced
    // while the engine is alive.
    ~CategoryListView()
    {
        root.reset();
        engine.collectGarbage();
    }
    // Gives null if the creation failed or the root is not a visual item.
    QQuickItem *view() const { return qobject_cast<QQuickItem *>(root.get()); }

    // Declared before root, so the engine is destroyed after the items it created.
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QString error;
};

} // namespace

class tst_Category : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void pages_data();
    void pages();
    void pagesFollowTheGrid();
    void kindText_data();
    void kindText();
    void selectedIcon_data();
    void selectedIcon();
    void settersAndStatus();
    void productIds();
    void displayedProducts();
    void selectionReachesTheUserSelection();
    void shownBeveragesStartFromTheirDefaults();
    void availability();
    void failureTexts();
    void activeFailureTexts();
    void equality_data();
    void equality();
    void copy();
    void categoryObject();
    void documentRoundTrip();
    void documentDefaults_data();
    void documentDefaults();
    void modelInQml();
    void sharedRoleNamesInQml();
};

void tst_Category::construction()
{
    Category category;
    QCOMPARE(category.rows(), 2);
    QCOMPARE(category.columns(), 5);
    QCOMPARE(category.pageCount(), 0);
    QCOMPARE(category.categoryType(), int(Category::AnyType));
    QCOMPARE(category.dbId(), -1);
    QCOMPARE(category.bannerType(), core::banner::BannerManager::NONE);
    QCOMPARE(category.bannerRedirectCategoryId(), -1);
    QVERIFY(!category.isDefault());
    QVERIFY(!category.isDisplayed());
    QCOMPARE(category.displayedProductsModel()->parent(), &category);
    // The model lists products that belong to someone else, so it must not delete them when rows
    // are removed.
    QVERIFY(!category.displayedProductsModel()->ownsItems);
    QCOMPARE(category.productsLimit(), -1);
    category.setCategoryType(Category::BestSeller);
    // The limit depends on the category type: -1 for the initial type and 10 for best sellers.
    QCOMPARE(category.productsLimit(), 10);
    QVERIFY(category.oneOf({ Category::RootType, Category::BestSeller }));
    QVERIFY(!category.oneOf({ Category::RootType }));
}

// Rows for pages(). The page count is the number of products divided by the cells of the grid,
// rounded up: 7 products on 2x3 cells give 2 pages, 6 give 1 and none gives 0.
void tst_Category::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("products");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("warned");
    QTest::newRow("7 on 2x3") << 2 << 3 << 7 << 2 << false;
    QTest::newRow("6 on 2x3") << 2 << 3 << 6 << 1 << false;
    QTest::newRow("none on 2x3") << 2 << 3 << 0 << 0 << false;
    // A grid without a usable size falls back to one page and a warning, even with no products at
    // all.
    QTest::newRow("0x5") << 0 << 5 << 3 << 1 << true;
    QTest::newRow("5x0, none") << 5 << 0 << 0 << 1 << true;
    QTest::newRow("-2x5") << -2 << 5 << 3 << 1 << true;
    // Two negative sides multiply to a positive 10, so looking at the product of the two alone
    // would accept this grid.
    QTest::newRow("-2x-5") << -2 << -5 << 3 << 1 << true;
    // 65536 * 65536 is 2 to the power of 32, which does not fit into a 32-bit int. The row expects
    // the same fallback as for a null grid.
    QTest::newRow("beyond the int range") << 65536 << 65536 << 3 << 1 << true;
}

void tst_Category::pages()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, products);
    QFETCH(int, pages);
    QFETCH(bool, warned);
    QList<int> ids;
    for (int id = 0; id < products; ++id)
        ids.append(id);
    LogCatcher log;
    Category category(::categoryObject({ { "rows", rows }, { "columns", columns } }), nullptr);
    // Starts from the object a category writes itself, so that the second category reads a
    // complete one with just the product list replaced.
    QJsonObject object = category.json();
    object.insert("beverages", ::productIds(ids));
    // On a null grid the first construction has already logged the warning. The log is emptied so
    // that the count below covers the second construction alone.
    log.clear();
    Category read(object, nullptr);
    QCOMPARE(read.pageCount(), pages);
    QCOMPARE(log.count(nullGridLine, LogLevel::Warning), warned ? 1 : 0);
}

void tst_Category::pagesFollowTheGrid()
{
    Category category;
    QSignalSpy pages(&category, &Category::pageCountChanged);
    // The default grid of 2x5 holds 10 products per page, so the eleventh opens a second page.
    // That makes two signals so far, at the first and the eleventh product.
    for (int id = 0; id < 11; ++id)
        category.addProductId(id);
    QCOMPARE(category.pageCount(), 2);
    // Now 2x3 = 6 cells, and 11 products still need 2 pages, so no signal is sent.
    category.setColumns(3);
    QCOMPARE(category.pageCount(), 2);
    // One row of 3 cells needs 4 pages for 11 products, which is the third signal. Clearing the
    // ids brings the count to 0 and sends the fourth.
    category.setRows(1);
    QCOMPARE(category.pageCount(), 4);
    category.clearIds();
    QCOMPARE(category.pageCount(), 0);
    QCOMPARE(pages.count(), 4);
    QCOMPARE(pages.last().at(0).toInt(), 0);
}

// Rows for kindText(). The singular is used for none and for one product, the plural from two on.
void tst_Category::kindText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("products");
    QTest::addColumn<QString>("text");
    QTest::newRow("any, none") << int(Category::AnyType) << 0 << QStringLiteral("0 product - any");
    QTest::newRow("beverage, one") << int(Category::BeverageType) << 1 << QStringLiteral("1 product - beverage");
    QTest::newRow("cold, three") << int(Category::ColdProductType) << 3 << QStringLiteral("3 products - cold product");
    // Filter, root and promotion categories show their kind without a product count, although
    // three products are added.
    QTest::newRow("filter") << int(Category::FilterType) << 3 << QStringLiteral("filter");
    QTest::newRow("root") << int(Category::RootType) << 3 << QStringLiteral("root");
    QTest::newRow("promotion") << int(Category::PromotionType) << 3 << QStringLiteral("promotion");
    QTest::newRow("coffee to go") << int(Category::CoffeeToGoType) << 2 << QStringLiteral("2 products - coffee to go");
    QTest::newRow("direct selection") << int(Category::DirectSelection) << 1
                                      << QStringLiteral("1 product - direct selection");
    QTest::newRow("best seller") << int(Category::BestSeller) << 2 << QStringLiteral("2 products - best seller");
    // A type number without a text gives an empty string, without a count either.
    QTest::newRow("unknown") << 9 << 2 << QString();
}

void tst_Category::kindText()
{
    QFETCH(int, type);
    QFETCH(int, products);
    QFETCH(QString, text);
    Category category;
    category.setCategoryType(type);
    for (int id = 0; id < products; ++id)
        category.addProductId(id);
    QCOMPARE(category.categoryTypeString(), text);
}

// Rows for selectedIcon(). The address of the selected icon is derived from the normal one: the
// scheme is dropped and "_selected" goes between the base name and the suffix.
void tst_Category::selectedIcon_data()
{
    QTest::addColumn<QUrl>("icon");
    QTest::addColumn<QUrl>("selected");
    QTest::newRow("file") << QUrl("file:///gfx/cat.png") << QUrl("/gfx/cat_selected.png");
    // The base name ends at the first dot and the suffix starts after the last, so the middle part
    // of "a.b.png" is lost.
    QTest::newRow("resource, base name up to the first dot") << QUrl("qrc:/gfx/a.b.png") << QUrl("/gfx/a_selected.png");
    // Without a suffix the separating dot is still written, which leaves it at the end.
    QTest::newRow("no dot") << QUrl("/gfx/icon") << QUrl("/gfx/icon_selected.");
    // The path is decoded before the new address is built, so %20 becomes a blank.
    QTest::newRow("encoded blank") << QUrl("file:///gfx/my%20cat.png") << QUrl("/gfx/my cat_selected.png");
    // An empty address stays empty and does not turn into a bare "_selected." path.
    QTest::newRow("empty") << QUrl() << QUrl();
}

void tst_Category::selectedIcon()
{
    QFETCH(QUrl, icon);
    QFETCH(QUrl, selected);
    Category category;
    category.setIconSource(icon);
    QCOMPARE(category.iconSelectedSource(), selected);
}

void tst_Category::settersAndStatus()
{
    Category category;
    QSignalSpy images(&category, &Category::imageSourceChanged);
    category.setImageSource(QUrl("image://categoryimage/3.0"));
    QCOMPARE(images.count(), 1);
    QCOMPARE(category.status(), DatabaseObject::Modified);
    category.setStatus(DatabaseObject::NotModified);
    // Setting the address it already has sends no signal and leaves the status alone.
    category.setImageSource(QUrl("image://categoryimage/3.0"));
    QCOMPARE(images.count(), 1);
    QCOMPARE(category.status(), DatabaseObject::NotModified);
    // With true as second argument the same address is treated as a change: it is announced and
    // marks the category as modified.
    category.setImageSource(QUrl("image://categoryimage/3.0"), true);
    QCOMPARE(images.count(), 2);
    QCOMPARE(category.status(), DatabaseObject::Modified);

    // The flags, the page count and the banner's target leave the status alone.
    category.setStatus(DatabaseObject::NotModified);
    category.setIsDefault(true);
    category.setIsDisplayed(true);
    category.setBannerRedirectCategoryId(4);
    category.setImageHash(QStringLiteral("abc"));
    QCOMPARE(category.status(), DatabaseObject::NotModified);
    QCOMPARE(category.imageHash(), QStringLiteral("abc"));
    QSignalSpy logos(&category, &Category::logoSourceChanged);
    category.setLogoSource(QUrl("image://categorylogo/3.0"));
    // The logo follows the plain rule as well: the repeated address adds no second signal.
    category.setLogoSource(QUrl("image://categorylogo/3.0"));
    QCOMPARE(logos.count(), 1);
    QCOMPARE(category.status(), DatabaseObject::Modified);

    // A New category stays New.
    Category created;
    created.setStatus(DatabaseObject::New);
    created.setTitle(QStringLiteral("Hot"));
    QCOMPARE(created.status(), DatabaseObject::New);
    // With no translation available here, the translated name is the title itself.
    QCOMPARE(created.translatedName(), QStringLiteral("Hot"));
}

void tst_Category::productIds()
{
    Category category;
    QSignalSpy ids(&category, &Category::productsIdChanged);
    category.addProductId(5);
    // A repeated id is kept as an entry of its own and announced like a new one.
    category.addProductId(5);
    category.addProductId(9);
    QCOMPARE(category.productsId(), (QList<int> { 5, 5, 9 }));
    QCOMPARE(category.numberOfProducts(), 3);
    QCOMPARE(ids.count(), 3);
    // An id that is not listed is passed over without a signal.
    category.clearId(7);
    QCOMPARE(ids.count(), 3);
    // Both entries with id 5 go at once, and a single signal covers them.
    category.clearId(5);
    QCOMPARE(category.productsId(), QList<int> { 9 });
    QCOMPARE(ids.count(), 4);
    category.clearIds();
    // The list is already empty, yet clearing it is announced again, which brings the count from 4
    // to 6.
    category.clearIds();
    QCOMPARE(ids.count(), 6);
}

void tst_Category::displayedProducts()
{
    // Both products are declared before the category, so they outlive the model that points to
    // them.
    std::unique_ptr<Product> five(makeProduct(5));
    std::unique_ptr<Product> nine(makeProduct(9));
    Category category;
    // Id 42 has no product in the lists passed below. It tests that such an id keeps its row,
    // filled by a placeholder with id -1, so rows and ids stay in step.
    for (int id : { 5, 42, 5, 9 })
        category.addProductId(id);
    QSignalSpy available(&category, &Category::isAvailableChanged);
    LogCatcher log;
    category.setDisplayedProducts({ five.get(), nine.get() });
    QVERIFY(log.contains(QStringLiteral("void Category::setDisplayedProducts(QList<Product*>)"), LogLevel::Debug));
    ListModel *model = category.displayedProductsModel();
    QCOMPARE(rowIds(model), (QList<int> { 5, -1, 5, 9 }));
    QCOMPARE(available.count(), 1);
    QVERIFY(five->isDisplayed() && nine->isDisplayed());
    // A QPointer turns null when its object is destroyed, which is how the replacement is noticed
    // further down. The category is the placeholder's parent, so it would clean it up at the
    // latest when it goes itself.
    QPointer<Product> placeholder = qobject_cast<Product *>(model->at(1));
    QCOMPARE(placeholder->parent(), &category);
    QCOMPARE(placeholder->productType(), Product::AnyType);

    // Filling again replaces the placeholder and leaves the configuration's products alone.
    category.setDisplayedProducts({ five.get(), nine.get() });
    // Filled twice before the deferred deletes run, so placeholders from two fills are waiting for
    // deletion when they do.
    category.setDisplayedProducts({ five.get(), nine.get() });
    processDeferredDeletes();
    QVERIFY(!placeholder);
    QCOMPARE(rowIds(model), (QList<int> { 5, -1, 5, 9 }));
    QVERIFY(model->at(1) != nullptr);

    // One availability change of a product reaches the category once, however often it was filled.
    available.clear();
    // The category has been filled three times by now. A connection added at each fill would
    // deliver this one change three times.
    nine->setIsAvailable(false);
    QCOMPARE(available.count(), 1);

    // A product that is no longer listed is not deleted with the placeholders.
    category.clearId(9);
    category.setDisplayedProducts({ five.get() });
    processDeferredDeletes();
    QCOMPARE(rowIds(model), (QList<int> { 5, -1, 5 }));
    // Reads the product after the deferred deletes have run, to show that it is still there with
    // its id.
    QCOMPARE(nine->dbId(), 9);
}

void tst_Category::selectionReachesTheUserSelection()
{
    RecipeFixture fixture(CoreEnvironment::UserSelectionManagerModule);
    UserSelectionManager *selection = fixture.environment()->userSelectionManager();
    QVERIFY(selection);
    Category category;
    ListModel *model = category.displayedProductsModel();
    // Even a fill without products sets up the connection, and the second fill must not fail over
    // the one that exists.
    category.setDisplayedProducts({});
    category.setDisplayedProducts({});
    // The connection exists: a second identical unique one is refused.
    QVERIFY(!QObject::connect(model, &ListModel::selectedItemChanged, selection,
        &UserSelectionManager::onSelectionChanged, Qt::UniqueConnection));
    // Disconnecting removes the pair's connection and reports that there was one. The second call
    // finds none left and returns false.
    QVERIFY(QObject::disconnect(
        model, &ListModel::selectedItemChanged, selection, &UserSelectionManager::onSelectionChanged));
    QVERIFY(!QObject::disconnect(
        model, &ListModel::selectedItemChanged, selection, &UserSelectionManager::onSelectionChanged));
}

void tst_Category::shownBeveragesStartFromTheirDefaults()
{
    BeverageFixture fixture;
    RecipeCustomization *sugar = fixture.addCustomization(RecipeCustomization::Sugar, 5, 1, 10, 2);
    // Moves the choice away from its default, so that the index of 1 expected below can only come
    // from showing the beverage.
    sugar->setCurrentChoiceIndex(3);
    Category category;
    category.addProductId(fixture.beverage.dbId());
    category.setDisplayedProducts({ &fixture.beverage });
    QCOMPARE(sugar->currentChoiceIndex(), 1);
}

void tst_Category::availability()
{
    Category category;
    // A category without products is not available, whichever way it is asked.
    QVERIFY(!category.isAvailable());
    QVERIFY(!category.isBeverageAvailable());
    QVERIFY(!category.isPromotionAvailableForSelectedProductType(Product::SnackType));

    // One product of each kind: only the plain one is available at first, so each query can be
    // seen to look at its own kind.
    std::unique_ptr<Product> plain(makeProduct(1, QString(), true));
    Beverage beverage;
    beverage.setDbId(2);
    beverage.setIsAvailable(false);
    Promotion promotion;
    promotion.setDbId(3);
    promotion.setSecondProductType(Product::SnackType);
    promotion.setIsAvailable(false);
    for (int id : { 1, 2, 3 })
        category.addProductId(id);
    category.setDisplayedProducts({ plain.get(), &beverage, &promotion });
    // A single available row is enough for the category as a whole, while the two special queries
    // ignore the plain product.
    QVERIFY(category.isAvailable());
    QVERIFY(!category.isBeverageAvailable());
    QVERIFY(!category.isPromotionAvailableForSelectedProductType(Product::SnackType));

    // The roles are swapped: the plain product is off, the beverage and the promotion are on. The
    // promotion answers for snacks because that is its second product type, and not for coffee to
    // go.
    beverage.setIsAvailable(true);
    promotion.setIsAvailable(true);
    plain->setIsAvailable(false);
    QVERIFY(category.isBeverageAvailable());
    QVERIFY(category.isPromotionAvailableForSelectedProductType(Product::SnackType));
    QVERIFY(!category.isPromotionAvailableForSelectedProductType(Product::CoffeeToGoType));
    // Beverages are not looked for in promotions.
    QVERIFY(!category.isPromotionAvailableForSelectedProductType(Product::BeverageType));
}

void tst_Category::failureTexts()
{
    Category empty;
    QSignalSpy texts(&empty, &Category::productsFailuresChanged);
    empty.fillUnavailableProductsFailures();
    // An empty category reports one fixed text instead of an empty list.
    QCOMPARE(empty.productsFailures(), QStringList { "Categorie is empty" });
    QCOMPARE(texts.count(), 1);

    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    Configuration *configuration = fixture.configuration();
    std::unique_ptr<Product> a(makeProduct(1, QStringLiteral("Out of milk"), false));
    std::unique_ptr<Product> b(makeProduct(2, QStringLiteral("Out of milk"), false));
    std::unique_ptr<Product> c(makeProduct(3, QStringLiteral("Too hot"), false));
    // This product is not put into the category. Its text can reach the result only through the
    // promotion, which names it by id as its first product.
    std::unique_ptr<Product> sub(makeProduct(7, QStringLiteral("Slave machine is not enabled"), false));
    Promotion promotion;
    promotion.setDbId(4);
    promotion.setIsInvalidString(QStringLiteral("Promotion unavailable"));
    promotion.setFirstProductType(Product::SnackType);
    promotion.setFirstProductId(7);
    promotion.setSecondProductId(1);
    // The promotion refers to its parts by id, so they are registered with the configuration,
    // where they can be looked up. The cast gives the elements of the braced list one common type,
    // which the loop needs to compile.
    for (Product *product : { a.get(), b.get(), c.get(), sub.get(), static_cast<Product *>(&promotion) })
        configuration->addProduct(product);
    Category category;
    for (int id : { 1, 2, 4, 3 })
        category.addProductId(id);
    category.setDisplayedProducts({ a.get(), b.get(), c.get(), &promotion });
    // Texts are collected without repeats: "Out of milk" applies to products 1 and 2 and to the
    // promotion's second part, yet appears once. The promotion contributes its own text in
    // addition to those of its parts.
    category.fillUnavailableProductsFailures();
    QCOMPARE(category.productsFailures(),
        (QStringList { "Out of milk", "Promotion unavailable", "Slave machine is not enabled", "Too hot" }));
}

void tst_Category::activeFailureTexts()
{
    RecipeFixture fixture(CoreEnvironment::MachineModule);
    Configuration *configuration = fixture.configuration();
    Machine *machine = fixture.machine();
    using F = FailureCommonList;
    // Two failures are active, but the expected texts name just the communication failure, as the
    // cup failure does not concern the products shown here.
    machine->setFailureState(F::FailureSlaveMachineCommunicationFailed, 1, true);
    machine->setFailureState(F::FailureNoCups7oz, 1, true);

    Snack snack;
    snack.setDbId(7);
    snack.setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::SecondSlaveMachine);
    // The number passes through the other machine first, so this assignment is a change whatever
    // the snack started with.
    snack.setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
    Promotion promotion;
    promotion.setDbId(4);
    promotion.setFirstProductType(Product::SnackType);
    promotion.setFirstProductId(7);
    configuration->addProduct(&snack);
    configuration->addProduct(&promotion);

    Category category;
    category.addProductId(4);
    // No product with id 99 is passed below, so a placeholder takes part in the collection.
    category.addProductId(99);
    category.setDisplayedProducts({ &snack, &promotion });
    category.fillUnavailableProductsFailures();
    // An empty text is not filtered out: it is listed like the others, and once at most.
    QCOMPARE(category.productsFailures(), (QStringList { "", "No communication with first Slave machine" }));

    // The snack shown itself names the same failure once.
    category.addProductId(7);
    category.setDisplayedProducts({ &snack, &promotion });
    category.fillUnavailableProductsFailures();
    QCOMPARE(category.productsFailures(), (QStringList { "", "No communication with first Slave machine" }));
}

// Rows for equality(): the id lists of the left and the right category, and whether the two then
// compare as equal.
void tst_Category::equality_data()
{
    QTest::addColumn<QList<int>>("mine");
    QTest::addColumn<QList<int>>("theirs");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << QList<int> { 1, 2 } << QList<int> { 1, 2 } << true;
    QTest::newRow("fewer") << QList<int> { 1, 2 } << QList<int> { 1, 2, 3 } << true;
    QTest::newRow("more") << QList<int> { 1, 2, 3 } << QList<int> { 1, 2 } << false;
    QTest::newRow("other order") << QList<int> { 2, 1 } << QList<int> { 1, 2 } << false;
    QTest::newRow("both empty") << QList<int> {} << QList<int> {} << true;
}

void tst_Category::equality()
{
    QFETCH(QList<int>, mine);
    QFETCH(QList<int>, theirs);
    QFETCH(bool, equal);
    Category a;
    Category b;
    // The titles differ in all rows, so the rows that expect equality also show that the title is
    // not compared.
    a.setTitle(QStringLiteral("Hot"));
    b.setTitle(QStringLiteral("Cold"));
    for (int id : mine)
        a.addProductId(id);
    for (int id : theirs)
        b.addProductId(id);
    QCOMPARE(a == b, equal);
    b.setRows(3);
    QVERIFY(!(a == b));
    // Goes back to the default of 2 rows, so that the display flag is the one thing tested by the
    // last comparison.
    b.setRows(2);
    b.setIsDisplayed(true);
    QVERIFY(!(a == b));
}

void tst_Category::copy()
{
    Category source;
    source.setTitle(QStringLiteral("Hot"));
    source.setDescription(QStringLiteral("Hot drinks"));
    source.setIconSource(QUrl("qrc:/hot.png"));
    source.setImageHash(QStringLiteral("abc"));
    source.setCategoryType(Category::BeverageType);
    source.setRows(3);
    source.setColumns(4);
    source.setBannerType(core::banner::BannerManager::GRAINS);
    source.setBannerRedirectCategoryId(8);
    source.setIsDisplayed(true);
    source.addProductId(5);
    Category target;
    // A null source is accepted and changes nothing that the checks below rely on.
    target.copy(nullptr);
    target.copy(&source);
    QCOMPARE(target.title(), QStringLiteral("Hot"));
    QCOMPARE(target.description(), QStringLiteral("Hot drinks"));
    QCOMPARE(target.iconSource(), QUrl("qrc:/hot.png"));
    QCOMPARE(target.imageHash(), QStringLiteral("abc"));
    QCOMPARE(target.categoryType(), int(Category::BeverageType));
    QCOMPARE(target.rows(), 3);
    QCOMPARE(target.columns(), 4);
    QCOMPARE(target.bannerType(), core::banner::BannerManager::GRAINS);
    QCOMPARE(target.bannerRedirectCategoryId(), 8);
    // The values were set as modifications on the source, but the copy counts as unmodified.
    QCOMPARE(target.status(), DatabaseObject::NotModified);
    // The display flag and the product ids stay behind. Code that needs them in the copy has to
    // transfer them itself.
    QVERIFY(!target.isDisplayed());
    QVERIFY(target.productsId().isEmpty());
}

void tst_Category::categoryObject()
{
    Category category;
    for (int id : { 5, 5, 9 })
        category.addProductId(id);
    category.setCategoryType(Category::RootType);
    category.setIsDisplayed(true);
    // QJsonObject keeps its keys sorted, so the compact text is stable and can be compared byte by
    // byte. Duplicate ids are written out as they are.
    QCOMPARE(QJsonDocument(category.json()).toJson(QJsonDocument::Compact),
        QByteArray(R"({"beverages":[{"id":5},{"id":5},{"id":9}],"columns":5,"displayed":true,"id":-1,)"
                   R"("rows":2,"type":4})"));

    LogCatcher log;
    // Keys that are missing read as 0 and do not fall back to the default grid of 2x5. The grid is
    // therefore null, which gives the single page and the warning.
    Category bare(::categoryObject({ { "id", 12 } }), nullptr);
    QCOMPARE(bare.dbId(), 12);
    QCOMPARE(bare.rows(), 0);
    QCOMPARE(bare.columns(), 0);
    QCOMPARE(bare.pageCount(), 1);
    QCOMPARE(log.count(nullGridLine, LogLevel::Warning), 1);

    // Applied to an existing category, elements that are no objects read as 0; the id stays.
    QSignalSpy ids(&category, &Category::productsIdChanged);
    QJsonObject object = ::categoryObject({ { "id", 30 }, { "rows", 1 }, { "columns", 2 }, { "type", 1 } });
    // The number 17 is no object, so it has no id to read and turns into 0 instead of being
    // skipped.
    object.insert("beverages", QJsonArray { QJsonObject { { "id", 3 } }, 17 });
    category.setFromJson(object);
    QCOMPARE(category.productsId(), (QList<int> { 3, 0 }));
    // Replacing the whole list is announced once, not for each id removed or added.
    QCOMPARE(ids.count(), 1);
    QCOMPARE(category.dbId(), -1);
    // The object has no "displayed" key, so the flag set earlier is turned off: an absent key
    // overwrites the old value.
    QVERIFY(!category.isDisplayed());
    QCOMPARE(category.categoryType(), int(Category::BeverageType));
    // One row of two columns holds both ids on a single page.
    QCOMPARE(category.pageCount(), 1);
}

void tst_Category::documentRoundTrip()
{
    QString const empty = Category::dbJson({}, 1, 4, false);
    QCOMPARE(empty, QStringLiteral(R"({"categories":[],"columns":4,"enabled":false,"rows":1})"));

    QObject parent;
    // Written exactly as dbJson() prints it, compact and with sorted keys, because the last line
    // of this test compares the texts as a whole. It already includes a category with id -1, so
    // reading adds no further one.
    QString const text = QStringLiteral(
        R"({"categories":[{"beverages":[{"id":5},{"id":5},{"id":9}],"columns":3,"displayed":true,"id":3,"rows":2,)"
        R"("type":1},{"beverages":[],"columns":5,"displayed":false,"id":-1,"rows":2,"type":0}],"columns":6,)"
        R"("enabled":true,"rows":2})");
    // The starting values differ from those in the text, so an out-parameter that is not written
    // would be noticed.
    int rows = 0;
    int columns = 0;
    bool enabled = false;
    QList<Category *> const categories = Category::fromDbJson(text, &parent, &rows, &columns, &enabled);
    QCOMPARE(categories.size(), 2);
    QCOMPARE(rows, 2);
    QCOMPARE(columns, 6);
    QVERIFY(enabled);
    QCOMPARE(categories.at(0)->productsId(), (QList<int> { 5, 5, 9 }));
    QCOMPARE(categories.at(0)->pageCount(), 1);
    QVERIFY(!categories.at(0)->isDefault());
    // The category with id -1 is recognised as the default one.
    QVERIFY(categories.at(1)->isDefault());
    // The categories come back as children of the object passed in, which deletes them when it
    // goes out of scope.
    QCOMPARE(categories.at(1)->parent(), &parent);
    QCOMPARE(Category::dbJson(categories, rows, columns, enabled), text);
}

// Rows for documentDefaults(). A text that gives no usable object, be it malformed, an array or
// missing, is read like an empty document: 1 row, 4 columns, disabled, and a default category with
// id -1.
void tst_Category::documentDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty document") << QStringLiteral("{}") << QList<int> { -1 } << 1 << 4 << false;
    QTest::newRow("malformed") << QStringLiteral("{\"categories\":[") << QList<int> { -1 } << 1 << 4 << false;
    QTest::newRow("an array") << QStringLiteral("[1,2]") << QList<int> { -1 } << 1 << 4 << false;
    QTest::newRow("no text") << QString() << QList<int> { -1 } << 1 << 4 << false;
    // The default category is appended after the stored ones. Settings are filled in one by one:
    // the 3 rows are taken from the text, while columns and the enabled flag take their defaults.
    QTest::newRow("stored categories only") << QStringLiteral(R"({"categories":[{"id":3},{"id":4}],"rows":3})")
                                            << QList<int> { 3, 4, -1 } << 3 << 4 << false;
    // A stored category without an id reads as 0, not -1, so it does not pass for the default
    // category, which is still added.
    QTest::newRow("category without id") << QStringLiteral(R"({"categories":[{}]})") << QList<int> { 0, -1 } << 1 << 4
                                         << false;
}

void tst_Category::documentDefaults()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, enabled);
    QObject parent;
    int readRows = 0;
    int readColumns = 0;
    // Starts as true, and the sizes as 0, so that each expected default has to be written by the
    // call.
    bool readEnabled = true;
    QList<Category *> const categories = Category::fromDbJson(text, &parent, &readRows, &readColumns, &readEnabled);
    QList<int> readIds;
    for (Category const *category : categories) {
        readIds.append(category->dbId());
        // A negative id and the default flag go together: 0 is an ordinary category here.
        QCOMPARE(category->isDefault(), category->dbId() < 0);
    }
    QCOMPARE(readIds, ids);
    QCOMPARE(readRows, rows);
    QCOMPARE(readColumns, columns);
    QCOMPARE(readEnabled, enabled);
    // The out-parameters may be left out.
    QCOMPARE(Category::fromDbJson(text, &parent).size(), ids.size());
}

void tst_Category::modelInQml()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    Snack snack(QStringLiteral("Chips"), QUrl(), QUrl());
    snack.setDbId(7);
    snack.setLabel(QStringLiteral("Salted"));
    std::unique_ptr<Product> espresso(makeProduct(5));
    CoffeeToGoProduct lid(QStringLiteral("Lid"), QUrl(), QUrl());
    lid.setDbId(9);
    lid.setIsLid(true);
    Category category;
    // Id 8 has no product, so its row comes from a placeholder, for which the delegate prints an
    // empty name and isFake as true.
    for (int id : { 5, 7, 8, 9 })
        category.addProductId(id);
    category.setDisplayedProducts({ espresso.get(), &snack, &lid });
    // Only what the QML engine prints counts.
    QmlWarningCollector warnings;
    {
        // The delegate reads labelETL for type 2 and isLid for type 5, so each row touches just
        // the names its kind provides. The expected texts show "-" where the label is left out.
        CategoryListView list(&category, R"(
                delegate: Text {
                    text: name + "|" + type + "|" + isFake + "|" + (type === 2 ? labelETL : "-")
                        + (type === 5 ? "|" + isLid : "")
                })",
            QUrl("qrc:/Category.qml"));
        QVERIFY2(list.root, qPrintable(list.error));
        QQuickItem *view = list.view();
        QCOMPARE(listViewTexts(view, 4),
            (QStringList { "P5|0|false|-", "Chips|2|false|Salted", "|0|true|-", "Lid|5|false|-|true" }));
        // Snacks and coffee-to-go products both name a role "planogramId", under their own numbers; the
        // delegates above read names that only one kind has.
        QVERIFY(category.displayedProductsModel()->roleNames().values().count("planogramId") == 2);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void tst_Category::sharedRoleNamesInQml()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    Snack snack(QStringLiteral("Chips"), QUrl(), QUrl());
    snack.setDbId(7);
    snack.setPlanogramId(11);
    snack.setCode(QStringLiteral("S1"));
    snack.setBarCode(QStringLiteral("1111"));
    snack.setNutritionalImage(QUrl("image://nutritionalsimage/7.0"));
    CoffeeToGoProduct cup(QStringLiteral("Cup"), QUrl(), QUrl());
    cup.setDbId(9);
    cup.setPlanogramId(22);
    cup.setCode(QStringLiteral("C1"));
    cup.setBarCode(QStringLiteral("2222"));
    cup.setNutritionalImage(QUrl("image://nutritionalsimage/9.0"));
    Category category;
    for (int id : { 7, 9 })
        category.addProductId(id);
    category.setDisplayedProducts({ &snack, &cup });
    // Snack and coffee-to-go product each bring their own role number for the same name. QML looks
    // roles up by name, so the name has to work for rows of both kinds.
    QCOMPARE(category.displayedProductsModel()->roleNames().values().count("barCode"), 2);

    QmlWarningCollector warnings;
    {
        // The view's function picks the delegate of a row and passes the values on. The delegate
        // assigns them through its model object, which is the way a delegate writes back into the
        // model. The text binding reads the same four names.
        CategoryListView list(&category, R"(
                function write(row, planogram, code, barCode, image) {
                    itemAtIndex(row).write(planogram, code, barCode, image)
                }
                delegate: Text {
                    function write(planogram, text, bar, image) {
                        model.planogramId = planogram
                        model.code = text
                        model.barCode = bar
                        model.nutritionalImage = image
                    }
                    text: planogramId + "|" + code + "|" + barCode + "|" + nutritionalImage
                })",
            QUrl("qrc:/SharedRoles.qml"));
        QVERIFY2(list.root, qPrintable(list.error));
        QQuickItem *view = list.view();
        QCOMPARE(listViewTexts(view, 2),
            (QStringList { "11|S1|1111|image://nutritionalsimage/7.0", "22|C1|2222|image://nutritionalsimage/9.0" }));

        // Row 0 gets 30, "N0", "9000" and an image ending in 0.1; row 1 gets 31, "N1", "9001" and
        // one ending in 1.1. Distinct values would reveal a write that landed in the wrong row.
        for (int row : { 0, 1 }) {
            QVERIFY(QMetaObject::invokeMethod(view, "write", Q_ARG(QVariant, row), Q_ARG(QVariant, 30 + row),
                Q_ARG(QVariant, QStringLiteral("N%1").arg(row)), Q_ARG(QVariant, QStringLiteral("900%1").arg(row)),
                Q_ARG(QVariant, QStringLiteral("image://nutritionalsimage/%1.1").arg(row))));
        }
        // Read from the products themselves, not from the view, to show that the writes went
        // through the model to the right object of each kind.
        QCOMPARE(snack.planogramId(), 30);
        QCOMPARE(snack.code(), QStringLiteral("N0"));
        QCOMPARE(snack.barCode(), QStringLiteral("9000"));
        QCOMPARE(snack.nutritionalImage(), QUrl("image://nutritionalsimage/0.1"));
        QCOMPARE(cup.planogramId(), 31);
        QCOMPARE(cup.code(), QStringLiteral("N1"));
        QCOMPARE(cup.barCode(), QStringLiteral("9001"));
        QCOMPARE(cup.nutritionalImage(), QUrl("image://nutritionalsimage/1.1"));
        // The bindings follow the writes, and a change made outside QML, on either kind.
        cup.setPlanogramId(44);
        snack.setPlanogramId(33);
        QCOMPARE(listViewTexts(view, 2),
            (QStringList { "33|N0|9000|image://nutritionalsimage/0.1", "44|N1|9001|image://nutritionalsimage/1.1" }));
    }
    // Checked after the block has closed, so that warnings from destroying the view and its engine
    // are included.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(tst_Category)
#include "tst_category.moc"
