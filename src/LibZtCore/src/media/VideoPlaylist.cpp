#include "media/VideoPlaylist.h"

VideoPlaylist::VideoPlaylist(unsigned typeMask, QObject *parent)
    : QObject(parent)
    , m_typeFlags(int(typeMask))
{
}

void VideoPlaylist::setDbId(int id)
{
    if (m_dbId == id)
        return;
    m_dbId = id;
    emit dbIdChanged();
}

void VideoPlaylist::setName(QString const &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void VideoPlaylist::setTypeFlags(int flags)
{
    if (m_typeFlags == flags)
        return;
    m_typeFlags = flags;
    emit typeFlagsChanged();
}

void VideoPlaylist::onMediaChanged()
{
    if (!m_loading)
        m_orbixId.clear();
    emit mediaChanged();
}

void VideoPlaylist::addMedia(PlaylistMedia *media)
{
    if (!media)
        return;
    m_media.append(media);
    connect(media, &PlaylistMedia::showingTimeChanged, this, &VideoPlaylist::onMediaChanged, Qt::UniqueConnection);
    onMediaChanged();
}

void VideoPlaylist::deleteMedia(PlaylistMedia *media)
{
    if (!media || !m_media.removeOne(media))
        return;
    disconnect(media, nullptr, this, nullptr);
    if (!m_removedMedia.contains(media))
        m_removedMedia.append(media);
    onMediaChanged();
}
