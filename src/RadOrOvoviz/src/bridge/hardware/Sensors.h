#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/hardware/Sensors.h"
#include "machine/InputsCheck.h"
#include "ztbridge_export.h"

// The interface's sensors are the core's first fifty inputs, with the stirrer presence moved forward.
template <> struct kuvim::SecureEnumTable<InputsCheck::MachineInputs, kio::hardware::Sensors::SensorId, void>
{
    using C = InputsCheck;
    using K = kio::hardware::Sensors::SensorId;
    static constexpr EnumPair<InputsCheck::MachineInputs, K> pairs[] = {
        { C::InputAirBreak, K::AirBreak },
        { C::InputBoilerSteamAnalogLevel, K::BoilerSteamAnalogLevel },
        { C::InputBoilerSteamTemperature, K::BoilerSteamTemperature },
        { C::InputBoilerWaterLevelSensor, K::BoilerWaterLevelSensor },
        { C::InputBucketFull, K::BucketFull },
        { C::InputConnectivityDoorSwitch, K::ConnectivityDoorSwitch },
        { C::InputCounterFanFlowSensor, K::CounterFanFlowSensor },
        { C::InputCounterGrinder1, K::CounterGrinder1 },
        { C::InputCounterGrinder2, K::CounterGrinder2 },
        { C::InputCpuTemperature, K::CpuTemperature },
        { C::InputCupPresence, K::CupPresence },
        { C::InputStirrerPresence, K::StirrerPresence },
        { C::InputCupSensor, K::CupSensor },
        { C::InputCupSensorLeft, K::CupSensorLeft },
        { C::InputCupSensorRight, K::CupSensorRight },
        { C::InputDecafSwitchClose, K::DecafSwitchClose },
        { C::InputDoor, K::Door },
        { C::InputDosePresence, K::DosePresence },
        { C::InputDosePresenceLeft, K::DosePresenceLeft },
        { C::InputDosePresenceRight, K::DosePresenceRight },
        { C::InputDripTrayFull, K::DripTrayFull },
        { C::InputDripTrayLevel, K::DripTrayLevel },
        { C::InputDripTrayPresence, K::DripTrayPresence },
        { C::InputEsBoilerTemperature, K::EsBoilerTemperature },
        { C::InputEspressoCanisterPresence, K::EspressoCanisterPresence },
        { C::InputEspressoEncoder, K::EspressoEncoder },
        { C::InputEspressoPresence, K::EspressoPresence },
        { C::InputEspressoSwitch, K::EspressoSwitch },
        { C::InputInBoilerTemperature, K::InBoilerTemperature },
        { C::InputIser1, K::Iser1 },
        { C::InputIser2, K::Iser2 },
        { C::InputKeyFreeVend, K::KeyFreeVend },
        { C::InputKeyJug, K::KeyJug },
        { C::InputMilkEncoder, K::MilkEncoder },
        { C::InputMilkPresence, K::MilkPresence },
        { C::InputPowderSensor1, K::PowderSensor1 },
        { C::InputPowderSensor2, K::PowderSensor2 },
        { C::InputPowderSensor3, K::PowderSensor3 },
        { C::InputPowderSensor4, K::PowderSensor4 },
        { C::InputPip, K::Pip },
        { C::InputPl, K::Pl },
        { C::InputPpo, K::Ppo },
        { C::InputPst, K::Pst },
        { C::InputPtb, K::Ptb },
        { C::InputPts, K::Pts },
        { C::InputSolidWastePresent, K::SolidWastePresent },
        { C::InputSolubleCanisterPresence, K::SolubleCanisterPresence },
        { C::InputVolumDoser1CoffePresence, K::VolumetricDoser1CoffeePresence },
        { C::InputVolumDoser2CoffePresence, K::VolumetricDoser2CoffeePresence },
        { C::InputCup2Presence, K::Cup2Presence },
    };
};

namespace bridge {
namespace hardware {

using SensorConverter = kuvim::SecureEnumConverter<InputsCheck::MachineInputs, kio::hardware::Sensors::SensorId>;

// Whether a machine input is active, read from the input check's list; no configuration needed.
class ZTBRIDGE_EXPORT Sensors : public kio::hardware::Sensors
{
    Q_OBJECT

public:
    explicit Sensors(QObject *parent);

    void readSensors() override;
    nonstd::optional_lite::optional<bool> isActive(SensorId sensor) const override;
};

} // namespace hardware
} // namespace bridge
