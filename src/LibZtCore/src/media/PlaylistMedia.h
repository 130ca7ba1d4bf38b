#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One media of a playlist: its file and how long it is shown.
class ZTCORE_EXPORT PlaylistMedia : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source CONSTANT)
    Q_PROPERTY(int showingTime READ showingTime WRITE setShowingTime NOTIFY showingTimeChanged)

public:
    explicit PlaylistMedia(QString const &source, int showingTime = 0, QObject *parent = nullptr)
        : QObject(parent)
        , m_source(source)
        , m_showingTime(showingTime)
    {
    }

    // The row id in "Playlist_Media"; -1 until stored.
    int dbId() const { return m_dbId; }
    void setDbId(int id) { m_dbId = id; }
    QString source() const { return m_source; }
    int showingTime() const { return m_showingTime; }
    void setShowingTime(int seconds)
    {
        if (m_showingTime == seconds)
            return;
        m_showingTime = seconds;
        emit showingTimeChanged();
    }

signals:
    void showingTimeChanged();

private:
    int m_dbId = -1;
    QString m_source;
    int m_showingTime;
};
