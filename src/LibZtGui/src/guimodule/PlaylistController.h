#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QPointer>

class PlaylistMedia;
#include "media/VideoPlaylist.h"

// Player logic of the screen-saver playlist: steps through the media in order or at random, skipping media
// whose file is missing. The playlist remembers the index between players.
class ZTGUI_EXPORT PlaylistController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PlaylistMedia *currentMedia READ currentMedia NOTIFY mediaChanged)
    Q_PROPERTY(VideoPlaylist *playlist READ playlist NOTIFY playlistChanged)

public:
    using QObject::QObject;

    // Null when the current media is not valid.
    PlaylistMedia *currentMedia() const;
    VideoPlaylist *playlist() const { return m_pPlaylist; }
    int currentVideoIndex() const { return m_currentVideoIndex; }

    Q_INVOKABLE void nextMedia();

    void setPlaylist(VideoPlaylist *playlist);
    void setCurrentVideoIndex(int index);
    int size() const;
    bool isCurrentVideoValid() const;
    void next();
    void nextRandom();
    int getFirstValid(int start) const;

public slots:
    void clearActualPlayslist();

signals:
    void mediaChanged();
    void playlistChanged();

private:
    void moveTo(int index);

    QPointer<VideoPlaylist> m_pPlaylist;
    int m_currentVideoIndex = 0;
};
