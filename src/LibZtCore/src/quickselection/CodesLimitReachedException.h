#pragma once

#include "ztcore_export.h"

#include <exception>

namespace quickselection {

// A change would need more quick-selection codes than the limit allows; nothing was changed.
class ZTCORE_EXPORT CodesLimitReachedException : public std::exception
{
public:
    char const *what() const noexcept override { return "QuickSelection Codes Limit Reached!"; }
};

} // namespace quickselection
