#pragma once

#include "dadd/DoorDevice.h"
#include "zthardware_export.h"

#include <QTimer>

namespace hardware {
namespace dadd {

// A cable-driven door. In error it runs a recovery procedure of up to ten up-and-down cycles, every 20 s
// and from the sixth attempt every 40 s, until the door closes again.
class ZTHARDWARE_EXPORT CableDoorDevice : public DoorDevice
{
    Q_OBJECT

public:
    static constexpr int RecoveryPeriodMs = 20000;
    static constexpr int SlowRecoveryPeriodMs = 40000;
    static constexpr int MaxRecoveryAttempts = 10;

    explicit CableDoorDevice(DoorDeviceProtocol *protocol);
    ~CableDoorDevice() override;

    void triggerRecovery() override;
    bool recoveryIsRunning() const override;
    bool entranceAvailable() const override;
    void addInitEvents(tools::EventGroupHandler &handler) override;
    int motorStatusRequestDelay() const override;
    MovementProfile motorMovementProfile(MovementProfileType type) const override;

    void startRecoveryProcedure();
    void stopRecoveryProcedure();
    void finishRecoveryProcedure();

    int recoveryAttempt() const { return m_recoveryAttempt; }
    bool isRecoveryAbandoned() const { return m_recoveryAbandoned; }
    int recoveryInterval() const { return m_recoveryTimer.interval(); }

protected:
    void processMotorStatus() override;
    void processDoorStatus() override;
    void processMotorMovementTimeout() override;

private slots:
    void makeRecoveryAttempt();

private:
    QTimer m_recoveryTimer;
    int m_recoveryAttempt = 0;
    bool m_recoveryAbandoned = false;
    QMetaObject::Connection m_successReaction;
};

} // namespace dadd
} // namespace hardware
