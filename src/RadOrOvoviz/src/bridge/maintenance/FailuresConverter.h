#pragma once

#include "kio/maintenance/Failures.h"
#include "ztbridge_export.h"

class Failure;

namespace bridge {

// A core failure object as the interface describes it.
class ZTBRIDGE_EXPORT FailuresConverter
{
public:
    FailuresConverter() = delete;

    // Name, its text in the current user-interface language, the four flags; the time stays null.
    static kio::maintenance::Failures::FailureInfo coreFailureToKioFailureData(Failure const &failure);
};

} // namespace bridge
