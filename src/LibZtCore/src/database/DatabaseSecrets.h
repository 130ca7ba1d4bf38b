#pragma once

#include "ztcore_export.h"

#include <QString>

// Secrets that have a built-in default: each is a named setting that the process environment
// variable of the same name overrides. Their values are never logged.
namespace dbsecrets {

extern ZTCORE_EXPORT char const *const ConfigurationGroupKeyName;
extern ZTCORE_EXPORT char const *const MachineDatabaseKeyName;
extern ZTCORE_EXPORT char const *const CompleteBackupKeyName;
extern ZTCORE_EXPORT char const *const DefaultSmtpPasswordName;
extern ZTCORE_EXPORT char const *const DefaultModemPinName;
extern ZTCORE_EXPORT char const *const InitialModemPinName;
extern ZTCORE_EXPORT char const *const DefaultBluetoothPinName;
// The default access codes of the five technician-menu users, by user id 1 to 5.
extern ZTCORE_EXPORT char const *const DefaultAccessCodeNames[5];

// The 64-bit key of the configuration-group files.
ZTCORE_EXPORT unsigned long long configurationGroupKey();
// The 64-bit key of the machine database file.
ZTCORE_EXPORT unsigned long long machineDatabaseKey();
// The 64-bit key of the enciphered files inside complete backups.
ZTCORE_EXPORT unsigned long long completeBackupKey();
ZTCORE_EXPORT QString defaultSmtpPassword();
ZTCORE_EXPORT QString defaultModemPin();
// The SIM PIN a new modem setting holds before the machine database is read.
ZTCORE_EXPORT QString initialModemPin();
ZTCORE_EXPORT QString defaultBluetoothPin();
// The default access code of a technician-menu user (ids 1 to 5); empty for any other id.
ZTCORE_EXPORT QString defaultAccessCode(int userId);

extern ZTCORE_EXPORT char const *const FreeVendSingleCodeName;
extern ZTCORE_EXPORT char const *const FreeVendCodeName;
extern ZTCORE_EXPORT char const *const DefaultEmailRecipientName;
// The free-vend codes that the upgrade to 1.18 writes into the payment settings.
ZTCORE_EXPORT QString freeVendSingleCode();
ZTCORE_EXPORT QString freeVendCode();
// The recipient of the default e-mail settings that the upgrade to 1.20 writes; empty by default.
ZTCORE_EXPORT QString defaultEmailRecipient();

extern ZTCORE_EXPORT char const *const TouchSimulatorPasswordName;
extern ZTCORE_EXPORT char const *const SimulatorScriptsPasswordName;
extern ZTCORE_EXPORT char const *const TranslationFilesPasswordName;
// The page passwords of the technician menu's finger-simulator page, its script import/export page and the
// translation-file page.
ZTCORE_EXPORT QString touchSimulatorPassword();
ZTCORE_EXPORT QString simulatorScriptsPassword();
ZTCORE_EXPORT QString translationFilesPassword();

} // namespace dbsecrets
