#include "bridge/maintenance/Maintenance.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "machine/Maintenance.h"

namespace bridge {
namespace maintenance {

namespace {

// The technician menu's working copy of the reminder.
::Maintenance *reminderCopy()
{
    GuiManager *const manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    return manager ? manager->serviceMenuModule()->maintenance() : nullptr;
}

} // namespace

Maintenance::Maintenance(QObject *parent)
    : kio::maintenance::Maintenance(parent)
{
    if (gCoreEnv)
        connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Maintenance::onConfigurationChanged);
    onConfigurationChanged(gCoreEnv ? gCoreEnv->configuration() : nullptr);
}

Maintenance::Settings Maintenance::settings() const
{
    Settings result;
    ::Maintenance const *const copy = reminderCopy();
    if (!copy)
        return result;
    result.maintenanceEnabled = copy->maintenanceEnable();
    result.numberOfDays = std::uint16_t(copy->numberOfDays());
    result.numberOfErogations = std::uint16_t(copy->numberOfErogations());
    return result;
}

bool Maintenance::setSettings(Settings const &settings)
{
    ::Maintenance *const copy = reminderCopy();
    if (!copy)
        return false;
    copy->setMaintenanceEnable(settings.maintenanceEnabled);
    copy->setNumberOfDays(settings.numberOfDays);
    copy->setNumberOfErogations(settings.numberOfErogations);
    return copy->save();
}

std::int32_t Maintenance::maintenanceCount() const
{
    Configuration *const configuration
        = utils::loadedConfiguration("virtual int bridge::maintenance::Maintenance::maintenanceCount() const");
    if (!configuration)
        return 0;
    Machine const *const hub = utils::currentMachine();
    if (!hub)
        return 0;
    return configuration->machineSettings()->maintenanceCount() - hub->erogationCount();
}

std::int32_t Maintenance::maintenanceTime() const
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    Machine const *const hub = utils::currentMachine();
    if (!configuration || !hub)
        return 0;
    QDateTime const due = hub->lastMaintenanceTime().addDays(configuration->machineSettings()->maintenanceTime());
    return std::int32_t(LocalClock::now().daysTo(due));
}

std::int32_t Maintenance::waterQuantityToNextFilterMaintenance_L() const
{
    utils::warnNotProvided(
        "virtual int bridge::maintenance::Maintenance::waterQuantityToNextFilterMaintenance_L() const",
        "../../../src/RadOrOvoviz/src/bridge/maintenance/maintenance", 21);
    return 0;
}

void Maintenance::onConfigurationChanged(const Configuration *configuration)
{
    Configuration *const loaded = utils::loadedConfiguration(
        "void bridge::maintenance::Maintenance::onConfigurationChanged(const Configuration*)");
    if (!loaded)
        return;
    if (Machine *const hub = utils::currentMachine()) {
        connect(
            hub, &Machine::erogationsCountChanged, this, &Maintenance::erogationsCountChanged, Qt::UniqueConnection);
    }
    // The argument is the loaded configuration; without one the loaded one is followed.
    Configuration *const followed = configuration ? const_cast<Configuration *>(configuration) : loaded;
    MachineSettings *const settings = followed->machineSettings();
    connect(settings, &MachineSettings::maintenanceSettingsChanged, this, &Maintenance::maintenanceSettingsChanged,
        Qt::UniqueConnection);
}

} // namespace maintenance
} // namespace bridge
