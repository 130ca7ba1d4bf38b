/*
 * Adds test products to the configuration, opens the package's dispensing page for one of them and
 * lets a test read, change and drive that page. open() first returns the stack to its first page
 * through close(), then selects the product and pushes the page. Access to the page goes through
 * page(), which is null unless the dispensing page is on top, so at other times property(), call()
 * and evaluate() give an invalid value. emitSignals() plays the machine's part by emitting its
 * signals in a chosen order.
 */
#include "DispensingPageDriver.h"

#include "CustomerPackageFixture.h"
#include "PaidBeverageFixture.h"
#include "QmlEvaluate.h"
#include "RecipeFixture.h"

#include "configuration/Configuration.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "recipes/InstantPreparationStep.h"
#include "userselection/UserSelectionManager.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QUrl>

namespace {

// Bounds each wait separately: close() has two and open() adds a third, so open() can take up to
// 30 s.
constexpr int PageWaitMs = 10000;

QString const DispensingName = QStringLiteral("Dispensing");

// The fields common to all kinds are set before addProduct(), so the configuration receives a
// product that already has its id, name and pictures.
template <typename Kind> Kind *made(Configuration *configuration, int dbId, QString const &name)
{
    auto *product = new Kind(configuration);
    product->setName(name);
    product->setDbId(dbId);
    QUrl const picture(QStringLiteral("qrc:/view/images/dispensing/takeColdProduct.png"));
    product->setImage(picture);
    product->setDispensingImage(picture);
    product->setIsAvailable(true);
    configuration->addProduct(product);
    return product;
}

QVariant evaluated(QObject *scope, QString const &expression)
{
    // The scope object lets an expression name the object's own properties without a qualifier. An
    // object without a QML context gives an invalid value.
    QQmlContext *context = qmlContext(scope);
    return context ? evaluateQml(context, expression, scope) : QVariant();
}

} // namespace

DispensingPageDriver::DispensingPageDriver(CustomerPackageFixture &package)
    : m_package(package)
{
}

Machine *DispensingPageDriver::machine() const { return m_package.root().machine(); }

Configuration *DispensingPageDriver::configuration() const { return m_package.configuration(); }

Beverage *DispensingPageDriver::addBeverage(int dbId, QString const &name, int price)
{
    // The pump and the recipe are handed on as raw pointers while the driver owns them, so the
    // driver must outlive the use of the beverage. It holds one of each: a second call replaces
    // those of the earlier beverage.
    m_pump = makeTestPump(InputsOutputs::Instant1Pump);
    m_recipe = std::make_unique<Recipe>();
    m_recipe->setDbId(dbId + 50);
    m_recipe->setName(name);
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(m_pump.get()));
    step->setDescription(QStringLiteral("instant"));
    step->setWater(100, 10);
    m_recipe->addPreparationStep(step);
    Beverage *beverage = made<Beverage>(configuration(), dbId, name);
    // The last two digits of the id: 9012 gives item number 12, and its recipe above gets id 9062.
    // Ids that differ only in the hundreds share an item number.
    beverage->setItemNumber(dbId % 100);
    beverage->setRecipe(m_recipe.get());
    PaidBeverageFixture::setPrice(*beverage, price);
    // Set again after recipe and price, so the beverage ends up available whatever those setters
    // do.
    beverage->setIsAvailable(true);
    return beverage;
}

Snack *DispensingPageDriver::addSnack(int dbId, QString const &name)
{
    return made<Snack>(configuration(), dbId, name);
}

CoffeeToGoProduct *DispensingPageDriver::addCoffeeToGo(int dbId, QString const &name, bool lid)
{
    CoffeeToGoProduct *product = made<CoffeeToGoProduct>(configuration(), dbId, name);
    product->setIsLid(lid);
    return product;
}

Promotion *DispensingPageDriver::addPromotion(int dbId, QString const &name, QList<Product *> const &products)
{
    Promotion *promotion = made<Promotion>(configuration(), dbId, name);
    // A type change clears the ids after it: types first.
    auto setters
        = { &Promotion::setFirstProductType, &Promotion::setSecondProductType, &Promotion::setThirdProductType };
    int index = 0;
    // QList::value() gives null past the end of the list. With two products the third type is left
    // as it was and the third id below becomes productIdNotFound().
    for (auto setter : setters) {
        if (Product const *product = products.value(index++))
            (promotion->*setter)(product->productType());
    }
    promotion->setFirstProductId(products.value(0) ? products.value(0)->dbId() : Product::productIdNotFound());
    promotion->setSecondProductId(products.value(1) ? products.value(1)->dbId() : Product::productIdNotFound());
    promotion->setThirdProductId(products.value(2) ? products.value(2)->dbId() : Product::productIdNotFound());
    return promotion;
}

QQuickItem *DispensingPageDriver::open(Product *product)
{
    if (!close())
        return nullptr;
    // The manager's own dispensing of a promotion's further products stays out: they are unavailable while it
    // makes its list.
    QList<Product *> parts;
    if (auto *promotion = qobject_cast<Promotion *>(product)) {
        for (int id : { promotion->firstProductId(), promotion->secondProductId(), promotion->thirdProductId() }) {
            Product *part = configuration()->productAccessor()->productById(id);
            // Only parts that are available now are switched off and remembered, so one that was
            // unavailable before stays so afterwards. A product named twice in the promotion is
            // remembered once, because it is already off the second time.
            if (part && part->isAvailable()) {
                part->setIsAvailable(false);
                parts << part;
            }
        }
    }
    // Selected while the parts are off; they are switched on again before the page is pushed, so
    // the page finds them available.
    m_package.selection()->setSelectedProduct(product);
    for (Product *part : parts)
        part->setIsAvailable(true);
    // Evaluated in the shell's context, where the ids stack and dispensingComponent resolve.
    evaluateInShell(QStringLiteral("stack.pushSafe(dispensingComponent)"));
    if (!m_package.waitForPage(DispensingName, PageWaitMs))
        return nullptr;
    return page();
}

QQuickItem *DispensingPageDriver::page() const
{
    QQuickItem *top = m_package.currentPage();
    return top && top->objectName() == DispensingName ? top : nullptr;
}

bool DispensingPageDriver::close()
{
    // The stack must stand still before it is popped; if a transition does not end in time,
    // nothing is changed.
    if (!m_package.waitForIdleStack(PageWaitMs))
        return false;
    if (m_package.stackDepth() > 1)
        m_package.callStack("popToInitialItem");
    // Done even when no page had to be popped, so a selection made without opening a page is
    // dropped too.
    m_package.selection()->resetSelectedProduct();
    return QTest::qWaitFor([this] { return onFirstPage(); }, PageWaitMs);
}

// Exactly one page: without a shell the depth is 0, so close() then times out and returns false.
bool DispensingPageDriver::onFirstPage() const { return m_package.stackDepth() == 1 && !m_package.stackBusy(); }

QVariant DispensingPageDriver::property(char const *name) const
{
    QQuickItem *dispensing = page();
    return dispensing ? dispensing->property(name) : QVariant();
}

void DispensingPageDriver::setProperty(char const *name, QVariant const &value) const
{
    // Without the dispensing page on top the write is silently dropped, so a test should make sure
    // that open() succeeded.
    if (QQuickItem *dispensing = page())
        dispensing->setProperty(name, value);
}

QVariant DispensingPageDriver::call(char const *function, QVariantList const &arguments) const
{
    QQuickItem *dispensing = page();
    return dispensing ? RootWindowFixture::call(dispensing, function, arguments) : QVariant();
}

QQuickItem *DispensingPageDriver::item(QString const &objectName) const
{
    return RootWindowFixture::itemIn(page(), objectName);
}

bool DispensingPageDriver::isShown(QString const &objectName) const
{
    return RootWindowFixture::isShown(item(objectName));
}

QVariant DispensingPageDriver::evaluate(QString const &expression) const
{
    QQuickItem *dispensing = page();
    return dispensing ? evaluated(dispensing, expression) : QVariant();
}

QVariant DispensingPageDriver::evaluateInShell(QString const &expression) const
{
    return evaluated(m_package.shell(), expression);
}

bool DispensingPageDriver::emitSignals(QStringList const &steps) const
{
    // Steps are emitted in list order and an unknown word ends the run: "start" followed by a
    // misspelt step has already emitted erogationStarted() when false is returned. An empty list
    // gives true.
    Machine *hub = machine();
    for (QString const &step : steps) {
        if (step == QLatin1String("start"))
            emit hub->erogationStarted();
        else if (step == QLatin1String("take"))
            emit hub->erogationTakeCup();
        else if (step == QLatin1String("done"))
            emit hub->erogationDone();
        else if (step == QLatin1String("removed"))
            emit hub->erogationDoneCupRemoved();
        else if (step == QLatin1String("stop"))
            emit hub->erogationStopped();
        else if (step == QLatin1String("fail"))
            emit hub->showErogationFailed();
        else if (step == QLatin1String("cold"))
            emit hub->resetSelectedColdProduct();
        else if (step == QLatin1String("outOfService"))
            emit hub->outOfService(true);
        else
            return false;
        // Lets the page handle queued work from one signal before the next is emitted, so the
        // steps do not run together.
        RootWindowFixture::processEvents();
    }
    return true;
}
