#pragma once

#include "machine/WeekDays.h"
#include "ztcore_export.h"

#include <QObject>
#include <QStringList>
#include <QTime>

// One weekly scheduled time: a day code, an hour and a minute, edited by the technician menu.
class ZTCORE_EXPORT TaskTime : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int day READ day WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY timeChanged)
    Q_PROPERTY(int min READ min WRITE setMin NOTIFY timeChanged)
    Q_PROPERTY(QStringList dayStrings READ dayStrings NOTIFY updateDayString)
    Q_PROPERTY(QStringList hourStrings READ hourStrings CONSTANT)
    Q_PROPERTY(QStringList minStrings READ minStrings CONSTANT)

public:
    // The weekly day codes (WeekDays.h); 0 means no day chosen yet.
    enum TaskDays
    {
        ZT_WEEK_DAY_CODES
    };
    Q_ENUM(TaskDays)

    // Day 0 at 00:00.
    Q_INVOKABLE explicit TaskTime(QObject *parent = nullptr);
    // Follows the core translator's language for its day texts.
    TaskTime(int day, int hour, int minute, QObject *parent = nullptr);
    // A copy without parent; without a source: day 0 and an invalid time.
    explicit TaskTime(TaskTime *source);

    int day() const { return m_day; }
    int hour() const { return m_time.hour(); }
    int min() const { return m_time.minute(); }
    QTime time() const { return m_time; }

    void setDay(int day);
    void setHour(int hour);
    void setMin(int minute);

    Q_INVOKABLE bool isEqualTo(TaskTime *other) const;

    // The translated text of a code 1 to 10; an empty text otherwise.
    static QString dayStringFromInt(int day);
    static QStringList dayStrings();
    static QStringList hourStrings();
    static QStringList minStrings();

signals:
    void timeChanged();
    void dayChanged();
    void updateDayString();

private:
    int m_day = 0;
    QTime m_time;
};
