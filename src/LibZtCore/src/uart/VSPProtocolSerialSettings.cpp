#include "VSPProtocolSerialSettings.h"

#include "HardwareEnvironment.h"
#include "HardwareSettingsKeys.h"

VSPProtocolSerialSettings::VSPProtocolSerialSettings(QObject *parent)
    : QObject(parent)
{
}

void VSPProtocolSerialSettings::initFromSettings()
{
    // The core environment is the hardware level of the chain too.
    HardwareEnvironment const *environment = gHardwareEnv;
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
