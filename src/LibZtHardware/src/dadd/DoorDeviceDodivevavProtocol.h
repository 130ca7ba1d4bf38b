#pragma once

#include "dadd/DoorDeviceProtocol.h"
#include "zthardware_export.h"

class Dodivevav;

namespace hardware {
namespace dadd {

// The door board behind the Dodivevav board: requests go to the hardware environment's Dodivevav client,
// looked up at every call; without a client nothing is sent.
class ZTHARDWARE_EXPORT DoorDeviceDodivevavProtocol : public DoorDeviceProtocol
{
    Q_OBJECT

public:
    DoorDeviceDodivevavProtocol();

    using DoorDeviceProtocol::setParameter;

    void microswitchesStatus() override;
    void startMotor(
        hardware::dadd::MotorRotationDirection direction, const hardware::dadd::MovementProfile &profile) override;
    void stopMotor() override;
    void motorStatus() override;
    void fetchFirmwareVersion() override;
    QList<hardware::dadd::DeviceParameterType> supportedParameters() const override;
    void setParameter(hardware::dadd::DeviceParameterType type, ushort number, ushort value) override;

    static MicroswitchStatus microswitchValueToEnum(uchar value);

private slots:
    void onMicroswitchStatusReceived(uchar lower, uchar upper);
    void onUpperMicroswitchStatusChanged(uchar status);
    void onLowerMicroswitchStatusChanged(uchar status);
    void onLastCommandStatus(uchar commandId, uchar status);
    void onMotorStatusChanged(uchar motor, uchar status);

private:
    static Dodivevav *dodivevav();
};

} // namespace dadd
} // namespace hardware
