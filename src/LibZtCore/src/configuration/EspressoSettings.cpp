#include "configuration/EspressoSettings.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/SerializedSetting.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"

EspressoSettings::EspressoSettings(Configuration *configuration, QObject *parent)
    : QObject(parent)
    , m_pConfiguration(configuration)
{
}

Configuration *EspressoSettings::loadedConfiguration() const
{
    return m_pConfiguration && gCoreEnv && gCoreEnv->hasConfiguration() ? m_pConfiguration : nullptr;
}

int EspressoSettings::brewerInitAfterDoorHasBeenClosed() const
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return 0;
    return configuration->serializedSetting(configsettings::espressoSettings)
        ->valueInt(configsettings::brewerInitAfterDoorHasBeenClosed, 0);
}

QString EspressoSettings::brewerInitStringFromInt(int value)
{
    switch (value) {
    case 0:
        return tr("at first drink");
    case 1:
        return tr("Ask when machine is ready to end user");
    default:
        return QString();
    }
}

QString EspressoSettings::readBrewerInitAfterDoorhasBeenClosed() const
{
    return brewerInitStringFromInt(brewerInitAfterDoorHasBeenClosed());
}

QStringList EspressoSettings::listForbrewerInitAfterDoorHasBeenClosed() const
{
    return { brewerInitStringFromInt(0), brewerInitStringFromInt(1) };
}

bool EspressoSettings::savebrewerInitAfterCloseDoor(int value)
{
    Configuration *configuration = loadedConfiguration();
    return configuration && configuration->saveBrewerInitAfterDoorHasBeenClosed(value);
}

int EspressoSettings::firstCoffeeBoostTime() const
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return 0;
    return configuration->serializedSetting(configsettings::espressoSettings)
        ->valueInt(configsettings::firstCoffeeBoostTime, 0);
}

bool EspressoSettings::saveFirstCoffeeBoostTime(int value)
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return false;
    bool const saved = configuration->saveFirstCoffeeBoostTime(value);
    emit firstCoffeeBoostTimeChanged();
    return saved;
}

void EspressoSettings::setCalibrationGrinder1(int value)
{
    if (storeIfChanged(m_calibrationGrinder1, value))
        emit calibrationGrinder1Changed();
}

void EspressoSettings::setCalibrationGrinder2(int value)
{
    if (storeIfChanged(m_calibrationGrinder2, value))
        emit calibrationGrinder2Changed();
}

void EspressoSettings::setHasAutoAdjustementGrinder1(bool value)
{
    if (storeIfChanged(m_hasAutoAdjustementGrinder1, value))
        emit hasAutoAdjustementGrinder1Changed();
}

void EspressoSettings::setHasAutoAdjustementGrinder2(bool value)
{
    if (storeIfChanged(m_hasAutoAdjustementGrinder2, value))
        emit hasAutoAdjustementGrinder2Changed();
}

void EspressoSettings::setInfusionDoseGrinder1(int value)
{
    if (storeIfChanged(m_infusionDoseGrinder1, value))
        emit infusionDoseGrinder1Changed();
}

void EspressoSettings::setInfusionDoseGrinder2(int value)
{
    m_infusionDoseGrinder2 = value;
    emit infusionDoseGrinder2Changed();
}

void EspressoSettings::setInfusionTimeGrinder1(int value)
{
    m_infusionTimeGrinder1 = value;
    emit infusionTimeGrinder1Changed();
}

void EspressoSettings::setInfusionTimeGrinder2(int value)
{
    m_infusionTimeGrinder2 = value;
    emit infusionTimeGrinder2Changed();
}

void EspressoSettings::setInfusionPowderDoseGrinder1(int value)
{
    m_infusionPowderDoseGrinder1 = value;
    emit infusionPowderDoseGrinder1Changed();
}

void EspressoSettings::setInfusionPowderDoseGrinder2(int value)
{
    m_infusionPowderDoseGrinder2 = value;
    emit infusionPowderDoseGrinder2Changed();
}

void EspressoSettings::setInfusionCurrentGrinder1(int value)
{
    m_infusionCurrentGrinder1 = value;
    emit infusionCurrentGrinder1Changed();
}

void EspressoSettings::setInfusionCurrentGrinder2(int value)
{
    m_infusionCurrentGrinder2 = value;
    emit infusionCurrentGrinder2Changed();
}

void EspressoSettings::setEmptyCheckCoffee(bool value)
{
    if (storeIfChanged(m_emptyCheckCoffee, value))
        emit emptyCheckCoffeeChanged();
}

void EspressoSettings::setGrinderSensor(bool value)
{
    if (storeIfChanged(m_grinderSensor, value))
        emit grinderSensorChanged();
}

void EspressoSettings::setPositionOfGroupForGrinder1(int value)
{
    if (storeIfChanged(m_positionOfGroupForGrinder1, value))
        emit positionOfGroupForGrinder1Changed();
}

void EspressoSettings::setPositionOfGroupForGrinder2(int value)
{
    if (storeIfChanged(m_positionOfGroupForGrinder2, value))
        emit positionOfGroupForGrinder2Changed();
}

void EspressoSettings::setPregrinding(bool value)
{
    if (storeIfChanged(m_pregrinding, value))
        emit pregrindingChanged();
}

void EspressoSettings::setBrewerInitOnBoot(bool value)
{
    if (storeIfChanged(m_brewerInitOnBoot, value))
        emit brewerInitOnBootChanged();
}

void EspressoSettings::setDoseVariationEnabled(bool value)
{
    if (storeIfChanged(m_doseVariationEnabled, value))
        emit doseVariationEnabledChanged();
}

void EspressoSettings::setDropCoffeeOnBrewerRinse(bool value)
{
    if (storeIfChanged(m_dropCoffeeOnBrewerRinse, value))
        emit dropCoffeeOnBrewerRinseChanged();
}

void EspressoSettings::setGrinderBlockedAdvancedCheck(bool value)
{
    if (storeIfChanged(m_grinderBlockedAdvancedCheck, value))
        emit grinderBlockedAdvancedCheckChanged();
}
