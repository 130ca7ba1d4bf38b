/*
 * Sets both names first, then hands the settings file to setSettingsFile().
 */
#include "ProgramModelSettings.h"

ProgramModelSettings::ProgramModelSettings(QString const &settingsFile)
{
    modelName = QStringLiteral("newfenzo");
    configurationGroupName = QStringLiteral("newfenzogroup");
    setSettingsFile(settingsFile);
}
