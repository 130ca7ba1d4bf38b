/*
 * Drives the product page of a started customer package through its QML items and checks what it
 * shows and what it does to the selection, the payment and the machine. One package is started in
 * initTestCase() and shared by all the tests. A test takes a new beverage, shapes it, calls open()
 * to select it and push the page, and then finds items by name in the page that is current.
 * Settings, payment and device states outlive the page, so tests that change them set them back at
 * their end, while cleanup() cancels a running reservation and returns to the first page. The cup
 * tests also rewrite the simulated sensor's file and reach the cup choice page through
 * openCupChoice().
 */
#include "CustomerPackageFixture.h"
#include "ProductShapes.h"
#include "QmlEvaluate.h"
#include "QrCodeReader.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/PriceUIVisibilitySettings.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "erogation/ErogationManager.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "guimodule/GuiTimer.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "machine/multicup/AbstractMultiCupDevice.h"
#include "machine/multicup/MultiCupDevice.h"
#include "machine/multicup/MulticupManager.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "qrcode/AbstractQrCode.h"
#include "qrcode/SelectionQrCode.h"
#include "recipes/Recipe.h"
#include "settings/GuiSettings.h"
#include "userselection/UserSelectionManager.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Page names as waitForPage() and currentPageName() use them. The first page lies at depth 1 of
// the stack, the product page at depth 2 and its second page, which has the same name, at depth 3.
QString const FirstPage = QStringLiteral("RootCategories");
QString const ProductPage = QStringLiteral("Product");

// Texts of a list of items' "text" properties.
QStringList texts(QList<QQuickItem *> const &items)
{
    // The order of the items is kept, so the result can be compared with an ordered list, as it is
    // for the promotion's tabs.
    QStringList found;
    for (QQuickItem const *item : items)
        found << item->property("text").toString();
    return found;
}

} // namespace

// The product page: what it shows of a product by its settings, the jug, the no-cup choice, the second page, the
// upsellings, the sliders, CANCEL and CONFIRM with their checks, the nutritional box, the QR and approval pages,
// promotions, prices, and what leaving it undoes.
class TestProductPage : public QObject
{
    Q_OBJECT

private slots:
    // Called by Qt Test around the tests, not as tests: the first two once for the whole class,
    // init() and cleanup() once for each test function and for each row of its data table.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs these slots in the order declared here. A slot whose name ends in _data is no
    // test: it fills the rows for the slot of the same name without the ending.
    void plainBeverageShowsItsNutritionalBoxOnly();
    void volume_data();
    void volume();
    void priceFollowsTheVendModes_data();
    void priceFollowsTheVendModes();
    void prices_data();
    void prices();
    void logoStepsThroughTheRecipeLogos();
    void slidersByCustomization();
    void jugPopup();
    void noCupButton();
    void secondPage();
    void upsellings();
    void upsellingPriceByVendMode_data();
    void upsellingPriceByVendMode();
    void cancelAndConfirmEnabling();
    void confirmChecks_data();
    void confirmChecks();
    void cupDialogClosesWhenTheCupIsTakenAndConfirms();
    void tokenCancelsTheJug_data();
    void tokenCancelsTheJug();
    void nutritionalBoxText_data();
    void nutritionalBoxText();
    void nutritionFollowsTheSugarPreselection();
    void qrCodePage();
    void approvalPage();
    void promotionOfASnackShowsItsTabsAtOnce();
    void promotionTabsShown_data();
    void promotionTabsShown();
    void leavingUndoesInOrder();
    void cancelOutsideTheSelectionStatesDoesNothing();
    void cupChoiceHalves();
    void cupChoiceWithACupInPlaceOffersTheOwnCupOnly();
    void ownCupPriceByProtocol_data();
    void ownCupPriceByProtocol();
    void choosingACupBuys_data();
    void choosingACupBuys();
    void ownCupWaitsForTheCup();
    void ownCupPictureFromTheCustomization();

private:
    // These accessors go through m_package at each call, so they can be used only between its
    // creation in initTestCase() and its reset in cleanupTestCase().
    UserSelectionManager *selection() const { return m_package->selection(); }
    Payment *payment() const { return m_package->payment(); }
    Machine *machine() const { return m_package->root().machine(); }
    GeneralSettings *general() const { return m_package->configuration()->generalSettings(); }
    // Asked anew at each call: after a push or a pop it is another page. An item pointer taken
    // before still refers to the page it was found in.
    QQuickItem *page() const { return m_package->currentPage(); }
    // Searches the page that is current at the moment of the call, so the same name finds the new
    // page's item once a page has been pushed over the old one.
    QQuickItem *in(QString const &name) const { return RootWindowFixture::itemIn(page(), name); }
    bool shown(QString const &name) const { return RootWindowFixture::isShown(in(name)); }
    QVariant evaluate(QString const &text) const
    {
        // The text runs in the QML context of the shell object, so names visible there, such as
        // stack and productComponent, can be used in it.
        return evaluateQml(QQmlEngine::contextForObject(m_package->shell()), text, m_package->shell());
    }
    // Selects the product and pushes the product page as the grids do (with the dispatcher's flags, if any).
    void open(Product *product, QString const &properties = QStringLiteral("{}"));
    void backToTheFirstPage();
    Beverage *freshBeverage(QString const &name, int volume = 100);

    core::dadd::DeliveryAreaDoorDeviceManager *door() const { return machine()->erogationManager()->daddManager(); }
    // The one place where the path is made: setCupPresent() writes to it and initTestCase() hands
    // it to the package, so both sides work on the same file.
    QString sensorFile() const { return m_sensorFolder.filePath(QStringLiteral("cupsensor.txt")); }
    // Rewrites the simulated sensor's distance: 20 mm is a cup, 200 mm none.
    bool setCupPresent(bool present) const;
    // CONFIRM on a fresh beverage with the cup choice on: the cup choice page.
    void openCupChoice(Beverage *beverage);

    // Declared before m_package and therefore destroyed after it, so the folder with the sensor's
    // file is still there as long as the package may read it.
    QTemporaryDir m_sensorFolder;
    // Null until initTestCase() creates it. setCupPresent() uses this to tell whether there is a
    // machine whose answer it can wait for.
    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<ProductShapes> m_shapes;
    // Counted up for each product made from it, so no two of them share an id: the first gets
    // 9100, the next 9101. The upsellings use numbers written out in their tests, 7701, 7702 and
    // 7711, well apart from these.
    int m_nextId = 9100;
};

// The steps depend on each other: the sensor's file and its path must be ready before the package
// starts, the machine must be ready before anything is sold, and the shapes and settings need the
// configuration of the package.
void TestProductPage::initTestCase()
{
    // The simulated cup sensor reads its distance from a file of the test.
    QVERIFY(m_sensorFolder.isValid());
    // The package does not exist yet, so this only writes the file. It makes the sensor start with
    // no cup in place.
    QVERIFY(setCupPresent(false));
    CustomerPackageOptions options;
    // Appended as one NAME=value line with its own line end, so what the options already hold in
    // the environment is kept.
    options.root.launcherEnvironment += "CUPSENSOR_SIMULATION_PATH=" + sensorFile().toUtf8() + "\n";
    m_package = std::make_unique<CustomerPackageFixture>(options);
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    // Once ready, the simulated board's boilers report heating once more: the heating dialog (with the modal
    // mask over the customer screens) comes and goes within a few seconds.
    Machine *hub = machine();
    // The result is dropped on purpose: if no heating is seen within five seconds, the run simply
    // goes on to the next waits. Without this wait the check for the ready state could pass before
    // the heating begins, and the dialog would then come up in the middle of a test.
    static_cast<void>(QTest::qWaitFor([hub] { return hub->state() == CpuStateMachine::StateHeating; }, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(hub->state() == CpuStateMachine::StateReady, 60000);
    QTRY_VERIFY(m_package->root().guiManager()->dialogs().isEmpty());
    m_shapes = std::make_unique<ProductShapes>(m_package->configuration());
    // From here on the starting point that the tests count on: nutritional information and prices
    // shown, a single price line, upsellings supported and no door. Tests that need it otherwise,
    // such as priceFollowsTheVendModes() and prices(), change it and return to these values.
    general()->setShowRecipeNutritionalInfo(true);
    general()->setShowBeveragesPrice(true);
    // The main price line only, unless a case chooses the lines.
    general()->priceUIVisibilitySettings()->selectPricesOnUI(false);
    m_package->root().environment()->guiSettings()->setIsUpsellingSupported(true);
    // No delivery-area door unless a case asks for one (with it every sale starts with the cup choice).
    door()->setEnabled(false);
}

void TestProductPage::cleanupTestCase()
{
    // The shapes go first, since they were made on the configuration of the package that goes
    // next.
    m_shapes.reset();
    m_package.reset();
}

// Runs before each row as well. A dialog still open gets the default five seconds of QTRY_VERIFY
// to go away; after that the test fails here and its body is not run.
void TestProductPage::init()
{
    // No dialog (and so no modal mask) over the customer screens.
    QTRY_VERIFY(m_package->root().guiManager()->dialogs().isEmpty());
}

// Runs after a failed test too, so the next one starts on the first page without a sale. The
// warnings are checked last, so that those caused by the cancelling and by leaving the page count
// as well. A test that provokes a warning on purpose must clear it itself, as
// cancelOutsideTheSelectionStatesDoesNothing() does.
void TestProductPage::cleanup()
{
    if (payment()->isReservationActive())
        payment()->cancelVendByUser();
    backToTheFirstPage();
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

// Makes a new product for each call, so that jugs, customisations and cup counts set by one test
// do not reach another. The fixed 150 is the price in hundredths: prices() finds it on the page as
// 1.50 EUR. The volume is the number shown in cc.
Beverage *TestProductPage::freshBeverage(QString const &name, int volume)
{
    return m_shapes->beverage(m_nextId++, name, 150, volume);
}

// Selects first and pushes second, because the page shows the product that the selection manager
// holds. The log is cleared before the attempt, so if the selection is refused, the failure
// message carries the warnings of this attempt and the manager's state.
void TestProductPage::open(Product *product, QString const &properties)
{
    m_package->root().clearLogs();
    selection()->setSelectedProduct(product);
    QVERIFY2(selection()->selectedProduct() == product,
        qPrintable(m_package->root().logs(LogLevel::Warning).join('\n')
            + QStringLiteral(" state %1").arg(selection()->currentState())));
    // The properties are pasted into the expression as text, so they must form a valid object
    // literal. The default, an empty object, pushes the page without flags; the QR, approval and
    // second-page tests pass one flag set to true.
    evaluate(QStringLiteral("stack.pushSafe(productComponent, %1)").arg(properties));
    QVERIFY(m_package->waitForPage(ProductPage));
    // A page can be current before the window has drawn it. The frame is awaited so that widths
    // are measured and buttons clicked on a page that is on the screen.
    QVERIFY(m_package->root().waitForFrame());
}

// May be called when the first page is already there: at depth 1 the stack is left alone and the
// wait just confirms the page. That happens when a test has gone back itself and cleanup() calls
// this again.
void TestProductPage::backToTheFirstPage()
{
    if (m_package->stackDepth() > 1)
        m_package->callStack("popToInitialItem");
    QVERIFY(m_package->waitForPage(FirstPage));
}

// With no customisation, upselling or jug there is nothing to adjust, so the nutritional box has
// its place on the page itself and no information button is needed to reach it.
// slidersByCustomization() checks the opposite case.
void TestProductPage::plainBeverageShowsItsNutritionalBoxOnly()
{
    open(freshBeverage(QStringLiteral("Plain")));
    QCOMPARE(in(QStringLiteral("productName"))->property("text").toString(), QStringLiteral("Plain"));
    QVERIFY(shown(QStringLiteral("nutritionalInfoBox")));
    QVERIFY(!shown(QStringLiteral("informationButton")));
    QVERIFY(!shown(QStringLiteral("slidersColumn")));
    QVERIFY(!shown(QStringLiteral("upsellingsCustomization")));
    QVERIFY(!shown(QStringLiteral("jugButton")));
    QVERIFY(shown(QStringLiteral("confirmButton")));
    QVERIFY(shown(QStringLiteral("cancelButton")));
    // The full width of the picture; upsellings() expects 0.65 of it when the extras are shown
    // beside it.
    QCOMPARE(in(QStringLiteral("productImage"))->width(), 730.);
    // Without the general settings' nutritional information, no box.
    general()->setShowRecipeNutritionalInfo(false);
    // The page has stayed open since the check above, so the box has to follow the setting without
    // a new push.
    QVERIFY(!shown(QStringLiteral("nutritionalInfoBox")));
    general()->setShowRecipeNutritionalInfo(true);
}

void TestProductPage::volume_data()
{
    // The recipe's volume is 80 and the forced quantity 150 in all rows, so the text tells which
    // of the two was used. With a jug the cups are multiplied in: 3 times 80 gives 240 cc. A cups
    // value of 0 means that the beverage gets no jug at all.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("forced");
    QTest::addColumn<int>("cups");
    QTest::addColumn<QString>("text");

    QTest::newRow("shown automatically: the recipe's") << int(Beverage::ShownAutomatically) << 150 << 0 << "80 cc";
    QTest::newRow("shown editable: the forced quantity") << int(Beverage::ShownEditable) << 150 << 0 << "150 cc";
    QTest::newRow("not shown") << int(Beverage::NotShown) << 150 << 0 << "";
    QTest::newRow("a jug of three") << int(Beverage::ShownAutomatically) << 150 << 3 << "240 cc";
}

void TestProductPage::volume()
{
    QFETCH(int, mode);
    QFETCH(int, forced);
    QFETCH(int, cups);
    QFETCH(QString, text);

    Beverage *beverage = freshBeverage(QStringLiteral("Volume"), 80);
    beverage->setDrinkQuantityDisplayMode(Beverage::DrinkQuantityDisplayModes(mode));
    beverage->setForcedDrinkQuantity(forced);
    if (cups > 0)
        ProductShapes::jug(beverage, 1, 5, cups);
    open(beverage);
    // The jug is switched on with the page already open, so the volume text has to change from one
    // cup to the total while it is shown.
    if (cups > 0)
        selection()->setIsJugBeverage(true);
    QCOMPARE(in(QStringLiteral("beverageVolume"))->property("text").toString(), text);
    // Done in the rows without a jug as well, where it changes nothing: the selection manager is
    // shared with the tests that follow.
    selection()->setIsJugBeverage(false);
}

void TestProductPage::priceFollowsTheVendModes_data()
{
    // A price needs both: prices switched on in the general settings and a vend that the customer
    // pays for. Each of the last two rows takes away one of these.
    QTest::addColumn<bool>("showPrice");
    QTest::addColumn<bool>("freeVend");
    QTest::addColumn<bool>("shown");

    QTest::newRow("paid vend") << true << false << true;
    QTest::newRow("prices not shown") << false << false << false;
    QTest::newRow("free vend") << true << true << false;
}

void TestProductPage::priceFollowsTheVendModes()
{
    QFETCH(bool, showPrice);
    QFETCH(bool, freeVend);
    QFETCH(bool, shown);

    general()->setShowBeveragesPrice(showPrice);
    payment()->setFreeVend(freeVend);
    open(freshBeverage(QStringLiteral("Priced")));
    // The fetched variable shown hides the method of the same name in this function, hence the
    // call through this.
    QCOMPARE(this->shown(QStringLiteral("productPrice")), shown);
    payment()->setFreeVend(false);
    general()->setShowBeveragesPrice(true);
}

void TestProductPage::prices_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("coin");
    QTest::addColumn<bool>("cashless1");
    QTest::addColumn<bool>("cashless2");
    QTest::addColumn<QStringList>("lines");

    // The beverage's price of 150 as the main line shows it when it stands alone: divided by 100,
    // two decimals, the number in bold.
    QString const credit = QStringLiteral("<b>1.50</b> EUR");
    int const mdb = Payment::GeneralProtocolMdb;
    int const exe = Payment::GeneralProtocolExe;
    QTest::newRow("MDB, prices not chosen") << mdb << false << false << false << false << QStringList { credit };
    QTest::newRow("MDB, coin chosen") << mdb << true << true << false << false << QStringList { credit };
    // Choosing the prices but none of the payment kinds leaves no line at all, not even the main
    // one.
    QTest::newRow("MDB, chosen without the coin") << mdb << true << false << false << false << QStringList {};
    QTest::newRow("MDB, coin and first cashless")
        << mdb << true << true << true << false << QStringList { "coin", "cashless1" };
    QTest::newRow("MDB, both cashless, no coin")
        << mdb << true << false << true << true << QStringList { "cashless1", "cashless2" };
    // Not available outside MDB: only the main line, whatever is chosen.
    QTest::newRow("Executive, chosen without the coin")
        << exe << true << false << true << true << QStringList { credit };
}

void TestProductPage::prices()
{
    QFETCH(int, protocol);
    QFETCH(bool, select);
    QFETCH(bool, coin);
    QFETCH(bool, cashless1);
    QFETCH(bool, cashless2);
    QFETCH(QStringList, lines);

    PaymentSettings *settings = m_package->configuration()->paymentSettings();
    // Kept because the payment settings belong to the shared package; the protocol is put back at
    // the end of the function.
    int const protocolBefore = settings->protocol();
    PriceUIVisibilitySettings *visibility = general()->priceUIVisibilitySettings();
    settings->setProtocol(protocol);
    // Called by hand after the protocol has changed, so that the visibility settings take in the
    // new protocol before the choices below are made. The same call follows the restored protocol
    // at the end.
    visibility->onPaymentSettingsChanged();
    visibility->selectPricesOnUI(select);
    visibility->showCoinOnUI(coin);
    visibility->showCashless1OnUI(cashless1);
    visibility->showCashless2OnUI(cashless2);

    open(freshBeverage(QStringLiteral("Prices")));
    QStringList shownLines;
    // Gathers the visible lines in this fixed order and skips hidden ones, so the final comparison
    // covers which lines show as well as what they say. With coin and first cashless the main line
    // ends in coin, which gives the list coin, cashless1. A main line without such an ending is
    // added with its whole text.
    for (char const *name : { "priceMainLine", "priceCashless1Line", "priceCashless2Line" }) {
        QQuickItem *line = in(QString::fromLatin1(name));
        if (!RootWindowFixture::isShown(line))
            continue;
        QString const text = line->property("text").toString();
        // The main line next to cashless lines is the coin price with its payment name.
        if (text.endsWith(QLatin1String(" coin")))
            shownLines << QStringLiteral("coin");
        else if (text.endsWith(QLatin1String(" cashless1")))
            shownLines << QStringLiteral("cashless1");
        else if (text.endsWith(QLatin1String(" cashless2")))
            shownLines << QStringLiteral("cashless2");
        else
            shownLines << text;
    }
    QCOMPARE(shownLines, lines);

    // Back to the single main line that initTestCase() chose. The tests after this one read that
    // line, for example on the cup choice page.
    visibility->selectPricesOnUI(false);
    visibility->showCoinOnUI(false);
    visibility->showCashless1OnUI(false);
    visibility->showCashless2OnUI(false);
    settings->setProtocol(protocolBefore);
    visibility->onPaymentSettingsChanged();
}

void TestProductPage::logoStepsThroughTheRecipeLogos()
{
    Beverage *beverage = freshBeverage(QStringLiteral("Logos"));
    // Two different pictures are the smallest cycle: the first step leaves the starting logo and
    // the second comes back to it, and the test waits for both.
    QList<QUrl> const logos { QUrl(QStringLiteral("qrc:/view/images/product/info.png")),
        QUrl(QStringLiteral("qrc:/view/images/product/jug.png")) };
    ProductShapes::recipe(beverage)->setLogoUrl(logos.first());
    ProductShapes::recipe(beverage)->setLogoUrlList(logos);
    open(beverage);
    QQuickItem *logo = in(QStringLiteral("productLogo"));
    QQuickItem *image = RootWindowFixture::itemIn(logo, QStringLiteral("productLogoImage"));
    // The logo item hands out its timer as a property. The test first checks the real interval of
    // 2000 ms and then shortens it to 200 ms, so that the two steps take about 0.4 seconds instead
    // of 4.
    QObject *timer = logo->property("cycleTimer").value<QObject *>();
    QCOMPARE(timer->property("interval").toInt(), 2000);
    QVERIFY(timer->property("running").toBool());
    // The steps themselves, sooner.
    timer->setProperty("interval", 200);
    // The logo shown at this moment is taken as the start, whichever of the two it is; the test
    // does not need the cycle to begin with the first in the list.
    QUrl const first = image->property("source").toUrl();
    QVERIFY(logos.contains(first));
    QTRY_VERIFY_WITH_TIMEOUT(image->property("source").toUrl() != first, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(image->property("source").toUrl(), first, 5000);
    // The new logo fades in.
    QVERIFY(image->opacity() <= 1.);

    // One logo: no cycling.
    backToTheFirstPage();
    // This beverage gets its logo through setLogoUrl() alone and no list, so there is nothing to
    // step through and the timer must stand still.
    Beverage *single = freshBeverage(QStringLiteral("One logo"));
    ProductShapes::recipe(single)->setLogoUrl(logos.last());
    open(single);
    // Looked up again, since the earlier pointers belong to the page that has just been popped.
    logo = in(QStringLiteral("productLogo"));
    QVERIFY(!logo->property("cycleTimer").value<QObject *>()->property("running").toBool());
    QCOMPARE(
        RootWindowFixture::itemIn(logo, QStringLiteral("productLogoImage"))->property("source").toUrl(), logos.last());
}

void TestProductPage::slidersByCustomization()
{
    Beverage *beverage = freshBeverage(QStringLiteral("Custom"));
    // Each entry stands for one case: a customisation that keeps its slider, the sugar that a jug
    // hides, the no-cup choice that gets no slider and a syrup with a surcharge. The 50 given for
    // the syrup comes back below as the price text 0.50 EUR.
    ProductShapes::customize(beverage, RecipeCustomization::CoffeeStrength, 3, 1);
    ProductShapes::customize(beverage, RecipeCustomization::Sugar, 5, 2);
    ProductShapes::customize(beverage, RecipeCustomization::NoCup, 2, 0);
    ProductShapes::customize(beverage, RecipeCustomization::SyrupChoice, 2, 0, 0, 50);
    ProductShapes::jug(beverage, 1, 4, 1);
    open(beverage);
    // The sliders take the place of the nutritional box, which then moves to the second page
    // behind the information button.
    QVERIFY(shown(QStringLiteral("slidersColumn")));
    QVERIFY(!shown(QStringLiteral("nutritionalInfoBox")));
    QVERIFY(shown(QStringLiteral("informationButton")));

    // Walks customizationSlider0, customizationSlider1 and so on until a name is not found, so it
    // relies on indices without a gap. A slider that exists but is hidden is passed over and does
    // not end the walk.
    auto shownTypes = [this] {
        QList<int> types;
        QQuickItem *column = in(QStringLiteral("slidersColumn"));
        for (int i = 0;
             QQuickItem *slider = RootWindowFixture::itemIn(column, QStringLiteral("customizationSlider%1").arg(i));
             ++i) {
            if (RootWindowFixture::isShown(slider))
                types << slider->property("type").toInt();
        }
        return types;
    };
    // The types that the manager offers, in its order. The page is compared with this list rather
    // than with the four customisations added above, since the manager decides which of them are
    // visible.
    QList<int> const model = [this] {
        QList<int> types;
        for (RecipeCustomization const *customization : selection()->visibleCustomizations())
            types << customization->type();
        return types;
    }();
    // Sugar has to be offered, otherwise the later check that a jug hides its slider would prove
    // nothing. The message gives the number offered and the number the recipe has.
    QVERIFY2(model.contains(RecipeCustomization::Sugar),
        qPrintable(QStringLiteral("offered: %1 of %2")
                       .arg(model.size())
                       .arg(selection()->selectedCustomRecipe()->customizations().size())));
    QList<int> expected = model;
    expected.removeAll(RecipeCustomization::NoCup);
    // The no-cup customisation never has a slider.
    QCOMPARE(shownTypes(), expected);
    // Each slider shows its customisation's values and price variation.
    QQuickItem *column = in(QStringLiteral("slidersColumn"));
    // Goes over the hidden sliders too. The syrup is the one with a price variation, so the others
    // must have an empty price text.
    for (int i = 0;
         QQuickItem *slider = RootWindowFixture::itemIn(column, QStringLiteral("customizationSlider%1").arg(i)); ++i) {
        int const type = slider->property("type").toInt();
        QCOMPARE(slider->property("priceText").toString(),
            type == RecipeCustomization::SyrupChoice ? QStringLiteral("<b>0.50</b> EUR") : QString());
        QCOMPARE(slider->property("canUseJug").toBool(), selection()->canUseJug());
    }
    // A jug hides the sugar slider.
    selection()->setIsJugBeverage(true);
    expected.removeAll(RecipeCustomization::Sugar);
    QCOMPARE(shownTypes(), expected);
    selection()->setIsJugBeverage(false);
    // Rebuilt from the model, because the sugar was taken out of the expected list for the jug.
    // This also checks that its slider returns to its old place in the order.
    expected = model;
    expected.removeAll(RecipeCustomization::NoCup);
    QCOMPARE(shownTypes(), expected);
}

void TestProductPage::jugPopup()
{
    Beverage *beverage = freshBeverage(QStringLiteral("Jug"));
    // Smallest count, largest count and current count; the slider's minimum, maximum and value
    // below repeat them as 2, 6 and 2.
    ProductShapes::jug(beverage, 2, 6, 2);
    open(beverage);
    QVERIFY2(selection()->canUseJug(), "the selection can be a jug");
    QVERIFY(shown(QStringLiteral("jugButton")));
    QCOMPARE(in(QStringLiteral("jugCupsCount"))->property("text").toString(), QStringLiteral("2"));
    QQuickItem *popup = in(QStringLiteral("jugPopup"));
    QVERIFY(m_package->click(in(QStringLiteral("jugButton"))));
    QVERIFY(RootWindowFixture::isShown(popup));
    // While the popup is open the content behind it is disabled, so nothing else on the page can
    // be changed until the jug is settled. OK enables it again.
    QVERIFY(!in(QStringLiteral("productContent"))->isEnabled());
    QQuickItem *slider = RootWindowFixture::itemIn(popup, QStringLiteral("jugSlider"));
    QCOMPARE(slider->property("minimumValue").toInt(), 2);
    QCOMPARE(slider->property("maximumValue").toInt(), 6);
    QCOMPARE(slider->property("value").toInt(), 2);

    // OK: a jug of the slider's value.
    slider->setProperty("value", 4);
    QCOMPARE(RootWindowFixture::itemIn(popup, QStringLiteral("jugSliderValue"))->property("text").toString(),
        QStringLiteral("4"));
    QVERIFY(m_package->click(RootWindowFixture::itemIn(popup, QStringLiteral("jugOkButton"))));
    QVERIFY(!popup->isVisible());
    QVERIFY(in(QStringLiteral("productContent"))->isEnabled());
    QVERIFY(selection()->isJugBeverage());
    QVERIFY(beverage->jugActivated());
    QCOMPARE(beverage->currentNumberOfCycles(), 4);
    QCOMPARE(in(QStringLiteral("jugCupsCount"))->property("text").toString(), QStringLiteral("4"));
    // The colour tells whether the jug is active: green here, white after CANCEL at the end,
    // although the number itself stays the same.
    QCOMPARE(in(QStringLiteral("jugCupsCount"))->property("color").value<QColor>(), QColor("#68C808"));
    QCOMPARE(in(QStringLiteral("beverageVolume"))->property("text").toString(), QStringLiteral("400 cc"));

    // CANCEL: a single cup again, the slider back at the beverage's count.
    QVERIFY(m_package->click(in(QStringLiteral("jugButton"))));
    // Moved to 6 without OK, so that CANCEL has something to drop. It switches the jug off but
    // keeps the count confirmed before: slider and beverage are both at 4 afterwards, not at 6 and
    // not at the initial 2.
    slider->setProperty("value", 6);
    QVERIFY(m_package->click(RootWindowFixture::itemIn(popup, QStringLiteral("jugCancelButton"))));
    QVERIFY(!popup->isVisible());
    QVERIFY(!selection()->isJugBeverage());
    QVERIFY(!beverage->jugActivated());
    QCOMPARE(slider->property("value").toInt(), 4);
    QCOMPARE(beverage->currentNumberOfCycles(), 4);
    QCOMPARE(in(QStringLiteral("jugCupsCount"))->property("color").value<QColor>(), QColor("white"));
}

void TestProductPage::noCupButton()
{
    Beverage *beverage = freshBeverage(QStringLiteral("No cup"));
    ProductShapes::customize(beverage, RecipeCustomization::NoCup, 2, 0);
    // A customisation that has a slider. With sliders the page offers the information button,
    // which the end of this test uses to reach the second page.
    ProductShapes::customize(beverage, RecipeCustomization::Milk, 3, 1);
    open(beverage);
    QQuickItem *button = in(QStringLiteral("noCupButton"));
    // Offered only while the cup sensor is not active.
    QCOMPARE(RootWindowFixture::isShown(button), !machine()->cupSensorActive());
    if (machine()->cupSensorActive())
        QSKIP("the simulated cup sensor is active: no no-cup choice");
    // Taken from the selected custom recipe, because that is where the button makes the customer's
    // choice. The pointer stays null if the recipe has no such customisation, which the next check
    // catches.
    RecipeCustomization *selected = nullptr;
    for (RecipeCustomization *customization : selection()->selectedCustomRecipe()->customizations())
        selected = customization->type() == RecipeCustomization::NoCup ? customization : selected;
    QVERIFY(selected);
    QVERIFY(m_package->click(button));
    // The button works as a switch: the first tap sets 1, the second brings 0 back. The label
    // beside it is the customisation's translated name.
    QCOMPARE(selected->value(), 1.f);
    QCOMPARE(in(QStringLiteral("noCupLabel"))->property("text").toString(), selected->translatedName());
    QVERIFY(m_package->click(button));
    QCOMPARE(selected->value(), 0.f);

    // Not offered once the cup sensor is active, nor while the customer chooses where to deliver.
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    // Remembered so it can be put back. Each of the following settings is changed with the page
    // open, and the same button has to go and come back.
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    physical->setCupSensorMode(PhysicalMachine::CupSensorON);
    QVERIFY(!RootWindowFixture::isShown(button));
    physical->setCupSensorMode(mode);
    QVERIFY(RootWindowFixture::isShown(button));
    CupDispenserSettings *cups = m_package->configuration()->machineSettings()->cupDispenserSettings();
    cups->setChooseWhereDelivery(true);
    QVERIFY(!RootWindowFixture::isShown(button));
    cups->setChooseWhereDelivery(false);
    // Nor on the second page.
    int const depth = m_package->stackDepth();
    // After this push the pointer held in button still refers to the first page underneath, which
    // is why the last check asks shown() for the name again.
    QVERIFY(m_package->click(in(QStringLiteral("informationButton"))));
    // Both pages have the same name, so waiting for the name would be met at once by the page
    // already there. The depth and the stack no longer being busy tell that the push is over.
    QTRY_VERIFY(m_package->stackDepth() == depth + 1 && !m_package->stackBusy());
    QVERIFY(page()->property("show2ndPage").toBool());
    QVERIFY(!shown(QStringLiteral("noCupButton")));
}

void TestProductPage::secondPage()
{
    Beverage *beverage = freshBeverage(QStringLiteral("Two pages"));
    ProductShapes::customize(beverage, RecipeCustomization::Milk, 3, 1);
    ProductShapes::nutrition(beverage, QStringLiteral("cocoa powder"), QStringLiteral("milk"),
        { { QStringLiteral("Sugars"), 200, QStringLiteral("g") } });
    open(beverage);
    QVERIFY(shown(QStringLiteral("informationButton")));
    QVERIFY(m_package->click(in(QStringLiteral("informationButtonArea"))));
    QVERIFY(m_package->waitForPage(ProductPage));
    // The first page, the product page and its second page.
    QCOMPARE(m_package->stackDepth(), 3);
    QVERIFY(page()->property("show2ndPage").toBool());
    QVERIFY(shown(QStringLiteral("nutritionalInfoBox")));
    QVERIFY(!shown(QStringLiteral("slidersColumn")));
    QVERIFY(!shown(QStringLiteral("jugButton")));
    QVERIFY(!shown(QStringLiteral("informationButton")));
    // BACK from the second page keeps the selection.
    m_package->callStack("popSafe");
    QVERIFY(m_package->waitForPage(ProductPage));
    QCOMPARE(selection()->selectedProduct(), beverage);
    // The name cannot tell the two product pages apart; this flag shows that the one with the
    // controls is on top again.
    QVERIFY(!page()->property("show2ndPage").toBool());
    // Leaving the first page resets it.
    m_package->callStack("popSafe");
    QVERIFY(m_package->waitForPage(FirstPage));
    QVERIFY(!selection()->isProductSelected());
}

void TestProductPage::upsellings()
{
    Beverage *beverage = freshBeverage(QStringLiteral("With extras"));
    // The items go to places 0 and 4 of a grid of six, with a gap between them. So the test sees
    // that an item appears in its own cell and not in the next free one.
    CTGUpsellingItem *biscuit = m_shapes->upselling(beverage, 0, 7701, QStringLiteral("Biscuit"), 40);
    CTGUpsellingItem *lid = m_shapes->upselling(beverage, 4, 7702, QStringLiteral("Lid"), 10, true);
    ProductShapes::jug(beverage, 1, 3, 1);
    open(beverage);
    QVERIFY(shown(QStringLiteral("upsellingsCustomization")));
    // The picture gives up room to the extras: 730 times 0.65 is 474.5. QCOMPARE allows for
    // rounding between floating-point numbers.
    QCOMPARE(in(QStringLiteral("productImage"))->width(), 730. * 0.65);
    QQuickItem *grid = in(QStringLiteral("upsellingsCustomization"));
    QStringList shownNames;
    QList<int> shownCells;
    // All six cells must exist, empty ones included. A cell counts as filled when its name is
    // shown.
    for (int i = 0; i < 6; ++i) {
        QQuickItem *cell = RootWindowFixture::itemIn(grid, QStringLiteral("upsellingCell%1").arg(i));
        QVERIFY(cell);
        if (RootWindowFixture::isShown(RootWindowFixture::itemIn(cell, QStringLiteral("upsellingName")))) {
            shownCells << i;
            shownNames << RootWindowFixture::itemIn(cell, QStringLiteral("upsellingName"))->property("text").toString();
        }
    }
    QCOMPARE(shownCells, QList<int>({ 0, 4 }));
    QCOMPARE(shownNames, QStringList({ "Biscuit", "Lid" }));
    QQuickItem *first = RootWindowFixture::itemIn(grid, QStringLiteral("upsellingCell0"));
    QCOMPARE(RootWindowFixture::itemIn(first, QStringLiteral("upsellingPrice"))->property("text").toString(),
        biscuit->priceDisplayed());
    // Compared with what the payment object answers in the current mode.
    // upsellingPriceByVendMode() sets the mode itself and expects a fixed result.
    QCOMPARE(RootWindowFixture::isShown(RootWindowFixture::itemIn(first, QStringLiteral("upsellingPrice"))),
        payment()->isCustomizationPriceVisible());

    // A tap toggles the item.
    QVERIFY(m_package->click(RootWindowFixture::itemIn(first, QStringLiteral("upsellingArea"))));
    QVERIFY(biscuit->isActive());
    QVERIFY(RootWindowFixture::itemIn(first, QStringLiteral("upsellingCheckBox"))
                ->property("source")
                .toUrl()
                .toString()
                .endsWith(QLatin1String("checkbox_on.png")));
    QVERIFY(m_package->click(RootWindowFixture::itemIn(first, QStringLiteral("upsellingArea"))));
    QVERIFY(!biscuit->isActive());
    // Switched on once more, so that the jug below finds an active item that it has to switch off.
    QVERIFY(m_package->click(RootWindowFixture::itemIn(first, QStringLiteral("upsellingArea"))));
    QVERIFY(biscuit->isActive());

    // A jug switches every upselling off and disables the grid.
    selection()->setIsJugBeverage(true);
    QVERIFY(!biscuit->isActive());
    QVERIFY(!lid->isActive());
    QVERIFY(!grid->isEnabled());
    // The click itself still reports success on the disabled grid, so it is the item's state that
    // shows that the tap had no effect.
    QVERIFY(m_package->click(RootWindowFixture::itemIn(first, QStringLiteral("upsellingArea"))));
    QVERIFY(!biscuit->isActive());
    selection()->setIsJugBeverage(false);
    QVERIFY(grid->isEnabled());
}

void TestProductPage::upsellingPriceByVendMode_data()
{
    QTest::addColumn<bool>("freeVend");
    // The first column is set on the payment object, the second is the expected visibility: the
    // two are opposites.
    QTest::addColumn<bool>("shown");
    QTest::newRow("paid") << false << true;
    QTest::newRow("free vend") << true << false;
}

// The upsellings' prices show only where the customer pays for them.
void TestProductPage::upsellingPriceByVendMode()
{
    QFETCH(bool, freeVend);
    QFETCH(bool, shown);
    Beverage *beverage = freshBeverage(QStringLiteral("Priced extras"));
    CTGUpsellingItem *biscuit = m_shapes->upselling(beverage, 0, 7711, QStringLiteral("Biscuit"), 40);
    payment()->setFreeVend(freeVend);
    open(beverage);
    QQuickItem *price = RootWindowFixture::itemIn(
        RootWindowFixture::itemIn(in(QStringLiteral("upsellingsCustomization")), QStringLiteral("upsellingCell0")),
        QStringLiteral("upsellingPrice"));
    QVERIFY(price);
    // Here shown is the expected value and hides the method of that name, so the fixture's
    // isShown() is called directly.
    QCOMPARE(RootWindowFixture::isShown(price), shown);
    // The text is filled in either mode; a free vend only hides it.
    QCOMPARE(price->property("text").toString(), biscuit->priceDisplayed());
    payment()->setFreeVend(false);
}

void TestProductPage::cancelAndConfirmEnabling()
{
    Beverage *beverage = freshBeverage(QStringLiteral("Enabling"));
    open(beverage);
    // The page stays open until CANCEL at the end, so both pointers are taken once and each change
    // has to reach the buttons while they are shown.
    QQuickItem *confirm = in(QStringLiteral("confirmButton"));
    QQuickItem *cancel = in(QStringLiteral("cancelButton"));
    QVERIFY(confirm->isEnabled());
    QVERIFY(cancel->isEnabled());
    // A product that became unavailable cannot be confirmed.
    beverage->setIsAvailable(false);
    QVERIFY(!confirm->isEnabled());
    QVERIFY(cancel->isEnabled());
    beverage->setIsAvailable(true);
    QVERIFY(confirm->isEnabled());
    // CONFIRM asks for the purchase: a reservation disables both.
    QVERIFY(m_package->click(confirm));
    // The reservation need not begin within the click, so it is awaited before the disabled
    // buttons are checked.
    QTRY_VERIFY(payment()->isReservationActive());
    QVERIFY(page()->property("confirmButtonAlreadyPressed").toBool());
    QVERIFY(!confirm->isEnabled());
    QVERIFY(!cancel->isEnabled());
    // Ending the reservation must make CONFIRM usable again although it has been pressed once, so
    // the customer can retry on the same page.
    payment()->cancelVendByUser();
    QTRY_VERIFY(!payment()->isReservationActive());
    QVERIFY(confirm->isEnabled());
    // In QR mode CONFIRM waits for a valid selection code.
    general()->setQrcodeMode(GeneralSettings::QRCodeOn);
    // This test does not prepare the code itself, so the button is compared with the code's own
    // answer instead of a fixed value. Leaving QR mode must enable it whatever that answer was.
    QCOMPARE(confirm->isEnabled(), machine()->selectionQrCode()->isValid());
    general()->setQrcodeMode(GeneralSettings::QRCodeOff);
    QVERIFY(confirm->isEnabled());
    // CANCEL in a selection state returns to the first page.
    QVERIFY(m_package->click(cancel));
    QVERIFY(m_package->waitForPage(FirstPage));
    QVERIFY(!selection()->isProductSelected());
}

void TestProductPage::confirmChecks_data()
{
    // The condition is a word that confirmChecks() turns into a device state; empty text leaves
    // the device ready. A moving device is answered with a toast, a blocked cup with a dialog, and
    // only the empty condition leads to a purchase.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("dialog");

    QTest::newRow("multi-cup moving") << "moving"
                                      << "Waiting multicup in position" << false;
    QTest::newRow("cup blocked in the multi-cup") << "blocked"
                                                  << "" << true;
    QTest::newRow("nothing in the way") << ""
                                        << "" << false;
}

void TestProductPage::confirmChecks()
{
    QFETCH(QString, condition);
    QFETCH(QString, toast);
    QFETCH(bool, dialog);

    multicup::MulticupManager *multicup = machine()->multicupManager();
    QVERIFY(multicup);
    multicup::AbstractMultiCupDevice *main
        = multicup->device()->subDevice(multicup::AbstractMultiCupDevice::MainDevice);
    QVERIFY(main);
    // A known start: device ready and no toast, so whatever appears after the click comes from the
    // condition of this row.
    main->setStatus(multicup::AbstractMultiCupDevice::Ready);
    m_package->root().guiManager()->hideToast();
    open(freshBeverage(QStringLiteral("Checked")));
    // Set after the page has opened, so it is CONFIRM that has to notice the condition and not the
    // opening of the page.
    if (condition == QLatin1String("moving"))
        main->setStatus(multicup::AbstractMultiCupDevice::Moving);
    else if (condition == QLatin1String("blocked"))
        multicup->setCupBlockedInMulticup(true);

    QVERIFY(m_package->click(in(QStringLiteral("confirmButton"))));
    GuiManager *gui = m_package->root().guiManager();
    if (!toast.isEmpty()) {
        QVERIFY(gui->toastVisible());
        QCOMPARE(gui->toastText(), toast);
    }
    // Checked in all rows, so the moving device must not bring up the dialog either.
    QCOMPARE(in(QStringLiteral("multicupRemoveCupDialog"))->isVisible(), dialog);
    // The purchase is asked for only when nothing is in the way; the page stays.
    bool const purchased = condition.isEmpty();
    if (purchased)
        QTRY_VERIFY(payment()->isReservationActive());
    else
        QVERIFY(!payment()->isReservationActive());
    QCOMPARE(m_package->currentPageName(), ProductPage);

    // The device outlives the page: a cup left blocked or a device left moving would stop CONFIRM
    // in the tests that follow.
    multicup->setCupBlockedInMulticup(false);
    main->setStatus(multicup::AbstractMultiCupDevice::Ready);
    gui->hideToast();
}

void TestProductPage::cupDialogClosesWhenTheCupIsTakenAndConfirms()
{
    multicup::MulticupManager *multicup = machine()->multicupManager();
    multicup::AbstractMultiCupDevice *main
        = multicup->device()->subDevice(multicup::AbstractMultiCupDevice::MainDevice);
    // The cup is not marked as blocked until the page is open. The click on CONFIRM then has to
    // open the dialog rather than start a sale.
    main->setStatus(multicup::AbstractMultiCupDevice::Ready);
    open(freshBeverage(QStringLiteral("Blocked cup")));
    multicup->setCupBlockedInMulticup(true);
    QVERIFY(m_package->click(in(QStringLiteral("confirmButton"))));
    QQuickItem *dialog = in(QStringLiteral("multicupRemoveCupDialog"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(RootWindowFixture::itemIn(dialog, QStringLiteral("removeCupText"))->property("text").toString(),
        QStringLiteral("Remove cup"));
    // The device moving: still open.
    main->setStatus(multicup::AbstractMultiCupDevice::Moving);
    multicup->setCupBlockedInMulticup(false);
    QVERIFY(dialog->isVisible());
    QVERIFY(!payment()->isReservationActive());
    // Ready with no cup: it closes and the purchase goes on.
    main->setStatus(multicup::AbstractMultiCupDevice::Ready);
    // Read without waiting, since the dialog closes within the status change. The reservation may
    // take longer and is awaited; it comes from the first click, with no second CONFIRM.
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(payment()->isReservationActive());
}

void TestProductPage::tokenCancelsTheJug_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("cancels");
    QTest::newRow("free-vend token") << "free-vend token" << true;
    QTest::newRow("vend token") << "vend token" << true;
    // Another vend mode leaves the jug.
    QTest::newRow("free vend") << "free vend" << false;
}

// A token inserted during a jug sale drops the jug, says so and cancels the reservation.
void TestProductPage::tokenCancelsTheJug()
{
    QFETCH(QString, mode);
    QFETCH(bool, cancels);
    Beverage *beverage = freshBeverage(QStringLiteral("Jug and token"));
    ProductShapes::jug(beverage, 1, 4, 2);
    open(beverage);
    // The jug must be active before CONFIRM, so that the reservation made below is one for a jug
    // sale when the token arrives.
    selection()->setIsJugBeverage(true);
    QVERIFY(m_package->click(in(QStringLiteral("confirmButton"))));
    QTRY_VERIFY(payment()->isReservationActive());
    // Hides a toast shown so far: the rows with a token then read the toast of the token, and the
    // row without one can check that none appeared.
    m_package->root().guiManager()->hideToast();
    // Created before the change so that it catches a signal sent within the call. The check on it
    // matters most for the free-vend row, where everything is expected to stay as it was and a
    // change that never happened would look the same.
    QSignalSpy modes(payment(), &Payment::vendModeChanged);
    // The vend token is played by emitting the change giver's own signal with 50 as its argument;
    // the other two modes are set directly on the payment object.
    if (mode == QLatin1String("free-vend token"))
        payment()->setFreeVendToken(true);
    else if (mode == QLatin1String("vend token"))
        emit payment()->changeGiverDevice()->vendTokenInserted(50);
    else
        payment()->setFreeVend(true);
    QVERIFY(!modes.isEmpty());
    QCOMPARE(selection()->isJugBeverage(), !cancels);
    if (cancels) {
        QCOMPARE(m_package->root().guiManager()->toastText(),
            QStringLiteral("Jug facilities disabled with a Free Vend Token or a Vend Token inserted"));
        QTRY_VERIFY(!payment()->isReservationActive());
        // With a token inserted no jug is offered.
        QVERIFY(!shown(QStringLiteral("jugButton")));
    } else {
        QVERIFY(!m_package->root().guiManager()->toastVisible());
        QVERIFY(payment()->isReservationActive());
    }
    // All three modes are cleared whichever row ran, because a token or a free vend left on the
    // shared payment object would change the prices and jugs of later tests. The reservation still
    // active in the free-vend row is cancelled by cleanup().
    payment()->setFreeVendToken(false);
    payment()->resetValueTokenCredit();
    payment()->setFreeVend(false);
    selection()->setIsJugBeverage(false);
    m_package->root().guiManager()->hideToast();
}

void TestProductPage::nutritionalBoxText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("globalAllergens");
    QTest::addColumn<bool>("withCanister");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("productLine");
    QTest::addColumn<QStringList>("values");

    QStringList const all { "INGREDIENTS", "ALLERGENS", "GLOBAL ALLERGENS", "NUTRITIONAL INFORMATION" };
    // Name and value joined by a bar, the form in which nutritionalBoxText() collects them.
    // Sugars: 200 per 1000 for a dose of 100 make 200 times 100 / 1000 = 20.00. Fat: 15 times 100
    // / 1000 = 1.50.
    QStringList const values { "Sugars|20.00 g", "Fat|1.50 g" };
    // In all rows the recipe's volume is 100 and the forced quantity 250, so the serving size in
    // the product line tells which one the display mode picked. With the quantity not shown the
    // line is just the name.
    QTest::newRow("every section, recipe volume")
        << int(Beverage::ShownAutomatically) << "gluten traces" << true << all << "Box - serving size 100 cc" << values;
    QTest::newRow("no global allergens, forced quantity")
        << int(Beverage::ShownEditable) << "" << true
        << QStringList { "INGREDIENTS", "ALLERGENS", "NUTRITIONAL INFORMATION" } << "Box - serving size 250 cc"
        << values;
    QTest::newRow("quantity not shown") << int(Beverage::NotShown) << "" << true
                                        << QStringList { "INGREDIENTS", "ALLERGENS", "NUTRITIONAL INFORMATION" }
                                        << "Box" << values;
    // Without canister data the allergens heading goes and no value rows are left. The nutritional
    // heading stays, because the product line still stands under it.
    QTest::newRow("no canister data: the water and the product line")
        << int(Beverage::ShownAutomatically) << "" << false << QStringList { "INGREDIENTS", "NUTRITIONAL INFORMATION" }
        << "Box - serving size 100 cc" << QStringList {};
}

void TestProductPage::nutritionalBoxText()
{
    QFETCH(int, mode);
    QFETCH(QString, globalAllergens);
    QFETCH(bool, withCanister);
    QFETCH(QStringList, sections);
    QFETCH(QString, productLine);
    QFETCH(QStringList, values);

    // Part of the general settings and not of the beverage, so it is emptied again at the end;
    // otherwise the section would appear in later nutritional boxes.
    general()->setGlobalAllergensInfo(globalAllergens);
    Beverage *beverage = freshBeverage(QStringLiteral("Box"));
    beverage->setDrinkQuantityDisplayMode(Beverage::DrinkQuantityDisplayModes(mode));
    beverage->setForcedDrinkQuantity(250);
    // Per 1000 dg: 200 g of sugars and 15 g of fat for the 100 dg dose; salt is zero and left out.
    if (withCanister) {
        ProductShapes::nutrition(beverage, QStringLiteral("cocoa powder"), QStringLiteral("milk proteins"),
            { { QStringLiteral("Sugars"), 200, QStringLiteral("g") },
                { QStringLiteral("Salt"), 0, QStringLiteral("g") },
                { QStringLiteral("Fat"), 15, QStringLiteral("g") } });
    }
    open(beverage);
    QQuickItem *box = in(QStringLiteral("nutritionalInfoBox"));
    QVERIFY(RootWindowFixture::isShown(box));
    QString const text = box->property("text").toString();
    // The sections in their order, each heading in bold, a blank line between them.
    QStringList const headings { "INGREDIENTS", "ALLERGENS", "GLOBAL ALLERGENS", "NUTRITIONAL INFORMATION" };
    QStringList found;
    // Sections are parted by a blank line, so each part should begin with one known heading.
    // Comparing the number of parts as well catches a part that begins with none of them.
    QStringList const parts = text.split(QStringLiteral("<br><br>"));
    for (QString const &part : parts) {
        // The heading is matched from the start of the part together with its bold marks, so
        // ALLERGENS does not match a part headed GLOBAL ALLERGENS.
        for (QString const &heading : headings) {
            if (part.startsWith(QStringLiteral("<b>%1</b><br>").arg(heading)))
                found << heading;
        }
    }
    QCOMPARE(found, sections);
    QCOMPARE(parts.size(), sections.size());
    QVERIFY2(parts.last().endsWith(QStringLiteral("<br>") + productLine), qPrintable(parts.last()));
    // The lists come from the canisters with the family's ingredients menu, from the recipe's own lists without.
    Recipe const *recipe = selection()->selectedCustomRecipe();
    bool const menu = m_package->root().environment()->guiSettings()->hasIngredientsMenu();
    QString const ingredients
        = menu ? recipe->canisterProductIngredients() : recipe->ingredientList().join(QStringLiteral("<br>"));
    QString const allergens = menu ? recipe->canisterProductAllergenics() : recipe->allergenicsListString();
    QCOMPARE(parts.first(), QStringLiteral("<b>INGREDIENTS</b><br><i>%1</i>").arg(ingredients));
    if (withCanister) {
        // Ties the text to the data given to the beverage above. The comparison before it takes
        // its expectation from the recipe and would also hold if recipe and page were both empty.
        QVERIFY2(ingredients.contains(QLatin1String("cocoa powder")), qPrintable(ingredients));
        QCOMPARE(parts.at(1), QStringLiteral("<b>ALLERGENS</b><br><b><i>%1</i></b>").arg(allergens));
        QVERIFY2(allergens.contains(QLatin1String("milk proteins")), qPrintable(allergens));
    }
    // Index 2 relies on the ingredients and allergens standing before it, which holds because the
    // row with a global text also has canister data.
    if (!globalAllergens.isEmpty())
        QVERIFY(parts.at(2).contains(QStringLiteral("<b><i>%1</i></b>").arg(globalAllergens)));
    QStringList rows;
    // Name and value lie under the same parent, so the value of a row is found by going up from
    // its name. The salt given as zero must not appear among the rows.
    for (QQuickItem *row : m_package->items(QStringLiteral("nutritionName"))) {
        QQuickItem *value = RootWindowFixture::itemIn(row->parentItem(), QStringLiteral("nutritionValue"));
        rows << row->property("text").toString() + QLatin1Char('|') + value->property("text").toString();
    }
    QCOMPARE(rows, values);
    general()->setGlobalAllergensInfo(QString());
}

void TestProductPage::nutritionFollowsTheSugarPreselection()
{
    DirectSelectionSettings *direct = general()->directSelectionSettings();
    // Switched on before the preselection is asked for, since the test needs the manager to give
    // one. It is switched off again at the end.
    direct->setUseSugarPreselection(true);
    RecipeCustomization *sugar = selection()->sugarPreselection();
    QVERIFY(sugar);
    // At least two choices are needed, so that going to the last one and then to the first one are
    // two different values.
    QVERIFY(sugar->choices().size() > 1);
    Beverage *beverage = freshBeverage(QStringLiteral("Sweet"));
    ProductShapes::nutrition(
        beverage, QStringLiteral("cocoa"), QString(), { { QStringLiteral("Sugars"), 200, QStringLiteral("g") } });
    open(beverage);
    QVERIFY(shown(QStringLiteral("nutritionalInfoBox")));
    // Each change of the preselection has the manager recompute the selected recipe's values.
    QSignalSpy recomputed(selection()->selectedCustomRecipe(), &Recipe::nutritionalInformationChanged);
    sugar->setValue(sugar->choices().last()->value());
    QVERIFY(!recomputed.isEmpty());
    // The second change is checked against this count, so the test does not fix how many signals a
    // single change sends.
    int const once = recomputed.count();
    sugar->setValue(sugar->choices().first()->value());
    QVERIFY(recomputed.count() > once);
    direct->setUseSugarPreselection(false);
}

void TestProductPage::qrCodePage()
{
    PaymentSettings *settings = m_package->configuration()->paymentSettings();
    // In seconds; the page's timer must run this number times 1000 ms. Kept because the second
    // half of the test shortens it to one second.
    int const reservation = settings->reservationTime();
    GuiTimer *inactivity = m_package->root().guiManager()->userUiTimer();
    // On before the page opens, so finding it off afterwards shows that the page switched it off.
    QVERIFY(inactivity->enabled());
    Beverage *beverage = freshBeverage(QStringLiteral("Pay by phone"));
    // The link data a connectivity service gives makes the code valid.
    auto *selection = qobject_cast<SelectionQrCode *>(machine()->selectionQrCode());
    // From here on selection is the code object and hides the method of the same name. The cast
    // has to succeed, because the data below are set on this class.
    QVERIFY(selection);
    // The data come first and the generating second. Validity is awaited before the page is
    // opened, so the page finds a code that it can show at once.
    selection->setSelectionData(7, QStringLiteral("https://pay.example.com/link"));
    machine()->generateSelectionQrCode();
    QTRY_VERIFY(machine()->selectionQrCode()->isValid());
    open(beverage, QStringLiteral("{ \"isQRCodePage\": true }"));
    QQuickItem *code = in(QStringLiteral("selectionQrCode"));
    QVERIFY(RootWindowFixture::isShown(code));
    // The picture comes from the image provider qrcodeimage, with the data of the code as its id,
    // so other data give another source.
    QCOMPARE(code->property("source").toUrl().toString(),
        QStringLiteral("image://qrcodeimage/") + machine()->selectionQrCode()->data());
    QCOMPARE(code->width(), 400.);
    // Without smoothing the edges between dark and light squares stay sharp when the picture is
    // scaled.
    QVERIFY(!code->property("smooth").toBool());
    QVERIFY(!shown(QStringLiteral("confirmButton")));
    QVERIFY(shown(QStringLiteral("cancelButton")));
    QVERIFY(!shown(QStringLiteral("nutritionalInfoBox")));
    QVERIFY(!inactivity->enabled());
    QObject *timer = page()->property("qrCodeTimer").value<QObject *>();
    QVERIFY(timer->property("running").toBool());
    QCOMPARE(timer->property("interval").toInt(), reservation * 1000);

    // The picture read back from the window.
    QTRY_VERIFY(code->property("status").toInt() == 1);
    // Grabbing runs in the background: the image is there once ready() has been sent, and the
    // shared pointer keeps the result alive until then. The spy is connected before the event loop
    // runs again, so the signal cannot be missed.
    QSharedPointer<QQuickItemGrabResult> grab = code->grabToImage(QSize(480, 480));
    QVERIFY(grab);
    QSignalSpy grabbed(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(grabbed.wait(5000));
    // A quiet zone around the code, as on the screen's dark page.
    QImage picture(560, 560, QImage::Format_RGB32);
    // The grabbed 480 pixels are drawn at 40, 40 on a white square of 560: 40 + 480 + 40 = 560, a
    // white border of 40 on each side.
    picture.fill(Qt::white);
    {
        // In a block of its own, so that the painter has finished with the picture before it is
        // read.
        QPainter painter(&picture);
        painter.drawImage(40, 40, grab->image());
    }
    QCOMPARE(readQrCode(picture), machine()->selectionQrCode()->data());
    // A reset code is no longer shown.
    selection->reset();
    // The page is still open and must drop the picture at the moment of the reset.
    QVERIFY(code->property("source").toUrl().isEmpty());

    // The reservation time returns to the first page and switches the inactivity timer on again.
    backToTheFirstPage();
    QVERIFY(inactivity->enabled());
    // One second, so the test can see the time run out. It is set between two openings, and the
    // interval read below shows that the new page took it. This page opens although the code has
    // been reset.
    settings->setReservationTime(1);
    open(beverage, QStringLiteral("{ \"isQRCodePage\": true }"));
    QCOMPARE(page()->property("qrCodeTimer").value<QObject *>()->property("interval").toInt(), 1000);
    QVERIFY(!inactivity->enabled());
    // Nothing is clicked here: the page has to leave by itself, with ten seconds allowed for it.
    QVERIFY(m_package->waitForPage(FirstPage, 10000));
    QVERIFY(inactivity->enabled());
    settings->setReservationTime(reservation);
}

void TestProductPage::approvalPage()
{
    PaymentSettings *settings = m_package->configuration()->paymentSettings();
    int const reservation = settings->reservationTime();
    GuiManager *gui = m_package->root().guiManager();
    Beverage *beverage = freshBeverage(QStringLiteral("Approved far away"));
    // The same page with another flag: it shows a popup instead of CONFIRM, and the time is
    // watched by the reservation timer of the GUI manager rather than by the page's QR timer.
    open(beverage, QStringLiteral("{ \"isQRCodeFreevendPage\": true }"));
    QQuickItem *popup = in(QStringLiteral("approvalPopup"));
    QVERIFY(RootWindowFixture::isShown(popup));
    QCOMPARE(popup->property("content").toString(), QStringLiteral("Waiting for sale approval"));
    // The customer cannot close the popup; it lasts for the reservation time, given in
    // milliseconds.
    QVERIFY(!popup->property("closable").toBool());
    QCOMPARE(popup->property("showDuration").toInt(), reservation * 1000);
    QVERIFY(gui->isReservationTimerActive());
    QVERIFY(!gui->userUiTimer()->enabled());
    QVERIFY(!shown(QStringLiteral("confirmButton")));
    backToTheFirstPage();
    QVERIFY(gui->userUiTimer()->enabled());

    // The first opening was left by the test; this one, with one second, has to end by itself. The
    // manager's timer must then be off and the inactivity timer on again.
    settings->setReservationTime(1);
    open(beverage, QStringLiteral("{ \"isQRCodeFreevendPage\": true }"));
    QVERIFY(gui->isReservationTimerActive());
    QVERIFY(m_package->waitForPage(FirstPage, 10000));
    QVERIFY(!gui->isReservationTimerActive());
    QVERIFY(gui->userUiTimer()->enabled());
    settings->setReservationTime(reservation);
}

void TestProductPage::promotionOfASnackShowsItsTabsAtOnce()
{
    QUrl const facts(QStringLiteral("qrc:/view/images/product/info.png"));
    // The picture with the facts is given to the snack alone, so whether it shows tells which of
    // the two products the page presents.
    Snack *snack = m_shapes->snack(m_nextId++, QStringLiteral("Cookie"), 80, facts);
    Beverage *beverage = freshBeverage(QStringLiteral("Latte"));
    Promotion *promotion = m_shapes->promotion(m_nextId++, QStringLiteral("Break"), 200, { snack, beverage });
    open(promotion);
    QQuickItem *tabs = in(QStringLiteral("promotionTabs"));
    QVERIFY(RootWindowFixture::isShown(tabs));
    // The tabs follow the order in which the products were given to the promotion, and the first
    // one is selected at the start: its name is in the header.
    QCOMPARE(texts(m_package->items(QStringLiteral("promotionTabName"))),
        QStringList({ snack->translatedName(), beverage->translatedName() }));
    QCOMPARE(tabs->width(), 186.);
    QCOMPARE(in(QStringLiteral("promotionHeader"))->property("text").toString(), snack->translatedName());
    QQuickItem *picture = in(QStringLiteral("productNutritionalImage"));
    QVERIFY(RootWindowFixture::isShown(picture));
    QCOMPARE(picture->property("source").toUrl(), facts);
    // The second tab: the beverage's name, no snack picture.
    QVERIFY(m_package->click(RootWindowFixture::itemIn(tabs, QStringLiteral("promotionTab1"))));
    // The selected tab is counted from 0, as in the item names promotionTab0 and promotionTab1.
    QCOMPARE(page()->property("selectedTab").toInt(), 1);
    QCOMPARE(in(QStringLiteral("promotionHeader"))->property("text").toString(), beverage->translatedName());
    QVERIFY(!RootWindowFixture::isShown(picture));
}

void TestProductPage::promotionTabsShown_data()
{
    // The first column names the kind of the promotion's first product; the second product is a
    // plain snack in all rows. The flags go to open() as they stand.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<bool>("tabs");
    QTest::newRow("a plain beverage first") << "plain beverage" << "{}" << true;
    QTest::newRow("a customisable beverage first") << "customisable beverage" << "{}" << false;
    QTest::newRow("the same, second page") << "customisable beverage" << R"({ "show2ndPage": true })" << true;
    QTest::newRow("a snack first, QR page") << "snack" << R"({ "isQRCodePage": true })" << false;
}

// The tabs come at once unless the promotion's beverage has its controls to show first; never on the QR pages.
void TestProductPage::promotionTabsShown()
{
    QFETCH(QString, first);
    QFETCH(QString, flags);
    QFETCH(bool, tabs);
    Product *product = nullptr;
    if (first == QLatin1String("snack")) {
        product = m_shapes->snack(m_nextId++, QStringLiteral("Wafer"), 80);
    } else {
        Beverage *beverage = freshBeverage(QStringLiteral("Tea"));
        if (first == QLatin1String("customisable beverage"))
            ProductShapes::customize(beverage, RecipeCustomization::CoffeeStrength, 3, 1);
        product = beverage;
    }
    Snack *snack = m_shapes->snack(m_nextId++, QStringLiteral("Biscuit"), 60);
    // The order of the list matters: the product under test is first, since a snack or a plain
    // beverage in front has its tabs at once and a customisable beverage does not.
    open(m_shapes->promotion(m_nextId++, QStringLiteral("Pair"), 150, { product, snack }), flags);
    QCOMPARE(shown(QStringLiteral("promotionTabs")), tabs);
}

void TestProductPage::leavingUndoesInOrder()
{
    Beverage *beverage = freshBeverage(QStringLiteral("Left behind"));
    open(beverage);
    // Prepares a page with three things to undo when it is left: a running reservation, an open
    // cup dialog and a selected product.
    QVERIFY(m_package->click(in(QStringLiteral("confirmButton"))));
    QTRY_VERIFY(payment()->isReservationActive());
    QQuickItem *dialog = in(QStringLiteral("multicupRemoveCupDialog"));
    // Opened through its own QML function, because CONFIRM with nothing in the way goes straight
    // to the purchase and does not open it.
    QMetaObject::invokeMethod(dialog, "show");
    QVERIFY(dialog->isVisible());

    // The order in which the payment object and the selection manager hear of it.
    QStringList events;
    // The connections below are tied to this object and end with it. It is declared after the list
    // and so destroyed before it, which keeps the lambdas from writing to a list that is gone.
    QObject context;
    // Connected after the sale has begun, so its start is not recorded and the list holds just
    // what leaving the page causes.
    connect(payment(), &Payment::isReservationActiveChanged, &context,
        [this, &events] { events << (payment()->isReservationActive() ? "reservation on" : "reservation off"); });
    connect(selection(), &UserSelectionManager::selectedProductChanged, &context,
        [this, &events] { events << (selection()->isProductSelected() ? "selected" : "selection reset"); });
    connect(dialog, &QQuickItem::visibleChanged, &context, [dialog, &events] {
        if (!dialog->isVisible())
            events << "cup dialog closed";
    });
    // The end of a sale returns to the first page.
    m_package->callStack("popToInitialItem");
    QVERIFY(m_package->waitForPage(FirstPage));
    QTRY_VERIFY(!payment()->isReservationActive());
    // The whole list is compared: an event that is missing or comes twice fails the test just as a
    // wrong order does. The product is still selected while the reservation is cancelled and the
    // dialog closes.
    QCOMPARE(events, QStringList({ "reservation off", "cup dialog closed", "selection reset" }));
}

void TestProductPage::cancelOutsideTheSelectionStatesDoesNothing()
{
    open(freshBeverage(QStringLiteral("Stateful")));
    // The state is forced while the page stays open; it is not one of those in which CANCEL may
    // leave the page.
    selection()->setCurrentState(UserSelectionManager::PreAuthorizeVendState);
    QVERIFY(m_package->click(in(QStringLiteral("cancelButton"))));
    QCOMPARE(m_package->currentPageName(), ProductPage);
    QCOMPARE(m_package->stackDepth(), 2);
    QVERIFY(m_package->root().warnings().text().contains(QLatin1String("CANCEL outside the selection states")));
    // The warning was expected, so it is cleared here; cleanup() would otherwise fail the test
    // because of it.
    m_package->root().clearWarnings();
    // Back in a selection state before cleanup() leaves the page and later tests select products.
    selection()->setCurrentState(UserSelectionManager::BeverageState);
}

// True means that the machine has noticed, not just that the file was written: the call returns
// when cupPresent() has the wanted value. It gives false if the file cannot be opened or the
// machine does not follow within StateTimeout.
bool TestProductPage::setCupPresent(bool present) const
{
    QFile file(sensorFile());
    // Opened with truncation, so that writing 20 over the longer 200 leaves nothing of the old
    // text behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(present ? "20\n" : "200\n");
    // Closed before the wait, so that the text has left the buffer and the sensor can read it.
    file.close();
    if (!m_package)
        return true;
    Machine *hub = machine();
    return QTest::qWaitFor(
        [hub, present] { return hub->cupPresent() == present; }, CustomerPackageFixture::StateTimeout);
}

// Switches on the choice of where to deliver and leaves it on; the calling test switches it off
// again. A check that fails in here returns from this function alone, so the callers look at
// QTest::currentTestFailed() before they use the cup choice page.
void TestProductPage::openCupChoice(Beverage *beverage)
{
    CupDispenserSettings *cups = m_package->configuration()->machineSettings()->cupDispenserSettings();
    cups->setChooseWhereDelivery(true);
    QVERIFY(selection()->cupPreselection());
    open(beverage);
    // Asked once the product is selected, as the cup choice must be available for this beverage
    // before CONFIRM can lead to it.
    QVERIFY(selection()->cupPreselection()->isAvailable());
    QVERIFY(m_package->click(in(QStringLiteral("confirmButton"))));
    QVERIFY(m_package->waitForPage(QStringLiteral("ChooseCup")));
    QVERIFY(m_package->root().waitForFrame());
}

void TestProductPage::cupChoiceHalves()
{
    Beverage *beverage = freshBeverage(QStringLiteral("Cup choice"));
    openCupChoice(beverage);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(in(QStringLiteral("chooseCupTitle"))->property("text").toString(), QStringLiteral("Choose your cup"));
    QCOMPARE(in(QStringLiteral("chooseCupProductName"))->property("text").toString(), beverage->translatedName());
    // CONFIRM has just opened the choice; the sale waits until one of the cups is tapped.
    QVERIFY(!payment()->isReservationActive());
    // Without an active cup sensor both cups are offered.
    QVERIFY(!machine()->cupSensorActive());
    QVERIFY(shown(QStringLiteral("machineCupHalf")));
    QVERIFY(shown(QStringLiteral("ownCupHalf")));
    QCOMPARE(in(QStringLiteral("ownCupText"))->property("text").toString(), QStringLiteral("Own cup"));
    // The package's own picture while the customisation has none.
    QCOMPARE(in(QStringLiteral("ownCupImage"))->property("source").toUrl(),
        QUrl(QStringLiteral("qrc:/view/images/choose_your_cup/02-own-cup.png")));
    // Status 1 is Image.Ready: the picture was found and loaded, not merely named as the source.
    QCOMPARE(in(QStringLiteral("ownCupImage"))->property("status").toInt(), 1);
    QCOMPARE(in(QStringLiteral("machineCupImage"))->width(), 490.);
    QCOMPARE(in(QStringLiteral("machineCupImage"))->height(), 398.);
    // The machine cup's price is the offline price.
    QCOMPARE(RootWindowFixture::itemIn(in(QStringLiteral("machineCupPrice")), QStringLiteral("priceMainLine"))
                 ->property("text")
                 .toString(),
        QStringLiteral("<b>%1</b> EUR").arg(beverage->offlinePrice() / 100., 0, 'f', 2));
    // An active sensor without a cup still offers both.
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    physical->setCupSensorMode(PhysicalMachine::CupSensorON);
    QVERIFY(machine()->cupSensorActive());
    // The sensor's file still says 200, no cup: it starts so, and the tests that put a cup in
    // place take it away before they end.
    QVERIFY(!machine()->cupPresent());
    QVERIFY(shown(QStringLiteral("machineCupHalf")));
    physical->setCupSensorMode(mode);
    m_package->configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(false);
}

void TestProductPage::cupChoiceWithACupInPlaceOffersTheOwnCupOnly()
{
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    // Sensor on and cup in place before the page opens, so the page has to come up without the
    // machine's cup instead of hiding it later.
    physical->setCupSensorMode(PhysicalMachine::CupSensorON);
    QVERIFY(setCupPresent(true));
    openCupChoice(freshBeverage(QStringLiteral("Cup in place")));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!shown(QStringLiteral("machineCupHalf")));
    QVERIFY(shown(QStringLiteral("ownCupHalf")));
    // The cup taken away: the machine's cup again.
    QVERIFY(setCupPresent(false));
    // On the page that is still open, so the half has to come back with the sensor's change.
    QVERIFY(shown(QStringLiteral("machineCupHalf")));
    physical->setCupSensorMode(mode);
    m_package->configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(false);
}

void TestProductPage::ownCupPriceByProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("executiveType");
    // The discount is left out in one case: the Executive protocol with price holding and price
    // display. The executive type counts in the Executive rows; the MDB row just passes 0.
    QTest::addColumn<bool>("discount");

    QTest::newRow("MDB") << int(Payment::GeneralProtocolMdb) << 0 << true;
    QTest::newRow("Executive, price holding with price display")
        << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypePriceHoldingPriceDisplay) << false;
    QTest::newRow("Executive, another type")
        << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeFAS) << true;
}

void TestProductPage::ownCupPriceByProtocol()
{
    QFETCH(int, protocol);
    QFETCH(int, executiveType);
    QFETCH(bool, discount);

    PaymentSettings *settings = m_package->configuration()->paymentSettings();
    int const protocolBefore = settings->protocol();
    int const typeBefore = settings->executiveType();
    Beverage *beverage = freshBeverage(QStringLiteral("Own cup price"));
    openCupChoice(beverage);
    if (QTest::currentTestFailed())
        return;
    // Changed with the cup choice already open, so the price has to follow the protocol without a
    // new page.
    settings->setProtocol(protocol);
    settings->setExecutiveType(executiveType);
    QQuickItem *price = in(QStringLiteral("ownCupPrice"));
    QCOMPARE(price->property("discountApplies").toBool(), discount);
    // The discount is added as it is, so a reduction has to be negative. With an offline price of
    // 150 and a discount of -10 the expected amount would be 140, or 150 where the discount does
    // not apply.
    int const expected = beverage->offlinePrice() + (discount ? beverage->ownCupDiscount() : 0);
    QCOMPARE(price->property("amount").toInt(), expected);
    QCOMPARE(in(QStringLiteral("machineCupPrice"))->property("amount").toInt(), beverage->offlinePrice());
    settings->setProtocol(protocolBefore);
    settings->setExecutiveType(typeBefore);
    m_package->configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(false);
}

void TestProductPage::choosingACupBuys_data()
{
    QTest::addColumn<QString>("half");
    // The index into the choices of the cup preselection: 0 for the machine's cup, 1 for the
    // customer's own.
    QTest::addColumn<int>("choice");

    QTest::newRow("machine cup") << "machineCupArea" << 0;
    QTest::newRow("own cup") << "ownCupArea" << 1;
}

void TestProductPage::choosingACupBuys()
{
    QFETCH(QString, half);
    QFETCH(int, choice);

    openCupChoice(freshBeverage(QStringLiteral("Chosen cup")));
    if (QTest::currentTestFailed())
        return;
    RecipeCustomization *cup = selection()->cupPreselection();
    QVERIFY(m_package->click(in(half)));
    // Compared through the list of choices, as a choice's value need not equal its index. The
    // value is set by the tap itself, while the reservation may come later and is awaited.
    QCOMPARE(cup->value(), cup->choices().at(choice)->value());
    QTRY_VERIFY(payment()->isReservationActive());
    m_package->configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(false);
}

void TestProductPage::ownCupWaitsForTheCup()
{
    // An active sensor and no cup yet: the own cup is awaited.
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    physical->setCupSensorMode(PhysicalMachine::CupSensorON);
    QVERIFY(setCupPresent(false));
    openCupChoice(freshBeverage(QStringLiteral("Waited cup")));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_package->click(in(QStringLiteral("ownCupArea"))));
    // The manager and the page each keep the state of waiting, and both must show it while no
    // purchase has begun.
    QVERIFY(selection()->waitingForCup());
    QVERIFY(page()->property("waitingForOwnCup").toBool());
    QVERIFY(!payment()->isReservationActive());
    // The cup in place ends the wait: the purchase follows.
    QVERIFY(setCupPresent(true));
    // setCupPresent() returns when the machine reports the cup. The manager and the payment object
    // may react a little later, so both are awaited.
    QTRY_VERIFY(!selection()->waitingForCup());
    QTRY_VERIFY(payment()->isReservationActive());
    QVERIFY(!page()->property("waitingForOwnCup").toBool());
    // Cancelled here instead of leaving it to cleanup(), so that no sale is running when the cup
    // is taken away and the sensor's mode goes back.
    payment()->cancelVendByUser();
    QVERIFY(setCupPresent(false));
    physical->setCupSensorMode(mode);
    m_package->configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(false);
}

// The own-cup picture saved in the customisation file, served from it, replaces the package's; a file without
// one leaves the package's.
void TestProductPage::ownCupPictureFromTheCustomization()
{
    GuiCustomization *customization = m_package->root().environment()->guiCustomization();
    QString const fileBefore = general()->customizationFile();
    // Kept together with the file name above, since both belong to the shared package and are put
    // back at the end.
    QString const pictureBefore = customization->property("useOwnCupImageSource").toString();
    // Pictures are taken only from the machine's own folders (USB stick, images, downloads).
    QDir().mkpath(Path::instance()->imagesFolderPath());
    QString const cupFile = QDir(Path::instance()->imagesFolderPath()).filePath(QStringLiteral("MyCup.png"));
    // Removes the picture on each way out of the function, also when a check fails. It is set up
    // before the picture is saved, so a failing save is covered too.
    auto removeCup = qScopeGuard([cupFile] { QFile::remove(cupFile); });
    // The size serves as a mark: sourceSize must later be 24 by 16, which shows that this very
    // picture was loaded and not the package's own.
    QImage cup(24, 16, QImage::Format_ARGB32);
    cup.fill(Qt::blue);
    QVERIFY(cup.save(cupFile, "PNG"));
    // Both the general settings and the customisation object get the new file name before anything
    // is saved, so save() writes to owncup.json and not to the file in use before.
    general()->setCustomizationFile(QStringLiteral("owncup.json"));
    customization->setCustomizationFileName(QStringLiteral("owncup.json"));
    QVERIFY(customization->setProperty("useOwnCupImageSource", QUrl::fromLocalFile(cupFile).toString()));
    QVERIFY(customization->save());
    QString const served = QStringLiteral("image://customizations/MyCup.png");
    // A local file goes in, and after saving the property names the same file through the
    // customizations image provider.
    QCOMPARE(customization->property("useOwnCupImageSource").toString(), served);

    openCupChoice(freshBeverage(QStringLiteral("Customised cup")));
    // No early return here, unlike the other cup tests: the restoring below has to run even when
    // the cup choice page did not open.
    if (!QTest::currentTestFailed()) {
        QQuickItem *image = in(QStringLiteral("ownCupImage"));
        QCOMPARE(image->property("source").toUrl(), QUrl(served));
        QTRY_COMPARE(image->property("status").toInt(), 1);
        QCOMPARE(image->property("sourceSize").toSize(), QSize(24, 16));
        // Saved again without it: the file names no own-cup picture, the package's own shows.
        QVERIFY(customization->setProperty("useOwnCupImageSource", QString()));
        QVERIFY(customization->save());
        QCOMPARE(customization->property("useOwnCupImageSource").toString(), QString());
        // The page is still open, so it has to fall back to the package's picture as soon as the
        // property is empty.
        QCOMPARE(image->property("source").toUrl(),
            QUrl(QStringLiteral("qrc:/view/images/choose_your_cup/02-own-cup.png")));
        QTRY_COMPARE(image->property("status").toInt(), 1);
    }
    customization->setProperty("useOwnCupImageSource", pictureBefore);
    general()->setCustomizationFile(fileBefore);
    customization->setCustomizationFileName(fileBefore);
    // Removed last, when neither the settings nor the customisation object is set to this file any
    // more.
    QFile::remove(QDir(Path::instance()->customizationFolderPath()).filePath(QStringLiteral("owncup.json")));
    m_package->configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(false);
}

// Supplies main() for this test program. The include after it is needed because a class with
// Q_OBJECT declared in a source file must have its generated code compiled in the same unit.
ZT_ROOT_WINDOW_TEST_MAIN(TestProductPage)
#include "tst_productpage.moc"
