#pragma once

#include "ztgui_export.h"

#include <QQuickImageProvider>

// The pictures of the GUI customisation, for image sources under "image://customizations/".
class ZTGUI_EXPORT GuiCustomizationImageProvider : public QQuickImageProvider
{
public:
    GuiCustomizationImageProvider();
};
