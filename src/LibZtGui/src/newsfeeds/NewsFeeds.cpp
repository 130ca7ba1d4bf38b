#include "newsfeeds/NewsFeeds.h"

NewsFeeds::NewsFeeds(QObject *parent)
    : QObject(parent)
{
}

void NewsFeeds::load() { }

void NewsFeeds::setIsActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged();
}
