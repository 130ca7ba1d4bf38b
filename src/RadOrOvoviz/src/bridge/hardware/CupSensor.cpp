#include "bridge/hardware/CupSensor.h"

#include "HardwareEnvironment.h"
#include "bridge/hardware/CupConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace hardware {

namespace {

AbstractCupSensor *sensor() { return gHardwareEnv ? gHardwareEnv->cupSensor() : nullptr; }

char const *const SetSettingsSignature
    = "virtual void bridge::hardware::CupSensor::setSettings(const kio::hardware::CupSensor::Settings&)";

void unsupported(char const *what) { LogFormatter(LogLevel::Error).log(Log::Global) << SetSettingsSignature << what; }

} // namespace

CupSensor::CupSensor(QObject *parent)
    : kio::hardware::CupSensor(parent)
{
    if (AbstractCupSensor *const present = sensor()) {
        connect(present, &AbstractCupSensor::cupPresenceChanged, this, &CupSensor::cupPresenceChanged);
        connect(
            present, &AbstractCupSensor::isCupCarrierPositionHomeChanged, this, &CupSensor::cupCarrierPositionChanged);
    }
}

CupSensor::Settings CupSensor::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    result.mode = CupSensorModeConverter::toExternalOrThrow(configuration->physicalMachine()->cupSensorMode());
    result.sensitivity
        = CupSensitivityConverter::toExternalOrThrow(configuration->machineSettings()->cupSensorSensibility());
    result.erogationRule
        = ErogationRuleConverter::toExternalOrThrow(configuration->generalSettings()->forceErogationRule());
    return result;
}

void CupSensor::setSettings(Settings const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    PhysicalMachine *const physical = configuration->physicalMachine();
    MachineSettings *const machine = configuration->machineSettings();
    GeneralSettings *const general = configuration->generalSettings();
    PhysicalMachine::CupSensorMode const modeBefore = physical->cupSensorMode();
    MachineSettings::CupSensorSensibility const sensitivityBefore = machine->cupSensorSensibility();
    GeneralSettings::ForceErogationRules const ruleBefore = general->forceErogationRule();
    std::vector<std::function<bool()>> saves;
    if (auto const mode = CupSensorModeConverter::toInternalOpt(settings.mode)) {
        physical->setCupSensorMode(*mode);
        saves.push_back([configuration] { return configuration->savePhysicalMachine(); });
    } else {
        unsupported("Attempt to configure unsupported CupSensorMode");
    }
    if (auto const sensitivity = CupSensitivityConverter::toInternalOpt(settings.sensitivity)) {
        machine->setCupSensorSensibility(*sensitivity);
        saves.push_back([configuration] { return configuration->saveMachineSettings(); });
    } else {
        unsupported("Attempt to configure unsupported CupSensorSensitivity");
    }
    if (auto const rule = ErogationRuleConverter::toInternalOpt(settings.erogationRule)) {
        general->setForceErogationRule(*rule);
        saves.push_back([configuration] { return configuration->saveGeneralSettings(); });
    } else {
        unsupported("Attempt to configure unsupported ForceErogationRules");
    }
    utils::storeOrRestore(
        SetSettingsSignature, ": Failed to store the cup sensor settings; nothing changed", saves, [=] {
            physical->setCupSensorMode(modeBefore);
            machine->setCupSensorSensibility(sensitivityBefore);
            general->setForceErogationRule(ruleBefore);
        });
}

nonstd::optional_lite::optional<CupSensor::CupSensorIdx> CupSensor::outletCupSensor(OutletIdx) const
{
    return nonstd::nullopt;
}

bool CupSensor::isCupPresent(nonstd::optional_lite::optional<CupSensorIdx>) const
{
    AbstractCupSensor *const present = sensor();
    return present && present->isAnyCupPresent(false);
}

bool CupSensor::isCupCarrierPositionHome() const
{
    AbstractCupSensor const *const present = sensor();
    return !present || present->isCupCarrierPositionHome();
}

} // namespace hardware
} // namespace bridge
