#pragma once

#include "kio/hardware/BoilerParametersLimits.h"
#include "ztbridge_export.h"

#include <QVariantMap>

namespace bridge {
namespace hardware {

// The allowed ranges of the boiler parameters, as the technician menu bounds them.
class ZTBRIDGE_EXPORT BoilerParametersLimits : public kio::hardware::BoilerParametersLimits
{
    Q_OBJECT

public:
    using Range = nonstd::optional_lite::optional<QPair<int, int>>;

    explicit BoilerParametersLimits(QObject *parent);

    Range espressoBoilerTemp() const override;
    Range instantBoilerTemp() const override;
    Range minTempDrinkDelivery() const override;
    Range thresholdTLowFailureSolved() const override;
    Range maxDeltaTemp() const override;
    Range timeBeforeMaxTemp() const override;
    Range circulationTime() const override;
    Range extraCirculationTime() const override;
    Range deltaExtraCirculationTime() const override;
    Range circulationSpeed() const override;
    Range minorWaterLeakageTime() const override;
    Range seriousWaterLeakageTime() const override;
    Range boostTimeFirstCoffee() const override;
    Range boostTimeThresholdEspresso() const override;
    Range steamBoilerPressure() const override;
    Range minSteamBoilerPressure() const override;

    // A map with both "min" and "max" as a range; anything else as none.
    static Range fromMap(QVariantMap const &limits);
};

} // namespace hardware
} // namespace bridge
