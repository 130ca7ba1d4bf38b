#include "configuration/MachineSettings.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/SerializedSetting.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace cs = configsettings;

namespace {

int const maxEspressoTemperature = 1050;
int const minEspressoTemperature = 700;

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

} // namespace

MachineSettings::MachineSettings(Configuration &configuration)
    : m_espressoSettings(&configuration)
    , m_configuration(configuration)
{
}

MachineSettings::~MachineSettings() = default;

QVariant MachineSettings::serializedValue(char const *module, char const *key, QVariant const &defaultValue) const
{
    return m_configuration.serializedSetting(QString::fromLatin1(module))
        ->value(QString::fromLatin1(key), defaultValue);
}

bool MachineSettings::ownCup() const
{
    return serializedValue(cs::cupDispenserSettings, cs::cupDispenserOwnCup, false).toBool();
}

int MachineSettings::cupTypeIdInTurretN(bool turret1) const
{
    return serializedValue(cs::cupDispenserSettings, turret1 ? cs::cupTypeTurret1 : cs::cupTypeTurret2, 0).toInt();
}

MachineSettings::StirrerDualManagementType MachineSettings::stirrerDualManagement() const
{
    return static_cast<StirrerDualManagementType>(
        serializedValue(cs::stirrer, cs::dualManagement, static_cast<int>(DoubleColumnAlternate)).toInt());
}

int MachineSettings::syrupSettings(bool frequency) const
{
    return frequency ? serializedValue(cs::syrupSettings, cs::syrupFrequency, 24).toInt()
                     : serializedValue(cs::syrupSettings, cs::syrupPrimingTime, 10).toInt();
}

int MachineSettings::branchPipePositionForColdWater() const
{
    return serializedValue(cs::branchPipeSettings, cs::branchPipePositionForColdWater, 38).toInt();
}

int MachineSettings::branchPipePositionForHotWater() const
{
    return serializedValue(cs::branchPipeSettings, cs::branchPipePositionForHotWater, 54).toInt();
}

int MachineSettings::branchPipeDelayReturnHomeAfterDrink() const
{
    return serializedValue(cs::branchPipeSettings, cs::branchReturnToHomeAfterDrink, 0).toInt();
}

bool MachineSettings::hotWaterRinsing() const
{
    return serializedValue(cs::PreDeliveringSettings, cs::hotWaterRinse, false).toBool();
}

bool MachineSettings::whippersRinsing() const
{
    return serializedValue(cs::PreDeliveringSettings, cs::whipperRinse, false).toBool();
}

bool MachineSettings::hotWaterHeating() const
{
    return serializedValue(cs::PreDeliveringSettings, cs::hotWaterHeating, false).toBool();
}

bool MachineSettings::coldWaterCooling() const
{
    return serializedValue(cs::PreDeliveringSettings, cs::coldWaterCooling, false).toBool();
}

bool MachineSettings::espressoWaterHeating() const
{
    return serializedValue(cs::PreDeliveringSettings, cs::espressoWaterHeating, false).toBool();
}

int MachineSettings::espressoStartBoostTime(int brewerNumber) const
{
    char const *key = brewerNumber == 0 ? cs::espressoBrewer1StartBoostTime : cs::espressoBrewer2StartBoostTime;
    return serializedValue(cs::PreDeliveringSettings, key, 3).toInt();
}

int MachineSettings::cupCarrierCupDropPosTimeAdj() const
{
    return serializedValue(cs::cupCarrierSettings, cs::cupCarrierCupDropPosTimeAdj, 0).toInt();
}

int MachineSettings::cupCarrierDispensingVanePosTimeAdj() const
{
    return serializedValue(cs::cupCarrierSettings, cs::cupCarrierDispensingVanePosTimeAdj, 0).toInt();
}

int MachineSettings::loadSetLayout()
{
    int const nation = serializedValue(cs::setLayout, cs::Nation, -1).toInt();
    if (nation != -1)
        return nation;
    // The default is used either way; a refused store is tried again on the next read.
    if (!m_configuration.saveSetLayout(0))
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << ": Failed to store the default layout";
    return 0;
}

int MachineSettings::nextTimeMoveSyrup(bool firstPump) const
{
    Machine *hub = machine();
    QDateTime const last = hub ? hub->loadSyrupTime(firstPump) : QDateTime();
    QDateTime const due = last.addSecs(static_cast<qint64>(syrupFrequency()) * 3600);
    QDateTime const now = QDateTime::currentDateTime();
    if (!due.isValid() || due <= now)
        return 1;
    return static_cast<int>(now.secsTo(due) / 60);
}

quint16 MachineSettings::buildBoostMask(bool withoutInstantBoilerBoost) const
{
    quint16 mask = 0;
    if (withoutInstantBoilerBoost && !m_configuration.physicalMachine()->hasInstantBoiler())
        mask |= 1u << 10;
    if (espressoWaterHeating())
        mask |= 1u << 2;
    else if (m_boostEspressoType == BoostOnAllEspresso)
        mask |= 1u << 13;
    if (boostTossani()) {
        HardwareEnvironment::MachineModel const model
            = gHardwareEnv ? gHardwareEnv->machineModel() : HardwareEnvironment::Hallvik2300;
        int const subtype = gHardwareEnv ? static_cast<int>(gHardwareEnv->modelSubtype()) : -1;
        bool const tossaniModel = (model == HardwareEnvironment::VeltaMiravel && subtype == 6)
            || (model == HardwareEnvironment::NewFenzo && subtype == 12);
        mask |= tossaniModel ? 1u << 5 : 1u << 8;
    }
    return mask;
}

bool MachineSettings::saveStirrerSettings(int stirrerDualManagement)
{
    return m_configuration.saveStirrerSettings(stirrerDualManagement);
}

bool MachineSettings::syrupSaveSettings(int frequency, int primingTime)
{
    if (m_configuration.physicalMachine()->hasSyrupMode() == PhysicalMachine::SyrupOFF)
        return true;
    return m_configuration.saveSyrupSettings(frequency, primingTime);
}

bool MachineSettings::branchPipeSaveSettings(
    int positionForColdWater, int positionForHotWater, int delayReturnHomeAfterDrink)
{
    return m_configuration.saveBranchPipeGeneralSettings(
        positionForColdWater, positionForHotWater, delayReturnHomeAfterDrink);
}

bool MachineSettings::positionHotWaterSaveSetting(int positionHotWaterSettings)
{
    if (!m_configuration.savePositionForHotWater(positionHotWaterSettings))
        return false;
    emit branchPipePositionForHotWaterChanged();
    return true;
}

bool MachineSettings::preDeliveringSaveSettings(
    bool rinseHotWater, bool rinseWhippers, bool heatHotWater, bool coolColdWater, bool espressoHeating)
{
    return m_configuration.savePreDeliveringGeneralSettings(
        rinseHotWater, rinseWhippers, heatHotWater, coolColdWater, espressoHeating);
}

bool MachineSettings::saveEspressoStartBoostTime(int boostTimeBrewer1, int boostTimeBrewer2)
{
    return m_configuration.saveEspressoBoost(boostTimeBrewer1, boostTimeBrewer2);
}

bool MachineSettings::cupCarrierSaveSettings(
    int cupCarrierCupDropPositionTimeAdjustement, int cupCarrierDispensingVanePositionTimeAdjustement)
{
    return m_configuration.saveCupCarrierGeneralSettings(
        cupCarrierCupDropPositionTimeAdjustement, cupCarrierDispensingVanePositionTimeAdjustement);
}

// Single precision and rounding half away from zero: a double-precision form differs at the edges.
float MachineSettings::pressureToTemperature(float pressure) const
{
    if (pressure <= 0.0f)
        return 1000.0f;
    float const product = pressure * 145.63f;
    return std::round(product + 1032.0f);
}

float MachineSettings::temperatureToPressure(int temperature) const
{
    if (temperature <= 1032)
        return 0.0f;
    float const quotient = static_cast<float>(temperature - 1032) / 145.63f;
    return std::round(quotient * 10.0f);
}

QString MachineSettings::boostEspressoTypeToString(BoostEspressoType type) const
{
    switch (type) {
    case BoostOnFirstEspresso:
        return tr("First Espresso");
    case BoostOnAllEspresso:
        return tr("All Espresso");
    }
    return QString();
}

QString MachineSettings::boostInstantTypeToString(BoostInstantType type) const
{
    switch (type) {
    case BoostOffInstant:
        return tr("Disable");
    case BoostOnFirstInstant:
        return tr("First Instant");
    }
    return QString();
}

QString MachineSettings::capsuleTypeToString(CapsuleType type) const
{
    switch (type) {
    case StandardCapsule:
        return tr("Standard");
    case EcoCapsule:
        return tr("ECO Capsule");
    }
    return QString();
}

QString MachineSettings::stirrerDualManagementTypeToString(int type) const
{
    switch (type) {
    case SingleColumn:
        return tr("Single column");
    case DoubleColumnAlternate:
        return tr("Double column alternative");
    case DoubleColumnConsecutive:
        return tr("Double column consecutive");
    case ColumnDependsCupType:
        return tr("Stirrer depends on cup type");
    case SingleSecondColumn:
        return tr("Second column");
    default:
        return QString();
    }
}

QString MachineSettings::cupSensorSensibilityModelToString(CupSensorSensibility mode) const
{
    switch (mode) {
    case SensibilityMedium:
        return tr("Medium");
    case SensibilityLow:
        return tr("Low");
    default:
        return tr("High");
    }
}

QStringList MachineSettings::boostEspressoTypes() const
{
    return { boostEspressoTypeToString(BoostOnFirstEspresso), boostEspressoTypeToString(BoostOnAllEspresso) };
}

QStringList MachineSettings::boostInstantTypes() const
{
    return { boostInstantTypeToString(BoostOffInstant), boostInstantTypeToString(BoostOnFirstInstant) };
}

QStringList MachineSettings::capsuleTypes() const
{
    return { capsuleTypeToString(StandardCapsule), capsuleTypeToString(EcoCapsule) };
}

QStringList MachineSettings::cupSensorSensibilityModel() const
{
    return { cupSensorSensibilityModelToString(SensibilityHigh), cupSensorSensibilityModelToString(SensibilityMedium),
        cupSensorSensibilityModelToString(SensibilityLow) };
}

// "Second column" is not offered.
QStringList MachineSettings::stirrerDualManagementTypeModel() const
{
    QStringList model;
    for (int type = SingleColumn; type <= ColumnDependsCupType; ++type)
        model.append(stirrerDualManagementTypeToString(type));
    return model;
}

void MachineSettings::setBoilerEspressoTemperature(int value)
{
    value = std::clamp(value, minEspressoTemperature, maxEspressoTemperature);
    if (storeIfChanged(m_boilerEspressoTemperature, value))
        emit boilerEspressoTemperatureChanged(value);
}

void MachineSettings::setBoilerEspressoMaxDeltaTemperature(int value)
{
    if (m_boilerEspressoTemperature + value > maxEspressoTemperature)
        value = maxEspressoTemperature - m_boilerEspressoTemperature;
    if (storeIfChanged(m_boilerEspressoMaxDeltaTemperature, value))
        emit boilerEspressoMaxDeltaTemperatureChanged(value);
}

void MachineSettings::setBoilerEspressoMinTemperature(int value)
{
    if (storeIfChanged(m_boilerEspressoMinTemperature, value))
        emit boilerEspressoMinTemperatureChanged(value);
}

void MachineSettings::setIdleTimeBeforeMaxEspressoTemperature(int value)
{
    if (storeIfChanged(m_idleTimeBeforeMaxEspressoTemperature, value))
        emit idleTimeBeforeMaxEspressoTemperatureChanged(value);
}

void MachineSettings::setThresoldEsTLowFailureSolved(int value)
{
    if (value == 0 || value <= m_boilerEspressoMinTemperature + 39) {
        m_thresoldEsTLowFailureSolved = m_boilerEspressoMinTemperature + 50;
        emit thresoldEsTLowFailureSolvedChanged(m_thresoldEsTLowFailureSolved);
    } else if (storeIfChanged(m_thresoldEsTLowFailureSolved, value)) {
        emit thresoldEsTLowFailureSolvedChanged(value);
    }
}

void MachineSettings::setBoostEspressoType(BoostEspressoType type)
{
    if (storeIfChanged(m_boostEspressoType, type))
        emit boostEspressoTypeChanged();
}

void MachineSettings::setBoostEspressoType(QString const &text)
{
    setBoostEspressoType(
        text == boostEspressoTypeToString(BoostOnAllEspresso) ? BoostOnAllEspresso : BoostOnFirstEspresso);
}

void MachineSettings::setBoostInstantType(BoostInstantType type)
{
    if (storeIfChanged(m_boostInstantType, type))
        emit boostInstantTypeChanged();
}

void MachineSettings::setBoostInstantType(QString const &text)
{
    setBoostInstantType(text == boostInstantTypeToString(BoostOffInstant) ? BoostOffInstant : BoostOnFirstInstant);
}

void MachineSettings::setCapsuleType(CapsuleType type)
{
    if (storeIfChanged(m_capsuleType, type))
        emit capsuleTypeChanged();
}

void MachineSettings::setCapsuleType(QString const &text)
{
    setCapsuleType(text == capsuleTypeToString(EcoCapsule) ? EcoCapsule : StandardCapsule);
}

void MachineSettings::setBoostTossani(bool value)
{
    if (storeIfChanged(m_boostTossani, value ? 1 : 0))
        emit boostTossaniChanged();
}

void MachineSettings::setBoostEspressoVDose(bool value)
{
    if (storeIfChanged(m_boostEspressoVDose, value))
        emit boostEspressoVDoseChanged();
}

void MachineSettings::setBoostEspressoWater(bool value)
{
    if (storeIfChanged(m_boostEspressoWater, value))
        emit boostEspressoWaterChanged();
}

void MachineSettings::setWasteBucketFull(int value)
{
    if (!storeIfChanged(m_wasteBucketFull, value))
        return;
    emit wasteBucketFullChanged();
    if (Machine *hub = machine())
        hub->onWasteBacketFullChanged();
}

void MachineSettings::setWasteBucketWarning(int value)
{
    if (storeIfChanged(m_wasteBucketWarning, value))
        emit wasteBucketWarningChanged();
}

void MachineSettings::setFanAlwaysOn(bool value)
{
    if (storeIfChanged(m_fanAlwaysOn, value))
        emit fanAlwaysOnChanged();
}

void MachineSettings::setFanDuration(int value)
{
    if (storeIfChanged(m_fanDuration, value))
        emit fanDurationChanged();
}

void MachineSettings::setMilkFillingDose(int value)
{
    if (storeIfChanged(m_milkFillingDose, value))
        emit milkFillingDoseChanged();
}

void MachineSettings::setMixerUnpack(int value)
{
    if (storeIfChanged(m_mixerUnpack, value))
        emit mixerUnpackChanged();
}

void MachineSettings::setCupSensorSensibility(CupSensorSensibility value)
{
    if (storeIfChanged(m_cupSensorSensibility, value))
        emit cupSensorSensibilityChanged();
}

void MachineSettings::setDisplayBacklight(int value)
{
    if (m_displayBacklight == value)
        return;
    if (gHardwareEnv)
        gHardwareEnv->setDeviceSetting(HardwareEnvironment::DeviceSettingBrightness, value);
    m_displayBacklight = value;
    emit displayBacklightChanged();
}

void MachineSettings::setDisplayContrast(int value)
{
    if (m_displayContrast == value)
        return;
    if (gHardwareEnv)
        gHardwareEnv->setDeviceSetting(HardwareEnvironment::DeviceSettingContrast, value);
    m_displayContrast = value;
    emit displayContrastChanged();
}

void MachineSettings::setTank(Tank value)
{
    if (storeIfChanged(m_tank, value))
        emit tankChanged();
}

void MachineSettings::setIsCPUFanManagementOn(bool value)
{
    if (!storeIfChanged(m_isCPUFanManagementOn, value))
        return;
    if (Machine *hub = machine())
        hub->cpuTempNearTripPointOnChanged();
    emit isCPUFanManagementOnChanged(value);
}

void MachineSettings::setCupRemovalTime(int value)
{
    if (storeIfChanged(m_cupRemovalTime, value))
        emit cupRemovalTimeChanged();
}

void MachineSettings::setInstallationInQuote(bool value)
{
    if (storeIfChanged(m_installationInQuote, value))
        emit installationInQuoteChanged();
}

void MachineSettings::setMaintenanceEnable(bool value)
{
    if (storeIfChanged(m_maintenanceEnable, value))
        emit maintenanceEnableChanged(value);
}

void MachineSettings::setMaintenanceTossaniEnable(bool value)
{
    if (storeIfChanged(m_maintenanceTossaniEnable, value))
        emit maintenanceTossaniEnableChanged(value);
}

void MachineSettings::setQuickStepsMaintenance(int value)
{
    if (storeIfChanged(m_quickStepsMaintenance, value))
        emit quickStepsMaintenanceChanged();
}

void MachineSettings::setMaintenanceTime(int value)
{
    if (storeIfChanged(m_maintenanceTime, value))
        emit maintenanceTimeChanged(value);
}

void MachineSettings::setMaintenanceCount(int value)
{
    if (storeIfChanged(m_maintenanceCount, value))
        emit maintenanceCountChanged(value);
}

void MachineSettings::setMaintenanceTossaniCount(int value)
{
    if (storeIfChanged(m_maintenanceTossaniCount, value))
        emit maintenanceTossaniCountChanged(value);
}
