#pragma once

#include "machine/Failure.h"

namespace multicup {

// The multi-cup module's own failure: its details decode the module's error code (component × 100 + error).
class ZTCORE_EXPORT ModuleFailure : public Failure
{
    Q_OBJECT

public:
    using Failure::Failure;

    // "2.21 (Cup Holder Motor error)"; "Unknown multicup failure: <code>" for a component or error not known.
    QString detailsStr(int value) const override;
};

} // namespace multicup
