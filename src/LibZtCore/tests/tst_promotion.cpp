/*
 * Checks Promotion and PromotionManager with Qt Test. A promotion holds three slots, each with a
 * product type and an id, where -1 stands for no product; changing a type clears ids, and an id
 * that another slot holds is refused with a toast. Prices and extra menu ids depend on the first
 * beverage, found by its id in the configuration, so those tests register their products there.
 * Tests that need settings, payment or toasts build a fixture before the promotion they examine,
 * because its constructor reads the hardware settings. The manager tests rely on new promotions
 * entering the model at row 0.
 */
#include "BeverageFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RecipeFixture.h"

#include "HardwareSettings.h"
#include "datamodels/ListModel.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/Snack.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A core environment that keeps the toasts it is asked to show.
class ToastEnvironment : public TestCoreEnvironment
{
    Q_OBJECT

public:
    using TestCoreEnvironment::TestCoreEnvironment;
    // Records the text instead of showing it, so a test can compare both the wording and the
    // number of toasts.
    void displayToast(QString const &text) override { toasts.append(text); }

    // Holds the toasts in call order and is not emptied between steps, so the counts in the tests
    // are running totals.
    QStringList toasts;
};

// Replaces the fixture's factory so that it builds a ToastEnvironment; model and settings are
// handed on unchanged to the inherited constructor.
CoreEnvironmentOptions toastOptions()
{
    CoreEnvironmentOptions options;
    options.create = [](HardwareEnvironment::MachineModel model, TestCoreSettings *settings) {
        return std::make_unique<ToastEnvironment>(model, settings);
    };
    return options;
}

// The static_cast has no runtime check: the fixture must have been built with toastOptions(), or
// the behaviour is undefined. The list is returned by value, so a toast shown later needs a new
// call.
QStringList toastsOf(RecipeFixture const &fixture)
{
    return static_cast<ToastEnvironment *>(fixture.environment())->toasts;
}

// Slot order, first to third, so one QCOMPARE covers all three types and a failure shows which
// slot differs.
QList<int> typesOf(Promotion const &promotion)
{
    return { promotion.firstProductType(), promotion.secondProductType(), promotion.thirdProductType() };
}

QList<int> idsOf(Promotion const &promotion)
{
    return { promotion.firstProductId(), promotion.secondProductId(), promotion.thirdProductId() };
}

// Goes through the setters one by one, so the duplicate check applies to each id against what the
// other slots hold at that moment, including old ids in later slots.
void setIds(Promotion &promotion, int first, int second, int third)
{
    promotion.setFirstProductId(first);
    promotion.setSecondProductId(second);
    promotion.setThirdProductId(third);
}

// Lists the names in row order, which lets the manager tests check insertion order and deletion in
// one comparison.
QStringList namesOf(ListModel const *model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->at(row)->data(Product::NameRole).toString());
    return names;
}

} // namespace

class tst_Promotion : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    // Qt Test calls a slot ending in _data to fill the table, then runs the slot of the same name
    // once per row; it is not a test itself.
    void defaultSecondType_data();
    void defaultSecondType();
    void roles();
    void typeCascade();
    void duplicateProducts();
    void wrongIndex();
    void validProductTypes();
    void containedTypes();
    void subProductAvailability();
    void menuIds();
    void pricesFollowTheFirstBeverage_data();
    void pricesFollowTheFirstBeverage();
    void negativePrices();
    void menuIdsOfTheFirstBeverage();
    void copy();
    void managerAddsAndDuplicates();
    void managerDeletes();
    void managerDuplicateNames();
};

void tst_Promotion::construction()
{
    // No fixture exists here, so these are the defaults without hardware settings: the beverage
    // type, 1, in each slot and no product chosen.
    Promotion promotion;
    QCOMPARE(promotion.productType(), Product::PromotionType);
    QCOMPARE(typesOf(promotion), (QList<int> { 1, 1, 1 }));
    QCOMPARE(idsOf(promotion), (QList<int> { -1, -1, -1 }));
    QCOMPARE(promotion.itemNumberOffset(), 300);
    QVERIFY(promotion.hasMultipleProducts());
    QCOMPARE(promotion.translationRule(), QStringLiteral("$User:Promotions"));
    QVERIFY(!promotion.possibleFailuresContainsThisId(FailureCommonList::FailureNoCups7oz));
}

// The first slot stays a beverage throughout. The other two leave type 1 when exactly one flag is
// set: 2 for snack-and-food, 5 for coffee-to-go. With both or neither, no default is preferred.
void tst_Promotion::defaultSecondType_data()
{
    QTest::addColumn<bool>("snackAndFood");
    QTest::addColumn<bool>("coffeeToGo");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("snack-and-food only") << true << false << QList<int> { 1, 2, 2 };
    QTest::newRow("coffee-to-go only") << false << true << QList<int> { 1, 5, 5 };
    QTest::newRow("both") << true << true << QList<int> { 1, 1, 1 };
    QTest::newRow("neither") << false << false << QList<int> { 1, 1, 1 };
}

void tst_Promotion::defaultSecondType()
{
    QFETCH(bool, snackAndFood);
    QFETCH(bool, coffeeToGo);
    QFETCH(QList<int>, types);
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    // Both flags must be set before the promotions are constructed, because the default types are
    // settled at construction.
    hardwareSettings()->setIsSnackAndFoodMachineSupported(snackAndFood);
    hardwareSettings()->setIsCoffeeToGoMachineSupported(coffeeToGo);
    Promotion promotion;
    QCOMPARE(typesOf(promotion), types);
    // The constructor taking a name and two URLs has to arrive at the same defaults as the plain
    // one.
    Promotion named(QStringLiteral("Menu"), QUrl(), QUrl());
    QCOMPARE(typesOf(named), types);
}

void tst_Promotion::roles()
{
    Promotion promotion;
    QHash<int, QByteArray> const names = promotion.roleNames();
    // 400 and 405 are the two ends of the block of six added roles. The size check also catches a
    // role number that collides with one of Product's, as the hash would then hold fewer than six
    // extra entries.
    QCOMPARE(names.value(400), QByteArray("firstProductId"));
    QCOMPARE(names.value(405), QByteArray("thirdProductType"));
    QCOMPARE(names.size(), Product().roleNames().size() + 6);
    QSignalSpy roles(&promotion, &AbstractListItem::dataChanged);
    QVERIFY(promotion.setData(7, Promotion::PromotionSecondProductIdRole));
    QCOMPARE(promotion.data(Promotion::PromotionSecondProductIdRole).toInt(), 7);
    QVERIFY(promotion.setData(2, Promotion::PromotionThirdProductTypeRole));
    QCOMPARE(promotion.data(Promotion::PromotionThirdProductTypeRole).toInt(), 2);
    // Writing the value already held returns false, so a caller can tell a real change from a
    // repeat.
    QVERIFY(!promotion.setData(2, Promotion::PromotionThirdProductTypeRole));
    QCOMPARE(roles.last().at(0).toInt(), int(Promotion::PromotionThirdProductTypeRole));
    QCOMPARE(promotion.data(Product::NameRole).toString(), QString());
}

void tst_Promotion::typeCascade()
{
    Promotion promotion;
    // The ids are filled in first so that the resets below become visible; from -1 they would
    // prove nothing.
    setIds(promotion, 7, 8, 9);
    QSignalSpy second(&promotion, &Promotion::secondProductTypeChanged);
    // A first type other than beverage is carried into the second and third slots: 1, 1, 1 becomes
    // 5, 5, 5, and ids 7, 8, 9 all fall to -1.
    QVERIFY(promotion.setFirstProductType(Product::CoffeeToGoType));
    QCOMPARE(typesOf(promotion), (QList<int> { 5, 5, 5 }));
    QCOMPARE(idsOf(promotion), (QList<int> { -1, -1, -1 }));
    // The second type goes from 1 to 5 in one step, so its signal fires once despite the cascade.
    QCOMPARE(second.count(), 1);
    QVERIFY(!promotion.setFirstProductType(Product::CoffeeToGoType));

    // Back to a beverage: only the first product changes.
    setIds(promotion, 7, 8, 9);
    QVERIFY(promotion.setFirstProductType(Product::BeverageType));
    QCOMPARE(typesOf(promotion), (QList<int> { 1, 5, 5 }));
    QCOMPARE(idsOf(promotion), (QList<int> { -1, 8, 9 }));

    // The second type carries the third.
    QVERIFY(promotion.setSecondProductType(Product::SnackType));
    QCOMPARE(typesOf(promotion), (QList<int> { 1, 2, 2 }));
    QCOMPARE(idsOf(promotion), (QList<int> { -1, -1, -1 }));
    // A new id is needed because the cascade has just cleared the slot. Changing the third type
    // from 2 to 1 must then drop id 4, which belonged to the old type.
    promotion.setThirdProductId(4);
    QVERIFY(promotion.setThirdProductType(Product::BeverageType));
    QCOMPARE(promotion.thirdProductId(), -1);
}

void tst_Promotion::duplicateProducts()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule, toastOptions());
    Promotion promotion;
    promotion.setFirstProductId(7);
    // Id 7 is taken by the first slot, so the second ends at -1 and one toast is shown.
    promotion.setSecondProductId(7);
    QCOMPARE(idsOf(promotion), (QList<int> { 7, -1, -1 }));
    QCOMPARE(toastsOf(fixture), QStringList { "Product already in use, please select another one" });
    // No id twice is fine, and -1 may repeat.
    promotion.setSecondProductId(8);
    QVERIFY(promotion.validateProductIdChange(1));
    QVERIFY(promotion.validateProductIdChange(2));
    QCOMPARE(toastsOf(fixture).size(), 1);
    // The third slot is compared with the first as well as with its neighbour: 7 clashes across 8,
    // is reset to -1 and raises the second toast.
    promotion.setThirdProductId(7);
    QCOMPARE(idsOf(promotion), (QList<int> { 7, 8, -1 }));
    QCOMPARE(toastsOf(fixture).size(), 2);
}

void tst_Promotion::wrongIndex()
{
    Promotion promotion;
    // The catcher must exist before the calls, as it can collect just the messages logged during
    // its lifetime. Indices 3 and -1 lie directly beyond the slots 0 to 2, and each one logs the
    // message once.
    LogCatcher log;
    QVERIFY(!promotion.validateProductIdChange(3));
    QVERIFY(!promotion.validateProductIdChange(-1));
    QCOMPARE(log.count(QStringLiteral("Promotion::validateProductIdChange was called with wrong index")), 2);
}

void tst_Promotion::validProductTypes()
{
    // Built and asked before the fixture exists: with no environment there is no configuration to
    // look products up in, and the answer is false.
    Promotion outside;
    QVERIFY(!outside.validProductTypes());

    RecipeFixture fixture(CoreEnvironment::NoCoreModule, toastOptions());
    Configuration *configuration = fixture.configuration();
    Snack snack;
    snack.setDbId(9);
    configuration->addProduct(&snack);
    Promotion promotion;
    // This sets the third type to snack too, so id 42 below is an unknown snack and id 3 an
    // unknown beverage. Unknown ids do not make the promotion invalid.
    promotion.setSecondProductType(Product::SnackType);
    setIds(promotion, 3, 9, 42);
    // Id 3 and 42 name no product; id 9 is the snack it should be.
    QVERIFY(promotion.validProductTypes());
    QVERIFY(toastsOf(fixture).isEmpty());
    promotion.setThirdProductId(9);
    QCOMPARE(promotion.thirdProductId(), -1);
    // Each type change clears its slot, so id 9 is free again. The second slot then claims a
    // beverage while the configuration has a snack under id 9, and that mismatch is what makes the
    // check fail.
    promotion.setThirdProductType(Product::CoffeeToGoType);
    promotion.setSecondProductType(Product::BeverageType);
    promotion.setSecondProductId(9);
    QVERIFY(!promotion.validProductTypes());
    // Compares the last toast because the duplicate id above has already produced one.
    QCOMPARE(toastsOf(fixture).last(), QStringLiteral("Corrupted promotion!"));
}

void tst_Promotion::containedTypes()
{
    Promotion promotion;
    promotion.setSecondProductType(Product::SnackType);
    QVERIFY(promotion.containsSnackType());
    QVERIFY(!promotion.containsCoffeeToGoType());
    QVERIFY(promotion.containsProductType(Product::BeverageType));
    // No ids are set, so these answers rest on the types 1, 2, 2 alone. A beverage in the first
    // slot does not count as a selected type, although containsProductType() reports it.
    QVERIFY(promotion.containsSelectedProductType(Product::SnackType));
    QVERIFY(!promotion.containsSelectedProductType(Product::BeverageType));
    QVERIFY(!promotion.containsSelectedProductType(Product::CoffeeToGoType));
}

void tst_Promotion::subProductAvailability()
{
    Promotion promotion;
    Snack snack;
    snack.setDbId(9);
    Snack stranger;
    stranger.setDbId(50);
    promotion.setSecondProductType(Product::SnackType);
    promotion.setSecondProductId(9);
    // The connections are made by hand here. The casts give the braced list one element type,
    // which the loop needs to deduce it.
    for (Product *product : { static_cast<Product *>(&snack), static_cast<Product *>(&stranger) })
        QObject::connect(
            product, &Product::isAvailableChanged, &promotion, &Promotion::onAvailableChanged, Qt::UniqueConnection);
    QSignalSpy changes(&promotion, &Product::subProductAvailabilityChanged);
    snack.setIsAvailable(false);
    stranger.setIsAvailable(false);
    // The handler does not filter by slot: id 50 is in none of them, yet its change is passed on.
    // Receivers get the sender's id and new state and must pick out what concerns them.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0), (QList<QVariant> { 9, false }));
    QCOMPARE(changes.at(1), (QList<QVariant> { 50, false }));
}

void tst_Promotion::menuIds()
{
    Promotion promotion;
    promotion.setSecondProductType(Product::SnackType);
    setIds(promotion, 3, -1, 9);
    // Without a configuration there is no lid to add, so the flag makes no difference. An empty
    // slot keeps its place as -1, which keeps positions and slots aligned.
    QCOMPARE(promotion.menuIds(true), (QVector<int> { 3, -1, 9 }));
    QCOMPARE(promotion.menuIds(false), (QVector<int> { 3, -1, 9 }));
}

void tst_Promotion::pricesFollowTheFirstBeverage_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("starting");
    QTest::addColumn<int>("offline");
    QTest::addColumn<int>("normalVend");
    QTest::addColumn<int>("cashless");
    QTest::addColumn<int>("line");
    // The promotion costs 150 on line 5; its beverage costs 100 and its selected sugar step adds 20 and 4
    // lines (the default step nothing). The Executive change giver holds 10 per line.
    QTest::newRow("MDB") << int(Payment::GeneralProtocolMdb) << 0 << int(Product::BeverageType) << 170 << 150 << 170 << 170 << 170
                         << 9;
    QTest::newRow("Executive standard") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeStandard)
                                        << int(Product::BeverageType) << 170 << 150 << 170 << 170 << 170 << 9;
    // Total and offline price omit the 20 for the step here, while the normal vend and cashless
    // prices still include it.
    QTest::newRow("Executive price display") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypePriceHoldingPriceDisplay)
                                             << int(Product::BeverageType) << 150 << 150 << 150 << 170 << 170 << 9;
    // The total is counted in lines: 9 x 10 = 90, and the starting price 5 x 10 = 50. Offline 140
    // fits the sum used in negativePrices(), 150 + 90 - 100, with the beverage at 90.
    QTest::newRow("Executive FAS") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeFAS) << int(Product::BeverageType)
                                   << 90 << 50 << 140 << 170 << 170 << 9;
    // The same id read as a snack: the promotion's own table alone.
    QTest::newRow("first product not a beverage")
        << int(Payment::GeneralProtocolMdb) << 0 << int(Product::SnackType) << 150 << 150 << 150 << 150 << 150 << 5;
}

void tst_Promotion::pricesFollowTheFirstBeverage()
{
    QFETCH(int, protocol);
    QFETCH(int, executiveType);
    QFETCH(int, firstType);
    BeverageFixture fixture;
    fixture.useExecutive(Payment::ExecutiveType(executiveType));
    // Set after useExecutive() so that the protocol of the row has the last word; the MDB rows
    // depend on this order.
    fixture.payment()->setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol));
    fixture.setPrice(fixture.beverage, 100, 5);
    // The default step is 1 and step 3 is selected: two steps at 10 make 20, and two steps at 2
    // make 4 lines.
    RecipeCustomization *sugar = fixture.addCustomization(RecipeCustomization::Sugar, 5, 1, 10, 2);
    sugar->setCurrentChoiceIndex(3);
    fixture.configuration()->addProduct(&fixture.beverage);
    Promotion promotion;
    // The type goes before the id, since a type change would reset the id to -1. In the snack row
    // the id still names the beverage, so only the type keeps its price out.
    promotion.setFirstProductType(firstType);
    promotion.setFirstProductId(fixture.beverage.dbId());
    fixture.setPrice(promotion, 150, 5);

    QTEST(promotion.totalPrice(), "total");
    QTEST(promotion.startingPrice(), "starting");
    QTEST(promotion.offlinePrice(), "offline");
    QTEST(promotion.normalVendPrice(), "normalVend");
    QTEST(promotion.cashlessBasePrice(BeveragePrice::Price::CashLess1), "cashless");
    QTEST(promotion.currentExecutiveLine(), "line");
    QCOMPARE(promotion.ownCupDiscount(), fixture.beverage.ownCupDiscount());
}

void tst_Promotion::negativePrices()
{
    BeverageFixture fixture;
    fixture.payment()->setGeneralProtocol(Payment::GeneralProtocolMdb);
    fixture.setPrice(fixture.beverage, 100, 5);
    // The selected step is three below the hundred-percent one: 30 less.
    fixture.addCustomization(RecipeCustomization::Sugar, 5, 4, 10, 2)->setCurrentChoiceIndex(1);
    fixture.configuration()->addProduct(&fixture.beverage);
    Promotion promotion;
    promotion.setFirstProductId(fixture.beverage.dbId());
    fixture.setPrice(promotion, 10, 5);
    // 10 - 30 would be -20, so total and normal vend price stop at 0. The offline price is not
    // limited: it is the promotion's price plus the beverage's offline price less its base of 100,
    // and may go below zero.
    QCOMPARE(promotion.totalPrice(), 0);
    QCOMPARE(promotion.normalVendPrice(), 0);
    QCOMPARE(promotion.offlinePrice(), 10 + fixture.beverage.offlinePrice() - 100);
    QVERIFY(promotion.offlinePrice() < 0);
}

void tst_Promotion::menuIdsOfTheFirstBeverage()
{
    BeverageFixture fixture;
    Beverage &beverage = fixture.beverage;
    beverage.setDispenseLid(true);
    beverage.setLidId(17);
    CoffeeToGoProduct lid;
    lid.setDbId(17);
    lid.setIsLid(true);
    CoffeeToGoProduct cup;
    cup.setDbId(18);
    // Registered in the configuration because the beverage holds just the id of its lid; whether
    // that product is a lid is known from the product itself.
    for (Product *product :
        { static_cast<Product *>(&beverage), static_cast<Product *>(&lid), static_cast<Product *>(&cup) })
        fixture.configuration()->addProduct(product);
    Promotion promotion;
    promotion.setFirstProductId(beverage.dbId());
    promotion.setSecondProductType(Product::CoffeeToGoType);
    promotion.setSecondProductId(17);
    // The lid the promotion holds already is not listed twice.
    QCOMPARE(promotion.menuIds(true), (QVector<int> { 1, 17, -1 }));
    // Another product than a lid is.
    beverage.setLidId(18);
    // The result now has four entries, with 18 both in its slot and at the end, so a caller must
    // not assume one entry per slot.
    promotion.setSecondProductId(18);
    QCOMPARE(promotion.menuIds(true), (QVector<int> { 1, 18, -1, 18 }));
}

void tst_Promotion::copy()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule, toastOptions());
    hardwareSettings()->setIsSnackAndFoodMachineSupported(true);
    Promotion source(QStringLiteral("Menu"), QUrl(), QUrl());
    source.setFirstProductType(Product::BeverageType);
    setIds(source, 7, 9, 8);
    // The second slot already holds 9, so this is refused and leaves the single toast that the
    // later counts start from.
    source.setThirdProductId(9);
    QCOMPARE(idsOf(source), (QList<int> { 7, 9, -1 }));
    QCOMPARE(toastsOf(fixture).size(), 1);

    // A copy keeps the six values as they are: no reset and no duplicate check.
    Promotion target;
    // Moves the target away from the source's types 1, 2, 2, so that equal types after the copy
    // prove that they were copied.
    target.setSecondProductType(Product::CoffeeToGoType);
    target.setThirdProductType(Product::SnackType);
    QVERIFY(!target.copy(static_cast<Promotion const *>(nullptr)));
    QVERIFY(target.copy(&source));
    QCOMPARE(typesOf(target), (QList<int> { 1, 2, 2 }));
    QCOMPARE(idsOf(target), (QList<int> { 7, 9, -1 }));
    QCOMPARE(target.name(), QStringLiteral("Menu"));
    QCOMPARE(toastsOf(fixture).size(), 1);

    // Copied types win over the machine's default second type, and the copy is available.
    hardwareSettings()->setIsSnackAndFoodMachineSupported(false);
    hardwareSettings()->setIsCoffeeToGoMachineSupported(true);
    source.setIsAvailable(false);
    Promotion constructed(&source, nullptr);
    QCOMPARE(typesOf(constructed), (QList<int> { 1, 2, 2 }));
    QCOMPARE(idsOf(constructed), (QList<int> { 7, 9, -1 }));
    QVERIFY(constructed.isAvailable());
    // The copy checks its ids again once copied.
    constructed.setThirdProductId(9);
    QCOMPARE(constructed.thirdProductId(), -1);
}

void tst_Promotion::managerAddsAndDuplicates()
{
    PromotionManager manager;
    ListModel *model = manager.promotionsModel();
    QSignalSpy proxies(model, &ListModel::invalidateProxies);
    QVERIFY(manager.addNewPromotion());
    QCOMPARE(proxies.count(), 1);
    // A new promotion goes in at row 0, and the tests below rely on that to reach the one just
    // added.
    auto *created = qobject_cast<Promotion *>(model->at(0));
    QCOMPARE(created->name(), QStringLiteral("New promotion"));
    QCOMPARE(created->parent(), &manager);
    QCOMPARE(created->status(), DatabaseObject::New);
    // A promotion that is still New refuses to become NotModified.
    created->setStatus(DatabaseObject::NotModified);
    QCOMPARE(created->status(), DatabaseObject::New);

    QVERIFY(!manager.duplicateSelectedPromotion());
    QCOMPARE(manager.duplicatePromotion(nullptr), nullptr);
    created->setName(QStringLiteral("Breakfast"));
    created->setDbId(12);
    created->setSecondProductType(Product::SnackType);
    QVERIFY(manager.setSelectedPromotion(created));
    QVERIFY(!manager.setSelectedPromotion(created));
    // The duplicate goes to row 0 and becomes the selection. It takes over name and types but not
    // id 12: with -1 and status New it counts as a separate record.
    QVERIFY(manager.duplicateSelectedPromotion());
    Promotion *copy = manager.selectedPromotion();
    QVERIFY(copy != created);
    QCOMPARE(model->at(0), copy);
    QCOMPARE(copy->name(), QStringLiteral("Breakfast copy"));
    QCOMPARE(copy->dbId(), -1);
    QCOMPARE(copy->status(), DatabaseObject::New);
    QCOMPARE(typesOf(*copy), (QList<int> { 1, 2, 2 }));
    // Still 1: duplicating does not emit the signal that adding did.
    QCOMPARE(proxies.count(), 1);
    QCOMPARE(namesOf(model), (QStringList { "Breakfast copy", "Breakfast" }));
    manager.unloadSelectedPromotion();
    QCOMPARE(manager.selectedPromotion(), nullptr);
}

void tst_Promotion::managerDeletes()
{
    PromotionManager manager;
    ListModel *model = manager.promotionsModel();
    for (int id : { 1, 2, 3, 4 }) {
        manager.addNewPromotion();
        model->at(0)->setDbId(id);
        qobject_cast<Promotion *>(model->at(0))->setName(QStringLiteral("P%1").arg(id));
    }
    QCOMPARE(namesOf(model), (QStringList { "P4", "P3", "P2", "P1" }));
    // A QPointer turns null when its object is destroyed, so it can show that the promotion was
    // deleted and not merely taken off the list.
    QPointer<AbstractListItem> removed = model->at(1);
    // The argument is a row: row 1 is P3, whereas id 1 would be P1.
    QVERIFY(manager.deletePromotion(1));
    // No event loop runs inside the test, so deferred deletions have to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!removed);
    QCOMPARE(namesOf(model), (QStringList { "P4", "P2", "P1" }));

    // The set holds database ids, not rows: rows 1 and 2 would be P2 and P1.
    QSignalSpy proxies(model, &ListModel::invalidateProxies);
    manager.deleteSetOfPromotions({ 4, 1 });
    QCOMPARE(namesOf(model), QStringList { "P2" });
    // Two promotions went but the proxies were invalidated once, for the whole set; an empty set
    // below does not invalidate them at all.
    QCOMPARE(proxies.count(), 1);
    manager.deleteSetOfPromotions({});
    QCOMPARE(proxies.count(), 1);
}

void tst_Promotion::managerDuplicateNames()
{
    PromotionManager manager;
    for (QString const name : { "Breakfast", "Lunch", "Lunch" }) {
        manager.addNewPromotion();
        qobject_cast<Promotion *>(manager.promotionsModel()->at(0))->setName(name);
    }
    LogCatcher log;
    // The name counts as a duplicate when more than one promotion bears it. Breakfast occurs once,
    // which is the promotion itself, and Lunch twice.
    QVERIFY(!manager.checkPromotionDuplicateName(QStringLiteral("Breakfast")));
    QVERIFY(manager.checkPromotionDuplicateName(QStringLiteral("Lunch")));
    QVERIFY(log.messages().isEmpty());
    // The comparison is case-sensitive: "lunch" matches no promotion, which gives false like a
    // unique name but also logs an error.
    QVERIFY(!manager.checkPromotionDuplicateName(QStringLiteral("lunch")));
    QCOMPARE(caughtMessages(log, LogLevel::Error),
        QStringList { "bool PromotionManager::checkPromotionDuplicateName(const QString&) const Failed to check Name "
                      "duplicate for promotion:  \"lunch\" " });
}

QTEST_GUILESS_MAIN(tst_Promotion)
#include "tst_promotion.moc"
