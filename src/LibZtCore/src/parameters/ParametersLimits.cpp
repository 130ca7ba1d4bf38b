#include "parameters/ParametersLimits.h"

namespace Parameters {

ParametersLimits *ParametersLimits::instance()
{
    static ParametersLimits limits;
    return &limits;
}

} // namespace Parameters
