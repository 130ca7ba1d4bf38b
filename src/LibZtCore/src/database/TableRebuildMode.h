#pragma once

#include "ztcore_export.h"

// How a small table is rebuilt while foreign keys are off: through a temporary copy of its rows (the default) or
// renamed aside, as a larger table is. Both store the same schema texts and rows; the tests compare them.
namespace tablerebuild {

ZTCORE_EXPORT void setThroughCopy(bool enabled);

} // namespace tablerebuild
