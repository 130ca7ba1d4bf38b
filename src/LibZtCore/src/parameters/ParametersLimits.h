#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QVariantMap>

namespace Parameters {

// The limits of the technician's parameters, for QML. One per process. Each range is a map with the keys "min"
// and "max"; temperatures in tenths of a degree Celsius, the first coffee's boost in hundredths of a second, the
// espresso boost threshold in minutes.
class ZTCORE_EXPORT ParametersLimits : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap espressoTemp READ espressoTemp_dC CONSTANT)
    Q_PROPERTY(QVariantMap instantTemp READ instantTemp_dC CONSTANT)
    Q_PROPERTY(QVariantMap boostTimeFirstCoffee READ boostTimeFirstCoffee CONSTANT)
    Q_PROPERTY(QVariantMap boostTimeThresholdEspresso READ boostTimeThresholdEspresso CONSTANT)

public:
    static ParametersLimits *instance();

    // 700 to 1050; 990 at most on the NewFenzo Tossani subtype.
    QVariantMap espressoTemp_dC() const;
    // 700 to 1050; 950 at most on VeltaMiravel and on a Tamber with espresso and instant boilers.
    QVariantMap instantTemp_dC() const;
    QVariantMap boostTimeFirstCoffee() const;
    QVariantMap boostTimeThresholdEspresso() const;

private:
    ParametersLimits() = default;
};

} // namespace Parameters
