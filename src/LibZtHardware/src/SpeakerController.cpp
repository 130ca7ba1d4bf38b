#include "SpeakerController.h"

#include "LogFormatter.h"

SpeakerController *SpeakerController::instance()
{
    static SpeakerController controller;
    return &controller;
}

void SpeakerController::applyVolume(int)
{
    LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << "Operation not supported on this platform!";
}

long SpeakerController::readVolume()
{
    LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << "Operation not supported on this platform!";
    return 0;
}
