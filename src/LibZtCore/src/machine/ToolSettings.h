#pragma once

#include "LogModule.h"
#include "ztcore_export.h"

#include <QString>

// Named settings of the network and modem tools, read from the process environment at each use.
namespace toolsettings {

// A time limit given in whole seconds (1 to 86400), in ms; unset gives the default, an unusable value the
// default and one Warning.
ZTCORE_EXPORT int timeLimitMs(char const *name, int defaultMs, LogModule const &module);
// A host address (IPv4 or IPv6); unset gives the default, anything else the default and one Warning.
ZTCORE_EXPORT QString hostAddress(char const *name, QString const &defaultAddress, LogModule const &module);

} // namespace toolsettings
