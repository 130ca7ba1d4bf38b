#include "Tamber/HardwareControllerTamber.h"

#include "SpeakerController.h"
#include "ZtAssert.h"

HardwareControllerTamber::HardwareControllerTamber(
    QString const &brightnessFile, QString const &maxBrightnessFile, QObject *parent)
    : AbstractHardwareController(brightnessFile, maxBrightnessFile, parent)
{
}

int HardwareControllerTamber::calculateFinalBrightness(int percent) const
{
    int const finalValue = percent * maxBrightness() / 100;
    if (finalValue < 0)
        printAssertMsg("finalValue >= 0", "Final value must be larger than 0", __FILE__, __LINE__);
    if (finalValue > maxBrightness())
        printAssertMsg(
            "finalValue <= m_maxBrightness", "Final value must be smaller than maxBrightness", __FILE__, __LINE__);
    return finalValue;
}

bool HardwareControllerTamber::setContrast(int) { return true; }

bool HardwareControllerTamber::setSpeakerVolume(int) { return true; }

int HardwareControllerTamber::speakerVolume() const { return int(SpeakerController::instance()->readVolume()); }

std::pair<int, int> HardwareControllerTamber::speakerVolumeScale() const { return { 0, 100 }; }
