#pragma once

#include "ztstandardplatform_export.h"

namespace ztstandardplatform::envvars {

// Once per process, before any environment exists: loads the launcher's environment file, installs the
// desktop payment save check, settles the platform defaults, exclusive groups and editor visibility, creates
// the debug switches and lists the enabled switches.
ZTSTANDARDPLATFORM_EXPORT void init();

} // namespace ztstandardplatform::envvars
