#pragma once

#include <QDateTime>
#include <QList>
#include <QTime>

// Day (1 Monday .. 7 Sunday), start and mode of one band.
struct Band
{
    int day;
    QTime time;
    int mode;
};
using Bands = QList<Band>;

// Monday 4 March 2024 is the week's first day.
inline QDateTime weekAt(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, 3 + day), QTime(hour, minute));
}
