#pragma once

#include "evadts/BaseEvadtsCustomizationSettings.h"
#include "ztcore_export.h"

// The EVA-DTS customisation of a configuration.
class ZTCORE_EXPORT EvadtsCustomizationSettings : public BaseEvadtsCustomizationSettings
{
    Q_OBJECT

public:
    using BaseEvadtsCustomizationSettings::BaseEvadtsCustomizationSettings;
};
