#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>

class VideoPlaylist;

// The playlists of the configuration as the technician menu edits them; not owned.
class ZTCORE_EXPORT PlaylistSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QList<VideoPlaylist *> playlists() const { return m_playlists; }
    void setPlaylists(QList<VideoPlaylist *> const &playlists) { m_playlists = playlists; }
    // Takes the playlists of the active configuration again (none without one).
    void init();

private:
    QList<VideoPlaylist *> m_playlists;
};
