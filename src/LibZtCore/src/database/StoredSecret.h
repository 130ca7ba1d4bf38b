#pragma once

#include "ztcore_export.h"

#include <QString>

// The protected form in which the databases store secrets of the settings (keys, passwords, PINs): enciphered
// with an integrity checksum under the key of a named setting, written as Base64 text.
namespace dbsecrets {

// The setting of the key (the process environment variable of that name, in decimal or "0x" hexadecimal);
// by default the machine database's key.
extern ZTCORE_EXPORT char const *const StoredSecretKeyName;
ZTCORE_EXPORT unsigned long long storedSecretKey();

// The text to store for a secret; an empty secret stays empty.
ZTCORE_EXPORT QString protectSecret(QString const &secret);
// The secret of a stored text. A text that does not decipher was stored plainly by an earlier version and is
// the secret itself.
ZTCORE_EXPORT QString revealSecret(QString const &stored);

} // namespace dbsecrets
