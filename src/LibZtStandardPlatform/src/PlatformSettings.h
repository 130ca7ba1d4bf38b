#pragma once

#include "settings/GuiSettings.h"
#include "ztstandardplatform_export.h"

// Platform level of the settings chain; the model's settings class derives from it.
class ZTSTANDARDPLATFORM_EXPORT PlatformSettings : public GuiSettings
{
    Q_OBJECT

public:
    PlatformSettings();
    ~PlatformSettings() override;
};
