#pragma once

#include "EventGroupHandler.h"
#include "dadd/DoorDeviceTypes.h"
#include "zthardware_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace hardware {
namespace dadd {

// The motorised door of the delivery area as the machine's door manager sees it.
class ZTHARDWARE_EXPORT AbstractDoorDevice : public QObject
{
    Q_OBJECT

public:
    enum DoorStatus
    {
        UNKNOWN = 0,
        CLOSED = 1,
        OPEN_FULLY = 2,
        OPEN_PARTIALLY = 3,
        MOVING = 4
    };
    Q_ENUM(DoorStatus)

    enum MovementProfileType
    {
        PROFILE_INIT = 0, // init and unblocking movements
        PROFILE_OPEN = 1,
        PROFILE_CLOSE = 2
    };

    AbstractDoorDevice();

    DoorStatus status() const { return m_status; }
    DoorStatus previousStatus() const { return m_previousStatus; }
    bool isErrorActive() const { return m_errorActive; }
    QString firmwareVersionText() const { return m_firmwareVersion; }

    void setStatus(DoorStatus status);
    void setErrorActive(bool active);
    void setFirmwareVersion(const QString &version);

    // Scales every timer of the door devices (movement supervision, status requests, recovery and retry
    // periods); 1 in service, smaller in tests. The profiles sent to the board are not scaled.
    static void setTimerScale(double factor);
    static double timerScale();
    static int scaledMs(int milliseconds);

    // The acknowledgement of a setParameter(), for a start-up event built outside the door.
    std::function<std::weak_ptr<QMetaObject::Connection>(tools::EventGroupHandler &)> parameterStatusConnector() const
    {
        return m_parameterStatusConnector;
    }
    std::function<bool(QVariant const &)> parameterStatusCheck() const { return m_parameterStatusCheck; }

public slots:
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual void triggerRecovery() = 0;
    virtual bool recoveryIsRunning() const = 0;
    virtual bool entranceAvailable() const = 0;
    virtual void openDoor(hardware::dadd::AbstractDoorDevice::MovementProfileType type) = 0;
    virtual void closeDoor(hardware::dadd::AbstractDoorDevice::MovementProfileType type) = 0;
    virtual void fetchFirmwareVersion() = 0;
    virtual void setParameter(hardware::dadd::DeviceParameterType type, ushort value);
    virtual bool doorOpening() = 0;
    virtual void addInitEvents(tools::EventGroupHandler &handler);

signals:
    void statusChanged();
    void errorActiveChanged();
    void manualOpeningTriggered();
    void initPhaseEnded();
    void recoveryIsRunningChanged();
    void entranceAvailableChanged();
    void motorRequestRejected();
    void motorMovementTimeout();
    void setParameterStatus(hardware::dadd::CommandStatus status);
    void firmwareVersionFetched();

protected:
    // Connects the next setParameterStatus() to the handler's result check.
    std::function<std::weak_ptr<QMetaObject::Connection>(tools::EventGroupHandler &)> m_parameterStatusConnector;
    // Accepts COMMAND_ACCEPTED.
    std::function<bool(QVariant const &)> m_parameterStatusCheck;

private:
    QString m_firmwareVersion;
    bool m_errorActive = false;
    DoorStatus m_status = UNKNOWN;
    DoorStatus m_previousStatus = UNKNOWN;
};

} // namespace dadd
} // namespace hardware
