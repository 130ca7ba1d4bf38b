#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QPair>

namespace kio {
namespace interface {

// The allowed (minimum, maximum) range of each energy-saving value; empty where the machine has none.
class ZTKIO_EXPORT EnergySavingParametersLimits : public QObject
{
    Q_OBJECT

public:
    explicit EnergySavingParametersLimits(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<QPair<int, int>> timeBeforeSoftMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> espressoBoilerTempSoftMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> instantBoilerTempSoftMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> steamBoilerPressureSoftMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> wakeUpTimeDeepMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> espressoBoilerTempDeepMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> instantBoilerTempDeepMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> steamBoilerPressureDeepMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> salesThresholdValueSelfMode() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> wakeUpTimeFromOff() const = 0;
};

} // namespace interface
} // namespace kio
