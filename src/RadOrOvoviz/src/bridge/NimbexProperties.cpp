/*
 * Holds the Nimbex state that QML reads. Each setter compares first, then stores, then emits, so a
 * repeated value causes no signal and a slot that calls the getter already finds the new value.
 */
#include "bridge/NimbexProperties.h"

namespace bridge {
namespace qml {

NimbexProperties *NimbexProperties::s_instance = nullptr;

NimbexProperties::NimbexProperties(QObject *parent)
    : CloudUpdateProperties(parent)
{
}

NimbexProperties *NimbexProperties::instance()
{
    // Check and creation are not locked together, so the first call must not race with another.
    // The object has no parent that could delete it, and it belongs to the thread that makes this
    // call.
    if (!s_instance)
        s_instance = new NimbexProperties();
    return s_instance;
}

QString NimbexProperties::cloudConnectionStatusString() const
{
    // Without a default label the compiler can warn when the enumeration gains a value that has no
    // text here.
    switch (m_cloudConnectionStatus) {
    case CloudConnectionStatus::NotConnected:
        return QStringLiteral("NotConnected");
    case CloudConnectionStatus::Connecting:
        return QStringLiteral("Connecting");
    case CloudConnectionStatus::Connected:
        return QStringLiteral("Connected");
    case CloudConnectionStatus::Reconnecting:
        return QStringLiteral("Reconnecting");
    }
    // A value the client sent outside the four.
    return QStringLiteral("Unknown");
}

void NimbexProperties::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void NimbexProperties::setDeviceId(QString const &deviceId)
{
    if (m_deviceId == deviceId)
        return;
    m_deviceId = deviceId;
    emit deviceIdChanged();
}

void NimbexProperties::setCloudConnectionStatus(CloudConnectionStatus status)
{
    if (m_cloudConnectionStatus == status)
        return;
    m_cloudConnectionStatus = status;
    // Refreshes two properties at once, isCloudConnected and cloudConnectionStatusString.
    emit cloudConnectionStatusChanged();
}

void NimbexProperties::setVerboseLogsEnabled(bool enabled)
{
    if (m_verboseLogsEnabled == enabled)
        return;
    m_verboseLogsEnabled = enabled;
    emit verboseLogsEnabledChanged();
}

void NimbexProperties::setNetworkLog(QString const &networkLog)
{
    if (m_networkLog == networkLog)
        return;
    m_networkLog = networkLog;
    emit networkLogChanged();
}

} // namespace qml
} // namespace bridge
