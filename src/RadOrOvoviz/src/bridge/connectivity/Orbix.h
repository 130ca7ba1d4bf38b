#pragma once

#include "bridge/connectivity/CloudUpdates.h"
#include "kio/connectivity/Orbix.h"
#include "ztbridge_export.h"

namespace bridge {
namespace connectivity {

// The Orbix client's reports into the process-wide property object, the offers and imports it shares with
// Nimbex, and the GUI's task runner. It follows no configuration.
class ZTBRIDGE_EXPORT Orbix : public kio::connectivity::Orbix
{
    Q_OBJECT

public:
    explicit Orbix(QObject *parent);

    void activeChanged(bool active) override;
    void networkAvailableChanged(bool available) override;
    // Without a profile only the profile's identifier is emptied.
    void profileChanged(nonstd::optional_lite::optional<Profile> const &profile) override;
    void creditsChanged(Credits const &credits) override;
    void libraryVersionChanged(QString const &version) override;
    void protocolVersionChanged(QString const &version) override;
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
    void networkLogChanged(QString const &log) override;

private:
    CloudUpdates<kio::connectivity::Orbix> m_updates;
};

} // namespace connectivity
} // namespace bridge
