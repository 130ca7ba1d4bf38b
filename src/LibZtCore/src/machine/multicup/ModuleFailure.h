#pragma once

#include "machine/Failure.h"

namespace multicup {

// The multi-cup module's own failure; its details text is the failure's until the module reports its own.
class ZTCORE_EXPORT ModuleFailure : public Failure
{
    Q_OBJECT

public:
    using Failure::Failure;
};

} // namespace multicup
