#include "bridge/maintenance/InactivityCleaning.h"

#include "bridge/maintenance/RinsingConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/InactivityCleaning.h"
#include "coreenvironment/CoreEnvironment.h"

namespace bridge {
namespace maintenance {

InactivityCleaning::InactivityCleaning(QObject *parent)
    : kio::maintenance::InactivityCleaning(parent)
{
    onConfigurationChanged(gCoreEnv ? gCoreEnv->configuration() : nullptr);
    if (gCoreEnv)
        connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &InactivityCleaning::onConfigurationChanged);
}

std::vector<InactivityCleaning::Settings> InactivityCleaning::cleanings() const
{
    std::vector<Settings> result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    for (::InactivityCleaning const *const cleaning : configuration->cleaningSettings()->inactivityCleanings()) {
        Settings settings;
        settings.type = RinsingTypeConverter::toExternalOrThrow(cleaning->module());
        settings.enabled = cleaning->enable();
        settings.time = cleaning->time();
        settings.dose = cleaning->dose();
        result.push_back(settings);
    }
    return result;
}

void InactivityCleaning::onConfigurationChanged(const Configuration *configuration)
{
    if (!configuration)
        return;
    CleaningSettings *const settings = const_cast<Configuration *>(configuration)->cleaningSettings();
    connect(settings, &CleaningSettings::saveInactivityCleaningSettings, this,
        &InactivityCleaning::inactivitiyCleaningUpdated, Qt::UniqueConnection);
}

} // namespace maintenance
} // namespace bridge
