#pragma once

#include "media/PlaylistMedia.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// A playlist of the configuration: its roles, its media in playing order and the media taken out of it
// since it was loaded, which still have rows until the next save.
class ZTCORE_EXPORT VideoPlaylist : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(int typeFlags READ typeFlags NOTIFY typeFlagsChanged)
    Q_PROPERTY(int mediaCount READ mediaCount NOTIFY mediaChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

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

    // The remote service's playlist mode; stored and saved without a meaning of its own.
    enum Mode
    {
        Mode0 = 0,
        Mode1 = 1
    };
    Q_ENUM(Mode)

    // The data record of a playlist: exactly "id", "mode", "type" and "isActive".
    static QJsonObject formatObjectData(QString const &id, Mode mode, PlaylistType type, bool active);

    explicit VideoPlaylist(unsigned typeMask = None, QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int id);
    int typeFlags() const { return m_typeFlags; }
    bool hasTypeFlag(PlaylistType type) const { return (m_typeFlags & type) != 0; }
    void addTypeFlag(PlaylistType const &type) { setTypeFlags(m_typeFlags | type); }
    void removeTypeFlag(PlaylistType const &type) { setTypeFlags(m_typeFlags & ~int(type)); }

    QString name() const { return m_name; }
    void setName(QString const &name);
    bool isRandom() const { return m_random; }
    void setIsRandom(bool random) { m_random = random; }
    QByteArray data() const { return m_data; }
    void setData(QByteArray const &data) { m_data = data; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    int managementOption() const { return m_managementOption; }
    void setManagementOption(int option) { m_managementOption = option; }
    std::optional<QString> uuid() const { return m_uuid; }
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }
    // The cloud service's identifier; any change of the media clears it unless the loading mark is set.
    QString orbixId() const { return m_orbixId; }
    void setOrbixId(QString const &id) { m_orbixId = id; }
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }

    // The media in playing order; not owned.
    QList<PlaylistMedia *> mediaList() const { return m_media; }
    int mediaCount() const { return m_media.size(); }
    void addMedia(PlaylistMedia *media);
    // Takes the medium out of the playlist and keeps it among the removed media.
    void deleteMedia(PlaylistMedia *media);
    QList<PlaylistMedia *> removedMedia() const { return m_removedMedia; }
    void clearRemovedMedia() { m_removedMedia.clear(); }

    // The media index a player remembers, -1 for a new playlist.
    int currentMediaIndex() const { return m_currentMediaIndex; }
    void setCurrentMediaIndex(int index) { m_currentMediaIndex = index; }

signals:
    void dbIdChanged();
    void typeFlagsChanged();
    void nameChanged();
    void mediaChanged();

private:
    void setTypeFlags(int flags);
    void onMediaChanged();

    int m_dbId = -1;
    int m_typeFlags = None;
    QString m_name;
    bool m_random = false;
    QByteArray m_data;
    bool m_active = false;
    int m_managementOption = 0;
    std::optional<QString> m_uuid;
    QString m_orbixId;
    bool m_loading = false;
    QList<PlaylistMedia *> m_media;
    QList<PlaylistMedia *> m_removedMedia;
    int m_currentMediaIndex = -1;
};
