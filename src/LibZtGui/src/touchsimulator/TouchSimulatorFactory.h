#pragma once

#include "touchsimulator/EventRecorder.h"
#include "ztgui_export.h"

#include <memory>

namespace gui {

// Touch event player and recorder of the GUI environment; this system has neither.
class ZTGUI_EXPORT TouchSimulatorFactory
{
public:
    static std::unique_ptr<EventPlayer> getEventPlayer();
    static std::unique_ptr<EventRecorder> getEventRecorder();
};

} // namespace gui
