#include "configuration/ConfigurationManager.h"

#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"

bool ConfigurationManager::decryptConfigurationGroup(QString const &encipheredFile, QString const &plainFile)
{
    return AbstractPhysicalDatabase::decipherFile(encipheredFile, plainFile, dbsecrets::configurationGroupKey());
}
