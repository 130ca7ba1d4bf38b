#include "weather/Weather.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "weather/WeatherDay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace weatherforecast {

QString const Sunny = QStringLiteral("qrc:/qml/images/Sunny.png");
QString const SunnyCloud = QStringLiteral("qrc:/qml/images/Sunny_Cloud.png");
QString const Cloud = QStringLiteral("qrc:/qml/images/Cloud.png");
QString const Rain = QStringLiteral("qrc:/qml/images/Rain.png");
QString const Hail = QStringLiteral("qrc:/qml/images/Hail.png");
QString const Storm = QStringLiteral("qrc:/qml/images/Storm.png");
QString const Snow = QStringLiteral("qrc:/qml/images/Snow.png");

// A JSON number without fraction; anything else (another type, a fraction, out of range) reads as 0.
qint64 wholeNumber(QJsonValue const &value)
{
    if (!value.isDouble())
        return 0;
    double const number = value.toDouble();
    // 2^63 is exactly representable; every double below it converts.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -9223372036854775808.0
        || number >= 9223372036854775808.0)
        return 0;
    return qint64(number);
}

// A temperature truncated toward zero, held within the range of int.
int truncatedTemperature(double value)
{
    if (!std::isfinite(value))
        return 0;
    double const truncated = std::trunc(value);
    if (truncated <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (truncated >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(truncated);
}

// Seconds since 1970 in local time; invalid beyond what the date type counts in milliseconds.
QDateTime dateFromSeconds(qint64 seconds)
{
    qint64 const limit = std::numeric_limits<qint64>::max() / 1000;
    if (seconds > limit || seconds < -limit)
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
}

// The answer as a JSON object; empty for a text that is not one.
QJsonObject answerObject(QString const &answer)
{
    QByteArray const text = answer.toUtf8();
    QJsonDocument const document = JsonText::parse(text);
    if (document.isNull() && JsonText::repeatsNameAfterContainer(text)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "The answer holds a key twice and is ignored";
    }
    return document.object();
}

} // namespace weatherforecast

Weather::Weather(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Weather::startDownloadSlot);
    connect(&m_network, &QNetworkAccessManager::finished, this, &Weather::downloadFinishedSlot);
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "No machine: switching a network interface does not restart the forecast";
        return;
    }
    NetworkManager *network = machine->networkManager();
    connect(network->ethernetParameters(), &NetworkParameters::isActiveChanged, this, &Weather::init);
    connect(network->wifiParameters(), &NetworkParameters::isActiveChanged, this, &Weather::init);
}

QQmlListProperty<WeatherDay> Weather::days()
{
    return QQmlListProperty<WeatherDay>(this, nullptr, &Weather::wd_count, &Weather::wd_at);
}

int Weather::wd_count(QQmlListProperty<WeatherDay> *list)
{
    return static_cast<Weather *>(list->object)->m_days.size();
}

WeatherDay *Weather::wd_at(QQmlListProperty<WeatherDay> *list, int index)
{
    return static_cast<Weather *>(list->object)->m_days.value(index);
}

void Weather::addDay(WeatherDay *day)
{
    if (!day)
        return;
    m_days.append(day);
    emit daysChanged();
}

QStringList Weather::urls() const { return { tr("First url"), tr("Second url") }; }

GeneralSettings *Weather::generalSettings()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->generalSettings() : nullptr;
}

bool Weather::isInitialState() const
{
    GeneralSettings const *general = generalSettings();
    if (!general)
        return true;
    return m_urlIndex == general->weatherIndex() && m_city == general->weatherCity()
        && m_isEnabled == general->weatherEnabled();
}

void Weather::cancelPending()
{
    m_timer.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (reply) {
        // Its finished signal now finds another reply (or none) in flight and changes nothing.
        reply->abort();
        reply->deleteLater();
    }
}

void Weather::schedule(int delayMs) { m_timer.start(TimerScale::scaled(delayMs)); }

void Weather::clearDays()
{
    for (WeatherDay *day : qAsConst(m_days))
        day->deleteLater();
    m_days.clear();
}

bool Weather::init()
{
    cancelPending();
    clearDays();
    emit daysChanged();
    if (!m_isEnabled)
        return true;
    setIsValid(false);
    startDownloadSlot();
    return true;
}

void Weather::setCity(QString const &city)
{
    if (m_city == city)
        return;
    m_city = city;
    emit cityChanged(city);
    emit isInitialStateChanged();
}

bool Weather::searchForNewCity(QString const &city)
{
    setCity(city);
    return init();
}

void Weather::startDownloadSlot()
{
    if (!m_isEnabled || !m_isActive)
        return;
    cancelPending();
    if (gCoreEnv && gCoreEnv->platform() == HardwareEnvironment::PlatformBoard && !gCoreEnv->isNetworkAvailable()) {
        setIsValid(false);
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Cannot download weather information, network connectivity is disabled";
        return;
    }
    m_error.clear();
    if (m_urlIndex < 0 || m_urlIndex >= m_urls.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "No URL available";
        return;
    }
    QString address = m_urls.at(m_urlIndex);
    address.replace(QLatin1String(CityPlaceholder), QString::fromLatin1(QUrl::toPercentEncoding(m_city)));
    QUrl const url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "No URL available" << url.errorString();
        return;
    }
    m_reply = m_network.get(QNetworkRequest(url));
}

void Weather::downloadFinishedSlot(QNetworkReply *reply)
{
    if (!reply)
        return;
    if (reply != m_reply) {
        // A reply dropped by a restart: it schedules nothing.
        reply->deleteLater();
        return;
    }
    m_reply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        m_error = reply->errorString();
        emit errorChanged();
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Request failed" << m_error;
        schedule(RetryDelayMs);
        setIsValid(false);
        emit daysChanged();
    } else {
        clearDays();
        QByteArray body = reply->readAll();
        int const zero = body.indexOf('\0');
        if (zero >= 0)
            body.truncate(zero);
        QString const answer = QString::fromUtf8(body);
        if (m_urlIndex == 0)
            parseFirstUrl(answer);
        else
            parseSecondUrl(answer);
        schedule(RefreshDelayMs);
        setIsValid(true);
        emit daysChanged();
    }
    reply->deleteLater();
}

void Weather::parseFirstUrl(QString const &answer)
{
    QJsonObject const root = weatherforecast::answerObject(answer);
    QJsonValue const code = root.value(QLatin1String("cod"));
    QString const city = root.value(QLatin1String("city")).toObject().value(QLatin1String("name")).toString();
    if (!code.isString() || code.toString() != QLatin1String("200") || city.isEmpty()) {
        emit daysChanged();
        return;
    }
    QJsonArray const list = root.value(QLatin1String("list")).toArray();
    for (QJsonValue const &entry : list) {
        QJsonObject const item = entry.toObject();
        auto *day = new WeatherDay(this);
        day->setDate(weatherforecast::dateFromSeconds(weatherforecast::wholeNumber(item.value(QLatin1String("dt")))));
        day->setTemperature(weatherforecast::truncatedTemperature(
            item.value(QLatin1String("temp")).toObject().value(QLatin1String("day")).toDouble()));
        QString const icon
            = item.value(QLatin1String("weather")).toArray().at(0).toObject().value(QLatin1String("icon")).toString();
        day->setIconSource(iconFromServiceIcon(icon));
        addDay(day);
        if (m_days.size() > MaximumDays - 1)
            break;
    }
    setCity(city);
}

void Weather::parseSecondUrl(QString const &answer)
{
    QJsonObject const query = weatherforecast::answerObject(answer).value(QLatin1String("query")).toObject();
    if (weatherforecast::wholeNumber(query.value(QLatin1String("count"))) == 0) {
        emit daysChanged();
        return;
    }
    QJsonObject const channel
        = query.value(QLatin1String("results")).toObject().value(QLatin1String("channel")).toObject();
    QJsonArray const forecast
        = channel.value(QLatin1String("item")).toObject().value(QLatin1String("forecast")).toArray();
    QLocale const english(QLocale::English);
    for (QJsonValue const &entry : forecast) {
        QJsonObject const item = entry.toObject();
        auto *day = new WeatherDay(this);
        QDate const date = english.toDate(item.value(QLatin1String("date")).toString(), QStringLiteral("d MMM yyyy"));
        day->setDate(date.isValid() ? date.startOfDay() : QDateTime());
        // Fahrenheit to Celsius in integer arithmetic; the result lies within int for every int high.
        qint64 const high = item.value(QLatin1String("high")).toString().toInt();
        day->setTemperature(int((5 * high - 160) / 9));
        day->setIconSource(iconFromServiceIcon(item.value(QLatin1String("code")).toString()));
        addDay(day);
        if (m_days.size() > MaximumDays - 1)
            break;
    }
    setCity(channel.value(QLatin1String("location")).toObject().value(QLatin1String("city")).toString());
}

QString Weather::iconFromServiceIcon(QString const &code) const
{
    using namespace weatherforecast;
    if (m_urlIndex == 0) {
        static QList<QPair<QString, QString>> const rule
            = { { QStringLiteral("01"), Sunny }, { QStringLiteral("02"), SunnyCloud }, { QStringLiteral("03"), Cloud },
                  { QStringLiteral("04"), Cloud }, { QStringLiteral("09"), Rain }, { QStringLiteral("10"), Hail },
                  { QStringLiteral("11"), Storm }, { QStringLiteral("13"), Snow } };
        for (auto const &entry : rule) {
            if (code.contains(entry.first))
                return entry.second;
        }
        return Hail;
    }
    // The second rule's table; every other code, the negative ones included, is sunny.
    struct Codes
    {
        int first;
        int last;
        QString const &picture;
    };
    static Codes const rule[] = { { 0, 0, Hail }, { 6, 6, Hail }, { 17, 18, Hail }, { 1, 4, Storm }, { 37, 39, Storm },
        { 47, 47, Storm }, { 5, 5, Snow }, { 7, 8, Snow }, { 14, 16, Snow }, { 41, 43, Snow }, { 46, 46, Snow },
        { 9, 13, Rain }, { 35, 35, Rain }, { 40, 40, Rain }, { 45, 45, Rain }, { 19, 30, Cloud },
        { 33, 34, SunnyCloud }, { 44, 44, SunnyCloud } };
    // A text that is not a number reads as 0.
    int const number = code.toInt();
    for (Codes const &codes : rule) {
        if (number >= codes.first && number <= codes.last)
            return codes.picture;
    }
    return Sunny;
}

void Weather::setUrls(QStringList const &urls)
{
    if (m_urls == urls)
        return;
    m_urls = urls;
    emit urlsChanged();
}

void Weather::setUrlIndex(int index)
{
    if (m_urlIndex == index)
        return;
    m_urlIndex = index;
    emit urlIndexChanged();
    emit isInitialStateChanged();
}

void Weather::setIsValid(bool valid)
{
    if (m_isValid == valid)
        return;
    m_isValid = valid;
    emit isValidChanged(valid);
}

void Weather::setIsEnabled(bool enabled)
{
    if (m_isEnabled == enabled)
        return;
    m_isEnabled = enabled;
    emit isEnabledChanged(enabled);
    emit isInitialStateChanged();
}

void Weather::setIsActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged(active);
    if (active)
        init();
}

bool Weather::load()
{
    GeneralSettings *general = generalSettings();
    if (!general)
        return false;
    setUrls(general->weatherAddresses());
    setUrlIndex(general->weatherIndex());
    setCity(general->weatherCity());
    setIsEnabled(general->weatherEnabled());
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << address() << m_city;
    init();
    return true;
}

bool Weather::save()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return false;
    GeneralSettings *general = configuration->generalSettings();
    general->setWeatherAddresses(m_urls);
    general->setWeatherIndex(m_urlIndex);
    general->setWeatherCity(m_city);
    general->setWeatherEnabled(m_isEnabled);
    emit isInitialStateChanged();
    init();
    return configuration->saveGeneralSettings();
}
