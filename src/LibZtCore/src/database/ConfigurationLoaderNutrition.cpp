// Nutritional catalogue ("Nutritional_information") and canister-product values of ConfigurationLoader.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "product/CanisterProduct.h"
#include "product/CoffeeToGoProduct.h"
#include "product/NutritionalInformation.h"
#include "product/Snack.h"
#include "recipes/Canister.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QJsonObject>

#include <tuple>

namespace db = configdb;

namespace {

// The loader joins two tables by nutritional id in code, not in SQL. The catalogue describes an
// entry (name, unit, display index, editable flag) and the value rows hold the amount for a pair
// of canister product and entry. An amount is therefore meaningful only together with its
// catalogue row.
QString const Catalogue = QLatin1String(db::Nutritional_information);
QString const ValueRows = QLatin1String(db::Canister_Product_link_Nutritional);

// Runs a select of the rows whose column holds the id, the statement logged at Debug first.
bool selectById(ZtSqlQuery &query, char const *signature, QString const &table, QString const &column, int id)
{
    // Placeholders can stand for values but not for table or column names, so the names are put
    // into the text and only the id is bound. Table and column must therefore be constants from
    // the database names, not input.
    QString const statement = QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(table, column);
    LogFormatter(LogLevel::Debug).log(Log::Database) << signature << statement << id;
    if (!query.prepare(statement)) {
        query.logError();
        return false;
    }
    query.bindValue(QStringLiteral(":id"), id);
    // True means that the select ran, not that it found a row. The query still stands before the
    // first record, so callers have to move it with first() or next() before they read a column.
    return query.exec();
}

// The catalogue columns that both saving and adding write.
AbstractDatabase::Values catalogueValues(NutritionalInformation const *information)
{
    // The editable flag is left out on purpose of sharing: an update through
    // saveNutritionalInformationData does not touch the stored flag, and
    // addNewNutritionalInformationData inserts it itself.
    AbstractDatabase::Values values;
    values.insert(QLatin1String(db::id_nutritional), information->id());
    values.insert(QLatin1String(db::name), information->name());
    values.insert(QLatin1String(db::unit), information->unit());
    values.insert(QLatin1String(db::display_index), information->displayIndex());
    return values;
}

} // namespace

// Copies one catalogue row into an entry. The query must already stand on a record. Columns are
// read by name, so their order in the SELECT * result does not matter.
void ConfigurationLoader::fillNutritionalEntry(NutritionalInformation *entry, QSqlQuery const &row, bool resetValue)
{
    entry->setId(row.value(QLatin1String(db::id_nutritional)).toInt());
    entry->setName(row.value(QLatin1String(db::name)).toString());
    entry->setUnit(row.value(QLatin1String(db::unit)).toString());
    // The catalogue has no amount to read. A freshly created entry starts at 0, while a reload
    // passes false so that the amount already held by the object survives the refresh of its name
    // and unit.
    if (resetValue)
        entry->setValue(0);
    entry->setDisplayIndex(row.value(QLatin1String(db::display_index)).toInt());
    entry->setEditable(row.value(QLatin1String(db::editable)).toBool());
}

// Builds a map from nutritional id to a new entry. QMap does not delete the objects its pointers
// name, so the caller takes them over. An empty map can mean an empty table or a failed read; the
// log tells a failed query apart.
QMap<int, NutritionalInformation *> ConfigurationLoader::loadNutritionalInformations()
{
    QMap<int, NutritionalInformation *> catalogue;
    if (!checkReady(Q_FUNC_INFO))
        return catalogue;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, Catalogue) || !rows.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " Query failed!";
        return catalogue;
    }
    while (rows.next()) {
        auto *entry = new NutritionalInformation();
        fillNutritionalEntry(entry, rows, true);
        // If an id occurs twice, the later row wins. value() gives a null pointer for an id not
        // seen yet, and deleting that does nothing. Without this line insert() would overwrite the
        // last pointer to the earlier entry.
        delete catalogue.value(entry->id());
        catalogue.insert(entry->id(), entry);
    }
    return catalogue;
}

// Refreshes an existing entry from the catalogue row with the given id. The entry is written to
// only after the row was found, so on false it keeps its former content. False covers a failed
// select as well as an id without a row.
bool ConfigurationLoader::loadNutritionalInformationData(NutritionalInformation *information, int id, bool resetValue)
{
    if (!checkReady(Q_FUNC_INFO, information, "entry"))
        return false;
    ZtSqlQuery row = query(Q_FUNC_INFO);
    // first() does two jobs here: it reports whether the id has a row, and it puts the query on
    // that row for fillNutritionalEntry.
    if (!selectById(row, Q_FUNC_INFO, Catalogue, QLatin1String(db::id_nutritional), id) || !row.first())
        return false;
    fillNutritionalEntry(information, row, resetValue);
    return true;
}

// Gives a product the fixed set of entries that its type lists in NutritionalId, in the order of
// that list and with amounts of 0. The signature is passed in so that the log names the calling
// method instead of this template. The first id that cannot be loaded ends the loop: if the second
// of three ids fails, the product has one entry and the result is false.
template <typename ProductType>
bool ConfigurationLoader::loadFixedNutritionalInformation(
    ProductType *product, char const *signature, char const *failure)
{
    if (!checkReady(signature, product, "product"))
        return false;
    for (int const id : ProductType::NutritionalId) {
        auto *entry = new NutritionalInformation();
        if (!loadNutritionalInformationData(entry, id, true)) {
            // The product has not been given this entry yet, so it has to be deleted here. After
            // addNutritionalInformation it is no longer this method's to delete.
            delete entry;
            LogFormatter(LogLevel::Error).log(Log::Database) << signature << failure << product->dbId();
            return false;
        }
        product->addNutritionalInformation(entry);
    }
    return true;
}

bool ConfigurationLoader::loadSnackNutritionalInformation(Snack *snack)
{
    return loadFixedNutritionalInformation(snack, Q_FUNC_INFO, "Failed to load nutritional info for snack id #");
}

bool ConfigurationLoader::loadCoffeeToGoNutritionalInformation(CoffeeToGoProduct *product)
{
    return loadFixedNutritionalInformation(product, Q_FUNC_INFO, "Failed to load nutritional info for CoffeeToGo id #");
}

// A canister product has no fixed id list: it gets one entry for each row of the catalogue, with
// the amount at 0. The amounts can then be filled in by id with setNutritionalInformation.
bool ConfigurationLoader::loadCanisterProductNutritionalInformation(CanisterProduct *product)
{
    if (!checkReady(Q_FUNC_INFO, product, "canister product"))
        return false;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!rows.exec(QStringLiteral("SELECT * FROM %1").arg(Catalogue)))
        return false;
    while (rows.next()) {
        auto *entry = new NutritionalInformation();
        // Reads the row again by its id through a query of its own, because the outer query must
        // keep its position for the next turn of the loop.
        if (!loadNutritionalInformationData(entry, rows.value(QLatin1String(db::id_nutritional)).toInt(), true)) {
            delete entry;
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "Failed to load nutritional info for canister product id #" << product->dbId();
            return false;
        }
        product->addNutritionalInformation(entry);
    }
    return true;
}

// Transfers amounts from the JSON form that fillNutritionalArray writes to the entries a product
// already has. It works on the object only; nothing is written to the database.
void ConfigurationLoader::setNutritionalInformation(
    QScopedPointer<CanisterProduct, QScopedPointerDeleter<CanisterProduct>> &product, QJsonArray array)
{
    if (!product)
        return;
    for (QJsonValue const &element : array) {
        // toObject() gives an empty object for an element of another kind, and toInt() gives 0 for
        // a key that is absent, is not a number or has a fraction. So 12 is read as 12, but 12.5
        // and the text "12" are both read as 0.
        QJsonObject const entry = element.toObject();
        int const value = entry.value(QLatin1String(db::nutritional_value)).toInt();
        int const id = entry.value(QLatin1String(db::nutritional_id)).toInt();
        product->setNutritionalInformationValueById(id, value);
    }
}

// Brings a product's entries into line with the catalogue in three steps: add what
// checkNutritionalInformation appends, refresh each entry while keeping its amount, and take off
// those whose catalogue row could not be read.
bool ConfigurationLoader::reloadCanisterProductNutritionalInformation(CanisterProduct *product)
{
    if (!checkGiven(product, Q_FUNC_INFO, "canister product"))
        return false;
    QList<NutritionalInformation *> entries = product->nutritionalInformationList();
    // The list is a local copy, so entries appended to it have to be passed on to the product. The
    // former count marks where they begin: with 5 held and 7 afterwards, indexes 5 and 6 are added
    // and the first five are not added twice.
    int const held = entries.size();
    checkNutritionalInformation(&entries);
    for (int i = held; i < entries.size(); ++i)
        product->addNutritionalInformation(entries.at(i));
    product->emitNutritionalInformationsChanged();
    // The loop walks a copy because deleteNutrionalInformation changes the product's own list,
    // which must not happen to a list being iterated.
    QList<NutritionalInformation *> const copy = product->nutritionalInformationList();
    for (NutritionalInformation *entry : copy) {
        // In memory only, and always found: the entry comes from the product's own list.
        if (!loadNutritionalInformationData(entry, entry->id(), false))
            std::ignore = product->deleteNutrionalInformation(entry);
    }
    // Tells whether there were entries to refresh. The copy is not shortened by the removals
    // above, so the result is true even if some entries were dropped.
    return !copy.isEmpty();
}

bool ConfigurationLoader::loadNutritionalInformation(Canister *canister)
{
    if (!checkReady(Q_FUNC_INFO, canister, "canister"))
        return false;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    // Amounts are stored per canister product, so canisters that share a product id read the same
    // rows.
    if (!selectById(rows, Q_FUNC_INFO, ValueRows, QLatin1String(db::id_canister_product), canister->productId()))
        return false;
    // Cleared only after the select has succeeded; a failed select leaves the canister with the
    // entries it had.
    canister->clearNutritionalInformation();
    while (rows.next()) {
        auto *entry = new NutritionalInformation();
        if (!loadNutritionalInformationData(entry, rows.value(QLatin1String(db::id_nutritional)).toInt(), true)) {
            delete entry;
            // A value row whose catalogue entry cannot be loaded is passed over and the rest are
            // still read, unlike in the fixed lists, where one such id fails the whole load.
            continue;
        }
        // Has to follow the load, which resets the value to 0.
        entry->setValue(rows.value(QLatin1String(db::value)).toDouble());
        canister->addNutritionalInformation(entry);
    }
    QList<NutritionalInformation *> entries = canister->nutritionalInformationList();
    // As in the product's reload, only the entries beyond the former count are new to the
    // canister.
    int const held = entries.size();
    checkNutritionalInformation(&entries);
    for (int i = held; i < entries.size(); ++i)
        canister->addNutritionalInformation(entries.at(i));
    canister->emitNutritionalInformationsChanged();
    // Sorting waits until both the stored entries and the appended ones are in the canister, so
    // that all of them take part.
    canister->sortNutritionalInformationByDisplayOrder();
    return true;
}

bool ConfigurationLoader::saveNutritionalInformation(Canister *canister)
{
    if (!checkReady(Q_FUNC_INFO, canister, "canister"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    bool ok = true;
    for (NutritionalInformation const *entry : canister->nutritionalInformationList()) {
        AbstractDatabase::Conditions pair;
        pair.insert(QLatin1String(db::id_canister_product), canister->productId());
        pair.insert(QLatin1String(db::id_nutritional), entry->id());
        AbstractDatabase::Values values;
        values.insert(QLatin1String(db::value), entry->value());
        // The pair's rows take the value; without one, a row is added.
        bool stored = updateRows(row, ValueRows, values, pair);
        // No affected row is taken as "this pair has no row yet". This relies on the count
        // including rows that match but already hold the same value: storing 12 over 12 must count
        // as 1, or the pair would get a second row.
        if (stored && row.numRowsAffected() < 1) {
            // The update needed the two ids only as conditions. The insert has no conditions, so
            // they join the values now, after the update has used the map.
            values.insert(QLatin1String(db::id_canister_product), canister->productId());
            values.insert(QLatin1String(db::id_nutritional), entry->id());
            stored = AbstractDatabase::prepareINSERTQuery(row, ValueRows, values) && row.exec();
        }
        // A failed entry is remembered but does not end the loop, so the remaining entries are
        // still tried.
        ok = stored && ok;
    }
    // Rows written before a failed one are kept.
    if (!transaction.commit())
        ok = false;
    if (!ok) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to save the nutritional values of canister product" << canister->productId();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    return true;
}

// Produces the array of id and amount pairs that setNutritionalInformation reads back; null
// entries are left out. Amounts lose their fraction, 12.9 becoming 12, and so arrive as whole
// numbers, which toInt() on the reading side requires.
QJsonArray ConfigurationLoader::fillNutritionalArray(QList<NutritionalInformation *> informations)
{
    QJsonArray array;
    for (NutritionalInformation const *entry : informations) {
        if (!entry)
            continue;
        array.append(QJsonObject { { QLatin1String(db::nutritional_id), entry->id() },
            { QLatin1String(db::nutritional_value), int(entry->value().toDouble()) } });
    }
    return array;
}

QJsonArray ConfigurationLoader::fillNutritionalArrayCoffeeToGo(QList<NutritionalInformation *> informations)
{
    return fillNutritionalArray(informations);
}

bool ConfigurationLoader::saveNutritionalInformationData(NutritionalInformation *information)
{
    if (!checkReady(Q_FUNC_INFO, information, "entry"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Values values = catalogueValues(information);
    // An empty key makes updateOrInsert add a row; with a valid id the row of that id is updated.
    AbstractDatabase::Conditions key;
    if (Db::isIdValid(information->id()))
        key.insert(QLatin1String(db::id_nutritional), information->id());
    bool ok = updateOrInsert(row, Catalogue, values, key);
    if (ok) {
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
        // The write counts only once it is committed, so the result of the commit becomes the
        // result of the method.
        ok = transaction.commit();
    }
    if (!ok)
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed to save nutritional info data";
    return ok;
}

// Saves the entries one by one, each through its own transaction object. The call stands to the
// left of &&, so a failure does not keep the later entries from being tried.
bool ConfigurationLoader::saveNutritionalInformationData(QList<NutritionalInformation *> informations)
{
    bool ok = true;
    for (NutritionalInformation *entry : informations)
        ok = saveNutritionalInformationData(entry) && ok;
    return ok;
}

// Inserts a catalogue row with the id the object carries and does not look for an existing one.
// The caller chooses the id; saveNutritionalInformationData is the method for changing a stored
// entry.
bool ConfigurationLoader::addNewNutritionalInformationData(NutritionalInformation *information)
{
    if (!checkReady(Q_FUNC_INFO, information, "entry"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Values values = catalogueValues(information);
    values.insert(QLatin1String(db::editable), information->editable());
    // The chain stops at the first failure, so the commit is reached only after the insert has
    // run.
    bool const ok = AbstractDatabase::prepareINSERTQuery(row, Catalogue, values) && row.exec() && transaction.commit();
    if (!ok)
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to add nutritional info data" << information->id();
    return ok;
}

// Links a catalogue entry to a canister product with an amount of 0, which is enough for
// loadNutritionalInformation to find it. The pair is inserted without a search, so the caller has
// to know that it has no row yet.
bool ConfigurationLoader::addNewNutritionalInformation(int nutritionalId, int canisterProductId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Values values;
    values.insert(QLatin1String(db::id_canister_product), canisterProductId);
    values.insert(QLatin1String(db::id_nutritional), nutritionalId);
    values.insert(QLatin1String(db::value), 0);
    if (!AbstractDatabase::prepareINSERTQuery(row, ValueRows, values) || !row.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to add new nutritional information at product" << canisterProductId;
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    return transaction.commit();
}

bool ConfigurationLoader::deleteNutritionalInformationData(int id)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    // The canisters' value rows go with the entry: left behind, they would attach their old values to an entry
    // that later takes the same id.
    bool ok = true;
    // Both tables use the same column name for the id, so one statement text serves both. The
    // value rows go before the catalogue row they refer to, and a failure leaves the loop before
    // anything is committed, which keeps the two deletions together.
    for (QString const &table : { ValueRows, Catalogue }) {
        ZtSqlQuery row = query(Q_FUNC_INFO);
        QString const statement
            = QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(table, QLatin1String(db::id_nutritional));
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << statement << id;
        ok = row.prepare(statement);
        if (ok) {
            row.bindValue(QStringLiteral(":id"), id);
            ok = row.exec();
        } else {
            row.logError();
        }
        if (!ok)
            break;
    }
    if (ok)
        ok = transaction.commit();
    else
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to delete nutritional !";
    LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " success " << (ok ? "true" : "false");
    return ok;
}
