#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The settings of the Nimbex cloud service. The credentials secret has no property and is never logged or
// returned to QML: only the machine database's store reads it.
class ZTCORE_EXPORT NimbexSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(
        bool verboseLogsEnabled READ verboseLogsEnabled WRITE setVerboseLogsEnabled NOTIFY verboseLogsEnabledChanged)

public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString deviceId() const { return m_deviceId; }
    void setDeviceId(QString const &deviceId);
    QString credentialsSecret() const { return m_credentialsSecret; }
    void setCredentialsSecret(QString const &secret);
    bool verboseLogsEnabled() const { return m_verboseLogsEnabled; }
    void setVerboseLogsEnabled(bool enabled);

    // Takes the secret from the first line of a text file; the empty text on success, else the error.
    [[nodiscard]] Q_INVOKABLE QString importCredentialsSecret(QString filePath);

signals:
    void enabledChanged(bool enabled);
    void deviceIdChanged(QString deviceId);
    void credentialsSecretChanged();
    void credentialsSecretImported();
    void verboseLogsEnabledChanged();

private:
    bool m_enabled = false;
    QString m_deviceId;
    QString m_credentialsSecret;
    bool m_verboseLogsEnabled = false;
};
