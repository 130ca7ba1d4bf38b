/*
 * Exposes a forecast day to QML as read-only properties; C++ code changes them through the slots,
 * and the notify signals make bindings read again. Both day texts share the date's signal, since
 * they derive from it.
 */
#pragma once

#include "ztgui_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

// One day of the weather forecast.
class ZTGUI_EXPORT WeatherDay : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int temperature READ temperature NOTIFY temperatureChanged)
    Q_PROPERTY(QString shortDay READ shortDay NOTIFY dateChanged)
    Q_PROPERTY(QString longDay READ longDay NOTIFY dateChanged)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(QString backgroundSource READ backgroundSource NOTIFY backgroundSourceChanged)

public:
    using QObject::QObject;

    int temperature() const { return m_temperature; }
    // Not a property, so QML can bind to the two texts but not to the date itself.
    QDateTime date() const { return m_date; }
    // "Mon 5 Jan" and "Monday 5 January 2015" in the default locale; empty for an invalid date.
    QString shortDay() const;
    QString longDay() const;
    QString iconSource() const { return m_iconSource; }
    QString backgroundSource() const { return m_backgroundSource; }

public slots:
    void setTemperature(int temperature);
    void setDate(QDateTime const &date);
    void setIconSource(QString const &source);
    void setBackgroundSource(QString const &source);

signals:
    void temperatureChanged(int temperature);
    void dateChanged(QDateTime const &date);
    void iconSourceChanged(QString const &source);
    void backgroundSourceChanged(QString const &source);

private:
    // Starts at 0, so setting 0 on a new object emits nothing.
    int m_temperature = 0;
    // Invalid until setDate() stores a valid date, which keeps both texts empty at first.
    QDateTime m_date;
    QString m_iconSource;
    QString m_backgroundSource;
};
