#pragma once

#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>

#include <optional>

// A named playlist of videos and images: its usages, its play order, what playback does while dispensing and
// the small record of the remote service's copy. The media taken out of it keep their rows until the next save.
class ZTCORE_EXPORT VideoPlaylist : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int dbId READ dbId NOTIFY dbIdChanged)
    Q_PROPERTY(bool isRandom READ isRandom WRITE setIsRandom NOTIFY isRandomChanged)
    Q_PROPERTY(QQmlListProperty<PlaylistMedia> playlistMedias READ playlistMediasProperty NOTIFY playlistChanged)
    Q_PROPERTY(PlaylistSettings::PlaylistManagementOption managementOption READ managementOption WRITE
            setManagementOption NOTIFY managementOptionChanged)
    Q_PROPERTY(bool onlyImages READ onlyImages NOTIFY playlistChanged)
    // Read by the dispensing page.
    Q_PROPERTY(int mediaCount READ mediaCount NOTIFY playlistChanged)

public:
    // The record and the column may hold any number: the type is wide enough for it.
    enum PlaylistType : int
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
    Q_DECLARE_FLAGS(PlaylistTypes, PlaylistType)
    Q_FLAG(PlaylistTypes)

    // The remote service's playlist mode; stored and saved without a meaning of its own.
    enum Mode : int
    {
        Mode0 = 0,
        Mode1 = 1
    };
    Q_ENUM(Mode)

    // The data record: exactly "id", "mode", "type" and "isActive".
    static QJsonObject formatObjectData(QString const &id, Mode mode, PlaylistType type, bool active);
    static QString typeString(PlaylistType type);
    // The file's path below the media folder, as a media source, or nothing (with a Warning line) when the
    // file, cleaned and with its links resolved, lies elsewhere or is the folder itself.
    static std::optional<QString> relativeSource(QString const &filePath, QString const &folder);

    explicit VideoPlaylist(QObject *parent = nullptr);
    explicit VideoPlaylist(unsigned typeMask, QObject *parent = nullptr);
    // A copy of the other playlist and of its media, with their ids when withIds is set; the remote id stays.
    VideoPlaylist(VideoPlaylist const &other, bool withIds, QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int id);
    QString name() const { return m_name; }
    bool isRandom() const { return m_isRandom; }

    // The mask as the landed callers read it.
    int typeFlags() const { return int(m_typeFlags); }
    bool hasTypeFlag(PlaylistType type) const { return (m_typeFlags & unsigned(type)) != 0; }
    void addTypeFlag(PlaylistType type);
    void removeTypeFlag(PlaylistType type);

    PlaylistType type() const { return m_type; }
    void setType(PlaylistType type) { m_type = type; }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    bool isActive() const { return m_isActive; }
    void setActive(bool active) { m_isActive = active; }
    // The remote service's id; a local change of the content clears it unless the loading mark is set.
    QString orbixId() const { return m_orbixId; }
    void setOrbixId(QString const &id) { m_orbixId = id; }
    QByteArray data() const;
    void setData(QByteArray const &data);

    PlaylistSettings::PlaylistManagementOption managementOption() const { return m_managementOption; }
    void setManagementOption(PlaylistSettings::PlaylistManagementOption option);
    std::optional<QString> uuid() const { return m_uuid; }
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }
    bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading) { m_isLoading = loading; }

    // The media in play order; not owned.
    QList<PlaylistMedia *> playlistMedias() const { return m_playlistMedias; }
    int mediaCount() const { return int(m_playlistMedias.size()); }
    void setPlaylistMediasList(QList<PlaylistMedia *> const &medias);
    void addMedia(PlaylistMedia *media);
    // The media taken out since the last save; the loader deletes their rows and then empties the list.
    QList<PlaylistMedia *> deletedMedias() const { return m_deletedMedias; }
    void clearDeletedMedias() { m_deletedMedias.clear(); }
    // Gives back the list a rolled-back save emptied.
    void restoreDeletedMedias(QList<PlaylistMedia *> const &medias) { m_deletedMedias = medias; }

    // The position the player last showed, -1 for a new playlist.
    int currentVideoIndex() const { return m_currentVideoIndex; }
    void setCurrentVideoIndex(int index) { m_currentVideoIndex = index; }

    Q_INVOKABLE int countImages() const;
    Q_INVOKABLE int countVideos() const;
    bool onlyImages() const { return countVideos() == 0; }
    int index(QString const &name) const;
    QStringList mediaMissing(QStringList const &names) const;
    bool isEqual(VideoPlaylist const *other) const;

public slots:
    void setName(QString const &name);
    void setIsRandom(bool random);
    void addVideo(QString const &filePath);
    void addImage(QString const &filePath, int seconds);
    void deleteMedia(PlaylistMedia *media);
    void moveMedia(int from, int to);

signals:
    void playlistChanged();
    void nameChanged(QString const &name);
    void dataChanged();
    void dbIdChanged();
    void isRandomChanged();
    void typeChanged();
    void managementOptionChanged();

private slots:
    void togglePlaylistChanged();

private:
    QQmlListProperty<PlaylistMedia> playlistMediasProperty();
    int countOfType(PlaylistMedia::Type type) const;

    QList<PlaylistMedia *> m_playlistMedias;
    QList<PlaylistMedia *> m_deletedMedias;
    int m_dbId = -1;
    QString m_name;
    bool m_isRandom = true;
    int m_currentVideoIndex = -1;
    QString m_orbixId;
    unsigned m_typeFlags = None;
    PlaylistType m_type = None;
    Mode m_mode = Mode0;
    bool m_isActive = false;
    bool m_isLoading = false;
    PlaylistSettings::PlaylistManagementOption m_managementOption = PlaylistSettings::NOT_CONFIGURED;
    std::optional<QString> m_uuid;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VideoPlaylist::PlaylistTypes)
