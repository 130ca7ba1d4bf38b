// The stored service settings of MachineDatabase: e-mail, modem, network, firewall, telemetry and cloud.
#include "database/MachineDatabase.h"

#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/MachineDatabaseNames.h"
#include "configuration/NimbexSettings.h"
#include "configuration/SerializedSetting.h"
#include "configuration/TelevendSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "database/DatabaseSecrets.h"
#include "database/StoredSecret.h"
#include "database/Transaction.h"
#include "machine/NetworkManager.h"
#include "machine/NetworkSettingsCheck.h"
#include "machine/connectivity/modem3G/ModemParameters.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"

#include <QSettings>

#include <tuple>

// Puts every field into the one record named by emailGlobalSettings and stores it with a single
// save; the keys must stay the same as those loadEmailSettings reads. The password goes in through
// protectSecret, which leaves an empty one empty.
bool MachineDatabase::saveEmailSettings(EmailGeneralSettings *settings)
{
    SerializedSetting *setting = serializedSetting(machinedb::emailGlobalSettings);
    setting->setValue(machinedb::senderAddress, settings->senderAddress());
    setting->setValue(machinedb::smtpAddr, settings->smtpAddress());
    setting->setValue(machinedb::smtpPort, settings->smtpPort());
    setting->setValue(machinedb::isAuthRequest, settings->isAuthRequested());
    setting->setValue(machinedb::smtpUser, settings->smtpUser());
    setting->setValue(machinedb::smtpPassword, dbsecrets::protectSecret(settings->smtpPassword()));
    setting->setValue(machinedb::isSmtpSecure, settings->isSMTPSecure());
    return saveSerializedSetting(setting, -1);
}

// Each key has its own fallback, so a record that lacks some of them still gives a value for each
// field: without smtpPort the port is 25, without isAuthRequest authentication is off. The result
// is true either way and does not tell whether a record was stored.
bool MachineDatabase::loadEmailSettings(EmailGeneralSettings *settings)
{
    SerializedSetting *setting = serializedSetting(machinedb::emailGlobalSettings);
    settings->setSenderAddress(
        setting->value(machinedb::senderAddress, EmailGeneralSettings::placeholderSenderAddress()).toString());
    settings->setSmtpAddress(
        setting->value(machinedb::smtpAddr, EmailGeneralSettings::placeholderSmtpAddress()).toString());
    settings->setSmtpPort(setting->value(machinedb::smtpPort, 25).toInt());
    settings->setIsAuthRequested(setting->value(machinedb::isAuthRequest, false).toBool());
    settings->setSmtpUser(setting->value(machinedb::smtpUser, EmailGeneralSettings::placeholderSmtpUser()).toString());
    // The fallback password passes through revealSecret as well, so it may be given plain or
    // protected: a text that does not decipher comes back unchanged.
    settings->setSmtpPassword(
        dbsecrets::revealSecret(setting->value(machinedb::smtpPassword, dbsecrets::defaultSmtpPassword()).toString()));
    settings->setIsSMTPSecure(setting->value(machinedb::isSmtpSecure, false).toBool());
    return true;
}

bool MachineDatabase::saveModemSettings(ModemParameters *parameters)
{
    SerializedSetting *setting = serializedSetting(configsettings::ModemSettings);
    // A failed save leaves the cache as stored, so a reload gives back the stored values.
    QString const stored = setting->json();
    setting->setValue(configsettings::PIN, dbsecrets::protectSecret(parameters->pin()));
    setting->setValue(configsettings::Username, parameters->user());
    setting->setValue(configsettings::Password, dbsecrets::protectSecret(parameters->password()));
    if (saveSerializedSetting(setting, -1))
        return true;
    // Takes back the three setValue calls in the shared setting object, which loadModemSettings
    // reads too; without this it would return a PIN and password that were never stored.
    setting->setJson(stored);
    return false;
}

bool MachineDatabase::loadModemSettings(ModemParameters *parameters)
{
    SerializedSetting *setting = serializedSetting(configsettings::ModemSettings);
    // Rows of an earlier version hold the PIN and the password plainly; revealSecret gives those back as they are.
    QVariant const pin = setting->value(configsettings::PIN, QVariant());
    // An invalid variant means the record has no PIN, and only then does the default apply. A
    // stored empty text is valid and gives an empty PIN, so a PIN cleared on purpose is not
    // replaced by the default.
    parameters->setPin(pin.isValid() ? dbsecrets::revealSecret(pin.toString()) : dbsecrets::defaultModemPin());
    parameters->setUser(setting->value(configsettings::Username, QString()).toString());
    parameters->setPassword(dbsecrets::revealSecret(setting->value(configsettings::Password, QString()).toString()));
    return true;
}

bool MachineDatabase::saveApplicationVersion(QString const &version)
{
    SerializedSetting *setting = serializedSetting(machinedb::ApplicationVersion);
    setting->setValue(machinedb::application, version);
    return saveSerializedSetting(setting, -1);
}

// Without a stored version the answer is the text "0", not an empty one.
QString MachineDatabase::loadApplicationVersion()
{
    return serializedSetting(machinedb::ApplicationVersion)
        ->value(machinedb::application, QStringLiteral("0"))
        .toString();
}

bool MachineDatabase::saveTelevendSettings(TelevendSettings const &settings)
{
    SerializedSetting *setting = serializedSetting(machinedb::televendSettings);
    setting->setValue(machinedb::enabled, settings.enabled());
    return saveSerializedSetting(setting, -1);
}

void MachineDatabase::loadTelevendSettings(TelevendSettings &settings)
{
    settings.setEnabled(serializedSetting(machinedb::televendSettings)->value(machinedb::enabled, false).toBool());
}

// Keeps the credentials secret in two places: the factory settings file first, then the record
// with the other values. If the file cannot be written, the method returns before it touches the
// record, so the record never gets a secret the file refused.
bool MachineDatabase::saveNimbexSettings(NimbexSettings const &settings)
{
    QString const secret = settings.credentialsSecret();
    // An empty secret never reaches the factory file, which keeps the one it has; the record below
    // still takes the empty value.
    if (!secret.isEmpty() && path) {
        QString const file = path->machineFactorySettingsFile();
        QSettings factory(file, QSettings::IniFormat);
        // The file is rewritten only for a new or different secret, so a save that just switches
        // the verbose logs leaves it alone.
        if (!factory.contains(machinedb::nimbex_credentialsSecret)
            || factory.value(machinedb::nimbex_credentialsSecret).toString() != secret) {
            // Read before setValue replaces it. An invalid variant records that the key was
            // absent, and the failure branch then removes the key instead of writing an empty one.
            QVariant const previous = factory.value(machinedb::nimbex_credentialsSecret);
            factory.setValue(machinedb::nimbex_credentialsSecret, secret);
            // setValue changes only the copy in memory; sync writes the file, and status tells
            // about that write only after it. The order of sync, status and syncFile therefore
            // matters.
            factory.sync();
            if (factory.status() != QSettings::NoError || !System::syncFile(file)) {
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": Failed to store the credentials secret in" << file;
                // Best effort after the logged failure: the file goes back to the secret it had.
                if (previous.isValid())
                    factory.setValue(machinedb::nimbex_credentialsSecret, previous);
                else
                    factory.remove(machinedb::nimbex_credentialsSecret);
                // Writes the restored state out before returning. Its outcome is not checked, as
                // the save is reported as failed in either case.
                factory.sync();
                return false;
            }
        }
    }
    SerializedSetting *setting = serializedSetting(machinedb::nimbexSettings);
    setting->setValue(machinedb::enabled, settings.enabled());
    setting->setValue(machinedb::credentialsSecret, secret);
    setting->setValue(machinedb::verboseLogsEnabled, settings.verboseLogsEnabled());
    // The identifier the cloud service was given stays across restarts; a record without it reads empty.
    setting->setValue(machinedb::deviceId, settings.deviceId());
    return saveSerializedSetting(setting, -1);
}

// Reads the record alone, not the factory file. When the record has no secret, the settings get an
// empty one, and saving them again leaves the secret in the factory file untouched.
void MachineDatabase::loadNimbexSettings(NimbexSettings &settings)
{
    SerializedSetting *setting = serializedSetting(machinedb::nimbexSettings);
    settings.setEnabled(setting->value(machinedb::enabled, false).toBool());
    settings.setCredentialsSecret(setting->value(machinedb::credentialsSecret, QString()).toString());
    settings.setVerboseLogsEnabled(setting->value(machinedb::verboseLogsEnabled, false).toBool());
    settings.setDeviceId(setting->value(machinedb::deviceId, QString()).toString());
}

// One row of Network_Informations holds both sides. Without a readable row the result is false and
// the manager is left untouched. Otherwise Ethernet and Wi-Fi are checked and handed over
// separately, so a refused side does not stop the other, and the result is true even if both were
// refused.
bool MachineDatabase::loadNetworkSettings(NetworkManager *manager)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!prepareSELECTALLQuery(query, machinedb::Network_Informations) || !query.exec() || !query.first())
        return false;
    // These readers take the row that first() moved to, so they work only after it succeeded. A
    // NULL column reads as an empty text, false or 0.
    auto text = [&query](char const *column) { return query.value(QLatin1String(column)).toString(); };
    auto flag = [&query](char const *column) { return query.value(QLatin1String(column)).toBool(); };
    auto number = [&query](char const *column) { return query.value(QLatin1String(column)).toInt(); };

    // The manager copies what it is given: these temporaries stay ours. A stored value the checks refuse leaves
    // the manager's defaults and the stored row as they are.
    // The hardware settings' Ethernet flag is on for every model of this system.
    NetworkParameters ethernet;
    ethernet.setIsActive(flag(machinedb::is_enabled));
    ethernet.setIsDHCP(flag(machinedb::is_dhcp));
    ethernet.setIpAddress(text(machinedb::ip_adress));
    ethernet.setMaskIpAddress(text(machinedb::mask_ip_adress));
    ethernet.setGatewayIpAddress(text(machinedb::gateway_ip_adress));
    ethernet.setDNSIpAddress(text(machinedb::dns_ip_adress));
    QString const ethernetRefusal = networkcheck::ethernetRefusal(ethernet);
    if (ethernetRefusal.isEmpty()) {
        // Read all the same: off the board the manager applies nothing and says so in its last error.
        std::ignore = manager->setEthernetParameters(&ethernet, false);
    } else {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "Stored Ethernet settings refused:" << ethernetRefusal;
        // saveNetworkSettings asks isSideHeld before it writes a side. Without this mark, the next
        // save would overwrite the refused values in the row with the manager's defaults.
        manager->holdStoredSide(NetworkManager::EthernetSide);
    }

    WifiParameters wifi;
    wifi.setIsActive(flag(machinedb::wifi_is_enabled));
    wifi.setIsDHCP(flag(machinedb::wifi_is_dhcp));
    wifi.setIpAddress(text(machinedb::wifi_ip_address));
    wifi.setMaskIpAddress(text(machinedb::wifi_mask_ip_adress));
    wifi.setGatewayIpAddress(text(machinedb::wifi_gateway_ip_adress));
    wifi.setDNSIpAddress(text(machinedb::wifi_dns_ip_adress));
    wifi.setSSID(text(machinedb::wifi_ssid));
    wifi.setPass(dbsecrets::revealSecret(text(machinedb::wifi_pass)));
    wifi.setUsername(text(machinedb::wifi_username));
    // The row holds the enumerators as plain numbers, and the casts accept whatever number is
    // there. Renumbering these AccessPoint enumerations would change the meaning of rows already
    // stored.
    wifi.setEncryptionMethod(static_cast<AccessPoint::EncryptionMethod>(number(machinedb::wifi_encryption)));
    wifi.setAuthentication(static_cast<AccessPoint::Authentication>(number(machinedb::wifi_authentication)));
    wifi.setInnerAuthentication(static_cast<AccessPoint::InnerAuthentication>(number(machinedb::wifi_inner_auth)));
    QString const wifiRefusal = networkcheck::wifiRefusal(wifi);
    if (wifiRefusal.isEmpty()) {
        // As for Ethernet: read all the same.
        std::ignore = manager->setWifiParameters(&wifi, false);
    } else {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "Stored Wi-Fi settings refused:" << wifiRefusal;
        manager->holdStoredSide(NetworkManager::WifiSide);
    }
    return true;
}

// The sides argument is a bit mask, and only the columns of the chosen sides enter the UPDATE.
// With EthernetSide alone that is six columns; with both sides, neither held, it is eighteen. The
// firewall column is never among them, as saveFirewallSettings writes it.
bool MachineDatabase::saveNetworkSettings(NetworkManager *manager, int sides)
{
    NetworkParameters const *ethernet = manager->ethernetParameters();
    WifiParameters const *wifi = manager->wifiParameters();
    Values values;
    // A side the manager holds keeps its row: the manager has only defaults for it.
    if ((sides & NetworkManager::EthernetSide) && !manager->isSideHeld(NetworkManager::EthernetSide)) {
        values.insert(Values {
            { machinedb::is_enabled, ethernet->isActive() },
            { machinedb::is_dhcp, ethernet->isDHCP() },
            { machinedb::ip_adress, ethernet->ipAddress() },
            { machinedb::mask_ip_adress, ethernet->maskIpAddress() },
            { machinedb::gateway_ip_adress, ethernet->gatewayIpAddress() },
            { machinedb::dns_ip_adress, ethernet->dnsIpAddress() },
        });
    }
    if ((sides & NetworkManager::WifiSide) && !manager->isSideHeld(NetworkManager::WifiSide)) {
        values.insert(Values {
            { machinedb::wifi_is_enabled, wifi->isActive() },
            { machinedb::wifi_is_dhcp, wifi->isDHCP() },
            { machinedb::wifi_ip_address, wifi->ipAddress() },
            { machinedb::wifi_mask_ip_adress, wifi->maskIpAddress() },
            { machinedb::wifi_gateway_ip_adress, wifi->gatewayIpAddress() },
            { machinedb::wifi_dns_ip_adress, wifi->dnsIpAddress() },
            { machinedb::wifi_ssid, wifi->SSID() },
            { machinedb::wifi_pass, dbsecrets::protectSecret(wifi->pass()) },
            { machinedb::wifi_username, wifi->username() },
            { machinedb::wifi_encryption, wifi->encryptionMethod() },
            { machinedb::wifi_authentication, wifi->authentication() },
            { machinedb::wifi_inner_auth, wifi->innerAuthentication() },
        });
    }
    // With no side chosen, or each chosen one held, there is no column to set and no UPDATE to
    // build. That counts as success, and no transaction is opened.
    if (values.isEmpty())
        return true;
    // If prepare or exec fails, commit is not reached and the guard's destructor rolls back. If a
    // transaction is already open on this database, the guard joins it: commit then returns true
    // at once, and the values are stored only when the outer guard commits.
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (prepareUPDATEQuery(query, machinedb::Network_Informations, values) && query.exec() && transaction.commit())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to save OperatorInfo !";
    return false;
}

// Reads the firewall column of the same row that loadNetworkSettings uses, which does not read
// that column itself. False means that no row could be read, not that the switch failed.
bool MachineDatabase::loadFirewallSettings(NetworkManager *manager)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!prepareSELECTALLQuery(query, machinedb::Network_Informations) || !query.exec() || !query.first())
        return false;
    // Read all the same: a switch that fails says so in the manager's last error, and a refused store of the
    // value just read leaves the row as it is.
    std::ignore = manager->enableFirewall(query.value(machinedb::firewall_enabled).toBool());
    return true;
}

// Updates a single column, so the address and Wi-Fi values in the row stay as they are, and a held
// side needs no check here.
bool MachineDatabase::saveFirewallSettings(NetworkManager *manager)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (prepareUPDATEQuery(
            query, machinedb::Network_Informations, { { machinedb::firewall_enabled, manager->firewallIsActive() } })
        && query.exec() && transaction.commit())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to save firewall settings !";
    return false;
}
