// The catalogue's load and refresh points that the product, recipe and category operations fill in.
#include "BeveragesEditor.h"

#include "configuration/CupType.h"
#include "configuration/PhysicalMachine.h"
#include "datamodels/ListModel.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/NutritionalInformation.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/AbstractIngredient.h"

namespace {

// Collects the rows that are a T, in row order. Rows of another class or without an object are
// skipped, so a position in the result need not be the row number. The list is a snapshot and does
// not follow later changes of the model.
template <typename T> QList<T *> itemsOf(ListModel const *model)
{
    QList<T *> items;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (T *item = qobject_cast<T *>(model->at(row)))
            items.append(item);
    }
    return items;
}

// Uses deleteLater(), so the objects live on until control returns to the event loop, while the
// list drops its pointers at once. Null entries are allowed.
template <typename T> void releaseAll(QList<T *> &objects)
{
    for (T *object : qAsConst(objects)) {
        if (object)
            object->deleteLater();
    }
    objects.clear();
}

// The composed product joins the editor unchanged; the element no longer holds it.
void adopt(Product *product, QObject *editor, bool displayed)
{
    product->setParent(editor);
    product->setIsDisplayed(displayed);
    // Set last, so that whatever the calls above do to the status, the product starts as
    // unmodified.
    product->setStatus(DatabaseObject::NotModified);
}

} // namespace

// Loads the raw elements by product type, then composes each family from them. The order matters,
// since later families are given the results of earlier ones. The canisters must already be
// loaded, because the upselling items are composed from m_canisters.
bool BeveragesEditor::loadProductsAndRecipes()
{
    // The load functions append to the models, so a second run would double the rows.
    // unloadProductsAndRecipes() clears the flag for a new load.
    if (m_productsAndRecipesLoaded)
        return true;

    ConfigurationLoader::ProductElements elements
        = m_loader.loadProducts({ Product::UpsellingType, Product::SnackType, Product::CoffeeToGoType,
                                    Product::SpecialType, Product::BeverageType, Product::PromotionType },
            -1);
    QMap<int, NutritionalInformation *> informations = m_loader.loadNutritionalInformations();
    LinkRecipes links = m_loader.loadBeverageLinkRecipe();

    // Categories come first because the displayed flags are read from them. Playlists, recipes and
    // upselling items must exist before loadBeverages(), which hands all three to the loader.
    loadCategories();
    loadCanisterProducts();
    loadPlaylist();
    loadCupTypes();
    loadRecipes();
    loadPromotions(elements.value(Product::PromotionType), links);
    loadUpsellingProducts(elements.value(Product::UpsellingType));
    loadBeverages(elements.value(Product::BeverageType), links);
    loadSnacks(elements.value(Product::SnackType), informations, links);
    loadCoffeeToGoProducts(elements.value(Product::CoffeeToGoType), informations, links);
    loadSpecialProducts(elements.value(Product::SpecialType), links);
    // Needs both recipes and beverages in their models: it links the recipe steps first and judges
    // the beverages by them.
    updateBeveragesAvailable();
    setProductsAndRecipesLoaded(true);

    // The informations, links and elements serve only for composing and are freed here, so nothing
    // may point to them after this function.
    for (NutritionalInformation *information : qAsConst(informations))
        delete information;
    qDeleteAll(links);
    ConfigurationLoader::deleteProductElements(elements);
    return true;
}

// Empties the models, lists and categories, then clears the loaded flag so that the next
// loadProductsAndRecipes() runs in full. The canisters and their groups are not touched.
void BeveragesEditor::unloadProductsAndRecipes()
{
    m_beveragesModel->clear();
    m_snacksModel->clear();
    m_coffeeToGoModel->clear();
    m_upsellingModel->clear();
    m_specialProductsModel->clear();
    m_canisterProductManager->canisterProducts()->clear();
    m_promotionManager->promotionsModel()->clear();
    m_recipesModel->clear();
    m_beverageAndPromotionModel->clear();
    m_snackAndPromotionModel->clear();
    m_coffeeToGoAndPromotionModel->clear();
    m_availableForDisplayModel->clear();
    releaseAll(m_playlists);
    releaseAll(m_cupTypes);
    releaseAll(m_categories);
    // Only the pointers are dropped here; nothing is deleted through this list.
    m_displayedCategories.clear();
    if (m_defaultCategory)
        m_defaultCategory->deleteLater();
    m_defaultCategory = nullptr;
    forgetStoredDisplay();
    setProductsAndRecipesLoaded(false);
}

void BeveragesEditor::setProductsAndRecipesLoaded(bool loaded)
{
    // The signal goes out only on a real change, so repeated calls with the same value stay
    // silent.
    if (m_productsAndRecipesLoaded == loaded)
        return;
    m_productsAndRecipesLoaded = loaded;
    emit productsAndRecipesLoadedChanged();
}

// The customizations are loaded first because the recipes are built from them and from the
// physical machine.
void BeveragesEditor::loadRecipes()
{
    QList<RecipeCustomization *> const customizations = m_loader.loadCustomizations(this);
    QList<Recipe *> const recipes = m_loader.loadRecipes(customizations, physicalMachine());
    for (Recipe *recipe : recipes) {
        recipe->setParent(this);
        // As stored: the availability pass that follows keeps each recipe's status.
        recipe->setStatus(DatabaseObject::NotModified);
        m_recipesModel->appendRow(recipe);
    }
    for (RecipeCustomization *customization : customizations) {
        // A customization that still has the editor as parent was not taken over by a recipe and
        // is released; one with another parent is left to that parent.
        if (customization->parent() == this)
            customization->deleteLater();
    }
}

void BeveragesEditor::loadCanisterProducts()
{
    ListModel *model = m_canisterProductManager->canisterProducts();
    for (CanisterProduct *product : m_loader.loadCanisterProductsFromJson(-1)) {
        product->setParent(this);
        product->setStatus(DatabaseObject::NotModified);
        model->appendRow(product);
    }
}

void BeveragesEditor::loadPlaylist()
{
    // The old playlists are released before the new list replaces them, otherwise a repeated call
    // would lose track of them.
    releaseAll(m_playlists);
    m_playlists = m_loader.loadPlaylists(this);
    emit playlistsChanged();
}

void BeveragesEditor::loadPromotions(ProductElementList const &elements, LinkRecipes const &links)
{
    ListModel *model = m_promotionManager->promotionsModel();
    for (Promotion *promotion : m_loader.composePromotions(elements, links)) {
        // The displayed flag is read from the categories, so loadCategories() has to run before
        // this.
        adopt(promotion, this, displayedAtLoad(promotion->dbId()));
        model->appendRow(promotion);
    }
}

void BeveragesEditor::loadUpsellingProducts(ProductElementList const &elements)
{
    // These items are composed against the current m_canisters and, unlike the other families, get
    // no displayed flag here.
    for (AbstractUpsellingItem *item : m_loader.composeUpsellings(m_canisters, elements)) {
        item->setParent(this);
        item->setStatus(DatabaseObject::NotModified);
        m_upsellingModel->appendRow(item);
    }
}

void BeveragesEditor::loadBeverages(ProductElementList const &elements, LinkRecipes const &links)
{
    QList<Beverage *> const beverages
        = m_loader.composeBeverages(recipesList(), m_playlists, upsellingsList(), elements, links);
    // One insertion, so that the usage of the recipes is worked out once.
    QList<AbstractListItem *> rows;
    for (Beverage *beverage : beverages) {
        adopt(beverage, this, displayedAtLoad(beverage->dbId()));
        rows.append(beverage);
    }
    m_beveragesModel->appendRows(rows);
    // Has to follow both the adoption and the insertion: a recipe counts as used through the
    // displayed beverages found in the model.
    updateRecipesStates();
    emit categoriesChanged();
}

void BeveragesEditor::loadCoffeeToGoProducts(ProductElementList const &elements,
    QMap<int, NutritionalInformation *> const &informations, LinkRecipes const &links)
{
    for (CoffeeToGoProduct *product : m_loader.composeCoffeeToGoProducts(m_playlists, elements, informations, links)) {
        // Looks only at the displayed categories, whatever m_categoriesEnabled says, whereas
        // beverages, promotions and special products go through displayedAtLoad().
        adopt(product, this, isProductDisplayed(product->dbId()));
        m_coffeeToGoModel->appendRow(product);
    }
    // Ordering waits until all rows are in the model.
    orderCoffeeToGoProducts();
    emit categoriesChanged();
}

void BeveragesEditor::loadSpecialProducts(ProductElementList const &elements, LinkRecipes const &links)
{
    for (SpecialProduct *product : m_loader.composeSpecialProducts(elements, links, m_playlists)) {
        adopt(product, this, displayedAtLoad(product->dbId()));
        m_specialProductsModel->appendRow(product);
    }
    emit categoriesChanged();
}

// Despite its name it leaves the database status alone. It hides all beverages, snacks, coffee to
// go products, special products and promotions, so the flags have to be set again afterwards.
void BeveragesEditor::initializeProductsStatus()
{
    QList<Product *> products = itemsOf<Product>(m_beveragesModel);
    products += itemsOf<Product>(m_snacksModel);
    products += itemsOf<Product>(m_coffeeToGoModel);
    products += itemsOf<Product>(m_specialProductsModel);
    products += itemsOf<Product>(m_promotionManager->promotionsModel());
    // Only the displayed flags are worked out again: an unsaved edit stays unsaved.
    for (Product *product : qAsConst(products))
        product->setIsDisplayed(false);
}

QList<AbstractUpsellingItem *> BeveragesEditor::upsellingsList() const
{
    return itemsOf<AbstractUpsellingItem>(m_upsellingModel);
}

QList<Recipe *> BeveragesEditor::recipesList() const { return itemsOf<Recipe>(m_recipesModel); }

QList<Beverage *> BeveragesEditor::beveragesList() const { return itemsOf<Beverage>(m_beveragesModel); }

// True as soon as one displayed category lists the product; null entries are skipped.
bool BeveragesEditor::isProductDisplayed(int productId) const
{
    for (Category const *category : m_displayedCategories) {
        if (category && category->productsId().contains(productId))
            return true;
    }
    return false;
}

bool BeveragesEditor::isProductDisplayedInDefaultCategory(int productId) const
{
    // Without a default category no product counts as displayed.
    return m_defaultCategory && m_defaultCategory->productsId().contains(productId);
}

// With categories enabled, one of the displayed categories must list the product; otherwise the
// default category decides. A product 12 listed only in a default category that is not among the
// displayed ones is thus shown with categories off and hidden with them on.
bool BeveragesEditor::displayedAtLoad(int productId) const
{
    return m_categoriesEnabled ? isProductDisplayed(productId) : isProductDisplayedInDefaultCategory(productId);
}

// Clears the flag on all recipes, then sets it through the displayed beverages. If a displayed
// beverage uses recipe 1 and a hidden one uses recipe 2, only recipe 1 ends up as used.
void BeveragesEditor::updateRecipesStates()
{
    QList<Recipe *> const recipes = recipesList();
    for (Recipe *recipe : recipes)
        recipe->setIsUsed(false);
    for (Beverage *beverage : itemsOf<Beverage>(m_beveragesModel)) {
        if (beverage->isDisplayed() && beverage->recipe())
            beverage->recipe()->setIsUsed(true);
    }
}

// Links each recipe step to the current canisters and pumps, then works out which beverages are
// available. It has to run again whenever the canisters, pumps or recipes change, since the steps
// hold plain pointers to them.
void BeveragesEditor::updateBeveragesAvailable()
{
    // The canister links and the availability are worked out, not edited: every object keeps its status.
    PhysicalMachine *machine = physicalMachine();
    for (Recipe *recipe : recipesList()) {
        DatabaseObject::Status const status = recipe->status();
        for (AbstractPreparationStep *step : recipe->preparationStepsConst()) {
            if (!step)
                continue;
            // A water step has no canister to take its pump from, so the machine is asked directly
            // by the step's logical pump id.
            if (step->type() == AbstractPreparationStep::WaterOnlyPreparation) {
                step->setPump(machine->pump(step->pumpLogicalId()));
                continue;
            }
            for (AbstractIngredient *ingredient : step->ingredients()) {
                if (!ingredient)
                    continue;
                // The canister found by product is kept only if it also has the ingredient's
                // canister id; otherwise that id decides. For product 12 and canister id 3, with
                // product 12 sitting in canister 5, the ingredient gets the canister with logical
                // id 3, whatever it holds, or null if there is none.
                Canister *canister = canisterByProductId(ingredient->productId());
                if (!canister || canister->logicalId() != ingredient->canisterId())
                    canister = canisterByType(ingredient->canisterId());
                ingredient->setCanister(canister);
                if (!canister) {
                    // The step loses its pump, but the loop goes on: a later ingredient with a
                    // canister sets it again, so the last ingredient decides.
                    step->setPump(nullptr);
                    continue;
                }
                // Remembers whether the step ran on a cold pump, so that it stays on the cold pump
                // of the new canister and otherwise takes the main one. A step without a pump is
                // tested with id 0.
                InputsOutputs::LogicalPumpId const current
                    = step->pump() ? step->pumpLogicalId() : InputsOutputs::LogicalPumpId(0);
                step->setPump(
                    canister->pumpOfType(Machine::isColdId(current) ? Canister::ColdPump : Canister::MainPump));
            }
        }
        recipe->setStatus(status);
    }

    // Runs after the recipe loop, so that isValid() is asked with the new links in place.
    for (Beverage *beverage : itemsOf<Beverage>(m_beveragesModel)) {
        DatabaseObject::Status const status = beverage->status();
        Recipe const *recipe = beverage->recipe();
        // A recipe made here and not yet given steps does not make its beverage unavailable.
        bool const available
            = recipe && (recipe->isValid() || (recipe->dbId() < 0 && recipe->preparationStepsConst().isEmpty()));
        beverage->setIsAvailable(available);
        beverage->setStatus(status);
    }
}

namespace {

// A work list of the families' items, which stay owned by their own models.
void refill(ListModel *list, QList<ListModel const *> const &sources)
{
    // Must be the clearing that does not delete: the items belong to the source models and are
    // still shown there.
    list->clearNoDelete();
    QList<AbstractListItem *> items;
    for (ListModel const *source : sources) {
        for (int row = 0; row < source->rowCount(); ++row)
            items.append(source->at(row));
    }
    list->appendRows(items);
}

// Rows that are not a Product are skipped; the first row with the id wins.
Product *withId(ListModel const *model, int id)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        auto *product = qobject_cast<Product *>(model->at(row));
        if (product && product->dbId() == id)
            return product;
    }
    return nullptr;
}

} // namespace

// The list is built anew on each call but in the same model object, so a pointer from an earlier
// call shows the new content, and later changes of the sources appear only after another call.
ListModel *BeveragesEditor::beverageAndPromotions() const
{
    refill(m_beverageAndPromotionModel, { m_beveragesModel, m_promotionManager->promotionsModel() });
    return m_beverageAndPromotionModel;
}

ListModel *BeveragesEditor::snackAndPromotions() const
{
    refill(m_snackAndPromotionModel, { m_snacksModel, m_promotionManager->promotionsModel() });
    return m_snackAndPromotionModel;
}

ListModel *BeveragesEditor::coffeeToGoProductAndPromotions() const
{
    refill(m_coffeeToGoAndPromotionModel, { m_coffeeToGoModel, m_promotionManager->promotionsModel() });
    return m_coffeeToGoAndPromotionModel;
}

ListModel *BeveragesEditor::availableForDisplay() const
{
    // Calls beverageAndPromotions(), so that work list is refilled as a side effect. The result
    // holds beverages, then promotions, then special products.
    refill(m_availableForDisplayModel, { beverageAndPromotions(), m_specialProductsModel });
    return m_availableForDisplayModel;
}

// Searches beverages, then snacks, then coffee to go products. Special products and promotions are
// not searched, so their ids give null unless one of the three has the same id.
Product *BeveragesEditor::productFromId(int id) const
{
    for (ListModel const *model : { m_beveragesModel, m_snacksModel, m_coffeeToGoModel }) {
        if (Product *product = withId(model, id))
            return product;
    }
    return nullptr;
}

Beverage *BeveragesEditor::beverageById(int id) const
{
    // An unsaved beverage (-1) is never found by id.
    if (id < 0)
        return nullptr;
    return qobject_cast<Beverage *>(m_beveragesModel->find(id, Product::DbIdRole));
}

QStringList BeveragesEditor::readablePlaylists() const
{
    // The entry for no playlist takes index 0, so playlist n stands at n + 1, which
    // currentBeveragePlaylistToIndex() relies on.
    QStringList names { tr("nothing") };
    for (VideoPlaylist const *playlist : m_playlists)
        names.append(playlist ? playlist->name() : QString());
    return names;
}

QStringList BeveragesEditor::specialProductTypes() const
{
    return { SpecialProduct::specialProductTypeToString(SpecialProduct::DispenseJustCup) };
}

int BeveragesEditor::currentBeveragePlaylistToIndex() const
{
    if (!m_selectedBeverage)
        return 0;
    // indexOf() gives -1 for a playlist that is not in the list, which becomes 0, the "nothing"
    // entry of readablePlaylists(); the playlist at position 2 becomes 3.
    return m_playlists.indexOf(m_selectedBeverage->playlist()) + 1;
}

Summary BeveragesEditor::selectedProductsSummary() const
{
    // Without a selected category the summary is a limit of -1 and a count of 0; otherwise the
    // count is the number of rows now in m_productsForCategoryModel.
    if (!m_selectedCategory)
        return Summary(-1, 0);
    return Summary(m_selectedCategory->productsLimit(), m_productsForCategoryModel->rowCount());
}

