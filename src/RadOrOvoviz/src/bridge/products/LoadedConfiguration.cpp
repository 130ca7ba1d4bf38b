#include "bridge/products/LoadedConfiguration.h"

#include "Log.h"
#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"

namespace bridge {
namespace products {

Configuration *loadedConfiguration(char const *signature)
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << signature << "Configuration is not loaded. Operation canceled.";
    return configuration;
}

void warnNotImplemented(char const *signature)
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "is not implemented.";
}

} // namespace products
} // namespace bridge
