/*
 * Joins a timer, a format and a language behind QML properties; the displayed text depends on
 * these and on the system clock.
 */
#pragma once

#include "PropertyWrapper.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimer>

// The local date and time as text for QML, re-read every second and at once on a language change.
class Clock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentTime READ currentTime NOTIFY currentTimeChanged)
    Q_PROPERTY(QString format READ format WRITE setFormat)
    Q_PROPERTY(
        QLocale::Language currentLanguage READ currentLanguage WRITE setCurrentLanguage NOTIFY currentLanguageChanged)

public:
    explicit Clock(QObject *parent = nullptr);

    QString currentTime() const;
    QString format() const { return m_format; }
    // Emits nothing: a binding to currentTime shows the new format at its next read, prompted by a
    // tick or a language change.
    void setFormat(QString const &format) { m_format = format; }
    QLocale::Language currentLanguage() const { return m_language.value(); }
    // Setting the language already in use is silent, because the wrapper compares before it
    // notifies.
    void setCurrentLanguage(QLocale::Language language) { m_language.set(language); }

    bool isTicking() const { return m_timer.isActive(); }

public slots:
    void stopTimer();
    void startTimer();

signals:
    void currentTimeChanged();
    void currentLanguageChanged();

private:
    QTimer m_timer;
    QString m_format = QStringLiteral("dd.MM.yyyy HH:mm");
    PropertyWrapper<QLocale::Language> m_language;
};
