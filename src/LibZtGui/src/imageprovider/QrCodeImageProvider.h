#pragma once

#include "ztgui_export.h"

#include <QImage>
#include <QQuickImageProvider>

// Serves the QR code of the id's text; "<text>?inverted" draws it with light modules dark.
class ZTGUI_EXPORT QrCodeImageProvider : public QQuickImageProvider
{
public:
    QrCodeImageProvider();

    // Scaled to the requested size, aspect ratio kept, when both its sides are 0 or more.
    QImage requestImage(QString const &id, QSize *size, QSize const &requestedSize) override;

    // One pixel per module with a quiet zone of four, dark modules black and light ones white (swapped when
    // inverted). An empty text gives one light pixel; a text that cannot be encoded a null image.
    static QImage generateImage(QString const &text, bool inverted);
};
