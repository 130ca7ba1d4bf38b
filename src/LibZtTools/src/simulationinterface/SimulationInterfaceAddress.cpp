#include "simulationinterface/SimulationInterfaceAddress.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QStringList>

namespace zttools {
namespace simulationinterface {

QMap<QString, SimulationInterfaceType> const &simulationInterfaceTypeNames()
{
    static QMap<QString, SimulationInterfaceType> const names {
        { QStringLiteral("tcpserver"), SimulationInterfaceType::TcpServer },
        { QStringLiteral("tcpclient"), SimulationInterfaceType::TcpClient },
    };
    return names;
}

SimulationInterfaceAddress::SimulationInterfaceAddress(QString const &address)
    : rawAddress(address)
{
    parseRawAddress();
}

QString SimulationInterfaceAddress::formatHelp()
{
    QStringList const known = simulationInterfaceTypeNames().keys();
    return QStringLiteral("type%1type_dependent_address, known types: %2")
        .arg(fieldSeparator(), known.join(QLatin1Char(',')));
}

void SimulationInterfaceAddress::parseRawAddress()
{
    QStringList parts = rawAddress.split(fieldSeparator(), Qt::KeepEmptyParts);
    if (parts.size() < 2) {
        LogFormatter(LogLevel::Error).log(Log::Simulation)
            << "Missing fields in raw address" << rawAddress << ", expected format:" << formatHelp();
        return;
    }
    auto const found = simulationInterfaceTypeNames().constFind(parts.first().toLower());
    if (found == simulationInterfaceTypeNames().constEnd()) {
        LogFormatter(LogLevel::Error).log(Log::Simulation)
            << "Invalid type in address" << rawAddress << ", expected format:" << formatHelp();
        return;
    }
    type = found.value();
    parts.removeFirst();
    typeDependentAddress = parts.join(fieldSeparator());
}

} // namespace simulationinterface
} // namespace zttools
