#include "GLogs.h"

namespace connectivity {

kio::persistence::Logs *gLogs = nullptr;

} // namespace connectivity
