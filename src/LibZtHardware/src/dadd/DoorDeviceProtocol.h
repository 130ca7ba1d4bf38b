#pragma once

#include "dadd/DoorDeviceTypes.h"
#include "zthardware_export.h"

#include <QList>
#include <QObject>
#include <QString>

namespace hardware {
namespace dadd {

// The requests a door device makes of its door board, and the signals by which answers and board events
// come back. The implementations differ in transport only.
class ZTHARDWARE_EXPORT DoorDeviceProtocol : public QObject
{
    Q_OBJECT

public:
    // Board number of a type that has no board parameter.
    static constexpr ushort NoBoardParameter = 100;

    DoorDeviceProtocol();

    // The board's number of a parameter type.
    static ushort parameterNumber(DeviceParameterType type);

    void setParameter(DeviceParameterType type, ushort value);

public slots:
    virtual void microswitchesStatus() = 0;
    virtual void startMotor(
        hardware::dadd::MotorRotationDirection direction, const hardware::dadd::MovementProfile &profile)
        = 0;
    virtual void stopMotor() = 0;
    virtual void motorStatus() = 0;
    virtual void fetchFirmwareVersion() = 0;
    // The parameter types this board accepts, in the order they are sent.
    virtual QList<hardware::dadd::DeviceParameterType> supportedParameters() const = 0;
    virtual void setParameter(hardware::dadd::DeviceParameterType type, ushort number, ushort value) = 0;

signals:
    void lowerMicroswitchStatusChanged(hardware::dadd::MicroswitchStatus status);
    void upperMicroswitchStatusChanged(hardware::dadd::MicroswitchStatus status);
    void motorStatusChanged(hardware::dadd::MotorStatus status);
    void motorRequestAccepted();
    void motorRequestRejected();
    void safetyReport(hardware::dadd::Activity activity);
    void warningReport(hardware::dadd::Activity activity);
    void firmwareVersion(QString version);
    void parameterStatus(hardware::dadd::CommandStatus status);
};

// Deletes a protocol made by this library.
ZTHARDWARE_EXPORT void deleteDoorDeviceProtocol(DoorDeviceProtocol *protocol);

} // namespace dadd
} // namespace hardware
