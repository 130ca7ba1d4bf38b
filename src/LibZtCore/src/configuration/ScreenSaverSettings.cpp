#include "configuration/ScreenSaverSettings.h"

#include "configuration/Configuration.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"

void ScreenSaverSettings::setEnable(bool enable)
{
    if (storeIfChanged(m_enable, enable))
        emit enableChanged(enable);
}

void ScreenSaverSettings::setTime(int minutes)
{
    if (storeIfChanged(m_time, minutes))
        emit timeChanged(minutes);
}

void ScreenSaverSettings::setIdVideoPlaylist(int playlistId)
{
    if (storeIfChanged(m_playlistId, playlistId))
        emit playlistChanged();
}

VideoPlaylist *ScreenSaverSettings::playlist() const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->playlistForId(m_playlistId) : nullptr;
}
