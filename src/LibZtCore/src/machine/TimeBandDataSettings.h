#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QTime>

// One time-band state: a start time, a day of the week and a value whose meaning belongs to the owner (the
// energy mode for the energy-saving settings).
class ZTCORE_EXPORT TimeBandDataSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QTime begin READ begin CONSTANT)
    Q_PROPERTY(int day READ day CONSTANT)
    Q_PROPERTY(int value READ value CONSTANT)

public:
    // A null time; day and value are to be set before use.
    explicit TimeBandDataSettings(QObject *parent = nullptr);
    TimeBandDataSettings(QTime const &begin, Qt::DayOfWeek day, int value, QObject *parent = nullptr);
    TimeBandDataSettings(TimeBandDataSettings const *other, QObject *parent = nullptr);

    QTime begin() const { return m_begin; }
    // The graphs snap a loaded band to their time step in place.
    void setBegin(QTime const &begin) { m_begin = begin; }
    Qt::DayOfWeek dayOfWeek() const { return m_day; }
    int day() const { return m_day; }
    int value() const { return m_value; }

    // By day of the week, then by start time (a null time before every valid one); a strict ordering, so a
    // stable sort keeps bands of one day and time in the order they were added.
    static bool beginLessThan(TimeBandDataSettings const *first, TimeBandDataSettings const *second);

private:
    QTime m_begin;
    Qt::DayOfWeek m_day = Qt::Monday;
    int m_value = 0;
};
