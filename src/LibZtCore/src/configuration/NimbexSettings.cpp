#include "configuration/NimbexSettings.h"

#include "configuration/StoreIfChanged.h"

#include <QFile>
#include <QTextStream>

void NimbexSettings::setEnabled(bool enabled)
{
    if (storeIfChanged(m_enabled, enabled))
        emit enabledChanged(enabled);
}

void NimbexSettings::setDeviceId(QString const &deviceId)
{
    if (storeIfChanged(m_deviceId, deviceId))
        emit deviceIdChanged(deviceId);
}

void NimbexSettings::setCredentialsSecret(QString const &secret)
{
    if (storeIfChanged(m_credentialsSecret, secret))
        emit credentialsSecretChanged();
}

void NimbexSettings::setVerboseLogsEnabled(bool enabled)
{
    if (storeIfChanged(m_verboseLogsEnabled, enabled))
        emit verboseLogsEnabledChanged();
}

QString NimbexSettings::importCredentialsSecret(QString filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("Error: Can't open file ") + filePath;
    QString const line = QTextStream(&file).readLine();
    file.close();
    if (line.isEmpty())
        return QStringLiteral("Error: No credentials secret in first line of file ") + filePath;
    setCredentialsSecret(line);
    emit credentialsSecretImported();
    return QString();
}
