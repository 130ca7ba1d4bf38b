#include "banner/BannerStorage.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "database/Transaction.h"

#include "Log.h"
#include "LogFormatter.h"

namespace core {
namespace banner {
namespace storage {

ConfigurationLoader *currentLoader(char const *caller)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        if (caller)
            LogFormatter(LogLevel::Error).log(Log::Banner) << caller << ": No current configuration";
        return nullptr;
    }
    return configuration->loader();
}

[[nodiscard]] bool deleteRow(ConfigurationLoader *loader, QString const &table, QString const &idColumn, int id)
{
    if (!loader->database())
        return false;
    Transaction transaction(loader->database());
    return loader->deleteEntry(table, { { idColumn, id } }) && transaction.commit();
}

} // namespace storage
} // namespace banner
} // namespace core
