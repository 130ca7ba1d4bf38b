#include "VSPProtocolSerialSettings.h"

#include "HardwareSettingsKeys.h"
#include "coreenvironment/CoreEnvironment.h"

VSPProtocolSerialSettings::VSPProtocolSerialSettings(QObject *parent)
    : QObject(parent)
{
}

void VSPProtocolSerialSettings::initFromSettings()
{
    CoreEnvironment const *environment = gCoreEnv;
    if (!environment || environment->machineModel() == HardwareEnvironment::Tamber)
        return;
    if (environment->platform() == HardwareEnvironment::PlatformBoard)
        m_portName = environment->hardwareSettings()->stringSetting(
            QLatin1String(HardwareSettingsKeys::QrcodeModemSerialPath));
    else if (environment->operatingSystem() == HardwareEnvironment::Linux)
        m_portName = QStringLiteral("/tmp/ttyS0");
    else
        m_portName = QStringLiteral("COM2");
    m_baudRate = 9600;
}
