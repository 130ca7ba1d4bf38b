#include "newsfeeds/NewsFeeds.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "media/Feed.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

namespace newsfeeds {

// The QML list over the list shown, which follows the mode.
int feed_count(QQmlListProperty<Feed> *list) { return static_cast<NewsFeeds *>(list->data)->feeds().size(); }

Feed *feed_at(QQmlListProperty<Feed> *list, int index)
{
    return static_cast<NewsFeeds *>(list->data)->feeds().value(index);
}

} // namespace newsfeeds

NewsFeeds::NewsFeeds(QObject *parent)
    : QObject(parent)
    , m_pNetwork(new QNetworkAccessManager(this))
    , m_timer(this)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NewsFeeds::startDownloadSlot);
    connect(m_pNetwork, &QNetworkAccessManager::finished, this, &NewsFeeds::downloadFinishedSlot);
}

NewsFeeds::~NewsFeeds()
{
    m_timer.stop();
    if (m_reply) {
        m_reply->disconnect();
        m_pNetwork->disconnect(this);
    }
}

GeneralSettings *NewsFeeds::generalSettings()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->generalSettings() : nullptr;
}

QQmlListProperty<Feed> NewsFeeds::feedsList()
{
    return QQmlListProperty<Feed>(this, this, &newsfeeds::feed_count, &newsfeeds::feed_at);
}

void NewsFeeds::setFeeds(QList<Feed *> const &feeds)
{
    if (m_rssFeeds.isEmpty() && feeds.isEmpty())
        return;
    // QML may still read the old items in this event.
    for (Feed *feed : qAsConst(m_rssFeeds))
        feed->deleteLater();
    m_rssFeeds.clear();
    for (Feed *feed : feeds) {
        if (feed)
            m_rssFeeds.append(new Feed(feed, this));
    }
    emit feedsChanged();
}

bool NewsFeeds::isInitialState() const
{
    GeneralSettings const *general = generalSettings();
    if (!general)
        return true;
    if (general->rssFeedsOnEveryErogation() != m_isRssFeedsErogationModuleVisible || general->useRss() == m_isFixedFeed
        || general->feedsIndex() != m_currentUrlIndex || general->feedAddresses() != m_urls)
        return false;
    QList<Feed *> const stored = general->fixedFeeds();
    if (stored.size() != m_fixedFeeds.size())
        return false;
    for (int i = 0; i < stored.size(); ++i) {
        if (stored.at(i)->title() != m_fixedFeeds.at(i)->title()
            || stored.at(i)->description() != m_fixedFeeds.at(i)->description())
            return false;
    }
    return true;
}

void NewsFeeds::clear()
{
    for (Feed *feed : qAsConst(m_rssFeeds))
        feed->deleteLater();
    m_rssFeeds.clear();
    emit feedsChanged();
    m_error.clear();
    emit errorChanged();
}

void NewsFeeds::clearFixedString()
{
    for (Feed *feed : qAsConst(m_fixedFeeds)) {
        disconnect(feed, nullptr, this, nullptr);
        // A text handed in by a caller stays the caller's.
        if (feed->parent() == this)
            feed->deleteLater();
    }
    m_fixedFeeds.clear();
    emit feedsChanged();
}

void NewsFeeds::parseXml(QString const &xml)
{
    QXmlStreamReader reader(xml);
    QString title;
    QString description;
    QString date;
    Feed *current = nullptr;
    QString elementName;
    while (!reader.atEnd() && !reader.hasError()) {
        QXmlStreamReader::TokenType const token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String(itemTag)) {
                // An item left open by a nested one is never shown.
                delete current;
                current = new Feed(this);
                title.clear();
                description.clear();
                date.clear();
            }
            // Kept after the element ends, so text behind a closing tag belongs to the element opened last.
            elementName = reader.name().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String(itemTag) && current) {
                current->setTitle(title);
                current->setDescription(description);
                current->setDate(date);
                m_rssFeeds.append(current);
                current = nullptr;
            }
        } else if (token == QXmlStreamReader::Characters) {
            if (elementName == QLatin1String(titleTag))
                title += reader.text();
            else if (elementName == QLatin1String(descTag))
                description += decodeAmpersandChars(reader.text().toString());
            else if (elementName == QLatin1String(pubDateTag))
                date += reader.text();
        }
    }
    delete current;
    if (reader.hasError()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << "XML ERROR:" << reader.lineNumber() << ": " << reader.errorString();
    }
    emit feedsChanged();
}

QString NewsFeeds::decodeAmpersandChars(QString const &text)
{
    static QRegularExpression const reference(QStringLiteral("&#([0-9]+);"));
    QString result = text;
    QRegularExpressionMatchIterator matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        QRegularExpressionMatch const match = matches.next();
        bool ok = false;
        int const code = match.captured(1).toInt(&ok);
        QChar const character(ok ? ushort(code % 65536) : ushort(0));
        result.replace(match.captured(0), QString(character));
    }
    return result;
}

bool NewsFeeds::load()
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    GeneralSettings *general = generalSettings();
    if (!general)
        return false;
    m_loading = true;
    clearFixedString();
    setIsFixedFeed(!general->useRss());
    setUrls(general->feedAddresses());
    setCurrentUrlIndex(general->feedsIndex());
    setRssFeedsErogationModuleVisible(general->rssFeedsOnEveryErogation());
    for (Feed *stored : general->fixedFeeds())
        addFixedFeed(new Feed(stored, this));
    m_loading = false;
    if (m_isFixedFeed)
        setIsValid(true);
    else
        startDownloadSlot();
    return true;
}

bool NewsFeeds::save()
{
    GeneralSettings *general = generalSettings();
    if (!general)
        return false;
    // A refused edit writes nothing, so that no later save stores it.
    for (Feed const *feed : qAsConst(m_fixedFeeds)) {
        if (feed->title().isEmpty()) {
            LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "A fixed text has no title";
            return false;
        }
    }
    general->setUseRss(!m_isFixedFeed);
    general->setFeedAddresses(m_urls);
    general->setFeedsIndex(m_currentUrlIndex);
    general->setRssFeedsOnEveryErogation(m_isRssFeedsErogationModuleVisible);
    general->setFixedFeed(m_fixedFeeds);
    emit isInitialStateChanged();
    return gCoreEnv->configuration()->saveGeneralSettings();
}

void NewsFeeds::addFixedFeed(Feed *feed)
{
    // Made here, the text is the object's own.
    if (!feed)
        feed = new Feed(this);
    connect(feed, &Feed::titleChanged, this, &NewsFeeds::isInitialStateChanged);
    connect(feed, &Feed::descriptionChanged, this, &NewsFeeds::isInitialStateChanged);
    m_fixedFeeds.append(feed);
    emit feedsChanged();
    emit isInitialStateChanged();
}

void NewsFeeds::removeFixedFeed(Feed *feed)
{
    int const index = m_fixedFeeds.indexOf(feed);
    if (index < 0)
        return;
    m_fixedFeeds.removeAt(index);
    disconnect(feed, nullptr, this, nullptr);
    emit feedsChanged();
    emit isInitialStateChanged();
    // Views still showing it let go of it once the list has changed.
    if (feed->parent() == this)
        feed->deleteLater();
}

void NewsFeeds::stopDownload()
{
    m_timer.stop();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
}

void NewsFeeds::schedule(int delayMs) { m_timer.start(TimerScale::scaled(delayMs)); }

void NewsFeeds::startDownloadSlot()
{
    stopDownload();
    if (m_isFixedFeed || !m_isActive)
        return;
    setIsValid(false);
    if (gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard
        && !(gCoreEnv && gCoreEnv->isNetworkAvailable())) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Internet is not active";
        return;
    }
    if (m_currentUrlIndex < 0 || m_currentUrlIndex >= m_urls.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "No URL available";
        return;
    }
    QUrl const url(m_urls.at(m_currentUrlIndex), QUrl::TolerantMode);
    m_reply = m_pNetwork->get(QNetworkRequest(url));
}

void NewsFeeds::downloadFinishedSlot(QNetworkReply *reply)
{
    if (!reply)
        return;
    // An aborted or superseded reply schedules nothing and changes nothing.
    if (reply != m_reply) {
        reply->deleteLater();
        return;
    }
    m_reply = nullptr;
    clear();
    if (reply->error() != QNetworkReply::NoError) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << "An error occured while downloading News";
        LogFormatter(LogLevel::Warning).log(Log::Global) << reply->errorString();
        if (!m_isFixedFeed) {
            schedule(RetryDelayMs);
            m_error = reply->errorString();
            emit errorChanged();
            setIsValid(false);
        }
    } else {
        schedule(RefreshDelayMs);
        QByteArray const body = reply->readAll();
        int const end = body.indexOf('\0');
        parseXml(QString::fromUtf8(end < 0 ? body : body.left(end)));
        setIsValid(true);
    }
    reply->deleteLater();
}

void NewsFeeds::setIsFixedFeed(bool fixed)
{
    if (m_isFixedFeed == fixed)
        return;
    m_isFixedFeed = fixed;
    if (fixed) {
        stopDownload();
        setIsValid(true);
        m_error.clear();
        emit errorChanged();
    } else if (!m_loading) {
        startDownloadSlot();
    }
    emit isFixedFeedChanged();
    emit feedsChanged();
    emit isInitialStateChanged();
}

void NewsFeeds::setCurrentUrlIndex(int index)
{
    if (m_currentUrlIndex == index)
        return;
    m_currentUrlIndex = index;
    emit currentUrlIndexChanged();
    emit isInitialStateChanged();
}

void NewsFeeds::setUrls(QStringList const &urls)
{
    m_urls = urls;
    emit urlsChanged();
    emit isInitialStateChanged();
}

void NewsFeeds::setIsValid(bool valid)
{
    if (m_isValid == valid)
        return;
    m_isValid = valid;
    emit isValidChanged();
    emit isInitialStateChanged();
}

void NewsFeeds::setUrl(int index, QString const &url)
{
    if (index < 0 || index >= m_urls.size())
        return;
    m_urls[index] = url;
    emit isInitialStateChanged();
}

void NewsFeeds::setIsActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged(active);
    if (active) {
        load();
    } else {
        stopDownload();
        clear();
    }
}

void NewsFeeds::setRssFeedsErogationModuleVisible(bool visible)
{
    if (m_isRssFeedsErogationModuleVisible == visible)
        return;
    m_isRssFeedsErogationModuleVisible = visible;
    emit rssFeedsErogationModuleVisibleChanged();
    emit isInitialStateChanged();
}
