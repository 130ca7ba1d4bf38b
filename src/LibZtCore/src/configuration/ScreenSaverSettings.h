#pragma once

#include "media/VideoPlaylist.h"
#include "ztcore_export.h"

#include <QObject>

// The screen saver of the customer interface: on or off, the minutes of inactivity before it starts and the
// playlist it shows (-1: none).
class ZTCORE_EXPORT ScreenSaverSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enable READ enable WRITE setEnable NOTIFY enableChanged)
    Q_PROPERTY(int time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(int playlistId READ playlistId WRITE setIdVideoPlaylist NOTIFY playlistChanged)
    Q_PROPERTY(VideoPlaylist *playlist READ playlist NOTIFY playlistChanged)

public:
    using QObject::QObject;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    bool enable() const { return m_enable; }
    void setEnable(bool enable);
    int time() const { return m_time; }
    void setTime(int minutes);
    int playlistId() const { return m_playlistId; }
    void setIdVideoPlaylist(int playlistId);
    // The current configuration's playlist of that id, or null.
    VideoPlaylist *playlist() const;

signals:
    void enableChanged(bool enable);
    void timeChanged(int time);
    void playlistChanged();

private:
    int m_id = -1;
    bool m_enable = false;
    int m_time = 10;
    int m_playlistId = -1;
};
