/*
 * Builds a configuration around its loader and settings objects, wires the signals between them,
 * and looks after playlists and the user manual's codes. The loader is bound first and then lent
 * to the quick-selection manager, which has to give it up again on destruction.
 */
#include "configuration/Configuration.h"

#include "configuration/ConfigurationGroup.h"
#include "database/ConfigurationLoader.h"
#include "media/VideoPlaylist.h"
#include "usermanual/UserManual.h"

Configuration::Configuration(ConfigurationGroup *group)
    : QObject(group)
    , m_id(-1)
    , m_group(group)
    , m_machineSettings(*this)
{
    // The settings object is a member, not a heap object. It is destroyed before the QObject base,
    // so the parent never tries to delete it.
    m_machineSettings.setParent(this);
    bindLoader();
    m_generalSettings.quickSelectionManager()->setConfigurationLoader(&m_loader);
    connect(&m_physicalMachine, &PhysicalMachine::hasMulticupChanged, this, &Configuration::loadMulticup);
    connect(m_machineSettings.cupDispenserSettings(), &CupDispenserSettings::cupSwitchChanged, this,
        &Configuration::reloadPossibleFailureForRecipe);
}

Configuration::Configuration(int id, ConfigurationGroup *group)
    : Configuration(group)
{
    if (group) {
        // Relies on the delegated constructor having set the group and left the id at -1.
        setConfiguration(id);
    } else {
        m_id = id;
        m_loader.setConfigurationId(id);
    }
}

Configuration::~Configuration()
{
    // The quick-selection manager never keeps a loader that is going.
    m_generalSettings.quickSelectionManager()->setConfigurationLoader(nullptr);
}

void Configuration::addPlaylist(VideoPlaylist *playlist)
{
    // A playlist added twice stays in the list once.
    if (!playlist || m_playlists.contains(playlist))
        return;
    // Makes the configuration the owner, so the playlist must be on the heap.
    playlist->setParent(this);
    m_playlists.append(playlist);
}

VideoPlaylist *Configuration::playlistForId(int id) const
{
    for (VideoPlaylist *playlist : m_playlists) {
        if (playlist->dbId() == id)
            return playlist;
    }
    return nullptr;
}

void Configuration::loadUserManual(UserManual &manual) const
{
    // Reading and writing through the loader leaves the configuration as it is.
    manual.setQRCodes(const_cast<ConfigurationLoader &>(m_loader).loadUserManualQRCodes());
}

bool Configuration::saveUserManual(UserManual const &manual) const
{
    return const_cast<ConfigurationLoader &>(m_loader).saveUserManualQRCodes(manual.codes());
}
