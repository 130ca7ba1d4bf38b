#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <QUrl>

#include <optional>

// One item of a playlist: a video or an image of the media folders, how long it is shown, how often it was
// played and whether it is playable. Also reads a media file's information and a video's preview frame
// through "ffmpeg".
class ZTCORE_EXPORT PlaylistMedia : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(QUrl source READ fileSource NOTIFY sourceChanged)
    Q_PROPERTY(QString name READ name NOTIFY sourceChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY sourceChanged)
    Q_PROPERTY(QString firstFrame READ firstFrame NOTIFY sourceChanged)
    Q_PROPERTY(QTime showingTime READ showingTime WRITE setShowingTime NOTIFY showingTimeChanged)
    Q_PROPERTY(int timeInSec READ timeInSec WRITE setTimeInSec NOTIFY showingTimeChanged)
    Q_PROPERTY(QString readableTime READ readableTime NOTIFY showingTimeChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(int playedCount READ playedCount WRITE setPlayedCount NOTIFY playedCountChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)

public:
    // Any stored number is a value: every one but Video is shown from the images folder.
    enum Type : int
    {
        Video = 0,
        Image = 1
    };
    Q_ENUM(Type)

    // What the tool tells of a media file; the defaults stand for "not read".
    struct MediaInformation
    {
        QString fileName;
        QTime duration;
        QString durationText;
        QString fileUrl;
        int width = 0;
        int height = 0;
        int sizeKb = 0;
    };

    // The form of a stored showing time.
    static QString const ShowingTimeFormat;
    // Answered when the video does not exist, and when no frame could be made.
    static QString const MissingVideoPicture;
    static QString const NoFramePicture;
    // The time limit of each tool run, in milliseconds (10 s unless set); a run killed at it counts as crashed.
    static int toolTimeLimit();
    static void setToolTimeLimit(int milliseconds);

    explicit PlaylistMedia(QObject *parent = nullptr);
    // Copies source, showing time and type; the id only when withId is set.
    PlaylistMedia(PlaylistMedia const &other, bool withId, QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    QString source() const { return m_source; }
    QTime showingTime() const { return m_showingTime; }
    Type type() const { return m_type; }
    int playedCount() const { return m_playedCount; }
    bool error() const { return m_error; }
    std::optional<QString> uuid() const { return m_uuid; }

    // The media folder of the item's type followed by the source.
    QString absoluteSource() const;
    QUrl fileSource() const;
    QString name() const;
    QString previewName() const;
    QString readableTime() const;
    int timeInSec() const;
    // A regular file inside the item's media folder, not marked as an error.
    bool isValid() const;
    // The source names something inside the media folder of the item's type, links resolved.
    bool liesInMediaFolder() const;
    bool isEqual(PlaylistMedia const *other) const;
    QString preview() const;
    QString firstFrame() const;

    static MediaInformation readMediaInformation(QString const &path);
    static QString generateVideoFrameAt(QString const &path, QTime const &time);
    static QString generateVideoThumbnail(QString const &path);
    static QString generateVideoFirstFrame(QString const &path);
    // The media folder of a type: the videos folder for Video, the images folder otherwise.
    static QString mediaFolder(Type type);

public slots:
    void setSource(QString const &source);
    void setShowingTime(QTime const &time);
    // Parses "hh:mm:ss.z"; a text that does not parse takes the duration read from the file.
    void setShowingTime(QString const &text);
    void setTimeInSec(int seconds);
    void setType(PlaylistMedia::Type type);
    void setPlayedCount(int count);
    void incrementPlayedCount();
    void setError(bool error);
    void setDbId(int id);
    void setUuid(std::optional<QString> const &uuid);

signals:
    void sourceChanged(QString const &source);
    void showingTimeChanged(QTime const &time);
    void typeChanged(PlaylistMedia::Type type);
    void playedCountChanged(int count);
    void isValidChanged();
    void dbIdChanged(int id);

private:
    QString m_source;
    QTime m_showingTime { 0, 0 };
    Type m_type = Image;
    int m_playedCount = 0;
    bool m_error = false;
    int m_dbId = -1;
    std::optional<QString> m_uuid;
};
