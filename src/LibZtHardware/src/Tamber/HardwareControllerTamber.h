#pragma once

#include "AbstractHardwareController.h"
#include "zthardware_export.h"

// Controller of the Tamber model's board: a direct backlight, no contrast, the system's speaker volume.
class ZTHARDWARE_EXPORT HardwareControllerTamber : public AbstractHardwareController
{
    Q_OBJECT

public:
    HardwareControllerTamber(
        QString const &brightnessFile, QString const &maxBrightnessFile, QObject *parent = nullptr);

    int calculateFinalBrightness(int percent) const override;
    bool setContrast(int contrast) override;
    bool setSpeakerVolume(int volume) override;
    int speakerVolume() const override;
    std::pair<int, int> speakerVolumeScale() const override;
};
