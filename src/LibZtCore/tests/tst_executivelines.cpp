/*
 * Builds a small configuration per case, has the core environment recompute the Executive lines
 * and compares the list held by the payment with an exact expected one. LinesFixture carries the
 * shared setup: it registers products with the configuration, shows them through categories and
 * switches on the own-cup conditions. Its lines() then triggers the update through the global
 * gCoreEnv and reads the result back from the payment. The comparisons cover order and repeated
 * entries, so the expected lists also pin the sequence in which lines are gathered. Setup must be
 * finished before lines() is called.
 */
#include "BeverageFixture.h"
#include "LogCatcher.h"

#include "LogLevel.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CupDispenserSettings.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "product/SyrupUpsellingItem.h"

#include <QTest>

#include <memory>

using IntList = QList<int>;

// The Executive price lines the core environment hands to the payment: every line the displayed products
// can use, with customisations, upsellings, own-cup lines, the cold products of their modules and promotions.
class TestExecutiveLines : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds a slot's data by its name plus "_data" and runs the slot once per row, so the
    // two names must be changed together.
    void displayedBeverages_data();
    void displayedBeverages();
    void productsOfTheModules_data();
    void productsOfTheModules();
    void promotionsOfBeverages_data();
    void promotionsOfBeverages();
    void recomputedOnChanges();
    void withoutPaymentOrConfiguration();
};

namespace {

// Plain ints, so that they can be combined with | and passed through an int test column.
int const Machine_ = CoreEnvironment::MachineModule;
int const Payment_ = CoreEnvironment::PaymentModule;
int const MultiMachines_ = CoreEnvironment::MultiMachinesModule;
int const CoffeeToGo_ = CoreEnvironment::CoffeeToGoModule;

// What lets the customer bring a cup, beside the hardware's own-cup discount.
enum Delivery
{
    // Unscoped, so a row stores the value as int and the test casts it back to Delivery.
    NoDeliveryChoice,
    CupSensor,
    ChooseWhereDelivery,
    DeliveryDoor
};

void setLines(Product &product, IntList const &lines)
{
    for (int band = 0; band < lines.count(); ++band)
        product.setOrAddPrice(BeveragePrice::Price::Executive, 0, 0, band, 100, lines.at(band));
}

// Shifts each line and keeps order and duplicates; a negative offset lowers them, so { 10, 11, 12,
// 13 } with -2 gives { 8, 9, 10, 11 }. Results of 0 or less are kept here, which is why the row
// that expects them dropped spells out its list by hand.
IntList raised(IntList const &lines, int offset)
{
    IntList result;
    for (int line : lines)
        result << line + offset;
    return result;
}

// The settings are filled before the core environment exists, because the fixture takes them over
// in its constructor.
std::unique_ptr<TestCoreSettings> ownCupHardware(bool discount, bool management)
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasOwnCupDiscount = discount;
    settings->m_hasOwnCupManagement = management;
    return settings;
}

// The fixture's beverage (lines 10 to 13) among the configuration's products, and categories that display.
struct LinesFixture
{
    // Machine and payment modules are part of every set, so callers pass just the extra ones, or
    // 0. The beverage is registered here but belongs to no category until display() is called with
    // it.
    LinesFixture(int modules, bool ownCupDiscount = false, bool ownCupManagement = false)
        : fixture(ownCupHardware(ownCupDiscount, ownCupManagement), Machine_ | Payment_ | modules)
    {
        setLines(fixture.beverage, { 10, 11, 12, 13 });
        fixture.configuration()->addProduct(&fixture.beverage);
    }

    Configuration *configuration() const { return fixture.configuration(); }

    // Registers the product without displaying it. The id is set first, since display() stores ids
    // and not pointers.
    template <typename Kind> Kind *add(int dbId, IntList const &lines)
    {
        auto *product = new Kind(&owner);
        product->setDbId(dbId);
        setLines(*product, lines);
        configuration()->addProduct(product);
        return product;
    }

    // Appends one new category to a copy of the current list and sets the whole list again, so
    // categories already present stay.
    void display(QList<Product *> const &products)
    {
        auto *category = new Category(&owner);
        for (Product const *product : products)
            category->addProductId(product->dbId());
        QList<Category *> categories = configuration()->categoryList();
        categories.append(category);
        configuration()->setCategories(categories);
    }

    // The offset is set for every delivery, including NoDeliveryChoice, so that case shows that an
    // offset alone adds no own-cup lines. At most one of the three mechanisms is switched on per
    // call.
    void allowOwnCup(Delivery delivery, int offset)
    {
        configuration()->paymentSettings()->setOwnCupLineDiscount(offset);
        if (delivery == CupSensor)
            configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorON);
        else if (delivery == ChooseWhereDelivery)
            configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(true);
        else if (delivery == DeliveryDoor)
            fixture.machine()->deliveryAreaDoorDeviceManager()->setEnabled(true);
    }

    // Recomputes before reading, so it cannot show whether some other event caused an update;
    // recomputedOnChanges() reads the payment directly for that reason.
    IntList lines() const
    {
        gCoreEnv->updatePaymentExecutiveLines();
        return fixture.payment()->displayedExecutiveLines();
    }

    BeverageFixture fixture;
    // Passed as parent to the products and categories created above, which are deleted with it.
    // Members are destroyed in reverse order of declaration, so this goes before the fixture.
    QObject owner;
};

} // namespace

void TestExecutiveLines::displayedBeverages_data()
{
    QTest::addColumn<bool>("customised");
    QTest::addColumn<bool>("upselling");
    QTest::addColumn<bool>("ownCupDiscount");
    QTest::addColumn<bool>("ownCupManagement");
    QTest::addColumn<bool>("ownCupRecipe");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<int>("offset");
    QTest::addColumn<IntList>("expected");

    // With steps of two lines the strength adds -2 and +2: 10 to 13 become 8 to 11 and 12 to 15.
    // The middle step shifts nothing and appears once, as the plain lines at the end.
    IntList const plain { 10, 11, 12, 13 };
    // Strength of three steps, 100 % at the middle one, two lines per step.
    IntList const customised = IntList { 8, 9, 10, 11, 12, 13, 14, 15 } + plain;
    // An item of line 3: its own line per band, then the product's line raised by it, then the product's.
    IntList const withItem = IntList { 3, 3, 3, 3, 3, 13, 3, 14, 3, 15, 3, 16 } + plain;

    QTest::newRow("plain") << false << false << false << false << false << int(NoDeliveryChoice) << 100 << plain;
    QTest::newRow("customisation combinations")
        << true << false << false << false << false << int(NoDeliveryChoice) << 100 << customised;
    QTest::newRow("upselling") << false << true << false << false << false << int(NoDeliveryChoice) << 100 << withItem;
    QTest::newRow("own cup: cup sensor") << false << false << true << false << false << int(CupSensor) << 100
                                         << plain + raised(plain, 100);
    QTest::newRow("own cup: delivery chosen")
        << false << false << true << false << false << int(ChooseWhereDelivery) << 100 << plain + raised(plain, 100);
    QTest::newRow("own cup: delivery door")
        << false << false << true << false << false << int(DeliveryDoor) << 100 << plain + raised(plain, 100);
    QTest::newRow("own cup: nothing lets the customer choose")
        << false << false << true << false << false << int(NoDeliveryChoice) << 100 << plain;
    QTest::newRow("own cup: no discount in the hardware")
        << false << false << false << false << false << int(CupSensor) << 100 << plain;
    // An offset of -11 turns 10, 11, 12, 13 into -1, 0, 1, 2, of which 1 and 2 remain.
    QTest::newRow("own cup: lines of 0 or less dropped")
        << false << false << true << false << false << int(CupSensor) << -11 << plain + IntList { 1, 2 };
    // Management and an own-cup recipe together suppress the extra lines. The next two rows drop
    // one condition each and get 110 to 113 back.
    QTest::newRow("own-cup management, own-cup recipe")
        << false << false << true << true << true << int(CupSensor) << 100 << plain;
    QTest::newRow("own-cup management, other recipe")
        << false << false << true << true << false << int(CupSensor) << 100 << plain + raised(plain, 100);
    QTest::newRow("own-cup recipe without management")
        << false << false << true << false << true << int(CupSensor) << 100 << plain + raised(plain, 100);
    QTest::newRow("own cup over the customised lines")
        << true << false << true << false << false << int(ChooseWhereDelivery) << 100
        << customised + raised(customised, 100);
    QTest::newRow("own cup over upselling and customisations")
        << true << true << true << false << false << int(DeliveryDoor) << 100 << [&] {
               // The strength step shifts the item's own line too: 3 becomes 1 and 5, while the
               // combined 13 becomes 11 and 15. Three blocks of 16 lines make 48, and the own-cup
               // copies raised by 100 follow the whole sequence, giving 96.
               IntList combined;
               for (int delta : { -2, 2 })
                   combined += raised(withItem, delta);
               combined += withItem;
               return combined + raised(combined, 100);
           }();
}

void TestExecutiveLines::displayedBeverages()
{
    QFETCH(bool, customised);
    QFETCH(bool, upselling);
    QFETCH(bool, ownCupDiscount);
    QFETCH(bool, ownCupManagement);
    QFETCH(bool, ownCupRecipe);
    QFETCH(int, delivery);
    QFETCH(int, offset);
    QFETCH(IntList, expected);

    LinesFixture lines(0, ownCupDiscount, ownCupManagement);
    BeverageFixture &fixture = lines.fixture;
    if (customised)
        fixture.addCustomization(RecipeCustomization::CoffeeStrength, 3, 1, 0, 2);
    SyrupUpsellingItem item;
    setLines(item, { 3, 3, 3, 3 });
    // The item is attached in every row and just the enabled flag varies, so rows without
    // upselling also check that a disabled item adds nothing.
    fixture.beverage.addUpsellingItem(&item, 0);
    fixture.beverage.setUpsellingEnabled(upselling);
    fixture.recipe.setOwnCup(ownCupRecipe);
    lines.allowOwnCup(Delivery(delivery), offset);
    // A beverage no category shows adds nothing.
    lines.add<Beverage>(8, { 70, 71, 72, 73 });
    lines.display({ &fixture.beverage });

    QCOMPARE(lines.lines(), expected);
}

void TestExecutiveLines::productsOfTheModules_data()
{
    QTest::addColumn<int>("modules");
    QTest::addColumn<IntList>("expected");

    // Beverage, its own-cup lines, then the displayed special product.
    IntList const always { 10, 11, 12, 13, 110, 111, 112, 113, 20, 21, 22, 23 };
    IntList const snacks { 30, 31, 32, 33 };
    IntList const coffeeToGo { 40, 41, 42, 43 };
    // The promotion is expected once as soon as either module is present, after the cold products,
    // and without lines raised by 100.
    IntList const promotion { 50, 51, 52, 53 };

    QTest::newRow("neither module") << 0 << always;
    QTest::newRow("multi-machines") << MultiMachines_ << always + snacks + promotion;
    QTest::newRow("coffee to go") << CoffeeToGo_ << always + coffeeToGo + promotion;
    QTest::newRow("both") << (MultiMachines_ | CoffeeToGo_) << always + snacks + coffeeToGo + promotion;
}

void TestExecutiveLines::productsOfTheModules()
{
    QFETCH(int, modules);
    QFETCH(IntList, expected);

    // Own cups allowed: only the beverage gets own-cup lines.
    LinesFixture lines(modules, true);
    lines.allowOwnCup(ChooseWhereDelivery, 100);
    auto *special = lines.add<SpecialProduct>(20, { 20, 21, 22, 23 });
    lines.add<SpecialProduct>(21, { 90, 91, 92, 93 }); // not displayed
    // Cold products count whether displayed or not.
    lines.add<Snack>(30, { 30, 31, 32, 33 });
    lines.add<CoffeeToGoProduct>(40, { 40, 41, 42, 43 });
    auto *promotion = lines.add<Promotion>(50, { 50, 51, 52, 53 });
    promotion->setFirstProductType(Product::SnackType);
    // Confirms that the type was taken over before the result relies on it.
    QCOMPARE(promotion->firstProductType(), int(Product::SnackType));
    lines.display({ &lines.fixture.beverage, special });

    QCOMPARE(lines.lines(), expected);
}

void TestExecutiveLines::promotionsOfBeverages_data()
{
    QTest::addColumn<bool>("beverageExists");
    QTest::addColumn<bool>("upselling");
    QTest::addColumn<IntList>("expected");

    // These lines differ from the beverage's 10 to 13, so the result shows that the beverage lends
    // its customisations and upselling while the base lines come from the promotion.
    IntList const promotion { 60, 61, 62, 63 };
    // The promotion's lines, then its lines through the beverage's customisations (which end with them).
    IntList const extended = promotion + raised(promotion, -2) + raised(promotion, 2) + promotion;
    IntList const withItem = IntList { 3, 3, 3, 3, 3, 63, 3, 64, 3, 65, 3, 66 } + promotion;
    // The item turns each block of 4 lines into 16, for example 60 into the pair 3 and 63. Four
    // blocks make 64 lines, and the own-cup copies double that to 128.
    IntList const extendedWithItem = withItem + raised(withItem, -2) + raised(withItem, 2) + withItem;

    QTest::newRow("beverage promotion") << true << false << extended + raised(extended, 100);
    QTest::newRow("beverage promotion with upselling")
        << true << true << extendedWithItem + raised(extendedWithItem, 100);
    QTest::newRow("beverage gone") << false << false << IntList();
}

void TestExecutiveLines::promotionsOfBeverages()
{
    QFETCH(bool, beverageExists);
    QFETCH(bool, upselling);
    QFETCH(IntList, expected);

    LinesFixture lines(MultiMachines_, true);
    BeverageFixture &fixture = lines.fixture;
    lines.allowOwnCup(CupSensor, 100);
    fixture.addCustomization(RecipeCustomization::CoffeeStrength, 3, 1, 0, 2);
    SyrupUpsellingItem item;
    setLines(item, { 3, 3, 3, 3 });
    fixture.beverage.addUpsellingItem(&item, 0);
    fixture.beverage.setUpsellingEnabled(upselling);
    auto *promotion = lines.add<Promotion>(60, { 60, 61, 62, 63 });
    promotion->setFirstProductType(Product::BeverageType);
    // The id 999 stands for a beverage that is not in the configuration; the promotion itself
    // stays registered.
    promotion->setFirstProductId(beverageExists ? fixture.beverage.dbId() : 999);
    QCOMPARE(promotion->firstProductType(), int(Product::BeverageType));

    // The beverage itself is not displayed: only the promotion lists lines.
    QCOMPARE(lines.lines(), expected);
}

void TestExecutiveLines::recomputedOnChanges()
{
    LinesFixture lines(0);
    lines.display({ &lines.fixture.beverage });
    Payment *payment = lines.fixture.payment();
    IntList const plain { 10, 11, 12, 13 };

    // Each block fires a different trigger: the changed signal, a new protocol, then a direct call
    // on the configuration manager.
    emit gCoreEnv->configurationManager()->beveragesChanged({});
    QCOMPARE(payment->displayedExecutiveLines(), plain);

    // Empties the stored list, so the previous result cannot satisfy the next check.
    payment->onDisplayedExecutiveLinesChanged({});
    payment->setGeneralProtocol(Payment::GeneralProtocolExe);
    QCOMPARE(payment->displayedExecutiveLines(), plain);

    payment->onDisplayedExecutiveLinesChanged({});
    gCoreEnv->configurationManager()->updatePaymentExecutiveLines();
    QCOMPARE(payment->displayedExecutiveLines(), plain);
}

void TestExecutiveLines::withoutPaymentOrConfiguration()
{
    {
        // The inner scope ends this environment before the second one is created below.
        LinesFixture lines(0);
        lines.display({ &lines.fixture.beverage });
        Payment *payment = lines.fixture.payment();
        payment->onDisplayedExecutiveLinesChanged({ 7 });
        gCoreEnv->configurationManager()->setConfiguration(nullptr);
        gCoreEnv->updatePaymentExecutiveLines();
        QCOMPARE(payment->displayedExecutiveLines(), IntList { 7 });
    }

    CoreEnvironmentOptions options;
    // Without modules there is no payment, which the next check confirms before the update is
    // tried.
    options.createModules = false;
    CoreEnvironmentFixture core(options);
    QVERIFY(!gCoreEnv->payment());
    // Must be in place before the call, which is expected to return normally and log the error
    // exactly once.
    LogCatcher log;
    gCoreEnv->updatePaymentExecutiveLines();
    QCOMPARE(log.count(QStringLiteral("Payment is NULL !"), LogLevel::Error), 1);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestExecutiveLines)

#include "tst_executivelines.moc"
