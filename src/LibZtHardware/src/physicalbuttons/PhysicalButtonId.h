#pragma once

#include <QMetaType>

// The machine's physical push-buttons.
enum PhysicalButtonId : int
{
    BUTTON_NONE = 0,
    BUTTON_VOLUME_DOWN = 1,
    BUTTON_VOLUME_UP = 2,
    BUTTON_ON_OFF = 3
};

Q_DECLARE_METATYPE(PhysicalButtonId)
