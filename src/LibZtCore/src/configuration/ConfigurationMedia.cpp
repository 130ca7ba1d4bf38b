// The physical layout, playlists, cup types, multicup module, banners and quick-selection codes of a
// configuration.
#include "configuration/Configuration.h"

#include "LogFormatter.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "configuration/ConfigurationListProperty.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/Db.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/Pump.h"

namespace {

// The manager's flag asking for the default calibrations at the next layout load.
char const *const s_resetCalibrations = "resetCalibrations";

using configurationlists::at;
using configurationlists::count;

int pl_count(QQmlListProperty<VideoPlaylist> *property) { return count(property); }
VideoPlaylist *pl_at(QQmlListProperty<VideoPlaylist> *property, int index) { return at(property, index); }

Configuration *activeConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

multicup::MulticupManager *machineMulticupManager()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->multicupManager() : nullptr;
}

} // namespace

// ---- Physical layout ----

bool Configuration::loadPhysicalLayout()
{
    m_physicalMachine.clear();
    if (!m_loader.loadPhysicalMachine(m_id, &m_physicalMachine))
        return false;
    for (int id : m_loader.getPumpsIds(m_physicalMachine.dbId)) {
        if (Pump *pump = m_loader.loadPump(id, &m_physicalMachine))
            m_physicalMachine.addPump(pump);
    }
    ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    bool const resetCalibrations = manager && manager->property(s_resetCalibrations).toBool();
    for (int id : m_loader.getCanistersIds(m_physicalMachine.dbId)) {
        int firstPump = InputsOutputs::NoPump;
        int secondPump = InputsOutputs::NoPump;
        Canister *canister = m_loader.loadCanister(id, &firstPump, &secondPump);
        if (!canister)
            continue;
        if (!m_physicalMachine.addCanister(canister, InputsOutputs::LogicalPumpId(firstPump))) {
            // Never added: nothing else holds it.
            if (!m_physicalMachine.canisters().contains(canister))
                delete canister;
            continue;
        }
        if (secondPump != InputsOutputs::NoPump && secondPump != -1
            && !m_physicalMachine.addCanister(canister, InputsOutputs::LogicalPumpId(secondPump)))
            continue;
        m_loader.loadNutritionalInformation(canister);
        m_loader.loadIngredientsAndAllergenic(canister);
        if (resetCalibrations)
            m_loader.loadDefaultCalibration(canister, m_physicalMachine.dbId);
    }
    if (manager)
        manager->setProperty(s_resetCalibrations, false);
    emit physicalMachineSettingsChanged();
    return true;
}

bool Configuration::reloadPhysicalLayout() { return loadPhysicalLayout(); }

// ---- Playlists ----

QQmlListProperty<VideoPlaylist> Configuration::playlistsProperty()
{
    return QQmlListProperty<VideoPlaylist>(this, &m_playlists, &pl_count, &pl_at);
}

bool Configuration::loadPlaylists()
{
    for (VideoPlaylist *playlist : qAsConst(m_playlists))
        playlist->deleteLater();
    m_playlists = m_loader.loadPlaylists(this);
    emit playlistsChanged();
    return true;
}

bool Configuration::reloadPlaylists()
{
    for (VideoPlaylist *playlist : qAsConst(m_playlists))
        playlist->deleteLater();
    m_playlists = m_loader.loadPlaylists(this);
    QMap<int, int> const links = m_loader.getPlaylistsIdForBeverages(m_id);
    for (Beverage *beverage : beverages()) {
        beverage->setVideoPlaylist(nullptr);
        auto const link = links.constFind(beverage->dbId());
        if (link == links.cend())
            continue;
        for (VideoPlaylist *playlist : qAsConst(m_playlists)) {
            if (playlist->dbId() == link.value())
                beverage->setVideoPlaylist(playlist);
        }
    }
    emit playlistsChanged();
    return true;
}

int Configuration::playlistIndexFromId(int id)
{
    for (int index = 0; index < m_playlists.size(); ++index) {
        if (m_playlists.at(index)->dbId() == id)
            return index;
    }
    return -1;
}

bool Configuration::removePlaylist(VideoPlaylist *playlist) { return m_loader.deletePlaylist(playlist); }

bool Configuration::saveMedia(PlaylistMedia *media, int order, int playlistId)
{
    return m_loader.savePlaylistMedia(media, order, playlistId);
}

bool Configuration::removePlayListFromProduct(int playlistId)
{
    bool const removed = m_loader.removePlayListFromProduct(playlistId);
    if (!removed) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << "bool Configuration::removePlayListFromProduct(int)"
                                                                << "Failed to remove playlist id " << playlistId;
    }
    return removed;
}

// ---- Cup types ----

bool Configuration::loadCupTypes()
{
    for (CupType *cupType : qAsConst(m_cupTypes))
        cupType->deleteLater();
    bool ok = true;
    m_cupTypes = m_loader.loadCupTypes(m_id, this, &ok);
    return ok;
}

CupType *Configuration::cupTypeInTurret(int id) const
{
    if (!Db::isIdValid(id))
        return nullptr;
    for (CupType *cupType : m_cupTypes) {
        if (cupType && cupType->dbId() == id)
            return cupType;
    }
    return nullptr;
}

int Configuration::maximumQuantityCupInTurretN(bool turret1)
{
    CupType const *cupType = turret1 ? cupTypeInTurret1() : cupTypeInTurret2();
    return cupType ? cupType->maximumQuantity() : 0;
}

CupType *Configuration::cupTypeInTurret1() const
{
    Configuration *active = activeConfiguration();
    return active ? cupTypeInTurret(active->machineSettings()->cupTypeIdInTurretN(true)) : nullptr;
}

CupType *Configuration::cupTypeInTurret2() const
{
    Configuration *active = activeConfiguration();
    return active ? cupTypeInTurret(active->machineSettings()->cupTypeIdInTurretN(false)) : nullptr;
}

// ---- Multicup module ----

void Configuration::loadMulticup()
{
    multicup::MulticupManager *manager = machineMulticupManager();
    if (!manager)
        return;
    QObject::disconnect(manager, nullptr, nullptr, nullptr);
    if (Machine *machine = gCoreEnv->machine())
        machine->connectMulticupManager();
    if (!m_physicalMachine.hasMulticup())
        return;
    loadMulticupCupTypes();
    loadMulticupColumns();
    loadMulticupSettings(false);
    manager->makeConnections();
}

void Configuration::loadMulticupCupTypes()
{
    if (multicup::MulticupManager *manager = machineMulticupManager())
        manager->setCupTypes(m_loader.loadMulticupCupTypes());
}

void Configuration::loadMulticupColumns()
{
    if (multicup::MulticupManager *manager = machineMulticupManager())
        manager->setColumns(m_loader.loadMulticupColumns());
}

bool Configuration::saveMulticupCupType(multicup::MulticupCup &cup) { return m_loader.saveMulticupCupType(cup); }

bool Configuration::updateMulticupCupType(multicup::MulticupCup const &cup)
{
    return m_loader.updateMulticupCupType(cup);
}

bool Configuration::updateMulticupColumn(multicup::Column const &column)
{
    return m_loader.updateMulticupColumn(column);
}

bool Configuration::deleteMulticupCupType(multicup::MulticupCup const &cup)
{
    return m_loader.deleteMulticupCupType(cup);
}

// ---- Banners and quick selection ----

void Configuration::loadBannerManagerData()
{
    core::banner::BannerManager *manager = m_generalSettings.bannerManager();
    manager->loadData(m_loader.loadBannerModels(manager));
}

void Configuration::loadQuickSelectionData()
{
    m_generalSettings.quickSelectionManager()->load(m_loader.loadQSProduct(), m_products);
}
