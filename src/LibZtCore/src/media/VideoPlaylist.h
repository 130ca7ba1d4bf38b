#pragma once

#include "media/PlaylistMedia.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

// A video playlist of the configuration: its id, its media and the roles it plays.
class ZTCORE_EXPORT VideoPlaylist : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(int typeFlags READ typeFlags NOTIFY typeFlagsChanged)
    Q_PROPERTY(int mediaCount READ mediaCount NOTIFY mediaChanged)

public:
    enum PlaylistType
    {
        None = 0,
        Screensaver = 2,
        Dispensing = 4,
        BreakingNewsP1 = 8,
        BreakingNewsP2 = 16,
        BreakingNewsP3 = 32,
        HomePage = 64,
        DisabilityUI = 128
    };
    Q_ENUM(PlaylistType)

    explicit VideoPlaylist(int id = -1, QObject *parent = nullptr)
        : QObject(parent)
        , m_dbId(id)
    {
    }

    int dbId() const { return m_dbId; }
    void setDbId(int id)
    {
        if (m_dbId == id)
            return;
        m_dbId = id;
        emit dbIdChanged();
    }
    int typeFlags() const { return m_typeFlags; }
    bool hasTypeFlag(PlaylistType type) const { return (m_typeFlags & type) != 0; }
    void addTypeFlag(PlaylistType const &type) { setTypeFlags(m_typeFlags | type); }
    void removeTypeFlag(PlaylistType const &type) { setTypeFlags(m_typeFlags & ~int(type)); }

    // The media in playing order; not owned.
    QList<PlaylistMedia *> mediaList() const { return m_media; }
    int mediaCount() const { return m_media.size(); }
    void addMedia(PlaylistMedia *media)
    {
        if (!media)
            return;
        m_media.append(media);
        connect(media, &PlaylistMedia::showingTimeChanged, this, &VideoPlaylist::mediaChanged);
        emit mediaChanged();
    }

signals:
    void dbIdChanged();
    void typeFlagsChanged();
    void mediaChanged();

private:
    void setTypeFlags(int flags)
    {
        if (m_typeFlags == flags)
            return;
        m_typeFlags = flags;
        emit typeFlagsChanged();
    }

    int m_dbId;
    int m_typeFlags = None;
    QList<PlaylistMedia *> m_media;
};
