/*
 * Declares the Nimbex accessor, which stands between the kio interface and the application's
 * settings. The overrides are what the interface's users call, the private slots follow the
 * settings' change signals, and the update operations are left to a helper member. No setting is
 * held as a field here.
 */
#pragma once

#include "bridge/connectivity/CloudUpdates.h"
#include "kio/connectivity/Nimbex.h"
#include "ztbridge_export.h"

namespace bridge {
namespace connectivity {

// The Nimbex service's settings in the loaded configuration, its reports into the process-wide property
// object, and the offers and imports it shares with Orbix.
class ZTBRIDGE_EXPORT Nimbex : public kio::connectivity::Nimbex
{
    Q_OBJECT

public:
    // Needs an existing core environment, because construction connects to its
    // configurationChanged signal.
    explicit Nimbex(QObject *parent);

    bool enabled() const override;
    QString deviceId() const override;
    void setDeviceId(QString const &deviceId) override;
    // Handed out as the client's protocol needs it; never logged.
    QString credentialsSecret() const override;
    void setCredentialsSecret(QString const &credentialsSecret) override;
    bool verboseLogsEnabled() const override;
    void setVerboseLogsEnabled(bool enabled) override;
    void networkLogChanged(QString const &log) override;

public slots:
    void cloudConnectionStatusChanged(CloudConnectionStatus cloudConnectionStatus) override;
    void applicationUpdateAvailableChanged(bool available) override;
    void applicationUpdateFinished(bool succeeded, QString message) override;
    void configGroupAvailableChanged(bool available) override;
    void configGroupUncompressFinished(bool succeeded, QString message) override;
    void configGroupImportFinished(bool succeeded) override;
    void importConfigurationGroup(QString const &configGroupPath) override;
    void saveConfigurationGroupConnectivityId(QString const &connectivityId) override;
    void completeBackupAvailableChanged(bool available) override;
    void completeBackupUncompressFinished(bool succeeded, QString message) override;
    void completeBackupImportFinished(bool succeeded, QString const &message) override;
    void importBackup(QString const &completeBackupPath) override;
    void uiUpdateAvailableChanged(bool available) override;
    void uiUpdateUncompressFinished(bool succeeded, QString message) override;

private slots:
    // These handlers take no arguments and look the value up themselves, which lets
    // onConfigurationChanged call them without a signal.
    void onEnabledChanged();
    void onDeviceIdChanged();
    void onCredentialsSecretChanged();
    void onVerboseLogsEnabledChanged();

private:
    // Runs once during construction and again on each announcement, so it must stand repeated
    // calls for the same configuration.
    void onConfigurationChanged();

    // Instantiated on the kio interface, so the helper sees the accessor through that type only.
    // As a member it is destroyed before the base object it points to.
    CloudUpdates<kio::connectivity::Nimbex> m_updates;
};

} // namespace connectivity
} // namespace bridge
