/*
 * Turns the interface's selection calls into operations on the core's user-selection manager and
 * relays that manager's signals. A quick code is resolved to a core product and then selected by
 * its database identifier like any other; its customizations are a separate step that works on the
 * beverage selected at that time, so the product has to be selected first. Changes of the
 * selection are refused while a vend runs or payment holds a reservation, whereas starting the
 * delivery is allowed during the reservation. Between calls the object keeps only the product it
 * follows and the connection that waits for a cup.
 */
#include "bridge/interface/Selection.h"

#include "bridge/products/CustomizationConverter.h"
#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/Promotion.h"
#include "qrcode/SelectionQrCode.h"
#include "quickselection/QsProductCustomization.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QCoreApplication>

namespace bridge {
namespace interface {

namespace {

// Codes above this one stand for a snack: the code minus it is the snack's planogram number.
constexpr std::uint32_t SnackCodeBase = 10000;

// The cast yields null when the machine's code is of another class, so callers have a single
// pointer to test for both cases.
SelectionQrCode *selectionQrCode()
{
    Machine *const present = utils::currentMachine();
    return present ? qobject_cast<SelectionQrCode *>(present->selectionQrCode()) : nullptr;
}

// Takes a null configuration too, which lets callers pass on what they looked up and test only the
// result.
quickselection::QuickSelectionManager *quickSelection(Configuration *configuration)
{
    return configuration && configuration->generalSettings() ? configuration->generalSettings()->quickSelectionManager()
                                                             : nullptr;
}

// The beverage the customer has chosen, not the manager's empty one.
Beverage *selectedBeverage()
{
    UserSelectionManager *const manager = utils::currentSelectionManager();
    return manager ? manager->selectedBeverage() : nullptr;
}

// The interface spells the code's type by its short name.
char const *const QuickCodeCheckSignature
    = "virtual kio::interface::Selection::SelectionResult "
      "bridge::interface::Selection::quickCodeSelectionAvailable(const QuickCodeId&) const";
char const *const QuickCodeCustomizationsSignature
    = "virtual void bridge::interface::Selection::setSelectionCustomizationsFromQuickCode(const QuickCodeId&)";

void warn(char const *signature, char const *text)
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << signature << text;
}

} // namespace

Selection::Selection(QObject *parent)
    : kio::interface::Selection(parent)
{
    if (UserSelectionManager *const manager = utils::currentSelectionManager()) {
        // Goes through a slot instead of straight to selectionChanged(), because the price and
        // discount connections have to move to the new product first.
        connect(manager, &UserSelectionManager::selectedProductChanged, this, &Selection::onSelectionChanged);
        connect(manager, &UserSelectionManager::batchAvailabilityUpdateStarted, this,
            &Selection::batchAvailabilityUpdateStarted);
        connect(manager, &UserSelectionManager::batchAvailabilityUpdateFinished, this,
            &Selection::batchAvailabilityUpdateFinished);
        connect(manager, &UserSelectionManager::waitingForCupChanged, this, &Selection::waitingForCupChanged);
        connect(manager, &UserSelectionManager::unavailableProductSelected, this, &Selection::onUnavailableSelection);
    }
    if (Machine *const present = utils::currentMachine())
        connect(present->erogationManager(), &ErogationManager::cupCarrierNotReady, this,
            &Selection::invalidCupCarrierPosition);
}

nonstd::optional_lite::optional<Selection::CurrentSelection> Selection::selection() const
{
    UserSelectionManager *const manager = utils::currentSelectionManager();
    // "Nothing selected" has two forms in the core, a null product and the manager's own empty
    // product; both become an empty optional.
    if (!manager || !manager->selectedProduct() || manager->selectedProduct() == manager->emptyProduct())
        return nonstd::nullopt;
    CurrentSelection result;
    result.productId = utils::idFromCore<kio::ProductDbId>(manager->selectedProduct()->dbId());
    // The QR code is filled in only when the machine has a SelectionQrCode; the selection is valid
    // without it.
    if (SelectionQrCode const *const code = selectionQrCode())
        result.qrCode = kio::QRCodeData { code->selectionId(), code->selectionUrl() };
    return result;
}

std::vector<kio::products::Customizations::Customization> Selection::selectionCustomizations() const
{
    std::vector<kio::products::Customizations::Customization> result;
    UserSelectionManager *const manager = utils::currentSelectionManager();
    if (!manager)
        return result;
    for (RecipeCustomization const *customization : manager->selectedCustomRecipe()->customizations())
        if (customization)
            result.push_back(products::CustomizationConverter::coreCustomizationToKioCustomization(*customization));
    return result;
}

nonstd::optional_lite::optional<kio::ProductDbId> Selection::currentDispensedProduct() const
{
    UserSelectionManager const *const manager = utils::currentSelectionManager();
    // Read from the manager's current promotion product and not from the selection, so it can
    // differ from what selection() returns.
    Product const *const product = manager ? manager->currentErogatedPromotionProduct() : nullptr;
    if (!product)
        return nonstd::nullopt;
    return utils::idFromCore<kio::ProductDbId>(product->dbId());
}

void Selection::setSelectionQRCode(kio::QRCodeData const &data)
{
    if (SelectionQrCode *const code = selectionQrCode())
        code->setSelectionData(data.id, data.url);
}

// Checks the code, then the product's availability, then the customizations; the first check that
// fails decides the result. Nothing is selected or changed.
Selection::SelectionResult Selection::quickCodeSelectionAvailable(QuickCodeId const &code) const
{
    Configuration *const configuration = utils::loadedConfiguration(QuickCodeCheckSignature);
    if (!configuration)
        return SelectionResult::InvalidQuickCode;
    Product *const product = coreProductFromQuickCode(code);
    // The code's range decides what a missing product means. Code 10000 still belongs to the
    // quick-selection codes: without a product, or with one that is not in use, it is invalid.
    // Code 10005 asks for the snack with planogram number 5, and if there is none the answer is
    // that the product is not available.
    if (code.get() <= SnackCodeBase) {
        if (!product || !configuration->usedProducts().contains(product))
            return SelectionResult::InvalidQuickCode;
    } else if (!product) {
        return SelectionResult::ProductNotAvailable;
    }
    if (!product->isAvailable())
        return SelectionResult::ProductNotAvailable;
    if (quickselection::QuickSelectionManager const *const codes = quickSelection(configuration)) {
        // A single choice that cannot be applied fails the whole code, matching
        // setSelectionCustomizationsFromQuickCode(), which then applies none of them.
        for (auto const &choice : codes->customizationChoicesForQuickSelectionCode(static_cast<int>(code.get())))
            if (choice && !choice->isApplicable())
                return SelectionResult::CustomizationFailed;
    }
    return SelectionResult::Success;
}

// Selects the product alone; the code's customizations need their own call afterwards. An unknown
// code leaves the selection as it was, unlike an unknown identifier in setSelection(), which
// clears it.
void Selection::setSelectionFromQuickCode(QuickCodeId const &code)
{
    if (refusedWhileVending(Q_FUNC_INFO))
        return;
    if (Product *const product = coreProductFromQuickCode(code))
        setSelection(utils::idFromCore<kio::ProductDbId>(product->dbId()));
}

void Selection::setSelectionCustomizationsFromQuickCode(QuickCodeId const &code)
{
    Configuration *const configuration = utils::loadedConfiguration(QuickCodeCustomizationsSignature);
    if (!configuration || refusedWhileVending(QuickCodeCustomizationsSignature))
        return;
    Beverage *const beverage = selectedBeverage();
    quickselection::QuickSelectionManager const *const codes = quickSelection(configuration);
    // With a snack or nothing selected there is no beverage to customize, and the call ends
    // without a warning.
    if (!beverage || !codes)
        return;
    auto const choices = codes->customizationChoicesForQuickSelectionCode(static_cast<int>(code.get()));
    // A choice the machine cannot make now (a cup size in error) leaves the selection as it is, not half changed.
    for (auto const &choice : choices) {
        if (choice && !choice->isApplicable()) {
            warn(QuickCodeCustomizationsSignature,
                "A customization of the quick code cannot be applied. Operation canceled.");
            return;
        }
    }
    // The same recipe that selectionCustomizations() and getQuickCodeForSelection() read.
    Recipe *const recipe = utils::currentSelectionManager()->selectedCustomRecipe();
    for (auto const &choice : choices)
        if (choice)
            choice->applyCustomization(beverage, recipe);
}

// Returns code 0 for "no code": without a configuration, without a selected beverage, or when the
// current choice has no active code.
Selection::QuickCodeId Selection::getQuickCodeForSelection() const
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        // The source and line are those the assertion has always named.
        printAssertMsg("gCoreEnv->configuration()", "Configuration is not loaded. Abort.",
            "..\\..\\..\\src\\RadOrOvoviz\\src\\bridge\\interface\\selection", 191);
        return QuickCodeId(0u);
    }
    Beverage *const beverage = selectedBeverage();
    quickselection::QuickSelectionManager const *const codes = quickSelection(configuration);
    if (!beverage || !codes)
        return QuickCodeId(0u);
    // The lookup takes the beverage together with the customizations of the current recipe, so
    // changing a customization can lead to another code or to none.
    int const code = codes->quickSelectionCodeForProduct(beverage->dbId(),
        quickselection::QsProductCustomization::customizationsFromProduct(
            beverage, utils::currentSelectionManager()->selectedCustomRecipe()));
    if (code < 0) {
        warn(Q_FUNC_INFO, "The selected beverage has no active quick selection code");
        return QuickCodeId(0u);
    }
    return QuickCodeId(static_cast<std::uint32_t>(code));
}

bool Selection::quickSelectionAvailableForProduct(kio::ProductDbId id) const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    quickselection::QuickSelectionManager const *const codes = quickSelection(configuration);
    // A missing configuration gives a null manager and so false.
    return codes && codes->isBeverageActive(static_cast<int>(id.get()));
}

// Leaves the selection as it is; the call is only reported as not provided.
void Selection::updateSelectionRecipe()
{
    utils::warnNotProvided(Q_FUNC_INFO, "../../../src/RadOrOvoviz/src/bridge/interface/selection", 27);
}

// The three ways to fail or clear differ in what stays selected. No identifier clears the
// selection and returns true; an unknown identifier clears it and returns false; a known but
// unavailable product returns false and leaves the previous selection in place.
bool Selection::setSelection(nonstd::optional_lite::optional<kio::ProductDbId> id)
{
    UserSelectionManager *const manager = utils::currentSelectionManager();
    if (!manager || refusedWhileVending(Q_FUNC_INFO))
        return false;
    if (!id) {
        manager->resetSelectedProduct();
        return true;
    }
    Product *const product = coreProductByDbId(*id);
    if (!product) {
        manager->resetSelectedProduct();
        return false;
    }
    if (!product->isAvailable())
        return false;
    return selectRemotely(product);
}

// Differs from setSelection() in two ways: the old selection is dropped before the new product is
// looked up, so an unknown identifier leaves nothing selected, and availability is not tested here
// but left to the manager's answer in selectRemotely().
bool Selection::setSelectionUpdateUI(nonstd::optional_lite::optional<kio::ProductDbId> id)
{
    UserSelectionManager *const manager = utils::currentSelectionManager();
    if (!manager)
        return false;
    // Tested ahead of the general refusal because a running vend also shows the customer a
    // message, if there is a GUI. The other refusals return without it.
    if (Machine const *const present = utils::currentMachine(); present && present->isErogating()) {
        if (GuiManager *const gui = gGuiEnv ? gGuiEnv->guiManager() : nullptr)
            gui->displayCheckCupMessage();
        return false;
    }
    if (refusedWhileVending(Q_FUNC_INFO))
        return false;
    manager->resetSelectedProduct();
    if (!id)
        return true;
    Product *const product = coreProductByDbId(*id);
    if (!product)
        return false;
    return selectRemotely(product);
}

// Buys the selected product at once, or as soon as the manager stops waiting for a cup. A cup
// carrier that is not ready, no selected product or an unavailable one ends the call with nothing
// bought and nothing left waiting.
void Selection::startDelivery()
{
    UserSelectionManager *const manager = utils::currentSelectionManager();
    Machine *const present = utils::currentMachine();
    if (!manager || !present || !present->erogationManager()->isCupCarrierReady())
        return;
    if (!manager->isProductSelected() || !manager->selectedProduct()->isAvailable())
        return;
    // The selection cannot change during the reservation: asked again, the purchase is that of the reserved
    // product, as the customer screen asks again at each coin.
    if (refusedWhileVending(Q_FUNC_INFO, DuringReservation::Allowed))
        return;
    // Outside the waiting state no cup is awaited, so the purchase needs no handler.
    if (manager->currentState() != UserSelectionManager::WaitingForCupState) {
        manager->buySelectedProduct();
        return;
    }
    // One purchase waits for the cup, however often the start is asked.
    if (m_pendingDelivery && *m_pendingDelivery)
        return;
    // The handler must disconnect itself, but its connection exists only once connect() has
    // returned. The holder is therefore created first and shared by the handler and
    // m_pendingDelivery. After the disconnect the shared connection tests false, which lets a
    // later startDelivery() wait again without the member being cleared.
    auto connection = std::make_shared<QMetaObject::Connection>();
    m_pendingDelivery = connection;
    *connection = connect(
        manager, &UserSelectionManager::waitingForCupChanged, manager,
        [manager, connection] {
            // Disconnected before the purchase, so the handler runs once even if buying changes
            // the waiting state again. If the manager still waits at this signal, or the selection
            // is gone, the request lapses and has to be made again.
            QObject::disconnect(*connection);
            if (manager->currentState() != UserSelectionManager::WaitingForCupState && manager->isProductSelected())
                manager->buySelectedProduct();
        },
        Qt::DirectConnection);
}

bool Selection::waitingForCup() const
{
    UserSelectionManager const *const manager = utils::currentSelectionManager();
    return manager && manager->currentState() == UserSelectionManager::WaitingForCupState;
}

nonstd::optional_lite::optional<QString> Selection::resultMessage(SelectionResult result) const
{
    // Holds the untranslated source text. QT_TRANSLATE_NOOP only marks it for extraction; the
    // lookup happens at the end and must use the same context string, or no translation is found.
    char const *text = nullptr;
    switch (result) {
    case SelectionResult::SelectionFailed:
        text = QT_TRANSLATE_NOOP("bridge::interface::Selection", "Selection failed");
        break;
    case SelectionResult::CustomizationFailed:
        text = QT_TRANSLATE_NOOP("bridge::interface::Selection", "Setting customization failed");
        break;
    case SelectionResult::ProductNotAvailable:
        text = QT_TRANSLATE_NOOP("bridge::interface::Selection", "Product not available");
        break;
    case SelectionResult::InvalidQuickCode:
        text = QT_TRANSLATE_NOOP("bridge::interface::Selection", "Invalid quick code selection");
        break;
    // Success and any other value have no message.
    default:
        return nonstd::nullopt;
    }
    return QCoreApplication::translate("bridge::interface::Selection", text);
}

void Selection::onSelectionChanged(Product *product)
{
    // The old product's connections go first, while m_followedProduct still points to it:
    // disconnectPromotionBeverage() reads that member to find the beverage. Assigning the new
    // product earlier would leave the old beverage's price connected.
    if (m_followedProduct) {
        disconnect(m_followedProduct, nullptr, this, nullptr);
        disconnectPromotionBeverage();
    }
    m_followedProduct = product;
    // A null product only ends the following; selectionChanged() is emitted for a product alone.
    if (!product)
        return;
    connectPromotionBeverage();
    connect(product, &Product::priceChanged, this, &Selection::selectionPriceChanged);
    connect(product, &Product::discountsChanged, this, &Selection::selectionDiscountsChanged);
    emit selectionChanged();
}

void Selection::onUnavailableSelection(Product *product)
{
    if (product)
        emit unavailableSelection(utils::idFromCore<kio::ProductDbId>(product->dbId()));
}

Product *Selection::coreProductByDbId(kio::ProductDbId id) const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    return configuration ? configuration->product(static_cast<int>(id.get())) : nullptr;
}

// Splits the code range at SnackCodeBase: 10012 looks up the snack with planogram number 12, while
// 10000 and below go to the quick-selection manager. The strict comparison means that planogram
// number 0 is never asked for. Null stands for no configuration as well as for an unknown code.
Product *Selection::coreProductFromQuickCode(QuickCodeId const &code) const
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return nullptr;
    if (code.get() > SnackCodeBase)
        return configuration->snackFromPlanogramId(static_cast<int>(code.get() - SnackCodeBase));
    quickselection::QuickSelectionManager const *const codes = quickSelection(configuration);
    return codes ? codes->productForQuickSelectionCode(static_cast<int>(code.get())) : nullptr;
}

// A followed promotion also reports price changes of its first product when that is a beverage,
// since those come from another object than the promotion itself. For any other product this does
// nothing.
void Selection::connectPromotionBeverage()
{
    auto *const promotion = qobject_cast<Promotion *>(m_followedProduct.data());
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!promotion || !configuration || promotion->firstProductType() != Product::BeverageType)
        return;
    // The unique connection keeps a beverage that is already connected from reporting one price
    // change twice.
    if (Beverage *const beverage = configuration->beverageFromDbId(promotion->firstProductId()))
        connect(beverage, &Product::priceChanged, this, &Selection::selectionPriceChanged, Qt::UniqueConnection);
}

// Finds the beverage by the same conditions as connectPromotionBeverage(); the two have to change
// together, or a connection stays behind.
void Selection::disconnectPromotionBeverage()
{
    auto *const promotion = qobject_cast<Promotion *>(m_followedProduct.data());
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!promotion || !configuration || promotion->firstProductType() != Product::BeverageType)
        return;
    if (Beverage *const beverage = configuration->beverageFromDbId(promotion->firstProductId()))
        disconnect(beverage, &Product::priceChanged, this, &Selection::selectionPriceChanged);
}

bool Selection::refusedWhileVending(char const *signature, DuringReservation reservation) const
{
    // While payment waits for the credit the reserved product is the one being paid for.
    return utils::refusedWhileVending(signature, reservation == DuringReservation::Refused);
}

// The callers have already checked that the manager exists. Setting returns no result here, so the
// manager's selected product is read back to learn whether it took this one.
bool Selection::selectRemotely(Product *product)
{
    UserSelectionManager *const manager = utils::currentSelectionManager();
    manager->setSelectedProduct(product, UserSelectionManager::RemoteSelection { true });
    return manager->selectedProduct() == product;
}

} // namespace interface
} // namespace bridge
