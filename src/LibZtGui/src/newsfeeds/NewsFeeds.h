#pragma once

#include "ztgui_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>

class Feed;

// The news items the customer screens show, with the switches of the configuration's feeds.
class ZTGUI_EXPORT NewsFeeds : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(QQmlListProperty<Feed> feeds READ feedsList NOTIFY feedsChanged)
    Q_PROPERTY(bool isFixedFeed READ isFixedFeed WRITE setIsFixedFeed NOTIFY isFixedFeedChanged)
    Q_PROPERTY(bool isRssFeedsErogationModuleVisible READ isRssFeedsErogationModuleVisible WRITE
            setIsRssFeedsErogationModuleVisible NOTIFY isRssFeedsErogationModuleVisibleChanged)

public:
    explicit NewsFeeds(QObject *parent = nullptr);

    bool isActive() const { return m_isActive; }
    // The feed address in use, as the last load read it.
    QString address() const { return m_address; }

    QList<Feed *> feeds() const { return m_feeds; }
    QQmlListProperty<Feed> feedsList();
    // Replaces the items by copies of the given ones, which stay the caller's.
    void setFeeds(QList<Feed *> const &feeds);
    // The configuration shows its fixed texts rather than downloaded items.
    bool isFixedFeed() const { return m_isFixedFeed; }
    // The items are shown on the dispensing page too.
    bool isRssFeedsErogationModuleVisible() const { return m_isRssFeedsErogationModuleVisible; }

public slots:
    // Reads the settings of the current configuration: the address in use, the two switches and, for fixed
    // feeds, their texts as the items.
    void load();
    void setIsActive(bool active);
    void setIsFixedFeed(bool fixed);
    void setIsRssFeedsErogationModuleVisible(bool visible);

signals:
    void isActiveChanged();
    void feedsChanged();
    void isFixedFeedChanged();
    void isRssFeedsErogationModuleVisibleChanged();

private:
    bool m_isActive = false;
    QString m_address;
    QList<Feed *> m_feeds;
    bool m_isFixedFeed = false;
    bool m_isRssFeedsErogationModuleVisible = false;
};
