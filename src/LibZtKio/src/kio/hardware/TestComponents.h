#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace hardware {

// The component tests of the machine.
class ZTKIO_EXPORT TestComponents : public QObject
{
    Q_OBJECT

public:
    enum class Component : std::int32_t
    {
        Dosers = 0,
        Mixers = 1,
        CupDrop = 2,
        CupDrop2 = 3,
        StirrerDrop = 4,
        StirrerDrop2 = 5,
        BrewersGrinder1 = 6,
        BrewersGrinder2 = 7,
        BrewersBlades1 = 8,
        BrewersBlades2 = 9,
        BrewersEspressoBrewer = 10,
        WasteBucketMicro = 11,
        LEDs = 12,
        DispensingAreaLight = 13,
        BoilersTemperature = 14,
        Buzzer = 15,
        PaymentSystem = 16,
        Ventilator = 17,
        Nozzle = 18,
        MechanicalCounter = 19,
        WiFi = 20,
        Bluetooth = 21,
        Ethernet = 22,
        MechanicalCounterOff = 23,
        DripTrayFullMicro = 24,
        DripTrayNotPresentMicro = 25,
        MixerA100ml = 26,
        MixerB100ml = 27,
        MixerC100ml = 28,
        MixerD100ml = 29,
        MixerE100ml = 30,
        CupPresence = 31,
        SecondLED = 32,
        StirrerDropWaitResetError = 33,
        Syrup = 34,
        TossaniEspresso = 35,
        TossaniEspressoPress = 36,
        CoffeeToGo = 37,
        PaymentLights = 38,
        TossaniCaps = 39,
        StirrerMicro = 40,
        CupAndStirrer = 41,
        CupAndStirrer2 = 42,
        HotWater = 43,
        TossaniCapsFast = 44,
        TossaniEspressoFast = 45,
        TeaBrewer = 46,
        Q5100100mlCoffee = 47,
        Q6100100mlCoffee = 48,
        ForceStop = 1000 // stops the running test
    };

    explicit TestComponents(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool test(Component component) = 0;
    virtual nonstd::optional_lite::optional<Component> onGoingComponentTest() const = 0;
    virtual nonstd::optional_lite::optional<Component> lastComponentTestRun() const = 0;
};

} // namespace hardware
} // namespace kio
