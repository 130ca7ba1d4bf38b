#include "SecoB40/SecoHardwareController.h"

#include "ZtAssert.h"

SecoHardwareController::SecoHardwareController(
    QString const &brightnessFile, QString const &maxBrightnessFile, QObject *parent)
    : AbstractHardwareController(brightnessFile, maxBrightnessFile, parent)
{
}

int SecoHardwareController::calculateFinalBrightness(int percent) const
{
    int const finalValue = (100 - percent) * (maxBrightness() - 1) / 100;
    if (finalValue < 0)
        printAssertMsg("finalValue >= 0", "Final value must be larger than 0", __FILE__, __LINE__);
    if (finalValue > 63)
        printAssertMsg("finalValue <= 63", "Final value must be smaller than 63", __FILE__, __LINE__);
    return finalValue;
}
