#pragma once

#include "VirtualDB.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

class CanMessage;

namespace multicup {

// One part of the multicup module as the board reports it: its kind, its status and the board parameters
// that configure it at start-up.
class ZTCORE_EXPORT AbstractMultiCupDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY statusChanged)
    Q_PROPERTY(AbstractMultiCupDeviceStatus status READ status NOTIFY statusChanged)

public:
    enum AbstractMultiCupDevicesType
    {
        MainDevice = 0,
        CupDrop = 1,
        CupClaw = 2,
        CupColumn = 3,
        BlockColumn = 4,
        CupSubDevicesNumber = 5
    };
    Q_ENUM(AbstractMultiCupDevicesType)

    enum AbstractMultiCupDeviceStatus
    {
        Undefined = 0,
        NotPresent = 1,
        NonConfigured = 2,
        Ready = 10,
        Moving = 11,
        Error = 20,
        ErrorMotor = 21,
        ErrorMotorOverCurrent = 22,
        ErrorMotorBlocked = 23,
        ErrorEncoder = 24,
        ErrorTimeoutElapsed = 25,
        ErrorHomeSwitch = 26,
        ErrorPositionSwitch = 27
    };
    Q_ENUM(AbstractMultiCupDeviceStatus)

    explicit AbstractMultiCupDevice(AbstractMultiCupDevicesType type = MainDevice,
        QList<VirtualDB::VDB_Parameter> parameters = {}, QObject *parent = nullptr);

    AbstractMultiCupDevicesType type() const { return m_type; }
    AbstractMultiCupDeviceStatus status() const { return m_status; }
    void setStatus(AbstractMultiCupDeviceStatus status);
    // The translated name of the device's kind.
    QString name() const;
    QList<VirtualDB::VDB_Parameter> parameters() const { return m_parameters; }
    // One set-parameter message of the dispensing protocol per configuration parameter, in order; the caller
    // owns them.
    QList<CanMessage *> createInitParameters() const;

    static QString typeToString(int type);
    Q_INVOKABLE QString statusToString(int status) const;

public slots:
    // Only the claw beeps; every other kind switches the buzzer off.
    virtual void handleStatusChanged();
    // On: 60 beeps of 500 ms with 250 ms of silence after each; off: the queued beeps are dropped.
    void handleBuzzerNotification(bool on);

signals:
    void statusChanged(multicup::AbstractMultiCupDevice::AbstractMultiCupDevicesType type,
        multicup::AbstractMultiCupDevice::AbstractMultiCupDeviceStatus status);
    void resetInactivityTimer();

private:
    AbstractMultiCupDevicesType m_type;
    AbstractMultiCupDeviceStatus m_status = Undefined;
    QList<VirtualDB::VDB_Parameter> m_parameters;
};

} // namespace multicup
