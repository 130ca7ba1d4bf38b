#pragma once

#include "optional.h"
#include "zttools_export.h"

#include <QHostAddress>
#include <QString>

namespace zttools {
namespace simulationinterface {

struct TcpSimulationEndpoint
{
    QHostAddress host;
    quint16 port = 0;
};

class ZTTOOLS_EXPORT TcpSimulationInterfaceCommon
{
public:
    TcpSimulationInterfaceCommon() = delete;

    // "IP/port"; the IP is numeric (no name lookup), an empty one means the loopback address.
    static optional<TcpSimulationEndpoint> parseAddress(QString const &address);
    // "IP/port, example 127.0.0.1/8133"
    static QString formatHelp();
};

} // namespace simulationinterface
} // namespace zttools
