#pragma once

#include "kio/interface/Playlists.h"
#include "ztbridge_export.h"

#include <utility>

class PlaylistMedia;
class VideoPlaylist;

namespace bridge {
namespace interface {

// The video and image playlists of the loaded configuration and their media, written through the playlist
// settings and the configuration's stores.
class ZTBRIDGE_EXPORT Playlists : public kio::interface::Playlists
{
    Q_OBJECT

public:
    explicit Playlists(QObject *parent);

    nonstd::optional_lite::optional<Playlist> playlist(kio::PlaylistDbId id) const override;
    nonstd::optional_lite::optional<kio::PlaylistDbId> playlistForOrbixId(kio::OrbixId id) const override;
    std::map<kio::PlaylistDbId, Playlist> allPlaylists() const override;
    nonstd::optional_lite::optional<kio::PlaylistDbId> playlistByUsage(Usage usage) const override;
    kio::PlaylistDbId createPlaylist(Playlist const &playlist) override;
    void updatePlaylist(kio::PlaylistDbId id, Playlist const &playlist, bool updateOrbixId) override;
    void deletePlaylist(kio::PlaylistDbId id) override;
    nonstd::optional_lite::optional<Media> media(kio::PlaylistMediaDbId id) const override;
    kio::PlaylistMediaDbId createMedia(Media const &media, kio::PlaylistDbId playlist, std::uint8_t position) override;
    void updateMedia(kio::PlaylistMediaDbId id, Media const &media, kio::PlaylistDbId playlist) override;
    void deleteMedia(kio::PlaylistMediaDbId id) override;
    void setHomePagePlaylist(kio::PlaylistDbId id) override;
    void setDisabilityUIPlaylist(kio::PlaylistDbId id) override;

    static Playlist fromCore(VideoPlaylist const &playlist);
    // Every value is converted before anything is written; a value without counterpart throws.
    static void fromKio(VideoPlaylist *target, Playlist const &playlist, bool updateOrbixId);
    // The media with that identifier and its 1-based position in its playlist; none and -1 when not found.
    static std::pair<PlaylistMedia *, int> findMedia(kio::PlaylistMediaDbId id);
};

} // namespace interface
} // namespace bridge
