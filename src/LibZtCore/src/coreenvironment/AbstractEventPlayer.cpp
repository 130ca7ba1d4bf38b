#include "coreenvironment/AbstractEventPlayer.h"

namespace core {

// Out of line, so that the class has one home for its vtable.
AbstractEventPlayer::~AbstractEventPlayer() = default;

} // namespace core
