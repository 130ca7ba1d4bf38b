/*
 * Applies a caller's change to the JSON documents stored with the products of one type and logs
 * what could not be handled. The work has two passes over one shared query: the first reads and
 * checks the documents and collects the changed ones, the second writes them back by product id. A
 * faulty document is skipped and does not make the result false; a failing SQL statement does.
 */
#include "configurationupgrader/ProductDocumentRewrite.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "database/AbstractDatabase.h"

#include "JsonText.h"
#include "Log.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QList>
#include <QPair>

namespace db = configdb;

namespace upgradestep {

void logItems(LogLevel::Level level, LogModules const &modules, char const *signature, QStringList const &items)
{
    LogFormatter formatter(level);
    formatter.log(modules) << signature;
    formatter.noquote();
    for (QString const &item : items)
        formatter << item;
}

bool rewriteProducts(ZtSqlQuery &query, int type, ProductRewriteTexts const &texts,
    std::function<bool(QJsonObject const &document, QJsonObject *rewritten)> const &rewrite)
{
    // Takes the items by value because it may replace them: with joined set, { "a", "b" } is
    // logged as the single item "ab".
    auto const logFault = [&texts](QStringList items) {
        if (texts.joined)
            items = QStringList { items.join(QString()) };
        logItems(LogLevel::Error, Log::Database, texts.signature, items);
    };
    AbstractDatabase::Conditions conditions;
    conditions.insert(db::type, type);
    if (!AbstractDatabase::prepareSELECTALLQuery(query, db::Product, conditions) || !query.exec()) {
        logItems(LogLevel::Error, Log::Database | Log::Configuration, texts.signature,
            { QStringLiteral(": Failed to load products") });
        return false;
    }
    // Changes wait here because preparing an update on the same query would end the walk over the
    // selected rows.
    QList<QPair<QVariant, QByteArray>> updates;
    while (query.next()) {
        QString const text = query.value(db::data).toString();
        QJsonParseError error;
        QJsonDocument const document = JsonText::parse(query.value(db::data).toByteArray(), &error);
        if (error.error != QJsonParseError::NoError) {
            logFault(texts.loadFailure + QStringList { error.errorString(), QStringLiteral(", data="), text });
            continue;
        }
        // A document whose root is an array yields an empty object, so "[1]" is logged as having
        // no object, just like "{}".
        QJsonObject const object = document.object();
        if (object.isEmpty()) {
            logFault(texts.noObject + QStringList { text });
            continue;
        }
        // A missing "product", one that is not an object and an empty one all end up here, since
        // toObject() returns an empty object for each.
        if (object.value(QLatin1String(db::product)).toObject().isEmpty()) {
            logFault(texts.noProduct + QStringList { text });
            continue;
        }
        // Starts empty and replaces the stored document as a whole, so the callback must fill in
        // the unchanged parts too. It is ignored when the callback returns false.
        QJsonObject rewritten;
        if (rewrite(object, &rewritten))
            updates.append({ query.value(db::id_product), QJsonDocument(rewritten).toJson(QJsonDocument::Compact) });
    }
    for (auto const &update : qAsConst(updates)) {
        AbstractDatabase::Values values;
        values.insert(db::data, update.second);
        AbstractDatabase::Conditions filter;
        filter.insert(db::id_product, update.first);
        // The first failing update ends the pass; updates already executed are not undone here.
        if (!AbstractDatabase::prepareUPDATEQuery(query, db::Product, values, filter) || !query.exec()) {
            logItems(LogLevel::Error, Log::Database, texts.signature, { texts.updateFailure });
            return false;
        }
    }
    return true;
}

} // namespace upgradestep
