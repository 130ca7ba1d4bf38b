/*
 * Logs a warning in the global category, naming the operation by the signature passed in.
 */
#include "bridge/products/LoadedConfiguration.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace products {

void warnNotImplemented(char const *signature)
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "is not implemented.";
}

} // namespace products
} // namespace bridge
