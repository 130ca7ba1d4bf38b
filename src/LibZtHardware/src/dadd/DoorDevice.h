#pragma once

#include "dadd/AbstractDoorDevice.h"
#include "dadd/DoorDeviceProtocol.h"
#include "zthardware_export.h"

#include <QMap>
#include <QTimer>

namespace hardware {
namespace dadd {

// Control common to every door mechanism: the door status derived from the two micro-switches and the
// motor status, supervised movements, the init phase and the manual opening. The mechanisms supply the
// profiles and the reactions to errors. The protocol is used, not owned.
class ZTHARDWARE_EXPORT DoorDevice : public AbstractDoorDevice
{
    Q_OBJECT

public:
    explicit DoorDevice(DoorDeviceProtocol *protocol);
    ~DoorDevice() override;

    void enable() override;
    void disable() override;
    void openDoor(hardware::dadd::AbstractDoorDevice::MovementProfileType type) override;
    void closeDoor(hardware::dadd::AbstractDoorDevice::MovementProfileType type) override;
    void fetchFirmwareVersion() override;
    void setParameter(hardware::dadd::DeviceParameterType type, ushort value) override;
    bool doorOpening() override;

    void moveMotor(MotorRotationDirection direction, MovementProfileType type);
    void stopMoveMotor();
    void moveMotorUpAndDown();
    void startInitPhase();
    void startManualOpening();
    void setInitPhaseRunning(bool running);
    bool isInitPhaseRunning() const { return m_initPhaseRunning; }
    void postMicroMotorStatus();
    void updateStatus();

    MotorRotationDirection recentDirection() const { return m_recentDirection; }
    MotorRotationDirection requestedDirection() const { return m_requestedDirection; }
    MotorRotationDirection reverseDirection() const;
    bool doorMoved() const;
    bool isMicroswitchStatusValid() const;
    MotorStatus motorStatusValue() const { return m_motorStatus; }
    MicroswitchStatus lowerMicroswitchStatus() const { return m_lowerMicroswitchStatus; }
    MicroswitchStatus upperMicroswitchStatus() const { return m_upperMicroswitchStatus; }
    bool isMovementSupervised() const { return m_movementTimer.isActive(); }

    virtual int motorStatusRequestDelay() const = 0;
    virtual MovementProfile motorMovementProfile(MovementProfileType type) const = 0;

signals:
    void recoverySuccess();
    void safety();
    void blockage();

protected:
    virtual void processMotorStatus() = 0;
    virtual void processDoorStatus() = 0;
    virtual void processMotorMovementTimeout() = 0;

    DoorDeviceProtocol *protocol() const { return m_pProtocol; }
    // Adds a set-and-confirm event for each parameter of the map that the protocol supports.
    void addParameterEvents(tools::EventGroupHandler &handler, QMap<int, ushort> const &parameters);

private slots:
    void setLowerMicroswitchStatus(hardware::dadd::MicroswitchStatus status);
    void setUpperMicroswitchStatus(hardware::dadd::MicroswitchStatus status);
    void setMotorStatus(hardware::dadd::MotorStatus status);
    void handleMotorRequestAccepted();
    void handleMotorRequestRejected();
    void handleMotorMovementTimeout();

private:
    void startMotorMovement(MotorRotationDirection direction, MovementProfileType type);

    MotorRotationDirection m_requestedDirection = DIRECTION_OPEN;
    MotorRotationDirection m_recentDirection = DIRECTION_OPEN;
    MicroswitchStatus m_lowerMicroswitchStatus = MICROSWITCH_INVALID;
    MicroswitchStatus m_upperMicroswitchStatus = MICROSWITCH_INVALID;
    QTimer m_movementTimer;
    MotorStatus m_motorStatus = MOTOR_STOPPED;
    bool m_initPhaseRunning = false;
    DoorDeviceProtocol *m_pProtocol;
    // The pending reaction of the up-and-down move.
    QMetaObject::Connection m_upAndDownReaction;
};

} // namespace dadd
} // namespace hardware
