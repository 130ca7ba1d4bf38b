#pragma once

#include "ztconnectivity_export.h"

namespace kio {
namespace persistence {
class Logs;
} // namespace persistence
} // namespace kio

namespace connectivity {

// The log accessor every line of the library goes through; filled by Environment, never destroyed.
ZTCONNECTIVITY_EXPORT extern kio::persistence::Logs *gLogs;

} // namespace connectivity
