/*
 * Declares the Nimbex state that QML can read and C++ can write. The properties added here have no
 * WRITE function and the setters are neither slots nor invokable, so QML cannot change them; it
 * answers through the signals inherited from CloudUpdateProperties.
 */
#pragma once

#include "bridge/CloudUpdateProperties.h"
#include "kio/connectivity/Nimbex.h"
#include "ztbridge_export.h"

#include <QString>

namespace bridge {
namespace qml {

// What the technician menu shows of the Nimbex service, and its requests. One object for the process, created
// on first use and never deleted; published to QML as "Nimbex".
class ZTBRIDGE_EXPORT NimbexProperties : public CloudUpdateProperties
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(QString networkLog READ networkLog NOTIFY networkLogChanged)
    Q_PROPERTY(int linesPerLogPage READ linesPerLogPage CONSTANT)
    Q_PROPERTY(bool isCloudConnected READ isCloudConnected NOTIFY cloudConnectionStatusChanged)
    Q_PROPERTY(QString cloudConnectionStatusString READ cloudConnectionStatusString NOTIFY cloudConnectionStatusChanged)
    Q_PROPERTY(bool verboseLogsEnabled READ verboseLogsEnabled NOTIFY verboseLogsEnabledChanged)

public:
    using CloudConnectionStatus = kio::connectivity::Nimbex::CloudConnectionStatus;

    // An object made directly has its own state and is not the one published to QML; use
    // instance() for that.
    explicit NimbexProperties(QObject *parent = nullptr);

    static NimbexProperties *instance();

    bool enabled() const { return m_enabled; }
    QString deviceId() const { return m_deviceId; }
    QString networkLog() const { return m_networkLog; }
    // Fixed for the life of the object, which the CONSTANT property relies on: it has no change
    // signal.
    int linesPerLogPage() const { return 100; }
    // True for Connected alone. A change from Connected to Reconnecting turns it false while the
    // status text becomes "Reconnecting".
    bool isCloudConnected() const { return m_cloudConnectionStatus == CloudConnectionStatus::Connected; }
    // Has no Q_PROPERTY, so it serves C++ callers; QML gets the text or the flag.
    CloudConnectionStatus cloudConnectionStatus() const { return m_cloudConnectionStatus; }
    QString cloudConnectionStatusString() const;
    bool verboseLogsEnabled() const { return m_verboseLogsEnabled; }

    void setEnabled(bool enabled);
    void setDeviceId(QString const &deviceId);
    void setCloudConnectionStatus(CloudConnectionStatus status);
    void setVerboseLogsEnabled(bool enabled);
    void setNetworkLog(QString const &networkLog);

signals:
    void enabledChanged();
    void deviceIdChanged();
    void networkLogChanged();
    void cloudConnectionStatusChanged();
    void verboseLogsEnabledChanged();

private:
    bool m_enabled = false;
    // Starts empty, so setting an empty identifier first emits nothing.
    QString m_deviceId;
    QString m_networkLog;
    CloudConnectionStatus m_cloudConnectionStatus = CloudConnectionStatus::NotConnected;
    bool m_verboseLogsEnabled = false;

    static NimbexProperties *s_instance;
};

} // namespace qml
} // namespace bridge
