#pragma once

#include "coreenvironment/CoreEnvironment.h"
#include "ztgui_export.h"

class GuiSettings;

// GUI level of the environment chain.
class ZTGUI_EXPORT GuiEnvironment : public CoreEnvironment
{
    Q_OBJECT

public:
    // The settings object is not owned.
    GuiEnvironment(HardwareEnvironment::MachineModel model, GuiSettings *settings);
    ~GuiEnvironment() override;

    // Scales a base64 image wider or taller than the size down to fit inside it, aspect ratio kept, and
    // replaces it by the base64 of the result as PNG; false when the text was left unchanged.
    bool resizeImage(QByteArray &base64Image, int width, int height) override;
};
