#include "touchsimulator/TouchSimulatorFactory.h"

#include "envvar/EnvVars.h"
#include "touchsimulator/EventRecorder.h"
#include "touchsimulator/EventSimulator.h"

namespace gui {

namespace touchsimulatorfactory {

bool enabled()
{
#if defined(OS_LINUX)
    return zttools::envvar::EnvVars::TouchSimulator();
#else
    return false;
#endif
}

} // namespace touchsimulatorfactory

std::unique_ptr<core::AbstractEventPlayer> TouchSimulatorFactory::getEventPlayer()
{
    if (!touchsimulatorfactory::enabled())
        return nullptr;
    return std::make_unique<EventSimulator>();
}

std::unique_ptr<core::AbstractEventRecorder> TouchSimulatorFactory::getEventRecorder()
{
    if (!touchsimulatorfactory::enabled())
        return nullptr;
    return std::make_unique<EventRecorder>();
}

} // namespace gui
