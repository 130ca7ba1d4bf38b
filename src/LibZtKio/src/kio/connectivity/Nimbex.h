#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstddef>

namespace kio {
namespace connectivity {

// The Nimbex cloud service: its identity with the cloud, its link, and the updates it offers.
class ZTKIO_EXPORT Nimbex : public QObject
{
    Q_OBJECT

public:
    // A type of its own, apart from the telemetry box's.
    enum class CloudConnectionStatus
    {
        NotConnected = 0,
        Connecting = 1,
        Connected = 2,
        Reconnecting = 3
    };

    explicit Nimbex(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool enabled() const = 0;
    virtual QString deviceId() const = 0;
    virtual void setDeviceId(QString const &deviceId) = 0;
    virtual QString credentialsSecret() const = 0;
    virtual void setCredentialsSecret(QString const &credentialsSecret) = 0;
    virtual bool verboseLogsEnabled() const = 0;
    virtual void setVerboseLogsEnabled(bool enabled) = 0;
    virtual void networkLogChanged(QString const &log) = 0;

public slots:
    virtual void cloudConnectionStatusChanged(CloudConnectionStatus cloudConnectionStatus) = 0;
    virtual void applicationUpdateAvailableChanged(bool available) = 0;
    virtual void applicationUpdateFinished(bool succeeded, QString message) = 0;
    virtual void configGroupAvailableChanged(bool available) = 0;
    virtual void configGroupUncompressFinished(bool succeeded, QString message) = 0;
    virtual void configGroupImportFinished(bool succeeded) = 0;
    virtual void importConfigurationGroup(QString const &configGroupPath) = 0;
    virtual void saveConfigurationGroupConnectivityId(QString const &connectivityId) = 0;
    virtual void completeBackupAvailableChanged(bool available) = 0;
    virtual void completeBackupUncompressFinished(bool succeeded, QString message) = 0;
    virtual void completeBackupImportFinished(bool succeeded, QString const &message) = 0;
    virtual void importBackup(QString const &completeBackupPath) = 0;
    virtual void uiUpdateAvailableChanged(bool available) = 0;
    virtual void uiUpdateUncompressFinished(bool succeeded, QString message) = 0;

signals:
    void updateNetworkLog(std::size_t page);
    void enabledChanged(bool enabled);
    void deviceIdChanged(QString const &deviceId);
    void credentialsSecretChanged(QString const &credentialsSecret);
    void credentialsSecretImported();
    void verboseLogsEnabledChanged(bool enabled);
    void updateApplication();
    void importConfigGroup();
    void configurationGroupNotUpdated();
    void importCompleteBackup();
    void completeBackupNotUpdated();
    void importUiUpdate();
};

} // namespace connectivity
} // namespace kio
