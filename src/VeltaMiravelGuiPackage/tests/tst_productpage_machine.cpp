#include "AttachedMachinesLink.h"
#include "CustomerPackageFixture.h"
#include "ProductShapes.h"
#include "RecipeFixture.h"
#include "ScriptedProtocols.h"

#include "FailureCommonList.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/MulticupManager.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/CashlessDevice.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/Snack.h"
#include "recipes/Recipe.h"
#include "settings/GuiSettings.h"
#include "userselection/UserSelectionManager.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QString const FirstPage = QStringLiteral("RootCategories");
QString const ProductPage = QStringLiteral("Product");
constexpr int Wait = 30000;

// The model settings' flag as a model's settings class sets it.
struct ModelFlags : CoreSettings
{
    using CoreSettings::m_hasIngredientsMenu;
};

} // namespace

// The product page against the machine's and the payment's own state: CONFIRM refused while the simulated board
// dispenses, while the multi-cup module's reset runs and while the delivery-area door opens; leaving the page with
// the card reader's prompt up and with an attached machine's snack; and what it shows of the canisters (the syrup
// pictures, the nutritional box of a model with the ingredients menu).
class TestProductPageMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void confirmRefusedByTheMachine_data();
    void confirmRefusedByTheMachine();
    void leavingCancelsTheCardReadersRequest();
    void leavingDeniesTheAttachedMachinesReservation_data();
    void leavingDeniesTheAttachedMachinesReservation();
    void syrupCanisterPictures_data();
    void syrupCanisterPictures();
    void nutritionalBoxWithTheIngredientsMenu();

private:
    UserSelectionManager *selection() const { return m_package->selection(); }
    Payment *payment() const { return m_package->payment(); }
    Machine *machine() const { return m_package->root().machine(); }
    GuiManager *gui() const { return m_package->root().guiManager(); }
    QQuickItem *page() const { return m_package->currentPage(); }
    QQuickItem *in(QString const &name) const { return RootWindowFixture::itemIn(page(), name); }
    core::dadd::DeliveryAreaDoorDeviceManager *door() const { return machine()->erogationManager()->daddManager(); }
    ScriptedCashlessProtocol *reader() const
    {
        return static_cast<ScriptedCashlessProtocol *>(payment()->mdbCashlessProtocol(0));
    }
    // Selects the product and pushes the product page as the grids do.
    void open(Product *product);
    // No machine-state dialog (and so no modal mask) over the customer screens.
    bool noDialog() const
    {
        GuiManager *manager = gui();
        return QTest::qWaitFor([manager] { return manager->dialogs().isEmpty(); }, Wait);
    }

    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<AttachedMachinesLink> m_link;
    std::unique_ptr<ProductShapes> m_shapes;
    int m_nextId = 9400;
};

void TestProductPageMachine::initTestCase()
{
    // The card readers answer through scripted protocols; they stay out of the sales until a case makes one
    // operational.
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbCashless, [](AbstractPaymentDevice *device) {
        return new ScriptedCashlessProtocol(*static_cast<CashlessDevice *>(device));
    });
    // Attached machines are in the build, switched off until a case switches them on.
    CustomerPackageOptions options;
    options.root.beforeStart = [](TestPlatformEnvironment &environment) {
        environment.setCoreModuleEnabled(CoreEnvironment::MultiMachinesModule, true);
        return true;
    };
    m_package = std::make_unique<CustomerPackageFixture>(options);
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    // Once ready, the simulated board's boilers report heating once more: the heating dialog comes and goes.
    Machine *hub = machine();
    static_cast<void>(QTest::qWaitFor([hub] { return hub->state() == CpuStateMachine::StateHeating; }, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(hub->state() == CpuStateMachine::StateReady, 60000);
    QVERIFY(noDialog());
    m_shapes = std::make_unique<ProductShapes>(m_package->configuration());
    QVERIFY(hub->slaveMachinesManager());
    m_link = std::make_unique<AttachedMachinesLink>(hub->slaveMachinesManager());
    QVERIFY(m_link->open());
    m_package->configuration()->generalSettings()->setShowRecipeNutritionalInfo(true);
    door()->setEnabled(false);
    QVERIFY(reader());
}

void TestProductPageMachine::cleanupTestCase()
{
    m_shapes.reset();
    m_link.reset();
    m_package.reset();
    PaymentCreator::resetProtocolFactories();
}

void TestProductPageMachine::init()
{
    m_package->touch();
    QVERIFY(noDialog());
}

void TestProductPageMachine::cleanup()
{
    if (payment()->isReservationActive() && !payment()->deliveryInProgress())
        payment()->cancelVendByUser();
    if (m_package->stackDepth() > 1) {
        QVERIFY(m_package->waitForIdleStack());
        m_package->popToInitialItem();
    }
    QVERIFY(m_package->waitForPage(FirstPage));
    QString const warnings = m_package->takeWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void TestProductPageMachine::open(Product *product)
{
    selection()->setSelectedProduct(product);
    QVERIFY(selection()->selectedProduct() == product);
    m_package->pushSafe(QStringLiteral("productComponent"));
    QVERIFY(m_package->waitForPage(ProductPage));
    QVERIFY(m_package->root().waitForFrame());
}

void TestProductPageMachine::confirmRefusedByTheMachine_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("message");

    QTest::newRow("the board dispensing") << "dispensing"
                                          << ""
                                          << "Please check if the cup is present and remove it!";
    QTest::newRow("the multi-cup module's reset running") << "multicup reset"
                                                          << "Waiting reset Multicup in progress"
                                                          << "";
    QTest::newRow("the delivery-area door opening") << "door"
                                                    << "Waiting for delivery area door"
                                                    << "";
}

// Neither button is disabled by the machine's state: CONFIRM refuses the purchase with its message and the page
// stays.
void TestProductPageMachine::confirmRefusedByTheMachine()
{
    QFETCH(QString, situation);
    QFETCH(QString, toast);
    QFETCH(QString, message);

    multicup::MulticupManager *multicup = machine()->multicupManager();
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    PhysicalMachine::CupSensorMode const sensorMode = physical->cupSensorMode();
    if (situation == QLatin1String("door")) {
        door()->setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(door()->isDoorClosed() && door()->readyForRequest(), Wait);
    }
    auto restore = qScopeGuard([this, situation, multicup, physical, sensorMode] {
        if (situation == QLatin1String("multicup reset")) {
            // The reset's attempt with the failure gone ends it.
            multicup->makeModuleResetAttempt();
            physical->setHasMulticup(false);
            physical->setCupSensorMode(sensorMode);
        } else if (situation == QLatin1String("door")) {
            QTRY_VERIFY_WITH_TIMEOUT(door()->isDoorOpened() || door()->isDoorClosed(), Wait);
            door()->setEnabled(false);
        } else if (situation == QLatin1String("dispensing")) {
            QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), Wait);
        }
        gui()->hideToast();
        gui()->setShowMessage(false);
    });

    open(m_shapes->beverage(m_nextId++, QStringLiteral("Refused"), 150));
    if (QTest::currentTestFailed())
        return;
    if (situation == QLatin1String("dispensing")) {
        // The selection handed to the board, as after an authorisation.
        selection()->setCurrentState(UserSelectionManager::ErogationState);
        QTRY_VERIFY_WITH_TIMEOUT(machine()->isErogating(), Wait);
    } else if (situation == QLatin1String("multicup reset")) {
        // A machine with the module: its failure starts the timed reset, which still runs once the failure is gone.
        physical->setHasMulticup(true);
        Failure *failure = machine()->failure(FailureCommonList::FailureMCDModuleError);
        QVERIFY(failure);
        failure->setIsActive(true);
        QVERIFY(multicup->moduleFailureResetRunning());
        failure->setIsActive(false);
        QVERIFY(multicup->moduleFailureResetRunning());
        QVERIFY(noDialog());
    } else if (situation == QLatin1String("door")) {
        door()->openDadd(core::dadd::DeliveryAreaDoorDeviceManager::USER_UI);
        QTRY_VERIFY_WITH_TIMEOUT(!door()->deliveryAreaAccessible(), Wait);
    }
    QQuickItem *confirm = in(QStringLiteral("confirmButton"));
    QVERIFY(confirm->isEnabled());
    QVERIFY(in(QStringLiteral("cancelButton"))->isEnabled());
    QVERIFY(m_package->click(confirm));

    QCOMPARE(gui()->toastVisible(), !toast.isEmpty());
    if (!toast.isEmpty())
        QCOMPARE(gui()->toastText(), toast);
    QCOMPARE(gui()->showMessage(), !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(gui()->showMessageText(), message);
    QVERIFY(!payment()->isReservationActive());
    QVERIFY(!page()->property("confirmButtonAlreadyPressed").toBool());
    QCOMPARE(m_package->currentPageName(), ProductPage);
    QCOMPARE(m_package->stackDepth(), 2);
}

// The card reader's prompt up: leaving the page cancels the vend, then the reader's always-idle request.
void TestProductPageMachine::leavingCancelsTheCardReadersRequest()
{
    CashlessDevice *device = payment()->cashlessDevice(0);
    // The reader leaves the vend request unanswered: no card yet.
    reader()->answer = -1;
    device->addCapability(AbstractPaymentDevice::CapabilityAlwaysIdle);
    device->setAlwaysIdleEnabled(true);
    device->setOperational(true);
    int price = 0;
    auto restore = qScopeGuard([this, device, &price] {
        // The reader's refusal of the cancelled request ends the reservation.
        if (reader()->pending) {
            ScriptedCashlessProtocol *protocol = reader();
            QMetaObject::invokeMethod(
                protocol,
                [protocol, price] {
                    protocol->pending = false;
                    protocol->device().emitCashlessVendRequestResult(price, CashlessDevice::Cancelled);
                },
                Qt::BlockingQueuedConnection);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!payment()->isReservationActive(), Wait);
        device->setAlwaysIdleEnabled(false);
        device->removeCapability(AbstractPaymentDevice::CapabilityAlwaysIdle);
        device->setOperational(false);
        reader()->answer = 1;
    });
    QTRY_VERIFY(payment()->isCashlessAlwaysIdle());
    open(m_shapes->beverage(m_nextId++, QStringLiteral("By card"), 150));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_package->click(in(QStringLiteral("confirmButton"))));
    QObject *prompt = m_package->root().find(QStringLiteral("alwaysIdleDialog"));
    QVERIFY(prompt);
    QTRY_VERIFY(prompt->property("visible").toBool());
    QTRY_VERIFY(reader()->pending);
    price = selection()->currentProductPrice();
    int const before = reader()->log.calls().size();

    m_package->popToInitialItem();
    QVERIFY(m_package->waitForPage(FirstPage));
    QStringList const calls = reader()->log.calls().mid(before);
    // The vend cancelled with the reader's session closed, then the always-idle request.
    // The page hidden with the prompt up: the always-idle request; then, as it goes, the vend cancelled with the
    // reader's session closed and the always-idle request again; the selection's reset cancels the vend once more.
    QVERIFY2(calls == QStringList({ "cancel", "cancel", "close", "cancel", "cancel", "close" }),
        qPrintable(calls.join(", ")));
    QVERIFY(!selection()->isProductSelected());
}

void TestProductPageMachine::leavingDeniesTheAttachedMachinesReservation_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("planogram");
    QTest::addColumn<int>("denial"); // the selection the second machine is told of, -1: none

    QTest::newRow("attached machine's snack") << true << 42 << 42;
    QTest::newRow("attached machines off") << false << 42 << -1;
    QTest::newRow("a snack without planogram") << true << -1 << -1;
}

void TestProductPageMachine::leavingDeniesTheAttachedMachinesReservation()
{
    QFETCH(bool, enabled);
    QFETCH(int, planogram);
    QFETCH(int, denial);

    using MultiMachines::BaseSlaveMachine;
    MultiMachines::SlaveMachinesManager *slaves = machine()->slaveMachinesManager();
    QVERIFY(slaves);
    bool const enabledBefore = slaves->isEnabled();
    m_link->reset();
    QVERIFY(m_link->attach(BaseSlaveMachine::SecondSlaveMachine, {}));
    slaves->setEnabled(enabled);
    auto restore = qScopeGuard([slaves, enabledBefore] { slaves->setEnabled(enabledBefore); });
    Snack *snack = m_shapes->snack(m_nextId++, QStringLiteral("Crisps"), 120);
    snack->setDispensingImage(QUrl(QStringLiteral("qrc:/view/images/product/info.png")));
    snack->setPlanogramId(planogram);
    snack->setSlaveMachineNumber(BaseSlaveMachine::SecondSlaveMachine);
    open(snack);
    if (QTest::currentTestFailed())
        return;

    // What the second machine had been told when the selection was reset.
    int heardAtReset = -1;
    QObject context;
    connect(selection(), &UserSelectionManager::selectedProductChanged, &context, [this, &heardAtReset] {
        if (!selection()->isProductSelected())
            heardAtReset = m_link->denials(BaseSlaveMachine::SecondSlaveMachine).size();
    });
    m_package->popToInitialItem();
    QVERIFY(m_package->waitForPage(FirstPage));
    QCOMPARE(heardAtReset, 0);
    if (denial >= 0) {
        QTRY_COMPARE_WITH_TIMEOUT(m_link->denials(BaseSlaveMachine::SecondSlaveMachine), QList<int> { denial }, 10000);
        QVERIFY(m_link->denials(BaseSlaveMachine::FirstSlaveMachine).isEmpty());
        return;
    }
    // Long enough for a frame on the loopback link.
    QTest::qWait(500);
    QVERIFY(m_link->denials(BaseSlaveMachine::SecondSlaveMachine).isEmpty());
}

void TestProductPageMachine::syrupCanisterPictures_data()
{
    QTest::addColumn<int>("syrups");
    QTest::addColumn<bool>("known");

    QTest::newRow("one syrup") << 1 << true;
    QTest::newRow("two syrups, one after the other") << 2 << true;
    QTest::newRow("a syrup of no canister of the machine") << 1 << false;
}

void TestProductPageMachine::syrupCanisterPictures()
{
    QFETCH(int, syrups);
    QFETCH(bool, known);

    // Two syrup canisters of the machine, each with its picture.
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    QList<Pump *> const pumps = physical->pumpsByLogicalId();
    QVERIFY(!pumps.isEmpty());
    QList<QUrl> const pictures { QUrl(QStringLiteral("qrc:/view/images/product/info.png")),
        QUrl(QStringLiteral("qrc:/view/images/product/jug.png")) };
    QList<Canister *> canisters;
    auto restore = qScopeGuard([physical, &canisters] {
        for (Canister *canister : qAsConst(canisters))
            physical->deleteCanister(canister);
    });
    QList<QPair<Canister::LogicalCanisterId, InputsOutputs::InputsOutputsUUID>> const places {
        { Canister::SyrupVanillaCanister, InputsOutputs::IOSyrup1Output },
        { Canister::SyrupCaramelCanister, InputsOutputs::IOSyrup2Output }
    };
    for (int i = 0; i < places.size(); ++i) {
        Canister *canister
            = makeTestCanister(places.at(i).first, places.at(i).second, 0, Canister::SyrupGroup).release();
        canister->setSourceImage(pictures.at(i));
        QVERIFY(physical->addCanister(canister, pumps.first()->logicalId()));
        canisters << canister;
    }
    Beverage *beverage = m_shapes->beverage(m_nextId++, QStringLiteral("Syrups"), 150);
    for (int i = 0; i < syrups; ++i)
        ProductShapes::syrup(beverage, known ? canisters.at(i)->logicalId() : Canister::LogicalCanisterId(999));
    open(beverage);
    if (QTest::currentTestFailed())
        return;

    QQuickItem *image = in(QStringLiteral("productCanisterImage"));
    QVERIFY(image);
    QCOMPARE(RootWindowFixture::isShown(image), known);
    QObject *timer = image->property("cycleTimer").value<QObject *>();
    QCOMPARE(timer->property("running").toBool(), syrups > 1);
    if (!known)
        return;
    // Its place: at the bottom of the product picture, 80 up, half its width right of the middle.
    QQuickItem *picture = in(QStringLiteral("productImage"));
    QCOMPARE(image->mapToItem(picture, QPointF()).x(), picture->width() / 2 + image->width() / 2);
    QCOMPARE(image->mapToItem(picture, QPointF(0, image->height())).y(), picture->height() - 80);
    QCOMPARE(image->property("source").toUrl(), pictures.first());
    if (syrups < 2)
        return;
    QCOMPARE(timer->property("interval").toInt(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(image->property("source").toUrl(), pictures.at(1), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(image->property("source").toUrl(), pictures.at(0), 5000);
}

// A model with the ingredients menu: the ingredients and allergens come from the canisters' products, the product
// line carries the recipe's own name.
void TestProductPageMachine::nutritionalBoxWithTheIngredientsMenu()
{
    GuiSettings *settings = m_package->root().environment()->guiSettings();
    bool CoreSettings::*const menu = &ModelFlags::m_hasIngredientsMenu;
    bool const menuBefore = settings->*menu;
    settings->*menu = true;
    Configuration *configuration = m_package->configuration();
    QList<CanisterProduct *> const productsBefore = configuration->canisterProducts();
    GeneralSettings *general = configuration->generalSettings();
    QString const allergensBefore = general->globalAllergensInfo();
    general->setGlobalAllergensInfo(QStringLiteral("gluten traces"));
    auto restore = qScopeGuard([=] {
        settings->*menu = menuBefore;
        configuration->setCanisterProducts(productsBefore);
        general->setGlobalAllergensInfo(allergensBefore);
    });

    Beverage *beverage = m_shapes->beverage(m_nextId++, QStringLiteral("Menu box"), 150);
    Canister *canister = ProductShapes::nutrition(beverage, QStringLiteral("cocoa powder"), QStringLiteral("milk"),
        { { QStringLiteral("Sugars"), 200, QStringLiteral("g") } });
    auto *product = new CanisterProduct(beverage);
    product->setType(canister->logicalId());
    product->setName(QStringLiteral("Dark cocoa"));
    product->setAllergenicsListString(QStringLiteral("soy, lactose"));
    configuration->setCanisterProducts(productsBefore + QList<CanisterProduct *> { product });
    beverage->recipe()->updateNutritionalInformation();
    open(beverage);
    if (QTest::currentTestFailed())
        return;

    QQuickItem *box = in(QStringLiteral("nutritionalInfoBox"));
    QVERIFY(RootWindowFixture::isShown(box));
    QVERIFY(box->property("withIngredientsMenu").toBool());
    Recipe const *recipe = selection()->selectedCustomRecipe();
    QVERIFY2(recipe->canisterProductIngredients().contains(QLatin1String("Dark cocoa")),
        qPrintable(recipe->canisterProductIngredients()));
    QStringList const parts = box->property("text").toString().split(QStringLiteral("<br><br>"));
    QCOMPARE(
        parts.value(0), QStringLiteral("<b>INGREDIENTS</b><br><i>%1</i>").arg(recipe->canisterProductIngredients()));
    QCOMPARE(parts.value(1),
        QStringLiteral("<b>ALLERGENS</b><br><b><i>%1</i></b>").arg(recipe->canisterProductAllergenics()));
    QVERIFY2(recipe->canisterProductAllergenics().contains(QLatin1String("lactose")),
        qPrintable(recipe->canisterProductAllergenics()));
    // The canister's own texts are not used.
    QVERIFY(!parts.value(0).contains(QLatin1String("cocoa powder")));
    QCOMPARE(parts.value(2), QStringLiteral("<b>GLOBAL ALLERGENS</b><br><b><i>gluten traces</i></b>"));
    QCOMPARE(parts.value(3),
        QStringLiteral("<b>NUTRITIONAL INFORMATION</b><br>%1 - serving size 100 cc").arg(recipe->name()));
    QCOMPARE(parts.size(), 4);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestProductPageMachine)
#include "tst_productpage_machine.moc"
