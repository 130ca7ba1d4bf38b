#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QPair>

namespace kio {
namespace hardware {

// The allowed (minimum, maximum) range of each boiler parameter; empty where the machine has none.
class ZTKIO_EXPORT BoilerParametersLimits : public QObject
{
    Q_OBJECT

public:
    explicit BoilerParametersLimits(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<QPair<int, int>> espressoBoilerTemp() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> instantBoilerTemp() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> minTempDrinkDelivery() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> thresholdTLowFailureSolved() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> maxDeltaTemp() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> timeBeforeMaxTemp() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> circulationTime() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> extraCirculationTime() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> deltaExtraCirculationTime() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> circulationSpeed() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> minorWaterLeakageTime() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> seriousWaterLeakageTime() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> boostTimeFirstCoffee() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> boostTimeThresholdEspresso() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> steamBoilerPressure() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> minSteamBoilerPressure() const = 0;
};

} // namespace hardware
} // namespace kio
