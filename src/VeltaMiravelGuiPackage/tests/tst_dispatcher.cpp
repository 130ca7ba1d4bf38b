#include "CustomerPackageFixture.h"
#include "PaidBeverageFixture.h"
#include "RecipeFixture.h"
#include "ScriptedProtocols.h"
#include "TimerScale.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "dialog/ModalItem.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "product/Beverage.h"
#include "qrcode/AbstractQrCode.h"
#include "qrcode/SelectionQrCode.h"
#include "recipes/InstantPreparationStep.h"
#include "userselection/UserSelectionManager.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// How long the payment's protocols thread and the machine may take.
constexpr int s_wait = 20000;
// Three coins of 20 cents.
constexpr int s_price = 60;

} // namespace

// The purchase dispatcher in the customer package: the requests it makes of the payment for the selected
// product, its two prompts and the dispensing page it opens, with coins on the simulated MDB changer and card
// readers from scripted cashless protocols.
class TestDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void refusedOutsideTheSelectionStates_data();
    void refusedOutsideTheSelectionStates();
    void oneRequestPerReservation();
    void oneRequestPerCreditChangeUntilEnough();
    void freeVendWithoutPrompts();
    void creditPromptCancelEndsTheReservation();
    void cashlessPromptWithAlwaysIdleReader();
    void qrCodeModes_data();
    void qrCodeModes();
    void tokensAskAgain_data();
    void tokensAskAgain();
    void remoteSelectionAskingForCash_data();
    void remoteSelectionAskingForCash();

private:
    QQuickItem *dispatcher() const { return m_package->item(QStringLiteral("dispatcher")); }
    // Shown, wherever the root window stacks it (a dialog leaves the package's tree while it is up).
    bool isShown(QString const &objectName) const
    {
        QQuickItem *item = m_package->root().item(objectName);
        return item && RootWindowFixture::isShown(item);
    }
    bool initialized() const { return dispatcher()->property("initialized").toBool(); }
    void buy() const { RootWindowFixture::call(dispatcher(), "buySelectedProduct"); }
    // The purchase requests the payment answered since the case began.
    int requests() const { return m_notEnough->count() + m_checked->count() + m_checkedWithCancel->count(); }
    // Selects the first available beverage in the beverage state.
    bool selectBeverage();
    ScriptedCashlessProtocol *reader(int index) const
    {
        return static_cast<ScriptedCashlessProtocol *>(m_package->payment()->mdbCashlessProtocol(index));
    }
    // A tap once no machine-state dialog covers the screen (the card-reader prompt itself may be up).
    bool tap(QQuickItem *item)
    {
        GuiManager *gui = m_package->root().guiManager();
        QObject *prompt = m_package->root().find(QStringLiteral("alwaysIdleDialog"));
        if (!QTest::qWaitFor(
                [gui, prompt] {
                    QList<gui::dialog::ModalItem *> const dialogs = gui->dialogs();
                    return dialogs.isEmpty() || (dialogs.size() == 1 && dialogs.first() == prompt);
                },
                120000))
            return false;
        return m_package->click(item);
    }
    // The reader answers a cancelled vend request, from its protocol's thread.
    void answerCancelled(int index)
    {
        ScriptedCashlessProtocol *protocol = reader(index);
        int const price = m_package->selection()->currentProductPrice();
        QMetaObject::invokeMethod(
            protocol,
            [protocol, price] {
                protocol->pending = false;
                protocol->device().emitCashlessVendRequestResult(price, CashlessDevice::Cancelled);
            },
            Qt::BlockingQueuedConnection);
    }
    // Waits for the end of a sale that reached the dispensing page, back on the first page.
    void finishSale();

    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<Pump> m_pump = makeTestPump(InputsOutputs::Instant1Pump);
    Recipe m_recipe;
    Beverage m_beverage;
    std::unique_ptr<QSignalSpy> m_notEnough;
    std::unique_ptr<QSignalSpy> m_checked;
    std::unique_ptr<QSignalSpy> m_checkedWithCancel;
    std::unique_ptr<QSignalSpy> m_authorized;
};

void TestDispatcher::initTestCase()
{
    // The card readers answer through scripted protocols of the creator's test factory.
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbCashless, [](AbstractPaymentDevice *device) {
        return new ScriptedCashlessProtocol(*static_cast<CashlessDevice *>(device));
    });
    // The machine's and the payment's delays at a tenth: each sale dispenses on the simulated board.
    TimerScale::setFactor(0.1);
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    QVERIFY(dispatcher());
    QVERIFY(reader(0) && reader(1));
    // A beverage to sell, at a price a few coins make: an instant step of the simulated board.
    m_recipe.setDbId(950);
    m_recipe.setName(QStringLiteral("Espresso"));
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(m_pump.get()));
    step->setDescription(QStringLiteral("instant"));
    step->setWater(100, 10);
    m_recipe.addPreparationStep(step);
    m_beverage.setName(QStringLiteral("Mocha"));
    m_beverage.setDbId(900);
    m_beverage.setItemNumber(9);
    m_beverage.setRecipe(&m_recipe);
    PaidBeverageFixture::setPrice(m_beverage, s_price);
    m_beverage.setIsAvailable(true);
    m_package->configuration()->addProduct(&m_beverage);
    m_package->selection()->setCurrentState(UserSelectionManager::BeverageState);
    QCOMPARE(m_package->selection()->currentState(), UserSelectionManager::BeverageState);
}

void TestDispatcher::cleanupTestCase()
{
    // The configuration lists the beverage without owning it.
    m_package.reset();
    m_beverage.deleteRecipe();
    TimerScale::setFactor(1);
    PaymentCreator::resetProtocolFactories();
}

void TestDispatcher::init()
{
    Payment *payment = m_package->payment();
    m_notEnough = std::make_unique<QSignalSpy>(payment, &Payment::notEnoughCredit);
    m_checked = std::make_unique<QSignalSpy>(payment, &Payment::checkCreditNoCancel);
    m_checkedWithCancel = std::make_unique<QSignalSpy>(payment, &Payment::checkCreditWithCancel);
    m_authorized = std::make_unique<QSignalSpy>(payment, &Payment::preAuthorizeVendFinished);
    m_package->root().clearLogs();
}

void TestDispatcher::cleanup()
{
    Payment *payment = m_package->payment();
    if (payment->isReservationActive() && !payment->deliveryInProgress())
        payment->cancelVendByUser();
    QTRY_VERIFY_WITH_TIMEOUT(!payment->isReservationActive(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment->deliveryInProgress(), 60000);
    QTRY_VERIFY(!initialized());
    payment->setFreeVend(false);
    payment->setFreeVendToken(false);
    payment->setExternalVend(false);
    m_package->configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeOff);
    payment->resetValueTokenCredit();
    if (payment->credit() > 0)
        payment->debug_requestEscrow();
    QTRY_COMPARE_WITH_TIMEOUT(payment->credit(), 0, s_wait);
    for (int index = 0; index < 2; ++index) {
        reader(index)->answer = 1;
        CashlessDevice *device = payment->cashlessDevice(index);
        device->setAlwaysIdleEnabled(false);
        device->removeCapability(AbstractPaymentDevice::CapabilityAlwaysIdle);
        device->setOperational(false);
    }
    m_package->selection()->setIsJugBeverage(false);
    m_package->selection()->resetSelectedProduct();
    QTRY_COMPARE_WITH_TIMEOUT(m_package->selection()->currentState(), UserSelectionManager::BeverageState, 60000);
    if (m_package->stackDepth() > 1) {
        QVERIFY(m_package->waitForIdleStack());
        m_package->callStack("popToInitialItem");
    }
    QVERIFY(m_package->waitForIdleStack());
    QCOMPARE(m_package->stackDepth(), 1);
    QCOMPARE(payment->credit(), 0);
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

bool TestDispatcher::selectBeverage()
{
    UserSelectionManager *selection = m_package->selection();
    if (selection->currentState() == UserSelectionManager::DisabledState)
        selection->setCurrentState(UserSelectionManager::BeverageState);
    if (!QTest::qWaitFor(
            [selection] { return selection->currentState() == UserSelectionManager::BeverageState; }, s_wait))
        return false;
    selection->setSelectedProduct(&m_beverage);
    return selection->isProductSelected() && selection->currentProductPrice() == s_price;
}

void TestDispatcher::finishSale()
{
    QVERIFY(m_package->waitForPage(QStringLiteral("Dispensing"), s_wait));
    QTRY_VERIFY_WITH_TIMEOUT(!m_package->payment()->deliveryInProgress(), 60000);
}

void TestDispatcher::refusedOutsideTheSelectionStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("product");
    QTest::newRow("beverage state without a product") << int(UserSelectionManager::BeverageState) << false;
    QTest::newRow("disabled") << int(UserSelectionManager::DisabledState) << true;
    QTest::newRow("pre-authorisation") << int(UserSelectionManager::PreAuthorizeVendState) << true;
    QTest::newRow("waiting for the cup") << int(UserSelectionManager::WaitingForCupState) << true;
}

// Nothing is asked of the payment and the dispatcher stays idle; the core never sees the request.
void TestDispatcher::refusedOutsideTheSelectionStates()
{
    QFETCH(int, state);
    QFETCH(bool, product);
    UserSelectionManager *selection = m_package->selection();
    if (product)
        QVERIFY(selectBeverage());
    QMetaObject::invokeMethod(
        selection, [selection, state] { selection->setCurrentState(UserSelectionManager::CurrentState(state)); });
    if (state != UserSelectionManager::BeverageState)
        QTRY_COMPARE(int(selection->currentState()), state);
    // The selection manager's own state changes may ask the payment; the tap adds nothing.
    RootWindowFixture::processEvents();
    int const before = requests();
    bool const reserved = m_package->payment()->isReservationActive();
    buy();
    QVERIFY(!initialized());
    RootWindowFixture::processEvents();
    QCOMPARE(requests(), before);
    QCOMPARE(m_package->payment()->isReservationActive(), reserved);
    for (QString const &line : m_package->root().logs(LogLevel::Warning))
        QVERIFY2(!line.contains(QLatin1String("purchase refused"), Qt::CaseInsensitive), qPrintable(line));
    selection->setCurrentState(UserSelectionManager::BeverageState);
}

// Taps during a reservation ask nothing more; the credit prompt shows over the page.
void TestDispatcher::oneRequestPerReservation()
{
    QVERIFY(selectBeverage());
    buy();
    QVERIFY(initialized());
    QTRY_COMPARE(m_notEnough->count(), 1);
    QTRY_VERIFY(m_package->isShown(QStringLiteral("creditPopup")));
    QVERIFY(!isShown(QStringLiteral("alwaysIdleDialog")));
    QVERIFY(m_package->root().guiManager()->isReservationTimerActive());
    buy();
    buy();
    RootWindowFixture::processEvents();
    QCOMPARE(requests(), 1);
    QCOMPARE(m_package->item(QStringLiteral("creditPopupText"))->property("text").toString(),
        QStringLiteral("insert credit"));
}

// Each credit change below the price asks again and is refused; the change that covers the price is authorised
// and opens the dispensing page.
void TestDispatcher::oneRequestPerCreditChangeUntilEnough()
{
    QVERIFY(selectBeverage());
    int const price = m_package->selection()->currentProductPrice();
    buy();
    QTRY_COMPARE(m_notEnough->count(), 1);
    QSignalSpy credits(m_package->payment(), &Payment::creditChanged);
    int inserted = 0;
    int const coin = 20;
    while (inserted + coin < price) {
        QVERIFY(m_package->insertCoin(coin));
        inserted += coin;
        QTRY_COMPARE(m_notEnough->count(), 1 + credits.count());
        QCOMPARE(m_authorized->count(), 0);
        QVERIFY(m_package->isShown(QStringLiteral("creditPopup")));
        QVERIFY(m_package->currentPageName() != QLatin1String("Dispensing"));
    }
    QVERIFY(inserted >= coin);
    QVERIFY(m_package->insertCoin(price - inserted));
    QTRY_COMPARE_WITH_TIMEOUT(m_authorized->count(), 1, s_wait);
    QCOMPARE(m_authorized->first().first().toBool(), true);
    QCOMPARE(m_checked->count(), 1);
    QCOMPARE(m_notEnough->count(), credits.count());
    finishSale();
}

// No prompt at all; the authorised sale opens the dispensing page.
void TestDispatcher::freeVendWithoutPrompts()
{
    m_package->payment()->setFreeVend(true);
    QVERIFY(selectBeverage());
    buy();
    QTRY_COMPARE_WITH_TIMEOUT(m_authorized->count(), 1, s_wait);
    QVERIFY(m_authorized->first().first().toBool());
    QVERIFY(m_package->waitForPage(QStringLiteral("Dispensing"), s_wait));
    QVERIFY(!m_package->isShown(QStringLiteral("creditPopup")));
    QVERIFY(!isShown(QStringLiteral("alwaysIdleDialog")));
    finishSale();
}

// The prompt's close button cancels the vend; the reservation ends, the prompt hides and the next tap is a new
// purchase.
void TestDispatcher::creditPromptCancelEndsTheReservation()
{
    QVERIFY(selectBeverage());
    buy();
    QTRY_VERIFY(m_package->isShown(QStringLiteral("creditPopup")));
    QVERIFY(tap(m_package->item(QStringLiteral("creditPopupCloseArea"))));
    QTRY_VERIFY_WITH_TIMEOUT(!m_package->payment()->isReservationActive(), s_wait);
    QTRY_VERIFY(!m_package->isShown(QStringLiteral("creditPopup")));
    QVERIFY(!initialized());
    QVERIFY(!m_package->root().guiManager()->isReservationTimerActive());
    QVERIFY(selectBeverage());
    buy();
    QVERIFY(initialized());
    QTRY_VERIFY(m_notEnough->count() >= 2);
    QTRY_VERIFY(m_package->isShown(QStringLiteral("creditPopup")));
}

// A reader that stays idle until a card comes: its prompt in place of the credit prompt, the price and credit,
// the simulated cards, credit changes asking nothing, and its cancel ending the reservation.
void TestDispatcher::cashlessPromptWithAlwaysIdleReader()
{
    Payment *payment = m_package->payment();
    CashlessDevice *device = payment->cashlessDevice(0);
    // The reader leaves the vend request unanswered: the customer has not presented a card yet.
    reader(0)->answer = -1;
    device->addCapability(AbstractPaymentDevice::CapabilityAlwaysIdle);
    device->setAlwaysIdleEnabled(true);
    device->setOperational(true);
    QTRY_VERIFY(payment->isCashlessAlwaysIdle());
    QVERIFY(selectBeverage());
    buy();
    QTRY_VERIFY(isShown(QStringLiteral("alwaysIdleDialog")));
    QVERIFY(!m_package->isShown(QStringLiteral("creditPopup")));
    QCOMPARE(requests(), 1);
    QCOMPARE(m_checkedWithCancel->count(), 1);
    QString const price = m_package->root().item(QStringLiteral("alwaysIdlePrice"))->property("text").toString();
    QVERIFY2(price.startsWith(QLatin1String("Price: <b>")), qPrintable(price));
    QVERIFY(price.contains(m_package->selection()->currentProductPriceDisplayed()));
    QCOMPARE(m_package->root().item(QStringLiteral("alwaysIdleCredit"))->property("text").toString(),
        QStringLiteral("Credit: ") + payment->creditString());

    // The simulated cards: two readers with two media each.
    QVERIFY(payment->isSimulationEnabled());
    QVERIFY(isShown(QStringLiteral("alwaysIdleSimulation")));
    for (QString const &name : { QStringLiteral("alwaysIdlePresent00"), QStringLiteral("alwaysIdlePresent01"),
             QStringLiteral("alwaysIdlePresent10"), QStringLiteral("alwaysIdlePresent11") })
        QVERIFY2(isShown(name), qPrintable(name));
    QVERIFY(tap(m_package->root().item(QStringLiteral("alwaysIdlePresent01"))));
    QTRY_VERIFY(
        m_package->root().logs(LogLevel::Info).filter(QStringLiteral("Simulating insertion of key 1")).size() == 1);
    QVERIFY(payment->debug_ejectKey(0, 1));

    // Cancel: disabled once tapped, the vend cancelled at the reader, the prompt closed.
    QQuickItem *cancel = m_package->root().item(QStringLiteral("alwaysIdleCancel"));
    QVERIFY(cancel->isEnabled());
    QVERIFY(tap(m_package->root().item(QStringLiteral("alwaysIdleCancelArea"))));
    QVERIFY(!cancel->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(reader(0)->log.calls().contains(QStringLiteral("cancel")), s_wait);
    answerCancelled(0);
    QTRY_VERIFY_WITH_TIMEOUT(!payment->isReservationActive(), s_wait);
    QTRY_VERIFY(!isShown(QStringLiteral("alwaysIdleDialog")));
    QVERIFY(!initialized());

    // Shown again, the button takes taps again.
    QVERIFY(selectBeverage());
    buy();
    QTRY_VERIFY(isShown(QStringLiteral("alwaysIdleDialog")));
    QVERIFY(cancel->isEnabled());
    payment->cancelVendByUser();
    answerCancelled(0);
}

void TestDispatcher::qrCodeModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pageProperty");
    QTest::addColumn<bool>("requested");
    QTest::newRow("paid through a QR code") << int(GeneralSettings::QRCodeOn) << "isQRCodePage" << false;
    QTest::newRow("approved remotely") << int(GeneralSettings::QRCodeFreevendModem) << "isQRCodeFreevendPage" << true;
}

// With an external vend the product page opens in its QR-code form; only the remote approval asks the payment.
void TestDispatcher::qrCodeModes()
{
    QFETCH(int, mode);
    QFETCH(QString, pageProperty);
    QFETCH(bool, requested);
    Payment *payment = m_package->payment();
    payment->setExternalVend(true);
    m_package->configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeMode(mode));
    AbstractQrCode *code = m_package->root().machine()->selectionQrCode();
    // The link data a connectivity service gives makes the code valid.
    qobject_cast<SelectionQrCode *>(code)->setSelectionData(7, QStringLiteral("https://pay.example.com/link"));
    QVERIFY(code->isValid());
    QString const codeBefore = code->data();
    QVERIFY(selectBeverage());
    buy();
    QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
    QCOMPARE(m_package->currentPage()->property(qPrintable(pageProperty)).toBool(), true);
    QCOMPARE(initialized(), requested);
    RootWindowFixture::processEvents();
    QCOMPARE(requests() > 0, requested);
    QCOMPARE(code->data() != codeBefore, !requested);
    // Neither form shows the credit prompt.
    QVERIFY(!m_package->isShown(QStringLiteral("creditPopup")));
}

void TestDispatcher::tokensAskAgain_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("jug");
    QTest::addColumn<bool>("sold");
    QTest::newRow("free-vend token") << "free" << false << true;
    QTest::newRow("value token covering the price") << "value" << false << true;
    QTest::newRow("value token below the price") << "small" << false << false;
}

// A token inserted during a reservation: the change of vend mode asks again when the token pays the product and
// no jug is chosen. A free-vend token changes no credit, so only that request can sell; a value token below the
// price is asked about once per credit change only.
void TestDispatcher::tokensAskAgain()
{
    QFETCH(QString, token);
    QFETCH(bool, jug);
    QFETCH(bool, sold);
    Payment *payment = m_package->payment();
    QVERIFY(selectBeverage());
    if (jug)
        m_package->selection()->setIsJugBeverage(true);
    buy();
    QTRY_COMPARE(m_notEnough->count(), 1);
    if (token == QLatin1String("free")) {
        // The payment's switch changes the vend mode at once, on this thread.
        payment->setFreeVendToken(true);
        QVERIFY(requests() >= 2);
        if (sold) {
            QTRY_COMPARE_WITH_TIMEOUT(m_authorized->count(), 1, s_wait);
            QVERIFY(m_authorized->first().first().toBool());
            finishSale();
        }
        return;
    }
    QSignalSpy credits(payment, &Payment::creditChanged);
    int const value = token == QLatin1String("value") ? s_price : s_price / 2;
    // The changer reports a value token as its device does.
    QVERIFY(QMetaObject::invokeMethod(payment->changeGiverDevice(), "vendTokenInserted", Q_ARG(int, value)));
    QTRY_VERIFY(credits.count() >= 1);
    if (sold) {
        QTRY_COMPARE_WITH_TIMEOUT(m_authorized->count(), 1, s_wait);
        QVERIFY(m_authorized->first().first().toBool());
        finishSale();
        return;
    }
    // Below the price: asked once per credit change, never for the vend mode.
    QTest::qWait(200);
    QCOMPARE(m_authorized->count(), 0);
    QCOMPARE(requests() - 1, credits.count());
    QVERIFY(payment->isReservationActive());
}

void TestDispatcher::remoteSelectionAskingForCash_data()
{
    QTest::addColumn<int>("funds");
    QTest::addColumn<bool>("followed");
    QTest::newRow("cash") << 0 << true;
    QTest::newRow("funds on the medium") << 250 << false;
}

// A remote master that asks to be paid in cash makes the dispatcher follow that sale (its prompts and credit-change
// requests); one whose medium holds the funds does not.
void TestDispatcher::remoteSelectionAskingForCash()
{
    QFETCH(int, funds);
    QFETCH(bool, followed);
    Payment *payment = m_package->payment();
    ScriptedCashlessProtocol *protocol = reader(0);
    payment->cashlessDevice(0)->setOperational(true);
    Mdb::SelectionRequest request;
    request.fundsAvailable = funds;
    request.itemNumber = 1;
    QSignalSpy selections(payment, &Payment::mdbRemoteSelection);
    QMetaObject::invokeMethod(
        protocol, [protocol, request] { emit protocol->remoteSelection(request); }, Qt::BlockingQueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(selections.count(), 1, s_wait);
    QTRY_COMPARE(initialized(), followed);
    // Nothing was asked of the payment yet; the sale's reservation ends the following.
    QCOMPARE(requests(), 0);
    if (!followed)
        return;
    // The sale is paid in cash: the reader takes no part in it.
    payment->cashlessDevice(0)->setOperational(false);
    QVERIFY(selectBeverage());
    payment->buySelectedProduct(s_price, s_price, 0, m_beverage.itemNumber());
    QTRY_VERIFY(payment->isReservationActive());
    // A coin below the price asks again, with the credit prompt up.
    int const asked = requests();
    QVERIFY(m_package->insertCoin(s_price / 3));
    QTRY_VERIFY(requests() > asked);
    QCOMPARE(m_authorized->count(), 0);
    QVERIFY(m_package->isShown(QStringLiteral("creditPopup")));
    payment->cancelVendByUser();
    QTRY_VERIFY_WITH_TIMEOUT(!payment->isReservationActive(), s_wait);
    QTRY_VERIFY(!initialized());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
