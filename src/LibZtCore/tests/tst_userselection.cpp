#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "SelectionFixture.h"
#include "TestCoreSettings.h"
#include "TestErogationProtocol.h"

#include "LogNode.h"
#include "datamodels/ListModel.h"
#include "machine/Machine.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Manager = UserSelectionManager;
using FC = FailureCommonList;

class TestUserSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogNode::instance();
        qunsetenv("CUPSENSOR_SIMULATION_PATH");
    }

    void selectEveryKind_data();
    void selectEveryKind();
    void placeholdersStandForNothing();
    void reselectionAndUnavailableProduct();
    void remoteSelection();
    void refusedWhileVendRuns_data();
    void refusedWhileVendRuns();
    void creditChangeDuringJugKeepsTheJug();
    void erogationEntry_data();
    void erogationEntry();
    void otherEntries();
    void purchaseArguments_data();
    void purchaseArguments();
    void preAuthorizationAnswer_data();
    void preAuthorizationAnswer();
    void reservationWithCupInPlace();
    void cupChangeWithSensorUnused();
    void reservationTimeExpired();
    void publishedToQml();
};

void TestUserSelection::selectEveryKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("logText");

    QTest::newRow("beverage") << int(Product::BeverageType) << "Beverage selected";
    QTest::newRow("snack") << int(Product::SnackType) << "Snack selected";
    QTest::newRow("coffee-to-go") << int(Product::CoffeeToGoType) << "CoffeeToGo selected";
    QTest::newRow("special") << int(Product::SpecialType) << "SpecialProduct selected";
    QTest::newRow("promotion") << int(Product::PromotionType) << "Promotion selected";
}

void TestUserSelection::selectEveryKind()
{
    QFETCH(int, kind);
    QFETCH(QString, logText);

    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Product *product = &fixture.beverage();
    switch (kind) {
    case Product::SnackType:
        product = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
        break;
    case Product::CoffeeToGoType:
        product = fixture.addProduct<CoffeeToGoProduct>(21, QStringLiteral("Lid"));
        break;
    case Product::SpecialType:
        product = fixture.addProduct<SpecialProduct>(22, QStringLiteral("Cup"));
        break;
    case Product::PromotionType: {
        auto *promotion = fixture.addProduct<Promotion>(23, QStringLiteral("Duo"));
        promotion->setFirstProductType(Product::BeverageType);
        promotion->setFirstProductId(fixture.beverage().dbId());
        product = promotion;
        break;
    }
    default:
        break;
    }
    QSignalSpy selected(manager, &Manager::selectedProductChanged);
    QSignalSpy states(manager, &Manager::currentStateChanged);
    LogCatcher catcher;
    manager->setSelectedProduct(product);
    QCOMPARE(manager->selectedProduct(), product);
    QVERIFY(manager->isProductSelected());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<Product *>(), product);
    QCOMPARE(catcher.count(QStringLiteral("%1 \"%2\"").arg(logText, product->name()), LogLevel::Info), 1);
    QCOMPARE(manager->currentState(), Manager::CustomizationState);
    QCOMPARE(states.count(), 1);
    // A beverage, and a promotion that starts with one, work on a copy of the beverage's recipe.
    bool const beverageBehind = kind == Product::BeverageType || kind == Product::PromotionType;
    QCOMPARE(manager->selectedCustomRecipe()->stepCount(), beverageBehind ? 1 : 0);
    QVERIFY(manager->selectedCustomRecipe() != fixture.beverage().recipe());
    QCOMPARE(manager->selectedBeverage() != nullptr, kind == Product::BeverageType);
    QCOMPARE(manager->beverageFromSelection() != nullptr, beverageBehind);
    QCOMPARE(manager->currentProductPrice(), product->totalPrice());
}

void TestUserSelection::placeholdersStandForNothing()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    QCOMPARE(manager->selectedProduct(), manager->emptyProduct());
    QVERIFY(!manager->isProductSelected());
    QCOMPARE(manager->currentProductPrice(), 0);
    QCOMPARE(manager->currentProductPriceDisplayed(), QString());
    QVERIFY(!manager->canBuyCurrentBeverage());

    manager->setSelectedProduct(&fixture.beverage());
    QVERIFY(manager->canBuyCurrentBeverage());
    // A reservation shows whether the vend with payment was cancelled.
    fixture.payment()->setIsReservationActive(true);
    QSignalSpy selected(manager, &Manager::selectedProductChanged);
    QSignalSpy reset(manager, &Manager::resetProductsModelSelectedItem);
    manager->setSelectedProduct(nullptr);
    QCOMPARE(manager->selectedProduct(), manager->emptyProduct());
    QVERIFY(!manager->isProductSelected());
    QCOMPARE(manager->selectedCustomRecipe()->stepCount(), 0);
    QCOMPARE(manager->currentState(), Manager::BeverageState);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<Product *>(), manager->emptyProduct());
    // The null product only clears; the reset of a selection also cancels the vend with payment.
    QCOMPARE(reset.count(), 0);
    QVERIFY(fixture.payment()->isReservationActive());

    manager->setSelectedProduct(&fixture.beverage());
    manager->resetSelectedProduct();
    QCOMPARE(reset.count(), 1);
    QVERIFY(!fixture.payment()->isReservationActive());
    // Nothing selected: a second reset does nothing.
    fixture.payment()->setIsReservationActive(true);
    manager->resetSelectedProduct();
    QVERIFY(fixture.payment()->isReservationActive());
    fixture.payment()->setIsReservationActive(false);
}

void TestUserSelection::reselectionAndUnavailableProduct()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    manager->setSelectedProduct(&fixture.beverage());
    QSignalSpy selected(manager, &Manager::selectedProductChanged);
    QSignalSpy unavailable(manager, &Manager::unavailableProductSelected);
    manager->setSelectedProduct(&fixture.beverage());
    QCOMPARE(selected.count(), 0);
    QCOMPARE(unavailable.count(), 0);

    fixture.beverage().setIsAvailable(false);
    LogCatcher catcher;
    manager->setSelectedProduct(&fixture.beverage());
    QCOMPARE(selected.count(), 0);
    QCOMPARE(unavailable.count(), 1);
    QCOMPARE(unavailable.first().first().value<Product *>(), &fixture.beverage());
    QCOMPARE(
        catcher.count("Selected product is not available, emitting unavailableProductSelected", LogLevel::Info), 1);
    QCOMPARE(manager->currentState(), Manager::CustomizationState);

    // An object of no selectable kind keeps the selection but is announced.
    Product plain;
    manager->setSelectedProduct(&plain);
    QCOMPARE(manager->selectedProduct(), &fixture.beverage());
    QCOMPARE(selected.count(), 1);
}

void TestUserSelection::remoteSelection()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    auto *snack = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
    manager->setSelectedProduct(&fixture.beverage(), Manager::RemoteSelection { true });
    QVERIFY(manager->isRemoteSelection());
    QVERIFY(manager->remoteSelectionUpdateUI());
    manager->setSelectedProduct(snack, Manager::RemoteSelection { false });
    QVERIFY(manager->isRemoteSelection());
    QVERIFY(!manager->remoteSelectionUpdateUI());
    // A selection without one clears the stored remote selection.
    manager->setSelectedProduct(&fixture.beverage());
    QVERIFY(!manager->isRemoteSelection());
    QVERIFY(!manager->remoteSelectionUpdateUI());
}

void TestUserSelection::refusedWhileVendRuns_data()
{
    QTest::addColumn<bool>("dispensing");
    QTest::addColumn<QString>("entry");

    for (bool dispensing : { false, true }) {
        char const *phase = dispensing ? "dispensing" : "awaiting pre-authorisation";
        for (char const *entry : { "remote", "category model", "products model", "purchase" })
            QTest::addRow("%s, %s", phase, entry) << dispensing << QString::fromLatin1(entry);
    }
}

void TestUserSelection::refusedWhileVendRuns()
{
    QFETCH(bool, dispensing);
    QFETCH(QString, entry);

    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    auto *snack = fixture.addProduct<Snack>(20, QStringLiteral("Chips"));
    Category *category = fixture.addCategory(Category::AnyType, { &fixture.beverage(), snack });
    manager->setCurrentCategory(category);
    manager->setSelectedProduct(&fixture.beverage());
    manager->buySelectedProduct();
    QVERIFY(fixture.payment()->deliveryInProgress());
    if (dispensing)
        QTRY_COMPARE(manager->currentState(), Manager::ErogationState);
    else
        QCOMPARE(manager->currentState(), Manager::CustomizationState);
    Manager::CurrentState const state = manager->currentState();

    LogCatcher catcher;
    QSignalSpy selected(manager, &Manager::selectedProductChanged);
    if (entry == "remote")
        manager->setSelectedProduct(snack, Manager::RemoteSelection { true });
    else if (entry == "category model")
        category->displayedProductsModel()->selectItem(snack);
    else if (entry == "products model")
        manager->onProductsModelSelectionChanged(snack);
    else
        manager->buySelectedProduct();
    QCOMPARE(catcher.count("A vend is in progress", LogLevel::Warning), 1);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(manager->selectedProduct(), &fixture.beverage());
    QVERIFY(!manager->isRemoteSelection());
    QVERIFY(fixture.payment()->deliveryInProgress());
    QCOMPARE(fixture.preAuthorizations().count(), 1);
    QCOMPARE(manager->currentState(), state);

    // The vend goes on with the paid product.
    QTRY_COMPARE(manager->currentState(), Manager::ErogationState);
    QCOMPARE(fixture.machine()->lastErogatedProduct(), &fixture.beverage());
    QCOMPARE(fixture.payment()->vendCount(), 1);
}

void TestUserSelection::creditChangeDuringJugKeepsTheJug()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Beverage &beverage = fixture.beverage();
    beverage.setJugEnabled(true);
    beverage.setJugDefaultValue(true);
    beverage.setCurrentNumberOfCycles(3);
    manager->setSelectedProduct(&beverage);
    QVERIFY(manager->isJugBeverage());
    manager->buySelectedProduct();
    QTRY_COMPARE(manager->currentState(), Manager::ErogationState);
    QCOMPARE(manager->jugCount(), 1);
    QVERIFY(manager->isInJugErogation());

    // The customer pages buy again on every credit change while the reservation is active.
    LogCatcher catcher;
    fixture.insertCredit(1000);
    manager->buySelectedProduct();
    QTest::qWait(20);
    QCOMPARE(catcher.count("A vend is in progress, purchase refused", LogLevel::Warning), 1);
    QCOMPARE(fixture.preAuthorizations().count(), 1);
    QCOMPARE(manager->currentState(), Manager::ErogationState);
    QCOMPARE(manager->jugCount(), 1);
    QCOMPARE(manager->selectedProduct(), &beverage);
    QVERIFY(fixture.payment()->deliveryInProgress());
}

void TestUserSelection::erogationEntry_data()
{
    QTest::addColumn<QString>("abort");
    QTest::addColumn<QString>("warning");

    QTest::newRow("dispensed") << QString() << QString();
    QTest::newRow("active failure") << "failure"
                                    << ": product has active failure, erogation aborted";
    QTest::newRow("invalid recipe") << "recipe"
                                    << ": Invalid recipe, erogation aborted";
}

void TestUserSelection::erogationEntry()
{
    QFETCH(QString, abort);
    QFETCH(QString, warning);

    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    manager->setSelectedProduct(&fixture.beverage());
    if (abort == "failure") {
        fixture.recipe().appendPossibleFailures(FC::FailureVuotoBic2);
        fixture.activateFailure(FC::FailureVuotoBic2);
        fixture.beverage().setIsAvailable(false);
    } else if (abort == "recipe") {
        QVERIFY(manager->selectedCustomRecipe()->deletePreparationStepAt(0));
    }
    QSignalSpy failures(manager, &Manager::productHasFailures);
    QSignalSpy failed(machine, &Machine::erogationFailed);
    QSignalSpy done(machine, &Machine::erogationDone);
    QSignalSpy finished(machine, &Machine::deliveryFinished);
    QSignalSpy states(manager, &Manager::currentStateChanged);
    LogCatcher catcher;
    fixture.payment()->buySelectedProduct(150, 150, 1, 1, false);
    QTRY_VERIFY(!states.isEmpty());
    if (abort.isEmpty()) {
        QCOMPARE(manager->currentState(), Manager::ErogationState);
        QCOMPARE(machine->erogateCount(), 1);
        QCOMPARE(machine->lastErogatedProduct(), &fixture.beverage());
        QCOMPARE(machine->lastErogatedRecipe(), manager->selectedCustomRecipe());
        QCOMPARE(fixture.payment()->vendCount(), 1);
        QVERIFY(fixture.payment()->deliveryInProgress());
        return;
    }
    QCOMPARE(catcher.count(warning, LogLevel::Warning), 1);
    QCOMPARE(manager->currentState(), Manager::BeverageState);
    QVERIFY(!manager->isProductSelected());
    QCOMPARE(machine->erogateCount(), 0);
    QCOMPARE(fixture.payment()->vendCount(), 0);
    QVERIFY(!fixture.payment()->isReservationActive());
    QCOMPARE(failures.count(), abort == "failure" ? 1 : 0);
    int const machineSignals = abort == "recipe" ? 1 : 0;
    QCOMPARE(failed.count(), machineSignals);
    QCOMPARE(done.count(), machineSignals);
    QCOMPARE(finished.count(), machineSignals);
    // Either way payment is free for the next vend.
    QVERIFY(!fixture.payment()->deliveryInProgress());
}

void TestUserSelection::otherEntries()
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->erogationProtocolFactory = []() { return new TestErogationProtocol; };
    SelectionFixture fixture(0, std::move(settings));
    Manager *manager = fixture.manager();
    QSignalSpy states(manager, &Manager::currentStateChanged);
    QSignalSpy waiting(manager, &Manager::waitingForCupChanged);

    // Customisation needs a product.
    LogCatcher catcher;
    QVERIFY(!manager->setCurrentState(Manager::CustomizationState));
    QCOMPARE(catcher.count(": Invalid beverage selected, customization aborted", LogLevel::Warning), 1);
    QCOMPARE(states.count(), 0);

    // The waiting and disabled states only set the state; the same state again emits nothing.
    QVERIFY(manager->setCurrentState(Manager::WaitingForCupState));
    QVERIFY(manager->waitingForCup());
    QVERIFY(manager->setCurrentState(Manager::WaitingForCupState));
    QCOMPARE(states.count(), 1);
    QCOMPARE(waiting.count(), 1);
    manager->cupWaitingCancelled();
    QCOMPARE(manager->currentState(), Manager::BeverageState);
    QCOMPARE(waiting.count(), 2);
    QVERIFY(manager->setCurrentState(Manager::DisabledState));
    QCOMPARE(states.count(), 3);
    QCOMPARE(waiting.count(), 2);

    // A promotion has no pre-authorisation of its own.
    auto *promotion = fixture.addProduct<Promotion>(23, QStringLiteral("Duo"));
    manager->setSelectedProduct(promotion);
    QVERIFY(manager->setCurrentState(Manager::PreAuthorizeVendState));
    QVERIFY(manager->deliveryOngoing());
    QCOMPARE(fixture.preAuthorizations().count(), 0);
    // During a pre-dispensing step the same state runs its entry again.
    manager->setCurrentState(Manager::BeverageState);
    manager->setSelectedProduct(&fixture.beverage());
    fixture.machine()->erogationProtocol()->setIsDoingPreDispensing(true);
    catcher.clear();
    manager->setCurrentState(Manager::PreAuthorizeVendState);
    manager->setCurrentState(Manager::PreAuthorizeVendState);
    QCOMPARE(catcher.count("Is In Jug", LogLevel::Info), 2);
    QVERIFY(manager->isDoingPreDispensing());
}

void TestUserSelection::purchaseArguments_data()
{
    QTest::addColumn<bool>("jug");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<int>("reservedPrice");
    QTest::addColumn<bool>("isInJug");

    QTest::newRow("single beverage") << false << 4 << 150 << false;
    QTest::newRow("jug of four") << true << 4 << 600 << true;
}

void TestUserSelection::purchaseArguments()
{
    QFETCH(bool, jug);
    QFETCH(int, cycles);
    QFETCH(int, reservedPrice);

    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Beverage &beverage = fixture.beverage();
    beverage.setItemNumber(7);
    beverage.setJugEnabled(jug);
    beverage.setJugDefaultValue(jug);
    beverage.setCurrentNumberOfCycles(cycles);
    // Credit for one cup only: a jug then stays reserved without a pre-authorisation.
    QVERIFY(fixture.payment()->debug_decreaseCredit(850));
    manager->setSelectedProduct(&beverage);
    QCOMPARE(manager->currentProductPrice(), reservedPrice);
    QSignalSpy notEnough(fixture.payment(), &Payment::notEnoughCredit);
    manager->buySelectedProduct();
    QVERIFY(fixture.payment()->isReservationActive());
    if (jug) {
        QCOMPARE(notEnough.count(), 1);
        QVERIFY(fixture.preAuthorizations().isEmpty());
        fixture.insertCredit(reservedPrice - 150);
        manager->buySelectedProduct();
    }
    QCOMPARE(fixture.preAuthorizations().count(), 1);
    SelectionFixture::PreAuthorization const request = fixture.preAuthorizations().first();
    QCOMPARE(request.price, 150);
    QCOMPARE(request.executiveLine, beverage.currentExecutiveLine());
    QCOMPARE(request.productId, 7);
    QTEST(request.isInJug, "isInJug");
    // The next jug cycles are pre-authorised from the pre-authorisation state, the last one outside the jug.
    if (jug) {
        QTRY_COMPARE(manager->jugCount(), 1);
        fixture.payment()->onDeliveryFinished();
        manager->setCurrentState(Manager::PreAuthorizeVendState);
        QCOMPARE(fixture.preAuthorizations().last().isInJug, true);
    }
}

void TestUserSelection::preAuthorizationAnswer_data()
{
    QTest::addColumn<bool>("granted");
    QTest::addColumn<bool>("jug");
    QTest::addColumn<int>("state");

    QTest::newRow("granted") << true << false << int(Manager::ErogationState);
    QTest::newRow("refused") << false << false << int(Manager::CustomizationState);
    QTest::newRow("refused during a jug") << false << true << int(Manager::BeverageState);
}

void TestUserSelection::preAuthorizationAnswer()
{
    QFETCH(bool, granted);
    QFETCH(bool, jug);
    QFETCH(int, state);

    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Beverage &beverage = fixture.beverage();
    beverage.setJugEnabled(jug);
    beverage.setJugDefaultValue(jug);
    beverage.setCurrentNumberOfCycles(3);
    manager->setSelectedProduct(&beverage);
    QSignalSpy answered(fixture.payment(), &Payment::preAuthorizeVendFinished);
    if (jug) {
        // The first cycle is dispensing; the next one is refused.
        manager->buySelectedProduct();
        QTRY_COMPARE(manager->jugCount(), 1);
        fixture.payment()->onDeliveryFinished();
        fixture.refuseVends(true);
        answered.clear();
        manager->setCurrentState(Manager::PreAuthorizeVendState);
    } else {
        fixture.refuseVends(!granted);
        manager->buySelectedProduct();
    }
    QSignalSpy customizations(manager, &Manager::customizationsModelChanged);
    // The answer never arrives inside the call.
    QCOMPARE(answered.count(), 0);
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answered.first().first().toBool(), granted);
    QCOMPARE(fixture.payment()->deliveryInProgress(), granted);
    QTRY_COMPARE(int(manager->currentState()), state);
    QCOMPARE(manager->isProductSelected(), !jug);
    if (!granted && !jug)
        QCOMPARE(customizations.count(), 1);
}

void TestUserSelection::reservationWithCupInPlace()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QVERIFY(fixture.createCupSensor());
    fixture.recipe().setHasCup(true);
    manager->setSelectedProduct(&fixture.beverage());
    Recipe *custom = manager->selectedCustomRecipe();
    QVERIFY(custom->hasCup());

    // Without a cup the reservation leaves the cup; with one the machine drops none, until it ends.
    fixture.payment()->setIsReservationActive(true);
    QVERIFY(custom->hasCup());
    fixture.payment()->setIsReservationActive(false);
    QVERIFY(fixture.setCupPresent(true));
    fixture.payment()->setIsReservationActive(true);
    QVERIFY(!custom->hasCup());
    fixture.payment()->setIsReservationActive(false);
    QVERIFY(custom->hasCup());

    // Without the sensor in use the reservation does not concern the cup.
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorOFF);
    LogCatcher catcher;
    fixture.payment()->setIsReservationActive(true);
    QVERIFY(custom->hasCup());
    QCOMPARE(catcher.count("Cup sensor not enabled or no beverage selected", LogLevel::Info), 1);
}

// A cup sensor the configuration leaves unused goes on reporting cups: they are ignored without a Warning.
void TestUserSelection::cupChangeWithSensorUnused()
{
    SelectionFixture fixture;
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorOFF);
    QVERIFY(fixture.createCupSensor());
    LogCatcher catcher;
    QVERIFY(fixture.setCupPresent(true));
    QTRY_COMPARE(catcher.count(": Cup sensor is not enabled", LogLevel::Debug), 1);
    QVERIFY2(
        !catcher.contains(QStringLiteral("Cup sensor"), LogLevel::Warning), qPrintable(catcher.messages().join('\n')));
}

void TestUserSelection::reservationTimeExpired()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    Beverage &beverage = fixture.beverage();
    // A stirrer choice is copied into the custom recipe without adjustments of its own.
    RecipeCustomization *strength = fixture.beverages().addCustomization(RecipeCustomization::NoStirrer, 2, 0, 0, 0);
    beverage.setJugEnabled(true);
    beverage.setJugDefaultValue(false);
    manager->setSelectedProduct(&beverage);
    RecipeCustomization *customStrength
        = manager->selectedCustomRecipe()->customizationByType(RecipeCustomization::NoStirrer);
    QVERIFY(customStrength);
    customStrength->setCurrentChoiceIndex(1);
    manager->setIsJugBeverage(true);
    QVERIFY(manager->isJugBeverage());

    manager->onReservationTimerExpired();
    QCOMPARE(customStrength->currentChoiceIndex(), strength->defaultValue());
    QVERIFY(!manager->isJugBeverage());
    QCOMPARE(manager->jugCount(), 0);
    QVERIFY(manager->visibleCustomizations().contains(customStrength));

    // Nothing changes while the machine dispenses.
    customStrength->setCurrentChoiceIndex(1);
    fixture.machine()->erogationManager()->setIsErogating(true);
    manager->onReservationTimerExpired();
    QCOMPARE(customStrength->currentChoiceIndex(), 1);
}

void TestUserSelection::publishedToQml()
{
    SelectionFixture fixture;
    Manager *manager = fixture.manager();
    qmlRegisterUncreatableType<Manager>("com.zt", 1, 0, "UserSelectionManager", "core module");
    qmlRegisterUncreatableType<Product>("com.zt", 1, 0, "Product", "owned");
    qmlRegisterUncreatableType<Recipe>("com.zt", 1, 0, "Recipe", "owned");
    qmlRegisterUncreatableType<RecipeCustomization>("com.zt", 1, 0, "RecipeCustomization", "owned");
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("userSelectionManager"), manager);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.12
        import com.zt 1.0
        QtObject {
            property bool selected: userSelectionManager.isProductSelected
            property string name: userSelectionManager.selectedProduct.name
            property int price: userSelectionManager.currentProductPrice
            property bool customizing: userSelectionManager.currentState === UserSelectionManager.CustomizationState
            property int customizations: userSelectionManager.customizationsModel.length
            property string title: userSelectionManager.endErogationTitle
            property bool empty: userSelectionManager.emptyProduct === userSelectionManager.selectedProduct
        })",
        QUrl(QStringLiteral("qrc:/selection.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(object->property("empty").toBool());
    fixture.beverages().addCustomization(RecipeCustomization::NoStirrer, 2, 0, 0, 0);
    manager->setSelectedProduct(&fixture.beverage());
    QVERIFY(object->property("selected").toBool());
    QCOMPARE(object->property("name").toString(), QStringLiteral("Mocha"));
    QCOMPARE(object->property("price").toInt(), 150);
    QVERIFY(object->property("customizing").toBool());
    QCOMPARE(object->property("customizations").toInt(), 1);
    QCOMPARE(object->property("title").toString(), QString());
    QVERIFY(!object->property("empty").toBool());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

QTEST_GUILESS_MAIN(TestUserSelection)
#include "tst_userselection.moc"
