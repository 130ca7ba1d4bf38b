#include "bridge/connectivity/CloudUpdates.h"

#include "BackupManager.h"
#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "bridge/CloudUpdateProperties.h"
#include "bridge/utils/CloudImportFolders.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/Transaction.h"
#include "database/ZtSqlQuery.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/GuiEnvironment.h"
#include "kio/connectivity/Nimbex.h"
#include "kio/connectivity/Orbix.h"

#include <QTimer>

namespace bridge {
namespace connectivity {

namespace cloudupdates {

// The configuration-group import waits this long after the request.
constexpr int ImportDelayMs = 2000;

} // namespace cloudupdates

template <typename Interface>
CloudUpdates<Interface>::CloudUpdates(
    Interface *accessor, qml::CloudUpdateProperties *properties, CloudUpdateSignatures signatures)
    : m_accessor(accessor)
    , m_properties(properties)
    , m_signatures(signatures)
{
}

template <typename Interface> CloudUpdates<Interface>::~CloudUpdates() { releaseBackupManager(); }

template <typename Interface> void CloudUpdates<Interface>::forwardRequests()
{
    using Properties = qml::CloudUpdateProperties;
    QObject::connect(m_properties, &Properties::updateNetworkLog, m_accessor,
        [accessor = m_accessor](int page) { emit accessor->updateNetworkLog(std::size_t(page)); });
    QObject::connect(m_properties, &Properties::updateApplication, m_accessor, &Interface::updateApplication);
    QObject::connect(m_properties, &Properties::importConfigGroup, m_accessor, &Interface::importConfigGroup);
    QObject::connect(m_properties, &Properties::importCompleteBackup, m_accessor, &Interface::importCompleteBackup);
    QObject::connect(m_properties, &Properties::importUiUpdate, m_accessor, &Interface::importUiUpdate);
}

template <typename Interface> void CloudUpdates<Interface>::applicationUpdateAvailableChanged(bool available)
{
    if (available)
        m_properties->addSoftwareUpdateAvailable(m_properties->applicationUpdateName());
    else
        m_properties->removeSoftwareUpdateAvailable(m_properties->applicationUpdateName());
}

template <typename Interface> void CloudUpdates<Interface>::configGroupAvailableChanged(bool available)
{
    if (available)
        m_properties->addSoftwareUpdateAvailable(m_properties->configGroupName());
    else
        m_properties->removeSoftwareUpdateAvailable(m_properties->configGroupName());
}

template <typename Interface> void CloudUpdates<Interface>::completeBackupAvailableChanged(bool available)
{
    if (available)
        m_properties->addSoftwareUpdateAvailable(m_properties->completeBackupName());
    else
        m_properties->removeSoftwareUpdateAvailable(m_properties->completeBackupName());
}

template <typename Interface> void CloudUpdates<Interface>::uiUpdateAvailableChanged(bool available)
{
    if (available)
        m_properties->addSoftwareUpdateAvailable(m_properties->uiUpdateName());
    else
        m_properties->removeSoftwareUpdateAvailable(m_properties->uiUpdateName());
}

template <typename Interface>
void CloudUpdates<Interface>::applicationUpdateFinished(bool succeeded, QString const &message)
{
    emit m_properties->applicationUpdateFinished(succeeded, message);
}

template <typename Interface>
void CloudUpdates<Interface>::configGroupUncompressFinished(bool succeeded, QString const &message)
{
    emit m_properties->configGroupUncompressFinished(succeeded, message);
}

template <typename Interface>
void CloudUpdates<Interface>::completeBackupUncompressFinished(bool succeeded, QString const &message)
{
    emit m_properties->completeBackupUncompressFinished(succeeded, message);
}

template <typename Interface>
void CloudUpdates<Interface>::uiUpdateUncompressFinished(bool succeeded, QString const &message)
{
    if (GuiCustomization *customization = gGuiEnv ? gGuiEnv->guiCustomization() : nullptr)
        customization->refreshWebuiCustomConfigFiles();
    emit m_properties->uiUpdateUncompressFinished(succeeded, message);
}

template <typename Interface> void CloudUpdates<Interface>::configGroupImportFinished(bool succeeded)
{
    m_properties->setConfigGroupPending(succeeded);
    emit m_properties->configGroupImportFinished(succeeded);
}

template <typename Interface> void CloudUpdates<Interface>::importConfigurationGroup(QString const &path)
{
    ConfigurationManager *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    if (!manager)
        return;
    if (!utils::isInsideFolders(path, utils::cloudImportFolders().configurationGroupFolders())) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << m_signatures.importConfigurationGroup
            << ": Configuration group refused, not in the download folders:" << path;
        emit m_accessor->configurationGroupNotUpdated();
        return;
    }
    if (!manager->isConfigurationGroupImportable(path)) {
        gCoreEnv->displayToast(manager->lastErrorString());
        emit m_accessor->configurationGroupNotUpdated();
        return;
    }
    bool const replace = manager->isGroupFileWithSameNamePresent(path);
    gCoreEnv->displayToast(replace ? QStringLiteral("This configuration group is already imported, will replace it.")
                                   : QStringLiteral("Import of configuration group started"));
    // Bound to the accessor: a destroyed accessor imports nothing.
    QTimer::singleShot(TimerScale::scaled(cloudupdates::ImportDelayMs), m_accessor,
        [this, path, replace] { runConfigurationGroupImport(path, replace); });
}

template <typename Interface>
void CloudUpdates<Interface>::runConfigurationGroupImport(QString const &path, bool replace)
{
    ConfigurationManager *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    if (!manager)
        return;
    // The file may have been swapped meanwhile.
    if (!utils::isInsideFolders(path, utils::cloudImportFolders().configurationGroupFolders())) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << m_signatures.importConfigurationGroup
            << ": Configuration group refused at import, not in the download folders:" << path;
        m_accessor->configGroupImportFinished(false);
        return;
    }
    QMetaObject::Connection const refusal = QObject::connect(manager,
        &ConfigurationManager::configurationGroupNotUpdated, m_accessor, &Interface::configurationGroupNotUpdated);
    bool const imported = manager->importConfigurationGroup(path, replace, QString());
    m_accessor->configGroupImportFinished(imported);
    QObject::disconnect(refusal);
}

template <typename Interface>
void CloudUpdates<Interface>::saveConfigurationGroupConnectivityId(QString const &connectivityId)
{
    m_properties->setConfigGroupPending(false);
    ConfigurationGroupDatabase *const database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    if (database) {
        // In a transaction of its own: its commit writes an enciphered group file back.
        Transaction transaction(database);
        ZtSqlQuery query(database->db(), m_signatures.saveConfigurationGroupConnectivityId);
        AbstractDatabase::Values const values { { QString::fromLatin1(configdb::connectivity_id), connectivityId } };
        if (!AbstractDatabase::prepareUPDATEQuery(
                query, QString::fromLatin1(configdb::ConfigurationGroup_Infos), values)
            || !query.exec() || !transaction.commit()) {
            // The group keeps the identifier its file holds.
            LogFormatter(LogLevel::Error).log(Log::Database) << m_signatures.saveConfigurationGroupConnectivityId
                                                             << ": Failed to save configuration group connectivity id";
            return;
        }
    }
    ConfigurationManager *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    if (ConfigurationGroup *group = manager ? manager->configurationGroup() : nullptr)
        group->setConnectivityId(connectivityId);
}

template <typename Interface> void CloudUpdates<Interface>::importBackup(QString const &path)
{
    BackupManager *const manager = gCoreEnv ? gCoreEnv->backupManager() : nullptr;
    // One import at a time, from the download folders only, and only when something will answer the request.
    bool const possible = manager && !isBackupImportPending()
        && utils::isInsideFolders(path, utils::cloudImportFolders().completeBackupFolders())
        && manager->backupImportPossible(path) && manager->isImportRequestHeard();
    if (!possible) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << m_signatures.importBackup << ": Complete backup import not possible";
        emit m_accessor->completeBackupNotUpdated();
        return;
    }
    m_backupPending = true;
    m_backupPath = path;
    m_backupStarted = false;
    // An operation still running, a USB export say, ends before this file's import.
    m_operationsAhead = manager->operationsInFlight();
    // The worker runs the manager's operations one after the other: what started before this file ends first.
    m_backupConnections << QObject::connect(manager, &BackupManager::emitImportBackup, m_accessor,
        [this](QString const &file) { onBackupStartRequested(file, true); });
    m_backupConnections << QObject::connect(manager, &BackupManager::emitExportBackup, m_accessor,
        [this](QString const &folder) { onBackupStartRequested(folder, false); });
    m_backupConnections << QObject::connect(manager, &BackupManager::operationCompleted, m_accessor,
        [this](bool success, QString const &message) { onBackupOperationCompleted(success, message); });
    m_backupConnections << QObject::connect(
        manager, &BackupManager::importDeclined, m_accessor, [this](QString const &file) {
            if (!m_backupStarted && file == m_backupPath)
                refuseBackup();
        });
    emit manager->importRequested(path);
}

template <typename Interface> void CloudUpdates<Interface>::onBackupStartRequested(QString const &file, bool isImport)
{
    if (m_backupStarted)
        return;
    if (isImport && file == m_backupPath)
        m_backupStarted = true;
    else
        ++m_operationsAhead;
}

template <typename Interface>
void CloudUpdates<Interface>::onBackupOperationCompleted(bool success, QString const &message)
{
    // Someone else's: an operation started ahead of this file, or any that ends before the file is started.
    if (m_operationsAhead > 0) {
        --m_operationsAhead;
        return;
    }
    if (!m_backupStarted)
        return;
    m_accessor->completeBackupImportFinished(success, message);
}

template <typename Interface> void CloudUpdates<Interface>::refuseBackup()
{
    releaseBackupManager();
    LogFormatter(LogLevel::Info).log(Log::Global)
        << m_signatures.importBackup << ": Complete backup import not possible";
    emit m_accessor->completeBackupNotUpdated();
}

template <typename Interface>
void CloudUpdates<Interface>::completeBackupImportFinished(bool succeeded, QString const &message)
{
    releaseBackupManager();
    if (succeeded)
        return;
    LogFormatter(LogLevel::Info).log(Log::Global)
        << m_signatures.completeBackupImportFinished << ": Complete backup import failed :" << message;
    emit m_accessor->completeBackupNotUpdated();
}

template <typename Interface> void CloudUpdates<Interface>::releaseBackupManager()
{
    for (QMetaObject::Connection const &connection : std::as_const(m_backupConnections))
        QObject::disconnect(connection);
    m_backupConnections.clear();
    m_backupPending = false;
    m_backupPath.clear();
    m_backupStarted = false;
    m_operationsAhead = 0;
}

template class CloudUpdates<kio::connectivity::Nimbex>;
template class CloudUpdates<kio::connectivity::Orbix>;

} // namespace connectivity
} // namespace bridge
