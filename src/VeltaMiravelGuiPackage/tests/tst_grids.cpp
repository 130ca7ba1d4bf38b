#include "AttachedMachinesLink.h"
#include "CustomerPackageFixture.h"
#include "GridConfigurations.h"
#include "QmlEvaluate.h"

#include "PlatformChild.h"
#include "coreenvironment/CoreEnvironment.h"

#include "LogLevel.h"
#include "TestCoffeeToGo.h"
#include "TimerScale.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/UserSelectionModule.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/ProductFilter.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using CoffeeToGoMachine::CoffeeToGoManager;
using MultiMachines::AbstractSlaveMachine;
using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;

namespace {

// The shortened wait for an attached machine's answer: still long enough for the simulated machine on a busy host.
constexpr int CheckTimeoutMs = 2000;

QVariant valueOf(QObject *object, char const *name) { return object ? object->property(name) : QVariant(); }

// The ancestor of that object name, null when none.
QQuickItem *ancestor(QQuickItem *item, QString const &objectName)
{
    for (QQuickItem *parent = item ? item->parentItem() : nullptr; parent; parent = parent->parentItem()) {
        if (parent->objectName() == objectName)
            return parent;
    }
    return nullptr;
}

void collect(QQuickItem *item, QString const &objectName, QList<QQuickItem *> &found)
{
    if (!item)
        return;
    if (item->objectName() == objectName)
        found << item;
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

QQuickItem *childNamed(QQuickItem *within, QString const &objectName)
{
    QList<QQuickItem *> found;
    collect(within, objectName, found);
    return found.value(0);
}

QString textOf(QQuickItem *within, QString const &objectName)
{
    return valueOf(childNamed(within, objectName), "text").toString();
}

} // namespace

// The category grid, the product grids and the filter page of the customer package in the real root window: their
// pages and cells, the checks and the outcome of a tap.
class TestGrids : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void categoryGrid();
    void categoryTaps_data();
    void categoryTaps();
    void pages_data();
    void pages();
    void arrowsAndDots();
    void swipeAndReturnToFirstPage();
    void cellKinds();
    void subCategoryCells();
    void sugarPreselection();
    void taps_data();
    void taps();
    void unavailableProductDialog_data();
    void unavailableProductDialog();
    void unavailableProductListsItsFailures_data();
    void unavailableProductListsItsFailures();
    void directSelectionBuysAtOnce();
    void productPagePushed();
    void filterPage();
    void emptyCategory();
    void snackAndCoffeeToGoRolesByName();

private:
    enum Machines
    {
        NoMachines,
        RequestRefused, // the machine exists but its check is not sent
        Answers, // the machine answers with the given status
        NoAnswer, // the machine takes the check and never answers
    };

    Category *category(int index) const;
    // The cell of a category on the category grid, which leaves out the direct-selection category.
    static int cellOf(int index) { return index < GridConfigurations::DirectSelection ? index : index - 1; }
    // Makes the category's products available, as a ready machine with valid recipes has them.
    void makeAvailable(int index);
    Product *productOf(int categoryIndex, int row) const;
    // The page on top of the stack, once it stands still.
    QQuickItem *page() const { return m_package->currentPage(); }
    Payment *payment() const { return m_package->payment(); }
    // Back to the category grid, nothing selected, no dialog.
    bool home();
    // Opens a category by tapping its cell on the category grid; the page name expected after the tap.
    bool openCategory(int index, QString const &pageName);
    // The product grid of a category over the category grid, its products available.
    bool showGrid(int index);
    // The cells of a page of a paged grid, in their order.
    QList<QQuickItem *> cells(QQuickItem *view, int page) const;
    QList<QQuickItem *> shownCells(QQuickItem *view) const;
    bool tapCell(QQuickItem *view, int cell);
    QVariant evaluate(QObject *scope, QString const &expression) const
    {
        return evaluateQml(qmlContext(scope), expression, scope);
    }
    void setMachines(Machines machines, int status = AbstractSlaveMachine::Dispensing);
    // Whether the core takes the product as the selection: not a beverage without a valid recipe (the fixture's).
    static bool selectable(Product *product);
    void setCoffeeToGo(bool attached, bool selectionsAvailable, bool lidAvailable);
    QStringList eventLines() const { return m_package->root().logs(LogLevel::Event); }
    // The item of the current page by its object name; whether it is shown; all of them.
    QQuickItem *inPage(QString const &objectName) const { return childNamed(page(), objectName); }
    bool shownInPage(QString const &objectName) const { return RootWindowFixture::isShown(inPage(objectName)); }
    QList<QQuickItem *> itemsInPage(QString const &objectName) const
    {
        QList<QQuickItem *> found;
        collect(page(), objectName, found);
        return found;
    }
    // Shown dialogs move to the main window's layer; the page keeps its unavailable-product dialog by name.
    QQuickItem *productDialog() const
    {
        return page() ? page()->property("notAvailableDialog").value<QQuickItem *>() : nullptr;
    }
    bool dialogShown() const { return productDialog() && RootWindowFixture::isShown(productDialog()); }
    QQuickItem *inWindow(QString const &objectName) const
    {
        return childNamed(m_package->root().mainItem(), objectName);
    }
    bool shownInWindow(QString const &objectName) const
    {
        QList<QQuickItem *> found;
        collect(m_package->root().mainItem(), objectName, found);
        return std::any_of(
            found.cbegin(), found.cend(), [](QQuickItem *item) { return RootWindowFixture::isShown(item); });
    }

    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<AttachedMachinesLink> m_link;
};

void TestGrids::initTestCase()
{
    CustomerPackageOptions options;
    options.group = [](ConfigurationGroupFixture &group) { GridConfigurations::apply(group); };
    // The attached machines and the coffee-to-go unit exist; the tests give them their tables.
    options.root.beforeStart = [](TestPlatformEnvironment &environment) {
        environment.setCoreModuleEnabled(CoreEnvironment::MultiMachinesModule, true);
        environment.setCoreModuleEnabled(CoreEnvironment::CoffeeToGoModule, true);
        return true;
    };
    m_package = std::make_unique<CustomerPackageFixture>(options);
    // The machine's start and the simulated board's first heating at a tenth of their delays, as the dispatcher's
    // test runs all of it: what the start arms keeps its shortened period until armed again (see init()), what the
    // cases arm has its full length.
    TimerScale::setFactor(0.1);
    bool const started = m_package->start();
    TimerScale::setFactor(1);
    QVERIFY2(started, qPrintable(m_package->error()));
    QCOMPARE(m_package->currentPageName(), QStringLiteral("RootCategories"));
    SlaveMachinesManager *slaves = m_package->root().machine()->slaveMachinesManager();
    QVERIFY(slaves);
    m_link = std::make_unique<AttachedMachinesLink>(slaves);
    QVERIFY(m_link->open());
}

void TestGrids::init()
{
    QVERIFY(home());
    // The GUI manager's inactivity timers repeat at the period they were armed with: a touch arms them again at
    // full length after a start or a case that ran at a shortened scale.
    m_package->touch();
}

void TestGrids::cleanup()
{
    QString const warnings = m_package->takeWarningsButTheMaskOpacity();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    TimerScale::setFactor(1);
    setMachines(NoMachines);
    setCoffeeToGo(false, false, false);
    // A sellable beverage's purchase ends with its case.
    if (payment()->isReservationActive())
        payment()->cancelVendByUser();
    QTRY_VERIFY(!payment()->isReservationActive());
}

void TestGrids::cleanupTestCase()
{
    m_link.reset();
    m_package.reset();
}

Category *TestGrids::category(int index) const { return m_package->configuration()->categoryList().value(index); }

Product *TestGrids::productOf(int categoryIndex, int row) const
{
    Category *shown = category(categoryIndex);
    return shown ? qobject_cast<Product *>(shown->displayedProductsModel()->get(row)) : nullptr;
}

bool TestGrids::home()
{
    // A heating spell of the simulated boilers puts its dialog above the pages: cases begin after it.
    GuiManager *gui = m_package->root().guiManager();
    if (!QTest::qWaitFor([gui] { return !gui->heatingDialogVisible(); }, 20000))
        return false;
    // A boiler stopped for a dispensing heats again a while after it, and the machine then computes the products'
    // availability anew (which would undo makeAvailable()): cases begin after it.
    ErogationManager const *erogation = m_package->root().machine()->erogationManager();
    if (!QTest::qWaitFor(
            [erogation] { return erogation->stopHeatingBoilers().isEmpty(); }, CustomerPackageFixture::StateTimeout))
        return false;
    if (QQuickItem *dialog = productDialog())
        QMetaObject::invokeMethod(dialog, "close");
    if (QQuickItem *dialog = inWindow(QStringLiteral("notAvailableDialogOnNotBlockingFailure")))
        QMetaObject::invokeMethod(dialog, "close");
    if (!m_package->waitForIdleStack())
        return false;
    m_package->callStack("popToInitialItem");
    if (!m_package->waitForIdleStack())
        return false;
    if (m_package->currentPageName() != QLatin1String("RootCategories"))
        m_package->callShell("initUi");
    if (!m_package->waitForPage(QStringLiteral("RootCategories")))
        return false;
    m_package->selection()->resetSelectedProduct();
    m_package->root().clearLogs();
    return true;
}

void TestGrids::makeAvailable(int index)
{
    ListModel *model = category(index)->displayedProductsModel();
    for (int row = 0; row < model->count(); ++row)
        qobject_cast<Product *>(model->get(row))->setIsAvailable(true);
}

bool TestGrids::openCategory(int index, QString const &pageName)
{
    QQuickItem *grid = page();
    if (!grid || grid->objectName() != QLatin1String("RootCategories") || !tapCell(grid, cellOf(index)))
        return false;
    return m_package->waitForPage(pageName);
}

bool TestGrids::showGrid(int index)
{
    // The category's products are made available once it is current (which computes their availability).
    m_package->selection()->setCurrentCategory(category(index));
    evaluate(m_package->shell(), QStringLiteral("stack.pushSafe(productsListComponent)"));
    if (!m_package->waitForPage(QStringLiteral("ProductList")))
        return false;
    makeAvailable(index);
    return true;
}

QList<QQuickItem *> TestGrids::cells(QQuickItem *view, int page) const
{
    QList<QQuickItem *> all;
    collect(view, QStringLiteral("delegate"), all);
    QList<QQuickItem *> onPage;
    for (QQuickItem *cell : qAsConst(all)) {
        QQuickItem *gridPage = ancestor(cell, QStringLiteral("gridPage"));
        // Only the cells of this view, not of a view inside a cell.
        if (gridPage && gridPage->property("pageIndex").toInt() == page
            && ancestor(gridPage, QStringLiteral("pageList"))->parentItem()->parentItem() == view)
            onPage << cell;
    }
    std::sort(onPage.begin(), onPage.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->property("cellIndex").toInt() < b->property("cellIndex").toInt();
    });
    return onPage;
}

QList<QQuickItem *> TestGrids::shownCells(QQuickItem *view) const
{
    return cells(view, view->property("pages").toInt());
}

bool TestGrids::tapCell(QQuickItem *view, int cell)
{
    QList<QQuickItem *> const shown = shownCells(view);
    if (cell >= shown.size())
        return false;
    return m_package->click(shown.at(cell));
}

bool TestGrids::selectable(Product *product)
{
    if (auto *promotion = qobject_cast<Promotion *>(product))
        return !promotion->containsCoffeeToGoType();
    return product->productType() != Product::BeverageType || product->isValid();
}

void TestGrids::setMachines(Machines machines, int status)
{
    SlaveMachinesManager *manager = m_package->root().machine()->slaveMachinesManager();
    if (!manager)
        return;
    QHash<int, int> table;
    for (Snack *snack : m_package->configuration()->snacks()) {
        if (machines == Answers)
            table.insert(snack->planogramId(), status);
    }
    m_link->reset();
    m_link->attach(BaseSlaveMachine::FirstSlaveMachine, table);
    if (machines == NoMachines)
        manager->setEnabled(false);
}

void TestGrids::setCoffeeToGo(bool attached, bool selectionsAvailable, bool lidAvailable)
{
    CoffeeToGoManager *manager = m_package->root().machine()->coffeeToGoManager();
    if (!manager)
        return;
    if (!attached) {
        manager->deleteCoffeeToGoMachine();
        emit manager->selectionsStatusesUpdated();
        return;
    }
    QHash<int, bool> table;
    for (CoffeeToGoProduct *product : m_package->configuration()->coffeeToGoProducts())
        table.insert(product->planogramId(), selectionsAvailable);
    attachTestCoffeeToGo(manager, table, lidAvailable);
}

void TestGrids::categoryGrid()
{
    QQuickItem *grid = page();
    QCOMPARE(grid->property("state").toString(), QStringLiteral("rootGrid"));
    QCOMPARE(grid->property("delegate_type").toString(), QStringLiteral("category"));
    QCOMPARE(grid->property("colCount").toInt(), m_package->configuration()->categoriesColumns());
    QCOMPARE(grid->property("rowCount").toInt(), m_package->configuration()->categoriesRows());
    QCOMPARE(grid->property("pageCount").toInt(), 1);
    QList<QQuickItem *> const shown = shownCells(grid);
    // The direct-selection category is not among them.
    QCOMPARE(shown.size(), int(GridConfigurations::CategoryCount) - 1);
    for (int c = 0; c < GridConfigurations::CategoryCount; ++c) {
        if (c != GridConfigurations::DirectSelection)
            QCOMPARE(textOf(shown.at(cellOf(c)), QStringLiteral("categoryName")), category(c)->translatedName());
    }
    // The snack group is always available; the filter category because products carry filter attributes; the
    // others by their products.
    QCOMPARE(shown.at(cellOf(GridConfigurations::SnacksRoot))->property("itemAvailable").toBool(), true);
    QCOMPARE(shown.at(cellOf(GridConfigurations::Filter))->property("itemAvailable").toBool(), true);
    QCOMPARE(shown.at(cellOf(GridConfigurations::TenProducts))->property("itemAvailable").toBool(),
        category(GridConfigurations::TenProducts)->isAvailable());
    QVERIFY(!shownInPage(QStringLiteral("pageNavigation")));
}

void TestGrids::categoryTaps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pageName");

    QTest::newRow("unavailable products: the category dialog")
        << int(GridConfigurations::TenProducts) << "RootCategories";
    QTest::newRow("snack group: the sub-categories") << int(GridConfigurations::SnacksRoot) << "";
    QTest::newRow("filters") << int(GridConfigurations::Filter) << "";
}

void TestGrids::categoryTaps()
{
    QFETCH(int, index);
    QFETCH(QString, pageName);

    // The fixture's beverages have no valid recipe: their categories are unavailable.
    QVERIFY(!category(GridConfigurations::TenProducts)->isAvailable());
    QVERIFY(openCategory(index, pageName));
    bool const pushed = pageName != QLatin1String("RootCategories");
    if (pushed)
        QCOMPARE(m_package->selection()->currentCategory(), category(index));
    QCOMPARE(m_package->stackDepth(), pushed ? 2 : 1);
    QTRY_COMPARE(shownInWindow(QStringLiteral("notAvailableDialogOnNotBlockingFailure")), !pushed);
    if (index == GridConfigurations::Filter)
        QVERIFY(inPage(QStringLiteral("filterGrid")));
    if (!pushed)
        QMetaObject::invokeMethod(inWindow(QStringLiteral("notAvailableDialogOnNotBlockingFailure")), "close");
}

void TestGrids::pages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QList<int>>("sizes");

    // Several pages of ten cells turn to four rows: eight per page and the rest.
    QTest::newRow("eleven in 2 x 5") << int(GridConfigurations::ElevenProducts) << 4 << 2 << "product"
                                     << "gridStandard" << QList<int> { 8, 3 };
    QTest::newRow("ten in 2 x 5: one page") << int(GridConfigurations::TenProducts) << 5 << 2 << "product"
                                            << "gridStandard" << QList<int> { 10 };
    QTest::newRow("direct selection 3 x 5") << int(GridConfigurations::DirectSelection) << 5 << 3 << "direct_selection"
                                            << "gridDirectSelection" << QList<int> { 6 };
    QTest::newRow("cold products") << int(GridConfigurations::ColdProducts) << 5 << 2 << "product"
                                   << "gridStandard" << QList<int> { 6 };
}

void TestGrids::pages()
{
    QFETCH(int, index);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, kind);
    QFETCH(QString, state);
    QFETCH(QList<int>, sizes);

    // Prices shown, as on a machine that sells.
    Payment *payment = m_package->payment();
    GeneralSettings *settings = m_package->configuration()->generalSettings();
    struct VendMode
    {
        Payment *payment;
        GeneralSettings *settings;
        bool freeVend = payment->freeVend();
        bool token = payment->freeVendToken();
        bool singleVend = payment->freeVendSingleVend();
        bool shown = settings->showBeveragesPrice();
        ~VendMode()
        {
            payment->setFreeVend(freeVend);
            payment->setFreeVendToken(token);
            payment->setFreeVendSingleVend(singleVend);
            settings->setShowBeveragesPrice(shown);
        }
    } const vendMode { payment, settings };
    settings->setShowBeveragesPrice(true);
    payment->setFreeVend(false);
    payment->setFreeVendToken(false);
    payment->setFreeVendSingleVend(false);
    int pricesChecked = 0;
    QVERIFY(showGrid(index));
    QQuickItem *grid = page();
    QCOMPARE(grid->property("rowCount").toInt(), rows);
    QCOMPARE(grid->property("colCount").toInt(), columns);
    QCOMPARE(grid->property("delegate_type").toString(), kind);
    QCOMPARE(grid->property("state").toString(), state);
    QCOMPARE(grid->property("pageCount").toInt(), sizes.size());
    QCOMPARE(grid->property("multiplePages").toBool(), sizes.size() > 1);
    int row = 0;
    for (int p = 0; p < sizes.size(); ++p) {
        QMetaObject::invokeMethod(grid, "goToPage", Q_ARG(QVariant, p));
        QTRY_COMPARE(grid->property("pages").toInt(), p);
        QTRY_COMPARE(cells(grid, p).size(), sizes.at(p));
        for (QQuickItem *cell : cells(grid, p)) {
            Product *product = productOf(index, row++);
            QCOMPARE(valueOf(cell, "item").value<QObject *>(), product);
            QCOMPARE(textOf(cell, QStringLiteral("productName")), product->translatedJustName());
            // The name whole, the price beside or above the picture as drawn, never under it.
            QVERIFY(!valueOf(childNamed(cell, QStringLiteral("productName")), "truncated").toBool());
            QQuickItem *picture = childNamed(cell, QStringLiteral("productImage"));
            QQuickItem *price = childNamed(cell, QStringLiteral("priceMainLine"));
            if (picture && price && RootWindowFixture::isShown(price)
                && !price->property("text").toString().isEmpty()) {
                QTRY_VERIFY(valueOf(picture, "paintedWidth").toReal() > 0);
                QSizeF const painted(
                    valueOf(picture, "paintedWidth").toReal(), valueOf(picture, "paintedHeight").toReal());
                QRectF const drawn = picture->mapRectToItem(cell,
                    QRectF(
                        QPointF((picture->width() - painted.width()) / 2, (picture->height() - painted.height()) / 2),
                        painted));
                QRectF const text = price->mapRectToItem(cell, QRectF(0, 0, price->implicitWidth(), price->height()));
                QVERIFY2(!drawn.intersects(text),
                    qPrintable(QStringLiteral("price %1,%2 %3x%4 under the picture %5,%6 %7x%8")
                                   .arg(text.x())
                                   .arg(text.y())
                                   .arg(text.width())
                                   .arg(text.height())
                                   .arg(drawn.x())
                                   .arg(drawn.y())
                                   .arg(drawn.width())
                                   .arg(drawn.height())));
                ++pricesChecked;
            }
        }
    }
    QCOMPARE(row, category(index)->displayedProductsModel()->count());
    if (kind == QLatin1String("product"))
        QVERIFY(pricesChecked > 0);
}

void TestGrids::arrowsAndDots()
{
    QVERIFY(showGrid(GridConfigurations::ElevenProducts));
    QQuickItem *grid = page();
    QVERIFY(shownInPage(QStringLiteral("pageNavigation")));
    QQuickItem *previous = inPage(QStringLiteral("previousPageArrow"));
    QQuickItem *next = inPage(QStringLiteral("nextPageArrow"));
    QList<QQuickItem *> const dots = itemsInPage(QStringLiteral("pageDot"));
    QCOMPARE(
        std::count_if(dots.cbegin(), dots.cend(), [](QQuickItem *dot) { return RootWindowFixture::isShown(dot); }), 2);
    QQuickItem *highlight = childNamed(inPage(QStringLiteral("pageNavigation")), QStringLiteral("pageDotHighlight"));
    QCOMPARE(highlight->x(), 0.0);
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());

    QVERIFY(m_package->click(next));
    QTRY_COMPARE(grid->property("pages").toInt(), 1);
    // The highlighted dot stands on the second dot once the pages stand still.
    QTRY_COMPARE(highlight->x(), 24.0 + 18.0);
    QVERIFY(previous->isEnabled());
    QVERIFY(!next->isEnabled());
    QVERIFY(m_package->click(next));
    QCOMPARE(grid->property("pages").toInt(), 1);

    QVERIFY(m_package->click(previous));
    QTRY_COMPARE(grid->property("pages").toInt(), 0);
    QTRY_COMPARE(highlight->x(), 0.0);

    // One page: neither arrows nor dots.
    QVERIFY(home());
    QVERIFY(showGrid(GridConfigurations::TenProducts));
    QVERIFY(!shownInPage(QStringLiteral("pageNavigation")));
    QCOMPARE(page()->property("pageList").value<QQuickItem *>()->property("interactive").toBool(), false);
}

void TestGrids::swipeAndReturnToFirstPage()
{
    // The product grid alone on the stack, as without categories.
    m_package->selection()->setCurrentCategory(category(GridConfigurations::ElevenProducts));
    evaluate(m_package->shell(),
        QStringLiteral("stack.clear(), stack.push({ item: productsListComponent, immediate: "
                       "true })"));
    QVERIFY(m_package->waitForPage(QStringLiteral("ProductList")));
    QCOMPARE(m_package->stackDepth(), 1);
    QQuickItem *grid = page();
    auto *list = grid->property("pageList").value<QQuickItem *>();
    QVERIFY(list->property("interactive").toBool());

    // A swipe from right to left turns to the second page.
    QPointF const start = m_package->root().windowPoint(list, QPointF(list->width() * 0.8, list->height() / 2));
    QTest::mousePress(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(m_package->root().window(), (start - QPointF(step * list->width() * 0.06, 0)).toPoint(), 16);
    }
    QTest::mouseRelease(m_package->root().window(), Qt::LeftButton, Qt::NoModifier,
        (start - QPointF(list->width() * 0.6, 0)).toPoint(), 16);
    QTRY_COMPARE(grid->property("pages").toInt(), 1);
    QTRY_VERIFY(!list->property("moving").toBool());

    // The customer walks away: back to the first page, the grid stays.
    emit m_package->root().guiManager()->userUiInactivityDetected();
    QTRY_COMPARE(grid->property("pages").toInt(), 0);
    QCOMPARE(page(), grid);

    // Not while its dialog is open.
    QMetaObject::invokeMethod(grid, "goToPage", Q_ARG(QVariant, 1));
    QTRY_COMPARE(grid->property("pages").toInt(), 1);
    QVERIFY(QMetaObject::invokeMethod(
        grid, "openNotAvailableDialog", Q_ARG(QVariant, QVariant::fromValue<QObject *>(productOf(0, 0)))));
    QTRY_VERIFY(dialogShown());
    emit m_package->root().guiManager()->userUiInactivityDetected();
    QTest::qWait(400);
    QCOMPARE(grid->property("pages").toInt(), 1);

    m_package->callShell("initUi");
    QVERIFY(m_package->waitForPage(QStringLiteral("RootCategories")));
}

void TestGrids::cellKinds()
{
    // A product cell: the dispensing picture, the name, the price.
    QVERIFY(showGrid(GridConfigurations::TenProducts));
    QQuickItem *cell = shownCells(page()).value(0);
    Product *product = productOf(GridConfigurations::TenProducts, 0);
    QCOMPARE(cell->objectName(), QStringLiteral("delegate"));
    QCOMPARE(valueOf(childNamed(cell, QStringLiteral("productImage")), "source").toUrl(), product->dispensingImage());
    // The price's main line only: with cashless prices chosen for the screen (as in the fixture) it names the
    // coin price.
    QQuickItem *price = childNamed(cell, QStringLiteral("productPrice"));
    QCOMPARE(
        textOf(price, QStringLiteral("priceMainLine")), product->normalFormattedVendPrice() + QStringLiteral(" coin"));
    QVERIFY(!valueOf(childNamed(price, QStringLiteral("priceCashless1Line")), "visible").toBool());
    QCOMPARE(cell->opacity(), product->isAvailable() ? 1.0 : 0.5);
    // Separator lines between cells, none after the last column.
    QVERIFY(cell->property("showRightLine").toBool());
    QVERIFY(!shownCells(page()).value(1)->property("showRightLine").toBool());
    QVERIFY(!shownCells(page()).value(9)->property("showBottomLine").toBool());

    // A direct-selection cell: its information button for a beverage opens the nutritional values and blocks taps.
    QVERIFY(home());
    QVERIFY(showGrid(GridConfigurations::DirectSelection));
    QQuickItem *grid = page();
    cell = shownCells(grid).value(0);
    QQuickItem *information = childNamed(cell, QStringLiteral("nutritionalInfoButton"));
    QVERIFY(RootWindowFixture::isShown(information));
    QVERIFY(m_package->click(information));
    QTRY_VERIFY(shownInWindow(QStringLiteral("nutritionalInformationDialog")));
    QCOMPARE(grid->property("selectedGridIndex").toInt(), 0);
    QObject *timer = page()->findChild<QObject *>(QStringLiteral("nutritionalInformationTimer"));
    QCOMPARE(timer->property("interval").toInt(), 10000);
    QVERIFY(timer->property("running").toBool());
    QVERIFY(m_package->click(shownCells(grid).value(1)));
    QVERIFY(!m_package->selection()->isProductSelected());
    timer->setProperty("interval", 50);
    QMetaObject::invokeMethod(timer, "restart");
    QTRY_VERIFY(!shownInWindow(QStringLiteral("nutritionalInformationDialog")));
    QCOMPARE(grid->property("selectedGridIndex").toInt(), -1);
    timer->setProperty("interval", 10000);
}

void TestGrids::subCategoryCells()
{
    // A grid of each kind over the categories and over the filters, made in the shell's scope.
    QQmlEngine *engine = qmlEngine(m_package->shell());
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/view/pages/CategoryView.qml")));
    struct Case
    {
        char const *kind;
        char const *source;
        char const *name;
    };
    for (Case const &kind : { Case { "subcategory", "currentConfig.categories", "subCategoryName" } }) {
        std::unique_ptr<QObject> object(component.beginCreate(qmlContext(m_package->shell())));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *view = qobject_cast<QQuickItem *>(object.get());
        view->setParentItem(page());
        view->setProperty("delegate_type", QString::fromLatin1(kind.kind));
        view->setProperty("useSectionModel", QString::fromLatin1(kind.kind) == QLatin1String("filter"));
        component.completeCreate();
        evaluate(view, QStringLiteral("sourceModel = ") + QString::fromLatin1(kind.source));
        QTRY_VERIFY(!shownCells(view).isEmpty());
        QList<QQuickItem *> const shown = shownCells(view);
        if (QString::fromLatin1(kind.kind) == QLatin1String("subcategory")) {
            QCOMPARE(shown.size(), int(GridConfigurations::CategoryCount) - 1);
            QCOMPARE(textOf(shown.at(1), QString::fromLatin1(kind.name)), category(1)->translatedName());
        } else {
            ListModel *filters = m_package->configuration()->productFilters();
            QCOMPARE(shown.size(), filters->count());
            auto *filter = qobject_cast<ProductFilter *>(filters->get(0));
            QCOMPARE(textOf(shown.at(0), QString::fromLatin1(kind.name)), filter->translatedName());
            QQuickItem *mark = childNamed(shown.at(0), QStringLiteral("filterCheckMark"));
            QVERIFY(!mark->isVisible());
            filter->setChecked(true);
            QVERIFY(mark->isVisible());
            filter->setChecked(false);
        }
    }
}

void TestGrids::sugarPreselection()
{
    RecipeCustomization *sugar = m_package->selection()->sugarPreselection();
    QVERIFY(sugar);
    QVERIFY(showGrid(GridConfigurations::DirectSelection));
    QQuickItem *row = inPage(QStringLiteral("sugarPreselection"));
    QVERIFY(RootWindowFixture::isShown(row));
    QCOMPARE(textOf(row, QStringLiteral("sugarPreselectionTitle")), QStringLiteral("SUGAR"));
    QCOMPARE(row->property("litIndex").toInt(), sugar->currentChoiceIndex());
    for (int step = 0; step < sugar->stepsCount(); ++step)
        QVERIFY(childNamed(row, QStringLiteral("sugarButton%1").arg(step)));
    QVERIFY(!childNamed(row, QStringLiteral("sugarButton%1").arg(sugar->stepsCount())));

    int const target = sugar->stepsCount() - 1;
    QVERIFY(target != sugar->currentChoiceIndex());
    // The fixture's machine has no sugar to serve: taps need it available.
    sugar->setIsAvailable(true);
    QVERIFY(row->isEnabled());
    QSignalSpy values(sugar, &RecipeCustomization::valueChanged);
    QVERIFY(m_package->click(childNamed(row, QStringLiteral("sugarButton%1").arg(target))));
    // The customisation takes the choice's value (the manager may put its default back later).
    QTRY_VERIFY(!values.isEmpty());
    // A change elsewhere moves the light.
    sugar->setCurrentChoiceIndex(1);
    QTRY_COMPARE(row->property("litIndex").toInt(), 1);
    // Dimmed and disabled while the sugar cannot be served.
    sugar->setIsAvailable(false);
    QVERIFY(!row->isEnabled());
    QCOMPARE(row->opacity(), 0.3);
    sugar->setIsAvailable(true);
    QVERIFY(row->isEnabled());

    // Only in direct selection.
    QVERIFY(home());
    QVERIFY(showGrid(GridConfigurations::TenProducts));
    QVERIFY(!shownInPage(QStringLiteral("sugarPreselection")));
}

void TestGrids::taps_data()
{
    QTest::addColumn<int>("row"); // in the cold products' category
    QTest::addColumn<int>("machines");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("coffeeToGo"); // 0 no unit, 1 unit that serves, 2 unit that does not
    QTest::addColumn<QString>("eventLine");
    QTest::addColumn<bool>("selected");

    int const snack = 0;
    int const promotionSnacks = 1;
    int const promotionCoffeeToGo = 2;
    int const lid = 3;
    int const cup = 4;
    int const beverage = GridConfigurations::SellableColdRow;
    QString const none;

    QTest::newRow("snack, no machine") << snack << int(NoMachines) << 0 << 0
                                       << "Warning: Invalid Slave Machine! Check selection aborted." << false;
    QTest::newRow("snack, check not sent")
        << snack << int(RequestRefused) << 0 << 0
        << "Warning: Fault in delivering check selection message of snack product product! Check selection aborted."
        << false;
    QTest::newRow("snack, dispensing") << snack << int(Answers) << int(AbstractSlaveMachine::Dispensing) << 0 << none
                                       << true;
    QTest::newRow("snack, not dispensing")
        << snack << int(Answers) << int(AbstractSlaveMachine::NotDispensing) << 0 << none << false;
    QTest::newRow("snack, dispensing fault")
        << snack << int(Answers) << int(AbstractSlaveMachine::DispensingFault) << 0 << none << false;
    QTest::newRow("snack, no answer in time") << snack << int(NoAnswer) << 0 << 0 << none << false;
    QTest::newRow("promotion with snacks, both dispensing")
        << promotionSnacks << int(Answers) << int(AbstractSlaveMachine::Dispensing) << 0 << none << true;
    QTest::newRow("promotion with snacks, not dispensing")
        << promotionSnacks << int(Answers) << int(AbstractSlaveMachine::NotDispensing) << 0 << none << false;
    QTest::newRow("promotion with snacks, check not sent")
        << promotionSnacks << int(RequestRefused) << 0 << 0
        << "Warning: Fault in delivering check selection message of second promotion product! Check selection "
           "aborted."
        << false;
    QTest::newRow("promotion with snacks, no machine")
        << promotionSnacks << int(NoMachines) << 0 << 0 << "Warning: Invalid Slave Machine! Check selection aborted."
        << false;
    QTest::newRow("coffee-to-go, no unit")
        << cup << int(NoMachines) << 0 << 0 << "Warning: Invalid CoffeeToGo machine! Check selection aborted." << false;
    QTest::newRow("coffee-to-go, served") << cup << int(NoMachines) << 0 << 1 << none << true;
    QTest::newRow("coffee-to-go, not served")
        << cup << int(NoMachines) << 0 << 2 << "Warning: CoffeeToGo selection is not available!" << false;
    QTest::newRow("lid, served") << lid << int(NoMachines) << 0 << 1 << none << true;
    QTest::newRow("lid, no lid") << lid << int(NoMachines) << 0 << 2
                                 << "Warning: CoffeeToGo selection is not available!" << false;
    QTest::newRow("promotion with coffee-to-go, served")
        << promotionCoffeeToGo << int(NoMachines) << 0 << 1 << none << true;
    QTest::newRow("promotion with coffee-to-go, not served")
        << promotionCoffeeToGo << int(NoMachines) << 0 << 2
        << "Warning: CoffeeToGo selection 2  of promotion is not available!" << false;
    QTest::newRow("promotion with coffee-to-go, no unit")
        << promotionCoffeeToGo << int(NoMachines) << 0 << 0
        << "Warning: Invalid CoffeeToGo machine! Check selection aborted." << false;
    QTest::newRow("beverage") << beverage << int(NoMachines) << 0 << 0 << none << true;
}

void TestGrids::taps()
{
    QFETCH(int, row);
    QFETCH(int, machines);
    QFETCH(int, status);
    QFETCH(int, coffeeToGo);
    QFETCH(QString, eventLine);
    QFETCH(bool, selected);

    SlaveMachinesManager *slaves = m_package->root().machine()->slaveMachinesManager();
    QVERIFY(slaves);
    QVERIFY(m_package->root().machine()->coffeeToGoManager());
    // A machine whose check is not sent: it exists but the manager is off.
    setMachines(machines == RequestRefused ? Answers : Machines(machines), status);
    if (machines == RequestRefused)
        slaves->setEnabled(false);
    // Without the machine: the snacks name the second one, which never reported.
    QList<Snack *> const snacks = m_package->configuration()->snacks();
    for (Snack *snack : snacks) {
        snack->setSlaveMachineNumber(
            machines == NoMachines ? BaseSlaveMachine::SecondSlaveMachine : BaseSlaveMachine::FirstSlaveMachine);
    }
    setCoffeeToGo(coffeeToGo != 0, coffeeToGo == 1, coffeeToGo == 1);

    QVERIFY(showGrid(GridConfigurations::ColdProducts));
    QQuickItem *grid = page();
    QObject *timer = page()->findChild<QObject *>(QStringLiteral("slaveMachineCheckTimer"));
    QCOMPARE(timer->property("interval").toInt(), 3000);
    timer->setProperty("interval", CheckTimeoutMs);
    Product *product = productOf(GridConfigurations::ColdProducts, row);
    // The grid's own checks decide, whatever the tables made of the product's availability.
    product->setIsAvailable(true);
    if (row == GridConfigurations::SellableColdRow)
        QVERIFY2(product->isValid(), qPrintable(product->isInvalidString()));
    m_package->root().clearLogs();

    // A product bought at once is the selection only for the few milliseconds until the purchase without credit
    // resets it: every selection is recorded rather than the current one polled.
    QSignalSpy selections(m_package->selection(), &UserSelectionManager::selectedProductChanged);
    QVERIFY(tapCell(grid, row));
    if (selected) {
        // The selection of the category's list model becomes the manager's selected product (the manager takes no
        // beverage without a valid recipe, as the fixture's are).
        if (selectable(product)) {
            QTRY_VERIFY2(std::any_of(selections.cbegin(), selections.cend(),
                             [product](QList<QVariant> const &arguments) {
                                 return arguments.value(0).value<Product *>() == product;
                             }),
                qPrintable(QString::number(selections.size())));
        } else {
            QTest::qWait(300);
        }
        QVERIFY(!dialogShown());
        if (product->customizationAvailable()) {
            QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
            // A beverage stays the selection on its product page, nothing bought yet.
            if (row == GridConfigurations::SellableColdRow) {
                QCOMPARE(m_package->selection()->selectedProduct(), product);
                QVERIFY(!payment()->isReservationActive());
                QCOMPARE(m_package->root().machine()->isErogating(), false);
            }
        } else {
            QCOMPARE(page(), grid);
        }
    } else {
        QTRY_VERIFY(dialogShown());
        QCOMPARE(productDialog()->property("product").value<QObject *>(), product);
        QVERIFY(!m_package->selection()->isProductSelected());
        QCOMPARE(page(), grid);
    }
    QStringList const lines = eventLines();
    if (eventLine.isEmpty())
        QVERIFY2(lines.filter(QStringLiteral("Warning:")).isEmpty(), qPrintable(lines.join('\n')));
    else
        QVERIFY2(!lines.filter(eventLine).isEmpty(), qPrintable(lines.join('\n')));
    timer->setProperty("interval", 3000);
    for (Snack *snack : snacks)
        snack->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
}

void TestGrids::unavailableProductDialog_data()
{
    QTest::addColumn<bool>("emailed");

    QTest::newRow("failures not e-mailed") << false;
    QTest::newRow("every failure e-mailed") << true;
}

void TestGrids::unavailableProductDialog()
{
    QFETCH(bool, emailed);

    Machine *machine = m_package->root().machine();
    QVERIFY(showGrid(GridConfigurations::TenProducts));
    QQuickItem *grid = page();
    Product *product = productOf(GridConfigurations::TenProducts, 0);
    // The active failures' e-mails decide whether whom to call is shown.
    QDateTime const now = QDateTime::currentDateTime();
    QList<Failure *> active;
    for (FailureCommonList::FailureID id : machine->activeFailures()) {
        if (Failure *failure = machine->failure(id)) {
            failure->setLastFailureTime(now);
            failure->setLastEmailTime(emailed ? now : QDateTime());
            active << failure;
        }
    }
    bool const contactShown = !emailed && !active.isEmpty();
    product->setIsAvailable(false);
    QVERIFY(tapCell(grid, 0));

    QTRY_VERIFY(dialogShown());
    QQuickItem *dialog = productDialog();
    QCOMPARE(dialog->property("product").value<QObject *>(), product);
    QCOMPARE(textOf(dialog, QStringLiteral("productNotAvailableName")), product->translatedName() + ":");
    QCOMPARE(textOf(dialog, QStringLiteral("productNotAvailableText")), QStringLiteral("Selection unavailable"));
    QCOMPARE(RootWindowFixture::isShown(childNamed(dialog, QStringLiteral("serviceNumberText"))), contactShown);
    QCOMPARE(textOf(dialog, QStringLiteral("serviceNumberText")),
        QStringLiteral("Call for assistance: ") + GridConfigurations::serviceNumber());
    QCOMPARE(RootWindowFixture::isShown(childNamed(dialog, QStringLiteral("technicianNameText"))), contactShown);
    QCOMPARE(textOf(dialog, QStringLiteral("technicianNameText")),
        QStringLiteral("Technician name: ") + GridConfigurations::technicianName());
    // No user-visible failure concerns it (its recipe is not valid): why it is not valid.
    QVERIFY(RootWindowFixture::isShown(childNamed(dialog, QStringLiteral("productInvalidTitle"))));
    QCOMPARE(textOf(dialog, QStringLiteral("productInvalidTitle")), QStringLiteral("Product not valid"));
    QCOMPARE(textOf(dialog, QStringLiteral("productInvalidText")), product->isInvalidString());
    QVERIFY(!RootWindowFixture::isShown(childNamed(dialog, QStringLiteral("relatedFailuresTitle"))));
    QCOMPARE(page(), grid);
    QVERIFY(!m_package->selection()->isProductSelected());

    // The dialog closes itself after 15 s.
    QObject *timer = dialog->findChild<QObject *>(QStringLiteral("productNotAvailableTimer"));
    QCOMPARE(timer->property("interval").toInt(), 15000);
    QVERIFY(timer->property("running").toBool());
    timer->setProperty("interval", 50);
    QMetaObject::invokeMethod(timer, "restart");
    QTRY_VERIFY(!dialogShown());
    timer->setProperty("interval", 15000);
    for (Failure *failure : qAsConst(active))
        failure->setLastEmailTime(QDateTime());
}

void TestGrids::directSelectionBuysAtOnce()
{
    QVERIFY(showGrid(GridConfigurations::DirectSelection));
    QQuickItem *grid = page();
    int const row = GridConfigurations::SellableDirectRow;
    Product *beverage = productOf(GridConfigurations::DirectSelection, row);
    QVERIFY2(beverage->isValid(), qPrintable(beverage->isInvalidString()));
    beverage->setIsAvailable(true);
    QVERIFY(beverage->customizationAvailable());
    // Its price is nothing: the purchase is authorised at once.
    QSignalSpy authorised(payment(), &Payment::preAuthorizeVendFinished);
    // The simulated board dispenses it at a tenth of its delays.
    TimerScale::setFactor(0.1);
    QVERIFY(tapCell(grid, row));
    // Bought at once: selected and dispensed without the product page although it has customisations.
    QCOMPARE(m_package->selection()->selectedProduct(), beverage);
    QVERIFY(m_package->waitForPage(QStringLiteral("Dispensing"), 20000));
    QCOMPARE(m_package->pageNames(),
        QStringList({ QStringLiteral("RootCategories"), QStringLiteral("ProductList"), QStringLiteral("Dispensing") }));
    QCOMPARE(authorised.count(), 1);
    QVERIFY(authorised.first().first().toBool());
    QVERIFY(!dialogShown());
    // The machine dispenses it; the case ends with the selection reset.
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress() && !m_package->root().machine()->isErogating(), 60000);
    TimerScale::setFactor(1);
    m_package->selection()->resetSelectedProduct();
    QTRY_COMPARE_WITH_TIMEOUT(m_package->selection()->currentState(), UserSelectionManager::BeverageState, 60000);
}

void TestGrids::unavailableProductListsItsFailures_data()
{
    QTest::addColumn<bool>("informed");

    QTest::newRow("technician not informed") << false;
    QTest::newRow("technician informed") << true;
}

// A user-visible failure the beverage can suffer from is listed in its dialog in place of why it is not valid,
// with the technician's e-mail said.
void TestGrids::unavailableProductListsItsFailures()
{
    QFETCH(bool, informed);

    Machine *machine = m_package->root().machine();
    auto *beverage
        = qobject_cast<Beverage *>(productOf(GridConfigurations::ColdProducts, GridConfigurations::SellableColdRow));
    QVERIFY(beverage);
    Failure *related = nullptr;
    for (FailureCommonList::FailureID id : beverage->possibleFailures()) {
        Failure *failure = machine->failure(id);
        if (failure && failure->isShowToUser()) {
            related = failure;
            break;
        }
    }
    QVERIFY(related);
    QVERIFY(showGrid(GridConfigurations::ColdProducts));
    QQuickItem *grid = page();
    QDateTime const now = QDateTime::currentDateTime();
    related->setLastFailureTime(now);
    related->setLastEmailTime(informed ? now.addSecs(1) : QDateTime());
    machine->setFailure(related->id(), 1);
    auto clear = qScopeGuard([machine, related] { machine->setFailure(related->id(), 0); });
    RootWindowFixture::call(grid, "openNotAvailableDialog", { QVariant::fromValue<QObject *>(beverage) });

    QTRY_VERIFY(dialogShown());
    QQuickItem *dialog = productDialog();
    QVERIFY(RootWindowFixture::isShown(childNamed(dialog, QStringLiteral("relatedFailuresTitle"))));
    QCOMPARE(textOf(dialog, QStringLiteral("relatedFailuresTitle")), QStringLiteral("Related failure list:"));
    QVERIFY(!RootWindowFixture::isShown(childNamed(dialog, QStringLiteral("productInvalidTitle"))));
    QString const line
        = related->translatedName() + (informed ? QStringLiteral(" - Technician already informed") : QString());
    QVERIFY2(dialog->property("relatedFailures").toStringList().contains(line),
        qPrintable(dialog->property("relatedFailures").toStringList().join(" / ")));
}

void TestGrids::productPagePushed()
{
    // A beverage with customisations outside direct selection opens the product page.
    Product *product = nullptr;
    int row = 0;
    ListModel *model = category(GridConfigurations::ElevenProducts)->displayedProductsModel();
    for (; row < 8; ++row) {
        product = qobject_cast<Product *>(model->get(row));
        if (product->productType() == Product::BeverageType && product->customizationAvailable())
            break;
    }
    QVERIFY(row < 8);
    product->setIsAvailable(true);
    QVERIFY(showGrid(GridConfigurations::ElevenProducts));
    QVERIFY(tapCell(page(), row));
    QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
    QCOMPARE(m_package->stackDepth(), 3);
}

void TestGrids::filterPage()
{
    ListModel *products = m_package->root().guiManager()->userSelectionModule()->noDirectSelectionProductsModel();
    QVERIFY(openCategory(GridConfigurations::Filter, QString()));
    QQuickItem *filters = page();
    QQuickItem *grid = inPage(QStringLiteral("filterGrid"));
    QQuickItem *button = inPage(QStringLiteral("filterResultsButton"));
    // Without a ticked filter every product outside direct selection is a result.
    QCOMPARE(textOf(filters, QStringLiteral("filterButtonTitle")), QStringLiteral("FILTER"));
    QCOMPARE(
        textOf(filters, QStringLiteral("filterResultsText")), QStringLiteral("Results: %1").arg(products->count()));
    // Displayed filters only, by position: the second bit's filter first.
    QList<QQuickItem *> cellsShown = shownCells(grid);
    QCOMPARE(cellsShown.size(), 3);
    auto filterOf = [&](int cell) { return valueOf(cellsShown.at(cell), "item").value<ProductFilter *>(); };
    QCOMPARE(filterOf(0)->property(), GridConfigurations::SecondFilterBit);
    QCOMPARE(filterOf(1)->property(), GridConfigurations::FirstFilterBit);
    QCOMPARE(filterOf(2)->property(), GridConfigurations::UnavailableFilterBit);

    QVERIFY(m_package->click(cellsShown.at(1)));
    QVERIFY(filterOf(1)->checked());
    QTRY_COMPARE(textOf(filters, QStringLiteral("filterResultsText")),
        QStringLiteral("Results: %1").arg(GridConfigurations::FirstBitProducts));
    QVERIFY(m_package->click(cellsShown.at(0)));
    QTRY_COMPARE(textOf(filters, QStringLiteral("filterResultsText")),
        QStringLiteral("Results: %1").arg(GridConfigurations::BothBitsProducts));
    // Untick again.
    QVERIFY(m_package->click(cellsShown.at(0)));
    QVERIFY(!filterOf(0)->checked());
    QTRY_COMPARE(textOf(filters, QStringLiteral("filterResultsText")),
        QStringLiteral("Results: %1").arg(GridConfigurations::FirstBitProducts));

    // A filter that is not available says so and stays off.
    QVERIFY(m_package->click(cellsShown.at(2)));
    QCOMPARE(m_package->root().guiManager()->property("toastText").toString(), QStringLiteral("Filter not available"));
    QVERIFY(!filterOf(2)->checked());

    // The results in a product grid of two by four; a tap selects the product from the products model.
    QVERIFY(m_package->click(button));
    QVERIFY(m_package->waitForPage(QStringLiteral("ProductList")));
    QQuickItem *results = page();
    QCOMPARE(results->property("useProductsModel").toBool(), true);
    QCOMPARE(results->property("rowCount").toInt(), 4);
    QCOMPARE(results->property("colCount").toInt(), 2);
    QList<QQuickItem *> const found = shownCells(results);
    QCOMPARE(found.size(), GridConfigurations::FirstBitProducts);
    for (QQuickItem *cell : found) {
        auto *product = valueOf(cell, "item").value<Product *>();
        QVERIFY(product->productAttributeRole() & (1 << GridConfigurations::FirstFilterBit));
    }
    auto *second = valueOf(found.at(1), "item").value<Product *>();
    second->setIsAvailable(true);
    QVERIFY(m_package->click(found.at(1)));
    if (second->customizationAvailable())
        QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
    QVERIFY(!dialogShown());
    m_package->callStack("popToInitialItem");
    QVERIFY(m_package->waitForPage(QStringLiteral("RootCategories")));

    // Leaving the filter page unticks every filter.
    ListModel *all = m_package->configuration()->productFilters();
    for (int f = 0; f < all->count(); ++f)
        QVERIFY(!qobject_cast<ProductFilter *>(all->get(f))->checked());
}

void TestGrids::emptyCategory()
{
    // The product grid of a category that shows nothing.
    Category *shown = category(GridConfigurations::TenProducts);
    QList<Product *> products;
    for (int row = 0; row < shown->displayedProductsModel()->count(); ++row)
        products << productOf(GridConfigurations::TenProducts, row);
    QList<int> const ids = shown->productsId();
    m_package->selection()->setCurrentCategory(shown);
    shown->clearIds();
    shown->setDisplayedProducts({});
    evaluate(m_package->shell(), QStringLiteral("stack.push({ item: productsListComponent, immediate: true })"));
    QVERIFY(m_package->waitForPage(QStringLiteral("ProductList")));
    QVERIFY(shownInPage(QStringLiteral("emptyCategoryText")));
    QCOMPARE(textOf(page(), QStringLiteral("emptyCategoryText")),
        QStringLiteral("This category is empty.\nAll products are unavailable or the machine is out of order."));
    QVERIFY(shownCells(page()).isEmpty());
    // Products coming back fill the grid.
    for (int id : ids)
        shown->addProductId(id);
    shown->setDisplayedProducts(products);
    QTRY_COMPARE(shownCells(page()).size(), products.size());
    QVERIFY(!shownInPage(QStringLiteral("emptyCategoryText")));
}

void TestGrids::snackAndCoffeeToGoRolesByName()
{
    // A delegate binding by role name reads the snack's and the coffee-to-go product's members alike.
    ListModel *model = category(GridConfigurations::ColdProducts)->displayedProductsModel();
    QQmlEngine *engine = qmlEngine(m_package->shell());
    struct Expected
    {
        int row;
        int planogramId;
        QString code;
        QString barCode;
        QUrl nutritionalImage;
    };
    auto *snack = qobject_cast<Snack *>(model->get(0));
    auto *cup = qobject_cast<CoffeeToGoProduct *>(model->get(4));
    QVERIFY(snack && cup);
    QQmlComponent list(engine);
    list.setData(
        "import QtQuick 2.15\n"
        "Item {\n"
        "    property var source: null\n"
        "    property var rows: []\n"
        "    Repeater {\n"
        "        model: source\n"
        "        Item {\n"
        "            Component.onCompleted: {\n"
        "                var r = rows\n"
        "                r[index] = [model.planogramId, model.code, model.barCode, String(model.nutritionalImage)]\n"
        "                rows = r\n"
        "            }\n"
        "        }\n"
        "    }\n"
        "}\n",
        QUrl());
    std::unique_ptr<QObject> reader(list.create(qmlContext(m_package->shell())));
    QVERIFY2(reader, qPrintable(list.errorString()));
    reader->setProperty("source", QVariant::fromValue<QObject *>(model));
    QVariantList const rows = reader->property("rows").toList();
    QCOMPARE(rows.size(), model->count());
    for (Expected const &expected :
        { Expected { 0, snack->planogramId(), snack->code(), snack->barCode(), snack->nutritionalImage() },
            Expected { 4, cup->planogramId(), cup->code(), cup->barCode(), cup->nutritionalImage() } }) {
        QVariantList const values = rows.at(expected.row).toList();
        QCOMPARE(values.value(0).toInt(), expected.planogramId);
        QCOMPARE(values.value(1).toString(), expected.code);
        QCOMPARE(values.value(2).toString(), expected.barCode);
        QCOMPARE(values.value(3).toString(), expected.nutritionalImage.toString());
    }
    QVERIFY(!snack->barCode().isEmpty());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestGrids)
#include "tst_grids.moc"
