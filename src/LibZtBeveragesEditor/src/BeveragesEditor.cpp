/*
 * Builds the editor object, wires its signals and answers the simple questions that QML and other
 * classes ask of it. The constructor makes the models, cup units, canister groups and managers as
 * children, then connects them so that a change of beverages, wizard step, pumps or layout
 * triggers the matching refresh. setVisible() drives the life of the data: showing the editor
 * loads the catalogue, hiding it unloads it, and the destructor unloads once more. The list
 * getters give QML direct access to member lists, while the name getters build a fresh list at
 * each call. Selections are plain pointers, null when nothing is selected, and two of them are
 * kept by the promotion and canister product managers instead.
 */
#include "BeveragesEditor.h"

#include "preselection/Preselection.h"
#include "preselection/PreselectionRepo.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CupType.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLayout.h"
#include "machine/cups/CupUnit.h"
#include "media/VideoPlaylist.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/Category.h"
#include "product/ConfigurationLoadLogic.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ConfigurationLoadLogic.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/AbstractIngredient.h"
#include "settings/AbstractRecipeCustomizationFactory.h"
#include "settings/GuiSettings.h"

// Shares seven kinds with the Tamber list, but a position means the same in both only where the
// lists agree. Index 7 is NoCup in each, while index 6 is SyrupChoice here and CupSize there, so
// an index taken from one list must not be used in the other.
QList<RecipeCustomization::CustomizationType> const BeveragesEditor::customizationTemplateVeltMir {
    RecipeCustomization::CoffeeStrength, RecipeCustomization::Milk, RecipeCustomization::Sugar,
    RecipeCustomization::Chocolate, RecipeCustomization::CoffeeWaterQuantity,
    RecipeCustomization::InstantPowderStrength, RecipeCustomization::SyrupChoice, RecipeCustomization::NoCup,
    RecipeCustomization::CupType, RecipeCustomization::MilkFourSteps, RecipeCustomization::NoStirrer
};

// Eight kinds against eleven in the VeltMir list. CupSize appears only here, while SyrupChoice,
// CupType, MilkFourSteps and NoStirrer appear only there.
QList<RecipeCustomization::CustomizationType> const BeveragesEditor::customizationTemplateTamber {
    RecipeCustomization::CoffeeStrength, RecipeCustomization::Milk, RecipeCustomization::Sugar,
    RecipeCustomization::Chocolate, RecipeCustomization::CoffeeWaterQuantity,
    RecipeCustomization::InstantPowderStrength, RecipeCustomization::CupSize, RecipeCustomization::NoCup
};

namespace {

// The returned property keeps the pointer to the list and copies nothing, so the list has to be a
// member that lives as long as the owner. A local list would leave QML reading freed memory. It
// also needs a list that is not const, which is why the getters built on it are not const.
template <typename T> QQmlListProperty<T> listProperty(QObject *owner, QList<T *> *list)
{
    return QQmlListProperty<T>(owner, list);
}

} // namespace

// The order of the steps matters. The helper is settled first because physicalMachine() goes
// through it, and the models exist before their signals are connected.
BeveragesEditor::BeveragesEditor(AbstractPhysicalLayoutHelper *helper, QObject *parent)
    : QObject(parent)
    , m_ingredientDoseUnit(QStringLiteral("ml"))
    , m_waterDoseUnit(QStringLiteral("ml"))
    , m_physicalLayoutHelper(helper)
{
    // The editor keeps a helper that nobody holds, and makes its own when given none.
    if (!m_physicalLayoutHelper)
        m_physicalLayoutHelper = new AbstractPhysicalLayoutHelper(this);
    else if (!m_physicalLayoutHelper->parent())
        m_physicalLayoutHelper->setParent(this);

    m_embedded = true;
    // The models are children of the editor and are made once. The header exposes them to QML as
    // CONSTANT, so later code has to change their contents and keep the objects themselves.
    m_beverageAndPromotionModel = new ListModel(new Beverage, this);
    m_snackAndPromotionModel = new ListModel(new Snack, this);
    m_coffeeToGoAndPromotionModel = new ListModel(new CoffeeToGoProduct, this);
    m_beveragesModel = new ListModel(new Beverage, this);
    m_snacksModel = new ListModel(new Snack, this);
    m_coffeeToGoModel = new ListModel(new CoffeeToGoProduct, this);
    m_upsellingModel = new ListModel(new AbstractUpsellingItem, this);
    m_productsForCategoryModel = new ListModel(new Beverage, new Snack, new Promotion, new CoffeeToGoProduct, this);
    m_specialProductsModel = new ListModel(new SpecialProduct, this);
    m_availableForDisplayModel = new ListModel(new Beverage, new SpecialProduct, this);
    m_recipesModel = new ListModel(new Recipe, this);
    m_placeholderBeverage = new Beverage(this);
    m_promotionManager = new PromotionManager(this);
    // The cup unit is built without a parent and attached in a separate call, so the editor
    // deletes it along with its other children.
    m_cupUnit1 = new core::cups::CupUnit(1, nullptr);
    m_cupUnit1->setParent(this);
    m_cupUnit2 = new core::cups::CupUnit(2, nullptr);
    m_cupUnit2->setParent(this);
    // These five models only refer to their items. A beverage listed both here and in
    // m_beveragesModel must have a single owner, or it would be deleted twice when the models are
    // emptied.
    for (ListModel *combined : { m_beverageAndPromotionModel, m_snackAndPromotionModel, m_coffeeToGoAndPromotionModel,
             m_availableForDisplayModel, m_productsForCategoryModel })
        combined->ownsItems = false;

    // Data changes pass through a filter on the changed roles, while inserted or removed rows go
    // straight to updateRecipesStates(), since a beverage that comes or goes can change which
    // recipes are in use.
    connect(m_beveragesModel, &ListModel::dataChanged, this, &BeveragesEditor::onBeverageDataChanged);
    connect(m_beveragesModel, &ListModel::rowsRemoved, this, &BeveragesEditor::updateRecipesStates);
    connect(m_beveragesModel, &ListModel::rowsInserted, this, &BeveragesEditor::updateRecipesStates);
    // The ingredients list, the current step and the wizard mode lead to the same slot, so the
    // offered canisters are worked out again whichever of the three changes.
    connect(
        &m_stepWizardHelper, &StepWizardHelper::ingredientsListChanged, this, &BeveragesEditor::updateVisibleCanister);
    connect(&m_stepWizardHelper, &StepWizardHelper::stepChanged, this, &BeveragesEditor::updateVisibleCanister);
    connect(&m_stepWizardHelper, &StepWizardHelper::modeChanged, this, &BeveragesEditor::updateVisibleCanister);
    // Dereferences the layout helper, so it must come after the null check at the top. The bool
    // that loadPumps() returns is dropped when a signal calls it, and the same goes for
    // loadCanisters() below.
    connect(physicalMachine(), &PhysicalMachine::pumpsListChanged, this, &BeveragesEditor::loadPumps);
    connect(m_physicalLayoutHelper, &AbstractPhysicalLayoutHelper::physicalLayoutModifiedByUser, this,
        &BeveragesEditor::loadCanisters);

    canisterGroupsInit();
    // Without GUI settings the factory stays null, so code that uses it has to check first.
    if (GuiSettings *settings = guiSettings())
        m_recipeCustomizationFactory = settings->createRecipeCustomizationFactory();
    // canisterProducts() and selectedCanisterProduct() use this manager without a null check, so
    // neither may be called before this point.
    m_canisterProductManager = new CanisterProductManager(this);
    connect(this, &BeveragesEditor::cupTypesChanged, this, &BeveragesEditor::updateCupUnits);
    // productsLayoutsProperty() computes its list from the selected category, so a new selection
    // has to announce the layouts as changed too, or QML would keep showing those of the previous
    // category.
    connect(this, &BeveragesEditor::seletedCategoryChanged, this, &BeveragesEditor::productsLayoutsChanged);
    // sugarPreselection() reads from the repository at each call, so QML must be told to read
    // again once the repository's loaded state changes. Qt drops the connection when the editor is
    // destroyed.
    connect(PreselectionRepo::getInstance(), &PreselectionRepo::loadedChanged, this,
        &BeveragesEditor::sugarPreselectionChanged);
}

BeveragesEditor::~BeveragesEditor()
{
    // Cut before unload(), so that a cupTypesChanged emitted while the data is being released does
    // not make updateCupUnits() work on an editor that is going away.
    disconnect(this, &BeveragesEditor::cupTypesChanged, this, &BeveragesEditor::updateCupUnits);
    unload();
    // Queued deletion, as the placeholder may still be shown by a page.
    if (m_placeholderBeverage) {
        // As a child, the placeholder would be deleted at once by the QObject destructor. Taking
        // it out of the tree first is what lets the queued deletion happen later.
        m_placeholderBeverage->setParent(nullptr);
        m_placeholderBeverage->deleteLater();
    }
    // The factory is held by a plain pointer and is deleted here by hand, after unload() has run
    // with the factory still in place. Deleting a null pointer does nothing.
    delete m_recipeCustomizationFactory;
    m_recipeCustomizationFactory = nullptr;
    // Releases the entries while the two cup units still exist, since the units are children and
    // go only in the QObject destructor.
    m_cupUnitEntries.clear();
}

// Meant to run once for an editor, from the constructor. Another call would create six more
// groups, leave the earlier ones alive as children and connect the signals again, so that each
// change would be announced twice.
void BeveragesEditor::canisterGroupsInit()
{
    m_espressoGroup = new CanisterGroup(CanisterGroup::EspressoGroup, this);
    m_teaBrewerGroup = new CanisterGroup(CanisterGroup::TeaBrewerGroup, this);
    m_powderGroup = new CanisterGroup(CanisterGroup::PowderGroup, this);
    m_otherGroup = new CanisterGroup(CanisterGroup::OtherGroup, this);
    m_syrupGroup = new CanisterGroup(CanisterGroup::SyrupGroup, this);
    m_fakeGroup = new CanisterGroup(CanisterGroup::FakeGroup, this);
    // Forwards the common signal to the signal of each group. Emitting canisterGroupsChanged once
    // refreshes the six group properties, whereas a single group's signal does not travel back to
    // the common one.
    connect(this, &BeveragesEditor::canisterGroupsChanged, this, &BeveragesEditor::espressoGroupChanged);
    connect(this, &BeveragesEditor::canisterGroupsChanged, this, &BeveragesEditor::powderGroupChanged);
    connect(this, &BeveragesEditor::canisterGroupsChanged, this, &BeveragesEditor::otherGroupChanged);
    connect(this, &BeveragesEditor::canisterGroupsChanged, this, &BeveragesEditor::syrupGroupChanged);
    connect(this, &BeveragesEditor::canisterGroupsChanged, this, &BeveragesEditor::fakeGroupChanged);
    connect(this, &BeveragesEditor::canisterGroupsChanged, this, &BeveragesEditor::teaBrewerGroupChanged);
}

// The tea brewer group comes last here although it is created second, so code that relies on the
// order should take it from this list.
QList<CanisterGroup *> BeveragesEditor::canisterGroups() const
{
    return { m_espressoGroup, m_powderGroup, m_otherGroup, m_syrupGroup, m_fakeGroup, m_teaBrewerGroup };
}

// The new value is stored before the work starts and announced after it, so a receiver of
// visibleChanged finds the catalogue already loaded or released. The results of the two loading
// calls are not looked at: the signal is sent even when one of them fails.
void BeveragesEditor::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (visible) {
        // Drops pending layout changes before the products and recipes are loaded, so an edit left
        // from an earlier visit does not carry over.
        discardPhysicalLayout();
        loadProductsAndRecipes();
    } else {
        unload();
    }
    emit visibleChanged(visible);
}

void BeveragesEditor::setEmbedded(bool embedded)
{
    if (m_embedded == embedded)
        return;
    m_embedded = embedded;
    emit embeddedChanged();
}

// Answers whether the flag changed, not whether the configuration is open: setting true twice
// gives true, then false.
bool BeveragesEditor::setConfigurationOpened(bool opened)
{
    if (m_configurationOpened == opened)
        return false;
    m_configurationOpened = opened;
    emit configurationOpenedChanged();
    return true;
}

// An empty text clears the error without writing to the log. No signal is sent, so callers have to
// read lastError() themselves after an operation.
void BeveragesEditor::setLastError(QString const &error)
{
    m_lastError = error;
    if (!error.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << QStringLiteral("Editor error message to user: \"%1\"").arg(error);
    }
}

void BeveragesEditor::resetLastError() { m_lastError.clear(); }

ListModel *BeveragesEditor::canisterProducts() const { return m_canisterProductManager->canisterProducts(); }

ListModel *BeveragesEditor::promotions() const { return m_promotionManager->promotionsModel(); }

// Has the same six cases as selectedProductByType(), so a new product type needs an entry in both.
// Any other value gives null, which callers have to expect because the type arrives as a plain
// int.
ListModel *BeveragesEditor::listModelByType(int type) const
{
    switch (type) {
    case Product::BeverageType:
        return m_beveragesModel;
    case Product::SnackType:
        return m_snacksModel;
    case Product::SpecialType:
        return m_specialProductsModel;
    case Product::PromotionType:
        return m_promotionManager->promotionsModel();
    case Product::CoffeeToGoType:
        return m_coffeeToGoModel;
    case Product::UpsellingType:
        return m_upsellingModel;
    default:
        return nullptr;
    }
}

// Null can mean an unknown type as well as a known type with nothing selected; listModelByType()
// tells the two apart.
Product *BeveragesEditor::selectedProductByType(int type) const
{
    switch (type) {
    case Product::BeverageType:
        return m_selectedBeverage;
    case Product::SnackType:
        return m_selectedSnack;
    case Product::SpecialType:
        return m_selectedSpecialProduct;
    case Product::PromotionType:
        return m_promotionManager->selectedPromotion();
    case Product::CoffeeToGoType:
        return m_selectedCoffeeToGo;
    case Product::UpsellingType:
        return m_selectedUpselling;
    default:
        return nullptr;
    }
}

CanisterProduct *BeveragesEditor::selectedCanisterProduct() const
{
    return m_canisterProductManager->selectedCanisterProduct();
}

Promotion *BeveragesEditor::selectedPromotion() const { return m_promotionManager->selectedPromotion(); }

QStringList BeveragesEditor::canisterNames() const
{
    QStringList names;
    for (Canister const *canister : m_canisters)
        names.append(canister->name());
    return names;
}

QStringList BeveragesEditor::syrupCanisterNames() const
{
    QStringList names;
    for (Canister const *canister : m_canisters) {
        // Goes by the group the canister itself reports and does not consult m_syrupGroup.
        if (canister->canisterGroup() == Canister::SyrupGroup)
            names.append(canister->name());
    }
    return names;
}

// The position in the list equals the logical id, so the entry at index 3 is the text for id 3.
// This holds as long as the ids run without gaps from 0 up to CanisterCount.
QStringList BeveragesEditor::canisterTypes() const
{
    QStringList types;
    for (int id = 0; id < Canister::CanisterCount; ++id)
        types.append(Canister::LogicalIdToString(Canister::LogicalCanisterId(id)));
    return types;
}

// Null when the core environment is absent or has no configuration manager, for instance early in
// start-up.
ConfigurationGroup *BeveragesEditor::configurationGroup() const
{
    ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    return manager ? manager->configurationGroup() : nullptr;
}

Configuration *BeveragesEditor::configuration() const { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

QQmlListProperty<Pump> BeveragesEditor::pumpsProperty() { return listProperty(this, &m_pumps); }

QQmlListProperty<Pump> BeveragesEditor::pumpsSortedByMixerProperty()
{
    return listProperty(this, &m_pumpsSortedByMixer);
}

QQmlListProperty<VideoPlaylist> BeveragesEditor::playlistsProperty() { return listProperty(this, &m_playlists); }

QQmlListProperty<CupType> BeveragesEditor::cupTypeListProperty() { return listProperty(this, &m_cupTypes); }

// Runs parallel to cupTypeListProperty(): the name at index 2 belongs to the cup type at index 2,
// so a chosen index can be used in either.
QStringList BeveragesEditor::cupTypeNames() const
{
    QStringList names;
    for (CupType const *cupType : m_cupTypes)
        names.append(cupType->name());
    return names;
}

QQmlListProperty<Category> BeveragesEditor::beverageCategoriesProperty() { return listProperty(this, &m_categories); }

QQmlListProperty<Category> BeveragesEditor::displayedBeverageCategoriesProperty()
{
    return listProperty(this, &m_displayedCategories);
}

// Looks through the full category list, not just the displayed one.
bool BeveragesEditor::hasRootCategoryDisplayed() const
{
    return ConfigurationLoadLogic::checkForRootAndDisplayedCategory(m_categories);
}

QQmlListProperty<Snack> BeveragesEditor::orderedAvailableSnacksProperty()
{
    return listProperty(this, &m_orderedAvailableSnacks);
}

QQmlListProperty<CoffeeToGoProduct> BeveragesEditor::orderedAvailableCoffeeToGoProperty()
{
    return listProperty(this, &m_orderedAvailableCoffeeToGo);
}

// Without a core environment or a selected recipe the answer is an empty list, not an error.
QStringList BeveragesEditor::availableTest() const
{
    if (!gCoreEnv || !m_selectedRecipe)
        return {};
    return gCoreEnv->availableTest(m_selectedRecipe);
}

// The first match in list order wins, and null means that no category is of this type.
Category *BeveragesEditor::directSelectionCategory() const
{
    for (Category *category : m_categories) {
        if (category->categoryType() == Category::DirectSelection)
            return category;
    }
    return nullptr;
}

QVariantList BeveragesEditor::cupUnits() const
{
    return { QVariant::fromValue(m_cupUnit1), QVariant::fromValue(m_cupUnit2) };
}

QQmlListProperty<GuiLayout> BeveragesEditor::productsLayoutsProperty()
{
    // The list is computed afresh at each read and stored in the member first, because the
    // property points at the list. A property handed out earlier therefore shows the new content
    // too.
    m_productsLayouts = productsLayouts(m_selectedCategory);
    return listProperty(this, &m_productsLayouts);
}

Preselection *BeveragesEditor::sugarPreselection() const
{
    return PreselectionRepo::getInstance()->preselection(RecipeCustomization::Sugar);
}

// Only resets pointers: nothing is deleted and no signal is sent, so the caller has to announce
// the change. The selected promotion and canister product are kept by their managers and stay as
// they are.
void BeveragesEditor::clearSelections()
{
    m_selectedBeverage = nullptr;
    m_selectedSnack = nullptr;
    m_selectedCoffeeToGo = nullptr;
    m_selectedSpecialProduct = nullptr;
    m_selectedUpselling = nullptr;
    m_selectedCategory = nullptr;
    m_selectedRecipe = nullptr;
    m_selectedStep = nullptr;
    m_selectedCupType = nullptr;
}

// Reacts only to roles that bear on the use of recipes. A change of IsAvailableRole leads to a
// recalculation, while a change that reports just a name does not. The changed row range is
// ignored, as updateRecipesStates() takes no range.
void BeveragesEditor::onBeverageDataChanged(QModelIndex const &, QModelIndex const &, QVector<int> const &roles)
{
    if (roles.contains(Beverage::RecipeRole) || roles.contains(Product::IsDisplayedRole)
        || roles.contains(Product::IsAvailableRole))
        updateRecipesStates();
}
