#pragma once

#include "coreenvironment/AbstractEventPlayer.h"
#include "coreenvironment/AbstractEventRecorder.h"
#include "ztgui_export.h"

#include <memory>

namespace gui {

// Touch event player and recorder of the GUI environment. Both exist only on Linux with the touch-simulator
// switch on (it needs a restart); otherwise each operation returns an empty pointer.
class ZTGUI_EXPORT TouchSimulatorFactory
{
public:
    static std::unique_ptr<core::AbstractEventPlayer> getEventPlayer();
    static std::unique_ptr<core::AbstractEventRecorder> getEventRecorder();
};

} // namespace gui
