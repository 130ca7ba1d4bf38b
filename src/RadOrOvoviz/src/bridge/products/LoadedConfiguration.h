#pragma once

#include "bridge/utils/Reports.h"
#include "ztbridge_export.h"

class Configuration;

namespace bridge {
namespace products {

// The refusal is the accessors' common one.
using utils::loadedConfiguration;
// The warning of an operation the bridge does not implement.
ZTBRIDGE_EXPORT void warnNotImplemented(char const *signature);

} // namespace products
} // namespace bridge
