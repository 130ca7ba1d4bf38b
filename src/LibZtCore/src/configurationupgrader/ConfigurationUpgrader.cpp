#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configurationupgrader/ConfigurationSchema.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {

char const *const UpgradeSignature = "bool ConfigurationUpgrader::upgradeDatabase(ZtSqlQuery&, int)";

} // namespace

bool ConfigurationUpgrader::upgradeDatabase(ZtSqlQuery &, int version)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << UpgradeSignature << "Entering upgradeDatabase";
    if (version >= ConfigurationSchema::Version)
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database)
        << UpgradeSignature << ": Cannot upgrade a configuration group of version" << version << "to"
        << ConfigurationSchema::Version << ": no upgrade step exists for it";
    return false;
}
