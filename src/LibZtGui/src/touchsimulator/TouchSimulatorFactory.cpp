#include "touchsimulator/TouchSimulatorFactory.h"

#include "touchsimulator/EventRecorder.h"
#include "touchsimulator/EventSimulator.h"

namespace gui {

std::unique_ptr<core::AbstractEventPlayer> TouchSimulatorFactory::getEventPlayer()
{
#if defined(PLATFORM_BOARD) && defined(OS_LINUX)
    return std::make_unique<EventSimulator>();
#else
    return nullptr;
#endif
}

std::unique_ptr<core::AbstractEventRecorder> TouchSimulatorFactory::getEventRecorder()
{
#if defined(PLATFORM_BOARD) && defined(OS_LINUX)
    return std::make_unique<EventRecorder>();
#else
    return nullptr;
#endif
}

} // namespace gui
