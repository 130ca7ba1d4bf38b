// The stored service settings of MachineDatabase: e-mail, modem, network, firewall, telemetry and cloud.
#include "database/MachineDatabase.h"

#include "configuration/NimbexSettings.h"
#include "configuration/SerializedSetting.h"
#include "configuration/TelevendSettings.h"
#include "database/DatabaseSecrets.h"
#include "database/Transaction.h"
#include "network/EmailGeneralSettings.h"
#include "network/ModemParameters.h"
#include "network/NetworkManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"

#include <QSettings>

#include <memory>

namespace {

QString const NetworkInformations = QStringLiteral("Network_Informations");
QString const EmailModule = QStringLiteral("emailGlobalSettings");
QString const ModemModule = QStringLiteral("ModemSettings");
QString const VersionModule = QStringLiteral("ApplicationVersion");
QString const TelevendModule = QStringLiteral("televendSettings");
QString const NimbexModule = QStringLiteral("nimbexSettings");
QString const NimbexSecretKey = QStringLiteral("nimbex_credentialsSecret");

} // namespace

bool MachineDatabase::saveEmailSettings(EmailGeneralSettings *settings)
{
    SerializedSetting *setting = serializedSetting(EmailModule);
    setting->setValue(QStringLiteral("senderAddress"), settings->senderAddress());
    setting->setValue(QStringLiteral("smtpAddr"), settings->smtpAddress());
    setting->setValue(QStringLiteral("smtpPort"), settings->smtpPort());
    setting->setValue(QStringLiteral("isAuthRequest"), settings->isAuthRequested());
    setting->setValue(QStringLiteral("smtpUser"), settings->smtpUser());
    setting->setValue(QStringLiteral("smtpPassword"), settings->smtpPassword());
    setting->setValue(QStringLiteral("isSmtpSecure"), settings->isSMTPSecure());
    return saveSerializedSetting(setting, -1);
}

bool MachineDatabase::loadEmailSettings(EmailGeneralSettings *settings)
{
    SerializedSetting *setting = serializedSetting(EmailModule);
    settings->setSenderAddress(
        setting->value(QStringLiteral("senderAddress"), QStringLiteral("Sender Name")).toString());
    settings->setSmtpAddress(setting->value(QStringLiteral("smtpAddr"), QStringLiteral("smtp.example.com")).toString());
    settings->setSmtpPort(setting->value(QStringLiteral("smtpPort"), 25).toInt());
    settings->setIsAuthRequested(setting->value(QStringLiteral("isAuthRequest"), false).toBool());
    settings->setSmtpUser(setting->value(QStringLiteral("smtpUser"), QStringLiteral("user@example.com")).toString());
    settings->setSmtpPassword(
        setting->value(QStringLiteral("smtpPassword"), dbsecrets::defaultSmtpPassword()).toString());
    settings->setIsSMTPSecure(setting->value(QStringLiteral("isSmtpSecure"), false).toBool());
    return true;
}

bool MachineDatabase::saveModemSettings(ModemParameters *parameters)
{
    SerializedSetting *setting = serializedSetting(ModemModule);
    setting->setValue(QStringLiteral("PIN"), parameters->pin());
    setting->setValue(QStringLiteral("Username"), parameters->user());
    setting->setValue(QStringLiteral("Password"), parameters->password());
    return saveSerializedSetting(setting, -1);
}

bool MachineDatabase::loadModemSettings(ModemParameters *parameters)
{
    SerializedSetting *setting = serializedSetting(ModemModule);
    parameters->setPin(setting->value(QStringLiteral("PIN"), dbsecrets::defaultModemPin()).toString());
    parameters->setUser(setting->value(QStringLiteral("Username"), QString()).toString());
    parameters->setPassword(setting->value(QStringLiteral("Password"), QString()).toString());
    return true;
}

bool MachineDatabase::saveApplicationVersion(QString const &version)
{
    SerializedSetting *setting = serializedSetting(VersionModule);
    setting->setValue(QStringLiteral("application"), version);
    return saveSerializedSetting(setting, -1);
}

QString MachineDatabase::loadApplicationVersion()
{
    return serializedSetting(VersionModule)->value(QStringLiteral("application"), QStringLiteral("0")).toString();
}

bool MachineDatabase::saveTelevendSettings(TelevendSettings const &settings)
{
    SerializedSetting *setting = serializedSetting(TelevendModule);
    setting->setValue(QStringLiteral("enabled"), settings.enabled());
    return saveSerializedSetting(setting, -1);
}

void MachineDatabase::loadTelevendSettings(TelevendSettings &settings)
{
    settings.setEnabled(serializedSetting(TelevendModule)->value(QStringLiteral("enabled"), false).toBool());
}

bool MachineDatabase::saveNimbexSettings(NimbexSettings const &settings)
{
    QString const secret = settings.credentialsSecret();
    if (!secret.isEmpty() && path) {
        QString const file = path->machineFactorySettingsFile();
        QSettings factory(file, QSettings::IniFormat);
        if (!factory.contains(NimbexSecretKey) || factory.value(NimbexSecretKey).toString() != secret) {
            factory.setValue(NimbexSecretKey, secret);
            factory.sync();
            System::syncFile(file);
        }
    }
    SerializedSetting *setting = serializedSetting(NimbexModule);
    setting->setValue(QStringLiteral("enabled"), settings.enabled());
    setting->setValue(QStringLiteral("credentialsSecret"), secret);
    setting->setValue(QStringLiteral("verboseLogsEnabled"), settings.verboseLogsEnabled());
    return saveSerializedSetting(setting, -1);
}

void MachineDatabase::loadNimbexSettings(NimbexSettings &settings)
{
    SerializedSetting *setting = serializedSetting(NimbexModule);
    settings.setEnabled(setting->value(QStringLiteral("enabled"), false).toBool());
    settings.setCredentialsSecret(setting->value(QStringLiteral("credentialsSecret"), QString()).toString());
    settings.setVerboseLogsEnabled(setting->value(QStringLiteral("verboseLogsEnabled"), false).toBool());
}

bool MachineDatabase::loadNetworkSettings(NetworkManager *manager)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!prepareSELECTALLQuery(query, NetworkInformations) || !query.exec() || !query.first())
        return false;
    auto text = [&query](char const *column) { return query.value(QLatin1String(column)).toString(); };
    auto flag = [&query](char const *column) { return query.value(QLatin1String(column)).toBool(); };
    auto number = [&query](char const *column) { return query.value(QLatin1String(column)).toInt(); };

    // The hardware settings' Ethernet flag is on for every model of this system.
    auto ethernet = std::make_unique<NetworkParameters>(nullptr);
    ethernet->setIsActive(flag("is_enabled"));
    ethernet->setIsDHCP(flag("is_dhcp"));
    ethernet->setIpAddress(text("ip_adress"));
    ethernet->setMaskIpAddress(text("mask_ip_adress"));
    ethernet->setGatewayIpAddress(text("gateway_ip_adress"));
    ethernet->setDNSIpAddress(text("dns_ip_adress"));
    manager->setEthernetParameters(ethernet.release(), false);

    auto wifi = std::make_unique<WifiParameters>(nullptr);
    wifi->setIsActive(flag("wifi_is_enabled"));
    wifi->setIsDHCP(flag("wifi_is_dhcp"));
    wifi->setIpAddress(text("wifi_ip_address"));
    wifi->setMaskIpAddress(text("wifi_mask_ip_adress"));
    wifi->setGatewayIpAddress(text("wifi_gateway_ip_adress"));
    wifi->setDNSIpAddress(text("wifi_dns_ip_adress"));
    wifi->setSSID(text("wifi_ssid"));
    wifi->setPass(text("wifi_pass"));
    wifi->setUsername(text("wifi_username"));
    wifi->setEncryptionMethod(number("wifi_encryption"));
    wifi->setAuthentication(number("wifi_authentication"));
    wifi->setInnerAuthentication(number("wifi_inner_auth"));
    manager->setWifiParameters(wifi.release(), false);
    return true;
}

bool MachineDatabase::saveNetworkSettings(NetworkManager *manager)
{
    NetworkParameters const *ethernet = manager->ethernetParameters();
    WifiParameters const *wifi = manager->wifiParameters();
    Values const values = {
        { QStringLiteral("is_enabled"), ethernet->isActive() },
        { QStringLiteral("is_dhcp"), ethernet->isDHCP() },
        { QStringLiteral("ip_adress"), ethernet->ipAddress() },
        { QStringLiteral("mask_ip_adress"), ethernet->maskIpAddress() },
        { QStringLiteral("gateway_ip_adress"), ethernet->gatewayIpAddress() },
        { QStringLiteral("dns_ip_adress"), ethernet->dnsIpAddress() },
        { QStringLiteral("wifi_is_enabled"), wifi->isActive() },
        { QStringLiteral("wifi_is_dhcp"), wifi->isDHCP() },
        { QStringLiteral("wifi_ip_address"), wifi->ipAddress() },
        { QStringLiteral("wifi_mask_ip_adress"), wifi->maskIpAddress() },
        { QStringLiteral("wifi_gateway_ip_adress"), wifi->gatewayIpAddress() },
        { QStringLiteral("wifi_dns_ip_adress"), wifi->dnsIpAddress() },
        { QStringLiteral("wifi_ssid"), wifi->SSID() },
        { QStringLiteral("wifi_pass"), wifi->pass() },
        { QStringLiteral("wifi_username"), wifi->username() },
        { QStringLiteral("wifi_encryption"), wifi->encryptionMethod() },
        { QStringLiteral("wifi_authentication"), wifi->authentication() },
        { QStringLiteral("wifi_inner_auth"), wifi->innerAuthentication() },
    };
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (prepareUPDATEQuery(query, NetworkInformations, values) && query.exec() && transaction.commit())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to save network settings !";
    return false;
}

bool MachineDatabase::loadFirewallSettings(NetworkManager *manager)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!prepareSELECTALLQuery(query, NetworkInformations) || !query.exec() || !query.first())
        return false;
    manager->enableFirewall(query.value(QStringLiteral("firewall_enabled")).toBool());
    return true;
}

bool MachineDatabase::saveFirewallSettings(NetworkManager *manager)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (prepareUPDATEQuery(
            query, NetworkInformations, { { QStringLiteral("firewall_enabled"), manager->firewallIsActive() } })
        && query.exec() && transaction.commit())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to save firewall settings !";
    return false;
}
