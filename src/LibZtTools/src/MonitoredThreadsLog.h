#pragma once

#include "zttools_export.h"

#include <QString>

// Log lines of the thread monitor, written on the global module.
namespace monitored_threads::log {

ZTTOOLS_EXPORT void debug(QString const &text);
ZTTOOLS_EXPORT void info(QString const &text);
ZTTOOLS_EXPORT void warning(QString const &text);

} // namespace monitored_threads::log
