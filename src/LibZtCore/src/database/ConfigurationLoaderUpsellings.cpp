// Upselling items of ConfigurationLoader (product rows of type 6 and the per-configuration lists of the
// beverages that offer them) and canister products ("Canister_Product").
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "database/ConfigurationLoaderRows.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QScopedPointer>

#include <map>

namespace db = configdb;

namespace {

// Turns stored JSON and list columns into upselling items and canister products, and writes the
// upselling lists back. On loading, product elements go through composeUpsellings, which has each
// element check and fill its own product; loadUpselling uses that path for a single id. The link
// table keeps two parallel lists per configuration and beverage, item ids and positions, which
// saving builds and deleting shrinks index by index. Canister products are built straight from
// their table rows and belong to the caller. A row or element with unusable data is skipped, so
// one bad entry does not stop the rest from loading.
QString key(char const *name) { return QLatin1String(name); }

// The link table that both the saving and the deletion of upselling lists work on. In its rows,
// entry k of the position list belongs to entry k of the id list, so code that changes one list
// must change the other with it.
QString const UpsellingLinks = QLatin1String(db::Configuration_link_Beverage_link_Upselling);

} // namespace

// Returns the element's own product, cast and filled, not a new object. Null means there is no
// product, it is of another class, or its data holds no usable "upselling" object. Both checks
// come before the first setter, so a rejected product is left as it was.
AbstractUpsellingItem *ConfigurationLoader::ProductElement::produceUpselling(QList<Canister *> const &canisters) const
{
    if (!product)
        return nullptr;
    auto *item = qobject_cast<AbstractUpsellingItem *>(product);
    if (!item) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "Casting to AbstractUpsellingItem failed. Wrong product type #" << product->dbId();
        return nullptr;
    }
    // A missing key, a value that is not an object and an empty object all arrive here as an empty
    // QJsonObject, so one test covers the three cases.
    QJsonObject const upselling = data.value(key(db::upselling)).toObject();
    if (upselling.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "No JSON 'upselling' object found in data of product #" << item->dbId();
        return nullptr;
    }
    item->setSecondImageSource(item->secondImageFromDatabaseUrl());
    item->fillConcreteUpsellingData(upselling, canisters);
    return item;
}

// Keeps the order of the elements and leaves out null ones and those that yield no item. The
// result can therefore be shorter than the input, and an index in it does not identify an element.
// An element that fails is cleared but stays in the caller's list.
QList<AbstractUpsellingItem *> ConfigurationLoader::composeUpsellings(
    QList<Canister *> const &canisters, QList<ProductElement *> const &elements)
{
    QList<AbstractUpsellingItem *> items;
    for (ProductElement *element : elements) {
        if (!element)
            continue;
        AbstractUpsellingItem *item = element->produceUpselling(canisters);
        if (item)
            items.append(item);
        else
            element->clear();
    }
    return items;
}

// Returns null when the id yields no usable upselling item. The element containers are released
// here on every path, while the returned item passes to the caller.
AbstractUpsellingItem *ConfigurationLoader::loadUpselling(QList<Canister *> canisters, int productId)
{
    ProductElements elements = loadProducts({}, productId);
    AbstractUpsellingItem *item = nullptr;
    if (elements.contains(Product::UpsellingType)) {
        QList<AbstractUpsellingItem *> const items
            = composeUpsellings(canisters, elements.value(Product::UpsellingType));
        // With a default given, value() also copes with an empty list, which occurs when the one
        // element found was rejected.
        item = items.value(0, nullptr);
        // Only the first item is handed over; a negative id may have read more.
        for (int i = 1; i < items.size(); ++i)
            items.at(i)->deleteLater();
    }
    // Runs before the elements themselves are deleted, because it still needs the map to find the
    // products of the other kinds.
    releaseOtherKinds(elements, Product::UpsellingType);
    deleteProductElements(elements);
    return item;
}

// Adds the canister's logical id to upselling data that names a canister only by its database id.
// Data that already has the logical id is left alone, so a repeated run changes only what is still
// incomplete. False is returned as soon as a statement fails.
bool ConfigurationLoader::fillCanisterLogicalIds4Upsellings()
{
    if (!m_database)
        return false;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTQuery(
            rows, key(db::Canister), QStringList { key(db::id_canister), key(db::logical_id) })
        || !rows.exec())
        return false;
    // The first row read for an id wins: rows (12, 3) and (12, 5) leave 12 mapped to 3.
    QMap<int, int> logicalIds;
    while (rows.next()) {
        int const id = rows.value(0).toInt();
        if (!logicalIds.contains(id))
            logicalIds.insert(id, rows.value(1).toInt());
    }

    AbstractDatabase::Conditions conditions;
    conditions.insert(key(db::type), int(Product::UpsellingType));
    if (!AbstractDatabase::prepareSELECTQuery(
            rows, key(db::Product), QStringList { key(db::id_product), key(db::data) }, conditions)
        || !rows.exec())
        return false;
    // The new documents are gathered first because the updates below prepare their statement on
    // the same query object, which would end the reading of the products. A std::map is iterated
    // as key and value pairs, as the structured binding below needs; iterating a QMap gives only
    // the values.
    std::map<int, QJsonObject> changed;
    while (rows.next()) {
        QJsonParseError error;
        QJsonDocument const document = JsonText::parse(rows.value(1).toByteArray(), &error);
        if (error.error != QJsonParseError::NoError)
            continue;
        QJsonObject top = document.object();
        if (!top.contains(key(db::upselling)))
            continue;
        QVariantMap upselling = top.value(key(db::upselling)).toObject().toVariantMap();
        if (!upselling.contains(key(db::canister_id)) || upselling.contains(key(db::canister_logical_id)))
            continue;
        // A canister id without a row in the canister table gets logical id 0. The entry is
        // written all the same, so later runs skip this product.
        upselling.insert(
            key(db::canister_logical_id), logicalIds.value(upselling.value(key(db::canister_id)).toInt(), 0));
        // QJsonObject holds values, not references, so the changed inner object has to be put back
        // into the top one. The other keys of the document are kept.
        top.insert(key(db::upselling), QJsonObject::fromVariantMap(upselling));
        changed[rows.value(0).toInt()] = top;
    }

    for (auto const &[id, document] : changed) {
        AbstractDatabase::Values values;
        values.insert(key(db::data), QJsonDocument(document).toJson(QJsonDocument::Compact));
        AbstractDatabase::Conditions row;
        row.insert(key(db::id_product), id);
        if (!AbstractDatabase::prepareUPDATEQuery(rows, key(db::Product), values, row) || !rows.exec())
            return false;
    }
    return true;
}

// Writes the beverage's upselling layout as two lists. If the given configuration already has a
// row, only that row is updated; otherwise rows are inserted for all configurations. The query
// parameter hides the member function query() inside this method, and its previous result is lost.
bool ConfigurationLoader::saveUpsellingsForBeverage(ZtSqlQuery &query, Beverage *beverage, int configurationId)
{
    if (!beverage)
        return false;
    QList<int> ids;
    QList<int> positions;
    // Empty slots are left out of both lists, which keeps them aligned. Item 31 at position 0, an
    // empty slot at 1 and item 40 at position 2 give ids 31, 40 and positions 0, 2; the gap
    // survives only in the positions.
    for (Beverage::UpsellingLayoutItem const &slot : beverage->upsellingsLayout()) {
        if (!slot.item)
            continue;
        ids.append(slot.item->dbId());
        positions.append(slot.position);
    }
    AbstractDatabase::Values values;
    values.insert(key(db::id_product), beverage->dbId());
    values.insert(key(db::id_upselling_list), idListToString(ids));
    values.insert(key(db::pos_upselling_list), idListToString(positions));

    AbstractDatabase::Conditions row;
    row.insert(key(db::id_configuration), configurationId);
    row.insert(key(db::id_product), beverage->dbId());
    int const count = AbstractDatabase::prepareSELECTCOUNTQuery(query, UpsellingLinks, row)
        ? AbstractDatabase::execCount(query)
        : -1;
    if (count > 0)
        return AbstractDatabase::prepareUPDATEQuery(query, UpsellingLinks, values, row) && query.exec();

    if (!giveItemNumber(query, beverage, configurationId))
        return false;
    QList<int> configurations;
    if (!loaderrows::configurationIds(query, &configurations))
        return false;
    // The same map serves each round, with only the configuration id replaced, so the
    // configurations start with identical lists.
    for (int configuration : qAsConst(configurations)) {
        values.insert(key(db::id_configuration), configuration);
        if (!AbstractDatabase::prepareINSERTQuery(query, UpsellingLinks, values) || !query.exec())
            return false;
    }
    return true;
}

// Removes an upselling item from the lists of all beverages in all configurations. The commit is
// reached only after every statement has succeeded.
bool ConfigurationLoader::deleteUpsellingLinkForBeverage(int upsellingId)
{
    if (!m_database)
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions alone;
    // Matches rows whose whole list is this one id. They are deleted rather than rewritten, since
    // nothing would be left in them.
    alone.insert(key(db::id_upselling_list), upsellingId);
    if (!AbstractDatabase::prepareDELETEQuery(rows, UpsellingLinks, alone) || !rows.exec())
        return false;

    // Lists that name the item among others lose its id and position, so that no list keeps a dangling id.
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, UpsellingLinks) || !rows.exec())
        return false;
    // One pending change: the configuration and product that identify the row, and its two
    // shortened lists. The changes are collected because the updates reuse the query that is still
    // being read.
    struct Rewrite
    {
        int configuration;
        int product;
        QList<int> ids;
        QList<int> positions;
    };
    QList<Rewrite> rewrites;
    while (rows.next()) {
        // The text is split into numbers before the search, so looking for 7 does not hit 17 or
        // 70.
        QList<int> const ids = ObjectsIdFromString(rows.value(key(db::id_upselling_list)).toString());
        if (!ids.contains(upsellingId))
            continue;
        QList<int> const positions = ObjectsIdFromString(rows.value(key(db::pos_upselling_list)).toString());
        Rewrite rewrite { rows.value(key(db::id_configuration)).toInt(), rows.value(key(db::id_product)).toInt(), {},
            {} };
        for (int k = 0; k < ids.size(); ++k) {
            if (ids.at(k) == upsellingId)
                continue;
            // Ids 4, 7, 9 with positions 1, 2, 3 become 4, 9 and 1, 3 when 7 is removed. If the
            // position list is shorter, say 1, 2, the id 9 is kept without a position and the
            // result is 4, 9 and 1.
            rewrite.ids.append(ids.at(k));
            if (k < positions.size())
                rewrite.positions.append(positions.at(k));
        }
        rewrites.append(rewrite);
    }
    for (Rewrite const &rewrite : qAsConst(rewrites)) {
        AbstractDatabase::Values values;
        values.insert(key(db::id_upselling_list), idListToString(rewrite.ids));
        values.insert(key(db::pos_upselling_list), idListToString(rewrite.positions));
        AbstractDatabase::Conditions row;
        row.insert(key(db::id_configuration), rewrite.configuration);
        row.insert(key(db::id_product), rewrite.product);
        if (!AbstractDatabase::prepareUPDATEQuery(rows, UpsellingLinks, values, row) || !rows.exec())
            return false;
    }
    return transaction.commit();
}

// A negative id sets no condition and so reads all rows. The caller owns the returned products. An
// empty list can mean a loader that is not ready, a failed query or no usable row.
QList<CanisterProduct *> ConfigurationLoader::loadCanisterProductsFromJson(int canisterProductId)
{
    QList<CanisterProduct *> products;
    if (!checkReady(Q_FUNC_INFO))
        return products;
    AbstractDatabase::Conditions conditions;
    if (canisterProductId >= 0)
        conditions.insert(key(db::id_canister_product), canisterProductId);
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, key(db::Canister_Product), conditions) || !rows.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database | Log::Configuration)
            << Q_FUNC_INFO << ": Failed to load canister products";
        return products;
    }
    while (rows.next()) {
        // The scoped pointer frees the product on each continue below; take() gives it up only
        // once it is completely filled.
        QScopedPointer<CanisterProduct, QScopedPointerDeleter<CanisterProduct>> product(new CanisterProduct(nullptr));
        int const id = rows.value(key(db::id_canister_product)).toInt();
        product->setDbId(id);
        QString const text = rows.value(key(db::data)).toString();
        QJsonParseError error;
        QJsonDocument const document = JsonText::parse(text.toUtf8(), &error);
        // Qt's parser reports this code for an empty text among others. Such rows are passed over
        // without a log entry, while other parse errors are logged with the text.
        if (error.error == QJsonParseError::IllegalValue)
            continue;
        if (error.error != QJsonParseError::NoError) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "Failed to load data of canister product #" << id << " with error "
                << error.errorString() << ", data=" << text;
            continue;
        }
        QJsonObject const top = document.object();
        if (top.isEmpty()) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "No JSON object found in data of product #" << id << ", data=" << text;
            continue;
        }
        QJsonObject const object = top.value(key(db::canister_product)).toObject();
        if (object.isEmpty()) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "No JSON 'ingredient' object found in data of canister product #" << id
                << ", data=" << text;
            continue;
        }
        product->setName(object.value(key(db::name)).toString());
        // A missing or non-numeric type becomes 0 through toInt(), and the number is cast without
        // a range check.
        product->setType(Canister::LogicalCanisterId(object.value(key(db::type)).toInt()));
        product->setIngredientsListString(object.value(key(db::ingredients)).toString());
        product->setAllergenicsListString(object.value(key(db::allergenics)).toString());
        loadCanisterProductNutritionalInformation(product.data());
        setNutritionalInformation(product, object.value(key(db::nutritional_information)).toArray());
        // The image address is set only for rows whose brand column holds something.
        if (!rows.value(key(db::brand)).toString().isEmpty())
            product->setImage(product->imageFromDatabaseUrl());
        products.append(product.take());
    }
    return products;
}

CanisterProduct *ConfigurationLoader::loadCanisterProduct(int canisterProductId)
{
    QList<CanisterProduct *> const products = loadCanisterProductsFromJson(canisterProductId);
    // A negative id reads them all; only the first is handed over.
    for (int i = 1; i < products.size(); ++i)
        delete products.at(i);
    // Gives null when nothing was loaded.
    return products.value(0, nullptr);
}
