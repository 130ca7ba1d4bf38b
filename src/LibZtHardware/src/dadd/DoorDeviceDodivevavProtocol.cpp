#include "dadd/DoorDeviceDodivevavProtocol.h"

#include "HardwareEnvironment.h"
#include "dodivevav/Dodivevav.h"

namespace hardware {
namespace dadd {

namespace {

constexpr uchar Motor = 1;
constexpr uchar MotorStopCommand = 54;
constexpr uchar MotorStartCommand = 74;
constexpr uchar SetParameterCommand = 75;

} // namespace

DoorDeviceDodivevavProtocol::DoorDeviceDodivevavProtocol()
{
    if (Dodivevav *client = dodivevav()) {
        connect(client, &Dodivevav::daddUpperMicroswitchStatus, this,
            &DoorDeviceDodivevavProtocol::onUpperMicroswitchStatusChanged);
        connect(client, &Dodivevav::daddLowerMicroswitchStatus, this,
            &DoorDeviceDodivevavProtocol::onLowerMicroswitchStatusChanged);
        connect(
            client, &Dodivevav::lastCommandTerminationStatus, this, &DoorDeviceDodivevavProtocol::onLastCommandStatus);
        connect(client, &Dodivevav::motorStatusChanged, this, &DoorDeviceDodivevavProtocol::onMotorStatusChanged);
    }
}

Dodivevav *DoorDeviceDodivevavProtocol::dodivevav() { return gHardwareEnv ? gHardwareEnv->dodivevav() : nullptr; }

MicroswitchStatus DoorDeviceDodivevavProtocol::microswitchValueToEnum(uchar value)
{
    switch (value) {
    case 0:
        return MICROSWITCH_RELEASED;
    case 1:
        return MICROSWITCH_PRESSED;
    default:
        return MICROSWITCH_INVALID;
    }
}

void DoorDeviceDodivevavProtocol::microswitchesStatus()
{
    Dodivevav *client = dodivevav();
    if (!client)
        return;
    // One answer per request.
    connect(client, &Dodivevav::daddMicroswitchesStatusReceived, this,
        &DoorDeviceDodivevavProtocol::onMicroswitchStatusReceived, Qt::UniqueConnection);
    client->sendRequestDigitInput();
}

void DoorDeviceDodivevavProtocol::startMotor(MotorRotationDirection direction, const MovementProfile &profile)
{
    Dodivevav *client = dodivevav();
    if (!client)
        return;
    DodivevavProtocol::MotorStartPlusParams params;
    params.motorId = Motor;
    params.direction = quint8(direction);
    params.profile1 = qint16(profile.speed1);
    params.profile2 = qint16(profile.duration1);
    params.profile3 = qint16(profile.speed2);
    params.profile4 = qint16(profile.duration2);
    client->startDaddMotor(params);
}

void DoorDeviceDodivevavProtocol::stopMotor()
{
    if (Dodivevav *client = dodivevav())
        client->stopMotor(Motor);
}

void DoorDeviceDodivevavProtocol::motorStatus()
{
    if (Dodivevav *client = dodivevav())
        client->motorStatus(Motor);
}

void DoorDeviceDodivevavProtocol::fetchFirmwareVersion() { emit firmwareVersion(QStringLiteral("N/A")); }

QList<DeviceParameterType> DoorDeviceDodivevavProtocol::supportedParameters() const
{
    return { DeviceParameterType(1), DeviceParameterType(0), DeviceParameterType(2) };
}

void DoorDeviceDodivevavProtocol::setParameter(DeviceParameterType, ushort number, ushort value)
{
    if (Dodivevav *client = dodivevav())
        client->setParameter(number, value);
}

void DoorDeviceDodivevavProtocol::onMicroswitchStatusReceived(uchar lower, uchar upper)
{
    if (Dodivevav *client = dodivevav())
        disconnect(client, &Dodivevav::daddMicroswitchesStatusReceived, this,
            &DoorDeviceDodivevavProtocol::onMicroswitchStatusReceived);
    emit lowerMicroswitchStatusChanged(microswitchValueToEnum(lower));
    emit upperMicroswitchStatusChanged(microswitchValueToEnum(upper));
}

void DoorDeviceDodivevavProtocol::onUpperMicroswitchStatusChanged(uchar status)
{
    emit upperMicroswitchStatusChanged(microswitchValueToEnum(status));
}

void DoorDeviceDodivevavProtocol::onLowerMicroswitchStatusChanged(uchar status)
{
    emit lowerMicroswitchStatusChanged(microswitchValueToEnum(status));
}

void DoorDeviceDodivevavProtocol::onLastCommandStatus(uchar commandId, uchar status)
{
    if (commandId == MotorStopCommand || commandId == MotorStartCommand) {
        if (status == COMMAND_ACCEPTED)
            emit motorRequestAccepted();
        else if (status == COMMAND_REJECTED)
            emit motorRequestRejected();
    } else if (commandId == SetParameterCommand) {
        emit parameterStatus(CommandStatus(status));
    }
}

void DoorDeviceDodivevavProtocol::onMotorStatusChanged(uchar motor, uchar status)
{
    if (motor == Motor)
        emit motorStatusChanged(MotorStatus(status));
}

} // namespace dadd
} // namespace hardware
