#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QVariantList>

class PlaylistMedia;
class VideoPlaylist;

// The technician menu's working set over the current configuration's playlists, and the playback behaviour
// while a beverage is dispensed. The working copies are saved back through the configuration.
class ZTCORE_EXPORT PlaylistSettings : public QObject
{
    Q_OBJECT

public:
    // What playback does during dispensing, the same for every playlist.
    enum PlaylistManagementOption
    {
        NOT_CONFIGURED = 0,
        NO_INTERRUPTIONS = 1,
        DISPENSING_STOP = 2,
        DISPENSING_PAUSE = 3
    };
    Q_ENUM(PlaylistManagementOption)

private:
    Q_PROPERTY(QQmlListProperty<VideoPlaylist> playlists READ playlistsProperty NOTIFY playlistsChanged)
    Q_PROPERTY(bool isInitialState READ isInitialState WRITE setIsInitialState NOTIFY isInitialStateChanged)
    Q_PROPERTY(PlaylistManagementOption managementOption READ managementOption WRITE setManagementOption NOTIFY
            managementOptionChanged)
    Q_PROPERTY(QVariantList managementOptionsModel READ managementOptionsModel NOTIFY managementOptionsModelChanged)

public:
    explicit PlaylistSettings(QObject *parent = nullptr);
    ~PlaylistSettings() override;

    QList<VideoPlaylist *> playlists() const { return m_playlists; }
    // Replaces the working copies with playlists the caller keeps: clear leaves them alive.
    void setPlaylists(QList<VideoPlaylist *> const &playlists);
    QList<VideoPlaylist *> removedPlaylists() const { return m_removedPlaylists; }

    bool isInitialState() const { return m_isInitialState; }
    void setIsInitialState(bool initialState);
    PlaylistManagementOption managementOption() const { return m_managementOption; }
    void setManagementOption(PlaylistManagementOption option);
    QVariantList managementOptionsModel() const;

    // The name itself when no working copy bears it, else "<name>_<n>" with the smallest free n from 1.
    QString getUniqueName(QString const &name) const;
    // The first working copy with this remote id, or none.
    VideoPlaylist *playlist(QString const &orbixId) const;

    Q_INVOKABLE bool isNameUnique(QString const &name, VideoPlaylist *currentPlaylist = nullptr) const;
    Q_INVOKABLE QString managementOptionToString(PlaylistManagementOption option) const;

public slots:
    void addPlaylist(QString const &name);
    void addPlaylist(VideoPlaylist *playlist = nullptr);
    void removePlaylist(VideoPlaylist *playlist);
    // Undoes removePlaylist after a refused save: the playlist is a working copy again, at that index.
    void restoreRemovedPlaylist(VideoPlaylist *playlist, int index);
    void duplicatePlaylist(VideoPlaylist *playlist);
    void clear();
    void removeMedia(PlaylistMedia *media);
    void init();
    void checkInitialState();
    [[nodiscard]] bool save();

signals:
    void playlistsChanged();
    void isInitialStateChanged(bool initialState);
    void managementOptionChanged();
    void managementOptionsModelChanged();

private:
    QQmlListProperty<VideoPlaylist> playlistsProperty();

    static QMap<PlaylistManagementOption, char const *> const m_managementOptionsModel;

    QList<VideoPlaylist *> m_playlists;
    QList<VideoPlaylist *> m_removedPlaylists;
    QList<VideoPlaylist *> m_callersPlaylists;
    bool m_isInitialState = true;
    PlaylistManagementOption m_managementOption = NOT_CONFIGURED;
};
