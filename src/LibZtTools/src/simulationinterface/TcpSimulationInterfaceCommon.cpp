#include "simulationinterface/TcpSimulationInterfaceCommon.h"

#include "Log.h"
#include "LogFormatter.h"
#include "simulationinterface/SimulationInterfaceAddress.h"

#include <QStringList>

namespace zttools {
namespace simulationinterface {

QString TcpSimulationInterfaceCommon::formatHelp()
{
    QString const separator = SimulationInterfaceAddress::fieldSeparator();
    return QStringLiteral("IP") + separator + QStringLiteral("port, example ") + QStringLiteral("127.0.0.1") + separator
        + QStringLiteral("8133");
}

optional<TcpSimulationEndpoint> TcpSimulationInterfaceCommon::parseAddress(QString const &address)
{
    QStringList const parts = address.split(SimulationInterfaceAddress::fieldSeparator(), Qt::KeepEmptyParts);
    if (parts.size() != 2) {
        LogFormatter(LogLevel::Error).log(Log::Simulation)
            << "address" << address << "is invalid, expected format:" << formatHelp();
        return {};
    }
    TcpSimulationEndpoint endpoint;
    // Without a host the link stays on this machine.
    if (parts.at(0).isEmpty()) {
        endpoint.host = QHostAddress(QHostAddress::LocalHost);
    } else if (!endpoint.host.setAddress(parts.at(0))) {
        LogFormatter(LogLevel::Error).log(Log::Simulation)
            << "host address is invalid, failed parsing IP, expected format:" << formatHelp();
        return {};
    }
    bool ok = false;
    uint const port = parts.at(1).toUInt(&ok, 10);
    if (!ok || port > 0xFFFF) {
        LogFormatter(LogLevel::Error).log(Log::Simulation)
            << "port is invalid, failed parsing port, expected format:" << formatHelp();
        return {};
    }
    endpoint.port = quint16(port);
    return endpoint;
}

} // namespace simulationinterface
} // namespace zttools
