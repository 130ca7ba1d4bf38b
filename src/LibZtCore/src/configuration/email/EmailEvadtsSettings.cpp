#include "configuration/email/EmailEvadtsSettings.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

bool EmailEvadtsSettings::saveOnSpecificDB(TaskSchedulerSettings *settings)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration && configuration->saveEmailEvadtsSettings(settings);
}
