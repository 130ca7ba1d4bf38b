#include "coreenvironment/AbstractEventRecorder.h"

namespace core {

// Out of line, so that the class has one home for its vtable.
AbstractEventRecorder::~AbstractEventRecorder() = default;

} // namespace core
