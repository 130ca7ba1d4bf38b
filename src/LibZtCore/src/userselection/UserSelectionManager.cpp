/*
 * Drives a customer's choice from the product list to dispensing and keeps the availability of the
 * products up to date. A selection goes through setSelectedProduct, which fills m_customRecipe
 * from the beverage's recipe and moves the state. Buying hands the price to the payment, whose
 * successful pre-authorisation leads to ErogationState and so to the core environment.
 * m_pSelectedProduct points to a placeholder when nothing is selected, so code asks
 * isProductSelected instead of testing the pointer. The sugar and cup preselections belong to this
 * manager and are merged into recipes when they apply.
 */
#include "userselection/UserSelectionManager.h"

#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/CupType.h"
#include "configuration/DirectSelectionSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "datamodels/ListModel.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/Payment.h"
#include "product/Category.h"
#include "product/ProductAccessor.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "product/SpecialProduct.h"
#include "recipes/SyrupPreparationStep.h"
#include "translation/Translator.h"

#include <QQmlEngine>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

// Milliseconds that a changed sugar choice lasts while no product is selected: 30 seconds.
int const s_sugarPreselectionResetMs = 30000;

// This lookup and those that follow fetch the module anew at each use. The result can be null, so
// callers have to test it.
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

Payment *currentPayment() { return gCoreEnv ? gCoreEnv->payment() : nullptr; }

AbstractCupSensor *currentCupSensor() { return gCoreEnv ? gCoreEnv->cupSensor() : nullptr; }

bool isModuleEnabled(CoreEnvironment::CoreModule module) { return gCoreEnv && gCoreEnv->isCoreModuleEnabled(module); }

// Without a machine the list is empty, so no product is held back by a failure.
QList<FailureCommonList::FailureID> machineActiveFailures()
{
    Machine const *machine = currentMachine();
    return machine ? machine->activeFailures() : QList<FailureCommonList::FailureID>();
}

// True as soon as one entry is in both lists: { A, B } against { B, C } gives true through B. An
// empty list on either side gives false.
bool anyActive(QList<FailureCommonList::FailureID> const &failures, QList<FailureCommonList::FailureID> const &active)
{
    return std::any_of(
        failures.begin(), failures.end(), [&active](FailureCommonList::FailureID id) { return active.contains(id); });
}

ProductAccessor *currentAccessor()
{
    Configuration *configuration = currentConfiguration();
    return configuration ? configuration->productAccessor() : nullptr;
}

// The beverage of a beverage, or of a promotion that starts with one.
Beverage *beverageOf(Product *product)
{
    if (ProductAccessor *accessor = currentAccessor())
        return accessor->beverageFromProduct(product);
    // Without an accessor a promotion gives null, since the cast accepts beverages only.
    return qobject_cast<Beverage *>(product);
}

// The configuration must not be null, here and in cupDispenserSettings below; callers test it
// first.
DirectSelectionSettings *directSelectionSettings(Configuration *configuration)
{
    return configuration->generalSettings()->directSelectionSettings();
}

CupDispenserSettings *cupDispenserSettings(Configuration *configuration)
{
    return configuration->machineSettings()->cupDispenserSettings();
}

core::dadd::DeliveryAreaDoorDeviceManager *doorDevice()
{
    Machine *machine = currentMachine();
    return machine ? machine->deliveryAreaDoorDeviceManager() : nullptr;
}

} // namespace

// The selection starts on the empty placeholder rather than on null, so the getters that go
// through isProductSelected work before init has run.
UserSelectionManager::UserSelectionManager(QObject *parent)
    : QObject(parent)
    , m_pSelectedProduct(&m_emptyProduct)
    , m_pPaginationHelper(new PaginationHelper(this))
{
    // The placeholders and the custom recipe live with the manager, whatever QML does with them.
    for (QObject *object :
        std::initializer_list<QObject *> { &m_emptyProduct, &m_emptySnack, &m_emptyCoffeeToGo, &m_customRecipe })
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

UserSelectionManager::~UserSelectionManager()
{
    // The recipes of the configuration outlive the manager: they must not keep the preselection.
    replaceCupPreselection(nullptr);
}

// Connects the modules that exist at this moment; one that is absent is passed over. The
// connections are not unique, so a second call would make the slots run twice for one signal.
void UserSelectionManager::init()
{
    LogFormatter(LogLevel::Debug).log(Log::Product) << Q_FUNC_INFO;
    setCurrentState(DisabledState);
    // With the placeholder selected this returns at once and DisabledState stays. With a real
    // product it would end in BeverageState.
    resetSelectedProduct();
    if (Payment *payment = currentPayment()) {
        connect(payment, &Payment::isReservationActiveChanged, this, &UserSelectionManager::onReservationActiveChanged);
        connect(payment, SIGNAL(preAuthorizeVendFinished(bool)), this, SLOT(onPreAuthorizeVendFinished(bool)));
    }
    if (gCoreEnv)
        connect(
            gCoreEnv->translator(), SIGNAL(languageChanged()), &m_customRecipe, SLOT(updateNutritionalInformation()));
    if (AbstractCupSensor *sensor = currentCupSensor())
        connect(sensor, &AbstractCupSensor::cupPresenceChanged, this, &UserSelectionManager::cupPresenceChanged);
    if (core::dadd::DeliveryAreaDoorDeviceManager *door = doorDevice()) {
        // Enabling the door can decide whether the cup preselection exists at all, so it is
        // rebuilt here. The door's status decides only whether it can be used, so a check is
        // enough below.
        connect(door, &core::dadd::DeliveryAreaDoorDeviceManager::enabledChanged, this,
            &UserSelectionManager::updateCupPreselection);
        connect(door, &core::dadd::DeliveryAreaDoorDeviceManager::doorStatusChanged, this,
            &UserSelectionManager::validateCupPreselection);
    }
    m_initialized = true;
}

// ---- Properties ----

int UserSelectionManager::currentCategoryIndex() const
{
    Configuration *configuration = currentConfiguration();
    // -1 stands for no configuration, no current category, and also for a category that the
    // configuration does not list.
    if (!configuration || !m_pCurrentCategory)
        return -1;
    return configuration->categoryList().indexOf(m_pCurrentCategory);
}

QQmlListProperty<RecipeCustomization> UserSelectionManager::customizationsModel()
{
    // The property refers to the member list itself, not to a copy, so whoever changes the list
    // has to emit customizationsModelChanged for QML to notice.
    return QQmlListProperty<RecipeCustomization>(this, &m_visibleCustomizations);
}

// Compares addresses, not contents: a real product whose fields are empty is not a placeholder.
bool UserSelectionManager::isPlaceholder(Product const *product) const
{
    return product == &m_emptyProduct || product == &m_emptySnack || product == &m_emptyCoffeeToGo;
}

bool UserSelectionManager::isProductSelected() const
{
    return m_pSelectedProduct && !isPlaceholder(m_pSelectedProduct);
}

// Null for a promotion, even for one that starts with a beverage; beverageFromSelection covers
// that case.
Beverage *UserSelectionManager::selectedBeverage() const
{
    return isProductSelected() ? qobject_cast<Beverage *>(m_pSelectedProduct) : nullptr;
}

// False without a payment module, whatever the price.
bool UserSelectionManager::canBuyCurrentBeverage() const
{
    Payment const *payment = currentPayment();
    return isProductSelected() && payment && payment->canPay(currentProductPrice());
}

// The total for the whole jug when the jug is on and a beverage is selected, otherwise the
// product's own total price. The jug flag alone does not change the price of a snack or a
// promotion. No selection gives 0.
int UserSelectionManager::currentProductPrice() const
{
    if (!isProductSelected())
        return 0;
    Beverage const *beverage = selectedBeverage();
    if (beverage && m_isJugBeverage)
        return beverage->totalJugPrice();
    return m_pSelectedProduct->totalPrice();
}

int UserSelectionManager::currentExecutiveLine() const
{
    return isProductSelected() ? m_pSelectedProduct->currentExecutiveLine() : 0;
}

QString UserSelectionManager::currentProductPriceDisplayed() const
{
    if (!isProductSelected())
        return QString();
    Beverage const *beverage = selectedBeverage();
    if (beverage && m_isJugBeverage)
        return beverage->jugPriceDisplayed();
    return m_pSelectedProduct->priceDisplayed();
}

// The title is stored untranslated and looked up at each call, so the text follows the current
// language.
QString UserSelectionManager::endErogationTitle() const
{
    return m_endErogationTitle.isEmpty() ? QString() : tr(qPrintable(m_endErogationTitle));
}

QString UserSelectionManager::endErogationSubTitle() const
{
    return m_endErogationSubTitle.isEmpty() ? QString() : tr(qPrintable(m_endErogationSubTitle));
}

// ---- Selection ----

Recipe *UserSelectionManager::findRecipe(Beverage *beverage)
{
    Recipe *recipe = beverage ? beverage->recipe() : nullptr;
    // A recipe with a negative dbId counts as none: an id of -1 gives null, an id of 0 is
    // accepted.
    return recipe && recipe->dbId() >= 0 ? recipe : nullptr;
}

SpecialProduct *UserSelectionManager::selecteSpecialProduct() const
{
    return isProductSelected() && m_pSelectedProduct->productType() == Product::SpecialType
        ? qobject_cast<SpecialProduct *>(m_pSelectedProduct)
        : nullptr;
}

Promotion *UserSelectionManager::selectedPromotion() const
{
    return isProductSelected() && m_pSelectedProduct->productType() == Product::PromotionType
        ? qobject_cast<Promotion *>(m_pSelectedProduct)
        : nullptr;
}

bool UserSelectionManager::isBeverageInSelectedPromotion() const
{
    Promotion const *promotion = selectedPromotion();
    return promotion && promotion->firstProductType() == Product::BeverageType;
}

Beverage *UserSelectionManager::selectedBeverageInPromotion() const
{
    ProductAccessor *accessor = currentAccessor();
    if (!isBeverageInSelectedPromotion() || !accessor)
        return nullptr;
    // The promotion holds only ids, so the beverage is looked up at each call. An id that is
    // unknown, belongs to another kind of product or leads to an invalid beverage gives null.
    auto *beverage = qobject_cast<Beverage *>(accessor->productById(selectedPromotion()->firstProductId()));
    return beverage && beverage->isValid() ? beverage : nullptr;
}

// Finds the beverage that m_customRecipe follows: the selected one itself or, for a promotion, its
// first product. Null for the other kinds of product.
Beverage *UserSelectionManager::beverageFromSelection() const
{
    if (Beverage *beverage = selectedBeverage())
        return beverage;
    return selectedBeverageInPromotion();
}

// Looks at the pending products, not at the promotion itself, so the answer changes when that list
// is refilled or cleared.
bool UserSelectionManager::coffeeToGoTypeInPromo() const
{
    return std::any_of(m_pendingProducts.begin(), m_pendingProducts.end(),
        [](Product const *product) { return product && product->productType() == Product::CoffeeToGoType; });
}

bool UserSelectionManager::deliveryOngoing() const
{
    return m_currentState == PreAuthorizeVendState || m_currentState == ErogationState;
}

// Wider than deliveryOngoing: a delivery reported by the payment counts even if the state here is
// a different one. Selecting another product and buying are refused while this is true.
bool UserSelectionManager::isVendRunning() const
{
    Payment const *payment = currentPayment();
    return deliveryOngoing() || (payment && payment->deliveryInProgress());
}

bool UserSelectionManager::isDoingPreDispensing() const
{
    Machine *machine = currentMachine();
    return machine && machine->erogationManager()->isDoingPreDispensing();
}

bool UserSelectionManager::previousErogationFailed() const
{
    Machine const *machine = currentMachine();
    return machine && machine->previousErogationFailed();
}

// m_jugCount counts the cycles that have begun, so with 4 cycles this turns true when the fourth
// starts. Without a selected beverage it is true, as there is no further cycle to wait for.
bool UserSelectionManager::isLastJugErogation() const
{
    Beverage const *beverage = selectedBeverage();
    return !beverage || m_jugCount >= beverage->currentNumberOfCycles();
}

// Selects without remote data: a stored m_remoteSelection is emptied, unless a running vend
// refuses the call.
void UserSelectionManager::setSelectedProduct(Product *productToSelect)
{
    setSelectedProduct(productToSelect, std::nullopt);
}

// Null and &m_emptyProduct both deselect. The order is fixed: choose the product and rebuild the
// custom recipe, announce the choice, refresh the cup data, and pick the state last, because it
// depends on all of these. Selecting the current product again announces nothing but still
// refreshes the cup data and the state.
void UserSelectionManager::setSelectedProduct(Product *productToSelect, std::optional<RemoteSelection> remote)
{
    // Between payment's pre-authorisation and the end of dispensing the paid product must stay selected.
    if (productToSelect && productToSelect != &m_emptyProduct && isVendRunning()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": A vend is in progress, selection refused:" << productToSelect->name();
        return;
    }
    m_remoteSelection = remote;
    bool announce = true;
    if (productToSelect && productToSelect != &m_emptyProduct) {
        m_multipleDispensingCancelled = false;
        if (productToSelect == m_pSelectedProduct) {
            announce = false;
        } else if (auto *beverage = qobject_cast<Beverage *>(productToSelect)) {
            // An invalid beverage is dropped inside this call. The placeholder is then selected,
            // and the code below announces no selection.
            setProductAndCustomizations(beverage);
            LogFormatter(LogLevel::Info).log(Log::Beverage) << Q_FUNC_INFO << "Beverage selected" << beverage->name();
        } else if (qobject_cast<Snack *>(productToSelect)) {
            m_pSelectedProduct = productToSelect;
            LogFormatter(LogLevel::Info).log(Log::Beverage)
                << Q_FUNC_INFO << "Snack selected" << productToSelect->name();
        } else if (qobject_cast<CoffeeToGoProduct *>(productToSelect)) {
            m_pSelectedProduct = productToSelect;
            LogFormatter(LogLevel::Info).log(Log::Beverage)
                << Q_FUNC_INFO << "CoffeeToGo selected" << productToSelect->name();
        } else if (qobject_cast<SpecialProduct *>(productToSelect)) {
            m_pSelectedProduct = productToSelect;
            LogFormatter(LogLevel::Info).log(Log::Beverage)
                << Q_FUNC_INFO << "SpecialProduct selected" << productToSelect->name();
        } else if (auto *promotion = qobject_cast<Promotion *>(productToSelect)) {
            setProductAndCustomizations(promotion);
            LogFormatter(LogLevel::Info).log(Log::Beverage) << Q_FUNC_INFO << "Promotion selected" << promotion->name();
        }
    } else if (m_pSelectedProduct == &m_emptyProduct) {
        announce = false;
    } else {
        m_emptyProduct.resetRecipeCustomizations();
        m_pSelectedProduct = &m_emptyProduct;
        // The list gives up its selected item too, or it would go on showing a choice that no
        // longer exists.
        if (m_pCurrentCategory && m_pCurrentCategory->displayedProductsModel())
            m_pCurrentCategory->displayedProductsModel()->resetSelection();
        // The cup preselection belongs to this manager, so it is taken off the recipe before the
        // recipe is cleared.
        detachFromRecipe(&m_customRecipe);
        m_customRecipe.clear();
        m_visibleCustomizations.clear();
        emit customizationsModelChanged();
    }
    if (announce) {
        // The other placeholders are reported as m_emptyProduct, so listeners meet one form of no
        // selection and never null.
        emit selectedProductChanged(isProductSelected() ? m_pSelectedProduct : &m_emptyProduct);
        emit isProductSelectedChanged(isProductSelected());
        emit priceChanged();
    }
    if (m_pSelectedProduct && !m_pSelectedProduct->isAvailable()) {
        LogFormatter(LogLevel::Info).log(Log::Product)
            << Q_FUNC_INFO << "Selected product is not available, emitting unavailableProductSelected";
        emit unavailableProductSelected(m_pSelectedProduct);
    }
    updateCupInformations();
    // Has to come before the state is chosen, because ownCupExpected reads the availability that
    // is set here.
    validateCupPreselection();
    // No product leads back to BeverageState. A beverage that needs the customer's own cup waits
    // while the sensor sees none. Everything else goes on to CustomizationState, also when there
    // is no cup sensor, since nothing could then end the wait.
    if (!isProductSelected())
        setCurrentState(BeverageState);
    else if (ownCupExpected() && currentCupSensor() && !isCupPresent())
        setCurrentState(WaitingForCupState);
    else
        setCurrentState(CustomizationState);
}

// Turns a beverage into the current selection: fills the custom recipe, applies the beverage's jug
// default and rebuilds the visible customizations. It runs inside setSelectedProduct, which sends
// the signals afterwards.
void UserSelectionManager::setProductAndCustomizations(Beverage *beverage)
{
    beverage->deactivateUpsellings();
    // Set before the check below, since resetSelectedProduct does nothing while no product is
    // selected.
    m_pSelectedProduct = beverage;
    if (!beverage->isValid()) {
        resetSelectedProduct();
        return;
    }
    // The recipe is filled before the jug is set: turning the jug on saves the cup, stirrer and
    // dry sugar flags of m_customRecipe and then clears them, so they must already be those of the
    // new beverage.
    setBeverage(beverage);
    if (beverage->jugEnabled()) {
        Payment const *payment = currentPayment();
        // Without a payment module the vend counts as paid, so the jug default applies.
        int const mode = payment ? payment->vendMode() : Payment::VendModePaid;
        if (mode == Payment::VendModeFreeToken || mode == Payment::VendModeValueToken) {
            if (gCoreEnv)
                gCoreEnv->displayToast(tr("Jug facilities disabled for selected beverage because not supported with "
                                          "Free/Value Vend Token"));
        } else if (beverage->jugDefaultValue() != m_isJugBeverage) {
            setIsJugBeverage(beverage->jugDefaultValue());
        }
    }
    updateSelectedProductCustomizations();
}

// Makes m_customRecipe a fresh copy of the beverage's recipe with its customizations at their
// start values. Choices made for an earlier beverage do not survive this.
void UserSelectionManager::setBeverage(Beverage *beverage)
{
    Recipe *recipe = beverage ? beverage->recipe() : nullptr;
    detachFromRecipe(&m_customRecipe);
    // A refused copy would leave the previous beverage's recipe behind.
    if (!recipe || !m_customRecipe.copy(recipe, true))
        m_customRecipe.clear();
    // Kept because the flag can be switched off later, when a cup already stands under the outlet;
    // onReservationActiveChanged restores it from here.
    m_savedHasCup = m_customRecipe.hasCup();
    m_customRecipe.resetRecipeCustomizations();
    m_customRecipe.applyCustomizations(recipe);
    m_customRecipe.updateNutritionalInformation();
    // Prices are read from the beverage, not from m_customRecipe, so the choices are passed on to
    // it as well.
    if (beverage)
        beverage->applyRecipeCustomizations(m_customRecipe);
}

// Fills the list of pending products and, when the promotion starts with a beverage, the custom
// recipe too. The customization update and the resets are left to the event loop, so that
// setSelectedProduct first finishes its work with the promotion still selected.
void UserSelectionManager::setProductAndCustomizations(Promotion *promotion)
{
    m_pSelectedProduct = promotion;
    fillProductsList(promotion);
    if (promotion->firstProductType() != Product::BeverageType)
        return;
    ProductAccessor *accessor = currentAccessor();
    Beverage *beverage = accessor ? accessor->beverageById(promotion->firstProductId()) : nullptr;
    if (!beverage) {
        QTimer::singleShot(0, this, &UserSelectionManager::resetSelectedProduct);
        return;
    }
    // findRecipe gives null for a recipe with a negative id. The beverage then has no recipe, and
    // setBeverage clears m_customRecipe instead of filling it.
    beverage->setRecipe(findRecipe(beverage));
    if (beverage != &m_emptyProduct)
        setBeverage(beverage);
    if (beverage->isValid())
        QTimer::singleShot(0, this, [this] { updateSelectedProductCustomizations(); });
    else
        QTimer::singleShot(0, this, &UserSelectionManager::resetSelectedProduct);
}

// Lists what is to be dispensed. A beverage comes first itself, then the products of its menu
// follow in the order of menuIds. Ids without a product and unavailable products are left out: a
// promotion with the ids 3, 5 and 7, of which 5 is unavailable, gives 3 and 7. A null product
// leaves the list empty.
void UserSelectionManager::fillProductsList(Product *product)
{
    m_pendingProducts.clear();
    if (!product)
        return;
    if (qobject_cast<Beverage *>(product))
        m_pendingProducts.append(product);
    ProductAccessor *accessor = currentAccessor();
    if (!accessor)
        return;
    for (int id : product->menuIds(true)) {
        Product *found = accessor->productById(id);
        if (found && found->isAvailable())
            m_pendingProducts.append(found);
    }
}

// Ends the selection and undoes what it brought with it: upsellings, customizations, jug, pending
// products, cup preselection and the payment's vend. It returns at once while a placeholder is
// selected, which also ends the recursion that runs through setSelectedProduct and
// setCurrentState(BeverageState).
void UserSelectionManager::resetSelectedProduct()
{
    if (!isProductSelected())
        return;
    if (Beverage *beverage = beverageOf(m_pSelectedProduct)) {
        beverage->deactivateUpsellings();
        beverage->resetRecipeCustomizations();
    }
    if (Beverage *beverage = selectedBeverage()) {
        beverage->setJugActivated(false);
        // Turning the jug off gives m_customRecipe its cup, stirrer and dry sugar flags back. That
        // works only while the beverage is still the selected product, so it comes before the
        // placeholder is chosen.
        if (m_isJugBeverage)
            setIsJugBeverage(false);
        m_jugCount = 0;
        emit isInJugErogationChanged();
    } else if (selectedPromotion()) {
        m_pendingProducts.clear();
        m_firstProductExecuted = false;
    }
    // Must happen before the placeholder is selected, because the recipe to detach from is found
    // through the selected product.
    detachCupPreselection();
    emit resetProductsModelSelectedItem();
    setSelectedProduct(&m_emptyProduct, std::nullopt);
    if (Payment *payment = currentPayment())
        payment->cancelVendByUser();
    resetCupPreselection();
}

// Takes the choice from the list model of the current category. Without a category, a model or a
// selected item the selection ends. An item that is not a product is logged, and the selection
// stays as it was.
void UserSelectionManager::onSelectionChanged()
{
    ListModel *model = m_pCurrentCategory ? m_pCurrentCategory->displayedProductsModel() : nullptr;
    AbstractListItem *item = model ? model->selectedItem() : nullptr;
    if (!item) {
        resetSelectedProduct();
        return;
    }
    if (auto *product = qobject_cast<Product *>(item))
        setSelectedProduct(product, std::nullopt);
    else
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << ": Invalid product for selection";
}

void UserSelectionManager::onProductsModelSelectionChanged(Product *product)
{
    // Its reset alone would cancel the running vend.
    if (isVendRunning()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": A vend is in progress, selection refused";
        return;
    }
    // The old selection is undone in full first: setSelectedProduct alone would neither cancel its
    // vend nor reset the choices made on the old beverage.
    if (isProductSelected())
        resetSelectedProduct();
    setSelectedProduct(product, std::nullopt);
}

// Hands the purchase to the payment without changing the state itself. It is accepted only in
// BeverageState and CustomizationState, so in WaitingForCupState, for example, nothing can be
// bought until the cup question is settled.
void UserSelectionManager::buySelectedProduct()
{
    if (isVendRunning()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": A vend is in progress, purchase refused";
        return;
    }
    if (m_currentState != BeverageState && m_currentState != CustomizationState) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": Purchase refused in state" << int(m_currentState);
        return;
    }
    if (!isProductSelected()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage) << Q_FUNC_INFO << ": No product selected, purchase refused";
        return;
    }
    // Done before the price is read, so that the own-cup discount carried by the preselection can
    // be part of it.
    attachCupPreselection();
    if (Payment *payment = currentPayment()) {
        // Two prices go out. With the jug on for a beverage the first is the total for the jug and
        // the second the beverage's own total price; in the other cases both are the same.
        payment->buySelectedProduct(currentProductPrice(), m_pSelectedProduct->totalPrice(),
            m_pSelectedProduct->currentExecutiveLine(), m_pSelectedProduct->itemNumber(), m_isJugBeverage);
    }
}

// Returns true when the state has been entered or was already held. False means that customization
// had no product or that enterErogationState gave false; the state asked for is then not announced
// here.
bool UserSelectionManager::setCurrentState(CurrentState newState)
{
    LogFormatter(LogLevel::Debug).log(Log::Beverage | Log::Customization) << Q_FUNC_INFO << ": " << int(newState);
    CurrentState const oldState = m_currentState;
    // Asking for the current state again normally does nothing. During pre-dispensing, or once a
    // jug cycle has begun, it goes on, so that the work tied to a state, such as starting the next
    // cycle, can run again.
    if (newState == m_currentState && !isDoingPreDispensing() && m_jugCount <= 0)
        return true;
    switch (newState) {
    case BeverageState:
        // Set before the reset, which comes back here with BeverageState through
        // setSelectedProduct. The nested call then finds the state already set and normally
        // returns at once.
        m_currentState = newState;
        LogFormatter(LogLevel::Debug).log(Log::Beverage) << Q_FUNC_INFO << "resetSelectedProduct()";
        resetSelectedProduct();
        updateDisplayedBeverages();
        break;
    case CustomizationState:
        LogFormatter(LogLevel::Debug).log(Log::Customization) << Q_FUNC_INFO << " newstate == CustomizationState";
        if (!isProductSelected()) {
            LogFormatter(LogLevel::Warning).log(Log::Beverage)
                << Q_FUNC_INFO << ": Invalid beverage selected, customization aborted";
            resetSelectedProduct();
            return false;
        }
        m_currentState = newState;
        updateVisibleCustomizations();
        break;
    case PreAuthorizeVendState: {
        m_currentState = newState;
        Payment *payment = currentPayment();
        Product *product = m_pSelectedProduct;
        // Without a payment the state is still entered and announced, but no pre-authorisation is
        // requested.
        if (!payment || !product)
            break;
        if (auto *beverage = qobject_cast<Beverage *>(product)) {
            // Tells the payment whether more cycles follow this one. With 4 cycles the counts 0, 1
            // and 2 give true, while 3, just before the last cycle, gives false.
            bool const isInJug = m_isJugBeverage && m_jugCount < beverage->currentNumberOfCycles() - 1;
            payment->preAuthorizeVend(
                beverage->totalPrice(), beverage->currentExecutiveLine(), beverage->itemNumber(), isInJug);
        } else if (product->oneOf({ Product::SnackType, Product::SpecialType, Product::CoffeeToGoType })) {
            payment->preAuthorizeVend(
                product->totalPrice(), product->currentExecutiveLine(), product->itemNumber(), false);
        }
        break;
    }
    case ErogationState:
        if (!enterErogationState())
            return false;
        break;
    case DisabledState:
    case WaitingForCupState:
    default:
        m_currentState = newState;
        break;
    }
    // Sent both on entering and on leaving the waiting state, so listeners see the two changes.
    if (m_currentState == WaitingForCupState || oldState == WaitingForCupState)
        emit waitingForCupChanged();
    emit currentStateChanged(m_currentState);
    return true;
}

// Starts the dispensing of the selected product; setCurrentState announces the state after a true
// result. When a failure or an invalid recipe stops it, the reset has already led back to
// BeverageState, so the false result keeps ErogationState from being announced on top.
bool UserSelectionManager::enterErogationState()
{
    bool const preDispensing = isDoingPreDispensing();
    LogFormatter(LogLevel::Debug).log(Log::Beverage)
        << Q_FUNC_INFO << "+-+-+-++-+-+-++ Recipe in erogationState : " << m_customRecipe.translatedJustName()
        << (preDispensing ? "Doing pre-dispensing" : "");
    Product *product = m_pSelectedProduct;
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": Invalid product selected, erogation aborted";
        resetSelectedProduct();
        return false;
    }
    if (!product->activeFailures().isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": product has active failure, erogation aborted";
        resetSelectedProduct();
        emit productHasFailures();
        return false;
    }
    auto *beverage = qobject_cast<Beverage *>(product);
    // Checked for beverages only, because snacks, coffee-to-go and special products are dispensed
    // without a recipe.
    if (beverage && !m_customRecipe.isValid()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage) << Q_FUNC_INFO << ": Invalid recipe, erogation aborted";
        resetSelectedProduct();
        closeVendAsFailed();
        return false;
    }
    // Set before startVend, so that slots called from there already see a running vend and refuse
    // another selection.
    m_currentState = ErogationState;
    if (Payment *payment = currentPayment())
        payment->startVend();
    // A product made of several parts is handed to dispenseMultipleProducts, whose result is
    // returned as it is. The pending list has to be filled before that call.
    if (product->hasMultipleProducts()) {
        fillProductsList(product);
        m_firstProductExecuted = true;
        return dispenseMultipleProducts();
    }
    // The order counts: the upselling steps are added first so that the cleaning of the syrup
    // steps covers them too, and the possible failures are updated last, once the steps have been
    // settled.
    if (beverage && beverage->hasSyrupUpselling())
        addSyrupUpsellingSteps(beverage);
    m_customRecipe.cleanSyrupSteps();
    m_customRecipe.updateWetSugarStepAvailability();
    m_customRecipe.updatePossibleFailures();
    m_currentDispensingType = product->productType();
    if (gCoreEnv) {
        if (beverage)
            gCoreEnv->erogateProduct(product, &m_customRecipe);
        else if (product->oneOf({ Product::SnackType, Product::CoffeeToGoType, Product::SpecialType }))
            gCoreEnv->erogateProduct(product, nullptr);
    }
    return true;
}

// Success starts the dispensing. A refusal after a jug cycle has begun ends the whole selection,
// while a refusal before that keeps the product and refreshes its customizations.
void UserSelectionManager::onPreAuthorizeVendFinished(bool success)
{
    if (success)
        setCurrentState(ErogationState);
    else if (m_jugCount > 0)
        setCurrentState(BeverageState);
    else
        updateSelectedProductCustomizations();
}

// Adapts the cup of the custom recipe to the reservation. This applies only with an active cup
// sensor and a selected beverage, alone or as the first product of a promotion. The machine's cup
// is left out while a reservation is active and a cup already stands there.
void UserSelectionManager::onReservationActiveChanged()
{
    Machine *machine = currentMachine();
    if (!machine) {
        LogFormatter(LogLevel::Error).log(Log::Product) << Q_FUNC_INFO << "machine is NULL";
        return;
    }
    if (!m_pSelectedProduct) {
        LogFormatter(LogLevel::Error).log(Log::Product) << Q_FUNC_INFO << "m_pSelectedProduct is NULL";
        return;
    }
    Payment const *payment = currentPayment();
    bool const reservationActive = payment && payment->isReservationActive();
    // A sugar choice does not outlast the reservation.
    if (!reservationActive)
        resetSugarPreselection();
    if ((selectedBeverage() || isBeverageInSelectedPromotion()) && machine->cupSensorActive()) {
        if (reservationActive && currentCupSensor() && isCupPresent()) {
            // A cup already stands under the outlet.
            m_savedHasCup = m_customRecipe.hasCup();
            m_customRecipe.setHasCup(false);
        } else if (!m_isJugBeverage) {
            // With the jug on the cup stays switched off, as
            // setResetRecipesAccessoriesLinkedToJugStatus left it.
            m_customRecipe.setHasCup(m_savedHasCup);
        }
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Beverage) << Q_FUNC_INFO << "Cup sensor not enabled or no beverage selected";
}

// Takes the selected beverage back to its defaults without deselecting it. It does nothing while
// the machine is dispensing, because the core environment was given the address of m_customRecipe,
// which must not change then.
void UserSelectionManager::onReservationTimerExpired()
{
    Machine const *machine = currentMachine();
    if (machine && machine->isErogating())
        return;
    if (Beverage *beverage = beverageFromSelection()) {
        // Taken off both recipes before they are reset, so the next purchase has to attach it
        // again.
        detachCupPreselection();
        resetCupPreselection();
        refreshCustomRecipeFrom(beverage);
        if (Recipe const *recipe = beverage->recipe())
            beverage->applyRecipeCustomizations(*recipe);
        updateVisibleCustomizations();
        // A jug default counts only for a beverage that allows the jug: jugEnabled false gives
        // false, whatever jugDefaultValue says.
        bool const jug = beverage->jugEnabled() && beverage->jugDefaultValue();
        if (jug != m_isJugBeverage)
            setIsJugBeverage(jug);
        m_jugCount = 0;
        emit isInJugErogationChanged();
    }
    scheduleSugarPreselectionReset();
}

// Lighter than setBeverage: the recipe is not copied again. Its choices are reset and then applied
// with the beverage's recipe as the base.
void UserSelectionManager::refreshCustomRecipeFrom(Beverage *beverage)
{
    m_customRecipe.resetRecipeCustomizations();
    m_customRecipe.applyCustomizations(beverage->recipe());
    m_customRecipe.updateNutritionalInformation();
}

void UserSelectionManager::cupWaitingCancelled()
{
    if (m_currentState == WaitingForCupState)
        setCurrentState(BeverageState);
}

// Rebuilds what depends on the configuration: both preselections, the connections to its settings
// and the current category.
void UserSelectionManager::onConfigurationChanged()
{
    // The suggestion points to a cup type of a configuration, so it is dropped before the new one
    // is used.
    m_pSuggestedCupType = nullptr;
    emit cupInformationsChanged();
    updateSugarPreselection();
    // The preselection has to exist before it can be given its default, so this follows
    // updateSugarPreselection.
    adjustSugarPreselection();
    updateCupPreselection();
    if (Configuration *configuration = currentConfiguration()) {
        DirectSelectionSettings *direct = directSelectionSettings(configuration);
        // The unique connections allow this method to run again for the same configuration without
        // doubling the slots.
        connect(direct, &DirectSelectionSettings::useSugarPreselectionChanged, this,
            &UserSelectionManager::updateSugarPreselection, Qt::UniqueConnection);
        connect(direct, &DirectSelectionSettings::defaultSugarPreselectionChanged, this,
            &UserSelectionManager::adjustSugarPreselection, Qt::UniqueConnection);
        connect(cupDispenserSettings(configuration), &CupDispenserSettings::chooseWhereDeliveryChanged, this,
            &UserSelectionManager::updateCupPreselection, Qt::UniqueConnection);
        connect(configuration->paymentSettings(), &PaymentSettings::ownCupDiscountsChanged, this,
            &UserSelectionManager::updateCupPreselectionDiscounts, Qt::UniqueConnection);
    }
    // Comes last because a change of category rebuilds the visible customizations, which read the
    // sugar preselection set up above.
    setCurrentCategoryToDefault();
}

void UserSelectionManager::onCategoriesChanged() { setCurrentCategoryToDefault(); }

void UserSelectionManager::updatePaymentInformation()
{
    if (m_pCurrentCategory)
        emit priceChanged();
}

// Builds a separate recipe that the caller owns; m_customRecipe is not touched. The result is
// never null: a missing beverage, a missing recipe or a failed copy gives an empty recipe.
std::unique_ptr<Recipe> UserSelectionManager::createCustomRecipe(Beverage *beverage)
{
    auto recipe = std::make_unique<Recipe>();
    Recipe const *source = beverage ? beverage->recipe() : nullptr;
    if (!source)
        return recipe;
    // A recipe without steps copies nothing: the custom recipe stays empty, as the source's steps are.
    if (!recipe->copy(source, true) && !source->sequence().isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Beverage)
            << Q_FUNC_INFO << ": the recipe of beverage" << beverage->dbId() << "could not be copied";
        return std::make_unique<Recipe>();
    }
    // Set before applyCustomizations, so that the preselected sugar is among the choices applied.
    applySugarPreselectionToRecipe(recipe.get());
    recipe->applyCustomizations(source);
    recipe->updateNutritionalInformation();
    return recipe;
}

// The JavaScript engine takes the recipe over and deletes it once QML no longer refers to it, so
// C++ code must not keep the pointer.
Recipe *UserSelectionManager::createCustomRecipe4Qml(Beverage *beverage)
{
    Recipe *recipe = createCustomRecipe(beverage).release();
    QQmlEngine::setObjectOwnership(recipe, QQmlEngine::JavaScriptOwnership);
    return recipe;
}

// ---- Jug ----

void UserSelectionManager::setIsJugBeverage(bool isJug)
{
    if (m_isJugBeverage == isJug)
        return;
    // A cycle count from the previous mode would make the new jug look partly filled.
    m_jugCount = 0;
    emit isInJugErogationChanged();
    // Stored before the accessories are adjusted, because that method decides by this flag.
    m_isJugBeverage = isJug;
    setResetRecipesAccessoriesLinkedToJugStatus();
    emit isJugBeverageChanged();
    emit priceChanged();
    // Both cup questions depend on the jug: the volume to hold is multiplied by the number of
    // cycles, and the cup preselection is not available for a jug.
    updateCupInformations();
    validateCupPreselection();
}

// Turning the jug on saves the cup, stirrer and dry sugar flags and switches them off; turning it
// off writes them back. Call it only when the flag has really changed: a second call with the jug
// on would save the switched-off values and lose the real ones. The early return in
// setIsJugBeverage takes care of that.
void UserSelectionManager::setResetRecipesAccessoriesLinkedToJugStatus()
{
    LogFormatter(LogLevel::Info).log(Log::Beverage)
        << Q_FUNC_INFO << "isJugBeverage" << (m_isJugBeverage ? "true" : "false");
    if (!selectedBeverage())
        return;
    if (m_isJugBeverage) {
        m_savedHasCup = m_customRecipe.hasCup();
        m_savedHasStirrer = m_customRecipe.hasStirrer();
        m_savedDropDrySugar = m_customRecipe.hasToDropDrySugar();
        m_customRecipe.setHasCup(false);
        m_customRecipe.setHasStirrer(false);
        m_customRecipe.setHasToDropDrySugar(false);
    } else {
        m_customRecipe.setHasCup(m_savedHasCup);
        m_customRecipe.setHasStirrer(m_savedHasStirrer);
        m_customRecipe.setHasToDropDrySugar(m_savedDropDrySugar);
    }
}

void UserSelectionManager::setIsCustomizationTotalQuantityAdjVisible(bool visible)
{
    if (m_isCustomizationTotalQuantityAdjVisible == visible)
        return;
    m_isCustomizationTotalQuantityAdjVisible = visible;
    emit isCustomizationTotalQuantityAdjVisibleChanged();
}

// ---- Dispensing progress: the machine's dispensing events ----

void UserSelectionManager::onErogationStarted()
{
    if (m_isJugBeverage) {
        // Counted at the start, not at the end: while the second cycle runs the count is 2, which
        // isLastJugErogation compares with the number of cycles.
        ++m_jugCount;
        emit isInJugErogationChanged();
    }
    scheduleSugarPreselectionReset();
}

// Waits for the event loop, so that the reset comes after the handlers of the signal being
// delivered, which may still need the choice.
void UserSelectionManager::scheduleSugarPreselectionReset()
{
    QTimer::singleShot(0, this, &UserSelectionManager::resetSugarPreselection);
}

// ---- Cup and sugar preselection ----

std::unique_ptr<RecipeCustomization> UserSelectionManager::makePreselection(int type)
{
    // Only a starting point for both preselections: the callers set the name and the step count,
    // and for the cup also the default and the costs.
    return std::make_unique<RecipeCustomization>(static_cast<RecipeCustomization::CustomizationType>(type), QString(),
        3, 0, 1, 0.0f, 0, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 0);
}

// False without a sensor too, so a missing sensor looks like a missing cup. Where the difference
// matters, callers test currentCupSensor as well.
bool UserSelectionManager::isCupPresent() const
{
    AbstractCupSensor *sensor = currentCupSensor();
    return sensor && sensor->isAnyCupPresent(false);
}

void UserSelectionManager::replaceSugarPreselection(std::unique_ptr<RecipeCustomization> preselection)
{
    // The old preselection is deleted here, and its connections to this manager go with it.
    m_pSugarPreselection = std::move(preselection);
}

// Accepts a null recipe, so callers can pass the result of recipeBehindSelection or the content of
// an expired QPointer as it is.
void UserSelectionManager::detachFromRecipe(Recipe *recipe)
{
    if (m_pCupPreselection && recipe)
        recipe->detachCustomization(m_pCupPreselection.get());
}

// Recipes only refer to the preselection, while this manager owns it. Null removes it without a
// successor. A holder that has been deleted in the meantime shows up as a null QPointer and is
// skipped.
void UserSelectionManager::replaceCupPreselection(std::unique_ptr<RecipeCustomization> preselection)
{
    // Every recipe that lists the old preselection lets it go before it is deleted.
    for (QPointer<Recipe> const &recipe : qAsConst(m_cupPreselectionHolders))
        detachFromRecipe(recipe.data());
    m_cupPreselectionHolders.clear();
    detachFromRecipe(&m_customRecipe);
    m_pCupPreselection = std::move(preselection);
}

// Creates a new preselection with a timer of its own when the configuration uses one, and removes
// both otherwise. As the object is new at each call, the lambdas connected to it do not pile up.
void UserSelectionManager::updateSugarPreselection()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    if (directSelectionSettings(configuration)->useSugarPreselection()) {
        auto preselection = makePreselection(RecipeCustomization::Sugar);
        CoreSettings const *settings = coreSettings();
        // The step count matters beyond the display: a choice is passed on only to a sugar
        // customization with the same number of steps.
        if (settings)
            preselection->setStepsCount(settings->customizationSettings().sugarStepCount);
        preselection->setName(RecipeCustomization::typeToString(RecipeCustomization::Sugar));
        RecipeCustomization *sugar = preselection.get();
        replaceSugarPreselection(std::move(preselection));
        m_pSugarPreselectionTimer = std::make_unique<QTimer>();
        // A choice other than the default starts a countdown of 30 seconds, and each further
        // change starts it anew. With a default of 2, choosing 4 starts the timer and going back
        // to 2 stops it, since nothing is left to reset.
        connect(sugar, &RecipeCustomization::valueChanged, this, [this] {
            QTimer *timer = m_pSugarPreselectionTimer.get();
            Configuration *current = currentConfiguration();
            timer->stop();
            if (!current || !m_pSugarPreselection
                || m_pSugarPreselection->currentChoiceIndex()
                    == directSelectionSettings(current)->defaultSugarPreselection())
                return;
            // The handler from the previous start is removed first; otherwise each change of the
            // value would add one more.
            disconnect(timer, &QTimer::timeout, nullptr, nullptr);
            // The timer repeats. If a product is selected at the timeout the choice is kept, and
            // the next attempt follows 30 seconds later.
            connect(timer, &QTimer::timeout, this, [this] {
                if (!isProductSelected())
                    resetSugarPreselection();
            });
            timer->setInterval(s_sugarPreselectionResetMs);
            timer->start();
        });
        // An enabled preselection starts from the default, so a choice from before it was disabled
        // does not come back.
        connect(sugar, &RecipeCustomization::isEnabledChanged, this, [this](bool enabled) {
            if (enabled)
                resetSugarPreselection();
        });
    } else {
        replaceSugarPreselection(nullptr);
        m_pSugarPreselectionTimer.reset();
    }
    emit sugarPreselectionChanged();
}

void UserSelectionManager::adjustSugarPreselection()
{
    Configuration *configuration = currentConfiguration();
    if (configuration && m_pSugarPreselection)
        m_pSugarPreselection->setDefaultValue(directSelectionSettings(configuration)->defaultSugarPreselection());
}

// Does nothing without a configuration or a preselection, so a deferred call may arrive after
// either has gone.
void UserSelectionManager::resetSugarPreselection()
{
    Configuration *configuration = currentConfiguration();
    if (configuration && m_pSugarPreselection)
        m_pSugarPreselection->setCurrentChoiceIndex(directSelectionSettings(configuration)->defaultSugarPreselection());
}

// Sugar is available when at least one kind, dry or wet, has its canister and none of its failures
// active. With both canisters and only a dry sugar failure, the wet sugar keeps it available.
// Without a converter both failure lists are empty and the canisters alone decide.
void UserSelectionManager::validateSugarPreselection()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration || !m_pSugarPreselection)
        return;
    QList<FailureCommonList::FailureID> const active = machineActiveFailures();
    Machine const *machine = currentMachine();
    AbstractFailureManagerAndConverter const *converter = machine ? machine->failureManagerAndConverter() : nullptr;
    QList<FailureCommonList::FailureID> const dry
        = converter ? converter->drySugarFailures() : QList<FailureCommonList::FailureID>();
    QList<FailureCommonList::FailureID> const wet
        = converter ? converter->wetSugarFailures() : QList<FailureCommonList::FailureID>();
    PhysicalMachine const *physical = configuration->physicalMachine();
    bool const dryOk = physical->hasDrySugarCanister() && !anyActive(dry, active);
    m_pSugarPreselection->setIsAvailable(dryOk || (physical->hasWetSugarCanister() && !anyActive(wet, active)));
}

// The choice is an index into the steps, so it carries over only between equal step counts: index
// 2 of 3 steps is not passed to a recipe that has 5, where it would stand for another position. A
// missing or disabled preselection leaves the recipe as it is.
void UserSelectionManager::applySugarPreselectionToRecipe(Recipe *recipe) const
{
    RecipeCustomization *sugar = recipe ? recipe->customizationByType(RecipeCustomization::Sugar) : nullptr;
    if (sugar && m_pSugarPreselection && m_pSugarPreselection->isEnabled()
        && sugar->stepsCount() == m_pSugarPreselection->stepsCount())
        sugar->setCurrentChoiceIndex(m_pSugarPreselection->currentChoiceIndex());
}

// The cup preselection exists when the configuration lets the customer choose where to deliver or
// when the door device is enabled. Otherwise it is removed. Each rebuild starts at the default, so
// an earlier choice is lost.
void UserSelectionManager::updateCupPreselection()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    core::dadd::DeliveryAreaDoorDeviceManager const *door = doorDevice();
    if (cupDispenserSettings(configuration)->chooseWhereDelivery() || (door && door->enabled())) {
        auto preselection = makePreselection(RecipeCustomization::NoCup);
        // Two choices: 0, the default, for a cup from the machine, and 1 for the customer's own
        // cup. cupPreselectionActive tests for 1.
        preselection->setStepsCount(2);
        preselection->setDefaultValue(0);
        preselection->setName(RecipeCustomization::typeToString(RecipeCustomization::NoCup));
        // The own-cup discounts are carried as cost variations of the preselection, so they can
        // reach a price only through a recipe it is attached to.
        preselection->setCostVariation(float(configuration->paymentSettings()->ownCupDiscount()));
        preselection->setLineCostVariation(float(configuration->paymentSettings()->ownCupLineDiscount()));
        connect(
            preselection.get(), &RecipeCustomization::valueChanged, this, &UserSelectionManager::refreshWaitingForCup);
        replaceCupPreselection(std::move(preselection));
    } else {
        replaceCupPreselection(nullptr);
    }
    emit cupPreselectionChanged();
}

// Changes the amounts in place. A rebuild through updateCupPreselection would also lose the
// customer's choice and take the preselection off its recipes.
void UserSelectionManager::updateCupPreselectionDiscounts()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration || !m_pCupPreselection)
        return;
    m_pCupPreselection->setCostVariation(float(configuration->paymentSettings()->ownCupDiscount()));
    m_pCupPreselection->setLineCostVariation(float(configuration->paymentSettings()->ownCupLineDiscount()));
}

// Gives the beverage's own recipe, not the copy in m_customRecipe. For a promotion it is the
// recipe of the beverage the promotion starts with.
Recipe *UserSelectionManager::recipeBehindSelection() const
{
    Beverage *beverage = isProductSelected() ? beverageOf(m_pSelectedProduct) : nullptr;
    return beverage ? beverage->recipe() : nullptr;
}

// The preselection is available only if all of this holds: the recipe takes a cup from the
// machine, the jug is off, the place of delivery can be chosen or the door was recently opened on
// demand, and no cup failure of the recipe is active. Without a recipe behind the selection it is
// unavailable.
void UserSelectionManager::validateCupPreselection()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration || !m_pCupPreselection)
        return;
    bool available = false;
    if (Recipe const *recipe = recipeBehindSelection()) {
        core::dadd::DeliveryAreaDoorDeviceManager const *door = doorDevice();
        // A door that is still opening counts as open, but either way the opening must have been
        // on demand.
        bool const doorOpenOnDemand
            = door && (door->isDoorOpened() || door->doorOpening()) && door->recentOpeningOnDemand();
        available = recipe->hasCup() && !recipe->ownCup() && !m_isJugBeverage
            && (cupDispenserSettings(configuration)->chooseWhereDelivery() || doorOpenOnDemand)
            && !anyActive(recipe->possibleCupFailures(), machineActiveFailures());
    }
    m_pCupPreselection->setIsAvailable(available);
}

// A cup that already stands there selects 1, the own cup; otherwise the choice goes back to 0.
void UserSelectionManager::resetCupPreselection()
{
    if (m_pCupPreselection)
        m_pCupPreselection->setCurrentChoiceIndex(isCupPresent() ? 1 : 0);
}

// Puts the preselection on the beverage's recipe and on the custom copy, so that the price and the
// dispensed recipe agree. The beverage's recipe is noted once as a holder, so that
// replaceCupPreselection can take the preselection off before deleting it; an unnoted recipe would
// be left with a dangling pointer.
void UserSelectionManager::attachCupPreselection()
{
    if (!m_pCupPreselection || !m_pCupPreselection->isAvailable())
        return;
    if (Recipe *recipe = recipeBehindSelection()) {
        recipe->attachCustomization(m_pCupPreselection.get());
        if (!m_cupPreselectionHolders.contains(recipe))
            m_cupPreselectionHolders.append(recipe);
    }
    m_customRecipe.attachCustomization(m_pCupPreselection.get());
}

// Finds the recipe through the current selection, so it has to be called before the selection
// changes. The recipe stays in the list of holders and is detached once more at the next
// replacement.
void UserSelectionManager::detachCupPreselection()
{
    if (!m_pCupPreselection)
        return;
    detachFromRecipe(recipeBehindSelection());
    detachFromRecipe(&m_customRecipe);
}

// Being chosen is not enough: a jug, for example, makes the preselection unavailable, and a choice
// of 1 then no longer counts.
bool UserSelectionManager::cupPreselectionActive() const
{
    return m_pCupPreselection && m_pCupPreselection->isAvailable() && m_pCupPreselection->currentChoiceIndex() == 1;
}

// Sets the cup type of the custom recipe back to its default and rebuilds the visible list. A
// recipe without that customization is left alone.
void UserSelectionManager::validateCupTypePreselection()
{
    RecipeCustomization *cupType = m_customRecipe.customizationByType(RecipeCustomization::CupType);
    if (!cupType)
        return;
    cupType->setValue(float(cupType->defaultValuefromIndexToChoice()));
    updateVisibleCustomizations();
}

// Whether the customer has to provide a cup. An active cup sensor and own-cup management are
// required; then one reason is enough: the preselection is set to 1, the recipe is marked for an
// own cup, or a cup failure is active that the recipe cannot handle.
bool UserSelectionManager::ownCupExpected() const
{
    Machine const *machine = currentMachine();
    HardwareSettings const *settings = hardwareSettings();
    if (!currentConfiguration() || !machine || !machine->cupSensorActive() || !settings
        || !settings->hasOwnCupManagement())
        return false;
    Beverage *beverage = isProductSelected() ? beverageOf(m_pSelectedProduct) : nullptr;
    if (!beverage)
        return false;
    if (cupPreselectionActive())
        return true;
    Recipe const *recipe = beverage->recipe();
    if (!recipe)
        return false;
    if (recipe->ownCup())
        return true;
    QList<FailureCommonList::FailureID> const active = machineActiveFailures();
    for (FailureCommonList::FailureID id : recipe->possibleCupFailures()) {
        if (active.contains(id) && !recipe->canHandleFailure(id))
            return true;
    }
    return false;
}

// Rebuilds the list shown in QML. Its entries are pointers to the customizations of
// m_customRecipe, not copies. Disabled ones are left out, and so is the cup type while a cup
// already stands in place. Without a beverage in the selection the list stays empty.
void UserSelectionManager::updateVisibleCustomizations()
{
    LogFormatter(LogLevel::Debug).log(Log::Customization) << Q_FUNC_INFO;
    m_visibleCustomizations.clear();
    if (m_isCustomizationTotalQuantityAdjVisible) {
        m_isCustomizationTotalQuantityAdjVisible = false;
        emit isCustomizationTotalQuantityAdjVisibleChanged();
    }
    if (beverageFromSelection()) {
        // Comes before the loop, which tests the availability of each entry.
        m_customRecipe.updateAvailableCustomizations(machineActiveFailures());
        Machine const *machine = currentMachine();
        bool const cupInPlace = machine && machine->cupSensorActive() && isCupPresent();
        CoreSettings const *settings = coreSettings();
        bool const nonBlocking = settings && settings->hasNonBlockingFailuresOnCustomization();
        for (RecipeCustomization *customization : m_customRecipe.customizations()) {
            LogFormatter(LogLevel::Debug).log(Log::Customization)
                << Q_FUNC_INFO << "Customization name:" << QStringLiteral("\"%1\"").arg(customization->name());
            if (!customization->isEnabled())
                continue;
            if (customization->type() == RecipeCustomization::CupType && cupInPlace)
                continue;
            m_visibleCustomizations.append(customization);
            // The same customizations can come back at the next rebuild; the unique connection
            // keeps the slot from running several times for one change.
            connect(customization, &RecipeCustomization::valueChanged, this,
                &UserSelectionManager::onCustomizationsChanged, Qt::UniqueConnection);
            // No value changes here and so no signal arrives, which is why the recipe is
            // recalculated by a direct call.
            if (nonBlocking && !customization->isAvailable())
                onCustomizationsChanged();
            // Placed after the connect, so that a changed sugar choice reaches
            // onCustomizationsChanged. As in applySugarPreselectionToRecipe, the step counts must
            // be equal.
            if (customization->type() == RecipeCustomization::Sugar && m_pSugarPreselection
                && m_pSugarPreselection->isEnabled()
                && m_pSugarPreselection->stepsCount() == customization->stepsCount())
                customization->setCurrentChoiceIndex(m_pSugarPreselection->currentChoiceIndex());
        }
    }
    emit customizationsModelChanged();
}

bool UserSelectionManager::updateSelectedProductCustomizations()
{
    LogFormatter(LogLevel::Debug).log(Log::Customization)
        << Q_FUNC_INFO << "Trying to Update Customisation for current selected beverage";
    if (isProductSelected()) {
        updateVisibleCustomizations();
        return true;
    }
    LogFormatter(LogLevel::Warning).log(Log::Beverage)
        << Q_FUNC_INFO << ": Invalid beverage selected, customization update aborted";
    return false;
}

// Recalculates the recipe, the prices and the cup data after a choice has changed. It starts again
// from the steps of the beverage's recipe, so a second change replaces the first instead of being
// applied on top of amounts already altered.
void UserSelectionManager::onCustomizationsChanged()
{
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << Q_FUNC_INFO;
    Beverage *beverage = beverageFromSelection();
    if (!beverage)
        return;
    Recipe const *recipe = beverage->recipe();
    // A recipe without steps copies none; the rest still follows it.
    if (!m_customRecipe.copySteps(recipe, true) && recipe && !recipe->sequence().isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Beverage)
            << Q_FUNC_INFO << ": the steps of beverage" << beverage->dbId() << "could not be copied";
        return;
    }
    m_customRecipe.applyCustomizations(recipe);
    // The beverage has to know the new choices before the price signals go out, because listeners
    // read the price from it.
    beverage->applyRecipeCustomizations(m_customRecipe);
    m_pSelectedProduct->emitPriceChanged();
    m_customRecipe.updateNutritionalInformation();
    updateCupInformations();
    emit priceChanged();
}

// The cup type can be chosen only while the value is 0; with another value it becomes unavailable.
// In both cases its choice goes back to the default.
void UserSelectionManager::updateCupTypeCustomizationAvailability(float value)
{
    LogFormatter(LogLevel::Debug).log(Log::Customization) << Q_FUNC_INFO;
    if (!selectedBeverage() && !isBeverageInSelectedPromotion())
        return;
    m_customRecipe.updateAvailableCustomizations(machineActiveFailures());
    // Held as a local list, so the calls to onCustomizationsChanged further down cannot change it
    // during the loops.
    QList<RecipeCustomization *> const customizations = m_customRecipe.customizations();
    for (RecipeCustomization *customization : customizations) {
        if (!customization->isEnabled())
            continue;
        LogFormatter(LogLevel::Debug).log(Log::Customization)
            << Q_FUNC_INFO << "Customization name:" << QStringLiteral("\"%1\"").arg(customization->name());
        if (customization->type() == RecipeCustomization::CupType) {
            customization->setIsAvailable(value == 0.0f);
            customization->setCurrentChoiceIndex(customization->defaultValue());
            emit customizationsModelChanged();
        }
    }
    CoreSettings const *settings = coreSettings();
    if (!settings || !settings->hasNonBlockingFailuresOnCustomization())
        return;
    // Runs after the loop above, so that the new availability of the cup type is taken into
    // account.
    for (RecipeCustomization *customization : customizations) {
        if (customization->isEnabled() && !customization->isAvailable())
            onCustomizationsChanged();
    }
}

// Works on the recipe passed in and leaves m_customRecipe alone. The sugar preselection is set
// first so that applyCustomizations includes it.
void UserSelectionManager::updateNutritionalInformation(Beverage *beverage, Recipe *recipe)
{
    if (!beverage || !recipe)
        return;
    applySugarPreselectionToRecipe(recipe);
    recipe->applyCustomizations(beverage->recipe());
    recipe->updateNutritionalInformation();
}

void UserSelectionManager::updateCupInformations()
{
    // Cleared first, so that null is announced when no cup is large enough, rather than the
    // suggestion for the previous drink.
    m_pSuggestedCupType = nullptr;
    m_canUseJug = false;
    Beverage const *beverage = selectedBeverage();
    if (Configuration *configuration = currentConfiguration()) {
        int volume = m_customRecipe.volume();
        // A jug takes all cycles together: 4 cycles with a volume of 100 need room for 400.
        if (m_isJugBeverage && beverage)
            volume *= beverage->currentNumberOfCycles();
        int smallest = INT_MAX;
        // Searches for the cup that leaves the least room but still some. With a volume of 200, a
        // quantity of 8 gives int(236.56) = 236 and leaves 36, while 12 gives 354 and leaves 154,
        // so the first is taken. A cup that would be filled exactly leaves 0 and is passed over,
        // and of two equal cups the one listed first is kept.
        for (CupType *cup : configuration->cupTypes()) {
            int const capacity = int(cup->maximumQuantity() * 29.57) - volume;
            if (capacity <= 0 || capacity >= smallest)
                continue;
            smallest = capacity;
            m_pSuggestedCupType = cup;
        }
    }
    m_canUseJug = beverage && beverage->jugEnabled();
    emit cupInformationsChanged();
}

// ---- Availability ----

void UserSelectionManager::startBatchAvailabilityUpdate()
{
    // Batches can be nested, and only the outermost start and finish emit.
    // updateProductsAvailability opens a batch around methods that open their own, and listeners
    // still get a single pair of signals.
    if (++m_batchDepth == 1)
        emit batchAvailabilityUpdateStarted();
}

void UserSelectionManager::finishBatchAvailabilityUpdate()
{
    // Each start needs exactly one finish: with one missing the depth stays above 0 and the
    // closing signal does not come.
    if (--m_batchDepth == 0)
        emit batchAvailabilityUpdateFinished();
}

// Works out the availability and returns it; storing it is left to the caller. Validity and
// failures are checked for all kinds. Coffee-to-go products and snacks also depend on the attached
// machine that holds them.
bool UserSelectionManager::checkProductAvailability(
    Product *product, QList<FailureCommonList::FailureID> const &activeFailures)
{
    if (!product)
        return false;
    if (!product->isValid() || product->dbId() < 0) {
        product->findInvalidString();
        return false;
    }
    if (!activeFailures.isEmpty()) {
        QList<FailureCommonList::FailureID> const possible = product->possibleFailures();
        // A failure counts only if the product lists it as possible and does not ignore it. With {
        // A, B } active and { B, C } possible, B alone decides.
        for (FailureCommonList::FailureID id : activeFailures) {
            if (possible.contains(id) && !product->ignoreFailure(id))
                return false;
        }
    }
    Machine const *machine = currentMachine();
    if (auto const *coffeeToGo = qobject_cast<CoffeeToGoProduct const *>(product)) {
        CoffeeToGoMachine::CoffeeToGoManager const *manager = machine ? machine->coffeeToGoManager() : nullptr;
        if (!machine || !machine->isCoffeeToGoMachineActive() || !manager || !manager->isEnabled())
            return false;
        // Lids are asked about as a whole, the other products by their planogram id.
        return coffeeToGo->isLid() ? manager->isLidAvailable()
                                   : manager->isSelectionAvailable(coffeeToGo->planogramId());
    }
    if (auto const *snack = qobject_cast<Snack const *>(product)) {
        MultiMachines::SlaveMachinesManager const *manager = machine ? machine->slaveMachinesManager() : nullptr;
        return manager && manager->isEnabled()
            && manager->isSelectionAvailable(snack->slaveMachineNumber(), snack->planogramId());
    }
    return true;
}

// Refreshes the products by kind inside one batch, so that listeners can wait for the end instead
// of reacting to each product. Without the machine module the availability stays as it is.
void UserSelectionManager::updateProductsAvailability(bool reportFailures)
{
    LogFormatter(LogLevel::Debug).log(Log::Product) << Q_FUNC_INFO;
    Configuration *configuration = currentConfiguration();
    if (!configuration || !isModuleEnabled(CoreEnvironment::MachineModule))
        return;
    startBatchAvailabilityUpdate();
    QList<FailureCommonList::FailureID> const active = machineActiveFailures();
    for (Product *product : configuration->usedProducts()) {
        // These kinds have methods of their own, called after the loop.
        if (product->oneOf({ Product::SnackType, Product::CoffeeToGoType, Product::PromotionType }))
            continue;
        bool const changed = product->setIsAvailable(checkProductAvailability(product, active));
        // A product can have failures to report although its availability is the same as before.
        // This is done only on request, which onActiveFailuresChanged makes.
        if (!changed && reportFailures && !product->activeFailures().isEmpty())
            emit product->mulitipleFailures();
    }
    updateColdProductsAvailability(MultiMachines::BaseSlaveMachine::FirstSlaveMachine, false);
    updateColdProductsAvailability(MultiMachines::BaseSlaveMachine::SecondSlaveMachine, false);
    updateCoffeeToGoProductsAvailability(false);
    updatePromotionsAvailability(Product::AnyType);
    finishBatchAvailabilityUpdate();
}

// Compares before writing, so the signal lists the snacks whose availability has changed;
// completeList adds the unchanged ones of this machine. If the attached machine is not active, all
// its snacks become unavailable. An empty list sends no signal.
void UserSelectionManager::updateColdProductsAvailability(int machineNumber, bool completeList)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    auto const number = static_cast<MultiMachines::BaseSlaveMachine::SlaveMachinesNumber>(machineNumber);
    QList<Snack *> changed;
    startBatchAvailabilityUpdate();
    Machine const *machine = currentMachine();
    MultiMachines::SlaveMachinesManager const *manager = machine ? machine->slaveMachinesManager() : nullptr;
    bool const machineActive = machine && machine->isSelectedSlaveMachineActive(number);
    for (Snack *snack : configuration->snacks()) {
        if (snack->slaveMachineNumber() != number)
            continue;
        bool const available = machineActive && manager && manager->isSelectionAvailable(number, snack->planogramId());
        if (available != snack->isAvailable()) {
            snack->setIsAvailable(available);
            snack->findInvalidString();
            changed.append(snack);
        } else if (completeList) {
            changed.append(snack);
        }
    }
    finishBatchAvailabilityUpdate();
    if (!changed.isEmpty())
        emit snackAndFoodAvailabilityChanged(changed);
}

void UserSelectionManager::updateColdProductsAvailability(bool completeList)
{
    updateColdProductsAvailability(MultiMachines::BaseSlaveMachine::FirstSlaveMachine, completeList);
    updateColdProductsAvailability(MultiMachines::BaseSlaveMachine::SecondSlaveMachine, completeList);
}

// Follows the same scheme as the cold products, but asks checkProductAvailability, so validity and
// active failures count as well as the stock of the attached machine.
void UserSelectionManager::updateCoffeeToGoProductsAvailability(bool completeList)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    QList<CoffeeToGoProduct *> changed;
    startBatchAvailabilityUpdate();
    QList<FailureCommonList::FailureID> const active = machineActiveFailures();
    for (CoffeeToGoProduct *product : configuration->coffeeToGoProducts()) {
        bool const available = checkProductAvailability(product, active);
        if (available != product->isAvailable()) {
            product->setIsAvailable(available);
            product->findInvalidString();
            changed.append(product);
        } else if (completeList) {
            changed.append(product);
        }
    }
    finishBatchAvailabilityUpdate();
    if (!changed.isEmpty())
        emit coffeeToGoAvailabilityChanged(changed);
}

void UserSelectionManager::updatePromotionsAvailability() { updatePromotionsAvailability(Product::AnyType); }

// One unavailable product makes the whole promotion unavailable. An id that leads to no product
// does not count against it, so a promotion of two products is judged by those two. sourceType
// limits the work to promotions that contain this kind; AnyType takes them all.
void UserSelectionManager::updatePromotionsAvailability(Product::ProductType sourceType)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    startBatchAvailabilityUpdate();
    QList<FailureCommonList::FailureID> const active = machineActiveFailures();
    ProductAccessor *accessor = configuration->productAccessor();
    for (Promotion *promotion : configuration->promotions()) {
        if (sourceType != Product::AnyType && !promotion->containsProductType(sourceType))
            continue;
        bool available = true;
        for (int id : { promotion->firstProductId(), promotion->secondProductId(), promotion->thirdProductId() }) {
            Product *product = accessor->productById(id);
            // Checks the product itself instead of reading its stored availability, so the result
            // does not depend on which products were updated before.
            if (product && !checkProductAvailability(product, active)) {
                available = false;
                break;
            }
        }
        promotion->setIsAvailable(available);
    }
    finishBatchAvailabilityUpdate();
}

void UserSelectionManager::onRefreshColdProductsAvailability()
{
    updateColdProductsAvailability(MultiMachines::BaseSlaveMachine::FirstSlaveMachine, false);
    updateColdProductsAvailability(MultiMachines::BaseSlaveMachine::SecondSlaveMachine, false);
    // Promotions can contain snacks, so those that do are checked again after the snacks.
    updatePromotionsAvailability(Product::SnackType);
}

void UserSelectionManager::onRefreshColdProductsAvailabilitySelectedMachine(int machineNumber)
{
    updateColdProductsAvailability(machineNumber, false);
    updatePromotionsAvailability(Product::SnackType);
}

void UserSelectionManager::onRefreshCoffeeToGoProductsAvailability() { updateCoffeeToGoProductsAvailability(false); }

// Passes the new failures on to what depends on them: the products first, with a report of their
// failures, then the two preselections.
void UserSelectionManager::onActiveFailuresChanged()
{
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << Q_FUNC_INFO;
    updateProductsAvailability(true);
    validateSugarPreselection();
    validateCupPreselection();
}

// The customizations are rebuilt even without the machine module; only the availability of the
// products needs it.
void UserSelectionManager::updateDisplayedBeverages()
{
    if (isModuleEnabled(CoreEnvironment::MachineModule))
        updateProductsAvailability(false);
    updateVisibleCustomizations();
}

namespace {

bool isCategoryOfType(Category const *category, std::initializer_list<Category::CategoryType> types)
{
    return std::find(types.begin(), types.end(), category->categoryType()) != types.end();
}

} // namespace

bool UserSelectionManager::isAnyBeverageDisplayedCategoryAvailable() const
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    for (Category const *category : configuration->categoryList()) {
        // Other types, such as PromotionType, do not count here, even if the promotion contains a
        // beverage.
        if (isCategoryOfType(category, { Category::AnyType, Category::BeverageType, Category::DirectSelection })
            && category->isBeverageAvailable())
            return true;
    }
    return false;
}

namespace {

// The attached machines' products count only with a machine whose module is active; each refusal is logged.
bool attachedProductsCount(
    char const *signature, Machine const *machine, bool active, LogLevel::Level level, char const *inactiveText)
{
    // The callers compute active as false when the machine is null, so this test comes first to
    // log the real cause.
    if (!machine) {
        LogFormatter(LogLevel::Info).log(Log::Global) << signature << "Machine is not available";
        return false;
    }
    if (!active)
        LogFormatter(level).log(Log::Global) << signature << inactiveText;
    return active;
}

// A displayed category sells the kind in an available promotion, or is the kind's own category while it has
// something to sell.
template <typename OwnAvailable>
bool anyCategoryOffers(
    Configuration const *configuration, Product::ProductType kind, int ownType, OwnAvailable ownAvailable)
{
    for (Category const *category : configuration->categoryList()) {
        if (isCategoryOfType(category,
                { Category::AnyType, Category::BeverageType, Category::PromotionType, Category::DirectSelection })
            && category->isPromotionAvailableForSelectedProductType(kind))
            return true;
        // The kind's own category need not be one of the types above. It is recognised by ownType,
        // and ownAvailable then decides whether it has something to sell.
        if (category->categoryType() == ownType && ownAvailable(category))
            return true;
    }
    return false;
}

} // namespace

bool UserSelectionManager::isAnySnackDisplayedCategoryAvailable() const
{
    Configuration *configuration = currentConfiguration();
    Machine const *machine = currentMachine();
    if (!configuration
        || !attachedProductsCount(Q_FUNC_INFO, machine, machine && machine->isMultiMachinesActive(), LogLevel::Debug,
            "Multimachines feature is not active"))
        return false;
    QList<Snack *> const snacks = configuration->snacks();
    // Worked out once before the walk over the categories, because the answer is the same for each
    // RootType category.
    bool const anySnack
        = std::any_of(snacks.begin(), snacks.end(), [](Snack const *snack) { return snack->isAvailable(); });
    return anyCategoryOffers(
        configuration, Product::SnackType, Category::RootType, [anySnack](Category const *) { return anySnack; });
}

bool UserSelectionManager::isAnyCoffeeToGoDisplayedCategoryAvailable() const
{
    Configuration *configuration = currentConfiguration();
    Machine const *machine = currentMachine();
    if (!configuration
        || !attachedProductsCount(Q_FUNC_INFO, machine, machine && machine->isCoffeeToGoMachineActive(), LogLevel::Info,
            "CoffeeToGo is not active"))
        return false;
    // Here the category itself is asked, whereas the snack check looks at the snacks of the whole
    // configuration.
    return anyCategoryOffers(configuration, Product::CoffeeToGoType, Category::CoffeeToGoType,
        [](Category const *category) { return category->isAvailable(); });
}

bool UserSelectionManager::isAnyDisplayedCategoryAvailable() const
{
    return isAnyBeverageDisplayedCategoryAvailable() || isAnySnackDisplayedCategoryAvailable()
        || isAnyCoffeeToGoDisplayedCategoryAvailable();
}

bool UserSelectionManager::isAnySnackOrCoffeeToGoBasedProductOrColdBeverageAvailable() const
{
    if (isAnySnackDisplayedCategoryAvailable() || isAnyCoffeeToGoDisplayedCategoryAvailable())
        return true;
    Machine const *machine = currentMachine();
    return machine && machine->failureManagerAndConverter()->isColdWaterUnitActiveWithColdSelectionsDisplayed();
}

// Searches the products shown in the beverage categories for one made with cold water. Categories
// without a model are passed over, and so are invalid beverages and those with a negative id.
bool UserSelectionManager::isAnyDisplayedBeverageWithColdPreparationAvailable() const
{
    LogFormatter(LogLevel::Debug).log(Log::Product) << Q_FUNC_INFO;
    Configuration *configuration = currentConfiguration();
    if (!configuration || !isModuleEnabled(CoreEnvironment::MachineModule))
        return false;
    for (Category const *category : configuration->categoryList()) {
        ListModel const *model = category->displayedProductsModel();
        if (!isCategoryOfType(category, { Category::BeverageType, Category::AnyType }) || !model)
            continue;
        for (int row = 0; row < model->count(); ++row) {
            // The model can hold items of other kinds; the cast gives null for them and they are
            // skipped.
            auto const *beverage = qobject_cast<Beverage const *>(model->at(row));
            if (beverage && beverage->isValid() && beverage->dbId() >= 0
                && (beverage->isColdWaterBeverage() || beverage->isBeverageWithColdWaterPreparationSteps()))
                return true;
        }
    }
    return false;
}

// Null is allowed and means that no category is shown. Setting the current category again does
// nothing, so the selected page is kept.
void UserSelectionManager::setCurrentCategory(Category *category)
{
    if (m_pCurrentCategory == category)
        return;
    // Stored before the signals go out, because currentCategoryIndex and other readers use it.
    m_pCurrentCategory = category;
    if (category && isModuleEnabled(CoreEnvironment::PaymentModule))
        emit priceChanged();
    updateDisplayedBeverages();
    // The number of pages is set before the first page is chosen, so the index refers to the new
    // category. No category gives 0 pages.
    m_pPaginationHelper->setPagesNumber(category ? category->pageCount() : 0);
    m_pPaginationHelper->setSelectedPageIndex(0);
    m_pPaginationHelper->updatePageIndex();
    emit currentCategoryChanged();
}

// The default is the first category in the configuration's list. An empty list or a missing
// configuration leaves no current category.
void UserSelectionManager::setCurrentCategoryToDefault()
{
    Configuration *configuration = currentConfiguration();
    QList<Category *> const categories = configuration ? configuration->categoryList() : QList<Category *>();
    setCurrentCategory(categories.isEmpty() ? nullptr : categories.first());
}
