#pragma once

#include "bridge/SecureEnumConverter.h"
#include "erogation/ErogationManager.h"
#include "kio/hardware/TestComponents.h"
#include "ztbridge_export.h"

// The interface's components are the core's tests 1 to 47, 57, 58 and the force stop.
template <>
struct kuvim::SecureEnumTable<ErogationManager::ComponentsTest, kio::hardware::TestComponents::Component, void>
{
    using E = ErogationManager;
    using K = kio::hardware::TestComponents::Component;
    static constexpr EnumPair<ErogationManager::ComponentsTest, K> pairs[] = {
        { E::ComponentsTestDosers, K::Dosers },
        { E::ComponentsTestMixers, K::Mixers },
        { E::ComponentsTestCupDrop, K::CupDrop },
        { E::ComponentsTestCupDrop2, K::CupDrop2 },
        { E::ComponentsTestStirrerDrop, K::StirrerDrop },
        { E::ComponentsTestStirrerDrop2, K::StirrerDrop2 },
        { E::ComponentsTestBrewersGrinder1, K::BrewersGrinder1 },
        { E::ComponentsTestBrewersGrinder2, K::BrewersGrinder2 },
        { E::ComponentsTestBrewersBlades1, K::BrewersBlades1 },
        { E::ComponentsTestBrewersBlades2, K::BrewersBlades2 },
        { E::ComponentsTestBrewersEspressoBrewer, K::BrewersEspressoBrewer },
        { E::ComponentsTestWasteBucketMicro, K::WasteBucketMicro },
        { E::ComponentsTestLEDs, K::LEDs },
        { E::ComponentsTestDispensingAreaLight, K::DispensingAreaLight },
        { E::ComponentsTestBoilersTemperature, K::BoilersTemperature },
        { E::ComponentsTestBuzzer, K::Buzzer },
        { E::ComponentsTestPaymentSystem, K::PaymentSystem },
        { E::ComponentsTestVentilator, K::Ventilator },
        { E::ComponentsTestNozzle, K::Nozzle },
        { E::ComponentsTestMechanicalCounter, K::MechanicalCounter },
        { E::ComponentsTestWiFi, K::WiFi },
        { E::ComponentsTestBluetooth, K::Bluetooth },
        { E::ComponentsTestEthernet, K::Ethernet },
        { E::ComponentsTestMechanicalCounterOff, K::MechanicalCounterOff },
        { E::ComponentsTestDripTrayFullMicro, K::DripTrayFullMicro },
        { E::ComponentsTestDripTrayNotPresentMicro, K::DripTrayNotPresentMicro },
        { E::ComponentsTestMixerA100ml, K::MixerA100ml },
        { E::ComponentsTestMixerB100ml, K::MixerB100ml },
        { E::ComponentsTestMixerC100ml, K::MixerC100ml },
        { E::ComponentsTestMixerD100ml, K::MixerD100ml },
        { E::ComponentsTestMixerE100ml, K::MixerE100ml },
        { E::ComponentsTestCupPresence, K::CupPresence },
        { E::ComponentsTestSecondLED, K::SecondLED },
        { E::ComponentsTestStirrerDropWaitResetError, K::StirrerDropWaitResetError },
        { E::ComponentsTestSyrup, K::Syrup },
        { E::ComponentsTestTossaniEspresso, K::TossaniEspresso },
        { E::ComponentsTestTossaniEspressoPress, K::TossaniEspressoPress },
        { E::ComponentsTestCoffeeToGo, K::CoffeeToGo },
        { E::ComponentsTestPaymentLights, K::PaymentLights },
        { E::ComponentsTestTossaniCaps, K::TossaniCaps },
        { E::ComponentsTestStirrerMicro, K::StirrerMicro },
        { E::ComponentsTestCupAndStirrer, K::CupAndStirrer },
        { E::ComponentsTestCupAndStirrer2, K::CupAndStirrer2 },
        { E::ComponentsTestHotWater, K::HotWater },
        { E::ComponentsTestTossaniCapsFast, K::TossaniCapsFast },
        { E::ComponentsTestTossaniEspressoFast, K::TossaniEspressoFast },
        { E::ComponentsTestTeaBrewer, K::TeaBrewer },
        { E::ComponentsTestQ5100100mlCoffee, K::Q5100100mlCoffee },
        { E::ComponentsTestQ6100100mlCoffee, K::Q6100100mlCoffee },
        { E::ComponentsTestForceStop, K::ForceStop },
    };
};

namespace bridge {
namespace hardware {

using ComponentConverter
    = kuvim::SecureEnumConverter<ErogationManager::ComponentsTest, kio::hardware::TestComponents::Component>;

// Starts the dispensing manager's component tests and reads its running and last test.
class ZTBRIDGE_EXPORT TestComponents : public kio::hardware::TestComponents
{
    Q_OBJECT

public:
    explicit TestComponents(QObject *parent);

    bool test(Component component) override;
    nonstd::optional_lite::optional<Component> onGoingComponentTest() const override;
    nonstd::optional_lite::optional<Component> lastComponentTestRun() const override;
};

} // namespace hardware
} // namespace bridge
