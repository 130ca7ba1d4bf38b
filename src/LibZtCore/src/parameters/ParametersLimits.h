#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QVariantMap>

namespace Parameters {

// The limits of the technician's parameters, for QML. One per process. Each range is a map with the keys "min"
// and "max", computed when it is read; temperatures in tenths of a degree Celsius, the first coffee's boost in
// hundredths of a second, the espresso boost threshold and the energy-saving times in minutes.
class ZTCORE_EXPORT ParametersLimits : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap espressoTemp READ espressoTemp_dC CONSTANT)
    Q_PROPERTY(QVariantMap instantTemp READ instantTemp_dC CONSTANT)
    Q_PROPERTY(QVariantMap boostTimeFirstCoffee READ boostTimeFirstCoffee CONSTANT)
    Q_PROPERTY(QVariantMap boostTimeThresholdEspresso READ boostTimeThresholdEspresso CONSTANT)
    Q_PROPERTY(QVariantMap timeBeforeSoftMode READ timeBeforeSoftMode CONSTANT)
    Q_PROPERTY(QVariantMap espressoBoilerTempSoftMode READ espressoBoilerTempSoftMode_dC CONSTANT)
    Q_PROPERTY(QVariantMap instantBoilerTempSoftMode READ instantBoilerTempSoftMode_dC CONSTANT)
    Q_PROPERTY(QVariantMap wakeUpTimeDeepMode READ wakeUpTimeDeepMode CONSTANT)
    Q_PROPERTY(QVariantMap espressoBoilerTempDeepMode READ espressoBoilerTempDeepMode_dC CONSTANT)
    Q_PROPERTY(QVariantMap instantBoilerTempDeepMode READ instantBoilerTempDeepMode_dC CONSTANT)
    Q_PROPERTY(QVariantMap selfLearningEnergySavingMode READ selfLearningEnergySavingMode CONSTANT)

public:
    static ParametersLimits *instance();

    // 700 to 1050; 990 at most on the NewFenzo Tossani subtype.
    QVariantMap espressoTemp_dC() const;
    // 700 to 1050; 950 at most on VeltaMiravel and on a Tamber with espresso and instant boilers.
    QVariantMap instantTemp_dC() const;
    QVariantMap boostTimeFirstCoffee() const;
    QVariantMap boostTimeThresholdEspresso() const;
    QVariantMap timeBeforeSoftMode() const;
    QVariantMap wakeUpTimeDeepMode() const;
    // Sales per hour.
    QVariantMap selfLearningEnergySavingMode() const;

    // From 700 up to a temperature of the active configuration, which may lie below 700: the soft mode's up to
    // the boiler's normal temperature, the deep mode's up to its soft-mode temperature. 0 to 0, with a warning,
    // while there is no configuration.
    QVariantMap espressoBoilerTempSoftMode_dC() const;
    QVariantMap instantBoilerTempSoftMode_dC() const;
    QVariantMap espressoBoilerTempDeepMode_dC() const;
    QVariantMap instantBoilerTempDeepMode_dC() const;

private:
    ParametersLimits() = default;
};

} // namespace Parameters
