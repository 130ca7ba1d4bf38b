#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QFileInfo>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace kio {
namespace interface {

// The video and image playlists of the configuration and their media.
class ZTKIO_EXPORT Playlists : public QObject
{
    Q_OBJECT

public:
    // Where a playlist is shown.
    enum class Usage : std::int32_t
    {
        BreakingNewsP1 = 0,
        BreakingNewsP2 = 1,
        BreakingNewsP3 = 2,
        DisabilityUI = 3,
        Dispensing = 4,
        HomePage = 5,
        Screensaver = 6
    };

    // How the playlist behaves while a beverage is dispensed.
    enum class ManagementOption : std::int32_t
    {
        NotConfigured = 0,
        NoInterruptions = 1,
        DispensingStop = 2,
        DispensingPause = 3
    };

    enum class MediaType : std::int32_t
    {
        Video = 0,
        Image = 1
    };

    // Kept by the playlist and carried unchanged.
    enum class Mode : std::int32_t
    {
        Mode0 = 0,
        Mode1 = 1
    };

    struct Playlist
    {
        QString name;
        Mode mode = Mode::Mode0;
        std::set<Usage> usages;
        nonstd::optional_lite::optional<Usage> usage;
        nonstd::optional_lite::optional<QString> orbixId;
        bool isRandom = false;
        ManagementOption managementOption = ManagementOption::NotConfigured;
        std::vector<kio::PlaylistMediaDbId> mediaIds;
        nonstd::optional_lite::optional<QString> uuid;
    };

    struct Media
    {
        MediaType type = MediaType::Video;
        QString name; // not written
        QFileInfo file;
        nonstd::optional_lite::optional<std::int64_t> duration; // seconds
        nonstd::optional_lite::optional<QString> reserved;
        nonstd::optional_lite::optional<QString> uuid;
    };

    explicit Playlists(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<Playlist> playlist(kio::PlaylistDbId id) const = 0;
    virtual nonstd::optional_lite::optional<kio::PlaylistDbId> playlistForOrbixId(kio::OrbixId id) const = 0;
    virtual std::map<kio::PlaylistDbId, Playlist> allPlaylists() const = 0;
    virtual nonstd::optional_lite::optional<kio::PlaylistDbId> playlistByUsage(Usage usage) const = 0;
    virtual kio::PlaylistDbId createPlaylist(Playlist const &playlist) = 0;
    virtual void updatePlaylist(kio::PlaylistDbId id, Playlist const &playlist, bool updateOrbixId) = 0;
    virtual void deletePlaylist(kio::PlaylistDbId id) = 0;
    virtual nonstd::optional_lite::optional<Media> media(kio::PlaylistMediaDbId id) const = 0;
    virtual kio::PlaylistMediaDbId createMedia(Media const &media, kio::PlaylistDbId playlist, std::uint8_t position)
        = 0;
    virtual void updateMedia(kio::PlaylistMediaDbId id, Media const &media, kio::PlaylistDbId playlist) = 0;
    virtual void deleteMedia(kio::PlaylistMediaDbId id) = 0;
    virtual void setHomePagePlaylist(kio::PlaylistDbId id) = 0;
    virtual void setDisabilityUIPlaylist(kio::PlaylistDbId id) = 0;

signals:
    void playlistsChanged();
};

} // namespace interface
} // namespace kio
