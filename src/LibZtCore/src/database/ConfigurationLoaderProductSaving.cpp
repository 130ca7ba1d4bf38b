// Product saving of ConfigurationLoader: the "Product" row of every kind with its document, images and
// prices, the recipe link rows of every configuration, canister products, selection numbers and playlists.
#include "database/ConfigurationLoader.h"

#include "StoredImageManager.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "database/ConfigurationLoaderRows.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/CanisterProduct.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "product/SyrupUpsellingItem.h"
#include "recipes/Canister.h"
#include "recipes/Recipe.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QJsonDocument>

namespace db = configdb;

namespace {

QString key(char const *name) { return QLatin1String(name); }

// Link table used for the item number search, for counting, updating and inserting link rows, and
// for taking a playlist off products.
QString const RecipeLinks = QLatin1String(db::Configuration_link_Beverage_link_Recipe);

// Builds the part of the document that is specific to beverages; saveBeverages files it under the
// beverage key and saveProduct adds the part common to all kinds. The caller has already ruled out
// null.
QJsonObject beverageObject(Beverage const *beverage)
{
    return QJsonObject {
        { key(db::jug_enabled), beverage->jugEnabled() },
        { key(db::jug_min_number_of_cycles), beverage->minNumberOfCycles() },
        { key(db::jug_max_number_of_cycles), beverage->maxNumberOfCycles() },
        { key(db::jug_default_number_of_cycles), beverage->defaultNumberOfCycles() },
        { key(db::jug_default_value), beverage->jugDefaultValue() },
        { key(db::upselling_enabled), beverage->upsellingEnabled() },
        { key(db::dispense_lid), beverage->dispenseLid() },
        { key(db::lid_id), beverage->lidId() },
        { key(db::drink_quantity_display_mode), int(beverage->drinkQuantityDisplayMode()) },
        { key(db::forced_drink_quantity), beverage->forcedDrinkQuantity() },
    };
}

// An empty url and the emptyUrl placeholder both count as no image. The pointer itself has to be
// non-null.
bool hasImage(DatabaseImage const *image) { return !image->url().isEmpty() && image->url() != DatabaseImage::emptyUrl; }

} // namespace

// Gives a product without a valid item number the one after the greatest in the configuration.
// With 3, 7 and 5 in use the greatest is 7 and the product gets 8; with no rows greatest stays -1
// and it gets 0. A valid number is kept. The rows are read to the end before returning, so the
// caller can prepare query anew.
bool ConfigurationLoader::giveItemNumber(ZtSqlQuery &query, Product *product, int configurationId)
{
    if (Db::isIdValid(product->itemNumber()))
        return true;
    AbstractDatabase::Conditions conditions;
    conditions.insert(key(db::id_configuration), configurationId);
    if (!AbstractDatabase::prepareSELECTQuery(query, RecipeLinks, key(db::item_number), conditions) || !query.exec())
        return false;
    int greatest = -1;
    while (query.next())
        greatest = qMax(greatest, query.value(0).toInt());
    int const previous = product->itemNumber();
    QPointer<Product> guarded(product);
    // The number changes in memory before the link rows are written, so a closure that restores
    // the previous one is registered first. QPointer turns null when the product is destroyed, and
    // the closure then does nothing.
    rememberIdChange([guarded, previous] {
        if (guarded)
            guarded->setItemNumber(previous);
    });
    product->setItemNumber(greatest + 1);
    return true;
}

// Writes a Product row in two steps: a new product first gets a bare row, then the same UPDATE
// serves new and existing products alike. document arrives with the part of the kind and leaves
// with the common part added. No transaction is opened here; the callers hold a WriteTransaction
// around the call.
bool ConfigurationLoader::saveProduct(ZtSqlQuery &query, Product *product, QJsonObject &document)
{
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " Product is null";
        return false;
    }
    int rowId = product->dbId();
    // Images are saved, and their urls built, by row id, so a new product needs its row before
    // either can happen.
    if (!Db::isIdValid(rowId)) {
        AbstractDatabase::Values created;
        created.insert(key(db::type), int(product->productType()));
        for (char const *column : { db::data, db::source, db::source_custom, db::source_nutritional, db::source_hash })
            created.insert(key(column), QString(QLatin1String("")));
        if (!AbstractDatabase::prepareINSERTQuery(query, key(db::Product), created) || !query.exec())
            return false;
        // Read before query is used for anything else, since the next statement would replace the
        // last insert id.
        rowId = query.lastInsertId().toInt();
    }
    // Passed through saveProductImages first and then given the document, selection number and
    // uuid, so that one UPDATE carries them all.
    AbstractDatabase::Values values;
    if (!saveProductImages(query, product, values, rowId))
        return false;

    document.insert(key(db::product),
        QJsonObject { { key(db::name), product->name() }, { key(db::stop_feature), product->hasStopFeature() },
            { key(db::product_attribute), product->productAttributeRole() } });
    values.insert(key(db::data), QJsonDocument(document).toJson(QJsonDocument::Compact));
    values.insert(key(db::selection_number), product->selectionNumber());
    loaderrows::addUuid(values, product->uuid());
    AbstractDatabase::Conditions row;
    // rowId is used instead of product->dbId(), as a new product still has no valid id at this
    // point.
    row.insert(key(db::id_product), rowId);
    if (!AbstractDatabase::prepareUPDATEQuery(query, key(db::Product), values, row) || !query.exec())
        return false;

    // Prices belong to a configuration: without one they would be lost while the save reported success.
    if (product->prices().count() > 0) {
        if (!Db::isIdValid(m_configurationId)) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": No configuration to store the prices of product #" << rowId;
            return false;
        }
        // Prices are filed under the loader's own m_configurationId. A product with no prices
        // skips the whole block and needs no configuration.
        if (!savePrice(m_configurationId, rowId, product->editablePrices()))
            return false;
    }

    // The id is handed over only after the row and the prices are written, so the failures above
    // return before this step. Callers rely on it: they read dbId() right afterwards for the link
    // rows.
    giveId(product, rowId);
    product->setImage(product->mainImageHandler()->urlFromDatabaseProvider(rowId));
    if (hasImage(product->additionalImage()))
        product->additionalImage()->updateUrlBasedOnDbId(rowId);
    // The dispensing image counts as the product's own in two cases: the source_custom value just
    // written is not empty, or the handler has an image that isImageInDatabase does not recognise
    // under the main image's prefix.
    DatabaseImage *dispensing = product->dispensingImageHandler();
    // An emptied column is no dispensing image of its own.
    bool const ownDispensing = !values.value(key(db::source_custom)).toString().isEmpty()
        || (hasImage(dispensing)
            && !StoredImageManager::isImageInDatabase(
                dispensing->url().toString(), product->mainImageHandler()->model().prefix));
    // Without an image of its own the product shows the main image while dispensing, so both urls
    // then come from the same handler and row.
    product->setDispensingImage(ownDispensing ? dispensing->urlFromDatabaseProvider(rowId)
                                              : product->mainImageHandler()->urlFromDatabaseProvider(rowId));
    return true;
}

// Updates the product's link row in this configuration or, when there is none, creates one in
// every configuration. With configurations 1, 2 and 3 a new product gets three rows with the same
// playlist and item number. type decides whether product is cast to Beverage, so it must be the
// product's real type.
bool ConfigurationLoader::saveLinkBetweenConfigAndProductsAndRecipes(
    ZtSqlQuery &query, Product *product, int configurationId, int productId, Product::ProductType type)
{
    if (!product)
        return false;
    AbstractDatabase::Values values;
    // Other kinds leave the recipe column out of values, so an UPDATE does not touch what is
    // stored there.
    if (type == Product::BeverageType) {
        // A beverage without a recipe stores an empty list rather than a recipe id.
        Recipe const *recipe = static_cast<Beverage *>(product)->recipe();
        // Both branches are wrapped in QVariant because the conditional operator needs a common
        // type, which an int and a QString do not have.
        values.insert(key(db::id_recipes_list), recipe ? QVariant(recipe->dbId()) : QVariant(QString()));
    }
    // -1 stands for no playlist; removePlayListFromProduct writes the same value.
    values.insert(key(db::id_playlist), product->playlist() ? product->playlist()->dbId() : -1);
    values.insert(key(db::pa6_custom_product_id), product->PA6CustomProductId());

    AbstractDatabase::Conditions row;
    row.insert(key(db::id_configuration), configurationId);
    row.insert(key(db::id_product), productId);
    int const count
        = AbstractDatabase::prepareSELECTCOUNTQuery(query, RecipeLinks, row) ? AbstractDatabase::execCount(query) : -1;
    if (count > 0) {
        // An existing row takes the product's current item number as it is; a new number is
        // searched for only when rows are about to be created.
        values.insert(key(db::item_number), product->itemNumber());
        return AbstractDatabase::prepareUPDATEQuery(query, RecipeLinks, values, row) && query.exec();
    }

    // Must come before the item number is put into values, because this call may change it.
    if (!giveItemNumber(query, product, configurationId))
        return false;
    values.insert(key(db::item_number), product->itemNumber());
    values.insert(key(db::id_product), productId);
    QList<int> configurations;
    // The ids are gathered in a list first, since the same query object is prepared again for each
    // INSERT below and would lose the result it was stepping through.
    if (!loaderrows::configurationIds(query, &configurations))
        return false;
    for (int configuration : qAsConst(configurations)) {
        values.insert(key(db::id_configuration), configuration);
        if (!AbstractDatabase::prepareINSERTQuery(query, RecipeLinks, values) || !query.exec())
            return false;
    }
    return true;
}

// Saves the beverages in one shared transaction. One that fails does not stop the others, and the
// result is true once at least one was saved and the commit succeeded, so true does not prove that
// all were stored. An empty list gives false.
bool ConfigurationLoader::saveBeverages(QList<Beverage *> beverages, int configurationId)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    if (beverages.isEmpty())
        return false;
    auto saveOne = [this, &row, configurationId](Beverage *beverage) {
        if (!beverage) {
            LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " Beverage is null";
            return false;
        }
        QJsonObject document { { key(db::beverage), beverageObject(beverage) } };
        // The && chain fixes the order: saveProduct must run first, because it gives a new
        // beverage the id that dbId() then passes on to the link row. A failure skips the
        // remaining steps for this beverage.
        return saveProduct(row, beverage, document)
            && saveLinkBetweenConfigAndProductsAndRecipes(
                row, beverage, configurationId, beverage->dbId(), Product::BeverageType)
            && saveUpsellingsForBeverage(row, beverage, configurationId);
    };
    bool saved = false;
    for (Beverage *beverage : qAsConst(beverages)) {
        if (saveOne(beverage))
            saved = true;
    }
    return saved && transaction.commit();
}

// With a single beverage the result tells whether that very one was stored; null gives false.
bool ConfigurationLoader::saveBeverage(Beverage *beverage, int configurationId)
{
    return saveBeverages({ beverage }, configurationId);
}

// Common path of snacks, coffee to go products, promotions and special products. object is stored
// under kindKey, and the Product row and the link rows are written in a single transaction. Null
// is rejected before object is used, which lets the callers pass an empty one. level applies to
// the null message and is handed to checkReady.
bool ConfigurationLoader::saveLinkedProduct(char const *signature, Product *product, char const *nullText,
    LogLevel::Level level, QString const &kindKey, QJsonObject const &object, int configurationId)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << signature;
    if (!product) {
        LogFormatter(level).log(Log::Database) << signature << nullText;
        return false;
    }
    if (!checkReady(signature, level))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(signature);
    QJsonObject document { { kindKey, object } };
    // product->dbId() is evaluated only after saveProduct has succeeded, so a product just created
    // is linked under its new id.
    if (!saveProduct(row, product, document)
        || !saveLinkBetweenConfigAndProductsAndRecipes(
            row, product, configurationId, product->dbId(), product->productType()))
        return false;
    return transaction.commit();
}

bool ConfigurationLoader::saveSnack(Snack *snack, int configurationId)
{
    QJsonObject object;
    // A null snack is not dereferenced: the object stays empty, and saveLinkedProduct logs the
    // null and returns false before using it.
    if (snack)
        object = QJsonObject {
            { QStringLiteral("id"), snack->planogramId() },
            { key(db::code), snack->code() },
            { key(db::label), snack->label() },
            { key(db::bar_code), snack->barCode() },
            { key(db::product_line), snack->productLine() },
            { key(db::erogation_time), snack->erogationTime() },
            { key(db::ingredients), snack->ingredientsListString() },
            { key(db::allergenics), snack->allergenicsListString() },
            { key(db::nutritional_information), fillNutritionalArray(snack->nutritionalInformationList()) },
            { QStringLiteral("slave_machine_number"), int(snack->slaveMachineNumber()) },
        };
    return saveLinkedProduct(
        Q_FUNC_INFO, snack, " Snack is null", LogLevel::Warning, key(db::snack), object, configurationId);
}

bool ConfigurationLoader::saveCoffeeToGo(CoffeeToGoProduct *product, int configurationId)
{
    QJsonObject object;
    // Null is handled as in saveSnack. The nutritional list goes through a converter of its own
    // here.
    if (product)
        object = QJsonObject {
            { QStringLiteral("id"), product->planogramId() },
            { key(db::isLid), product->isLid() },
            { key(db::lidType), int(product->lidType()) },
            { key(db::code), product->code() },
            { key(db::bar_code), product->barCode() },
            { key(db::erogation_time), product->erogationTime() },
            { key(db::ingredients), product->ingredientsListString() },
            { key(db::allergenics), product->allergenicsListString() },
            { key(db::nutritional_information), fillNutritionalArrayCoffeeToGo(product->nutritionalInformationList()) },
            { key(db::settling_Time), product->settlingTime() },
        };
    return saveLinkedProduct(
        Q_FUNC_INFO, product, " coffeeToGo is null", LogLevel::Warning, key(db::coffeeToGo), object, configurationId);
}

bool ConfigurationLoader::savePromotion(Promotion *promotion, int configurationId)
{
    QJsonObject object;
    // Each of the three slots is stored as an id with a type; the products they refer to are not
    // saved by this call.
    if (promotion)
        object = QJsonObject {
            { key(db::first_product_id), promotion->firstProductId() },
            { key(db::second_product_id), promotion->secondProductId() },
            { key(db::third_product_id), promotion->thirdProductId() },
            { key(db::first_product_type), promotion->firstProductType() },
            { key(db::second_product_type), promotion->secondProductType() },
            { key(db::third_product_type), promotion->thirdProductType() },
        };
    return saveLinkedProduct(
        Q_FUNC_INFO, promotion, " Promotion is null", LogLevel::Warning, key(db::promotion), object, configurationId);
}

bool ConfigurationLoader::saveSpecialProduct(SpecialProduct *product, int configurationId)
{
    QJsonObject object;
    if (product)
        object = QJsonObject {
            { key(db::specialproduct_type), product->specialProductType() },
            { key(db::specialproduct_cup_drop_from_turret), product->cupUnit() },
        };
    // Debug is passed as the level, so a null special product is logged more quietly than a null
    // of the other kinds.
    return saveLinkedProduct(Q_FUNC_INFO, product, " Special Product is null", LogLevel::Debug, key(db::specialProduct),
        object, configurationId);
}

// An upselling gets its Product row but no link rows, so neither playlist nor item number is
// stored by this call. An item that is neither of the two concrete types is refused before the
// transaction opens.
bool ConfigurationLoader::saveUpselling(AbstractUpsellingItem *item)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    if (!item) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO;
        return false;
    }
    if (!checkReady(Q_FUNC_INFO))
        return false;
    QJsonObject object { { key(db::type), int(item->type()) } };
    // The cast, not the stored type number, decides which extra fields join the object.
    if (auto *syrup = qobject_cast<SyrupUpsellingItem *>(item)) {
        object.insert(key(db::dose), syrup->dose());
        // -1 marks a syrup without a canister.
        object.insert(key(db::canister_logical_id), syrup->canister() ? int(syrup->canister()->logicalId()) : -1);
    } else if (auto *ctg = qobject_cast<CTGUpsellingItem *>(item)) {
        object.insert(key(db::productID), ctg->productId());
        object.insert(key(db::isCTGLid), ctg->isCTGLid());
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << "Upselling has no concrete type!";
        return false;
    }
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    QJsonObject document { { key(db::upselling), object } };
    if (!saveProduct(row, item, document))
        return false;
    // Set after saveProduct, because by then giveId has run for the item.
    item->setSecondImageSource(item->secondImageFromDatabaseUrl());
    return transaction.commit();
}

// Canister products have a table of their own, so this repeats the steps of saveProduct instead of
// calling it: a bare row for a new product, the image, then an UPDATE with the document. Prices,
// selection number and link rows play no part.
bool ConfigurationLoader::saveCanisterProduct(CanisterProduct *product)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " Canister Product is null";
        return false;
    }
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    QJsonObject const object {
        { key(db::name), product->name() },
        { key(db::type), int(product->type()) },
        { key(db::ingredients), product->ingredientsListString() },
        { key(db::allergenics), product->allergenicsListString() },
        { key(db::nutritional_information), fillNutritionalArray(product->nutritionalInformationList()) },
    };
    QJsonObject const document { { key(db::canister_product), object } };

    int rowId = product->dbId();
    if (!Db::isIdValid(rowId)) {
        AbstractDatabase::Values created;
        created.insert(key(db::type), int(product->type()));
        created.insert(key(db::data), QString(QLatin1String("")));
        created.insert(key(db::brand), QString(QLatin1String("")));
        if (!AbstractDatabase::prepareINSERTQuery(row, key(db::Canister_Product), created) || !row.exec())
            return false;
        // As in saveProduct, the id is needed for the image and is read before row is reused.
        rowId = row.lastInsertId().toInt();
    }
    AbstractDatabase::Values values;
    bool const withImage = !product->image().isEmpty();
    // Just one of the two calls runs: a product with an image has it saved, one without has the
    // stored image removed, so that emptying the image in memory also reaches the database. A
    // failure of either ends the save.
    if (withImage ? !saveImage(row, *product, rowId, values, product->imageHandler()) : !removeImageFromDb(row, rowId))
        return false;
    values.insert(key(db::data), QJsonDocument(document).toJson(QJsonDocument::Compact));
    AbstractDatabase::Conditions target;
    target.insert(key(db::id_canister_product), rowId);
    if (!AbstractDatabase::prepareUPDATEQuery(row, key(db::Canister_Product), values, target) || !row.exec())
        return false;
    // Comes ahead of setImage because imageFromDatabaseUrl() is given no row id and has only the
    // product to go by.
    giveId(product, rowId);
    if (withImage)
        product->setImage(product->imageFromDatabaseUrl());
    return transaction.commit();
}

// Updates a single column, leaving document, images and prices alone, and opens no
// WriteTransaction. True means that the statement ran; an id that matches no row changes nothing
// and gives true too.
bool ConfigurationLoader::saveProductSelectionNumber(Product const &product)
{
    if (!isReady())
        return false;
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Values values;
    values.insert(key(db::selection_number), product.selectionNumber());
    AbstractDatabase::Conditions conditions;
    conditions.insert(key(db::id_product), product.dbId());
    return AbstractDatabase::prepareUPDATEQuery(row, key(db::Product), values, conditions) && row.exec();
}

// Takes the playlist off products in every configuration, as the condition names only the playlist
// id. With playlist 5 in three link rows, all three get -1. Finding no such row still counts as
// success.
bool ConfigurationLoader::removePlayListFromProduct(int playlistId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    // Committed at once, so that the group file holds it too.
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Values values;
    values.insert(key(db::id_playlist), -1);
    AbstractDatabase::Conditions conditions;
    conditions.insert(key(db::id_playlist), playlistId);
    // The commit is part of the condition, so an update that ran but could not be committed is
    // logged and reported as a failure as well.
    if (AbstractDatabase::prepareUPDATEQuery(row, RecipeLinks, values, conditions) && row.exec()
        && transaction.commit())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database)
        << "Failed execute to remove playlist  " << QString::number(playlistId)
        << " from TableConfigurationLinkBeverageAndRecipe";
    return false;
}
