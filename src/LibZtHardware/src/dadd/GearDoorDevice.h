#pragma once

#include "dadd/DoorDevice.h"
#include "zthardware_export.h"

#include <QTimer>

namespace hardware {
namespace dadd {

// A gear-driven door. Its board reports safety and warning events; a warning or a movement time-out starts
// a procedure that tries to unblock the door by moving it back and forth, up to two times, and while the
// door stays in error the recovery is retried every ten minutes.
class ZTHARDWARE_EXPORT GearDoorDevice : public DoorDevice
{
    Q_OBJECT

public:
    enum ProcedureStatus
    {
        PROCEDURE_INACTIVE = 0,
        PROCEDURE_ACTIVE = 1,
        PROCEDURE_UNBLOCKING = 2
    };
    Q_ENUM(ProcedureStatus)

    static constexpr int ErrorRetryPeriodMs = 600000;
    static constexpr int MaxUnblockingAttempts = 2;

    explicit GearDoorDevice(DoorDeviceProtocol *protocol);
    ~GearDoorDevice() override;

    void enable() override;
    void disable() override;
    void triggerRecovery() override;
    bool recoveryIsRunning() const override;
    bool entranceAvailable() const override;
    void addInitEvents(tools::EventGroupHandler &handler) override;
    int motorStatusRequestDelay() const override;
    MovementProfile motorMovementProfile(MovementProfileType type) const override;

    ProcedureStatus safetyProcedureStatus() const { return m_safetyProcedureStatus; }
    ProcedureStatus warningProcedureStatus() const { return m_warningProcedureStatus; }
    void setSafetyProcedureStatus(ProcedureStatus status);
    void setWarningProcedureStatus(ProcedureStatus status);
    bool backupProceduresInactive() const;
    int unblockingAttempt() const { return m_unblockingAttempt; }
    bool isErrorRetryRunning() const { return m_errorRetryTimer.isActive(); }

    void initUnblocking();
    void finalizeUnblocking();

signals:
    void backupProceduresChanged();

protected:
    void processMotorStatus() override;
    void processDoorStatus() override;
    void processMotorMovementTimeout() override;

private slots:
    void handleSafetyReport(hardware::dadd::Activity activity);
    void handleWarningReport(hardware::dadd::Activity activity);

private:
    void logWarningEvent(int count);
    void reactionA();
    void reactionB();

    ProcedureStatus m_safetyProcedureStatus = PROCEDURE_INACTIVE;
    ProcedureStatus m_warningProcedureStatus = PROCEDURE_INACTIVE;
    int m_unblockingAttempt = 0;
    QTimer m_errorRetryTimer;
    int m_warningReports = 0;
    int m_movementTimeouts = 0;
    QMetaObject::Connection m_unblockingReaction;
};

} // namespace dadd
} // namespace hardware
