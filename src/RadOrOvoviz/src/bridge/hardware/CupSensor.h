#pragma once

#include "kio/hardware/CupSensor.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The cup sensor's settings, the cup presence and the cup carrier's home position.
class ZTBRIDGE_EXPORT CupSensor : public kio::hardware::CupSensor
{
    Q_OBJECT

public:
    explicit CupSensor(QObject *parent);

    Settings settings() const override;
    void setSettings(Settings const &settings) override;
    nonstd::optional_lite::optional<CupSensorIdx> outletCupSensor(OutletIdx outlet) const override;
    bool isCupPresent(nonstd::optional_lite::optional<CupSensorIdx> sensor) const override;
    bool isCupCarrierPositionHome() const override;
};

} // namespace hardware
} // namespace bridge
