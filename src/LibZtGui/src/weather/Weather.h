#pragma once

#include "ztgui_export.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QTimer>

class GeneralSettings;
class QNetworkReply;
class WeatherDay;

// The short daily forecast of one city, downloaded from the selected weather service of the general settings
// and refreshed every minute (15 seconds after a failure) while it is enabled and active. One timer and at
// most one reply: every start drops the scheduled download and the reply in flight first.
class ZTGUI_EXPORT Weather : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<WeatherDay> days READ days NOTIFY daysChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)
    Q_PROPERTY(int urlIndex READ urlIndex WRITE setUrlIndex NOTIFY urlIndexChanged)
    Q_PROPERTY(bool isValid READ isValid WRITE setIsValid NOTIFY isValidChanged)
    Q_PROPERTY(bool isInitialState READ isInitialState NOTIFY isInitialStateChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)

public:
    // The placeholder of a service address that the city replaces.
    static constexpr char const *CityPlaceholder = "##city##";
    // At most this many days are kept from one answer.
    static constexpr int MaximumDays = 5;
    static constexpr int RefreshDelayMs = 60000;
    static constexpr int RetryDelayMs = 15000;

    explicit Weather(QObject *parent = nullptr);

    QQmlListProperty<WeatherDay> days();
    QList<WeatherDay *> dayList() const { return m_days; }
    void addDay(WeatherDay *day);
    QString city() const { return m_city; }
    QString error() const { return m_error; }
    // The two labels of the selectable services; the stored addresses are only downloaded.
    QStringList urls() const;
    // The stored address at the selected index, before the city is put in; empty when there is none.
    QString address() const { return m_urls.value(m_urlIndex); }
    int urlIndex() const { return m_urlIndex; }
    bool isValid() const { return m_isValid; }
    bool isInitialState() const;
    bool isEnabled() const { return m_isEnabled; }
    bool isActive() const { return m_isActive; }

    QString iconFromServiceIcon(QString const &code) const;
    // Each takes the whole answer text and appends its days; a refused answer adds none and keeps the city.
    void parseFirstUrl(QString const &answer);
    void parseSecondUrl(QString const &answer);

public slots:
    bool init();
    void setCity(QString const &city);
    bool searchForNewCity(QString const &city);
    void startDownloadSlot();
    void downloadFinishedSlot(QNetworkReply *reply);
    void setUrls(QStringList const &urls);
    void setUrlIndex(int index);
    void setIsValid(bool valid);
    void setIsEnabled(bool enabled);
    void setIsActive(bool active);
    bool load();
    [[nodiscard]] bool save();

signals:
    void daysChanged();
    void cityChanged(QString const &city);
    void errorChanged();
    void urlsChanged();
    void urlIndexChanged();
    void isValidChanged(bool valid);
    void isInitialStateChanged();
    void isEnabledChanged(bool enabled);
    void isActiveChanged(bool active);

private:
    static GeneralSettings *generalSettings();
    static int wd_count(QQmlListProperty<WeatherDay> *list);
    static WeatherDay *wd_at(QQmlListProperty<WeatherDay> *list, int index);
    // Stops the scheduled download and drops the reply in flight, which then changes nothing.
    void cancelPending();
    void schedule(int delayMs);
    void clearDays();

    QList<WeatherDay *> m_days;
    QString m_city;
    QString m_error;
    // Children of the forecast, as its replies are of the client.
    QNetworkAccessManager m_network { this };
    QStringList m_urls;
    int m_urlIndex = 0;
    bool m_isValid = false;
    bool m_isEnabled = false;
    bool m_isActive = true;
    QTimer m_timer { this };
    QPointer<QNetworkReply> m_reply;
};
