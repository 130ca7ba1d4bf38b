#include "bridge/maintenance/AutomaticRinsing.h"

#include "bridge/maintenance/RinsingConverters.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Machine.h"
#include "machine/Maintenance.h"

#include <memory>

namespace bridge {
namespace maintenance {

namespace {

// The technician menu's maintenance copy.
Maintenance *maintenanceCopy()
{
    GuiManager *const manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    return manager ? manager->serviceMenuModule()->maintenance() : nullptr;
}

} // namespace

AutomaticRinsing::AutomaticRinsing(QObject *parent)
    : kio::maintenance::AutomaticRinsing(parent)
{
    onConfigurationChanged(gCoreEnv ? gCoreEnv->configuration() : nullptr);
    if (gCoreEnv)
        connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &AutomaticRinsing::onConfigurationChanged);
}

nonstd::optional_lite::optional<std::vector<AutomaticRinsing::Rinsing>> AutomaticRinsing::rinsingData() const
{
    Maintenance *const maintenance = maintenanceCopy();
    if (!maintenance || !maintenance->isAutomaticCleaning())
        return nonstd::nullopt;
    std::vector<Rinsing> result;
    for (TimeCleaning const *const cleaning : maintenance->timeCleaningList()) {
        Rinsing rinsing;
        rinsing.type = RinsingTypeConverter::toExternalOrThrow(cleaning->module());
        rinsing.days = RinsingDaysConverter::toExternalOrThrow(static_cast<TimeCleaning::RinsingDays>(cleaning->day()));
        rinsing.time = QTime(cleaning->hour(), cleaning->minute(), 0, 0);
        result.push_back(rinsing);
    }
    return result;
}

bool AutomaticRinsing::setRinsingData(nonstd::optional_lite::optional<std::vector<Rinsing>> const &rinsings)
{
    Maintenance *const maintenance = maintenanceCopy();
    if (!maintenance)
        return false;
    // Everything is converted first, so that a bad entry leaves the copy as it was.
    std::vector<std::unique_ptr<TimeCleaning>> built;
    if (rinsings) {
        for (Rinsing const &rinsing : *rinsings) {
            auto cleaning = std::make_unique<TimeCleaning>();
            cleaning->setDay(RinsingDaysConverter::toInternalOrThrow(rinsing.days));
            cleaning->setHour(rinsing.time.hour());
            cleaning->setMinute(rinsing.time.minute());
            cleaning->setModule(RinsingTypeConverter::toInternalOrThrow(rinsing.type));
            cleaning->setDbId(-1);
            built.push_back(std::move(cleaning));
        }
    }
    maintenance->clearTimesCleaning();
    // The entries go in before the switch: switched on with an empty list, the copy adds its own default rinse.
    for (auto const &cleaning : built)
        maintenance->addTimeCleaning(cleaning.get());
    maintenance->setIsAutomaticCleaning(bool(rinsings));
    bool const saved = maintenance->save();
    if (Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
        machine->updateCleaningTimers(0);
    return saved;
}

void AutomaticRinsing::onConfigurationChanged(const Configuration *configuration)
{
    if (!configuration)
        return;
    CleaningSettings *const settings = const_cast<Configuration *>(configuration)->cleaningSettings();
    connect(settings, &CleaningSettings::saveAutomaticCleaningSettings, this,
        &AutomaticRinsing::automaticCleaningsUpdated, Qt::UniqueConnection);
}

} // namespace maintenance
} // namespace bridge
