#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace Parameters {

// The limits of the technician's parameters, for QML. One per process.
class ZTCORE_EXPORT ParametersLimits : public QObject
{
    Q_OBJECT

public:
    static ParametersLimits *instance();

private:
    ParametersLimits() = default;
};

} // namespace Parameters
