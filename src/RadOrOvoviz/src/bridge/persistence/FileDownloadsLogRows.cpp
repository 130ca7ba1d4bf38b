#include "bridge/persistence/FileDownloadsLog.h"

#include "LogFormatter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Rows and texts of the log in both directions, without database access.
namespace bridge {
namespace persistence {

util::Values FileDownloadsLog::updateMap(FileDownload const &download)
{
    // The status, the source and the file type in this order: the first invalid one decides the exception.
    DbStatus const status = StatusConverter::toInternalOrThrow(download.status);
    util::DbSource const source = util::SourceConverter::toInternalOrThrow(download.source);
    DbFileType const fileType = FileTypeConverter::toInternalOrThrow(download.fileType);
    util::Values values;
    values.insert(QStringLiteral("uuid"), util::formatQueryStringOpt(download.uuid));
    values.insert(QStringLiteral("file_uuid"), util::formatQueryString(download.fileUuid));
    values.insert(QStringLiteral("file_url"), util::formatQueryString(download.fileUrl.toString()));
    values.insert(
        QStringLiteral("file_destination"), util::formatQueryString(download.fileDestination.absoluteFilePath()));
    values.insert(QStringLiteral("chunk_size"), util::formatQueryUint64(download.chunkSize));
    values.insert(QStringLiteral("file_size"), util::formatQueryUint64Opt(download.fileSize));
    values.insert(QStringLiteral("status"), static_cast<int>(status));
    values.insert(QStringLiteral("source"), static_cast<int>(source));
    values.insert(QStringLiteral("file_type"), static_cast<int>(fileType));
    values.insert(QStringLiteral("consumed_credits"), util::formatQueryUint64(download.consumedCredits));
    values.insert(QStringLiteral("credit_size"), util::formatQueryUint64(download.creditSize));
    values.insert(QStringLiteral("start"), util::formatQueryDateTimeOpt(download.start));
    values.insert(QStringLiteral("end"), util::formatQueryDateTimeOpt(download.end));
    values.insert(QStringLiteral("chunks_states"), serializeChunksStates(download.chunksStates));
    return values;
}

FileDownloadsLog::FileDownloadsMap FileDownloadsLog::extractFromResult(QSqlQuery &query)
{
    return util::rowsById<FileDownloadsMap>(query, &FileDownloadsLog::extractRow);
}

FileDownloadsLog::FileDownload FileDownloadsLog::extractRow(QSqlQuery const &query)
{
    FileDownload download;
    download.uuid = util::extractQueryStringOpt(query, QStringLiteral("uuid"));
    download.fileUuid = query.value(QStringLiteral("file_uuid")).toString();
    download.fileUrl = QUrl(query.value(QStringLiteral("file_url")).toString());
    download.fileSize = util::extractQueryUint64Opt(query, QStringLiteral("file_size"));
    download.fileType = FileTypeConverter::toExternalOrThrow(
        static_cast<DbFileType>(query.value(QStringLiteral("file_type")).toInt()));
    download.fileDestination = QFileInfo(query.value(QStringLiteral("file_destination")).toString());
    download.status
        = StatusConverter::toExternalOrThrow(static_cast<DbStatus>(query.value(QStringLiteral("status")).toInt()));
    download.source = util::SourceConverter::toExternalOrThrow(
        static_cast<util::DbSource>(query.value(QStringLiteral("source")).toInt()));
    download.consumedCredits = util::extractQueryUint64(query, QStringLiteral("consumed_credits"));
    download.creditSize = util::extractQueryUint64(query, QStringLiteral("credit_size"));
    download.start = util::extractQueryDateTimeOpt(query, QStringLiteral("start"));
    download.end = util::extractQueryDateTimeOpt(query, QStringLiteral("end"));
    download.chunkSize = util::extractQueryUint64(query, QStringLiteral("chunk_size"));
    download.chunksStates = deserializeChunksStates(query.value(QStringLiteral("chunks_states")).toByteArray());
    return download;
}

QJsonValue FileDownloadsLog::serializeChunkState(ChunkState const &state)
{
    int const count = state.count;
    return QJsonValue(state.flag ? count : -count);
}

QByteArray FileDownloadsLog::serializeChunksStates(std::vector<ChunkState> const &states)
{
    QJsonArray array;
    for (ChunkState const &state : states)
        array.append(serializeChunkState(state));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::vector<FileDownloadsLog::ChunkState> FileDownloadsLog::deserializeChunksStates(QByteArray const &text)
{
    std::vector<ChunkState> states;
    bool parsed = false;
    QJsonDocument const document = util::parseStoredJson(text, &parsed);
    if (!parsed) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed to parse chunks description";
        return states;
    }
    if (!document.isArray())
        return states;
    QJsonArray const array = document.array();
    states.reserve(static_cast<std::size_t>(array.size()));
    for (QJsonValue const &element : array) {
        // A non-numeric element counts as 0; the integer is taken as the JSON number's int.
        int const number = element.toInt(0);
        ChunkState state;
        state.flag = number > 0;
        state.count = static_cast<std::uint8_t>(
            static_cast<unsigned>(number < 0 ? -static_cast<long long>(number) : number) & 0xffu);
        states.push_back(state);
    }
    return states;
}

} // namespace persistence
} // namespace bridge
