#include "bridge/interface/Screensaver.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "media/VideoPlaylist.h"

#include <tuple>

namespace bridge {
namespace interface {

Screensaver::Screensaver(QObject *parent)
    : kio::interface::Screensaver(parent)
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return;
    ScreenSaverSettings *const screenSaver = configuration->generalSettings()->screenSaverSettings();
    connect(screenSaver, &ScreenSaverSettings::playlistChanged, this, &Screensaver::changed);
    connect(screenSaver, &ScreenSaverSettings::enableChanged, this, &Screensaver::changed);
    connect(screenSaver, &ScreenSaverSettings::timeChanged, this, &Screensaver::changed);
}

Screensaver::Settings Screensaver::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration) {
        result.playlistId = kio::PlaylistDbId(0);
        return result;
    }
    ScreenSaverSettings const *const screenSaver = configuration->generalSettings()->screenSaverSettings();
    result.enabled = screenSaver->enable();
    if (screenSaver->playlistId() >= 0)
        result.playlistId = kio::PlaylistDbId(static_cast<std::uint32_t>(screenSaver->playlistId()));
    result.delay = std::int64_t(screenSaver->time());
    return result;
}

void Screensaver::setSettings(Settings const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    // A playlist the configuration lacks would be kept live and stored as none: refused before anything changes.
    if (settings.playlistId && !configuration->playlistForId(static_cast<int>(settings.playlistId->get()))) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Playlist" << settings.playlistId->get() << "not found in configuration";
        return;
    }
    ScreenSaverSettings *const screenSaver = configuration->generalSettings()->screenSaverSettings();
    bool const previousEnabled = screenSaver->enable();
    int const previousPlaylistId = screenSaver->playlistId();
    int const previousTime = screenSaver->time();
    VideoPlaylist *const previous = screenSaver->playlist();
    VideoPlaylist *current = nullptr;
    // Puts back what changed before a refused store, in the reverse order; the stores of that undo are best
    // effort, the refusal being logged once.
    char const *const signature = Q_FUNC_INFO;
    auto const refused = [&](char const *what) {
        if (current) {
            current->removeTypeFlag(VideoPlaylist::Screensaver);
            std::ignore = configuration->savePlaylist(current); // best effort: the refusal is logged below
        }
        screenSaver->setEnable(previousEnabled);
        screenSaver->setIdVideoPlaylist(previousPlaylistId);
        screenSaver->setTime(previousTime);
        if (previous) {
            previous->addTypeFlag(VideoPlaylist::Screensaver);
            std::ignore = configuration->savePlaylist(previous); // best effort: the refusal is logged below
        }
        LogFormatter(LogLevel::Error).log(Log::Global)
            << signature << ": The screensaver settings were not stored, they are left as they were:" << what;
    };
    if (previous) {
        previous->removeTypeFlag(VideoPlaylist::Screensaver);
        if (!configuration->savePlaylist(previous)) {
            previous->addTypeFlag(VideoPlaylist::Screensaver);
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << ": The screensaver settings were not stored, they are left as they were:"
                << "previous playlist";
            return;
        }
    }
    screenSaver->setEnable(settings.enabled);
    screenSaver->setIdVideoPlaylist(settings.playlistId ? static_cast<int>(settings.playlistId->get()) : -1);
    screenSaver->setTime(static_cast<int>(static_cast<std::uint32_t>(settings.delay)));
    if (VideoPlaylist *const chosen = screenSaver->playlist()) {
        chosen->addTypeFlag(VideoPlaylist::Screensaver);
        if (!configuration->savePlaylist(chosen)) {
            chosen->removeTypeFlag(VideoPlaylist::Screensaver);
            refused("new playlist");
            return;
        }
        current = chosen;
    }
    if (!configuration->saveGeneralSettings())
        refused("general settings");
}

} // namespace interface
} // namespace bridge
