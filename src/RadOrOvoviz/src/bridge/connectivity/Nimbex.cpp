/*
 * Serves the Nimbex interface from the live settings of the loaded configuration and passes
 * reports on to the process-wide property object. Values are not cached here: getters look the
 * settings up on each call, and the change handlers read through those getters before they signal.
 * Setters change the live settings first and save afterwards, putting the old value back if the
 * save is refused. The secret differs, as its save hangs on the settings' change signal. Update
 * offers and imports go straight to m_updates.
 */
#include "bridge/connectivity/Nimbex.h"

#include "bridge/NimbexProperties.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <tuple>

namespace bridge {
namespace connectivity {

namespace nimbexaccessor {

// Looked up afresh on each call, so callers follow a change of configuration. The result is null
// without a core environment or a configuration; getters then answer false or an empty string, and
// setters do nothing.
NimbexSettings *settings()
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->nimbexSettings() : nullptr;
}

// Stores the live settings; a refusal puts the changed value back with its Error line.
[[nodiscard]] bool store(char const *signature, QString const &failure, std::function<void()> const &restore)
{
    // Without a configuration the && stops before storeOrRestore: the result is false and restore
    // is not run.
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration
        && utils::storeOrRestore(
            signature, failure, { [configuration] { return configuration->saveNimbexSettings(); } }, restore);
}

// Set while a refused secret is put back. Process-wide: every live accessor hears the settings' signal.
bool restoringSecret = false;

// The credentials secret last stored: the machine database's record as its cache holds it.
QString storedSecret()
{
    Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine)
        return QString();
    // The record is loaded into a local object, so the live settings keep their values and send no
    // change signal.
    NimbexSettings stored;
    machine->loadNimbexSettings(stored);
    return stored.credentialsSecret();
}

} // namespace nimbexaccessor

// The four texts fill CloudUpdateSignatures by position. All are plain char pointers, so a swapped
// pair would compile and put the wrong operation's name into the logs; keep them in the struct's
// order.
Nimbex::Nimbex(QObject *parent)
    : kio::connectivity::Nimbex(parent)
    , m_updates(this, qml::NimbexProperties::instance(),
          { "virtual void bridge::connectivity::Nimbex::importConfigurationGroup(const QString&)",
              "virtual void bridge::connectivity::Nimbex::saveConfigurationGroupConnectivityId(const QString&)",
              "virtual void bridge::connectivity::Nimbex::importBackup(const QString&)",
              "virtual void bridge::connectivity::Nimbex::completeBackupImportFinished(bool, const QString&)" })
{
    connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Nimbex::onConfigurationChanged);
    onConfigurationChanged();
    m_updates.forwardRequests();
}

bool Nimbex::enabled() const
{
    NimbexSettings const *const settings = nimbexaccessor::settings();
    return settings && settings->enabled();
}

QString Nimbex::deviceId() const
{
    NimbexSettings const *const settings = nimbexaccessor::settings();
    return settings ? settings->deviceId() : QString();
}

void Nimbex::setDeviceId(QString const &deviceId)
{
    NimbexSettings *const settings = nimbexaccessor::settings();
    // An equal id ends here, which spares a needless save.
    if (!settings || settings->deviceId() == deviceId)
        return;
    // Copied before the setter overwrites it, because the restore step needs it. Going from "A" to
    // "B" with the save refused, the settings hold "B" during the save and "A" again afterwards.
    QString const previous = settings->deviceId();
    settings->setDeviceId(deviceId);
    // A void setter: a refusal is put back and logged inside store().
    std::ignore = nimbexaccessor::store(Q_FUNC_INFO, QStringLiteral(": The Nimbex device id was not stored; it is put back"),
        [settings, previous] { settings->setDeviceId(previous); });
}

QString Nimbex::credentialsSecret() const
{
    NimbexSettings const *const settings = nimbexaccessor::settings();
    return settings ? settings->credentialsSecret() : QString();
}

// Changes the live value only. The save happens in onCredentialsSecretChanged, which the settings'
// signal calls, so a secret changed directly on the settings object is stored as well.
void Nimbex::setCredentialsSecret(QString const &credentialsSecret)
{
    if (NimbexSettings *settings = nimbexaccessor::settings())
        settings->setCredentialsSecret(credentialsSecret);
}

bool Nimbex::verboseLogsEnabled() const
{
    NimbexSettings const *const settings = nimbexaccessor::settings();
    return settings && settings->verboseLogsEnabled();
}

void Nimbex::setVerboseLogsEnabled(bool enabled)
{
    NimbexSettings *const settings = nimbexaccessor::settings();
    if (!settings || settings->verboseLogsEnabled() == enabled)
        return;
    // The check above proves that the old value was the opposite one, so the restore step can use
    // !enabled instead of a saved copy.
    settings->setVerboseLogsEnabled(enabled);
    // A void setter: a refusal is put back and logged inside store().
    std::ignore = nimbexaccessor::store(Q_FUNC_INFO, QStringLiteral(": The Nimbex verbose logs flag was not stored; it is put back"),
        [settings, enabled] { settings->setVerboseLogsEnabled(!enabled); });
}

void Nimbex::networkLogChanged(QString const &log) { qml::NimbexProperties::instance()->setNetworkLog(log); }

void Nimbex::cloudConnectionStatusChanged(CloudConnectionStatus cloudConnectionStatus)
{
    qml::NimbexProperties::instance()->setCloudConnectionStatus(cloudConnectionStatus);
}

// This method and those down to uiUpdateUncompressFinished hand their arguments unchanged to
// m_updates; behaviour shared with Orbix belongs there, not here.
void Nimbex::applicationUpdateAvailableChanged(bool available)
{
    m_updates.applicationUpdateAvailableChanged(available);
}

void Nimbex::applicationUpdateFinished(bool succeeded, QString message)
{
    m_updates.applicationUpdateFinished(succeeded, message);
}

void Nimbex::configGroupAvailableChanged(bool available) { m_updates.configGroupAvailableChanged(available); }

void Nimbex::configGroupUncompressFinished(bool succeeded, QString message)
{
    m_updates.configGroupUncompressFinished(succeeded, message);
}

void Nimbex::configGroupImportFinished(bool succeeded) { m_updates.configGroupImportFinished(succeeded); }

void Nimbex::importConfigurationGroup(QString const &configGroupPath)
{
    m_updates.importConfigurationGroup(configGroupPath);
}

void Nimbex::saveConfigurationGroupConnectivityId(QString const &connectivityId)
{
    m_updates.saveConfigurationGroupConnectivityId(connectivityId);
}

void Nimbex::completeBackupAvailableChanged(bool available) { m_updates.completeBackupAvailableChanged(available); }

void Nimbex::completeBackupUncompressFinished(bool succeeded, QString message)
{
    m_updates.completeBackupUncompressFinished(succeeded, message);
}

void Nimbex::completeBackupImportFinished(bool succeeded, QString const &message)
{
    m_updates.completeBackupImportFinished(succeeded, message);
}

void Nimbex::importBackup(QString const &completeBackupPath) { m_updates.importBackup(completeBackupPath); }

void Nimbex::uiUpdateAvailableChanged(bool available) { m_updates.uiUpdateAvailableChanged(available); }

void Nimbex::uiUpdateUncompressFinished(bool succeeded, QString message)
{
    m_updates.uiUpdateUncompressFinished(succeeded, message);
}

// Takes no value from the signal but reads it back through the getter, so it can also be called
// directly, and reports false when no configuration is loaded.
void Nimbex::onEnabledChanged()
{
    bool const value = enabled();
    emit enabledChanged(value);
    qml::NimbexProperties::instance()->setEnabled(value);
}

void Nimbex::onDeviceIdChanged()
{
    QString const value = deviceId();
    emit deviceIdChanged(value);
    qml::NimbexProperties::instance()->setDeviceId(value);
}

// Saves the settings whenever the secret changes, then announces the secret. It runs for changes
// signalled by the settings and directly from onConfigurationChanged.
void Nimbex::onCredentialsSecretChanged()
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    // A secret put back below comes here again; the refusal's own second save stores it.
    if (!configuration || nimbexaccessor::restoringSecret)
        return;
    NimbexSettings *const settings = configuration->nimbexSettings();
    // The live settings already hold the new secret by now, so the former one has to come from the
    // machine's record, and it must be read before the save replaces that record.
    QString const previous = nimbexaccessor::storedSecret();
    // A void setter: a refusal is put back and logged inside store().
    std::ignore = nimbexaccessor::store(Q_FUNC_INFO,
        QStringLiteral(": The Nimbex settings were not stored; the credentials secret is put back"),
        [settings, &previous] {
            // Raised around the setter because its change signal re-enters this slot during the
            // call; without the flag the restore would start another save from inside the refused
            // one.
            nimbexaccessor::restoringSecret = true;
            settings->setCredentialsSecret(previous);
            nimbexaccessor::restoringSecret = false;
        });
    // Read again after the save, so that listeners get the restored secret when the new one was
    // refused.
    emit credentialsSecretChanged(credentialsSecret());
}

void Nimbex::onVerboseLogsEnabledChanged()
{
    bool const value = verboseLogsEnabled();
    emit verboseLogsEnabledChanged(value);
    qml::NimbexProperties::instance()->setVerboseLogsEnabled(value);
}

void Nimbex::onConfigurationChanged()
{
    // Unique connections: a configuration announced again adds none.
    if (NimbexSettings *settings = nimbexaccessor::settings()) {
        connect(settings, &NimbexSettings::enabledChanged, this, &Nimbex::onEnabledChanged, Qt::UniqueConnection);
        connect(settings, &NimbexSettings::deviceIdChanged, this, &Nimbex::onDeviceIdChanged, Qt::UniqueConnection);
        connect(settings, &NimbexSettings::credentialsSecretChanged, this, &Nimbex::onCredentialsSecretChanged,
            Qt::UniqueConnection);
        // Passed on to the base class's member of the same name, with no handler in between.
        connect(settings, &NimbexSettings::credentialsSecretImported, this, &Nimbex::credentialsSecretImported,
            Qt::UniqueConnection);
        connect(settings, &NimbexSettings::verboseLogsEnabledChanged, this, &Nimbex::onVerboseLogsEnabledChanged,
            Qt::UniqueConnection);
    }
    // The connections above report later changes only, so the current values are pushed by hand.
    // With no configuration this reports disabled and an empty device id, while the secret's
    // handler returns early.
    onEnabledChanged();
    onDeviceIdChanged();
    onCredentialsSecretChanged();
}

} // namespace connectivity
} // namespace bridge
