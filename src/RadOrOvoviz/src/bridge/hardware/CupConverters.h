#pragma once

#include "bridge/SecureEnumConverter.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"
#include "kio/hardware/CupSensor.h"

template <> struct kuvim::SecureEnumTable<PhysicalMachine::CupSensorMode, kio::hardware::CupSensor::Mode, void>
{
    using Kio = kio::hardware::CupSensor::Mode;
    static constexpr EnumPair<PhysicalMachine::CupSensorMode, Kio> pairs[] = {
        { PhysicalMachine::CupSensorOFF, Kio::Off },
        { PhysicalMachine::CupSensorONexceptJug, Kio::OnExceptJug },
        { PhysicalMachine::CupSensorON, Kio::On },
        { PhysicalMachine::CupSensorNotBlockingFailure, Kio::NotBlockingFailure },
        { PhysicalMachine::CupSensorBlockingFailure, Kio::BlockingFailure },
    };
};

template <>
struct kuvim::SecureEnumTable<MachineSettings::CupSensorSensibility, kio::hardware::CupSensor::Sensitivity, void>
{
    using Kio = kio::hardware::CupSensor::Sensitivity;
    static constexpr EnumPair<MachineSettings::CupSensorSensibility, Kio> pairs[] = {
        { MachineSettings::SensibilityHigh, Kio::High },
        { MachineSettings::SensibilityMedium, Kio::Medium },
        { MachineSettings::SensibilityLow, Kio::Low },
    };
};

template <>
struct kuvim::SecureEnumTable<GeneralSettings::ForceErogationRules, kio::hardware::CupSensor::ErogationRule, void>
{
    using Kio = kio::hardware::CupSensor::ErogationRule;
    static constexpr EnumPair<GeneralSettings::ForceErogationRules, Kio> pairs[] = {
        { GeneralSettings::ErogationNotAllowed, Kio::NotAllowed },
        { GeneralSettings::ErogationAllowed, Kio::Allowed },
        { GeneralSettings::ErogationAllowedWithConfirm, Kio::AllowedWithConfirm },
    };
};

// The hardware sensor's own sensibility numbering.
template <>
struct kuvim::SecureEnumTable<AbstractCupSensor::CupSensorSensibility, kio::hardware::CupSensor::Sensitivity, void>
{
    using Kio = kio::hardware::CupSensor::Sensitivity;
    static constexpr EnumPair<AbstractCupSensor::CupSensorSensibility, Kio> pairs[] = {
        { AbstractCupSensor::SensibilityHigh, Kio::High },
        { AbstractCupSensor::SensibilityMedium, Kio::Medium },
        { AbstractCupSensor::SensibilityLow, Kio::Low },
    };
};

namespace bridge {
namespace hardware {

using CupSensorModeConverter
    = kuvim::SecureEnumConverter<PhysicalMachine::CupSensorMode, kio::hardware::CupSensor::Mode>;
using CupSensitivityConverter
    = kuvim::SecureEnumConverter<MachineSettings::CupSensorSensibility, kio::hardware::CupSensor::Sensitivity>;
using ErogationRuleConverter
    = kuvim::SecureEnumConverter<GeneralSettings::ForceErogationRules, kio::hardware::CupSensor::ErogationRule>;
using SensorSensitivityConverter
    = kuvim::SecureEnumConverter<AbstractCupSensor::CupSensorSensibility, kio::hardware::CupSensor::Sensitivity>;

} // namespace hardware
} // namespace bridge
