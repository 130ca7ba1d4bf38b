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
extern ZTCORE_EXPORT char const *const DefaultBluetoothPinName;

// The 64-bit key of the configuration-group files.
ZTCORE_EXPORT unsigned long long configurationGroupKey();
// The 64-bit key of the machine database file.
ZTCORE_EXPORT unsigned long long machineDatabaseKey();
// The 64-bit key of the enciphered files inside complete backups.
ZTCORE_EXPORT unsigned long long completeBackupKey();
ZTCORE_EXPORT QString defaultSmtpPassword();
ZTCORE_EXPORT QString defaultModemPin();
ZTCORE_EXPORT QString defaultBluetoothPin();

} // namespace dbsecrets
