/*
 * Keeps one day's temperature, date and two image sources, and emits a change signal from a setter
 * only when the new value differs from the stored one. The two day texts are not stored: they are
 * built from the date on each read, so a single date signal covers both.
 */
#include "weather/WeatherDay.h"

#include <QLocale>

QString WeatherDay::shortDay() const
{
    if (!m_date.isValid())
        return QString();
    QDate const day = m_date.date();
    QLocale const locale;
    return locale.dayName(day.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') + QString::number(day.day())
        + QLatin1Char(' ') + locale.monthName(day.month(), QLocale::ShortFormat);
}

QString WeatherDay::longDay() const
{
    if (!m_date.isValid())
        return QString();
    QDate const day = m_date.date();
    QLocale const locale;
    return locale.dayName(day.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') + QString::number(day.day())
        + QLatin1Char(' ') + locale.monthName(day.month(), QLocale::LongFormat) + QLatin1Char(' ')
        + QString::number(day.year());
}

void WeatherDay::setTemperature(int temperature)
{
    if (m_temperature == temperature)
        return;
    m_temperature = temperature;
    emit temperatureChanged(temperature);
}

void WeatherDay::setDate(QDateTime const &date)
{
    // Validity is compared as well as the date, so a change between an invalid and a valid date is
    // announced even if the two values compare equal.
    if (m_date == date && m_date.isValid() == date.isValid())
        return;
    m_date = date;
    emit dateChanged(date);
}

void WeatherDay::setIconSource(QString const &source)
{
    if (m_iconSource == source)
        return;
    m_iconSource = source;
    emit iconSourceChanged(source);
}

void WeatherDay::setBackgroundSource(QString const &source)
{
    if (m_backgroundSource == source)
        return;
    m_backgroundSource = source;
    emit backgroundSourceChanged(source);
}
