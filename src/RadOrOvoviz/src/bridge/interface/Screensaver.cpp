/*
 * Reads and writes the screen saver's settings in the loaded configuration and reports their
 * changes. A write touches up to three stored things, the old playlist's role, the new playlist's
 * role and the general settings, and treats them as one group inside a shared transaction. The
 * objects in memory are changed first and saved from there, so a failed save also has to be undone
 * in memory by hand.
 */
#include "bridge/interface/Screensaver.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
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
    // All three core signals end in the same changed(), which does not say what changed; a
    // listener reads settings() again.
    connect(screenSaver, &ScreenSaverSettings::playlistChanged, this, &Screensaver::changed);
    connect(screenSaver, &ScreenSaverSettings::enableChanged, this, &Screensaver::changed);
    connect(screenSaver, &ScreenSaverSettings::timeChanged, this, &Screensaver::changed);
}

Screensaver::Settings Screensaver::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration) {
        // Without a configuration the playlist is identifier 0, not unset as it can be below.
        result.playlistId = kio::PlaylistDbId(0);
        return result;
    }
    ScreenSaverSettings const *const screenSaver = configuration->generalSettings()->screenSaverSettings();
    result.enabled = screenSaver->enable();
    // A negative identifier is how the core holds "no playlist"; setSettings() writes -1 for it.
    // The optional then stays as constructed, while 0 counts as an identifier.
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
    // Taken before the identifier changes, because playlist() answers for the identifier set at
    // that moment.
    VideoPlaylist *const previous = screenSaver->playlist();
    VideoPlaylist *chosen = nullptr;
    // The previous playlist's role, the new one's and the settings are stored together or not at all.
    ConfigurationLoader *const loader = configuration->loader();
    // A transaction that is already open belongs to the caller: it is neither started nor finished
    // here, and success is then judged by this method's own saves.
    bool const ownTransaction = !loader->sharedTransactionActive();
    if (ownTransaction)
        loader->startSharedTransaction();
    // Names the first step that failed, for the log. Null means none has, and once it is set the
    // later steps are skipped.
    char const *refused = nullptr;
    if (previous) {
        previous->removeTypeFlag(VideoPlaylist::Screensaver);
        if (!configuration->savePlaylist(previous))
            refused = "previous playlist";
    }
    if (!refused) {
        screenSaver->setEnable(settings.enabled);
        screenSaver->setIdVideoPlaylist(settings.playlistId ? static_cast<int>(settings.playlistId->get()) : -1);
        screenSaver->setTime(static_cast<int>(static_cast<std::uint32_t>(settings.delay)));
        chosen = screenSaver->playlist();
        if (chosen) {
            // The old playlist may also be the new one. Its role was removed and saved above and
            // is now added and saved again, so it ends with the role.
            chosen->addTypeFlag(VideoPlaylist::Screensaver);
            if (!configuration->savePlaylist(chosen))
                refused = "new playlist";
        }
    }
    if (!refused && !configuration->saveGeneralSettings())
        refused = "general settings";
    bool stored = !refused;
    if (ownTransaction) {
        // Finishing gets the outcome so far and returns whether the group was stored. "commit" is
        // therefore logged only when each save passed and the finish itself did not.
        stored = loader->finishSharedTransaction(stored);
        if (!refused && !stored)
            refused = "commit";
    }
    if (stored)
        return;
    // The group rolled back: memory as the file holds it, in the reverse order of the changes.
    if (chosen)
        chosen->removeTypeFlag(VideoPlaylist::Screensaver);
    screenSaver->setEnable(previousEnabled);
    screenSaver->setIdVideoPlaylist(previousPlaylistId);
    screenSaver->setTime(previousTime);
    // Comes after the removal from the chosen playlist: when both are the same object, the
    // opposite order would leave it without its role.
    if (previous)
        previous->addTypeFlag(VideoPlaylist::Screensaver);
    LogFormatter(LogLevel::Error).log(Log::Global)
        << Q_FUNC_INFO << ": The screensaver settings were not stored, they are left as they were:" << refused;
}

} // namespace interface
} // namespace bridge
