#include "media/PlaylistMedia.h"

QString const PlaylistMedia::ShowingTimeFormat = QStringLiteral("hh:mm:ss.z");

PlaylistMedia::PlaylistMedia(QObject *parent)
    : QObject(parent)
{
}

void PlaylistMedia::setType(int type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void PlaylistMedia::setSource(QString const &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
}

void PlaylistMedia::setShowingTime(QTime const &time)
{
    if (m_showingTime == time)
        return;
    m_showingTime = time;
    emit showingTimeChanged();
}

void PlaylistMedia::setShowingTime(QString const &text)
{
    QTime const parsed = QTime::fromString(text, ShowingTimeFormat);
    setShowingTime(parsed.isValid() ? parsed : QTime(0, 0));
}
