#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The settings of the Nimbex cloud service.
class ZTCORE_EXPORT NimbexSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
    Q_PROPERTY(
        bool verboseLogsEnabled READ verboseLogsEnabled WRITE setVerboseLogsEnabled NOTIFY verboseLogsEnabledChanged)

public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    QString deviceId() const { return m_deviceId; }
    QString credentialsSecret() const { return m_credentialsSecret; }
    bool verboseLogsEnabled() const { return m_verboseLogsEnabled; }

    void setEnabled(bool enabled)
    {
        if (m_enabled != enabled) {
            m_enabled = enabled;
            emit enabledChanged(enabled);
        }
    }
    void setCredentialsSecret(QString const &secret)
    {
        if (m_credentialsSecret != secret) {
            m_credentialsSecret = secret;
            emit credentialsSecretChanged();
        }
    }
    void setVerboseLogsEnabled(bool enabled)
    {
        if (m_verboseLogsEnabled != enabled) {
            m_verboseLogsEnabled = enabled;
            emit verboseLogsEnabledChanged(enabled);
        }
    }

signals:
    void enabledChanged(bool enabled);
    void credentialsSecretChanged();
    void verboseLogsEnabledChanged(bool enabled);

private:
    bool m_enabled = false;
    QString m_deviceId;
    QString m_credentialsSecret;
    bool m_verboseLogsEnabled = false;
};
