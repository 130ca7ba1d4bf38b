#include "bridge/persistence/ObjectDownloadsLog.h"

#include "LogFormatter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Rows and texts of the log in both directions, without database access.
namespace bridge {
namespace persistence {

util::Values ObjectDownloadsLog::updateMap(ObjectDownload const &download)
{
    // The status, the source and the type in this order: the first invalid one decides the exception.
    DbStatus const status = StatusConverter::toInternalOrThrow(download.status);
    util::DbSource const source = util::SourceConverter::toInternalOrThrow(download.source);
    DbType const type = TypeConverter::toInternalOrThrow(download.type);
    util::Values values;
    values.insert(QStringLiteral("status"), static_cast<int>(status));
    values.insert(QStringLiteral("source"), static_cast<int>(source));
    values.insert(QStringLiteral("object_uuid"), util::formatQueryString(download.objectUuid));
    values.insert(QStringLiteral("object_type"), static_cast<int>(type));
    values.insert(QStringLiteral("files"), serializeConstituents(download.constituents));
    values.insert(QStringLiteral("data"), QJsonDocument(download.data).toJson(QJsonDocument::Compact));
    return values;
}

ObjectDownloadsLog::ObjectDownloadsMap ObjectDownloadsLog::extractFromResult(QSqlQuery &query)
{
    return util::rowsById<ObjectDownloadsMap>(query, &ObjectDownloadsLog::extractRow);
}

ObjectDownloadsLog::ObjectDownload ObjectDownloadsLog::extractRow(QSqlQuery const &query)
{
    ObjectDownload download;
    download.status
        = StatusConverter::toExternalOrThrow(static_cast<DbStatus>(query.value(QStringLiteral("status")).toInt()));
    download.source = util::SourceConverter::toExternalOrThrow(
        static_cast<util::DbSource>(query.value(QStringLiteral("source")).toInt()));
    download.objectUuid = query.value(QStringLiteral("object_uuid")).toString();
    download.type
        = TypeConverter::toExternalOrThrow(static_cast<DbType>(query.value(QStringLiteral("object_type")).toInt()));
    download.data = deserializeData(query.value(QStringLiteral("data")).toByteArray());
    download.constituents = deserializeConstituents(query.value(QStringLiteral("files")).toByteArray());
    return download;
}

QJsonObject ObjectDownloadsLog::serializeConstituentFile(ConstituentFile const &file)
{
    QJsonObject object;
    object.insert(QStringLiteral("type"), QStringLiteral("file"));
    object.insert(QStringLiteral("url"), file.url.toString());
    object.insert(QStringLiteral("destination"), file.destination.absoluteFilePath());
    object.insert(QStringLiteral("file-id"), file.fileId);
    object.insert(QStringLiteral("file-type"),
        static_cast<int>(FileDownloadsLog::FileTypeConverter::toInternalOrThrow(file.fileType)));
    object.insert(QStringLiteral("file-size"), util::formatJsonUint64Opt(file.fileSize));
    object.insert(QStringLiteral("data"), file.data);
    return object;
}

QJsonObject ObjectDownloadsLog::serializeConstituentObject(ConstituentObject const &object)
{
    QJsonObject json;
    json.insert(QStringLiteral("type"), QStringLiteral("object"));
    json.insert(QStringLiteral("download"), util::formatJsonUint32(object.download.get()));
    return json;
}

QByteArray ObjectDownloadsLog::serializeConstituents(Constituents const &constituents)
{
    QJsonArray array;
    for (ConstituentFile const &file : constituents.files)
        array.append(serializeConstituentFile(file));
    for (ConstituentObject const &object : constituents.objects)
        array.append(serializeConstituentObject(object));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

ObjectDownloadsLog::ConstituentFile ObjectDownloadsLog::deserializeConstituentFile(QJsonObject const &object)
{
    ConstituentFile file;
    file.url = QUrl(object.value(QStringLiteral("url")).toString(), QUrl::TolerantMode);
    file.destination = QFileInfo(object.value(QStringLiteral("destination")).toString());
    file.fileId = object.value(QStringLiteral("file-id")).toString();
    file.fileType = FileDownloadsLog::FileTypeConverter::toExternalOrThrow(
        static_cast<FileDownloadsLog::DbFileType>(object.value(QStringLiteral("file-type")).toInt()));
    file.fileSize = util::extractJsonUint64Opt(object, QStringLiteral("file-size"));
    file.data = object.value(QStringLiteral("data")).toObject();
    return file;
}

ObjectDownloadsLog::ConstituentObject ObjectDownloadsLog::deserializeConstituentObject(QJsonObject const &object)
{
    ConstituentObject constituent;
    constituent.download = kio::ObjectDownloadId(util::extractJsonUint32(object, QStringLiteral("download")));
    return constituent;
}

ObjectDownloadsLog::Constituents ObjectDownloadsLog::deserializeConstituents(QByteArray const &text)
{
    Constituents constituents;
    bool parsed = false;
    QJsonDocument const document = util::parseStoredJson(text, &parsed);
    if (!parsed) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed to parse files description";
        return constituents;
    }
    if (!document.isArray())
        return constituents;
    for (QJsonValue const &element : document.array()) {
        QJsonObject const object = element.toObject();
        QJsonValue const type = object.value(QStringLiteral("type"));
        QString const kind = type.isString() ? type.toString() : QStringLiteral("file");
        if (kind == QLatin1String("file"))
            constituents.files.push_back(deserializeConstituentFile(object));
        else
            constituents.objects.push_back(deserializeConstituentObject(object));
    }
    return constituents;
}

QJsonObject ObjectDownloadsLog::deserializeData(QByteArray const &text)
{
    bool parsed = false;
    QJsonDocument const document = util::parseStoredJson(text, &parsed);
    return parsed && document.isObject() ? document.object() : QJsonObject();
}

} // namespace persistence
} // namespace bridge
