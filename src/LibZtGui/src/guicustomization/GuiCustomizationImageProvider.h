#pragma once

#include "ztgui_export.h"

#include <QQuickImageProvider>

// The pictures of the GUI customisation, for image sources under "image://customizations/": those of its current
// file, from the index its last load made (the file itself when it changed since). May run on the engine's loader
// thread.
class ZTGUI_EXPORT GuiCustomizationImageProvider : public QQuickImageProvider
{
public:
    GuiCustomizationImageProvider();

    QPixmap requestPixmap(QString const &id, QSize *size, QSize const &requestedSize) override;
};
