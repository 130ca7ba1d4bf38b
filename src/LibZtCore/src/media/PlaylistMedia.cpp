#include "media/PlaylistMedia.h"

#include <QFileInfo>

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

QUrl PlaylistMedia::fileSource() const
{
    if (m_source.isEmpty())
        return QUrl();
    QUrl const url(m_source);
    return url.scheme().size() > 1 ? url : QUrl::fromLocalFile(m_source);
}

bool PlaylistMedia::isValid() const
{
    QUrl const url = fileSource();
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
}
