#pragma once

#include "bridge/SecureEnumConverter.h"
#include "bridge/persistence/FileDownloadsLog.h"
#include "bridge/persistence/Util.h"
#include "bridge/utils/SharedSignal.h"
#include "kio/persistence/ObjectDownloadsLog.h"
#include "ztbridge_export.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSqlQuery>

#include <utility>

namespace bridge {
namespace persistence {

// The object downloads, one row each in the current configuration group's "Connectivity_Object_Download", with
// their constituents and free data as JSON.
class ZTBRIDGE_EXPORT ObjectDownloadsLog : public kio::persistence::ObjectDownloadsLog
{
    Q_OBJECT

public:
    enum class DbStatus : std::int32_t
    {
        Pending = 0,
        InProgress = 1,
        Succeeded = 2,
        Failed = 3,
        Cancelled = 4,
        Rejected = 5,
        Expired = 6,
        Invalid = 7,
        Incomplete = 8,
        Superseded = 9
    };

    // Stored object types; 1, 2, 4 and 7 are read as the interface's media type and never written.
    enum class DbType : std::int32_t
    {
        LegacyMedia1 = 1,
        LegacyMedia2 = 2,
        Configuration = 3,
        LegacyMedia4 = 4,
        Firmware = 5,
        Software = 6,
        LegacyMedia7 = 7,
        Media = 8,
        Playlist = 9,
        Package = 10
    };

    using StatusConverter = kuvim::SecureEnumConverter<DbStatus, Status>;
    using TypeConverter = kuvim::SecureEnumConverter<DbType, Type>;

    // The change notice every accessor of this log re-emits as changed().
    static SharedSignal SharedChanged;

    explicit ObjectDownloadsLog(QObject *parent);
    ~ObjectDownloadsLog() override;

    void save(kio::ObjectDownloadId id, ObjectDownload const &download) override;
    kio::ObjectDownloadId create(ObjectDownload const &download) override;
    ObjectDownloadsMap getNonFinishedDownloads() const override;
    ObjectDownloadsMap getAllDownloadsForTypeAndSource(Type type, Source source) const override;
    ObjectDownloadsMap getSuccessfulDownloadsForTypeAndStringIdAndSource(
        Type type, QString const &objectUuid, Source source) const override;
    ObjectDownloadsMap getDownloadsByIds(IdsSet const &ids) const override;

    static util::Values updateMap(ObjectDownload const &download);
    static ObjectDownload extractRow(QSqlQuery const &query);
    static ObjectDownloadsMap extractFromResult(QSqlQuery &query);
    static QJsonObject serializeConstituentFile(ConstituentFile const &file);
    static QJsonObject serializeConstituentObject(ConstituentObject const &object);
    static QByteArray serializeConstituents(Constituents const &constituents);
    static ConstituentFile deserializeConstituentFile(QJsonObject const &object);
    static ConstituentObject deserializeConstituentObject(QJsonObject const &object);
    static Constituents deserializeConstituents(QByteArray const &text);
    // The "data" column: its JSON object, empty for anything else.
    static QJsonObject deserializeData(QByteArray const &text);
};

} // namespace persistence
} // namespace bridge

template <>
struct kuvim::SecureEnumTable<bridge::persistence::ObjectDownloadsLog::DbStatus,
    kio::persistence::ObjectDownloadsLog::Status, void>
{
    using Db = bridge::persistence::ObjectDownloadsLog::DbStatus;
    using Kio = kio::persistence::ObjectDownloadsLog::Status;
    static constexpr EnumPair<Db, Kio> pairs[] = {
        { Db::Pending, Kio::Pending },
        { Db::InProgress, Kio::InProgress },
        { Db::Succeeded, Kio::Succeeded },
        { Db::Failed, Kio::Failed },
        { Db::Cancelled, Kio::Cancelled },
        { Db::Rejected, Kio::Rejected },
        { Db::Expired, Kio::Expired },
        { Db::Invalid, Kio::Invalid },
        { Db::Incomplete, Kio::Incomplete },
        { Db::Superseded, Kio::Superseded },
    };
};

template <>
struct kuvim::SecureEnumTable<bridge::persistence::ObjectDownloadsLog::DbType,
    kio::persistence::ObjectDownloadsLog::Type, void>
{
    using Db = bridge::persistence::ObjectDownloadsLog::DbType;
    using Kio = kio::persistence::ObjectDownloadsLog::Type;
    static constexpr EnumPair<Db, Kio> pairs[] = {
        { Db::Configuration, Kio::Configuration },
        { Db::Media, Kio::Media },
        { Db::LegacyMedia1, Kio::Media, PairDirection::ToExternalOnly },
        { Db::LegacyMedia2, Kio::Media, PairDirection::ToExternalOnly },
        { Db::LegacyMedia4, Kio::Media, PairDirection::ToExternalOnly },
        { Db::LegacyMedia7, Kio::Media, PairDirection::ToExternalOnly },
        { Db::Firmware, Kio::Firmware },
        { Db::Software, Kio::Software },
        { Db::Playlist, Kio::Playlist },
        { Db::Package, Kio::Package },
    };
};
