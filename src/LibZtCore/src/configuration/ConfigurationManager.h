#pragma once

#include "ztcore_export.h"

#include <QString>

// The configuration manager's deciphering of configuration-group files.
class ZTCORE_EXPORT ConfigurationManager
{
public:
    // Deciphers an enciphered group file into a plain SQLite file under the configuration-group key.
    static bool decryptConfigurationGroup(QString const &encipheredFile, QString const &plainFile);
};
