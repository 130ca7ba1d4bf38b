/*
 * Renders the board's numeric version and revision as display text, or fixed placeholder texts
 * while the board is simulated.
 */
#include "erogation/abstracterogationprotocol/BasicErogationProtocol.h"

#include "coreenvironment/CoreEnvironment.h"

BasicErogationProtocol::BasicErogationProtocol(QObject *parent)
    : AbstractErogationProtocol(parent)
{
}

QString BasicErogationProtocol::actuatorBoardVersion()
{
    if (gCoreEnv && gCoreEnv->isSimulatingActuatorBoard())
        return QStringLiteral("-.--");
    // The high byte is the major and the low byte the minor number, with a leading zero below ten:
    // 0x0105 gives "1.05" and 0x020C gives "2.12".
    int const version = actuatorBoardVersionInt();
    int const major = (version >> 8) & 0xFF;
    int const minor = version & 0xFF;
    return QString::number(major) + (minor >= 10 ? QStringLiteral(".") : QStringLiteral(".0")) + QString::number(minor);
}

QString BasicErogationProtocol::actuatorBoardRevision()
{
    if (gCoreEnv && gCoreEnv->isSimulatingActuatorBoard())
        return QStringLiteral("Actuator Board Simulation");
    // Base 16 without a prefix: 26 is shown as "1a".
    return QString::number(actuatorBoardRevisionInt(), 16);
}
