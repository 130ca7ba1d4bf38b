/*
 * Pairs the core's playlist enums with those of the kio playlist interface and names one converter
 * for each pair. A converter finds its table through the two enum types alone, because each table
 * specialises kuvim::SecureEnumTable for them; nothing is registered at run time. The
 * specialisations have to be seen before any use that instantiates the template for the same
 * types, so code that converts these enums includes this header.
 */
#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/interface/Playlists.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"

template <> struct kuvim::SecureEnumTable<VideoPlaylist::Mode, kio::interface::Playlists::Mode, void>
{
    using Kio = kio::interface::Playlists::Mode;
    // The rows match enumerators by name and not by number, so either enum can be renumbered
    // freely, while a new enumerator on either side needs a row of its own.
    static constexpr EnumPair<VideoPlaylist::Mode, Kio> pairs[] = {
        { VideoPlaylist::Mode0, Kio::Mode0 },
        { VideoPlaylist::Mode1, Kio::Mode1 },
    };
};

template <> struct kuvim::SecureEnumTable<VideoPlaylist::PlaylistType, kio::interface::Playlists::Usage, void>
{
    using Kio = kio::interface::Playlists::Usage;
    // The core calls this a type and the interface a usage. Each row holds a single role, whereas
    // a playlist's roles are set and cleared as flags, as Screensaver does with addTypeFlag() and
    // removeTypeFlag().
    static constexpr EnumPair<VideoPlaylist::PlaylistType, Kio> pairs[] = {
        { VideoPlaylist::BreakingNewsP1, Kio::BreakingNewsP1 },
        { VideoPlaylist::BreakingNewsP2, Kio::BreakingNewsP2 },
        { VideoPlaylist::BreakingNewsP3, Kio::BreakingNewsP3 },
        { VideoPlaylist::DisabilityUI, Kio::DisabilityUI },
        { VideoPlaylist::Dispensing, Kio::Dispensing },
        { VideoPlaylist::HomePage, Kio::HomePage },
        { VideoPlaylist::Screensaver, Kio::Screensaver },
    };
};

template <>
struct kuvim::SecureEnumTable<PlaylistSettings::PlaylistManagementOption, kio::interface::Playlists::ManagementOption,
    void>
{
    using Kio = kio::interface::Playlists::ManagementOption;
    // The two sides spell their enumerators differently here, so check a new row by meaning:
    // DISPENSING_STOP goes with DispensingStop, DISPENSING_PAUSE with DispensingPause.
    static constexpr EnumPair<PlaylistSettings::PlaylistManagementOption, Kio> pairs[] = {
        { PlaylistSettings::NOT_CONFIGURED, Kio::NotConfigured },
        { PlaylistSettings::NO_INTERRUPTIONS, Kio::NoInterruptions },
        { PlaylistSettings::DISPENSING_STOP, Kio::DispensingStop },
        { PlaylistSettings::DISPENSING_PAUSE, Kio::DispensingPause },
    };
};

template <> struct kuvim::SecureEnumTable<PlaylistMedia::Type, kio::interface::Playlists::MediaType, void>
{
    using Kio = kio::interface::Playlists::MediaType;
    static constexpr EnumPair<PlaylistMedia::Type, Kio> pairs[] = {
        { PlaylistMedia::Video, Kio::Video },
        { PlaylistMedia::Image, Kio::Image },
    };
};

namespace bridge {
namespace interface {

using PlaylistModeConverter = kuvim::SecureEnumConverter<VideoPlaylist::Mode, kio::interface::Playlists::Mode>;
using PlaylistUsageConverter
    = kuvim::SecureEnumConverter<VideoPlaylist::PlaylistType, kio::interface::Playlists::Usage>;
using ManagementOptionConverter = kuvim::SecureEnumConverter<PlaylistSettings::PlaylistManagementOption,
    kio::interface::Playlists::ManagementOption>;
using MediaTypeConverter = kuvim::SecureEnumConverter<PlaylistMedia::Type, kio::interface::Playlists::MediaType>;

} // namespace interface
} // namespace bridge
