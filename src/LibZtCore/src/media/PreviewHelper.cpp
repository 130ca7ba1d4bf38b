/*
 * Fills the preview properties from the media information PlaylistMedia reads for a file, and
 * passes thumbnail requests on to the same class.
 */
#include "media/PreviewHelper.h"

#include "media/PlaylistMedia.h"

PreviewHelper::PreviewHelper(QObject *parent)
    : QObject(parent)
{
}

PreviewHelper::~PreviewHelper() = default;

bool PreviewHelper::updatePreviewInfos(QString const &filePath)
{
    PlaylistMedia::MediaInformation const information = PlaylistMedia::readMediaInformation(filePath);
    m_name = information.fileName;
    m_filePath = information.fileUrl;
    m_width = information.width;
    m_height = information.height;
    m_duration = information.durationText;
    m_size = information.sizeKb;
    // One signal serves all six properties, so it goes out after the last field is stored.
    emit videoChanged();
    return true;
}

QString PreviewHelper::generateVideoThumbnail(QString const &filePath)
{
    return PlaylistMedia::generateVideoThumbnail(filePath);
}
