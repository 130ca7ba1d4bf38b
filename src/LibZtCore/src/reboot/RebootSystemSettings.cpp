/*
 * Routes the saving of a reboot schedule to the active configuration, and reports failure when
 * there is no core environment or configuration to take it.
 */
#include "reboot/RebootSystemSettings.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

RebootSystemSettings::RebootSystemSettings(QObject *parent)
    : TaskSchedulerSettings(parent)
{
}

bool RebootSystemSettings::saveOnSpecificDB(TaskSchedulerSettings *settings)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration && configuration->saveRebootSystemSettings(settings);
}
