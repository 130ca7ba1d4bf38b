#pragma once

#include "dadd/DoorDeviceProtocol.h"
#include "ztcore_export.h"

namespace core {
namespace dadd {

// The door protocol of a build without a door board: requests are only logged, the firmware version is
// "N/A" at once.
class ZTCORE_EXPORT DummyDoorProtocol : public hardware::dadd::DoorDeviceProtocol
{
    Q_OBJECT

public:
    DummyDoorProtocol() = default;

    using DoorDeviceProtocol::setParameter;

    void microswitchesStatus() override;
    void startMotor(
        hardware::dadd::MotorRotationDirection direction, const hardware::dadd::MovementProfile &profile) override;
    void stopMotor() override;
    void motorStatus() override;
    void fetchFirmwareVersion() override;
    QList<hardware::dadd::DeviceParameterType> supportedParameters() const override;
    void setParameter(hardware::dadd::DeviceParameterType type, ushort number, ushort value) override;
};

} // namespace dadd
} // namespace core
