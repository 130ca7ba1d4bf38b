/*
 * Answers each query for bounds with a pair of lowest and highest value, or with an empty optional
 * where this class gives none. Two ranges are fixed here and four temperature ranges come from the
 * shared Parameters::ParametersLimits instance. Both kinds travel as a map through fromMap, so
 * callers get one form whatever the source.
 */
#include "bridge/interface/EnergySavingParametersLimits.h"

#include "parameters/ParametersLimits.h"

namespace bridge {
namespace interface {

namespace {

// The keys must stay the ones fromMap looks for, otherwise the fixed ranges would come out empty.
QVariantMap range(int min, int max) { return { { QStringLiteral("min"), min }, { QStringLiteral("max"), max } }; }

Parameters::ParametersLimits const *limits() { return Parameters::ParametersLimits::instance(); }

} // namespace

EnergySavingParametersLimits::EnergySavingParametersLimits(QObject *parent)
    : kio::interface::EnergySavingParametersLimits(parent)
{
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::fromMap(QVariantMap const &limits)
{
    QString const min = QStringLiteral("min");
    QString const max = QStringLiteral("max");
    // Half a range counts as none: a missing key would otherwise read as 0 and pass for a real
    // bound.
    if (!limits.contains(min) || !limits.contains(max))
        return nonstd::nullopt;
    return QPair<int, int>(limits.value(min).toInt(), limits.value(max).toInt());
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::timeBeforeSoftMode() const
{
    return fromMap(range(1, 120));
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::espressoBoilerTempSoftMode() const
{
    // The numbers are handed on unscaled, in the unit ParametersLimits keeps them in.
    return fromMap(limits()->espressoBoilerTempSoftMode_dC());
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::instantBoilerTempSoftMode() const
{
    return fromMap(limits()->instantBoilerTempSoftMode_dC());
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::steamBoilerPressureSoftMode() const
{
    // Empty means that no bounds are given, which is not the same as a range from 0 to 0.
    return nonstd::nullopt;
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::wakeUpTimeDeepMode() const
{
    return fromMap(range(0, 30));
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::espressoBoilerTempDeepMode() const
{
    return fromMap(limits()->espressoBoilerTempDeepMode_dC());
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::instantBoilerTempDeepMode() const
{
    return fromMap(limits()->instantBoilerTempDeepMode_dC());
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::steamBoilerPressureDeepMode() const
{
    return nonstd::nullopt;
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::salesThresholdValueSelfMode() const
{
    return nonstd::nullopt;
}

EnergySavingParametersLimits::Range EnergySavingParametersLimits::wakeUpTimeFromOff() const { return nonstd::nullopt; }

} // namespace interface
} // namespace bridge
