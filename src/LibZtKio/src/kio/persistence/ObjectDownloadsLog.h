#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/persistence/FileDownloadsLog.h"
#include "ztkio_export.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace kio {
namespace persistence {

// Downloaded objects made of files and other objects, kept so that a download resumes after a restart.
class ZTKIO_EXPORT ObjectDownloadsLog : public QObject
{
    Q_OBJECT

public:
    // 0 and 1 are unfinished, 2 is the successful end; the others are end states of the service's.
    enum class Status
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

    enum class Type
    {
        Configuration = 0,
        Media = 1,
        Firmware = 2,
        Software = 3,
        Playlist = 4,
        Package = 5
    };

    using Source = FileDownloadsLog::Source;

    struct ConstituentFile
    {
        QUrl url;
        QFileInfo destination;
        QString fileId;
        FileDownloadsLog::FileType fileType = FileDownloadsLog::FileType::Configuration;
        nonstd::optional_lite::optional<std::uint64_t> fileSize;
        QJsonObject data;
    };

    struct ConstituentObject
    {
        kio::ObjectDownloadId download { 0u };
    };

    struct Constituents
    {
        std::vector<ConstituentFile> files;
        std::vector<ConstituentObject> objects;
    };

    struct ObjectDownload
    {
        Status status = Status::Pending;
        Source source = Source::Cloud;
        QString objectUuid;
        Type type = Type::Configuration;
        QJsonObject data;
        Constituents constituents;
    };

    using ObjectDownloadsMap = std::map<kio::ObjectDownloadId, ObjectDownload>;
    using IdsSet = std::set<kio::ObjectDownloadId>;

    explicit ObjectDownloadsLog(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void save(kio::ObjectDownloadId id, ObjectDownload const &download) = 0;
    virtual kio::ObjectDownloadId create(ObjectDownload const &download) = 0;
    virtual ObjectDownloadsMap getNonFinishedDownloads() const = 0;
    virtual ObjectDownloadsMap getAllDownloadsForTypeAndSource(Type type, Source source) const = 0;
    virtual ObjectDownloadsMap getSuccessfulDownloadsForTypeAndStringIdAndSource(
        Type type, QString const &objectUuid, Source source) const = 0;
    virtual ObjectDownloadsMap getDownloadsByIds(IdsSet const &ids) const = 0;

signals:
    // An entry was created or saved through any accessor of this interface.
    void changed();
};

} // namespace persistence
} // namespace kio
