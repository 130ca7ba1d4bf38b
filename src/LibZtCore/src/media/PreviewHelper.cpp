#include "media/PreviewHelper.h"

PreviewHelper::PreviewHelper(QObject *parent)
    : QObject(parent)
{
}

PreviewHelper::~PreviewHelper() = default;

// Stand-in: the media information is read by the media services.
void PreviewHelper::updatePreviewInfos(QString filePath) { Q_UNUSED(filePath) }

void PreviewHelper::generateVideoThumbnail(QString filePath) { Q_UNUSED(filePath) }
