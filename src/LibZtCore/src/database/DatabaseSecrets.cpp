#include "database/DatabaseSecrets.h"

#include "database/StoredSecret.h"

#include <QByteArray>

namespace {

QString textSetting(char const *name, QString const &defaultValue)
{
    if (qEnvironmentVariableIsSet(name))
        return qEnvironmentVariable(name);
    return defaultValue;
}

// A key written in decimal or with a "0x" prefix in hexadecimal; anything else keeps the default.
unsigned long long keySetting(char const *name, unsigned long long defaultValue)
{
    if (!qEnvironmentVariableIsSet(name))
        return defaultValue;
    bool ok = false;
    unsigned long long const value = qgetenv(name).trimmed().toULongLong(&ok, 0);
    return ok ? value : defaultValue;
}

} // namespace

namespace dbsecrets {

char const *const ConfigurationGroupKeyName = "ZT_CONFIGURATION_GROUP_KEY";
char const *const MachineDatabaseKeyName = "ZT_MACHINE_DATABASE_KEY";
char const *const CompleteBackupKeyName = "ZT_COMPLETE_BACKUP_KEY";
char const *const DefaultSmtpPasswordName = "ZT_DEFAULT_SMTP_PASSWORD";
char const *const DefaultModemPinName = "ZT_DEFAULT_MODEM_PIN";
char const *const InitialModemPinName = "ZT_INITIAL_MODEM_PIN";
char const *const DefaultBluetoothPinName = "ZT_DEFAULT_BLUETOOTH_PIN";

unsigned long long configurationGroupKey() { return keySetting(ConfigurationGroupKeyName, 0x3A7C91E25D0B46F8ULL); }

unsigned long long machineDatabaseKey() { return keySetting(MachineDatabaseKeyName, 0x6E14B8D239AF0C57ULL); }

char const *const StoredSecretKeyName = "ZT_STORED_SECRET_KEY";

// A zero key would leave the cipher without a key: the default then holds.
unsigned long long storedSecretKey()
{
    unsigned long long const key = keySetting(StoredSecretKeyName, 0);
    return key ? key : machineDatabaseKey();
}

// Groups already enciphered travel unchanged inside complete backups: by default the same key reads both.
unsigned long long completeBackupKey() { return keySetting(CompleteBackupKeyName, configurationGroupKey()); }

QString defaultSmtpPassword() { return textSetting(DefaultSmtpPasswordName, QStringLiteral("trelvino")); }

QString defaultModemPin() { return textSetting(DefaultModemPinName, QStringLiteral("4719")); }

QString initialModemPin() { return textSetting(InitialModemPinName, QStringLiteral("4826")); }

QString defaultBluetoothPin() { return textSetting(DefaultBluetoothPinName, QStringLiteral("4719")); }

char const *const DefaultAccessCodeNames[5] = { "ZT_DEFAULT_FACTORY_ACCESS_CODE", "ZT_DEFAULT_TECHNICIAN_ACCESS_CODE",
    "ZT_DEFAULT_DISTRIBUTOR_ACCESS_CODE", "ZT_DEFAULT_FILLER_ACCESS_CODE", "ZT_DEFAULT_USER_ACCESS_CODE" };

QString defaultAccessCode(int userId)
{
    static char const *const defaults[5] = { "4826", "5826", "9147", "6053", "8274" };
    if (userId < 1 || userId > 5)
        return QString();
    return textSetting(DefaultAccessCodeNames[userId - 1], QString::fromLatin1(defaults[userId - 1]));
}

char const *const FreeVendSingleCodeName = "ZT_DEFAULT_FREEVEND_SINGLE_CODE";
char const *const FreeVendCodeName = "ZT_DEFAULT_FREEVEND_CODE";
char const *const DefaultEmailRecipientName = "ZT_DEFAULT_EMAIL_RECIPIENT";

QString freeVendSingleCode() { return textSetting(FreeVendSingleCodeName, QStringLiteral("6137")); }

QString freeVendCode() { return textSetting(FreeVendCodeName, QStringLiteral("5204")); }

QString defaultEmailRecipient() { return textSetting(DefaultEmailRecipientName, QString()); }

char const *const TouchSimulatorPasswordName = "ZT_TOUCH_SIMULATOR_PASSWORD";
char const *const SimulatorScriptsPasswordName = "ZT_SIMULATOR_SCRIPTS_PASSWORD";
char const *const TranslationFilesPasswordName = "ZT_TRANSLATION_FILES_PASSWORD";

QString touchSimulatorPassword() { return textSetting(TouchSimulatorPasswordName, QStringLiteral("vult")); }

QString simulatorScriptsPassword() { return textSetting(SimulatorScriptsPasswordName, QStringLiteral("tulbakim")); }

QString translationFilesPassword() { return textSetting(TranslationFilesPasswordName, QStringLiteral("7316")); }

} // namespace dbsecrets
