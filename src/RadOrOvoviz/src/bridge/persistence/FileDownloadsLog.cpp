#include "bridge/persistence/FileDownloadsLog.h"

#include "configuration/ConfigurationDatabaseNames.h"

namespace bridge {
namespace persistence {

namespace filedownloadslog {

constexpr char FailedToSave[] = ": Failed to save download state";

QString column(char const *name) { return QString::fromLatin1(name); }

} // namespace filedownloadslog

SharedSignal FileDownloadsLog::SharedChanged;

FileDownloadsLog::FileDownloadsLog(QObject *parent)
    : kio::persistence::FileDownloadsLog(parent)
{
    connect(&SharedChanged, &SharedSignal::signal, this, &FileDownloadsLog::changed, Qt::DirectConnection);
}

FileDownloadsLog::~FileDownloadsLog() = default;

kio::FileDownloadId FileDownloadsLog::create(FileDownload const &download)
{
    util::Values const values = updateMap(download);
    std::uint32_t const id
        = util::insertRow(Q_FUNC_INFO, configdb::Connectivity_File_Download, values, filedownloadslog::FailedToSave);
    emit SharedChanged.signal();
    return kio::FileDownloadId(id);
}

void FileDownloadsLog::save(kio::FileDownloadId id, FileDownload const &download)
{
    util::Values const values = updateMap(download);
    util::updateRow(
        Q_FUNC_INFO, configdb::Connectivity_File_Download, id.get(), values, filedownloadslog::FailedToSave);
    emit SharedChanged.signal();
}

FileDownloadsLog::FileDownloadsMap FileDownloadsLog::getDownloadsNewerThan(QDateTime const &time) const
{
    util::Conditions conditions;
    conditions.insert(filedownloadslog::column(configdb::end), time.toMSecsSinceEpoch());
    return util::readAll<FileDownloadsMap>(Q_FUNC_INFO, configdb::Connectivity_File_Download, conditions,
        util::AllGreater, &FileDownloadsLog::extractFromResult);
}

FileDownloadsLog::FileDownloadsMap FileDownloadsLog::getNonFinishedDownloads() const
{
    util::Conditions conditions;
    conditions.insert(filedownloadslog::column(configdb::status), static_cast<int>(DbStatus::Failed));
    conditions.insert(filedownloadslog::column(configdb::status), static_cast<int>(DbStatus::Succeeded));
    return util::readAll<FileDownloadsMap>(Q_FUNC_INFO, configdb::Connectivity_File_Download, conditions,
        util::AllDifferent, &FileDownloadsLog::extractFromResult);
}

FileDownloadsLog::FileDownloadsMap FileDownloadsLog::getAllDownloadsForTypeAndSource(FileType type, Source source) const
{
    DbFileType const storedType = FileTypeConverter::toInternalOrThrow(type);
    util::DbSource const storedSource = util::SourceConverter::toInternalOrThrow(source);
    util::Conditions conditions;
    conditions.insert(filedownloadslog::column(configdb::file_type), static_cast<int>(storedType));
    conditions.insert(filedownloadslog::column(configdb::source), static_cast<int>(storedSource));
    return util::readAll<FileDownloadsMap>(Q_FUNC_INFO, configdb::Connectivity_File_Download, conditions,
        util::AllEqual, &FileDownloadsLog::extractFromResult);
}

} // namespace persistence
} // namespace bridge
