// Product composition of ConfigurationLoader: elements become finished products linked, per configuration,
// to their item number, custom product id, playlist, recipe and upselling slots; single products are read
// again the same way.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/NutritionalInformation.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

namespace db = configdb;

namespace {

// Names in configdb are plain char strings; the condition maps and row lookups below take a
// QString, so they are converted here as Latin-1.
QString key(char const *name) { return QLatin1String(name); }

// QList<Recipe *> does not convert to QList<QObject *>, although each pointer does, so the
// pointers are copied one by one. The recipes themselves are not copied, and their order is kept.
QList<QObject *> asObjects(QList<Recipe *> const &recipes)
{
    QList<QObject *> objects;
    for (Recipe *recipe : recipes)
        objects.append(recipe);
    return objects;
}

// The first composed product of the kind's elements, null when none; every element is freed.
template <typename Kind> Kind *firstComposed(QList<Kind *> const &composed)
{
    // QList::first() requires a non-empty list, so the empty case is settled beforehand.
    return composed.isEmpty() ? nullptr : composed.first();
}

} // namespace

// Shared path of the compose functions of all five kinds. For each element, produce creates the
// product, the link found under its database id supplies the playlist and recipe data, and finish,
// if given, adds a last step. A product that fails a step is dropped and its element cleared while
// the loop goes on, so the result keeps the order of elements but can be shorter. The links are
// only looked up here and remain the caller's to free.
template <typename Kind>
QList<Kind *> ConfigurationLoader::composeLinked(char const *signature, QList<ProductElement *> const &elements,
    QMap<int, Product::BeverageLinkRecipe *> const &links, QList<VideoPlaylist *> const &playlists,
    QList<Recipe *> const &recipes, char const *failure, std::function<Kind *(ProductElement const &)> const &produce,
    std::function<bool(Kind *)> const &finish)
{
    QList<Kind *> composed;
    // Built once ahead of the loop, since every product is matched against the same recipes.
    QList<QObject *> const recipeObjects = asObjects(recipes);
    for (ProductElement *element : elements) {
        if (!element)
            continue;
        Kind *product = produce(*element);
        // An element that yields no product is passed over without a log entry, unlike a missing
        // link below.
        if (!product) {
            element->clear();
            continue;
        }
        int const id = product->dbId();
        Product::BeverageLinkRecipe const *link = links.value(id, nullptr);
        // A product with no row in the link table is rejected just like one whose update fails,
        // and its id is logged. The null test comes first, so the update never receives a null
        // link.
        if (!link || !product->updateBasedOnBeverageLinkRecipe(link, playlists, recipeObjects)) {
            LogFormatter(LogLevel::Error).log(Log::Database) << signature << failure << id;
            element->clear();
            continue;
        }
        // An empty std::function tests as false, so kinds without a last step go straight to the
        // list. Nothing is logged here; the beverage step writes its own message.
        if (finish && !finish(product)) {
            element->clear();
            continue;
        }
        composed.append(product);
    }
    return composed;
}

QList<Beverage *> ConfigurationLoader::composeBeverages(QList<Recipe *> const &recipes,
    QList<VideoPlaylist *> const &playlists, QList<AbstractUpsellingItem *> const &upsellings,
    QList<ProductElement *> const &elements, QMap<int, Product::BeverageLinkRecipe *> const &links)
{
    // Inside a lambda Q_FUNC_INFO names the lambda's call operator, so the signature of this
    // method is taken here and captured for the log.
    char const *signature = Q_FUNC_INFO;
    return composeLinked<Beverage>(
        signature, elements, links, playlists, recipes, "Failed to fill recipe and playlist for beverage id #",
        [](ProductElement const &element) { return element.produceBeverage(); },
        [this, signature, &upsellings](Beverage *beverage) {
            if (fillUpsellingsForBeverage(beverage, upsellings))
                return true;
            LogFormatter(LogLevel::Error).log(Log::Database)
                << signature << "Failed to fill upsellings for beverage id #" << beverage->dbId();
            return false;
        });
}

QList<Snack *> ConfigurationLoader::composeSnacks(QList<VideoPlaylist *> const &playlists,
    QList<ProductElement *> const &elements, QMap<int, NutritionalInformation *> const &definitions,
    QMap<int, Product::BeverageLinkRecipe *> const &links)
{
    // The empty braces stand for the recipes: a snack is offered playlists only.
    return composeLinked<Snack>(Q_FUNC_INFO, elements, links, playlists, {}, "Failed to fill playlist for snack id #",
        [&definitions](ProductElement const &element) { return element.produceSnack(definitions); });
}

QList<CoffeeToGoProduct *> ConfigurationLoader::composeCoffeeToGoProducts(QList<VideoPlaylist *> const &playlists,
    QList<ProductElement *> const &elements, QMap<int, NutritionalInformation *> const &definitions,
    QMap<int, Product::BeverageLinkRecipe *> const &links)
{
    // As with snacks, no recipes are offered, and definitions is used only while the call runs.
    return composeLinked<CoffeeToGoProduct>(Q_FUNC_INFO, elements, links, playlists, {},
        "Failed to fill playlist for CoffeeToGo id #",
        [&definitions](ProductElement const &element) { return element.produceCoffeeToGo(definitions); });
}

QList<SpecialProduct *> ConfigurationLoader::composeSpecialProducts(QList<ProductElement *> const &elements,
    QMap<int, Product::BeverageLinkRecipe *> const &links, QList<VideoPlaylist *> const &playlists)
{
    return composeLinked<SpecialProduct>(Q_FUNC_INFO, elements, links, playlists, {},
        "Failed to fill recipe and playlist for special Product id #",
        [](ProductElement const &element) { return element.produceSpecialProduct(); });
}

QList<Promotion *> ConfigurationLoader::composePromotions(
    QList<ProductElement *> const &elements, QMap<int, Product::BeverageLinkRecipe *> const &links)
{
    // Playlists and recipes are both empty here, yet the link is still required: a promotion
    // without an entry in links is dropped.
    return composeLinked<Promotion>(Q_FUNC_INFO, elements, links, {}, {},
        "Failed to fill recipe and playlist for Promotion id #",
        [](ProductElement const &element) { return element.producePromotion(); });
}

// Reads the link rows of the loader's current configuration into a map keyed by product id. The
// caller owns the links and has to delete them, as the load functions do with qDeleteAll. A
// missing database or a failed query gives an empty map, which looks the same as a configuration
// without links, and composeLinked then rejects every product.
QMap<int, Product::BeverageLinkRecipe *> ConfigurationLoader::loadBeverageLinkRecipe()
{
    QMap<int, Product::BeverageLinkRecipe *> links;
    if (!m_database)
        return links;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions conditions;
    conditions.insert(key(db::id_configuration), m_configurationId);
    if (!AbstractDatabase::prepareSELECTALLQuery(
            rows, key(db::Configuration_link_Beverage_link_Recipe), conditions, AbstractDatabase::WhereAnd)
        || !rows.exec())
        return links;
    while (rows.next()) {
        auto *link = new Product::BeverageLinkRecipe;
        // toInt() turns a NULL or non-numeric column into 0 instead of failing the row.
        link->idPlaylist = rows.value(key(db::id_playlist)).toInt();
        link->idRecipesList = rows.value(key(db::id_recipes_list)).toString();
        link->itemNumber = rows.value(key(db::item_number)).toInt();
        link->pa6CustomProductId = rows.value(key(db::pa6_custom_product_id)).toInt();
        int const id = rows.value(key(db::id_product)).toInt();
        // QMap::insert replaces the value but does not free the old pointer, so that is deleted
        // first. With two rows for product 7, the first link is deleted and the second stays; for
        // a new id this deletes null, which does nothing.
        delete links.value(id, nullptr);
        links.insert(id, link);
    }
    return links;
}

// Works for the configuration passed in, which need not be the loader's current one. The link
// table serves other kinds as well, so the map can hold ids that are not beverages. For a repeated
// id the last row read wins, and a failed query cannot be told from an empty result.
QMap<int, int> ConfigurationLoader::getPlaylistsIdForBeverages(int configurationId)
{
    QMap<int, int> playlists;
    if (!m_database)
        return playlists;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions conditions;
    conditions.insert(key(db::id_configuration), configurationId);
    if (!AbstractDatabase::prepareSELECTALLQuery(
            rows, key(db::Configuration_link_Beverage_link_Recipe), conditions, AbstractDatabase::WhereAnd)
        || !rows.exec())
        return playlists;
    // A product saved without a playlist has -1 in this column and so appears here with the value
    // -1.
    while (rows.next())
        playlists.insert(rows.value(key(db::id_product)).toInt(), rows.value(key(db::id_playlist)).toInt());
    return playlists;
}

// Looks up the row that pairs this beverage with the current configuration and attaches the
// upsellings named in it. False means that the database or the beverage is missing or the query
// failed; unknown upselling ids are logged and skipped, and the result is still true.
bool ConfigurationLoader::fillUpsellingsForBeverage(Beverage *beverage, QList<AbstractUpsellingItem *> upsellings)
{
    if (!m_database || !beverage)
        return false;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions conditions;
    conditions.insert(key(db::id_configuration), m_configurationId);
    conditions.insert(key(db::id_product), beverage->dbId());
    if (!AbstractDatabase::prepareSELECTALLQuery(
            rows, key(db::Configuration_link_Beverage_link_Upselling), conditions, AbstractDatabase::WhereAnd)
        || !rows.exec())
        return false;
    // No row means a beverage without upsellings, which is a valid state and not a failure.
    if (!rows.next())
        return true;
    QList<int> const upsellingsIdFromDB = ObjectsIdFromString(rows.value(key(db::id_upselling_list)).toString());
    QList<int> const upsellingsPosFromDB = ObjectsIdFromString(rows.value(key(db::pos_upselling_list)).toString());
    if (upsellingsIdFromDB.length() != upsellingsPosFromDB.length())
        printAssertMsg("upsellingsIdFromDB.length() == upsellingsPosFromDB.length()",
            "List of upsellings item does not match list of position", __FILE__, __LINE__);

    // An id without a position is left out rather than given a guessed slot.
    int const usable = qMin(upsellingsIdFromDB.length(), upsellingsPosFromDB.length());
    // Both lists share the index k, so a skipped id uses up its position too. With ids 4, 0, 9 and
    // positions 1, 2, usable is 2: item 4 goes to position 1, id 0 is passed over and 9 is not
    // reached.
    for (int k = 0; k < usable; ++k) {
        int const id = upsellingsIdFromDB.at(k);
        if (id <= 0)
            continue;
        AbstractUpsellingItem *found = nullptr;
        // The first item with the id is taken; null entries in the caller's list are tolerated.
        for (AbstractUpsellingItem *item : upsellings) {
            if (item && item->dbId() == id) {
                found = item;
                break;
            }
        }
        if (!found) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "No upselling found with id #" << id << " and configuration #" << m_configurationId;
            continue;
        }
        beverage->addUpsellingItem(found, upsellingsPosFromDB.at(k));
    }
    return true;
}

// Reads one product through the same composition as a whole list. The result is null when the id
// has no row of the beverage type or when composeLinked rejected it. The other load functions
// follow the same steps: load the elements, compose, free the helper maps, release the other
// kinds, delete the elements.
Beverage *ConfigurationLoader::loadBeverage(
    QList<Recipe *> recipes, QList<VideoPlaylist *> playlists, QList<AbstractUpsellingItem *> upsellings, int productId)
{
    ProductElements elements = loadProducts({}, productId);
    Beverage *beverage = nullptr;
    if (elements.contains(Product::BeverageType)) {
        QMap<int, Product::BeverageLinkRecipe *> links = loadBeverageLinkRecipe();
        beverage = firstComposed(
            composeBeverages(recipes, playlists, upsellings, elements.value(Product::BeverageType), links));
        // The links serve only the composition and are freed before the beverage is returned.
        qDeleteAll(links);
    }
    // Has to come before deleteProductElements, since it still visits the elements. The beverage
    // kind is skipped because the returned beverage came from one of its elements.
    releaseOtherKinds(elements, Product::BeverageType);
    deleteProductElements(elements);
    return beverage;
}

Snack *ConfigurationLoader::loadSnack(QList<VideoPlaylist *> playlists, int productId)
{
    ProductElements elements = loadProducts({}, productId);
    Snack *snack = nullptr;
    // Definitions and links are read only once a snack row is known to exist, which spares both
    // queries for an id of another kind.
    if (elements.contains(Product::SnackType)) {
        QMap<int, NutritionalInformation *> definitions = loadNutritionalInformations();
        QMap<int, Product::BeverageLinkRecipe *> links = loadBeverageLinkRecipe();
        snack = firstComposed(composeSnacks(playlists, elements.value(Product::SnackType), definitions, links));
        qDeleteAll(links);
        qDeleteAll(definitions);
    }
    releaseOtherKinds(elements, Product::SnackType);
    deleteProductElements(elements);
    return snack;
}

CoffeeToGoProduct *ConfigurationLoader::loadCoffeeToGo(QList<VideoPlaylist *> playlists, int productId)
{
    ProductElements elements = loadProducts({}, productId);
    CoffeeToGoProduct *product = nullptr;
    // An id that belongs to another kind leaves product null, and the cleanup below still runs.
    if (elements.contains(Product::CoffeeToGoType)) {
        QMap<int, NutritionalInformation *> definitions = loadNutritionalInformations();
        QMap<int, Product::BeverageLinkRecipe *> links = loadBeverageLinkRecipe();
        product = firstComposed(
            composeCoffeeToGoProducts(playlists, elements.value(Product::CoffeeToGoType), definitions, links));
        qDeleteAll(links);
        qDeleteAll(definitions);
    }
    releaseOtherKinds(elements, Product::CoffeeToGoType);
    deleteProductElements(elements);
    return product;
}

SpecialProduct *ConfigurationLoader::loadSpecialProduct(int productId, QList<VideoPlaylist *> const &playlists)
{
    ProductElements elements = loadProducts({}, productId);
    SpecialProduct *product = nullptr;
    if (elements.contains(Product::SpecialType)) {
        QMap<int, Product::BeverageLinkRecipe *> links = loadBeverageLinkRecipe();
        product = firstComposed(composeSpecialProducts(elements.value(Product::SpecialType), links, playlists));
        qDeleteAll(links);
    }
    releaseOtherKinds(elements, Product::SpecialType);
    deleteProductElements(elements);
    return product;
}

Promotion *ConfigurationLoader::loadPromotion(int productId)
{
    ProductElements elements = loadProducts({}, productId);
    Promotion *promotion = nullptr;
    if (elements.contains(Product::PromotionType)) {
        QMap<int, Product::BeverageLinkRecipe *> links = loadBeverageLinkRecipe();
        promotion = firstComposed(composePromotions(elements.value(Product::PromotionType), links));
        qDeleteAll(links);
    }
    releaseOtherKinds(elements, Product::PromotionType);
    deleteProductElements(elements);
    return promotion;
}

// Elements of the kept kind were already dealt with by composeLinked, which clears the rejected
// ones; clearing the accepted one here would affect the product about to be returned.
void ConfigurationLoader::releaseOtherKinds(ProductElements &elements, Product::ProductType kept)
{
    // A row of another kind was read for the id: its product would otherwise be lost with its element.
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        if (it.key() == kept)
            continue;
        for (ProductElement *element : qAsConst(it.value()))
            element->clear();
    }
}
