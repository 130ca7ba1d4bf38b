#include "configuration/LightsSettings.h"

#include "configuration/StoreIfChanged.h"

LightsSettings::LightsSettings(QObject *parent)
    : QObject(parent)
{
}

void LightsSettings::setDoorLightSetting(bool value)
{
    if (storeIfChanged(m_doorLightSetting, value))
        emit doorLightSettingChanged();
}

void LightsSettings::setCupLightSetting(LightsSettings::CupLights value)
{
    if (storeIfChanged(m_cupLightSetting, value))
        emit cupLightSettingChanged();
}

void LightsSettings::setCupLightOnDelayAfterDispensing(int value)
{
    if (storeIfChanged(m_cupLightOnDelayAfterDispensing, value))
        emit cupLightOnDelayAfterDispensingChanged();
}

void LightsSettings::setDoorLightSettingInOutOfservice(bool value)
{
    if (storeIfChanged(m_doorLightSettingInOutOfService, value))
        emit doorLightSettingInOutOfServiceChanged();
}

void LightsSettings::setUVCLightSetting(bool value)
{
    if (storeIfChanged(m_UVCLightSetting, value))
        emit UVCLightSettingChanged();
}
