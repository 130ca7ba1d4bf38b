#include "newsfeeds/NewsFeeds.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "media/Feed.h"

namespace {

int feedCount(QQmlListProperty<Feed> *list) { return static_cast<QList<Feed *> *>(list->data)->size(); }

Feed *feedAt(QQmlListProperty<Feed> *list, int index) { return static_cast<QList<Feed *> *>(list->data)->value(index); }

} // namespace

NewsFeeds::NewsFeeds(QObject *parent)
    : QObject(parent)
{
}

void NewsFeeds::load()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    GeneralSettings const *general = configuration ? configuration->generalSettings() : nullptr;
    m_address = general ? general->feedAddresses().value(general->feedsIndex()) : QString();
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << m_address;
    bool const fixed = general && !general->useRss();
    setIsFixedFeed(fixed);
    setIsRssFeedsErogationModuleVisible(general && general->rssFeedsOnEveryErogation());
    setFeeds(fixed ? general->fixedFeeds() : QList<Feed *>());
}

QQmlListProperty<Feed> NewsFeeds::feedsList() { return QQmlListProperty<Feed>(this, &m_feeds, &feedCount, &feedAt); }

void NewsFeeds::setFeeds(QList<Feed *> const &feeds)
{
    if (m_feeds.isEmpty() && feeds.isEmpty())
        return;
    // QML may still read the old items in this event.
    for (Feed *feed : qAsConst(m_feeds))
        feed->deleteLater();
    m_feeds.clear();
    for (Feed *feed : feeds) {
        if (feed)
            m_feeds.append(new Feed(feed, this));
    }
    emit feedsChanged();
}

void NewsFeeds::setIsActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged();
}

void NewsFeeds::setIsFixedFeed(bool fixed)
{
    if (m_isFixedFeed == fixed)
        return;
    m_isFixedFeed = fixed;
    emit isFixedFeedChanged();
}

void NewsFeeds::setIsRssFeedsErogationModuleVisible(bool visible)
{
    if (m_isRssFeedsErogationModuleVisible == visible)
        return;
    m_isRssFeedsErogationModuleVisible = visible;
    emit isRssFeedsErogationModuleVisibleChanged();
}
