#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace hardware {

// The machine's inputs.
class ZTKIO_EXPORT Sensors : public QObject
{
    Q_OBJECT

public:
    enum class SensorId : std::int32_t
    {
        AirBreak = 0,
        BoilerSteamAnalogLevel = 1,
        BoilerSteamTemperature = 2,
        BoilerWaterLevelSensor = 3,
        BucketFull = 4,
        ConnectivityDoorSwitch = 5,
        CounterFanFlowSensor = 6,
        CounterGrinder1 = 7,
        CounterGrinder2 = 8,
        CpuTemperature = 9,
        CupPresence = 10,
        StirrerPresence = 11,
        CupSensor = 12,
        CupSensorLeft = 13,
        CupSensorRight = 14,
        DecafSwitchClose = 15,
        Door = 16,
        DosePresence = 17,
        DosePresenceLeft = 18,
        DosePresenceRight = 19,
        DripTrayFull = 20,
        DripTrayLevel = 21,
        DripTrayPresence = 22,
        EsBoilerTemperature = 23,
        EspressoCanisterPresence = 24,
        EspressoEncoder = 25,
        EspressoPresence = 26,
        EspressoSwitch = 27,
        InBoilerTemperature = 28,
        Iser1 = 29,
        Iser2 = 30,
        KeyFreeVend = 31,
        KeyJug = 32,
        MilkEncoder = 33,
        MilkPresence = 34,
        PowderSensor1 = 35,
        PowderSensor2 = 36,
        PowderSensor3 = 37,
        PowderSensor4 = 38,
        Pip = 39,
        Pl = 40,
        Ppo = 41,
        Pst = 42,
        Ptb = 43,
        Pts = 44,
        SolidWastePresent = 45,
        SolubleCanisterPresence = 46,
        VolumetricDoser1CoffeePresence = 47,
        VolumetricDoser2CoffeePresence = 48,
        Cup2Presence = 49
    };

    explicit Sensors(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void readSensors() = 0;
    // Empty when the input's state is unknown or the input has no active state.
    virtual nonstd::optional_lite::optional<bool> isActive(SensorId sensor) const = 0;
};

} // namespace hardware
} // namespace kio
