/*
 * Turns a dictionary entry into text read from its source plug-in, either by a SELECT on a
 * statistics table or by a lookup in the serialized settings. For a table, effectiveConditions()
 * merges the bound filters into the fixed conditions, toStringFromRequest() runs the statement and
 * reduce() makes one text of the column values. The statement is kept between calls, so
 * releaseStatement() has to run before its database goes. On both paths a missing plug-in gives a
 * null text, which is distinct from an empty one.
 */
#include "statistics/EvadtsExtr.h"

#include "LogFormatter.h"
#include "configuration/SerializedSetting.h"
#include "database/AbstractDatabase.h"
#include "database/AbstractDatabasePlugin.h"

#include <QJsonObject>
#include <QMap>
#include <QSqlRecord>

EvadtsExtr::EvadtsExtr()
    : AbstractEvadtsExtr(
        QString(), ExtractorTypeConstant, QString(), QString(), 0, BaseEvadtsCustomizationSettings::Off)
{
}

EvadtsExtr::EvadtsExtr(QString const &name, ExtractorType type, QString const &value, Description const &description,
    int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, type, value, description, maxLength, mode)
{
}

EvadtsExtr::EvadtsExtr(QString const &name, ExtractorType type, QString const &value, int argument,
    Description const &description, int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, type, value, argument, description, maxLength, mode)
{
}

EvadtsExtr::EvadtsExtr(QString const &name, ExtractorType type, QString const &value, QVector<int> const &arguments,
    Description const &description, int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, type, value, arguments, description, maxLength, mode)
{
}

EvadtsExtr::EvadtsExtr(QString const &name, ExtractorType type, _JsonValueDesc const &descriptor,
    Description const &description, int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, type, descriptor, description, maxLength, mode)
{
}

EvadtsExtr::EvadtsExtr(QString const &name, Type type, QString const &tableName, QString const &columnName,
    EvadtsReq const &request, Description const &description, int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, type, tableName, columnName, request, description, maxLength, mode)
{
}

EvadtsExtr::~EvadtsExtr() = default;

// The text and the connection name describe the kept statement, so all three go together; the next
// request then has to prepare again.
void EvadtsExtr::releaseStatement()
{
    m_query.reset();
    m_queryText.clear();
    m_queryConnection.clear();
}

EvadtsReq EvadtsExtr::effectiveConditions() const
{
    EvadtsReq conditions = request();
    // An id of 0 is a valid filter, only a negative one means unset. A product id of 12 and a
    // customisation id of 3 leave Id = 3, since the later insert replaces the earlier.
    if (firstId() >= 0)
        conditions.insert(QStringLiteral("Id"), firstId());
    // The test is for null, so a name that is empty but not null still becomes a condition.
    if (!firstName().isNull())
        conditions.insert(QStringLiteral("Name"), firstName());
    if (secondId() >= 0)
        conditions.insert(QStringLiteral("Id"), secondId());
    if (priceListNumber() > 0)
        conditions.insert(QStringLiteral("PriceListNumber"), priceListNumber());
    if (!paymentDevice().isNull())
        conditions.insert(QStringLiteral("PaymentDevice"), paymentDevice());
    if (!secondName().isNull())
        conditions.insert(QStringLiteral("Name"), secondName());
    return conditions;
}

QString EvadtsExtr::reduce(QVariantList const &values, char const *caller) const
{
    // Without rows a sum is null too, not "0", and the data type goes unchecked.
    if (values.isEmpty())
        return QString();
    switch (requestType()) {
    case TypeFirstValue:
    case TypeDefault:
        // A NULL column stays null, an empty one empty.
        return values.first().toString();
    case TypeSum: {
        // toLongLong() gives 0 for NULL and for text that is no number, so 5, NULL and 7 add up to
        // "12".
        qint64 sum = 0;
        for (QVariant const &value : values)
            sum += value.toLongLong();
        return QString::number(sum);
    }
    }
    LogFormatter(LogLevel::Error).log(Log::Statistics) << caller << "Invalid extractor data type !";
    return QString();
}

QString EvadtsExtr::textFromColumnValues(QVariantList const &values) const
{
    QString text = reduce(values, Q_FUNC_INFO);
    // A maximum length of 0 or less sets no limit; with 5, "ABCDEFG" becomes "ABCDE".
    // toStringFromRequest() does not cut its own result.
    if (maxLength() > 0 && text.size() > maxLength())
        text.truncate(maxLength());
    return text;
}

QString EvadtsExtr::toStringFromRequest()
{
    // The cast also gives null when no source is set, so both cases end in the logged error.
    AbstractDatabasePlugin *plugin = qobject_cast<AbstractDatabasePlugin *>(source());
    if (!plugin) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Invalid database plugin";
        return QString();
    }
    QVariantMap const conditions = effectiveConditions().values();
    AbstractDatabase::Conditions where;
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it)
        where.insert(it.key(), it.value());

    QSqlDatabase &db = plugin->db();
    // This text is only the key by which a kept statement is recognised; AbstractDatabase prepares
    // the query itself from the same table and conditions.
    QString text = QStringLiteral("SELECT * FROM %1").arg(tableName());
    QString const clause = AbstractDatabase::generateWhereValues(where, AbstractDatabase::WhereAnd);
    if (!clause.isEmpty())
        text += QStringLiteral(" WHERE %1").arg(clause);
    // The statement of the previous value serves again when only its bound values change.
    bool const reused = m_query && m_queryText == text && m_queryConnection == db.connectionName();
    if (!reused) {
        m_query = std::make_unique<QSqlQuery>(db);
        // Cleared first and set again only after a successful prepare, so a statement that failed
        // to prepare never matches the next request.
        m_queryText.clear();
        // Counts attempts, so a failed prepare is included.
        ++m_prepared;
        if (!AbstractDatabase::prepareSELECTALLQuery(*m_query, tableName(), where, AbstractDatabase::WhereAnd))
            return QString();
        m_queryText = text;
        m_queryConnection = db.connectionName();
    } else {
        AbstractDatabase::bindQueryWhere(where, *m_query);
    }
    QSqlQuery &query = *m_query;
    bool const executed = query.exec();
    // Retries at most once: the release empties m_query, so the nested call prepares anew and
    // cannot take this branch. The reference query dangles after the release and must not be used.
    if (!executed && reused) {
        // The connection was closed and opened again since the statement was prepared.
        releaseStatement();
        return toStringFromRequest();
    }
    QVariantList values;
    if (executed && query.first()) {
        // A sum walks the whole result, other types stop after the first row.
        bool const all = requestType() == TypeSum;
        do {
            values.append(query.value(columnName()));
        } while (all && query.next());
    }
    // Ends the result set but leaves the statement prepared for the next call. After a failed
    // execution values is empty, so the text returned is null.
    query.finish();
    return reduce(values, Q_FUNC_INFO);
}

QString EvadtsExtr::toStringFromJson()
{
    AbstractDatabasePlugin *plugin = qobject_cast<AbstractDatabasePlugin *>(source());
    if (!plugin) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Invalid database plugin";
        return QString();
    }
    SerializedSetting *setting = plugin->serializedSetting(settingsModuleName());
    if (!setting)
        return QString();
    // A negative index marks a plain setting, the only case in which the default value applies.
    if (arrayIndex() < 0)
        return setting->value(settingsKey(), defaultValue()).toString();
    QJsonArray const elements = setting->array(QStringLiteral("array"));
    for (QJsonValue const &element : elements) {
        QJsonObject const object = element.toObject();
        // The index is compared with the element's "Id", not its position: with Ids 4 and 7, index
        // 7 picks the second element. An element without a numeric Id counts as 0, and the first
        // match wins. If the match lacks the key, the text is null.
        if (object.value(QStringLiteral("Id")).toInt(0) == arrayIndex())
            return object.value(settingsKey()).toVariant().toString();
    }
    // Not the group's default: the element stays empty.
    return QStringLiteral("");
}
