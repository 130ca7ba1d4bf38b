#pragma once

#include "InputsOutputs.h"
#include "bridge/SecureEnumConverter.h"
#include "kio/hardware/Pumps.h"
#include "ztbridge_export.h"

// The core has no pump 8; its room-temperature, steam-air and new milker pumps have no interface id.
template <> struct kuvim::SecureEnumTable<InputsOutputs::LogicalPumpId, kio::hardware::Pumps::LogicalPumpId, void>
{
    using C = InputsOutputs;
    using K = kio::hardware::Pumps::LogicalPumpId;
    static constexpr EnumPair<InputsOutputs::LogicalPumpId, K> pairs[] = {
        { C::EspressoPump, K::EspressoPump },
        { C::Instant1Pump, K::Instant1Pump },
        { C::Instant2Pump, K::Instant2Pump },
        { C::Instant3Pump, K::Instant3Pump },
        { C::Instant4Pump, K::Instant4Pump },
        { C::Instant5Pump, K::Instant5Pump },
        { C::Instant6Pump, K::Instant6Pump },
        { C::HotWaterPump, K::HotWaterPump },
        { C::TeaBrewerPump, K::TeaBrewerPump },
        { C::SecondHotWater, K::SecondHotWater },
        { C::ColdWaterStill1, K::ColdWaterStill1 },
        { C::ColdWaterStill2, K::ColdWaterStill2 },
        { C::ColdWaterStill3, K::ColdWaterStill3 },
        { C::ColdWaterCO2, K::ColdWaterCO2 },
        { C::MilkSteamPump, K::MilkSteamPump },
        { C::SteamWand, K::SteamWand },
        { C::Liquid1Pump, K::Liquid1Pump },
        { C::Liquid2Pump, K::Liquid2Pump },
        { C::TossaniEspressoPump, K::TossaniEspressoPump },
        { C::NovaMilkPump, K::NovaMilkPump },
    };
};

namespace bridge {
namespace hardware {

using PumpIdConverter = kuvim::SecureEnumConverter<InputsOutputs::LogicalPumpId, kio::hardware::Pumps::LogicalPumpId>;

// The machine's water pumps with their two flow calibrations; a write stores all of its pumps or none.
class ZTBRIDGE_EXPORT Pumps : public kio::hardware::Pumps
{
    Q_OBJECT

public:
    explicit Pumps(QObject *parent);

    std::map<LogicalPumpId, Pump> pumps() const override;
    void setPumps(std::map<LogicalPumpId, Pump> const &pumps) override;
};

} // namespace hardware
} // namespace bridge
