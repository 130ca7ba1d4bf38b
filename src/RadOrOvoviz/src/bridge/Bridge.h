#pragma once

#include "kio/Factories.h"
#include "ztbridge_export.h"

namespace bridge {

// The interface API on top of the core: one concrete factory per namespace.
class ZTBRIDGE_EXPORT Bridge : public kio::Factories
{
public:
    Bridge();
};

} // namespace bridge
