/*
 * Checks the dispensing page by feeding it machine signals and comparing the properties, visible
 * items and page stack that result. A single package, driver and set of products is built before
 * the first case and shared by all of them, so cases that switch a product, selection or payment
 * to another mode put it back at their end. Most sale cases open a page for an entry of the
 * product map, run a list of named steps through the driver and then look at the page. The
 * pattern, plan and duration tables instead call the page's functions directly with made-up input.
 * Times that would slow the run are checked at their default first and then shortened on the open
 * page.
 */
#include "CustomerPackageFixture.h"
#include "DispensingPageDriver.h"
#include "LogCatcher.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "qrcode/QrCode.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/Statistics.h"
#include "userselection/UserSelectionManager.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper limit in milliseconds for the waiting checks. They poll and go on as soon as the condition
// holds, so a passing case seldom takes this long.
constexpr int Wait = 15000;

// The sale kinds of the tables.
enum Sale
{
    // The first four values stand for one product each, the others for promotions. The names
    // follow the order in which initTestCase puts the products into each promotion, and
    // productChanges expects that same order from the page.
    SingleBeverage,
    SingleSnack,
    SingleCoffeeToGo,
    SingleLid,
    BeverageAndSnack,
    BeverageAndLid,
    BeverageLidAndCoffeeToGo,
    BeverageAndTwoLids,
    SnackAndSnack,
    CoffeeToGoAndLid,
    LidAndLid
};

// The page's animation, text line, loader and end result, as one text.
QString outcome(DispensingPageDriver const &driver)
{
    // The three-string overload of arg fills %1 to %3 in one go, and the number then takes the
    // remaining %4. A beverage waiting to be taken gives "cup|please take your beverage||1": the
    // loader is empty, so two bars stand next to each other.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(driver.property("takeProductAnimation").toString(), driver.property("textLine").toString(),
            driver.property("loaderShown").toString())
        .arg(driver.property("lastEndSelectionResult").toInt());
}

} // namespace

// Needed for Sale to be a test table column and to be read by QFETCH. The macro has to stand at
// global scope, outside the unnamed namespace, and before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(Sale)

// The dispensing page in the program's root window with the customer package, driven by the machine's dispensing
// signals as the machine emits them for one product, a jug or a promotion: the sale's products and patterns, what
// it shows and when it returns to the first page.
class TestDispensingPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the first two once around the whole run, init and cleanup
    // around every row of every table. A slot ending in _data fills the table for the slot of the
    // same name without that ending.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void productChanges_data();
    void productChanges();
    void upsellingPatterns_data();
    void upsellingPatterns();
    void finalAnimations_data();
    void finalAnimations();
    void finalAnimationsShownWithTheirDelays();
    void durations_data();
    void durations();
    void saleSignals_data();
    void saleSignals();
    void multipleSaleStopped();
    void jugCups();
    void jugAndTheMdbAnswer_data();
    void jugAndTheMdbAnswer();
    void jugCreditOnTheExecutive_data();
    void jugCreditOnTheExecutive();
    void endDuringThePageTurn();

private:
    Product *saleProduct(Sale sale);
    // The page already open for that product, or a new one; for the cases that only call its functions.
    bool reusedPage(Product *product);
    // The accessors below go through the package on each call, so they can be used only after
    // initTestCase has created it.
    Machine *machine() const { return m_package->root().machine(); }
    UserSelectionManager *selection() const { return m_package->selection(); }
    PaymentSettings *paymentSettings() const { return m_package->configuration()->paymentSettings(); }
    GeneralSettings *generalSettings() const { return m_package->configuration()->generalSettings(); }
    SatisfactionStatistics *satisfaction() const { return machine()->statistics()->satisfactionStatistics(); }
    // The machine's dispensing signals of the steps (DispensingPageDriver::emitSignals).
    void run(QStringList const &steps);

    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<DispensingPageDriver> m_driver;
    // Plain pointers to products made through the driver; nothing in this class deletes them. The
    // same objects appear alone and inside several promotions, so a change to one of them is seen
    // by later cases too.
    Beverage *m_beverage = nullptr;
    Snack *m_snack = nullptr;
    Snack *m_secondSnack = nullptr;
    CoffeeToGoProduct *m_coffeeToGo = nullptr;
    CoffeeToGoProduct *m_lid = nullptr;
    CoffeeToGoProduct *m_secondLid = nullptr;
    // Filled once in initTestCase. A kind without an entry would give a null product from
    // saleProduct.
    QMap<Sale, Product *> m_sales;
};

void TestDispensingPage::initTestCase()
{
    // The order matters: the driver is built on the package, and the products are added through
    // the driver to a package that has started. A failed check in this function makes Qt Test skip
    // all the cases.
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    m_driver = std::make_unique<DispensingPageDriver>(*m_package);
    m_beverage = m_driver->addBeverage(9100, QStringLiteral("Mocha"), 150);
    QVERIFY(m_beverage);
    m_snack = m_driver->addSnack(9101, QStringLiteral("Crackers"));
    m_secondSnack = m_driver->addSnack(9102, QStringLiteral("Cookies"));
    // The last argument sets lids apart from other coffee-to-go products: false for the pack, true
    // for the two lids. The patterns and the final animations expected further down rest on this
    // difference.
    m_coffeeToGo = m_driver->addCoffeeToGo(9111, QStringLiteral("Stirrer pack"), false);
    m_lid = m_driver->addCoffeeToGo(9112, QStringLiteral("Lid"), true);
    m_secondLid = m_driver->addCoffeeToGo(9113, QStringLiteral("Big lid"), true);
    // Each promotion lists its products in dispensing order. For the beverage, lid and pack
    // promotion, the first start belongs to the beverage, the second to the lid and the third to
    // the pack.
    m_sales = { { SingleBeverage, m_beverage }, { SingleSnack, m_snack }, { SingleCoffeeToGo, m_coffeeToGo },
        { SingleLid, m_lid },
        { BeverageAndSnack, m_driver->addPromotion(9121, QStringLiteral("Breakfast"), { m_beverage, m_snack }) },
        { BeverageAndLid, m_driver->addPromotion(9122, QStringLiteral("To go"), { m_beverage, m_lid }) },
        { BeverageLidAndCoffeeToGo,
            m_driver->addPromotion(9123, QStringLiteral("To go kit"), { m_beverage, m_lid, m_coffeeToGo }) },
        { BeverageAndTwoLids,
            m_driver->addPromotion(9124, QStringLiteral("Two lids"), { m_beverage, m_lid, m_secondLid }) },
        { SnackAndSnack, m_driver->addPromotion(9125, QStringLiteral("Snacks"), { m_snack, m_secondSnack }) },
        { CoffeeToGoAndLid, m_driver->addPromotion(9126, QStringLiteral("Kit"), { m_coffeeToGo, m_lid }) },
        { LidAndLid, m_driver->addPromotion(9127, QStringLiteral("Lids"), { m_lid, m_secondLid }) } };
}

void TestDispensingPage::cleanupTestCase()
{
    m_package.reset();
    m_driver.reset();
}

void TestDispensingPage::init()
{
    // The GUI manager's inactivity return stays away during the case.
    m_package->touch();
    // The package outlives the cases, so the settings, the satisfaction statistics and the
    // receipt's QR code are brought to the same state before each row, whatever the row before it
    // did.
    paymentSettings()->setReceiptQrCodeEnabled(false);
    paymentSettings()->setImmediateChange(false);
    generalSettings()->setDeliveriesBeforeShowingQuestionnaire(0);
    satisfaction()->reset();
    qobject_cast<QrCode *>(machine()->receiptQrCode())->reset();
}

void TestDispensingPage::cleanup()
{
    // A row whose own checks all held still fails here if warnings were collected while it ran.
    // The message shows their text.
    QString const warnings = m_package->takeWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

Product *TestDispensingPage::saleProduct(Sale sale) { return m_sales.value(sale); }

bool TestDispensingPage::reusedPage(Product *product)
{
    // A page is kept only if it was opened for the same product and no dispensing has started on
    // it. After a start its state would belong to a sale in progress, so a new page is opened.
    // This spares the long tables a page turn per row.
    if (m_driver->page() && selection()->selectedProduct() == product
        && m_driver->property("startedErogationCount").toInt() == 0)
        return true;
    return m_driver->open(product) != nullptr;
}

void TestDispensingPage::run(QStringList const &steps)
{
    // QFAIL records the failure and returns from this helper only; the calling case carries on
    // with its next line. The message holds the whole list of steps, for example "start take
    // done".
    if (!m_driver->emitSignals(steps))
        QFAIL(qPrintable(steps.join(' ')));
}

// ---- Sale composition ----

void TestDispensingPage::productChanges_data()
{
    QTest::addColumn<Sale>("sale");
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QString>("erogated");
    QTest::addColumn<int>("promotionPattern");
    QTest::addColumn<int>("coffeeToGoPattern");
    QTest::addColumn<bool>("third");

    // The enum values are copied into int constants because the columns are declared as int, and
    // Qt Test checks that the type streamed into a row matches its column.
    int const none = Promotion::PromotionPatternNotSelected;
    int const snacks = Promotion::PromotionWithOnlySnacks;
    int const coffeeToGo = Promotion::PromotionWithOnlyCoffeeToGo;
    int const noC2g = Promotion::CoffeeToGoInPromotionNotSelected;
    // A single sale has an empty product list, yet the product being dispensed is set. For a
    // promotion the list holds all products and the dispensed one is the first of them.
    QTest::newRow("single snack") << SingleSnack << QStringList() << "Crackers" << none << noC2g << false;
    QTest::newRow("single lid") << SingleLid << QStringList() << "Lid" << none << noC2g << false;
    QTest::newRow("beverage and snack") << BeverageAndSnack << QStringList { "beverage", "Crackers" } << "beverage"
                                        << snacks << noC2g << false;
    QTest::newRow("beverage and lid") << BeverageAndLid << QStringList { "beverage", "Lid" } << "beverage" << coffeeToGo
                                      << int(Promotion::CoffeeToGoInPromotionWithOnlyLids) << false;
    // The coffee-to-go pattern looks at the coffee-to-go products alone: a lid and a pack give the
    // mixed pattern, while two lids in the next row still count as only lids. The third-product
    // flag is true just for the two rows with three products.
    QTest::newRow("beverage, lid and coffee-to-go")
        << BeverageLidAndCoffeeToGo << QStringList { "beverage", "Lid", "Stirrer pack" } << "beverage" << coffeeToGo
        << int(Promotion::CoffeeToGoInPromotionWithSnacksAndLids) << true;
    QTest::newRow("beverage and two lids")
        << BeverageAndTwoLids << QStringList { "beverage", "Lid", "Big lid" } << "beverage" << coffeeToGo
        << int(Promotion::CoffeeToGoInPromotionWithOnlyLids) << true;
    QTest::newRow("two snacks") << SnackAndSnack << QStringList { "Crackers", "Cookies" } << "Crackers" << snacks
                                << noC2g << false;
    QTest::newRow("coffee-to-go and lid")
        << CoffeeToGoAndLid << QStringList { "Stirrer pack", "Lid" } << "Stirrer pack" << coffeeToGo
        << int(Promotion::CoffeeToGoInPromotionWithSnacksAndLids) << false;
    QTest::newRow("two lids") << LidAndLid << QStringList { "Lid", "Big lid" } << "Lid" << coffeeToGo
                              << int(Promotion::CoffeeToGoInPromotionWithOnlyLids) << false;
}

void TestDispensingPage::productChanges()
{
    QFETCH(Sale, sale);
    QFETCH(QStringList, products);
    QFETCH(QString, erogated);
    QFETCH(int, promotionPattern);
    QFETCH(int, coffeeToGoPattern);
    QFETCH(bool, third);
    QVERIFY(m_driver->open(saleProduct(sale)));
    QStringList names;
    for (QVariant const &entry : m_driver->property("productsList").toList())
        names << entry.value<Product *>()->name();
    // The word "beverage" in the table is a placeholder for the beverage's name, read from the
    // object itself. The match is case-sensitive and touches none of the other product names.
    products.replaceInStrings(QStringLiteral("beverage"), m_beverage->name());
    QCOMPARE(names, products);
    QCOMPARE(m_driver->property("erogatedProduct").value<Product *>()->name(),
        erogated == QLatin1String("beverage") ? m_beverage->name() : erogated);
    QCOMPARE(m_driver->property("promotionPattern").toInt(), promotionPattern);
    QCOMPARE(m_driver->property("promotionCoffeeToGoPattern").toInt(), coffeeToGoPattern);
    // No row adds an upselling, so this pattern has to stay unselected even where the promotion
    // itself contains coffee-to-go products.
    QCOMPARE(m_driver->property("upsellingCoffeeToGoPattern").toInt(), int(Beverage::CoffeeToGoUpsellingNotSelected));
    QCOMPARE(m_driver->property("thirdProductOfPromotionPresent").toBool(), third);
    QCOMPARE(m_driver->property("startedErogationCount").toInt(), 0);
    // Holds for the promotions too, since no start has been sent yet: the count above is still 0.
    QCOMPARE(m_driver->property("singleProductErogation").toBool(), true);
}

void TestDispensingPage::upsellingPatterns_data()
{
    QTest::addColumn<QStringList>("upsellings");
    QTest::addColumn<int>("pattern");
    QTest::newRow("nothing added") << QStringList() << int(Beverage::CoffeeToGoUpsellingNotSelected);
    QTest::newRow("one snack") << QStringList { "snack" } << int(Beverage::CoffeeToGoUpsellingWithOnlySnacks);
    // A repeated kind does not change the pattern, and neither does the order, as the two mixed
    // rows show. What counts is which kinds are present.
    QTest::newRow("two snacks") << QStringList { "snack", "snack" } << int(Beverage::CoffeeToGoUpsellingWithOnlySnacks);
    QTest::newRow("a lid") << QStringList { "lid" } << int(Beverage::CoffeeToGoUpsellingWithOnlyLid);
    QTest::newRow("snack then lid") << QStringList { "snack", "lid" }
                                    << int(Beverage::CoffeeToGoUpsellingWithSnacksAndLid);
    QTest::newRow("lid then snack") << QStringList { "lid", "snack" }
                                    << int(Beverage::CoffeeToGoUpsellingWithSnacksAndLid);
    QTest::newRow("two lids") << QStringList { "lid", "lid" } << int(Beverage::CoffeeToGoUpsellingWithOnlyLid);
}

void TestDispensingPage::upsellingPatterns()
{
    QFETCH(QStringList, upsellings);
    QFETCH(int, pattern);
    QVERIFY(reusedPage(m_beverage));
    // The beverage comes first, as the main product, and the added products follow. It is no
    // coffee-to-go product, so a list with nothing else has to give the unselected pattern.
    QVariantList list { QVariant::fromValue<QObject *>(m_beverage) };
    // "snack" here means a coffee-to-go product that is not a lid, so the pack is used and not the
    // snack product. Two equal kinds put the same object into the list twice.
    for (QString const &kind : upsellings)
        list << QVariant::fromValue<QObject *>(kind == QLatin1String("lid") ? m_lid : m_coffeeToGo);
    QCOMPARE(m_driver->call("upsellingPatternOf", { QVariant(list) }).toInt(), pattern);
}

void TestDispensingPage::finalAnimations_data()
{
    QTest::addColumn<QVariantMap>("sale");
    QTest::addColumn<QString>("plan");

    // Builds the map that finalAnimationPlan takes as its description of a sale. Every key is
    // given in every row, so no result depends on how a missing key is read.
    auto sale = [](bool single, int type, bool upsellings, bool promotion, int promotionPattern, int coffeeToGoPattern,
                    int upsellingPattern, bool lid) {
        return QVariantMap { { "single", single }, { "productType", type }, { "withUpsellings", upsellings },
            { "promotion", promotion }, { "promotionPattern", promotionPattern },
            { "promotionCoffeeToGoPattern", coffeeToGoPattern }, { "upsellingPattern", upsellingPattern },
            { "dispensedIsLid", lid } };
    };
    int const snackType = Product::SnackType;
    int const c2gType = Product::CoffeeToGoType;
    int const noPromotion = Promotion::PromotionPatternNotSelected;
    int const onlySnacksPromotion = Promotion::PromotionWithOnlySnacks;
    int const onlyC2gPromotion = Promotion::PromotionWithOnlyCoffeeToGo;
    int const c2gNone = Promotion::CoffeeToGoInPromotionNotSelected;
    int const c2gSnacks = Promotion::CoffeeToGoInPromotionWithOnlySnacks;
    int const c2gLids = Promotion::CoffeeToGoInPromotionWithOnlyLids;
    int const c2gBoth = Promotion::CoffeeToGoInPromotionWithSnacksAndLids;
    int const upNone = Beverage::CoffeeToGoUpsellingNotSelected;
    int const upSnacks = Beverage::CoffeeToGoUpsellingWithOnlySnacks;
    int const upLid = Beverage::CoffeeToGoUpsellingWithOnlyLid;
    int const upBoth = Beverage::CoffeeToGoUpsellingWithSnacksAndLid;

    QTest::newRow("single snack") << sale(true, snackType, false, false, noPromotion, c2gNone, upNone, false)
                                  << "coldProduct 0";
    QTest::newRow("single coffee-to-go") << sale(true, c2gType, false, false, noPromotion, c2gNone, upNone, false)
                                         << "coffeeToGoSnack 0";
    QTest::newRow("single lid") << sale(true, c2gType, false, false, noPromotion, c2gNone, upNone, true)
                                << "coffeeToGoLid 0";
    QTest::newRow("promotion, only snacks")
        << sale(false, c2gType, false, true, onlyC2gPromotion, c2gSnacks, upNone, false) << "coffeeToGoSnack 0";
    QTest::newRow("promotion, only lids")
        << sale(false, c2gType, false, true, onlyC2gPromotion, c2gLids, upNone, true) << "coffeeToGoLid 0";
    // When both kinds are present there are two steps: the snack animation at once and the lid
    // with the delay of 2500. Each entry of the expected text is an animation name followed by its
    // delay in milliseconds.
    QTest::newRow("promotion, snacks and lids") << sale(false, c2gType, false, true, onlyC2gPromotion, c2gBoth, upNone,
        true) << "coffeeToGoSnack 0, coffeeToGoLid 2500";
    // A promotion of snacks ends with the coffee-to-go snack animation, not with the coldProduct
    // one of a single snack. The saleSignals table expects the same after a real run of such a
    // promotion.
    QTest::newRow("promotion of snacks") << sale(false, snackType, false, true, onlySnacksPromotion, c2gNone, upNone,
        false) << "coffeeToGoSnack 0";
    QTest::newRow("upsellings, only snacks")
        << sale(false, c2gType, true, false, noPromotion, c2gNone, upSnacks, false) << "coffeeToGoSnack 0";
    QTest::newRow("upsellings, only lid")
        << sale(false, c2gType, true, false, noPromotion, c2gNone, upLid, true) << "coffeeToGoLid 0";
    QTest::newRow("upsellings, snacks and lid") << sale(false, c2gType, true, false, noPromotion, c2gNone, upBoth, true)
                                                << "coffeeToGoSnack 0, coffeeToGoLid 2500";
    // Upsellings on top of a snack promotion put coldProduct in front. With three animations both
    // later ones carry the short delay of 1667; with two, as in the next rows, the second carries
    // 2500.
    QTest::newRow("upsellings in a snack promotion, snacks and lid") << sale(false, c2gType, true, true,
        onlySnacksPromotion, c2gNone, upBoth, true) << "coldProduct 0, coffeeToGoSnack 1667, coffeeToGoLid 1667";
    QTest::newRow("upsellings in a snack promotion, only snacks") << sale(false, c2gType, true, true,
        onlySnacksPromotion, c2gNone, upSnacks, false) << "coldProduct 0, coffeeToGoSnack 2500";
    QTest::newRow("upsellings in a snack promotion, only lid") << sale(false, c2gType, true, true, onlySnacksPromotion,
        c2gNone, upLid, true) << "coldProduct 0, coffeeToGoLid 2500";
    // The promotion and the upsellings are merged by kind: snacks on both sides give one snack
    // animation. As soon as one side brings a lid and the other a snack, both are shown, the snack
    // first whichever side it came from.
    QTest::newRow("upsellings only snacks in a promotion of coffee-to-go snacks")
        << sale(false, c2gType, true, true, onlyC2gPromotion, c2gSnacks, upSnacks, false) << "coffeeToGoSnack 0";
    QTest::newRow("upsellings only lid in a promotion of coffee-to-go snacks") << sale(false, c2gType, true, true,
        onlyC2gPromotion, c2gSnacks, upLid, true) << "coffeeToGoSnack 0, coffeeToGoLid 2500";
    QTest::newRow("upsellings snacks and lid in a promotion of coffee-to-go snacks") << sale(false, c2gType, true, true,
        onlyC2gPromotion, c2gSnacks, upBoth, true) << "coffeeToGoSnack 0, coffeeToGoLid 2500";
    QTest::newRow("upsellings only snacks in a promotion of lids") << sale(false, c2gType, true, true, onlyC2gPromotion,
        c2gLids, upSnacks, false) << "coffeeToGoSnack 0, coffeeToGoLid 2500";
    QTest::newRow("upsellings snacks and lid in a promotion of lids") << sale(false, c2gType, true, true,
        onlyC2gPromotion, c2gLids, upBoth, true) << "coffeeToGoSnack 0, coffeeToGoLid 2500";
    QTest::newRow("upsellings only lid in a promotion of lids")
        << sale(false, c2gType, true, true, onlyC2gPromotion, c2gLids, upLid, true) << "coffeeToGoLid 0";
    QTest::newRow("upsellings in a promotion of snacks and lids") << sale(false, c2gType, true, true, onlyC2gPromotion,
        c2gBoth, upSnacks, false) << "coffeeToGoSnack 0, coffeeToGoLid 2500";
}

void TestDispensingPage::finalAnimations()
{
    QFETCH(QVariantMap, sale);
    QFETCH(QString, plan);
    // The product of the open page does not matter for the plan, which is worked out from the map
    // passed in. The snack is just a page to call the function on.
    QVERIFY(reusedPage(m_snack));
    QStringList steps;
    for (QVariant const &step : m_driver->call("finalAnimationPlan", { sale }).toList()) {
        QVariantMap const entry = step.toMap();
        steps << QStringLiteral("%1 %2").arg(entry.value("animation").toString()).arg(entry.value("delay").toInt());
    }
    QCOMPARE(steps.join(QStringLiteral(", ")), plan);
}

void TestDispensingPage::finalAnimationsShownWithTheirDelays()
{
    // Coffee-to-go snack first, then the lid after the delay.
    QVERIFY(m_driver->open(saleProduct(BeverageLidAndCoffeeToGo)));
    // The defaults are checked before the delay is overwritten. The new value has to be in place
    // before the last "done", because that step starts the final animations.
    QCOMPARE(m_driver->property("finalAnimationDelay").toInt(), 2500);
    QCOMPARE(m_driver->property("finalAnimationShortDelay").toInt(), 1667);
    m_driver->setProperty("finalAnimationDelay", 300);
    // Three starts for three products: the beverage with its "take", then the lid and the pack,
    // which have none. The final animations begin after the third "done".
    run({ "start", "take", "done", "start", "done", "start", "done" });
    QCOMPARE(m_driver->property("takeProductAnimation").toString(), QStringLiteral("coffeeToGoSnack"));
    QVERIFY(m_driver->isShown(QStringLiteral("takeCoffeeToGoSnackAnimation")));
    QVERIFY(!m_driver->isShown(QStringLiteral("dispensingProductPicture")));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_driver->property("takeProductAnimation").toString(), QStringLiteral("coffeeToGoLid"), Wait);
    QVERIFY(m_driver->isShown(QStringLiteral("takeCoffeeToGoLidAnimation")));
    QVERIFY(!m_driver->isShown(QStringLiteral("takeCoffeeToGoSnackAnimation")));
}

// ---- Progress ----

void TestDispensingPage::durations_data()
{
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<bool>("recipe");
    QTest::addColumn<bool>("jug");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<bool>("preDispensing");
    QTest::addColumn<int>("duration");
    // The recipe's own time (milliseconds) is read from the selection's recipe.
    QTest::newRow("real board, recipe, jug, pre-dispensing") << false << true << true << 3 << true << -3;
    QTest::newRow("real board, recipe, jug") << false << true << true << 3 << false << -2;
    QTest::newRow("real board, recipe") << false << true << false << 1 << false << -1;
    QTest::newRow("real board, no recipe") << false << false << false << 1 << false << 40000;
    // On the simulated board each cycle counts 5000, with or without a recipe: four cycles give
    // 20000. That is also the time jugCups expects on the page.
    QTest::newRow("simulated board, jug of four") << true << true << true << 4 << false << 20000;
    QTest::newRow("simulated board") << true << true << false << 1 << false << 5000;
    QTest::newRow("simulated board, no recipe") << true << false << false << 1 << false << 5000;
}

void TestDispensingPage::durations()
{
    QFETCH(bool, simulated);
    QFETCH(bool, recipe);
    QFETCH(bool, jug);
    QFETCH(int, cycles);
    QFETCH(bool, preDispensing);
    QFETCH(int, duration);
    // The recipe below is read from the current selection, so a page for the beverage has to be
    // open first.
    QVERIFY(reusedPage(m_beverage));
    QObject *custom = selection()->selectedCustomRecipe();
    QVERIFY(custom);
    int const time = custom->property("erogationTime").toInt();
    QVERIFY(time > 0);
    // With a recipe time of 20000 and three cycles, -3 becomes 70000, -2 becomes 60000 and -1
    // stays 20000. The positive values in the table are used as they are.
    if (duration == -3)
        duration = time * cycles + 10000;
    else if (duration == -2)
        duration = time * cycles;
    else if (duration == -1)
        duration = time;
    QVariantMap sale { { "simulatedBoard", simulated }, { "jug", jug }, { "cycles", cycles },
        { "preDispensing", preDispensing } };
    // Without a recipe the key is left out of the map altogether and not set to 0. The function
    // then has to fall back to 40000 on the real board.
    if (recipe)
        sale.insert(QStringLiteral("recipeTime"), time);
    QCOMPARE(m_driver->call("erogationDuration", { sale }).toInt(), duration);
}

// ---- Machine signals ----

void TestDispensingPage::saleSignals_data()
{
    QTest::addColumn<Sale>("sale");
    QTest::addColumn<QStringList>("steps");
    // Animation, text line, loader and end result once the steps are done.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("closed");

    QString const beverage = QStringLiteral("please take your beverage");
    QString const product = QStringLiteral("please take your product");
    QTest::newRow("beverage started") << SingleBeverage << QStringList { "start" } << "|||0" << false;
    QTest::newRow("beverage, take the cup")
        << SingleBeverage << QStringList { "start", "take" } << "cup|" + beverage + "||1" << false;
    // The "done" after "take" changes nothing on the page: the cup is still in place. The return
    // to the first page comes with "removed", in the next row.
    QTest::newRow("beverage, done") << SingleBeverage << QStringList { "start", "take", "done" }
                                    << "cup|" + beverage + "||1" << false;
    // The expected text of a row that closes the page is left empty and is not compared, because
    // the case returns once the first page is back.
    QTest::newRow("beverage, cup removed")
        << SingleBeverage << QStringList { "start", "take", "done", "removed" } << "" << true;
    QTest::newRow("beverage stopped") << SingleBeverage << QStringList { "start", "stop" } << "|||2" << false;
    QTest::newRow("beverage failed") << SingleBeverage << QStringList { "start", "fail" } << "|||3" << false;
    // After a failure the later signals must not replace the result: "take" neither shows the cup
    // nor turns the 3 into a 1. The failed snack rows below check the same for "done" and "cold".
    QTest::newRow("beverage failed, take cup ignored")
        << SingleBeverage << QStringList { "start", "fail", "take" } << "|||3" << false;
    QTest::newRow("beverage out of service") << SingleBeverage << QStringList { "start", "outOfService" } << "" << true;
    QTest::newRow("snack started") << SingleSnack << QStringList { "start" } << "||snack|0" << false;
    QTest::newRow("snack done") << SingleSnack << QStringList { "start", "done" } << "coldProduct|" + product + "||0"
                                << false;
    QTest::newRow("snack reset") << SingleSnack << QStringList { "start", "done", "cold" } << "" << true;
    QTest::newRow("snack failed") << SingleSnack << QStringList { "start", "fail", "done" } << "|||3" << false;
    QTest::newRow("failed snack not reset")
        << SingleSnack << QStringList { "start", "fail", "done", "cold" } << "|||3" << false;
    QTest::newRow("coffee-to-go started") << SingleCoffeeToGo << QStringList { "start" } << "||coffeeToGo|0" << false;
    QTest::newRow("lid done") << SingleLid << QStringList { "start", "done" } << "coffeeToGoLid|" + product + "||0"
                              << false;
    QTest::newRow("promotion's beverage taken")
        << BeverageAndSnack << QStringList { "start", "take", "done" } << "cup|" + beverage + "||1" << false;
    // The start of the second product clears the cup animation and the text of the first and sets
    // the end result back from 1 to 0. The loader of the snack takes their place.
    QTest::newRow("promotion's snack started")
        << BeverageAndSnack << QStringList { "start", "take", "done", "start" } << "||snack|0" << false;
    QTest::newRow("promotion done") << BeverageAndSnack << QStringList { "start", "take", "done", "start", "done" }
                                    << "coffeeToGoSnack|" + product + "||0" << false;
    QTest::newRow("promotion reset") << BeverageAndSnack
                                     << QStringList { "start", "take", "done", "start", "done", "cold" } << "" << true;
    QTest::newRow("promotion of a beverage and a lid")
        << BeverageAndLid << QStringList { "start", "take", "done", "start", "done" }
        << "coffeeToGoLid|" + product + "||0" << false;
    // A failed first product does not end a promotion. The second snack is still dispensed, and
    // its success leaves the result at 0 with the usual final animation.
    QTest::newRow("promotion's failed snack")
        << SnackAndSnack << QStringList { "start", "fail", "done", "start", "done" }
        << "coffeeToGoSnack|" + product + "||0" << false;
}

void TestDispensingPage::saleSignals()
{
    QFETCH(Sale, sale);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(bool, closed);
    // A failure's dialog without its time-out during the case.
    QVERIFY(m_driver->open(saleProduct(sale)));
    // Set on the open page before the steps, because "fail" is what brings up the dialog. Ten
    // minutes is far beyond the length of a case.
    m_driver->setProperty("failureDialogTime", 600000);
    run(steps);
    if (closed) {
        QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);
        return;
    }
    QCOMPARE(outcome(*m_driver), shown);
    // Failed and stopped products count as well: the counter follows the starts, not the
    // successes.
    QCOMPARE(m_driver->property("startedErogationCount").toInt(), steps.count(QStringLiteral("start")));
    QString const animation = m_driver->property("takeProductAnimation").toString();
    QCOMPARE(m_driver->isShown(QStringLiteral("takeCupAnimation")), animation == QLatin1String("cup"));
    QCOMPARE(m_driver->isShown(QStringLiteral("snackLoader")),
        m_driver->property("loaderShown").toString() == QLatin1String("snack"));
    // The dialog is expected whenever a step failed, even in the promotion whose second snack came
    // out well afterwards. A stop alone does not show it.
    QCOMPARE(m_driver->isShown(QStringLiteral("endDialog")), steps.contains(QStringLiteral("fail")));
    // Pending events are handled once more before the last check, so that a return to the first
    // page that was already queued would be noticed.
    RootWindowFixture::processEvents();
    QVERIFY(m_driver->page());
}

void TestDispensingPage::multipleSaleStopped()
{
    QVERIFY(m_driver->open(saleProduct(BeverageAndSnack)));
    QCOMPARE(m_driver->property("multipleSaleStopInterval").toInt(), 7000);
    m_driver->setProperty("multipleSaleStopInterval", 200);
    run({ "start", "take", "done" });
    // The signal is emitted on behalf of the selection manager. The page must still be there right
    // after it, since it leaves only when the interval has run out.
    emit selection()->stopDispensingMultipleProduct();
    QVERIFY(m_driver->page());
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);

    // A sale marked cancelled meanwhile is left to the end dialog's time-out.
    QVERIFY(m_driver->open(saleProduct(BeverageAndSnack)));
    m_driver->setProperty("multipleSaleStopInterval", 200);
    m_driver->setProperty("failureDialogTime", 600000);
    run({ "start", "fail" });
    // With the dialog's time-out moved to ten minutes, the stop interval is the one thing left
    // that could close the page. The wait of 600 is three times that interval, so a page still
    // open shows that the flag held it back.
    m_driver->setProperty("isMultipleDispensingCancelled", true);
    emit selection()->stopDispensingMultipleProduct();
    QTest::qWait(600);
    QVERIFY(m_driver->page());
}

void TestDispensingPage::endDuringThePageTurn()
{
    // A sale over while the page is still turning in: the page leaves once the turn is done.
    QVERIFY(m_driver->close());
    selection()->setSelectedProduct(m_snack);
    m_driver->evaluateInShell(QStringLiteral("stack.pushSafe(dispensingComponent)"));
    QVERIFY(m_package->stackBusy());
    QQuickItem *top = m_package->currentPage();
    QVERIFY(top && top->objectName() == QLatin1String("Dispensing"));
    RootWindowFixture::call(top, "onErogationEnd");
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);
}

void TestDispensingPage::jugCups()
{
    QVERIFY(m_driver->open(m_beverage));
    // The jug flag and the number of cycles are set after the page has opened and before the first
    // start, which is when the progress time for all the cups is needed.
    selection()->setIsJugBeverage(true);
    m_beverage->setCurrentNumberOfCycles(4);
    // The progress runs over the four cups; it pauses after each of the first three, the cup is asked for after
    // the fourth.
    for (int cup = 1; cup <= 4; ++cup) {
        run({ "start" });
        QCOMPARE(m_driver->property("progressPaused").toBool(), false);
        QVERIFY(m_driver->property("progressRunning").toBool());
        // The time covers the whole jug, 4 cycles of 5000, and stays the same for every cup. It is
        // not restarted at 5000 for each one.
        QCOMPARE(m_driver->property("erogationTimer").toInt(), 20000);
        run({ "take" });
        // Cups 1 to 3 pause the progress and show no animation; cup 4 leaves it unpaused and asks
        // for the cup. The next "start" lifts the pause, as the check at the top of the loop
        // shows.
        QCOMPARE(m_driver->property("progressPaused").toBool(), cup < 4);
        QCOMPARE(m_driver->property("takeProductAnimation").toString(), cup < 4 ? QString() : QStringLiteral("cup"));
        QCOMPARE(m_driver->property("takeCupState").toBool(), cup == 4);
    }
    // Neither value is reset by init, and the beverage is shared, so later cases would otherwise
    // open it as a jug of four.
    selection()->setIsJugBeverage(false);
    m_beverage->setCurrentNumberOfCycles(1);
}

void TestDispensingPage::jugAndTheMdbAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("the next cup refused") << "refused" << true;
    QTest::newRow("the next cup authorised") << "authorised" << false;
    // The credit's time-out belongs to the Executive protocol.
    QTest::newRow("not enough credit") << "not enough" << false;
}

// During a jug on the MDB line, the payment's refusal of the next cup ends the page at once.
void TestDispensingPage::jugAndTheMdbAnswer()
{
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    Payment *payment = m_package->payment();
    // A precondition: the case relies on the package running with MDB and does not switch the
    // protocol itself.
    QCOMPARE(payment->generalProtocol(), Payment::GeneralProtocolMdb);
    QVERIFY(m_driver->open(m_beverage));
    selection()->setIsJugBeverage(true);
    m_beverage->setCurrentNumberOfCycles(3);
    run({ "start", "take" });
    // After one of three cups the jug is still in progress. The payment's answers below concern
    // the cup that comes next.
    QVERIFY(selection()->isInJugErogation());
    QObject *timer = m_driver->page()->findChild<QObject *>(QStringLiteral("jugCreditTimer"));
    QVERIFY(timer);
    if (answer == QLatin1String("not enough"))
        emit payment->notEnoughCredit();
    else
        emit payment->preAuthorizeVendFinished(answer == QLatin1String("authorised"));
    // In none of the three rows may the credit timer run on this line, not even after the signal
    // for missing credit.
    QVERIFY(!timer->property("running").toBool());
    // The refusal ends the page at once.
    if (ends)
        QTRY_VERIFY(m_driver->onFirstPage());
    else
        QVERIFY(m_driver->page());
    selection()->setIsJugBeverage(false);
    m_beverage->setCurrentNumberOfCycles(1);
}

void TestDispensingPage::jugCreditOnTheExecutive_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("no answer in time") << "" << true;
    QTest::newRow("the next cup authorised") << "authorised" << false;
    // Not at once as on the MDB line: the Executive system's answer only stops the wait.
    QTest::newRow("the next cup refused") << "refused" << false;
}

// During a jug on the Executive line, a credit too short for the next cup waits for the system's answer; without
// one in time the Executive request is cancelled and the page ends.
void TestDispensingPage::jugCreditOnTheExecutive()
{
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    Payment *payment = m_package->payment();
    // The protocol belongs to the shared payment object and is put back at the end;
    // jugAndTheMdbAnswer needs to find MDB there.
    Payment::PaymentGeneralProtocol const protocolBefore = payment->generalProtocol();
    QVERIFY(payment->setGeneralProtocol(Payment::GeneralProtocolExe));
    // The standard type and a credit of 0 are what the request further down needs to come out
    // short.
    QCOMPARE(payment->executiveType(), Payment::ExecutiveTypeStandard);
    QCOMPARE(payment->credit(), 0);
    QVERIFY(m_driver->open(m_beverage));
    QCOMPARE(m_driver->property("jugCreditInterval").toInt(), 7000);
    selection()->setIsJugBeverage(true);
    m_beverage->setCurrentNumberOfCycles(3);
    run({ "start", "take" });
    QVERIFY(selection()->isInJugErogation());
    QObject *timer = m_driver->page()->findChild<QObject *>(QStringLiteral("jugCreditTimer"));
    QVERIFY(timer);
    // Shortened only now: a slow machine would otherwise end the jug before the test looks at it.
    m_driver->setProperty("jugCreditInterval", 300);

    // Both observers are created before the request, so that the signal and the log line of a
    // cancelled request cannot be missed.
    LogCatcher log;
    QSignalSpy shortCredit(payment, &Payment::notEnoughCredit);
    // The next cup asked for without credit: the payment says the credit falls short.
    payment->buySelectedJug(450, 150, m_beverage->dbId(), 3);
    QCOMPARE(shortCredit.count(), 1);
    QVERIFY(timer->property("running").toBool());
    // An empty answer lets the timer run out. Either real answer stops it at once, and a refusal
    // leaves the page open just like an approval.
    if (!answer.isEmpty()) {
        emit payment->preAuthorizeVendFinished(answer == QLatin1String("authorised"));
        QVERIFY(!timer->property("running").toBool());
    }
    QString const cancelled = QStringLiteral("PaymentProtocol_ExecutiveChangeGiver::abortPendingVend");
    if (ends) {
        // The default limit of QTRY_VERIFY, five seconds, is enough because the interval was cut
        // to 300. The log then has to show that the pending request was aborted, while in the
        // other rows that line must be absent.
        QTRY_VERIFY(m_driver->onFirstPage());
        QVERIFY(log.contains(cancelled));
    } else {
        QVERIFY(m_driver->page());
        QVERIFY(!log.contains(cancelled));
        // The page is still open in these rows and is closed before the jug flag and the protocol
        // are changed back below.
        QVERIFY(m_driver->close());
    }
    selection()->setIsJugBeverage(false);
    m_beverage->setCurrentNumberOfCycles(1);
    QVERIFY(payment->setGeneralProtocol(protocolBefore));
}

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header, so its meta-object code has to be compiled together with it.
ZT_ROOT_WINDOW_TEST_MAIN(TestDispensingPage)
#include "tst_dispensingpage.moc"
