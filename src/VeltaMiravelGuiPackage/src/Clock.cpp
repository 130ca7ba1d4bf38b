/*
 * Formats the current moment on each read and stores no text; the one-second timer and a language
 * change only tell QML to read again.
 */
#include "Clock.h"

#include <QDateTime>

Clock::Clock(QObject *parent)
    : QObject(parent)
    , m_language(QLocale::AnyLanguage, this, &Clock::currentLanguageChanged)
{
    connect(this, &Clock::currentLanguageChanged, this, &Clock::currentTimeChanged);
    connect(&m_timer, &QTimer::timeout, this, &Clock::currentTimeChanged);
    m_timer.setInterval(1000);
    m_timer.setSingleShot(false);
    m_timer.start();
}

QString Clock::currentTime() const
{
    QLocale const locale(m_language.value(), QLocale::AnyCountry);
    // With a format holding "MMM." and a month abbreviated to "Jan.", this yields "Jan..", hence
    // the replacement below.
    QString text = locale.toString(QDateTime::currentDateTime(), m_format);
    // Some locales end their abbreviations with a dot of their own.
    return text.replace(QLatin1String(".."), QLatin1String("."));
}

void Clock::stopTimer() { m_timer.stop(); }

void Clock::startTimer() { m_timer.start(); }
