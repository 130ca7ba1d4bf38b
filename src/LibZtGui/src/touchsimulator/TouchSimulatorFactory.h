#pragma once

#include "coreenvironment/AbstractEventPlayer.h"
#include "coreenvironment/AbstractEventRecorder.h"
#include "ztgui_export.h"

#include <memory>

namespace gui {

// Touch event player and recorder of the GUI environment. Both exist on the Linux board only; on the desktop
// each operation returns an empty pointer.
class ZTGUI_EXPORT TouchSimulatorFactory
{
public:
    static std::unique_ptr<core::AbstractEventPlayer> getEventPlayer();
    static std::unique_ptr<core::AbstractEventRecorder> getEventRecorder();
};

} // namespace gui
