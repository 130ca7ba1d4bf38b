// Images of ConfigurationLoader: an object's image lives as Base64 text in its own row.
#include "database/ConfigurationLoader.h"

#include "StoredImageManager.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ImageFileSource.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QCryptographicHash>
#include <QRegularExpression>

// Works out from an image's URL what has to be stored for an object's row. An unchanged image
// needs nothing, an empty URL clears the column, a file is read and encoded into the values map,
// and an image stored under another object is copied by SQL. In the first three cases the caller
// still has to write the map; the copy updates the target row at once, so that row must already
// exist.
bool ConfigurationLoader::saveImageOfRow(
    ZtSqlQuery &query, char const *signature, int objectId, int targetId, QVariantMap &values, DatabaseImage *image)
{
    if (!checkGiven(image, signature, "image"))
        return false;
    DatabaseImageProviderModel const &model = image->model();
    QUrl const url = image->url();
    if (url == image->urlFromDatabaseProvider(objectId))
        return true;
    if (url.isEmpty() || url == DatabaseImage::emptyUrl) {
        values.insert(model.imageColumn, QString(QLatin1String("")));
        return true;
    }

    QString const text = url.toString();
    if (!StoredImageManager::isImageInDatabase(text, model.prefix)) {
        if (!saveImageFileToDatabase(url, &values, model.imageType, model.prefix, model.imageColumn, model.hashColumn))
            return false;
        // Counted up only after the file was read, so a failed read leaves the revision alone.
        image->incrementRevision();
        return true;
    }
    // The closing dot matters: for object 12 it accepts "12.3" after the prefix but not "120.3".
    if (text.startsWith(model.prefix + QString::number(objectId) + QLatin1Char('.')))
        return true;

    QRegularExpression const pattern(
        QRegularExpression::anchoredPattern(model.prefixPattern + QStringLiteral("(\\d+)\\.\\d+")));
    QRegularExpressionMatch const match = pattern.match(text);
    bool numeric = false;
    // The source id must be the only captured group, so the prefix pattern may not add one of its
    // own. Digits too large for an int leave numeric false and are rejected below.
    int const sourceId = match.hasMatch() && match.lastCapturedIndex() == 1 ? match.captured(1).toInt(&numeric) : -1;
    if (!numeric) {
        LogFormatter(LogLevel::Error).log(Log::Database) << signature << ": Invalid image source " << text;
        return false;
    }

    QStringList columns { model.imageColumn };
    if (!model.hashColumn.isEmpty())
        columns.append(model.hashColumn);
    // Column names cannot be bound, so each column gets its own statement; only the ids are bound.
    for (QString const &column : columns) {
        QString const statement = QStringLiteral("UPDATE %1 SET %2 = (SELECT %2 FROM %1 WHERE %3 = :source) "
                                                 "WHERE %3 = :target")
                                      .arg(model.table, column, model.idColumn);
        if (!query.prepare(statement)) {
            query.logError();
            return false;
        }
        query.bindValue(QStringLiteral(":source"), sourceId);
        query.bindValue(QStringLiteral(":target"), targetId);
        if (!query.exec())
            return false;
    }
    return true;
}

bool ConfigurationLoader::saveImageFileToDatabase(QUrl const &url, QMap<QString, QVariant> *values,
    DatabaseImageProviderModel::ImageType imageType, QString const &prefix, QString const &imageColumn,
    QString const &hashColumn)
{
    if (!checkGiven(values, Q_FUNC_INFO, "values"))
        return false;
    QString const text = url.toString();
    QByteArray content;
    QString reason = QStringLiteral("stored image");
    // A stored image is already in the database: there is no file to read.
    if (StoredImageManager::isImageInDatabase(text, prefix) || !ImageFileSource::read(url, &content, &reason)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to copy product image at url" << text << reason;
        return false;
    }
    // The hash is taken from the file's bytes before encoding and resizing, so it identifies the
    // source file and not the stored text.
    if (!hashColumn.isEmpty())
        values->insert(
            hashColumn, QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
    QByteArray base64 = content.toBase64();
    // Without an environment or core settings the image is stored at its original size.
    if (gCoreEnv && coreSettings()) {
        QSize const limit = coreSettings()->maxImageSize(imageType);
        gCoreEnv->resizeImage(base64, limit.width(), limit.height());
    }
    values->insert(imageColumn, base64);
    return true;
}
