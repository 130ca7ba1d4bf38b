#pragma once

#include "zthardware_export.h"

#include <QMetaType>
#include <QObject>

// The model's screen: size, the adjustments the technician menu offers and the interface's rotation.
struct ZTHARDWARE_EXPORT DisplaySettings
{
    Q_GADGET
    Q_PROPERTY(int width MEMBER width CONSTANT)
    Q_PROPERTY(int height MEMBER height CONSTANT)
    Q_PROPERTY(int brightnessAdjustment READ brightnessAdjustmentValue CONSTANT)
    Q_PROPERTY(int contrastAdjustment READ contrastAdjustmentValue CONSTANT)

public:
    int width = 0;
    int height = 0;
    bool brightnessAdjustment = false;
    bool contrastAdjustment = false;
    int rotation = 0; // degrees; not published

    int brightnessAdjustmentValue() const { return brightnessAdjustment ? 1 : 0; }
    int contrastAdjustmentValue() const { return contrastAdjustment ? 1 : 0; }
};

Q_DECLARE_METATYPE(DisplaySettings)
