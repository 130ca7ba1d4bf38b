#include "ProgramModelSettings.h"

ProgramModelSettings::ProgramModelSettings(QString const &settingsFile)
{
    modelName = QString::fromLatin1(Name);
    configurationGroupName = QString::fromLatin1(ConfigurationGroup);
    setSettingsFile(settingsFile);
}
