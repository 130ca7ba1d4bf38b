#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QDateTime>
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <map>
#include <vector>

namespace kio {
namespace persistence {

// The downloaded files, with the state of each chunk, kept so that a download resumes after a restart.
class ZTKIO_EXPORT FileDownloadsLog : public QObject
{
    Q_OBJECT

public:
    // 0 and 1 are unfinished, 2 and 3 are end states.
    enum class Status
    {
        Pending = 0,
        InProgress = 1,
        Succeeded = 2,
        Failed = 3
    };

    enum class FileType
    {
        Configuration = 0,
        Firmware = 1,
        Media = 2,
        Image = 3,
        Playlist = 4,
        Recipe = 5,
        Translation = 6,
        Software = 7,
        Document = 8,
        Other = 9
    };

    enum class Source
    {
        Cloud = 0,
        Telemetry = 1,
        Local = 2
    };

    struct ChunkState
    {
        std::uint8_t count = 0;
        bool flag = false;
    };

    struct FileDownload
    {
        nonstd::optional_lite::optional<QString> uuid;
        QString fileUuid;
        QUrl fileUrl;
        nonstd::optional_lite::optional<std::uint64_t> fileSize;
        FileType fileType = FileType::Configuration;
        QFileInfo fileDestination;
        Status status = Status::Pending;
        Source source = Source::Cloud;
        std::uint64_t consumedCredits = 0;
        std::uint64_t creditSize = 0;
        nonstd::optional_lite::optional<QDateTime> start;
        nonstd::optional_lite::optional<QDateTime> end;
        std::uint64_t chunkSize = 0;
        std::vector<ChunkState> chunksStates;
    };

    using FileDownloadsMap = std::map<kio::FileDownloadId, FileDownload>;

    explicit FileDownloadsLog(QObject *parent)
        : QObject(parent)
    {
    }

    virtual kio::FileDownloadId create(FileDownload const &download) = 0;
    virtual void save(kio::FileDownloadId id, FileDownload const &download) = 0;
    virtual FileDownloadsMap getDownloadsNewerThan(QDateTime const &time) const = 0;
    virtual FileDownloadsMap getNonFinishedDownloads() const = 0;
    virtual FileDownloadsMap getAllDownloadsForTypeAndSource(FileType type, Source source) const = 0;

signals:
    // An entry was created or saved through any accessor of this interface.
    void changed();
};

} // namespace persistence
} // namespace kio
