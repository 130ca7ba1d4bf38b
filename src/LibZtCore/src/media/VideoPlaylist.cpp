#include "media/VideoPlaylist.h"

VideoPlaylist::VideoPlaylist(unsigned typeMask, QObject *parent)
    : QObject(parent)
    , m_typeFlags(int(typeMask))
{
}

QJsonObject VideoPlaylist::formatObjectData(QString const &id, Mode mode, PlaylistType type, bool active)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("mode"), static_cast<int>(mode) },
        { QStringLiteral("type"), static_cast<int>(type) }, { QStringLiteral("isActive"), active } };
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
