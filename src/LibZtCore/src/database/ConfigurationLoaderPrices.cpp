// Prices of ConfigurationLoader: product prices ("Product_Price"), global prices ("Global_Price" with the
// product type of each entry in the serialized setting "GlobalPrices") and the lookup of token rows.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/SerializedSetting.h"
#include "database/StatementCache.h"
#include "product/Product.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <iterator>

namespace db = configdb;
namespace settings = configsettings;

namespace {

QString column(char const *name) { return QLatin1String(name); }

QString const ProductPrices = QLatin1String(db::Product_Price);
QString const GlobalPrices = QLatin1String(db::Global_Price);

// The table row carries no product type, so the caller supplies it: loadPrice and loadPrices pass
// -1, loadGlobalPrice passes a default that it may then overwrite. Columns are read by name, so
// both a SELECT of all columns and an explicit column list work, as long as every name used here
// is in the result.
BeveragePrice::Price priceFromRow(QSqlQuery const &row, int appliedProductType)
{
    BeveragePrice::Price entry;
    entry.dbId = row.value(column(db::id_price)).toInt();
    entry.price = row.value(column(db::price)).toUInt();
    entry.executiveLine = quint8(row.value(column(db::executive_line)).toUInt());
    entry.timesBand = row.value(column(db::time_band)).toInt();
    entry.userGroup = row.value(column(db::user_group)).toInt();
    entry.priceList = row.value(column(db::price_list)).toInt();
    entry.paymentType = BeveragePrice::Price::PaymentType(row.value(column(db::payment_type)).toInt());
    entry.appliedProductType = appliedProductType;
    return entry;
}

// The columns of an entry shared by both tables.
AbstractDatabase::Values priceValues(BeveragePrice::Price const &entry, int configurationId)
{
    // The entry's own id is left out on purpose: for an existing row it belongs in the key, and
    // for a new row the database assigns it.
    AbstractDatabase::Values values;
    values.insert(column(db::id_configuration), configurationId);
    values.insert(column(db::price), entry.price);
    values.insert(column(db::payment_type), int(entry.paymentType));
    values.insert(column(db::user_group), entry.userGroup);
    values.insert(column(db::price_list), entry.priceList);
    values.insert(column(db::time_band), entry.timesBand);
    values.insert(column(db::executive_line), entry.executiveLine);
    return values;
}

// A product price entry's statements, the same for every entry of a table, so each is prepared once per
// table: the entry's columns in this order, then (update) its id.
char const *const ProductPriceColumns[] = { db::id_configuration, db::id_product, db::price, db::payment_type,
    db::user_group, db::price_list, db::time_band, db::executive_line };

// Both texts number their placeholders alike: 0 is the configuration, 1 the product, 2 to 7 the
// entry's values; the update adds 8 for the id. In the update, the join puts " = ?, " between the
// names and the template supplies the final " = ?". In the insert, the template holds the first
// "?" and the repetition adds one for each of the other seven columns.
QString productPriceStatement(bool update)
{
    QStringList names;
    for (char const *name : ProductPriceColumns)
        names.append(column(name));
    if (update)
        return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
            .arg(ProductPrices, names.join(QLatin1String(" = ?, ")), column(db::id_price));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
        .arg(ProductPrices, names.join(QLatin1String(", ")), QStringLiteral(", ?").repeated(names.size() - 1));
}

// The entry's own values; the configuration and the product stay bound from one entry to the next.
void bindProductPrice(QSqlQuery &row, BeveragePrice::Price const &entry)
{
    // The order must follow ProductPriceColumns from the price onwards. Binding is by position, so
    // swapping two entries in only one of the two lists would write values into the wrong columns
    // without any error.
    QVariant const values[] = { qlonglong(entry.price), int(entry.paymentType), entry.userGroup, entry.priceList,
        entry.timesBand, int(entry.executiveLine) };
    // Positions 0 and 1 hold the configuration and the product, which the caller binds once after
    // preparing.
    int index = 2;
    for (QVariant const &value : values)
        row.bindValue(index++, value);
    // After the loop the index is 8, the id placeholder that only the update has. An entry with a
    // valid id must therefore go with the update statement and one without with the insert, which
    // has positions 0 to 7 only.
    if (Db::isIdValid(entry.dbId))
        row.bindValue(index, entry.dbId);
}

// Tells whether an array element can be used as a product type record. toObject gives an empty
// object for anything that is not one, so the lookups cope with any JSON value. Loading ignores
// elements that fail this test, while saving carries them over unchanged.
bool isTypeElement(QJsonValue const &element)
{
    QJsonObject const object = element.toObject();
    return element.isObject() && object.contains(QLatin1String(settings::id))
        && object.contains(QLatin1String(settings::productType));
}

} // namespace

// Reads the price table of one product. An unready database or a failed query gives the same empty
// table as a product without prices; only the log tells them apart.
BeveragePrice ConfigurationLoader::loadPrice(int configurationId, int productId)
{
    BeveragePrice prices;
    if (!checkReady(Q_FUNC_INFO, LogLevel::Error))
        return prices;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions conditions;
    conditions.insert(column(db::id_configuration), configurationId);
    conditions.insert(column(db::id_product), productId);
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, ProductPrices, conditions) || !rows.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to load price";
        return prices;
    }
    while (rows.next())
        prices.appendPriceList(priceFromRow(rows, -1));
    if (prices.count() == 0)
        LogFormatter(LogLevel::Debug).log(Log::Database) << "No price is set for beverage #" << productId;
    return prices;
}

// Reads the prices of all products of the current configuration with one query and sorts the rows
// into tables by product id. A product without any price row has no key in the result, so callers
// must expect a missing entry rather than an empty table.
QHash<int, BeveragePrice> ConfigurationLoader::loadPrices()
{
    QHash<int, BeveragePrice> prices;
    if (!checkReady(Q_FUNC_INFO, LogLevel::Error))
        return prices;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    // Has to name each column that priceFromRow reads, plus the product id used as the hash key. A
    // column newly read there must be added here too, whereas the other loaders select everything.
    QStringList const columns { column(db::id_product), column(db::id_price), column(db::price),
        column(db::executive_line), column(db::time_band), column(db::user_group), column(db::price_list),
        column(db::payment_type) };
    AbstractDatabase::Conditions conditions;
    conditions.insert(column(db::id_configuration), m_configurationId);
    if (!AbstractDatabase::prepareSELECTQuery(rows, ProductPrices, columns, conditions) || !rows.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to load prices";
        return prices;
    }
    // The index operator creates an empty table the first time a product id turns up, so rows of
    // different products may come in any order.
    while (rows.next())
        prices[rows.value(column(db::id_product)).toInt()].appendPriceList(priceFromRow(rows, -1));
    return prices;
}

// Combines two sources: the rows give the prices, and the serialized setting gives the product
// type of each, matched by price id.
BeveragePrice ConfigurationLoader::loadGlobalPrice(int configurationId)
{
    BeveragePrice prices;
    if (!checkReady(Q_FUNC_INFO, LogLevel::Error))
        return prices;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions conditions;
    conditions.insert(column(db::id_configuration), configurationId);
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, GlobalPrices, conditions) || !rows.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to load price";
        return prices;
    }
    QJsonArray const types
        = serializedSetting(QLatin1String(settings::GlobalPrices))->array(QLatin1String(settings::prices));
    while (rows.next()) {
        // The beverage type is the default that stays when the setting has no element for this
        // price id.
        BeveragePrice::Price entry = priceFromRow(rows, Product::BeverageType);
        // The search runs through to the end, so if several elements carry the same id, the last
        // one decides: for id 5 listed with type 1 and later with type 2, the entry gets 2.
        for (QJsonValue const &element : types) {
            QJsonObject const object = element.toObject();
            if (isTypeElement(element) && object.value(QLatin1String(settings::id)).toInt() == entry.dbId)
                entry.appliedProductType = object.value(QLatin1String(settings::productType)).toInt();
        }
        prices.appendPriceList(entry);
    }
    if (prices.count() == 0)
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ": No global price present in database";
    return prices;
}

// Shared entry check of savePrice and savePriceChanges. Only negative ids are refused, so 0
// passes. The signature is that of the calling method, so that the log names the save and not this
// helper.
bool ConfigurationLoader::acceptsPriceSave(int configurationId, char const *signature) const
{
    if (configurationId < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << signature << " Configuration ID is invalid";
        return false;
    }
    return checkReady(signature);
}

// Writes every entry of the table, changed or not: entries with a valid id by update, the others
// by insert, after which they receive their new id in the caller's table. Leaving early on an
// error skips the commit at the end.
bool ConfigurationLoader::savePrice(int configurationId, int productId, BeveragePrice *prices)
{
    if (!prices || !acceptsPriceSave(configurationId, Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    // The whole table or none of it, also inside a caller's transaction.
    WriteTransaction transaction(this, WriteTransaction::Step);
    // Indexed by the update flag: 0 is the insert, 1 the update. Each is prepared when the first
    // entry needs it, so a table of existing entries never prepares the insert.
    ZtSqlQuery rows[] = { query(Q_FUNC_INFO), query(Q_FUNC_INFO) };
    bool prepared[] = { false, false };
    for (int i = 0; i < prices->count(); ++i) {
        BeveragePrice::Price const entry = prices->prices().at(i);
        bool const update = Db::isIdValid(entry.dbId);
        ZtSqlQuery &row = rows[update];
        if (!prepared[update] && row.prepare(productPriceStatement(update))) {
            prepared[update] = true;
            // Bound once per statement: bound values survive an exec, and bindProductPrice only
            // overwrites the positions from 2 on.
            row.bindValue(0, configurationId);
            row.bindValue(1, productId);
        }
        bool written = prepared[update];
        if (!written) {
            row.logError();
        } else {
            bindProductPrice(row, entry);
            written = row.exec();
        }
        // An update that matches no row still counts as executed, so the number of affected rows
        // has to be checked as well. A row that already held the same values is counted by SQLite
        // as affected, so saving an unchanged entry passes.
        if (written && update && row.numRowsAffected() < 1) {
            // The entry's row is gone (deleted meanwhile): its save must not pass for a success.
            LogFormatter(LogLevel::Error).log(Log::Database).noquote()
                << row.label() << ": No row of" << ProductPrices << "with"
                << column(db::id_price) + QLatin1Char('=') + QString::number(entry.dbId) << ", nothing saved";
            written = false;
        }
        if (!written) {
            LogFormatter(LogLevel::Warning).log(Log::Beverage) << row.lastQuery();
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to save beverage price";
            return false;
        }
        // The last insert id belongs to the latest insert on this query, so it is fetched before
        // the next entry reuses it.
        if (!update)
            giveId(prices, i, row.lastInsertId().toInt());
    }
    return transaction.commit();
}

// Writes only what differs from the stored table, which must be the state last known to be in the
// database: it decides what is written and also supplies the values for putting rows back. Entries
// present in stored but absent from prices are not deleted here. The applied product type is not
// compared, as it has no column in this table.
bool ConfigurationLoader::savePriceChanges(
    int configurationId, int productId, BeveragePrice *prices, QVector<BeveragePrice::Price> const &stored)
{
    if (!prices || !acceptsPriceSave(configurationId, Q_FUNC_INFO))
        return false;
    // An entry keeps its place in the table: looked up by id only when it moved.
    QHash<int, int> storedById;
    // Tries the same position first and builds the id index only at the first miss. With stored
    // ids 4, 7, 9 and a table that now starts with 7, position 0 holds 4, so the index is built
    // and gives position 1. The returned pointer refers into stored and is null for an unknown id.
    auto const storedEntry = [&stored, &storedById](int i, int id) -> BeveragePrice::Price const * {
        if (i < stored.size() && stored.at(i).dbId == id)
            return &stored.at(i);
        if (storedById.isEmpty()) {
            for (int at = 0; at < stored.size(); ++at) {
                if (Db::isIdValid(stored.at(at).dbId))
                    storedById.insert(stored.at(at).dbId, at);
            }
        }
        int const at = storedById.value(id, -1);
        return at < 0 ? nullptr : &stored.at(at);
    };
    // The entries to write: inserted, fully updated (their combination moved), or grouped by the new price
    // and executive line.
    QList<int> inserted;
    QList<int> rewritten;
    QMap<QPair<quint32, quint8>, QList<int>> repriced;
    for (int i = 0; i < prices->count(); ++i) {
        BeveragePrice::Price const &entry = prices->prices().at(i);
        if (!Db::isIdValid(entry.dbId)) {
            inserted.append(i);
            continue;
        }
        BeveragePrice::Price const *found = storedEntry(i, entry.dbId);
        // A valid id that stored doesn't know can't be compared, so all its columns are written;
        // the update fails later if no such row exists.
        if (!found) {
            rewritten.append(i);
            continue;
        }
        BeveragePrice::Price const &old = *found;
        bool const sameCombination = old.paymentType == entry.paymentType && old.userGroup == entry.userGroup
            && old.priceList == entry.priceList && old.timesBand == entry.timesBand;
        if (!sameCombination)
            rewritten.append(i);
        else if (old.price != entry.price || old.executiveLine != entry.executiveLine)
            repriced[{ entry.price, entry.executiveLine }].append(entry.dbId);
    }
    // Counts groups rather than repriced rows, because a group is one statement however many ids
    // it has. With nothing to write, the method succeeds without opening a transaction.
    int const statements = inserted.size() + rewritten.size() + repriced.size();
    if (statements == 0)
        return true;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    // One statement is all or nothing by itself; several are one step of the caller's transaction.
    WriteTransaction transaction(this, statements > 1 ? WriteTransaction::Step : WriteTransaction::Joined);
    // Taken outside the lambda, where Q_FUNC_INFO would name the lambda instead of this method.
    char const *signature = Q_FUNC_INFO;
    // Logs the failure and always returns false, so that an error path can log and leave in one
    // statement, before the commit is reached.
    auto const failed = [signature](ZtSqlQuery const &row) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage) << row.lastQuery();
        LogFormatter(LogLevel::Error).log(Log::Database) << signature << ": Failed to save beverage price";
        return false;
    };
    // The ids go as one JSON array: a statement of one text for any number of rows.
    QString const repricing = QStringLiteral(
        "UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ? AND %5 = ? AND %6 IN (SELECT value FROM json_each(?))")
                                  .arg(ProductPrices, column(db::price), column(db::executive_line),
                                      column(db::id_configuration), column(db::id_product), column(db::id_price));
    for (auto group = repriced.cbegin(); group != repriced.cend(); ++group) {
        QList<int> const &entries = group.value();
        // A size above 1 means that an id already follows the bracket, so the comma goes only
        // between ids: 4 and 9 give [4,9].
        QByteArray list("[");
        for (int id : entries) {
            if (list.size() > 1)
                list += ',';
            list += QByteArray::number(id);
        }
        list += ']';
        ZtSqlQuery row = query(Q_FUNC_INFO);
        if (!row.prepare(repricing)) {
            row.logError();
            return failed(row);
        }
        // Same order as the placeholders in the repricing text: price, executive line,
        // configuration, product, id list.
        QVariant const values[] = { qlonglong(group.key().first), int(group.key().second), configurationId,
            productId, QString::fromLatin1(list) };
        for (int i = 0; i < int(std::size(values)); ++i)
            row.bindValue(i, values[i]);
        if (!row.exec())
            return failed(row);
        // The IN condition matches a row once, so the comparison relies on each id occurring once
        // in the table. With three ids and two rows written, one row is missing and the save is
        // refused.
        int const written = row.numRowsAffected();
        if (written == entries.size())
            continue;
        // An entry's row is gone (deleted meanwhile): its save must not pass for a success, and the rows the
        // statement did write get their stored values back. (A savepoint around every statement would do the
        // same at two more statements a report line; this path is the rare one.)
        LogFormatter(LogLevel::Error).log(Log::Database).noquote()
            << row.label() << ":" << entries.size() - written << "of" << entries.size() << "rows of"
            << ProductPrices << "are missing, nothing saved";
        ZtSqlQuery back = query(Q_FUNC_INFO);
        // The full update statement is used, since a stored entry supplies all its columns. The
        // row that is missing simply matches nothing here, which is no error for exec.
        bool restored = back.prepare(productPriceStatement(true));
        if (restored) {
            back.bindValue(0, configurationId);
            back.bindValue(1, productId);
        }
        for (int id : entries) {
            // An index past the end skips the position guess, because a group keeps ids and not
            // their places in the table; the lookup goes straight to the id index.
            BeveragePrice::Price const *old = storedEntry(stored.size(), id);
            if (!restored || !old)
                break;
            bindProductPrice(back, *old);
            restored = back.exec();
        }
        if (!restored)
            LogFormatter(LogLevel::Error).log(Log::Database)
                << signature << ": Failed to put the stored prices back of product" << productId;
        return failed(row);
    }
    ZtSqlQuery rows[] = { query(Q_FUNC_INFO), query(Q_FUNC_INFO) };
    bool prepared[] = { false, false };
    for (bool const update : { true, false }) {
        // Both choices are const references to lists of the same type, so the loop runs over the
        // list itself without a copy or a detach.
        for (int i : update ? qAsConst(rewritten) : qAsConst(inserted)) {
            BeveragePrice::Price const entry = prices->prices().at(i);
            ZtSqlQuery &row = rows[update];
            if (!prepared[update]) {
                if (!row.prepare(productPriceStatement(update))) {
                    row.logError();
                    return failed(row);
                }
                prepared[update] = true;
                row.bindValue(0, configurationId);
                row.bindValue(1, productId);
            }
            bindProductPrice(row, entry);
            if (!row.exec())
                return failed(row);
            if (update && row.numRowsAffected() < 1) {
                LogFormatter(LogLevel::Error).log(Log::Database).noquote()
                    << row.label() << ": No row of" << ProductPrices << "with"
                    << column(db::id_price) + QLatin1Char('=') + QString::number(entry.dbId) << ", nothing saved";
                return failed(row);
            }
            // The lists of inserted and rewritten entries hold positions rather than ids, since a
            // new entry has no id yet and giveId needs its place in the table.
            if (!update)
                giveId(prices, i, row.lastInsertId().toInt());
        }
    }
    return transaction.commit();
}

// Writes the global price rows and keeps the product type of each in the serialized setting,
// matched by price id. Unlike savePrice, a failing entry ends the loop but doesn't discard the
// entries before it, so a false result can still mean that some rows were stored.
bool ConfigurationLoader::saveGlobalPrice(int configurationId, BeveragePrice &prices)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    SerializedSetting *typesSetting = serializedSetting(QLatin1String(settings::GlobalPrices));
    QJsonArray types = typesSetting->array(QLatin1String(settings::prices));

    bool rowsSaved = true;
    for (int i = 0; i < prices.count(); ++i) {
        BeveragePrice::Price const entry = prices.prices().at(i);
        AbstractDatabase::Values const values = priceValues(entry, configurationId);
        bool const update = Db::isIdValid(entry.dbId);
        // Stays empty for a new entry, which has no id to look for; its id is taken from the
        // insert afterwards.
        AbstractDatabase::Conditions key;
        if (update) {
            key.insert(column(db::id_configuration), configurationId);
            key.insert(column(db::id_price), entry.dbId);
            key.insert(column(db::payment_type), int(entry.paymentType));
            key.insert(column(db::user_group), entry.userGroup);
            key.insert(column(db::price_list), entry.priceList);
            key.insert(column(db::time_band), entry.timesBand);
        }
        if (!updateOrInsert(row, GlobalPrices, values, key)) {
            LogFormatter(LogLevel::Warning).log(Log::Product) << row.lastQuery();
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to save product price";
            rowsSaved = false;
            break;
        }
        if (!update)
            giveId(&prices, i, row.lastInsertId().toInt());

        // Read again from the table, because entry was copied before giveId and still holds the
        // invalid id when the row is new.
        int const id = prices.prices().at(i).dbId;
        // Rebuilds the array with the elements of this price id moved to the end. With elements
        // for ids 3, 5, 8 and price 5 being saved, the new order is 3, 8, 5. Elements of other ids
        // and those without the expected keys are kept as they are.
        QJsonArray kept;
        QJsonArray moved;
        for (QJsonValue const &element : qAsConst(types)) {
            QJsonObject object = element.toObject();
            if (isTypeElement(element) && object.value(QLatin1String(settings::id)).toInt() == id) {
                // Replaces only the product type, so other keys of the element survive.
                object.insert(QLatin1String(settings::productType), entry.appliedProductType);
                moved.append(object);
            } else {
                kept.append(element);
            }
        }
        // No element had this id, as for a newly inserted price, so one is created.
        if (moved.isEmpty())
            moved.append(QJsonObject { { QLatin1String(settings::id), id },
                { QLatin1String(settings::productType), entry.appliedProductType } });
        for (QJsonValue const &element : qAsConst(moved))
            kept.append(element);
        types = kept;
        // Set after each entry instead of once after the loop, so that when a later row fails, the
        // setting holds the types of exactly the entries handled until then.
        typesSetting->setArray(QLatin1String(settings::prices), types);
    }

    // Reached after a failed row too, so that the rows already written don't lose their product
    // types.
    bool const settingSaved = saveSerializedSetting(typesSetting, m_configurationId);
    if (!settingSaved)
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to save product's price in serialized settings";
    // The rows written before a failed one are kept, as is the setting.
    bool const committed = transaction.commit();
    // All three results count: a failed row, a failed setting or a failed commit each make the
    // save report false.
    return rowsSaved && settingSaved && committed;
}

// Removes one product price by its id alone, whatever its configuration or product. The number of
// deleted rows is not checked, so an id without a row is no failure.
bool ConfigurationLoader::deletePrice(int priceId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions key;
    key.insert(column(db::id_price), priceId);
    if (!AbstractDatabase::prepareDELETEQuery(row, ProductPrices, key) || !row.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to remove price " << priceId;
        return false;
    }
    return transaction.commit();
}

// Collects the ids of the token rows of the current configuration that match the type and,
// depending on the arguments, value and line. An empty list means no match, but also an unready
// database or a failed query.
QList<int> ConfigurationLoader::findTokenIDs(int value, Token::TokenType type, int line)
{
    QList<int> ids;
    if (!checkReady(Q_FUNC_INFO))
        return ids;
    AbstractDatabase::Conditions conditions;
    conditions.insert(column(db::id_configuration), m_configurationId);
    conditions.insert(column(db::tokenType), int(type));
    // For vend tokens the value argument is ignored, so rows of that type match whatever value
    // they hold.
    if (type != Token::TokenTypeVendToken)
        conditions.insert(column(db::tokenValue), value);
    // A line of -1 stands for any line; every other number, including 0, narrows the search to
    // that token id.
    if (line != -1)
        conditions.insert(column(db::tokenId), line);
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    // The text prepareSELECTALLQuery writes. Its rows are read to the end at once, so that a save of many
    // tokens prepares it once (StatementCache).
    QString const text = QStringLiteral("SELECT * FROM %1 WHERE %2")
                             .arg(QLatin1String(db::Payment_Cash_Settings),
                                 AbstractDatabase::generateWhereValues(conditions, AbstractDatabase::WhereAnd));
    bool const prepared = StatementCache::prepare(rows, text);
    // Must come after preparing and use the same conditions the WHERE text was generated from, so
    // that each placeholder gets its value.
    AbstractDatabase::bindQueryWhere(conditions, rows);
    if (!prepared || !rows.exec())
        return ids;
    while (rows.next())
        ids.append(rows.value(column(db::id_payment_cash_settings)).toInt());
    return ids;
}
