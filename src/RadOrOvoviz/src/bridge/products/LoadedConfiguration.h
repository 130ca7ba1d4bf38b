#pragma once

#include "ztbridge_export.h"

class Configuration;

namespace bridge {
namespace products {

// The loaded configuration; without one, a warning made of the signature and null.
ZTBRIDGE_EXPORT Configuration *loadedConfiguration(char const *signature);
// The warning of an operation the bridge does not implement.
ZTBRIDGE_EXPORT void warnNotImplemented(char const *signature);

} // namespace products
} // namespace bridge
