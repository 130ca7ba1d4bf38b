#include "bridge/interface/Screensaver.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "media/VideoPlaylist.h"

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
    if (VideoPlaylist *const previous = screenSaver->playlist()) {
        previous->removeTypeFlag(VideoPlaylist::Screensaver);
        configuration->savePlaylist(previous);
    }
    screenSaver->setEnable(settings.enabled);
    screenSaver->setIdVideoPlaylist(settings.playlistId ? static_cast<int>(settings.playlistId->get()) : -1);
    screenSaver->setTime(static_cast<int>(static_cast<std::uint32_t>(settings.delay)));
    if (VideoPlaylist *const current = screenSaver->playlist()) {
        current->addTypeFlag(VideoPlaylist::Screensaver);
        configuration->savePlaylist(current);
    }
    configuration->saveGeneralSettings();
}

} // namespace interface
} // namespace bridge
