#pragma once

#include "AbstractHardwareController.h"
#include "zthardware_export.h"

// Controller of the SECO B40 computer board, whose backlight is inverted (0 is the brightest level).
class ZTHARDWARE_EXPORT SecoHardwareController : public AbstractHardwareController
{
    Q_OBJECT

public:
    SecoHardwareController(QString const &brightnessFile, QString const &maxBrightnessFile, QObject *parent = nullptr);

    int calculateFinalBrightness(int percent) const override;
};
