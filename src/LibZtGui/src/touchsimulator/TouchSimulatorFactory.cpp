#include "touchsimulator/TouchSimulatorFactory.h"

namespace gui {

std::unique_ptr<EventPlayer> TouchSimulatorFactory::getEventPlayer() { return nullptr; }

std::unique_ptr<EventRecorder> TouchSimulatorFactory::getEventRecorder() { return nullptr; }

} // namespace gui
