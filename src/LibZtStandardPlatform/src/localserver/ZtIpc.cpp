#include "ZtIpc.h"

namespace ZtIpc {

char const applicationLocalServer[] = "ZtPlatformApplication";
char const messageSeparator = '\n';

} // namespace ZtIpc
