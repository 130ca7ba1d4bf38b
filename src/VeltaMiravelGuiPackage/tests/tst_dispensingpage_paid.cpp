#include "CustomerPackageFixture.h"
#include "DispensingPageDriver.h"

#include "PaidBeverageFixture.h"
#include "PaymentSpyTexts.h"
#include "RecipeFixture.h"

#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/SyrupUpsellingItem.h"
#include "recipes/Recipe.h"
#include "settings/GuiSettings.h"
#include "userselection/UserSelectionManager.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using paymentspies::vendResults;

constexpr int Wait = 30000;
constexpr int Price = 150;

} // namespace

// A paid beverage from the product page to the first page again: CONFIRM, the credit prompt, coins on the
// simulated MDB changer, the authorisation, the dispensing page on the simulated board, the cup taken; the same with
// a syrup chosen among the upsellings; and the same sale cancelled from the credit prompt and from CANCEL.
class TestDispensingPagePaid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void paidBeverage();
    void paidBeverageWithASyrupUpselling();
    void cancelledFromTheCreditPrompt();
    void cancelledFromCancel();

private:
    Machine *machine() const { return m_package->root().machine(); }
    Payment *payment() const { return m_package->payment(); }
    UserSelectionManager *selection() const { return m_package->selection(); }
    // The product page of the beverage, opened as a tap in the product grid opens it.
    bool openProductPage();
    // CONFIRM on the product page; true once the credit prompt shows.
    bool confirm();

    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<DispensingPageDriver> m_driver;
    Beverage *m_beverage = nullptr;
};

void TestDispensingPagePaid::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    m_driver = std::make_unique<DispensingPageDriver>(*m_package);
    m_beverage = m_driver->addBeverage(9300, QStringLiteral("Mocha"), Price);
    m_package->configuration()->paymentSettings()->setReceiptQrCodeEnabled(false);
}

void TestDispensingPagePaid::cleanupTestCase()
{
    m_package.reset();
    m_driver.reset();
}

void TestDispensingPagePaid::init()
{
    // The GUI manager's inactivity return stays away during the case.
    m_package->touch();
    QTRY_VERIFY_WITH_TIMEOUT(
        !machine()->isErogating() && !payment()->isReservationActive() && !payment()->deliveryInProgress(), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), 0, Wait);
    QVERIFY(m_driver->close());
}

void TestDispensingPagePaid::cleanup()
{
    QString const warnings = m_package->takeWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

bool TestDispensingPagePaid::openProductPage()
{
    selection()->setSelectedProduct(m_beverage);
    m_driver->evaluateInShell(QStringLiteral("stack.pushSafe(productComponent)"));
    return m_package->waitForPage(QStringLiteral("Product"));
}

bool TestDispensingPagePaid::confirm()
{
    if (!m_package->click(QStringLiteral("confirmButton")))
        return false;
    return QTest::qWaitFor(
        [this] { return payment()->isReservationActive() && m_package->isShown(QStringLiteral("creditPopup")); }, Wait);
}

void TestDispensingPagePaid::paidBeverage()
{
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy notEnough(payment(), &Payment::notEnoughCredit);
    QSignalSpy authorised(payment(), &Payment::preAuthorizeVendFinished);
    QVERIFY(openProductPage());
    QVERIFY(confirm());
    QCOMPARE(notEnough.count(), 1);
    QCOMPARE(m_package->currentPageName(), QStringLiteral("Product"));

    // The first coin is not enough: asked again, still the prompt; the second pays.
    // Each credit change may ask again, and a loaded machine may see the coin's changes apart.
    QVERIFY(m_package->insertCoin(100, Wait));
    QTRY_VERIFY_WITH_TIMEOUT(notEnough.count() >= 2, Wait);
    QVERIFY(authorised.isEmpty());
    QVERIFY(m_package->isShown(QStringLiteral("creditPopup")));
    QVERIFY(m_package->insertCoin(100, Wait));
    QTRY_COMPARE_WITH_TIMEOUT(authorised.count(), 1, Wait);
    QCOMPARE(authorised.first().first().toBool(), true);
    QVERIFY(m_package->waitForPage(QStringLiteral("Dispensing"), Wait));
    QVERIFY(!m_package->isShown(QStringLiteral("creditPopup")));
    QCOMPARE(m_package->stackDepth(), 3);

    QTRY_VERIFY_WITH_TIMEOUT(m_driver->isShown(QStringLiteral("dispensingProgressBar")), Wait);
    QCOMPARE(m_driver->property("erogationTimer").toInt(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->property("takeProductAnimation").toString(), QStringLiteral("cup"), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);
    QVERIFY(!selection()->isProductSelected());
    QTRY_COMPARE_WITH_TIMEOUT(vendResults(vends), QList<bool> { true }, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->isReservationActive(), Wait);
}

// The upselling's price is paid with the beverage, its syrup step goes to the simulated board with the beverage's
// recipe, and the dispensing page shows the syrup's canister with the beverage.
void TestDispensingPagePaid::paidBeverageWithASyrupUpselling()
{
    constexpr int SyrupPrice = 40;
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    QList<Pump *> const pumps = physical->pumpsByLogicalId();
    QVERIFY(!pumps.isEmpty());
    Canister *canister
        = makeTestCanister(Canister::SyrupVanillaCanister, InputsOutputs::IOSyrup1Output, 0, Canister::SyrupGroup)
              .release();
    QUrl const picture(QStringLiteral("qrc:/view/images/product/info.png"));
    canister->setSourceImage(picture);
    QVERIFY(physical->addCanister(canister, pumps.first()->logicalId()));
    auto *syrup = new SyrupUpsellingItem(m_beverage);
    syrup->init();
    syrup->setName(QStringLiteral("Vanilla"));
    syrup->setDbId(9301);
    syrup->setCanister(canister);
    syrup->setDose(20);
    PaidBeverageFixture::setPrice(*syrup, SyrupPrice);
    syrup->setIsAvailable(true);
    m_beverage->addUpsellingItem(syrup, 0);
    m_beverage->setUpsellingEnabled(true);
    GuiSettings *gui = m_package->root().environment()->guiSettings();
    bool const supportedBefore = gui->isUpsellingSupported();
    gui->setIsUpsellingSupported(true);
    auto restore = qScopeGuard([this, syrup, gui, supportedBefore, physical, canister] {
        syrup->setIsActive(false);
        m_beverage->setUpsellingEnabled(false);
        gui->setIsUpsellingSupported(supportedBefore);
        physical->deleteCanister(canister);
    });

    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy authorised(payment(), &Payment::preAuthorizeVendFinished);
    QVERIFY(openProductPage());
    QVERIFY(m_package->isShown(QStringLiteral("upsellingsCustomization")));
    QVERIFY(m_package->click(QStringLiteral("upsellingArea")));
    QVERIFY(syrup->isActive());
    QCOMPARE(selection()->currentProductPrice(), Price + SyrupPrice);
    QVERIFY(confirm());
    for (int coin = 0; coin < 2; ++coin)
        QVERIFY(m_package->insertCoin(100, Wait));
    QTRY_COMPARE_WITH_TIMEOUT(authorised.count(), 1, Wait);
    QCOMPARE(authorised.first().first().toBool(), true);
    QVERIFY(m_package->waitForPage(QStringLiteral("Dispensing"), Wait));

    // The recipe handed to the board carries the syrup.
    QStringList syrups;
    for (AbstractIngredient const *ingredient : selection()->selectedCustomRecipe()->ingredients()) {
        if (ingredient->type() == AbstractIngredient::Syrup)
            syrups << QString::number(ingredient->canisterId());
    }
    QCOMPARE(syrups, QStringList { QString::number(canister->logicalId()) });
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->isShown(QStringLiteral("dispensingProgressBar")), Wait);
    QCOMPARE(m_driver->property("erogatedProduct").value<QObject *>(), m_beverage);
    QQuickItem *syrupPicture = m_driver->item(QStringLiteral("productCanisterImage"));
    QVERIFY(syrupPicture);
    QVERIFY(RootWindowFixture::isShown(syrupPicture));
    QCOMPARE(syrupPicture->property("source").toUrl(), picture);
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->property("takeProductAnimation").toString(), QStringLiteral("cup"), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(vendResults(vends), QList<bool> { true }, Wait);
}

void TestDispensingPagePaid::cancelledFromTheCreditPrompt()
{
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QVERIFY(openProductPage());
    QVERIFY(confirm());
    QVERIFY(m_package->click(QStringLiteral("creditPopupCloseArea")));
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->isReservationActive(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!m_package->isShown(QStringLiteral("creditPopup")), Wait);
    // Back on the product page, nothing sold; a coin now is credit, not a purchase.
    QCOMPARE(m_package->currentPageName(), QStringLiteral("Product"));
    QVERIFY(m_package->item(QStringLiteral("cancelButton"))->isEnabled());
    QVERIFY(!machine()->isErogating());
    QCOMPARE(vends.count(), 0);
}

void TestDispensingPagePaid::cancelledFromCancel()
{
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QVERIFY(openProductPage());
    QVERIFY(m_package->click(QStringLiteral("cancelButton")));
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);
    QVERIFY(!selection()->isProductSelected());
    QVERIFY(!payment()->isReservationActive());
    QVERIFY(!machine()->isErogating());
    QCOMPARE(vends.count(), 0);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestDispensingPagePaid)
#include "tst_dispensingpage_paid.moc"
