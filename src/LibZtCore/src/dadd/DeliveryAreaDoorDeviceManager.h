#pragma once

#include "dadd/DoorDeviceTypes.h"
#include "ztcore_export.h"

#include <QObject>

#include <chrono>

namespace core {
namespace dadd {

// The machine's delivery-area door device: whether it is in use, its open button and its closing times.
class ZTCORE_EXPORT DeliveryAreaDoorDeviceManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The door's state as the door device reports it; announced by doorStatusChanged.
    bool isDoorOpened() const { return m_doorOpened; }
    bool doorOpening() const { return m_doorOpening; }
    // The door was opened on the customer's demand a short while ago.
    bool recentOpeningOnDemand() const { return m_recentOpeningOnDemand; }
    void setDoorStatus(bool opened, bool opening, bool recentOpeningOnDemand);

    bool showOpenDoorButton() const { return m_showOpenDoorButton; }
    void setShowOpenDoorButton(bool show) { m_showOpenDoorButton = show; }
    std::chrono::seconds autoCloseTimeout() const { return m_autoCloseTimeout; }
    void setAutoCloseTimeout(std::chrono::seconds timeout) { m_autoCloseTimeout = timeout; }
    std::chrono::seconds autoCloseWithCupSensorTimeout() const { return m_autoCloseWithCupSensorTimeout; }
    void setAutoCloseWithCupSensorTimeout(std::chrono::seconds timeout) { m_autoCloseWithCupSensorTimeout = timeout; }
    std::chrono::seconds autoCloseAntiplayTimeout() const { return m_autoCloseAntiplayTimeout; }
    void setAutoCloseAntiplayTimeout(std::chrono::seconds timeout) { m_autoCloseAntiplayTimeout = timeout; }
    std::chrono::milliseconds moveAfterUpperMicroTime() const { return m_moveAfterUpperMicroTime; }
    void setMoveAfterUpperMicroTime(std::chrono::milliseconds time) { m_moveAfterUpperMicroTime = time; }
    std::chrono::milliseconds moveAfterLowerMicroTime() const { return m_moveAfterLowerMicroTime; }
    void setMoveAfterLowerMicroTime(std::chrono::milliseconds time) { m_moveAfterLowerMicroTime = time; }

    hardware::dadd::DeviceModel deviceModel() const { return m_deviceModel; }
    void setDeviceModel(hardware::dadd::DeviceModel model) { m_deviceModel = model; }
    // Switched off with the default times and the open-door button hidden; the antiplay time-out and the
    // device model stay.
    void resetDefaults();

signals:
    void enabledChanged();
    void doorStatusChanged();

private:
    bool m_enabled = false;
    bool m_doorOpened = false;
    bool m_doorOpening = false;
    bool m_recentOpeningOnDemand = false;
    bool m_showOpenDoorButton = false;
    std::chrono::seconds m_autoCloseTimeout { 15 };
    std::chrono::seconds m_autoCloseWithCupSensorTimeout { 3 };
    std::chrono::seconds m_autoCloseAntiplayTimeout { 30 };
    std::chrono::milliseconds m_moveAfterUpperMicroTime { 0 };
    std::chrono::milliseconds m_moveAfterLowerMicroTime { 0 };
    hardware::dadd::DeviceModel m_deviceModel = hardware::dadd::DEVICE_MODEL_NONE;
};

} // namespace dadd
} // namespace core
