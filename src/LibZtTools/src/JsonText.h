#pragma once

#include "zttools_export.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

// JSON text received from outside (files, stored settings, peers) made into a document.
//
// Qt 5.15's parser keeps one of the members of an object that share a name and loses the memory of a non-empty
// object or array that another one of them held: an earlier one, or in an object of more members (which its sort
// orders otherwise) a later one too. Such text never comes from a QJsonDocument, so it is refused before it
// reaches the parser, as text Qt itself refuses would be.
class ZTTOOLS_EXPORT JsonText
{
public:
    // QJsonDocument::fromJson for text that passes the check; a null document otherwise, with error set to
    // QJsonParseError::IllegalValue at the member named again.
    static QJsonDocument parse(QByteArray const &text, QJsonParseError *error = nullptr);

    // True when an object of the text names a member again after a member of that name that held a non-empty
    // object or array, or gives a non-empty object or array to a member whose name an earlier member had; offset
    // (when given) is then where the name repeated begins. A linear scan of the structure that keeps the names of
    // the objects open at each point; it does not validate the text.
    static bool repeatsNameAfterContainer(QByteArray const &text, int *offset = nullptr);
};
