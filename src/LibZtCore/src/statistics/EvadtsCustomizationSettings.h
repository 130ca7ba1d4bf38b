#pragma once

#include "evadts/BaseEvadtsCustomizationSettings.h"
#include "ztcore_export.h"

// The EVA-DTS customisation of a configuration, offering the modes that the machine model's settings make
// available.
class ZTCORE_EXPORT EvadtsCustomizationSettings : public BaseEvadtsCustomizationSettings
{
    Q_OBJECT

public:
    explicit EvadtsCustomizationSettings(QObject *parent = nullptr);

    // Replaces the available modes by those the model settings mark available, in ascending mode order, each
    // once; an id that is no mode is left out with a warning.
    void loadModeAvailabilityMap();
};
