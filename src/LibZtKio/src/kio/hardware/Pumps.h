#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <cstdint>
#include <map>

namespace kio {
namespace hardware {

// The calibration ranges of the pumps.
class ZTKIO_EXPORT Pumps : public QObject
{
    Q_OBJECT

public:
    // Numbered from 0 without gaps.
    enum class LogicalPumpId : std::int32_t
    {
        EspressoPump = 0,
        Instant1Pump = 1,
        Instant2Pump = 2,
        Instant3Pump = 3,
        Instant4Pump = 4,
        Instant5Pump = 5,
        Instant6Pump = 6,
        HotWaterPump = 7,
        TeaBrewerPump = 8,
        SecondHotWater = 9,
        ColdWaterStill1 = 10,
        ColdWaterStill2 = 11,
        ColdWaterStill3 = 12,
        ColdWaterCO2 = 13,
        MilkSteamPump = 14,
        SteamWand = 15,
        Liquid1Pump = 16,
        Liquid2Pump = 17,
        TossaniEspressoPump = 18,
        NovaMilkPump = 19
    };

    struct Pump
    {
        std::int32_t calibrationMin = 0;
        std::int32_t calibrationMax = 0;
    };

    explicit Pumps(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::map<LogicalPumpId, Pump> pumps() const = 0;
    virtual void setPumps(std::map<LogicalPumpId, Pump> const &pumps) = 0;
};

} // namespace hardware
} // namespace kio
