#pragma once

#include "ztgui_export.h"

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QTimer>

class Feed;
class GeneralSettings;
class QNetworkAccessManager;

// The news items of the customer screens: in RSS mode the items of the document at the selected address,
// downloaded every hour (15 seconds after a failure); in fixed-text mode the texts the technician typed. The
// mode, the addresses and the texts come from and go to the general settings of the current configuration.
// One timer and at most one reply in flight: every start stops the one and aborts the other.
class ZTGUI_EXPORT NewsFeeds : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isFixedFeed READ isFixedFeed WRITE setIsFixedFeed NOTIFY isFixedFeedChanged)
    Q_PROPERTY(QQmlListProperty<Feed> feeds READ feedsList NOTIFY feedsChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int currentUrlIndex READ currentUrlIndex WRITE setCurrentUrlIndex NOTIFY currentUrlIndexChanged)
    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)
    Q_PROPERTY(bool isValid READ isValid WRITE setIsValid NOTIFY isValidChanged)
    Q_PROPERTY(bool isInitialState READ isInitialState NOTIFY isInitialStateChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool isRssFeedsErogationModuleVisible READ isRssFeedsErogationModuleVisible WRITE
            setRssFeedsErogationModuleVisible NOTIFY rssFeedsErogationModuleVisibleChanged)

public:
    static constexpr char itemTag[] = "item";
    static constexpr char titleTag[] = "title";
    static constexpr char descTag[] = "description";
    static constexpr char pubDateTag[] = "pubDate";
    static constexpr int RetryDelayMs = 15000;
    static constexpr int RefreshDelayMs = 3600000;

    explicit NewsFeeds(QObject *parent = nullptr);
    ~NewsFeeds() override;

    bool isFixedFeed() const { return m_isFixedFeed; }
    // The list shown: the fixed texts in fixed-text mode, the RSS items otherwise.
    QList<Feed *> feeds() const { return m_isFixedFeed ? m_fixedFeeds : m_rssFeeds; }
    QList<Feed *> rssFeeds() const { return m_rssFeeds; }
    QList<Feed *> fixedFeeds() const { return m_fixedFeeds; }
    QQmlListProperty<Feed> feedsList();
    // Replaces the RSS items by copies of the given ones, which stay the caller's.
    void setFeeds(QList<Feed *> const &feeds);
    QString error() const { return m_error; }
    int currentUrlIndex() const { return m_currentUrlIndex; }
    QStringList urls() const { return m_urls; }
    // The address of the selected index, empty when there is none.
    QString address() const { return m_urls.value(m_currentUrlIndex); }
    bool isValid() const { return m_isValid; }
    bool isInitialState() const;
    bool isActive() const { return m_isActive; }
    bool isRssFeedsErogationModuleVisible() const { return m_isRssFeedsErogationModuleVisible; }
    // Only the user's own address (index 2) is edited by the technician.
    Q_INVOKABLE bool isRssUrlEditable(int index) const { return index == 2; }

    // The pending download, null when none is in flight; and whether the next start is scheduled.
    QNetworkReply *pendingReply() const { return m_reply; }
    bool isDownloadScheduled() const { return m_timer.isActive(); }

    void clear();
    void clearFixedString();
    // Appends the items of an RSS document to the RSS items.
    void parseXml(QString const &xml);
    // Decodes the decimal character references ("&#233;"); hexadecimal ones and named entities stay.
    static QString decodeAmpersandChars(QString const &text);

public slots:
    bool load();
    [[nodiscard]] bool save();
    void addFixedFeed(Feed *feed = nullptr);
    void removeFixedFeed(Feed *feed);
    void startDownloadSlot();
    void downloadFinishedSlot(QNetworkReply *reply);
    void setIsFixedFeed(bool fixed);
    void setCurrentUrlIndex(int index);
    void setUrls(QStringList const &urls);
    void setIsValid(bool valid);
    void setUrl(int index, QString const &url);
    void setIsActive(bool active);
    void setRssFeedsErogationModuleVisible(bool visible);

signals:
    void isFixedFeedChanged();
    void feedsChanged();
    void errorChanged();
    void currentUrlIndexChanged();
    void urlsChanged();
    void isValidChanged();
    void isInitialStateChanged();
    void isActiveChanged(bool active);
    void rssFeedsErogationModuleVisibleChanged();

private:
    static GeneralSettings *generalSettings();
    // Stops the scheduled start and aborts the reply in flight; the aborted reply is dropped unread.
    void stopDownload();
    void schedule(int delayMs);

    QStringList m_urls;
    int m_currentUrlIndex = 0;
    QList<Feed *> m_rssFeeds;
    QList<Feed *> m_fixedFeeds;
    QString m_error;
    bool m_isFixedFeed = false;
    bool m_isValid = false;
    QNetworkAccessManager *m_pNetwork = nullptr;
    bool m_isActive = true;
    bool m_isRssFeedsErogationModuleVisible = false;
    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;
    // While load runs, its mode change starts nothing: the load starts once at its end.
    bool m_loading = false;
};
