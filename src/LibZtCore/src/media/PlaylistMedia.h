#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <QUrl>

#include <optional>

// One medium of a playlist: its file, its kind and how long it is shown.
class ZTCORE_EXPORT PlaylistMedia : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source NOTIFY sourceChanged)
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(QTime showingTime READ showingTime NOTIFY showingTimeChanged)

public:
    enum Type
    {
        Video = 0,
        Image = 1
    };
    Q_ENUM(Type)

    // The form of a stored showing time.
    static QString const ShowingTimeFormat;

    explicit PlaylistMedia(QObject *parent = nullptr);

    // The row id in "Playlist_Media"; -1 until stored.
    int dbId() const { return m_dbId; }
    void setDbId(int id) { m_dbId = id; }
    int type() const { return m_type; }
    void setType(int type);
    QString source() const { return m_source; }
    void setSource(QString const &source);
    QTime showingTime() const { return m_showingTime; }
    void setShowingTime(QTime const &time);
    // Parses "hh:mm:ss.z"; a text that does not parse gives the medium's own playing time, unknown here (zero).
    void setShowingTime(QString const &text);
    std::optional<QString> uuid() const { return m_uuid; }
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }

    // For the players: the media file as a URL (a local file unless the source names a scheme) and whether
    // that file exists.
    QUrl fileSource() const;
    bool isValid() const;

signals:
    void sourceChanged();
    void typeChanged();
    void showingTimeChanged();

private:
    int m_dbId = -1;
    int m_type = Video;
    QString m_source;
    QTime m_showingTime { 0, 0 };
    std::optional<QString> m_uuid;
};
