#include "configuration/Configuration.h"

#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/CupType.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "machine/TaskSchedulerSettings.h"
#include "media/VideoPlaylist.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "usermanual/UserManual.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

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

Configuration::~Configuration() = default;

QMap<int, Canister *> Configuration::canisters() const
{
    QMap<int, Canister *> result;
    for (auto const &entry : m_canisters)
        result.insert(entry.first, entry.second.get());
    return result;
}

Canister *Configuration::addCanister(int id)
{
    auto &slot = m_canisters[id];
    if (!slot) {
        slot = std::make_unique<Canister>();
        slot->setDbId(id);
    }
    return slot.get();
}

Canister *Configuration::canisterByType(Canister::LogicalCanisterId logicalId) const
{
    for (auto const &entry : m_canisters) {
        if (entry.second->logicalId() == logicalId)
            return entry.second.get();
    }
    return nullptr;
}

// A canister without a canister product (-1) is bound to none.
Canister *Configuration::canisterByProduct(int productId) const
{
    if (productId < 0)
        return nullptr;
    for (auto const &entry : m_canisters) {
        if (entry.second->productId() == productId)
            return entry.second.get();
    }
    return nullptr;
}

Canister *Configuration::canisterByOutput(InputsOutputs::InputsOutputsUUID output) const
{
    for (auto const &entry : m_canisters) {
        if (entry.second->physicalOutput() == output)
            return entry.second.get();
    }
    return nullptr;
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
