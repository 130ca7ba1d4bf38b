/*
 * Keeps running statistics in two forms: integer columns of database tables, and JSON documents
 * held as serialized settings. Column increments run through prepared queries that are cached by
 * their statement text, so a repeated statement only needs new values bound. The JSON methods that
 * change a counter fetch the document, from memory if it is there and otherwise from the database,
 * alter it and save it whole. The load methods read the stored document anew and turn its entries
 * into objects for the caller. Failures are logged or reported through a false or null result, not
 * thrown.
 */
#include "statistics/StatisticsDatabasePlugin.h"

#include "LogFormatter.h"
#include "configuration/SerializedSetting.h"
#include "configuration/StatisticsNames.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ZtSqlQuery.h"
#include "statistics/IngredientStatistics.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/VendTokenStatistics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace statisticscounters {

// Signature texts written out by hand, because the form of Q_FUNC_INFO differs between compilers.
// They serve as log prefix, and the column ones also as query label.
char const *const IncrementColumns
    = "bool StatisticsDatabasePlugin::incrementColumns(QString, QVariantMap, QVariantMap)";
char const *const SetColumns = "bool StatisticsDatabasePlugin::setColumns(QString, QVariantMap, QVariantMap)";
char const *const IncrementJsonValueInArray
    = "bool StatisticsDatabasePlugin::incrementJsonValueInArray(QString, QString, int, int)";

AbstractDatabase::Conditions toConditions(QVariantMap const &map)
{
    AbstractDatabase::Conditions conditions;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        conditions.insert(it.key(), it.value());
    return conditions;
}

// Without a message the signature is the only text logged.
void warn(char const *signature, char const *message = nullptr)
{
    LogFormatter formatter(LogLevel::Warning);
    formatter.log(Log::Database) << signature;
    if (message)
        formatter << message;
}

// The WHERE part as the base's builders write it, with its leading blank; empty without conditions.
QString whereText(AbstractDatabase::Conditions const &conditions)
{
    QString const where = AbstractDatabase::generateWhereValues(conditions, AbstractDatabase::WhereAnd);
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE %1").arg(where);
}

} // namespace statisticscounters

// Returns a prepared query ready for binding, or null when the connection is closed or preparing
// fails. The cache owns the query, and the next closing or opening of the connection destroys it,
// so callers bind and run it at once and neither keep nor delete the pointer. Callers with the
// same statement text share one query object.
ZtSqlQuery *StatisticsDatabasePlugin::reusedQuery(QString const &label, QString const &statement)
{
    if (!db().isOpen())
        return nullptr;
    // The flag limits this to one pair of connections; without it each call would add another. The
    // signals can only be connected once there is a database object, hence the second test.
    if (!m_dropsReusedQueries && database()) {
        // Statements of a closed or replaced connection cannot run again; the new one prepares its own.
        connect(database(), &AbstractPhysicalDatabase::databaseClosed, this, [this] { m_reusedQueries.clear(); });
        connect(database(), &AbstractPhysicalDatabase::databaseOpened, this, [this] { m_reusedQueries.clear(); });
        m_dropsReusedQueries = true;
    }
    // operator[] adds an empty entry for a new statement, and the reference points into the
    // container, so the reset below fills the cache directly.
    QSharedPointer<ZtSqlQuery> &query = m_reusedQueries[statement];
    if (query) {
        // The last user may have left a result open. finish() releases it but keeps the statement
        // prepared, and the label is replaced so that logging names the present caller.
        query->finish();
        query->setLabel(label);
        return query.data();
    }
    query.reset(new ZtSqlQuery(db(), label));
    if (!query->prepare(statement)) {
        // Log first: removing the entry destroys the query. If the entry stayed, the next call
        // would hand out this unprepared query as a usable one.
        query->logError();
        m_reusedQueries.remove(statement);
        return nullptr;
    }
    return query.data();
}

// The order of the columns is part of the cache key, so the same columns in another order are
// prepared a second time. incrementColumns passes the sorted keys of a map, which keeps its text
// stable.
ZtSqlQuery *StatisticsDatabasePlugin::reusedSelect(
    QString const &label, QString const &table, QStringList const &columns, Conditions const &conditions)
{
    if (columns.isEmpty())
        return nullptr;
    ZtSqlQuery *query = reusedQuery(label,
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), table)
            + statisticscounters::whereText(conditions));
    if (query)
        bindQueryWhere(conditions, *query);
    return query;
}

// Contents are bound after the lookup, so rows that differ only in their values can share one
// statement.
ZtSqlQuery *StatisticsDatabasePlugin::reusedInsert(QString const &label, QString const &table, Values const &values)
{
    if (values.isEmpty())
        return nullptr;
    ZtSqlQuery *query = reusedQuery(label,
        QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
            .arg(table, generateBoundKeys(values), generateBoundValues(values)));
    if (query)
        bindQuery(values, *query);
    return query;
}

ZtSqlQuery *StatisticsDatabasePlugin::reusedUpdate(
    QString const &label, QString const &table, Values const &values, Conditions const &conditions)
{
    if (table.isEmpty() || values.isEmpty())
        return nullptr;
    ZtSqlQuery *query = reusedQuery(label,
        QStringLiteral("UPDATE %1 SET %2").arg(table, generateBoundKeysValues(values))
            + statisticscounters::whereText(conditions));
    if (query) {
        // Both parts are bound again on each use, since a reused query may still carry the values
        // of its previous run.
        bindQuery(values, *query);
        bindQueryWhere(conditions, *query);
    }
    return query;
}

// Reads the current values, adds the increments and writes the sums with a second statement: with
// 5 stored and an increment of 2, the UPDATE sets 7. The sums come from the first matching row,
// while the UPDATE reaches every row the conditions match, so the conditions must single out one
// row. If there is no such row the result is false and nothing is inserted; adding the row is left
// to the caller.
bool StatisticsDatabasePlugin::incrementColumns(
    QString const &table, QVariantMap const &increments, QVariantMap const &conditions)
{
    using namespace statisticscounters;
    if (increments.isEmpty()) {
        warn(IncrementColumns, "map is empty !");
        return false;
    }
    Conditions const where = toConditions(conditions);
    QString const label = QLatin1String(IncrementColumns);
    ZtSqlQuery *select = reusedSelect(label, table, increments.keys(), where);
    if (!select) {
        warn(IncrementColumns, "prepareSELECTQuery failed !");
        return false;
    }
    if (!select->exec()) {
        warn(IncrementColumns, "query.exec() failed !");
        return false;
    }
    if (!select->first()) {
        // The query lives on in the cache, so its result is released on the failing path too.
        select->finish();
        warn(IncrementColumns, "query.first() is false !");
        return false;
    }
    // 32-bit counters wrap as the stored integers do.
    Values values;
    // Adding as unsigned avoids signed overflow, which is undefined in C++: 2147483647 plus 1
    // becomes -2147483648. Negative increments work the same way, 5 and -2 giving 3. A column
    // holding NULL reads as 0.
    for (auto it = increments.cbegin(); it != increments.cend(); ++it)
        values.insert(it.key(), qint32(quint32(it.value().toInt()) + quint32(select->value(it.key()).toInt())));
    // Release the read only after the values are copied, and before writing to the same table; an
    // open result could hold a lock during the UPDATE.
    select->finish();
    ZtSqlQuery *update = reusedUpdate(label, table, values, where);
    if (!update) {
        warn(IncrementColumns);
        return false;
    }
    bool const updated = update->exec();
    // The outcome is saved first so that the cached query is released on success and failure
    // alike.
    update->finish();
    if (!updated) {
        warn(IncrementColumns, "query.exec() failed !");
        return false;
    }
    return true;
}

// Overwrites columns with fixed values, without reading them first. It prepares its own query for
// this one call and leaves the cache alone.
bool StatisticsDatabasePlugin::setColumns(
    QString const &table, QVariantMap const &values, QVariantMap const &conditions)
{
    using namespace statisticscounters;
    if (values.isEmpty()) {
        warn(SetColumns, "map is empty !");
        return false;
    }
    Values integers;
    // Everything is stored as an integer; a text that is not a number becomes 0.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        integers.insert(it.key(), it.value().toInt());
    if (!db().isOpen()) {
        warn(SetColumns);
        return false;
    }
    ZtSqlQuery query(db(), QLatin1String(SetColumns));
    if (!prepareUPDATEQuery(query, table, integers, toConditions(conditions))) {
        query.logError();
        warn(SetColumns);
        return false;
    }
    if (!query.exec()) {
        warn(SetColumns, "query.exec() failed !");
        return false;
    }
    // An UPDATE that matches no row also succeeds, so true does not prove that a row was changed.
    return true;
}

// Prefers the document in memory, which may hold changes the database does not have yet. The test
// has to come before any call of serializedSetting(name) for that name.
SerializedSetting *StatisticsDatabasePlugin::statisticsSetting(QString const &name)
{
    if (isSerializedSettingPresent(name))
        return serializedSetting(name);
    return readStatisticsSetting(name);
}

// Reads the stored document even if one is in memory, and replaces the content there on success.
// When the database is closed or the select fails, the setting comes back with the content it had,
// so a returned pointer does not tell that anything was read.
SerializedSetting *StatisticsDatabasePlugin::readStatisticsSetting(QString const &name)
{
    SerializedSetting *setting = serializedSetting(name);
    // Nothing stored can be read before the machine database is open (a machine without one).
    if (!db().isOpen()) {
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ": the machine database is not open" << name;
        return setting;
    }
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions conditions;
    conditions.insert(ColumnModuleSerializedSettings, composedSerializedSettingsModuleName(name));
    if (!prepareSELECTALLQuery(query, TableJsonSerializedSettings, conditions) || !query.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Failed in select !" << name;
        return setting;
    }
    // A successful select without a row sets an empty object, so that older content in memory does
    // not pass for stored data.
    if (query.first())
        setting->setJson(query.value(ColumnDataSerializedSettings).toString());
    else
        setting->setJson(QStringLiteral("{}"));
    return setting;
}

// Entry point for changes that build on the stored value. It returns null only if the document is
// not in memory and the database is closed; a document already in memory can still be changed
// while the database is closed.
SerializedSetting *StatisticsDatabasePlugin::counterSetting(QString const &name)
{
    if (isSerializedSettingPresent(name) || db().isOpen())
        return statisticsSetting(name);
    // An empty document kept now would be saved over the stored counters once the database is open again.
    LogFormatter(LogLevel::Warning).log(Log::Database)
        << Q_FUNC_INFO << ": the machine database is not open, the change is not kept" << name;
    return nullptr;
}

// Saves the document as it is in memory. If it is not there yet, it is read first, so the save
// writes back what was stored.
bool StatisticsDatabasePlugin::saveStatisticsSetting(QString const &name)
{
    return saveSerializedSetting(statisticsSetting(name), -1);
}

bool StatisticsDatabasePlugin::incrementJsonValue(QString const &setting, QString const &key, int delta)
{
    SerializedSetting *stored = counterSetting(setting);
    if (!stored)
        return false;
    // A missing key counts as 0, so a first delta of 3 stores 3. The sum wraps at 32 bits like
    // that of incrementColumns.
    stored->setValue(key, int(quint32(stored->valueInt(key, 0)) + quint32(delta)));
    return saveSerializedSetting(stored, -1);
}

// Finds the array element with the given id and adds delta to its key, or appends a new element.
// With an element of id 5 whose key holds 2, id 5 and delta 1 give 3, while id 7 adds an element
// starting at delta.
bool StatisticsDatabasePlugin::incrementJsonValueInArray(QString const &setting, QString const &key, int id, int delta)
{
    SerializedSetting *stored = counterSetting(setting);
    if (!stored)
        return false;
    QString const arrayKey = QString::fromLatin1(statsdb::array);
    QString const idKey = QLatin1String(statsdb::Id);
    QJsonArray array = stored->array(arrayKey);
    bool found = false;
    for (int i = 0; i < array.size() && !found; ++i) {
        QJsonObject element = array.at(i).toObject();
        // An element without an id stops the whole operation before anything is saved. Only
        // elements ahead of the match are checked, as the loop ends once the id is found.
        if (!element.contains(idKey)) {
            LogFormatter formatter(LogLevel::Error);
            formatter.log(Log::Database) << statisticscounters::IncrementJsonValueInArray
                                         << "JSON Id does not exist in Json object";
            formatter.noquote() << QString::fromUtf8(QJsonDocument(element).toJson(QJsonDocument::Compact));
            return false;
        }
        if (element.value(idKey).toInt() != id)
            continue;
        // QJsonArray hands out copies, so the changed element must be put back into the array, and
        // the array into the setting further down.
        element.insert(key, int(quint32(element.value(key).toInt()) + quint32(delta)));
        array.replace(i, element);
        found = true;
    }
    // The new element has just the id and this one key; other counters missing from it read as 0
    // when loaded.
    if (!found)
        array.append(QJsonObject { { idKey, id }, { key, delta } });
    stored->setArray(arrayKey, array);
    return saveSerializedSetting(stored, -1);
}

bool StatisticsDatabasePlugin::resetJsonValue(QString const &setting, QString const &key)
{
    SerializedSetting *stored = counterSetting(setting);
    if (!stored)
        return false;
    // The key is set to 0, not removed, and is created if it was missing.
    stored->setValue(key, 0);
    return saveSerializedSetting(stored, -1);
}

// Fills the list with new objects that belong to the caller. The list is emptied before the read,
// so after a false result it is empty, except when the pointer itself was null. Fields missing
// from an entry become 0 or an empty text.
bool StatisticsDatabasePlugin::loadIngredientStatistics(QList<IngredientStatistics *> *list)
{
    if (!list)
        return false;
    // The caller deletes what the list held.
    list->clear();
    SerializedSetting *stored = readStatisticsSetting(QString::fromLatin1(statsdb::ingredientStatistics));
    if (!stored->isValid())
        return false;
    QJsonArray const array = stored->array(QString::fromLatin1(statsdb::array));
    for (QJsonValue const &value : array) {
        QJsonObject const element = value.toObject();
        auto *entry = new IngredientStatistics();
        entry->setIngredientName(element.value(QLatin1String(statsdb::Name)).toString());
        entry->setProductId(element.value(QLatin1String(statsdb::Id)).toInt());
        entry->setLogicalId(element.value(QLatin1String(statsdb::LogicalId)).toInt());
        entry->setQuantityVendedSinceInit(element.value(QLatin1String(statsdb::Count)).toInt());
        entry->setQuantityVendedSinceLastReset(element.value(QLatin1String(statsdb::ResettableCount)).toInt());
        list->append(entry);
    }
    return true;
}

// Replaces the stored array as a whole: an ingredient that is not in the list disappears from the
// document. Null entries are skipped.
bool StatisticsDatabasePlugin::saveIngredientStatistics(QList<IngredientStatistics *> const &list)
{
    QJsonArray array;
    for (IngredientStatistics const *entry : list) {
        if (!entry)
            continue;
        array.append(QJsonObject { { QLatin1String(statsdb::Name), entry->ingredientName() },
            { QLatin1String(statsdb::Id), entry->productId() },
            { QLatin1String(statsdb::LogicalId), entry->logicalId() },
            { QLatin1String(statsdb::Count), entry->quantityVendedSinceInit() },
            { QLatin1String(statsdb::ResettableCount), entry->quantityVendedSinceLastReset() } });
    }
    SerializedSetting *stored = statisticsSetting(QString::fromLatin1(statsdb::ingredientStatistics));
    stored->setArray(QString::fromLatin1(statsdb::array), array);
    return saveSerializedSetting(stored, -1);
}

// Works like loadIngredientStatistics, with the caller owning the new objects. The id of an array
// element is the value of the token here.
bool StatisticsDatabasePlugin::loadVendTokenStatistics(QList<VendTokenStatistics *> *list)
{
    if (!list)
        return false;
    list->clear();
    SerializedSetting *stored = readStatisticsSetting(QString::fromLatin1(statsdb::vendTokenStatistics));
    if (!stored->isValid())
        return false;
    QJsonArray const array = stored->array(QString::fromLatin1(statsdb::array));
    for (QJsonValue const &value : array) {
        QJsonObject const element = value.toObject();
        auto *entry = new VendTokenStatistics();
        entry->setValue(element.value(QLatin1String(statsdb::Id)).toInt());
        entry->setAcceptedCount(element.value(QLatin1String(statsdb::Count)).toInt());
        entry->setAcceptedCountSinceReset(element.value(QLatin1String(statsdb::ResettableCount)).toInt());
        list->append(entry);
    }
    return true;
}

// An invalid document returns false before the statistics are touched.
bool StatisticsDatabasePlugin::loadSatisfactionStatistics(SatisfactionStatistics &statistics)
{
    SerializedSetting *stored = readStatisticsSetting(QString::fromLatin1(statsdb::satisfactionStatistics));
    if (!stored->isValid())
        return false;
    QJsonObject const satisfaction = stored->object(QString::fromLatin1(statsdb::satisfaction));
    // Answers without an entry keep their counts.
    QList<int> counts = statistics.counts();
    for (QJsonValue const &value : satisfaction.value(QLatin1String(statsdb::answers)).toArray()) {
        QJsonObject const entry = value.toObject();
        int const answer = entry.value(QLatin1String(statsdb::value)).toInt();
        // The number is used as a list index below, so anything outside the range is skipped and
        // the remaining entries are still read. An entry without a number reads as answer 0, and
        // of two entries for one answer the later wins.
        if (answer < 0 || answer >= SatisfactionStatistics::AnswerCount) {
            LogFormatter formatter(LogLevel::Warning);
            formatter.log(Log::Statistics) << Q_FUNC_INFO << "Answer outside 0 to 4 skipped:";
            formatter.noquote() << QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
            continue;
        }
        counts[answer] = entry.value(QLatin1String(statsdb::count)).toInt();
    }
    // Unlike the counts, a missing number of deliveries is not kept but set to 0.
    statistics.setCounts(counts);
    statistics.setDeliveriesSinceLastQuestionnaire(
        satisfaction.value(QLatin1String(statsdb::deliveriesSinceLastQuestionnaire)).toInt());
    return true;
}

bool StatisticsDatabasePlugin::saveSatisfactionStatistics(SatisfactionStatistics const &statistics)
{
    QJsonArray answers;
    // Answers with a count of 0 are written too, so a later load overwrites each count instead of
    // leaving an old one.
    for (int answer = 0; answer < SatisfactionStatistics::AnswerCount; ++answer)
        answers.append(QJsonObject { { QLatin1String(statsdb::value), answer },
            { QLatin1String(statsdb::count), statistics.answerCount(answer) } });
    SerializedSetting *stored = statisticsSetting(QString::fromLatin1(statsdb::satisfactionStatistics));
    stored->setObject(QString::fromLatin1(statsdb::satisfaction),
        QJsonObject {
            { QLatin1String(statsdb::deliveriesSinceLastQuestionnaire), statistics.deliveriesSinceLastQuestionnaire() },
            { QLatin1String(statsdb::answers), answers } });
    return saveSerializedSetting(stored, -1);
}

// Goes through statisticsSetting so that a document already in memory is extended, not read again
// over unsaved changes.
bool StatisticsDatabasePlugin::saveLastReadoutTerminalId(QString const &terminalId)
{
    SerializedSetting *stored = statisticsSetting(QString::fromLatin1(statsdb::evadtsReadStatistics));
    stored->setValue(QString::fromLatin1(statsdb::lastReadoutTerminalId), terminalId);
    return saveSerializedSetting(stored, -1);
}
