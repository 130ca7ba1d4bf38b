#include "configuration/Configuration.h"

#include "configuration/ConfigurationGroup.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "media/VideoPlaylist.h"
#include "usermanual/UserManual.h"

namespace {

// The open configuration-group database of the core environment, or null.
ConfigurationGroupDatabase *openGroupDatabase()
{
    ConfigurationGroupDatabase *database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    return database && database->dbConst().isOpen() ? database : nullptr;
}

} // namespace

Configuration::Configuration(ConfigurationGroup *group)
    : QObject(group)
    , m_id(-1)
    , m_group(group)
    , m_machineSettings(*this)
{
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
    if (!playlist || m_playlists.contains(playlist))
        return;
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
    ConfigurationLoader loader;
    loader.setDatabase(openGroupDatabase());
    manual.setQRCodes(loader.loadUserManualQRCodes());
}

bool Configuration::saveUserManual(UserManual const &manual) const
{
    ConfigurationLoader loader;
    loader.setDatabase(openGroupDatabase());
    return loader.saveUserManualQRCodes(manual.codes());
}
