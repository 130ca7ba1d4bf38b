#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace kio {
namespace connectivity {

// The Orbix cloud service: its client's state, profile and credits, and the updates it offers.
class ZTKIO_EXPORT Orbix : public QObject
{
    Q_OBJECT

public:
    struct Profile
    {
        // Empty for no profile.
        QString uuid;
        QString name;
        std::uint64_t imageCredits = 0;
        std::uint64_t videoCredits = 0;
        std::uint64_t monthlyPackage = 0;
        std::uint64_t octetsPerCredit = 0;
    };

    struct Credits
    {
        std::uint64_t real = 0;
        std::uint64_t projection = 0;
        QDateTime lastUpdate;
        bool extensionActive = false;
        bool countDisabled = false;
    };

    explicit Orbix(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void activeChanged(bool active) = 0;
    virtual void networkAvailableChanged(bool available) = 0;
    virtual void profileChanged(nonstd::optional_lite::optional<Profile> const &profile) = 0;
    virtual void creditsChanged(Credits const &credits) = 0;
    virtual void libraryVersionChanged(QString const &version) = 0;
    virtual void protocolVersionChanged(QString const &version) = 0;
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
    virtual void networkLogChanged(QString const &log) = 0;

signals:
    void updateApplication();
    void importConfigGroup();
    void configurationGroupNotUpdated();
    void importCompleteBackup();
    void completeBackupNotUpdated();
    void importUiUpdate();
    void updateNetworkLog(std::size_t page);
    void beverageConfigurationActivationRunning(bool active);
};

} // namespace connectivity
} // namespace kio
