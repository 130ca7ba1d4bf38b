/*
 * Checks the extras a beverage can be sold with: how they occupy its six slots, and how active
 * ones add to prices, lines, menu ids and syrup steps. The tests own the items and the beverage
 * only refers to them, so an item may vanish while it sits in a slot, and the slot then reads as
 * empty. Placing an item also connects its signals to the beverage, which is how an item's price
 * change or activation reaches the beverage's own listeners. Queries walk the slots in position
 * order, not in the order the items were added. The last test reads the same slots from QML.
 */
#include "BeverageFixture.h"
#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "TestCoffeeToGo.h"

#include "LogManager.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "machine/Machine.h"
#include "product/CTGUpsellingItem.h"
#include "product/SyrupUpsellingItem.h"
#include "recipes/SyrupPreparationStep.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml>

#include <memory>

namespace {

// Keeps empty slots as null entries, so a comparison checks positions as well as items.
QList<AbstractUpsellingItem *> layoutItems(Beverage const &beverage)
{
    QList<AbstractUpsellingItem *> items;
    for (Beverage::UpsellingLayoutItem const &slot : beverage.upsellingsLayout())
        items.append(slot.item.data());
    return items;
}

// Turns guarded pointers into raw ones so that a list can be compared with plain addresses. An
// item destroyed meanwhile would appear as null.
QList<AbstractUpsellingItem *> plain(QList<QPointer<AbstractUpsellingItem>> const &list)
{
    QList<AbstractUpsellingItem *> items;
    for (QPointer<AbstractUpsellingItem> const &item : list)
        items.append(item.data());
    return items;
}

// The caller keeps ownership and passes get() to the beverage. The first id identifies the item
// when it is removed by item; the second is the product id used for lids and menu ids.
std::unique_ptr<CTGUpsellingItem> coffeeToGo(int dbId, int productId)
{
    auto item = std::make_unique<CTGUpsellingItem>();
    item->setDbId(dbId);
    item->setProductId(productId);
    return item;
}

} // namespace

class tst_BeverageUpselling : public QObject
{
    Q_OBJECT

private slots:
    void slotMoves();
    void slotRefusals();
    void slotRemovals();
    void queries();
    void menuIds();
    void syrupSteps();
    void priceContributions();
    void lineTrimming();
    void jugPrice_data();
    void jugPrice();
    void multipleProducts();
    void upsellingListInQml();
};

// Follows one item through adding, repeating, moving and being replaced. The change signal comes
// once per real change: 1 after adding, still 1 after repeating the same place, 2 after the move
// and 3 after the replacement.
void tst_BeverageUpselling::slotMoves()
{
    Beverage beverage;
    auto item = coffeeToGo(1, 5);
    auto other = coffeeToGo(2, 6);
    QSignalSpy changes(&beverage, &Beverage::upsellingChanged);
    QSignalSpy data(&beverage, &AbstractListItem::dataChanged);
    beverage.addUpsellingItem(item.get(), 2);
    QCOMPARE(changes.count(), 1);
    // Takes the arguments of the first dataChanged emission; the role list is how a model's view
    // learns what to read again.
    QCOMPARE(data.takeFirst(), QVariantList { int(Product::DbIdRole) });

    // The same place again changes nothing; another place moves it.
    beverage.addUpsellingItem(item.get(), 2);
    QCOMPARE(changes.count(), 1);
    beverage.addUpsellingItem(item.get(), 4);
    QCOMPARE(layoutItems(beverage),
        (QList<AbstractUpsellingItem *> { nullptr, nullptr, nullptr, nullptr, item.get(), nullptr }));
    // The stored position has to agree with the index in the layout after a move.
    QCOMPARE(beverage.upsellingsLayout().at(4).position, 4);

    // Another item takes the place over.
    beverage.addUpsellingItem(other.get(), 4);
    QCOMPARE(layoutItems(beverage).at(4), other.get());
    QCOMPARE(changes.count(), 3);

    // The item's price changes are the beverage's.
    QSignalSpy prices(&beverage, &Product::priceChanged);
    other->emitPriceChanged();
    QCOMPARE(prices.count(), 1);
}

// The valid positions are 0 to 5, so 6 and -1 are the nearest values outside. The null item is
// tried at a valid position, so that its refusal cannot be due to the place.
void tst_BeverageUpselling::slotRefusals()
{
    Beverage beverage;
    auto item = coffeeToGo(1, 5);
    QSignalSpy changes(&beverage, &Beverage::upsellingChanged);
    LogCatcher catcher;
    beverage.addUpsellingItem(item.get(), 6);
    beverage.addUpsellingItem(item.get(), -1);
    beverage.addUpsellingItem(nullptr, 1);
    QVERIFY(changes.isEmpty());
    QVERIFY(beverage.initializedUpsellings().isEmpty());
    QCOMPARE(catcher.count(QStringLiteral("void Beverage::addUpsellingItem(AbstractUpsellingItem*, int) Invalid "
                                          "position set for upselling item : 6"),
                 LogLevel::Error),
        1);
    QCOMPARE(catcher.count(QStringLiteral("Invalid position set for upselling item : -1"), LogLevel::Error), 1);
}

// Removes items by place, by item, by destruction and all at once. They differ in their signals:
// by place emits once for an occupied slot, by item emits nothing, and the reset emits once.
void tst_BeverageUpselling::slotRemovals()
{
    Beverage beverage;
    auto first = coffeeToGo(1, 5);
    auto second = coffeeToGo(2, 6);
    auto third = coffeeToGo(3, 7);
    beverage.addUpsellingItem(first.get(), 0);
    beverage.addUpsellingItem(second.get(), 1);
    beverage.addUpsellingItem(third.get(), 2);
    QSignalSpy changes(&beverage, &Beverage::upsellingChanged);
    QSignalSpy prices(&beverage, &Product::priceChanged);

    // By place: the item is let go, with its connections.
    beverage.deleteUpsellingItem(1);
    QCOMPARE(changes.count(), 1);
    // The released item still exists and still emits, so silence on the beverage's side proves
    // that the connection was cut and not merely that the slot was cleared.
    second->emitPriceChanged();
    QVERIFY(prices.isEmpty());
    // Place 1 is already empty and place 9 does not exist; both are ignored without a signal.
    beverage.deleteUpsellingItem(1);
    beverage.deleteUpsellingItem(9);
    QCOMPARE(changes.count(), 1);

    // By item: the slot of the same database id empties silently.
    CTGUpsellingItem sameId;
    // This is a different object from the one in the slot and only shares database id 3, so
    // removal compares ids and not addresses.
    sameId.setDbId(3);
    beverage.deleteUpsellingItem(&sameId);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(plain(beverage.initializedUpsellings()), QList<AbstractUpsellingItem *> { first.get() });

    // A destroyed item leaves its slot empty by itself.
    first.reset();
    QVERIFY(beverage.initializedUpsellings().isEmpty());
    QCOMPARE(beverage.upsellingsLayout().count(), 6);

    beverage.addUpsellingItem(third.get(), 5);
    beverage.resetUpsellingList();
    QVERIFY(beverage.initializedUpsellings().isEmpty());
    // After the first removal the count was 1; adding the third item again makes 2 and the reset
    // makes 3.
    QCOMPARE(changes.count(), 3);
}

// The items are added with gaps, and vanilla is switched on before caramel, so an expected list in
// slot order could not come from the order of activation.
void tst_BeverageUpselling::queries()
{
    Beverage beverage;
    auto lid = coffeeToGo(1, 17);
    auto cookie = coffeeToGo(2, 18);
    SyrupUpsellingItem vanilla;
    SyrupUpsellingItem caramel;
    beverage.addUpsellingItem(&caramel, 0);
    beverage.addUpsellingItem(lid.get(), 1);
    beverage.addUpsellingItem(&vanilla, 3);
    beverage.addUpsellingItem(cookie.get(), 5);
    QVERIFY(beverage.activeUpsellings().isEmpty());
    QVERIFY(!beverage.hasSyrupUpselling());

    vanilla.setIsActive(true);
    caramel.setIsActive(true);
    cookie->setIsActive(true);
    QCOMPARE(beverage.activeUpsellings(), (QList<AbstractUpsellingItem *> { &caramel, &vanilla, cookie.get() }));
    QCOMPARE(beverage.activeSyrupUpsellings(), (QList<SyrupUpsellingItem *> { &caramel, &vanilla }));
    QVERIFY(beverage.hasSyrupUpselling());

    // A beverage that dispenses lid 17 does not offer it again.
    QCOMPARE(plain(beverage.upsellings(true)).count(), 4);
    beverage.setDispenseLid(true);
    beverage.setLidId(17);
    QCOMPARE(plain(beverage.upsellings(true)), (QList<AbstractUpsellingItem *> { &caramel, &vanilla, cookie.get() }));
    QCOMPARE(plain(beverage.upsellings(false)).count(), 4);
    QVERIFY(!beverage.isValidUpselling(lid.get()));
    // A null item counts as valid, since only an item that repeats the dispensed lid is turned
    // down.
    QVERIFY(beverage.isValidUpselling(nullptr));

    beverage.deactivateUpsellings();
    QVERIFY(beverage.activeUpsellings().isEmpty());
    QVERIFY(!vanilla.isActive());
}

// The ids come from the coffee-to-go items in slot order; the syrup, though active, adds none. The
// argument true limits the extras to the active ones.
void tst_BeverageUpselling::menuIds()
{
    Beverage beverage;
    auto lid = coffeeToGo(1, 17);
    auto cookie = coffeeToGo(2, 18);
    auto muffin = coffeeToGo(3, 19);
    SyrupUpsellingItem vanilla;
    vanilla.setIsActive(true);
    beverage.addUpsellingItem(lid.get(), 0);
    beverage.addUpsellingItem(&vanilla, 1);
    beverage.addUpsellingItem(cookie.get(), 2);
    beverage.addUpsellingItem(muffin.get(), 3);
    muffin->setIsActive(true);
    QCOMPARE(beverage.menuIds(false), (QVector<int> { 17, 18, 19 }));
    QCOMPARE(beverage.menuIds(true), QVector<int> { 19 });

    beverage.setDispenseLid(true);
    // Dispensing a lid adds nothing as long as no lid id is set.
    QCOMPARE(beverage.menuIds(true), QVector<int> { 19 });
    beverage.setLidId(17);
    // With lid 17 dispensed, the extra of the same product leaves its place at the front and 17 is
    // appended once at the end. It is therefore also in the active-only list below, although that
    // extra was never activated.
    QCOMPARE(beverage.menuIds(false), (QVector<int> { 18, 19, 17 }));
    QCOMPARE(beverage.menuIds(true), (QVector<int> { 19, 17 }));
}

// Each active syrup becomes one preparation step, made from its dose and its canister. The slots
// are filled in the order 4, 0, 2, while the steps have to come out by slot: first the one from
// slot 2, then the one from slot 4.
void tst_BeverageUpselling::syrupSteps()
{
    BeverageFixture fixture;
    auto pump = makeTestPump(InputsOutputs::Liquid1Pump);
    auto vanilla
        = makeTestCanister(Canister::SyrupVanillaCanister, InputsOutputs::IOSoluble1Output, 100, Canister::SyrupGroup);
    vanilla->setPump(pump.get());
    vanilla->setProductId(77);
    auto caramel
        = makeTestCanister(Canister::SyrupCaramelCanister, InputsOutputs::IOSoluble2Output, 100, Canister::SyrupGroup);
    SyrupUpsellingItem first;
    first.setDose(30);
    first.setCanister(vanilla.get());
    SyrupUpsellingItem second;
    second.setDose(12);
    second.setCanister(caramel.get());
    SyrupUpsellingItem inactive;
    inactive.setDose(5);
    inactive.setCanister(vanilla.get());
    fixture.beverage.addUpsellingItem(&second, 4);
    fixture.beverage.addUpsellingItem(&inactive, 0);
    fixture.beverage.addUpsellingItem(&first, 2);
    QVERIFY(fixture.beverage.createUpsellingSyrupPreparationStep().isEmpty());

    first.setIsActive(true);
    second.setIsActive(true);
    QList<SyrupPreparationStep *> steps = fixture.beverage.createUpsellingSyrupPreparationStep();
    QCOMPARE(steps.count(), 2);
    QCOMPARE(steps.at(0)->pump(), pump.get());
    QCOMPARE(steps.at(0)->water()->dose(), 30);
    // The steps come without a parent, so the caller owns them; this is why the lists are released
    // with qDeleteAll.
    QVERIFY(!steps.at(0)->parent());
    AbstractIngredient const *ingredient = steps.at(0)->ingredients().value(0);
    QVERIFY(ingredient);
    // Canister, canister id and product id are copied from the syrup's canister into the single
    // ingredient, and the dose goes to the step's water.
    QCOMPARE(ingredient->canister(), vanilla.get());
    QCOMPARE(ingredient->canisterId(), Canister::SyrupVanillaCanister);
    QCOMPARE(ingredient->productId(), 77);
    // A canister without a pump gives a step without one, for the recipe's syrup cleaning.
    QVERIFY(!steps.at(1)->pump());
    QCOMPARE(steps.at(1)->water()->dose(), 12);
    qDeleteAll(steps);

    // A destroyed canister gives no step and a warning.
    caramel.reset();
    LogCatcher catcher;
    steps = fixture.beverage.createUpsellingSyrupPreparationStep();
    QCOMPARE(steps.count(), 1);
    QCOMPARE(catcher.count(QStringLiteral("has no canister, no syrup step added"), LogLevel::Warning), 1);
    qDeleteAll(steps);
}

// Extras count only while active, so the total is 100 at first and then 100 + 30 + 15 = 145. Their
// lines add up in the same way: 5 + 3 + 2 = 10.
void tst_BeverageUpselling::priceContributions()
{
    BeverageFixture fixture;
    fixture.payment()->setGeneralProtocol(Payment::GeneralProtocolMdb);
    fixture.setPrice(fixture.beverage, 100, 5);
    auto cookie = coffeeToGo(2, 18);
    SyrupUpsellingItem vanilla;
    fixture.setPrice(*cookie, 30, 3);
    fixture.setPrice(vanilla, 15, 2);
    fixture.beverage.addUpsellingItem(cookie.get(), 0);
    fixture.beverage.addUpsellingItem(&vanilla, 1);
    QCOMPARE(fixture.beverage.totalPrice(), 100);

    QSignalSpy prices(&fixture.beverage, &Product::priceChanged);
    cookie->setIsActive(true);
    vanilla.setIsActive(true);
    // One signal per activation: the beverage passes on the price effect of an item in its slot.
    QCOMPARE(prices.count(), 2);
    QCOMPARE(fixture.beverage.totalPrice(), 145);
    QCOMPARE(fixture.beverage.offlinePrice(), 145);
    QCOMPARE(fixture.beverage.normalVendPrice(), 145);
    QCOMPARE(fixture.beverage.cashlessBasePrice(BeveragePrice::Price::CashLess2), 145);
    // The starting price leaves the extras out.
    QCOMPARE(fixture.beverage.startingPrice(), 100);
    QCOMPARE(fixture.beverage.currentExecutiveLine(), 10);

    // Under FAS the extras' lines are priced with the beverage's, and their activation re-announces discounts.
    fixture.useExecutive(Payment::ExecutiveTypeFAS);
    QCOMPARE(fixture.beverage.totalPrice(), 100);
    QCOMPARE(fixture.beverage.offlinePrice(), 100);
    QSignalSpy discounts(&fixture.beverage, &Product::discountsChanged);
    vanilla.setIsActive(false);
    QCOMPARE(fixture.beverage.totalPrice(), 80);
    QCOMPARE(discounts.count(), 2);
}

// The two extras bring 3 lines each. A negative line means there is none and is left alone; 248 +
// 6 = 254 is cut to 250; 0 is a valid start and becomes 6.
void tst_BeverageUpselling::lineTrimming()
{
    BeverageFixture fixture;
    auto cookie = coffeeToGo(2, 18);
    auto muffin = coffeeToGo(3, 19);
    fixture.setPrice(*cookie, 30, 3);
    fixture.setPrice(*muffin, 30, 3);
    fixture.beverage.addUpsellingItem(cookie.get(), 0);
    fixture.beverage.addUpsellingItem(muffin.get(), 5);
    cookie->setIsActive(true);
    muffin->setIsActive(true);
    int line = -1;
    fixture.beverage.applyLineUpsellingCustomizations(line);
    QCOMPARE(line, -1);
    line = 248;
    fixture.beverage.applyLineUpsellingCustomizations(line);
    QCOMPARE(line, 250);
    line = 0;
    fixture.beverage.applyLineUpsellingCustomizations(line);
    QCOMPARE(line, 6);
}

// In all the rows the jug is activated with 4 cycles, so a 0 comes from the one condition that row
// takes away.
void tst_BeverageUpselling::jugPrice_data()
{
    QTest::addColumn<bool>("hasRecipe");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("freeSingleVend");
    QTest::addColumn<bool>("currencyBefore");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("four cycles") << true << true << false << false << 600 << "6.00 EUR";
    QTest::newRow("currency first") << true << true << false << true << 600 << "$ 6.00";
    QTest::newRow("jug disabled") << true << false << false << false << 0 << "0.00 EUR";
    QTest::newRow("free single vend") << true << true << true << false << 0 << "0.00 EUR";
    QTest::newRow("no recipe") << false << true << false << false << 0 << "0.00 EUR";
}

// The jug price is the single price times the cycles, 150 x 4 = 600, or 0 when the jug does not
// apply. The text is formed from the same amount, with the currency where its settings place it.
void tst_BeverageUpselling::jugPrice()
{
    QFETCH(bool, hasRecipe);
    QFETCH(bool, enabled);
    QFETCH(bool, freeSingleVend);
    QFETCH(bool, currencyBefore);
    BeverageFixture fixture;
    fixture.setPrice(fixture.beverage, 150);
    // The dollar's row puts the symbol in front.
    if (currencyBefore)
        fixture.payment()->setCurrency(QStringLiteral("$"));
    fixture.payment()->setFreeVendSingleVend(freeSingleVend);
    if (!hasRecipe)
        fixture.beverage.deleteRecipe();
    fixture.beverage.setJugEnabled(enabled);
    fixture.beverage.setJugActivated(true);
    fixture.beverage.setCurrentNumberOfCycles(4);
    QTEST(fixture.beverage.totalJugPrice(), "expected");
    QTEST(fixture.beverage.jugPriceDisplayed(), "text");
    // Reads the text once more through the meta-object property, the way QML does, so getter and
    // property cannot drift apart.
    QTEST(fixture.beverage.property("jugPriceDisplayed").toString(), "text");
}

// A beverage counts as several products when an active coffee-to-go item or a dispensed lid goes
// with it, provided coffee-to-go is running. A syrup is part of the drink and does not count.
void tst_BeverageUpselling::multipleProducts()
{
    BeverageFixture fixture({}, CoreEnvironment::MachineModule | CoreEnvironment::CoffeeToGoModule);
    auto cookie = coffeeToGo(2, 18);
    SyrupUpsellingItem vanilla;
    fixture.beverage.addUpsellingItem(cookie.get(), 0);
    fixture.beverage.addUpsellingItem(&vanilla, 1);
    cookie->setIsActive(true);
    LogManager::instance()->enableModuleDebugging(Log::Global);
    LogCatcher catcher;
    // The cookie is already active here, so the false result is due to coffee-to-go not having
    // been activated yet; the debug message confirms that reason.
    QVERIFY(!fixture.beverage.hasMultipleProducts());
    LogManager::instance()->disableModuleDebugging(Log::Global);
    QCOMPARE(catcher.count(QStringLiteral("virtual bool Beverage::hasMultipleProducts() const Machine is not "
                                          "available or CoffeeToGo module is not active"),
                 LogLevel::Debug),
        1);

    // From here on the local name hides the helper function of the same name, so items have to be
    // created before this line. Enabling, attaching and checking the activation are all done
    // before the next query.
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = fixture.machine()->coffeeToGoManager();
    coffeeToGo->setEnabled(true);
    attachTestCoffeeToGo(coffeeToGo, {}, false);
    coffeeToGo->onCheckCofffeeToGoMachineActivation();
    QVERIFY(fixture.beverage.hasMultipleProducts());
    cookie->setIsActive(false);
    vanilla.setIsActive(true);
    QVERIFY(!fixture.beverage.hasMultipleProducts());
    fixture.beverage.setDispenseLid(true);
    QVERIFY(fixture.beverage.hasMultipleProducts());
}

// Shows that the slot list reaches QML as an array of six, with empty slots as null, and that a
// binding on it is evaluated again when a slot changes.
void tst_BeverageUpselling::upsellingListInQml()
{
    BeverageFixture fixture;
    // The collector sits outside the inner block so that it also hears warnings raised while the
    // engine and its objects are destroyed.
    QmlWarningCollector warnings;
    {
        auto cookie = coffeeToGo(2, 18);
        cookie->setName(QStringLiteral("Cookie"));
        SyrupUpsellingItem vanilla;
        vanilla.setName(QStringLiteral("Vanilla"));
        fixture.beverage.addUpsellingItem(cookie.get(), 1);
        fixture.beverage.addUpsellingItem(&vanilla, 4);
        // The GUI level registers the core's types; the list's element type must be known.
        qmlRegisterUncreatableType<AbstractUpsellingItem>("com.zt", 1, 0, "AbstractUpsellingItem", "owned");
        // The engine is declared after the items, so it is destroyed before them and no binding
        // can outlive what it reads.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("beverage", &fixture.beverage);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property int count: beverage.upsellingList.length
                property string names: {
                    var texts = []
                    for (var i = 0; i < beverage.upsellingList.length; ++i) {
                        var item = beverage.upsellingList[i]
                        texts.push(item === null ? "-" : item.name + ":" + item.type)
                    }
                    return texts.join(",")
                }
            })",
            QUrl("qrc:/Upsellings.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("count").toInt(), 6);
        // Positions 1 and 4 are filled; the number after each name is the item's type, 0 for
        // coffee-to-go and 1 for syrup.
        QCOMPARE(root->property("names").toString(), QStringLiteral("-,Cookie:0,-,-,Vanilla:1,-"));

        // The list follows the slots.
        fixture.beverage.deleteUpsellingItem(1);
        QCOMPARE(root->property("names").toString(), QStringLiteral("-,-,-,-,Vanilla:1,-"));
        // The root goes first, so that emptying the slots no longer triggers its bindings. Garbage
        // collection then drops the engine's remaining wrappers while the items still exist.
        root.reset();
        fixture.beverage.resetUpsellingList();
        engine.collectGarbage();
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(tst_BeverageUpselling)
#include "tst_beverageupselling.moc"
