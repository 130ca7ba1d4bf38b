// The catalogue in memory: recipes, ingredients, products of every kind, canister products, customisations
// and upselling items, their lookups and their saves.
#include "configuration/Configuration.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/AbstractUpsellingItem.h"
#include "product/CanisterProduct.h"
#include "product/NutritionalInformation.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

namespace {

// The list keeps the order of the source and skips null entries. The cast is unchecked, so Kind
// must be the class that goes with the given type value; a wrong pairing would compile and then
// misread the object.
template <typename Kind> QList<Kind *> productsOfType(QList<Product *> const &products, Product::ProductType type)
{
    QList<Kind *> found;
    for (Product *product : products) {
        if (product && product->productType() == type)
            found.append(static_cast<Kind *>(product));
    }
    return found;
}

// On duplicate ids the earliest entry wins, so list order decides. An id that is not found gives
// nullptr, which callers have to expect.
template <typename Kind> Kind *firstWithDbId(QList<Kind *> const &objects, int id)
{
    for (Kind *object : objects) {
        if (object && object->dbId() == id)
            return object;
    }
    return nullptr;
}

// The list is empty at once, but the objects live until control returns to the event loop, so code
// further up the call stack that still holds one of them can finish with it.
template <typename Kind> void releaseLater(QList<Kind *> &objects)
{
    for (Kind *object : qAsConst(objects)) {
        if (object)
            object->deleteLater();
    }
    objects.clear();
}

// A type without rows gives an empty list. The elements stay the property of rows, and
// loadProducts frees them at its end.
QList<ConfigurationLoader::ProductElement *> rowsOfType(
    ConfigurationLoader::ProductElements const &rows, Product::ProductType type)
{
    return rows.value(type);
}

// An object that already has a parent keeps it. releaseProducts builds on this: a product whose
// parent is the configuration belongs to the catalogue, and one with another parent or none does
// not.
template <typename Kind> void adopt(QList<Kind *> const &objects, QObject *parent)
{
    for (Kind *object : objects) {
        if (object && !object->parent())
            object->setParent(parent);
    }
}

// Undoes Configuration::connectProductPrices.
void disconnectProductPrices(Product *product)
{
    if (UserSelectionManager *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr)
        QObject::disconnect(
            product, &Product::priceChanged, selection, &UserSelectionManager::updatePaymentInformation);
    // The null signal and null slot act as wildcards, so this one call covers the four payment
    // signals that connectProductPrices ties to the product.
    if (Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr)
        QObject::disconnect(payment, nullptr, product, nullptr);
    if (Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
        QObject::disconnect(machine, nullptr, product, nullptr);
}

} // namespace

ListModel *Configuration::catalogueModel(AbstractListItem *prototype, QObject *parent)
{
    auto *model = new ListModel(prototype, parent);
    // The rows are objects that Configuration keeps in its own lists and frees from there, so the
    // model must not count them as its own.
    model->ownsItems = false;
    return model;
}

// ---- Recipes ----

void Configuration::deleteUnclaimedSteps(QList<AbstractPreparationStep *> &steps)
{
    // The steps are deleted at once, not through the event loop, so this has to come after the
    // last fill that may still claim one of them.
    qDeleteAll(steps);
    steps.clear();
}

// The steps of all recipes are loaded in one go and given their ingredients first; each recipe
// then picks its own by step id. Listeners hear of the change once, when every recipe is filled.
bool Configuration::loadRecipes()
{
    unloadRecipes();
    QList<AbstractPreparationStep *> steps = m_loader.loadPreparationSteps(&m_physicalMachine);
    m_loader.fillIngredientInSteps(steps, m_physicalMachine);
    m_recipes = m_loader.loadRecipes();
    adopt(m_recipes, this);
    // Both lists start with the same pointers: steps remains the full set to look up in, while
    // unclaimed ends as those no recipe took. With steps 1, 2 and 3 and recipes that use 1 and 3,
    // step 2 is left over and deleted below.
    QList<AbstractPreparationStep *> unclaimed = steps;
    for (Recipe *recipe : qAsConst(m_recipes)) {
        QMap<int, int> ids = m_loader.getRecipeStepIds(recipe->dbId());
        ConfigurationLoader::fillRecipe(recipe, ids, steps, unclaimed);
    }
    deleteUnclaimedSteps(unclaimed);
    emit recipesChanged(m_recipes);
    return true;
}

// No signal is sent here; loadRecipes announces the new list itself after the reload.
void Configuration::unloadRecipes() { releaseLater(m_recipes); }

// Rebuilds the steps inside the existing object, so pointers to the recipe held elsewhere stay
// valid. A null recipe counts as nothing to do: the result is true and no signal goes out.
bool Configuration::reloadRecipeSteps(Recipe *recipe)
{
    if (!recipe)
        return true;
    // Removing index 0 each time moves the next step to the front. Without the break, a refused
    // deletion would leave the list non-empty and the loop would never end.
    while (!recipe->preparationStepsConst().isEmpty()) {
        if (!recipe->deletePreparationStepAt(0))
            break;
    }
    // The loader takes no recipe here, so the steps of all recipes are created anew. The ids of
    // this recipe select the ones it needs, and the others are deleted as unclaimed.
    QList<AbstractPreparationStep *> steps = m_loader.loadPreparationSteps(&m_physicalMachine);
    m_loader.fillIngredientInSteps(steps, m_physicalMachine);
    QList<AbstractPreparationStep *> unclaimed = steps;
    QMap<int, int> ids = m_loader.getRecipeStepIds(recipe->dbId());
    ConfigurationLoader::fillRecipe(recipe, ids, steps, unclaimed);
    deleteUnclaimedSteps(unclaimed);
    emit recipesChanged(m_recipes);
    return true;
}

// The recipe is not listed by this call. A caller who wants it in the catalogue passes it on to
// appendLoadedRecipe.
Recipe *Configuration::loadAndFillRecipe(int recipeId)
{
    return m_loader.loadAndFillRecipe(recipeId, &m_physicalMachine);
}

void Configuration::appendLoadedRecipe(Recipe *recipe)
{
    if (!recipe)
        return;
    // The configuration becomes the parent whatever the recipe had before, unlike in adopt. An
    // older recipe with the same id should be taken out first through removeLoadedRecipe, because
    // recipe(id) returns the first match.
    recipe->setParent(this);
    m_recipes.append(recipe);
    emit recipesChanged(m_recipes);
}

// Only unlists the recipe: it is not deleted and its parent is unchanged, so ending its life early
// is up to the caller. The signal goes out even if the recipe was not in the list.
void Configuration::removeLoadedRecipe(Recipe *recipe)
{
    m_recipes.removeAll(recipe);
    emit recipesChanged(m_recipes);
}

void Configuration::reloadPossibleFailureForRecipe()
{
    for (Recipe *recipe : qAsConst(m_recipes))
        recipe->updatePossibleFailures();
}

Recipe *Configuration::recipe(int id) { return firstWithDbId(m_recipes, id); }

// ---- Ingredients ----

bool Configuration::loadIngredients()
{
    m_ingredients.clear();
    QMap<int, QList<AbstractIngredient *>> const loaded = m_loader.loadIngredients(&m_physicalMachine);
    // The groups are flattened into one list, in ascending order of their map key.
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) {
        for (AbstractIngredient *ingredient : it.value()) {
            if (!ingredient)
                continue;
            // The canister holding the product is taken only if its logical id is the one the
            // ingredient names; otherwise the canister with that logical id is used. Say the
            // ingredient names canister 2 but its product is found in canister 3: the ids differ,
            // so canister 2 is set. If neither lookup succeeds, no canister is set here, yet the
            // ingredient is still listed.
            Canister *holder = m_physicalMachine.canisterByProductId(ingredient->productId());
            if (holder && holder->logicalId() == ingredient->canisterId())
                ingredient->setCanister(holder);
            else if (Canister *own = m_physicalMachine.canisterByType(ingredient->canisterId()))
                ingredient->setCanister(own);
            m_ingredients.append(ingredient);
        }
    }
    return true;
}

// ---- Customisations and upsellings ----

bool Configuration::loadCustomizations()
{
    // This is a second set of step objects, separate from the one loadRecipes handed out. The
    // recipes must be loaded before this call, since with an empty m_recipes no step is claimed
    // and the whole set is thrown away.
    QList<AbstractPreparationStep *> const steps = m_loader.loadPreparationSteps(&m_physicalMachine);
    QList<AbstractPreparationStep *> unclaimed = steps;
    for (Recipe *recipe : qAsConst(m_recipes))
        m_loader.fillCustomizationInRecipe(recipe, steps, unclaimed);
    emit customizationsChanged();
    deleteUnclaimedSteps(unclaimed);
    return true;
}

// Gathers the customisations of all recipes into one list; the objects remain those of the
// recipes. Without a core environment or a machine the sensor counts as inactive, and nothing is
// left out.
QList<RecipeCustomization *> Configuration::allCustomizations() const
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    bool const cupSensor = machine && machine->cupSensorActive();
    QList<RecipeCustomization *> result;
    for (Recipe const *recipe : m_recipes) {
        for (RecipeCustomization *customization : recipe->customizations()) {
            bool const cupChoice = customization->type() == RecipeCustomization::CupSize
                || customization->type() == RecipeCustomization::NoCup
                || customization->type() == RecipeCustomization::CupType;
            // With an active cup sensor the three cup choices are dropped and other types pass. A
            // recipe with a CupSize and one customisation of another kind then adds just the
            // latter.
            if (!(cupChoice && cupSensor))
                result.append(customization);
        }
    }
    return result;
}

bool Configuration::saveCustomization(RecipeCustomization *customization, int recipeId)
{
    if (!customization) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << "bool Configuration::saveCustomization(RecipeCustomization*, int)"
            << "pProduct is NULL !";
        return false;
    }
    return m_loader.saveCustomization(customization, recipeId);
}

bool Configuration::deleteCustomization(int recipeId, int customizationId)
{
    // The link and the row go together or stay together.
    bool const ownTransaction = !m_loader.sharedTransactionActive();
    // If a caller has already opened a shared transaction, this method neither starts nor finishes
    // one. The outer caller then decides the outcome and has to take a false result from here into
    // account.
    if (ownTransaction)
        m_loader.startSharedTransaction();
    // The link is removed first, and if that fails the row is not touched, because && stops at the
    // first false.
    bool deleted = m_loader.removeCustomizationFromRecipe(recipeId, customizationId)
        && m_loader.deleteCustomization(customizationId);
    // The flag tells the transaction whether both steps worked. The value that comes back replaces
    // it, so a failure while finishing also reaches the caller and the log.
    if (ownTransaction)
        deleted = m_loader.finishSharedTransaction(deleted);
    if (!deleted) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Failed to delete customization" << customizationId << "of recipe" << recipeId;
    }
    return deleted;
}

bool Configuration::saveAdjustment(AbstractCustomizationAdjustment *adjustment, int customizationId)
{
    return m_loader.saveCustomizationAdjustment(adjustment, customizationId);
}

bool Configuration::deleteAdjustment(int adjustmentId) { return m_loader.deleteAdjustment(adjustmentId); }

void Configuration::loadUpsellings(ConfigurationLoader::ProductElements const &rows)
{
    // The model is emptied before its items are released, so it never shows rows that are about to
    // be deleted.
    m_pAvailableUpsellings->clearNoDelete();
    // On a reload through loadProducts, releaseProducts has already scheduled these same items for
    // deletion, as they are listed in m_products too. A repeated deleteLater is harmless while the
    // object still exists, so control must not return to the event loop between the two calls.
    releaseLater(m_upsellingItems);
    m_upsellingItems = m_loader.composeUpsellings(
        m_physicalMachine.canistersByLogicalId(), rowsOfType(rows, Product::UpsellingType));
    adopt(m_upsellingItems, this);
    for (AbstractUpsellingItem *item : qAsConst(m_upsellingItems)) {
        m_pAvailableUpsellings->appendRow(item);
        m_products.append(item);
    }
}

// Reads m_products and not m_upsellingItems, so an upselling item added later through
// appendLoadedProduct is found as well.
QList<AbstractUpsellingItem *> Configuration::upsellings() const
{
    return productsOfType<AbstractUpsellingItem>(m_products, Product::UpsellingType);
}

// ---- Products ----

void Configuration::releaseProducts()
{
    for (Product *product : qAsConst(m_products)) {
        if (!product)
            continue;
        if (product->parent() != this) {
            // A caller's product (addProduct) is only unlisted: its life and its own connections stay the caller's.
            disconnectProductPrices(product);
            continue;
        }
        // Cuts everything connected to the product's own signals, so in the time before its
        // deferred deletion it can no longer trigger a payment update. Connections in which it is
        // the receiver end with the object itself.
        QObject::disconnect(product, nullptr, nullptr, nullptr);
        product->deleteLater();
    }
    m_products.clear();
}

// Replaces the whole product list: old products go, rows are read once, each kind is composed from
// its share of them, and then prices, categories and usability are set up. The result is that of
// the category load alone; if it is false, the new products are still listed but no change signal
// for them is sent.
bool Configuration::loadProducts()
{
    releaseProducts();
    ConfigurationLoader::ProductElements rows
        = m_loader.loadProducts({ Product::UpsellingType, Product::SnackType, Product::CoffeeToGoType,
                                    Product::SpecialType, Product::BeverageType, Product::PromotionType },
            -1);
    // Both maps live only for this call and are freed at its end along with rows, so nothing built
    // from them may keep a pointer into them.
    QMap<int, NutritionalInformation *> nutritionalInformations = m_loader.loadNutritionalInformations();
    QMap<int, Product::BeverageLinkRecipe *> beverageLinks = m_loader.loadBeverageLinkRecipe();

    // Upselling items and coffee-to-go products have to come before the beverages: composing
    // beverages reads m_upsellingItems, and the default lid is looked up among the coffee-to-go
    // products.
    loadUpsellings(rows);
    QList<CoffeeToGoProduct *> const coffeeToGo = loadCTG(rows, nutritionalInformations, beverageLinks);
    QList<Snack *> const snacks = loadSnacks(rows, nutritionalInformations, beverageLinks);
    QList<SpecialProduct *> const specials = loadSpecialProducts(rows, beverageLinks);
    QList<Beverage *> const beverages = loadBeverages(rows, beverageLinks, coffeeToGo);
    QList<Promotion *> const promotions = loadPromotions(rows, beverageLinks);
    // The load methods for the other kinds only append, so this is where their products get the
    // configuration as parent. Without it the next releaseProducts would treat them as belonging
    // to a caller and merely unlist them.
    adopt(m_products, this);

    HardwareSettings const *hardware = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    bool const tamber = gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber;
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    // On this model a cup change goes to the payment once, and its priceUpdateRequested signal
    // then reaches each product through connectProductPrices. The unique connection keeps repeated
    // loads from adding further links.
    if (hardware && hardware->hasOwnCupDiscount() && tamber && machine && payment)
        connect(machine, &Machine::cupPositionOkChanged, payment, &Payment::priceUpdateRequested, Qt::UniqueConnection);
    for (Product *product : qAsConst(m_products))
        connectProductPrices(product);

    // Has to follow the product load, because each category is handed m_products when it is
    // created.
    bool const categoriesLoaded = loadBeverageCategories();
    if (!categoriesLoaded) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << "bool Configuration::loadProducts()"
                                                                << "Failed to load beverages categories";
    } else {
        // Usability and quick selection are brought up to date before any signal, so listeners
        // that read back from the configuration see the finished state. The signals for the single
        // kinds precede the general one.
        updateProductUsability();
        loadQuickSelectionData();
        emit beveragesChanged(beverages);
        emit snacksChanged(snacks);
        emit coffeeToGoProductsChanged(coffeeToGo);
        emit specialProductChanged(specials);
        emit promotionsChanged(promotions);
        emit productsChanged(m_products);
    }

    // Reached with and without categories, so the temporary rows and maps are freed on either
    // path.
    qDeleteAll(nutritionalInformations);
    qDeleteAll(beverageLinks);
    ConfigurationLoader::deleteProductElements(rows);
    return categoriesLoaded;
}

// Links signals to a signal: a change of currency, say, makes the product emit priceChanged, which
// in turn makes the user selection update its payment information. Unique connections allow the
// method to run again for the same product without doubling the updates.
void Configuration::connectProductPrices(Product *product)
{
    UserSelectionManager *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (selection)
        connect(product, &Product::priceChanged, selection, &UserSelectionManager::updatePaymentInformation,
            Qt::UniqueConnection);
    if (payment) {
        connect(payment, &Payment::beveragePriceDeviceChanged, product, &Product::priceChanged, Qt::UniqueConnection);
        connect(payment, &Payment::priceUpdateRequested, product, &Product::priceChanged, Qt::UniqueConnection);
        connect(payment, &Payment::currencyChanged, product, &Product::priceChanged, Qt::UniqueConnection);
    }
    if (machine) {
        connect(machine, &Machine::paymentTimeBandChanged, product, &Product::priceChanged, Qt::UniqueConnection);
        HardwareSettings const *hardware = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
        bool const tamber = gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber;
        // Snacks do not react to the cup. Tamber is left out because loadProducts routes its cup
        // changes through the payment; a direct link as well would announce each change twice.
        if (hardware && hardware->hasOwnCupDiscount() && product->productType() != Product::SnackType && !tamber)
            connect(machine, &Machine::cupPositionOkChanged, product, &Product::priceChanged, Qt::UniqueConnection);
    }
    if (payment)
        connect(payment, &Payment::generalProtocolChanged, product, &Product::priceChanged, Qt::UniqueConnection);
}

// The containers are passed by value, but their elements are pointers, so the copies refer to the
// same objects and must not free them. The returned list serves loadBeverages and the change
// signal.
QList<CoffeeToGoProduct *> Configuration::loadCTG(ConfigurationLoader::ProductElements rows,
    QMap<int, NutritionalInformation *> nutritionalInformations, QMap<int, Product::BeverageLinkRecipe *> beverageLinks)
{
    QList<CoffeeToGoProduct *> const products = m_loader.composeCoffeeToGoProducts(
        m_playlists, rowsOfType(rows, Product::CoffeeToGoType), nutritionalInformations, beverageLinks);
    for (CoffeeToGoProduct *product : products)
        m_products.append(product);
    return products;
}

QList<Snack *> Configuration::loadSnacks(ConfigurationLoader::ProductElements rows,
    QMap<int, NutritionalInformation *> nutritionalInformations, QMap<int, Product::BeverageLinkRecipe *> beverageLinks)
{
    QList<Snack *> const products = m_loader.composeSnacks(
        m_playlists, rowsOfType(rows, Product::SnackType), nutritionalInformations, beverageLinks);
    for (Snack *product : products)
        m_products.append(product);
    return products;
}

QList<SpecialProduct *> Configuration::loadSpecialProducts(
    ConfigurationLoader::ProductElements rows, QMap<int, Product::BeverageLinkRecipe *> beverageLinks)
{
    QList<SpecialProduct *> const products
        = m_loader.composeSpecialProducts(rowsOfType(rows, Product::SpecialType), beverageLinks, m_playlists);
    for (SpecialProduct *product : products)
        m_products.append(product);
    return products;
}

QList<Beverage *> Configuration::loadBeverages(ConfigurationLoader::ProductElements rows,
    QMap<int, Product::BeverageLinkRecipe *> beverageLinks, QList<CoffeeToGoProduct *> coffeeToGoProducts)
{
    QList<Beverage *> const beverages = m_loader.composeBeverages(
        m_recipes, m_playlists, m_upsellingItems, rowsOfType(rows, Product::BeverageType), beverageLinks);
    // The first default lid in the list applies to all beverages. With lids 4 (another type), 9
    // and 12 (both default), each beverage gets lid id 9; without a default lid the composed value
    // stays.
    CoffeeToGoProduct const *defaultLid = nullptr;
    for (CoffeeToGoProduct const *product : qAsConst(coffeeToGoProducts)) {
        if (product && product->isLid() && product->lidType() == CoffeeToGoProduct::DefaultLid) {
            defaultLid = product;
            break;
        }
    }
    for (Beverage *beverage : beverages) {
        if (defaultLid)
            beverage->setLidId(defaultLid->dbId());
        m_products.append(beverage);
    }
    return beverages;
}

QList<Promotion *> Configuration::loadPromotions(
    ConfigurationLoader::ProductElements rows, QMap<int, Product::BeverageLinkRecipe *> beverageLinks)
{
    QList<Promotion *> const products
        = m_loader.composePromotions(rowsOfType(rows, Product::PromotionType), beverageLinks);
    for (Promotion *product : products)
        m_products.append(product);
    return products;
}

// Canister products are kept in a list of their own and never enter m_products, so product(id)
// does not find them.
bool Configuration::loadCanisterProducts()
{
    unloadCanisterProducts();
    m_canisterProducts = m_loader.loadCanisterProductsFromJson(-1);
    adopt(m_canisterProducts, this);
    emit canisterProductsChanged(m_canisterProducts);
    return true;
}

void Configuration::unloadCanisterProducts() { releaseLater(m_canisterProducts); }

// Composes the beverage from the recipes, playlists and upselling items now in memory, so these
// have to be loaded first. The result is not listed until it is given to appendLoadedProduct.
Product *Configuration::loadBeverage(int productId)
{
    return m_loader.loadBeverage(m_recipes, m_playlists, m_upsellingItems, productId);
}

void Configuration::appendLoadedProduct(Product *product)
{
    if (!product)
        return;
    // Loaded here, it goes with the catalogue as the other loaded products do.
    if (!product->parent())
        product->setParent(this);
    // The append must come before the switch, as the getters used there filter m_products and
    // would otherwise announce lists without the new product.
    m_products.append(product);
    switch (product->productType()) {
    case Product::BeverageType:
        orderAvailableBeverages();
        emit beveragesChanged(beverages());
        break;
    case Product::SnackType:
        orderAvailableSnacks();
        emit snacksChanged(snacks());
        break;
    case Product::SpecialType:
        emit specialProductChanged(specialproducts());
        break;
    case Product::PromotionType:
        emit promotionsChanged(promotions());
        break;
    case Product::CoffeeToGoType:
        emit coffeeToGoProductsChanged(coffeeToGoProducts());
        break;
    // An upselling item ends up here too, so for it only the general productsChanged signal is
    // sent.
    default:
        break;
    }
    emit productsChanged(m_products);
}

// ---- Lookups ----

QList<Beverage *> Configuration::beverages() const
{
    // The list is built anew on each call by walking all products. Changing it does not alter the
    // catalogue, and a loop should fetch it once.
    return productsOfType<Beverage>(m_products, Product::BeverageType);
}
QList<Snack *> Configuration::snacks() const { return productsOfType<Snack>(m_products, Product::SnackType); }
QList<SpecialProduct *> Configuration::specialproducts() const
{
    return productsOfType<SpecialProduct>(m_products, Product::SpecialType);
}
QList<Promotion *> Configuration::promotions() const
{
    return productsOfType<Promotion>(m_products, Product::PromotionType);
}
QList<CoffeeToGoProduct *> Configuration::coffeeToGoProducts() const
{
    return productsOfType<CoffeeToGoProduct>(m_products, Product::CoffeeToGoType);
}

Product *Configuration::product(int id) const { return firstWithDbId(m_products, id); }
Product *Configuration::productFromDbId(int id) const { return firstWithDbId(m_products, id); }

// If several products share a number, the first in m_products wins. After loadProducts that order
// is upselling items, coffee-to-go, snacks, specials, beverages, promotions.
Product *Configuration::productFromSelectionNumber(int selectionNumber) const
{
    for (Product *product : m_products) {
        if (product && product->selectionNumber() == selectionNumber)
            return product;
    }
    return nullptr;
}

Product *Configuration::productFromItemNumber(int itemNumber) const
{
    // -1 stands for no number (an upselling item has none of its own): it names no product.
    if (itemNumber < 0)
        return nullptr;
    // Searches m_usedProducts and not the full catalogue, so a product that is merely loaded is
    // not found by its item number.
    for (Product *product : m_usedProducts) {
        if (product && product->itemNumber() == itemNumber)
            return product;
    }
    return nullptr;
}

Snack *Configuration::snackFromPlanogramId(int planogramId) const
{
    // Only available snacks are searched; one that is listed in m_products alone gives nullptr.
    for (Snack *snack : m_availableSnacks) {
        if (snack && snack->planogramId() == planogramId)
            return snack;
    }
    return nullptr;
}

// Filters by type before comparing ids, so the id of a snack gives nullptr here although
// product(id) would return the snack.
Beverage *Configuration::beverage(int id) const { return firstWithDbId(beverages(), id); }
Snack *Configuration::snack(int id) const { return firstWithDbId(snacks(), id); }
CoffeeToGoProduct *Configuration::coffeeToGo(int id) const { return firstWithDbId(coffeeToGoProducts(), id); }
SpecialProduct *Configuration::specialProduct(int id) const { return firstWithDbId(specialproducts(), id); }
Promotion *Configuration::promotion(int id) const { return firstWithDbId(promotions(), id); }

// The index counts beverages only and is no position in m_products. With snack 3, beverage 8 and
// beverage 5 in that order, id 5 has index 1.
int Configuration::beverageIndex(int id)
{
    QList<Beverage *> const list = beverages();
    for (int index = 0; index < list.size(); ++index) {
        if (list.at(index)->dbId() == id)
            return index;
    }
    return -1;
}

Beverage *Configuration::beverageFromDbId(int id) const
{
    Product *found = firstWithDbId(m_products, id);
    if (!found)
        return nullptr;
    if (found->productType() == Product::BeverageType)
        return static_cast<Beverage *>(found);
    // A promotion stands for the first of its menu entries that is a beverage. If promotion 20
    // lists ids 3 (a snack) and 8 (a beverage), the lookup of 3 gives nothing and beverage 8 is
    // returned. A promotion without a beverage gives nullptr.
    if (found->productType() == Product::PromotionType) {
        for (int menuId : found->menuIds(true)) {
            if (Beverage *beverage = this->beverage(menuId))
                return beverage;
        }
    }
    return nullptr;
}

Pump *Configuration::pump(InputsOutputs::LogicalPumpId id) const { return m_physicalMachine.pump(id); }

QList<Canister *> Configuration::canisters() const { return m_physicalMachine.canistersByLogicalId(); }

Canister *Configuration::canisterByDbId(int dbId) const { return m_physicalMachine.canisterBydbID(dbId); }

Canister *Configuration::canisterByType(Canister::LogicalCanisterId logicalId) const
{
    return m_physicalMachine.canisterByType(logicalId);
}

// Expects the id of the product in the canister, not an id of the canister itself.
Canister *Configuration::canisterByProduct(int productId) const
{
    return m_physicalMachine.canisterByProductId(productId);
}

Canister *Configuration::canisterByOutput(InputsOutputs::InputsOutputsUUID output) const
{
    return m_physicalMachine.canisterBydbOutput(output);
}

// ---- Saves ----

bool Configuration::saveBeverage(Beverage *beverage)
{
    // The check has to precede the debug line, which already reads the name. A false result can
    // mean a null beverage or a refused store; only the former is logged here.
    if (!beverage) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << "bool Configuration::saveBeverage(Beverage*)"
                                                         << "pBeverage is NULL !";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << "Saving beverage" << beverage->name();
    // The id of this configuration goes along with the product, as in the other saves by kind.
    return m_loader.saveBeverage(beverage, m_id);
}

bool Configuration::saveSnack(Snack *snack)
{
    if (!snack) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << "bool Configuration::saveSnack(Snack*)"
                                                         << "pSnack is NULL !";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << "Saving snack" << snack->name();
    return m_loader.saveSnack(snack, m_id);
}

bool Configuration::saveCoffeeToGo(CoffeeToGoProduct *product)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << "bool Configuration::saveCoffeeToGo(CoffeeToGoProduct*)"
                                                         << "pCoffeeToGois NULL !";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << "Saving CoffeeToGo" << product->name();
    return m_loader.saveCoffeeToGo(product, m_id);
}

bool Configuration::saveSpecialProduct(SpecialProduct *product)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << "bool Configuration::saveSpecialProduct(SpecialProduct*)"
                                                         << "pSpecialProduct is NULL !";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << "Saving Special Product" << product->name();
    return m_loader.saveSpecialProduct(product, m_id);
}

bool Configuration::savePromotion(Promotion *promotion)
{
    if (!promotion) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << "bool Configuration::savePromotion(Promotion*)"
                                                         << "pPromotion is NULL !";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << "Saving promotion" << promotion->name();
    return m_loader.savePromotion(promotion, m_id);
}

// Picks the save by the type tag and casts without a check, so productType must agree with the
// real class of the object.
bool Configuration::saveProduct(Product *product)
{
    char const *signature = "bool Configuration::saveProduct(Product*)";
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << signature << "pProduct is NULL !";
        return false;
    }
    switch (product->productType()) {
    case Product::BeverageType:
        return saveBeverage(static_cast<Beverage *>(product));
    case Product::SnackType:
        return saveSnack(static_cast<Snack *>(product));
    case Product::SpecialType:
        return saveSpecialProduct(static_cast<SpecialProduct *>(product));
    case Product::PromotionType:
        return savePromotion(static_cast<Promotion *>(product));
    case Product::CoffeeToGoType:
        return saveCoffeeToGo(static_cast<CoffeeToGoProduct *>(product));
    case Product::UpsellingType:
        // Upselling items are edited and stored by the beverages editor; of them only the selection number,
        // which every product has, is stored here.
        return m_loader.saveProductSelectionNumber(*product);
    // A type without a save of its own is refused and its number logged, so a newly added product
    // type fails here until it gets a case.
    default:
        LogFormatter(LogLevel::Error).log(Log::Beverage)
            << signature << "Cannot save product type " << int(product->productType());
        return false;
    }
}

bool Configuration::saveCategoryInfos(Category *category) { return m_loader.saveCategoryInfos(category); }
