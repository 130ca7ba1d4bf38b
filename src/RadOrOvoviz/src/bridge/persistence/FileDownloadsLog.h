#pragma once

#include "bridge/SecureEnumConverter.h"
#include "bridge/persistence/Util.h"
#include "bridge/utils/SharedSignal.h"
#include "kio/persistence/FileDownloadsLog.h"
#include "ztbridge_export.h"

#include <QByteArray>
#include <QJsonValue>
#include <QSqlQuery>

namespace bridge {
namespace persistence {

// The file downloads, one row each in the current configuration group's "Connectivity_File_Download".
class ZTBRIDGE_EXPORT FileDownloadsLog : public kio::persistence::FileDownloadsLog
{
    Q_OBJECT

public:
    enum class DbStatus : std::int32_t
    {
        Pending = 0,
        InProgress = 1,
        Succeeded = 2,
        Failed = 3
    };

    // Stored file types; 3 is read as the interface's first type and never written.
    enum class DbFileType : std::int32_t
    {
        Other = 0,
        Media = 1,
        Image = 2,
        LegacyConfiguration = 3,
        Playlist = 4,
        Firmware = 5,
        Configuration = 6,
        Recipe = 7,
        Translation = 8,
        Software = 9,
        Document = 10
    };

    using StatusConverter = kuvim::SecureEnumConverter<DbStatus, Status>;
    using FileTypeConverter = kuvim::SecureEnumConverter<DbFileType, FileType>;

    // The change notice every accessor of this log re-emits as changed().
    static SharedSignal SharedChanged;

    explicit FileDownloadsLog(QObject *parent);
    ~FileDownloadsLog() override;

    kio::FileDownloadId create(FileDownload const &download) override;
    void save(kio::FileDownloadId id, FileDownload const &download) override;
    FileDownloadsMap getDownloadsNewerThan(QDateTime const &time) const override;
    FileDownloadsMap getNonFinishedDownloads() const override;
    FileDownloadsMap getAllDownloadsForTypeAndSource(FileType type, Source source) const override;

    static util::Values updateMap(FileDownload const &download);
    static FileDownload extractRow(QSqlQuery const &query);
    static FileDownloadsMap extractFromResult(QSqlQuery &query);
    static QJsonValue serializeChunkState(ChunkState const &state);
    static QByteArray serializeChunksStates(std::vector<ChunkState> const &states);
    static std::vector<ChunkState> deserializeChunksStates(QByteArray const &text);
};

} // namespace persistence
} // namespace bridge

template <>
struct kuvim::SecureEnumTable<bridge::persistence::FileDownloadsLog::DbStatus,
    kio::persistence::FileDownloadsLog::Status, void>
{
    using Db = bridge::persistence::FileDownloadsLog::DbStatus;
    using Kio = kio::persistence::FileDownloadsLog::Status;
    static constexpr EnumPair<Db, Kio> pairs[] = {
        { Db::Pending, Kio::Pending },
        { Db::InProgress, Kio::InProgress },
        { Db::Succeeded, Kio::Succeeded },
        { Db::Failed, Kio::Failed },
    };
};

template <>
struct kuvim::SecureEnumTable<bridge::persistence::FileDownloadsLog::DbFileType,
    kio::persistence::FileDownloadsLog::FileType, void>
{
    using Db = bridge::persistence::FileDownloadsLog::DbFileType;
    using Kio = kio::persistence::FileDownloadsLog::FileType;
    static constexpr EnumPair<Db, Kio> pairs[] = {
        { Db::Configuration, Kio::Configuration },
        { Db::LegacyConfiguration, Kio::Configuration, PairDirection::ToExternalOnly },
        { Db::Firmware, Kio::Firmware },
        { Db::Media, Kio::Media },
        { Db::Image, Kio::Image },
        { Db::Playlist, Kio::Playlist },
        { Db::Recipe, Kio::Recipe },
        { Db::Translation, Kio::Translation },
        { Db::Software, Kio::Software },
        { Db::Document, Kio::Document },
        { Db::Other, Kio::Other },
    };
};
