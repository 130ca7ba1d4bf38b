/*
 * Keeps the index of the current medium and moves it through a playlist it does not own. nextMedia
 * picks the ordered or the random step; both search for a valid medium from a starting index and
 * end in moveTo, which writes the index into the playlist too. The playlist is held through a
 * QPointer, so one deleted elsewhere counts as empty.
 */
#include "guimodule/PlaylistController.h"

#include "Log.h"
#include "LogFormatter.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdlib>

PlaylistMedia *PlaylistController::currentMedia() const
{
    return isCurrentVideoValid() ? m_pPlaylist->playlistMedias().at(m_currentVideoIndex) : nullptr;
}

void PlaylistController::nextMedia()
{
    if (!m_pPlaylist)
        return;
    if (m_pPlaylist->isRandom())
        nextRandom();
    else
        next();
}

void PlaylistController::setPlaylist(VideoPlaylist *playlist)
{
    if (playlist == m_pPlaylist)
        return;
    m_pPlaylist = playlist;
    // Clearing keeps the old index; currentMedia is null as long as no playlist is set.
    if (playlist)
        m_currentVideoIndex = playlist->currentVideoIndex();
    emit playlistChanged();
    emit mediaChanged();
}

void PlaylistController::setCurrentVideoIndex(int index)
{
    // Without media there is nothing to move to.
    if (size() == 0)
        return;
    moveTo(index);
}

int PlaylistController::size() const { return m_pPlaylist ? m_pPlaylist->mediaCount() : 0; }

bool PlaylistController::isCurrentVideoValid() const
{
    if (!m_pPlaylist || m_currentVideoIndex < 0 || m_currentVideoIndex >= size())
        return false;
    // The same test as the steps: a medium is a regular file, never the media folder or another folder.
    PlaylistMedia const *media = m_pPlaylist->playlistMedias().at(m_currentVideoIndex);
    return media && media->isValid();
}

void PlaylistController::next()
{
    int const count = size();
    if (count == 0)
        return;
    // Wraps around: of three media, index 2 is followed by 0.
    moveTo(getFirstValid((m_currentVideoIndex + 1) % count));
}

void PlaylistController::nextRandom()
{
    std::srand(unsigned(QTime::currentTime().msec()));
    int const count = size();
    if (count == 0) {
        LogFormatter(LogLevel::Warning).log(Log::Playlist) << Q_FUNC_INFO << "Playlist is empty";
        return;
    }
    moveTo(getFirstValid(std::rand() % count));
}

// Tries each index once, wrapping at the end: start 2 of three tests 2, 0, 1. With no valid medium
// it returns 0, and currentMedia is then null.
int PlaylistController::getFirstValid(int start) const
{
    int const count = size();
    for (int i = 0; i < count; ++i) {
        int const index = (start + i) % count;
        if (m_pPlaylist->playlistMedias().at(index)->isValid())
            return index;
    }
    return 0;
}

void PlaylistController::clearActualPlayslist() { setPlaylist(nullptr); }

void PlaylistController::moveTo(int index)
{
    // Written even when the index here is unchanged, since the playlist may hold another one.
    m_pPlaylist->setCurrentVideoIndex(index);
    if (index == m_currentVideoIndex)
        return;
    m_currentVideoIndex = index;
    emit mediaChanged();
}
