#pragma once

#include "zthardware_export.h"

// Process-wide access to the system's audio volume. This platform cannot set or read it.
class ZTHARDWARE_EXPORT SpeakerController
{
public:
    static SpeakerController *instance();

    void applyVolume(int volume);
    long readVolume();

private:
    SpeakerController() = default;
};
