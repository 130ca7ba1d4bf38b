#pragma once

#include "database/ZtSqlQuery.h"

#include "LogFormatter.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace upgradestep {

// Writes one line: the step's signature, then the items as they are.
void logItems(LogLevel::Level level, LogModules const &modules, char const *signature, QStringList const &items);

// The log lines of a product-document rewrite. The reason and the document follow the first texts as items of
// their own, or joined to them into one text.
struct ProductRewriteTexts
{
    char const *signature;
    bool joined;
    QStringList loadFailure;
    QStringList noObject;
    QStringList noProduct;
    QString updateFailure;
};

// Rewrites the documents of the products of a type: `rewrite` answers whether a document changes, and how. A
// document that cannot be read, or has no "product" object, is logged and left alone. All rows are read before
// the first update.
bool rewriteProducts(ZtSqlQuery &query, int type, ProductRewriteTexts const &texts,
    std::function<bool(QJsonObject const &document, QJsonObject *rewritten)> const &rewrite);

} // namespace upgradestep
