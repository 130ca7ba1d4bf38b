#include "bridge/hardware/BoilerParametersLimits.h"

#include "parameters/ParametersLimits.h"

namespace bridge {
namespace hardware {

namespace {

QVariantMap fixedRange(int min, int max)
{
    return QVariantMap { { QStringLiteral("min"), min }, { QStringLiteral("max"), max } };
}

} // namespace

BoilerParametersLimits::BoilerParametersLimits(QObject *parent)
    : kio::hardware::BoilerParametersLimits(parent)
{
}

BoilerParametersLimits::Range BoilerParametersLimits::fromMap(QVariantMap const &limits)
{
    QString const min = QStringLiteral("min");
    QString const max = QStringLiteral("max");
    if (!limits.contains(min) || !limits.contains(max))
        return nonstd::nullopt;
    return QPair<int, int>(limits.value(min).toInt(), limits.value(max).toInt());
}

BoilerParametersLimits::Range BoilerParametersLimits::espressoBoilerTemp() const
{
    return fromMap(Parameters::ParametersLimits::instance()->espressoTemp_dC());
}

BoilerParametersLimits::Range BoilerParametersLimits::instantBoilerTemp() const
{
    return fromMap(Parameters::ParametersLimits::instance()->instantTemp_dC());
}

BoilerParametersLimits::Range BoilerParametersLimits::boostTimeFirstCoffee() const
{
    return fromMap(fixedRange(0, 900));
}

BoilerParametersLimits::Range BoilerParametersLimits::boostTimeThresholdEspresso() const
{
    return fromMap(fixedRange(3, 90));
}

BoilerParametersLimits::Range BoilerParametersLimits::minTempDrinkDelivery() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::thresholdTLowFailureSolved() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::maxDeltaTemp() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::timeBeforeMaxTemp() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::circulationTime() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::extraCirculationTime() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::deltaExtraCirculationTime() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::circulationSpeed() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::minorWaterLeakageTime() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::seriousWaterLeakageTime() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::steamBoilerPressure() const { return nonstd::nullopt; }

BoilerParametersLimits::Range BoilerParametersLimits::minSteamBoilerPressure() const { return nonstd::nullopt; }

} // namespace hardware
} // namespace bridge
