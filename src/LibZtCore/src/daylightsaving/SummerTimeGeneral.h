#pragma once

#include "ztcore_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>

// One change rule of daylight saving: the first, second, third or last Saturday or Sunday of March, April,
// October or November, at a local time of day.
class ZTCORE_EXPORT SummerTimeGeneral : public QObject
{
    Q_OBJECT
    Q_PROPERTY(WeekNumber week READ week WRITE setWeek NOTIFY weekChanged)
    Q_PROPERTY(DayNumber day READ day WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(MonthNumber month READ month WRITE setMonth NOTIFY monthChanged)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY timeChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY timeChanged)
    Q_PROPERTY(QString readableWeek READ readableWeek WRITE setWeek NOTIFY weekChanged)
    Q_PROPERTY(QString readableDay READ readableDay WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(QString readableMonth READ readableMonth WRITE setMonth NOTIFY monthChanged)
    Q_PROPERTY(QString readNoWeek READ readNo CONSTANT)
    Q_PROPERTY(QString readNoDay READ readNo CONSTANT)
    Q_PROPERTY(QString readNoMonth READ readNo CONSTANT)

public:
    enum WeekNumber
    {
        NoWeek = -1,
        First = 0,
        Second = 1,
        Third = 2,
        Last = 3
    };
    Q_ENUM(WeekNumber)

    enum DayNumber
    {
        NoDay = -1,
        Saturday = 0,
        Sunday = 1
    };
    Q_ENUM(DayNumber)

    enum MonthNumber
    {
        NoMonth = -1,
        March = 0,
        April = 1,
        October = 2,
        November = 3
    };
    Q_ENUM(MonthNumber)

    explicit SummerTimeGeneral(QObject *parent = nullptr);

    WeekNumber week() const { return m_week; }
    DayNumber day() const { return m_day; }
    MonthNumber month() const { return m_month; }
    QTime time() const { return m_time; }
    int hour() const { return m_time.hour(); }
    int minute() const { return m_time.minute(); }

    void setWeek(WeekNumber week);
    void setDay(DayNumber day);
    void setMonth(MonthNumber month);
    // Display names; an unknown name sets the value to -1.
    void setWeek(QString const &week);
    void setDay(QString const &day);
    void setMonth(QString const &month);
    void setHour(int hour);
    void setMinute(int minute);

    QString readableWeek() const { return weekStringFromInt(m_week); }
    QString readableDay() const { return dayStringFromInt(m_day); }
    QString readableMonth() const { return monthStringFromInt(m_month); }
    static QString readNo();

    // Translated display names: "---" for -1, empty for any value outside the enumeration.
    static QString weekStringFromInt(int week);
    static QString dayStringFromInt(int day);
    static QString monthStringFromInt(int month);
    static WeekNumber weekFromString(QString const &week);
    static DayNumber dayFromString(QString const &day);
    static MonthNumber monthFromString(QString const &month);
    // Day of the week (Monday 1) and calendar month of the enumerations; the month is -1 for other values.
    static int conversionDay(int day) { return day + 6; }
    static int conversionMonth(int month);

    // The rule's local date and time in the year; invalid while the rule is incomplete.
    QDateTime dayXOfTheMonthY(int year) const;

signals:
    void weekChanged();
    void dayChanged();
    void monthChanged();
    void timeChanged();

private:
    WeekNumber m_week = NoWeek;
    DayNumber m_day = NoDay;
    MonthNumber m_month = NoMonth;
    QTime m_time { 0, 0 };
};
