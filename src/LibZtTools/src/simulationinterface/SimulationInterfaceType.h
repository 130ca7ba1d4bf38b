#pragma once

#include "zttools_export.h"

#include <QMap>
#include <QString>

namespace zttools {
namespace simulationinterface {

enum class SimulationInterfaceType
{
    None = 0,
    TcpServer = 1,
    TcpClient = 2
};

// Lower-case type names of the address text, ordered by name.
ZTTOOLS_EXPORT QMap<QString, SimulationInterfaceType> const &simulationInterfaceTypeNames();

} // namespace simulationinterface
} // namespace zttools
