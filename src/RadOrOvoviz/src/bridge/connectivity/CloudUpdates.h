#pragma once

#include "ztbridge_export.h"

#include <QList>
#include <QMetaObject>
#include <QString>

namespace bridge {
namespace qml {
class CloudUpdateProperties;
} // namespace qml

namespace connectivity {

// The accessor's own names of its operations, as its log lines and query labels carry them.
struct CloudUpdateSignatures
{
    char const *importConfigurationGroup;
    char const *saveConfigurationGroupConnectivityId;
    char const *importBackup;
    char const *completeBackupImportFinished;
};

// The update offers and imports of a cloud service's accessor (Nimbex and Orbix alike): it writes the offers
// into the service's property object, imports configuration groups and complete backups found in the cloud
// download folders, and answers through the accessor's own signals. Held by the accessor, whose life bounds
// its delayed imports and its connection to the backup manager.
template <typename Interface> class CloudUpdates
{
public:
    CloudUpdates(Interface *accessor, qml::CloudUpdateProperties *properties, CloudUpdateSignatures signatures);
    ~CloudUpdates();
    CloudUpdates(CloudUpdates const &) = delete;
    CloudUpdates &operator=(CloudUpdates const &) = delete;

    // The property object's picks become the accessor's interface signals.
    void forwardRequests();

    void applicationUpdateAvailableChanged(bool available);
    void configGroupAvailableChanged(bool available);
    void completeBackupAvailableChanged(bool available);
    void uiUpdateAvailableChanged(bool available);
    void applicationUpdateFinished(bool succeeded, QString const &message);
    void configGroupUncompressFinished(bool succeeded, QString const &message);
    void completeBackupUncompressFinished(bool succeeded, QString const &message);
    // Refreshes the web-UI customisation files first, whatever the outcome.
    void uiUpdateUncompressFinished(bool succeeded, QString const &message);
    void configGroupImportFinished(bool succeeded);
    // Only a file inside the configuration-group download folders; imported 2000 ms later (time scale).
    void importConfigurationGroup(QString const &path);
    void saveConfigurationGroupConnectivityId(QString const &connectivityId);
    // Only a file inside the complete-backup download folders, and one import at a time. The request waits for
    // whoever takes up the manager's importRequested to start this file; nobody listening, or a decline, is a
    // refusal.
    void importBackup(QString const &path);
    void completeBackupImportFinished(bool succeeded, QString const &message);

    bool isBackupImportPending() const { return m_backupPending; }

private:
    void runConfigurationGroupImport(QString const &path, bool replace);
    void onBackupStartRequested(QString const &file, bool isImport);
    void onBackupOperationCompleted(bool success, QString const &message);
    void refuseBackup();
    void releaseBackupManager();

    Interface *m_accessor;
    qml::CloudUpdateProperties *m_properties;
    CloudUpdateSignatures m_signatures;
    // The requested backup, until its import ends or the request is refused.
    bool m_backupPending = false;
    QString m_backupPath;
    // The manager started this file: its next own completion is the import's result.
    bool m_backupStarted = false;
    // Operations running at the request or started while it waited, ahead of this file on the manager's worker.
    int m_operationsAhead = 0;
    QList<QMetaObject::Connection> m_backupConnections;
};

} // namespace connectivity
} // namespace bridge
