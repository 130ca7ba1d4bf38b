#pragma once

#include "simulationinterface/SimulationInterfaceType.h"
#include "zttools_export.h"

#include <QString>

namespace zttools {
namespace simulationinterface {

// "type/type_dependent_address", for example tcpclient/127.0.0.1/8133; parsed once, at construction.
class ZTTOOLS_EXPORT SimulationInterfaceAddress
{
public:
    explicit SimulationInterfaceAddress(QString const &rawAddress);

    static QString fieldSeparator() { return QStringLiteral("/"); }
    // "type/type_dependent_address, known types: tcpclient,tcpserver"
    static QString formatHelp();

    SimulationInterfaceType type = SimulationInterfaceType::None;
    QString rawAddress;
    QString typeDependentAddress;

private:
    void parseRawAddress();
};

} // namespace simulationinterface
} // namespace zttools
