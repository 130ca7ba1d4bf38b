#pragma once

#include "kio/interface/EnergySavingParametersLimits.h"
#include "ztbridge_export.h"

#include <QVariantMap>

namespace bridge {
namespace interface {

// The bounds of the energy-saving values, as the technician's energy-saving pages keep them.
class ZTBRIDGE_EXPORT EnergySavingParametersLimits : public kio::interface::EnergySavingParametersLimits
{
    Q_OBJECT

public:
    using Range = nonstd::optional_lite::optional<QPair<int, int>>;

    explicit EnergySavingParametersLimits(QObject *parent);

    Range timeBeforeSoftMode() const override;
    Range espressoBoilerTempSoftMode() const override;
    Range instantBoilerTempSoftMode() const override;
    Range steamBoilerPressureSoftMode() const override;
    Range wakeUpTimeDeepMode() const override;
    Range espressoBoilerTempDeepMode() const override;
    Range instantBoilerTempDeepMode() const override;
    Range steamBoilerPressureDeepMode() const override;
    Range salesThresholdValueSelfMode() const override;
    Range wakeUpTimeFromOff() const override;

    // Both "min" and "max" of the map, otherwise empty.
    static Range fromMap(QVariantMap const &limits);
};

} // namespace interface
} // namespace bridge
