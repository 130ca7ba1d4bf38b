#include "media/PlaylistSettings.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

void PlaylistSettings::init()
{
    Configuration const *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    m_playlists = configuration ? configuration->playlists() : QList<VideoPlaylist *>();
}
