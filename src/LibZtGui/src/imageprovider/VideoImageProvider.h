#pragma once

#include "ztgui_export.h"

#include <QQuickImageProvider>

// Serves the PNG preview stored beside a video: the id is the video's path under the resources folder.
class ZTGUI_EXPORT VideoImageProvider : public QQuickImageProvider
{
public:
    VideoImageProvider();

    // A null pixmap when the preview does not decode; a transparent 160 x 80 pixmap when it is missing or
    // the id leaves the resources folder.
    QPixmap requestPixmap(QString const &id, QSize *size, QSize const &requestedSize) override;
};
